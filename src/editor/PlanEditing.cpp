// The edit commands of a plan window: undo and redo through the one commit, copy and paste,
// staged delete, select all, and what follows changes of outlines.

#include "editor/CopyPaste.h"
#include "editor/EditOperations.h"
#include "editor/Notifications.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanWindow.h"
#include "laying/PlanLaying.h"
#include "model/GraphModule.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "substructure/NeuVerlatten.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {

// Tip topics after a delete.
constexpr int kTipEmptyPlan = 501;
// DeleteSelection shows this tip when areas remain after the delete, and kTipEmptyPlan when none
// are left.
constexpr int kTipPlanWithAreas = 506;

} // namespace

// Only the outermost commit pushes a snapshot of plan, selection and view state, taken before
// anything changes. A commit made while the history is already locked, such as the one Relay opens
// during a paste, pushes nothing, so the whole nested change becomes part of the outer step.
TUndoCommit::TUndoCommit(TPlanWindow& Window, const QString& Label, TKind Kind)
    : fWindow(Window), fKind(Kind) {
    TUndoHistory& history = fWindow.UndoHistory();
    fOutermost = !history.Locked();
    if (fOutermost)
        history.Push(
            {Label, TakeUndoSnapshot(fWindow.Plan(), fWindow.Selection(), fWindow.State())});
    history.Lock();
    fWindow.NotifyShell(nfToolbar);
}

// Only the outermost commit ends the step. A cancelled one drops the snapshot it pushed, so an
// edit that changed nothing leaves no undo entry. Otherwise the plan is marked changed, and an
// OfferData commit keeps the requirement.
TUndoCommit::~TUndoCommit() {
    TUndoHistory& history = fWindow.UndoHistory();
    history.Unlock();
    if (!fOutermost) return;
    if (fCancelled) {
        history.DropNewest();
        fWindow.NotifyShell(nfToolbar);
        return;
    }
    fWindow.ChangeCommitted(fKind == TKind::OfferData);
}

// Unless KeepRequirement is set, the requirement and the offer grid are cleared and the sums
// recomputed, because the plan itself has changed.
void TPlanWindow::ChangeCommitted(bool KeepRequirement) {
    fPlan->Modified = true;
    if (!KeepRequirement) {
        ClearRequirement();
        fPlan->Host().ClearOfferGrid();
        fPlan->UpdateSummen();
    }
    NotifyShell(nfToolbar);
    NotifyShell(nfTotals);
    PlanChanged();
}

void TPlanWindow::Undo() {
    RestoreStep(false);
}

void TPlanWindow::Redo() {
    RestoreStep(true);
}

// Text editing ends before the snapshot, so the snapshot reflects the finished text. With nothing
// to undo or redo, the method only clears the selection and repaints.
void TPlanWindow::RestoreStep(bool Redo) {
    fInteraction->TextEditEnd();
    if (Redo ? !fUndo.CanRedo() : !fUndo.CanUndo()) {
        fSelection.Clear();
        PlanChanged();
        return;
    }
    // The current state goes to the history together with the take.
    const QByteArray current = TakeUndoSnapshot(*fPlan, fSelection, fState);
    std::optional<TUndoEntry> taken = Redo ? fUndo.TakeRedo(current) : fUndo.TakeUndo(current);
    if (!taken) return;
    std::optional<TUndoRestore> restored = RestoreUndoSnapshot(taken->Snapshot, fContext, this);
    // If the taken snapshot cannot be restored, the entry goes back where it came from and the
    // plan stays as it is, so a failed undo loses no step.
    if (!restored) {
        if (Redo)
            fUndo.RestoreTakenRedo(std::move(*taken));
        else
            fUndo.RestoreTakenUndo(std::move(*taken));
        Beep();
        return;
    }
    // The interaction, the selection and the host still refer into the plan that is replaced
    // below, so these references must go first.
    PurgeReferences();
    // The file name belongs to the open document, not to the step, so it is carried over to the
    // restored plan.
    const QString fileName = fPlan->FileName;
    fPlan = std::move(restored->Plan);
    fPlan->FileName = fileName;
    // The zoom is the view's, not part of any step.
    fPlan->SetZoomIndex(fState.ZoomIndex);
    // The plan differs from what was saved, whichever way the step went.
    fPlan->Modified = true;
    // Selection, view and selected layer come from the snapshot, so the user sees what was
    // selected when the step was taken.
    fSelection.Shapes = restored->SelectedShapes;
    fState.View = restored->View;
    fState.SelectedLayer = restored->SelectedLayer;
    RebuildTabs();
    PlanChanged();
    NotifyShell(nfToolbar);
    NotifyShell(nfTotals);
    NotifyShell(nfTabs);
}

void TPlanWindow::PurgeReferences() {
    fInteraction->ForgetReferences();
    fSelection.Clear();
    fPlan->Host().ClearRequirement();
    fPlan->Host().ClearOfferGrid();
}

// The internal copy buffer is always filled, while the system clipboard gets the selection's text
// only in the Layer and Overall views.
void TPlanWindow::CopySelection() {
    fSession.CopyBuffer = ::CopySelection(fSelection, fState);
    const QString text = SelectionClipboardText(fSelection, fState);
    if (fState.View == TPlanView::Layer || fState.View == TPlanView::Overall) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(text);
        }
    }
    NotifyShell(nfToolbar);
}

// A paste that changes nothing cancels its commit, so no empty undo step stays behind. UpdateAreas
// runs inside the commit's scope, so its relaying joins the paste's step. The warning is shown
// only after the step is closed.
void TPlanWindow::PasteSelection() {
    fInteraction->TextEditEnd();
    fInteraction->DestroyGrabHandles();
    TPasteResult result;
    {
        TUndoCommit commit(*this, QStringLiteral("Einfügen"));
        result = PasteCopyBuffer(fSession.CopyBuffer, *fPlan, fSelection, fState);
        if (!result.Changed) commit.Cancel();
        // The next paste lands another (10, 10) further. Copied before the areas are updated,
        // which forgets the selected free modules.
        if (!fSelection.Shapes.empty() || !fSelection.GraphObjects.empty() ||
            !fSelection.CommonObjects.empty() || !fSelection.Texts.empty())
            fSession.CopyBuffer = ::CopySelection(fSelection, fState);
        if (result.AreasAdded) UpdateAreas();
    }
    if (!result.Warning.isEmpty()) Inform(result.Warning);
    RebuildTabs();
    PlanChanged();
    NotifyShell(nfToolbar);
}

// The commit is created lazily: ::DeleteSelection runs the callback only when it is about to
// change something. If the callback ran but nothing changed, the commit is cancelled. Resetting it
// before the grab handles and notifications closes the step, and with it ChangeCommitted, first.
void TPlanWindow::DeleteSelection() {
    if (fInteraction->EditText()) return;
    fInteraction->ForgetReferences();
    std::unique_ptr<TUndoCommit> commit;
    const TDeleteResult result = ::DeleteSelection(fContext, *fPlan, fSelection, fState, [&] {
        commit = std::make_unique<TUndoCommit>(*this, QStringLiteral("Löschen"));
    });
    if (result.Changed()) {
        if (result.AreasRemoved) UpdateAreas();
        if (result.TabsChanged || result.AreasRemoved) RebuildTabs();
    } else if (commit) {
        commit->Cancel();
    }
    commit.reset();
    // Grab handles exist only when exactly one area remains selected.
    if (fSelection.Shapes.size() == 1) fInteraction->CreateGrabHandles(fSelection.Shapes.front());
    ShowTip(fPlan->Shapes().empty() ? kTipEmptyPlan : kTipPlanWithAreas);
    PlanChanged();
    NotifyShell(nfToolbar);
    NotifyShell(nfTotals);
}

void TPlanWindow::SelectAll() {
    fInteraction->DestroyGrabHandles();
    ::SelectAll(*fPlan, fSelection, fState);
    RebuildTabs();
    PlanChanged();
    NotifyShell(nfToolbar);
    NotifyShell(nfTotals);
}

// Every area that has a laying direction is laid again in full, not only for its substructure. The
// resulting error text, empty on success, goes to ReportError.
void TPlanWindow::UpdateAreas() {
    fPlan->UpdateShapes();
    std::vector<TShape*> laid;
    for (const auto& shape : fPlan->Shapes())
        if (shape->HasVerlegeRichtung()) laid.push_back(shape.get());
    ReportError(Relay(laid, false));
}

// Only the Layer view lays on its selected layer; every other view lays on layer 0.
int TPlanWindow::LayingLayer() const {
    return fState.View == TPlanView::Layer ? fState.SelectedLayer : 0;
}

// An empty list returns before any commit, so it leaves no undo step. The scope guard restores the
// cursor on every return. Errors from the main laying are caught and returned as text, while the
// substructure call is not wrapped.
QString TPlanWindow::Relay(const std::vector<TShape*>& Shapes, bool SubstructureOnly) {
    if (Shapes.empty()) return {};
    TUndoCommit commit(*this, SubstructureOnly ? QStringLiteral("Unterkonstruktion")
                                               : QStringLiteral("Verlegen"));
    // Laying replaces boards and battens: nothing may point at the old ones.
    ClearSelections();
    setCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([this] { unsetCursor(); });
    if (SubstructureOnly) {
        NeuVerlatten(fContext, *fPlan, Shapes);
        return {};
    }
    // Whatever was laid before a failure changed the plan as well: the step stays.
    try {
        NeuVerlegen(fContext, *fPlan, Shapes, LayingLayer(), TLayingTrigger::User);
    } catch (const EScriptError& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Nicht genügend Speicher, um die Flächen zu verlegen.");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}
