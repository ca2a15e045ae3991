// One undo step of a large plan: an area of 10 000 boards written into a snapshot (what every
// edit costs before it starts) and read back into a new document (what undo costs), with the
// snapshot's size as a counter (what 200 steps of it keep in memory at most).

#include "editor/UndoHistory.h"

#include "editor/Selection.h"
#include "editor/ViewState.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The area holds 100 rows of 100 boards, 10 000 in all, each 16 long and 10 wide, so it measures
// 1600 x 1000.
constexpr int kRows = 100;
constexpr int kColumns = 100;
constexpr double kBoardLength = 16;
constexpr double kBoardWidth = 10;

// Built once on the first call and kept in a function-local static, so both benchmarks share one
// plan and its construction is never timed.
TPlanDocument& Plan() {
    static const std::unique_ptr<TPlanDocument> plan = [] {
        auto made = std::make_unique<TPlanDocument>();
        auto shape = std::make_unique<TShape>();
        const double width = kColumns * kBoardLength;
        const double height = kRows * kBoardWidth;
        for (const Tgpc_vertex& v : {Tgpc_vertex{0, 0}, Tgpc_vertex{width, 0},
                                     Tgpc_vertex{width, height}, Tgpc_vertex{0, height}})
            shape->AddVertex(v);
        made->AddShape(std::move(shape));
        made->UpdateShapes();
        TShape* area = made->Shapes().front().get();
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                // Odd rows are shifted by half a board length; for example, row 1, column 0 starts
                // at x = 8, y = 10.
                const double x = column * kBoardLength + (row % 2) * kBoardLength / 2;
                const double y = row * kBoardWidth;
                area->Layer(0).push_back(std::make_unique<TGraphPaneel>(
                    area, nullptr, QStringLiteral("D16"), 1, TVektor(x, y, x + kBoardLength, y),
                    TVektor(0, 0, 0, kBoardWidth), QStringLiteral("D16.jpg"),
                    RGBColor(176, 128, 80)));
            }
        return made;
    }();
    return *plan;
}

void TakeSnapshot(benchmark::State& State) {
    TSelection selection;
    // The snapshot records the single area as selected.
    selection.Shapes = {Plan().Shapes().front().get()};
    const TViewState view;
    QByteArray snapshot;
    for (auto _ : State) {
        // Reassigned on every iteration; the last snapshot is kept for the size counter.
        snapshot = TakeUndoSnapshot(Plan(), selection, view);
        benchmark::DoNotOptimize(snapshot.data());
    }
    State.counters["snapshot_kB"] = double(snapshot.size()) / 1024;
}
BENCHMARK(TakeSnapshot)->Unit(benchmark::kMillisecond);

void RestoreSnapshot(benchmark::State& State) {
    TEngineContext context;
    TSelection selection;
    // Taken once with an empty selection before the loop, so only reading it back is timed.
    const QByteArray snapshot = TakeUndoSnapshot(Plan(), selection, TViewState());
    for (auto _ : State) {
        std::optional<TUndoRestore> restored = RestoreUndoSnapshot(snapshot, context, nullptr);
        // Marks the run as failed instead of timing a restore that yields nothing.
        if (!restored) State.SkipWithError("snapshot unreadable");
        benchmark::DoNotOptimize(restored);
    }
}
BENCHMARK(RestoreSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the environment already names one, so the QGuiApplication
    // can start without a display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any argument the benchmark library does not know ends the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
