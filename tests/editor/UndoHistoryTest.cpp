// Undo snapshots of a plan window and the undo/redo stacks: what a snapshot brings back, the
// views it may restore, damaged snapshots, and walking the history both ways.

#include "editor/UndoHistory.h"

#include "editor/Selection.h"
#include "model/GraphLeiste.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/PlanHost.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The document record, as a plan file holds it.
QByteArray PlanBytes(const TPlanDocument& Plan) {
    return Written([&](TWriter& w) { Plan.WriteData(w); });
}

std::unique_ptr<TShape> Rect(double x1, double y1, double x2, double y2) {
    auto shape = std::make_unique<TShape>();
    shape->SetClosed(true);
    shape->SetOutline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
    return shape;
}

std::unique_ptr<TGraphPaneel> Board(TShape& Area, double x, double y, double Length) {
    return std::make_unique<TGraphPaneel>(&Area, nullptr, QStringLiteral("D1"), ptPaneel,
                                          TVektor(x, y, Length, 0), TVektor(0, 0, 0, 14.5),
                                          QStringLiteral("laerche.jpg"), RGBColor(0, 160, 0));
}

std::unique_ptr<TGraphText> TextBox(const QString& Text, double x, double y) {
    auto box = std::make_unique<TGraphText>();
    box->SetBox(x, y, x + 120, y + 40);
    box->Text = Text;
    box->FontHeight = 18;
    return box;
}

std::unique_ptr<TGraphModule> Module(double x, double y) {
    auto module = std::make_unique<TGraphModule>(nullptr, nullptr, QStringLiteral("Pflanzkübel"));
    module->Origin = {x, y};
    TElementDrawItem square = TGraphModule::CreateDrawItem(diPolygon, 4);
    square.Points = {{x, y}, {x + 50, y}, {x + 50, y + 50}, {x, y + 50}};
    module->DrawItemList.push_back(square);
    auto element =
        std::make_unique<TGraphPaneel>(nullptr, module.get(), QStringLiteral("D1"), ptPaneel,
                                       TVektor(x, y, 50, 0), TVektor(0, 0, 0, 14.5), QString(), 0);
    module->ChildElements.push_back(std::move(element));
    return module;
}

// Counts what a plan tells its window.
class TCountingHost : public IPlanHost {
public:
    int Calls = 0;
    void ClearSelections() override { ++Calls; }
    void SelectShape(TShape*) override { ++Calls; }
    void SummenChanged() override { ++Calls; }
    void ClearOfferGrid() override { ++Calls; }
};

// Everything a plan file holds: three areas (the first laid in two layers with a pattern, a
// substructure with battens and a strip), text boxes of both lists, a free module, customer
// data, the comment and an offer row.
class UndoSnapshot : public ::testing::Test {
protected:
    TEngineContext Context;
    std::unique_ptr<TPlanDocument> Plan = std::make_unique<TPlanDocument>();

    void SetUp() override {
        TPlanDocument& plan = *Plan;
        plan.Comment.SetText(QStringLiteral("Terrasse Süd"));
        plan.SetZoomIndex(4);
        auto laid = Rect(0, 0, 400, 300);
        laid->ArtikelNr.SetText("D1");
        laid->SetVerlegeRichtung(TVektor(0, 0, 1, 0));
        laid->Layer(0).push_back(Board(*laid, 0, 0, 400));
        laid->Layer(0).push_back(Board(*laid, 0, 14.5, 400));
        laid->SetPatternGenerator(0, Context.PatternPrototypes[2]->Clone());
        laid->AddLayer();
        laid->Layer(1).push_back(Module(100, 100));
        laid->SetLattenArtikelNr("UK 45x70");
        laid->SetLattenGenerator(Context.LattenGeneratorList[2]->Clone());
        laid->SetVerlattungsRichtung(TVektor(0, 0, 0, 1));
        plan.AppendShape(std::move(laid));
        plan.AppendShape(Rect(500, 0, 700, 200));
        plan.AppendShape(Rect(100, 100, 200, 200)); // cuts a hole into the first
        plan.UpdateShapes();
        // After the update, which discards battens and rebuilds strips.
        TShape& first = *plan.Shapes()[0];
        first.AddVerlattung("UK 45x70", {TVektor(10, 0, 0, 300), TVektor(60, 0, 0, 300)});
        TGraphicObjectList strips;
        strips.push_back(std::make_unique<TGraphLeiste>(&first, nullptr, QStringLiteral("L1"),
                                                        TVektor(0, 2, 400, 0), QString(), 0));
        first.SetVerleistung(std::move(strips));

        plan.TextList.push_back(TextBox(QStringLiteral("Stufe außen"), 50, 350));
        plan.TextListUK.push_back(TextBox(QStringLiteral("Lattenabstand 50"), 450, 350));
        plan.CommonModulList.push_back(Module(800, 50));
        plan.Kunde.Name = "Müller";
        plan.Kunde.Ort = "Köln";
        plan.Kunde.Bearbeiter = "Weiß";
        plan.Kunde.Kommission = "4711";
        TUserAngebotsItem row;
        row.Bezeichnung.SetText("Montage");
        row.Menge.SetText("1");
        plan.UserAngebotsList.push_back(row);
    }

    TSelection Selected(const std::vector<int>& Indices) const {
        TSelection selection;
        for (int i : Indices)
            selection.Shapes.push_back(Plan->Shapes()[static_cast<size_t>(i)].get());
        return selection;
    }
    static TViewState View(TPlanView View, int Layer) {
        TViewState state;
        state.View = View;
        state.SelectedLayer = Layer;
        return state;
    }
};

TEST_F(UndoSnapshot, RestoresThePlanTheSelectionAndTheViewInANewDocument) {
    const QByteArray before = PlanBytes(*Plan);
    ASSERT_EQ(Plan->Shapes()[0]->LayerCount(), 2);
    const QByteArray snapshot = TakeUndoSnapshot(*Plan, Selected({0}), View(TPlanView::Layer, 1));
    // The snapshot stands alone: nothing of the old plan may be reached from the new one.
    Plan.reset();

    TCountingHost host;
    std::optional<TUndoRestore> restored = RestoreUndoSnapshot(snapshot, Context, &host);
    ASSERT_TRUE(restored.has_value());
    TPlanDocument& plan = *restored->Plan;
    EXPECT_EQ(PlanBytes(plan), before);
    EXPECT_EQ(&plan.Host(), &host);
    // Nothing was told to the window while the plan was not yet its own.
    EXPECT_EQ(host.Calls, 0);
    EXPECT_TRUE(plan.Modified);
    EXPECT_TRUE(plan.FileName.isEmpty());

    ASSERT_EQ(plan.Shapes().size(), 3u);
    const TShape& laid = *plan.Shapes()[0];
    ASSERT_EQ(restored->SelectedShapes, std::vector<TShape*>{plan.Shapes()[0].get()});
    EXPECT_EQ(restored->View, TPlanView::Layer);
    EXPECT_EQ(restored->SelectedLayer, 1);
    // Completed as a loaded plan: effective outlines with the hole, and the totals.
    EXPECT_EQ(laid.VPolygon().num_contours(), 2);
    EXPECT_NEAR(laid.Flaeche(), 12.0 - 1.0, 1e-9);
    EXPECT_NEAR(plan.Totals().Flaeche, 11.0, 1e-9); // laid areas only
    for (const auto& layer : laid.Layers())
        for (const auto& object : layer)
            EXPECT_EQ(object->ParentShape, &laid);
    ASSERT_EQ(laid.Layer(0).size(), 2u);
    EXPECT_NE(laid.GetPatternGenerator(0), nullptr);
    EXPECT_NE(laid.LattenGenerator(), nullptr);
    ASSERT_EQ(laid.VerlattungColl().size(), 1u);
    EXPECT_EQ(laid.VerlattungColl()[0].Vektoren.size(), 2u);
    EXPECT_EQ(plan.TextList.size(), 1u);
    EXPECT_EQ(plan.TextListUK.size(), 1u);
    EXPECT_EQ(plan.CommonModulList.size(), 1u);
    EXPECT_EQ(plan.Kunde.Name, QStringLiteral("Müller"));
}

// Selections and views as stored, and what the window is given: only views it has a tab for.
TEST_F(UndoSnapshot, RestoresOnlyViewsTheWindowCanShow) {
    constexpr int kUnknownView = 7;
    const struct {
        const char* Name;
        std::vector<int> Selected;
        int View;
        int Layer;
        std::vector<int> ExpectedSelection;
        TPlanView ExpectedView;
        int ExpectedLayer;
    } cases[] = {
        {"layer of the one area", {1}, 3, 0, {1}, TPlanView::Layer, 0},
        {"layer view of two areas", {0, 1}, 3, 1, {0, 1}, TPlanView::Overall, 0},
        {"layer view of no area", {}, 3, 0, {}, TPlanView::Overall, 0},
        {"layer the area lacks", {1}, 3, 1, {1}, TPlanView::Overall, 0},
        {"negative layer", {0}, 3, -1, {0}, TPlanView::Overall, 0},
        {"substructure, selection order kept", {2, 0}, 2, 0, {2, 0}, TPlanView::Substructure, 0},
        {"edge strips", {0}, 5, 0, {0}, TPlanView::EdgeStrips, 0},
        {"overall", {0, 2}, 4, 0, {0, 2}, TPlanView::Overall, 0},
        {"unknown view", {0}, kUnknownView, 1, {0}, TPlanView::Overall, 0},
        // Written by hand below: indices the plan does not have, and one twice.
        {"indices out of range", {9, -1, 2, 2, 3}, 2, 0, {2}, TPlanView::Substructure, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The layout of a snapshot: the document record, the index list, view and layer.
        const QByteArray snapshot = qCompress(PlanBytes(*Plan) + Written([&](TWriter& w) {
                                                  w.WriteListBegin();
                                                  for (int i : c.Selected)
                                                      w.WriteInteger(i);
                                                  w.WriteListEnd();
                                                  w.WriteInteger(c.View);
                                                  w.WriteInteger(c.Layer);
                                              }));
        // Where the stored indices are the plan's, the snapshot is exactly that layout.
        if (c.Selected == c.ExpectedSelection) {
            EXPECT_EQ(snapshot, TakeUndoSnapshot(*Plan, Selected(c.Selected),
                                                 View(static_cast<TPlanView>(c.View), c.Layer)));
        }
        std::optional<TUndoRestore> restored = RestoreUndoSnapshot(snapshot, Context, nullptr);
        ASSERT_TRUE(restored.has_value());
        std::vector<TShape*> expected;
        for (int i : c.ExpectedSelection)
            expected.push_back(restored->Plan->Shapes()[static_cast<size_t>(i)].get());
        EXPECT_EQ(restored->SelectedShapes, expected);
        EXPECT_EQ(restored->View, c.ExpectedView);
        EXPECT_EQ(restored->SelectedLayer, c.ExpectedLayer);
    }
}

// A snapshot that cannot be read changes nothing: no plan, the host untold, the step kept.
TEST_F(UndoSnapshot, DamagedSnapshotRestoresNothingAndTheHistoryKeepsEveryStep) {
    const QByteArray record = PlanBytes(*Plan);
    const QByteArray tail = Written([](TWriter& w) {
        w.WriteListBegin();
        w.WriteInteger(0);
        w.WriteListEnd();
        w.WriteInteger(4);
        w.WriteInteger(0);
    });
    const struct {
        const char* Name;
        QByteArray Snapshot;
    } cases[] = {
        {"empty", QByteArray()},
        {"not compressed", record + tail},
        {"compressed data cut short", qCompress(record + tail).chopped(5)},
        {"document cut short", qCompress(record.left(record.size() / 2))},
        {"no selection, view and layer", qCompress(record)},
        {"no layer", qCompress(record + tail.chopped(2))},
        {"bytes behind the layer", qCompress(record + tail + QByteArray(1, '\0'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCountingHost host;
        EXPECT_FALSE(RestoreUndoSnapshot(c.Snapshot, Context, &host).has_value());
        EXPECT_EQ(host.Calls, 0);

        // Undo of the damaged step fails: both stacks as before.
        const QByteArray good = qCompress(record + tail);
        TUndoHistory history;
        history.Push({QStringLiteral("Fläche hinzufügen"), good});
        history.Push({QStringLiteral("Fläche verschieben"), c.Snapshot});
        std::optional<TUndoEntry> taken = history.TakeUndo(good);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(history.RedoLabel(), QStringLiteral("Fläche verschieben"));
        ASSERT_FALSE(RestoreUndoSnapshot(taken->Snapshot, Context, &host).has_value());
        history.RestoreTakenUndo(std::move(*taken));
        EXPECT_EQ(history.UndoCount(), 2);
        EXPECT_EQ(history.RedoCount(), 0);
        EXPECT_EQ(history.UndoLabel(), QStringLiteral("Fläche verschieben"));
        taken = history.TakeUndo(good);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->Snapshot, c.Snapshot);

        // The mirror image: the state an undo left behind cannot be read for redo.
        history.Clear();
        history.Push({QStringLiteral("Text löschen"), good});
        ASSERT_TRUE(history.TakeUndo(c.Snapshot).has_value());
        taken = history.TakeRedo(good);
        ASSERT_TRUE(taken.has_value());
        ASSERT_FALSE(RestoreUndoSnapshot(taken->Snapshot, Context, &host).has_value());
        history.RestoreTakenRedo(std::move(*taken));
        EXPECT_EQ(history.UndoCount(), 0);
        EXPECT_EQ(history.RedoCount(), 1);
        taken = history.TakeRedo(good);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->Label, QStringLiteral("Text löschen"));
        EXPECT_EQ(taken->Snapshot, c.Snapshot);
        EXPECT_EQ(host.Calls, 0);
    }
}

QString Label(int Step) {
    return QStringLiteral("Schritt %1").arg(Step);
}
QByteArray State(int Step) {
    return QByteArray("Stand ") + QByteArray::number(Step);
}

// State(i) is the plan before step i; step i leaves State(i + 1).
TEST(UndoHistory, KeepsTheNewestStepsAndWalksToTheStartAndBack) {
    TUndoHistory history;
    constexpr int kLast = TUndoHistory::kMaxSteps + 20; // steps pushed
    constexpr int kFirstKept = kLast - TUndoHistory::kMaxSteps + 1;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.TakeUndo(State(0)).has_value());
    EXPECT_EQ(history.RedoCount(), 0);
    for (int step = 1; step <= kLast; ++step)
        history.Push({Label(step), State(step)});
    ASSERT_EQ(history.UndoCount(), TUndoHistory::kMaxSteps);
    EXPECT_EQ(history.UndoLabel(), Label(kLast));
    EXPECT_TRUE(history.RedoLabel().isEmpty());

    for (int step = kLast; step >= kFirstKept; --step) {
        std::optional<TUndoEntry> taken = history.TakeUndo(State(step + 1));
        ASSERT_TRUE(taken.has_value()) << step;
        EXPECT_EQ(taken->Label, Label(step));
        EXPECT_EQ(taken->Snapshot, State(step));
        EXPECT_EQ(history.RedoLabel(), Label(step));
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.UndoLabel().isEmpty());
    EXPECT_FALSE(history.TakeUndo(State(kFirstKept)).has_value());
    EXPECT_EQ(history.RedoCount(), TUndoHistory::kMaxSteps);

    for (int step = kFirstKept; step <= kLast; ++step) {
        std::optional<TUndoEntry> taken = history.TakeRedo(State(step));
        ASSERT_TRUE(taken.has_value()) << step;
        EXPECT_EQ(taken->Label, Label(step));
        EXPECT_EQ(taken->Snapshot, State(step + 1));
        EXPECT_EQ(history.UndoLabel(), Label(step));
    }
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.TakeRedo(State(kLast + 1)).has_value());
    EXPECT_EQ(history.UndoCount(), TUndoHistory::kMaxSteps);

    // Undo again from the end, then a new step: what could be redone is gone.
    ASSERT_TRUE(history.TakeUndo(State(kLast + 1)).has_value());
    ASSERT_TRUE(history.TakeUndo(State(kLast)).has_value());
    EXPECT_EQ(history.RedoCount(), 2);
    history.Push({QStringLiteral("Text löschen"), State(kLast - 1)});
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoCount(), TUndoHistory::kMaxSteps - 1);
    EXPECT_EQ(history.UndoLabel(), QStringLiteral("Text löschen"));
}

// The labels of the undo stack, oldest first, and of the redo stack, as the user reaches them.
QStringList Labels(TUndoHistory History) {
    QStringList labels;
    while (std::optional<TUndoEntry> taken = History.TakeUndo({}))
        labels.prepend(taken->Label);
    labels << QStringLiteral("|");
    for (int i = labels.size() - 1; i-- > 0;)
        History.TakeRedo({});
    while (std::optional<TUndoEntry> taken = History.TakeRedo({}))
        labels << taken->Label;
    return labels;
}

// A command that changed nothing drops its step again: the history is as before the push.
TEST(UndoHistory, DroppingTheStepOfAChangeThatDidNotHappenLosesNothing) {
    TUndoHistory history;
    for (int step = 1; step <= 3; ++step)
        history.Push({Label(step), State(step)});
    ASSERT_TRUE(history.TakeUndo(State(4)).has_value());
    const QStringList before = Labels(history);
    history.Push({QStringLiteral("Einfügen"), State(3)});
    EXPECT_FALSE(history.CanRedo());
    history.DropNewest();
    EXPECT_EQ(Labels(history), before);
    std::optional<TUndoEntry> redo = history.TakeRedo(State(3));
    ASSERT_TRUE(redo.has_value());
    EXPECT_EQ(redo->Snapshot, State(4));

    // A full history gets its oldest step back.
    history.Clear();
    for (int step = 1; step <= TUndoHistory::kMaxSteps; ++step)
        history.Push({Label(step), State(step)});
    history.Push({QStringLiteral("Einfügen"), State(TUndoHistory::kMaxSteps + 1)});
    EXPECT_EQ(history.UndoCount(), TUndoHistory::kMaxSteps);
    history.DropNewest();
    EXPECT_EQ(history.UndoCount(), TUndoHistory::kMaxSteps);
    EXPECT_EQ(history.UndoLabel(), Label(TUndoHistory::kMaxSteps));
    EXPECT_EQ(Labels(history).front(), Label(1));

    // Only the step of the last push, and never while locked: the newest step is another's.
    history.Clear();
    history.Push({Label(1), State(1)});
    history.Push({Label(2), State(2)});
    ASSERT_TRUE(history.TakeUndo(State(3)).has_value());
    history.DropNewest(); // after an undo
    history.Lock();
    history.Push({Label(3), State(3)});
    history.DropNewest(); // while locked
    history.Unlock();
    history.DropNewest(); // the push was ignored
    EXPECT_EQ(Labels(history), QStringList({Label(1), QStringLiteral("|"), Label(2)}));
}

TEST(UndoHistory, LockSuppressesStepsUntilEveryLockIsReleased) {
    TUndoHistory history;
    history.Push({Label(1), State(1)});
    history.Lock();
    history.Lock();
    history.Push({Label(2), State(2)});
    history.Unlock();
    history.Push({Label(3), State(3)});
    EXPECT_TRUE(history.Locked());
    EXPECT_EQ(history.UndoCount(), 1);
    history.Unlock();
    history.Unlock(); // never below zero: one Lock locks again
    history.Push({Label(4), State(4)});
    EXPECT_EQ(history.UndoCount(), 2);
    history.Lock();
    EXPECT_TRUE(history.Locked());

    // Undo and redo work while locked; Clear empties both stacks and releases the lock.
    ASSERT_TRUE(history.TakeUndo(State(5)).has_value());
    EXPECT_EQ(history.RedoCount(), 1);
    history.Clear();
    EXPECT_FALSE(history.Locked());
    EXPECT_EQ(history.UndoCount() + history.RedoCount(), 0);
    history.Push({Label(5), State(5)});
    EXPECT_EQ(history.UndoCount(), 1);
}

} // namespace
