// The framework every layout uses: the inset contour, cutting lines and segments to it, the
// clearance test, adding battens in a polygon, the spacing setter and the article check.

#include "catalogue/Paneele.h"
#include "geometry/InsetContour.h"
#include "substructure/LattenGeneratoren.h"

#include "SubstructureTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The outline goes in first with the hole flag false and every hole follows it flagged true, so
// contour 0 is always the outer one; the single vertex list c is refilled for each contour.
Tgpc_polygon Polygon(const TOutline& outline, const std::vector<TOutline>& holes = {}) {
    Tgpc_polygon p;
    Tgpc_vertex_list c;
    c.vertex = outline;
    p.AddContour(c, false);
    for (const TOutline& h : holes) {
        c.vertex = h;
        p.AddContour(c, true);
    }
    return p;
}

// Each contour is closed by wrapping index j + 1 back to 0, so a four-vertex rectangle gives four
// edges, the last running from vertex 3 to vertex 0; an empty contour runs no loop and never takes
// the modulo by zero.
std::vector<TVektor> EdgesOf(const Tgpc_polygon& p) {
    std::vector<TVektor> edges;
    for (const auto& c : p.contour)
        for (size_t j = 0; j < c.vertex.size(); ++j) {
            const Tgpc_vertex& a = c.vertex[j];
            const Tgpc_vertex& b = c.vertex[(j + 1) % c.vertex.size()];
            edges.emplace_back(a.x, a.y, b.x, b.y);
        }
    return edges;
}

// Battens along +x; the offset of a line is minus its y (S = (0, -1)) from an origin at
// (-100, -100).
void FrameAlongX(TLattenGenerator& g) {
    // L is a unit step along +x and S a unit step along -y, both from the same origin, so offsets
    // taken along S grow as the line moves down.
    g.VerlattVekL = TVektor(-100, -100, -99, -100);
    g.VerlattVekS = TVektor(-100, -100, -100, -101);
}

// A line at height y lies y + 100 above the origin, which is the opposite of S; for example y = 50
// gives offset -150 and y = 120 gives -220.
double OffsetOfY(double y) {
    return -(y + 100);
}

// An area far larger than any frame of these tests: no piece lies outside it.
std::unique_ptr<TShape> Everywhere() {
    // The pieces' middles are tested against this area, and ±1000 contains every frame below, so
    // only the frame decides what is cut.
    return MakeArea(Rect(-1000, -1000, 1000, 1000));
}

// The pieces FinalizeVerlattung cuts from the lines at the given heights.
std::vector<TVektor> CutAt(const Tgpc_polygon& frame, std::initializer_list<double> ys) {
    // The frame polygon and its edge list are set from the same polygon so that both agree; the
    // temporary area from Everywhere lives until FinalizeVerlattung returns, because it is
    // dereferenced within the same full expression.
    TLattenGenerator g;
    FrameAlongX(g);
    g.HelperFramePolygon = frame;
    g.HelperFrameList = EdgesOf(frame);
    for (double y : ys)
        g.LattenAbstand.Add(OffsetOfY(y));
    std::vector<TVektor> battens;
    g.FinalizeVerlattung(*Everywhere(), battens);
    return battens;
}

// The fixture adds nothing to TSubstructureTest; the tests use its helpers, Context and Messages.
class BattenFrame : public TSubstructureTest {};

// --- Crossings through vertices ---------------------------------------------------------------

TEST_F(BattenFrame, LinesThroughVerticesKeepTheirParity) {
    // A crown: its two notches end in vertices at y = 50, its three tips touch y = 100.
    const Tgpc_polygon crown =
        Polygon({{0, 0}, {100, 0}, {100, 100}, {75, 50}, {50, 100}, {25, 50}, {0, 100}});
    // Touching the notches: the whole width is inside (a lone crossing there would leave out
    // the middle or put a batten across a notch).
    const std::vector<TVektor> notches = CutAt(crown, {50});
    // At y = 50 the notch vertices at x = 25 and x = 75 only touch the line, so the inside runs
    // unbroken from 0 to 100 and the pieces add up to exactly the width.
    EXPECT_NEAR(TotalLength(notches), 100, 1e-9);
    for (const TVektor& v : notches) {
        EXPECT_GE(std::min(v.x, v.EndX()), -1e-9);
        EXPECT_LE(std::max(v.x, v.EndX()), 100 + 1e-9);
    }
    // Touching only the tips: nothing.
    EXPECT_NEAR(TotalLength(CutAt(crown, {100})), 0, 1e-9);
    // Through the side vertices of a diamond, where the contour crosses: one batten.
    const Tgpc_polygon diamond = Polygon({{0, 50}, {50, 0}, {100, 50}, {50, 100}});
    // The diamond's left and right vertices (0, 50) and (100, 50) both lie on the line; each has
    // to count as one crossing so that one batten spans from 0 to 100.
    ExpectSameSegments(CutAt(diamond, {50}), {{0, 50, 100, 50}});
    // A line running along an edge and on through a vertex: inside only between 25 and 75.
    const Tgpc_polygon step =
        Polygon({{0, 0}, {100, 0}, {100, 40}, {75, 40}, {75, 60}, {25, 60}, {25, 40}, {0, 40}});
    ExpectSameSegments(CutAt(step, {50}), {{25, 50, 75, 50}});
}

TEST_F(BattenFrame, SegmentsAreCutToTheInsetAndLineBattensStayInTheArea) {
    auto shape = MakeArea(Rect(0, 0, 300, 200), {Rect(100, 50, 200, 150)});
    TLattenGenerator g;
    FrameAlongX(g);
    // The helper edges come from the area, so the expected ends at 3 and 97 show the outer border
    // moved in by 3 and the hole's left side at 100 moved out by 3.
    g.HelperFrameList = g.CreateHelperFrameList(*shape);
    // Across the hole, starting outside the area, ending inside.
    g.UKVektorList = {TVektor(-50, 100, 150, 100), TVektor(250, 20, 250, 180)};
    std::vector<TVektor> battens;
    g.FinalizeVerlattung(*shape, battens);
    ExpectSameSegments(battens, {{3, 100, 97, 100}, {250, 20, 250, 180}});
    // FinalizeVerlattung empties the list of line battens it has used.
    EXPECT_TRUE(g.UKVektorList.empty());
}

TEST_F(BattenFrame, PiecesWhoseMiddleLiesOutsideTheAreaAreDropped) {
    // A frame larger than the area (as a folded inset would be): only the part over the area.
    auto shape = MakeArea(Rect(0, 0, 100, 100));
    TLattenGenerator g;
    FrameAlongX(g);
    // The frame reaches 10 beyond the area on both sides and has a hole from 40 to 60, so the line
    // at y = 50 splits into two pieces that each overhang the area.
    const Tgpc_polygon frame = Polygon(Rect(-10, 10, 110, 90), {Rect(40, 40, 60, 60)});
    g.HelperFramePolygon = frame;
    g.HelperFrameList = EdgesOf(frame);
    g.LattenAbstand.Add(OffsetOfY(50));
    g.LattenAbstand.Add(OffsetOfY(120)); // misses the frame
    std::vector<TVektor> battens;
    g.FinalizeVerlattung(*shape, battens);
    // (-10..40) and (60..110) have their middles at 15 and 85: inside the area.
    ExpectSameSegments(battens, {{-10, 50, 40, 50}, {60, 50, 110, 50}});
    // Only the edge list is replaced here; the piece from -200 to -20 has its middle at -110, left
    // of the area from 0 to 100, so nothing is kept.
    g.LattenAbstand.Clear();
    const Tgpc_polygon wide = Polygon(Rect(-200, 10, -20, 90));
    g.HelperFrameList = EdgesOf(wide);
    g.LattenAbstand.Add(OffsetOfY(50));
    battens.clear();
    g.FinalizeVerlattung(*shape, battens);
    EXPECT_TRUE(battens.empty());
}

// --- Inset contour ----------------------------------------------------------------------------

TEST_F(BattenFrame, InsetOfAPlainAreaIsTheMitredOffset) {
    // 300 x 200 moved in by 3 on every side gives 3..297 by 3..197, which still lies inside the
    // area, so no repair is reported.
    const TInsetContour inset = CreateInsetContour(Polygon(Rect(0, 0, 300, 200)), 3);
    EXPECT_FALSE(inset.Repaired);
    ASSERT_EQ(inset.Polygon.num_contours(), 1);
    EXPECT_EQ(inset.Polygon.contour[0].vertex,
              (std::vector<Tgpc_vertex>{{3, 3}, {297, 3}, {297, 197}, {3, 197}}));
    ExpectSameSegments(inset.Edges, RectEdges(3, 3, 297, 197));
    // A hole grows by the distance.
    const TInsetContour holed =
        CreateInsetContour(Polygon(Rect(0, 0, 300, 200), {Rect(100, 50, 200, 150)}), 3);
    EXPECT_FALSE(holed.Repaired);
    ASSERT_EQ(holed.Polygon.num_contours(), 2);
    EXPECT_NE(holed.Polygon.hole[1], 0);
    ExpectSameSegments(holed.Edges, RectEdges(3, 3, 297, 197) + RectEdges(97, 47, 203, 153));
}

TEST_F(BattenFrame, InsetThatWouldLeaveTheAreaIsRepaired) {
    struct TCase {
        const char* name;
        Tgpc_polygon area;
    };
    // Each case is too narrow for a plain mitred offset by 3: the spike is 2 wide, the corridor 4
    // wide, and the hole lies 1 from the lower border, so the border moved up to 3 and the hole
    // grown down to -2 would overlap.
    const TCase cases[] = {
        {"spike",
         Polygon({{0, 0}, {300, 0}, {300, 150}, {152, 150}, {151, 250}, {150, 150}, {0, 150}})},
        {"corridor", Polygon({{0, 0},
                              {200, 0},
                              {200, 98},
                              {400, 98},
                              {400, 102},
                              {200, 102},
                              {200, 200},
                              {0, 200}})},
        {"hole near border", Polygon(Rect(0, 0, 300, 200), {Rect(100, 1, 200, 100)})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TInsetContour inset = CreateInsetContour(c.area, 3);
        EXPECT_TRUE(inset.Repaired);
        ASSERT_GT(inset.Polygon.num_contours(), 0);
        // Every vertex of the repaired inset must lie inside the area and keep at least 3, up to
        // rounding, from every edge, hole edges included because EdgesOf walks all contours.
        for (const auto& contour : inset.Polygon.contour)
            for (const Tgpc_vertex& v : contour.vertex) {
                EXPECT_TRUE(PointInGPCPolygon(c.area, v.x, v.y)) << v.x << ", " << v.y;
                for (const TVektor& e : EdgesOf(c.area))
                    EXPECT_GE(DistanceToSegment(v.x, v.y, {e.x, e.y}, {e.EndX(), e.EndY()}),
                              3 - 1e-6);
            }
    }
}

TEST_F(BattenFrame, NothingLeftAfterTheInsetGivesAnEmptyContour) {
    // 5 x 5 leaves -1 after taking 3 from each side, 6 x 6 leaves exactly 0, the strip and the
    // triangle are only 4 high, and the empty polygon has nothing to move in; each must give
    // neither contours nor edges.
    for (const Tgpc_polygon& area :
         {Polygon(Rect(0, 0, 5, 5)), Polygon(Rect(0, 0, 6, 6)), Polygon(Rect(0, 0, 1000, 4)),
          Polygon({{0, 0}, {100, 0}, {50, 4}}), Tgpc_polygon()}) {
        const TInsetContour inset = CreateInsetContour(area, 3);
        EXPECT_EQ(inset.Polygon.num_contours(), 0);
        EXPECT_TRUE(inset.Edges.empty());
    }
}

// --- Clearance test and added battens ---------------------------------------------------------

TEST_F(BattenFrame, FitsInVerlattungRefusesBattensThroughTheMiddleBand) {
    // The candidate runs from 0 to 100 on y = 0 with a clearance of 5; the cases refuse a crossing
    // in the middle and a parallel batten 2 away, and accept crossings 10 from either end, a
    // parallel batten 10 away, a cross piece reaching only 3 either side and one that ends on the
    // candidate.
    auto shape = MakeArea(Rect(-100, -100, 200, 100));
    const TVektor candidate(0, 0, 100, 0);
    struct TCase {
        const char* name;
        TVektor existing;
        bool fits;
    };
    const TCase cases[] = {
        {"square across the middle", TVektor(50, -10, 50, 10), false},
        {"square near the start", TVektor(10, -10, 10, 10), true},
        {"square near the end", TVektor(90, -10, 90, 10), true},
        {"parallel inside the band", TVektor(0, 2, 100, 2), false},
        {"parallel outside the band", TVektor(0, 10, 100, 10), true},
        {"short, inside the band only", TVektor(50, -3, 50, 3), true},
        {"ending in the band", TVektor(50, -10, 50, 0), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The groups are rebuilt for each case so that only that case's batten is there, and the
        // empty group "A" shows that an empty group does not refuse a candidate.
        shape->DeleteVerlattung();
        shape->AddVerlattung(QStringLiteral("A"), {});
        shape->AddVerlattung(QStringLiteral("B"), {c.existing});
        EXPECT_EQ(TLattenGenerator::FitsInVerlattung(*shape, candidate, 5), c.fits);
    }
    shape->DeleteVerlattung();
    // With no battens at all the candidate fits.
    EXPECT_TRUE(TLattenGenerator::FitsInVerlattung(*shape, candidate, 5));
}

TEST_F(BattenFrame, AddVerlattungKeepsPiecesLongerThanTenCentimetres) {
    const auto shape = Everywhere();
    TLattenGenerator g;
    FrameAlongX(g);
    TDoubleArray at;
    at.Add(OffsetOfY(25));
    std::vector<TVektor> battens;
    // The frame is only 10 wide, so the one piece is exactly 10 long and is dropped; at 10.01 it
    // is kept, so the limit is strictly greater than 10.
    g.AddVerlattung(*shape, battens, at, Polygon(Rect(0, 0, 10, 50)), 0);
    EXPECT_TRUE(battens.empty());
    g.AddVerlattung(*shape, battens, at, Polygon(Rect(0, 0, 10.01, 50)), 0);
    ExpectSameSegments(battens, {{0, 25, 10.01, 25}});
    // Several contours and unsorted offsets: in offset order, cut at the hole.
    battens.clear();
    TDoubleArray two;
    two.Add(OffsetOfY(10));
    two.Add(OffsetOfY(25));
    // The polygon is used as given, without an inset, so the pieces reach 0 and 100; the hole
    // spans y 20..30, which splits the line at y = 25 at 40 and 60 while the line at y = 10 passes
    // below it.
    g.AddVerlattung(*shape, battens, two, Polygon(Rect(0, 0, 100, 50), {Rect(40, 20, 60, 30)}), 0);
    ExpectSameSegments(battens, {{0, 10, 100, 10}, {0, 25, 40, 25}, {60, 25, 100, 25}});
}

TEST_F(BattenFrame, AddVerlattungAsksTheClearanceTestFromATenthOn) {
    auto shape = MakeArea(Rect(-50, -50, 150, 150));
    // The existing batten at x = 50 runs from y = 0 to 50 and so crosses the line at y = 25
    // halfway along it.
    shape->AddVerlattung(QStringLiteral("A"), {TVektor(50, 0, 50, 50)});
    TLattenGenerator g;
    FrameAlongX(g);
    TDoubleArray at;
    at.Add(OffsetOfY(25));
    std::vector<TVektor> battens;
    // With the last argument at 0.1 the crossing in the middle is refused; at 0.09 the same batten
    // is added, so the clearance test is not asked below a tenth.
    g.AddVerlattung(*shape, battens, at, Polygon(Rect(0, 0, 100, 50)), 0.1);
    EXPECT_TRUE(battens.empty());
    g.AddVerlattung(*shape, battens, at, Polygon(Rect(0, 0, 100, 50)), 0.09);
    EXPECT_EQ(battens.size(), 1u);
}

// --- Spacing and article ----------------------------------------------------------------------

TEST_F(BattenFrame, MaxLattenAbstandAcceptsOneToTwoHundred) {
    TLattenGenerator g;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double refused : {200.5, -1.0, 0.0, 0.99, nan, inf, -inf}) {
        SCOPED_TRACE(refused);
        // The spacing is reset before each value, so the check after the catch shows that a
        // refused value leaves the old spacing in place.
        g.fMaxLattenAbstand = 45;
        try {
            g.SetMaxLattenAbstand(refused);
            ADD_FAILURE() << "accepted";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Der maximale Lattenabstand muß zwischen 1 cm und 200 cm "
                                     "liegen"));
        }
        EXPECT_EQ(g.fMaxLattenAbstand, 45);
    }
    // 1 and 200 are accepted while 0.99 and 200.5 are refused, so both bounds are inclusive.
    for (double accepted : {200.0, 1.0, 37.5}) {
        g.SetMaxLattenAbstand(accepted);
        EXPECT_EQ(g.fMaxLattenAbstand, accepted);
    }
    // The published property goes through the setter.
    TPropertyList properties = g.Properties();
    ASSERT_EQ(properties.size(), 1u);
    TPublishedProperty& p = properties[0];
    EXPECT_EQ(p.Name, QStringLiteral("A_MaxLattenAbstand"));
    EXPECT_EQ(p.Min, 1);
    EXPECT_EQ(p.Max, 200);
    EXPECT_EQ(p.Default, 60);
    // The text is read with a decimal comma, giving 55.5; the text "0.5" is below 1 and is
    // refused, and the stored value stays 55.5.
    SetPropertyText(p, QStringLiteral("55,5"));
    EXPECT_EQ(g.fMaxLattenAbstand, 55.5);
    EXPECT_THROW(SetPropertyText(p, QStringLiteral("0.5")), EPropertyError);
    EXPECT_EQ(p.Get(), 55.5);
}

TEST_F(BattenFrame, InitTakesTheBoardsBattenArticleAndAnAcceptedSpacing) {
    TPaneele board;
    board.LattenNr.SetText(QStringLiteral("L-40"));
    board.Lattenabstand = 45;
    TLattenGenerator g;
    g.Init(board);
    EXPECT_EQ(g.LattenArtNr.Text(), QStringLiteral("L-40"));
    EXPECT_EQ(g.fMaxLattenAbstand, 45);
    // A board asking for no spacing would give no battens at all: the spacing stays.
    for (double spacing : {0.0, 0.5, 250.0, std::numeric_limits<double>::quiet_NaN()}) {
        board.Lattenabstand = spacing;
        g.Init(board);
        EXPECT_EQ(g.fMaxLattenAbstand, 45);
    }
}

TEST_F(BattenFrame, UpdateChecksTheBattenArticle) {
    AddArticle(ptLatte, QStringLiteral("L1"), QStringLiteral("Latte"));
    AddArticle(ptPaneel, QStringLiteral("P1"), QStringLiteral("Brett"));
    TLattenGenerator g;
    g.LattenArtNr.SetText(QStringLiteral("L1"));
    // L1 is a batten, so the check passes and writes no message; the board P1 and the unknown X9
    // each fail and add one message, in call order.
    EXPECT_TRUE(g.Update(Context));
    EXPECT_TRUE(Messages.isEmpty());
    g.LattenArtNr.SetText(QStringLiteral("P1"));
    EXPECT_FALSE(g.Update(Context));
    g.LattenArtNr.SetText(QStringLiteral("X9"));
    EXPECT_FALSE(g.Update(Context));
    EXPECT_EQ(Messages, (QStringList{
                            QStringLiteral("Artikel Nr.:P1 ist keine Leiste. Unterkonstruktion "
                                           "nicht möglich"),
                            QStringLiteral("Artikel Nr.:X9 nicht gefunden."),
                        }));
}

TEST_F(BattenFrame, PrototypesSitAtTheirIdentifiers) {
    const TLattenGeneratorList list = CreateLattenGeneratorPrototypes();
    const struct {
        int id;
        const char* className;
        double spacing;
    } expected[] = {{0, "TLattenGenerator", 60},
                    {1, "TLattenGeneratorLaengs", 60},
                    {2, "TLattenGeneratorLaengsStirn", 60},
                    {3, "TLattenGeneratorLaengsStirnDoppelt", 60},
                    {4, "TLattenGeneratorQuer", 60},
                    {5, "TLattenGeneratorQuerStirn", 60},
                    {6, "TLattenGeneratorLaengsStirnPlusHalb", 60},
                    {7, "TLattenGeneratorLaengsStirnDoppeltPlusHalb", 60},
                    {8, "TLattenGeneratorAlurail", 55},
                    {9, "TLattenGeneratorLaengsStirnNurOhneRand", 150},
                    {10, "TLattenGeneratorAlurail2020", 55},
                    {11, "TLattenGeneratorAlurail2020", 55}};
    // Index in the list, BitMapIndex and id agree for all twelve entries; most layouts default to
    // 60, the rail systems to 55 and id 9 to 150.
    ASSERT_EQ(list.size(), 12u);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const TLattenGenerator& g = *list[static_cast<size_t>(e.id)];
        EXPECT_EQ(g.BitMapIndex, e.id);
        EXPECT_EQ(g.ClassName(), QString::fromLatin1(e.className));
        EXPECT_EQ(g.fMaxLattenAbstand, e.spacing);
        EXPECT_EQ(g.CreateNew()->ClassName(), g.ClassName());
        // A clone keeps everything the list shows.
        const std::unique_ptr<TLattenGenerator> clone = g.Clone();
        EXPECT_EQ(clone->Name, g.Name);
        EXPECT_EQ(clone->BitMapIndex, e.id);
        ASSERT_NE(CreateLattenGeneratorForClass(g.ClassName()), nullptr);
    }
    EXPECT_EQ(list[1]->Name, QStringLiteral("Längs einfach"));
    EXPECT_EQ(list[9]->Name, QStringLiteral("Längs durch Stirnseiten nur/ohne Rand"));
    // Ids 10 and 11 share a class, so only their names tell them apart.
    EXPECT_EQ(list[11]->Name, QStringLiteral("Alurail Alu-UK neu, 80er Höhe"));
    // Indexes past either end of the list give null instead of an entry.
    EXPECT_EQ(LattenPrototype(list, 12), nullptr);
    EXPECT_EQ(LattenPrototype(list, -1), nullptr);
}

} // namespace
