// The drawing operations of a laying area: its outlines, its fill, its layers clipped to it,
// battens, connectors, edge strips and contour dimensions. Pens and brushes are the caller's
// (the views choose them); these operations only change what their drawing needs.

#include "editor/PlanPainter.h"

#include "model/Shapes.h"
#include "platform/Numbers.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// Draw flag: clip the layer to the area.
constexpr int kClipToArea = 16;

int Coord(double Value) {
    return int(std::clamp<std::int64_t>(RoundTiesEvenToInt(Value), INT_MIN / 2, INT_MAX / 2));
}

bool InView(const TGraphicObject& Object, const QRectF& Visible) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Object.GetExtent(x1, y1, x2, y2);
    // NaN extents compare false everywhere: such objects are drawn rather than lost.
    return !(x2 < Visible.left() || x1 > Visible.right() || y2 < Visible.top() ||
             y1 > Visible.bottom());
}

// The cached screen polygon of the effective outline, one ring per contour.
std::vector<std::vector<QPoint>> Rings(const TShape& Shape) {
    std::vector<std::vector<QPoint>> rings;
    const std::vector<QPoint>& points = Shape.PolyPoints();
    std::size_t first = 0;
    for (const std::int32_t count : Shape.PolyPointCount()) {
        const std::size_t end = std::min(points.size(), first + std::size_t(std::max(count, 0)));
        rings.emplace_back(points.begin() + std::ptrdiff_t(first),
                           points.begin() + std::ptrdiff_t(end));
        first = end;
    }
    return rings;
}

// Battens of further groups: dash-dot, dotted, dashed in turn.
constexpr std::array<TPenStyle, 3> kGroupStyles{TPenStyle::psDashDot, TPenStyle::psDot,
                                                TPenStyle::psDash};

} // namespace

void DrawFrame(TCanvas& Canvas, const TShape& Shape) {
    const std::vector<Tgpc_vertex>& vertices = Shape.Outline().vertex;
    if (vertices.size() < 2) return;
    std::vector<QPoint> points;
    points.reserve(vertices.size() + 1);
    for (const Tgpc_vertex& v : vertices)
        points.emplace_back(Coord(v.x), Coord(v.y));
    if (Shape.Closed()) points.push_back(points.front());
    Canvas.Polyline(points);
}

void DrawVFrame(TCanvas& Canvas, const TShape& Shape) {
    for (const TVektor& edge : Shape.VFrame())
        edge.Draw(Canvas);
}

void DrawVPoly(TCanvas& Canvas, const TShape& Shape, int DrawFlags) {
    // Giving a clear brush a colour makes it solid, as the views expect of an area fill.
    if (DrawFlags & 0x3) Canvas.Brush = TBrush{Shape.Color(), TBrushStyle::bsSolid};
    std::vector<std::vector<QPoint>> rings = Rings(Shape);
    if (rings.size() == 1)
        Canvas.Polygon(rings.front());
    else if (rings.size() > 1)
        Canvas.PolyPolygon(rings);
}

void DrawLayer(TCanvas& Canvas, const TShape& Shape, int LayerIdx, int DrawFlags) {
    if (!Shape.HasLayer(LayerIdx)) return;
    const TGraphicObjectList& layer = Shape.Layer(LayerIdx);
    if (layer.empty()) return;
    // An open area has no clip region: its layer is drawn unclipped. A clip the caller set (a
    // partial repaint, a printed page) is narrowed, not replaced, and comes back afterwards.
    const bool clip = (DrawFlags & kClipToArea) && !Shape.ClipPath().isEmpty();
    // Clipped to an area out of sight, nothing of the layer can show.
    if (clip && !InView(Shape, VisibleLogicalRect(Canvas))) return;
    const bool hadClip = Canvas.HasClip();
    const QPainterPath previous = clip && hadClip ? Canvas.ClipPath() : QPainterPath();
    if (clip) Canvas.IntersectClipPath(Shape.ClipPath());
    const QRectF visible = VisibleLogicalRect(Canvas);
    // Objects change pen and brush (a board takes its colour, a hatch stays); each starts from
    // the state the view chose for the layer.
    const TPen pen = Canvas.Pen;
    const TBrush brush = Canvas.Brush;
    for (const auto& object : layer) {
        if (!InView(*object, visible)) continue;
        Canvas.Pen = pen;
        Canvas.Brush = brush;
        object->Draw(Canvas, DrawFlags);
    }
    Canvas.Pen = pen;
    Canvas.Brush = brush;
    if (!clip) return;
    if (hadClip)
        Canvas.SetClipPath(previous);
    else
        Canvas.ClearClip();
}

void DrawVerlattung(TCanvas& Canvas, const TShape& Shape,
                    const std::vector<const TVektor*>* Selected) {
    const TPen pen = Canvas.Pen;
    const TVektorColl& groups = Shape.VerlattungColl();
    const bool several = groups.size() > 1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        TPen groupPen = pen;
        if (several) {
            groupPen.Width = i == 0 ? 1 : 2;
            groupPen.Style = i == 0 ? TPenStyle::psSolid : kGroupStyles[(i - 1) % 3];
            groupPen.DashPattern.clear();
        }
        // Wide pens lose their style on the canvas: those lines get a dash pattern of their own.
        const bool plain = groupPen.Width < 2 || groupPen.Style == TPenStyle::psSolid;
        for (const TVektor& batten : groups[i].Vektoren) {
            if (Selected != nullptr && !TSelection::Holds(*Selected, &batten)) continue;
            Canvas.Pen = groupPen;
            if (plain)
                batten.Draw(Canvas);
            else
                batten.DrawDottedLine(Canvas);
        }
    }
    Canvas.Pen = pen;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Style = TBrushStyle::bsSolid;
}

void DrawUKVerbinder(TCanvas& Canvas, const TShape& Shape,
                     const std::vector<const TVektor*>* Selected) {
    const TBrush brush = Canvas.Brush;
    for (const TVektorGruppe& group : Shape.UKVerbinderColl())
        for (const TVektor& point : group.Vektoren) {
            if (Selected != nullptr && !TSelection::Holds(*Selected, &point)) continue;
            const std::uint32_t kind = std::uint32_t(point.Flags);
            const std::uint32_t klasse = kind >> 16;
            const std::uint32_t variante = kind & 0xFFFF;
            if (klasse <= 2) {
                // One connector hollow, two (or more) filled.
                Canvas.Brush = variante <= 1 ? TBrush{Canvas.Pen.Color, TBrushStyle::bsClear}
                                             : TBrush{Canvas.Pen.Color, TBrushStyle::bsSolid};
                const int x = Coord(point.x);
                const int y = Coord(point.y);
                // Seven units wide with the outline on both sides, as the square of a GDI
                // rectangle from x - 3 to x + 4 (right and bottom excluded).
                Canvas.Rectangle(x - 3, y - 3, x + 3, y + 3);
            } else if (klasse == 3) {
                // A longitudinal joint: two strokes along the batten, 6 units apart.
                const double length = std::hypot(point.rx, point.ry);
                if (!(length > 0) || !std::isfinite(length)) continue;
                const double dx = point.rx / length;
                const double dy = point.ry / length;
                const double nx = dy;
                const double ny = -dx;
                const double ax = point.x - 3 * dx - 3 * nx;
                const double ay = point.y - 3 * dy - 3 * ny;
                for (const double shift : {0.0, 6.0})
                    Canvas.Line(Coord(ax + shift * nx), Coord(ay + shift * ny),
                                Coord(ax + 7 * dx + shift * nx), Coord(ay + 7 * dy + shift * ny));
            }
        }
    Canvas.Brush = brush;
}

void DrawLeisten(TCanvas& Canvas, const TShape& Shape, int DrawFlags) {
    for (const auto& strip : Shape.Verleistung())
        if (strip != nullptr && !strip->ArtikelNr.IsEmpty()) strip->Draw(Canvas, DrawFlags);
}

void DrawBemassung(TCanvas& Canvas, const TShape& Shape) {
    if (!Shape.Konturbemassung() || !Shape.ArtikelNr.IsEmpty()) return;
    const std::vector<Tgpc_vertex>& v = Shape.Outline().vertex;
    const std::size_t n = v.size();
    if (n < 2) return;
    // An open contour has no closing edge.
    const std::size_t edges = Shape.Closed() ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const Tgpc_vertex& a = v[i];
        const Tgpc_vertex& b = v[(i + 1) % n];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        if (!(length > 5) || !std::isfinite(length)) continue;
        const double mx = (a.x + b.x) / 2;
        const double my = (a.y + b.y) / 2;
        double nx = dy / length * 5;
        double ny = -dx / length * 5;
        if (Shape.PointInObject(mx + nx, my + ny)) {
            nx = -nx;
            ny = -ny;
        }
        // Away from the edge: the label starts, ends or is centred at the point beside it.
        const THAlign h = nx > 0 ? THAlign::Left : nx < 0 ? THAlign::Right : THAlign::Center;
        const TVAlign vert = ny > 0 ? TVAlign::Top : TVAlign::Baseline;
        DrawAlignedText(Canvas, mx + nx, my + ny, QString::asprintf("%.0f", length * 10), h, vert);
    }
}
