// Laying large areas: pattern generation with the removal of far boards, every built-in pattern
// with the boards it makes per board kept, the tongue length of the result, and a scripted
// pattern of three layers.

#include "catalogue/Paneele.h"
#include "geometry/Vektors.h"
#include "laying/ComplexPattern.h"
#include "laying/CompositePatterns.h"
#include "laying/LayingContext.h"
#include "laying/OffsetPatterns.h"
#include "laying/PlanLaying.h"
#include "laying/SimplePatterns.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <tuple>

namespace {

struct TLaidArea {
    std::unique_ptr<TPlanDocument> Plan;
    TShape* Area = nullptr;
};

// A width x height rectangle (cm) whose layer 0 lays the pattern with a W x L board of the
// type, in the direction at that angle from the corner (0, 0).
TLaidArea PrepareArea(const TPatternGenerator& Pattern, std::int32_t Typ, double W, double L,
                      double Width, double Height, double Degrees) {
    TLaidArea laid{std::make_unique<TPlanDocument>(), nullptr};
    auto shape = std::make_unique<TShape>();
    for (const Tgpc_vertex& v : {Tgpc_vertex{0, 0}, Tgpc_vertex{Width, 0},
                                 Tgpc_vertex{Width, Height}, Tgpc_vertex{0, Height}})
        shape->AddVertex(v);
    laid.Plan->AddShape(std::move(shape));
    laid.Plan->UpdateShapes();
    laid.Area = laid.Plan->Shapes().front().get();

    std::unique_ptr<TPatternGenerator> generator = Pattern.Clone();
    generator->Product->Typ = Typ;
    generator->Product->VBreite = W;
    generator->Product->VLaenge = L;
    laid.Area->SetPatternGenerator(0, std::move(generator));
    const double a = Degrees * std::numbers::pi / 180;
    SetVerlegeRichtungEntlang(*laid.Area, TVektor(0, 0, 100 * std::cos(a), 100 * std::sin(a)), 0,
                              0);
    return laid;
}

// Lays the area again and again. per_kept: boards made for every board kept.
void Lay(benchmark::State& State, TLaidArea Laid) {
    // The single piece adds to its layer; emptied first, every laying makes the same piece.
    const bool adds = dynamic_cast<TSinglePanelGen*>(PatternGenerator(*Laid.Area, 0)) != nullptr;
    TLayerLaying result;
    for (auto _ : State) {
        if (adds) Laid.Area->Layer(0).clear();
        result = LayShapeLayer(*Laid.Area, 0, TLayingTrigger::User);
        benchmark::DoNotOptimize(result);
    }
    if (!result.Laid) State.SkipWithError("area not laid");
    State.counters["generated"] = result.Generated;
    State.counters["kept"] = result.Kept;
    State.counters["per_kept"] = result.Kept > 0 ? double(result.Generated) / result.Kept : 0;
    State.counters["boards/s"] =
        benchmark::Counter(result.Generated, benchmark::Counter::kIsIterationInvariantRate);
    // For comparison, once and untimed: the whole pattern frame, as laying made it before it
    // made only the boards near the area.
    TPatternGenerator& pattern = *PatternGenerator(*Laid.Area, 0);
    pattern.CullFarBoards = false;
    if (adds) Laid.Area->Layer(0).clear();
    const TLayerLaying whole = LayShapeLayer(*Laid.Area, 0, TLayingTrigger::User);
    pattern.CullFarBoards = true;
    // -1: the frame holds more boards than one area may get.
    State.counters["frame_per_kept"] = !whole.Laid      ? -1
                                       : whole.Kept > 0 ? double(whole.Generated) / whole.Kept
                                                        : 0;
}

// Every built-in pattern on 40 m x 30 m at 30°, with an article of its kind: how many boards it
// makes for those laying keeps.
template <typename T>
std::unique_ptr<TPatternGenerator> Make() {
    return std::make_unique<T>();
}

void BM_LayPattern40x30(benchmark::State& State, std::unique_ptr<TPatternGenerator> (*Pattern)(),
                        std::int32_t Typ, double W, double L) {
    Lay(State, PrepareArea(*Pattern(), Typ, W, L, 4000, 3000, 30));
}
BENCHMARK_CAPTURE(BM_LayPattern40x30, Profilholz, &Make<TProfilHolzGen>, ptProfilholz, 9.6, 300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, Einzelstueck, &Make<TSinglePanelGen>, ptPaneel, 14.5, 400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, OhneVersatz, &Make<TVersatzGen>, ptPaneel, 14.5, 400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, HalberVersatz, &Make<THalbVersatzGen>, ptPaneel, 14.5, 400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, DrittelVersatz, &Make<TDrittelVersatzGen>, ptPaneel, 14.5,
                  400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, ViertelVersatz, &Make<TViertelVersatzGen>, ptPaneel, 14.5,
                  400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, Laengenversatz, &Make<TLaengenVersatzGen>, ptPaneel, 14.5,
                  400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, Winkelversatz, &Make<TWinkelVersatzGen>, ptPaneel, 14.5, 400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, Verzahnen, &Make<TVerzahnGen>, ptPaneel, 14.5, 400)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, Parkett, &Make<TParkettGen>, ptParkett, 18, 220)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, Fischgraet, &Make<TFischgraetGen>, ptPaneel, 7, 50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LayPattern40x30, Wuerfelversatz, &Make<TWuerfelVersatzGen>, ptPaneel, 10, 40)
    ->Unit(benchmark::kMillisecond);

// 40 m x 30 m, Bangkirai-sized boards 14.5 x 400 in half offset at 30°.
void BM_LayHalfOffset40x30(benchmark::State& State) {
    Lay(State, PrepareArea(THalbVersatzGen(), ptPaneel, 14.5, 400, 4000, 3000, 30));
}
BENCHMARK(BM_LayHalfOffset40x30)->Unit(benchmark::kMillisecond);

// 10 m x 10 m herringbone of 7 x 50 parquet staves (herringbone lays type 1 articles).
void BM_LayHerringbone10x10(benchmark::State& State) {
    Lay(State, PrepareArea(TFischgraetGen(), ptPaneel, 7, 50, 1000, 1000, 0));
}
BENCHMARK(BM_LayHerringbone10x10)->Unit(benchmark::kMillisecond);

// The tongue length of the laid 40 m x 30 m area alone.
void BM_TongueLength40x30(benchmark::State& State) {
    TLaidArea laid = PrepareArea(THalbVersatzGen(), ptPaneel, 14.5, 400, 4000, 3000, 30);
    const TLayerLaying result = LayShapeLayer(*laid.Area, 0, TLayingTrigger::User);
    for (auto _ : State) {
        BerechneSpiegelFedern(*laid.Area);
        benchmark::DoNotOptimize(laid.Area->SpiegelFederLaenge());
    }
    State.counters["kept"] = result.Kept;
    State.counters["tongue_m"] = laid.Area->SpiegelFederLaenge() / 100;
}
BENCHMARK(BM_TongueLength40x30)->Unit(benchmark::kMillisecond);

// A script of three layers on 20 m x 20 m at 30°: decking boards 14.5 x 400 in half offset
// (two per tile), 7 x 50 staves in pairs every 60 x 60 cm, a 20 x 20 tile every metre.
// generated counts what the script placed in all three layers, kept what stayed in them.
void BM_LayScript3Layers20x20(benchmark::State& State) {
    QTemporaryDir data;
    TLayingContext context;
    context.Settings.SetDataFolder(data.path());
    context.Settings.SetShippedData(data.filePath(QStringLiteral("keine")));
    context.Settings.WorkOutFolders();
    context.Catalogue.AddGroup(std::make_unique<TProductGroup>(QStringLiteral("Dielen")));
    for (const auto& [number, w, l] :
         {std::tuple{"B", 14.5, 400.0}, std::tuple{"K", 7.0, 50.0}, std::tuple{"F", 20.0, 20.0}}) {
        auto board = std::make_unique<TPaneele>();
        board->ArtikelNr.SetText(QString::fromLatin1(number));
        board->Typ = ptPaneel;
        board->VBreite = w;
        board->VLaenge = l;
        context.Catalogue.Group(0)->Products.Add(std::move(board));
    }
    const QString folder = context.Settings.Folders().PatternPath + QStringLiteral("/Bench");
    QDir().mkpath(folder);
    QFile script(folder + QStringLiteral("/Drei.ini"));
    if (!script.open(QIODevice::WriteOnly)) return State.SkipWithError("script not written");
    script.write("[Header]\nAnzahlLayer=3\nAnzahlArtikel=5\n"
                 "[Layer1]\ndx=400\ndy=29\n[Layer2]\ndx=60\ndy=60\n[Layer3]\ndx=100\ndy=100\n"
                 "[Artikel1]\nNr=B\n[Artikel2]\nNr=B\nx=200\ny=14.5\n"
                 "[Artikel3]\nNr=K\nLayer=2\n[Artikel4]\nNr=K\nLayer=2\nx=7\ny=50\nr=270\n"
                 "[Artikel5]\nNr=F\nLayer=3\nx=40\ny=40\n");
    script.close();
    auto pattern = std::make_unique<TComplexPatternGen>(&context);
    pattern->SetScript(QStringLiteral("Bench\\Drei"));
    TLaidArea laid = PrepareArea(*pattern, ptPaneel, 14.5, 400, 2000, 2000, 30);
    TLayerLaying result;
    std::size_t kept = 0, generated = 0;
    for (auto _ : State) {
        result = LayShapeLayer(*laid.Area, 0, TLayingTrigger::User);
        benchmark::DoNotOptimize(result);
    }
    if (!result.Laid) State.SkipWithError("area not laid");
    for (int i = 0; i < laid.Area->LayerCount(); ++i)
        kept += laid.Area->Layer(i).size();
    // Layers 2 and 3 keep all the script placed there; layer 1 is thinned out.
    generated = static_cast<std::size_t>(result.Generated) + kept - laid.Area->Layer(0).size();
    State.counters["layers"] = laid.Area->LayerCount();
    State.counters["generated"] = static_cast<double>(generated);
    State.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_LayScript3Layers20x20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
