/*
 * Exercises TPlanDocument together with TShape through a host that records every callback. Adding
 * and inserting shapes, the shape update that cuts later areas out of earlier ones, the totals and
 * the extents are each checked against what the host heard. Shapes are added with AddShape, which
 * checks and closes them; AppendShape and InsertShape bypass those checks. UpdateShapes must run
 * before areas, perimeters and hit tests reflect the current outlines. The ShapeTest cases check a
 * single TShape with no document: defaults, colours, copies, moves, rotations and layers.
 */
#include "model/PlanDocument.h"
#include "model/GraphText.h"
#include "model/PlanHost.h"
#include "model/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each override only counts or stores what it was given, so a test can check how often and in what
// order the document called its host.
class TRecordingHost : public IPlanHost {
public:
    QStringList Status;
    int Beeps = 0, Repaints = 0, OfferGridClears = 0, RequirementClears = 0, SelectionClears = 0,
        Summen = 0;
    TShape* Selected = nullptr;
    bool Moving = false;

    // Only texts sent to panel 0 are kept, so the status sequences compared below ignore the other
    // panels.
    void StatusText(int Panel, const QString& Text) override {
        if (Panel == 0) Status << Text;
    }
    void Beep() override { ++Beeps; }
    void Repaint() override { ++Repaints; }
    void ClearOfferGrid() override { ++OfferGridClears; }
    void ClearRequirement() override { ++RequirementClears; }
    void ClearSelections() override { ++SelectionClears; }
    // Keeps only the last shape passed in; nullptr means nothing has been selected yet.
    void SelectShape(TShape* Shape) override { Selected = Shape; }
    void SummenChanged() override { ++Summen; }
    // Moving is set by a test to make the document believe a drag is under way.
    bool InteractiveMoveInProgress() const override { return Moving; }
    void ReportError(const QString& Message) override { Errors << Message; }
    QStringList Errors;
};

// The shape is left open, since a new TShape starts with Closed() false; AddShape is what closes
// it.
std::unique_ptr<TShape> Polygon(std::initializer_list<Tgpc_vertex> vertices) {
    auto s = std::make_unique<TShape>();
    for (const Tgpc_vertex& v : vertices)
        s->AddVertex(v);
    return s;
}

// Corners go (x1,y1), (x2,y1), (x2,y2), (x1,y2). Coordinates are in cm and areas come out in m²,
// so Rect(0,0,100,100) has Flaeche 1.0.
std::unique_ptr<TShape> Rect(double x1, double y1, double x2, double y2) {
    return Polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

class PlanDocumentTest : public ::testing::Test {
protected:
    TRecordingHost host;
    TPlanDocument doc{&host};

    // AddShape takes ownership, so the raw pointer is read first. A return value of 0 means the
    // shape was accepted; the refusal codes are 1 and 2, as tested below.
    TShape* Add(std::unique_ptr<TShape> s) {
        TShape* raw = s.get();
        EXPECT_EQ(doc.AddShape(std::move(s)), 0);
        return raw;
    }
};

TEST_F(PlanDocumentTest, NewDocumentDefaults) {
    TPlanDocument fresh;
    EXPECT_TRUE(fresh.Shapes().empty());
    EXPECT_TRUE(fresh.TextList.empty());
    EXPECT_TRUE(fresh.TextListUK.empty());
    EXPECT_TRUE(fresh.CommonModulList.empty());
    EXPECT_TRUE(fresh.UserAngebotsList.empty());
    EXPECT_TRUE(fresh.Comment.IsEmpty());
    // A new document starts at zoom index 3.
    EXPECT_EQ(fresh.ZoomIndex(), 3);
    EXPECT_FALSE(fresh.Modified);
    EXPECT_TRUE(fresh.FileName.isEmpty());
    EXPECT_TRUE(fresh.Kunde.Name.isEmpty());
}

TEST_F(PlanDocumentTest, AddShapeAppendsSelectsAndMarksModified) {
    TShape* a = Add(Rect(0, 0, 100, 100));
    ASSERT_EQ(doc.Shapes().size(), 1u);
    EXPECT_EQ(doc.Shapes()[0].get(), a);
    EXPECT_TRUE(a->Closed());
    EXPECT_EQ(host.Selected, a);
    EXPECT_EQ(host.OfferGridClears, 1);
    EXPECT_TRUE(doc.Modified);
    // Four vertices give four edges.
    EXPECT_EQ(a->FrameCount(), 4);
}

TEST_F(PlanDocumentTest, AddShapeRefusesCrossedAndDegenerateOutlines) {
    // The vertex order makes the edges cross, so AddShape returns 1, beeps and shows the message
    // on panel 0.
    EXPECT_EQ(doc.AddShape(Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}})), 1);
    EXPECT_EQ(host.Beeps, 1);
    ASSERT_FALSE(host.Status.isEmpty());
    EXPECT_EQ(host.Status.back(), QStringLiteral(" Linien dürfen sich nicht selbst schneiden !"));
    // The third vertex folds the outline back over its first edge. This, a two-point outline and
    // nullptr each return 2.
    EXPECT_EQ(doc.AddShape(Polygon({{0, 0}, {100, 0}, {50, 0}, {50, 50}})), 2);
    EXPECT_EQ(doc.AddShape(Polygon({{0, 0}, {100, 0}})), 2);
    EXPECT_EQ(doc.AddShape(nullptr), 2);
    EXPECT_TRUE(doc.Shapes().empty());
    // None of the refused shapes is kept, marks the document modified or is selected.
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(host.Selected, nullptr);
}

TEST_F(PlanDocumentTest, LaterAreasCutThemselvesOutOfEarlierOnes) {
    TShape* a = Add(Rect(0, 0, 100, 100));
    TShape* b = Add(Rect(50, 0, 150, 100));
    doc.UpdateShapes();
    // b covers the right half of a, leaving 50 x 100 cm: 0.5 m² with a perimeter of 2 x (0.5 + 1)
    // = 3 m.
    EXPECT_NEAR(a->Flaeche(), 0.5, 1e-9);
    EXPECT_NEAR(b->Flaeche(), 1.0, 1e-9);
    EXPECT_NEAR(a->Umfang(), 3.0, 1e-9);
    EXPECT_TRUE(a->PointInObject(25, 50));
    EXPECT_FALSE(a->PointInObject(75, 50));
    // At x = 75 only b's effective outline remains. At x = 25 the point lies in a's remaining
    // half, and at x = 500 no area is hit.
    EXPECT_EQ(doc.ShapeFromPoint(75, 50), b);
    EXPECT_EQ(doc.ShapeFromPoint(25, 50), a);
    EXPECT_EQ(doc.ShapeFromPoint(500, 50), nullptr);

    // An area that cuts nothing out: both keep their full outlines.
    b->SetAussparung(false);
    doc.UpdateShapes();
    EXPECT_NEAR(a->Flaeche(), 1.0, 1e-9);
    EXPECT_NEAR(b->Flaeche(), 1.0, 1e-9);
    EXPECT_EQ(doc.ShapeFromPoint(75, 50), b); // still the topmost
}

TEST_F(PlanDocumentTest, CutOutInsideGivesAHoleWithItsEdges) {
    TShape* a = Add(Rect(0, 0, 100, 100));
    Add(Rect(25, 25, 75, 75));
    doc.UpdateShapes();
    // The inner square becomes one hole contour beside the outer one, so eight edges and 1 - 0.25
    // = 0.75 m² remain.
    ASSERT_EQ(a->VPolygon().num_contours(), 2);
    int holes = 0;
    for (int h : a->VPolygon().hole)
        holes += h != 0;
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(a->FrameCount(), 8);
    EXPECT_NEAR(a->Flaeche(), 0.75, 1e-9);
    EXPECT_NEAR(a->Umfang(), 6.0, 1e-9); // 4 m outside plus 2 m around the hole
    EXPECT_FALSE(a->PointInObject(50, 50));
    EXPECT_TRUE(a->PointInObject(10, 50));
    // The hole is centred, so by symmetry the centroid stays at the middle of the square.
    EXPECT_NEAR(a->Schwerpunkt().x, 50, 1e-9);
    EXPECT_NEAR(a->Schwerpunkt().y, 50, 1e-9);
}

TEST_F(PlanDocumentTest, AreaCoveredCompletelyHasNothingLeft) {
    TShape* a = Add(Rect(10, 10, 90, 90));
    Add(Rect(0, 0, 100, 100));
    doc.UpdateShapes();
    EXPECT_EQ(a->VPolygon().num_contours(), 0);
    EXPECT_EQ(a->FrameCount(), 0);
    EXPECT_EQ(a->Flaeche(), 0);
    EXPECT_EQ(a->Umfang(), 0);
    // With nothing left, the centroid must still be finite rather than the result of dividing by a
    // zero area.
    EXPECT_TRUE(std::isfinite(a->Schwerpunkt().x));
    EXPECT_FALSE(a->PointInObject(50, 50));
}

TEST_F(PlanDocumentTest, NothingFarAwayCutsARealArea) {
    // Right where a helper shape far outside the world would sit.
    TShape* a = Add(Rect(99990, 99990, 100200, 100200));
    Add(Rect(0, 0, 10, 10));
    doc.UpdateShapes();
    // The 210 cm square lies far from the small one, so none of it is cut out: 210 x 210 / 10000 =
    // 4.41 m² in one contour.
    EXPECT_NEAR(a->Flaeche(), 210.0 * 210.0 / 10000, 1e-6);
    EXPECT_EQ(a->VPolygon().num_contours(), 1);
}

TEST_F(PlanDocumentTest, UpdateShapesDiscardsSubstructureAndReportsProgress) {
    TShape* a = Add(Rect(0, 0, 100, 100));
    // A batten list and a substructure connector, both of which the update discards.
    a->AddVerlattung(QStringLiteral("60100"), {TVektor(0, 0, 100, 0)});
    a->AddUKVerbinder(QStringLiteral("80100"), {TVektor(1, 1, 1, 1)});
    TGraphicObjectList strips;
    strips.push_back(std::make_unique<TGraphicObject>());
    // One plain TGraphicObject stands in for a strip slot with no article number.
    a->SetVerleistung(std::move(strips));
    host.Status.clear();
    doc.UpdateShapes();
    EXPECT_TRUE(a->VerlattungColl().empty());
    EXPECT_TRUE(a->UKVerbinderColl().empty());
    // Strips are the user's: they stay with their edges; here the slot held none, so every
    // edge gets an empty one.
    ASSERT_EQ(a->Verleistung().size(), 4u);
    for (const auto& slot : a->Verleistung())
        EXPECT_TRUE(slot->ArtikelNr.Text().isEmpty());
    EXPECT_EQ(host.SelectionClears, 1);
    EXPECT_EQ(host.RequirementClears, 1);
    EXPECT_GE(host.Repaints, 1);
    // The four panel-0 texts arrive in this order; the empty last one clears the status line.
    EXPECT_EQ(host.Status,
              (QStringList{" Resultierende Verlegeflächen berechnen.",
                           " Leistenvektoren erzeugen...", " Umfang und Fläche berechnen...", ""}));
}

// Coordinates the clipper refuses (plans can hold any finite number): the area falls back to
// its drawn outline, the ones below keep theirs, and the host hears of both failures.
TEST_F(PlanDocumentTest, RefusedClipsAreReportedAndFallBack) {
    TShape* below = Add(Rect(0, 0, 100, 100));
    // AppendShape skips AddShape's checks, so the 1e17 corner reaches the clipper. The shape has
    // to be closed by hand.
    doc.AppendShape(Rect(50, 50, 1e17, 150)); // as a damaged plan brings it
    TShape* huge = doc.Shapes().back().get();
    huge->SetClosed(true);
    doc.UpdateShapes();
    ASSERT_EQ(host.Errors.size(), 2);
    // Both errors name the area by its 1-based position: area 2 is the huge one. The first error
    // is about the areas above it, the second about clipping the area itself.
    EXPECT_TRUE(host.Errors[0].startsWith(QStringLiteral("Verlegefläche 2: die darüberliegenden")));
    EXPECT_TRUE(host.Errors[1].startsWith(QStringLiteral("Verlegefläche 2 konnte nicht")));
    EXPECT_TRUE(host.Errors[1].contains(QStringLiteral("außerhalb des erlaubten Bereichs")));
    ASSERT_EQ(huge->VPolygon().num_contours(), 1);
    // The fallback contour is the drawn outline's own vertex list, unchanged.
    EXPECT_EQ(huge->VPolygon().contour[0].vertex, huge->Outline().vertex);
    EXPECT_NEAR(below->Flaeche(), 1.0, 1e-9); // nothing cut out of it
}

TEST_F(PlanDocumentTest, InteractiveMoveStopsBeforeTheTotals) {
    TShape* a = Add(Rect(0, 0, 100, 100));
    doc.UpdateShapes();
    const double before = a->Flaeche();
    std::vector<Tgpc_vertex> moved = a->Outline().vertex;
    // Moves the third corner from (100,100) to (200,100), which changes the area.
    moved[2] = {200, 100};
    a->SetOutline(moved);
    // With a drag under way, UpdateShapes rebuilds the edges but leaves the totals for later.
    host.Moving = true;
    doc.UpdateShapes();
    EXPECT_EQ(a->Flaeche(), before); // not yet recomputed
    EXPECT_EQ(a->FrameCount(), 4);   // but the edges follow the outline for drawing
    bool followed = false;           // the clipper may start the ring elsewhere
    for (const TVektor& e : a->VFrame())
        followed |= e.x == 200 && e.y == 100;
    EXPECT_TRUE(followed);
}

TEST_F(PlanDocumentTest, TotalsCountOnlyLaidAreas) {
    TShape* a = Add(Rect(0, 0, 100, 100));
    TShape* b = Add(Rect(200, 0, 300, 200));
    doc.UpdateShapes();
    // Neither area has anything in a layer yet, so neither counts and the total area is 0. The
    // host has been told of a change in the totals exactly once so far.
    a->SetSpiegelFederLaenge(120);
    doc.UpdateSummen();
    EXPECT_EQ(doc.Totals().Flaeche, 0);
    EXPECT_EQ(host.Summen, 1);
    a->Layer(0).push_back(std::make_unique<TGraphicObject>());
    doc.UpdateSummen();
    // Once a has a layer object it counts: 1 m², a 4 m perimeter and its Spiegel length of 120.
    EXPECT_NEAR(doc.Totals().Flaeche, 1.0, 1e-9);
    EXPECT_NEAR(doc.Totals().Umfang, 4.0, 1e-9);
    EXPECT_EQ(doc.Totals().Spiegel, 120);
    b->Layer(0).push_back(std::make_unique<TGraphicObject>());
    doc.UpdateSummen();
    // b is 100 x 200 cm = 2 m², so the total becomes 1 + 2 = 3 m².
    EXPECT_NEAR(doc.Totals().Flaeche, 3.0, 1e-9);
}

TEST_F(PlanDocumentTest, ExtentRects) {
    double x1, y1, x2, y2;
    // The start rectangle is inverted, from +1000000 down to -1000000, so any real extent replaces
    // it. An empty list leaves it as it is.
    TPlanDocument::InitExtentRect(x1, y1, x2, y2);
    TPlanDocument::GetExtentRect(doc.TextList, x1, y1, x2, y2);
    EXPECT_EQ(x1, 1000000);
    EXPECT_EQ(y1, 1000000);
    EXPECT_EQ(x2, -1000000);
    EXPECT_EQ(y2, -1000000);
    Add(Rect(2000, 100, 3000, 400));
    doc.UpdateShapes();
    // After the update the shapes' extent is exactly the rectangle's bounding box.
    doc.GetShapesExtentRect(x1, y1, x2, y2);
    EXPECT_EQ(x1, 2000);
    EXPECT_EQ(y1, 100);
    EXPECT_EQ(x2, 3000);
    EXPECT_EQ(y2, 400);
}

TEST(ShapeTest, DefaultsOfANewArea) {
    TShape s;
    EXPECT_FALSE(s.Closed());
    // Even with no vertices the drawn polygon has one contour, while the effective polygon has
    // none.
    EXPECT_EQ(s.DrawnPolygon().num_contours(), 1);
    EXPECT_EQ(s.VertexCount(), 0);
    EXPECT_EQ(s.VPolygon().num_contours(), 0);
    EXPECT_EQ(s.Operator(), GPC_DIFF);
    EXPECT_EQ(s.Color(), RGBColor(250, 255, 250));
    // The base class's Color field is separate from the shape's Color() accessor and starts at 0.
    EXPECT_EQ(s.TGraphicObject::Color, 0u);
    EXPECT_EQ(s.FrameColor(), 0u);
    EXPECT_EQ(s.Layers().size(), 1u);
    // Every shape starts with one layer and one pattern-generator slot, which is empty.
    EXPECT_EQ(s.PatternGeneratorCount(), 1);
    EXPECT_EQ(s.GetPatternGenerator(0), nullptr);
    EXPECT_TRUE(s.Konturbemassung());
    EXPECT_TRUE(s.Aussenbemassung());
    EXPECT_TRUE(s.LattenArtikelNr().isEmpty());
    EXPECT_EQ(s.LattenGenerator(), nullptr);
    EXPECT_TRUE(s.Empty());
}

TEST(ShapeTest, CutOutToggleFollowsDefaultColoursOnly) {
    TShape s;
    s.SetAussparung(false);
    // Turning the cut-out off switches the operator to XOR and the colour from the green default
    // to the red one.
    EXPECT_EQ(s.Operator(), GPC_XOR);
    EXPECT_EQ(s.Color(), RGBColor(255, 250, 250));
    s.SetAussparung(true);
    EXPECT_EQ(s.Operator(), GPC_DIFF);
    EXPECT_EQ(s.Color(), RGBColor(250, 255, 250));
    // A colour set by the user is no longer a default, so the toggle leaves it alone.
    s.SetColor(RGBColor(1, 2, 3));
    s.SetAussparung(false);
    EXPECT_EQ(s.Color(), RGBColor(1, 2, 3));
    EXPECT_FALSE(s.IsAussparung());
}

TEST(ShapeTest, CloneKeepsArticleAssignKeepsOperator) {
    auto src = Rect(0, 0, 10, 10);
    src->ArtikelNr.SetText(QStringLiteral("50100"));
    src->SetClosed(true);
    src->SetAussparung(false);
    // The clone keeps the article number and the XOR colour, yet reports GPC_DIFF as its operator.
    auto clone = src->Clone();
    auto* c = dynamic_cast<TShape*>(clone.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ArtikelNr.Text(), QStringLiteral("50100"));
    EXPECT_EQ(c->Operator(), GPC_DIFF);
    EXPECT_EQ(c->Color(), RGBColor(255, 250, 250));
    EXPECT_EQ(c->VertexCount(), 4);
    EXPECT_EQ(c->FrameCount(), 4);
    TShape assigned;
    // Assign leaves the article number empty but keeps the XOR operator and the closed state, and
    // builds one effective contour.
    assigned.Assign(*src);
    EXPECT_TRUE(assigned.ArtikelNr.IsEmpty());
    EXPECT_EQ(assigned.Operator(), GPC_XOR);
    EXPECT_TRUE(assigned.Closed());
    EXPECT_EQ(assigned.VPolygon().num_contours(), 1);
}

TEST(ShapeTest, MoveAndRotateCarryDirectionsObjectsAndBattens) {
    auto s = Rect(0, 0, 100, 50);
    s->SetVerlegeRichtung(TVektor(0, 0, 10, 0));
    s->SetPatternFrame(TVektor(0, 0, 1, 0), s->SymetrieVek());
    s->AddVerlattung(QStringLiteral("60100"), {TVektor(0, 10, 100, 10)});
    s->Move(5, 7);
    EXPECT_EQ(s->Outline().vertex[0].x, 5);
    EXPECT_EQ(s->Outline().vertex[0].y, 7);
    EXPECT_EQ(s->VerlegeRichtung().x, 5);
    EXPECT_EQ(s->LegeVektor().x, 0); // not moved
    // The batten at y = 10 moves with the shape by 7 to y = 17, while the laying vector's
    // direction part stays as it was.
    EXPECT_EQ(s->VerlattungColl()[0].Vektoren[0].y, 17);
    s->Rotate(TROTMatrix::FromAngle(90, 5, 7));
    // After the move, vertex 1 is (105,7). Turning it 90° about (5,7) takes its offset (100,0) to
    // (0,100), giving (5,107). The laying direction's x-part of 10 becomes a y-part of 10.
    EXPECT_NEAR(s->Outline().vertex[1].x, 5, 1e-9);
    EXPECT_NEAR(s->Outline().vertex[1].y, 107, 1e-9);
    EXPECT_NEAR(s->VerlegeRichtung().ry, 10, 1e-9);
}

TEST(ShapeTest, LayersAndGeneratorSlotsStayInStep) {
    TShape s;
    // AddLayer returns the index of the new layer.
    EXPECT_EQ(s.AddLayer(), 1);
    EXPECT_EQ(s.AddLayer(), 2);
    s.Layer(1).push_back(std::make_unique<TGraphicObject>());
    EXPECT_FALSE(s.Empty());
    // DeleteLayer empties layer 1 but keeps it, so there are still three layers.
    s.DeleteLayer(1);
    EXPECT_TRUE(s.Empty());
    EXPECT_EQ(s.Layers().size(), 3u);
    // RemoveLayer drops the layer and its generator slot together, so both counts fall to 2.
    s.RemoveLayer(0);
    EXPECT_EQ(s.Layers().size(), 2u);
    EXPECT_EQ(s.PatternGeneratorCount(), 2);
    s.RemoveLayer(7); // out of range: nothing
    s.RemoveLayers();
    EXPECT_TRUE(s.Layers().empty());
    EXPECT_EQ(s.PatternGeneratorCount(), 0);
}

} // namespace

// The list of areas changes only through the document: inserting at a place, finding a place,
// removing some (what belonged to them outside the areas stays, belonging to none).
TEST_F(PlanDocumentTest, AreasAreInsertedFoundAndRemovedThroughTheDocument) {
    // Each Add asserts that AddShape accepted the shape.
    TShape* a = Add(Rect(0, 0, 100, 100));
    TShape* b = Add(Rect(200, 0, 300, 100));
    // Inserting at 0 puts the new area below the two that are already there; 99 lies past the end
    // and appends.
    TShape& below = doc.InsertShape(0, Rect(0, 200, 100, 300));
    TShape& top = doc.InsertShape(99, Rect(200, 200, 300, 300)); // past the end: on top
    EXPECT_EQ(doc.ShapeIndex(&below), 0);
    EXPECT_EQ(doc.ShapeIndex(a), 1);
    EXPECT_EQ(doc.ShapeIndex(b), 2);
    EXPECT_EQ(doc.ShapeIndex(&top), 3);
    EXPECT_EQ(doc.ShapeIndex(nullptr), -1);

    auto text = std::make_unique<TGraphText>();
    text->SetParentShape(a);
    TGraphicObject* box = text.get();
    doc.TextList.push_back(std::move(text));
    // Removing a and top detaches the text from a but keeps the text in TextList, and the
    // remaining areas keep their order.
    doc.RemoveShapes({a, &top});
    ASSERT_EQ(doc.Shapes().size(), 2u);
    EXPECT_EQ(doc.Shapes()[0].get(), &below);
    EXPECT_EQ(doc.Shapes()[1].get(), b);
    EXPECT_EQ(box->ParentShape, nullptr);
    // Clearing the areas leaves the text list untouched.
    doc.ClearShapes();
    EXPECT_TRUE(doc.Shapes().empty());
    EXPECT_EQ(doc.TextList.size(), 1u);
}
