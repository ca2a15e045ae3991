// The outer dimension chains around the plan's areas and the start marker of the drawing
// tools.

#include "editor/PlanPainter.h"

#include "geometry/DoubleArray.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <set>

namespace {

// Positions closer than this (model units) share one tick.
constexpr double kMergeDistance = 3;
// Half the length of a tick and the gap between the chain and its texts.
constexpr int kTick = kDimensionTick;

int Coord(double Value) {
    return int(std::clamp<std::int64_t>(RoundTiesEvenToInt(Value), INT_MIN / 2, INT_MAX / 2));
}

// The positions of one chain. A position joins only when no position collected so far lies
// within kMergeDistance of it, so the first one of a cluster stands for it.
class TChain {
public:
    void Add(double Value) {
        if (!std::isfinite(Value)) return;
        const auto near = fPositions.lower_bound(Value - kMergeDistance);
        if (near != fPositions.end() && *near <= Value + kMergeDistance) return;
        fPositions.insert(Value);
    }
    const std::set<double>& Positions() const { return fPositions; }

private:
    std::set<double> fPositions; // ascending
};

// The distance between neighbouring ticks in millimetres; none for 10 mm or less.
bool DistanceText(double From, double To, QString& Text) {
    const double mm = (To - From) * 10;
    if (!(mm > 10)) return false;
    Text = QString::asprintf("%.0f", mm);
    return true;
}

// Texts closer than this share of the text height to the one before are left out, so that
// short intervals at a small zoom do not print over each other.
constexpr double kTextGap = 0.5;

// A chain along x at height Y; texts above the line (Above) or below it.
void DrawHorizontalChain(TCanvas& Canvas, const TChain& Chain, int Y, bool Above, int TextHeight) {
    const std::set<double>& positions = Chain.Positions();
    if (positions.empty()) return;
    Canvas.Line(Coord(*positions.begin()), Y, Coord(*positions.rbegin()), Y);
    double previous = std::numeric_limits<double>::quiet_NaN();
    double textEnd = -std::numeric_limits<double>::infinity();
    for (const double x : positions) {
        Canvas.Line(Coord(x), Y - kTick, Coord(x), Y + kTick);
        QString text;
        if (!std::isnan(previous) && DistanceText(previous, x, text)) {
            const double middle = Coord((previous + x) / 2);
            const double half = Canvas.TextWidth(text) / 2.0;
            if (middle - half >= textEnd + kTextGap * TextHeight) {
                DrawAlignedText(Canvas, middle, Above ? Y - kTick : Y + kTick, text,
                                THAlign::Center, Above ? TVAlign::Bottom : TVAlign::Top);
                textEnd = middle + half;
            }
        }
        previous = x;
    }
}

// A chain along y at X; texts to the left of the line (Left) or to its right, their middle at
// the middle of the interval.
void DrawVerticalChain(TCanvas& Canvas, const TChain& Chain, int X, bool Left, int TextHeight) {
    const std::set<double>& positions = Chain.Positions();
    if (positions.empty()) return;
    Canvas.Line(X, Coord(*positions.begin()), X, Coord(*positions.rbegin()));
    double previous = std::numeric_limits<double>::quiet_NaN();
    double textEnd = -std::numeric_limits<double>::infinity();
    for (const double y : positions) {
        Canvas.Line(X - kTick, Coord(y), X + kTick, Coord(y));
        QString text;
        if (!std::isnan(previous) && DistanceText(previous, y, text)) {
            const int top = Coord((previous + y) / 2) - TextHeight / 2;
            if (top >= textEnd + kTextGap * TextHeight) {
                DrawAlignedText(Canvas, Left ? X - kTick : X + kTick, top, text,
                                Left ? THAlign::Right : THAlign::Left, TVAlign::Top);
                textEnd = top + TextHeight;
            }
        }
        previous = y;
    }
}

} // namespace

void DrawLineal(TCanvas& Canvas, const TPaintRequest& Request, int Abstand) {
    if (Request.Plan == nullptr || Request.Plan->Shapes().empty()) return;
    const auto& areas = Request.Plan->Shapes();
    const TShape* drawing = Request.DrawingArea;

    // The union of the areas' extents; areas without an effective outline add nothing.
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const auto& area : areas) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        area->GetExtent(x1, y1, x2, y2);
        if (!(x1 <= x2 && y1 <= y2)) continue;
        left = std::min(left, x1);
        top = std::min(top, y1);
        right = std::max(right, x2);
        bottom = std::max(bottom, y2);
    }
    if (!(left <= right && top <= bottom)) return;

    TChain xs;
    TChain ys;
    xs.Add(left);
    xs.Add(right);
    ys.Add(top);
    ys.Add(bottom);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const TShape& area = *areas[i];
        if (&area == drawing || !area.Aussenbemassung()) continue;
        for (const Tgpc_vertex& v : area.Outline().vertex) {
            // A corner hidden under a later area is no corner of the plan.
            const bool hidden = std::any_of(
                areas.begin() + std::ptrdiff_t(i) + 1, areas.end(), [&](const auto& above) {
                    return above.get() != drawing && above->PointInObject(v.x, v.y);
                });
            if (hidden) continue;
            xs.Add(v.x);
            ys.Add(v.y);
        }
    }
    // In the layer view the chains also measure the selected objects.
    if (Request.State.View == TPlanView::Layer && Request.Selection != nullptr)
        for (const TGraphicObject* object : Request.Selection->GraphObjects) {
            TDoubleArray coordinates;
            object->GetKoordinateList(coordinates);
            for (std::int32_t k = 0; k + 1 < coordinates.Count(); k += 2) {
                xs.Add(coordinates[k]);
                ys.Add(coordinates[k + 1]);
            }
        }

    Canvas.TextWidth(QStringLiteral("g^")); // selects the canvas font for its metrics
    const int textHeight = Canvas.Painter().fontMetrics().height();
    DrawHorizontalChain(Canvas, xs, Coord(top) - Abstand, true, textHeight);
    DrawVerticalChain(Canvas, ys, Coord(left) - Abstand, true, textHeight);

    if (!Request.Flags.Verlattung) return;
    // The substructure: where the battens start, below and to the right of the plan.
    TChain battenXs;
    TChain battenYs;
    battenXs.Add(left);
    battenXs.Add(right);
    battenYs.Add(top);
    battenYs.Add(bottom);
    for (const auto& area : areas) {
        if (area.get() == drawing) continue;
        for (const TVektorGruppe& group : area->VerlattungColl())
            for (const TVektor& batten : group.Vektoren) {
                battenXs.Add(batten.x);
                battenYs.Add(batten.y);
            }
    }
    DrawHorizontalChain(Canvas, battenXs, Coord(bottom) + Abstand, false, textHeight);
    DrawVerticalChain(Canvas, battenYs, Coord(right) + Abstand, false, textHeight);
}

void DrawStartMarker(TCanvas& Canvas, const TViewState& State, double X, double Y) {
    // Five pixels square with the point in its third row and column, whatever the zoom.
    const double x = double(Coord(X));
    const double y = double(Coord(Y));
    const QRectF square(x - State.Pixels(2), y - State.Pixels(2), State.Pixels(5), State.Pixels(5));
    Canvas.Painter().fillRect(square, QColor(Qt::black));
}
