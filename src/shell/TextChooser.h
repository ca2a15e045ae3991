#pragma once
// The list choosers of the offer and the article editors: a numbered text of a text list file,
// the plan a position of an offer over several plans belongs to, and an article of the
// catalogue.

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QListWidget;
class TCatalogue;
struct TOfferPlan;

// Chooses an entry of a text list file; TextNr is the chosen number in and out (-1: none).
class TDlgSelectText : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSelectText(QWidget* Parent = nullptr);

    QString FileName;
    int TextNr = -1;
    // Starts the editor on the file; the system's text editor unless a test replaces it.
    std::function<void(const QString&)> OpenEditor;

    QListWidget* ListBox() const { return fList; }
    // Fills the list from FileName and selects TextNr.
    void LoadDialog();
    // The text of the selected entry, empty when none is selected.
    QString SelectedText() const;

    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void Edit();

    QListWidget* fList;
};

// Chooses one of the plans of an offer over several: the index into Plans, -1 on cancel.
class TDlgSelectChild : public QDialog {
    Q_OBJECT
public:
    TDlgSelectChild(const std::vector<TOfferPlan>& Plans, QWidget* Parent = nullptr);
    QListWidget* List() const { return fList; }
    int Selected() const;

private:
    QListWidget* fList;
};

// Chooses an article of any type that is not hidden, in catalogue order: its number, empty on
// cancel.
class TDlgSelectArticle : public QDialog {
    Q_OBJECT
public:
    TDlgSelectArticle(const TCatalogue& Catalogue, const QString& Caption,
                      QWidget* Parent = nullptr);
    QListWidget* List() const { return fList; }
    QString Selected() const;

private:
    QListWidget* fList;
};
