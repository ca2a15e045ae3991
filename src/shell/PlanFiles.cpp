#include "shell/PlanFiles.h"

#include "editor/Notifications.h"
#include "editor/PlanWindow.h"
#include "laying/PlanLaying.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "shell/MainWindow.h"
#include "shell/ShellDialogs.h"
#include "substructure/Connectors.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kPlanFilter = QStringLiteral("Verlegepläne (*.pln *.PLN)");
const QString kPlanSuffix = QStringLiteral("pln");
const QString kSavePath = QStringLiteral("SavePath");

// A name without extension gets ".pln"; the path is made absolute, so the plan is saved where
// it was read even when the working folder changes.
QString PlanFileName(const QString& Chosen) {
    QFileInfo file(Chosen);
    QString name = file.absoluteFilePath();
    if (file.suffix().isEmpty()) name += u'.' + kPlanSuffix;
    return QDir::cleanPath(name);
}

QString WithReason(const QString& Message, const QString& Reason) {
    return Reason.isEmpty() ? Message : Message + QLatin1Char('\n') + Reason;
}

QString Caption(const QString& FileName) {
    return QFileInfo(FileName).fileName();
}

} // namespace

bool TPlanFiles::HasContent(const TPlanDocument& Plan) {
    return !Plan.Shapes().empty() || !Plan.TextList.empty() || !Plan.TextListUK.empty() ||
           !Plan.CommonModulList.empty() || !Plan.UserAngebotsList.empty() ||
           !Plan.Comment.IsEmpty();
}

bool TPlanFiles::Untouched(const TPlanWindow& Window) {
    const TPlanDocument& plan = Window.Plan();
    return !plan.Modified && plan.FileName.isEmpty() && !HasContent(plan);
}

QString TPlanFiles::CloseQuestion(const QString& Caption) {
    return QStringLiteral("Wollen Sie die Änderungen in \"%1\" speichern ?.").arg(Caption);
}

QString TPlanFiles::SavePath() const {
    TAppSettings& settings = fShell.Context().Settings;
    return settings.Store()
        .ReadString(kGeneralKey, kSavePath)
        .value_or(settings.Folders().SavePath);
}

void TPlanFiles::SetSavePath(const QString& Folder) {
    TSettingsStore& store = fShell.Context().Settings.Store();
    store.WriteString(kGeneralKey, kSavePath, Folder);
    store.Sync();
}

bool TPlanFiles::New() {
    fShell.SetCloseRefused(false);
    if (!fShell.CloseAllWindows() || fShell.CloseRefused()) return false;
    fShell.SetDokumentCount(0);
    fShell.NewWindow();
    return true;
}

void TPlanFiles::OpenDialog() {
    TFileDialogRequest request;
    request.Title = QStringLiteral("Verlegeplanung öffnen");
    request.Folder = SavePath();
    request.Filter = kPlanFilter;
    request.DefaultSuffix = kPlanSuffix;
    const QString chosen = fShell.Dialogs().OpenFileName(request);
    if (chosen.isEmpty()) return;
    const QString fileName = PlanFileName(chosen);
    SetSavePath(QFileInfo(fileName).absolutePath());
    Open(fileName);
}

TPlanWindow* TPlanFiles::Open(const QString& FileName) {
    const QString path = PlanFileName(FileName);
    TEngineContext& context = fShell.Context();
    QString detail;
    std::unique_ptr<TPlanDocument> plan =
        LoadPlanFile(path, context.PlanReadDefaults(), nullptr, &detail);
    if (!plan) {
        // The windows open stay as they are: a failed load replaces nothing. The reason follows
        // the program's message, so the user can tell a damaged file from a missing one.
        fShell.Dialogs().ShowError(WithReason(PlanLoadErrorText(path), detail));
        return nullptr;
    }
    // Only once the plan is read: windows nobody has touched give way to it.
    for (TPlanWindow* window : fShell.PlanWindows())
        if (Untouched(*window)) window->parentWidget()->close();

    plan->FileName = path;
    plan->Modified = false;
    TPlanWindow* window = OpenDocument(std::move(plan), Caption(path));
    fShell.FileUsed(path);
    return window;
}

TPlanWindow* TPlanFiles::OpenDocument(std::unique_ptr<TPlanDocument> Plan, const QString& Caption) {
    const QString fileName = Plan->FileName;
    const bool modified = Plan->Modified;
    fShell.SetDokumentCount(fShell.DokumentCount() + 1);
    TPlanWindow* window = fShell.AddPlanWindow(Caption);
    window->SetPlan(std::move(Plan));
    TPlanDocument& document = window->Plan();
    // What plan files do not store: connectors, tongue lengths, totals.
    TEngineContext& context = fShell.Context();
    UKVerbinderPlan(document, context.Catalogue);
    CompleteLoadedPlan(document);
    document.FileName = fileName;
    document.Modified = modified;
    window->PlanChanged();
    PostNotification(&fShell, nfToolbar);
    PostNotification(&fShell, nfTotals);
    PostNotification(&fShell, nfTabs);
    return window;
}

bool TPlanFiles::SaveTo(TPlanWindow& Window, const QString& FileName) {
    QString detail;
    if (!SavePlanFile(Window.Plan(), FileName, &detail)) {
        fShell.Dialogs().ShowError(WithReason(PlanSaveErrorText(FileName), detail));
        return false;
    }
    Window.SetCaption(Caption(FileName));
    fShell.SetShellModified(false);
    fShell.FileUsed(FileName);
    PostNotification(&fShell, nfToolbar);
    return true;
}

bool TPlanFiles::Save(TPlanWindow& Window) {
    const QString fileName = Window.Plan().FileName;
    if (fileName.isEmpty()) return SaveAs(Window);
    return SaveTo(Window, fileName);
}

bool TPlanFiles::SaveAs(TPlanWindow& Window) {
    TFileDialogRequest request;
    request.Title = QStringLiteral("Verlegeplanung speichern");
    request.Folder = SavePath();
    request.FileName = Window.Plan().FileName;
    request.Filter = kPlanFilter;
    request.DefaultSuffix = kPlanSuffix;
    const QString chosen = fShell.Dialogs().SaveFileName(request);
    if (chosen.isEmpty()) return false;
    const QString fileName = PlanFileName(chosen);
    // The plan takes the name, and the dialogs the folder, only once the file is written.
    if (!SaveTo(Window, fileName)) return false;
    SetSavePath(QFileInfo(fileName).absolutePath());
    return true;
}

bool TPlanFiles::CloseQuery(TPlanWindow& Window) {
    bool close = true;
    // Every change counts, not only areas: text boxes, modules and the comment are work too.
    if (Window.Plan().Modified) {
        switch (fShell.Dialogs().Ask(CloseQuestion(Window.Caption()),
                                     TAnswer::Yes | TAnswer::No | TAnswer::Cancel)) {
        case TAnswer::Yes:
            close = Save(Window) && !Window.Plan().Modified;
            break;
        case TAnswer::No:
            break;
        default:
            close = false;
            break;
        }
    }
    // A window that stays open stops closing all windows, "&Neu" and quitting.
    if (!close) fShell.SetCloseRefused(true);
    return close;
}
