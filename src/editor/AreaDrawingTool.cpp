/*
 * Keeps the state of an area being drawn: the contour under construction, the start point the next
 * segment leaves from, and which end of the contour grows. Every edit first changes the contour's
 * vertices. Then Rebuild refreshes the shape's derived data, and UpdateStartPoint moves the start
 * to the growing end, so both must follow each vertex change. AddVertex validates after each
 * change and takes back what failed. AddVertexRect trims the contour to meet an axis-parallel
 * segment and then hands on to AddVertex.
 */
#include "editor/AreaDrawingTool.h"

#include "model/PlanDocument.h"

#include <cmath>

namespace {

// Each vertex is tested in order against a square box around the point, with a strict comparison,
// not against a circle. With MaxAbstand 5, a vertex 3 off in x and 4 off in y snaps although it
// lies exactly 5 away.
bool SnapTo(const Tgpc_vertex_list& Contour, double& px, double& py, double MaxAbstand) {
    for (const Tgpc_vertex& v : Contour.vertex)
        if (std::fabs(v.x - px) < MaxAbstand && std::fabs(v.y - py) < MaxAbstand) {
            px = v.x;
            py = v.y;
            return true;
        }
    return false;
}

QPointF ToPoint(const Tgpc_vertex& V) {
    return {V.x, V.y};
}

} // namespace

bool GetSnapPoint(const TPlanDocument& Plan, const TShape* Drawing, double& px, double& py,
                  double MaxAbstand) {
    for (const auto& shape : Plan.Shapes())
        for (const Tgpc_vertex_list& contour : shape->DrawnPolygon().contour)
            if (SnapTo(contour, px, py, MaxAbstand)) return true;
    // The area being drawn is tried only after every plan area, so a plan vertex wins over one of
    // its own even when it lies farther away.
    return Drawing && SnapTo(Drawing->Outline(), px, py, MaxAbstand);
}

// The sign of the size decides the direction: Corner (0,0), Width 4, Height -2 gives (0,0), (4,0),
// (4,-2), (0,-2).
std::vector<Tgpc_vertex> RectangleCorners(QPointF Corner, double Width, double Height) {
    const double x = Corner.x();
    const double y = Corner.y();
    return {{x, y}, {x + Width, y}, {x + Width, y + Height}, {x, y + Height}};
}

void TAreaDrawingTool::Reset() {
    fArea.reset();
    fStart.reset();
    fInsert = false;
}

void TAreaDrawingTool::SetStartPoint(QPointF Z, bool FreeArea) {
    fStart = Z;
    // With an area already under way only the start moves; the contour and the growing end stay as
    // they are.
    if (fArea) return;
    fInsert = false;
    if (FreeArea) {
        // Only the free-area tool creates the area here; the other tools keep just the start point
        // and leave fArea empty.
        fArea = std::make_unique<TShape>();
        fArea->AddVertex({Z.x(), Z.y()});
        Rebuild();
    }
}

void TAreaDrawingTool::UpdateStartPoint() {
    if (!fArea || fArea->VertexCount() == 0) return;
    const auto& v = fArea->Outline().vertex;
    // Inserting puts new vertices at index 0, so the start is then the front vertex.
    fStart = ToPoint(fInsert ? v.front() : v.back());
}

void TAreaDrawingTool::SetStartPointWithMouse(QPointF P, bool FreeArea, double EndSwitch) {
    UpdateStartPoint();
    if (!fArea) {
        // Without an area, only the first press sets a start; later presses keep it.
        if (!fStart) SetStartPoint(P, FreeArea);
        return;
    }
    const auto& v = fArea->Outline().vertex;
    if (v.size() < 2) return;
    const auto near = [&](const Tgpc_vertex& q) {
        return std::hypot(P.x() - q.x, P.y() - q.y) < EndSwitch;
    };
    // This distance is Euclidean, unlike the box used for snapping. The back end is tested last,
    // so when P is near both ends the contour keeps appending.
    if (near(v.front())) {
        fInsert = true;
        fStart = ToPoint(v.front());
    }
    if (near(v.back())) {
        fInsert = false;
        fStart = ToPoint(v.back());
    }
}

// The two steps run in this order after every vertex change, and Validate is called only after
// them.
void TAreaDrawingTool::Rebuild() {
    fArea->CopyF2Vpolygon();
    fArea->CreateV_VectorList();
}

TAreaDrawingTool::TVertexResult TAreaDrawingTool::AddVertex(QPointF V, double CloseWindow) {
    TVertexResult result;
    if (!fArea) return result;
    double x = V.x();
    double y = V.y();
    // A contour with fewer than two vertices never closes; QueryClosePoly receives x and y, which
    // may then differ from V.
    const bool closing =
        fArea->VertexCount() >= 2 && fArea->QueryClosePoly(x, y, fInsert, CloseWindow);
    if (closing) {
        fArea->SetClosed(true);
    } else if (fInsert) {
        fArea->InsertVertex(0, {x, y});
    } else {
        fArea->AddVertex({x, y});
    }
    Rebuild();
    result.Error = fArea->Validate();
    if (result.Error != vrOk) {
        // Closing adds no vertex: only the closing is taken back. Edges folding back onto
        // each other count as crossing.
        if (!closing) fArea->DeleteVertex(fInsert ? 0 : fArea->VertexCount() - 1);
        fArea->SetClosed(false);
        Rebuild();
        // Any failure is reported as vrSelfCrossing, whatever code Validate gave.
        result.Error = vrSelfCrossing;
        UpdateStartPoint();
        return result;
    }
    result.Added = true;
    result.Closed = closing;
    UpdateStartPoint();
    return result;
}

TAreaDrawingTool::TVertexResult TAreaDrawingTool::AddVertexRect(QPointF V, double CloseWindow) {
    if (!fArea || !fStart) return {};
    double x = V.x();
    double y = V.y();
    // Its answer is dropped here. AddVertex asks again with the resulting x and y.
    if (fArea->VertexCount() >= 2) fArea->QueryClosePoly(x, y, fInsert, CloseWindow);
    const QPointF start = *fStart;
    // The larger displacement picks the direction, and a tie counts as vertical: from start (0,0),
    // the point (3,5) makes a vertical segment.
    const bool vertical = std::fabs(y - start.y()) >= std::fabs(x - start.x());
    if (fArea->VertexCount() < 2) {
        // Nothing to trim yet: the segment itself is made axis-parallel.
        if (vertical)
            x = start.x();
        else
            y = start.y();
        return AddVertex({x, y}, CloseWindow);
    }
    // The segment keeps the mouse coordinate across its direction, so the end edge is stretched or
    // cut to reach it rather than the point being moved onto the start's line.
    const TVektor segment = vertical ? TVektor(x, start.y(), x, y) : TVektor(start.x(), y, x, y);
    // The edge at the current end meets the new segment's line; edges parallel to it go.
    while (fArea->VertexCount() >= 2) {
        const int n = fArea->VertexCount();
        // Edge n-2 runs from the second-last to the last vertex; edge 0 is the first edge when
        // inserting.
        const int edge = fInsert ? 0 : n - 2;
        double px = 0;
        double py = 0;
        if (fArea->SchnittpunktFree(segment, edge, px, py)) {
            const int index = fInsert ? 0 : n - 1;
            fArea->DeleteVertex(index);
            fArea->InsertVertex(index, {px, py});
            break;
        }
        // No meeting point, for example on a parallel edge: the end vertex is dropped and the next
        // edge is tried. Once one vertex is left the loop stops without trimming.
        fArea->DeleteVertex(fInsert ? 0 : n - 1);
    }
    Rebuild();
    UpdateStartPoint();
    return AddVertex({x, y}, CloseWindow);
}

bool TAreaDrawingTool::RemoveLastVertex() {
    if (!fArea) return false;
    // True only when the contour is gone, and Reset then also clears the start and the insert
    // flag.
    if (fArea->VertexCount() > 0) fArea->DeleteVertex(fInsert ? 0 : fArea->VertexCount() - 1);
    if (fArea->VertexCount() == 0) {
        Reset();
        return true;
    }
    Rebuild();
    UpdateStartPoint();
    return false;
}
