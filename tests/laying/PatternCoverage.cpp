/*
 * Builds small plans from rings and measures how the boards cover an area. PlanWithArea adds the
 * outline and then each hole as separate shapes and calls UpdateShapes once. FirstArea returns the
 * outline shape. CheckCoverage samples a grid of points inside the area and counts the points that
 * no board covers or that more than one board covers. It then clips each pair of boards whose
 * extents overlap to find shared area. Sorting the boxes by their left edge lets both passes stop
 * early.
 */
#include "PatternCoverage.h"

#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

// The outline is added first, so it becomes shape 0, which FirstArea depends on.
std::unique_ptr<TPlanDocument> PlanWithArea(const TRing& Outline, const std::vector<TRing>& Holes) {
    auto plan = std::make_unique<TPlanDocument>();
    auto add = [&](const TRing& ring) {
        auto shape = std::make_unique<TShape>();
        for (const Tgpc_vertex& v : ring)
            shape->AddVertex(v);
        EXPECT_EQ(plan->AddShape(std::move(shape)), 0);
    };
    add(Outline);
    for (const TRing& hole : Holes)
        add(hole);
    plan->UpdateShapes();
    return plan;
}

// Requires the plan to hold at least one shape.
TShape& FirstArea(TPlanDocument& Plan) {
    return *Plan.Shapes().front();
}

namespace {

// Holds a board's axis-aligned extent together with the board, so a cheap box test can come before
// the exact test.
struct TBox {
    double x1, y1, x2, y2;
    const TGraphPaneel* Board;
};

} // namespace

TCoverage CheckCoverage(const TShape& Area, const TGraphicObjectList& Boards, double Step) {
    TCoverage result;
    std::vector<TBox> boxes;
    for (const auto& o : Boards) {
        const auto* board = dynamic_cast<const TGraphPaneel*>(o.get());
        // Objects that are not TGraphPaneel are ignored.
        if (board == nullptr) continue;
        TBox b{0, 0, 0, 0, board};
        board->GetExtent(b.x1, b.y1, b.x2, b.y2);
        boxes.push_back(b);
    }
    std::sort(boxes.begin(), boxes.end(), [](const TBox& a, const TBox& b) { return a.x1 < b.x1; });

    double x1, y1, x2, y2;
    Area.GetExtent(x1, y1, x2, y2);
    // Odd offsets keep sample points off the board edges of every pattern tested.
    for (double y = y1 + 0.3173; y < y2; y += Step * 0.9871) {
        for (double x = x1 + 0.2417; x < x2; x += Step) {
            if (!Area.PointInObject(x, y)) continue;
            ++result.Samples;
            int hits = 0;
            for (const TBox& b : boxes) {
                // Because the boxes are sorted by x1, no later box can start at or left of x once
                // this one starts to the right of it.
                if (b.x1 > x) break;
                if (x > b.x2 || y < b.y1 || y > b.y2) continue;
                // The extent only filters; PointInObject decides for turned boards, whose extent
                // is larger than the board.
                hits += b.Board->PointInObject(x, y) ? 1 : 0;
            }
            if (hits == 0) ++result.Uncovered;
            if (hits > 1) ++result.Multiple;
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The loop stops at the first box that starts at or right of box i's right edge, because
        // the sort means no later box can overlap it in x.
        for (size_t j = i + 1; j < boxes.size() && boxes[j].x1 < boxes[i].x2; ++j) {
            const TBox& a = boxes[i];
            const TBox& b = boxes[j];
            // Pairs whose extents only touch or lie apart are skipped.
            if (b.y1 >= a.y2 || a.y1 >= b.y2 || b.x1 >= a.x2) continue;
            Tgpc_polygon common;
            // Clipping rounds to 0.001 cm, which turns edges of turned boards that only touch
            // into slivers; one board is shrunk by 0.002 cm first to keep them apart.
            const Pgpc_polygon inner = GPCInflate(a.Board->Polygon, 0.002);
            gpc_polygon_clip(GPC_INT, *inner, b.Board->Polygon, common);
            // More than 0.01 cm² shared is an overlap; touching edges share nothing.
            if (GPCPolygonFlaeche(common) * 10000 > 0.01) ++result.OverlapPairs;
        }
    }
    return result;
}
