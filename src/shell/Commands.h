#pragma once
// The command registry: every user command of the program is one record here, with its German
// menu text and accelerator, its shortcut, toolbar icon, hints, the rule that enables it from
// the state of the main window, and its handler. Menus, toolbar, context menus and shortcuts
// are built from these records; no menu text or shortcut is written anywhere else.

#include "editor/ViewState.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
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
    int SelectedShapes = 0;
    int SelectedObjects = 0;
    int SelectedTexts = 0;
    int SelectedEdges = 0;
    int SelectedBattens = 0;
    bool TextEditing = false;
    bool ProductReadOnly = false;
    bool HelpFileExists = false;
    int ColorDepth = 24;

    // The "ready" of the enabling rules: a plan window is active, the final initialisation
    // has completed, nothing terminates and no drawing tool is active.
    bool Ready() const {
        return !Terminating && Window != nullptr && Initialised && ProgramModeNothing;
    }
};

struct TCommand {
    QString Id;   // the handler's name, e.g. "cmSaveClick"
    QString Text; // menu text with its accelerator, e.g. "&Speichern"
    // The shortcut the program gives the command, or none.
    QKeySequence Shortcut;
    // Where the program gives none: the platform's standard key (Ctrl+S, ...), unless another
    // command already uses that key.
    QKeySequence::StandardKey StandardKey = QKeySequence::UnknownKey;
    QString Icon; // resource name of the toolbar icon, or empty
    // "tooltip|status text", or one text for both.
    QString Hint;
    std::function<bool(const TCommandState&)> Enabled; // none: always enabled
    std::function<void()> Run;
    std::function<bool()> Checked; // none: not a checkable item
};

// A menu of the menu bar or a submenu: a title and its entries, each a command identifier, "-"
// for a separator or ">Title" naming a submenu (listed in Submenus).
struct TMenuLayout {
    QString Title;
    QStringList Entries;
};

class TCommandRegistry {
public:
    explicit TCommandRegistry(QWidget& Owner);
    ~TCommandRegistry();

    // Adds the command and makes its action; an identifier may be added once.
    QAction* Add(TCommand Command);
    const TCommand* Find(const QString& Id) const;
    QAction* Action(const QString& Id) const;
    std::vector<const TCommand*> Commands() const;

    // The part of the hint shown as tooltip, and the part shown in the status bar.
    static QString ToolTipOf(const QString& Hint);
    static QString StatusTipOf(const QString& Hint);

    // Fills the menu from the layout; submenus by their titles from `Submenus`.
    void BuildMenu(QMenu& Menu, const TMenuLayout& Layout,
                   const std::map<QString, TMenuLayout>& Submenus = {});
    void BuildToolBar(QToolBar& ToolBar, const QStringList& Entries);
    // Sets enabled and checked of every action from the state.
    void Update(const TCommandState& State);
    // The same for the commands of one menu (when it opens).
    void Update(const TCommandState& State, const QStringList& Ids);
    // Runs the command when its rule allows it in this state (a shortcut first updates, then
    // runs only if enabled). False when it did not run.
    bool Trigger(const QString& Id, const TCommandState& State);

private:
    QWidget& fOwner;
    std::vector<TCommand> fCommands;
    std::map<QString, QAction*> fActions;
};
