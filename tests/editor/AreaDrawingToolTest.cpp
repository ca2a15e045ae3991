// The drawing tools' geometry: axis-parallel and free segments, closing, refusing a crossing
// segment, drawing on at the front, taking vertices back, snapping.

#include "editor/AreaDrawingTool.h"

#include "model/PlanDocument.h"

#include <gtest/gtest.h>

namespace {

std::vector<QPointF> Vertices(const TShape& Shape) {
    std::vector<QPointF> result;
    for (const Tgpc_vertex& v : Shape.Outline().vertex)
        result.emplace_back(v.x, v.y);
    return result;
}

// A tool drawing a free area through the given vertices (free segments).
TAreaDrawingTool Drawn(std::initializer_list<QPointF> Points) {
    TAreaDrawingTool tool;
    auto it = Points.begin();
    tool.SetStartPoint(*it++, true);
    for (; it != Points.end(); ++it)
        EXPECT_TRUE(tool.AddVertex(*it, 7).Added);
    return tool;
}

} // namespace

TEST(AreaDrawingTool, AxisParallelAndFreeSegments) {
    TAreaDrawingTool axis;
    axis.SetStartPoint({100, 100}, true);
    EXPECT_TRUE(axis.AddVertexRect({300, 103}, 7).Added);
    EXPECT_EQ(Vertices(*axis.Area()), (std::vector<QPointF>{{100, 100}, {300, 100}}));
    EXPECT_EQ(axis.Start(), QPointF(300, 100));

    TAreaDrawingTool free = Drawn({{100, 100}, {300, 103}});
    EXPECT_EQ(Vertices(*free.Area()), (std::vector<QPointF>{{100, 100}, {300, 103}}));

    // A second axis-parallel segment extends the edge before it to meet its line.
    EXPECT_TRUE(axis.AddVertexRect({303, 300}, 7).Added);
    EXPECT_EQ(Vertices(*axis.Area()), (std::vector<QPointF>{{100, 100}, {303, 100}, {303, 300}}));
}

TEST(AreaDrawingTool, ClosingNearTheFirstVertexAddsNoVertex) {
    TAreaDrawingTool tool = Drawn({{100, 100}, {300, 100}, {300, 200}});
    const auto result = tool.AddVertex({104, 103}, 7);
    EXPECT_TRUE(result.Closed);
    EXPECT_EQ(tool.Area()->VertexCount(), 3);
    EXPECT_TRUE(tool.Area()->Closed());
    // Not within the closing window: a plain vertex.
    TAreaDrawingTool open = Drawn({{100, 100}, {300, 100}, {300, 200}});
    EXPECT_FALSE(open.AddVertex({107, 103}, 7).Closed);
    EXPECT_EQ(open.Area()->VertexCount(), 4);
}

TEST(AreaDrawingTool, CrossingSegmentsAreRefusedAndTheContourStays) {
    TAreaDrawingTool tool = Drawn({{100, 100}, {300, 100}, {300, 200}, {200, 200}});
    const auto before = Vertices(*tool.Area());
    const auto result = tool.AddVertex({200, 50}, 7);
    EXPECT_FALSE(result.Added);
    EXPECT_EQ(result.Error, vrSelfCrossing);
    EXPECT_EQ(Vertices(*tool.Area()), before);
    EXPECT_EQ(tool.Start(), QPointF(200, 200));

    // A closing that would fold the contour back keeps every vertex drawn so far.
    TAreaDrawingTool line = Drawn({{100, 100}, {300, 100}});
    const auto fold = line.AddVertex({102, 101}, 7);
    EXPECT_FALSE(fold.Closed);
    EXPECT_EQ(Vertices(*line.Area()), (std::vector<QPointF>{{100, 100}, {300, 100}}));
    EXPECT_FALSE(line.Area()->Closed());
}

TEST(AreaDrawingTool, APressNearTheFirstVertexDrawsOnAtTheFront) {
    TAreaDrawingTool tool = Drawn({{100, 100}, {300, 100}, {300, 200}});
    tool.SetStartPointWithMouse({110, 105}, true, 20);
    EXPECT_TRUE(tool.Insert());
    EXPECT_EQ(tool.Start(), QPointF(100, 100));
    tool.AddVertex({100, 300}, 7);
    EXPECT_EQ(Vertices(*tool.Area()).front(), QPointF(100, 300));
    // Elsewhere the start stays at the current end.
    tool.SetStartPointWithMouse({500, 500}, true, 20);
    EXPECT_EQ(tool.Start(), QPointF(100, 300));
}

TEST(AreaDrawingTool, TakingBackTheOnlyVertexDiscardsTheArea) {
    TAreaDrawingTool tool = Drawn({{100, 100}, {300, 100}});
    EXPECT_FALSE(tool.RemoveLastVertex());
    EXPECT_EQ(tool.Start(), QPointF(100, 100));
    EXPECT_TRUE(tool.RemoveLastVertex());
    EXPECT_EQ(tool.Area(), nullptr);
    EXPECT_FALSE(tool.Start().has_value());
}

TEST(AreaDrawingTool, SnappingTakesTheFirstAreaInPlanOrder) {
    TPlanDocument plan;
    for (const QPointF& corner : {QPointF(100, 100), QPointF(102, 102)}) {
        auto shape = std::make_unique<TShape>();
        for (const Tgpc_vertex& v : RectangleCorners(corner, 100, 50))
            shape->AddVertex(v);
        plan.AddShape(std::move(shape));
    }
    // The later area's corner is nearer, the earlier one's is matched.
    double x = 103;
    double y = 103;
    EXPECT_TRUE(GetSnapPoint(plan, nullptr, x, y, 5));
    EXPECT_EQ(QPointF(x, y), QPointF(100, 100));
    // The window is strict and square: 5 units off in one axis is outside.
    x = 95;
    y = 150;
    EXPECT_FALSE(GetSnapPoint(plan, nullptr, x, y, 5));
    // Vertices of the area being drawn come after the plan's.
    TAreaDrawingTool tool;
    tool.SetStartPoint({500, 500}, true);
    x = 498;
    y = 503;
    EXPECT_TRUE(GetSnapPoint(plan, tool.Area(), x, y, 5));
    EXPECT_EQ(QPointF(x, y), QPointF(500, 500));
}
