// Drawing a plan: one area of 10 000 boards painted whole into a 1600 x 1000 picture at 25 %
// and 100 %, against a bare fill of the same board polygons and against copying a finished
// picture (the repaint of a plan window whose drawing is cached).

#include "editor/PlanPainter.h"

#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr QSize kPicture(1600, 1000);
// 100 rows of 100 boards of 16 x 10 cm, every other row shifted by half a board, on an area of
// 16 m x 10 m: the area fills the picture at 100 %; the shifted rows run over its edge.
constexpr int kRows = 100;
constexpr int kColumns = 100;
constexpr double kBoardLength = 16;
constexpr double kBoardWidth = 10;
constexpr TColor kBoardColor = RGBColor(176, 128, 80);

struct TBenchPlan {
    TPlanDocument Plan;
    TShape* Area = nullptr;
    std::vector<QPolygon> Boards; // the boards as the canvas gets them
};

const TBenchPlan& Plan() {
    static const std::unique_ptr<TBenchPlan> plan = [] {
        auto made = std::make_unique<TBenchPlan>();
        auto shape = std::make_unique<TShape>();
        const double width = kColumns * kBoardLength;
        const double height = kRows * kBoardWidth;
        for (const Tgpc_vertex& v : {Tgpc_vertex{0, 0}, Tgpc_vertex{width, 0},
                                     Tgpc_vertex{width, height}, Tgpc_vertex{0, height}})
            shape->AddVertex(v);
        made->Plan.AddShape(std::move(shape));
        made->Plan.UpdateShapes();
        made->Area = made->Plan.Shapes().front().get();
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const double x = column * kBoardLength + (row % 2) * kBoardLength / 2;
                const double y = row * kBoardWidth;
                auto board = std::make_unique<TGraphPaneel>(
                    made->Area, nullptr, QStringLiteral("D16"), 1,
                    TVektor(x, y, x + kBoardLength, y), TVektor(0, 0, 0, kBoardWidth),
                    QStringLiteral("D16.jpg"), kBoardColor);
                QPolygon polygon;
                for (int i = 0; i < 4; ++i)
                    polygon << QPoint(int(board->P(i).x), int(board->P(i).y));
                made->Boards.push_back(polygon);
                made->Area->Layer(0).push_back(std::move(board));
            }
        return made;
    }();
    return *plan;
}

TPaintRequest Request(int ZoomIndex) {
    TPaintRequest request;
    request.Plan = &Plan().Plan;
    request.State.ZoomIndex = ZoomIndex;
    // Boards in their colour: the picture source is the program's, not the painter's.
    request.PicturesAvailable = false;
    request.ClipBox = QRect(QPoint(0, 0), QSize(int(request.State.Pixels(kPicture.width())),
                                                int(request.State.Pixels(kPicture.height()))));
    return request;
}

void MapLikeTheWindow(QPainter& Painter, int ZoomIndex) {
    TViewState state;
    state.ZoomIndex = ZoomIndex;
    const double scale = double(state.ZoomDiv()) / state.ZoomMul();
    Painter.scale(scale, scale);
}

void PaintWhole(QImage& Image, int ZoomIndex) {
    QPainter painter(&Image);
    MapLikeTheWindow(painter, ZoomIndex);
    TCanvas canvas(painter);
    PaintPlan(canvas, Request(ZoomIndex));
}

// The least a paint of the boards can cost: their polygons, made beforehand, filled and
// outlined with one pen and brush.
void FillBare(QImage& Image, int ZoomIndex) {
    QPainter painter(&Image);
    MapLikeTheWindow(painter, ZoomIndex);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(kPicture) * 4), Qt::white);
    QPen pen(ToQColor(kDarkGrey));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(ToQColor(kBoardColor));
    for (const QPolygon& board : Plan().Boards)
        painter.drawPolygon(board, Qt::OddEvenFill);
}

template <class F>
double Seconds(F&& Action, int Times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Times; ++i)
        Action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// range(0): the zoom index (0 = 25 %, 3 = 100 %).
void BM_PaintPlan(benchmark::State& State) {
    const int zoom = int(State.range(0));
    QImage image(kPicture, QImage::Format_RGB32);
    Plan();
    for (auto _ : State) {
        PaintWhole(image, zoom);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The ratio to the bare fill, timed here in alternation so that both see the same machine.
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const double paint = Seconds([&] { PaintWhole(image, zoom); }, 3);
        const double bare = Seconds([&] { FillBare(image, zoom); }, 3);
        best = std::min(best, paint / bare);
    }
    State.counters["boards"] = double(Plan().Boards.size());
    State.counters["ratio_to_bare_fill"] = best;
}
BENCHMARK(BM_PaintPlan)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// The same with the boards' surface pictures, as the window shows them by default.
class TOnePicture : public IPictureSource {
public:
    TOnePicture() : fImage(512, 512, QImage::Format_RGB32) { fImage.fill(QColor(200, 150, 90)); }
    const QImage* Picture(const QString&) override { return &fImage; }

private:
    QImage fImage;
};

void BM_PaintPlanPictures(benchmark::State& State) {
    const int zoom = int(State.range(0));
    QImage image(kPicture, QImage::Format_RGB32);
    TOnePicture pictures;
    TPaintRequest request = Request(zoom);
    request.PicturesAvailable = true;
    Plan();
    for (auto _ : State) {
        QPainter painter(&image);
        MapLikeTheWindow(painter, zoom);
        TCanvas canvas(painter, &pictures);
        PaintPlan(canvas, request);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintPlanPictures)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_BareFill(benchmark::State& State) {
    const int zoom = int(State.range(0));
    QImage image(kPicture, QImage::Format_RGB32);
    Plan();
    for (auto _ : State) {
        FillBare(image, zoom);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BareFill)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// The repaint from the cache: the finished picture copied onto the window's.
void BM_CopyCache(benchmark::State& State) {
    QImage cache(kPicture, QImage::Format_RGB32);
    PaintWhole(cache, 3);
    QImage window(kPicture, QImage::Format_RGB32);
    for (auto _ : State) {
        QPainter painter(&window);
        painter.drawImage(QPoint(0, 0), cache);
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_CopyCache)->Unit(benchmark::kMillisecond);

// The same with the pixmap the plan window keeps its drawing in.
void BM_CopyPixmapCache(benchmark::State& State) {
    QImage drawing(kPicture, QImage::Format_RGB32);
    PaintWhole(drawing, 3);
    const QPixmap cache = QPixmap::fromImage(drawing);
    QImage window(kPicture, QImage::Format_RGB32);
    for (auto _ : State) {
        QPainter painter(&window);
        painter.drawPixmap(QPoint(0, 0), cache);
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_CopyPixmapCache)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts and painting need the application object, no display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
