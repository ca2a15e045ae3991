// The commands of "&Bearbeiten" and the drawing tools of "&Fläche" and "&Verlegen": they act
// on the active plan window.

#include "editor/PlanInteraction.h"
#include "editor/PlanWindow.h"
#include "shell/MainWindow.h"

#include <QMenu>

namespace {

using V = TPlanView;

// "&Bearbeiten": never in the view R, nothing while a text box is edited.
bool EditReady(const TCommandState& s) {
    // The base of every "&Bearbeiten" rule: a ready plan window, not the edge-strip view, and no
    // text box being edited.
    return s.Ready() && s.View != V::EdgeStrips && !s.TextEditing;
}

bool CanUndo(const TCommandState& s) {
    return EditReady(s) && s.CanUndo;
}

// Example: in the overall view with only two texts selected the sum is 2, so copy is enabled; in
// the layer view the same selection gives false, because only objects count there.
bool CanCopy(const TCommandState& s) {
    if (!EditReady(s)) return false;
    if (s.View == V::Layer) return s.SelectedObjects > 0;
    if (s.View == V::Overall) return s.SelectedShapes + s.SelectedObjects + s.SelectedTexts > 0;
    return false;
}

// In the substructure view a selected shape alone is not enough: a batten must be selected too.
bool CanDelete(const TCommandState& s) {
    if (!EditReady(s)) return false;
    switch (s.View) {
    case V::Substructure:
        return s.SelectedShapes > 0 && s.SelectedBattens > 0;
    case V::Layer:
        return s.SelectedObjects > 0;
    case V::Overall:
        return s.SelectedShapes + s.SelectedObjects + s.SelectedTexts > 0;
    default:
        return false;
    }
}

// In the substructure view the first selected area must have battens; in the overall view areas or
// texts suffice.
bool CanSelectAll(const TCommandState& s) {
    if (!EditReady(s)) return false;
    switch (s.View) {
    case V::Substructure:
        return s.SelectedShapes > 0 && s.BattenGroups;
    case V::Layer:
        return s.HasAreas;
    case V::Overall:
        return s.HasAreas || s.HasTexts;
    default:
        return false;
    }
}

bool OverallTool(const TCommandState& s) {
    return s.Ready() && s.View == V::Overall && !s.TextEditing;
}

// The direction tools need the substructure or layer view and at least one area.
bool DirectionTool(const TCommandState& s) {
    return s.Ready() && s.InView({V::Substructure, V::Layer}) && s.HasAreas;
}

} // namespace

void TMainWindow::RegisterEditCommands() {
    // Builds a handler that looks up the active plan window when it runs, not at registration, and
    // does nothing if none is open.
    const auto onWindow = [this](void (TPlanWindow::*Method)()) {
        return [this, Method] {
            if (TPlanWindow* window = ActivePlanWindow()) (window->*Method)();
        };
    };
    // Own shortcut Alt+Backspace; its Label turns the menu text into "Rückgängig: " followed by
    // the undo label, and the icon also puts it in the toolbar.
    fCommands->Add({.Id = cmUndoClick,
                    .Text = QStringLiteral("Rückgängig"),
                    .Shortcut = QKeySequence(Qt::ALT | Qt::Key_Backspace),
                    .Icon = QStringLiteral(":/icons/undo.svg"),
                    .Hint = QStringLiteral("Rückgängig|Macht die letzte Operation rückgängig."),
                    .Enabled = &CanUndo,
                    .Run = onWindow(&TPlanWindow::Undo),
                    .Label = [this](const TCommandState& s) {
                        return s.UndoLabel.isEmpty() ? QStringLiteral("Rückgängig")
                                                     : QStringLiteral("Rückgängig: ") + s.UndoLabel;
                    }});
    // Ctrl+Y is shown in the menu; Alt+Shift+Backspace also runs it but is not shown, since
    // MenuText shows only the first key.
    fCommands->Add({.Id = cmRedoClick,
                    .Text = QStringLiteral("Wiederherstellen"),
                    .Shortcut = QKeySequence(Qt::CTRL | Qt::Key_Y),
                    .ExtraShortcuts = {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace)},
                    .Hint = QStringLiteral("Stellt die zuletzt rückgängig gemachte Operation "
                                           "wieder her."),
                    .Enabled = [](const TCommandState& s) { return EditReady(s) && s.CanRedo; },
                    .Run = onWindow(&TPlanWindow::Redo),
                    .Label =
                        [](const TCommandState& s) {
                            return s.RedoLabel.isEmpty()
                                       ? QStringLiteral("Wiederherstellen")
                                       : QStringLiteral("Wiederherstellen: ") + s.RedoLabel;
                        }});
    fCommands->Add(
        {.Id = cmCopyClick,
         .Text = QStringLiteral("K&opieren"),
         .Shortcut = QKeySequence(Qt::CTRL | Qt::Key_C),
         .Hint = QStringLiteral("Kopieren der markierten (blauen) Elemente in die Zwischenablage."),
         .Enabled = &CanCopy,
         .Run = onWindow(&TPlanWindow::CopySelection)});
    fCommands->Add(
        {.Id = cmPasteClick,
         .Text = QStringLiteral("&Einfügen"),
         .Shortcut = QKeySequence(Qt::CTRL | Qt::Key_V),
         .Hint = QStringLiteral("Einfügen aus der Zwischenablage."),
         .Enabled =
             [](const TCommandState& s) {
                 return EditReady(s) && s.InView({V::Layer, V::Overall}) && s.CopyBufferFilled;
             },
         .Run = onWindow(&TPlanWindow::PasteSelection)});
    // Delete is an own shortcut, so no standard-key command can take it.
    fCommands->Add({.Id = cmDelClick,
                    .Text = QStringLiteral("&Löschen"),
                    .Shortcut = QKeySequence(Qt::Key_Delete),
                    .Hint = QStringLiteral("Löschen der markierten (blauen) Elemente."),
                    .Enabled = &CanDelete,
                    .Run = onWindow(&TPlanWindow::DeleteSelection)});
    fCommands->Add({.Id = cmSelectAllClick,
                    .Text = QStringLiteral("&Alles markieren"),
                    .Shortcut = QKeySequence(Qt::CTRL | Qt::Key_A),
                    .Hint = QStringLiteral("Markiert alles."),
                    .Enabled = &CanSelectAll,
                    .Run = onWindow(&TPlanWindow::SelectAll)});
    // No shortcut and no edit check: only a ready window and at least one selected text.
    fCommands->Add(
        {.Id = cmTextEigenschaftenClick,
         .Text = QStringLiteral("Text &Eigenschaften..."),
         .Enabled = [](const TCommandState& s) { return s.Ready() && s.SelectedTexts > 0; },
         .Run =
             [this] {
                 if (TPlanWindow* window = ActivePlanWindow())
                     window->Interaction().SelectedTextsFont();
             }});
}

// Evaluates the command's rule here because only enabled entries go into the context menu; an
// empty list means nothing is shown.
QList<TCommandId> TMainWindow::PlanContextMenuIds() const {
    const TCommandState state = CommandState();
    QList<TCommandId> ids;
    if (!state.Ready()) return ids;
    for (TCommandId id : {cmTextEigenschaftenClick}) {
        const TCommand* command = fCommands->Find(id);
        if (command && (!command->Enabled || command->Enabled(state))) ids << id;
    }
    return ids;
}

// All actions are refreshed before the menu opens, so the shared actions show current enabled
// state and labels. The menu lives on the stack while exec blocks, and the actions belong to the
// owner, not to this menu.
void TMainWindow::ShowPlanContextMenu(const QPoint& Global) {
    const QList<TCommandId> ids = PlanContextMenuIds();
    if (ids.isEmpty()) return;
    fCommands->Update(CommandState());
    QMenu menu(this);
    for (TCommandId id : ids)
        menu.addAction(fCommands->Action(id));
    menu.exec(Global);
}

void TMainWindow::RegisterToolCommands() {
    // Like onWindow, but starts a drawing tool with the given mode on whichever plan window is
    // active when it runs.
    const auto tool = [this](TPrgMode Mode) {
        return [this, Mode] {
            if (TPlanWindow* window = ActivePlanWindow()) window->Interaction().StartTool(Mode);
        };
    };
    // Has an icon, so BuildToolBar can give it a button, whose tooltip and status text come from
    // ToolHint rather than Hint.
    fCommands->Add({.Id = cmRectClick,
                    .Text = QStringLiteral("&Rechteckige Fläche zeichnen"),
                    .Icon = QStringLiteral(":/icons/rect.svg"),
                    .Hint = QStringLiteral("Zeichnen einer rechteckigen Verlegefläche."),
                    .ToolHint = QStringLiteral(
                        "Rechteckige Fläche zeichnen|Zeichnen einer rechteckigen Verlegefläche."),
                    .Enabled = &OverallTool,
                    .Run = tool(TPrgMode::prRect)});
    fCommands->Add(
        {.Id = cmPolyClick,
         .Text = QStringLiteral("&Freie Fläche zeichnen"),
         .Icon = QStringLiteral(":/icons/poly.svg"),
         .Hint = QStringLiteral("Zeichnen einer freien Verlegefläche mit schrägen Kanten."),
         .ToolHint = QStringLiteral("Freie Fläche zeichnen|Zeichnen einer freien "
                                    "Verlegefläche mit schrägen Kanten."),
         .Enabled = &OverallTool,
         .Run = tool(TPrgMode::prPoly)});
    // No icon, so it never gets a toolbar button; only the menu and its rule reach it.
    fCommands->Add({.Id = cmVParallelClick,
                    .Text = QStringLiteral("Verlege p&arallel zu..."),
                    .Hint = QStringLiteral(
                        "In aktueller Ebene parallel mittig zu einer Kante der Verlegefläche "
                        "verlegen."),
                    .Enabled = &DirectionTool,
                    .Run = tool(TPrgMode::PointP)});
    fCommands->Add({.Id = cmVEntlangClick,
                    .Text = QStringLiteral("Verlege &entlang..."),
                    .Hint = QStringLiteral(
                        "In aktueller Ebene entlang einer Kante der Verlegefläche verlegen."),
                    .Enabled = &DirectionTool,
                    .Run = tool(TPrgMode::PointL)});
    fCommands->Add({.Id = cmVFreiClick,
                    .Text = QStringLiteral("Verlegerichtung &frei.."),
                    .Hint = QStringLiteral(
                        "Verlegerichtung durch Klicken, Ziehen und Loslassen, frei bestimmen."),
                    .Enabled = &DirectionTool,
                    .Run = tool(TPrgMode::Vekt)});
}
