// Coordinates a plan file may hold: finite and within 10 km of the origin, in every record
// that carries them. Anything else fails the load as a whole.

#include "model/PlanCoordinates.h"

#include "model/GraphBalken.h"
#include "model/GraphLeiste.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"

#include "support/PlanObjects.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// NaN and the two infinities sit in the same value list as the finite bad values, so every holder
// is also tried with non-finite input.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A plan with one of everything that holds coordinates; `v` goes where the case puts it.
using TPlace = std::function<void(TPlanDocument&, TShape&, double v)>;

// Builds the baseline plan: one closed 400 x 300 area with laying and batten directions, one
// batten list, one board in layer 0 and one strip, plus one text and one module whose rectangle
// drawing has two points. Place runs after all of these exist but before the area goes to the
// plan, so a case can edit any of them in place or add its own record. An empty Place leaves the
// baseline unchanged.
std::unique_ptr<TPlanDocument> PlanWith(const TPlace& Place, double Value) {
    auto plan = std::make_unique<TPlanDocument>();
    auto shape = std::make_unique<TShape>();
    shape->SetClosed(true);
    shape->SetOutline({{0, 0}, {400, 0}, {400, 300}, {0, 300}});
    shape->SetVerlegeRichtung(TVektor(0, 0, 0, 1));
    shape->SetVerlattungsRichtung(TVektor(0, 0, 1, 0));
    shape->AddVerlattung(QStringLiteral("L1"), {TVektor(10, 10, 390, 10)});
    shape->Layer(0).push_back(
        std::make_unique<TGraphPaneel>(shape.get(), nullptr, QStringLiteral("D1"), 1,
                                       TVektor(0, 0, 400, 0), TVektor(0, 0, 0, 14), QString(), 0));
    TGraphicObjectList strips;
    strips.push_back(std::make_unique<TGraphLeiste>(shape.get(), nullptr, QStringLiteral("R1"),
                                                    TVektor(0, 0, 400, 0), QString(), 0));
    shape->SetVerleistung(std::move(strips));
    auto text = std::make_unique<TGraphText>();
    text->SetBox(10, 10, 130, 50);
    plan->TextList.push_back(std::move(text));
    auto module = std::make_unique<TGraphModule>();
    module->Origin = {500, 100};
    TElementDrawItem box = TGraphModule::CreateDrawItem(diRectangle, 2);
    box.Points = {{500, 100}, {560, 140}};
    module->DrawItemList.push_back(box);
    plan->CommonModulList.push_back(std::move(module));
    // The check is needed because calling an empty std::function throws.
    if (Place) Place(*plan, *shape, Value);
    plan->AppendShape(std::move(shape));
    return plan;
}

// Precondition: the list is not empty. The cases call it only on lists that PlanWith has already
// filled.
TGraphicObject& FirstOf(TGraphicObjectList& List) {
    return *List.front();
}

// Where names the holder in the failure trace, and Place writes the tested value into that holder.
struct TCase {
    const char* Where;
    TPlace Place;
};

// Built once as a function-local static and shared by both loops below: fourteen holders, each
// tried with every value.
const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = {
        {"outline vertex",
         [](TPlanDocument&, TShape& s, double v) {
             // Only the x of the second vertex carries v, so the rest of the outline stays the
             // baseline rectangle.
             s.SetOutline({{0, 0}, {v, 0}, {400, 300}, {0, 300}});
         }},
        {"laying direction start",
         [](TPlanDocument&, TShape& s, double v) { s.SetVerlegeRichtung(TVektor(v, 0, 0, 1)); }},
        {"laying direction vector",
         [](TPlanDocument&, TShape& s, double v) {
             // Starts from the baseline direction and overwrites only ry, so just the vector part
             // carries v.
             TVektor r(0, 0, 0, 1);
             r.ry = v;
             s.SetVerlegeRichtung(r);
         }},
        {"batten direction", [](TPlanDocument&, TShape& s,
                                double v) { s.SetVerlattungsRichtung(TVektor(0, v, 1, 0)); }},
        {"batten",
         [](TPlanDocument&, TShape& s, double v) {
             // Adds a second batten list, L2, in which only rx carries v; the baseline list L1
             // stays as it was.
             TVektor batten(10, 20, 390, 20);
             batten.rx = v;
             s.AddVerlattung(QStringLiteral("L2"), {batten});
         }},
        {"board corner",
         [](TPlanDocument&, TShape& s, double v) {
             // Adds a second board whose start x is v; the baseline board is not touched.
             s.Layer(0).push_back(std::make_unique<TGraphPaneel>(
                 &s, nullptr, QStringLiteral("D1"), 1, TVektor(v, 20, 400, 20),
                 TVektor(0, 0, 0, 14), QString(), 0));
         }},
        {"beam corner",
         [](TPlanDocument&, TShape& s, double v) {
             // The start lies at y = 40, so v - 40 added to it gives v, the value this case is
             // about.
             s.Layer(0).push_back(std::make_unique<TGraphBalken>(
                 &s, nullptr, QStringLiteral("B1"), 1, TVektor(0, 40, 400, 40),
                 TVektor(0, 0, 0, v - 40), QString(), 0));
         }},
        {"strip line",
         [](TPlanDocument&, TShape& s, double v) {
             // The static_cast relies on the strip list's front being the TGraphLeiste that
             // PlanWith put there.
             static_cast<TGraphLeiste&>(*s.Verleistung().front()).Vektor.x = v;
         }},
        {"strip width",
         [](TPlanDocument&, TShape& s, double v) {
             // A strip width is checked like a position: a width of NaN or 1e308 fails the load as
             // well.
             static_cast<TGraphLeiste&>(*s.Verleistung().front()).Breite = v;
         }},
        {"text box",
         [](TPlanDocument& p, TShape&, double v) {
             // Only the fourth box value carries v; the text is the one PlanWith added.
             static_cast<TGraphText&>(FirstOf(p.TextList)).SetBox(10, 10, 130, v);
         }},
        {"substructure text box",
         [](TPlanDocument& p, TShape&, double v) {
             // TextListUK is empty in the baseline, so this case adds its own text instead of
             // editing one.
             auto legend = std::make_unique<TGraphText>();
             legend->SetBox(v, 10, 130, 50);
             p.TextListUK.push_back(std::move(legend));
         }},
        {"module origin",
         [](TPlanDocument& p, TShape&, double v) {
             // Edits the module PlanWith added; only the y of its origin carries v.
             static_cast<TGraphModule&>(FirstOf(p.CommonModulList)).Origin.y = v;
         }},
        {"module direction",
         [](TPlanDocument& p, TShape&, double v) {
             // Only the rx of the module direction carries v.
             static_cast<TGraphModule&>(FirstOf(p.CommonModulList)).DirVektor.rx = v;
         }},
        {"module drawing",
         [](TPlanDocument& p, TShape&, double v) {
             // Points[1] is the second corner of the two-point rectangle that PlanWith built.
             static_cast<TGraphModule&>(FirstOf(p.CommonModulList)).DrawItemList[0].Points[1].x = v;
         }},
    };
    return cases;
}

class PlanCoordinates : public ::testing::Test {
protected:
    // The temporary folder is removed with the fixture, so each test starts without files from
    // earlier tests.
    QTemporaryDir Dir;

    // Every call saves and loads through the same file, overwriting the previous case. The save
    // uses EXPECT rather than ASSERT, so a failing save still goes on to report the load. Detail
    // holds the reason from whichever step wrote it last.
    std::unique_ptr<TPlanDocument> SavedAndLoaded(TPlanDocument& Plan, QString& Detail) {
        const QString path = Dir.filePath(QStringLiteral("plan.pln"));
        EXPECT_TRUE(SavePlanFile(Plan, path, &Detail)) << qPrintable(Detail);
        return LoadPlanFile(path, {}, nullptr, &Detail);
    }
};

} // namespace

// 14 holders times 8 values gives 112 round trips, and each must fail with a reason.
// kMaxPlanCoordinate + 0.5 shows that half a unit past the bound is already refused.
TEST_F(PlanCoordinates, ValuesFarOutsideAnyPlanOrNotNumbersFailTheLoad) {
    ASSERT_TRUE(Dir.isValid());
    for (const TCase& c : Cases()) {
        for (double bad :
             {1e308, -1e308, 1e17, kMaxPlanCoordinate + 0.5, -2e6, kNaN, kInf, -kInf}) {
            // Each failure message names the holder and the value, so one failing pair among the
            // 112 can be found.
            SCOPED_TRACE(testing::Message() << c.Where << " = " << bad);
            const auto plan = PlanWith(c.Place, bad);
            QString detail;
            EXPECT_EQ(SavedAndLoaded(*plan, detail), nullptr);
            EXPECT_FALSE(detail.isEmpty());
        }
    }
}

// The bound is inclusive. The loaded plan must also write the same bytes as the plan that was
// saved, so an edge value is neither clamped nor dropped.
TEST_F(PlanCoordinates, TenKilometresEitherWayStillLoad) {
    ASSERT_TRUE(Dir.isValid());
    for (const TCase& c : Cases()) {
        for (double edge : {kMaxPlanCoordinate, -kMaxPlanCoordinate}) {
            SCOPED_TRACE(testing::Message() << c.Where << " = " << edge);
            const auto plan = PlanWith(c.Place, edge);
            QString detail;
            const auto loaded = SavedAndLoaded(*plan, detail);
            ASSERT_NE(loaded, nullptr) << qPrintable(detail);
            EXPECT_EQ(PlanBytes(*loaded), PlanBytes(*plan));
        }
    }
}

// The area the fault showed: an outline 10^17 m² large is refused, a 20 km square is not.
TEST_F(PlanCoordinates, HugeAreaNeverReachesTheTotals) {
    ASSERT_TRUE(Dir.isValid());
    // outline(a) returns a Place that ignores its value argument and sets a square of half-side a
    // centred on the origin.
    const auto outline = [](double a) {
        return [a](TPlanDocument&, TShape& s, double) {
            s.SetOutline({{-a, -a}, {a, -a}, {a, a}, {-a, a}});
        };
    };
    QString detail;
    // A half-side of 1.6e11 lies far past the bound, so the load fails before any area is
    // computed.
    EXPECT_EQ(SavedAndLoaded(*PlanWith(outline(1.6e11), 0), detail), nullptr);
    // A half-side of kMaxPlanCoordinate is the largest square allowed. Its area of 4e8 m², a 20 km
    // square, must come back to within 1.
    const auto loaded = SavedAndLoaded(*PlanWith(outline(kMaxPlanCoordinate), 0), detail);
    ASSERT_NE(loaded, nullptr) << qPrintable(detail);
    EXPECT_NEAR(loaded->Shapes()[0]->Flaeche(), 4e8, 1);
}
