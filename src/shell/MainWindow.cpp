/*
 * Implements the main window: the constructor builds the MDI area, command registry, toolbar and
 * status panels, and reads the settings of the last run. Plan windows made by AddPlanWindow are
 * wired to the shell through callbacks and signals. Their changes arrive as posted notifications,
 * which event() routes to Notification() to refresh the toolbar, totals and tabs. Quitting first
 * asks every plan window to close, from the last one back; only when all agree does fTerminating
 * get set and SaveOnQuit write the substructure file, the window layout and the settings store.
 * fTerminating also silences the destroyed and activation handlers while the destructor tears the
 * MDI area down.
 */
#include "shell/MainWindow.h"

#include "editor/Notifications.h"
#include "editor/PlanWindow.h"
#include "laying/PlanLaying.h"
#include "model/GraphModule.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"
#include "shell/Autosave.h"
#include "shell/HelpWindows.h"
#include "shell/RecentFiles.h"
#include "shell/ShellDialogs.h"
#include "shell/StartUp.h"
#include "shell/StatusPanels.h"
#include "shell/WaitCursor.h"
#include "substructure/UKPrev.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplashScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include <new>

namespace {

// Returns the MDI frame around a plan window. It is null for a null window, or when the window's
// parent is not a QMdiSubWindow, because qobject_cast then yields null.
QMdiSubWindow* SubWindowOf(const TPlanWindow* Window) {
    return Window ? qobject_cast<QMdiSubWindow*>(Window->parentWidget()) : nullptr;
}

// Where the main window keeps its size, place and state between runs.
const QString kWindowKey = QStringLiteral("\\Software\\Tarv\\Window");
// Value names under kWindowKey, shared by RestoreWindowState and SaveWindowState. Renaming either
// one loses the layout stored by the last run.
const QString kGeometryValue = QStringLiteral("Geometry");
const QString kStateValue = QStringLiteral("State");

} // namespace

// Lets the engine context report errors through the shell's dialogs. The constructor registers it
// and the destructor unregisters it.
void TMainWindow::TMessages::ShowError(const QString& Message) {
    fDialogs.ShowError(Message);
}

TMainWindow::TMainWindow(TEngineContext& Context, IShellDialogs& Dialogs, QWidget* Parent)
    : QMainWindow(Parent), fContext(Context), fDialogs(Dialogs), fMessages(Dialogs) {
    InitShellResources();
    // fMessages is a member, so the pointer stays valid until the destructor clears it again.
    fContext.SetMessages(&fMessages);
    // Read before ReadGeneral because that call takes the depth, and the Image flag below depends
    // on it.
    fColorDepth = CurrentColorDepth();
    // Small screens get the whole screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A missing screen counts as large. A 1920-pixel-wide screen gives a normal 800×600 window. A
    // screen exactly 800 wide fails the strict test, so the window is sized 550×420 and maximised.
    if (screen == nullptr || screen->geometry().width() > 800) {
        resize(800, 600);
    } else {
        resize(550, 420);
        setWindowState(Qt::WindowMaximized);
    }
    setWindowTitle(fContext.Settings.Branding.Text(bnCaption, QStringLiteral("TARV")));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("de.tarv.Tarv"),
                                   QIcon(QStringLiteral(":/icons/tarv.svg"))));

    fMdi = new QMdiArea(this);
    fMdi->setObjectName(QStringLiteral("PlanWindows"));
    fMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(fMdi);
    connect(fMdi, &QMdiArea::subWindowActivated, this, &TMainWindow::WindowActivated);

    // The folders (the shipped data copied in on a first start), the general settings and the
    // substructure settings of the last run.
    TAppSettings& settings = fContext.Settings;
    settings.WorkOutFolders();
    settings.ReadGeneral(fColorDepth);
    const TGeneralSettings& general = settings.General();
    fFlags.Verlattung = general.ShowVerlattung;
    // Images are shown only at 8 bits or more. SetColorDepth keeps this rule when the depth
    // changes later.
    fFlags.Image = general.ShowImage && fColorDepth >= 8;
    fFlags.Leisten = general.ShowLeisten;
    fFlags.KonturBemassung = general.ShowBemassung;
    fFlags.AussenBemassung = general.ShowAussenBemassung;
    fFlags.ZuschnittInfo = general.ShowZuschnitt;
    // The start notices begin with the folder errors, and ReadUKPrevFile appends its own problems
    // to them.
    fStartNotices = settings.Folders().FolderErrors;
    ReadUKPrevFile(UKPrevFileName(settings), fContext.LattenGeneratorList, &fStartNotices);
    fRecent = std::make_unique<TRecentFiles>(settings.Store());

    // The registry evaluates its enabling rules through this lambda. It captures this, which holds
    // because the registry is a member and goes with the window.
    fCommands = std::make_unique<TCommandRegistry>(*this, [this] { return CommandState(); });
    RegisterCommands();
    SetMenuLayouts();
    // Built only after the commands are registered and the menu layouts set, since the bar is made
    // from both.
    fCommands->BuildMenuBar(*menuBar());
    fToolBar = addToolBar(QStringLiteral("Werkzeugleiste"));
    // restoreState matches toolbars by object name, so the "ToolBar" name is what lets
    // RestoreWindowState find this toolbar again.
    fToolBar->setObjectName(QStringLiteral("ToolBar"));
    fToolBar->setIconSize(QSize(24, 24));
    fToolBar->setMovable(false);
    // Hiding the toggle action keeps the user from switching the toolbar off through its context
    // menu.
    fToolBar->toggleViewAction()->setVisible(false);
    fCommands->BuildToolBar(*fToolBar,
                            {cmNewClick, cmOpenClick, cmSaveClick, kSeparator, cmToolPrintPlanClick,
                             kSeparator, cmUndoClick, kSeparator, cmRectClick, cmPolyClick,
                             cmPolyWizardClick, kSeparator, cmParallelClick, cmRandfriesClick,
                             kSeparator, cmAddPolyClick, cmSubPolyClick, cmIntPolyClick});
    fStatus = std::make_unique<TStatusPanels>(*statusBar());
    // Gives the first enabling state while fInitialised is still false.
    fCommands->Update(CommandState());
    // Runs last, once the toolbar and its object name exist for restoreState.
    RestoreWindowState();
}

void TMainWindow::RestoreWindowState() {
    // Qt puts a window whose screen is gone back onto one that is there.
    const TSettingsStore& store = fContext.Settings.Store();
    // A value that is absent from the store is skipped, leaving the size and place set above.
    if (const auto geometry = store.ReadBinary(kWindowKey, kGeometryValue))
        restoreGeometry(*geometry);
    if (const auto state = store.ReadBinary(kWindowKey, kStateValue)) restoreState(*state);
}

void TMainWindow::SaveWindowState() {
    TSettingsStore& store = fContext.Settings.Store();
    // This only writes the values; SaveOnQuit syncs the store afterwards.
    store.WriteBinary(kWindowKey, kGeometryValue, saveGeometry());
    store.WriteBinary(kWindowKey, kStateValue, saveState());
}

TMainWindow::~TMainWindow() {
    // A normal end: nothing is left to restore at the next start.
    if (fAutosave) fAutosave->Clean();
    // The plan windows go while the view switches and the context they use are still here.
    fTerminating = true;
    // Deleting the area destroys the plan windows now. fTerminating is set first so their
    // destroyed handlers and WindowActivated return at once instead of posting refreshes or
    // autosaves.
    delete fMdi;
    fMdi = nullptr;
    fContext.SetMessages(nullptr);
}

void TMainWindow::SetColorDepth(int Depth) {
    // Falling below 8 bits turns images off. A later higher depth does not turn them back on.
    fColorDepth = NormalizedColorDepth(Depth);
    if (fColorDepth < 8) fFlags.Image = false;
}

std::vector<TPlanWindow*> TMainWindow::PlanWindows() const {
    std::vector<TPlanWindow*> windows;
    if (!fMdi) return windows;
    // Sub-windows whose widget is not a plan window are skipped. After the destructor has cleared
    // fMdi the list is empty.
    for (QMdiSubWindow* sub : fMdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* window = qobject_cast<TPlanWindow*>(sub->widget())) windows.push_back(window);
    return windows;
}

TPlanWindow* TMainWindow::ActivePlanWindow() const {
    if (!fMdi) return nullptr;
    // The current window, also while another application is active.
    QMdiSubWindow* sub = fMdi->currentSubWindow();
    // currentSubWindow stays set while another application is active. A current window that has
    // already left the list counts as none.
    if (!sub || !fMdi->subWindowList().contains(sub)) return nullptr;
    return qobject_cast<TPlanWindow*>(sub->widget());
}

TPlanWindow* TMainWindow::AddPlanWindow(const QString& Caption) {
    // Every plan window shares the same view flags and editor session with the shell.
    auto* window = new TPlanWindow(fContext, fFlags, fSession, this);
    window->SetCaption(Caption);
    window->CloseQuery = [this](TPlanWindow& w) { return fFiles.CloseQuery(w); };
    window->ChooseFont = [this](const QFont& Start) { return fDialogs.ChooseFont(Start); };
    connect(window, &TPlanWindow::StatusTextRequested, this, &TMainWindow::ShowStatus);
    connect(window, &TPlanWindow::CommandRequested, this, &TMainWindow::RunRequestedCommand);
    connect(window, &TPlanWindow::InformationRequested, this,
            [this](const QString& Text) { fDialogs.ShowInfo(Text); });
    connect(window, &TPlanWindow::ContextMenuRequested, this, &TMainWindow::ShowPlanContextMenu);
    // Each window gets a serial number starting at 1. StartAutosave's collector reads it to tell
    // the windows' copies apart, even when captions repeat.
    window->setProperty("AutosaveId", QVariant::fromValue<qulonglong>(++fWindowSerial));
    connect(window, &QObject::destroyed, this, [this] {
        if (fTerminating) return;
        PostRefresh();
        // The copy of a plan closed without saving goes.
        if (fAutosave) QTimer::singleShot(0, fAutosave.get(), &TAutosave::SaveNow);
    });
    QMdiSubWindow* sub = fMdi->addSubWindow(window);
    sub->setWindowIcon(windowIcon());
    // The keys are the commands': the system menu's own (Ctrl+F4, Ctrl+W) would make them
    // ambiguous, so that neither worked.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* action : menu->actions())
            action->setShortcuts({});
    // The first window fills the area; the others follow the active one (the area maximises
    // a window it activates while the active one is maximised).
    if (fMdi->subWindowList().size() == 1)
        sub->showMaximized();
    else
        sub->show();
    fMdi->setActiveSubWindow(sub);
    window->setFocus();
    PostRefresh();
    return window;
}

bool TMainWindow::CloseAllWindows() {
    const std::vector<TPlanWindow*> windows = PlanWindows();
    // Windows close in reverse creation order. The first refusal stops the loop and returns false.
    // A window without a frame is passed over as closed.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QMdiSubWindow* sub = SubWindowOf(*it);
        if (sub && !sub->close()) return false;
    }
    return true;
}

// Built afresh on each call. Without an active window the per-window fields keep their defaults.
TCommandState TMainWindow::CommandState() const {
    TCommandState state;
    state.Initialised = fInitialised;
    state.Terminating = fTerminating;
    state.ProgramModeNothing = fSession.Mode == TPrgMode::Nothing;
    state.CopyBufferFilled = !fSession.CopyBuffer.isEmpty();
    state.OfferPrintable = fContext.CanPrintLastOffer();
    state.Window = ActivePlanWindow();
    state.WindowCount = static_cast<int>(PlanWindows().size());
    if (const TPlanWindow* window = state.Window) {
        const TPlanDocument& plan = window->Plan();
        const TSelection& selection = window->Selection();
        state.View = window->State().View;
        state.HasAreas = !plan.Shapes().empty();
        state.HasFreeModules = !plan.CommonModulList.empty();
        state.HasTexts = !plan.TextList.empty() || !plan.TextListUK.empty();
        state.SelectedShapes = static_cast<int>(selection.Shapes.size());
        state.SelectedObjects = static_cast<int>(selection.GraphObjects.size());
        state.SelectedTexts = static_cast<int>(selection.Texts.size());
        state.SelectedEdges = static_cast<int>(selection.Vektors.size());
        state.SelectedBattens = static_cast<int>(selection.Latten.size());
        // True only when there is a first selected shape and its batten collection is not empty.
        state.BattenGroups =
            selection.FirstShape() && !selection.FirstShape()->VerlattungColl().empty();
        const TUndoHistory& undo = window->UndoHistory();
        state.CanUndo = undo.CanUndo();
        state.CanRedo = undo.CanRedo();
        state.UndoLabel = undo.UndoLabel();
        state.RedoLabel = undo.RedoLabel();
    }
    state.TextEditing = fTextEditing;
    state.ProductReadOnly = fContext.Settings.Folders().ProductReadOnly;
    state.HelpFileExists = HelpFolderExists(fContext.Settings.Folders().HelpFile);
    state.ColorDepth = fColorDepth;
    return state;
}

void TMainWindow::SetSplash(QSplashScreen* Splash) {
    fSplash = Splash;
}

void TMainWindow::CloseSplash() {
    // finish hides the splash once this window is shown.
    if (fSplash) fSplash->finish(this);
}

TPlanWindow* TMainWindow::NewWindow() {
    // The count is raised before use. A count of 3 gives the caption "Plan 4".
    ++fDokumentCount;
    return AddPlanWindow(QStringLiteral("Plan %1").arg(fDokumentCount));
}

void TMainWindow::CloseActiveWindow() {
    if (QMdiSubWindow* sub = SubWindowOf(ActivePlanWindow())) sub->close();
}

void TMainWindow::CloseAllCommand() {
    // The flag is reset so CloseRefused reports only this run. The result of CloseAllWindows is
    // not needed here.
    fCloseRefused = false;
    CloseAllWindows();
}

void TMainWindow::ZoomFactor() {
    TPlanWindow* window = ActivePlanWindow();
    if (!window) return;
    const int current = window->State().ZoomIndex;
    const int chosen = fDialogs.ZoomIndex(current);
    // An unchanged index, as from a cancelled dialog returning the current one, redraws nothing.
    if (chosen == current) return;
    window->SetZoomIndex(chosen);
    window->PlanChanged();
}

void TMainWindow::ToggleView(bool TViewFlags::*Flag, bool TGeneralSettings::*Setting,
                             const QString& SettingName) {
    // Flag and Setting are pointers to members. Passing &TViewFlags::Leisten with
    // &TGeneralSettings::ShowLeisten flips the batten view and its stored setting together.
    const bool on = !(fFlags.*Flag);
    fFlags.*Flag = on;
    TAppSettings& settings = fContext.Settings;
    settings.General().*Setting = on;
    settings.Store().WriteBool(kGeneralKey, SettingName, on);
    // Written and synced at once, unlike the settings written only when the program quits.
    settings.Store().Sync();
    for (TPlanWindow* window : PlanWindows())
        window->PlanChanged();
}

void TMainWindow::RelayAll() {
    TPlanWindow* window = ActivePlanWindow();
    if (!window || window->Plan().Shapes().empty()) return;
    if (fNoDefaultBoard) {
        fDialogs.ShowError(QStringLiteral(
            "Der Artikelstamm enthält kein Paneel und kein Profilholz, mit dem die Flächen "
            "verlegt werden können.\rLegen Sie zuerst einen solchen Artikel an."));
        return;
    }
    ShowStatus(0, QStringLiteral(" Alle Flächen werden neu verlegt..."));
    // The relay runs without returning to the event loop, so the hint is painted now or it would
    // never be seen.
    fStatus->HintPanel().repaint();
    std::vector<TShape*> areas;
    for (const auto& area : window->Plan().Shapes())
        areas.push_back(area.get());
    // Relay returns a failure text, which is empty on success.
    const QString failure = window->Relay(areas, false);
    ShowStatus(0, QStringLiteral(" "));
    // The plan counts as modified even when the relay reports a failure.
    fShellModified = true;
    PostRefresh();
    if (!failure.isEmpty()) fDialogs.ShowError(failure);
}

void TMainWindow::UpdateTotals() {
    TStatusTotals totals;
    // With no active window, default totals clear panels 1 to 3.
    if (const TPlanWindow* window = ActivePlanWindow()) totals = window->StatusTotals();
    fStatus->SetText(1, totals.Flaeche);
    fStatus->SetText(2, totals.Umfang);
    fStatus->SetText(3, totals.Spiegel);
}

void TMainWindow::ShowStatus(int Panel, const QString& Text, bool Error) {
    fStatus->SetText(Panel, Text, Error);
}

void TMainWindow::PostRefresh() {
    // These are only posted; event() handles them later, so several posts within one step lead to
    // a few updates rather than immediate ones.
    PostNotification(this, nfToolbar);
    PostNotification(this, nfTotals);
    PostNotification(this, nfTabs);
}

void TMainWindow::WindowActivated(QMdiSubWindow*) {
    if (fTerminating) return;
    PostRefresh();
    // Another plan: the tips follow its state unless a tool shows its own step.
    if (fSession.Mode == TPrgMode::Nothing) PostNotification(this, nfShowTip, 0);
}

bool TMainWindow::event(QEvent* Event) {
    // Custom notification events carry a number and an argument W.
    if (Event->type() == TNotifyEvent::EventType()) {
        const auto* note = static_cast<TNotifyEvent*>(Event);
        Notification(note->Number, note->W);
        return true;
    }
    if (Event->type() == QEvent::StatusTip) {
        // Hints go to panel 0, with the blank the program puts before them.
        ShowStatus(0, u' ' + static_cast<QStatusTipEvent*>(Event)->tip());
        return true;
    }
    return QMainWindow::event(Event);
}

void TMainWindow::Notification(int Number, long long W) {
    switch (Number) {
    case nfFinalInit:
        FinalInit();
        break;
    case nfToolbar:
        fCommands->UpdateToolBar(CommandState());
        break;
    case nfTotals:
        UpdateTotals();
        break;
    case nfTabs:
        if (TPlanWindow* window = ActivePlanWindow()) window->RebuildTabs();
        break;
    case nfRebuildImages:
        RebuildProductImages();
        break;
    case nfLoadImages:
        LoadProductImages();
        break;
    case nfTextEditing:
        // While a text box is edited Del and the editing keys belong to its editor.
        fTextEditing = W != 0;
        for (TCommandId id :
             {cmDelClick, cmCopyClick, cmPasteClick, cmSelectAllClick, cmUndoClick, cmRedoClick})
            fCommands->SuspendKeys(id, fTextEditing);
        break;
    case nfOpenCommandLine:
        OpenCommandLinePlan();
        break;
    case nfShowTip:
        // Tips are shown when the setting is on, or when the tip window already exists. Tips()
        // makes the window on first use.
        if (fContext.Settings.General().ShowTipFenster || fTips) Tips().ShowTopic(int(W));
        break;
    case nfPlaceTip:
        if (fTips) fTips->Place();
        break;
    default:
        break;
    }
}

// A plan window asks for a command as its menu item would run it. One the program does not have
// (its dialog not built yet) is said, not passed over: a test fails on it.
void TMainWindow::RunRequestedCommand(TCommandId Id) {
    // An unknown id is logged and dropped instead of being triggered.
    if (!fCommands->Find(Id)) {
        qWarning("A plan window requested the command %s, which the program does not have",
                 qUtf8Printable(Id.Name()));
        return;
    }
    fCommands->Trigger(Id);
}

void TMainWindow::OpenCommandLinePlan() {
    const QString fileName = fCommandLinePlan;
    // Cleared before opening, so a repeated notification opens nothing.
    fCommandLinePlan.clear();
    if (!fileName.isEmpty()) fFiles.Open(fileName);
}

void TMainWindow::closeEvent(QCloseEvent* Event) {
    // Once terminating, the close goes through without asking the plans again.
    if (fTerminating) {
        Event->accept();
        return;
    }
    // Every plan is asked for first, from the last window on; "Abbrechen" keeps the program
    // running, and the substructure settings are written only when it really ends.
    fCloseRefused = false;
    if (!CloseAllWindows()) {
        Event->ignore();
        return;
    }
    // Set only after every plan has agreed to close, so a cancel leaves the program fully running.
    fTerminating = true;
    SaveOnQuit();
    Event->accept();
}

void TMainWindow::SaveOnQuit() {
    // What the next start reads; a data folder that cannot be written is said, not passed over.
    // Each reason names its file.
    QStringList failures;
    const QString ukPrev = UKPrevFileName(fContext.Settings);
    QString error;
    // An empty file name skips the write. Each error is collected separately, which is why error
    // is cleared before the sync.
    if (!ukPrev.isEmpty() &&
        !WriteFileAtomically(ukPrev, UKPrevBytes(fContext.LattenGeneratorList), &error))
        failures << error;
    SaveWindowState();
    error.clear();
    if (!fContext.Settings.Store().Sync(&error)) failures << error;
    if (!failures.isEmpty()) fDialogs.ShowError(QuitSaveFailedText(failures));
}

// Two failures give the heading line followed by each reason on its own line, all joined with \r.
QString TMainWindow::QuitSaveFailedText(const QStringList& Failures) {
    return QStringLiteral("Die Einstellungen konnten beim Beenden nicht gespeichert werden; der "
                          "nächste Start findet sie nicht vor.\r") +
           Failures.join(u'\r');
}

void TMainWindow::FileUsed(const QString& FileName) {
    fRecent->Add(FileName);
    // Saving now lets the autosave drop the copy of a plan that has just been saved.
    if (fAutosave) fAutosave->SaveNow();
}

void TMainWindow::FillRecentFiles(QMenu& Menu) {
    // The list stands above the separator before "&Beenden".
    QAction* before = nullptr;
    const QList<QAction*> actions = Menu.actions();
    // This finds the separator directly before the quit item. If there is none, before stays null.
    for (int i = 1; i < actions.size(); ++i)
        if (actions[i]->objectName() == cmQuitClick.Name() && actions[i - 1]->isSeparator())
            before = actions[i - 1];
    fRecent->FillMenu(
        Menu, [this](const QString& FileName) { fFiles.Open(FileName); }, before);
}

void TMainWindow::StartAutosave() {
    // The collector is called on each save and lists the plans open at that moment.
    fAutosave = std::make_unique<TAutosave>([this] {
        std::vector<TAutosavePlan> plans;
        for (TPlanWindow* window : PlanWindows())
            plans.push_back(
                {&window->Plan(), window->Caption(), window->property("AutosaveId").toULongLong()});
        return plans;
    });
    // Told once when copies cannot be written, and once when they can again.
    connect(fAutosave.get(), &TAutosave::WorksChanged, this,
            [this](bool Works, const QString& Reason) { AutosaveWorksChanged(Works, Reason); });
    // Connected first and then checked, so a failure present at start is reported once, here.
    if (!fAutosave->Works()) AutosaveWorksChanged(false, fAutosave->Failure());
    fAutosave->OfferRestore(
        fDialogs, fContext.PlanReadDefaults(),
        [this](std::unique_ptr<TPlanDocument> Plan, const TAutosaveEntry& Entry) {
            fFiles.OpenDocument(std::move(Plan), Entry.Caption);
        });
}

void TMainWindow::AutosaveWorksChanged(bool Works, const QString& Reason) {
    if (Works) {
        // Recovery clears the lasting warning and tells the user both in the status bar and in a
        // dialog.
        fStatus->SetWarning(QString());
        ShowStatus(0, u' ' + TAutosave::RecoveredText());
        fDialogs.ShowInfo(TAutosave::RecoveredText());
        return;
    }
    // Hints pass; the warning stays as long as nothing is saved automatically.
    fStatus->SetWarning(QStringLiteral("Keine Autosicherung"), Reason);
    ShowStatus(0, QStringLiteral(" Automatisches Sichern ist nicht möglich: ") + Reason, true);
    fDialogs.ShowError(TAutosave::FailureText(Reason));
}

std::unique_ptr<TAutosave> TMainWindow::TakeAutosave() {
    // Leaves fAutosave null, so the destructor does not clean up and the copies stay on disk.
    return std::move(fAutosave);
}
