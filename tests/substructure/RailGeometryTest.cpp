// The rail layouts' geometry: crossings of lines that are parallel within rounding, and rails
// closer than a rail's width along the same line.

#include "substructure/RailGeometry.h"

#include "substructure/RailLayouts.h"

#include "SubstructureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RailGeometryTest, LinesParallelWithinRoundingNeverCross) {
    struct TCase {
        const char* name;
        TVektor line;
        bool crosses;
    };
    const TVektor edge(0, 0, 200, 100);
    const double kEdge = std::atan2(100.0, 200.0), kThirty = std::acos(-1.0) / 6;
    const TCase cases[] = {
        {"across", TVektor(100, -50, 100, 200), true},
        {"at 30 degrees",
         TVektor(100, 50, 100 + 100 * std::cos(kEdge + kThirty),
                 50 + 100 * std::sin(kEdge + kThirty)),
         true},
        {"on the edge's line, rounded", TVektor(0, 0, 200.0002, 100), false},
        {"on the edge's line, shifted", TVektor(20.0004, 10, 180, 90), false},
        {"exactly parallel beside it", TVektor(0, 1, 200, 101), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The crossing point is an out-parameter here; only the result is checked.
        double px = 0, py = 0;
        EXPECT_EQ(CrossesLine(edge, c.line, px, py), c.crosses);
    }

    // A ray along x from the origin: the rail along it within rounding is never crossed.
    const std::vector<TVektor> rails = {TVektor(50, -10, 50, 10), TVektor(10, -0.001, 310, 0.001),
                                        TVektor(120, -5, 120, 5)};
    // The middle rail rises only 0.002 over 300, so it counts as running along the ray and only
    // the crossings at x 50 and 120 come back.
    EXPECT_EQ(RayCrossings(0, 0, 1, 0, {&rails}), (std::vector<double>{50, 120}));

    // Cutting back at an edge along the bar would end it anywhere on that edge.
    TVektor bar(0, 0, 0, 100);
    Tgpc_polygon area;
    Tgpc_vertex_list c;
    c.vertex = {{0.0004, -10}, {50, -10}, {50, 60}, {-0.0004, 60}};
    area.AddContour(c, false);
    // The left edge runs from x 0.0004 to x -0.0004, along the bar within rounding; the bar must
    // end at the top of the area, y 60.
    CutBack(bar, area, TVektor(-10, 0, 10, 0));
    EXPECT_NEAR(bar.EndY(), 60, 1e-9);
}

class RailTwinsTest : public TSubstructureTest {
protected:
    // Rails along x.
    TLattenGeneratorAlurail fG;
    // Rails along x, with the cross direction pointing to negative y.
    void SetUp() override {
        fG.VerlattVekL = TVektor(0, 0, 1, 0);
        fG.VerlattVekS = TVektor(0, 0, 0, -1);
    }
};

// Cases with a width of 4: twins 0.1 and 3 apart that share a stretch become one rail, even when
// reversed or oblique; rails meeting only end to end, lying exactly 4 apart, or running in the
// cross direction stay separate.
TEST_F(RailTwinsTest, RailsCloserThanTheirWidthSharingAStretchAreOneRail) {
    struct TCase {
        const char* name;
        std::vector<TSeg> rails;
        std::vector<TSeg> joined;
    };
    const std::vector<TCase> cases = {
        {"twins a millimetre apart",
         {{0, 100, 310, 100}, {290, 100.1, 484, 100.1}},
         {{0, 100, 484, 100}}},
        {"the later one reversed",
         {{0, 100, 310, 100}, {484, 100.1, 290, 100.1}},
         {{0, 100, 484, 100}}},
        {"the later one inside the first",
         {{0, 100, 310, 100}, {20, 97, 40, 97}},
         {{0, 100, 310, 100}}},
        {"lengthened onto a third",
         {{0, 100, 200, 100}, {150, 101, 400, 101}, {350, 99, 500, 99}},
         {{0, 100, 500, 100}}},
        {"oblique twins", {{0, 0, 300, 400}, {150.8, 199.4, 450.8, 599.4}}, {{0, 0, 450, 600}}},
        {"meeting end to end",
         {{0, 100, 300, 100}, {300, 100.1, 484, 100.1}},
         {{0, 100, 300, 100}, {300, 100.1, 484, 100.1}}},
        {"a rail's width apart",
         {{0, 100, 300, 100}, {0, 104, 300, 104}},
         {{0, 100, 300, 100}, {0, 104, 300, 104}}},
        {"crossbars across the rails",
         {{100, 0, 100, 50}, {100.5, 40, 100.5, 90}},
         {{100, 0, 100, 50}, {100.5, 40, 100.5, 90}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TVektor> rails;
        for (const TSeg& s : c.rails)
            rails.emplace_back(s.x1, s.y1, s.x2, s.y2);
        // 4 is the rail width the test joins with.
        JoinTwinRails(fG, rails, 4);
        ExpectSameSegments(rails, c.joined, 1e-9);
    }
}

// The width stays the default while there is no catalogue or the article is missing from it, and
// becomes the article's VBreite once the article exists.
TEST_F(RailTwinsTest, ARailIsAsWideAsItsArticle) {
    EXPECT_EQ(fG.RailWidth(), TRailLattenGenerator::kDefaultRailWidth);
    fG.Catalogue = &Catalogue;
    fG.LattenArtNr.SetText(QStringLiteral("R6"));
    EXPECT_EQ(fG.RailWidth(), TRailLattenGenerator::kDefaultRailWidth);
    AddArticle(ptLatte, QStringLiteral("R6"), QStringLiteral("Schiene")).VBreite = 6;
    EXPECT_EQ(fG.RailWidth(), 6);
}

} // namespace
