/*
 * Tests the per-area steps of laying. These are: setting the laying direction parallel to an edge
 * or along a drawn line; laying one layer with `Verlegen` and `LayShapeLayer`, including the
 * dropping of far boards and the limit on the number of boards; computing the tongue length with
 * `BerechneSpiegelFedern`; and refreshing an area's generators from the catalogue with
 * `UpdateGenerator`. Fixtures give an area a fixed-boards generator whose boards a test sets one
 * by one. Counts, coordinates and messages are then checked against worked values.
 */
#include "LayingTestSupport.h"
#include "PatternCoverage.h"

#include "geometry/Vektors.h"
#include "laying/CompositePatterns.h"
#include "laying/OffsetPatterns.h"
#include "laying/PlanLaying.h"
#include "laying/SimplePatterns.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <cmath>
#include <functional>

namespace {

// The area is 5000; used where only the edge (0, 0)-(100, 0) matters.
const TRing kRect100x50{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
const TRing kRect300x200{{0, 0}, {300, 0}, {300, 200}, {0, 200}};

// --- Laying direction -------------------------------------------------------------------------

class LayingDirectionTest : public TLayingTest {};

// The rule deciding between the edge's start and its middle must look at the generator the area
// is about to get when its layer has none yet (the first laying of an area).
TEST_F(LayingDirectionTest, ParallelStartsAtMiddleOrEdgeStartByPattern) {
    struct TCase {
        const char* Name;
        std::unique_ptr<TPatternGenerator> Current; // the current pattern
        std::int32_t CurrentTyp;                    // type of the current board
        std::unique_ptr<TPatternGenerator> InLayer; // the layer's own generator, if any
        std::int32_t LayerTyp;
        // The x of the direction's start: 50 is the middle of the edge (0, 0)-(100, 0), and 0 is
        // its start.
        double StartX;
    };
    TCase cases[] = {
        {"half offset", std::make_unique<THalbVersatzGen>(), ptPaneel, nullptr, 0, 50},
        {"profile timber, first laying", std::make_unique<TProfilHolzGen>(), ptProfilholz, nullptr,
         0, 0},
        {"no offset, first laying", std::make_unique<TVersatzGen>(), ptPaneel, nullptr, 0, 0},
        {"no current pattern", nullptr, ptProfilholz, nullptr, 0, 50},
        {"the layer's generator wins", std::make_unique<TVersatzGen>(), ptPaneel,
         std::make_unique<THalbVersatzGen>(), ptPaneel, 50},
        {"profile timber in the layer", std::make_unique<THalbVersatzGen>(), ptPaneel,
         std::make_unique<TProfilHolzGen>(), ptProfilholz, 0},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto plan = PlanWithArea(kRect100x50);
        TShape& area = FirstArea(*plan);
        // May be `nullptr`, in the "no current pattern" case.
        Context.Laying.CurrentPattern = c.Current.get();
        // The type of the current board, which goes with the current pattern.
        Catalogue.CurrentPaneel().Typ = c.CurrentTyp;
        if (c.InLayer) {
            // The type is set on the generator's own article before the area takes the generator
            // over.
            c.InLayer->Product->Typ = c.LayerTyp;
            area.SetPatternGenerator(0, std::move(c.InLayer));
        }
        // The direction is parallel to the bottom edge (0, 0)-(100, 0) of the 100 × 50 area.
        SetVerlegeRichtungParallel(Context, area, 0, TVektor(0, 0, 100, 0));
        // The turned edge (0, -1) points out of the area and is reversed.
        EXPECT_EQ(area.VerlegeRichtung().x, c.StartX);
        EXPECT_EQ(area.VerlegeRichtung().y, 0);
        EXPECT_EQ(area.VerlegeRichtung().rx, 0);
        // (0, 1) points up, into the area, which lies above its bottom edge.
        EXPECT_EQ(area.VerlegeRichtung().ry, 1);
        // The battening direction is set to the same vector.
        EXPECT_TRUE(area.VerlattungsRichtung().IsEqual(area.VerlegeRichtung()));
    }
}

TEST_F(LayingDirectionTest, ParallelRoundsTheStartHalvesToEven) {
    // The middle of the edge (0, 0)-(25, 15) is (12.5, 7.5).
    auto plan = PlanWithArea({{0, 0}, {25, 15}, {0, 30}});
    TShape& area = FirstArea(*plan);
    SetVerlegeRichtungParallel(Context, area, 0, TVektor(0, 0, 25, 15));
    // The start is rounded half to even: 12.5 gives 12, while 7.5 gives 8.
    EXPECT_EQ(area.VerlegeRichtung().x, 12);
    EXPECT_EQ(area.VerlegeRichtung().y, 8);
    // The direction vector has unit length.
    EXPECT_NEAR(area.VerlegeRichtung().Betrag(), 1, 1e-12);
    // At right angles to the edge, into the area.
    EXPECT_NEAR(area.VerlegeRichtung().rx * 25 + area.VerlegeRichtung().ry * 15, 0, 1e-9);
    // One unit from the true midpoint (12.5, 7.5) along the direction lies inside the triangle.
    EXPECT_TRUE(
        area.PointInObject(12.5 + area.VerlegeRichtung().rx, 7.5 + area.VerlegeRichtung().ry));
}

TEST_F(LayingDirectionTest, AlongStartsAtTheEndNearerTheClick) {
    struct TCase {
        TVektor Line;
        double ClickX, ClickY;
        double X, Y, Rx, Ry;
    } cases[] = {
        {TVektor(10, 10, 110, 10), 20, 80, 10, 10, 1, 0},
        {TVektor(10, 10, 110, 10), 60, 0, 10, 10, 1, 0},   // exactly half the length away
        {TVektor(10, 10, 110, 10), 61, 0, 110, 10, -1, 0}, // beyond the middle
        {TVektor(10.5, 7.5, 10.5, 57.5), 0, 0, 10, 8, 0, 1},
        {TVektor(10.5, 7.5, 10.5, 57.5), 0, 57, 10, 58, 0, -1},
    };
    // Each case gives the line, the click and the expected start and unit direction. For the
    // vertical line, 10.5 rounds to 10; 7.5 and 57.5 round to 8 and 58. A click at (0, 57) picks
    // the far end and reverses the direction to (0, -1).
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Line.x << "," << c.Line.y << " click " << c.ClickX << "," << c.ClickY);
        auto plan = PlanWithArea(kRect300x200);
        TShape& area = FirstArea(*plan);
        ASSERT_TRUE(SetVerlegeRichtungEntlang(area, c.Line, c.ClickX, c.ClickY));
        EXPECT_EQ(area.VerlegeRichtung().x, c.X);
        EXPECT_EQ(area.VerlegeRichtung().y, c.Y);
        EXPECT_NEAR(area.VerlegeRichtung().rx, c.Rx, 1e-12);
        EXPECT_NEAR(area.VerlegeRichtung().ry, c.Ry, 1e-12);
        EXPECT_TRUE(area.VerlattungsRichtung().IsEqual(area.VerlegeRichtung()));
    }
}

TEST_F(LayingDirectionTest, AlongRefusesALineWithoutLength) {
    auto plan = PlanWithArea(kRect300x200);
    TShape& area = FirstArea(*plan);
    // A valid direction is set first, so the refusals below can be checked against it.
    ASSERT_TRUE(SetVerlegeRichtungEntlang(area, TVektor(0, 0, 0, 100), 0, 0));
    const TVektor before = area.VerlegeRichtung();
    for (const TVektor& line :
         {TVektor(50, 50, 50, 50), TVektor(50, 50, 50.5, 50), TVektor(0, 0, NAN, 0)}) {
        // Each is refused and leaves both the laying and the battening direction as they were.
        EXPECT_FALSE(SetVerlegeRichtungEntlang(area, line, 50, 50));
        EXPECT_TRUE(area.VerlegeRichtung().IsEqual(before));
        EXPECT_TRUE(area.VerlattungsRichtung().IsEqual(before));
    }
}

// --- Laying a layer ---------------------------------------------------------------------------

class ShapeVerlegenTest : public TLayingTest {
protected:
    // The area's layer 0 gets a fixed-boards generator with a 10 x 100 article.
    TFixedBoardsGen& GiveFixedBoards(TShape& Area) {
        auto generator = std::make_unique<TFixedBoardsGen>();
        // The article is 10 wide and 100 long.
        generator->Product->VBreite = 10;
        generator->Product->VLaenge = 100;
        TFixedBoardsGen& given = *generator;
        Area.SetPatternGenerator(0, std::move(generator));
        // The direction runs along the bottom edge from the origin; without a direction `Verlegen`
        // refuses the area.
        SetVerlegeRichtungEntlang(Area, TVektor(0, 0, 100, 0), 0, 0);
        // The area now owns the generator; the reference stays valid while the area keeps it on
        // layer 0.
        return given;
    }
};

TEST_F(ShapeVerlegenTest, RefusesAnAreaWithoutContourOrDirection) {
    auto plan = PlanWithArea(kRect100x50);
    TShape& area = FirstArea(*plan);
    // A fresh area has no laying direction yet.
    EXPECT_FALSE(Verlegen(area, 0)); // no direction yet
    SetVerlegeRichtungEntlang(area, TVektor(0, 0, 100, 0), 0, 0);
    // Only layer 0 exists.
    EXPECT_FALSE(Verlegen(area, 1)); // no such layer
    EXPECT_TRUE(Verlegen(area, 0));

    // An area covered completely by the one above it has no contour left.
    auto covered = PlanWithArea(kRect100x50, {{{-10, -10}, {110, -10}, {110, 60}, {-10, 60}}});
    TShape& hidden = FirstArea(*covered);
    SetVerlegeRichtungEntlang(hidden, TVektor(0, 0, 100, 0), 0, 0);
    // Nothing of the covered area remains visible, so it has no frames.
    EXPECT_EQ(hidden.FrameCount(), 0);
    EXPECT_FALSE(Verlegen(hidden, 0));
}

// A 10 cm square has a radius of 7.07, raised to 50: what lies within 50 of the centroid stays.
TEST_F(ShapeVerlegenTest, SmallAreaKeepsBoardsWithinFiftyOfItsCentroid) {
    auto plan = PlanWithArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TShape& area = FirstArea(*plan);
    TFixedBoardsGen& generator = GiveFixedBoards(area);
    // Each board is start, length vector and width vector; the second is 56 away at its nearest
    // point, the fourth lies the same way below.
    generator.Boards = {
        {54, 5, 20, 0, 0, 5},  // corner 49 from (5, 5)
        {56, 5, 20, 0, 0, 5},  // every point 51 or more away
        {5, 54, 0, 20, -5, 0}, // corner 49 away, below
        {5, 56, 0, 20, -5, 0},
    };
    ASSERT_TRUE(Verlegen(area, 0));
    // Only the two boards whose nearest corner is 49 from (5, 5) stay, in their original order.
    ASSERT_EQ(area.Layer(0).size(), 2u);
    const auto& kept0 = static_cast<const TGraphPaneel&>(*area.Layer(0)[0]);
    const auto& kept1 = static_cast<const TGraphPaneel&>(*area.Layer(0)[1]);
    EXPECT_EQ(kept0.P(0).x, 54);
    EXPECT_EQ(kept1.P(0).y, 54);
}

// A long board crossing a thin area with its corners and centre all outside the area's radius
// must stay; a board as far away that misses the area goes.
TEST_F(ShapeVerlegenTest, KeepsALongBoardThatCrossesTheAreaFarFromItsCentroid) {
    auto plan = PlanWithArea({{0, 0}, {400, 0}, {400, 10}, {0, 10}});
    TShape& area = FirstArea(*plan);
    TFixedBoardsGen& generator = GiveFixedBoards(area);
    // Length 1000 along (0.6, 0.8), width 10; the first crosses the strip at x = 300..308.
    generator.Boards = {{150, -195, 600, 800, 8, -6}, {150, -495, 600, 800, 8, -6}};
    // The half-diagonal of the 400 × 10 strip around its centroid (200, 5) is about 200.06.
    const double radius = std::hypot(200.0, 5.0);
    // Checks that every corner and the centre of both boards lie beyond that radius, so only the
    // exact overlap test can keep the first board.
    for (const TFixedBoardsGen::TBoard& b : generator.Boards) {
        const double corners[5][2] = {{b.x, b.y},
                                      {b.x + b.lx, b.y + b.ly},
                                      {b.x + b.lx + b.wx, b.y + b.ly + b.wy},
                                      {b.x + b.wx, b.y + b.wy},
                                      {b.x + (b.lx + b.wx) / 2, b.y + (b.ly + b.wy) / 2}};
        for (const auto& p : corners)
            ASSERT_GT(std::hypot(p[0] - 200, p[1] - 5), radius); // the fast rule alone drops it
    }
    ASSERT_TRUE(Verlegen(area, 0));
    ASSERT_EQ(area.Layer(0).size(), 1u);
    // The board that stays is the crossing one, starting at y = -195.
    EXPECT_EQ(static_cast<const TGraphPaneel&>(*area.Layer(0)[0]).P(0).y, -195);
}

// 100 x 100, third offset, 10 x 400 boards parallel to the bottom edge: the
// corner-and-centre rule alone left three rows empty.
TEST_F(ShapeVerlegenTest, KeptBoardsCoverASquareLaidWithLongBoards) {
    for (double width : {10.0, 14.5}) {
        SCOPED_TRACE(width);
        auto plan = PlanWithArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        TShape& area = FirstArea(*plan);
        TPaneele& board = AddBoard("D1", ptPaneel, width, 400);
        // The area gets a third-offset generator for the catalogue board "D1".
        area.SetPatternGenerator(0, GeneratorFor(TDrittelVersatzGen(), board));
        SetVerlegeRichtungParallel(Context, area, 0, TVektor(0, 0, 100, 0));
        ASSERT_TRUE(Verlegen(area, 0));
        const TCoverage coverage = CheckCoverage(area, area.Layer(0), 1);
        // More than 9000 samples.
        EXPECT_GT(coverage.Samples, 9000);
        EXPECT_EQ(coverage.Uncovered, 0);
        EXPECT_EQ(coverage.Multiple, 0);
        // The catalogue is emptied so the next width starts with only its own board "D1".
        Catalogue.Clear();
    }
}

// Laying the single piece again by hand adds a piece (as intended); a refresh does not.
TEST_F(ShapeVerlegenTest, SinglePieceGrowsOnlyWhenTheUserLaysAgain) {
    auto plan = PlanWithArea(kRect300x200);
    TShape& area = FirstArea(*plan);
    TPaneele& board = AddBoard("E1", ptPaneel, 20, 100);
    area.SetPatternGenerator(0, GeneratorFor(TSinglePanelGen(), board));
    // The click is on the line's start (100, 100), so laying starts there.
    SetVerlegeRichtungEntlang(area, TVektor(100, 100, 200, 100), 100, 100);
    ASSERT_TRUE(Verlegen(area, 0));
    EXPECT_EQ(area.Layer(0).size(), 1u);
    // A refresh generates nothing and keeps the one existing piece.
    const TLayerLaying refresh = LayShapeLayer(area, 0, TLayingTrigger::Refresh);
    EXPECT_TRUE(refresh.Laid);
    EXPECT_EQ(refresh.Generated, 0);
    EXPECT_EQ(refresh.Kept, 1);
    // A `User` laying adds one piece to the one already there.
    const TLayerLaying user = LayShapeLayer(area, 0, TLayingTrigger::User);
    EXPECT_EQ(user.Generated, 1);
    EXPECT_EQ(user.Kept, 2);
    // `Verlegen` adds a piece as well, so it acts like a `User` laying here.
    EXPECT_TRUE(Verlegen(area, 0));
    EXPECT_EQ(area.Layer(0).size(), 3u);
}

TEST_F(ShapeVerlegenTest, CountsGeneratedAndKeptBoards) {
    auto plan = PlanWithArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    TShape& area = FirstArea(*plan);
    TFixedBoardsGen& generator = GiveFixedBoards(area);
    // The first board lies inside; the second, at (500, 500), is far away; the third, at (0, 20),
    // misses the 10 × 10 square but lies within 50 of its centroid (5, 5).
    generator.Boards = {{0, 0, 10, 0, 0, 10}, {500, 500, 10, 0, 0, 10}, {0, 20, 10, 0, 0, 10}};
    // What the layer held before is replaced, and not counted as generated.
    area.Layer(0).push_back(std::make_unique<TGraphPaneel>(&area, nullptr, QString(), ptPaneel,
                                                           TVektor(0, 0, 5, 0), TVektor(0, 0, 0, 5),
                                                           QString(), 0));
    const TLayerLaying laid = LayShapeLayer(area, 0, TLayingTrigger::Refresh);
    EXPECT_TRUE(laid.Laid);
    // All three fixed boards count as generated; the piece pushed beforehand does not.
    EXPECT_EQ(laid.Generated, 3);
    // The first and third boards stay; the far one at (500, 500) goes.
    EXPECT_EQ(laid.Kept, 2);
}

// --- Too many boards --------------------------------------------------------------------------

const QString kTooManyBoards = QStringLiteral("Zu viele Dielen für die Fläche (mehr als 200000): "
                                              "die Diele ist zu klein für diese Fläche.");

// `Pattern` is a factory, so each case builds a fresh generator.
struct TTinyBoardCase {
    const char* Name;
    std::function<std::unique_ptr<TPatternGenerator>()> Pattern;
    std::int32_t Typ;
    double W, L;
};

// Lets `New<T>` serve as a `TTinyBoardCase::Pattern` factory.
template <typename T>
std::unique_ptr<TPatternGenerator> New() {
    return std::make_unique<T>();
}

// A board far too small for the area would make millions of boards: laying counts them before
// it makes one, leaves the layer empty and says why.
TEST_F(ShapeVerlegenTest, RefusesMoreBoardsThanTheLimitWithTheLayerLeftEmpty) {
    // On the 600 × 450 area (270000), a 0.0001 × 400 board covers 0.04, which means about 6.75
    // million boards, far over 200000.
    const TTinyBoardCase cases[] = {
        {"half offset, 0,0001 cm wide", New<THalbVersatzGen>, ptPaneel, 0.0001, 400},
        {"no offset, 0,0001 cm long", New<TVersatzGen>, ptPaneel, 14.5, 0.0001},
        {"angle offset, 0,0001 cm wide", New<TWinkelVersatzGen>, ptPaneel, 0.0001, 400},
        {"profile timber, 0,0001 cm wide", New<TProfilHolzGen>, ptProfilholz, 0.0001, 300},
        {"profile timber, 0,0001 cm long", New<TProfilHolzGen>, ptProfilholz, 9.6, 0.0001},
        {"parquet, 0,0001 cm wide", New<TParkettGen>, ptParkett, 0.0001, 220},
        {"interlocking, 0,0001 cm wide", New<TVerzahnGen>, ptPaneel, 0.0001, 400},
        {"herringbone", New<TFischgraetGen>, ptPaneel, 0.0001, 0.0005},
        {"cube", New<TWuerfelVersatzGen>, ptPaneel, 0.0001, 0.0004},
    };
    for (const TTinyBoardCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto plan = PlanWithArea({{0, 0}, {600, 0}, {600, 450}, {0, 450}});
        TShape& area = FirstArea(*plan);
        const TPaneele& board = AddBoard("K1", c.Typ, c.W, c.L);
        // A generator for the tiny board is built from a fresh instance of the case's pattern.
        area.SetPatternGenerator(0, GeneratorFor(*c.Pattern(), board));
        SetVerlegeRichtungEntlang(area, TVektor(0, 0, 600, 0), 0, 0);
        // A board and a tongue length are set up beforehand, so the test can see that a refusal
        // clears both.
        area.Layer(0).push_back(std::make_unique<TGraphPaneel>(&area, nullptr, QStringLiteral("K1"),
                                                               c.Typ, TVektor(0, 0, 100, 0),
                                                               TVektor(0, 0, 0, 10), QString(), 0));
        BerechneSpiegelFedern(area);
        // Precondition: the tongue length is positive before the refused laying.
        ASSERT_GT(area.SpiegelFederLaenge(), 0);

        const TLayerLaying laid = LayShapeLayer(area, 0, TLayingTrigger::User);
        EXPECT_FALSE(laid.Laid);
        // The refusal carries the fixed explanation `kTooManyBoards`, and no board is generated or
        // kept.
        EXPECT_EQ(laid.Problem, kTooManyBoards);
        EXPECT_EQ(laid.Generated, 0);
        EXPECT_EQ(laid.Kept, 0);
        EXPECT_TRUE(area.Layer(0).empty());
        EXPECT_EQ(area.SpiegelFederLaenge(), 0);
        Catalogue.Clear();
    }
}

// Laying the plan tells the user which area could not be laid.
TEST_F(ShapeVerlegenTest, NeuVerlegenShowsWhyAnAreaGotNoBoards) {
    auto plan = PlanWithArea(kRect300x200);
    TShape& area = FirstArea(*plan);
    const TPaneele& board = AddBoard("K1", ptPaneel, 0.0001, 400);
    area.SetPatternGenerator(0, GeneratorFor(THalbVersatzGen(), board));
    SetVerlegeRichtungEntlang(area, TVektor(0, 0, 300, 0), 0, 0);
    const TNeuVerlegenResult result = NeuVerlegen(Context, *plan, {&area}, 0, TLayingTrigger::User);
    EXPECT_FALSE(result.AnyLaid);
    // The message is prefixed with the area's number.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Verlegefläche 1: ") + kTooManyBoards});
    EXPECT_TRUE(area.Layer(0).empty());
}

// A board longer than any area (1e8 cm) puts the frame's origin up to a board length behind the
// area: the whole frame would be millions of rows and is refused, while laying the area makes
// only the few boards near it.
TEST_F(ShapeVerlegenTest, AVeryLongBoardLaysOnlyTheBoardsNearTheArea) {
    const TTinyBoardCase cases[] = {
        {"half offset", New<THalbVersatzGen>, ptPaneel, 14.5, 1e8},
        {"profile timber", New<TProfilHolzGen>, ptProfilholz, 9.6, 1e8},
        {"parquet", New<TParkettGen>, ptParkett, 18, 1e8},
    };
    for (const TTinyBoardCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto plan = PlanWithArea({{0, 0}, {600, 0}, {600, 450}, {0, 450}});
        TShape& area = FirstArea(*plan);
        const TPaneele& board = AddBoard("K1", c.Typ, c.W, c.L);
        area.SetPatternGenerator(0, GeneratorFor(*c.Pattern(), board));
        SetVerlegeRichtungEntlang(area, TVektor(0, 0, 600, 0), 0, 0);

        // With far boards dropped, laying makes only a few boards around the area.
        const TLayerLaying laid = LayShapeLayer(area, 0, TLayingTrigger::User);
        EXPECT_TRUE(laid.Laid);
        EXPECT_TRUE(laid.Problem.isEmpty());
        EXPECT_GT(laid.Kept, 0);
        // At most twice as many boards are generated as kept, so generation stays near the area.
        EXPECT_LE(laid.Generated, 2 * laid.Kept);
        // The boards still cover the area with no gaps and no overlaps.
        const TCoverage cover = CheckCoverage(area, area.Layer(0), 10);
        EXPECT_EQ(cover.Uncovered, 0);
        EXPECT_EQ(cover.Multiple, 0);

        // Switches off the dropping of far boards, so the whole frame is generated and the limit
        // is hit.
        PatternGenerator(area, 0)->CullFarBoards = false;
        const TLayerLaying whole = LayShapeLayer(area, 0, TLayingTrigger::User);
        EXPECT_FALSE(whole.Laid);
        EXPECT_EQ(whole.Problem, kTooManyBoards);
        Catalogue.Clear();
    }
}

// --- Tongue length ----------------------------------------------------------------------------

TEST(SpiegelFederTest, CountsTheEdgesInsideTheAreaOnce) {
    struct TCase {
        const char* Name;
        std::vector<TRing> Holes;
        // The board starts at (x, y) and has length `l` along +x and width `w` along +y.
        double x, y, l, w; // board along +x
        double Expected;
    } cases[] = {
        {"wholly inside", {}, 50, 50, 100, 10, (2 * 100 + 2 * 10) / 2.0},
        {"cut by the contour", {}, 250, 50, 100, 10, (50 + 50 + 10) / 2.0},
        {"wholly outside", {}, 400, 50, 100, 10, 0},
        {"across a hole",
         {{{100, 40}, {140, 40}, {140, 70}, {100, 70}}},
         50,
         50,
         100,
         10,
         (60 + 60 + 10 + 10) / 2.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto plan = PlanWithArea(kRect300x200, c.Holes);
        TShape& area = FirstArea(*plan);
        area.Layer(0).push_back(std::make_unique<TGraphPaneel>(
            &area, nullptr, QString(), ptPaneel, TVektor(c.x, c.y, c.x + c.l, c.y),
            TVektor(0, 0, 0, c.w), QString(), 0));
        // Computes the tongue length from the area's boards.
        BerechneSpiegelFedern(area);
        EXPECT_NEAR(area.SpiegelFederLaenge(), c.Expected, 1e-9);
    }
}

TEST(SpiegelFederTest, OnlyTheFirstLayerCounts) {
    auto plan = PlanWithArea(kRect300x200);
    TShape& area = FirstArea(*plan);
    // A stale value that the computation must replace.
    area.SetSpiegelFederLaenge(99);
    // Adds a second layer so that a board can be placed on layer 1 only.
    area.AddLayer();
    area.Layer(1).push_back(std::make_unique<TGraphPaneel>(&area, nullptr, QString(), ptPaneel,
                                                           TVektor(50, 50, 150, 50),
                                                           TVektor(0, 0, 0, 10), QString(), 0));
    BerechneSpiegelFedern(area);
    // A board on layer 1 alone gives 0, and the stale 99 is overwritten.
    EXPECT_EQ(area.SpiegelFederLaenge(), 0);
}

// --- Refreshing generators --------------------------------------------------------------------

class UpdateGeneratorTest : public TLayingTest {
protected:
    // Layer 0: a half-offset generator with article "A", its boards and a hand-placed piece of
    // article "X"; layer 1: a half-offset generator with article "B" and its boards.
    void SetUpLayers(TShape& Area) {
        // The articles are named "Eiche" and "Buche"; the failure messages use these names.
        TPaneele& a = AddBoard("A", ptPaneel, 10, 100, "Eiche");
        TPaneele& b = AddBoard("B", ptPaneel, 20, 100, "Buche");
        Area.AddLayer();
        Area.SetPatternGenerator(0, GeneratorFor(THalbVersatzGen(), a));
        Area.SetPatternGenerator(1, GeneratorFor(THalbVersatzGen(), b));
        SetVerlegeRichtungEntlang(Area, TVektor(0, 0, 300, 0), 0, 0);
        // Both layers are laid before the hand-placed piece and the battening are added.
        ASSERT_TRUE(Verlegen(Area, 0));
        ASSERT_TRUE(Verlegen(Area, 1));
        // A piece of article "X" that no generator made; it must survive when layer 0's generator
        // is dropped.
        Area.Layer(0).push_back(std::make_unique<TGraphPaneel>(&Area, nullptr, QStringLiteral("X"),
                                                               ptPaneel, TVektor(10, 10, 60, 10),
                                                               TVektor(0, 0, 0, 5), QString(), 0));
        // A battening "L1"; the tests check whether it is kept or cleared.
        Area.AddVerlattung(QStringLiteral("L1"), {TVektor(0, 0, 100, 0)});
        // Remembers layer 1's board count, to prove later that layer 1 was left untouched.
        fLayer1Count = Area.Layer(1).size();
    }
    std::size_t fLayer1Count = 0;
};

TEST_F(UpdateGeneratorTest, KeepsGeneratorsWhoseArticleIsStillThere) {
    auto plan = PlanWithArea(kRect300x200);
    TShape& area = FirstArea(*plan);
    SetUpLayers(area);
    // A changed length of article "A" only, which the generator must take over.
    Catalogue.FindProduct("A")->VLaenge = 250;
    // The update succeeds, gives no message and keeps the battening.
    EXPECT_TRUE(UpdateGenerator(Context, area));
    EXPECT_TRUE(Messages.isEmpty());
    ASSERT_NE(PatternGenerator(area, 0), nullptr);
    EXPECT_EQ(PatternGenerator(area, 0)->L(), 250);
    EXPECT_EQ(area.VerlattungColl().size(), 1u);
}

TEST_F(UpdateGeneratorTest, DropsOnlyTheFailingGeneratorAndItsBoards) {
    struct TCase {
        const char* Name;
        bool Remove; // else the article becomes parquet, which half offset cannot lay
        QString Message;
    } cases[] = {
        {"article gone", true, "Produkt Eiche nicht gefunden."},
        {"article unsuitable", false, "Eiche kann nicht mehr mit Halber Versatz verlegt werden."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The catalogue and messages are reset, since each case builds its own area and articles.
        Catalogue.Clear();
        Messages.clear();
        auto plan = PlanWithArea(kRect300x200);
        TShape& area = FirstArea(*plan);
        SetUpLayers(area);
        if (c.Remove)
            Catalogue.DeleteProduct(Catalogue.FindProduct("A"));
        else
            Catalogue.FindProduct("A")->Typ = ptParkett;

        // The update reports failure with one message naming the article "Eiche".
        EXPECT_FALSE(UpdateGenerator(Context, area));
        EXPECT_EQ(Messages, QStringList{c.Message});
        EXPECT_EQ(area.GetPatternGenerator(0), nullptr);
        // Only the hand-placed piece "X" stays on layer 0.
        ASSERT_EQ(area.Layer(0).size(), 1u); // the hand-placed piece
        EXPECT_EQ(area.Layer(0)[0]->ArtikelNr.Text(), "X");
        ASSERT_NE(area.GetPatternGenerator(1), nullptr);
        // Layer 1, with article "B", keeps its generator and all its boards.
        EXPECT_EQ(area.Layer(1).size(), fLayer1Count);
        // The battening is cleared when a generator fails.
        EXPECT_TRUE(area.VerlattungColl().empty());
    }
}

} // namespace
