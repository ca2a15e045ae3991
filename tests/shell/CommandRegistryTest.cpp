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

// A command is named by an id, never by text: a misspelt name does not compile.
template <typename T>
concept TRunsBy = requires(TCommandRegistry& Registry, T Id) {
    Registry.Trigger(Id);
};
// TCommandId must work with Trigger, and plain strings and character literals must not convert to
// it.
static_assert(TRunsBy<TCommandId>);
static_assert(!TRunsBy<QString> && !TRunsBy<const char*> && !TRunsBy<const char16_t*>);

// Commands of the registry's own, not the program's.
constexpr TCommandId kA{u"a"}, kB{u"b"}, kC{u"c"}, kLater{u"later"};
constexpr TCommandId kOpen{u"open"}, kSave{u"save"}, kSaveToo{u"saveToo"}, kImage{u"image"};
constexpr TCommandId kRuled{u"ruled"}, kAlways{u"always"}, kUnknown{u"unknown"};
constexpr TCommandId kEdge{u"edge"}, kNew{u"new"}, kNoIcon{u"noIcon"}, kToggle{u"toggle"};
constexpr TCommandId kFirst{u"first"};

// A window with one switch the rules read, counting the runs of each command.
struct TFixture {
    // The widget the registry belongs to; its keys only fire while this window is active.
    QWidget Owner;
    bool Allowed = false;
    std::map<QString, int> Runs;
    // Declared after Owner, Allowed and Runs, so all three exist when the registry is built. The
    // state callback reads Allowed on every call, so changing it affects the next update.
    TCommandRegistry Registry{Owner, [this] {
                                  TCommandState state;
                                  state.Initialised = Allowed;
                                  return state;
                              }};

    QAction* Add(TCommandId Id, TCommand Command = {}) {
        Command.Id = Id;
        // Without text, the command is shown as "&" plus its name, e.g. "&save".
        if (Command.Text.isEmpty()) Command.Text = QStringLiteral("&") + Id.Name();
        // The default action just counts runs per name, so tests can tell whether a command
        // actually ran.
        if (!Command.Run) Command.Run = [this, Id] { ++Runs[Id.Name()]; };
        // Returns the registry's QAction, or null when the id is taken (see
        // recordsStayWhereTheyAre).
        return Registry.Add(std::move(Command));
    }
    int RunsOf(TCommandId Id) { return Runs[Id.Name()]; }
    TEnableRule Rule() {
        // Enabled only while the state reports Initialised, i.e. while Allowed is true.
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
    // A "|" splits the hint into tooltip and status text. Without it both get the whole hint, and
    // an empty hint gives two empty texts.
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
    // The test depends on Ctrl+O and Ctrl+S being the standard Open and Save keys.
    if (!QKeySequence::keyBindings(QKeySequence::Open).contains(ctrlO) ||
        !QKeySequence::keyBindings(QKeySequence::Save).contains(ctrlS))
        QSKIP("the platform has other standard keys");
    f.Add(kOpen, {.StandardKey = QKeySequence::Open});
    f.Add(kSave, {.StandardKey = QKeySequence::Save});
    f.Add(kSaveToo, {.StandardKey = QKeySequence::Save});
    f.Add(kImage, {.Shortcut = ctrlO});

    // kImage's own Ctrl+O takes the key from kOpen, although kImage was added last. Ctrl+S stays
    // with kSave, the first command to ask for it, and kSaveToo goes without.
    QVERIFY(!f.Registry.Keys(kOpen).contains(ctrlO));
    QCOMPARE(f.Registry.Keys(kImage), QList<QKeySequence>{ctrlO});
    QVERIFY(f.Registry.Keys(kSave).contains(ctrlS));
    QVERIFY(!f.Registry.Keys(kSaveToo).contains(ctrlS));
    QCOMPARE(f.Registry.CommandOfKey(ctrlO), kImage);
    // The menu shows the key beside the text.
    QCOMPARE(f.Registry.Action(kSave)->text(),
             QStringLiteral("&save\t") + ctrlS.toString(QKeySequence::NativeText));
    QCOMPARE(f.Registry.Action(kImage)->text(),
             QStringLiteral("&image\t") + ctrlO.toString(QKeySequence::NativeText));
}

void CommandRegistryTest::menusLeaveOutUnregisteredCommands() {
    TFixture f;
    f.Add(kA);
    f.Add(kB);
    f.Add(kC);
    f.Registry.SetMenuLayouts(
        {}, {{QStringLiteral("&Sub"), {QStringLiteral("&Sub"), {kC}, {}, {}}},
             {QStringLiteral("&Leer"), {QStringLiteral("&Leer"), {kLater}, {}, {}}}});
    QMenu menu;
    // Traced: the leading separator is dropped, the unregistered kLater is left out, &Leer is left
    // out because its only entry is unregistered, double separators collapse to one, and the
    // trailing separator is dropped. What remains is &a, -, &b, -, &Sub.
    f.Registry.BuildMenu(
        menu, {QStringLiteral("&Menu"),
               {kSeparator, kA, kSeparator, kLater, kSeparator, kB,
                TMenuEntry::Submenu(QStringLiteral("&Leer")), kSeparator,
                TMenuEntry::Submenu(QStringLiteral("&Sub")), kSeparator, kLater, kSeparator},
               {},
               {}});
    QCOMPARE(Texts(menu), (QStringList{"&a", "-", "&b", "-", "&Sub"}));
    QCOMPARE(Texts(*menu.actions().last()->menu()), QStringList{"&c"});
    // Filled again, it holds what was registered meanwhile, once.
    f.Add(kLater);
    // Building again replaces the menu's contents and now includes kLater, which has been
    // registered meanwhile.
    f.Registry.BuildMenu(menu, {QStringLiteral("&Menu"), {kA, kSeparator, kLater, kB}, {}, {}});
    QCOMPARE(Texts(menu), (QStringList{"&a", "-", "&later", "&b"}));
}

// A shortcut updates the command's menu first: a stale disabled item still runs when its rule
// allows it now, a stale enabled one does not when its rule forbids it.
void CommandRegistryTest::triggerUpdatesBeforeRunning() {
    TFixture f;
    f.Add(kRuled, {.Enabled = f.Rule()});
    f.Add(kAlways);
    f.Registry.SetMenuLayouts({{QStringLiteral("&Datei"), {kRuled, kAlways}, {}, {}}}, {});
    QAction* ruled = f.Registry.Action(kRuled);
    // With Allowed false, the ruled command starts disabled; the command without a rule is
    // enabled.
    QVERIFY(!ruled->isEnabled());
    QVERIFY(f.Registry.Action(kAlways)->isEnabled());

    QVERIFY(!f.Registry.Trigger(kRuled));
    QCOMPARE(f.RunsOf(kRuled), 0);

    f.Allowed = true;
    // The action still shows the old state because nothing has updated it; Trigger updates it and
    // then runs it.
    QVERIFY(!ruled->isEnabled());
    QVERIFY(f.Registry.Trigger(kRuled));
    QCOMPARE(f.RunsOf(kRuled), 1);
    QVERIFY(ruled->isEnabled());

    f.Allowed = false;
    QVERIFY(!f.Registry.Trigger(kRuled));
    QCOMPARE(f.RunsOf(kRuled), 1);
    QVERIFY(!ruled->isEnabled());
    QVERIFY(f.Registry.Trigger(kAlways));
    // An id that was never added is not run and gives false.
    QVERIFY(!f.Registry.Trigger(kUnknown));
}

void CommandRegistryTest::keysRunOnlyEnabledCommands() {
    TFixture f;
    const QKeySequence key(Qt::CTRL | Qt::Key_E);
    f.Add(kEdge, {.Shortcut = key, .Enabled = f.Rule()});
    // The window must be shown and active before a synthetic key press can reach the command's
    // shortcut.
    f.Owner.show();
    f.Owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Owner));

    QTest::keyClick(&f.Owner, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.RunsOf(kEdge), 0);
    f.Allowed = true;
    QTest::keyClick(&f.Owner, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.RunsOf(kEdge), 1);
    // Suspended keys (Del while a text is edited) do nothing.
    f.Registry.SuspendKeys(kEdge, true);
    QTest::keyClick(&f.Owner, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.RunsOf(kEdge), 1);
    f.Registry.SuspendKeys(kEdge, false);
    QTest::keyClick(&f.Owner, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f.RunsOf(kEdge), 2);
}

void CommandRegistryTest::toolbarHasItsOwnRule() {
    // Loads the resources that hold the icon used below.
    InitShellResources();
    TFixture f;
    f.Add(kNew, {.Icon = QStringLiteral(":/icons/new.svg"),
                 .Hint = QStringLiteral("Erzeugt ein neues leeres Fenster."),
                 .ToolHint = QStringLiteral("Neue Verlegeplanung.")});
    f.Add(kSave, {.Icon = QStringLiteral(":/icons/new.svg"),
                  .Enabled = [](const TCommandState&) { return true; },
                  .ToolEnabled = f.Rule()});
    f.Add(kNoIcon);
    QToolBar bar;
    // Only registered commands with an icon get a button; kNoIcon and kLater are left out, and the
    // separators collapse, leaving new, separator, save.
    f.Registry.BuildToolBar(
        bar, {kSeparator, kNew, kSeparator, kNoIcon, kSeparator, kSave, kLater, kSeparator});
    QCOMPARE(bar.actions().size(), 3);
    QVERIFY(bar.actions()[1]->isSeparator());
    QAction* newTool = f.Registry.ToolAction(kNew);
    // The toolbar shows ToolHint as its tooltip, while the menu action keeps Hint as its status
    // tip. A command without an icon has no toolbar action.
    QCOMPARE(newTool->toolTip(), QStringLiteral("Neue Verlegeplanung."));
    QCOMPARE(f.Registry.Action(kNew)->statusTip(),
             QStringLiteral("Erzeugt ein neues leeres Fenster."));
    QVERIFY(!f.Registry.ToolAction(kNoIcon));

    // Update applies Enabled to the menu action and ToolEnabled to the button. Saving is allowed
    // in the menu but not on the toolbar until UpdateToolBar gets an initialised state.
    f.Registry.Update(TCommandState{});
    QVERIFY(f.Registry.Action(kSave)->isEnabled());
    QVERIFY(!f.Registry.ToolAction(kSave)->isEnabled());
    TCommandState ready;
    ready.Initialised = true;
    f.Registry.UpdateToolBar(ready);
    QVERIFY(f.Registry.ToolAction(kSave)->isEnabled());
    f.Registry.ToolAction(kSave)->trigger();
    QCOMPARE(f.RunsOf(kSave), 1);
}

void CommandRegistryTest::checkedFollowsTheState() {
    TFixture f;
    bool on = true;
    // A Checked callback makes the action checkable, and after each run, whether by the action or
    // by Trigger, the check mark is read from the callback again.
    f.Add(kToggle, {.Run = [&on] { on = !on; }, .Checked = [&on] { return on; }});
    QAction* action = f.Registry.Action(kToggle);
    QVERIFY(action->isCheckable());
    QVERIFY(action->isChecked());
    action->trigger();
    QVERIFY(!on);
    QVERIFY(!action->isChecked());
    QVERIFY(f.Registry.Trigger(kToggle));
    QVERIFY(on);
    QVERIFY(action->isChecked());
}

void CommandRegistryTest::recordsStayWhereTheyAre() {
    TFixture f;
    QVERIFY(f.Add(kFirst));
    const TCommand* first = f.Registry.Find(kFirst);
    // Static storage keeps each name alive for as long as the program runs and starts it zeroed.
    static char16_t names[100][4];
    for (int i = 0; i < 100; ++i) {
        // Copies the three characters "c00" … "c99"; the fourth character stays zero and ends the
        // name.
        std::copy_n(QStringLiteral("c%1").arg(i, 2, 10, QChar(u'0')).utf16(), 3, names[i]);
        QVERIFY(f.Add(TCommandId(names[i])));
    }
    // After 100 more additions Find still returns the same address, so command records do not move
    // when the registry grows.
    QCOMPARE(f.Registry.Find(kFirst), first);
    QCOMPARE(first->Id, kFirst);
    // Adding an id that already exists is refused: null is returned and the count stays at 101.
    QVERIFY(!f.Add(kFirst));
    QCOMPARE(f.Registry.Commands().size(), std::size_t(101));
}

TARV_QT_TEST_MAIN(CommandRegistryTest)
#include "CommandRegistryTest.moc"
