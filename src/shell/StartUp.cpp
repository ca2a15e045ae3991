/*
 * Starts the program. RunTarv installs the German texts and the program's identity, then parses
 * the command line; it either prints the usage or an error and returns, or builds a TProgram,
 * starts it and enters the event loop. The TProgram constructor creates the engine context, the
 * dialogs and the main window with its first plan, but shows nothing. Start shows the window and
 * an optional splash, then reads the user settings. It keeps the splash up for at least its
 * minimum time, posts the final initialisation and gives the first plan the clerk from the
 * settings.
 */
#include "shell/StartUp.h"

#include "editor/Notifications.h"
#include "editor/PlanWindow.h"
#include "model/PlanDocument.h"
#include "offer/EngineContext.h"
#include "shell/FocusKeeper.h"
#include "shell/MainWindow.h"
#include "shell/ShellDialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QSplashScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

const QString kSplashText = QStringLiteral("Tarv – Verlegeplanung für Holz und WPC");

} // namespace

QString StartUsage() {
    return QStringLiteral("Aufruf: tarv [--data ORDNER] [PLAN.pln]\n"
                          "  Tarv – Verlegeplanung für Holz und WPC.\n"
                          "  --data ORDNER  der Datenordner (Artikelstamm, Bilder, Module, "
                          "Einstellungen);\n"
                          "                 ohne: TARV_DATA_DIR, sonst der des Benutzers\n"
                          "  PLAN.pln       den Verlegeplan nach dem Start öffnen\n");
}

bool ParseStartOptions(const QStringList& Arguments, TStartOptions& Options, QString& Error) {
    Error.clear();
    QCommandLineParser parser;
    // Single-dash words count as long options, so "-data" and "-help" act like "--data" and
    // "--help".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("ORDNER"));
    parser.addOption(help);
    parser.addOption(data);
    if (!parser.parse(Arguments)) {
        // A parse failure without an unknown option is taken to be --data given without a folder.
        if (!parser.unknownOptionNames().isEmpty())
            Error = QStringLiteral("unbekanntes Argument \"--%1\"")
                        .arg(parser.unknownOptionNames().constFirst());
        else
            Error = QStringLiteral("--data ohne Ordner");
        return false;
    }
    // Help returns false with Error left empty, which tells the caller to print the usage instead
    // of an error.
    if (parser.isSet(help)) return false;
    const QStringList plans = parser.positionalArguments();
    // At most one plan is accepted; with "tarv a.pln b.pln" the error names the last one, "b.pln".
    if (plans.size() > 1) {
        Error = QStringLiteral("unbekanntes Argument \"%1\"").arg(plans.last());
        return false;
    }
    // An empty value here means no --data was given, and the constructor then leaves the settings'
    // folder alone.
    Options.DataFolder = parser.value(data);
    Options.PlanFile = plans.isEmpty() ? QString() : plans.constFirst();
    return true;
}

void InstallGermanTranslation(QCoreApplication& App) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The translator is owned by the application; if the Qt translation cannot be loaded it is
    // deleted, and German is still set as the default locale.
    auto* translator = new QTranslator(&App);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void InitShellResources() {
    // The resources of a static library are linked only when something refers to them.
    Q_INIT_RESOURCE(shell);
}

void SetApplicationIdentity() {
    // The resources are registered first because the window icon below falls back to
    // ":/icons/tarv.svg".
    InitShellResources();
    QCoreApplication::setOrganizationName(QStringLiteral("Tarv"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarv"));
#ifdef TARV_VERSION
    // Without TARV_VERSION the application version stays empty, and the splash then draws no
    // version line.
    QCoreApplication::setApplicationVersion(QStringLiteral(TARV_VERSION));
#endif
    // The desktop entry the window belongs to, for the window icon and grouping of docks.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.tarv.Tarv"));
    // The installed theme icon where the desktop files put one, else the program's own.
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("de.tarv.Tarv"),
                                                    QIcon(QStringLiteral(":/icons/tarv.svg"))));
}

QPixmap SplashPixmap(const TBranding& Branding, qreal DevicePixelRatio) {
    const QImage branded = Branding.Bitmap(QStringLiteral("BMPSTARTUP"));
    // A branding bitmap is used as it is, without scaling to the pixel ratio.
    if (!branded.isNull()) return QPixmap::fromImage(branded);

    const qreal ratio = std::max<qreal>(1, DevicePixelRatio);
    QSvgRenderer svg(QStringLiteral(":/icons/splash.svg"));
    const QSize size = svg.isValid() ? svg.defaultSize() : QSize(520, 320);
    // The buffer is allocated at the pixel ratio while painting uses logical coordinates; at ratio
    // 2 a 520×320 splash is painted in a 1040×640 pixmap.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), size));
    // The program's icon, as the desktop shows it.
    QSvgRenderer(QStringLiteral(":/icons/tarv.svg")).render(&painter, QRectF(24, 28, 64, 64));

    QFont title = painter.font();
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(0x4a, 0x2e, 0x16));
    // The text starts at x = 104, right of the 64-pixel icon drawn from x = 24 to 88, and its
    // width of size.width() − 120 leaves a 16-pixel right margin.
    painter.drawText(QRectF(104, 28, size.width() - 120, 52), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tarv"));
    QFont subtitle = painter.font();
    subtitle.setPixelSize(17);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.setPen(QColor(0x5b, 0x45, 0x30));
    painter.drawText(QRectF(104, 78, size.width() - 120, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     kSplashText);
    QFont small = painter.font();
    small.setPixelSize(12);
    painter.setFont(small);
    painter.setPen(Qt::white);
    const QString version =
        QCoreApplication::applicationVersion().isEmpty()
            ? QString()
            : QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion());
    painter.drawText(QRectF(16, size.height() - 30, size.width() - 32, 20),
                     Qt::AlignRight | Qt::AlignVCenter, version);
    return pixmap;
}

TProgram::TProgram(const TStartOptions& Options, IShellDialogs* Dialogs)
    : fOptions(Options), fContext(std::make_unique<TEngineContext>()),
      fFocusKeeper(std::make_unique<TFocusKeeper>()) {
    // The data folder is set before the main window is built from the context.
    if (!Options.DataFolder.isEmpty()) fContext->Settings.SetDataFolder(Options.DataFolder);
    if (Dialogs == nullptr) {
        // Dialogs owned by the program are made without a parent, because the main window needs
        // the dialogs to be built; they are parented to it just after.
        fOwnDialogs = std::make_unique<TQtShellDialogs>();
        Dialogs = fOwnDialogs.get();
    }
    fMainWindow = std::make_unique<TMainWindow>(*fContext, *Dialogs);
    if (fOwnDialogs) fOwnDialogs->SetParent(fMainWindow.get());
    fMainWindow->AddPlanWindow(QStringLiteral("Plan 1"));
    fMainWindow->SetCommandLinePlan(Options.PlanFile);
}

TProgram::~TProgram() {
    // The splash goes before the main window, which got a pointer to it in Start, and both go
    // before the focus keeper, dialogs and context they were built with.
    fSplash.reset();
    fMainWindow.reset();
}

void TProgram::Start() {
    fMainWindow->show();
    QElapsedTimer shown;
    if (fOptions.SplashMs > 0) {
        // The window is shown first so that its screen, and so the splash's pixel ratio, is known;
        // without a screen the ratio 1.0 is used.
        const QScreen* screen = fMainWindow->screen();
        fSplash = std::make_unique<QSplashScreen>(
            SplashPixmap(fContext->Settings.Branding, screen ? screen->devicePixelRatio() : 1.0));
        fSplash->show();
        fSplash->raise();
        // Processing events lets the splash paint before the settings are read below.
        QCoreApplication::processEvents();
        fMainWindow->SetSplash(fSplash.get());
        shown.start();
    }
    // The settings the settings dialog holds for the whole run.
    fContext->Settings.ReadUser();
    if (fSplash) {
        // The splash's minimum time counts from when it was shown; for example, with 1500 ms and a
        // settings read of 400 ms, a local event loop waits the remaining 1100 ms, and it does not
        // wait at all once the time has passed.
        const qint64 left = fOptions.SplashMs - shown.elapsed();
        if (left > 0) {
            QEventLoop wait;
            QTimer::singleShot(int(left), &wait, &QEventLoop::quit);
            wait.exec();
        }
    }
    // The final initialisation closes the splash once the catalogue is loaded.
    PostNotification(fMainWindow.get(), nfFinalInit);
    const std::vector<TPlanWindow*> windows = fMainWindow->PlanWindows();
    // The first plan's clerk comes from the user settings, which is why this follows ReadUser.
    if (!windows.empty()) windows.front()->Plan().Kunde.Bearbeiter = fContext->Settings.User().Bearbeiter;
}

int RunTarv(QApplication& App) {
    InstallGermanTranslation(App);
    SetApplicationIdentity();
    TStartOptions options;
    QString error;
    if (!ParseStartOptions(App.arguments(), options, error)) {
        // Exit status 0 after the usage for help, 2 for a command line that cannot be used,
        // otherwise whatever the event loop returns.
        if (error.isEmpty()) {
            std::fputs(StartUsage().toLocal8Bit().constData(), stdout);
            return 0;
        }
        std::fprintf(stderr, "%s\nHilfe: tarv --help\n", error.toLocal8Bit().constData());
        return 2;
    }
    TProgram program(options);
    program.Start();
    return App.exec();
}
