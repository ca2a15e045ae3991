// Laying an area makes only the boards near it. The boards it keeps must be exactly those of the
// whole pattern frame, in the same order, while it makes at most about two boards per board kept.

#include "PatternCoverage.h"
#include "PatternTestSupport.h"

#include "laying/CompositePatterns.h"
#include "laying/OffsetPatterns.h"
#include "laying/ShapeLaying.h"
#include "laying/SimplePatterns.h"
#include "model/PlanDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct TPatternCase {
    const char* Label;
    std::function<std::unique_ptr<TPatternGenerator>()> Create;
    double W, L;
    std::int32_t Typ = ptPaneel;
};

template <typename T>
std::function<std::unique_ptr<TPatternGenerator>()> Make(std::function<void(T&)> Set = {}) {
    return [Set] {
        auto g = std::make_unique<T>();
        if (Set) Set(*g);
        return g;
    };
}

std::vector<TPatternCase> PatternCases() {
    return {
        {"Profilholz", Make<TProfilHolzGen>(), 9.6, 300, ptProfilholz},
        {"Einzelstueck", Make<TSinglePanelGen>(), 14.5, 400},
        {"Ohne", Make<TVersatzGen>(), 14.5, 400},
        {"Halb", Make<THalbVersatzGen>(), 14.5, 400},
        {"Drittel", Make<TDrittelVersatzGen>(), 12, 90},
        {"DrittelAltMirror", Make<TDrittelVersatzGen>([](auto& g) {
             g.fAlternierend = true;
             g.fSpiegeln = true;
         }),
         14.5, 300},
        {"Viertel", Make<TViertelVersatzGen>(), 10, 100},
        {"Laenge", Make<TLaengenVersatzGen>([](auto& g) { g.fVersatzLaenge = 57.3; }), 14.5, 400},
        {"Winkel", Make<TWinkelVersatzGen>([](auto& g) { g.fVersatzWinkel = 30; }), 14.5, 400},
        {"WinkelSteep", Make<TWinkelVersatzGen>([](auto& g) { g.fVersatzWinkel = -80; }), 10, 100},
        {"Verzahnen", Make<TVerzahnGen>([](auto& g) { g.fVerzahnung = 35; }), 14.5, 400},
        {"Parkett", Make<TParkettGen>(), 18, 220, ptParkett},
        {"Fischgraet", Make<TFischgraetGen>(), 7, 50},
        {"Wuerfel", Make<TWuerfelVersatzGen>(), 10, 40},
    };
}

struct TAreaCase {
    const char* Name;
    TRing Ring;
    // Boards of a small area are kept within 50 cm of its centroid, which gives few boards
    // against those at the edge of that disc: a few more may be made there.
    int Slack = 0;
};

const std::vector<TAreaCase>& AreaCases() {
    static const std::vector<TAreaCase> areas{
        {"rectangle", {{0, 0}, {600, 0}, {600, 450}, {0, 450}}},
        {"L-shape", {{0, 0}, {500, 0}, {500, 180}, {220, 180}, {220, 420}, {0, 420}}},
        {"triangle", {{0, 0}, {520, 0}, {130, 390}}},
        {"far off", {{5000, 5000}, {5300, 5000}, {5300, 5200}, {5000, 5200}}},
        {"tiny", {{100, 100}, {112, 100}, {112, 108}, {100, 108}}, 8},
    };
    return areas;
}

// A board as laying left it: article, corner, length and width vector.
struct TBoardRecord {
    QString Article;
    double X, Y, Lx, Ly, Wx, Wy;
    bool operator==(const TBoardRecord&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TBoardRecord& B) {
    return Out << B.Article.toStdString() << " at " << B.X << ", " << B.Y << " length " << B.Lx
               << ", " << B.Ly << " width " << B.Wx << ", " << B.Wy;
}

struct TLaid {
    TLayerLaying Result;
    std::vector<TBoardRecord> Boards;
};

// Lays layer 0 of the area afresh, with or without culling.
TLaid LayAfresh(TShape& Area, bool Cull) {
    TPatternGenerator& g = *PatternGenerator(Area, 0);
    g.CullFarBoards = Cull;
    if (auto* single = dynamic_cast<TSinglePanelGen*>(&g))
        single->RandomDigit = [n = 0]() mutable { return (n++ * 7) % 10; };
    Area.Layer(0).clear();
    TLaid laid;
    laid.Result = LayShapeLayer(Area, 0, TLayingTrigger::User);
    for (const auto& o : Area.Layer(0)) {
        const auto& b = dynamic_cast<const TGraphPaneel&>(*o);
        laid.Boards.push_back({b.ArtikelNr.Text(), b.P(0).x, b.P(0).y, b.P(1).x - b.P(0).x,
                               b.P(1).y - b.P(0).y, b.P(3).x - b.P(0).x, b.P(3).y - b.P(0).y});
    }
    return laid;
}

class PatternCullingTest : public ::testing::TestWithParam<TPatternCase> {};

TEST_P(PatternCullingTest, KeepsTheBoardsOfTheWholeFrameAndMakesFewMore) {
    const TPatternCase& c = GetParam();
    const bool single = std::string(c.Label) == "Einzelstueck";
    const double degrees[] = {0, 30, 90, 137, 250};
    for (const TAreaCase& a : AreaCases()) {
        for (size_t d = 0; d < std::size(degrees); ++d) {
            SCOPED_TRACE(testing::Message() << a.Name << ", direction " << degrees[d] << "°");
            auto plan = PlanWithArea(a.Ring);
            TShape& area = FirstArea(*plan);
            auto generator = c.Create();
            SetArticle(*generator, c.W, c.L, c.Typ);
            area.SetPatternGenerator(0, std::move(generator));
            const Tgpc_vertex& start = a.Ring[d % a.Ring.size()];
            const double phi = degrees[d] * std::numbers::pi / 180;
            ASSERT_TRUE(
                SetVerlegeRichtungEntlang(area,
                                          TVektor(start.x, start.y, start.x + 100 * std::cos(phi),
                                                  start.y + 100 * std::sin(phi)),
                                          start.x, start.y));

            const TLaid whole = LayAfresh(area, false);
            const TLaid near = LayAfresh(area, true);
            ASSERT_TRUE(whole.Result.Laid);
            ASSERT_TRUE(near.Result.Laid);
            EXPECT_TRUE(near.Result.Problem.isEmpty()) << near.Result.Problem.toStdString();
            // A single piece at a corner pointing away from the area is dropped as far.
            if (!single) {
                ASSERT_GT(whole.Result.Kept, 0);
            }

            // The same boards in the same order, to the last bit.
            ASSERT_EQ(near.Result.Kept, whole.Result.Kept);
            ASSERT_EQ(near.Boards.size(), whole.Boards.size());
            for (size_t i = 0; i < near.Boards.size(); ++i)
                ASSERT_EQ(near.Boards[i], whole.Boards[i]) << "board " << i;

            EXPECT_LE(near.Result.Generated, 2 * near.Result.Kept + (single ? 1 : a.Slack))
                << near.Result.Generated << " made, " << near.Result.Kept << " kept";
            EXPECT_LE(near.Result.Generated, whole.Result.Generated);
            if (single) continue;
            // Otherwise this would compare nothing: the whole frame reaches far beyond.
            if (a.Slack == 0) {
                EXPECT_LT(near.Result.Generated, whole.Result.Generated);
            }

            const TCoverage cover = CheckCoverage(area, area.Layer(0), a.Slack ? 1 : 12);
            EXPECT_GT(cover.Samples, 50);
            EXPECT_EQ(cover.Uncovered, 0);
            EXPECT_EQ(cover.Multiple, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllPatterns, PatternCullingTest, ::testing::ValuesIn(PatternCases()),
                         [](const auto& param) { return std::string(param.param.Label); });

} // namespace
