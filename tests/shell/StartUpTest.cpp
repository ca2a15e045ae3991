// Start-up and the final initialisation: the first start on an empty store, the defaults of
// new areas, menu enabling before and after it, the menu bar and keys built from the command
// records, and the rules of the screen's colour depth.

#include "ShellTestSupport.h"

#include "catalogue/Paneele.h"
#include "shell/StatusPanels.h"
#include "substructure/UKPrev.h"

#include <QMenuBar>
#include <QToolBar>

namespace {

// Each entry becomes "-" for a separator, else its object name, else its text when no name is set;
// that is how the expected lists mix command names with entries such as "&Drucken" and "&1 Plan
// 1".
QStringList Ids(const QMenu& Menu) {
    QStringList ids;
    for (const QAction* action : Menu.actions())
        ids << (action->isSeparator()            ? QStringLiteral("-")
                : action->objectName().isEmpty() ? action->text()
                                                 : action->objectName());
    return ids;
}

} // namespace

// QtTest runs these slots in declaration order, each *_data slot feeding rows to the slot of the
// same name. Several tests reuse fShared and write into its Tarv.ini, so each of them removes what
// it wrote.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void dataFolderFromEnvironment();
    void firstStartOnEmptyStore();
    void menusBeforeAndAfterFinalInit();
    void menuBarFollowsTheLayout();
    void keysOfTheCommands_data();
    void keysOfTheCommands();
    void noKeyRunsTwoCommands();
    void shortcutWaitsForFinalInit();
    void storedLayoutOutsideTheList_data();
    void storedLayoutOutsideTheList();
    void emptyCatalogueLaysNothing();
    void whatStartingFindsWrongIsToldOnce_data();
    void whatStartingFindsWrongIsToldOnce();
    void colourDepthRules_data();
    void colourDepthRules();

private:
    // Each test that needs a store of its own passes a distinct name, so stores written by
    // different tests never mix.
    QString Folder(const QString& Name) const { return fRoot.path() + u'/' + Name; }

    // Removed with everything in it when the test object is destroyed.
    QTemporaryDir fRoot;
    QString fShared;
};

// Runs before every test, so later tests that only construct a program on fShared meet an already
// filled folder.
void StartUpTest::initTestCase() {
    QVERIFY(fRoot.isValid());
    // One data folder most tests share; its first start copies the sample data in and makes
    // the thumbnails once.
    fShared = Folder(QStringLiteral("shared"));
    // The program is destroyed at the end of this function; only the folder and what its start
    // wrote stay.
    auto started = StartProgram(fShared);
    QVERIFY(started->Window().Initialised());
}

// Rows that fail expect "ok" false; "--help" fails with an empty message, while bad arguments name
// the offending word.
void StartUpTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList{"tarv"} << true << ""
                             << ""
                             << "";
    QTest::newRow("plan") << QStringList{"tarv", "a.pln"} << true << ""
                          << "a.pln"
                          << "";
    QTest::newRow("data and plan") << QStringList{"tarv", "--data", "/d", "a.pln"} << true << "/d"
                                   << "a.pln"
                                   << "";
    QTest::newRow("data=") << QStringList{"tarv", "--data=/d"} << true << "/d"
                           << ""
                           << "";
    QTest::newRow("help") << QStringList{"tarv", "--help"} << false << ""
                          << ""
                          << "";
    QTest::newRow("unknown") << QStringList{"tarv", "--bunt"} << false << ""
                             << ""
                             << "unbekanntes Argument \"--bunt\"";
    QTest::newRow("two plans") << QStringList{"tarv", "a.pln", "b.pln"} << false << ""
                               << ""
                               << "unbekanntes Argument \"b.pln\"";
    QTest::newRow("data without folder") << QStringList{"tarv", "--data"} << false << ""
                                         << ""
                                         << "--data ohne Ordner";
}

void StartUpTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QString, data);
    QFETCH(QString, plan);
    QFETCH(QString, error);
    TStartOptions options;
    QString message;
    QCOMPARE(ParseStartOptions(arguments, options, message), ok);
    QCOMPARE(message, error);
    // After a failed parse the options are not compared.
    if (!ok) return;
    QCOMPARE(options.DataFolder, data);
    QCOMPARE(options.PlanFile, plan);
    // Parsing leaves the splash at 1500 ms; MakeProgram sets it to 0 for the tests.
    QCOMPARE(options.SplashMs, 1500);
}

// Without --data the variable chooses the folder, as tarv-cli does.
void StartUpTest::dataFolderFromEnvironment() {
    // Constructing alone, without Start, already records the folder and writes Tarv.ini there.
    const QString folder = Folder(QStringLiteral("environment"));
    qputenv("TARV_DATA_DIR", folder.toLocal8Bit());
    auto p = MakeProgram(QString());
    // Unset before the checks, so a failing QCOMPARE, which returns early, cannot leave the
    // variable set for later tests.
    qunsetenv("TARV_DATA_DIR");
    // The folder is stored with a trailing slash, e.g. ".../environment/".
    QCOMPARE(p->Context().Settings.Folders().DataFolder, folder + u'/');
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Tarv.ini")));
}

// A folder that does not exist yet, so this start is the first on an empty store.
void StartUpTest::firstStartOnEmptyStore() {
    const QString folder = Folder(QStringLiteral("first"));
    auto p = StartProgram(folder);
    TEngineContext& context = p->Context();
    QVERIFY(p->Window().Initialised());
    // On failure the collected error texts are printed.
    QVERIFY2(p->Dialogs.Errors.isEmpty(), qPrintable(p->Dialogs.Errors.join(u'\n')));
    QVERIFY(p->Dialogs.Unexpected.isEmpty());

    // The store holds the folders, the shipped data is copied in and loaded.
    QVERIFY(context.Settings.Folders().SampleDataCopied);
    // Read straight from the file to see what the first start wrote: ProductPath with a trailing
    // slash, ColorRes 24, and a FirmaName entry.
    TSettingsStore store(folder + QStringLiteral("/Tarv.ini"));
    QCOMPARE(store.ReadString(kGeneralKey, QStringLiteral("ProductPath")).value_or(QString()),
             folder + u'/');
    // value_or(0) makes a missing key fail instead of passing.
    QCOMPARE(store.ReadInteger(kGeneralKey, QStringLiteral("ColorRes")).value_or(0), 24);
    QVERIFY(store.ValueExists(kUserKey, QStringLiteral("FirmaName")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/TERRASSE.DAT")));
    QVERIFY(!context.Catalogue.ProductGroups().empty());
    // The thumbnails were made for this screen.
    QVERIFY(QFileInfo::exists(folder + u'/' + kProductImageFileName));
    // More than one picture, not just a single one.
    QVERIFY(context.ProductImages.Count() > 1);
    // Starting writes no catalogue file: they are the shipped ones to the byte, also after a
    // second start, and the articles show their pictures all the same.
    const QDir shipped(
        QFileInfo(QStringLiteral(TARV_SAMPLE_PLAN)).dir().filePath(QStringLiteral("../catalogue")));
    // Every shipped *.DAT file is compared with its copy in the data folder.
    const QStringList files = shipped.entryList({QStringLiteral("*.DAT")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    // Reused after the second start. A file that cannot be opened counts as changed, and USER.DAT
    // must not exist at all.
    const auto unchanged = [&] {
        for (const QString& file : files) {
            QFile original(shipped.filePath(file)), copy(folder + u'/' + file);
            if (!original.open(QIODevice::ReadOnly) || !copy.open(QIODevice::ReadOnly) ||
                original.readAll() != copy.readAll())
                return false;
        }
        return !QFileInfo::exists(folder + QStringLiteral("/USER.DAT"));
    };
    QVERIFY(unchanged());
    // The default panel must carry a picture index that the image list accepts.
    const TProduct& pictured = context.DefaultPaneel();
    QVERIFY(pictured.ImageIndex > 0);
    QVERIFY(context.ProductImages.IsValidIndex(pictured.ImageIndex));
    {
        // The second start runs in its own scope on the same folder and is destroyed before the
        // checks on the first program go on. It must find the same article with the same picture
        // index and the same number of pictures.
        auto again = StartProgram(folder);
        QVERIFY(again->Window().Initialised());
        QVERIFY(unchanged());
        const TProduct* same = again->Context().FindProduct(pictured.ArtikelNr.Text());
        QVERIFY(same && same->ImageIndex == pictured.ImageIndex);
        QCOMPARE(again->Context().ProductImages.Count(), context.ProductImages.Count());
    }

    // "99999999" is no article: the first panel is the default, laid with pattern 3.
    const TPaneele& board = context.DefaultPaneel();
    QVERIFY(board.Typ == ptPaneel || board.Typ == ptPaneelFeder);
    QVERIFY(!board.ArtikelNr.Text().isEmpty());
    QVERIFY(context.FindProduct(board.ArtikelNr.Text()) != nullptr);
    // Pattern prototype 3 is current; the substructure defaults use pattern 2 and latten prototype
    // 2.
    QCOMPARE(context.Laying.CurrentPattern, context.PatternPrototypes[3].get());
    QCOMPARE(context.SubstructureDefaults.DefaultUKMuster, 2);
    QCOMPARE(context.SubstructureDefaults.DefaultLattenGenerator, context.LattenPrototype(2));
    QVERIFY(!context.SubstructureDefaults.DefaultUKArtikel.isEmpty());

    // Title, window list, document count and status text of a fresh start with one empty plan.
    TMainWindow& window = p->Window();
    // The caption; the maximised plan window adds its own.
    QCOMPARE(window.windowTitle(), QStringLiteral("TARV - [Plan 1]"));
    QCOMPARE(window.PlanWindows().size(), std::size_t(1));
    QCOMPARE(window.PlanWindows().front()->Caption(), QStringLiteral("Plan 1"));
    QCOMPARE(window.ActivePlanWindow(), window.PlanWindows().front());
    QCOMPARE(window.DokumentCount(), 1);
    QCOMPARE(window.Status().Text(0), QStringLiteral(" "));
}

// Until the final initialisation only "&Neu", "Ö&ffnen...", "&Beenden" and the help are
// enabled, also when a menu opens; afterwards the rules decide.
void StartUpTest::menusBeforeAndAfterFinalInit() {
    // Constructed but not started, so the final initialisation has not run yet.
    auto p = MakeProgram(fShared);
    TMainWindow& window = p->Window();
    const QList<TCommandId> always{cmNewClick,         cmOpenClick,        cmQuitClick,
                                   cmHelpContentClick, cmHelpKeyWordClick, cmInfoClick};
    // Checks every command of the registry: enabled exactly when it is in "always".
    const auto checkOnlyAlways = [&] {
        for (const TCommand* command : window.Commands().Commands())
            QVERIFY2(Enabled(window, command->Id) == always.contains(command->Id),
                     qPrintable(command->Id.Name()));
    };
    checkOnlyAlways();
    // Updating every top menu, as opening it would, must not enable anything more before the
    // initialisation.
    for (QAction* menu : window.menuBar()->actions())
        window.Commands().UpdateMenu(menu->menu()->title(), window.CommandState());
    checkOnlyAlways();
    // Trigger answers false for a disabled command and does nothing; no second plan window appears
    // and no dialog is asked.
    QVERIFY(!window.Commands().Trigger(cmZoomFactorClick));
    QVERIFY(!window.Commands().Trigger(cmNewWindowClick));
    QCOMPARE(window.PlanWindows().size(), std::size_t(1));
    QVERIFY(p->Dialogs.Unexpected.isEmpty());
    // The toolbar actions follow the same rule as the menu actions.
    QVERIFY(window.Commands().ToolAction(cmNewClick)->isEnabled());
    QVERIFY(!window.Commands().ToolAction(cmSaveClick)->isEnabled());

    // Now started; QTRY_VERIFY polls until the window reports the initialisation done.
    p->Program->Start();
    QTRY_VERIFY(window.Initialised());
    Settle();
    // The menus are updated again so that the enabling rules, not the start-up restriction,
    // decide.
    for (QAction* menu : window.menuBar()->actions())
        window.Commands().UpdateMenu(menu->menu()->title(), window.CommandState());
    for (TCommandId id :
         {cmZoomFactorClick, cmAnsichtImageClick, cmAnsichtLeistenClick, cmAnsichtVerlattungClick,
          cmAnsichtKonturBemassungClick, cmAnsichtAussenbemassungClick, cmAnsichtZuschnittInfoClick,
          cmTileClick, cmCascadeClick, cmNewWindowClick, cmCloseWindowClick, cmCloseAllWindowsClick,
          cmNewClick, cmOpenClick, cmQuitClick})
        QVERIFY2(Enabled(window, id), qPrintable(id.Name()));
    // An empty plan has nothing to save or lay.
    for (TCommandId id : {cmSaveClick, cmSaveAsClick, cmNeuVerlegenAllClick})
        QVERIFY2(!Enabled(window, id), qPrintable(id.Name()));
    QVERIFY(window.Commands().ToolAction(cmOpenClick)->isEnabled());
    QVERIFY(!window.Commands().ToolAction(cmSaveClick)->isEnabled());
}

// Top menus are listed in layout order; "Arti&kelstamm" exists but is not visible.
void StartUpTest::menuBarFollowsTheLayout() {
    auto p = StartProgram(fShared);
    TMainWindow& window = p->Window();
    QStringList titles, shown;
    for (QAction* action : window.menuBar()->actions()) {
        titles << action->menu()->title();
        if (action->isVisible()) shown << action->menu()->title();
    }
    QCOMPARE(titles, (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "&Fläche", "&Verlegen",
                                  "Arti&kelstamm", "&Fenster", "&Hilfe"}));
    // Menus without a command of this program yet stay hidden.
    QCOMPARE(shown, (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "&Fläche", "&Verlegen",
                                 "&Fenster", "&Hilfe"}));
    QMenu* datei = TopMenu(window, QStringLiteral("&Datei"));
    // Emitting aboutToShow fills or refreshes the menu as opening it would, before its entries are
    // read.
    emit datei->aboutToShow();
    QCOMPARE(Ids(*datei),
             (QStringList{"cmNewClick", "cmOpenClick", "cmSaveClick", "cmSaveAsClick", "-",
                          "&Drucken", "-", "cmUserDataClick", "-", "cmQuitClick"}));
    QMenu* ansicht = TopMenu(window, QStringLiteral("&Ansicht"));
    emit ansicht->aboutToShow();
    QCOMPARE(Ids(*ansicht),
             (QStringList{"cmZoomFactorClick", "-", "cmAnsichtImageClick", "cmAnsichtLeistenClick",
                          "cmAnsichtVerlattungClick", "cmAnsichtKonturBemassungClick",
                          "cmAnsichtAussenbemassungClick", "cmAnsichtZuschnittInfoClick",
                          "cmAnsichtTipFensterClick"}));
    QMenu* fenster = TopMenu(window, QStringLiteral("&Fenster"));
    // A second plan window, "Plan 2", becomes active, so the window list gets two numbered entries
    // after the separator.
    window.NewWindow();
    Settle();
    emit fenster->aboutToShow();
    QCOMPARE(Ids(*fenster),
             (QStringList{"cmTileClick", "cmCascadeClick", "cmNewWindowClick", "cmCloseWindowClick",
                          "cmCloseAllWindowsClick", "-", "&1 Plan 1", "&2 Plan 2"}));
    // The window list ticks the active window and activates the one chosen.
    QVERIFY(fenster->actions().last()->isChecked());
    fenster->actions()[fenster->actions().size() - 2]->trigger();
    QCOMPARE(window.ActivePlanWindow()->Caption(), QStringLiteral("Plan 1"));
    QMenu* verlegen = TopMenu(window, QStringLiteral("&Verlegen"));
    emit verlegen->aboutToShow();
    QCOMPARE(Ids(*verlegen), (QStringList{"cmVParallelClick", "cmVEntlangClick", "cmVFreiClick",
                                          "cmNeuVerlegenAllClick", "-", "cmBerechnenClick"}));
    QMenu* hilfe = TopMenu(window, QStringLiteral("&Hilfe"));
    emit hilfe->aboutToShow();
    QCOMPARE(Ids(*hilfe), (QStringList{"cmHelpContentClick", "cmHelpKeyWordClick", "cmInfoClick"}));
    QMenu* bearbeiten = TopMenu(window, QStringLiteral("&Bearbeiten"));
    emit bearbeiten->aboutToShow();
    QCOMPARE(Ids(*bearbeiten), (QStringList{"cmUndoClick", "cmRedoClick", "-", "cmCopyClick",
                                            "cmPasteClick", "cmDelClick", "cmSelectAllClick"}));
    QMenu* flaeche = TopMenu(window, QStringLiteral("&Fläche"));
    emit flaeche->aboutToShow();
    QCOMPARE(Ids(*flaeche), (QStringList{"cmRectClick", "cmPolyClick"}));
    QCOMPARE(window.Commands().Action(cmNeuVerlegenAllClick)->statusTip(),
             QStringLiteral("Verlegt alle Flächen des Plans neu und erzeugt ihre "
                            "Unterkonstruktion."));
    // The toolbar: new, open, save with their own hints.
    QStringList tools;
    // Separators have no hint and are skipped.
    for (QAction* action : window.ToolBar()->actions())
        if (!action->isSeparator()) tools << action->toolTip();
    QCOMPARE(tools, (QStringList{"Neue Verlegeplanung.", "Verlegeplanung laden",
                                 "Verlegeplanung speichern", "Rückgängig",
                                 "Rechteckige Fläche zeichnen", "Freie Fläche zeichnen"}));
}

// Each row names a command, a key and whether the command must have that key. Ctrl+O belongs to
// the image view, so open must not have it.
void StartUpTest::keysOfTheCommands_data() {
    QTest::addColumn<TCommandId>("id");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("has");
    // Builds a one-chord Ctrl sequence, e.g. Ctrl+S.
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    QTest::newRow("image Ctrl+O") << cmAnsichtImageClick << ctrl(Qt::Key_O) << true;
    QTest::newRow("open not Ctrl+O") << cmOpenClick << ctrl(Qt::Key_O) << false;
    QTest::newRow("cut info Ctrl+Z") << cmAnsichtZuschnittInfoClick << ctrl(Qt::Key_Z) << true;
    QTest::newRow("strips Ctrl+L") << cmAnsichtLeistenClick << ctrl(Qt::Key_L) << true;
    QTest::newRow("battens Ctrl+U") << cmAnsichtVerlattungClick << ctrl(Qt::Key_U) << true;
    QTest::newRow("contour Ctrl+B") << cmAnsichtKonturBemassungClick << ctrl(Qt::Key_B) << true;
    QTest::newRow("outer Ctrl+E") << cmAnsichtAussenbemassungClick << ctrl(Qt::Key_E) << true;
    QTest::newRow("save Ctrl+S") << cmSaveClick << ctrl(Qt::Key_S) << true;
    QTest::newRow("new Ctrl+N") << cmNewClick << ctrl(Qt::Key_N) << true;
    QTest::newRow("quit Ctrl+Q") << cmQuitClick << ctrl(Qt::Key_Q) << true;
    QTest::newRow("lay again F5") << cmNeuVerlegenAllClick << QKeySequence(Qt::Key_F5) << true;
    QTest::newRow("undo Alt+Backspace")
        << cmUndoClick << QKeySequence(Qt::ALT | Qt::Key_Backspace) << true;
    QTest::newRow("redo Ctrl+Y") << cmRedoClick << ctrl(Qt::Key_Y) << true;
    QTest::newRow("redo Alt+Shift+Backspace")
        << cmRedoClick << QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace) << true;
    QTest::newRow("copy Ctrl+C") << cmCopyClick << ctrl(Qt::Key_C) << true;
    QTest::newRow("paste Ctrl+V") << cmPasteClick << ctrl(Qt::Key_V) << true;
    QTest::newRow("delete Del") << cmDelClick << QKeySequence(Qt::Key_Delete) << true;
    QTest::newRow("select all Ctrl+A") << cmSelectAllClick << ctrl(Qt::Key_A) << true;
}

// The program's own keys, and the platform's standard keys where they do not collide.
void StartUpTest::keysOfTheCommands() {
    QFETCH(TCommandId, id);
    QFETCH(QKeySequence, key);
    // Constructing is enough: the keys exist before the start.
    auto p = MakeProgram(fShared);
    const TCommand* command = p->Commands().Find(id);
    QVERIFY(command != nullptr);
    QFETCH(bool, has);
    // A command with the platform's standard key has the keys the platform gives it, none
    // where the platform has none (the offscreen platform of the tests knows no quit key).
    if (command->Shortcut.isEmpty() &&
        !QKeySequence::keyBindings(command->StandardKey).contains(key)) {
        QCOMPARE(p->Commands().Keys(id), QKeySequence::keyBindings(command->StandardKey));
        return;
    }
    // Otherwise the row decides: "open not Ctrl+O" passes only when open lacks Ctrl+O.
    QCOMPARE(p->Commands().Keys(id).contains(key), has);
}

// An ambiguous key would run neither command.
void StartUpTest::noKeyRunsTwoCommands() {
    auto p = MakeProgram(fShared);
    // Maps each key to the first command that claimed it; a second claimant fails and both names
    // are printed.
    QMap<QKeySequence, QString> owner;
    for (const TCommand* command : p->Commands().Commands())
        for (const QKeySequence& key : p->Commands().Keys(command->Id)) {
            QVERIFY2(!owner.contains(key), qPrintable(key.toString() + ": " + owner.value(key) +
                                                      ", " + command->Id.Name()));
            owner.insert(key, command->Id.Name());
        }
    // At least 8 distinct keys, so an empty key list cannot pass.
    QVERIFY(owner.size() >= 8);
}

void StartUpTest::shortcutWaitsForFinalInit() {
    auto p = MakeProgram(fShared);
    TMainWindow& window = p->Window();
    // Shown and active so that the key events reach the window's shortcuts.
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const bool before = window.ViewFlags().AussenBemassung;
    // Before the start Ctrl+E must not toggle the outer dimensions.
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(window.ViewFlags().AussenBemassung, before);

    p->Program->Start();
    QTRY_VERIFY(window.Initialised());
    Settle();
    // After the initialisation each Ctrl+E toggles the flag, and a second press restores it.
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(window.ViewFlags().AussenBemassung, !before);
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(window.ViewFlags().AussenBemassung, before);
}

void StartUpTest::storedLayoutOutsideTheList_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    // A stored value outside the accepted range falls back to 2; e.g. 13, -5 and 12 give 2, while
    // 11 and 5 stay.
    QTest::newRow("13") << 13 << 2;
    QTest::newRow("-5") << -5 << 2;
    QTest::newRow("12, one past the list") << 12 << 2;
    QTest::newRow("11") << 11 << 11;
    QTest::newRow("5") << 5 << 5;
}

void StartUpTest::storedLayoutOutsideTheList() {
    QFETCH(int, stored);
    // Writes into the shared store, so the value is deleted again right after the start.
    const QString ini = fShared + QStringLiteral("/Tarv.ini");
    {
        TSettingsStore store(ini);
        store.WriteInteger(kGeneralKey, QStringLiteral("DefaultUKMuster"), stored);
        QVERIFY(store.Sync());
    }
    auto p = StartProgram(fShared);
    {
        TSettingsStore store(ini);
        // Deleted before the checks, so a failing check cannot leave the value for other tests on
        // fShared.
        store.DeleteValue(kGeneralKey, QStringLiteral("DefaultUKMuster"));
        QVERIFY(store.Sync());
    }
    QFETCH(int, expected);
    QCOMPARE(p->Context().SubstructureDefaults.DefaultUKMuster, expected);
    // The latten generator follows the pattern that was kept.
    QCOMPARE(p->Context().SubstructureDefaults.DefaultLattenGenerator,
             p->Context().LattenPrototype(expected));
}

// Without any board or panel there is no default to lay new areas with: laying refuses with
// a message instead of laying an empty article.
void StartUpTest::emptyCatalogueLaysNothing() {
    // The product path points to an empty subfolder, so the start finds no catalogue and sets no
    // current pattern.
    const QString folder = Folder(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/leer")));
    {
        TSettingsStore store(folder + QStringLiteral("/Tarv.ini"));
        store.WriteString(kGeneralKey, QStringLiteral("ProductPath"),
                          folder + QStringLiteral("/leer/"));
        QVERIFY(store.Sync());
    }
    auto p = StartProgram(folder);
    QVERIFY(p->Window().Initialised());
    QVERIFY(p->Context().Catalogue.ProductGroups().empty());
    QVERIFY(p->Context().Laying.CurrentPattern == nullptr);

    TPlanWindow* window = p->Window().ActivePlanWindow();
    // A 300 x 200 cm area at (100, 100); Modified is reset afterwards so the check below sees
    // whether laying changed the plan.
    TShape& area = AddRectangle(p->Context(), window->Plan(), 100, 100, 300, 200);
    window->Plan().Modified = false;
    // The command is enabled and runs, yet reports exactly one error, lays nothing in layer 0 and
    // leaves the plan unmodified.
    QVERIFY(p->Window().Commands().Trigger(cmNeuVerlegenAllClick));
    QCOMPARE(p->Dialogs.Errors.size(), 1);
    QVERIFY(p->Dialogs.Errors.front().startsWith(
        QStringLiteral("Der Artikelstamm enthält kein Paneel")));
    QVERIFY(area.Layer(0).empty());
    QVERIFY(!window->Plan().Modified);
}

void StartUpTest::whatStartingFindsWrongIsToldOnce_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("told");
    // Each row names a kind of damage and a text the single start warning must contain.
    QTest::newRow("VAT rate out of range")
        << QStringLiteral("vat") << QStringLiteral("Mehrwertsteuer0");
    QTest::newRow("damaged UKprev.bin") << QStringLiteral("ukprev") << QStringLiteral("UKprev.bin");
    QTest::newRow("data folder below a file")
        << QStringLiteral("folder") << QStringLiteral("kann nicht angelegt werden");
}

// A clean start says nothing; after the damage one message once the window is up names what
// was wrong, and the next start finds the settings written back corrected and says nothing.
void StartUpTest::whatStartingFindsWrongIsToldOnce() {
    QFETCH(QString, damage);
    QFETCH(QString, told);
    // Each row uses its own root, so the damages never meet.
    const QString root = Folder(QStringLiteral("notices-") + damage);
    QVERIFY(QDir().mkpath(root));
    QString folder = root + QStringLiteral("/daten");
    QByteArray substructure;
    {
        // A clean first start must not warn. Its substructure bytes are kept so that a cut copy
        // can be written below.
        auto clean = StartProgram(folder);
        QVERIFY(clean->Window().Initialised());
        QVERIFY2(clean->Dialogs.Warnings.isEmpty(),
                 qPrintable(clean->Dialogs.Warnings.join(u'\n')));
        substructure = UKPrevBytes(clean->Context().LattenGeneratorList);
    }
    if (damage == u"vat") {
        TSettingsStore store(folder + QStringLiteral("/Tarv.ini"));
        store.WriteString(kUserKey, QStringLiteral("Mehrwertsteuer0"), QStringLiteral("1e9"));
        QVERIFY(store.Sync());
    } else if (damage == u"ukprev") {
        // Cut inside the last record.
        QFile file(folder + QStringLiteral("/UKprev.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // chopped(5) drops the last 5 bytes, and the write must report exactly size - 5 bytes.
        QVERIFY(file.write(substructure.chopped(5)) == substructure.size() - 5);
    } else {
        // A plain file where a folder would have to be: refused whoever runs the test.
        folder = root + QStringLiteral("/datei");
        // "datei" becomes a plain file, and the data folder is set below it, so it cannot be
        // created.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        folder += QStringLiteral("/unten");
    }

    {
        // Exactly one warning, with the caption "Hinweis beim Start" before "|", and no error
        // dialog.
        auto p = StartProgram(folder);
        QVERIFY(p->Window().Initialised());
        QCOMPARE(p->Dialogs.Warnings.size(), 1);
        const QString warning = p->Dialogs.Warnings.front();
        QVERIFY2(warning.startsWith(QStringLiteral("Hinweis beim Start|")), qPrintable(warning));
        QVERIFY2(warning.contains(told), qPrintable(warning));
        QVERIFY(p->Dialogs.Errors.isEmpty());
        if (damage == u"folder") {
            QVERIFY(warning.contains(QStringLiteral("Ohne Datenordner gibt es keinen Katalog")));
            QVERIFY(p->Context().Catalogue.ProductGroups().empty());
            // The folder case has no catalogue and nothing to write back, so there is no third
            // start.
            return; // nothing could be corrected there
        }
        // The out-of-range rate 1e9 is replaced by 19.
        if (damage == u"vat") QCOMPARE(p->Context().Settings.User().Mehrwertsteuer[0], 19.0);
        // Quitting writes the substructure settings anew.
        QVERIFY(p->Window().close());
        QVERIFY(p->Dialogs.Errors.isEmpty());
    }
    // The third start reads the corrected settings and must not warn.
    auto again = StartProgram(folder);
    QVERIFY2(again->Dialogs.Warnings.isEmpty(), qPrintable(again->Dialogs.Warnings.join(u'\n')));
}

void StartUpTest::colourDepthRules_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("image"); // "&Oberflächenbild anzeigen" ticked and enabled
    // Each row gives a depth in bits and whether there are thumbnails, a warning, and surface
    // pictures.
    QTest::newRow("true colour") << 32 << true << false << true;
    QTest::newRow("high colour") << 16 << true << false << true;
    QTest::newRow("256 colours") << 8 << false << true << true;
    QTest::newRow("16 colours") << 4 << false << true << false;
}

// Thumbnails only above 8 bits; at 8 bits or fewer a warning ("Ignorieren" silences it for
// good), and below 8 bits no surface pictures.
void StartUpTest::colourDepthRules() {
    QFETCH(int, depth);
    QFETCH(bool, thumbnails);
    QFETCH(bool, warned);
    QFETCH(bool, image);
    const QString ini = fShared + QStringLiteral("/Tarv.ini");
    // Two starts on the shared folder. The warning, answered "Ignorieren", is asked only on the
    // first; the second start finds it silenced.
    for (int run = 0; run < 2; ++run) {
        auto p = MakeProgram(fShared);
        // Set before Start, because the start applies the colour-depth rules.
        p->Window().SetColorDepth(depth);
        p->Dialogs.Answers = {TAnswer::Ignore};
        p->Program->Start();
        QTRY_VERIFY(p->Window().Initialised());
        Settle();
        QCOMPARE(p->Context().ProductImages.Count() > 0, thumbnails);
        // The second start no longer warns.
        QCOMPARE(p->Dialogs.Questions.size(), warned && run == 0 ? 1 : 0);
        if (!p->Dialogs.Questions.isEmpty()) {
            QVERIFY(p->Dialogs.Questions.front().Text.startsWith(
                QStringLiteral("Für die realistische Darstellung der Paneelen")));
            QCOMPARE(p->Dialogs.Questions.front().Buttons,
                     TAnswer::Yes | TAnswer::No | TAnswer::Ignore);
        }
        // The "&Ansicht" menu is updated so that its enabled and ticked state is current before
        // being read.
        p->Commands().UpdateMenu(QStringLiteral("&Ansicht"), p->Window().CommandState());
        QCOMPARE(Enabled(p->Window(), cmAnsichtImageClick), image);
        QCOMPARE(p->Commands().Action(cmAnsichtImageClick)->isChecked(), image);
    }
    TSettingsStore store(ini);
    // A missing value counts as true. It is false only after a warning was ignored, and is deleted
    // so the next row warns again.
    QCOMPARE(store.ReadBool(kGeneralKey, QStringLiteral("ColorWarning")).value_or(true), !warned);
    store.DeleteValue(kGeneralKey, QStringLiteral("ColorWarning"));
    QVERIFY(store.Sync());
}

// The moc include after this line supplies the meta-object code of the test class, which is
// declared in this .cpp file.
TARV_SHELL_TEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
