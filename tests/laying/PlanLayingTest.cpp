/*
 * Tests the plan-wide laying run `NeuVerlegen` and its helpers. A recording host window and a
 * recording substructure step capture, in order, every call that laying makes into them. The
 * `NeuVerlegenTest` fixture builds plans whose areas already have a laying direction. Each test
 * then runs laying and checks the result record, each area's generator and boards, the plan's
 * totals and modified flag, and the messages the user gets. The last tests check the context's
 * fixed list of pattern prototypes, the start-up presets, and that every built-in pattern covers
 * sample areas with no gap and no overlap.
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
#include "model/PlanHost.h"
#include "model/Shapes.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// Counterclockwise from the origin; its area of 300 × 200 = 60000 appears in the totals below as
// 6.
const TRing kRect300x200{{0, 0}, {300, 0}, {300, 200}, {0, 200}};

// A plan window as laying sees it: everything it is told, in order.
class TRecordingWindow : public IPlanHost {
public:
    // Each host call becomes one string, appended in call order, so a test can compare the whole
    // sequence at once.
    QStringList Events;
    void StatusText(int Panel, const QString& Text) override {
        // Formats a call such as `StatusText(0, " Verlegen...")` as `status 0 ' Verlegen...'`.
        Events << QStringLiteral("status %1 '%2'").arg(Panel).arg(Text);
    }
    void Repaint() override { Events << "repaint"; }
    void ClearRequirement() override { Events << "clear requirement"; }
    void ClearSelections() override { Events << "clear selections"; }
    void SummenChanged() override { Events << "totals"; }
};

// Records the name of each generator offered a default, and counts the re-battening runs; setting
// `Throw` makes a run fail so that error paths can be tested.
class TRecordingSubstructure : public ISubstructureStep {
public:
    QStringList Chosen;
    int Runs = 0;
    bool Throw = false;
    void ChooseDefault(const TPatternGenerator& Generator) override { Chosen << Generator.Name; }
    void NeuVerlatten(TPlanDocument&, const std::vector<TShape*>&) override {
        // The run is counted before the throw, so `Runs` also includes failing runs.
        ++Runs;
        if (Throw) throw std::runtime_error("substructure failed");
    }
};

class NeuVerlegenTest : public TLayingTest {
protected:
    // Installs the recording step into the context, so that every `NeuVerlegen` in these tests
    // reaches it.
    void SetUp() override { Context.SetSubstructureStep(Substructure); }

    // A plan of the given areas, each with a laying direction along its first outline edge.
    std::unique_ptr<TPlanDocument> LaidPlan(const std::vector<TRing>& Areas) {
        // The plan gets the recording window as its host, so everything laying reports to the plan
        // window ends up in `Events`.
        auto plan = std::make_unique<TPlanDocument>(&Window);
        for (const TRing& ring : Areas) {
            auto shape = std::make_unique<TShape>();
            for (const Tgpc_vertex& v : ring)
                shape->AddVertex(v);
            // Each area must be accepted with the result 0.
            EXPECT_EQ(plan->AddShape(std::move(shape)), 0);
        }
        // Runs once after all areas are added and before any direction is set.
        plan->UpdateShapes();
        for (std::size_t i = 0; i < Areas.size(); ++i) {
            const TRing& r = Areas[i];
            // Direction along the ring's first edge `r[0]` to `r[1]`; for `kRect300x200` that is
            // (0, 0)-(300, 0).
            SetVerlegeRichtungParallel(Context, *plan->Shapes()[i], 0,
                                       TVektor(r[0].x, r[0].y, r[1].x, r[1].y));
        }
        // Drops the events caused by building the plan, so a test sees only what its own laying
        // call reports.
        Window.Events.clear();
        return plan;
    }

    // Raw pointers, while the plan keeps ownership; they are valid only as long as the plan and
    // its shapes live.
    static std::vector<TShape*> Shapes(TPlanDocument& Plan) {
        std::vector<TShape*> list;
        for (auto& s : Plan.Shapes())
            list.push_back(s.get());
        return list;
    }

    TRecordingWindow Window;
    TRecordingSubstructure Substructure;
    // The prototype used as the current pattern; the tests check that areas get their own
    // generators, not this object.
    THalbVersatzGen HalfOffset;
};

TEST_F(NeuVerlegenTest, GivesNewAreasTheCurrentPatternAndRunsEveryStep) {
    TPaneele& board = AddBoard("D1", ptPaneel, 10, 100);
    HalfOffset.Product->VLaenge = 999; // the prototype's own article is not what is laid
    Context.Laying.CurrentPattern = &HalfOffset;
    auto plan = LaidPlan({kRect300x200, {{400, 0}, {500, 0}, {500, 100}, {400, 100}}});

    // With the `User` trigger, as when laying is started by hand.
    const TNeuVerlegenResult result =
        NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::User);

    EXPECT_TRUE(result.AnyLaid);
    // The exact order: selections and requirement cleared first, two status texts, the status
    // cleared, then totals and a single repaint at the end.
    EXPECT_EQ(Window.Events,
              (QStringList{"clear selections", "clear requirement",
                           "status 0 ' Produkte aktualisieren...'", "status 0 ' Verlegen...'",
                           "status 0 ''", "totals", "repaint"}));
    // One default choice per area, both for the current pattern's generator.
    EXPECT_EQ(Substructure.Chosen, (QStringList{"Halber Versatz", "Halber Versatz"}));
    // The substructure runs once for the whole call, not once per area.
    EXPECT_EQ(Substructure.Runs, 1);
    EXPECT_TRUE(plan->Modified);
    ASSERT_EQ(result.Layers.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        TShape& area = *plan->Shapes()[i];
        const TPatternGenerator* generator = PatternGenerator(area, 0);
        ASSERT_NE(generator, nullptr);
        EXPECT_NE(generator, &HalfOffset);
        EXPECT_EQ(generator->Name, "Halber Versatz");
        // The article comes from the catalogue board "D1" (length 100), not from the prototype's
        // product with length 999.
        EXPECT_EQ(generator->Product->ArtikelNr.Text(), board.ArtikelNr.Text());
        EXPECT_EQ(generator->L(), 100);
        EXPECT_TRUE(result.Layers[i].Laid);
        // More boards are generated than kept, because boards outside the area are dropped; `Kept`
        // equals what is left in layer 0.
        EXPECT_GT(result.Layers[i].Generated, result.Layers[i].Kept);
        EXPECT_EQ(result.Layers[i].Kept, static_cast<int>(area.Layer(0).size()));
        EXPECT_GT(area.SpiegelFederLaenge(), 0);
    }
    // The areas 300 × 200 = 60000 and 100 × 100 = 10000 give 6 and 1, so `Flaeche` counts 10000
    // outline units as one.
    EXPECT_NEAR(plan->Totals().Flaeche, 6 + 1, 1e-9);
    // The plan total of tongue lengths is the sum of the two areas' values.
    EXPECT_NEAR(plan->Totals().Spiegel,
                plan->Shapes()[0]->SpiegelFederLaenge() + plan->Shapes()[1]->SpiegelFederLaenge(),
                1e-9);
}

// An area keeps its pattern and parameters on every re-laying and takes only a changed article
// from the catalogue.
TEST_F(NeuVerlegenTest, KeepsAnExistingGeneratorAndRefreshesItsArticle) {
    // Board length 400, later changed to 300 to check that the kept generator picks up the new
    // length.
    TPaneele& board = AddBoard("D1", ptPaneel, 10, 400);
    Context.Laying.CurrentPattern = &HalfOffset;
    auto plan = LaidPlan({kRect300x200});
    TShape& area = *plan->Shapes()[0];
    auto own = std::make_unique<TLaengenVersatzGen>();
    own->Product->Assign(board);
    // A pattern parameter that must survive re-laying.
    own->fVersatzLaenge = 35;
    TPatternGenerator* kept = own.get();
    area.SetPatternGenerator(0, std::move(own));

    // Changed after the generator took its copy of the article; only the `Refresh` below can bring
    // the 300 into it.
    board.VLaenge = 300;
    NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::Refresh);

    // The very same generator object stays in the layer.
    ASSERT_EQ(area.GetPatternGenerator(0), kept);
    EXPECT_EQ(static_cast<TLaengenVersatzGen*>(kept)->fVersatzLaenge, 35);
    EXPECT_EQ(kept->L(), 300);
    // An area that already has a generator is not offered a default.
    EXPECT_TRUE(Substructure.Chosen.isEmpty());
    ASSERT_FALSE(area.Layer(0).empty());
    for (const auto& o : area.Layer(0)) {
        const auto& b = static_cast<const TGraphPaneel&>(*o);
        // Every laid board, measured from `P(0)` to `P(1)`, has the new length of 300.
        EXPECT_NEAR(std::hypot(b.P(1).x - b.P(0).x, b.P(1).y - b.P(0).y), 300, 1e-9);
    }
}

TEST_F(NeuVerlegenTest, SkipsAreasItCannotLay) {
    AddBoard("D1", ptPaneel, 10, 100);
    Context.Laying.CurrentPattern = &HalfOffset;
    auto plan = LaidPlan({kRect300x200, {{400, 0}, {500, 0}, {500, 100}, {400, 100}}});
    // A zero direction on the second area, so that area is never laid in any case below.
    plan->Shapes()[1]->SetVerlegeRichtung(TVektor()); // never laid

    struct TCase {
        const char* Name;
        int Layer;
        TPatternGenerator* Pattern;
        bool FirstLaid;
    } cases[] = {
        {"no direction", 0, &HalfOffset, true},
        {"layer out of range", 1, &HalfOffset, false},
        {"negative layer", -1, &HalfOffset, false},
        {"no current pattern", 0, nullptr, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with no generators, so a generator found afterwards came from that case
        // alone.
        for (auto& s : plan->Shapes())
            s->DeletePatternGenerators();
        Window.Events.clear();
        Context.Laying.CurrentPattern = c.Pattern;
        const TNeuVerlegenResult result =
            NeuVerlegen(Context, *plan, Shapes(*plan), c.Layer, TLayingTrigger::User);
        ASSERT_EQ(result.Layers.size(), 2u);
        EXPECT_EQ(result.Layers[0].Laid, c.FirstLaid);
        EXPECT_FALSE(result.Layers[1].Laid);
        // The first area gets a generator only on layer 0 with a current pattern; the "no current
        // pattern" case still counts as laid but leaves no generator.
        EXPECT_EQ(plan->Shapes()[0]->GetPatternGenerator(0) != nullptr,
                  c.Layer == 0 && c.Pattern != nullptr);
        EXPECT_EQ(plan->Shapes()[1]->GetPatternGenerator(0), nullptr);
        // The repaint comes last even when nothing could be laid.
        EXPECT_EQ(Window.Events.last(), "repaint");
    }
}

// Re-layings run for other reasons (an article edit) must not multiply the single piece.
TEST_F(NeuVerlegenTest, RefreshDoesNotAddSinglePieces) {
    AddBoard("E1", ptPaneel, 20, 100);
    TSinglePanelGen single;
    Context.Laying.CurrentPattern = &single;
    auto plan = LaidPlan({kRect300x200});
    TShape& area = *plan->Shapes()[0];
    NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::User);
    ASSERT_EQ(area.Layer(0).size(), 1u);
    for (int i = 0; i < 3; ++i)
        NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::Refresh);
    EXPECT_EQ(area.Layer(0).size(), 1u);
    NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::User);
    // A new `User` laying adds a second piece.
    EXPECT_EQ(area.Layer(0).size(), 2u);
}

TEST_F(NeuVerlegenTest, AFailingArticleIsReportedAndLeavesTheAreaWithoutItsBoards) {
    AddBoard("D1", ptPaneel, 10, 100, "Eiche");
    Context.Laying.CurrentPattern = &HalfOffset;
    auto plan = LaidPlan({kRect300x200});
    TShape& area = *plan->Shapes()[0];
    NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::User);
    ASSERT_FALSE(area.Layer(0).empty());

    // The article is removed after its boards are laid; the refresh must then fail for this area.
    Catalogue.DeleteProduct(Catalogue.FindProduct("D1"));
    NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::Refresh);
    // The message names the article by its name "Eiche", not by its number.
    EXPECT_EQ(Messages, QStringList{"Produkt Eiche nicht gefunden."});
    EXPECT_EQ(area.GetPatternGenerator(0), nullptr);
    EXPECT_TRUE(area.Layer(0).empty());
    EXPECT_EQ(plan->Totals().Flaeche, 0); // an empty first layer adds nothing to the totals
}

TEST_F(NeuVerlegenTest, AnErrorStillMarksThePlanModified) {
    AddBoard("D1", ptPaneel, 10, 100);
    Context.Laying.CurrentPattern = &HalfOffset;
    auto plan = LaidPlan({kRect300x200});
    Substructure.Throw = true;
    // The exception from the substructure step leaves `NeuVerlegen` unhandled.
    EXPECT_THROW(NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::User),
                 std::runtime_error);
    // The exception cuts the run short before the closing repaint.
    EXPECT_FALSE(Window.Events.contains("repaint"));
    // The plan is marked modified even though the run did not finish.
    EXPECT_TRUE(plan->Modified);
}

// A board whose overlap the clipper cannot test stays, and the user hears of it.
TEST_F(NeuVerlegenTest, UntestableBoardsStayAndAreReported) {
    AddBoard("D1", ptPaneel, 10, 100);
    TFixedBoardsGen pattern;
    // One ordinary board far outside, and one across the area whose corners and centre lie
    // far beyond the clipper's range.
    pattern.Boards = {{1000, 1000, 100, 0, 0, 10}, {-1e16, 150, 3e16, 0, 0, 10}};
    Context.Laying.CurrentPattern = &pattern;
    auto plan = LaidPlan({kRect300x200});
    const TNeuVerlegenResult result =
        NeuVerlegen(Context, *plan, Shapes(*plan), 0, TLayingTrigger::User);
    ASSERT_EQ(result.Layers.size(), 1u);
    EXPECT_TRUE(result.Layers[0].Laid);
    // Only the untestable board stays; the far board at (1000, 1000) is dropped.
    EXPECT_EQ(result.Layers[0].Kept, 1);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(
        QStringLiteral("Verlegefläche 1: 1 Objekte konnten nicht gegen die Fläche geprüft")));
}

// --- The whole chain with the built-in patterns -----------------------------------------------

TEST(PatternListTest, TheContextHoldsTheFixedOrder) {
    // A default-constructed context already holds all 12 prototypes.
    const TLayingContext context;
    const auto& list = context.PatternPrototypes;
    const QStringList names = {"Profilholz",        "Einzelstück",     "Ohne Versatz",
                               "Halber Versatz",    "Drittel Versatz", "Viertel Versatz",
                               "Längenversatz",     "Winkelversatz",   "Verzahnen",
                               "Parkett Verlegung", "Fischgrät",       "Würfelversatz"};
    ASSERT_EQ(list.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(list[size_t(i)]->Name, names[i]);
    // The lookup ignores case: "halber versatz" finds "Halber Versatz" at index 3.
    EXPECT_EQ(context.FindPatternPrototype("halber versatz"), list[3].get());
    EXPECT_EQ(context.FindPatternPrototype("Fischgrät"), list[10].get());
    // An unknown name gives `nullptr`.
    EXPECT_EQ(context.FindPatternPrototype("Gibt es nicht"), nullptr);
}

TEST_F(NeuVerlegenTest, PresetsTheStartUpDefaults) {
    AddBoard("P1", ptParkett, 10, 100);
    AddBoard("D1", ptPaneel, 14.5, 400);
    AddBoard("R1", ptProfilholz, 9.5, 300);
    struct TCase {
        QString DefaultProduct;
        QString Board;
        QString Pattern;
    } cases[] = {
        {"R1", "R1", "Halber Versatz"},    // the offset family lays profile timber too
        {"P1", "P1", "Parkett Verlegung"}, // nor parquet
        {"", "D1", "Halber Versatz"},      // 99999999 is no article: the first panel
        {"GIBTSNICHT", "D1", "Halber Versatz"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.DefaultProduct.toStdString());
        // Runs once per case with that default article; the expectations are the default board,
        // the current pattern and group 0 being current.
        PresetLayingDefaults(Context, c.DefaultProduct);
        EXPECT_EQ(Context.DefaultPaneel().ArtikelNr.Text(), c.Board);
        ASSERT_NE(Context.Laying.CurrentPattern, nullptr);
        EXPECT_EQ(Context.Laying.CurrentPattern->Name, c.Pattern);
        // Whatever the default, the first product group is made current.
        EXPECT_EQ(Catalogue.CurrentProductGroup(), Catalogue.Group(0));
    }
}

// After laying, the kept boards cover the area exactly: the removal of far boards must not
// open gaps, for any pattern, outline or direction.
TEST_F(NeuVerlegenTest, KeptBoardsCoverTheArea) {
    // An L-shape 300 wide and 250 high with a 180 × 150 notch at the top right.
    const TRing lShape{{0, 0}, {300, 0}, {300, 100}, {120, 100}, {120, 250}, {0, 250}};
    const TRing triangle{{0, 0}, {320, 0}, {60, 210}};
    // Lies inside `kRect300x200`; used as a hole in two cases.
    const TRing hole{{100, 60}, {180, 60}, {180, 130}, {100, 130}};
    struct TCase {
        const char* Name;
        std::unique_ptr<TPatternGenerator> Pattern;
        std::int32_t Typ;
        double W, L;
        TRing Outline;
        std::vector<TRing> Holes;
        double Degrees; // laying direction
    };
    // Each case pairs a pattern with a board type it accepts, a board size, an outline with holes,
    // and a direction in degrees.
    TCase cases[] = {
        {"third offset, square",
         std::make_unique<TDrittelVersatzGen>(),
         ptPaneel,
         10,
         400,
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {},
         90},
        {"half offset, L-shape at 30°",
         std::make_unique<THalbVersatzGen>(),
         ptPaneel,
         14.5,
         400,
         lShape,
         {},
         30},
        {"profile timber, triangle",
         std::make_unique<TProfilHolzGen>(),
         ptProfilholz,
         9.5,
         300,
         triangle,
         {},
         90},
        {"length offset, hole",
         std::make_unique<TLaengenVersatzGen>(),
         ptPaneel,
         12,
         150,
         kRect300x200,
         {hole},
         0},
        {"interlocking, L-shape at -20°",
         std::make_unique<TVerzahnGen>(),
         ptPaneel,
         12,
         100,
         lShape,
         {},
         -20},
        {"herringbone, hole",
         std::make_unique<TFischgraetGen>(),
         ptPaneel,
         7,
         50,
         kRect300x200,
         {hole},
         90},
        {"parquet, triangle at 45°",
         std::make_unique<TParkettGen>(),
         ptParkett,
         18,
         220,
         triangle,
         {},
         45},
        {"cube, L-shape", std::make_unique<TWuerfelVersatzGen>(), ptPaneel, 10, 30, lShape, {}, 90},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied so that "B" is the only board and therefore the current one.
        Catalogue.Clear();
        AddBoard("B", c.Typ, c.W, c.L);
        // Precondition: the pattern must accept this board, or the coverage check would say
        // nothing.
        ASSERT_TRUE(c.Pattern->Possible(Catalogue.CurrentPaneel()));
        Context.Laying.CurrentPattern = c.Pattern.get();
        auto plan = PlanWithArea(c.Outline, c.Holes);
        TShape& area = FirstArea(*plan);
        // Degrees to radians, for example 30° gives π/6.
        const double a = c.Degrees * std::numbers::pi / 180;
        // A 100-long line from the first outline vertex at angle `a`, with the click on that
        // vertex, so the laying starts there.
        ASSERT_TRUE(SetVerlegeRichtungEntlang(area,
                                              TVektor(c.Outline[0].x, c.Outline[0].y,
                                                      c.Outline[0].x + 100 * std::cos(a),
                                                      c.Outline[0].y + 100 * std::sin(a)),
                                              c.Outline[0].x, c.Outline[0].y));
        const TNeuVerlegenResult result =
            NeuVerlegen(Context, *plan, {&area}, 0, TLayingTrigger::User);
        ASSERT_TRUE(result.AnyLaid);
        const TCoverage coverage = CheckCoverage(area, area.Layer(0), 2);
        // More than 1000 samples, so that a zero count of gaps and overlaps means something.
        EXPECT_GT(coverage.Samples, 1000);
        EXPECT_EQ(coverage.Uncovered, 0);
        // Multiple, not OverlapPairs: on the clipper's 0.001 grid two rotated boards sharing a
        // long edge can report a sliver of a few hundredths of a cm² that is not there.
        EXPECT_EQ(coverage.Multiple, 0);
    }
}

} // namespace
