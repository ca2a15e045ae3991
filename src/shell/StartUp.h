#pragma once
// How the program starts: its command line, German texts in Qt's own dialogs, its names and
// icon, the engine context with the settings and folders, the main window with "Plan 1", the
// splash, and the final initialisation once the event loop runs.

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

class QApplication;
class QCoreApplication;
class QSplashScreen;
class IShellDialogs;
class TBranding;
class TEngineContext;
class TMainWindow;
class TQtShellDialogs;
class TFocusKeeper;

struct TStartOptions {
    QString DataFolder; // --data; empty: TARV_DATA_DIR, else the user's
    QString PlanFile;   // opened after the final initialisation
    // How long the splash shows at least; 0: no splash (tests).
    int SplashMs = 1500;
};

// The command line: "tarv [--data ORDNER] [PLAN.pln]". False for help (Error empty) or a
// command line it cannot use (Error says why, in German).
bool ParseStartOptions(const QStringList& Arguments, TStartOptions& Options, QString& Error);
QString StartUsage();

// Qt's own texts in German (the buttons and captions of its dialogs, key names in menus).
void InstallGermanTranslation(QCoreApplication& App);
// The program's icons and pictures (resources of this library).
void InitShellResources();
// Organisation, application and desktop names, version and window icon.
void SetApplicationIdentity();

// The splash picture at the screen's pixel ratio: the branding's when it has one, else ours.
QPixmap SplashPixmap(const TBranding& Branding, qreal DevicePixelRatio);

// The running program: the engine context, the dialogs and the main window.
class TProgram {
public:
    // `Dialogs` null: the Qt dialogs. The main window is made with "Plan 1"; nothing is shown
    // until Start.
    explicit TProgram(const TStartOptions& Options, IShellDialogs* Dialogs = nullptr);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // Shows the main window and the splash (for the time of the options at least) and posts
    // the final initialisation.
    void Start();

    TEngineContext& Context() const { return *fContext; }
    TMainWindow& MainWindow() const { return *fMainWindow; }

private:
    TStartOptions fOptions;
    std::unique_ptr<TEngineContext> fContext;
    std::unique_ptr<TQtShellDialogs> fOwnDialogs;
    std::unique_ptr<TFocusKeeper> fFocusKeeper;
    std::unique_ptr<TMainWindow> fMainWindow;
    std::unique_ptr<QSplashScreen> fSplash;
};

// main(): the whole run; the exit status.
int RunTarv(QApplication& App);
