// The plan drawing on images: the views' colours and order, grid, start marker, contour
// dimensions, outer chains, cut numbers, battens and connectors. Texts are checked on a device
// that records what is written where; everything else by the pixels of a rendered image.

#include "editor/PlanPainter.h"

#include "model/GraphLeiste.h"
#include "model/GraphPaneele.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

constexpr TColor kBoardColor = RGBColor(0, 160, 0);
constexpr TColor kOtherBoardColor = RGBColor(200, 200, 0);
constexpr TColor kOrange = RGBColor(255, 128, 0);
const QColor kWhiteQ = Qt::white;

// A plan with the selection, cut numbers and request of its window. Only what a test turns on
// is drawn: dimensions, battens, strips and cut numbers would cover the probed pixels.
struct TScene {
    TPlanDocument Plan;
    TSelection Selection;
    std::vector<TCutLabel> Labels;
    TPaintRequest Request;

    TScene() {
        Request.Plan = &Plan;
        Request.Selection = &Selection;
        Request.CutLabels = &Labels;
        Request.PicturesAvailable = false;
        Request.Flags = {false, false, false, false, false, false};
    }

    TShape& Area(const std::vector<Tgpc_vertex>& Vertices) {
        auto shape = std::make_unique<TShape>();
        for (const Tgpc_vertex& v : Vertices)
            shape->AddVertex(v);
        Plan.AddShape(std::move(shape));
        Plan.UpdateShapes(); // effective outlines, edges and drawing caches of every area
        return *Plan.Shapes().back();
    }
    TShape& Rect(double x1, double y1, double x2, double y2) {
        return Area({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
    }
};

TGraphPaneel& Board(TShape& Area, int Layer, double x1, double y1, double x2, double y2,
                    TColor Color = kBoardColor) {
    while (Area.LayerCount() <= Layer)
        Area.AddLayer();
    auto board = std::make_unique<TGraphPaneel>(&Area, nullptr, QStringLiteral("P1"), 1,
                                                TVektor(x1, y1, x2, y1), TVektor(0, 0, 0, y2 - y1),
                                                QString(), Color);
    TGraphPaneel& added = *board;
    Area.Layer(Layer).push_back(std::move(board));
    return added;
}

// A strip in the first slot of the area; the other slots are empty (no article) but keep a
// line 80 units further down, which must not be drawn.
void Strip(TShape& Area, const TVektor& Line, TColor Color) {
    TGraphicObjectList strips;
    strips.push_back(std::make_unique<TGraphLeiste>(&Area, nullptr, QStringLiteral("L1"), Line,
                                                    QString(), Color));
    TVektor below = Line;
    below.Shift(0, 80);
    for (int i = 1; i < Area.FrameCount(); ++i)
        strips.push_back(
            std::make_unique<TGraphLeiste>(&Area, nullptr, QString(), below, QString(), Color));
    Area.SetVerleistung(std::move(strips));
}

// A board that counts how often it is drawn.
class TCountedBoard : public TGraphPaneel {
public:
    using TGraphPaneel::TGraphPaneel;
    mutable int Draws = 0;
    void Draw(TCanvas& Canvas, int DrawFlags) const override {
        ++Draws;
        TGraphPaneel::Draw(Canvas, DrawFlags);
    }
};

// A rendered plan: model point -> pixel at the request's zoom, the world scrolled to Origin.
struct TPicture {
    QImage Image;
    double Scale = 1;
    QPointF Origin;

    QColor At(double x, double y) const {
        return Image.pixelColor(int(std::floor((x - Origin.x()) * Scale)),
                                int(std::floor((y - Origin.y()) * Scale)));
    }
};

void MapLikeTheWindow(QPainter& Painter, const TViewState& State, QPointF Origin) {
    const double scale = double(State.ZoomDiv()) / State.ZoomMul();
    Painter.scale(scale, scale);
    Painter.translate(-Origin);
}

TPicture Render(const TPaintRequest& Request, QPointF Origin = {-60, -60},
                QSize Size = {420, 320}) {
    TPicture picture{QImage(Size, QImage::Format_RGB32),
                     double(Request.State.ZoomDiv()) / Request.State.ZoomMul(), Origin};
    picture.Image.fill(Qt::magenta); // the paint must cover it
    QPainter painter(&picture.Image);
    MapLikeTheWindow(painter, Request.State, Origin);
    TCanvas canvas(painter);
    PaintPlan(canvas, Request);
    return picture;
}

// One text written: its baseline point in model units, width, font size and colour.
struct TText {
    QString Text;
    QPointF Baseline;
    double Width = 0;
    int PixelSize = 0;
    QColor Color;
};

// A device that keeps the texts drawn on it and ignores everything else.
class TTextRecorder : public QPaintDevice {
public:
    explicit TTextRecorder(QSize Size) : fSize(Size) {}
    std::vector<TText> Texts;

    QPaintEngine* paintEngine() const override { return &fEngine; }
    int metric(PaintDeviceMetric Metric) const override {
        switch (Metric) {
        case PdmWidth:
            return fSize.width();
        case PdmHeight:
            return fSize.height();
        case PdmWidthMM:
            return fSize.width() * 254 / 960;
        case PdmHeightMM:
            return fSize.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Every feature: the painter hands over texts in logical units.
    class TEngine : public QPaintEngine {
    public:
        explicit TEngine(TTextRecorder& Owner) : QPaintEngine(AllFeatures), fOwner(Owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& State) override {
            if (State.state() & DirtyPen) fPen = State.pen();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawTextItem(const QPointF& Point, const QTextItem& Item) override {
            fOwner.Texts.push_back(
                {Item.text(), Point, Item.width(), Item.font().pixelSize(), fPen.color()});
        }
        Type type() const override { return User; }

    private:
        TTextRecorder& fOwner;
        QPen fPen;
    };

    QSize fSize;
    mutable TEngine fEngine{*this};
};

std::vector<TText> RecordTexts(const TPaintRequest& Request, QPointF Origin = {-60, -60},
                               QSize Size = {420, 320}) {
    TTextRecorder recorder(Size);
    QPainter painter(&recorder);
    MapLikeTheWindow(painter, Request.State, Origin);
    TCanvas canvas(painter);
    PaintPlan(canvas, Request);
    painter.end();
    return recorder.Texts;
}

QStringList Strings(const std::vector<TText>& Texts) {
    QStringList list;
    for (const TText& t : Texts)
        list << t.Text;
    list.sort();
    return list;
}

// How many pixels of the row from x1 to x2 (model units, y fixed) have the colour.
int CountInRow(const TPicture& P, double x1, double x2, double y, const QColor& Color) {
    int count = 0;
    for (double x = x1; x <= x2; x += 1 / P.Scale)
        count += P.At(x, y) == Color ? 1 : 0;
    return count;
}

// The lengths of the runs of the colour along a row of pixels.
std::vector<int> Runs(const QImage& Image, int y, int x1, int x2, const QColor& Color) {
    std::vector<int> runs;
    int run = 0;
    for (int x = x1; x <= x2; ++x) {
        if (Image.pixelColor(x, y) == Color) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

} // namespace

// Background, grid and start marker at several zooms: the grid keeps 10 pixels whatever the
// zoom, the marker 5 x 5 pixels around its point.
TEST(PlanPainter, BackgroundGridAndStartMarkerInPixels) {
    for (const int zoom : {0, 3, 5}) {
        SCOPED_TRACE(zoom);
        TScene scene;
        scene.Request.State.ZoomIndex = zoom;
        scene.Request.State.ShowGrid = true;
        const double unit = scene.Request.State.Pixels(1); // model units per pixel
        scene.Request.State.Start = QPointF(104 * unit, 76 * unit);
        TPicture p = Render(scene.Request, {0, 0}, {200, 160});
        const QImage& image = p.Image;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                ASSERT_TRUE(c == kWhiteQ || c == Qt::black) << x << "," << y;
            }
        EXPECT_EQ(image.pixelColor(50, 40), Qt::black);
        EXPECT_EQ(image.pixelColor(150, 120), Qt::black);
        EXPECT_EQ(image.pixelColor(55, 40), kWhiteQ);
        EXPECT_EQ(image.pixelColor(50, 45), kWhiteQ);
        for (int x = 102; x <= 106; ++x)
            for (int y = 74; y <= 78; ++y)
                EXPECT_EQ(image.pixelColor(x, y), Qt::black) << x << "," << y;
        for (const QPoint outside :
             {QPoint(101, 76), QPoint(107, 76), QPoint(104, 73), QPoint(104, 79)})
            EXPECT_EQ(image.pixelColor(outside), kWhiteQ) << outside.x() << "," << outside.y();

        scene.Request.State.ShowGrid = false;
        scene.Request.State.Start.reset();
        p = Render(scene.Request, {0, 0}, {200, 160});
        EXPECT_EQ(p.Image.pixelColor(50, 40), kWhiteQ);
        EXPECT_EQ(p.Image.pixelColor(104, 76), kWhiteQ);
    }
}

// Overall view: fills, layers clipped to their area in the pen of their area, and the frames of
// selected areas in blue over everything, also where a later area's frame ran over them.
TEST(PlanPainter, OverallViewFramesFillsAndLayers) {
    TScene scene;
    TShape& a = scene.Rect(0, 0, 200, 100);
    TShape& b = scene.Rect(150, 50, 300, 200); // later: cuts the corner out of a
    Board(a, 0, 20, 20, 60, 40);
    Board(a, 0, -30, 60, 30, 80); // half outside a
    Board(b, 0, 220, 120, 260, 140, kOtherBoardColor);
    scene.Selection.Shapes = {&a};
    const TPicture p = Render(scene.Request);

    struct TProbe {
        double x, y;
        TColor Expected;
        const char* What;
    };
    const TProbe probes[] = {
        {100, 0, kSelectionBlue, "frame of the selected area"},
        {175, 50, kSelectionBlue, "selected frame over the later area's frame"},
        {250, 50, kDarkGrey, "frame of an area not selected"},
        {300, 150, kDarkGrey, "frame of an area not selected"},
        {100, 70, TShape::kDiffColor, "area fill"},
        {40, 30, kBoardColor, "board fill"},
        {40, 20, kSelectionBlue, "board outline in the selected area's pen"},
        {240, 130, kOtherBoardColor, "board fill of the other area"},
        {240, 120, kDarkGrey, "board outline in the other area's pen"},
        {10, 70, kBoardColor, "board inside its area"},
        {-10, 70, kWhite, "board clipped outside its area"},
        {175, 75, TShape::kDiffColor, "the cut-out corner shows the later area"},
    };
    for (const TProbe& probe : probes)
        EXPECT_EQ(p.At(probe.x, probe.y), ToQColor(probe.Expected))
            << probe.What << " at " << probe.x << "," << probe.y;
}

// Layer view: the selected area's chosen layer filled and framed red, its other layers and all
// other areas grey outlines; moving the interior leaves the layers out.
TEST(PlanPainter, LayerViewShowsOnlyTheChosenLayerInColour) {
    TScene scene;
    TShape& a = scene.Rect(0, 0, 200, 100);
    TShape& b = scene.Rect(250, 0, 350, 100);
    TGraphPaneel& chosen = Board(a, 0, 20, 20, 60, 40);
    Board(a, 1, 100, 20, 140, 40, kOtherBoardColor);
    Board(b, 0, 270, 20, 310, 40);
    scene.Selection.Shapes = {&a};
    scene.Request.State.View = TPlanView::Layer;
    scene.Request.State.SelectedLayer = 0;

    TPicture p = Render(scene.Request);
    EXPECT_EQ(p.At(40, 30), ToQColor(kBoardColor));
    EXPECT_EQ(p.At(40, 20), ToQColor(kSelectionRed)) << "frames of the chosen layer's objects";
    EXPECT_EQ(p.At(120, 30), ToQColor(TShape::kDiffColor)) << "other layer not filled";
    EXPECT_EQ(p.At(120, 20), ToQColor(kGrey));
    EXPECT_EQ(p.At(290, 30), kWhiteQ) << "other area not filled";
    EXPECT_EQ(p.At(290, 20), ToQColor(kGrey));
    EXPECT_EQ(p.At(300, 0), ToQColor(kGrey));
    EXPECT_EQ(p.At(100, 0), ToQColor(kSelectionBlue));

    // A selected object is hatched red instead.
    scene.Selection.GraphObjects = {&chosen};
    p = Render(scene.Request);
    EXPECT_GT(CountInRow(p, 22, 58, 30, ToQColor(kSelectionRed)), 0);
    EXPECT_EQ(p.At(120, 20), ToQColor(kGrey));

    scene.Request.State.VMoving = true;
    p = Render(scene.Request);
    EXPECT_EQ(p.At(40, 30), ToQColor(TShape::kDiffColor));
    EXPECT_EQ(p.At(120, 20), ToQColor(TShape::kDiffColor));

    // A layer index the area does not have shows every layer as another one.
    scene.Request.State.VMoving = false;
    scene.Selection.GraphObjects.clear();
    scene.Request.State.SelectedLayer = 7;
    p = Render(scene.Request);
    EXPECT_EQ(p.At(40, 30), ToQColor(TShape::kDiffColor));
    EXPECT_EQ(p.At(40, 20), ToQColor(kGrey));
}

// Substructure view: battens dotted, grey in other areas, blue in the selected one, the
// selected battens red; boards only as grey outlines on the area.
TEST(PlanPainter, SubstructureViewBattens) {
    TScene scene;
    TShape& a = scene.Rect(0, 0, 200, 100);
    TShape& b = scene.Rect(250, 0, 350, 100);
    Board(a, 0, 20, 70, 60, 90);
    a.AddVerlattung(QStringLiteral("L"), {TVektor(10, 30, 190, 30), TVektor(10, 60, 190, 60)});
    b.AddVerlattung(QStringLiteral("L"), {TVektor(260, 30, 340, 30)});
    scene.Selection.Shapes = {&a};
    scene.Selection.Latten = {&a.VerlattungColl()[0].Vektoren[1]};
    scene.Request.State.View = TPlanView::Substructure;
    const TPicture p = Render(scene.Request);

    struct TRow {
        double x1, x2, y;
        TColor Colour;
    };
    for (const TRow& row : {TRow{20, 180, 30, kSelectionBlue}, TRow{20, 180, 60, kSelectionRed},
                            TRow{270, 330, 30, kGrey}}) {
        const int samples = int(row.x2 - row.x1) + 1;
        const int coloured = CountInRow(p, row.x1, row.x2, row.y, ToQColor(row.Colour));
        EXPECT_GT(coloured, samples / 5) << "batten at " << row.x1 << "," << row.y;
        EXPECT_LT(coloured, samples * 4 / 5) << "dotted at " << row.x1 << "," << row.y;
    }
    EXPECT_EQ(p.At(40, 80), ToQColor(TShape::kDiffColor));
    EXPECT_EQ(p.At(40, 70), ToQColor(kGrey));
}

// Edge strips: in the overall view in their article colour as wide as the strip; in the edge
// strip view grey unless their area is selected; not at all in the other views.
TEST(PlanPainter, StripsByView) {
    struct TCase {
        TPlanView View;
        bool Selected;
        bool Leisten;
        TColor StripColour;
        TColor Expected;
    };
    const TCase cases[] = {
        {TPlanView::Overall, false, true, TGraphLeiste::kDefaultColor, kSelectionRed},
        {TPlanView::Overall, true, true, kOrange, kOrange},
        {TPlanView::Overall, false, false, kOrange, TShape::kDiffColor},
        {TPlanView::EdgeStrips, false, true, kOrange, kGrey},
        {TPlanView::EdgeStrips, true, false, kOrange, kOrange},
        {TPlanView::Substructure, true, true, kOrange, TShape::kDiffColor},
        {TPlanView::Layer, true, true, kOrange, TShape::kDiffColor},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        TScene scene;
        TShape& a = scene.Rect(0, 0, 200, 100);
        Strip(a, TVektor(20, 10, 180, 10), c.StripColour);
        if (c.Selected) scene.Selection.Shapes = {&a};
        scene.Request.State.View = c.View;
        scene.Request.Flags.Leisten = c.Leisten;
        const TPicture p = Render(scene.Request);
        for (const double y : {9.0, 10.0, 11.0})
            EXPECT_EQ(p.At(100, y), ToQColor(c.Expected)) << y;
        EXPECT_NE(p.At(100, 7), ToQColor(c.StripColour));
        EXPECT_NE(p.At(100, 13), ToQColor(c.StripColour));
        EXPECT_NE(p.At(100, 90), ToQColor(c.StripColour)) << "empty slot";
        EXPECT_NE(p.At(100, 90), ToQColor(kGrey)) << "empty slot";
    }
}

// Battens of several groups: the first thin and solid, the others 2 wide in dash-dot, dotted
// and dashed; a single group keeps the caller's pen; only the battens asked for.
TEST(PlanPainter, BattenGroupStyles) {
    TShape area;
    for (const double y : {20.0, 40.0, 60.0, 80.0})
        area.AddVerlattung(QStringLiteral("L%1").arg(y), {TVektor(10, y, 390, y)});
    const auto draw = [&](const std::vector<const TVektor*>* Selected, TPenStyle Style) {
        QImage image(400, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Pen.Style = Style;
        canvas.Brush.Style = TBrushStyle::bsClear;
        DrawVerlattung(canvas, area, Selected);
        EXPECT_EQ(canvas.Pen.Width, 1);
        EXPECT_EQ(canvas.Pen.Style, Style);
        EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsSolid);
        return image;
    };
    const QImage image = draw(nullptr, TPenStyle::psDot);
    const QColor black = Qt::black;
    EXPECT_EQ(Runs(image, 20, 0, 399, black), std::vector<int>{381}) << "first group solid";
    EXPECT_TRUE(Runs(image, 19, 0, 399, black).empty()) << "first group one pixel wide";
    EXPECT_TRUE(Runs(image, 21, 0, 399, black).empty());
    // Rows of the wide lines: the dash lengths of their patterns (2 units wide).
    const auto lengths = [&](int y) {
        std::vector<int> runs = Runs(image, y, 0, 399, black);
        // The ends of the batten cut a dash anywhere.
        if (runs.size() > 2) runs = std::vector<int>(runs.begin() + 1, runs.end() - 1);
        std::sort(runs.begin(), runs.end());
        runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
        return runs;
    };
    EXPECT_EQ(lengths(40), (std::vector<int>{1, 8})) << "dash-dot";
    EXPECT_EQ(lengths(60), (std::vector<int>{1})) << "dotted";
    EXPECT_EQ(lengths(80), (std::vector<int>{8})) << "dashed";
    EXPECT_EQ(lengths(39), lengths(40)) << "two pixels wide";
    EXPECT_TRUE(Runs(image, 38, 0, 399, black).empty());
    EXPECT_TRUE(Runs(image, 41, 0, 399, black).empty());

    const std::vector<const TVektor*> selected{&area.VerlattungColl()[2].Vektoren[0]};
    const QImage one = draw(&selected, TPenStyle::psDot);
    EXPECT_TRUE(Runs(one, 20, 0, 399, black).empty());
    EXPECT_TRUE(Runs(one, 40, 0, 399, black).empty());
    EXPECT_FALSE(Runs(one, 60, 0, 399, black).empty());

    TShape single;
    single.AddVerlattung(QStringLiteral("L"), {TVektor(10, 20, 390, 20)});
    area.SetVerlattungColl(single.VerlattungColl());
    const QImage dashed = draw(nullptr, TPenStyle::psDash);
    std::vector<int> runs = Runs(dashed, 20, 20, 380, black);
    EXPECT_GT(runs.size(), 10u) << "the caller's dashed pen";
    EXPECT_TRUE(Runs(dashed, 21, 0, 399, black).empty()) << "and its width";
}

// Connectors by kind: class 0..2 a square, hollow for one connector and filled for two; class 3
// two strokes along the batten; unknown classes nothing.
TEST(PlanPainter, ConnectorsByKind) {
    struct TCase {
        std::int32_t Kind;
        double dx, dy;
        bool Square, Filled, Strokes;
    };
    const TCase cases[] = {
        {0x00000, 1, 1, true, false, false},  {0x00001, 1, 1, true, false, false},
        {0x00002, 1, 1, true, true, false},   {0x10005, 1, 1, true, true, false},
        {0x20001, 1, 1, true, false, false},  {0x30001, 1, 0, false, false, true},
        {0x30001, 0, 0, false, false, false}, {0x40002, 1, 1, false, false, false},
    };
    const QColor grey = ToQColor(kGrey);
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        TShape area;
        TVektor point(50, 50, 50 + c.dx, 50 + c.dy);
        point.Flags = c.Kind;
        area.AddUKVerbinder(QStringLiteral("V"), {point});
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Pen.Color = kGrey;
        canvas.Brush = TBrush{kWhite, TBrushStyle::bsClear};
        DrawUKVerbinder(canvas, area, nullptr);
        painter.end();
        EXPECT_EQ(image.pixelColor(47, 50) == grey, c.Square) << "square side";
        EXPECT_EQ(image.pixelColor(53, 50) == grey, c.Square) << "square side";
        EXPECT_EQ(image.pixelColor(50, 50) == grey, c.Filled) << "inside";
        EXPECT_EQ(image.pixelColor(54, 53) == grey, c.Strokes) << "stroke";
        EXPECT_EQ(image.pixelColor(47, 47) == grey, c.Square || c.Strokes) << "corner or stroke";
        EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsClear) << "the brush comes back";
    }
}

// Contour dimensions: every edge longer than 5 units in millimetres, beside the edge on its
// outer side and written away from it, whichever way the outline runs.
TEST(PlanPainter, ContourDimensionLabels) {
    struct TCase {
        double Width;
        QStringList Expected;
    };
    for (const TCase& c : {TCase{5, {"1000", "1000"}}, TCase{5.1, {"1000", "1000", "51", "51"}},
                           TCase{4.9, {"1000", "1000"}}, TCase{6, {"1000", "1000", "60", "60"}}}) {
        TScene scene;
        scene.Rect(0, 0, c.Width, 100);
        scene.Request.Flags.KonturBemassung = true;
        EXPECT_EQ(Strings(RecordTexts(scene.Request)), c.Expected) << c.Width;
    }

    for (const int zoom : {0, 3}) {
        for (const bool clockwise : {true, false}) {
            SCOPED_TRACE(testing::Message() << zoom << (clockwise ? " clockwise" : " other way"));
            TScene scene;
            if (clockwise)
                scene.Area({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
            else
                scene.Area({{0, 0}, {0, 100}, {200, 100}, {200, 0}});
            scene.Request.State.ZoomIndex = zoom;
            scene.Request.Flags.KonturBemassung = true;
            const std::vector<TText> texts = RecordTexts(scene.Request);
            ASSERT_EQ(texts.size(), 4u);
            const int size = int(scene.Request.State.Pixels(10));
            for (const TText& t : texts) {
                EXPECT_EQ(t.PixelSize, size);
                EXPECT_EQ(t.Color, Qt::black);
                const double centre = t.Baseline.x() + t.Width / 2;
                const double y = t.Baseline.y();
                if (t.Text == "2000" && y < 50) { // above the top edge, on its baseline
                    EXPECT_NEAR(centre, 100, 1);
                    EXPECT_NEAR(y, -5, 0.5);
                } else if (t.Text == "2000") { // below the bottom edge, its top there
                    EXPECT_NEAR(centre, 100, 1);
                    EXPECT_GT(y, 105 + size / 2);
                    EXPECT_LT(y, 105 + size + 1);
                } else if (t.Baseline.x() > 100) { // right of the right edge, starting there
                    EXPECT_NEAR(t.Baseline.x(), 205, 0.5);
                    EXPECT_NEAR(y, 50, 0.5);
                } else { // left of the left edge, ending there
                    EXPECT_NEAR(t.Baseline.x() + t.Width, -5, 1);
                    EXPECT_NEAR(y, 50, 0.5);
                }
            }
        }
    }

    // Only for areas that want them and carry no article, and only with the view switch on.
    const std::vector<std::function<void(TScene&, TShape&)>> silent = {
        [](TScene&, TShape& a) { a.SetKonturbemassung(false); },
        [](TScene&, TShape& a) { a.ArtikelNr.SetText(QStringLiteral("M1")); },
        [](TScene& s, TShape&) { s.Request.Flags.KonturBemassung = false; },
    };
    for (const auto& silence : silent) {
        TScene scene;
        TShape& a = scene.Rect(0, 0, 200, 100);
        scene.Request.Flags.KonturBemassung = true;
        silence(scene, a);
        EXPECT_TRUE(RecordTexts(scene.Request).empty());
    }
}

// The area being drawn: its open contour in red without the closing edge, with dimensions.
TEST(PlanPainter, AreaBeingDrawn) {
    TScene scene;
    TShape drawing;
    for (const Tgpc_vertex& v : {Tgpc_vertex{0, 0}, Tgpc_vertex{100, 0}, Tgpc_vertex{100, 50}})
        drawing.AddVertex(v);
    scene.Request.DrawingArea = &drawing;
    EXPECT_EQ(Strings(RecordTexts(scene.Request)), (QStringList{"1000", "500"}));
    const TPicture p = Render(scene.Request);
    EXPECT_EQ(p.At(50, 0), ToQColor(kSelectionRed));
    EXPECT_EQ(p.At(100, 25), ToQColor(kSelectionRed));
    EXPECT_EQ(p.At(50, 25), kWhiteQ) << "no closing edge";
}

// Outer chains: corners of the plan and of its areas, one tick for positions within 3 units,
// corners hidden by later areas left out, texts in millimetres between the ticks.
TEST(PlanPainter, OuterDimensionChains) {
    struct TCase {
        const char* What;
        std::function<void(TScene&)> Build;
        QStringList Expected;
    };
    const auto twoAreas = [](double gap) {
        return [gap](TScene& s) {
            s.Rect(0, 0, 100, 100);
            s.Rect(100 + gap, 0, 200, 100);
        };
    };
    const TCase cases[] = {
        {"2 apart", twoAreas(2), {"1000", "1000", "1000"}},
        {"3 apart", twoAreas(3), {"1000", "1000", "1000"}},
        {"1 cm apart: one tick, no 10 mm text", twoAreas(1), {"1000", "1000", "1000"}},
        {"3.5 apart", twoAreas(3.5), {"1000", "1000", "35", "965"}},
        {"the first collected stands for its neighbours",
         [](TScene& s) {
             s.Rect(102, 0, 200, 100);
             s.Rect(0, 0, 100, 100);
         },
         {"1000", "1020", "980"}},
        {"hidden corners",
         [](TScene& s) {
             s.Rect(0, 0, 100, 100);
             s.Rect(50, -20, 150, 120);
         },
         {"1000", "1000", "200", "200", "500"}},
        {"area without outer dimensions",
         [](TScene& s) {
             s.Rect(0, 0, 100, 100).SetAussenbemassung(false);
             s.Rect(103.5, 0, 200, 100);
         },
         {"1000", "1035", "965"}},
        {"substructure chains",
         [](TScene& s) {
             s.Rect(0, 0, 200, 100)
                 .AddVerlattung(QStringLiteral("L"),
                                {TVektor(10, 30, 190, 30), TVektor(10, 60, 190, 60)});
             s.Request.Flags.Verlattung = true;
         },
         {"100", "1000", "1900", "2000", "300", "300", "400"}},
        {"selected objects in the layer view",
         [](TScene& s) {
             TShape& a = s.Rect(0, 0, 200, 100);
             s.Selection.Shapes = {&a};
             s.Selection.GraphObjects = {&Board(a, 0, 20, 20, 60, 40)};
             s.Request.State.View = TPlanView::Layer;
         },
         {"1400", "200", "200", "200", "400", "600"}},
        {"no areas", [](TScene&) {}, {}},
    };
    for (const TCase& c : cases) {
        TScene scene;
        c.Build(scene);
        scene.Request.Flags.AussenBemassung = true;
        EXPECT_EQ(Strings(RecordTexts(scene.Request)), c.Expected) << c.What;
    }

    // Where the ticks are: at 0, 100 and 200 above the plan, none at 102; the texts above the
    // line and to the left of the vertical chain.
    TScene scene;
    twoAreas(2)(scene);
    scene.Request.Flags.AussenBemassung = true;
    const TPicture p = Render(scene.Request);
    for (const double x : {0.0, 100.0, 200.0})
        EXPECT_EQ(p.At(x, -32), Qt::black) << x;
    EXPECT_EQ(p.At(102, -32), kWhiteQ);
    EXPECT_EQ(p.At(-32, 100), Qt::black);
    EXPECT_EQ(p.At(-32, 50), kWhiteQ);
    for (const TText& t : RecordTexts(scene.Request)) {
        if (t.Baseline.y() < 0) {
            EXPECT_LT(t.Baseline.y(), -33) << "above the horizontal chain";
        } else {
            EXPECT_NEAR(t.Baseline.x() + t.Width, -33, 1) << "left of the vertical chain";
            EXPECT_NEAR(t.Baseline.y(), 50, 8) << "at the middle of its interval";
        }
    }
}

// Cut numbers: only those of pieces of this plan's areas, centred on the piece.
TEST(PlanPainter, CutLabelsOfThisPlanOnly) {
    TScene scene;
    TShape& a = scene.Rect(0, 0, 200, 100);
    TShape foreign;
    scene.Labels = {{&a, 50, 50, 7}, {&foreign, 60, 60, 8}, {&a, 70, 70, 0}, {nullptr, 80, 80, 9}};
    EXPECT_TRUE(RecordTexts(scene.Request).empty()) << "switched off";
    scene.Request.Flags.ZuschnittInfo = true;
    const std::vector<TText> texts = RecordTexts(scene.Request);
    ASSERT_EQ(Strings(texts), QStringList{"7"});
    EXPECT_NEAR(texts[0].Baseline.x() + texts[0].Width / 2, 50, 1);
    EXPECT_GT(texts[0].Baseline.y(), 45);
    EXPECT_LT(texts[0].Baseline.y(), 56);
    scene.Request.State.View = TPlanView::Layer;
    EXPECT_TRUE(RecordTexts(scene.Request).empty()) << "only in the overall view";
}

// Marks of the selection in the overall view: objects hatched (not while the interior moves),
// edges dotted blue, texts with a blue frame; text boxes are written.
TEST(PlanPainter, OverallViewSelectionMarks) {
    TScene scene;
    TShape& a = scene.Rect(0, 0, 200, 100);
    TGraphPaneel& board = Board(a, 0, 20, 20, 60, 40);
    auto text = std::make_unique<TGraphText>();
    text->SetBox(100, 50, 180, 90);
    text->Text = QStringLiteral("Hallo");
    scene.Selection.Texts = {text.get()};
    scene.Plan.TextList.push_back(std::move(text));
    scene.Selection.GraphObjects = {&board};
    for (const TVektor& edge : a.VFrame())
        if (edge.y == 0 && edge.ry == 0) scene.Selection.Vektors = {&edge};
    ASSERT_EQ(scene.Selection.Vektors.size(), 1u);

    TPicture p = Render(scene.Request);
    const QColor red = ToQColor(kSelectionRed);
    EXPECT_GT(CountInRow(p, 22, 58, 30, red), 0) << "hatched";
    const int blue = CountInRow(p, 10, 190, 0, ToQColor(kSelectionBlue));
    const int grey = CountInRow(p, 10, 190, 0, ToQColor(kDarkGrey));
    EXPECT_GT(blue, 20) << "selected edge dotted";
    EXPECT_GT(grey, 20) << "over the frame";
    EXPECT_EQ(p.At(140, 50), ToQColor(kSelectionBlue)) << "frame of the selected text";
    EXPECT_EQ(p.At(140, 90), ToQColor(kSelectionBlue));
    const QStringList texts = Strings(RecordTexts(scene.Request));
    EXPECT_EQ(texts.count("Hallo"), 2) << "the box, then once more as selected";

    scene.Request.State.VMoving = true;
    p = Render(scene.Request);
    EXPECT_EQ(CountInRow(p, 22, 58, 30, red), 0);
}

// Painting only the clip box changes nothing inside it: areas and objects skipped for lying
// outside would show here, and so would labels and chains that lie outside the areas.
TEST(PlanPainter, ClipBoxPaintsTheSameInside) {
    TScene scene;
    TShape& a = scene.Rect(0, 0, 200, 100);
    TShape& b = scene.Rect(150, 50, 300, 200);
    for (int i = 0; i < 12; ++i)
        Board(a, 0, -10 + 20 * i, 5 + 7 * (i % 3), 10 + 20 * i, 25 + 7 * (i % 3));
    Board(b, 0, 160, 150, 290, 170, kOtherBoardColor);
    Strip(a, TVektor(20, 2.5, 180, 2.5), kOrange);
    a.AddVerlattung(QStringLiteral("L"), {TVektor(10, 60, 190, 60)});
    TVektor connector(100, 60, 101, 61);
    connector.Flags = 2;
    a.AddUKVerbinder(QStringLiteral("V"), {connector});
    scene.Selection.Shapes = {&b};
    scene.Labels = {{&a, 50, 50, 3}};
    scene.Request.Flags = TViewFlags{};
    scene.Request.State.ShowGrid = true;
    scene.Request.State.Start = QPointF(120, 120);

    for (const int zoom : {1, 3}) {
        for (const TPlanView view :
             {TPlanView::Overall, TPlanView::Substructure, TPlanView::EdgeStrips}) {
            scene.Request.State.ZoomIndex = zoom;
            scene.Request.State.View = view;
            scene.Request.ClipBox = QRect();
            const TPicture full = Render(scene.Request);
            for (const QRect box : {QRect(-60, -60, 120, 50), QRect(140, 40, 60, 50),
                                    QRect(-40, 20, 60, 100), QRect(250, 150, 100, 100)}) {
                SCOPED_TRACE(testing::Message()
                             << zoom << " " << int(view) << " " << box.x() << "," << box.y());
                scene.Request.ClipBox = box;
                const TPicture part = Render(scene.Request);
                int differing = 0;
                for (int y = box.top(); y < box.top() + box.height(); ++y)
                    for (int x = box.left(); x < box.left() + box.width(); ++x)
                        differing += part.At(x, y) != full.At(x, y) ? 1 : 0;
                EXPECT_EQ(differing, 0);
            }
        }
    }

    // What lies outside the box is not drawn at all.
    TScene wide;
    TShape& area = wide.Rect(0, 0, 2000, 100);
    std::vector<const TCountedBoard*> boards;
    for (int i = 0; i < 20; ++i) {
        auto board = std::make_unique<TCountedBoard>(&area, nullptr, QStringLiteral("P1"), 1,
                                                     TVektor(100 * i, 10, 100 * i + 90, 10),
                                                     TVektor(0, 0, 0, 20), QString(), kBoardColor);
        boards.push_back(board.get());
        area.Layer(0).push_back(std::move(board));
    }
    wide.Request.ClipBox = QRect(250, 0, 200, 100);
    Render(wide.Request, {0, 0}, {2000, 100});
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(boards[std::size_t(i)]->Draws, i >= 2 && i <= 4 ? 1 : 0) << i;
}

// On a high-resolution screen the cache has more pixels than logical units: the whole plan is
// drawn all the same, the boards covering the same share of the area at every pixel ratio.
TEST(PlanPainter, EveryPixelRatioDrawsTheWholePlan) {
    TScene scene;
    TShape& area = scene.Rect(0, 0, 300, 200);
    for (double y = 0; y < 200; y += 20)
        Board(area, 0, 0, y, 300, y + 20);
    const QSize logical(420, 320);
    const auto share = [&](double Ratio) {
        QImage image(logical * Ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(Ratio);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        MapLikeTheWindow(painter, scene.Request.State, {-60, -60});
        TCanvas canvas(painter);
        PaintPlan(canvas, scene.Request);
        painter.end();
        // The area's pixels, a pixel in from its outline.
        const QRect inside(QPoint(int(std::ceil(61 * Ratio)), int(std::ceil(61 * Ratio))),
                           QPoint(int(359 * Ratio), int(259 * Ratio)));
        int boards = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                boards += image.pixelColor(x, y) == QColor(0, 160, 0) ? 1 : 0;
        return double(boards) / (double(inside.width()) * inside.height());
    };
    const double one = share(1);
    EXPECT_GT(one, 0.8);
    for (const double ratio : {1.5, 2.0})
        EXPECT_NEAR(share(ratio), one, 0.05) << ratio;
}

// Where neighbouring intervals are too short for their texts at the zoom, the texts that would
// overlap the one before them are left out: at 100 % every interval is written, at 25 % no two
// texts of a chain touch.
TEST(PlanPainter, DimensionTextsThatWouldOverlapAreLeftOut) {
    TScene scene;
    for (int i = 0; i < 8; ++i)
        scene.Rect(i * 60, i * 40, i * 60 + 60, i * 40 + 40);
    scene.Request.Flags.AussenBemassung = true;
    const auto chains = [&](int Zoom) {
        scene.Request.State.ZoomIndex = Zoom;
        const std::vector<TText> texts =
            RecordTexts(scene.Request, {-400, -400}, QSize(2000, 1500));
        std::map<double, std::vector<TText>> rows, columns;
        for (const TText& t : texts)
            (t.Baseline.y() < -20 ? rows[std::round(t.Baseline.y())]
                                  : columns[std::round(t.Baseline.x() + t.Width)])
                .push_back(t);
        return std::pair(rows, columns);
    };
    const auto [rows100, columns100] = chains(3);
    ASSERT_EQ(rows100.size(), 1u);
    EXPECT_EQ(rows100.begin()->second.size(), 8u) << "every interval at 100 %";
    EXPECT_EQ(columns100.begin()->second.size(), 8u);

    const auto [rows, columns] = chains(0);
    ASSERT_EQ(rows.size(), 1u);
    std::vector<TText> row = rows.begin()->second;
    std::sort(row.begin(), row.end(),
              [](const TText& a, const TText& b) { return a.Baseline.x() < b.Baseline.x(); });
    EXPECT_GE(row.size(), 2u);
    EXPECT_LT(row.size(), 8u);
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_GT(row[i].Baseline.x(), row[i - 1].Baseline.x() + row[i - 1].Width)
            << row[i].Text.toStdString();
    std::vector<TText> column = columns.begin()->second;
    std::sort(column.begin(), column.end(),
              [](const TText& a, const TText& b) { return a.Baseline.y() < b.Baseline.y(); });
    EXPECT_GE(column.size(), 2u);
    EXPECT_LT(column.size(), 8u);
    for (size_t i = 1; i < column.size(); ++i)
        EXPECT_GT(column[i].Baseline.y() - column[i - 1].Baseline.y(), 40.0)
            << "a text height apart at least";
}
