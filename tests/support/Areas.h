#pragma once
// Areas for tests: closed rectangles with their derived data, ready for a plan.

#include "model/Shapes.h"

#include <memory>

inline std::unique_ptr<TShape> RectangleArea(double x1, double y1, double x2, double y2) {
    auto s = std::make_unique<TShape>();
    for (Tgpc_vertex v : {Tgpc_vertex{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}})
        s->AddVertex(v);
    s->SetClosed(true);
    s->CopyF2Vpolygon();
    s->CreateV_VectorList();
    s->UpdateClipRgn();
    return s;
}
