// The runs of the rail layouts on rectangles, a triangle and laid boards: joint rail pairs,
// special areas at the closer spacing, the frame, crossbars and the lists of the 2020 rails.

#include "substructure/RailLayouts.h"

#include "laying/OffsetPatterns.h"
#include "model/PlanDocument.h"
#include "model/PlanHost.h"
#include "substructure/RailGeometry.h"

#include "SubstructureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Rails along x; the boards run along y, across the rails.
std::unique_ptr<TShape> Area(const TOutline& outline) {
    std::unique_ptr<TShape> shape = MakeArea(outline);
    shape->SetVerlegeRichtung(TVektor(0, 0, 0, 1));
    return shape;
}

std::unique_ptr<TLattenGeneratorAlurail> Layout8(bool frame) {
    auto g = std::make_unique<TLattenGeneratorAlurail>();
    g->fMitRahmenundQuerriegel = frame;
    return g;
}

std::unique_ptr<TLattenGeneratorAlurail2020> Layout10(const TCatalogue* catalogue = nullptr) {
    auto g = std::make_unique<TLattenGeneratorAlurail2020>();
    g->LattenArtNr.SetText(QStringLiteral("R1"));
    g->Catalogue = catalogue;
    return g;
}

const TVektorColl& Generate(TShape& shape, std::unique_ptr<TLattenGenerator> g) {
    shape.SetLattenGenerator(std::move(g));
    Verlatten(shape);
    return shape.VerlattungColl();
}

std::vector<TVektor> All(const TVektorColl& coll) {
    std::vector<TVektor> all;
    for (const TVektorGruppe& group : coll)
        all.insert(all.end(), group.Vektoren.begin(), group.Vektoren.end());
    return all;
}

// Parallel within what the clipper's rounding leaves.
bool Along(const TVektor& v, double dx, double dy) {
    return std::fabs(v.rx * dy - v.ry * dx) < 1e-5 * v.Betrag() * std::hypot(dx, dy);
}

// The heights of the rails along x, rounded to 1/1000 cm.
std::multiset<double> RailHeights(const std::vector<TVektor>& rails) {
    std::multiset<double> ys;
    for (const TVektor& v : rails)
        if (Along(v, 1, 0)) ys.insert(std::round(v.y * 1000) / 1000);
    return ys;
}

// The segments along y (crossbars on these layouts) at that x.
std::vector<TVektor> VerticalAt(const std::vector<TVektor>& rails, double x) {
    std::vector<TVektor> out;
    for (const TVektor& v : rails)
        if (Along(v, 0, 1) && std::fabs(v.x - x) < 1e-6) out.push_back(v);
    return out;
}

std::set<double> VerticalXs(const std::vector<TVektor>& rails) {
    std::set<double> xs;
    for (const TVektor& v : rails)
        if (Along(v, 0, 1)) xs.insert(std::round(v.x * 1000) / 1000);
    return xs;
}

double BorderDistance(const TShape& shape, double px, double py) {
    double best = 1e300;
    for (const auto& c : shape.VPolygon().contour)
        for (size_t j = 0; j < c.vertex.size(); ++j)
            best = std::min(
                best, DistanceToSegment(px, py, c.vertex[j], c.vertex[(j + 1) % c.vertex.size()]));
    return best;
}

// Ends and middle of every rail lie inside the area or on its border (the clipper rounds).
void ExpectWithinArea(const TShape& shape, const std::vector<TVektor>& rails) {
    for (const TVektor& v : rails)
        for (double t : {0.0, 0.5, 1.0}) {
            const double px = v.x + t * v.rx, py = v.y + t * v.ry;
            EXPECT_TRUE(PointInGPCPolygon(shape.VPolygon(), px, py) ||
                        BorderDistance(shape, px, py) < 1e-4)
                << "rail point (" << px << ", " << py << ") outside the area";
        }
}

// No two collinear segments share a stretch: no rail or crossbar is laid twice.
void ExpectNoOverlap(const std::vector<TVektor>& bars) {
    for (size_t i = 0; i < bars.size(); ++i)
        for (size_t j = i + 1; j < bars.size(); ++j) {
            const TVektor& a = bars[i];
            const TVektor& b = bars[j];
            const double len = a.Betrag();
            if (!Along(b, a.rx, a.ry)) continue;
            const double dx = a.rx / len, dy = a.ry / len;
            if (std::fabs((b.x - a.x) * dy - (b.y - a.y) * dx) > 1e-6) continue;
            const double p = (b.x - a.x) * dx + (b.y - a.y) * dy;
            const double q = (b.EndX() - a.x) * dx + (b.EndY() - a.y) * dy;
            const double overlap = std::min(len, std::max(p, q)) - std::max(0.0, std::min(p, q));
            EXPECT_LE(overlap, 1e-6) << "crossbars at (" << a.x << ", " << a.y << ") and (" << b.x
                                     << ", " << b.y << ") overlap";
        }
}

class RailLayoutRunsTest : public TSubstructureTest {};

// --- Layout 8 ---------------------------------------------------------------------------------

TEST_F(RailLayoutRunsTest, Layout8WithoutFrameOnRectangle) {
    // No oblique edge: all normal field. The long edges give rails at Rand + 0.01 = 7.01 and
    // Rand + Special = 46 from them (192.99, 154 from the top); the gap 46..154 of 108 needs
    // two parts of at most 55.1: 100. The edge rails at 7 and 193 are refused, the rails at
    // 7.01 and 192.99 run through their bands.
    auto shape = Area(Rect(0, 0, 300, 200));
    const TVektorColl& coll = Generate(*shape, Layout8(false));
    ASSERT_EQ(coll.size(), 1u);
    ExpectSameSegments(coll[0].Vektoren, Horizontal({7.01, 46, 100, 154, 192.99}, 0, 300), 1e-6);
}

TEST_F(RailLayoutRunsTest, Layout8BoardJointGivesFourLinesAndRefusesNearOnes) {
    // One board end at y = 100 (the other end lies outside): lines at 100 -+ 7.01 and
    // 100 -+ 46. The contour pairs at 46 and 154 lie 8 from 54 and 146, closer than
    // 2 * Rand = 14: refused. All gaps stay within 55.1, so no field rail is added.
    auto shape = Area(Rect(0, 0, 300, 200));
    AddBoard(*shape, 100, 100, 0, 150, 14, 0);
    const TVektorColl& coll = Generate(*shape, Layout8(false));
    ASSERT_EQ(coll.size(), 1u);
    ExpectSameSegments(coll[0].Vektoren, Horizontal({7.01, 54, 92.99, 107.01, 146, 192.99}, 0, 300),
                       1e-6);
}

TEST_F(RailLayoutRunsTest, Layout8WithFrameHasClosedFrameAndSingleCrossbars) {
    // The frame is the area inset by 7: 7..693 x 7..193. Anchors at -0.1 and 200.1 give a gap
    // of 200.2, four parts of 50.05: rails at 49.95, 100, 150.05 inside the frame. Crossbars
    // along the 686 long frame edges: three parts of at most 300, so positions 7 + 686/3 * j;
    // the ends have no room. Each crossbar spans the four rails above the lower frame edge up
    // to the upper one; the crossbars from the upper edge would lie on them and are left out.
    auto shape = Area(Rect(0, 0, 700, 200));
    const TVektorColl& coll = Generate(*shape, Layout8(true));
    ASSERT_EQ(coll.size(), 1u);
    const double x1 = 7 + 686.0 / 3, x2 = 7 + 2 * 686.0 / 3;
    ExpectSameSegments(coll[0].Vektoren,
                       Horizontal({49.95, 100, 150.05}, 7, 693) + RectEdges(7, 7, 693, 193) +
                           std::vector<TSeg>{{x1, 7, x1, 193}, {x2, 7, x2, 193}},
                       1e-6);
}

TEST_F(RailLayoutRunsTest, Layout8CrossbarsStayInTheStripsOfBoardRowsWithoutOffset) {
    // Boards of 100 x 100 in rows starting at y = -50, 50 and 150, laid "Ohne Versatz": the
    // crossbar areas are the strips between the row starts, inset by 7: y 7..43, 57..143 and
    // 157..193. Along the 686 long strip edges crossbars stand at 7 + 686/3 * j (235.67 and
    // 464.33) and move onto the nearest board end middle, x = 250 and 450; each is cut back
    // at its strip. Those from the strips' upper edges would lie on them.
    auto shape = Area(Rect(0, 0, 700, 200));
    for (double y : {-50.0, 50.0, 150.0})
        for (double x = 0; x < 700; x += 100)
            AddBoard(*shape, x, y, 0, 100, 100, 0);
    shape->SetPatternGenerator(0, std::make_unique<TVersatzGen>());
    ASSERT_EQ(shape->GetPatternGenerator(0)->Name, QStringLiteral("Ohne Versatz"));
    const std::vector<TVektor> rails = All(Generate(*shape, Layout8(true)));
    std::vector<TVektor> crossbars;
    for (const TVektor& v : rails)
        if (Along(v, 0, 1) && v.x > 10 && v.x < 690) crossbars.push_back(v);
    std::vector<TSeg> expected;
    for (double x : {250.0, 450.0})
        for (const auto& [y1, y2] :
             std::vector<std::pair<double, double>>{{7, 43}, {57, 143}, {157, 193}})
            expected.push_back({x, y1, x, y2});
    ExpectSameSegments(crossbars, expected, 1e-6);
}

// --- Special areas ----------------------------------------------------------------------------

// The right triangle's hypotenuse is oblique (about 34° to the rails) and its box holds every
// vertex: the whole area is special.
const TOutline kTriangle = {{0, 0}, {300, 0}, {0, 200}};

TEST_F(RailLayoutRunsTest, ObliqueAreaGetsRailsAtTheSpecialSpacing) {
    // Bottom edge pair at 7.01 and 46; the rest of the extent (46..200.1, 154.1) is divided at
    // 39.1 into four parts of 38.525. No normal field: the 55 spacing is not used. The
    // hypotenuse gets a rail of its own, 7 inside.
    auto shape = Area(kTriangle);
    const TVektorColl& coll = Generate(*shape, Layout8(false));
    ASSERT_EQ(coll.size(), 1u);
    const std::vector<TVektor>& rails = coll[0].Vektoren;
    const std::multiset<double> heights = RailHeights(rails);
    EXPECT_EQ(heights, (std::multiset<double>{7.01, 46, 84.525, 123.05, 161.575}));
    const std::vector<double> ys(heights.begin(), heights.end());
    for (size_t i = 1; i < ys.size(); ++i)
        EXPECT_LE(ys[i] - ys[i - 1], 39 + 0.1);
    int oblique = 0;
    for (const TVektor& v : rails)
        if (Along(v, -300, 200)) {
            ++oblique;
            // 7 from the hypotenuse 2x + 3y = 600 (|(2, 3)| = sqrt 13).
            EXPECT_NEAR((600 - 2 * v.x - 3 * v.y) / std::sqrt(13.0), 7, 1e-3);
        }
    EXPECT_EQ(oblique, 1);
    ExpectWithinArea(*shape, rails);
}

TEST_F(RailLayoutRunsTest, RunLeavesNoWorkData) {
    auto shape = Area(kTriangle);
    Generate(*shape, Layout8(false));
    const auto* g = dynamic_cast<const TLattenGeneratorAlurail*>(LattenGeneratorOf(*shape));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->SpecialAreas.empty());
    EXPECT_EQ(g->NormalAereaPolygon.num_contours(), 0);
    EXPECT_EQ(g->RahmenPolygon.num_contours(), 0);
    EXPECT_EQ(g->LattenAbstand.Count(), 0);
    EXPECT_TRUE(g->HelperFrameList.empty());
}

// An edge slightly off the rails is oblique or not by its angle alone, whichever way round
// the area is drawn (a reversed edge has the supplementary angle).
struct TSlopeCase {
    const char* name;
    double degrees;
    size_t specialAreas; // layout 8, band 5..80
};

class RailSpecialAreaTest : public RailLayoutRunsTest,
                            public ::testing::WithParamInterface<TSlopeCase> {};

TEST_P(RailSpecialAreaTest, ObliqueBandIsTheSameBothWaysRound) {
    const TSlopeCase& c = GetParam();
    const double rise = 400 * std::tan(c.degrees * std::acos(-1.0) / 180);
    const TOutline outline = {{0, 0}, {400, 0}, {400, 200 + rise}, {0, 200}};
    for (const TOutline& drawn : {outline, TOutline(outline.rbegin(), outline.rend())}) {
        auto shape = Area(drawn);
        TLattenGeneratorAlurail g;
        g.VerlattVekL = TVektor(0, 0, 1, 0);
        g.VerlattVekS = TVektor(0, 0, 0, -1);
        BuildSpecialAreas(g, *shape, 80);
        EXPECT_EQ(g.SpecialAreas.size(), c.specialAreas);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, RailSpecialAreaTest,
                         ::testing::Values(TSlopeCase{"Slope3", 3, 0}, TSlopeCase{"Slope8", 8, 1},
                                           TSlopeCase{"Slope60", 60, 1},
                                           TSlopeCase{"Slope82", 82, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

const TOutline kU = {{0, 0},     {400, 0},   {400, 300}, {300, 300},
                     {250, 100}, {150, 100}, {100, 300}, {0, 300}};

// Compared as unordered sets: the same area drawn both ways round gives the same rails.
struct TDrawnCase {
    const char* name;
    int layout;
    TOutline outline;
};

class RailDrawingDirectionTest : public RailLayoutRunsTest,
                                 public ::testing::WithParamInterface<TDrawnCase> {};

TEST_P(RailDrawingDirectionTest, ClockwiseAndAnticlockwiseGiveTheSameRails) {
    const TDrawnCase& c = GetParam();
    TOutline reversed(c.outline.rbegin(), c.outline.rend());
    const auto make = [&](int id) -> std::unique_ptr<TLattenGenerator> {
        if (id == 8) return Layout8(false);
        return Layout10();
    };
    auto a = Area(c.outline);
    auto b = Area(reversed);
    const std::vector<TVektor> railsA = All(Generate(*a, make(c.layout)));
    const std::vector<TVektor> railsB = All(Generate(*b, make(c.layout)));
    ASSERT_FALSE(railsA.empty());
    ExpectSameSegments(railsB, Segs(railsA), 1e-6);
    ExpectWithinArea(*a, railsA);
    ExpectNoOverlap(railsA);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, RailDrawingDirectionTest,
    ::testing::Values(TDrawnCase{"Triangle8", 8, kTriangle},
                      TDrawnCase{"Triangle10", 10, kTriangle},
                      // The upper edge runs 8° off the rails: oblique whichever way it is drawn.
                      TDrawnCase{"SlightSlope8", 8, {{0, 0}, {400, 0}, {400, 256.2}, {0, 200}}},
                      TDrawnCase{"Trapezoid10", 10, {{0, 0}, {500, 0}, {400, 200}, {0, 200}}},
                      // A U with a slanted inner side: rails must not bridge the notch.
                      TDrawnCase{"U8", 8, kU}, TDrawnCase{"U10", 10, kU}),
    [](const auto& p) { return std::string(p.param.name); });

// --- Layouts 10 and 11 ------------------------------------------------------------------------

TEST_F(RailLayoutRunsTest, Layout10OnRectangleWithoutArticlesKeepsOneList) {
    // Q: the edges square to the rails set back by 5 (x = 5 and 295): the end crossbars. F:
    // also the long edges 7 in: frame rails at y = 7 and 193. The anchors 6.9 and 193.1 give
    // 186.2 in four parts: rails at 53.45, 100, 146.55. Field crossbars: (295 - 5) / 182 = 1
    // line at x = 5 + 182 = 187, one of 173.2 from the lower edge and the rest from the upper.
    auto shape = Area(Rect(0, 0, 300, 200));
    const TVektorColl& coll = Generate(*shape, Layout10());
    ASSERT_EQ(coll.size(), 1u);
    EXPECT_EQ(coll[0].ArtikelNr, QStringLiteral("R1"));
    const std::vector<TVektor>& rails = coll[0].Vektoren;
    EXPECT_EQ(RailHeights(rails), (std::multiset<double>{7, 53.45, 100, 146.55, 193}));
    for (const TVektor& v : rails)
        if (Along(v, 1, 0)) {
            EXPECT_NEAR(std::min(v.x, v.EndX()), 5, 1e-6);
            EXPECT_NEAR(std::max(v.x, v.EndX()), 295, 1e-6);
        }
    EXPECT_EQ(VerticalXs(rails), (std::set<double>{5, 187, 295}));
    for (double x : {5.0, 295.0}) {
        ASSERT_EQ(VerticalAt(rails, x).size(), 1u);
        EXPECT_NEAR(VerticalAt(rails, x)[0].Betrag(), 200, 1e-6);
    }
    const std::vector<TVektor> field = VerticalAt(rails, 187);
    ASSERT_EQ(field.size(), 2u);
    EXPECT_NEAR(field[0].Betrag() + field[1].Betrag(), 200, 1e-6);
    EXPECT_NEAR(std::max(field[0].Betrag(), field[1].Betrag()), 173.2, 1e-6);
    ExpectNoOverlap(field);
    ExpectWithinArea(*shape, rails);
}

struct TMinDistanceCase {
    const char* name;
    double boardWidth; // < 0: no board
    double lastLine;
};

class RailCrossbarMinDistanceTest : public RailLayoutRunsTest,
                                    public ::testing::WithParamInterface<TMinDistanceCase> {};

TEST_P(RailCrossbarMinDistanceTest, LastLineMovesBackByBoardWidths) {
    // 374 long: Q runs 5..369, exactly two spacings of 182. The second line would lie on the
    // far end (369); it moves back by the board width until 20 or more remain: with 12,
    // 357 and 345; with no board by 10 to 349 (exactly 20 left); a board of no width moves
    // it by 1 cm steps, also to 349.
    const TMinDistanceCase& c = GetParam();
    auto shape = Area(Rect(0, 0, 374, 200));
    if (c.boardWidth >= 0) AddBoard(*shape, 0, 0, 0, 200, c.boardWidth, 0);
    const std::vector<TVektor> rails = All(Generate(*shape, Layout10()));
    EXPECT_EQ(VerticalXs(rails), (std::set<double>{5, 187, c.lastLine, 369}));
}

INSTANTIATE_TEST_SUITE_P(Widths, RailCrossbarMinDistanceTest,
                         ::testing::Values(TMinDistanceCase{"Board12", 12, 345},
                                           TMinDistanceCase{"NoBoard", -1, 349},
                                           TMinDistanceCase{"BoardWidth0", 0, 349}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RailLayoutRunsTest, Layout10JointArticleGetsOneRailCentredOnTheJoint) {
    // The board end at y = 100 lies inside F: one joint rail on it, in the joint list. The
    // field divides 6.9..100 and 100..193.1 (93.1 each) in two: 53.45 and 146.55.
    AddArticle(ptLatte, QStringLiteral("DS"), QStringLiteral("Dielenstoß"));
    auto shape = Area(Rect(0, 0, 300, 200));
    AddBoard(*shape, 100, 100, 0, 150, 14, 0);
    auto g = Layout10(&Catalogue);
    g->fDielenstossNr.SetText(QStringLiteral("DS"));
    const TVektorColl& coll = Generate(*shape, std::move(g));
    ASSERT_EQ(coll.size(), 2u);
    EXPECT_EQ(coll[0].ArtikelNr, QStringLiteral("R1"));
    EXPECT_EQ(coll[1].ArtikelNr, QStringLiteral("DS"));
    ExpectSameSegments(coll[1].Vektoren, Horizontal({100}, 5, 295), 1e-6);
    EXPECT_EQ(RailHeights(coll[0].Vektoren), (std::multiset<double>{7, 53.45, 146.55, 193}));
}

TEST_F(RailLayoutRunsTest, SubstructureCommandLooksTheArticlesUpInItsCatalogue) {
    AddArticle(ptLatte, QStringLiteral("DS"), QStringLiteral("Dielenstoß"));
    IPlanHost host;
    TPlanDocument plan{&host};
    plan.AppendShape(Area(Rect(0, 0, 300, 200)));
    TShape& shape = *plan.Shapes().back();
    AddBoard(shape, 100, 100, 0, 150, 14, 0);
    auto g = Layout10();
    g->fDielenstossNr.SetText(QStringLiteral("DS"));
    shape.SetLattenGenerator(std::move(g));
    NeuVerlatten(Context, plan, {&shape});
    ASSERT_EQ(shape.VerlattungColl().size(), 2u);
    EXPECT_EQ(shape.VerlattungColl()[1].ArtikelNr, QStringLiteral("DS"));
}

TEST_F(RailLayoutRunsTest, Layout10ArticlesInTheCatalogueGetListsOfTheirOwn) {
    // Main, frame, crossbar and joint lists in this order; an article number that the
    // catalogue lacks leaves its rails in the main list.
    AddArticle(ptLatte, QStringLiteral("RA"), QStringLiteral("Rahmen"));
    AddArticle(ptLatte, QStringLiteral("QR"), QStringLiteral("Querriegel"));
    auto shape = Area(Rect(0, 0, 300, 200));
    auto g = Layout10(&Catalogue);
    g->fRahmenUKNr.SetText(QStringLiteral("RA"));
    g->fQuerriegelNr.SetText(QStringLiteral("QR"));
    g->fDielenstossNr.SetText(QStringLiteral("XX"));
    const TVektorColl& coll = Generate(*shape, std::move(g));
    ASSERT_EQ(coll.size(), 3u);
    EXPECT_EQ(coll[0].ArtikelNr, QStringLiteral("R1"));
    EXPECT_EQ(coll[1].ArtikelNr, QStringLiteral("RA"));
    EXPECT_EQ(coll[2].ArtikelNr, QStringLiteral("QR"));
    EXPECT_EQ(RailHeights(coll[0].Vektoren), (std::multiset<double>{53.45, 100, 146.55}));
    EXPECT_EQ(coll[0].Vektoren.size(), 3u);
    ExpectSameSegments(coll[1].Vektoren, Horizontal({7, 193}, 5, 295), 1e-6);
    EXPECT_EQ(coll[2].Vektoren.size(), 4u); // two end crossbars, two halves of the field one
    EXPECT_EQ(VerticalXs(coll[2].Vektoren), (std::set<double>{5, 187, 295}));
}

TEST_F(RailLayoutRunsTest, Layout10ObliqueEdgeGetsCrossbarsToTheNextRail) {
    // The right edge runs 30° off the rails: x + sqrt(3) y = 700, set in by 7 to
    // x + sqrt(3) y = 686. Normal rails at 53.45, 100, 146.55; the special area beside the
    // edge divides 6.9..193.1 at 39.1 into five: 44.14, 81.38, 118.62, 155.86. Where a normal
    // rail meets the set-in edge a crossbar runs down to the next rail, a special one.
    const TOutline flat = {{0, 0}, {700, 0}, {700 - 200 * std::sqrt(3.0), 200}, {0, 200}};
    auto shape = Area(flat);
    const std::vector<TVektor> rails = All(Generate(*shape, Layout10()));
    std::vector<TVektor> bars;
    for (const TVektor& v : rails)
        if (Along(v, 0, 1)) bars.push_back(v);
    // Not a structured binding: clang before 16 cannot capture one in the lambda below.
    for (const std::pair<double, double>& ends :
         std::vector<std::pair<double, double>>{{146.55, 118.62}, {100, 81.38}, {53.45, 44.14}}) {
        const double top = ends.first;
        const double next = ends.second;
        SCOPED_TRACE(top);
        const double x = 686 - std::sqrt(3.0) * top;
        const auto it = std::find_if(bars.begin(), bars.end(), [&](const TVektor& v) {
            return std::fabs(v.x - x) < 1e-3 && std::fabs(std::max(v.y, v.EndY()) - top) < 1e-3;
        });
        ASSERT_NE(it, bars.end());
        EXPECT_NEAR(std::min(it->y, it->EndY()), next, 1e-3);
    }
    ExpectNoOverlap(bars);
    ExpectWithinArea(*shape, rails);
}

TEST_F(RailLayoutRunsTest, Layout10SteepEdgeGetsNoObliqueEdgeCrossbars) {
    // About 63° off the rails, beyond the 5..45° band: only the end crossbar at x = 5 and the
    // field crossbars at 187 and 369 ((500 - 5) / 182 = 2 lines).
    auto shape = Area({{0, 0}, {500, 0}, {400, 200}, {0, 200}});
    EXPECT_EQ(VerticalXs(All(Generate(*shape, Layout10()))), (std::set<double>{5, 187, 369}));
}

} // namespace
