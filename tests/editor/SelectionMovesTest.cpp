// Moving and turning the selection: areas inside the world, interiors with their substructure,
// single layers, objects by their root, the raster snap of dropped objects, and battens.

#include "editor/SelectionMoves.h"

#include "catalogue/Leisten.h"
#include "editor/ViewState.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/GraphText.h"
#include "offer/EngineContext.h"
#include "substructure/Connectors.h"

#include "support/FixedBoardsGen.h"
#include "support/PlanObjects.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The board is owned through a unique_ptr in the layer, so the returned reference stays valid when
// later pushes grow that layer. Tests that put boards on layer 1 call AddLayer first.
TGraphPaneel& AddBoard(TShape& Area, int Layer, double x, double y, double Length = 100,
                       double Width = 20) {
    auto board = std::make_unique<TGraphPaneel>(&Area, nullptr, QStringLiteral("B1"), 1,
                                                TVektor(x, y, x + Length, y),
                                                TVektor(0, 0, 0, Width), QString(), 0);
    TGraphPaneel& ref = *board;
    Area.Layer(Layer).push_back(std::move(board));
    return ref;
}

// The 1e-9 tolerance absorbs the rounding that turning by 90 degrees leaves in coordinates that
// should be whole numbers.
void ExpectPoint(const Tgpc_vertex& Actual, double x, double y) {
    EXPECT_NEAR(Actual.x, x, 1e-9);
    EXPECT_NEAR(Actual.y, y, 1e-9);
}

void ExpectVektor(const TVektor& v, double x, double y, double rx, double ry) {
    EXPECT_NEAR(v.x, x, 1e-9);
    EXPECT_NEAR(v.y, y, 1e-9);
    EXPECT_NEAR(v.rx, rx, 1e-9);
    EXPECT_NEAR(v.ry, ry, 1e-9);
}

// Context reports its messages into Recorded, so a test can check that no message was raised. Plan
// starts empty for each test.
class SelectionMovesTest : public testing::Test {
protected:
    TRecordingMessages Recorded;
    TEngineContext Context{&Recorded};
    TPlanDocument Plan;

    // The returned reference is to the shape just appended and is used only until the next
    // ClearShapes.
    TShape& AddArea(double x1, double y1, double x2, double y2) {
        Plan.AppendShape(RectangleArea(x1, y1, x2, y2));
        return *Plan.Shapes().back();
    }

    // Batten article L1 with its cross, angle and joint connectors K, W and J.
    void AddBattenArticles() {
        // Tests that expect connector points or regenerated battens call this first, because
        // connectors are looked up by the numbers K, W and J stored on the batten article L1.
        TProductGroup* battens =
            Context.Catalogue.AddGroup(std::make_unique<TProductGroup>(QStringLiteral("Latten")));
        auto batten = std::make_unique<TLeiste>();
        batten->Typ = ptLatte;
        batten->ArtikelNr.SetText(QStringLiteral("L1"));
        batten->VLaenge = 1000;
        batten->Kreuzverbinder.SetText(QStringLiteral("K"));
        batten->Winkelverbinder.SetText(QStringLiteral("W"));
        batten->Laengsverbinder.SetText(QStringLiteral("J"));
        battens->Products.Add(std::move(batten));
        TProductGroup* connectors = Context.Catalogue.AddGroup(
            std::make_unique<TProductGroup>(QStringLiteral("Verbinder")));
        for (const char* number : {"K", "W", "J"}) {
            auto connector = std::make_unique<TProduct>();
            connector->ArtikelNr.SetText(QString::fromLatin1(number));
            connectors->Products.Add(std::move(connector));
        }
    }

    // Connector points are flattened in group order and then vector order. The tests compare them
    // by index, so that order matters.
    static std::vector<Tgpc_vertex> ConnectorPoints(const TShape& Area) {
        std::vector<Tgpc_vertex> points;
        for (const TVektorGruppe& group : Area.UKVerbinderColl())
            for (const TVektor& v : group.Vektoren)
                points.push_back({v.x, v.y});
        return points;
    }
};

// --- Areas --------------------------------------------------------------------------------

struct TStepCase {
    const char* Name;
    double x1, y1, x2, y2; // the area
    double dx, dy;         // the key step
    double MovedX, MovedY; // what the area moves by
};

// Each case moves one area by one key step. A step that would cross an edge is refused on that
// axis rather than cut short. For example, x1 = 0.5 stepped by -1 would reach -0.5, so the area
// stays put. An area whose right edge is at kWorldWidth - 1.5 may still take a step of +1 and end
// at kWorldWidth - 0.5.
TEST_F(SelectionMovesTest, AreaKeyStepsStayInsideTheWorld) {
    const std::vector<TStepCase> cases = {
        {"left at x = 0", 0, 100, 100, 200, -1, 0, 0, 0},
        {"left that would reach x = 0", 0.5, 100, 100, 200, -1, 0, 0, 0},
        {"left inside", 20, 100, 100, 200, -10, 0, -10, 0},
        {"up at y = 0", 100, 0, 200, 100, 0, -1, 0, 0},
        {"right at the world's edge", 3900, 100, kWorldWidth - 0.5, 200, 1, 0, 0, 0},
        {"right just before the edge", 3900, 100, kWorldWidth - 1.5, 200, 1, 0, 1, 0},
        // Far beyond any window's width: only the world counts.
        {"right beyond the visible width", 2500, 100, 2600, 200, 10, 0, 10, 0},
        {"down at the world's edge", 100, 2900, 200, kWorldHeight, 0, 0.1, 0, 0},
        // A blocked axis does not stop the other one.
        {"left blocked, down free", 0, 100, 100, 200, -1, 1, 0, 1},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from an empty plan, so no neighbour area affects the bounds check.
        Plan.ClearShapes();
        TShape& area = AddArea(c.x1, c.y1, c.x2, c.y2);
        const bool moved = MoveShapes(Plan, {&area}, c.dx, c.dy);
        // The move reports true exactly when at least one axis actually moved.
        EXPECT_EQ(moved, c.MovedX != 0 || c.MovedY != 0);
        ExpectPoint(area.Outline().vertex[0], c.x1 + c.MovedX, c.y1 + c.MovedY);
        ExpectPoint(area.Outline().vertex[2], c.x2 + c.MovedX, c.y2 + c.MovedY);
        // The effective outline follows.
        ASSERT_GT(area.FrameCount(), 0);
        double x1, y1, x2, y2;
        area.GetExtent(x1, y1, x2, y2);
        EXPECT_NEAR(x1, c.x1 + c.MovedX, 1e-9);
    }
}

// Both areas turn about the centre of their combined extent: x from 100 to 400 and y from 300 to
// 350 give (250, 325).
TEST_F(SelectionMovesTest, TwoAreasTurnClockwiseAboutTheirCommonCentre) {
    TShape& a = AddArea(100, 300, 200, 350);
    TShape& b = AddArea(300, 300, 400, 350);
    a.SetVerlegeRichtung(TVektor(100, 300, 101, 300));
    AddBoard(a, 0, 100, 300);
    ASSERT_TRUE(RotateShapes(Plan, {&a, &b}, 90));

    // Centre (250, 325): a point left of it comes to lie above it, clockwise on the screen.
    const std::vector<Tgpc_vertex>& va = a.Outline().vertex;
    ASSERT_EQ(va.size(), 4u);
    // The corner (100, 300) lies at offset (-150, -25) from the centre. Clockwise on a y-down
    // screen maps (dx, dy) to (-dy, dx), giving (25, -150) and so the point (275, 175).
    ExpectPoint(va[0], 275, 175);
    ExpectPoint(va[1], 275, 275);
    ExpectPoint(va[2], 225, 275);
    ExpectPoint(va[3], 225, 175);
    const std::vector<Tgpc_vertex>& vb = b.Outline().vertex;
    ExpectPoint(vb[0], 275, 375);
    ExpectPoint(vb[2], 225, 475);
    // What lies on the area turns with it.
    ExpectVektor(a.VerlegeRichtung(), 275, 175, 0, 1);
    const auto& board = dynamic_cast<const TGraphPaneel&>(*a.Layer(0).front());
    ExpectPoint(board.P(0), 275, 175);
    ExpectPoint(board.P(1), 275, 275);
    // And the effective outlines are those of the turned areas.
    double x1, y1, x2, y2;
    a.GetExtent(x1, y1, x2, y2);
    ExpectPoint({x1, y1}, 225, 175);
    ExpectPoint({x2, y2}, 275, 275);

    // An empty selection and a zero angle both report that nothing changed.
    EXPECT_FALSE(RotateShapes(Plan, {}, 90));
    EXPECT_FALSE(RotateShapes(Plan, {&a}, 0));
}

// --- Interior, substructure and layers --------------------------------------------------------

TEST_F(SelectionMovesTest, InteriorMovesBoardsDirectionsAndSubstructureNotTheOutline) {
    AddBattenArticles();
    TShape& area = AddArea(0, 0, 300, 200);
    AddBoard(area, 0, 10, 10);
    area.AddLayer();
    AddBoard(area, 1, 50, 50);
    area.SetVerlegeRichtung(TVektor(10, 0, 10, 1));
    area.SetPatternFrame(TVektor(-5, -5, -5, -4), TVektor(-5, -5, -4, -5));
    area.SetVerlattungsRichtung(TVektor(10, 0, 11, 0));
    std::unique_ptr<TLattenGenerator> layout = Context.LattenPrototype(1)->Clone();
    layout->LattenArtNr.SetText(QStringLiteral("L1"));
    area.SetLattenGenerator(std::move(layout));
    const std::vector<Tgpc_vertex> outline = area.Outline().vertex;

    // The outline stays fixed while everything laid on it shifts by (5, 3). The pattern frame's
    // start point (-5, -5) becomes (0, -2).
    ASSERT_TRUE(MoveShapesInterior(Context, Plan, {&area}, 5, 3));
    EXPECT_EQ(area.Outline().vertex, outline);
    ExpectPoint(dynamic_cast<const TGraphPaneel&>(*area.Layer(0).front()).P(0), 15, 13);
    ExpectPoint(dynamic_cast<const TGraphPaneel&>(*area.Layer(1).front()).P(0), 55, 53);
    ExpectVektor(area.VerlegeRichtung(), 15, 3, 0, 1);
    ExpectVektor(area.LegeVektor(), 0, -2, 0, 1);
    ExpectVektor(area.SymetrieVek(), 0, -2, 1, 0);
    ExpectVektor(area.VerlattungsRichtung(), 15, 3, 1, 0);

    // The battens are made anew along the batten direction, with their connectors.
    const auto count = [&](bool vertical) {
        int n = 0;
        for (const TVektorGruppe& g : area.VerlattungColl())
            for (const TVektor& v : g.Vektoren)
                if ((std::fabs(v.rx) < 1e-9) == vertical) ++n;
        return n;
    };
    // The batten direction (1, 0) gives mostly horizontal battens, that is, battens with rx not
    // zero.
    EXPECT_GT(count(false), count(true));
    EXPECT_FALSE(ConnectorPoints(area).empty());

    // Turned by 90 degrees about the area's centre (150, 100): the battens now run down.
    ASSERT_TRUE(RotateShapesInterior(Context, Plan, {&area}, 90));
    EXPECT_EQ(area.Outline().vertex, outline);
    ExpectPoint(dynamic_cast<const TGraphPaneel&>(*area.Layer(0).front()).P(0), 237, -35);
    ExpectVektor(area.VerlattungsRichtung(), 247, -35, 0, 1);
    EXPECT_GT(count(true), count(false));
    EXPECT_FALSE(ConnectorPoints(area).empty());
    // No message was recorded, so the article L1 and its connectors were all found while the
    // battens were rebuilt.
    EXPECT_TRUE(Recorded.Messages.isEmpty());
}

// Without a laying direction, the move must not shift the unset zero vectors to (5, 3).
TEST_F(SelectionMovesTest, UnlaidAreaKeepsItsUnsetDirections) {
    TShape& area = AddArea(0, 0, 300, 200);
    ASSERT_TRUE(MoveShapesInterior(Context, Plan, {&area}, 5, 3));
    EXPECT_FALSE(area.HasVerlegeRichtung());
    ExpectVektor(area.VerlegeRichtung(), 0, 0, 0, 0);
    ExpectVektor(area.VerlattungsRichtung(), 0, 0, 0, 0);
}

// Without a batten generator, the existing battens are shifted rather than rebuilt. The vertical
// batten from (100, 10) to (100, 190) reads back as start (104, 10) with direction (0, 180). Its
// single crossing moves from (100, 50) to (104, 50).
TEST_F(SelectionMovesTest, SubstructureWithoutLayoutMovesItsBattens) {
    AddBattenArticles();
    TShape& area = AddArea(0, 0, 300, 200);
    area.SetVerlattungsRichtung(TVektor(0, 0, 1, 0));
    area.AddVerlattung(QStringLiteral("L1"),
                       {TVektor(10, 50, 290, 50), TVektor(100, 10, 100, 190)});
    ASSERT_TRUE(MoveShapesVerlattung(Context, Plan, {&area}, 4, 0));
    ASSERT_EQ(area.VerlattungColl().size(), 1u);
    ExpectVektor(area.VerlattungColl()[0].Vektoren[1], 104, 10, 0, 180);
    ExpectVektor(area.VerlattungsRichtung(), 4, 0, 1, 0);
    const std::vector<Tgpc_vertex> connectors = ConnectorPoints(area);
    ASSERT_EQ(connectors.size(), 1u);
    ExpectPoint(connectors[0], 104, 50);
}

struct TLayerCase {
    const char* Name;
    int Layer;
    // This holds the LattenGenID given to the layer-0 pattern generator. Empty means the area gets
    // no pattern at all.
    std::optional<int> LattenGenID; // of the layer-0 pattern; none: no pattern
    bool SubstructureFollows;
};

// The substructure, seen through VerlattungsRichtung.x going from 0 to 7, moves only when layer 0
// is moved and carries a pattern whose LattenGenID is not 1.
TEST_F(SelectionMovesTest, MovingLayerZeroTakesTheSubstructureAlongUnlessLayoutOne) {
    const std::vector<TLayerCase> cases = {
        {"layer 0, pattern with layout 2", 0, 2, true},
        {"layer 0, pattern without a layout", 0, 0, true},
        {"layer 0, pattern with layout 1", 0, 1, false},
        {"layer 0 without a pattern", 0, std::nullopt, false},
        {"layer 1", 1, 2, false},
    };
    for (const TLayerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Plan.ClearShapes();
        TShape& area = AddArea(0, 0, 300, 200);
        area.AddLayer();
        AddBoard(area, 0, 10, 10);
        AddBoard(area, 1, 50, 50);
        area.SetVerlattungsRichtung(TVektor(0, 0, 1, 0));
        if (c.LattenGenID) {
            auto pattern = std::make_unique<TFixedBoardsGen>();
            pattern->LattenGenID = *c.LattenGenID;
            area.SetPatternGenerator(0, std::move(pattern));
        }
        ASSERT_TRUE(MoveLayer(Context, Plan, {&area}, c.Layer, 7, 0));
        const auto& moved = dynamic_cast<const TGraphPaneel&>(*area.Layer(c.Layer).front());
        // The other layer is 1 - c.Layer and must keep its board where it was.
        const auto& other = dynamic_cast<const TGraphPaneel&>(*area.Layer(1 - c.Layer).front());
        EXPECT_NEAR(moved.P(0).x, c.Layer == 0 ? 17 : 57, 1e-9);
        EXPECT_NEAR(other.P(0).x, c.Layer == 0 ? 50 : 10, 1e-9);
        EXPECT_NEAR(area.VerlattungsRichtung().x, c.SubstructureFollows ? 7 : 0, 1e-9);
    }
    TShape& area = *Plan.Shapes().front();
    // Layer 5 does not exist, so nothing moves and false is returned.
    EXPECT_FALSE(MoveLayer(Context, Plan, {&area}, 5, 7, 0));
}

// --- Objects ------------------------------------------------------------------------------

TEST_F(SelectionMovesTest, ObjectsMoveByTheirRootEachOnce) {
    TShape& area = AddArea(0, 0, 1000, 1000);
    auto module = std::make_unique<TGraphModule>(&area, nullptr, QStringLiteral("M1"));
    for (double y : {100.0, 200.0})
        module->ChildElements.push_back(std::make_unique<TGraphPaneel>(
            &area, module.get(), QStringLiteral("B1"), 1, TVektor(100, y, 300, y),
            TVektor(0, 0, 0, 20), QString(), 0));
    TGraphModule& m = *module;
    area.Layer(0).push_back(std::move(module));
    TGraphPaneel& loose = AddBoard(area, 0, 500, 500);
    const auto element = [&](int i) {
        return dynamic_cast<TGraphPaneel*>(m.ChildElements[static_cast<size_t>(i)].get());
    };

    // Both children share module m. The module is moved once by (10, -5), as Origin.x going from 0
    // to 10 shows, rather than once per selected child.
    ASSERT_TRUE(MoveGraphicObjects({element(0), element(1), &loose}, 10, -5));
    ExpectPoint(element(0)->P(0), 110, 95);
    ExpectPoint(element(1)->P(0), 110, 195);
    ExpectPoint(loose.P(0), 510, 495);
    EXPECT_NEAR(m.Origin.x, 10, 1e-9);

    // In the overall view an element turns its module about the module's centre.
    const QPointF centre = GraphicObjectsTurnCentre({element(1)}, true);
    EXPECT_NEAR(centre.x(), 210, 1e-9);
    EXPECT_NEAR(centre.y(), 155, 1e-9);
    const QPointF own = GraphicObjectsTurnCentre({element(1)}, false);
    EXPECT_NEAR(own.y(), 205, 1e-9);
    ASSERT_TRUE(RotateGraphicObjects({element(0), element(1)}, 90, centre));
    // The rotation is about (210, 155). The corner (110, 95) lies at offset (-100, -60), which
    // turns to (60, -100), giving (270, 55).
    ExpectPoint(element(0)->P(0), 270, 55);
    ExpectPoint(element(1)->P(0), 170, 55);
}

TEST_F(SelectionMovesTest, BroughtToFrontObjectsAndTextsEndTheirLists) {
    TShape& area = AddArea(0, 0, 1000, 1000);
    TGraphPaneel& first = AddBoard(area, 0, 0, 0);
    TGraphPaneel& second = AddBoard(area, 0, 0, 100);
    AddBoard(area, 0, 0, 200);
    Plan.TextList.push_back(std::make_unique<TGraphText>());
    Plan.TextList.push_back(std::make_unique<TGraphText>());
    TGraphicObject* text = Plan.TextList.front().get();

    // Selected boards move to the end of their layer in the order given. Starting from [first,
    // second, third], the layer becomes [third, second, first].
    BringGraphicObjectsToFront(Plan, {&second, &first}, {text});
    EXPECT_EQ(area.Layer(0)[1].get(), &second);
    EXPECT_EQ(area.Layer(0)[2].get(), &first);
    // The text is moved to the end of TextList independently of the boards.
    EXPECT_EQ(Plan.TextList.back().get(), text);
}

struct TRasterCase {
    const char* Name;
    double x, y; // where the dropped board's first corner lies
    bool Snaps;
    double ToX, ToY;
};

TEST_F(SelectionMovesTest, DroppedObjectsSnapBelowSevenUnits) {
    // A board with its first corner at (400, 400) and the area's corners are the neighbours.
    const std::vector<TRasterCase> cases = {
        {"6 units right of a board's corner", 406, 400, true, 400, 400},
        {"6 units above it", 400, 394, true, 400, 400},
        {"7 units right of it", 407, 400, false, 407, 400},
        {"6.5 units diagonally", 402.5, 406, true, 400, 400},
        {"near the area's corner", 3, 4, true, 0, 0},
        {"far from everything", 600, 700, false, 600, 700},
    };
    for (const TRasterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Plan.ClearShapes();
        TShape& area = AddArea(0, 0, 1000, 1000);
        AddBoard(area, 0, 400, 400);
        TGraphPaneel& dropped = AddBoard(area, 0, c.x, c.y);
        // The return value tells whether a snap happened. The whole board moves, so P(2) keeps its
        // offset of (100, 20) from P(0).
        EXPECT_EQ(RasterObjects(Plan, {&dropped}), c.Snaps);
        ExpectPoint(dropped.P(0), c.ToX, c.ToY);
        ExpectPoint(dropped.P(2), c.ToX + 100, c.ToY + 20);
    }
}

// --- Battens ------------------------------------------------------------------------------

TEST_F(SelectionMovesTest, MovedBattenStaysSelectedAndConnectorsFollow) {
    AddBattenArticles();
    TShape& area = AddArea(0, 0, 300, 200);
    area.AddVerlattung(QStringLiteral("L1"), {TVektor(10, 50, 290, 50), TVektor(100, 10, 100, 190),
                                              TVektor(200, 10, 200, 190)});
    // Two connectors result, one at each crossing of the horizontal batten with the two vertical
    // ones: (100, 50) and (200, 50).
    UKVerbinder(area, Context.Catalogue);
    ASSERT_EQ(ConnectorPoints(area).size(), 2u);
    std::vector<const TVektor*> selected{&area.VerlattungColl()[0].Vektoren[1]};

    // After the move, selected is updated to point at the moved batten, which keeps index 1 in its
    // group.
    ASSERT_TRUE(MoveLatten(Context.Catalogue, {&area}, selected, 10, 0));
    ASSERT_EQ(selected.size(), 1u);
    // value_or yields -1 when the batten is not found, so a failure shows up as a mismatch instead
    // of reading an empty optional.
    ASSERT_EQ(FindLatte(area, selected[0]).value_or(TLattenRef{-1, -1}).Index, 1);
    ExpectVektor(*selected[0], 110, 10, 0, 180);
    std::vector<Tgpc_vertex> connectors = ConnectorPoints(area);
    ASSERT_EQ(connectors.size(), 2u);
    ExpectPoint(connectors[0], 110, 50);
    ExpectPoint(connectors[1], 200, 50);

    // Turned about its midpoint it runs parallel to the first batten and ends on the last one.
    const TVektor* turned = RotateLatte(Context.Catalogue, area, selected[0], 90);
    ASSERT_NE(turned, nullptr);
    ExpectVektor(*turned, 200, 100, -180, 0);
    EXPECT_TRUE(FindLatte(area, turned).has_value());
    connectors = ConnectorPoints(area);
    ASSERT_EQ(connectors.size(), 2u);
    ExpectPoint(connectors[0], 200, 50);
    ExpectPoint(connectors[1], 200, 100);

    // A batten of another area is not this area's: nothing moves, the entry is dropped.
    TShape& other = AddArea(400, 0, 500, 100);
    // A pointer that does not belong to the given areas is removed from the selection. Both the
    // list form and the single form of the move refuse it.
    std::vector<const TVektor*> foreign{turned};
    EXPECT_FALSE(MoveLatten(Context.Catalogue, {&other}, foreign, 1, 0));
    EXPECT_TRUE(foreign.empty());
    EXPECT_EQ(MoveLatte(Context.Catalogue, other, turned, 1, 0), nullptr);
}

} // namespace
