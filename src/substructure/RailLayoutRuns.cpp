// The runs of the rail layouts: special areas, joint and field rails, edge rails, crossbars.

#include "substructure/RailLayouts.h"

#include "catalogue/Products.h"
#include "model/GraphPaneele.h"
#include "model/Shapes.h"
#include "substructure/RailGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

// The two anchor lines lie this far outside the extent and yield no rail themselves.
constexpr double kAnchorMargin = 0.1;
// The first rail beside a joint keeps clear of the joint line itself.
constexpr double kJointNear = 0.01;
// Only parallel contour edges at least this long get a pair of rails beside them.
constexpr double kMinJointEdge = 100;
// How far inside a crossbar's start its neighbourhood must still be in the area.
constexpr double kProbeInside = 5;
// A crossbar ties at most this many rail gaps.
constexpr size_t kMaxGapsTied = 4;
// Oblique-edge crossbars only where the edge runs this far off the rails (folded, exclusive).
constexpr double kCrossbarObliqueLow = 5;
constexpr double kCrossbarObliqueHigh = 45;
// Far more crossbar positions along an edge than any plan has; a tiny spacing read from an old
// file would otherwise allocate without bound.
constexpr double kMaxCrossbarSteps = 10000;

// The rail-specific work data exists only while a run lasts.
class TRailScope {
public:
    explicit TRailScope(TRailLattenGenerator& g) : fG(g) {}
    TRailScope(const TRailScope&) = delete;
    TRailScope& operator=(const TRailScope&) = delete;
    ~TRailScope() {
        fG.SpecialAreas.clear();
        fG.NormalAereaPolygon.Clear();
        fG.RahmenPolygon.Clear();
    }

private:
    TRailLattenGenerator& fG;
};

// The lists of a run. The clearance test reads the rails from the area, so the lists are put
// there before every such test; on every way out the area keeps what they hold.
class TRailLists {
public:
    explicit TRailLists(TShape& shape) : fShape(shape) {}
    TRailLists(const TRailLists&) = delete;
    TRailLists& operator=(const TRailLists&) = delete;
    ~TRailLists() { fShape.SetVerlattungColl(std::move(fColl)); }

    size_t Add(const QString& artikel) {
        fColl.push_back({artikel, {}});
        return fColl.size() - 1;
    }
    std::vector<TVektor>& operator[](size_t i) { return fColl[i].Vektoren; }
    void Publish() { fShape.SetVerlattungColl(fColl); }
    // The lines were cut at polygons the clipper made, whose vertices it rounds: the last
    // word on where a rail ends is the area's own outline.
    void CutToArea() {
        for (TVektorGruppe& group : fColl) {
            std::vector<TVektor> pieces;
            for (const TVektor& v : group.Vektoren)
                for (const TVektor& piece : InsideArea(fShape, v)) {
                    TLattenGenerator::CheckBattenCount(double(pieces.size()) + 1);
                    pieces.push_back(piece);
                }
            group.Vektoren = std::move(pieces);
        }
    }
    // Appends the pieces of the segment inside the area: no rail is laid outside it.
    void Append(size_t i, const TVektor& segment) {
        for (const TVektor& piece : InsideArea(fShape, segment)) {
            TLattenGenerator::CheckBattenCount(double(fColl[i].Vektoren.size()) + 1);
            fColl[i].Vektoren.push_back(piece);
        }
    }

private:
    TShape& fShape;
    TVektorColl fColl;
};

struct TPoint {
    double x = 0, y = 0;
};

TPoint Mid(const Tgpc_vertex& a, const Tgpc_vertex& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

bool In(const Tgpc_polygon& p, double x, double y) {
    return PointInGPCPolygon(p, x, y);
}

// A board's two end edges: corner 1 to corner 4 and corner 2 to corner 3.
std::array<TVektor, 2> EndEdges(const TGraphPaneel& b) {
    return {TVektor(b.P(0).x, b.P(0).y, b.P(3).x, b.P(3).y),
            TVektor(b.P(1).x, b.P(1).y, b.P(2).x, b.P(2).y)};
}

std::vector<double> Sorted(const TDoubleArray& a) {
    std::vector<double> v(a.begin(), a.end());
    std::sort(v.begin(), v.end());
    return v;
}

TDoubleArray& Fill(TDoubleArray& a, const std::vector<double>& values) {
    a.Clear();
    for (double v : values)
        a.Add(v);
    return a;
}

// Rails at the special spacing inside every special area, each only where no rail already
// runs within Rand of it.
void AddSpecialAreaRails(TRailLattenGenerator& g, TShape& shape, const TRailBoards& boards,
                         TRailLists& lists, size_t list, double min, double max) {
    const double rand = g.fLattenAbstandRand;
    const TVektor& l = g.VerlattVekL;
    const double sx = g.VerlattVekS.rx, sy = g.VerlattVekS.ry;
    for (const Tgpc_polygon& area : g.SpecialAreas) {
        std::vector<double> work = Sorted(g.LattenAbstand);
        std::vector<double> added;
        for (const TVektor& e : PolygonEdges(*GPCInflate(area, 0.1))) {
            if (!IsParallel(e, l)) continue;
            const double mx = e.x + e.rx / 2, my = e.y + e.ry / 2;
            if (!In(shape.VPolygon(), mx, my)) continue;
            // A board end within Rand of the edge has its joint rails already.
            Tgpc_polygon probe;
            Tgpc_vertex_list c;
            c.vertex = {{e.x - rand * sx, e.y - rand * sy},
                        {e.x + rand * sx, e.y + rand * sy},
                        {e.EndX() + rand * sx, e.EndY() + rand * sy},
                        {e.EndX() - rand * sx, e.EndY() - rand * sy}};
            probe.AddContour(c, false);
            double nearest = -1;
            for (const TGraphPaneel* b : boards.Boards) {
                if (!b->IsInGPCPolygon(probe)) continue;
                for (int corner : {0, 1}) {
                    const double d = std::fabs(e.AbstandSgn(b->P(corner).x, b->P(corner).y));
                    if (nearest < 0 || d < nearest) nearest = d;
                }
            }
            if (nearest >= 0 && nearest <= rand) continue;
            const double offset = g.Offset(mx, my);
            const bool taken = std::any_of(work.begin(), work.end(), [&](double b) {
                return std::fabs(b - offset) <= 2 * rand - 1;
            });
            if (taken || !(min < offset && offset < max)) continue;
            work.push_back(offset);
            added.push_back(offset);
        }
        std::sort(work.begin(), work.end());
        const std::vector<double> divided = EvenDivision(work, g.fMaxLattenAbstandSpecial);
        added.insert(added.end(), divided.begin(), divided.end());
        std::sort(added.begin(), added.end());
        TDoubleArray one;
        for (double a : added) {
            // Each rail is tested against all placed before it, those of this area included.
            lists.Publish();
            g.AddVerlattung(shape, lists[list], Fill(one, {a}), area, rand);
        }
    }
}

// A crossbar starting on the edge of an area, pointing into it when it runs along S.
TVektor IntoArea(const Tgpc_polygon& area, double px, double py, double sx, double sy) {
    if (!In(area, px + sx, py + sy)) return TVektor(0, 0, -sx, -sy);
    return TVektor(0, 0, sx, sy);
}

// Layout 8: crossbars along the parallel edges of every crossbar area, each across up to five
// rails and moved onto the nearest board end joint.
void AddCrossbars8(TLattenGeneratorAlurail& g, const TShape& shape, const TRailBoards& boards,
                   TRailLists& lists, size_t list, double min, double max) {
    const TVektor& l = g.VerlattVekL;
    const double sx = g.VerlattVekS.rx, sy = g.VerlattVekS.ry;
    std::vector<TVektor> placed;
    for (const Tgpc_polygon& area :
         CrossbarAreas(g, shape, boards, min, max, g.fLattenAbstandRand)) {
        for (const TVektor& edge : PolygonEdges(area)) {
            if (!IsParallel(edge, l)) continue;
            const double len = edge.Betrag();
            const double ex = edge.rx / len, ey = edge.ry / len;
            const TVektor n = IntoArea(area, edge.x + edge.rx / 2, edge.y + edge.ry / 2, sx, sy);
            const double k =
                std::clamp(std::ceil(len / g.fMaxAbstandQuerriegel - 1e-9), 1.0, kMaxCrossbarSteps);
            const std::vector<TVektor> rails = lists[list];
            for (double j = 0; j <= k; ++j) {
                const double px = edge.x + j * (len / k) * ex, py = edge.y + j * (len / k) * ey;
                const double qx = px + kProbeInside * n.rx, qy = py + kProbeInside * n.ry;
                if (!In(area, qx + ex, qy + ey) || !In(area, qx - ex, qy - ey)) continue;
                const std::vector<double> s = RayCrossings(px, py, n.rx, n.ry, {&rails});
                if (s.size() < 2) continue;
                const double reach = s[std::min(s.size() - 1, kMaxGapsTied)];
                Tgpc_polygon probe;
                Tgpc_vertex_list c;
                c.vertex = {{edge.x, edge.y},
                            {edge.EndX(), edge.EndY()},
                            {edge.EndX() + reach * n.rx, edge.EndY() + reach * n.ry},
                            {edge.x + reach * n.rx, edge.y + reach * n.ry}};
                probe.AddContour(c, false);
                // The shift along the edge onto a board end joint, signed along the edge so
                // that the move goes towards the joint.
                double shift = 0;
                bool any = false;
                for (const TGraphPaneel* b : boards.Boards) {
                    if (!b->IsInGPCPolygon(probe)) continue;
                    const TPoint m = Mid(b->P(0), b->P(3));
                    const double t = (m.x - px) * ex + (m.y - py) * ey;
                    if (!In(probe, px + n.rx + t * ex, py + n.ry + t * ey)) continue;
                    if (!any || std::fabs(t) < std::fabs(shift)) shift = t;
                    any = true;
                }
                TVektor bar(px + shift * ex, py + shift * ey, px + shift * ex + reach * n.rx,
                            py + shift * ey + reach * n.ry);
                CutBack(bar, area, edge);
                if (!TrimToUncovered(bar, placed)) continue;
                placed.push_back(bar);
                lists.Append(list, bar);
            }
        }
    }
}

// Crossbar lines every fAbstandQuerriegel along the rails; the last keeps
// fQuerriegelMinAbstand from the field's end by moving back whole board widths. A crossbar of
// fQuerriegelLaenge starts on each parallel edge of Q the line crosses.
void AddFieldCrossbars(const TLattenGeneratorAlurail2020& g, const Tgpc_polygon& q,
                       const TRailBoards& boards, TRailLists& lists, size_t crossList,
                       std::vector<TVektor>& placed) {
    const TVektor& l = g.VerlattVekL;
    const TVektor& s = g.VerlattVekS;
    const auto along = [&](double x, double y) { return (x - l.x) * l.rx + (y - l.y) * l.ry; };
    double lo = 0, hi = 0;
    bool anyVertex = false;
    for (const auto& c : q.contour)
        for (const Tgpc_vertex& p : c.vertex) {
            const double a = along(p.x, p.y);
            if (!anyVertex || a < lo) lo = a;
            if (!anyVertex || a > hi) hi = a;
            anyVertex = true;
        }
    double w = 10;
    for (const TGraphPaneel* b : boards.Boards)
        if (b->IsInGPCPolygon(q)) {
            w = std::hypot(b->P(3).x - b->P(0).x, b->P(3).y - b->P(0).y);
            break;
        }
    // A board of no width would never move the line back.
    w = std::max(w, 1.0);
    const double count = std::min(std::trunc((hi - lo) / g.fAbstandQuerriegel), kMaxCrossbarSteps);
    double previous = lo;
    for (double j = 1; j <= count; ++j) {
        double a = lo + j * g.fAbstandQuerriegel;
        while (hi - a < g.fQuerriegelMinAbstand && a > lo)
            a -= w;
        // Never onto or before the line placed last.
        if (!(a > previous + 1e-6)) continue;
        previous = a;
        const TVektor line(l.x + a * l.rx, l.y + a * l.ry, l.x + a * l.rx + s.rx,
                           l.y + a * l.ry + s.ry);
        for (const TVektor& e : PolygonEdges(q)) {
            if (!IsParallel(e, l)) continue;
            double xx = 0, xy = 0;
            if (!CrossesLine(e, line, xx, xy)) continue;
            const TVektor n = IntoArea(q, xx, xy, s.rx, s.ry);
            TVektor bar(xx, xy, xx + g.fQuerriegelLaenge * n.rx, xy + g.fQuerriegelLaenge * n.ry);
            CutBack(bar, q, e);
            if (!TrimToUncovered(bar, placed)) continue;
            placed.push_back(bar);
            lists.Append(crossList, bar);
        }
    }
}

// Crossbars from the oblique edges of every crossbar area, set in by Rand, to the next rail.
void AddObliqueCrossbars(const TLattenGeneratorAlurail2020& g,
                         const std::vector<Tgpc_polygon>& areas, const std::vector<TVektor>& rails,
                         TRailLists& lists, size_t crossList, std::vector<TVektor>& placed) {
    const TVektor& l = g.VerlattVekL;
    const TVektor& s = g.VerlattVekS;
    for (const Tgpc_polygon& area : areas) {
        const Pgpc_polygon inset = GPCInflate(area, g.fLattenAbstandRand);
        for (const TVektor& e : PolygonEdges(*inset)) {
            const double folded = FoldedAngle(e, l);
            if (!(folded > kCrossbarObliqueLow && folded < kCrossbarObliqueHigh)) continue;
            for (const TVektor& r : rails) {
                double xx = 0, xy = 0;
                if (!CrossesLine(e, r, xx, xy)) continue;
                const TVektor n = IntoArea(*inset, xx, xy, s.rx, s.ry);
                if (!In(*inset, xx + kProbeInside * n.rx, xy + kProbeInside * n.ry)) continue;
                const std::vector<double> hits = RayCrossings(xx, xy, n.rx, n.ry, {&rails});
                if (hits.empty()) continue;
                TVektor bar(xx, xy, xx + hits.front() * n.rx, xy + hits.front() * n.ry);
                CutBack(bar, *inset, e);
                if (!TrimToUncovered(bar, placed)) continue;
                placed.push_back(bar);
                lists.Append(crossList, bar);
            }
        }
    }
}

} // namespace

void TLattenGeneratorAlurail::CreateVerlattung(TShape& Shape) {
    if (!(fMaxLattenAbstand >= 1) || !(fMaxLattenAbstandSpecial >= 1)) return;
    TLattenGenerator::CreateVerlattung(Shape);
    TGenerationScope scope(*this);
    TRailScope railScope(*this);
    TRailLists lists(Shape);
    const size_t list = lists.Add(LattenArtNr.Text());

    const Tgpc_polygon& v = Shape.VPolygon();
    HelperFrameList = PolygonEdges(v);
    if (HelperFrameList.empty() || !Shape.HasVerlattungsRichtung()) return;
    PlaceRailFrame(*this, Shape, false);
    BuildSpecialAreas(*this, Shape, ObliqueHigh());
    const TVektor& l = VerlattVekL;
    double min = 0, max = 0;
    OffsetExtent(*this, v, min, max);

    // A pair of rails on each side of every board end joint, and beside the long parallel
    // edges when there is no frame.
    const double rand = fLattenAbstandRand;
    const double near = rand + kJointNear, far = rand + fMaxLattenAbstandSpecial;
    const TRailBoards boards = CollectRailBoards(Shape);
    for (const TGraphPaneel* b : boards.Boards)
        for (const TVektor& end : EndEdges(*b))
            for (double d : {near, far})
                AddJointCandidates(*this, end, v, d, true, 2 * rand, min, max, LattenAbstand);
    if (!fMitRahmenundQuerriegel)
        for (const TVektor& e : HelperFrameList)
            if (IsParallel(e, l) && e.Betrag() >= kMinJointEdge)
                for (double d : {near, far})
                    AddJointCandidates(*this, e, v, d, false, 2 * rand, min, max, LattenAbstand);
    LattenAbstand.Add(min - kAnchorMargin);
    LattenAbstand.Add(max + kAnchorMargin);
    LattenAbstand.Sort(CompareDouble);
    AddVerlattung(Shape, lists[list], LattenAbstand, RahmenPolygon, 0);

    TDoubleArray field;
    Fill(field, EvenDivision(Sorted(LattenAbstand), fMaxLattenAbstand));
    AddVerlattung(Shape, lists[list], field, NormalAereaPolygon, 0);

    AddSpecialAreaRails(*this, Shape, boards, lists, list, min, max);

    // Edge rails: a closed frame, or the special areas' oblique edges and the parallel
    // contour edges where no rail runs yet.
    if (fMitRahmenundQuerriegel) {
        for (const TVektor& e : PolygonEdges(*GPCInflate(v, rand)))
            lists.Append(list, e);
    } else {
        for (const Tgpc_polygon& area : SpecialAreas)
            for (const TVektor& e : PolygonEdges(area)) {
                const double a = AngleDegrees(e, l);
                if ((a >= 5 && a <= 85) || (a >= 95 && a <= 175)) lists.Append(list, e);
            }
        for (TVektor e : HelperFrameList) {
            if (!IsParallel(e, l)) continue;
            TVektor normal = e;
            normal.Norm();
            normal.Einheit();
            const bool inward = In(v, e.x + e.rx / 2 + normal.rx, e.y + e.ry / 2 + normal.ry);
            const double shift = inward ? rand : -rand;
            e.Shift(normal.rx * shift, normal.ry * shift);
            lists.Publish();
            if (FitsInVerlattung(Shape, e, rand)) lists.Append(list, e);
        }
    }
    SpecialAreas.clear();
    JoinTwinRails(*this, lists[list], RailWidth());

    if (fMitRahmenundQuerriegel) AddCrossbars8(*this, Shape, boards, lists, list, min, max);
    lists.CutToArea();
}

void TLattenGeneratorAlurail2020::CreateVerlattung(TShape& Shape) {
    if (!(fMaxLattenAbstand >= 1) || !(fMaxLattenAbstandSpecial >= 1)) return;
    TLattenGenerator::CreateVerlattung(Shape);
    TGenerationScope scope(*this);
    TRailScope railScope(*this);
    TRailLists lists(Shape);
    const size_t main = lists.Add(LattenArtNr.Text());
    // An article missing from the catalogue keeps its rails in the main list.
    const auto listOf = [&](const TShortText<25>& nr) {
        const QString text = nr.Text();
        if (Catalogue == nullptr || text.isEmpty() || Catalogue->FindProduct(text) == nullptr)
            return main;
        return lists.Add(text);
    };
    const size_t frameList = listOf(fRahmenUKNr);
    const size_t crossList = listOf(fQuerriegelNr);
    const size_t jointList = listOf(fDielenstossNr);
    const bool pairs = jointList == main;

    const Tgpc_polygon& v = Shape.VPolygon();
    HelperFrameList = PolygonEdges(v);
    if (HelperFrameList.empty() || !Shape.HasVerlattungsRichtung()) return;
    PlaceRailFrame(*this, Shape, true);
    BuildSpecialAreas(*this, Shape, ObliqueHigh());
    const TVektor& l = VerlattVekL;
    const TVektor& s = VerlattVekS;
    const double rand = fLattenAbstandRand;

    const Pgpc_polygon q = GPCInflateRichtung(v, l, nullptr, 0, fQuerriegelAbstandRand, 0);
    const Pgpc_polygon f = GPCInflateRichtung(v, l, nullptr, rand, fQuerriegelAbstandRand, rand);

    // Crossbars along the edges square to the rails, frame rails along all others.
    std::vector<TVektor> placed;
    for (const TVektor& e : PolygonEdges(*q)) {
        const double a = AngleDegrees(e, s);
        if (a >= 5 && a <= 175) continue;
        placed.push_back(e);
        lists.Append(crossList, e);
    }
    for (const TVektor& e : PolygonEdges(*f)) {
        const double a = AngleDegrees(e, s);
        if (a >= 5 && a <= 175) lists.Append(frameList, e);
    }

    double min = 0, max = 0;
    OffsetExtent(*this, *f, min, max);
    const TRailBoards boards = CollectRailBoards(Shape);
    for (const TGraphPaneel* b : boards.Boards)
        for (const TVektor& end : EndEdges(*b)) {
            if (pairs) {
                for (double d : {rand + kJointNear, rand + fMaxLattenAbstandSpecial})
                    AddJointCandidates(*this, end, *f, d, true, 2 * rand, min, max, LattenAbstand);
            } else {
                // A joint article: one rail centred on the joint.
                AddJointCandidates(*this, end, *f, 0, true, 2 * rand, min, max, LattenAbstand);
            }
        }
    LattenAbstand.Add(min - kAnchorMargin);
    LattenAbstand.Add(max + kAnchorMargin);
    LattenAbstand.Sort(CompareDouble);
    AddVerlattung(Shape, lists[jointList], LattenAbstand, *f, 0);

    TDoubleArray field;
    Fill(field, EvenDivision(Sorted(LattenAbstand), fMaxLattenAbstand));
    AddVerlattung(Shape, lists[main], field, *f, 0);

    AddSpecialAreaRails(*this, Shape, boards, lists, main, min, max);
    SpecialAreas.clear();
    // Before the crossbars, which would tie each twin of a rail.
    for (size_t i : std::set<size_t>{main, frameList, jointList})
        JoinTwinRails(*this, lists[i], RailWidth());

    const std::vector<Tgpc_polygon> areas = CrossbarAreas(*this, Shape, boards, min, max, 0);

    AddFieldCrossbars(*this, *q, boards, lists, crossList, placed);

    // Crossbars from the oblique edges to the next rail. Crossbars that share the main list
    // are no rails: one along their line would lie on them.
    std::vector<TVektor> rails;
    const auto addRails = [&](size_t i) {
        for (const TVektor& r : lists[i])
            if (!IsParallel(r, s)) rails.push_back(r);
    };
    addRails(main);
    if (jointList != main) addRails(jointList);
    AddObliqueCrossbars(*this, areas, rails, lists, crossList, placed);
    lists.CutToArea();
}
