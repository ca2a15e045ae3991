// The command registry on its own: keys, menus and toolbar built from the records, and the
// enabling rules applied when a menu opens or a shortcut is pressed.

#include "shell/Commands.h"
#include "shell/StartUp.h"
#include "support/OwnHome.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QtTest>

namespace {

// A window with one switch the rules read, counting the runs of each command.
struct TFixture {
    QWidget Owner;
    bool Allowed = false;
    std::map<QString, int> Runs;
    TCommandRegistry Registry{Owner, [this] {
                                  TCommandState state;
                                  state.Initialised = Allowed;
                                  return state;
                              }};

    QAction* Add(const QString& Id, TCommand Command = {}) {
        Command.Id = Id;
        if (Command.Text.isEmpty()) Command.Text = QStringLiteral("&") + Id;
        if (!Command.Run) Command.Run = [this, Id] { ++Runs[Id]; };
        return Registry.Add(std::move(Command));
    }
    TEnableRule Rule() {
        return [](const TCommandState& s) { return s.Initialised; };
    }
};

QStringList Texts(const QMenu& Menu) {
    QStringList texts;
    for (const QAction* action : Menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class CommandRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void hintParts_data();
    void hintParts();
    void ownShortcutsOutrankStandardKeys();
    void menusLeaveOutUnregisteredCommands();
    void triggerUpdatesBeforeRunning();
    void keysRunOnlyEnabledCommands();
    void toolbarHasItsOwnRule();
    void checkedFollowsTheState();
    void recordsStayWhereTheyAre();
};

void CommandRegistryTest::hintParts_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("status");
    QTest::newRow("two parts") << "Rückgängig|Macht die letzte Operation rückgängig."
                               << "Rückgängig"
                               << "Macht die letzte Operation rückgängig.";
    QTest::newRow("one for both") << "Speichern des Dokuments"
                                  << "Speichern des Dokuments"
                                  << "Speichern des Dokuments";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void CommandRegistryTest::hintParts() {
    QFETCH(QString, hint);
    QFETCH(QString, tip);
    QFETCH(QString, status);
    QCOMPARE(TCommandRegistry::ToolTipOf(hint), tip);
    QCOMPARE(TCommandRegistry::StatusTipOf(hint), status);
}

// A command's own key wins over a standard key, also when it is registered later; a standard
// key goes to the first command that asks for it.
void CommandRegistryTest::ownShortcutsOutrankStandardKeys() {
    TFixture f;
    const QKeySequence ctrlO(Qt::CTRL | Qt::Key_O);
    const QKeySequence ctrlS(Qt::CTRL | Qt::Key_S);
    if (!QKeySequence::keyBindings(QKeySequence::Open).contains(ctrlO) ||
        !QKeySequence::keyBindings(QKeySequence::Save).contains(ctrlS))
        QSKIP("the platform has other standard keys");
    f.Add(QStringLiteral("open"), {.StandardKey = QKeySequence::Open});
    f.Add(QStringLiteral("save"), {.StandardKey = QKeySequence::Save});
    f.Add(QStringLiteral("saveToo"), {.StandardKey = QKeySequence::Save});
    f.Add(QStringLiteral("image"), {.Shortcut = ctrlO});

    QVERIFY(!f.Registry.Keys(QStringLiteral("open")).contains(ctrlO));
    QCOMPARE(f.Registry.Keys(QStringLiteral("image")), QList<QKeySequence>{ctrlO});
    QVERIFY(f.Registry.Keys(QStringLiteral("save")).contains(ctrlS));
    QVERIFY(!f.Registry.Keys(QStringLiteral("saveToo")).contains(ctrlS));
    QCOMPARE(f.Registry.CommandOfKey(ctrlO), QStringLiteral("image"));
    // The menu shows the key beside the text.
    QCOMPARE(f.Registry.Action(QStringLiteral("save"))->text(),
             QStringLiteral("&save\t") + ctrlS.toString(QKeySequence::NativeText));
    QCOMPARE(f.Registry.Action(QStringLiteral("image"))->text(),
             QStringLiteral("&image\t") + ctrlO.toString(QKeySequence::NativeText));
}

void CommandRegistryTest::menusLeaveOutUnregisteredCommands() {
    TFixture f;
    f.Add(QStringLiteral("a"));
    f.Add(QStringLiteral("b"));
    f.Add(QStringLiteral("c"));
    f.Registry.SetMenuLayouts(
        {},
        {{QStringLiteral("&Sub"), {QStringLiteral("&Sub"), {QStringLiteral("c")}, {}, {}}},
         {QStringLiteral("&Leer"), {QStringLiteral("&Leer"), {QStringLiteral("later")}, {}, {}}}});
    QMenu menu;
    f.Registry.BuildMenu(
        menu, {QStringLiteral("&Menu"),
               {"-", "a", "-", "later", "-", "b", ">&Leer", "-", ">&Sub", "-", "later", "-"},
               {},
               {}});
    QCOMPARE(Texts(menu), (QStringList{"&a", "-", "&b", "-", "&Sub"}));
    QCOMPARE(Texts(*menu.actions().last()->menu()), QStringList{"&c"});
    // Filled again, it holds what was registered meanwhile, once.
    f.Add(QStringLiteral("later"));
    f.Registry.BuildMenu(menu, {QStringLiteral("&Menu"), {"a", "-", "later", "b"}, {}, {}});
    QCOMPARE(Texts(menu), (QStringList{"&a", "-", "&later", "&b"}));
}

// A shortcut updates the command's menu first: a stale disabled item still runs when its rule
// allows it now, a stale enabled one does not when its rule forbids it.
void CommandRegistryTest::triggerUpdatesBeforeRunning() {
    TFixture f;
    f.Add(QStringLiteral("ruled"), {.Enabled = f.Rule()});
    f.Add(QStringLiteral("always"));
    f.Registry.SetMenuLayouts({{QStringLiteral("&Datei"), {"ruled", "always"}, {}, {}}}, {});
    QAction* ruled = f.Registry.Action(QStringLiteral("ruled"));
    QVERIFY(!ruled->isEnabled());
    QVERIFY(f.Registry.Action(QStringLiteral("always"))->isEnabled());

    QVERIFY(!f.Registry.Trigger(QStringLiteral("ruled")));
    QCOMPARE(f.Runs[QStringLiteral("ruled")], 0);

    f.Allowed = true;
    QVERIFY(!ruled->isEnabled());
    QVERIFY(f.Registry.Trigger(QStringLiteral("ruled")));
    QCOMPARE(f.Runs[QStringLiteral("ruled")], 1);
    QVERIFY(ruled->isEnabled());

    f.Allowed = false;
    QVERIFY(!f.Registry.Trigger(QStringLiteral("ruled")));
    QCOMPARE(f.Runs[QStringLiteral("ruled")], 1);
    QVERIFY(!ruled->isEnabled());
    QVERIFY(f.Registry.Trigger(QStringLiteral("always")));
    QVERIFY(!f.Registry.Trigger(QStringLiteral("unknown")));
}

void CommandRegistryTest::keysRunOnlyEnabledCommands() {
    TFixture f;
    const QKeySequence key(Qt::CTRL | Qt::Key_E);
    f.Add(QStringLiteral("edge"), {.Shortcut = key, .Enabled = f.Rule()});
    f.Owner.show();
    f.Owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Owner));

    QTest::keyClick(&f.Owner, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.Runs[QStringLiteral("edge")], 0);
    f.Allowed = true;
    QTest::keyClick(&f.Owner, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.Runs[QStringLiteral("edge")], 1);
    // Suspended keys (Del while a text is edited) do nothing.
    f.Registry.SuspendKeys(QStringLiteral("edge"), true);
    QTest::keyClick(&f.Owner, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.Runs[QStringLiteral("edge")], 1);
    f.Registry.SuspendKeys(QStringLiteral("edge"), false);
    QTest::keyClick(&f.Owner, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.Runs[QStringLiteral("edge")], 2);
}

void CommandRegistryTest::toolbarHasItsOwnRule() {
    InitShellResources();
    TFixture f;
    f.Add(QStringLiteral("new"), {.Icon = QStringLiteral(":/icons/new.svg"),
                                  .Hint = QStringLiteral("Erzeugt ein neues leeres Fenster."),
                                  .ToolHint = QStringLiteral("Neue Verlegeplanung.")});
    f.Add(QStringLiteral("save"), {.Icon = QStringLiteral(":/icons/new.svg"),
                                   .Enabled = [](const TCommandState&) { return true; },
                                   .ToolEnabled = f.Rule()});
    f.Add(QStringLiteral("noIcon"));
    QToolBar bar;
    f.Registry.BuildToolBar(bar, {"-", "new", "-", "noIcon", "-", "save", "later", "-"});
    QCOMPARE(bar.actions().size(), 3);
    QVERIFY(bar.actions()[1]->isSeparator());
    QAction* newTool = f.Registry.ToolAction(QStringLiteral("new"));
    QCOMPARE(newTool->toolTip(), QStringLiteral("Neue Verlegeplanung."));
    QCOMPARE(f.Registry.Action(QStringLiteral("new"))->statusTip(),
             QStringLiteral("Erzeugt ein neues leeres Fenster."));
    QVERIFY(!f.Registry.ToolAction(QStringLiteral("noIcon")));

    f.Registry.Update(TCommandState{});
    QVERIFY(f.Registry.Action(QStringLiteral("save"))->isEnabled());
    QVERIFY(!f.Registry.ToolAction(QStringLiteral("save"))->isEnabled());
    TCommandState ready;
    ready.Initialised = true;
    f.Registry.UpdateToolBar(ready);
    QVERIFY(f.Registry.ToolAction(QStringLiteral("save"))->isEnabled());
    f.Registry.ToolAction(QStringLiteral("save"))->trigger();
    QCOMPARE(f.Runs[QStringLiteral("save")], 1);
}

void CommandRegistryTest::checkedFollowsTheState() {
    TFixture f;
    bool on = true;
    f.Add(QStringLiteral("toggle"), {.Run = [&on] { on = !on; }, .Checked = [&on] { return on; }});
    QAction* action = f.Registry.Action(QStringLiteral("toggle"));
    QVERIFY(action->isCheckable());
    QVERIFY(action->isChecked());
    action->trigger();
    QVERIFY(!on);
    QVERIFY(!action->isChecked());
    QVERIFY(f.Registry.Trigger(QStringLiteral("toggle")));
    QVERIFY(on);
    QVERIFY(action->isChecked());
}

void CommandRegistryTest::recordsStayWhereTheyAre() {
    TFixture f;
    QVERIFY(f.Add(QStringLiteral("first")));
    const TCommand* first = f.Registry.Find(QStringLiteral("first"));
    for (int i = 0; i < 100; ++i)
        f.Add(QStringLiteral("c%1").arg(i));
    QCOMPARE(f.Registry.Find(QStringLiteral("first")), first);
    QCOMPARE(first->Id, QStringLiteral("first"));
    QVERIFY(!f.Add(QStringLiteral("first")));
    QCOMPARE(f.Registry.Commands().size(), std::size_t(101));
}

TARV_QT_TEST_MAIN(CommandRegistryTest)
#include "CommandRegistryTest.moc"
