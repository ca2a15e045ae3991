#pragma once
// Undo and redo of a plan window: whole-plan snapshots with the selected areas, the view and
// the layer, and the two stacks of them. No widgets: the window takes and restores snapshots
// and swaps the restored plan in.

#include "editor/ViewState.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class IPlanHost;
class TEngineContext;
class TPlanDocument;
class TShape;
struct TSelection;

// One undo step: the command's name as the menu shows it ("Fläche verschieben", ...) and the
// state before it.
struct TUndoEntry {
    QString Label;
    QByteArray Snapshot;
};

// The plan's document record exactly as a plan file holds it, then the list of the indices (in
// Shapes()) of the selected areas, the view and the selected layer as integers; compressed, so
// that many steps of a large plan stay affordable.
QByteArray TakeUndoSnapshot(const TPlanDocument& Plan, const TSelection& Selection,
                            const TViewState& State);

struct TUndoRestore {
    std::unique_ptr<TPlanDocument> Plan;
    std::vector<TShape*> SelectedShapes; // areas of Plan, in the order they were selected
    TPlanView View = TPlanView::Overall;
    int SelectedLayer = 0;
};

// The state of the snapshot in a new document, completed as a loaded plan is (connectors,
// tongue lengths, totals) and hosted by Host. Nothing when the snapshot cannot be read; the
// caller's plan and host are not touched either way. The view is always one the window can
// show: a layer view needs exactly one selected area that has the layer, otherwise (and for an
// unknown view) the overall view with layer 0. The plan is Modified, since it differs from
// what was saved; it has no FileName (the caller keeps its own).
std::optional<TUndoRestore> RestoreUndoSnapshot(const QByteArray& Snapshot, TEngineContext& Context,
                                                IPlanHost* Host);

// The undo and redo stacks, newest on top. A new step clears the redo stack; the oldest undo
// steps beyond kMaxSteps are dropped. While locked (an operation that took its own snapshot
// runs inner steps that would take theirs), new steps are ignored.
//
// Undo, as the window runs it:
//   auto taken = History.TakeUndo(TakeUndoSnapshot(...));
//   if (!taken) return;
//   auto restored = RestoreUndoSnapshot(taken->Snapshot, ...);
//   if (!restored) { History.RestoreTakenUndo(std::move(*taken)); return; }
// Redo is the mirror image.
class TUndoHistory {
public:
    // Snapshots are compressed, so a long history of a large plan stays affordable.
    static constexpr int kMaxSteps = 200;

    void Push(TUndoEntry Entry);

    bool CanUndo() const { return !fUndo.empty(); }
    bool CanRedo() const { return !fRedo.empty(); }
    // The label of the step undo (redo) would take; empty when there is none.
    QString UndoLabel() const;
    QString RedoLabel() const;

    // Takes the newest undo step; Current, the snapshot of the state now, goes onto the redo
    // stack under the step's label. Nothing (and no change) when there is no undo step.
    std::optional<TUndoEntry> TakeUndo(QByteArray Current);
    std::optional<TUndoEntry> TakeRedo(QByteArray Current);
    // The taken step could not be restored: it goes back on top of its stack and Current leaves
    // the other one, so both stacks are as before the take. Only right after that take;
    // otherwise the step is put back and the other stack left alone.
    void RestoreTakenUndo(TUndoEntry Taken);
    void RestoreTakenRedo(TUndoEntry Taken);

    // The newest undo step goes again: the change it was pushed for did not happen. What that
    // push cleared (the redo steps) or displaced (the oldest step) comes back, so the history
    // is as before it. Nothing happens while locked or when the last thing done was not a push
    // that was kept: the newest step is then not the caller's.
    void DropNewest();

    // Both stacks emptied, the lock released.
    void Clear();
    void Lock() { ++fLock; }
    void Unlock() {
        if (fLock > 0) --fLock;
    }
    bool Locked() const { return fLock > 0; }
    int UndoCount() const { return static_cast<int>(fUndo.size()); }
    int RedoCount() const { return static_cast<int>(fRedo.size()); }

private:
    enum class TLastChange { None, Push, Undo, Redo };

    static std::optional<TUndoEntry> Take(std::vector<TUndoEntry>& From,
                                          std::vector<TUndoEntry>& To, QByteArray Current);
    void RestoreTaken(TUndoEntry Taken, TLastChange Direction, std::vector<TUndoEntry>& Back,
                      std::vector<TUndoEntry>& Other);
    // What only the next call may need to put back goes.
    void ForgetLastChange();

    std::vector<TUndoEntry> fUndo; // oldest first
    std::vector<TUndoEntry> fRedo; // oldest first
    int fLock = 0;
    TLastChange fLastChange = TLastChange::None;
    // Of the last push, for DropNewest: the redo steps it cleared, the oldest step it displaced.
    std::vector<TUndoEntry> fRedoBeforePush;
    std::optional<TUndoEntry> fDisplaced;
};
