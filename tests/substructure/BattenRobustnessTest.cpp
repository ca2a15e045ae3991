// Battening that must not depend on how an area was drawn, and must stop with a message
// where an area would need more battens than any plan holds.

#include "catalogue/Paneele.h"
#include "laying/OffsetPatterns.h"
#include "laying/ShapeLaying.h"
#include "model/PlanDocument.h"
#include "substructure/StandardLayouts.h"

#include "SubstructureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class BattenRobustness : public TSubstructureTest {};

struct TBattens {
    std::size_t Count = 0;
    double Length = 0;
};

// A 400 x 300 area turned by Degrees about the origin, laid with the pattern along its short
// side and battened with the layout; laying and batten direction turn with it.
TBattens LaidAndBattened(double Degrees, const TPatternGenerator& Pattern, int Layout) {
    const double a = Degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    TOutline outline;
    for (const Tgpc_vertex& v : Rect(0, 0, 400, 300))
        outline.push_back({v.x * c - v.y * s, v.x * s + v.y * c});
    const TVektor direction(0, 0, -s, c);
    auto shape = MakeArea(outline, {}, direction);
    shape->SetVerlegeRichtung(direction);
    shape->SetPatternGenerator(0, Pattern.Clone());
    EXPECT_TRUE(LayShapeLayer(*shape, 0, TLayingTrigger::User).Laid);
    const std::vector<TVektor> battens = Battens(*shape, *NewLayout(Layout));
    return {battens.size(), TotalLength(battens)};
}

void SetBoard(TPaneele& Board, double Width, double Length) {
    Board.ArtikelNr.SetText(QStringLiteral("D1"));
    Board.Typ = ptPaneel;
    Board.VBreite = Width;
    Board.VLaenge = Length;
}

} // namespace

// Joints exactly 3 cm apart sit on the "closer than 3 cm is the same batten" tie. Offsets are
// measured from an origin far behind the area, so the rounding of a turned drawing must not
// decide the tie.
TEST_F(BattenRobustness, JointsThreeCentimetresApartGiveTheSameBattensAtEveryAngle) {
    TLaengenVersatzGen byLength;
    SetBoard(*byLength.Product, 14.5, 300);
    byLength.fVersatzLaenge = 3;
    TViertelVersatzGen quarter;
    SetBoard(*quarter.Product, 14.5, 12);
    const struct {
        const char* Name;
        const TPatternGenerator& Pattern;
    } patterns[] = {{"offset length 3 cm", byLength}, {"quarter offset of 12 cm", quarter}};

    // The layouts that run battens through the board joints.
    for (const int layout : {2, 3, 5, 6, 7, 9}) {
        for (const auto& p : patterns) {
            SCOPED_TRACE(testing::Message() << p.Name << ", layout " << layout);
            const TBattens upright = LaidAndBattened(0, p.Pattern, layout);
            ASSERT_GT(upright.Count, 0u);
            for (double degrees : {10.0, 30.0, 45.0, 90.0, 200.0}) {
                SCOPED_TRACE(testing::Message() << degrees << "°");
                const TBattens turned = LaidAndBattened(degrees, p.Pattern, layout);
                EXPECT_EQ(turned.Count, upright.Count);
                // The turned outline lies on the clipper's 0.001 cm grid: each batten end may
                // move by a few thousandths.
                EXPECT_NEAR(turned.Length, upright.Length, 0.005 * upright.Count);
            }
        }
    }
}

// A spacing of 1 cm on an area 10 km wide would take millions of battens: every layout stops
// with a message and leaves the area without battens; a plan-sized area at that spacing works.
TEST_F(BattenRobustness, TooManyBattensForOneAreaStopWithTheSubstructureMessage) {
    for (int id = 1; id < static_cast<int>(Context.LattenGeneratorList.size()); ++id) {
        if (!Context.LattenGeneratorList[static_cast<size_t>(id)]) continue;
        SCOPED_TRACE(testing::Message() << "layout " << id);
        auto layout = NewLayout(id);
        layout->SetMaxLattenAbstand(1);

        TPlanDocument plan;
        plan.AppendShape(MakeArea(Rect(0, 0, 1000000, 1000000)));
        TShape& huge = *plan.Shapes().back();
        huge.SetLattenGenerator(layout->Clone());
        Messages.clear();
        NeuVerlatten(Context, plan, {&huge});
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages[0], QStringLiteral("Verlegefläche 1: keine Unterkonstruktion möglich "
                                              "(mehr als %1 Latten für eine Fläche).")
                                   .arg(kMaxBattensPerArea));
        for (const TVektorGruppe& group : huge.VerlattungColl())
            EXPECT_TRUE(group.Vektoren.empty());

        auto terrace = MakeArea(Rect(0, 0, 1500, 1000));
        terrace->SetLattenGenerator(layout->Clone());
        QString problem;
        EXPECT_TRUE(Verlatten(*terrace, &problem)) << problem.toStdString();
        EXPECT_TRUE(problem.isEmpty());
    }
}
