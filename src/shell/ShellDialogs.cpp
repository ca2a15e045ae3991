/*
 * Implements the Qt side of the shell's dialog interface, with every box parented to the window
 * set on the object. Questions are warning message boxes whose buttons are added in the fixed
 * order of a static table, and the answer is matched back from the clicked button. Plain messages
 * get a single OK button. Both file dialogs share one setup step before their own accept and file
 * modes are set. The print preview runs the caller's paint job and reports its error only after
 * the preview closes. Every box text passes through DialogText first.
 */
#include "shell/ShellDialogs.h"

#include "editor/ZoomDialog.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

struct TButtonText {
    TAnswer Answer;
    const char* Text;
    QMessageBox::ButtonRole Role;
};

// The buttons in the order the program shows them, with their German texts (the platform's
// own might be English where no translation is installed) and mnemonics, so that every answer
// can be given with Alt and a letter.
const std::vector<TButtonText>& ButtonTexts() {
    // The order of this table is the order the buttons appear in, and the first ticked entry
    // becomes the default button. Cancel and Abort share the text "&Abbrechen" and the reject
    // role.
    static const std::vector<TButtonText> texts{
        {TAnswer::Yes, "&Ja", QMessageBox::YesRole},
        {TAnswer::No, "&Nein", QMessageBox::NoRole},
        {TAnswer::Abort, "&Abbrechen", QMessageBox::RejectRole},
        {TAnswer::Ignore, "&Ignorieren", QMessageBox::AcceptRole},
        {TAnswer::Cancel, "&Abbrechen", QMessageBox::RejectRole},
        {TAnswer::All, "A&lle", QMessageBox::ActionRole},
    };
    return texts;
}

// Adds no standard buttons, only one "OK" with the accept role; the caption is empty unless given.
void Message(QWidget* Parent, QMessageBox::Icon Icon, const QString& Text,
             const QString& Caption = QString()) {
    QMessageBox box(Icon, Caption, DialogText(Text), QMessageBox::NoButton, Parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void Prepare(QFileDialog& Dialog, const TFileDialogRequest& Request) {
    Dialog.setWindowTitle(Request.Title);
    Dialog.setDirectory(Request.Folder);
    Dialog.setNameFilter(Request.Filter);
    Dialog.setDefaultSuffix(Request.DefaultSuffix);
    // A preset name is selected only when one is given, so an empty name leaves the name field as
    // the dialog opens it.
    if (!Request.FileName.isEmpty()) Dialog.selectFile(Request.FileName);
}

} // namespace

QString DialogText(const QString& Text) {
    QString text = Text;
    // Replacing "\r\n" first turns each such pair into one newline rather than two; for example
    // "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

TAnswer TQtShellDialogs::Ask(const QString& Text, TAnswers Buttons) {
    QMessageBox box(QMessageBox::Warning, QString(), DialogText(Text), QMessageBox::NoButton,
                    fParent);
    std::vector<std::pair<QAbstractButton*, TAnswer>> buttons;
    for (const TButtonText& b : ButtonTexts()) {
        // For Abort | Ignore, Abort is added before Ignore, so it becomes both the default and the
        // escape button; if Cancel and Abort were both asked, the later Cancel would end up as the
        // escape button.
        if (!Buttons.testFlag(b.Answer)) continue;
        QPushButton* button = box.addButton(QString::fromUtf8(b.Text), b.Role);
        buttons.emplace_back(button, b.Answer);
        if (b.Answer == TAnswer::Cancel || b.Answer == TAnswer::Abort) box.setEscapeButton(button);
    }
    if (!buttons.empty()) box.setDefaultButton(static_cast<QPushButton*>(buttons.front().first));
    box.exec();
    // The answer is found by comparing the clicked button with the ones added; if none of them
    // matches, the result is None.
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button) return answer;
    return TAnswer::None;
}

void TQtShellDialogs::ShowError(const QString& Text) {
    Message(fParent, QMessageBox::Critical, Text);
}

void TQtShellDialogs::ShowInfo(const QString& Text) {
    Message(fParent, QMessageBox::Information, Text);
}

void TQtShellDialogs::ShowWarning(const QString& Caption, const QString& Text) {
    Message(fParent, QMessageBox::Warning, Text, Caption);
}

QString TQtShellDialogs::OpenFileName(const TFileDialogRequest& Request) {
    QFileDialog dialog(fParent);
    Prepare(dialog, Request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling the dialog, or accepting it with no file selected, yields an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString TQtShellDialogs::SaveFileName(const TFileDialogRequest& Request) {
    QFileDialog dialog(fParent);
    Prepare(dialog, Request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet; the default suffix set in Prepare
    // is added to a name typed without one.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

int TQtShellDialogs::ZoomIndex(int ZoomIndex) {
    return AskZoomIndex(ZoomIndex, fParent);
}

std::optional<QFont> TQtShellDialogs::ChooseFont(const QFont& Start) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, Start, fParent);
    if (!ok) return std::nullopt;
    return font;
}

bool TQtShellDialogs::PrintPreview(const QString& Title, const TPaintJob& Paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Title);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewDialog preview(&printer, fParent);
    preview.setWindowTitle(Title);
    QString error;
    // The paint job runs whenever the preview asks for pages; a failure aborts that printer, and
    // the reason is captured by reference in `error`.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* Printer) {
                         if (!Paint(*Printer, &error)) Printer->abort();
                     });
    const bool printed = preview.exec() == QDialog::Accepted;
    // The error is shown once, after the preview has closed; the result is true only if the
    // preview was accepted and no paint run reported an error.
    if (!error.isEmpty()) ShowError(error);
    return printed && error.isEmpty();
}

void TDialogCatalogueReporter::ShowError(const TCatalogueError& Error) {
    fDialogs.ShowError(Error.Text);
}

TErrorAnswer TDialogCatalogueReporter::AskAbortIgnore(const TCatalogueError& Error) {
    // Any answer other than Ignore, including None for a box closed without a button, counts as
    // Abort.
    return fDialogs.Ask(Error.Text, TAnswer::Abort | TAnswer::Ignore) == TAnswer::Ignore
               ? TErrorAnswer::Ignore
               : TErrorAnswer::Abort;
}
