#pragma once
// The main window: the menu bar, toolbar and status bar around the plan windows of an MDI area.
// It receives the numbered notifications of the plan windows and of start-up as posted events,
// runs the final initialisation once the event loop runs (catalogue, thumbnails, defaults of
// new areas, the plan named on the command line), and the window, view and file commands.

#include "editor/EditorSession.h"
#include "editor/ViewState.h"
#include "platform/AppSettings.h"
#include "platform/MessageSink.h"
#include "shell/Commands.h"
#include "shell/PlanFiles.h"
#include "shell/ShellDialogs.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QSplashScreen;
class QToolBar;
class TEngineContext;
class TPlanWindow;
class TStatusPanels;
class TAutosave;
class TRecentFiles;
class THelpBrowser;
class TTipWindow;
struct TOfferSource;

class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Works out the folders and reads the general settings of the context (a data folder set
    // in the settings before is kept), reads the substructure settings of the last run and
    // builds menus, toolbar and status bar. The final initialisation waits for notification
    // 2024.
    TMainWindow(TEngineContext& Context, IShellDialogs& Dialogs, QWidget* Parent = nullptr);
    ~TMainWindow() override;

    TEngineContext& Context() const { return fContext; }
    IShellDialogs& Dialogs() const { return fDialogs; }
    TCommandRegistry& Commands() { return *fCommands; }
    TPlanFiles& Files() { return fFiles; }
    TStatusPanels& Status() const { return *fStatus; }
    QMdiArea* MdiArea() const { return fMdi; }
    QToolBar* ToolBar() const { return fToolBar; }
    const TViewFlags& ViewFlags() const { return fFlags; }
    TEditorSession& Session() { return fSession; }

    // The plan windows in the order they were made, and the active one.
    std::vector<TPlanWindow*> PlanWindows() const;
    TPlanWindow* ActivePlanWindow() const;
    // A new, empty plan window with that caption, made active.
    TPlanWindow* AddPlanWindow(const QString& Caption);
    // Closes the plan windows from the last to the first and stops at the first that refuses
    // to close. True when all are closed.
    bool CloseAllWindows();

    // The number of the next "Plan n" caption.
    int DokumentCount() const { return fDokumentCount; }
    void SetDokumentCount(int Count) { fDokumentCount = Count; }
    // Set by laying runs, cleared by a successful save.
    bool ShellModified() const { return fShellModified; }
    void SetShellModified(bool Modified) { fShellModified = Modified; }
    // A plan window refused to close since the flag was last reset.
    bool CloseRefused() const { return fCloseRefused; }
    void SetCloseRefused(bool Refused) { fCloseRefused = Refused; }
    bool Initialised() const { return fInitialised; }
    bool Terminating() const { return fTerminating; }
    int ColorDepth() const { return fColorDepth; }
    // The screen's colour depth, for a test of the rules below true colour.
    void SetColorDepth(int Depth);

    // What the enabling rules read.
    TCommandState CommandState() const;

    // The splash, closed by the final initialisation if still open.
    void SetSplash(QSplashScreen* Splash);
    // The plan file named on the command line, opened by notification 2036.
    void SetCommandLinePlan(const QString& FileName) { fCommandLinePlan = FileName; }

    // Window commands.
    TPlanWindow* NewWindow(); // "&Neues Fenster"
    void CloseActiveWindow(); // "Fenster &schließen"
    void CloseAllCommand();   // "&Alle Fenster schließen"
    void ZoomFactor();        // "&Zoomfaktor"
    void RelayAll();          // "Alle Flächen neu &verlegen"
    // The view switches ("&Ansicht"): inverted, stored, every plan window redrawn.
    void ToggleView(bool TViewFlags::*Flag, bool TGeneralSettings::*Setting,
                    const QString& SettingName);

    // The commands the plan window's context menu shows now, in order: each only while its
    // rule holds; none while a tool runs.
    QList<TCommandId> PlanContextMenuIds() const;

    // "Einste&llungen...": the settings dialog; a currency changed under typed offer
    // positions is pointed out.
    void SettingsCommand();
    // The tip window "So wird's gemacht" (made at its first use) and the help contents.
    TTipWindow& Tips();
    // The help browser (made at its first use); the tips give way to it.
    THelpBrowser& Help();
    // "An&gebot erstellen": the offer over the active window or all windows, shown in the
    // offer dialog. False when it was not built (cancelled, or an article is missing).
    bool OfferCommand();
    // "&Angebot drucken" and "&Schnittliste drucken": the last offer again, in the print
    // preview. False when nothing was printed.
    bool PrintLastOffer();
    bool PrintLastCutList();

    // A plan file was opened or saved: it heads the recent files, and the autosaved copy of
    // a saved plan goes.
    void FileUsed(const QString& FileName);
    TRecentFiles& RecentFiles() { return *fRecent; }
    // The autosave of modified plans (from the final initialisation on), or null.
    TAutosave* Autosave() const { return fAutosave.get(); }
    // For tests: the autosave taken away as a crash would leave it (its copies stay).
    std::unique_ptr<TAutosave> TakeAutosave();

    // What the user is told at the end when files of the settings could not be written: one
    // line per file with the reason.
    static QString QuitSaveFailedText(const QStringList& Failures);

    // The status bar totals of the active window (notification 2028).
    void UpdateTotals();
    // The text of a status bar panel; errors of panel 0 on red.
    void ShowStatus(int Panel, const QString& Text, bool Error = false);

protected:
    bool event(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    class TMessages : public IMessageSink {
    public:
        explicit TMessages(IShellDialogs& Dialogs) : fDialogs(Dialogs) {}
        void ShowError(const QString& Message) override;

    private:
        IShellDialogs& fDialogs;
    };

    // The size, place and state of the main window, from the last run and for the next.
    void RestoreWindowState();
    void SaveWindowState();
    void RegisterCommands();
    void RegisterFileCommands();
    void RegisterViewCommands();
    void RegisterWindowCommands();
    void RegisterEditCommands();
    void RegisterToolCommands();
    void RegisterOfferCommands();
    void RegisterDialogCommands();
    void StoreTipSwitch(bool On);
    void StartAutosave();
    void AutosaveWorksChanged(bool Works, const QString& Reason);
    // At the end: the substructure settings, the window's place and the settings written; what
    // could not be is said.
    void SaveOnQuit();
    void FillRecentFiles(QMenu& Menu);
    void ShowOffer(const std::vector<TOfferSource>& Sources);
    void SetMenuLayouts();
    void FillWindowList(QMenu& Menu);
    void TileSideBySide();
    void Notification(int Number, long long W);
    void FinalInit();
    void PresetNewAreaDefaults();
    void RebuildProductImages();
    void LoadProductImages();
    void CloseSplash();
    void TellStartNotices();
    void OpenCommandLinePlan();
    void PostRefresh();
    void WindowActivated(QMdiSubWindow* Window);
    void ShowPlanContextMenu(const QPoint& Global);
    void RunRequestedCommand(TCommandId Id);

    TEngineContext& fContext;
    IShellDialogs& fDialogs;
    TMessages fMessages;
    TDialogCatalogueReporter fCatalogueReporter{fDialogs};
    TViewFlags fFlags;
    TEditorSession fSession;
    TPlanFiles fFiles{*this};
    std::unique_ptr<TCommandRegistry> fCommands;
    QMdiArea* fMdi = nullptr;
    QToolBar* fToolBar = nullptr;
    std::unique_ptr<TStatusPanels> fStatus;
    QPointer<QSplashScreen> fSplash;
    QString fCommandLinePlan;
    // What starting found wrong with the folders and the files of the last run, told once the
    // window is up.
    QStringList fStartNotices;
    int fDokumentCount = 1;
    int fColorDepth = 24;
    bool fFinalInitStarted = false;
    bool fInitialised = false; // the final initialisation has completed
    bool fTerminating = false;
    bool fShellModified = false;
    bool fCloseRefused = false;
    bool fTextEditing = false;
    TTipWindow* fTips = nullptr;
    std::unique_ptr<TRecentFiles> fRecent;
    std::unique_ptr<TAutosave> fAutosave;
    qulonglong fWindowSerial = 0;
    THelpBrowser* fHelp = nullptr;
    // No board or panel article in the catalogue: new areas have no default to be laid with.
    bool fNoDefaultBoard = false;
};
