// The machinery every layout uses: the inset contour, the batten frame, cutting batten lines
// and single segments to the area, and the clearance test for added battens.

#include "substructure/LattenGeneratoren.h"

#include "geometry/InsetContour.h"
#include "model/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Battens shorter than this are touching points of a line and a contour vertex.
constexpr double kMinPieceLength = 1e-9;
// AddVerlattung keeps only pieces longer than this.
constexpr double kMinAddedLength = 10;

// A crossing on a line, ordered by t; after sorting, CutLine and FinalizeVerlattung pair hits 0–1,
// 2–3 and so on into entering and leaving points.
struct THit {
    double t; // distance along the line or segment
    double x, y;
};

void SortHits(std::vector<THit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const THit& a, const THit& b) { return a.t < b.t; });
}

// An edge whose ends lie this close to a line runs along it (the clipper's grid).
constexpr double kAlongEdge = 1e-3;

// The pieces of the unbounded line inside the polygon. A stretch of the line along an edge
// counts as outside: the crossing rule would count it in or out by the direction of the edges
// beside it, so the same area drawn the other way round or mirrored would get other battens.
std::vector<TVektor> PiecesInside(const Tgpc_polygon& polygon, const std::vector<TVektor>& edges,
                                  const TVektor& line) {
    const double len = line.Betrag();
    if (!(len > 0)) return {};
    // Positions along the line are measured from its start in units of the normalized direction,
    // so a zero-length direction gives no pieces.
    const double ux = line.rx / len, uy = line.ry / len;
    const auto along = [&](double x, double y) { return (x - line.x) * ux + (y - line.y) * uy; };
    const auto off = [&](double x, double y) {
        return std::fabs((x - line.x) * uy - (y - line.y) * ux);
    };
    std::vector<double> cuts;
    std::vector<std::pair<double, double>> onEdges;
    for (const TVektor& edge : edges) {
        // An edge lying along the line is not intersected; both its end positions become cuts and
        // its span is remembered, so that stretch is left out below.
        if (off(edge.x, edge.y) <= kAlongEdge && off(edge.EndX(), edge.EndY()) <= kAlongEdge) {
            const double a = along(edge.x, edge.y), b = along(edge.EndX(), edge.EndY());
            cuts.push_back(a);
            cuts.push_back(b);
            onEdges.emplace_back(std::min(a, b), std::max(a, b));
            continue;
        }
        double px = 0, py = 0;
        if (edge.Schnittpunkt(line, px, py)) cuts.push_back(along(px, py));
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<TVektor> pieces;
    const auto at = [&](double t, double& x, double& y) {
        x = line.x + t * ux;
        y = line.y + t * uy;
    };
    // Runs of inside stretches between cuts, each closed at the first stretch outside.
    double from = 0, to = 0;
    bool open = false;
    const auto close = [&] {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        at(from, x1, y1);
        at(to, x2, y2);
        pieces.emplace_back(x1, y1, x2, y2);
        open = false;
    };
    // Each stretch between neighbouring cuts is judged by its midpoint, and consecutive inside
    // stretches merge into one piece. Example: cuts 0, 4, 6, 10, with midpoints 2 and 8 inside and
    // 5 on an edge, give the pieces 0–4 and 6–10.
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double a = cuts[i], b = cuts[i + 1];
        // Duplicate cuts, such as two edges meeting at one vertex on the line, leave empty
        // stretches, which are skipped.
        if (!(b > a)) continue;
        const double m = (a + b) / 2;
        double mx = 0, my = 0;
        at(m, mx, my);
        const bool onEdge = std::any_of(onEdges.begin(), onEdges.end(), [m](const auto& e) {
            return e.first <= m && m <= e.second;
        });
        if (!onEdge && PointInGPCPolygon(polygon, mx, my)) {
            if (!open) from = a;
            open = true;
            to = b;
        } else if (open) {
            close();
        }
    }
    if (open) close();
    return pieces;
}

} // namespace

// Clears the generator's per-run state whenever the scope ends, also when generation throws. The
// next run then starts with no offsets, no frame and no extra vectors.
TLattenGenerator::TGenerationScope::~TGenerationScope() {
    fGenerator.LattenAbstand.Clear();
    fGenerator.HelperFrameList.clear();
    fGenerator.HelperFramePolygon.Clear();
    fGenerator.ClearUKVektorList();
}

std::vector<TVektor> TLattenGenerator::CreateHelperFrameList(const TShape& Shape) {
    HelperFramePolygon.Clear();
    // The polygon and the edges come from the same inset. The polygon serves the point tests in
    // FinalizeVerlattung, and the returned edges serve the line cutting.
    TInsetContour inset = CreateInsetContour(Shape.VPolygon(), kInsetDistance);
    HelperFramePolygon = std::move(inset.Polygon);
    return std::move(inset.Edges);
}

void TLattenGenerator::CreateVerlattung(TShape& Shape) {
    Shape.DeleteVerlattung();
}

double TLattenGenerator::Offset(double px, double py) const {
    // Dot product of the point, taken relative to the start of VerlattVekS, with its direction
    // vector.
    return (px - VerlattVekS.x) * VerlattVekS.rx + (py - VerlattVekS.y) * VerlattVekS.ry;
}

// The line starts Abstand steps along VerlattVekS and runs in the batten direction VerlattVekL.
TVektor TLattenGenerator::BattenLine(double Abstand) const {
    TVektor line;
    line.x = VerlattVekS.x + Abstand * VerlattVekS.rx;
    line.y = VerlattVekS.y + Abstand * VerlattVekS.ry;
    line.rx = VerlattVekL.rx;
    line.ry = VerlattVekL.ry;
    return line;
}

bool TLattenGenerator::MidpointInArea(const TShape& Shape, const TVektor& Piece) {
    return PointInGPCPolygon(Shape.VPolygon(), Piece.x + Piece.rx / 2, Piece.y + Piece.ry / 2);
}

void TLattenGenerator::CutLine(const TShape& Shape, const TVektor& Line,
                               const std::vector<TVektor>& Edges, double MinLength,
                               double MinDistance, std::vector<TVektor>& Verlattung) const {
    const double len = Line.Betrag();
    if (!(len > 0)) return;
    std::vector<THit> hits;
    for (const TVektor& edge : Edges) {
        double px = 0, py = 0;
        // The edge's own end rule keeps the parity where the line runs through a vertex.
        if (!edge.Schnittpunkt(Line, px, py)) continue;
        hits.push_back({((px - Line.x) * Line.rx + (py - Line.y) * Line.ry) / len, px, py});
    }
    // Hits are sorted along the line and taken in pairs, so a line crossing the frame four times
    // gives two pieces; an odd last hit is dropped.
    SortHits(hits);
    for (size_t i = 0; i + 1 < hits.size(); i += 2)
        AppendPiece(Shape, TVektor(hits[i].x, hits[i].y, hits[i + 1].x, hits[i + 1].y), MinLength,
                    MinDistance, Verlattung);
}

void TLattenGenerator::AppendPiece(const TShape& Shape, const TVektor& Piece, double MinLength,
                                   double MinDistance, std::vector<TVektor>& Verlattung) {
    // The length floor is at least kMinPieceLength even when MinLength is 0, which drops mere
    // touching points; the clearance test runs only for a MinDistance of 0.1 or more.
    if (!(Piece.Betrag() > std::max(MinLength, kMinPieceLength))) return;
    if (!MidpointInArea(Shape, Piece)) return;
    if (MinDistance >= 0.1 && !FitsInVerlattung(Shape, Piece, MinDistance)) return;
    // Checked with the count the list will have once this piece is added.
    CheckBattenCount(double(Verlattung.size()) + 1);
    Verlattung.push_back(Piece);
}

void TLattenGenerator::FinalizeVerlattung(const TShape& Shape, std::vector<TVektor>& Verlattung) {
    // Sorting the offsets first means battens are appended in offset order.
    LattenAbstand.Sort(CompareDouble);
    for (double a : LattenAbstand)
        CutLine(Shape, BattenLine(a), HelperFrameList, 0, 0, Verlattung);

    for (const TVektor& v : UKVektorList) {
        const double len = v.Betrag();
        if (!(len > 0)) continue;
        std::vector<THit> hits;
        // Each extra vector is clipped to the inset frame. An end inside counts as a hit at 0 or
        // at the full length, and a crossing of a frame edge counts at f2 times the length, so the
        // sorted hits again pair into inside pieces.
        if (PointInGPCPolygon(HelperFramePolygon, v.x, v.y)) hits.push_back({0, v.x, v.y});
        if (PointInGPCPolygon(HelperFramePolygon, v.EndX(), v.EndY()))
            hits.push_back({len, v.EndX(), v.EndY()});
        for (const TVektor& edge : HelperFrameList) {
            double px = 0, py = 0, f1 = 0, f2 = 0;
            if (edge.SchnittpunktLock(v, px, py, f1, f2)) hits.push_back({f2 * len, px, py});
        }
        SortHits(hits);
        for (size_t i = 0; i + 1 < hits.size(); i += 2) {
            const TVektor piece(hits[i].x, hits[i].y, hits[i + 1].x, hits[i + 1].y);
            if (!(piece.Betrag() > kMinPieceLength) || !MidpointInArea(Shape, piece)) continue;
            CheckBattenCount(double(Verlattung.size()) + 1);
            Verlattung.push_back(piece);
        }
    }
    // The extra vectors are used up here, so a second call adds none.
    ClearUKVektorList();
}

void TLattenGenerator::AddVerlattung(const TShape& Shape, std::vector<TVektor>& Verlattung,
                                     const TDoubleArray& Abstaende,
                                     const Tgpc_polygon& FramePolygon, double MinDistance) const {
    std::vector<TVektor> edges;
    for (const auto& c : FramePolygon.contour) {
        const size_t n = c.vertex.size();
        for (size_t j = 0; j < n; ++j) {
            const Tgpc_vertex& a = c.vertex[j];
            const Tgpc_vertex& b = c.vertex[(j + 1) % n];
            edges.emplace_back(a.x, a.y, b.x, b.y);
        }
    }
    std::vector<double> offsets(Abstaende.begin(), Abstaende.end());
    std::sort(offsets.begin(), offsets.end());
    // Unlike CutLine, PiecesInside leaves out stretches along the frame's edges. The pieces must
    // also be longer than kMinAddedLength and pass the clearance test against existing battens.
    for (double a : offsets)
        for (const TVektor& piece : PiecesInside(FramePolygon, edges, BattenLine(a)))
            AppendPiece(Shape, piece, kMinAddedLength, MinDistance, Verlattung);
}

bool TLattenGenerator::FitsInVerlattung(const TShape& Shape, const TVektor& v, double MinDistance) {
    TVektor n = v;
    n.Norm();
    n.Einheit();
    // The test box spans the middle of v, from 20 to 80 percent of its length, shifted by n times
    // MinDistance to either side.
    const double ax = v.x + 0.2 * v.rx, ay = v.y + 0.2 * v.ry;
    const double bx = v.x + 0.8 * v.rx, by = v.y + 0.8 * v.ry;
    const double ox = n.rx * MinDistance, oy = n.ry * MinDistance;
    const TVektor sides[4] = {
        TVektor(ax + ox, ay + oy, bx + ox, by + oy), TVektor(bx + ox, by + oy, bx - ox, by - oy),
        TVektor(bx - ox, by - oy, ax - ox, ay - oy), TVektor(ax - ox, ay - oy, ax + ox, ay + oy)};
    for (const TVektorGruppe& group : Shape.VerlattungColl())
        for (const TVektor& batten : group.Vektoren) {
            int crossed = 0;
            for (const TVektor& side : sides) {
                double px = 0, py = 0;
                if (batten.SchnittpunktStreckeOffen(side, px, py)) ++crossed;
            }
            // An existing batten that crosses two or more sides of the box passes through it, so v
            // is rejected.
            if (crossed >= 2) return false;
        }
    return true;
}
