#pragma once
// The offer dialog: the priced positions of a built offer in a grid, the customer and the
// header and footer texts, the discount and the totals; the user adds, changes and deletes
// positions, prints the offer and exports it. When it closes, the positions go back to the
// plans they belong to.

#include "offer/OfferBuild.h"

#include <QDialog>

#include <functional>
#include <vector>

class IShellDialogs;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TEngineContext;

class TDlgErgebnis : public QDialog {
    Q_OBJECT
public:
    // Shows and edits Offer in place; Sources are the plans it was built over.
    TDlgErgebnis(TEngineContext& Context, IShellDialogs& Dialogs, TOffer& Offer,
                 std::vector<TOfferSource> Sources, QWidget* Parent = nullptr);

    const TOffer& Offer() const { return fOffer; }
    bool Modified() const { return fOffer.Modified; }
    QTableWidget* GridResult() const { return fGrid; }
    QSpinBox* UpDownRabatt() const { return fRabatt; }
    QLineEdit* Field(const char* Name) const; // "edName", ... by object name
    QLabel* Panel(const char* Name) const;    // "pnNetto", "pnSumme", "pnMwSt", "pnBrutto"
    QPushButton* Button(const QString& Caption) const;

    // Prices the rows again and shows them with the totals.
    void CalculateGrid();
    // The typed text of a cell, taken into the offer; false (the cell shows its old value)
    // where the offer refuses it.
    bool CommitCell(int Row, int Column, const QString& Text);
    // What the cell editor starts with.
    QString CellEditText(int Row, int Column) const;
    // Grid rows are the offer's rows.
    bool IsUserRow(int Row) const;

    // "Stammpos. &zufügen", "&frei zufügen", "Position &löschen": true when the grid changed.
    bool BtnNewArtikelClick();
    bool BtnAddLaufartikelClick();
    bool BtnDelArtikelClick();
    // "Als &Text speichern" and "Nach &Word exportieren": true when a file was written.
    bool BtnExportClick();
    bool BtnExportWordClick();
    // "&Drucken": keeps the customer in the settings, counts the print and shows the preview.
    void BtnPrintClick();
    // Paints the offer as printed; false with the reason in Error.
    bool PaintOffer(QPagedPaintDevice& Device, QString* Error);

    // Closing: the fields go into the offer, the settings keep them when closed with
    // "S&chließen", and the plans get their positions (and a single plan its customer).
    void done(int Result) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The export file asked for in the offer export folder, which then follows the choice;
    // empty when cancelled.
    QString AskExportFile(const QString& Title, const QString& Filter, const QString& Suffix);
    QWidget* MakeCustomerBox();
    QWidget* MakeTotalsBox();
    QWidget* MakeButtons();
    void FillFields();
    void TakeFields();
    void ShowRows();
    void ShowTotals();
    int PlanForPosition();
    void SetModified();

    TEngineContext& fContext;
    IShellDialogs& fDialogs;
    TOffer& fOffer;
    std::vector<TOfferSource> fSources;
    QTableWidget* fGrid = nullptr;
    QSpinBox* fRabatt = nullptr;
    QPlainTextEdit* fKopf = nullptr;
    QPlainTextEdit* fFuss = nullptr;
    QLabel* fMwStLabel = nullptr;
    QPushButton* fDelete = nullptr;
    bool fFilling = false;
};

// The offer dialog over a built offer, modal; the plans get their positions when it closes.
// The discount stays in Offer for the next offer of the run. True when closed with
// "S&chließen".
bool ShowOfferDialog(TEngineContext& Context, IShellDialogs& Dialogs,
                     const std::vector<TOfferSource>& Sources, TOffer& Offer, QWidget* Parent);
