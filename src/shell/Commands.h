#pragma once
// The command registry: every user command of the program is one record here, with its German
// menu text and accelerator, its shortcut, toolbar icon, hints, the rule that enables it from
// the state of the main window, and its handler. Menus, toolbar, context menus and shortcuts
// are built from these records; no menu text or shortcut is written anywhere else.
//
// Enabled states are recomputed, never stored: a menu when it opens, the toolbar when the main
// window asks (notification 2027), and a command's menu again when its shortcut is pressed, so
// a shortcut runs its command only if the item would be enabled. The shortcuts therefore are
// not the actions' own (Qt would skip a stale disabled one): each command has a shortcut object
// of the main window, and the menu shows the key beside the text.

#include "editor/CommandIds.h"
#include "editor/ViewState.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QShortcut;
class QToolBar;
class QWidget;
class TPlanWindow;

// What the enabling rules read: the state of the main window and of its active plan window.
struct TCommandState {
    // The application is not terminating, the final initialisation has completed and the
    // program mode is Nothing.
    bool Initialised = false;
    bool Terminating = false;
    bool ProgramModeNothing = true;
    TPlanWindow* Window = nullptr; // the active plan window, if any
    int WindowCount = 0;
    TPlanView View = TPlanView::Overall;
    bool HasAreas = false;
    bool HasFreeModules = false;
    bool HasTexts = false;
    int SelectedShapes = 0;
    int SelectedObjects = 0;
    int SelectedTexts = 0;
    int SelectedEdges = 0;
    int SelectedBattens = 0;
    bool TextEditing = false;
    // The active window's undo history and the shared copy buffer.
    bool CanUndo = false;
    bool CanRedo = false;
    QString UndoLabel{};
    QString RedoLabel{};
    bool CopyBufferFilled = false;
    // The first selected area has battens.
    bool BattenGroups = false;
    // The last offer and its cut list can be printed again (no plan changed since).
    bool OfferPrintable = false;
    bool ProductReadOnly = false;
    bool HelpFileExists = false;
    int ColorDepth = 24;

    // The "ready" of the enabling rules: a plan window is active, the final initialisation
    // has completed, nothing terminates and no drawing tool is active.
    bool Ready() const {
        return !Terminating && Window != nullptr && Initialised && ProgramModeNothing;
    }
    bool InView(std::initializer_list<TPlanView> Views) const {
        for (TPlanView v : Views)
            if (v == View) return true;
        return false;
    }
};

using TEnableRule = std::function<bool(const TCommandState&)>;

struct TCommand {
    TCommandId Id{}; // e.g. cmSaveClick
    QString Text{};  // menu text with its accelerator, e.g. "&Speichern"
    // The shortcut the program gives the command, or none.
    QKeySequence Shortcut{};
    // Where the program gives none: the platform's standard key (Ctrl+S, ...), unless a
    // command's own shortcut or an earlier command already uses that key.
    QKeySequence::StandardKey StandardKey = QKeySequence::UnknownKey;
    // Further keys beside the shortcut (not shown in the menu).
    QList<QKeySequence> ExtraShortcuts{};
    QString Icon{}; // resource name of the toolbar icon, or empty
    // "tooltip|status text", or one text for both.
    QString Hint{};
    QString ToolHint{};        // the toolbar button's; none: as Hint
    TEnableRule Enabled{};     // the menu item's rule; none: always enabled
    TEnableRule ToolEnabled{}; // the toolbar button's rule; none: as the menu item
    std::function<void()> Run{};
    std::function<bool()> Checked{}; // none: not a checkable item
    // The menu text from the state ("Rückgängig: Fläche zeichnen"); none: always Text.
    std::function<QString(const TCommandState&)> Label{};
};

// An entry of a menu layout or of the toolbar: a command, a separator, or a submenu named by
// its title (one of the submenus of SetMenuLayouts; the toolbar has none).
class TMenuEntry {
public:
    // Implicit, so that a layout lists the commands' constants.
    TMenuEntry(TCommandId Command) : fCommand(Command) {}
    static TMenuEntry Separator() { return TMenuEntry(TCommandId(), QString()); }
    static TMenuEntry Submenu(const QString& Title) { return TMenuEntry(TCommandId(), Title); }

    // Null unless the entry is a command.
    TCommandId Command() const { return fCommand; }
    // Empty unless the entry is a submenu.
    const QString& SubmenuTitle() const { return fSubmenu; }
    bool IsSeparator() const { return fCommand.IsNull() && fSubmenu.isEmpty(); }

private:
    TMenuEntry(TCommandId Command, const QString& Submenu) : fCommand(Command), fSubmenu(Submenu) {}

    TCommandId fCommand;
    QString fSubmenu;
};

inline const TMenuEntry kSeparator = TMenuEntry::Separator();

// A menu of the menu bar, a submenu or a context menu: its title and its entries. Entries of
// commands not registered are left out, and so are separators they would leave doubled.
struct TMenuLayout {
    QString Title{};
    QList<TMenuEntry> Entries{};
    TEnableRule Enabled{}; // a submenu's own item; none: enabled while it holds an enabled item
    // Filled in after the entries at every opening (the window list of "&Fenster").
    std::function<void(QMenu&)> Tail{};
};

class TCommandRegistry {
public:
    // Actions and shortcuts belong to `Owner` (the main window); `State` tells the rules the
    // state at the moment a shortcut is pressed or a menu opens.
    TCommandRegistry(QWidget& Owner, std::function<TCommandState()> State);
    ~TCommandRegistry();
    TCommandRegistry(const TCommandRegistry&) = delete;
    TCommandRegistry& operator=(const TCommandRegistry&) = delete;

    // Adds the command and makes its action; an identifier may be added once (null for a
    // second one). The record's address stays valid when more commands are added.
    QAction* Add(TCommand Command);
    const TCommand* Find(TCommandId Id) const;
    // The menu action of the command, and its toolbar action (null until in a toolbar).
    QAction* Action(TCommandId Id) const;
    QAction* ToolAction(TCommandId Id) const;
    std::vector<const TCommand*> Commands() const;
    // The keys that run the command: its own, else its standard keys less those taken.
    QList<QKeySequence> Keys(TCommandId Id) const;
    // The command whose keys hold `Key`, or null.
    TCommandId CommandOfKey(const QKeySequence& Key) const;

    // The part of the hint shown as tooltip, and the part shown in the status bar.
    static QString ToolTipOf(const QString& Hint);
    static QString StatusTipOf(const QString& Hint);

    // The menu bar: its menus in order, and the submenus they name. Each menu is filled and
    // its items' states recomputed whenever it opens.
    void SetMenuLayouts(std::vector<TMenuLayout> Menus, std::map<QString, TMenuLayout> Submenus);
    void BuildMenuBar(QMenuBar& MenuBar);
    // Fills the menu from the layout (submenus from those of SetMenuLayouts); a context menu
    // is built the same way.
    void BuildMenu(QMenu& Menu, const TMenuLayout& Layout);
    // The buttons of the registered commands with an icon, and the separators between them.
    void BuildToolBar(QToolBar& ToolBar, const QList<TMenuEntry>& Entries);

    // Every action from the state (menu items and toolbar buttons).
    void Update(const TCommandState& State);
    // The items of one menu of the menu bar, as when it opens.
    void UpdateMenu(const QString& Title, const TCommandState& State);
    // The toolbar's buttons (notification 2027); the toolbar is not redrawn in between.
    void UpdateToolBar(const TCommandState& State);
    // Runs the command as its shortcut does: its menu is updated first, and the command runs
    // only when its item is enabled then. False when it did not run.
    bool Trigger(TCommandId Id, const TCommandState& State);
    bool Trigger(TCommandId Id);
    // While suspended the command's keys do nothing (Del while a text box is being edited).
    void SuspendKeys(TCommandId Id, bool Suspended);

private:
    struct TEntry;
    TEntry* Entry(TCommandId Id) const;
    void Run(TEntry& Entry);
    void UpdateEntry(TEntry& Entry, const TCommandState& State);
    // The menu text with the first key beside it.
    QString MenuText(const TEntry& Entry, const QString& Text) const;
    void AssignKeys();
    void FillMenu(QMenu& Menu, const TMenuLayout& Layout);
    const TMenuLayout* MenuOf(TCommandId Id) const;
    bool LayoutHolds(const TMenuLayout& Layout, TCommandId Id) const;
    QList<TCommandId> CommandIds(const TMenuLayout& Layout) const;

    QWidget& fOwner;
    std::function<TCommandState()> fState;
    std::vector<std::unique_ptr<TEntry>> fEntries;
    std::vector<TMenuLayout> fMenus;
    std::map<QString, TMenuLayout> fSubmenus;
    QToolBar* fToolBar = nullptr;
};
