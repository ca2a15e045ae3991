#include "substructure/RailGeometry.h"

#include "model/Generators.h"
#include "model/GraphPaneele.h"
#include "model/Shapes.h"
#include "substructure/RailLayouts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
// Oblique edges start this far off the rails.
constexpr double kObliqueLow = 5;
// The whole area counts as special when every vertex lies this close around the one box.
constexpr double kWholeAreaMargin = 1;
// Normal field and special areas overlap by this much across the laying direction.
constexpr double kSpecialOverlap = 10;
// The division of a gap keeps its "<=" tie through rounding of the offsets.
constexpr double kTieSlack = 1e-9;
// Crossings of a ray closer together than this are one rail.
constexpr double kRayClearance = 2;
// Crossings this close to the start edge's line are where the bar starts.
constexpr double kCutBackClearance = 0.1;
// What is left of a crossbar or a segment below this is no piece.
constexpr double kMinPiece = 0.1;
constexpr double kCollinear = 0.01;
constexpr double kFixedBack = 10000; // layout 8 places its origin this far behind
constexpr double kStepBack = 100;    // the 2020 generation steps back by this
constexpr double kAnchorMargin = 0.1;

Pgpc_polygon Box(double x1, double y1, double x2, double y2) {
    auto box = std::make_unique<Tgpc_polygon>();
    Tgpc_vertex_list c;
    c.vertex = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    box->AddContour(c, false);
    return box;
}

Tgpc_polygon Clip(Tgpc_op op, const Tgpc_polygon& a, const Tgpc_polygon& b) {
    Tgpc_polygon result;
    gpc_polygon_clip(op, a, b, result);
    return result;
}

// One bounding box per run of consecutive oblique edges of a contour; a run ends at the first
// edge that is not oblique or at the contour's last edge.
std::vector<Pgpc_polygon> ObliqueBoxes(const Tgpc_polygon& v, const TVektor& l, double high) {
    std::vector<Pgpc_polygon> boxes;
    for (const auto& c : v.contour) {
        const size_t n = c.vertex.size();
        bool inRun = false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const auto close = [&] {
            // A run along an axis has no width: no polygon operation can make an area of it.
            if (x2 - x1 > 1e-9 && y2 - y1 > 1e-9) boxes.push_back(Box(x1, y1, x2, y2));
            inRun = false;
        };
        for (size_t j = 0; j < n; ++j) {
            const Tgpc_vertex& a = c.vertex[j];
            const Tgpc_vertex& b = c.vertex[(j + 1) % n];
            const double folded = FoldedAngle(TVektor(a.x, a.y, b.x, b.y), l);
            if (folded > kObliqueLow && folded < high) {
                if (!inRun) {
                    x1 = x2 = a.x;
                    y1 = y2 = a.y;
                    inRun = true;
                }
                for (const Tgpc_vertex& p : {a, b}) {
                    x1 = std::min(x1, p.x);
                    x2 = std::max(x2, p.x);
                    y1 = std::min(y1, p.y);
                    y2 = std::max(y2, p.y);
                }
            } else if (inRun) {
                close();
            }
        }
        if (inRun) close();
    }
    return boxes;
}

bool AllVerticesIn(const Tgpc_polygon& v, const Tgpc_polygon& box) {
    for (const auto& c : v.contour)
        for (const Tgpc_vertex& p : c.vertex)
            if (!PointInGPCPolygon(box, p.x, p.y)) return false;
    return true;
}

double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

void SetFrame(TLattenGenerator& g, double ox, double oy, double lx, double ly) {
    g.VerlattVekL = TVektor(ox, oy, ox + lx, oy + ly);
    g.VerlattVekS = TVektor(ox, oy, ox + ly, oy - lx);
}

TVektor UnitRichtung(const TShape& shape) {
    TVektor d = shape.VerlattungsRichtung();
    d.Einheit();
    return d;
}

void PlaceFixedFrame(TLattenGenerator& g, const TShape& shape) {
    const TVektor d = UnitRichtung(shape);
    const double sx = d.ry, sy = -d.rx;
    SetFrame(g, d.x - kFixedBack * (d.rx + sx), d.y - kFixedBack * (d.ry + sy), d.rx, d.ry);
}

// Moves the point back along (ux, uy) by whole steps until every edge start lies strictly in
// front of it.
void StepBehind(double& ox, double& oy, double ux, double uy, const std::vector<TVektor>& edges) {
    const auto least = [&] {
        double m = 0;
        bool any = false;
        for (const TVektor& e : edges) {
            const double ahead = (e.x - ox) * ux + (e.y - oy) * uy;
            if (!any || ahead < m) m = ahead;
            any = true;
        }
        return m;
    };
    const double first = least();
    if (first > 0) return;
    const double steps = std::floor(-first / kStepBack) + 1;
    ox -= steps * kStepBack * ux;
    oy -= steps * kStepBack * uy;
    // Rounding can leave a point on the line; a few further steps settle it.
    for (int guard = 0; guard < 4 && !(least() > 0); ++guard) {
        ox -= kStepBack * ux;
        oy -= kStepBack * uy;
    }
}

void PlaceStepwiseFrame(TLattenGenerator& g, const TShape& shape) {
    const TVektor d = UnitRichtung(shape);
    double ox = d.x, oy = d.y;
    StepBehind(ox, oy, d.rx, d.ry, g.HelperFrameList);
    StepBehind(ox, oy, d.ry, -d.rx, g.HelperFrameList);
    SetFrame(g, ox, oy, d.rx, d.ry);
}

} // namespace

TRailBoards CollectRailBoards(const TShape& Shape) {
    TRailBoards result;
    const auto& layers = Shape.Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].empty()) continue;
        result.HasLayer = true;
        const TPatternGeneratorBase* pattern = Shape.GetPatternGenerator(static_cast<int>(i));
        result.OhneVersatz = pattern && pattern->Name == QStringLiteral("Ohne Versatz");
        for (const auto& object : layers[i])
            if (const auto* board = dynamic_cast<const TGraphPaneel*>(object.get()))
                if (board->IsInShape(&Shape)) result.Boards.push_back(board);
        break;
    }
    return result;
}

double AngleDegrees(const TVektor& Edge, const TVektor& Direction) {
    return Edge.Winkel(Direction) * kDegrees;
}

double FoldedAngle(const TVektor& Edge, const TVektor& Direction) {
    const double a = AngleDegrees(Edge, Direction);
    return std::min(a, 180 - a);
}

bool IsParallel(const TVektor& Edge, const TVektor& Direction) {
    return FoldedAngle(Edge, Direction) < kObliqueLow;
}

std::vector<TVektor> PolygonEdges(const Tgpc_polygon& Polygon) {
    std::vector<TVektor> edges;
    for (const auto& c : Polygon.contour) {
        const size_t n = c.vertex.size();
        for (size_t j = 0; j < n; ++j) {
            const Tgpc_vertex& a = c.vertex[j];
            const Tgpc_vertex& b = c.vertex[(j + 1) % n];
            if (a == b) continue;
            edges.emplace_back(a.x, a.y, b.x, b.y);
        }
    }
    return edges;
}

void BuildSpecialAreas(TRailLattenGenerator& G, const TShape& Shape, double ObliqueHigh) {
    G.SpecialAreas.clear();
    G.NormalAereaPolygon.Clear();
    G.RahmenPolygon.Clear();
    const Tgpc_polygon& v = Shape.VPolygon();
    const TVektor& laying = Shape.VerlegeRichtung();
    const double rand = G.fLattenAbstandRand;
    const bool frame = G.fMitRahmenundQuerriegel;
    const std::vector<Pgpc_polygon> boxes = ObliqueBoxes(v, G.VerlattVekL, ObliqueHigh);

    if (boxes.size() == 1 && AllVerticesIn(v, *GPCInflate(*boxes.front(), -kWholeAreaMargin))) {
        // The whole area is special: no normal field.
        Tgpc_polygon inset = *GPCInflate(v, rand);
        if (!frame) inset = Clip(GPC_UNION, inset, *GPCInflateQuer(inset, laying, &v, -rand));
        G.RahmenPolygon = inset;
        G.SpecialAreas.push_back(std::move(inset));
        return;
    }

    G.NormalAereaPolygon = frame ? *GPCInflate(v, rand) : v;
    G.RahmenPolygon = G.NormalAereaPolygon;
    for (const Pgpc_polygon& box : boxes) {
        G.NormalAereaPolygon = Clip(GPC_DIFF, G.NormalAereaPolygon,
                                    *GPCInflateQuer(*box, laying, &v, kSpecialOverlap));
        const Pgpc_polygon base =
            frame ? GPCInflate(v, rand) : GPCInflateSchraeg(v, laying, nullptr, rand);
        Tgpc_polygon item =
            Clip(GPC_INT, *base, *GPCInflateQuer(*box, laying, &v, -kSpecialOverlap));
        GPCRemoveDoubles(item);
        if (!frame) G.RahmenPolygon = Clip(GPC_UNION, Clip(GPC_DIFF, G.RahmenPolygon, *box), item);
        G.SpecialAreas.push_back(std::move(item));
    }
}

void AddJointCandidates(const TRailLattenGenerator& G, const TVektor& E, const Tgpc_polygon& P,
                        double d, bool BoardEnd, double Clearance, double Min, double Max,
                        TDoubleArray& Offsets) {
    const double mx = E.x + E.rx / 2, my = E.y + E.ry / 2;
    if (BoardEnd && !PointInGPCPolygon(P, mx, my)) return;
    for (const double side : {d, -d}) {
        const double qx = mx + side * G.VerlattVekS.rx, qy = my + side * G.VerlattVekS.ry;
        if (!PointInGPCPolygon(P, qx, qy)) continue;
        const double c = G.Offset(qx, qy);
        if (!(Min < c && c < Max)) continue;
        const bool near = std::any_of(Offsets.begin(), Offsets.end(),
                                      [&](double b) { return std::fabs(b - c) < Clearance; });
        if (!near) Offsets.Add(c);
    }
}

std::vector<double> EvenDivision(const std::vector<double>& Sorted, double Limit) {
    // The smallest k with gap / k <= Limit + 0.1, computed rather than searched; 1 when the
    // gap needs no division.
    const auto parts = [&](size_t i) {
        const double ratio = (Sorted[i + 1] - Sorted[i]) / (Limit + 0.1);
        return ratio > 1 ? std::ceil(ratio - kTieSlack) : 1.0;
    };
    // Counted before anything is stored: a tiny spacing on a huge area stops here.
    double lines = double(Sorted.size());
    for (size_t i = 0; i + 1 < Sorted.size(); ++i)
        lines += parts(i) - 1;
    TLattenGenerator::CheckBattenCount(lines);
    std::vector<double> produced;
    for (size_t i = 0; i + 1 < Sorted.size(); ++i) {
        const double k = parts(i);
        const double gap = Sorted[i + 1] - Sorted[i];
        for (double j = 1; j < k; ++j)
            produced.push_back(Sorted[i] + j * gap / k);
    }
    return produced;
}

bool CrossesLine(const TVektor& Segment, const TVektor& Line, double& px, double& py) {
    return !Segment.ParallelTo(Line, kRailParallel) && Segment.Schnittpunkt(Line, px, py);
}

std::vector<double> RayCrossings(double px, double py, double nx, double ny,
                                 const std::vector<const std::vector<TVektor>*>& Rails) {
    std::vector<double> kept;
    const TVektor ray(0, 0, nx, ny);
    for (const std::vector<TVektor>* list : Rails)
        for (const TVektor& r : *list) {
            if (r.ParallelTo(ray, kRailParallel)) continue;
            const double denom = Cross(nx, ny, r.rx, r.ry);
            const double wx = r.x - px, wy = r.y - py;
            const double s = Cross(wx, wy, r.rx, r.ry) / denom;
            const double u = Cross(wx, wy, nx, ny) / denom;
            if (!(u >= 0 && u < 1 && s > 1e-9)) continue;
            const bool near = std::any_of(kept.begin(), kept.end(), [&](double b) {
                return std::fabs(b - s) <= kRayClearance;
            });
            if (!near) kept.push_back(s);
        }
    std::sort(kept.begin(), kept.end());
    return kept;
}

void CutBack(TVektor& Bar, const Tgpc_polygon& Area, const TVektor& Start) {
    // Each crossing found shortens the bar, so the last one is the nearest.
    for (const TVektor& edge : PolygonEdges(Area)) {
        double px = 0, py = 0;
        if (Bar.ParallelTo(edge, kRailParallel) || !Bar.SchnittpunktStreckeOffen(edge, px, py))
            continue;
        if (!(Start.Abstand(px, py) > kCutBackClearance)) continue;
        Bar = TVektor(Bar.x, Bar.y, px, py);
    }
}

bool TrimToUncovered(TVektor& Bar, const std::vector<TVektor>& Placed) {
    double len = Bar.Betrag();
    if (!(len > kMinPiece)) return false;
    const double dx = Bar.rx / len, dy = Bar.ry / len;
    for (const TVektor& p : Placed) {
        const double plen = p.Betrag();
        if (!(plen > 0)) continue;
        if (std::fabs(Cross(dx, dy, p.rx, p.ry)) > 1e-6 * plen) continue;
        if (std::fabs(Cross(dx, dy, p.x - Bar.x, p.y - Bar.y)) > kCollinear) continue;
        const double a = (p.x - Bar.x) * dx + (p.y - Bar.y) * dy;
        const double b = (p.EndX() - Bar.x) * dx + (p.EndY() - Bar.y) * dy;
        const double lo = std::min(a, b), hi = std::max(a, b);
        if (hi <= kCollinear || lo >= len - kCollinear) continue;
        // The start is covered already: this bar would lie on the other.
        if (lo <= kCollinear) return false;
        len = lo;
    }
    if (!(len > kMinPiece)) return false;
    Bar.rx = dx * len;
    Bar.ry = dy * len;
    return true;
}

namespace {

// A rail of a group of parallel ones: its distance across the group's direction u and the
// stretch it covers along u.
struct TTwinCandidate {
    size_t Index;
    double Angle; // against VerlattVekL, radians
    double Offset = 0;
    double Lo = 0, Hi = 0;
};

void Measure(TTwinCandidate& c, const TVektor& r, double ox, double oy, double ux, double uy) {
    const double t1 = (r.x - ox) * ux + (r.y - oy) * uy;
    const double t2 = (r.EndX() - ox) * ux + (r.EndY() - oy) * uy;
    c.Lo = std::min(t1, t2);
    c.Hi = std::max(t1, t2);
    c.Offset = Cross(ux, uy, r.x + r.rx / 2 - ox, r.y + r.ry / 2 - oy);
}

// Lengthens Keep along its own line over the stretch of Other.
void Cover(TVektor& keep, const TVektor& other) {
    const double len = keep.Betrag();
    const double ux = keep.rx / len, uy = keep.ry / len;
    const double a = (other.x - keep.x) * ux + (other.y - keep.y) * uy;
    const double b = (other.EndX() - keep.x) * ux + (other.EndY() - keep.y) * uy;
    const double lo = std::min({0.0, a, b}), hi = std::max({len, a, b});
    keep.x += lo * ux;
    keep.y += lo * uy;
    keep.rx = (hi - lo) * ux;
    keep.ry = (hi - lo) * uy;
}

// Joins the twins among rails of one direction: each pair closer than the width whose
// stretches overlap becomes the rail laid first, lengthened over both. A lengthened rail may
// now overlap a neighbour it missed before, so it is looked at again; every look either joins
// two rails into one or ends, which bounds the work.
void JoinGroup(std::vector<TVektor>& rails, std::vector<TTwinCandidate>& group,
               std::vector<bool>& gone, double width, double ox, double oy) {
    const TVektor& first = rails[group.front().Index];
    const double len = first.Betrag();
    const double ux = first.rx / len, uy = first.ry / len;
    for (TTwinCandidate& c : group)
        Measure(c, rails[c.Index], ox, oy, ux, uy);
    std::sort(group.begin(), group.end(),
              [](const TTwinCandidate& a, const TTwinCandidate& b) { return a.Offset < b.Offset; });
    const auto twinOf = [&](size_t p) -> size_t {
        const TTwinCandidate& a = group[p];
        const auto shares = [&](size_t q) {
            const TTwinCandidate& b = group[q];
            return !gone[b.Index] && std::min(a.Hi, b.Hi) - std::max(a.Lo, b.Lo) > kCollinear;
        };
        for (size_t q = p + 1; q < group.size() && group[q].Offset - a.Offset < width; ++q)
            if (shares(q)) return q;
        for (size_t q = p; q-- > 0 && a.Offset - group[q].Offset < width;)
            if (shares(q)) return q;
        return p;
    };
    std::vector<size_t> work(group.size());
    for (size_t p = 0; p < work.size(); ++p)
        work[p] = p;
    while (!work.empty()) {
        const size_t p = work.back();
        work.pop_back();
        if (gone[group[p].Index]) continue;
        const size_t q = twinOf(p);
        if (q == p) continue;
        const size_t keep = group[p].Index < group[q].Index ? p : q;
        const size_t other = keep == p ? q : p;
        Cover(rails[group[keep].Index], rails[group[other].Index]);
        gone[group[other].Index] = true;
        const double offset = group[keep].Offset;
        Measure(group[keep], rails[group[keep].Index], ox, oy, ux, uy);
        group[keep].Offset = offset; // its place in the order stays
        work.push_back(keep);
    }
}

} // namespace

void JoinTwinRails(const TLattenGenerator& G, std::vector<TVektor>& Rails, double Width) {
    const TVektor& l = G.VerlattVekL;
    std::vector<TTwinCandidate> candidates;
    for (size_t i = 0; i < Rails.size(); ++i) {
        const TVektor& r = Rails[i];
        if (!(r.Betrag() > 0) || IsParallel(r, G.VerlattVekS)) continue;
        // Folded onto the half-plane ahead along L, so that a rail and its reverse agree.
        double dx = r.rx, dy = r.ry;
        if (dx * l.rx + dy * l.ry < 0) dx = -dx, dy = -dy;
        candidates.push_back({i, std::atan2(Cross(l.rx, l.ry, dx, dy), dx * l.rx + dy * l.ry)});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const TTwinCandidate& a, const TTwinCandidate& b) { return a.Angle < b.Angle; });
    std::vector<bool> gone(Rails.size(), false);
    for (size_t first = 0; first < candidates.size();) {
        size_t last = first + 1;
        while (last < candidates.size() &&
               candidates[last].Angle - candidates[first].Angle <= kRailParallel)
            ++last;
        std::vector<TTwinCandidate> group(candidates.begin() + std::ptrdiff_t(first),
                                          candidates.begin() + std::ptrdiff_t(last));
        JoinGroup(Rails, group, gone, Width, l.x, l.y);
        first = last;
    }
    size_t kept = 0;
    for (size_t i = 0; i < Rails.size(); ++i)
        if (!gone[i]) Rails[kept++] = Rails[i];
    Rails.resize(kept);
}

std::vector<TVektor> InsideArea(const TShape& Shape, const TVektor& Segment) {
    return GPCSegmentInside(Shape.VPolygon(), Segment, kMinPiece);
}

void PlaceRailFrame(TLattenGenerator& G, const TShape& Shape, bool Stepwise) {
    if (Stepwise)
        PlaceStepwiseFrame(G, Shape);
    else
        PlaceFixedFrame(G, Shape);
}

void OffsetExtent(const TLattenGenerator& g, const Tgpc_polygon& p, double& min, double& max) {
    min = 1000000;
    max = 1;
    bool any = false;
    for (const auto& c : p.contour)
        for (const Tgpc_vertex& v : c.vertex) {
            const double a = g.Offset(v.x, v.y);
            if (!any || a < min) min = a;
            if (!any || a > max) max = a;
            any = true;
        }
}

std::vector<Tgpc_polygon> CrossbarAreas(const TRailLattenGenerator& g, const TShape& shape,
                                        const TRailBoards& boards, double min, double max,
                                        double inset) {
    const Tgpc_polygon& v = shape.VPolygon();
    const auto finish = [&](const Tgpc_polygon& p) {
        return inset > 0 ? *GPCInflate(p, inset) : p;
    };
    std::vector<Tgpc_polygon> areas;
    if (boards.HasLayer && boards.OhneVersatz) {
        const double rand = g.fLattenAbstandRand;
        std::vector<double> rows;
        for (const TGraphPaneel* b : boards.Boards) {
            const double o = g.Offset(b->P(0).x, b->P(0).y);
            const bool taken = std::any_of(rows.begin(), rows.end(), [&](double r) {
                return std::fabs(r - o) <= 2 * rand - 1;
            });
            if (!taken && min + rand < o && o < max - rand) rows.push_back(o);
        }
        rows.push_back(min - kAnchorMargin);
        rows.push_back(max + kAnchorMargin);
        std::sort(rows.begin(), rows.end());
        const TVektor& o = g.VerlattVekS;
        const double lx = g.VerlattVekL.rx * 100000, ly = g.VerlattVekL.ry * 100000;
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            const double ax = o.x + rows[i] * o.rx, ay = o.y + rows[i] * o.ry;
            const double bx = o.x + rows[i + 1] * o.rx, by = o.y + rows[i + 1] * o.ry;
            Tgpc_polygon strip;
            Tgpc_vertex_list c;
            c.vertex = {{ax, ay}, {bx, by}, {bx + lx, by + ly}, {ax + lx, ay + ly}};
            strip.AddContour(c, false);
            Tgpc_polygon piece;
            gpc_polygon_clip(GPC_INT, strip, v, piece);
            if (piece.num_contours() == 0) continue;
            Tgpc_polygon area = finish(piece);
            GPCDropDegenerateContours(area);
            if (area.num_contours() > 0) areas.push_back(std::move(area));
        }
    }
    if (areas.empty()) areas.push_back(finish(v));
    return areas;
}
