// Select all and Del: what each view selects, the stages of Del on a laid area, battens with
// their connectors, objects of a layer, free modules, text boxes, the area selected after
// removal, and the one undo snapshot per changing press.

#include "editor/EditOperations.h"

#include "catalogue/Leisten.h"
#include "editor/Selection.h"
#include "editor/ViewState.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "substructure/Connectors.h"
#include "support/FixedBoardsGen.h"
#include "support/PlanObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Counts how often the plan asks its host to clear the requirement, so the tests can check that a
// press that removes laying does this once and a press that changes nothing never does.
class TRequirementHost : public IPlanHost {
public:
    // Tests reset this to zero right before they press Del, so it counts only what that press
    // does.
    int RequirementCleared = 0;
    void ClearRequirement() override { ++RequirementCleared; }
};

// A board 100 long starting at (X, Y) with 14.5 as its last size component; Lay stacks two of them
// at Y 0 and 14.5. Module is null for a board that lies directly in a layer, or the module that
// owns it.
std::unique_ptr<TGraphPaneel> Board(TShape* Shape, TGraphicObject* Module, double X, double Y) {
    return std::make_unique<TGraphPaneel>(Shape, Module, QStringLiteral("D1"), ptPaneel,
                                          TVektor(X, Y, X + 100, Y), TVektor(0, 0, 0, 14.5),
                                          QString(), 0);
}

// A module with one board as its element.
std::unique_ptr<TGraphModule> Module(TShape* Shape, double X, double Y) {
    // The module itself has no parent object, but its one board is built with the module as its
    // Module argument. This lets a test select the module twice, once through its element and once
    // directly.
    auto module = std::make_unique<TGraphModule>(Shape, nullptr, QStringLiteral("M1"));
    module->ChildElements.push_back(Board(Shape, module.get(), X, Y));
    return module;
}

// Only the content is set; the tests compare text boxes by pointer, never by box or content.
std::unique_ptr<TGraphText> Text(const QString& Content) {
    auto text = std::make_unique<TGraphText>();
    text->Text = Content;
    return text;
}

// Flattens an owning list into its raw pointers in list order, so a plan list can be compared with
// a selection vector in a single EXPECT_EQ.
std::vector<TGraphicObject*> Objects(const TGraphicObjectList& List) {
    std::vector<TGraphicObject*> out;
    for (const auto& o : List)
        out.push_back(o.get());
    return out;
}

// A connector point, rounded so that computed crossings compare.
struct TPoint {
    // x and y hold connector coordinates rounded to 1e-6 by Connectors; Flags is copied unchanged
    // from the connector vector.
    double x, y;
    std::int32_t Flags;
    // The defaulted equality compares x, y and Flags. EXPECT_EQ on whole vectors of points needs
    // it.
    bool operator==(const TPoint&) const = default;
};

// gtest builds a fresh fixture for each TEST_F, so plan, selection, view state and counters start
// clean in every test. The case loops inside one test must reset them by hand.
class EditOperationsTest : public testing::Test {
protected:
    TEngineContext fContext;
    TRequirementHost fHost;
    // The plan takes the host's address, so fHost must be declared above fPlan. Members are built
    // in declaration order, so the host exists before the plan uses it.
    TPlanDocument fPlan{&fHost};
    TSelection fSel;
    TViewState fState;
    int fSnapshots = 0;
    // Passed to DeleteSelection as the callback run before a change. Each call counts one undo
    // snapshot; the tests expect exactly one per press that changes something and none otherwise.
    std::function<void()> fBeforeChange = [this] { ++fSnapshots; };

    // Puts batten article L1 (length 400) into the catalogue, naming K as its cross connector, and
    // adds a product K. UKVerbinder receives this catalogue when Batten places the connectors at
    // batten crossings.
    void SetUp() override {
        auto battens = std::make_unique<TProductGroup>(QStringLiteral("Latten"));
        auto batten = std::make_unique<TLeiste>();
        batten->Typ = ptLatte;
        batten->ArtikelNr.SetText(QStringLiteral("L1"));
        batten->VLaenge = 400;
        batten->Kreuzverbinder.SetText(QStringLiteral("K"));
        battens->Products.Add(std::move(batten));
        auto connector = std::make_unique<TProduct>();
        connector->ArtikelNr.SetText(QStringLiteral("K"));
        battens->Products.Add(std::move(connector));
        fContext.Catalogue.AddGroup(std::move(battens));
    }

    // Areas 100 wide side by side, their outlines computed.
    std::vector<TShape*> Areas(int Count) {
        // Area i spans x from i*200 to i*200+100 and y from 0 to 100. For Count 3 that gives x
        // 0–100, 200–300 and 400–500, so neighbouring areas never touch.
        for (int i = 0; i < Count; ++i)
            fPlan.AddShape(RectangleArea(i * 200, 0, i * 200 + 100, 100));
        // The outlines must be computed before tests click, select or lay, hence the update right
        // after adding.
        fPlan.UpdateShapes();
        // Every shape in the plan is returned, including any added before. Loops that call this
        // once per case clear the plan first, or the indices would shift.
        std::vector<TShape*> areas;
        for (const auto& s : fPlan.Shapes())
            areas.push_back(s.get());
        return areas;
    }

    // Laid: a direction, a generator and two boards in layer 0, a board in a second layer.
    static void Lay(TShape& Area) {
        // Gives the area a laying direction so HasVerlegeRichtung holds; the first Del on a laid
        // area must clear it again.
        Area.SetVerlegeRichtung(TVektor(0, 0, 0, 1));
        // A generator in slot 0. The laying stage of Del removes it, which the first test checks
        // through GetPatternGenerator(0).
        Area.SetPatternGenerator(0, std::make_unique<TFixedBoardsGen>());
        Area.Layer(0).push_back(Board(&Area, nullptr, 0, 0));
        Area.Layer(0).push_back(Board(&Area, nullptr, 0, 14.5));
        // The second layer lets the tests see that Del empties the boards of every layer but keeps
        // the layer count at 2, and that layer-object deletion leaves other layers alone.
        Area.AddLayer();
        Area.Layer(1).push_back(Board(&Area, nullptr, 0, 50));
    }

    // Battened: two horizontal battens in one group, a vertical one crossing both in another,
    // with their two cross connectors.
    void Batten(TShape& Area) {
        // Each AddVerlattung call makes one group: group 0 holds the horizontals at y 20 and 60,
        // group 1 the vertical at x 50. The vertical crosses each horizontal once, so two
        // connectors result, at (50, 20) and (50, 60).
        Area.AddVerlattung(QStringLiteral("L1"), {TVektor(5, 20, 95, 20), TVektor(5, 60, 95, 60)});
        Area.AddVerlattung(QStringLiteral("L1"), {TVektor(50, 5, 50, 95)});
        // Connectors are placed only after both groups exist, so both crossings are found.
        UKVerbinder(Area, fContext.Catalogue);
    }

    // Every press goes through the fixture's context, plan, selection and view state, with
    // fBeforeChange counting the snapshots.
    TDeleteResult Del() { return DeleteSelection(fContext, fPlan, fSel, fState, fBeforeChange); }

    // Flattens all connector groups into rounded points. The rounding lets a computed crossing
    // such as 50.0000000001 compare equal to the literal 50 in the expected lists.
    static std::vector<TPoint> Connectors(const TShape& Area) {
        std::vector<TPoint> out;
        for (const TVektorGruppe& g : Area.UKVerbinderColl())
            for (const TVektor& v : g.Vektoren)
                out.push_back({std::round(v.x * 1e6) / 1e6, std::round(v.y * 1e6) / 1e6, v.Flags});
        return out;
    }
};

// TDeleteResult::Steps is an int of step bits; a press can report two stages at once, such as
// Areas | Texts. Step turns one enumerator into that int for comparison.
constexpr int Step(TDeleteStep S) {
    return static_cast<int>(S);
}

TEST_F(EditOperationsTest, RepeatedDelRemovesLayingThenBattensThenAreaThenNothing) {
    std::vector<TShape*> areas = Areas(2);
    TShape& a = *areas[0];
    Lay(a);
    Batten(a);
    // The first press must leave both connectors in place; this assertion proves they were there
    // to begin with.
    ASSERT_EQ(Connectors(a).size(), 2u);
    fSel.Shapes = {&a};
    // Setting up the areas may already have notified the host, so the count is reset to measure
    // only the presses.
    fHost.RequirementCleared = 0;

    // The first press on a laid area removes only the laying. Boards, direction and generator go;
    // the layers, battens, connectors and the area itself stay, and the area stays selected.
    TDeleteResult r = Del();
    EXPECT_EQ(r.Steps, Step(TDeleteStep::Laying));
    EXPECT_EQ(fSnapshots, 1);
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(a.LayerCount(), 2);
    EXPECT_FALSE(a.HasVerlegeRichtung());
    EXPECT_EQ(a.GetPatternGenerator(0), nullptr);
    EXPECT_EQ(a.VerlattungColl().size(), 2u) << "the battens stay for the next press";
    EXPECT_EQ(Connectors(a).size(), 2u);
    EXPECT_EQ(fPlan.Shapes().size(), 2u);
    EXPECT_EQ(fSel.Shapes, std::vector<TShape*>{&a});
    EXPECT_TRUE(fPlan.Modified);
    EXPECT_EQ(fHost.RequirementCleared, 1);

    // The second press finds no laying and removes the substructure: battens and their connectors.
    // The area itself still stays.
    r = Del();
    EXPECT_EQ(r.Steps, Step(TDeleteStep::Substructure));
    EXPECT_EQ(fSnapshots, 2);
    EXPECT_TRUE(a.VerlattungColl().empty());
    EXPECT_TRUE(a.UKVerbinderColl().empty());
    EXPECT_EQ(fPlan.Shapes().size(), 2u);
    EXPECT_FALSE(r.AreasRemoved);

    // The third press removes the area. Its tab goes with it, and the selection moves to the area
    // now standing at its place, areas[1].
    r = Del();
    EXPECT_EQ(r.Steps, Step(TDeleteStep::Areas));
    EXPECT_TRUE(r.AreasRemoved);
    EXPECT_TRUE(r.TabsChanged);
    EXPECT_EQ(fSnapshots, 3);
    ASSERT_EQ(fPlan.Shapes().size(), 1u);
    EXPECT_EQ(fSel.Shapes, std::vector<TShape*>{areas[1]});

    // The last area goes and nothing is left to select.
    r = Del();
    EXPECT_EQ(r.Steps, Step(TDeleteStep::Areas));
    EXPECT_TRUE(fPlan.Shapes().empty());
    EXPECT_TRUE(fSel.Empty());
    EXPECT_EQ(fSnapshots, 4);

    // Modified is cleared so the next check can prove that a press with nothing selected does not
    // set it again.
    fPlan.Modified = false;
    r = Del();
    EXPECT_FALSE(r.Changed());
    EXPECT_EQ(fSnapshots, 4);
    EXPECT_FALSE(fPlan.Modified);
}

TEST_F(EditOperationsTest, AreaAtThePlaceOfTheFirstRemovedOneIsSelected) {
    // Expected and Left are indices into the four areas as first built, not into the shorter list
    // left after removal.
    struct TCase {
        const char* Name;
        std::vector<int> Selected;
        std::vector<int> Left; // indices of the areas left, in plan order
        int Expected;          // index of the area selected afterwards, -1 none
    };
    // The new selection is the area now at the index of the first area in selection order, or the
    // last area if that index is past the end. For {3, 0}: area 3 had index 3, the list left is
    // {1, 2}, so area 2 is chosen. For {1, 3}: index 1 in {0, 2} is again area 2.
    const std::vector<TCase> cases = {
        {"one in the middle", {1}, {0, 2, 3}, 2},
        {"the last one", {3}, {0, 1, 2}, 2},
        {"two, the earlier selected first", {1, 3}, {0, 2}, 2},
        {"two, the later selected first", {3, 0}, {1, 2}, 2},
        {"all of them", {2, 0, 3, 1}, {}, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Areas returns every shape in the plan, so the plan and selection are cleared before each
        // case.
        fPlan.ClearShapes();
        fSel.Clear();
        const std::vector<TShape*> areas = Areas(4);
        // The selection keeps the order given in Selected, which decides the first removed area.
        for (int i : c.Selected)
            fSel.Shapes.push_back(areas[static_cast<size_t>(i)]);

        const TDeleteResult r = Del();
        EXPECT_EQ(r.Steps, Step(TDeleteStep::Areas));
        std::vector<TShape*> left;
        for (const auto& s : fPlan.Shapes())
            left.push_back(s.get());
        std::vector<TShape*> expectedLeft;
        for (int i : c.Left)
            expectedLeft.push_back(areas[static_cast<size_t>(i)]);
        // The remaining areas keep their plan order.
        EXPECT_EQ(left, expectedLeft);
        if (c.Expected < 0)
            EXPECT_TRUE(fSel.Shapes.empty());
        else
            EXPECT_EQ(fSel.Shapes, std::vector<TShape*>{areas[static_cast<size_t>(c.Expected)]});
    }
}

TEST_F(EditOperationsTest, DelOfBattensPlacesTheConnectorsAnew) {
    struct TCase {
        const char* Name;
        // A pair of group index and batten index inside that group. The pointer for it is taken
        // after Batten has built the groups.
        std::vector<std::pair<size_t, size_t>> Selected; // group, batten
        std::vector<size_t> GroupSizes;
        std::vector<TPoint> Connectors;
    };
    // Removing the batten at y 20 leaves the crossing at (50, 60) only. Removing the vertical
    // leaves no crossing at all. Removing both horizontals, listed in reverse order, empties group
    // 0 and again leaves no crossing.
    const std::vector<TCase> cases = {
        {"one horizontal", {{0, 0}}, {1, 1}, {{50, 60, 2}}},
        {"the vertical one of the other group", {{1, 0}}, {2, 0}, {}},
        {"both horizontals", {{0, 1}, {0, 0}}, {0, 1}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fPlan.ClearShapes();
        fSel.Clear();
        fSnapshots = 0;
        TShape& a = *Areas(1)[0];
        Lay(a);
        Batten(a);
        // In the substructure view, Del with selected battens runs the batten stage instead of the
        // staged delete of the area.
        fState.View = TPlanView::Substructure;
        fSel.Shapes = {&a};
        // These are pointers into the groups' Vektoren; they stay valid until Del removes the
        // battens they point to.
        for (auto [g, b] : c.Selected)
            fSel.Latten.push_back(&a.VerlattungColl()[g].Vektoren[b]);

        const TDeleteResult r = Del();
        EXPECT_EQ(r.Steps, Step(TDeleteStep::Battens));
        EXPECT_EQ(fSnapshots, 1);
        // Groups are kept even when emptied, so the group count stays 2 and only the sizes change.
        ASSERT_EQ(a.VerlattungColl().size(), c.GroupSizes.size());
        for (size_t g = 0; g < c.GroupSizes.size(); ++g)
            EXPECT_EQ(a.VerlattungColl()[g].Vektoren.size(), c.GroupSizes[g]);
        // The connectors are placed again from the battens that remain, not merely filtered.
        EXPECT_EQ(Connectors(a), c.Connectors);
        // Removed battens must leave the selection, or it would point at freed vectors.
        EXPECT_TRUE(fSel.Latten.empty());
        EXPECT_EQ(a.Layer(0).size(), 2u) << "the boards stay";
    }
}

TEST_F(EditOperationsTest, DelOfLayerObjectsNeedsExactlyOneSelectedArea) {
    struct TCase {
        const char* Name;
        int SelectedAreas;
        bool Removed;
    };
    for (const TCase& c :
         {TCase{"one area", 1, true}, TCase{"two areas", 2, false}, TCase{"no area", 0, false}}) {
        SCOPED_TRACE(c.Name);
        fPlan.ClearShapes();
        fSel.Clear();
        fSnapshots = 0;
        const std::vector<TShape*> areas = Areas(2);
        TShape& a = *areas[0];
        Lay(a);
        a.Layer(0).push_back(Module(&a, 0, 70));
        // The module was pushed last. The layer stores base pointers, so a cast is needed to reach
        // ChildElements.
        auto* module = static_cast<TGraphModule*>(a.Layer(0).back().get());
        TGraphicObject* first = a.Layer(0)[0].get();
        TGraphicObject* second = a.Layer(0)[1].get();
        fState.View = TPlanView::Layer;
        fState.SelectedLayer = 0;
        // Takes the first SelectedAreas areas, so the three cases select one, two and no area.
        fSel.Shapes.assign(areas.begin(), areas.begin() + c.SelectedAreas);
        // The module twice: through its element and itself.
        const std::vector<TGraphicObject*> selected = {first, module->ChildElements[0].get(),
                                                       module};
        // When removal happens, first and the module leave layer 0 and only second is left. The
        // board of the module goes with the module.
        fSel.GraphObjects = selected;

        const TDeleteResult r = Del();
        if (c.Removed) {
            EXPECT_EQ(r.Steps, Step(TDeleteStep::LayerObjects));
            EXPECT_EQ(fSnapshots, 1);
            EXPECT_EQ(Objects(a.Layer(0)), std::vector<TGraphicObject*>{second});
            EXPECT_TRUE(fSel.GraphObjects.empty());
        } else {
            EXPECT_FALSE(r.Changed());
            EXPECT_EQ(fSnapshots, 0);
            EXPECT_EQ(a.Layer(0).size(), 3u);
            // A refused press leaves the selection exactly as it was, including the duplicate
            // reference to the module.
            EXPECT_EQ(fSel.GraphObjects, selected);
        }
        // Whether or not removal happened, only the selected layer is touched.
        EXPECT_EQ(a.Layer(1).size(), 1u) << "other layers stay";
    }
}

TEST_F(EditOperationsTest, DelOfTextBoxesGoesWithTheAreaStep) {
    struct TCase {
        const char* Name;
        bool SelectArea;
        bool Laid;
        int Steps;
        size_t AreasLeft;
    };
    const std::vector<TCase> cases = {
        {"with an empty area", true, false, Step(TDeleteStep::Areas) | Step(TDeleteStep::Texts), 1},
        {"with a laid area", true, true, Step(TDeleteStep::Laying) | Step(TDeleteStep::Texts), 2},
        {"alone", false, false, Step(TDeleteStep::Texts), 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fPlan.ClearShapes();
        // The texts of the previous case are cleared explicitly before new ones are added.
        fPlan.TextList.clear();
        fSel.Clear();
        fSnapshots = 0;
        const std::vector<TShape*> areas = Areas(2);
        if (c.Laid) Lay(*areas[0]);
        for (const char* t : {"T1", "T2", "T3"})
            fPlan.TextList.push_back(Text(QString::fromLatin1(t)));
        const std::vector<TGraphicObject*> texts = Objects(fPlan.TextList);
        if (c.SelectArea) fSel.Shapes = {areas[0]};
        // T1 and T3 are selected, so only T2 must remain.
        fSel.Texts = {texts[0], texts[2]};

        const TDeleteResult r = Del();
        EXPECT_EQ(r.Steps, c.Steps);
        // Even when two stages run in one press, a single snapshot is taken.
        EXPECT_EQ(fSnapshots, 1);
        EXPECT_EQ(Objects(fPlan.TextList), std::vector<TGraphicObject*>{texts[1]});
        EXPECT_TRUE(fSel.Texts.empty());
        EXPECT_EQ(fPlan.Shapes().size(), c.AreasLeft);
    }
}

TEST_F(EditOperationsTest, DelOfFreeModulesLeavesEverythingElse) {
    std::vector<TShape*> areas = Areas(1);
    TShape& a = *areas[0];
    Lay(a);
    a.Layer(1).push_back(Module(&a, 0, 80));
    TGraphicObject* inLayer = a.Layer(1).back().get();
    // Modules with no shape go into the plan's common list; the second one is left unselected and
    // must survive.
    fPlan.CommonModulList.push_back(Module(nullptr, 300, 0));
    fPlan.CommonModulList.push_back(Module(nullptr, 300, 50));
    auto* free = static_cast<TGraphModule*>(fPlan.CommonModulList[0].get());
    TGraphicObject* other = fPlan.CommonModulList[1].get();
    fPlan.TextList.push_back(Text(QStringLiteral("T")));
    fSel.Shapes = {&a};
    fSel.Texts = {fPlan.TextList[0].get()};
    // The board of the free module is selected as a graph object as well as its module as a common
    // object; both references must be gone afterwards.
    fSel.GraphObjects = {free->ChildElements[0].get()};
    // CommonObjects also holds a module that lies in layer 1 of area a. Removing it leaves layer 1
    // with only the board Lay put there.
    fSel.CommonObjects = {free, inLayer};

    const TDeleteResult r = Del();
    // With free modules selected, only the FreeModules stage runs: the selected area, its laying
    // and the selected text stay.
    EXPECT_EQ(r.Steps, Step(TDeleteStep::FreeModules));
    EXPECT_EQ(fSnapshots, 1);
    EXPECT_EQ(Objects(fPlan.CommonModulList), std::vector<TGraphicObject*>{other});
    EXPECT_EQ(a.Layer(1).size(), 1u) << "the module left the layer of the first area";
    EXPECT_EQ(a.Layer(0).size(), 2u) << "the laying stays";
    EXPECT_EQ(fPlan.TextList.size(), 1u);
    EXPECT_TRUE(fSel.GraphObjects.empty());
    EXPECT_TRUE(fSel.CommonObjects.empty());
    EXPECT_EQ(fSel.Shapes, std::vector<TShape*>{&a});
}

TEST_F(EditOperationsTest, PressesThatChangeNothingTakeNoSnapshot) {
    std::vector<TShape*> areas = Areas(2);
    TShape& a = *areas[0];
    Lay(a);
    Batten(a);
    fPlan.TextList.push_back(Text(QStringLiteral("T")));
    const std::unique_ptr<TGraphText> foreign = Text(QStringLiteral("elsewhere"));
    // A pointer into area a's first group, used by cases that select it without a or with the
    // other area.
    const TVektor* batten = &a.VerlattungColl()[0].Vektoren[0];
    struct TCase {
        const char* Name;
        TPlanView View;
        int Layer;
        std::vector<TShape*> Shapes;
        std::vector<const TVektor*> Latten;
        std::vector<TGraphicObject*> Objects;
        std::vector<TGraphicObject*> Texts;
    };
    // Each case is a selection that Del must refuse or find empty. The edge-strip view, a layer
    // index the area lacks (it has only 0 and 1), and a text box not held by this plan all count.
    const std::vector<TCase> cases = {
        {"nothing selected", TPlanView::Overall, 0, {}, {}, {}, {}},
        {"battens without an area", TPlanView::Substructure, 0, {}, {batten}, {}, {}},
        {"battens of another area", TPlanView::Substructure, 0, {areas[1]}, {batten}, {}, {}},
        {"an area but no battens selected", TPlanView::Substructure, 0, {&a}, {}, {}, {}},
        {"a layer the area lacks", TPlanView::Layer, 5, {&a}, {}, {a.Layer(0)[0].get()}, {}},
        {"an area in the edge strip view", TPlanView::EdgeStrips, 0, {&a}, {}, {}, {}},
        {"a text box of another plan", TPlanView::Overall, 0, {}, {}, {}, {foreign.get()}},
    };
    // The plan is serialised once; since no case may change anything, each case compares against
    // the same bytes.
    const QByteArray before = PlanBytes(fPlan);
    fHost.RequirementCleared = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fState.View = c.View;
        fState.SelectedLayer = c.Layer;
        // Clear also empties the lists the case does not set, such as Vektors and CommonObjects.
        fSel.Clear();
        fSel.Shapes = c.Shapes;
        fSel.Latten = c.Latten;
        fSel.GraphObjects = c.Objects;
        fSel.Texts = c.Texts;
        // Reset per case so each case proves on its own that Modified is not set.
        fPlan.Modified = false;

        EXPECT_FALSE(Del().Changed());
        EXPECT_EQ(fSnapshots, 0);
        EXPECT_FALSE(fPlan.Modified);
        EXPECT_EQ(PlanBytes(fPlan), before);
    }
    // No case may notify the host.
    EXPECT_EQ(fHost.RequirementCleared, 0);
}

TEST_F(EditOperationsTest, SelectAllInTheLayerViewTakesOnlyTheSelectedLayer) {
    std::vector<TShape*> areas = Areas(2);
    Lay(*areas[0]);
    Lay(*areas[1]);
    TShape& a = *areas[0];
    fPlan.TextList.push_back(Text(QStringLiteral("T")));
    fPlan.CommonModulList.push_back(Module(nullptr, 300, 0));
    fState.View = TPlanView::Layer;
    // Both areas are laid, but only area a is selected and layer 1 is chosen. Select all must take
    // a's layer 1 and nothing from layer 0 or from the other area.
    fState.SelectedLayer = 1;
    fSel.Shapes = {&a};
    fSel.GraphObjects = {a.Layer(0)[0].get()};
    fSel.CommonObjects = {fPlan.CommonModulList[0].get()};
    fSel.Texts = {fPlan.TextList[0].get()};
    // A frame edge is selected beforehand and must be dropped, as must the common module and the
    // text.
    fSel.Vektors = {&a.GetFrame(0)};

    SelectAll(fPlan, fSel, fState);
    EXPECT_EQ(fSel.GraphObjects, Objects(a.Layer(1)));
    EXPECT_TRUE(fSel.CommonObjects.empty());
    EXPECT_TRUE(fSel.Texts.empty());
    EXPECT_TRUE(fSel.Vektors.empty());
    EXPECT_EQ(fSel.Shapes, std::vector<TShape*>{&a});
}

TEST_F(EditOperationsTest, SelectAllInTheOverallViewTakesAllAreasAndTextBoxes) {
    std::vector<TShape*> areas = Areas(3);
    Lay(*areas[1]);
    fPlan.TextList.push_back(Text(QStringLiteral("T1")));
    fPlan.TextList.push_back(Text(QStringLiteral("T2")));
    // A text in TextListUK must not be selected by select all in the overall view, only those in
    // TextList.
    fPlan.TextListUK.push_back(Text(QStringLiteral("UK")));
    fSel.Shapes = {areas[2]};
    // A board selected before must be dropped, since the overall view selects areas and texts
    // only.
    fSel.GraphObjects = {areas[1]->Layer(0)[0].get()};

    SelectAll(fPlan, fSel, fState);
    EXPECT_EQ(fSel.Shapes, areas);
    EXPECT_EQ(fSel.Texts, Objects(fPlan.TextList));
    EXPECT_TRUE(fSel.GraphObjects.empty());
}

TEST_F(EditOperationsTest, SelectAllInTheSubstructureViewTakesEveryBattenOfTheFirstArea) {
    std::vector<TShape*> areas = Areas(2);
    Batten(*areas[0]);
    Batten(*areas[1]);
    fState.View = TPlanView::Substructure;
    // areas[1] comes first in the selection, so its battens are taken and those of areas[0] are
    // not.
    fSel.Shapes = {areas[1], areas[0]};

    SelectAll(fPlan, fSel, fState);
    const TVektorColl& coll = areas[1]->VerlattungColl();
    EXPECT_EQ(fSel.Latten, (std::vector<const TVektor*>{&coll[0].Vektoren[0], &coll[0].Vektoren[1],
                                                        &coll[1].Vektoren[0]}));

    // Then Del removes them all, and their connectors with them.
    const TDeleteResult r = Del();
    EXPECT_EQ(r.Steps, Step(TDeleteStep::Battens));
    // Every batten is gone, but the groups remain, now empty.
    for (const TVektorGruppe& g : coll)
        EXPECT_TRUE(g.Vektoren.empty());
    EXPECT_TRUE(Connectors(*areas[1]).empty());
    // The connectors of the unselected area are untouched.
    EXPECT_EQ(Connectors(*areas[0]).size(), 2u);
}

} // namespace
