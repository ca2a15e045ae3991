#include "laying/Patterns.h"

#include "catalogue/CatalogueContext.h"
#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "geometry/Vektors.h"
#include "model/GraphPaneele.h"
#include "model/Shapes.h"
#include "platform/ValueStream.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Areas smaller than this keep the boards within this distance of their centroid.
constexpr double kMinKeepRadius = 50.0;

} // namespace

TKeepDisc KeepDisc(const TShape& Shape) {
    const Tgpc_vertex c = Shape.Schwerpunkt();
    double r = 0;
    for (const auto& contour : Shape.VPolygon().contour)
        for (const Tgpc_vertex& v : contour.vertex)
            r = std::max(r, std::hypot(v.x - c.x, v.y - c.y));
    return {c.x, c.y, std::max(r, kMinKeepRadius)};
}

namespace {

QString TooManyBoardsText() {
    return QStringLiteral("Zu viele Dielen für die Fläche (mehr als %1): die Diele ist zu klein "
                          "für diese Fläche.")
        .arg(TPatternGenerator::kMaxPlacedObjects);
}

} // namespace

ETooManyBoards::ETooManyBoards() : std::runtime_error(TooManyBoardsText().toStdString()) {}

QString ETooManyBoards::Message() const {
    return TooManyBoardsText();
}

std::unique_ptr<TPatternGenerator> TPatternGenerator::Clone() const {
    // CreateNew of a laying generator makes one of its own class.
    return std::unique_ptr<TPatternGenerator>(
        static_cast<TPatternGenerator*>(TPatternGeneratorBase::Clone().release()));
}

bool TPatternGenerator::Possible(const TProduct& Article) const {
    return Article.VBreite > 0 && Article.VLaenge > 0 && std::isfinite(Article.VBreite) &&
           std::isfinite(Article.VLaenge);
}

double TPatternGenerator::W() const {
    return Product->VBreite;
}
double TPatternGenerator::L() const {
    return Product->VLaenge;
}

void TPatternGenerator::MoveBehindContour(const TShape& Shape, TVektor& v, double Period) {
    for (const TVektor& edge : Shape.VFrame()) {
        // (Q - S) . e: how far the point lies ahead of the start.
        const double ahead = (edge.x - v.x) * v.rx + (edge.y - v.y) * v.ry;
        if (ahead > 0) continue;
        // Whole periods at once; the last step is checked like the step-by-step rule.
        double steps = std::floor(-ahead / Period);
        v.Shift(-steps * Period * v.rx, -steps * Period * v.ry);
        while (!v.InFrontOfPoint(edge.x, edge.y))
            v.Shift(-Period * v.rx, -Period * v.ry);
    }
    v.Shift(-0.05 * v.rx, -0.05 * v.ry);
}

void TPatternGenerator::AdjustVektors(TShape& Shape) {
    const TVektor& richtung = Shape.VerlegeRichtung();
    if (richtung.rx == 0 && richtung.ry == 0) return;
    TVektor lege(richtung);
    lege.Einheit();
    TVektor sym(lege);
    sym.Norm();
    const double p = PeriodeL();
    const double q = PeriodeS();
    if (!(p > 0) || !(q > 0) || !std::isfinite(p) || !std::isfinite(q)) {
        // No period to step back by: the frame stays at the laying start point.
        Shape.SetPatternFrame(lege, sym);
        return;
    }
    MoveBehindContour(Shape, lege, p);
    sym.x = lege.x;
    sym.y = lege.y;
    MoveBehindContour(Shape, sym, q);
    lege.x = sym.x;
    lege.y = sym.y;
    Shape.SetPatternFrame(lege, sym);
    SetExtents(Shape);
}

void TPatternGenerator::SetExtents(const TShape& Shape) {
    const TVektor& lege = Shape.LegeVektor();
    const TVektor& sym = Shape.SymetrieVek();
    double maxL = 0, maxS = 0;
    for (const TVektor& edge : Shape.VFrame()) {
        maxL = std::max(maxL, lege.Abstand(edge.x, edge.y));
        maxS = std::max(maxS, sym.Abstand(edge.x, edge.y));
    }
    dx = dy = std::max(maxL, maxS);
}

void TPatternGenerator::DeleteLayer(TGraphicObjectList& Layer) {
    Layer.clear();
}

bool TPatternGenerator::Update(const TCatalogueContext& Context) {
    TProduct* found = Context.FindProduct(Product->ArtikelNr.Text());
    if (found != nullptr && Possible(*found)) {
        TakeArticle(*found);
        return true;
    }
    if (found != nullptr)
        Context.Messages().ShowError(Product->Name.Text() + " kann nicht mehr mit " + Name +
                                     " verlegt werden.");
    else
        Context.Messages().ShowError("Produkt " + Product->Name.Text() + " nicht gefunden.");
    return false;
}

void TPatternGenerator::TakeArticle(const TProduct& Article) {
    Product->Assign(Article);
}

bool TPatternGenerator::SuitableLG(std::int32_t LattenGeneratorID) const {
    return std::find(PreferedLattenGenIDs.begin(), PreferedLattenGenIDs.end(), LattenGeneratorID) !=
           PreferedLattenGenIDs.end();
}

TPropertyList TPatternGenerator::Properties() {
    return {};
}

void TPatternGenerator::ReadThroughSetter(TReader& Reader, const QString& Property, double& Field) {
    TPropertyList properties = Properties();
    TPublishedProperty* p = FindProperty(properties, Property);
    if (p == nullptr) return;
    const double stored = Field;
    Field = p->Default;
    try {
        p->Set(stored);
    } catch (const EPropertyError&) {
        // A NaN, an infinity or a value outside the range stays the built-in one.
        Reader.NoteReplacedValue(Property);
    }
}

TPatternGenerator::TWindow TPatternGenerator::WindowOf(const TShape& Shape) {
    TWindow w;
    const TVektor& lege = Shape.LegeVektor();
    const TVektor& sym = Shape.SymetrieVek();
    w.Ox = lege.x;
    w.Oy = lege.y;
    w.Lx = lege.rx;
    w.Ly = lege.ry;
    w.Sx = sym.rx;
    w.Sy = sym.ry;
    // Frame coordinates are distances only along unit axes at right angles.
    if (std::fabs(std::hypot(w.Lx, w.Ly) - 1) > 1e-9 ||
        std::fabs(std::hypot(w.Sx, w.Sy) - 1) > 1e-9 || std::fabs(w.Lx * w.Sx + w.Ly * w.Sy) > 1e-9)
        return {};
    const TKeepDisc keep = KeepDisc(Shape);
    // Boards within the clipper's rounding of the disc or the box must not be missed.
    const double slack = 0.01 + 1e-9 * (std::fabs(keep.X) + std::fabs(keep.Y) + keep.R +
                                        std::fabs(w.Ox) + std::fabs(w.Oy));
    w.X = keep.X;
    w.Y = keep.Y;
    w.R = keep.R + slack;
    const double a = (keep.X - w.Ox) * w.Lx + (keep.Y - w.Oy) * w.Ly;
    const double b = (keep.X - w.Ox) * w.Sx + (keep.Y - w.Oy) * w.Sy;
    w.L0 = a - w.R;
    w.L1 = a + w.R;
    w.S0 = b - w.R;
    w.S1 = b + w.R;
    // A board that meets the area's box is tested against the area itself, and kept where the
    // clipper cannot answer.
    Shape.GetExtent(w.X1, w.Y1, w.X2, w.Y2);
    w.HasBox = w.X1 <= w.X2 && w.Y1 <= w.Y2;
    if (w.HasBox) {
        w.X1 -= slack;
        w.Y1 -= slack;
        w.X2 += slack;
        w.Y2 += slack;
        for (const auto& [x, y] :
             {std::pair{w.X1, w.Y1}, {w.X2, w.Y1}, {w.X2, w.Y2}, {w.X1, w.Y2}}) {
            const double ca = (x - w.Ox) * w.Lx + (y - w.Oy) * w.Ly;
            const double cb = (x - w.Ox) * w.Sx + (y - w.Oy) * w.Sy;
            w.L0 = std::min(w.L0, ca - slack);
            w.L1 = std::max(w.L1, ca + slack);
            w.S0 = std::min(w.S0, cb - slack);
            w.S1 = std::max(w.S1, cb + slack);
        }
    }
    // Whatever is not a number lays the whole frame, as before.
    w.Active =
        std::isfinite(w.L0) && std::isfinite(w.L1) && std::isfinite(w.S0) && std::isfinite(w.S1);
    return w;
}

void TPatternGenerator::FitValuesToArticle() {
    TPropertyList properties = Properties();
    for (TPublishedProperty& p : properties) {
        if (p.Kind != TPropertyKind::Real || !(p.Min <= p.Max)) continue;
        const double value = p.Get();
        const double fitted = std::isnan(value) ? p.Default : std::clamp(value, p.Min, p.Max);
        if (fitted == value) continue;
        try {
            p.Set(fitted);
        } catch (const EPropertyError&) {
            // An open bound (the offset angle): the setter keeps the value.
        }
    }
}

void TPatternGenerator::CreatePatternNear(TShape& Shape, TGraphicObjectList& Layer) {
    FitValuesToArticle();
    // The window is only for this call, also when it ends with an exception.
    struct TReset {
        TWindow& Window;
        ~TReset() { Window = {}; }
    } reset{fWindow};
    if (CullFarBoards) fWindow = WindowOf(Shape);
    CreatePattern(Shape, Layer);
}

bool TPatternGenerator::InWindow(double cx, double cy, double lx, double ly, double wx,
                                 double wy) const {
    const TWindow& w = fWindow;
    if (!w.Active) return true;
    // The point of the board nearest to the disc's centre: length and width are at right angles,
    // so each is clamped on its own.
    const auto part = [&](double ex, double ey) {
        const double e2 = ex * ex + ey * ey;
        return e2 > 0 ? std::clamp(((w.X - cx) * ex + (w.Y - cy) * ey) / e2, 0.0, 1.0) : 0.0;
    };
    const double s = part(lx, ly), t = part(wx, wy);
    if (std::hypot(cx + s * lx + t * wx - w.X, cy + s * ly + t * wy - w.Y) <= w.R) return true;
    if (!w.HasBox) return false;
    return cx + std::min(0.0, lx) + std::min(0.0, wx) <= w.X2 &&
           cx + std::max(0.0, lx) + std::max(0.0, wx) >= w.X1 &&
           cy + std::min(0.0, ly) + std::min(0.0, wy) <= w.Y2 &&
           cy + std::max(0.0, ly) + std::max(0.0, wy) >= w.Y1;
}

namespace {

// The k of Range whose item Base + k·Step + [Lo, Hi] can meet [W0, W1], one more either side.
auto ClipRange(auto Range, double Base, double Step, double Lo, double Hi, double W0, double W1) {
    if (Range.From > Range.To || !(Step > 0)) return Range;
    const double first = std::floor((W0 - Base - Hi) / Step) - 1;
    const double last = std::ceil((W1 - Base - Lo) / Step) + 1;
    // NaN from absurd values: the whole range, as without a window.
    if (!(first <= last)) return Range;
    const double from = std::max(static_cast<double>(Range.From), first);
    const double to = std::min(static_cast<double>(Range.To), last);
    if (from > to) return decltype(Range){Range.From, Range.From - 1};
    return decltype(Range){static_cast<std::int64_t>(from), static_cast<std::int64_t>(to)};
}

} // namespace

TPatternGenerator::TIndexRange TPatternGenerator::AlongL(TIndexRange Range, double Base,
                                                         double Step, double Lo, double Hi) const {
    if (!fWindow.Active) return Range;
    return ClipRange(Range, Base, Step, Lo, Hi, fWindow.L0, fWindow.L1);
}

TPatternGenerator::TIndexRange TPatternGenerator::AlongS(TIndexRange Range, double Base,
                                                         double Step, double Lo, double Hi) const {
    if (!fWindow.Active) return Range;
    return ClipRange(Range, Base, Step, Lo, Hi, fWindow.S0, fWindow.S1);
}

std::int64_t LoopBound(double Rounded) {
    // Far beyond any frame of boards the count can allow, and exact in a double.
    constexpr double kLimit = 1e15;
    if (std::isnan(Rounded)) return 0;
    return static_cast<std::int64_t>(std::clamp(Rounded, -kLimit, kLimit));
}

bool TPatternGenerator::TBoardSink::Add(double cx, double cy, double lx, double ly, double wx,
                                        double wy) {
    if (!fGenerator.InWindow(cx, cy, lx, ly, wx, wy)) return true;
    if (fLayer != nullptr) {
        fGenerator.AddBoard(*fShape, *fLayer, cx, cy, lx, ly, wx, wy);
        return true;
    }
    return ++fCount <= kMaxPlacedObjects;
}

void TPatternGenerator::LayBoards(TShape& Shape, TGraphicObjectList& Layer,
                                  const std::function<void(TBoardSink&)>& Pattern) {
    TBoardSink counter(*this, nullptr, nullptr);
    Pattern(counter);
    DeleteLayer(Layer);
    if (counter.fCount > kMaxPlacedObjects) throw ETooManyBoards();
    Layer.reserve(static_cast<std::size_t>(counter.fCount));
    TBoardSink sink(*this, &Shape, &Layer);
    Pattern(sink);
}

void TPatternGenerator::AddBoard(TShape& Shape, TGraphicObjectList& Layer, double cx, double cy,
                                 double lx, double ly, double wx, double wy) const {
    Layer.push_back(std::make_unique<TGraphPaneel>(
        &Shape, nullptr, Product->ArtikelNr.Text(), Product->Typ, TVektor(cx, cy, cx + lx, cy + ly),
        TVektor(0, 0, wx, wy), Product->ImageFileName.Text(), Product->Color));
}

TPatternGenerator* PatternGenerator(const TShape& Shape, int LayerIndex) {
    return dynamic_cast<TPatternGenerator*>(Shape.GetPatternGenerator(LayerIndex));
}
