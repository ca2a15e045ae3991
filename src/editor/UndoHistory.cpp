#include "editor/UndoHistory.h"

#include "editor/Selection.h"
#include "laying/PlanLaying.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "platform/ValueStream.h"
#include "substructure/Connectors.h"

#include <QBuffer>

#include <algorithm>
#include <exception>

namespace {

// Snapshots are written and read in blocks of this size; it does not change the bytes.
constexpr int kSnapshotBufferSize = 8192;

std::optional<TPlanView> KnownView(int Value) {
    switch (static_cast<TPlanView>(Value)) {
    case TPlanView::Substructure:
    case TPlanView::Layer:
    case TPlanView::Overall:
    case TPlanView::EdgeStrips:
        return static_cast<TPlanView>(Value);
    }
    return std::nullopt;
}

int ShapeIndex(const TPlanDocument& Plan, const TShape* Shape) {
    const auto found =
        std::find_if(Plan.Shapes().begin(), Plan.Shapes().end(),
                     [Shape](const std::unique_ptr<TShape>& s) { return s.get() == Shape; });
    return found == Plan.Shapes().end() ? -1 : int(found - Plan.Shapes().begin());
}

} // namespace

QByteArray TakeUndoSnapshot(const TPlanDocument& Plan, const TSelection& Selection,
                            const TViewState& State) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        TWriter writer(buffer, kSnapshotBufferSize);
        Plan.WriteData(writer);
        writer.WriteListBegin();
        for (const TShape* shape : Selection.Shapes)
            if (const int index = ShapeIndex(Plan, shape); index >= 0) writer.WriteInteger(index);
        writer.WriteListEnd();
        writer.WriteInteger(static_cast<int>(State.View));
        writer.WriteInteger(State.SelectedLayer);
        writer.FlushBuffer();
    }
    return qCompress(bytes);
}

std::optional<TUndoRestore> RestoreUndoSnapshot(const QByteArray& Snapshot, TEngineContext& Context,
                                                IPlanHost* Host) {
    // A document record is never empty, so an empty result means the data was damaged.
    QByteArray bytes = Snapshot.isEmpty() ? QByteArray() : qUncompress(Snapshot);
    if (bytes.isEmpty()) return std::nullopt;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    // Read under the document's own host: the window must not hear of a plan it does not show
    // yet, nor lose its selection when the snapshot fails.
    TUndoRestore restored;
    restored.Plan = std::make_unique<TPlanDocument>();
    TPlanDocument& plan = *restored.Plan;
    std::vector<int> selected;
    int view = 0;
    int layer = 0;
    try {
        TReader reader(buffer, kSnapshotBufferSize);
        plan.ReadData(reader, Context.PlanReadDefaults());
        reader.ReadListBegin();
        while (!reader.EndOfList())
            selected.push_back(reader.ReadInteger());
        reader.ReadListEnd();
        view = reader.ReadInteger();
        layer = reader.ReadInteger();
        if (!reader.AtEnd()) return std::nullopt;
        UKVerbinderPlan(plan, Context.Catalogue);
        CompleteLoadedPlan(plan);
    } catch (const std::exception&) {
        return std::nullopt;
    }

    for (const int index : selected) {
        if (index < 0 || index >= int(plan.Shapes().size())) continue;
        TShape* shape = plan.Shapes()[static_cast<size_t>(index)].get();
        if (std::find(restored.SelectedShapes.begin(), restored.SelectedShapes.end(), shape) ==
            restored.SelectedShapes.end())
            restored.SelectedShapes.push_back(shape);
    }
    // Only views the window has a tab for: a layer tab exists for a single selected area.
    restored.View = KnownView(view).value_or(TPlanView::Overall);
    if (restored.View == TPlanView::Layer) {
        if (restored.SelectedShapes.size() == 1 && restored.SelectedShapes.front()->HasLayer(layer))
            restored.SelectedLayer = layer;
        else
            restored.View = TPlanView::Overall;
    }
    // Reading clears Modified as for a file, but the plan now differs from the saved one.
    plan.Modified = true;
    plan.SetHost(Host);
    return restored;
}

void TUndoHistory::Push(TUndoEntry Entry) {
    ForgetLastChange();
    if (Locked()) return;
    fRedoBeforePush = std::move(fRedo);
    fRedo.clear();
    fUndo.push_back(std::move(Entry));
    if (fUndo.size() > size_t(kMaxSteps)) {
        fDisplaced = std::move(fUndo.front());
        fUndo.erase(fUndo.begin());
    }
    fLastChange = TLastChange::Push;
}

void TUndoHistory::DropNewest() {
    if (Locked() || fLastChange != TLastChange::Push || fUndo.empty()) return;
    fUndo.pop_back();
    if (fDisplaced) fUndo.insert(fUndo.begin(), std::move(*fDisplaced));
    fRedo = std::move(fRedoBeforePush);
    ForgetLastChange();
}

QString TUndoHistory::UndoLabel() const {
    return fUndo.empty() ? QString() : fUndo.back().Label;
}

QString TUndoHistory::RedoLabel() const {
    return fRedo.empty() ? QString() : fRedo.back().Label;
}

std::optional<TUndoEntry> TUndoHistory::Take(std::vector<TUndoEntry>& From,
                                             std::vector<TUndoEntry>& To, QByteArray Current) {
    if (From.empty()) return std::nullopt;
    TUndoEntry taken = std::move(From.back());
    From.pop_back();
    // Every step on either stack entered through Push, which keeps their sum within
    // kMaxSteps, so nothing needs dropping here (and a failed restore can undo this exactly).
    To.push_back(TUndoEntry{taken.Label, std::move(Current)});
    return taken;
}

std::optional<TUndoEntry> TUndoHistory::TakeUndo(QByteArray Current) {
    ForgetLastChange();
    std::optional<TUndoEntry> taken = Take(fUndo, fRedo, std::move(Current));
    if (taken) fLastChange = TLastChange::Undo;
    return taken;
}

std::optional<TUndoEntry> TUndoHistory::TakeRedo(QByteArray Current) {
    ForgetLastChange();
    std::optional<TUndoEntry> taken = Take(fRedo, fUndo, std::move(Current));
    if (taken) fLastChange = TLastChange::Redo;
    return taken;
}

void TUndoHistory::RestoreTaken(TUndoEntry Taken, TLastChange Direction,
                                std::vector<TUndoEntry>& Back, std::vector<TUndoEntry>& Other) {
    if (fLastChange == Direction && !Other.empty()) Other.pop_back();
    ForgetLastChange();
    Back.push_back(std::move(Taken));
    // Only a misplaced call can overfill the stack; right after the take it has room.
    if (Back.size() > size_t(kMaxSteps)) Back.erase(Back.begin());
}

void TUndoHistory::RestoreTakenUndo(TUndoEntry Taken) {
    RestoreTaken(std::move(Taken), TLastChange::Undo, fUndo, fRedo);
}

void TUndoHistory::RestoreTakenRedo(TUndoEntry Taken) {
    RestoreTaken(std::move(Taken), TLastChange::Redo, fRedo, fUndo);
}

void TUndoHistory::Clear() {
    fUndo.clear();
    fRedo.clear();
    fLock = 0;
    ForgetLastChange();
}

void TUndoHistory::ForgetLastChange() {
    fLastChange = TLastChange::None;
    fRedoBeforePush.clear();
    fDisplaced.reset();
}
