// The module on the canvas and under the mouse: drawing its primitives and elements, its
// extent, hit tests and the test whether it lies in an area.

#include "model/GraphModule.h"

#include "geometry/GPCUtils.h"
#include "model/Shapes.h"
#include "platform/Canvas.h"
#include "platform/Numbers.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A DrawFlags bit that DrawFrame passes on its own; with it set, Draw draws the primitives of a
// Transparent module too. A transparent pen item switches to kFramePenColor only when this bit
// comes together with a colour bit.
constexpr int kFrameMode = 128;
constexpr TColor kFramePenColor = RGBColor(128, 128, 128);
constexpr TColor kHatchColor = RGBColor(0, 0, 255);

// Every drawn coordinate in this file goes through this one rounding, so boxes, circles and
// polygons built from the same plan values land on the same canvas pixels.
int Coord(double v) {
    return static_cast<int>(RoundTiesEvenToInt(v));
}

QPoint Point(const TElementPoint& p) {
    return QPoint(Coord(p.x), Coord(p.y));
}

// Keeps the items' point order, which Polygon and Polyline draw in.
std::vector<QPoint> Points(const TElementDrawItem& item) {
    std::vector<QPoint> points;
    for (const TElementPoint& p : item.Points)
        points.push_back(Point(p));
    return points;
}

// The eight points of a circle that stand for it in extents and area tests.
std::vector<TElementPoint> CirclePoints(const TElementDrawItem& circle) {
    // Points[0] is the centre and Points[1].x the radius, so a circle item needs at least two
    // points. Steps are 45 degrees, and k = 0, 2, 4, 6 give the bottom, right, top and left
    // extremes. The extent of these points is therefore the circle's box: centre (10,10) with r 5
    // yields (10,15), (15,10), (10,5) and (5,10) among the eight.
    const TElementPoint& c = circle.Points[0];
    const double r = circle.Points[1].x;
    std::vector<TElementPoint> points;
    for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4;
        points.push_back({c.x + r * std::sin(a), c.y + r * std::cos(a)});
    }
    return points;
}

// An axis-parallel box from two corners in any order: a turned module turns its corners too.
struct TBox {
    double x1, y1, x2, y2;
    // Points on the border do not count.
    bool StrictlyInside(double px, double py) const {
        return px > x1 && px < x2 && py > y1 && py < y2;
    }
};

// For example, corners (5,2) and (1,8) give x1 1, y1 2, x2 5, y2 8.
TBox BoxOf(const TElementPoint& a, const TElementPoint& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Pies and ellipses use these corners for the area test, in place of their curved outline.
std::vector<TElementPoint> BoxCorners(const TElementDrawItem& item) {
    const TBox b = BoxOf(item.Points[0], item.Points[1]);
    return {{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}};
}

// The points that give a primitive's part of the extent.
std::vector<TElementPoint> ExtentPoints(const TElementDrawItem& item) {
    // Colour items and unknown IDs add nothing, so they cannot stretch the extent. A pie adds only
    // its first four points, the two box corners and the two radial points, so it needs at least
    // four.
    switch (item.ID) {
    case diPolygon:
    case diPolyline:
    case diRectangle:
    case diEllipse:
        return item.Points;
    case diCircle:
        return CirclePoints(item);
    case diPie:
        return {item.Points.begin(), item.Points.begin() + 4};
    default:
        return {};
    }
}

// Polygons are tested by their filled outline and circles by strict distance. Pies and ellipses
// use their whole box, so a point in a box corner outside the curve still hits. Rectangles,
// polylines and colour items always answer false.
bool HitsPrimitive(const TElementDrawItem& item, double px, double py) {
    switch (item.ID) {
    case diPolygon: {
        Tgpc_polygon polygon;
        Tgpc_vertex_list ring;
        for (const TElementPoint& p : item.Points)
            ring.vertex.push_back({p.x, p.y});
        polygon.AddContour(ring, false);
        return PointInGPCPolygon(polygon, px, py);
    }
    case diCircle:
        // Centre (0,0) with radius 5: the point (3,4) lies exactly at distance 5, so it misses.
        return std::hypot(px - item.Points[0].x, py - item.Points[0].y) < item.Points[1].x;
    case diPie:
    case diEllipse:
        return BoxOf(item.Points[0], item.Points[1]).StrictlyInside(px, py);
    default:
        return false;
    }
}

bool InArea(const TShape& shape, const std::vector<TElementPoint>& points) {
    // An empty list gives false.
    return std::any_of(points.begin(), points.end(),
                       [&](const TElementPoint& p) { return shape.PointInObject(p.x, p.y); });
}

bool PrimitiveInArea(const TElementDrawItem& item, const TShape& shape) {
    // A polygon counts when a vertex lies in the shape, or when any of its sides crosses an edge
    // of the shape's frame. That second test catches a polygon laid across an area with no vertex
    // inside it.
    switch (item.ID) {
    case diPolygon: {
        if (InArea(shape, item.Points)) return true;
        const std::size_t n = item.Points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TElementPoint& a = item.Points[i];
            // The modulo closes the ring: with n = 3 the sides tested are 0-1, 1-2 and 2-0.
            const TElementPoint& b = item.Points[(i + 1) % n];
            const TVektor side(a.x, a.y, b.x, b.y);
            for (const TVektor& edge : shape.VFrame()) {
                double x = 0, y = 0, f1 = 0, f2 = 0;
                // The intersection point and the factors go unused; only the result of the
                // crossing test matters.
                if (side.SchnittpunktLock(edge, x, y, f1, f2)) return true;
            }
        }
        return false;
    }
    case diCircle: {
        // Besides the eight rim points, the centre is tested, so a circle that holds a small area
        // still counts.
        std::vector<TElementPoint> points = CirclePoints(item);
        points.push_back(item.Points[0]);
        return InArea(shape, points);
    }
    case diPie:
    case diEllipse:
        return InArea(shape, BoxCorners(item));
    default:
        return false;
    }
}

} // namespace

// Returns false when neither a primitive nor a child added anything; x1..y2 are then left as the
// caller passed them.
bool TGraphModule::FindExtent(double& x1, double& y1, double& x2, double& y2) const {
    bool any = false;
    // The first contribution sets the box, so no sentinel start values are needed; each later one
    // only widens it.
    const auto take = [&](double a1, double b1, double a2, double b2) {
        if (!any) {
            x1 = a1, y1 = b1, x2 = a2, y2 = b2;
            any = true;
            return;
        }
        x1 = std::min(x1, a1), y1 = std::min(y1, b1);
        x2 = std::max(x2, a2), y2 = std::max(y2, b2);
    };
    for (const TElementDrawItem& item : DrawItemList)
        for (const TElementPoint& p : ExtentPoints(item))
            take(p.x, p.y, p.x, p.y);
    for (const auto& element : ChildElements) {
        double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
        // An element module without primitives (its script missing) reports the origin's
        // point as its extent, which would stretch this box to the plan origin.
        if (const auto* module = dynamic_cast<const TGraphModule*>(element.get())) {
            if (module->FindExtent(a1, b1, a2, b2)) take(a1, b1, a2, b2);
            continue;
        }
        element->GetExtent(a1, b1, a2, b2);
        // An inverted box from another element is skipped rather than merged.
        if (a1 <= a2 && b1 <= b2) take(a1, b1, a2, b2);
    }
    return any;
}

void TGraphModule::GetExtent(double& x1, double& y1, double& x2, double& y2) const {
    // An empty module reports the degenerate box at (0,0).
    if (!FindExtent(x1, y1, x2, y2)) x1 = y1 = x2 = y2 = 0;
}

bool TGraphModule::PointInObject(double px, double py) const {
    // Children are searched from last to first, then the module's own primitives. Draw paints
    // children after primitives, so the topmost drawing answers first.
    for (auto it = ChildElements.rbegin(); it != ChildElements.rend(); ++it)
        if ((*it)->PointInObject(px, py)) return true;
    for (auto it = DrawItemList.rbegin(); it != DrawItemList.rend(); ++it)
        if (HitsPrimitive(*it, px, py)) return true;
    return false;
}

TGraphicObject* TGraphModule::ObjectFromPoint(double px, double py) {
    // The deepest child hit wins. This module itself is returned only when one of its own
    // primitives is hit.
    for (auto it = ChildElements.rbegin(); it != ChildElements.rend(); ++it)
        if (TGraphicObject* hit = (*it)->ObjectFromPoint(px, py)) return hit;
    for (auto it = DrawItemList.rbegin(); it != DrawItemList.rend(); ++it)
        if (HitsPrimitive(*it, px, py)) return this;
    return nullptr;
}

bool TGraphModule::IsInShape(const TShape* Shape) const {
    // Three tests run in order: the module's own primitives, then its children, then whether the
    // area lies inside the module.
    if (Shape == nullptr) return false;
    for (const TElementDrawItem& item : DrawItemList)
        if (PrimitiveInArea(item, *Shape)) return true;
    for (const auto& element : ChildElements)
        if (element->IsInShape(Shape)) return true;
    // An area inside the module: one of its corners lies in the module's box. A covered area
    // has no effective outline to take a corner from.
    const Tgpc_polygon& area = Shape->VPolygon();
    if (area.num_contours() == 0) return false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!FindExtent(x1, y1, x2, y2)) return false;
    // Only the first contour's vertices are tried, and the box edges count. For example, an extent
    // of (0,0)-(10,10) and an area vertex at (5,5) give true.
    for (const Tgpc_vertex& v : area.contour[0].vertex)
        if (v.x >= x1 && v.x <= x2 && v.y >= y1 && v.y <= y2) return true;
    return false;
}

void TGraphModule::DrawPrimitives(TCanvas& Canvas, int DrawFlags) const {
    // Colour items apply only when bit 1 or bit 2 is set.
    const bool colours = DrawFlags & 0x3;
    // Items run in list order. A colour item therefore affects only the shapes listed after it.
    for (const TElementDrawItem& item : DrawItemList) {
        switch (item.ID) {
        case diPenColor:
            // Bit 64 keeps the canvas pen, and so does a call without colour bits.
            if ((DrawFlags & 64) || !colours) break;
            if (item.Color != kTransparentColor) {
                Canvas.Pen.Color = item.Color;
                Canvas.Pen.Style = TPenStyle::psSolid;
            } else if (DrawFlags & kFrameMode) {
                Canvas.Pen.Color = kFramePenColor;
                Canvas.Pen.Style = TPenStyle::psSolid;
            } else {
                Canvas.Pen.Style = TPenStyle::psClear;
            }
            break;
        case diBrushColor:
            if (!(DrawFlags & 32) && colours) {
                if (item.Color == kTransparentColor) {
                    Canvas.Brush.Style = TBrushStyle::bsClear;
                } else {
                    Canvas.Brush.Color = item.Color;
                    Canvas.Brush.Style = TBrushStyle::bsSolid;
                }
            }
            // The hatch is set at each brush item whether or not colours apply. It replaces any
            // brush chosen just before, and it starts only at the first brush item.
            if (DrawFlags & 4) Canvas.Brush = TBrush{kHatchColor, TBrushStyle::bsBDiagonal};
            break;
        case diRectangle: {
            const TBox b = BoxOf(item.Points[0], item.Points[1]);
            Canvas.Rectangle(Coord(b.x1), Coord(b.y1), Coord(b.x2), Coord(b.y2));
            break;
        }
        case diPolygon:
            Canvas.Polygon(Points(item));
            break;
        case diCircle: {
            const TElementPoint& c = item.Points[0];
            const double r = item.Points[1].x;
            // A circle is drawn through its bounding square: centre (10,10) with r 5 becomes
            // Ellipse(5, 5, 15, 15).
            Canvas.Ellipse(Coord(c.x - r), Coord(c.y - r), Coord(c.x + r), Coord(c.y + r));
            break;
        }
        case diPolyline:
            Canvas.Polyline(Points(item));
            break;
        case diPie: {
            const TBox b = BoxOf(item.Points[0], item.Points[1]);
            // Points[2] and Points[3] go to Canvas.Pie as its two radial points; the normalised
            // box bounds it.
            Canvas.Pie(Coord(b.x1), Coord(b.y1), Coord(b.x2), Coord(b.y2), Coord(item.Points[2].x),
                       Coord(item.Points[2].y), Coord(item.Points[3].x), Coord(item.Points[3].y));
            break;
        }
        case diEllipse: {
            const TBox b = BoxOf(item.Points[0], item.Points[1]);
            Canvas.Ellipse(Coord(b.x1), Coord(b.y1), Coord(b.x2), Coord(b.y2));
            break;
        }
        default:
            break;
        }
    }
}

void TGraphModule::Draw(TCanvas& Canvas, int DrawFlags) const {
    // The pen and brush are saved so that colour items inside the module reach neither its caller
    // nor the elements drawn after it.
    const TPen pen = Canvas.Pen;
    const TBrush brush = Canvas.Brush;
    if ((DrawFlags & kFrameMode) || !Transparent) DrawPrimitives(Canvas, DrawFlags);
    for (const auto& element : ChildElements)
        element->Draw(Canvas, DrawFlags);
    Canvas.Pen = pen;
    Canvas.Brush = brush;
}

void TGraphModule::DrawFrame(TCanvas& Canvas) const {
    Draw(Canvas, kFrameMode);
}
