/*
 * Keeps one record per user command and derives from it a menu action, an optional toolbar action
 * and a window-level shortcut, all parented to the owner widget. Add stores the record and reruns
 * AssignKeys, which recomputes every command's keys, menu text and shortcut object, so the order
 * of registration settles conflicts over standard keys. FillMenu fills menus from layouts, and
 * BuildMenuBar reruns it at each opening before UpdateMenu recomputes enabled, checked and label
 * states from the fState callback. Shortcuts go through Trigger, which refreshes the command's
 * menu first and runs the handler only if the action came out enabled. SetMenuLayouts must precede
 * BuildMenuBar; commands added later show up in a menu-bar menu at its next opening.
 */
#include "shell/Commands.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

#include <algorithm>

namespace {

// Marks the submenus a fill made, so the next fill replaces them.
constexpr const char* kFilledSubmenu = "tarvFilledSubmenu";

// Gives the plain icon text: drops every "..." and each accelerator ampersand, then trims. Because
// the search resumes after the removed position, an escaped "&&" keeps one ampersand:
// "K&opieren..." becomes "Kopieren", "A&&B" becomes "A&B".
QString Stripped(const QString& Text) {
    QString text = Text;
    text.remove(QStringLiteral("..."));
    for (qsizetype i = text.indexOf(u'&'); i >= 0; i = text.indexOf(u'&', i + 1))
        text.remove(i, 1);
    return text.trimmed();
}

} // namespace

// The record behind one command. Entries live in unique_ptr so their addresses stay fixed while
// fEntries grows, which the lambdas capturing raw pointers rely on. Keys is recomputed by
// AssignKeys; Suspended survives that recomputation.
struct TCommandRegistry::TEntry {
    TCommand Command;
    QAction* Action = nullptr;
    QAction* ToolAction = nullptr;
    QShortcut* Shortcut = nullptr;
    QList<QKeySequence> Keys;
    bool Suspended = false;
};

TCommandRegistry::TCommandRegistry(QWidget& Owner, std::function<TCommandState()> State)
    : fOwner(Owner), fState(std::move(State)) {}

TCommandRegistry::~TCommandRegistry() = default;

QAction* TCommandRegistry::Add(TCommand Command) {
    // A null id or one already registered is refused with nullptr; the first registration of an id
    // wins.
    if (Command.Id.IsNull() || Entry(Command.Id) != nullptr) return nullptr;
    auto entry = std::make_unique<TEntry>();
    entry->Command = std::move(Command);
    const TCommand& c = entry->Command;
    // The action gets no text here: AssignKeys below sets it, with the key beside it, once the
    // keys are known.
    auto* action = new QAction(&fOwner);
    action->setObjectName(c.Id.Name());
    action->setIconText(Stripped(c.Text));
    action->setToolTip(ToolTipOf(c.Hint));
    action->setStatusTip(StatusTipOf(c.Hint));
    // Checkable exactly when a Checked callback is set, since a non-empty std::function converts
    // to true.
    action->setCheckable(static_cast<bool>(c.Checked));
    if (!c.Icon.isEmpty()) action->setIcon(QIcon(c.Icon));
    // Until the first update only the always-enabled items are.
    action->setEnabled(!c.Enabled);
    if (c.Checked) action->setChecked(c.Checked());
    TEntry* raw = entry.get();
    // raw stays valid because the record is heap-owned by fEntries; using the action as context
    // object drops the connection along with the action.
    QObject::connect(action, &QAction::triggered, action, [this, raw] { Run(*raw); });
    entry->Action = action;
    fEntries.push_back(std::move(entry));
    // Reruns over all commands, since this command's own shortcut may take a standard key an
    // earlier command was holding.
    AssignKeys();
    return action;
}

// Linear search in registration order; a null id never matches because Add refuses null ids.
TCommandRegistry::TEntry* TCommandRegistry::Entry(TCommandId Id) const {
    for (const auto& entry : fEntries)
        if (entry->Command.Id == Id) return entry.get();
    return nullptr;
}

const TCommand* TCommandRegistry::Find(TCommandId Id) const {
    const TEntry* entry = Entry(Id);
    return entry ? &entry->Command : nullptr;
}

QAction* TCommandRegistry::Action(TCommandId Id) const {
    const TEntry* entry = Entry(Id);
    return entry ? entry->Action : nullptr;
}

QAction* TCommandRegistry::ToolAction(TCommandId Id) const {
    const TEntry* entry = Entry(Id);
    return entry ? entry->ToolAction : nullptr;
}

std::vector<const TCommand*> TCommandRegistry::Commands() const {
    std::vector<const TCommand*> commands;
    for (const auto& entry : fEntries)
        commands.push_back(&entry->Command);
    return commands;
}

QList<QKeySequence> TCommandRegistry::Keys(TCommandId Id) const {
    const TEntry* entry = Entry(Id);
    return entry ? entry->Keys : QList<QKeySequence>();
}

// Returns the first command in registration order whose keys hold Key, else a null id. AssignKeys
// hands out standard keys only once, but two own shortcuts can still be equal.
TCommandId TCommandRegistry::CommandOfKey(const QKeySequence& Key) const {
    for (const auto& entry : fEntries)
        if (entry->Keys.contains(Key)) return entry->Command.Id;
    return TCommandId();
}

// Splits at the first bar only: "Rückgängig|Macht die letzte Operation rückgängig." gives
// "Rückgängig" here and the rest in StatusTipOf, and "a|b|c" gives "a" and "b|c". Without a bar
// both return the whole hint.
QString TCommandRegistry::ToolTipOf(const QString& Hint) {
    const qsizetype bar = Hint.indexOf(u'|');
    return bar < 0 ? Hint : Hint.left(bar);
}

QString TCommandRegistry::StatusTipOf(const QString& Hint) {
    const qsizetype bar = Hint.indexOf(u'|');
    return bar < 0 ? Hint : Hint.mid(bar + 1);
}

// The keys of every command, from its record: a command's own shortcut always; a standard key
// only where no command has it as its own and no earlier command took it. Worked out anew for
// every added command, since a later command's own shortcut outranks an earlier standard key.
void TCommandRegistry::AssignKeys() {
    // First pass: every own shortcut and extra key of all commands, so the second pass can keep
    // standard keys off them whatever their order. Example: command A registered first with
    // StandardKey Save, then B with own Ctrl+S; Ctrl+S is already in taken when A is reached, so A
    // loses it.
    QList<QKeySequence> own;
    for (const auto& entry : fEntries)
        if (!entry->Command.Shortcut.isEmpty()) {
            own.append(entry->Command.Shortcut);
            own.append(entry->Command.ExtraShortcuts);
        }
    QList<QKeySequence> taken = own;
    for (const auto& entry : fEntries) {
        const TCommand& c = entry->Command;
        QList<QKeySequence> keys;
        // Extra shortcuts count only when an own shortcut is set; a command with just a standard
        // key never gets its extras.
        if (!c.Shortcut.isEmpty()) {
            keys.append(c.Shortcut);
            keys.append(c.ExtraShortcuts);
        } else if (c.StandardKey != QKeySequence::UnknownKey) {
            for (const QKeySequence& key : QKeySequence::keyBindings(c.StandardKey))
                if (!key.isEmpty() && !taken.contains(key)) keys.append(key);
            // Keys granted here are added to taken, so a later command with the same standard key
            // gets only those left over.
            taken.append(keys);
        }
        entry->Keys = keys;
        // Menu text is rewritten each time because the first key shown beside it may have changed.
        entry->Action->setText(MenuText(*entry, c.Text));
        if (entry->ToolAction) entry->ToolAction->setText(c.Text);
        if (keys.isEmpty()) {
            // A command that lost all its keys loses its shortcut object, so its old keys stop
            // triggering it.
            delete entry->Shortcut;
            entry->Shortcut = nullptr;
            continue;
        }
        if (!entry->Shortcut) {
            // Parented to the owner and window-wide, so the keys work wherever focus is in that
            // window. Activation goes through Trigger, never straight to Run.
            entry->Shortcut = new QShortcut(&fOwner);
            entry->Shortcut->setContext(Qt::WindowShortcut);
            TEntry* raw = entry.get();
            QObject::connect(entry->Shortcut, &QShortcut::activated, &fOwner,
                             [this, raw] { Trigger(raw->Command.Id); });
        }
        entry->Shortcut->setKeys(keys);
        // Reapplies a suspension made earlier by SuspendKeys, so a rerun of AssignKeys cannot wake
        // a suspended shortcut.
        entry->Shortcut->setEnabled(!entry->Suspended);
    }
}

// Unknown ids are ignored. The flag is kept in the record even without a shortcut object, so it
// holds once one is made.
void TCommandRegistry::SuspendKeys(TCommandId Id, bool Suspended) {
    TEntry* entry = Entry(Id);
    if (!entry) return;
    entry->Suspended = Suspended;
    if (entry->Shortcut) entry->Shortcut->setEnabled(!Suspended);
}

void TCommandRegistry::SetMenuLayouts(std::vector<TMenuLayout> Menus,
                                      std::map<QString, TMenuLayout> Submenus) {
    fMenus = std::move(Menus);
    fSubmenus = std::move(Submenus);
}

void TCommandRegistry::BuildMenuBar(QMenuBar& MenuBar) {
    for (const TMenuLayout& layout : fMenus) {
        // Menus are added in the order of fMenus; the title doubles as object name, which
        // UpdateMenu relies on to find submenus.
        QMenu* menu = MenuBar.addMenu(layout.Title);
        menu->setObjectName(layout.Title);
        const QString title = layout.Title;
        FillMenu(*menu, layout);
        // A menu none of whose commands exist yet is not shown: an empty menu is no use.
        menu->menuAction()->setVisible(!menu->actions().isEmpty() || layout.Tail);
        // Filled anew at every opening, so it holds the commands registered by then.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, title] {
            for (const TMenuLayout& l : fMenus)
                if (l.Title == title) FillMenu(*menu, l);
            UpdateMenu(title, fState());
        });
    }
}

void TCommandRegistry::BuildMenu(QMenu& Menu, const TMenuLayout& Layout) {
    FillMenu(Menu, Layout);
}

void TCommandRegistry::FillMenu(QMenu& Menu, const TMenuLayout& Layout) {
    // clear() removes the actions but not the submenus made by the last fill, which are children
    // of Menu; those are found by the marker and freed with deleteLater, so deletion waits for the
    // event loop.
    Menu.clear();
    for (QMenu* old : Menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        if (old->property(kFilledSubmenu).toBool()) old->deleteLater();
    // A separator is only noted, and added before the next item that is actually added, and only
    // if the menu already holds something. So [sep, A] gives A, and [A, sep, sep, B] gives A, one
    // separator, B; a trailing separator is never added.
    bool separatorDue = false;
    const auto add = [&](QAction* action) {
        if (separatorDue && !Menu.actions().isEmpty()) Menu.addSeparator();
        separatorDue = false;
        Menu.addAction(action);
    };
    for (const TMenuEntry& item : Layout.Entries) {
        if (item.IsSeparator()) {
            separatorDue = true;
        } else if (!item.SubmenuTitle().isEmpty()) {
            const auto sub = fSubmenus.find(item.SubmenuTitle());
            // A submenu title missing from fSubmenus, or one whose commands are all unregistered,
            // is skipped entirely, so no empty submenu appears.
            if (sub == fSubmenus.end() || CommandIds(sub->second).isEmpty()) continue;
            auto* submenu = new QMenu(sub->second.Title, &Menu);
            submenu->setObjectName(sub->second.Title);
            submenu->setProperty(kFilledSubmenu, true);
            FillMenu(*submenu, sub->second);
            add(submenu->menuAction());
        } else if (const TEntry* entry = Entry(item.Command())) {
            add(entry->Action);
        }
    }
    // Tail runs last, after the entries and submenus.
    if (Layout.Tail) Layout.Tail(Menu);
}

void TCommandRegistry::BuildToolBar(QToolBar& ToolBar, const QList<TMenuEntry>& Entries) {
    // Remembered for UpdateToolBar; a later call replaces it.
    fToolBar = &ToolBar;
    bool separatorDue = false;
    for (const TMenuEntry& item : Entries) {
        if (item.IsSeparator()) {
            separatorDue = true;
            continue;
        }
        TEntry* entry = Entry(item.Command());
        // Only registered commands with an icon get a button; separators obey the same deferred
        // rule as in FillMenu.
        if (!entry || entry->Command.Icon.isEmpty()) continue;
        if (separatorDue && !ToolBar.actions().isEmpty()) ToolBar.addSeparator();
        separatorDue = false;
        // The toolbar action is made once and kept, so calling this again reuses the same button
        // action.
        if (!entry->ToolAction) {
            const TCommand& c = entry->Command;
            auto* action = new QAction(QIcon(c.Icon), c.Text, &fOwner);
            action->setObjectName(c.Id.Name() + QStringLiteral("Tool"));
            action->setIconText(Stripped(c.Text));
            const QString& hint = c.ToolHint.isEmpty() ? c.Hint : c.ToolHint;
            action->setToolTip(ToolTipOf(hint));
            action->setStatusTip(StatusTipOf(hint));
            // Starts enabled only when neither rule exists; with a rule it waits for the first
            // UpdateToolBar.
            action->setEnabled(!c.ToolEnabled && !c.Enabled);
            QObject::connect(action, &QAction::triggered, action, [this, entry] { Run(*entry); });
            entry->ToolAction = action;
        }
        ToolBar.addAction(entry->ToolAction);
    }
}

// Example: Text "&Speichern" with keys [Ctrl+S] gives "&Speichern", a tab, and Ctrl+S in the
// platform's native spelling; with no keys the text stays as it is. Only the first key is shown,
// so extra shortcuts stay hidden.
QString TCommandRegistry::MenuText(const TEntry& Entry, const QString& Text) const {
    if (Entry.Keys.isEmpty()) return Text;
    return Text + u'\t' + Entry.Keys.constFirst().toString(QKeySequence::NativeText);
}

void TCommandRegistry::UpdateEntry(TEntry& Entry, const TCommandState& State) {
    const TCommand& c = Entry.Command;
    // No rule means enabled; otherwise the rule decides. A Label replaces the text but keeps the
    // key beside it.
    Entry.Action->setEnabled(!c.Enabled || c.Enabled(State));
    if (c.Label) Entry.Action->setText(MenuText(Entry, c.Label(State)));
    if (c.Checked) Entry.Action->setChecked(c.Checked());
}

void TCommandRegistry::Update(const TCommandState& State) {
    for (const auto& entry : fEntries)
        UpdateEntry(*entry, State);
    UpdateToolBar(State);
}

// Flattens a layout into its registered command ids in layout order, descending into named
// submenus; separators and unregistered ids are dropped.
QList<TCommandId> TCommandRegistry::CommandIds(const TMenuLayout& Layout) const {
    QList<TCommandId> ids;
    for (const TMenuEntry& item : Layout.Entries) {
        if (!item.SubmenuTitle().isEmpty()) {
            const auto sub = fSubmenus.find(item.SubmenuTitle());
            if (sub != fSubmenus.end()) ids += CommandIds(sub->second);
        } else if (Entry(item.Command())) {
            ids.append(item.Command());
        }
    }
    return ids;
}

void TCommandRegistry::UpdateMenu(const QString& Title, const TCommandState& State) {
    for (const TMenuLayout& layout : fMenus) {
        if (layout.Title != Title) continue;
        // The menu's own commands, including those in its submenus, are updated first: the submenu
        // items below read these fresh states.
        for (TCommandId id : CommandIds(layout))
            UpdateEntry(*Entry(id), State);
    }
    // Submenu items: by their own rule, else enabled while they hold an enabled item.
    for (const auto& [title, layout] : fSubmenus) {
        // Searches every action under the owner for one whose menu carries the submenu's title as
        // object name, so each filled copy of that submenu is covered.
        for (QAction* action : fOwner.findChildren<QAction*>()) {
            QMenu* submenu = action->menu();
            if (!submenu || submenu->objectName() != title) continue;
            bool enabled = false;
            if (layout.Enabled) {
                enabled = layout.Enabled(State);
            } else {
                for (TCommandId id : CommandIds(layout))
                    enabled = enabled || Entry(id)->Action->isEnabled();
            }
            action->setEnabled(enabled);
        }
    }
}

void TCommandRegistry::UpdateToolBar(const TCommandState& State) {
    if (!fToolBar) return;
    fToolBar->setUpdatesEnabled(false);
    for (const auto& entry : fEntries) {
        if (!entry->ToolAction) continue;
        const TCommand& c = entry->Command;
        const TEnableRule& rule = c.ToolEnabled ? c.ToolEnabled : c.Enabled;
        entry->ToolAction->setEnabled(!rule || rule(State));
    }
    fToolBar->setUpdatesEnabled(true);
}

// Finds only menu-bar layouts; a command reached only through a submenu still counts, while one
// only in a context menu returns null.
const TMenuLayout* TCommandRegistry::MenuOf(TCommandId Id) const {
    for (const TMenuLayout& layout : fMenus)
        if (LayoutHolds(layout, Id)) return &layout;
    return nullptr;
}

bool TCommandRegistry::LayoutHolds(const TMenuLayout& Layout, TCommandId Id) const {
    return CommandIds(Layout).contains(Id);
}

bool TCommandRegistry::Trigger(TCommandId Id, const TCommandState& State) {
    TEntry* entry = Entry(Id);
    if (!entry) return false;
    // Recomputes the whole menu, submenu items included, rather than just this command, so the
    // state it checks matches what the open menu would show.
    if (const TMenuLayout* menu = MenuOf(Id))
        UpdateMenu(menu->Title, State);
    else
        UpdateEntry(*entry, State);
    // A disabled command is not run, and false tells the caller so.
    if (!entry->Action->isEnabled()) return false;
    Run(*entry);
    return true;
}

bool TCommandRegistry::Trigger(TCommandId Id) {
    // Reads the state at the moment of the call.
    return Trigger(Id, fState());
}

void TCommandRegistry::Run(TEntry& Entry) {
    const TCommand& c = Entry.Command;
    // A command without a handler does nothing, but its checked state is still resynchronised.
    if (c.Run) c.Run();
    // The command may have closed the program's last window; the record outlives it.
    if (c.Checked) Entry.Action->setChecked(c.Checked());
}
