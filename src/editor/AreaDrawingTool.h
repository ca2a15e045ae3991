#pragma once
// The geometry of the drawing tools: the area being drawn (not yet part of the plan), the start
// point, the end of the contour new vertices go to, and snapping to existing vertices. No
// widgets: the plan window turns mouse events into these calls and shows what they answer.
// Tolerances come in model units; the window converts its pixels through the zoom.

#include "model/Shapes.h"

#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

class TPlanDocument;

// GetSnapPoint: the first vertex (areas in plan order, each drawn contour in order, then the
// area being drawn) within MaxAbstand in x and in y replaces the point; the first match wins,
// not the nearest.
bool GetSnapPoint(const TPlanDocument& Plan, const TShape* Drawing, double& px, double& py,
                  double MaxAbstand);

// The corners of a rectangle from a corner and a signed size, in the order the area keeps them.
std::vector<Tgpc_vertex> RectangleCorners(QPointF Corner, double Width, double Height);

class TAreaDrawingTool {
public:
    struct TVertexResult {
        bool Added = false;  // the contour changed
        bool Closed = false; // the area is complete: take it with TakeArea
        int Error = vrOk;    // vrSelfCrossing: the vertex was not kept
    };

    TShape* Area() const { return fArea.get(); }
    // The finished area, handed over; the tool draws nothing afterwards.
    std::unique_ptr<TShape> TakeArea() { return std::move(fArea); }
    const std::optional<QPointF>& Start() const { return fStart; }
    bool Insert() const { return fInsert; }

    // Cancel: the area being drawn is discarded and there is no start point.
    void Reset();
    // Start := Z. Without an area being drawn new vertices are appended, and the free-area tool
    // begins a new area with Z as its first vertex.
    void SetStartPoint(QPointF Z, bool FreeArea);
    // The start follows the contour: its first vertex when inserting, else its last.
    void UpdateStartPoint();
    // A press of a drawing tool: the first press sets the start point; a press within EndSwitch
    // of the first or last vertex of a contour of two or more vertices continues drawing at
    // that end (the last wins when both are near). Elsewhere the start stays where it is.
    void SetStartPointWithMouse(QPointF P, bool FreeArea, double EndSwitch);

    // Adds V at the current end; closes the area when V lies within CloseWindow (x and y) of
    // the other end. A vertex making the contour cross itself is taken back (the vertices
    // before it stay, also when only closing failed).
    TVertexResult AddVertex(QPointF V, double CloseWindow);
    // An axis-parallel segment ending at V: the neighbouring edge is trimmed or extended to
    // meet it, edges that cannot meet it are dropped, then AddVertex.
    TVertexResult AddVertexRect(QPointF V, double CloseWindow);
    // The right button: removes the vertex at the current end. True when the last one went
    // (the area and the start point are gone then).
    bool RemoveLastVertex();

private:
    void Rebuild();

    std::unique_ptr<TShape> fArea;
    std::optional<QPointF> fStart;
    bool fInsert = false;
};
