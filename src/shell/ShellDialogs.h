#pragma once
// Every dialog the main window shows goes through this one interface: questions, the open and
// save file names, messages and the zoom dialog. The program uses the Qt dialogs with German
// buttons; tests answer by script, so nothing modal ever blocks a headless run.

#include "catalogue/CatalogueReporter.h"

#include <QFlags>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QWidget;

// The buttons of a question, and the answer (the button pressed).
enum class TAnswer : int {
    None = 0,   // closed without a button
    Yes = 1,    // "Ja"
    No = 2,     // "Nein"
    Cancel = 4, // "Abbrechen"
    Ignore = 8, // "Ignorieren"
    Abort = 16, // "Abbrechen" of "Abbrechen / Ignorieren"
    All = 32,   // "Alle"
};
Q_DECLARE_FLAGS(TAnswers, TAnswer)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnswers)

// What the file dialogs get: caption, folder, preset name, filter ("Verlegepläne (*.pln)")
// and the suffix a name without one gets.
struct TFileDialogRequest {
    QString Title;
    QString Folder;
    QString FileName; // preset name (save only)
    QString Filter;
    QString DefaultSuffix;
};

class IShellDialogs {
public:
    virtual ~IShellDialogs() = default;

    // A warning question with the given buttons ("\r" breaks lines).
    virtual TAnswer Ask(const QString& Text, TAnswers Buttons) = 0;
    // An error with an OK button.
    virtual void ShowError(const QString& Text) = 0;
    // An information with an OK button.
    virtual void ShowInfo(const QString& Text) = 0;
    // A warning with its own caption and an OK button.
    virtual void ShowWarning(const QString& Caption, const QString& Text) = 0;
    // The chosen file, or empty when cancelled. The save dialog asks before replacing a file.
    virtual QString OpenFileName(const TFileDialogRequest& Request) = 0;
    virtual QString SaveFileName(const TFileDialogRequest& Request) = 0;
    // The zoom dialog preset to `ZoomIndex`: the chosen index, or `ZoomIndex` when cancelled.
    virtual int ZoomIndex(int ZoomIndex) = 0;
    // The font dialog preset to `Start`: the chosen font, or none when cancelled.
    virtual std::optional<QFont> ChooseFont(const QFont& Start) = 0;
    // A printout in the print preview, from which the user prints it (or saves it as PDF).
    // `Paint` draws all pages onto the device; false with the reason when it failed. False
    // when nothing was printed.
    using TPaintJob = std::function<bool(QPagedPaintDevice& Device, QString* Error)>;
    virtual bool PrintPreview(const QString& Title, const TPaintJob& Paint) = 0;
};

// The Qt dialogs, parented to the main window.
class TQtShellDialogs : public IShellDialogs {
public:
    explicit TQtShellDialogs(QWidget* Parent = nullptr) : fParent(Parent) {}
    void SetParent(QWidget* Parent) { fParent = Parent; }

    TAnswer Ask(const QString& Text, TAnswers Buttons) override;
    void ShowError(const QString& Text) override;
    void ShowInfo(const QString& Text) override;
    void ShowWarning(const QString& Caption, const QString& Text) override;
    QString OpenFileName(const TFileDialogRequest& Request) override;
    QString SaveFileName(const TFileDialogRequest& Request) override;
    int ZoomIndex(int ZoomIndex) override;
    std::optional<QFont> ChooseFont(const QFont& Start) override;
    bool PrintPreview(const QString& Title, const TPaintJob& Paint) override;

private:
    QWidget* fParent;
};

// The catalogue's failures as the program shows them: errors with OK, a line that cannot be
// read with "Abbrechen" and "Ignorieren".
class TDialogCatalogueReporter : public TCatalogueReporter {
public:
    explicit TDialogCatalogueReporter(IShellDialogs& Dialogs) : fDialogs(Dialogs) {}
    void ShowError(const TCatalogueError& Error) override;
    TErrorAnswer AskAbortIgnore(const TCatalogueError& Error) override;

private:
    IShellDialogs& fDialogs;
};

// The program's texts break lines with "\r"; message boxes with "\n".
QString DialogText(const QString& Text);
