// The main window at work: the view switches, the view tabs, totals and rules of a laid plan,
// zoom steps, the status bar and the window commands.

#include "ShellTestSupport.h"

#include "editor/Notifications.h"
#include "editor/PlanSurface.h"
#include "shell/StatusPanels.h"
#include "substructure/UKPrev.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSvgRenderer>
#include <QTabBar>

namespace {

// The commands a plan window may request that the program does not have yet: their dialogs
// are still to be built. A request of one is reported and does nothing. Registering one takes
// it off this list; a new request of a command not registered has to be put on it.
constexpr TCommandId kNotBuiltYet[] = {cmLattenOptionenClick, cmVerlegeoptionsClick,
                                       cmLeistenOptionClick, cmChangeSelectedArtikelClick};

QStringList TabTexts(const TPlanWindow& Window) {
    QStringList texts;
    for (int i = 0; i < Window.Tabs()->count(); ++i)
        texts << Window.Tabs()->tabText(i);
    return texts;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void viewSwitchesAreStored_data();
    void viewSwitchesAreStored();
    void laidPlanTabsTotalsAndRules();
    void zoomSteps();
    void statusBar();
    void windowCommands();
    void closeKeyClosesThePlanWindow();
    void windowStateLastsBetweenRuns();
    void quittingSaysWhatCouldNotBeSaved();
    void samplePlanAndPicturesDraw();
    void planWindowRequestsCommandsTheProgramHas();
    void requestedCommandRunsOrIsReported();

private:
    QTemporaryDir fRoot;
    QString fShared;
};

void MainWindowTest::initTestCase() {
    QVERIFY(fRoot.isValid());
    fShared = fRoot.path() + QStringLiteral("/shared");
    auto started = StartProgram(fShared);
    QVERIFY(started->Window().Initialised());
}

void MainWindowTest::viewSwitchesAreStored_data() {
    QTest::addColumn<TCommandId>("id");
    QTest::addColumn<QString>("setting");
    QTest::newRow("image") << cmAnsichtImageClick << "ShowImage";
    QTest::newRow("strips") << cmAnsichtLeistenClick << "ShowLeisten";
    QTest::newRow("battens") << cmAnsichtVerlattungClick << "ShowVerlattung";
    QTest::newRow("contour") << cmAnsichtKonturBemassungClick << "ShowBemassung";
    QTest::newRow("outer") << cmAnsichtAussenbemassungClick << "ShowAussenBemassung";
    QTest::newRow("cut info") << cmAnsichtZuschnittInfoClick << "ShowZuschnitt";
}

void MainWindowTest::viewSwitchesAreStored() {
    QFETCH(TCommandId, id);
    QFETCH(QString, setting);
    const QString ini = fShared + QStringLiteral("/Tarv.ini");
    for (bool expected : {false, true}) {
        {
            auto p = StartProgram(fShared);
            QAction* action = p->Commands().Action(id);
            QCOMPARE(action->isChecked(), !expected);
            QVERIFY(p->Commands().Trigger(id));
            QCOMPARE(action->isChecked(), expected);
        }
        // Read by the next start.
        TSettingsStore store(ini);
        QCOMPARE(store.ReadBool(kGeneralKey, setting), std::optional<bool>(expected));
    }
}

void MainWindowTest::laidPlanTabsTotalsAndRules() {
    auto p = StartProgram(fShared);
    TMainWindow& main = p->Window();
    TPlanWindow* window = main.ActivePlanWindow();
    TShape& area = AddRectangle(p->Context(), window->Plan(), 100, 100, 400, 300);
    window->Plan().Modified = false;
    QVERIFY(main.Commands().Trigger(cmNeuVerlegenAllClick));
    QVERIFY2(p->Dialogs.Errors.isEmpty(), qPrintable(p->Dialogs.Errors.join(u'\n')));
    QVERIFY(!area.Layer(0).empty());
    QVERIFY(window->Plan().Modified);
    QVERIFY(main.ShellModified());
    Settle();
    QCOMPARE(main.Status().Text(1), QStringLiteral("F:12,0 m²."));
    QCOMPARE(main.Status().Text(2), QStringLiteral("U:14,0 m."));
    QVERIFY(main.Status().Text(3).startsWith(QStringLiteral("S:")));

    // No selected area: no layer tabs; one: a tab per layer.
    window->Selection().Shapes.clear();
    PostNotification(&main, nfTabs);
    Settle();
    QCOMPARE(TabTexts(*window), (QStringList{"Unterkonstruktion", "Randleisten", "Gesamtansicht"}));
    window->Selection().Shapes = {&area};
    PostNotification(&main, nfTabs);
    Settle();
    QCOMPARE(TabTexts(*window),
             (QStringList{"Unterkonstruktion", "Ebene 1", "Randleisten", "Gesamtansicht"}));
    QCOMPARE(window->Tabs()->currentIndex(), 3);

    struct TCase {
        int Tab;
        TPlanView View;
        bool Save;  // "&Speichern" in the menu and the toolbar
        bool Image; // "&Oberflächenbild anzeigen": only the overall view
    };
    for (const TCase& c :
         {TCase{1, TPlanView::Layer, true, false}, TCase{0, TPlanView::Substructure, true, false},
          TCase{2, TPlanView::EdgeStrips, false, false},
          TCase{3, TPlanView::Overall, true, true}}) {
        window->Tabs()->setCurrentIndex(c.Tab);
        Settle();
        QCOMPARE(window->State().View, c.View);
        main.Commands().UpdateMenu(QStringLiteral("&Datei"), main.CommandState());
        main.Commands().UpdateMenu(QStringLiteral("&Ansicht"), main.CommandState());
        QCOMPARE(Enabled(main, cmSaveClick), c.Save);
        QCOMPARE(main.Commands().ToolAction(cmSaveClick)->isEnabled(), c.Save);
        QCOMPARE(Enabled(main, cmAnsichtImageClick), c.Image);
        QVERIFY(Enabled(main, cmAnsichtKonturBemassungClick));
        QVERIFY(main.Commands().ToolAction(cmNewClick)->isEnabled());
    }
    // The totals of the selected laid areas; none of an unlaid one.
    TShape& unlaid = AddRectangle(p->Context(), window->Plan(), 600, 100, 100, 100);
    window->Selection().Shapes = {&unlaid};
    PostNotification(&main, nfTotals);
    Settle();
    QCOMPARE(main.Status().Text(1), QString());
}

void MainWindowTest::zoomSteps() {
    auto p = StartProgram(fShared);
    TMainWindow& main = p->Window();
    TPlanWindow* window = main.ActivePlanWindow();
    QCOMPARE(window->State().ZoomIndex, kDefaultZoomIndex);

    p->Dialogs.ZoomAnswers = {5};
    QVERIFY(main.Commands().Trigger(cmZoomFactorClick));
    QCOMPARE(window->State().ZoomIndex, 5);
    QCOMPARE(window->Plan().ZoomIndex(), 5);
    // At 200 % the world is 8000 x 6000 pixels, with room for the dimension chains around it.
    const QScrollBar* h = window->Surface()->horizontalScrollBar();
    const QScrollBar* v = window->Surface()->verticalScrollBar();
    const auto extent = [](const QScrollBar* Bar) {
        return Bar->maximum() + Bar->pageStep() - Bar->minimum();
    };
    QCOMPARE(extent(h), 8000 + 2 * window->Surface()->MarginPixels());
    QCOMPARE(extent(v), 6000 + 2 * window->Surface()->MarginPixels());

    // The keypad: nothing beyond the last entry, one step back from it.
    QTest::keyClick(window->Surface(), Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(window->State().ZoomIndex, 5);
    QTest::keyClick(window->Surface(), Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(window->State().ZoomIndex, 4);

    // A cancelled dialog gives the index back: nothing changes.
    p->Dialogs.ZoomAnswers = {4};
    QVERIFY(main.Commands().Trigger(cmZoomFactorClick));
    QCOMPARE(window->State().ZoomIndex, 4);
    p->Dialogs.ZoomAnswers = {0};
    QVERIFY(main.Commands().Trigger(cmZoomFactorClick));
    QCOMPARE(window->State().ZoomIndex, 0);
    QCOMPARE(extent(h), 1000 + 2 * window->Surface()->MarginPixels());
    QTest::keyClick(window->Surface(), Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(window->State().ZoomIndex, 0);
    QVERIFY(p->Dialogs.Unexpected.isEmpty());
}

void MainWindowTest::statusBar() {
    auto p = StartProgram(fShared);
    TMainWindow& main = p->Window();
    const auto panelOf = [&](int Panel) {
        return main.statusBar()->findChild<QWidget*>(QStringLiteral("StatusPanel%1").arg(Panel));
    };
    // In a wide window 390, 60, 60, 60 and at least 200 pixels, wider alike for a larger font.
    main.resize(1400, 700);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QFontMetrics metrics = main.statusBar()->fontMetrics();
    for (int panel = 0; panel < 5; ++panel) {
        const int width = panelOf(panel)->width();
        if (panel < 4)
            QCOMPARE(width, TStatusPanels::Width(panel, metrics));
        else
            QVERIFY(width >= TStatusPanels::Width(panel, metrics));
        QVERIFY(width >= int(TStatusPanels::kWidths[std::size_t(panel)]));
    }
    // In a narrow one (a high-resolution screen shows fewer logical pixels) the panels stay
    // side by side: none lies over the hints, and the hints keep a third of their width.
    for (const int narrow : {700, 560}) {
        main.resize(narrow, 500);
        QTRY_VERIFY(main.statusBar()->width() <= narrow);
        QCoreApplication::processEvents();
        const QRect hint = panelOf(0)->geometry();
        QVERIFY2(hint.width() >= TStatusPanels::Width(0, metrics) / 3,
                 qPrintable(QString::number(hint.width())));
        for (int panel = 1; panel < 5; ++panel) {
            const QRect other = panelOf(panel)->geometry();
            QVERIFY2(!panelOf(panel)->isVisible() || !hint.intersects(other) || other.width() == 0,
                     qPrintable(QStringLiteral("panel %1 at narrow %2").arg(panel).arg(narrow)));
        }
    }
    QVERIFY(TStatusPanels::Width(1, metrics) >
            metrics.horizontalAdvance(QStringLiteral("F:999,9 m².")));
    // Hints go to panel 0 with a leading blank.
    QStatusTipEvent tip(QStringLiteral("Beendet das Programm."));
    QCoreApplication::sendEvent(&main, &tip);
    QCOMPARE(main.Status().Text(0), QStringLiteral(" Beendet das Programm."));
    // An error of a plan window shows on red, and hints wait until it is over.
    main.ActivePlanWindow()->ReportError(QStringLiteral("Fläche ungültig"));
    QCOMPARE(main.Status().Text(0), QStringLiteral("Fläche ungültig"));
    QVERIFY(main.Status().HintPanel().ShowingError());
    QCoreApplication::sendEvent(&main, &tip);
    QCOMPARE(main.Status().Text(0), QStringLiteral("Fläche ungültig"));
}

void MainWindowTest::windowCommands() {
    auto p = StartProgram(fShared);
    TMainWindow& main = p->Window();
    TCommandRegistry& commands = main.Commands();
    QVERIFY(commands.Trigger(cmNewWindowClick));
    Settle();
    QCOMPARE(main.PlanWindows().size(), std::size_t(2));
    QCOMPARE(main.ActivePlanWindow()->Caption(), QStringLiteral("Plan 2"));
    QCOMPARE(main.DokumentCount(), 2);

    main.resize(1000, 700);
    main.show();
    Settle();
    QVERIFY(commands.Trigger(cmTileClick));
    const std::vector<TPlanWindow*> windows = main.PlanWindows();
    const QRect first = windows[0]->parentWidget()->geometry();
    const QRect second = windows[1]->parentWidget()->geometry();
    QCOMPARE(first.top(), second.top());
    QCOMPARE(first.height(), second.height());
    QCOMPARE(first.width(), second.width());
    QVERIFY(first.right() < second.left());
    QVERIFY(commands.Trigger(cmCascadeClick));

    QVERIFY(commands.Trigger(cmCloseWindowClick));
    FlushDeletes();
    QCOMPARE(main.PlanWindows().size(), std::size_t(1));
    QVERIFY(commands.Trigger(cmCloseAllWindowsClick));
    FlushDeletes();
    QVERIFY(main.PlanWindows().empty());
    // Without a window the window commands rest; "&Neu" starts again at "Plan 1".
    QVERIFY(!commands.Trigger(cmNewWindowClick));
    QVERIFY(commands.Trigger(cmNewClick));
    Settle();
    QCOMPARE(main.PlanWindows().size(), std::size_t(1));
    QCOMPARE(main.PlanWindows().front()->Caption(), QStringLiteral("Plan 1"));
    QVERIFY(p->Dialogs.Unexpected.isEmpty());
}

// The platform's close keys close the active plan window once, through its close query: the
// plan window's own system menu does not compete for them.
void MainWindowTest::closeKeyClosesThePlanWindow() {
    auto p = StartProgram(fShared);
    TMainWindow& main = p->Window();
    const QList<QKeySequence> keys = p->Commands().Keys(cmCloseWindowClick);
    if (keys.isEmpty()) QSKIP("the platform has no close key");
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    for (const QKeySequence& key : keys) {
        main.NewWindow();
        Settle();
        Modify(*main.ActivePlanWindow());
        p->Dialogs.Answers = {TAnswer::No};
        p->Dialogs.Questions.clear();
        QTest::keySequence(&main, key);
        FlushDeletes();
        QCOMPARE(main.PlanWindows().size(), std::size_t(1));
        QCOMPARE(p->Dialogs.Questions.size(), 1);
    }
}

// The main window comes back at the size, place and state it had when the program ended last;
// a maximised plan window stays maximised when its plan is saved under a new name.
void MainWindowTest::windowStateLastsBetweenRuns() {
    const QString folder = fRoot.filePath(QStringLiteral("state"));
    {
        auto p = StartProgram(folder);
        TMainWindow& main = p->Window();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.resize(1000, 640);
        main.move(40, 30);
        QTRY_COMPARE(main.size(), QSize(1000, 640));
        QVERIFY(main.close());
    }
    auto p = StartProgram(folder);
    TMainWindow& main = p->Window();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(main.size(), QSize(1000, 640));
    QCOMPARE(main.pos(), QPoint(40, 30));

    TPlanWindow* window = main.ActivePlanWindow();
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QVERIFY(sub->isMaximized());
    Modify(*window);
    p->Dialogs.SaveNames = {fRoot.filePath(QStringLiteral("state/Terrasse.pln"))};
    QVERIFY(main.Commands().Trigger(cmSaveAsClick));
    Settle();
    QCOMPARE(window->Caption(), QStringLiteral("Terrasse.pln"));
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->widget(), window);
    // A second window follows the first, maximised, and stays so through its first save.
    TPlanWindow* second = main.NewWindow();
    Settle();
    auto* secondSub = qobject_cast<QMdiSubWindow*>(second->parentWidget());
    QVERIFY(secondSub->isMaximized());
    Modify(*second);
    p->Dialogs.SaveNames = {fRoot.filePath(QStringLiteral("state/Balkon.pln"))};
    QVERIFY(main.Commands().Trigger(cmSaveClick));
    Settle();
    QCOMPARE(second->Caption(), QStringLiteral("Balkon.pln"));
    QVERIFY(secondSub->isMaximized());
    QCOMPARE(main.ActivePlanWindow(), second);
    QVERIFY(p->Dialogs.Unexpected.isEmpty());
}

// A data folder that cannot be written at the end: the settings and the substructure settings
// are lost for the next start, and the user is told which files and why. A folder standing
// where a file is to be replaced fails for any user, root too.
void MainWindowTest::quittingSaysWhatCouldNotBeSaved() {
    const QString folder = fRoot.filePath(QStringLiteral("quit"));
    auto p = StartProgram(folder);
    TMainWindow& main = p->Window();
    const QString settings = p->Context().Settings.Store().FileName();
    const QString ukPrev = UKPrevFileName(p->Context().Settings);
    QVERIFY(!ukPrev.isEmpty());
    for (const QString& file : {settings, ukPrev}) {
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file));
    }
    p->Context().Settings.Store().WriteBool(kGeneralKey, QStringLiteral("ShowImage"), false);
    QVERIFY(main.close());
    QCOMPARE(p->Dialogs.Errors.size(), 1);
    const QString text = p->Dialogs.Errors[0];
    QVERIFY2(text.startsWith(QStringLiteral("Die Einstellungen konnten beim Beenden nicht "
                                            "gespeichert werden")),
             qPrintable(text));
    QVERIFY(text.contains(QDir::toNativeSeparators(settings)));
    QVERIFY(text.contains(QDir::toNativeSeparators(ukPrev)));

    // Where everything can be written, nothing is said.
    auto q = StartProgram(fRoot.filePath(QStringLiteral("quit-ok")));
    QVERIFY(q->Window().close());
    QVERIFY(q->Dialogs.Errors.isEmpty());
}

// The shipped sample plan opens as the program opens it and each of its views draws; the
// splash and the icons are drawn from the program's pictures.
void MainWindowTest::samplePlanAndPicturesDraw() {
    auto p = StartProgram(fShared);
    TMainWindow& main = p->Window();
    main.resize(1200, 800);
    main.show();
    TPlanWindow* sample = main.Files().Open(QStringLiteral(TARV_SAMPLE_PLAN));
    QVERIFY(sample != nullptr);
    QVERIFY2(p->Dialogs.Errors.isEmpty(), qPrintable(p->Dialogs.Errors.join(u'\n')));
    QVERIFY(!sample->Plan().Shapes().empty());
    sample->Selection().Shapes = {sample->Plan().Shapes().front().get()};
    PostNotification(&main, nfTabs);
    Settle();
    QVERIFY(sample->Tabs()->count() >= 3);
    for (int tab = 0; tab < sample->Tabs()->count(); ++tab) {
        sample->Tabs()->setCurrentIndex(tab);
        QVERIFY(!main.grab().isNull());
    }

    const QPixmap splash = SplashPixmap(p->Context().Settings.Branding, 2);
    QCOMPARE(splash.size(), QSvgRenderer(QStringLiteral(":/icons/splash.svg")).defaultSize() * 2);
    for (const char* icon : {"new", "open", "save", "tarv"})
        QVERIFY2(
            !QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))).pixmap(96).isNull(),
            icon);
}

void MainWindowTest::planWindowRequestsCommandsTheProgramHas() {
    auto p = StartProgram(fShared);
    QStringList missing, notBuilt;
    for (TCommandId id : kPlanWindowRequests)
        if (!p->Commands().Find(id)) missing << id.Name();
    for (TCommandId id : kNotBuiltYet)
        notBuilt << id.Name();
    QCOMPARE(missing.join(u", "), notBuilt.join(u", "));
}

// A plan window's request runs the command as its menu item would; one the program does not
// have is said, not passed over.
void MainWindowTest::requestedCommandRunsOrIsReported() {
    auto p = StartProgram(fShared);
    TPlanWindow* window = p->Window().ActivePlanWindow();
    const bool leisten = p->Window().ViewFlags().Leisten;
    emit window->CommandRequested(cmAnsichtLeistenClick);
    QCOMPARE(p->Window().ViewFlags().Leisten, !leisten);
    emit window->CommandRequested(cmAnsichtLeistenClick);
    QCOMPARE(p->Window().ViewFlags().Leisten, leisten);

    QTest::ignoreMessage(QtWarningMsg, "A plan window requested the command cmNoSuchClick, "
                                       "which the program does not have");
    emit window->CommandRequested(TCommandId(u"cmNoSuchClick"));
    QVERIFY(p->Dialogs.Unexpected.isEmpty());
}

TARV_SHELL_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
