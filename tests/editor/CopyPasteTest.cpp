// Copy and paste: what the copy buffer holds per view, the clipboard texts, where pasted items
// land in each view, the refusals, repeated pastes and damaged buffers.

#include "editor/CopyPaste.h"

#include "editor/Selection.h"
#include "editor/ViewState.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include "support/PlanObjects.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Expected warning when a layer paste finds no single selected area with a valid layer, and also
// when boards are pasted outside any layer.
const QString kChooseLayer = QStringLiteral(
    "Wählen Sie zuerst Sie die Ebene, in die Sie die Paneele oder das Modul einzufügen wollen.");
// Expected warning when an area record is reached during a paste in the layer view.
const QString kAreaInLayer =
    QStringLiteral("Wechseln Sie in die Gesamtansicht um Flächen einzufügen.");
// Expected warning when a text box record is reached during a paste in the layer view.
const QString kTextInLayer =
    QStringLiteral("Wechseln Sie in die Gesamtansicht um Text einzufügen.");

// Builds the view state for a call. Layer defaults to 0; tests pass -1 or an index past the area's
// layers to model a missing or invalid layer.
TViewState InView(TPlanView View, int Layer = 0) {
    TViewState state;
    state.View = View;
    state.SelectedLayer = Layer;
    return state;
}

// A board from (x1, y1) along its length to (x2, y2).
std::unique_ptr<TGraphPaneel> Board(TShape* Area, TGraphicObject* Module, const QString& Nr,
                                    double x1, double y1, double x2, double y2) {
    // The second vector is the board's direction turned a quarter turn and scaled to 14.5. For
    // (10, 10) to (90, 10): length 80, w = 0.18125, giving (0, 14.5).
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double w = 14.5 / length;
    return std::make_unique<TGraphPaneel>(Area, Module, Nr, 1, TVektor(x1, y1, x2, y2),
                                          TVektor(0, 0, -(y2 - y1) * w, (x2 - x1) * w), QString(),
                                          0);
}

// A 120 by 40 box whose lower corner is at (x, y). The fixed text lets a paste be checked for
// carrying the text across.
std::unique_ptr<TGraphText> TextBox(double x, double y) {
    auto box = std::make_unique<TGraphText>();
    box->SetBox(x, y, x + 120, y + 40);
    box->Text = QStringLiteral("Terrasse Süd");
    return box;
}

// A free module: a square outline with two boards as its elements.
std::unique_ptr<TGraphModule> Module(double x, double y) {
    // Both parents are null, so the module belongs to no area. Only a pasted copy's parents are
    // checked later.
    auto module = std::make_unique<TGraphModule>(nullptr, nullptr, QStringLiteral("Pflanzkübel"));
    module->Origin = {x, y};
    // A unit step along x, so the source's direction is the one the copies must keep.
    module->DirVektor = TVektor(x, y, x + 1, y);
    // Four points give a 50 by 50 square from (x, y). It makes the module's extent, which
    // ExpectMovedBy compares.
    TElementDrawItem square = TGraphModule::CreateDrawItem(diPolygon, 4);
    square.Points = {{x, y}, {x + 50, y}, {x + 50, y + 50}, {x, y + 50}};
    module->DrawItemList.push_back(square);
    // Two boards at y and y + 20, each 50 long, whose parent object is the module itself. The copy
    // tests select a module through these elements.
    for (double dy : {0.0, 20.0})
        module->ChildElements.push_back(
            Board(nullptr, module.get(), QStringLiteral("D1"), x, y + dy, x + 50, y + dy));
    return module;
}

// Checks the vertex count first; ASSERT_EQ returns from this helper on a mismatch, so the loop
// never indexes past the shorter list. Each vertex must be shifted by d on both axes.
void ExpectOutlineMovedBy(const TShape& Copy, const TShape& Source, double d) {
    const auto& copy = Copy.Outline().vertex;
    const auto& source = Source.Outline().vertex;
    ASSERT_EQ(copy.size(), source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        EXPECT_DOUBLE_EQ(copy[i].x, source[i].x + d) << i;
        EXPECT_DOUBLE_EQ(copy[i].y, source[i].y + d) << i;
    }
}

// The copy is the source moved by (d, d): its extent shifted, its angle kept.
void ExpectMovedBy(const TGraphicObject& Copy, const TGraphicObject& Source, double d) {
    // Both x and y shift by the same d, so adding d to all four extent values holds whatever order
    // GetExtent fills them in.
    double c[4], s[4];
    Copy.GetExtent(c[0], c[1], c[2], c[3]);
    Source.GetExtent(s[0], s[1], s[2], s[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(c[i], s[i] + d) << i;
    EXPECT_DOUBLE_EQ(Copy.Direction(), Source.Direction());
}

// The copy buffer is expected to be the plain concatenation of each item's record. Results of
// CopySelection can then be compared byte for byte, and hand-built buffers fed to PasteCopyBuffer.
QByteArray Records(const std::vector<const TGraphicObject*>& Items) {
    QByteArray bytes;
    for (const TGraphicObject* o : Items)
        bytes += WrittenObject(*o);
    return bytes;
}

// Raw pointers in list order, for comparing against the selection's vectors.
std::vector<TGraphicObject*> Pointers(const TGraphicObjectList& List) {
    std::vector<TGraphicObject*> result;
    for (const auto& o : List)
        result.push_back(o.get());
    return result;
}

} // namespace

// The window's sequence: paste, update the areas, copy the selection again. Areas, text boxes
// and free modules each step (10, 10) further; the module, selected by one of its elements at
// first, is selected as a pasted free module afterwards and still copied along.
TEST(CopyPasteRepeat, EveryPasteLandsTenFurtherThanTheLast) {
    TPlanDocument plan;
    plan.AddShape(RectangleArea(0, 0, 200, 100));
    plan.AddShape(RectangleArea(300, 0, 400, 150));
    // The shapes are updated before the first copy, as the window does after each paste below.
    plan.UpdateShapes();
    plan.TextList.push_back(TextBox(500, 500));
    plan.CommonModulList.push_back(Module(700, 100));
    const auto& module = static_cast<const TGraphModule&>(*plan.CommonModulList[0]);

    TSelection selection;
    selection.Shapes = {plan.Shapes()[0].get(), plan.Shapes()[1].get()};
    selection.Texts = {plan.TextList[0].get()};
    // Only the module's second element is selected, not the module. The copy must still write the
    // whole module.
    selection.GraphObjects = {module.ChildElements[1].get()};
    const TViewState overall = InView(TPlanView::Overall);

    QByteArray buffer = CopySelection(selection, overall);
    for (int paste = 1; paste <= 3; ++paste) {
        // Each paste places the buffer's items 10 further than they were written. Because the
        // buffer is recopied from the pasted selection, offsets add up to 10, 20 and 30.
        const TPasteResult result = PasteCopyBuffer(buffer, plan, selection, overall);
        ASSERT_TRUE(result.Warning.isEmpty()) << result.Warning.toStdString();
        ASSERT_TRUE(result.Changed);
        ASSERT_TRUE(result.AreasAdded);
        plan.UpdateShapes();
        // A selection holding only text boxes is not recopied here, matching the window. In this
        // test shapes are always selected after a paste, so the buffer is recopied every time.
        if (!selection.Shapes.empty() || !selection.GraphObjects.empty() ||
            !selection.CommonObjects.empty())
            buffer = CopySelection(selection, overall);
    }

    // Two sources plus two copies per paste gives 2 + 3 × 2 = 8 shapes; texts and modules each get
    // 1 + 3.
    ASSERT_EQ(plan.Shapes().size(), 8u);
    ASSERT_EQ(plan.TextList.size(), 4u);
    ASSERT_EQ(plan.CommonModulList.size(), 4u);
    for (int paste = 1; paste <= 3; ++paste) {
        SCOPED_TRACE(paste);
        const double d = 10.0 * paste;
        for (size_t i = 0; i < 2; ++i)
            ExpectOutlineMovedBy(*plan.Shapes()[2 * paste + i], *plan.Shapes()[i], d);
        ExpectMovedBy(*plan.TextList[paste], *plan.TextList[0], d);
        // dynamic_cast to a reference throws if the pasted entry is not a module.
        const auto& copy = dynamic_cast<const TGraphModule&>(*plan.CommonModulList[paste]);
        ExpectMovedBy(copy, module, d);
        ASSERT_EQ(copy.ChildElements.size(), 2u);
        ExpectMovedBy(*copy.ChildElements[1], *module.ChildElements[1], d);
        // The copied element must point at the copied module, not at the source it was written
        // from.
        EXPECT_EQ(copy.ChildElements[1]->ParentGraphObject, &copy);
    }
    EXPECT_TRUE(plan.Modified);
    // The last copies are selected, each in its list.
    EXPECT_EQ(selection.Shapes,
              (std::vector<TShape*>{plan.Shapes()[6].get(), plan.Shapes()[7].get()}));
    EXPECT_EQ(selection.Texts, std::vector<TGraphicObject*>{plan.TextList[3].get()});
    EXPECT_EQ(selection.CommonObjects, std::vector<TGraphicObject*>{plan.CommonModulList[3].get()});
    EXPECT_TRUE(selection.GraphObjects.empty());
}

TEST(CopyPasteClipboard, ContoursRelativeToTheCommonExtentWithDecimalPoints) {
    struct TCase {
        const char* name;
        bool withTriangle;
        QString expected;
    };
    // Contours are written relative to the lower corner of all selected outlines' common extent,
    // with OR at the extent's centre. In the second case the extent is x 50 to 400 and y 0 to 150.
    // That moves the rectangle to 0, 50 and the triangle's apex to 300.25, 75, with the centre at
    // 175, 75. The triangle's colour bytes 0x11, 0x22, 0x33 appear in reverse order.
    const TCase cases[] = {
        {"one rectangle", false,
         QStringLiteral("[contour]\n"
                        "\n"
                        "OR:100.00, 50.00                                ; Ursprung, Zentrum\n"
                        "PC:$00000000\n"
                        "BC:$00fafffa\n"
                        "PO:4; 0.00, 0.00; 200.00, 0.00; 200.00, 100.00; 0.00, 100.00\n")},
        {"rectangle and triangle", true,
         QStringLiteral("[contour]\n"
                        "\n"
                        "OR:175.00, 75.00                                ; Ursprung, Zentrum\n"
                        "PC:$00000000\n"
                        "BC:$00fafffa\n"
                        "PO:4; 0.00, 50.00; 200.00, 50.00; 200.00, 150.00; 0.00, 150.00\n"
                        "PC:$00000000\n"
                        "BC:$00332211\n"
                        "PO:3; 250.00, 0.00; 350.00, 0.00; 300.25, 75.00\n")},
    };
    // A comma locale must not reach the text.
    const QLocale previous;
    // A German locale would format decimals with a comma. Setting it as default checks that the
    // text still uses points.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto rectangle = RectangleArea(50, 50, 250, 150);
        auto triangle = std::make_unique<TShape>();
        // The triangle is not in any plan; the clipboard text reads only the selection.
        triangle->SetOutline({{300, 0}, {400, 0}, {350.25, 75}});
        triangle->SetColor(RGBColor(0x11, 0x22, 0x33));
        TSelection selection;
        selection.Shapes = {rectangle.get()};
        if (c.withTriangle) selection.Shapes.push_back(triangle.get());
        EXPECT_EQ(SelectionClipboardText(selection, InView(TPlanView::Overall)).toStdString(),
                  c.expected.toStdString());
    }
    // Restores the default locale captured before the change, so later tests format as before. No
    // ASSERT precedes this, so it always runs.
    QLocale::setDefault(previous);
}

TEST(CopyPasteClipboard, LayerViewListsTheSelectedObjectsFromTheFirst) {
    // AddLayer gives the area a second layer; it is numbered 2 in the text below.
    auto area = RectangleArea(0, 0, 1000, 1000);
    area->AddLayer();
    area->Layer(1).push_back(
        Board(area.get(), nullptr, QStringLiteral("D1"), 100.25, 40, 500.25, 40));
    area->Layer(1).push_back(
        Board(area.get(), nullptr, QStringLiteral("D2"), 80.5, 250, 80.5, 650));
    TSelection selection;
    selection.Shapes = {area.get()};
    selection.GraphObjects = Pointers(area->Layer(1));

    // Positions are relative to the first selected board's start (100.25, 40). D2 starts at (80.5,
    // 250), giving x = -19.75 and y = 210. Its r is 90 because it runs along y.
    EXPECT_EQ(SelectionClipboardText(selection, InView(TPlanView::Layer, 1)).toStdString(),
              "AnzahlArtikel=2\nLattenabstand=0\nVerlattung=QUERSTIRN\n\n"
              "[Layer2]\ndx=0.0\ndy=0.0\n\n"
              "\n[Artikel1]\nNr=D1\nLayer=2\nx=0.000\ny=0.000\nr=0.000\n"
              "\n[Artikel2]\nNr=D2\nLayer=2\nx=-19.750\ny=210.000\nr=90.000\n");

    // No text where the view has no text form, or nothing of its kind is selected.
    for (TPlanView view : {TPlanView::Substructure, TPlanView::EdgeStrips})
        EXPECT_TRUE(SelectionClipboardText(selection, InView(view)).isEmpty());
    // Without an area the overall view has nothing to write, even though boards are still
    // selected.
    selection.Shapes.clear();
    EXPECT_TRUE(SelectionClipboardText(selection, InView(TPlanView::Overall)).isEmpty());
    // The layer view is checked only once the boards are cleared too, so its text depends on the
    // selected objects.
    selection.GraphObjects.clear();
    EXPECT_TRUE(SelectionClipboardText(selection, InView(TPlanView::Layer, 1)).isEmpty());
}

// Each view writes its own kinds, in a fixed order of kinds, and a module once however many of
// its elements are selected.
TEST(CopyPasteCopy, WritesTheViewsItemsInOrderAndEachRootOnce) {
    TPlanDocument plan;
    plan.AddShape(RectangleArea(0, 0, 200, 100));
    TShape& area = *plan.Shapes()[0];
    plan.TextList.push_back(TextBox(500, 500));
    plan.CommonModulList.push_back(Module(700, 100));
    auto& freeModule = static_cast<TGraphModule&>(*plan.CommonModulList[0]);
    // A module laid in the area's first layer, next to a plain board. It tests that elements of a
    // laid module also collapse to their module.
    area.Layer(0).push_back(Module(20, 20));
    auto& laid = static_cast<TGraphModule&>(*area.Layer(0)[0]);
    // Ties the laid module to the area, unlike the free module whose parent shape stays null.
    laid.SetParentShape(&area);
    area.Layer(0).push_back(Board(&area, nullptr, QStringLiteral("D1"), 0, 80, 200, 80));
    TGraphicObject* board = area.Layer(0)[1].get();
    TGraphicObject* text = plan.TextList[0].get();
    TGraphicObject* element0 = freeModule.ChildElements[0].get();
    TGraphicObject* element1 = freeModule.ChildElements[1].get();

    struct TCase {
        const char* name;
        TPlanView view;
        std::vector<TShape*> shapes;
        std::vector<TGraphicObject*> objects;
        std::vector<TGraphicObject*> commonObjects;
        std::vector<TGraphicObject*> texts;
        std::vector<const TGraphicObject*> written;
    };
    // Roots are written in the order their first selected item appears. In the layer case
    // {element, board, element} gives {laid module, board}. A module also listed in CommonObjects
    // is still written once.
    const TCase cases[] = {
        {"overall: elements and module of one free module",
         TPlanView::Overall,
         {},
         {element0, element1},
         {&freeModule},
         {},
         {&freeModule}},
        {"overall: modules after texts after areas",
         TPlanView::Overall,
         {&area},
         {element1},
         {},
         {text},
         {&area, text, &freeModule}},
        {"layer: two elements of a laid module and a board",
         TPlanView::Layer,
         {&area},
         {laid.ChildElements[0].get(), board, laid.ChildElements[1].get()},
         {},
         {},
         {&laid, board}},
        {"substructure: only the text boxes",
         TPlanView::Substructure,
         {&area},
         {},
         {},
         {text},
         {text}},
        {"edge strips: nothing", TPlanView::EdgeStrips, {&area}, {}, {}, {text}, {}},
    };
    // Each case builds a fresh selection over the same plan; CopySelection only reads it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSelection selection;
        selection.Shapes = c.shapes;
        selection.GraphObjects = c.objects;
        selection.CommonObjects = c.commonObjects;
        selection.Texts = c.texts;
        EXPECT_EQ(CopySelection(selection, InView(c.view)), Records(c.written));
    }
}

TEST(CopyPasteLayer, PastesIntoTheSelectedLayerUntilAnAreaOrTextBox) {
    // The source board belongs to a different area. A pasted copy must be reparented to the
    // target.
    auto sourceArea = RectangleArea(0, 0, 100, 100);
    auto board = Board(sourceArea.get(), nullptr, QStringLiteral("D1"), 10, 10, 90, 10);
    auto module = Module(30, 30);
    // An area record, whose presence stops a layer paste.
    auto area = RectangleArea(1000, 1000, 1200, 1100);
    auto text = TextBox(5, 5);

    struct TCase {
        const char* name;
        std::vector<const TGraphicObject*> buffer;
        QString warning;
        size_t placed;
    };
    // Pasting stops at the first area or text box. Items before it stay placed and nothing after
    // it is placed, even another board. So "text box first" places none.
    const TCase cases[] = {
        {"board and module", {board.get(), module.get()}, QString(), 2},
        {"area after two items",
         {board.get(), module.get(), area.get(), board.get()},
         kAreaInLayer,
         2},
        {"text box after a board", {board.get(), text.get(), board.get()}, kTextInLayer, 1},
        {"text box first", {text.get(), board.get()}, kTextInLayer, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPlanDocument plan;
        plan.AddShape(RectangleArea(0, 0, 500, 500));
        plan.UpdateShapes();
        // Cleared after setup, so the Modified check reflects only the paste.
        plan.Modified = false;
        TShape& target = *plan.Shapes()[0];
        target.AddLayer();
        // An existing selected board in layer 1. Pasted items are appended after it, and the
        // selection is replaced by them.
        target.Layer(1).push_back(Board(&target, nullptr, QStringLiteral("D9"), 0, 0, 100, 0));
        TGraphicObject* before = target.Layer(1)[0].get();
        TSelection selection;
        selection.Shapes = {&target};
        selection.GraphObjects = {before};

        const TPasteResult result =
            PasteCopyBuffer(Records(c.buffer), plan, selection, InView(TPlanView::Layer, 1));

        EXPECT_EQ(result.Warning, c.warning);
        EXPECT_EQ(result.Changed, c.placed > 0);
        EXPECT_EQ(plan.Modified, c.placed > 0);
        EXPECT_FALSE(result.AreasAdded);
        EXPECT_EQ(plan.Shapes().size(), 1u);
        EXPECT_TRUE(plan.TextList.empty());
        EXPECT_TRUE(target.Layer(0).empty());
        // The target layer keeps its old board at index 0 and gains exactly the placed items.
        ASSERT_EQ(target.Layer(1).size(), 1 + c.placed);
        EXPECT_EQ(target.Layer(1)[0].get(), before);
        // The selected objects are the pasted ones.
        std::vector<TGraphicObject*> pasted = Pointers(target.Layer(1));
        pasted.erase(pasted.begin());
        EXPECT_EQ(selection.GraphObjects, pasted);
        EXPECT_EQ(selection.Shapes, std::vector<TShape*>{&target});
        for (size_t i = 0; i < c.placed; ++i) {
            // Placed items are a prefix of the buffer, so pasted[i] pairs with buffer item i,
            // moved by 10 on both axes.
            ExpectMovedBy(*pasted[i], *c.buffer[i], 10);
            EXPECT_EQ(pasted[i]->ParentShape, &target);
            if (const auto* m = dynamic_cast<const TGraphModule*>(pasted[i]))
                for (const auto& element : m->ChildElements) {
                    EXPECT_EQ(element->ParentShape, &target);
                    EXPECT_EQ(element->ParentGraphObject, m);
                }
        }
    }
}

// Shift+Insert skips the menu's rules: without a layer to paste into nothing changes. An empty
// buffer changes nothing either, and has nothing to warn about.
TEST(CopyPasteLayer, WithoutTargetOrContentNothingChanges) {
    // The board's source area only has to exist while its record is written.
    auto source = RectangleArea(0, 0, 100, 100);
    const QByteArray boardRecord =
        WrittenObject(*Board(source.get(), nullptr, QStringLiteral("D1"), 10, 10, 90, 10));

    struct TCase {
        const char* name;
        TPlanView view;
        int selectedAreas;
        int layer;
        bool emptyBuffer;
        QString warning;
    };
    // The area with layers has indices 0 and 1, so layer 2 and layer -1 are both invalid. An empty
    // buffer returns before any target check, so it warns about nothing.
    const TCase cases[] = {
        {"no selected area", TPlanView::Layer, 0, 0, false, kChooseLayer},
        {"two selected areas", TPlanView::Layer, 2, 0, false, kChooseLayer},
        {"no selected layer", TPlanView::Layer, 1, -1, false, kChooseLayer},
        {"layer beyond the area's", TPlanView::Layer, 1, 2, false, kChooseLayer},
        {"empty buffer without area", TPlanView::Layer, 0, 0, true, QString()},
        {"empty buffer in the overall view", TPlanView::Overall, 1, 0, true, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPlanDocument plan;
        plan.AddShape(RectangleArea(0, 0, 500, 500));
        plan.AddShape(RectangleArea(600, 0, 900, 500));
        plan.UpdateShapes();
        // Only the first area gains a layer and a board. The board stays selected in every case,
        // so an unchanged selection can be checked.
        plan.Shapes()[0]->AddLayer();
        plan.Shapes()[0]->Layer(0).push_back(
            Board(plan.Shapes()[0].get(), nullptr, QStringLiteral("D9"), 0, 0, 100, 0));
        plan.Modified = false;
        TSelection selection;
        for (int i = 0; i < c.selectedAreas; ++i)
            selection.Shapes.push_back(plan.Shapes()[static_cast<size_t>(i)].get());
        selection.GraphObjects = {plan.Shapes()[0]->Layer(0)[0].get()};
        // Snapshots of the selection and of the plan's written bytes. After a refused paste both
        // must match exactly, not just in counts.
        const TSelection before = selection;
        const QByteArray planBefore = PlanBytes(plan);

        const TPasteResult result = PasteCopyBuffer(c.emptyBuffer ? QByteArray() : boardRecord,
                                                    plan, selection, InView(c.view, c.layer));

        EXPECT_EQ(result.Warning, c.warning);
        EXPECT_FALSE(result.Changed);
        EXPECT_FALSE(result.AreasAdded);
        EXPECT_FALSE(plan.Modified);
        EXPECT_EQ(PlanBytes(plan), planBefore);
        EXPECT_EQ(selection.Shapes, before.Shapes);
        EXPECT_EQ(selection.GraphObjects, before.GraphObjects);
    }
}

TEST(CopyPastePlan, TextBoxesAndModulesLandInTheViewsListsAndSelection) {
    const auto text = TextBox(50, 60);
    const auto module = Module(300, 40);
    const QByteArray buffer = Records({text.get(), module.get()});

    for (TPlanView view : {TPlanView::Overall, TPlanView::Substructure}) {
        SCOPED_TRACE(static_cast<int>(view));
        TPlanDocument plan;
        plan.AddShape(RectangleArea(0, 0, 500, 500));
        TSelection selection;
        selection.Shapes = {plan.Shapes()[0].get()};

        const TPasteResult result = PasteCopyBuffer(buffer, plan, selection, InView(view));

        EXPECT_TRUE(result.Warning.isEmpty());
        EXPECT_TRUE(result.Changed);
        EXPECT_FALSE(result.AreasAdded);
        // The overall view pastes text boxes into TextList, the substructure view into TextListUK.
        // Modules go to CommonModulList in both.
        const TGraphicObjectList& texts =
            view == TPlanView::Overall ? plan.TextList : plan.TextListUK;
        const TGraphicObjectList& otherTexts =
            view == TPlanView::Overall ? plan.TextListUK : plan.TextList;
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(otherTexts.empty());
        ASSERT_EQ(plan.CommonModulList.size(), 1u);
        ExpectMovedBy(*texts[0], *text, 10);
        EXPECT_EQ(dynamic_cast<const TGraphText&>(*texts[0]).Text, text->Text);
        ExpectMovedBy(*plan.CommonModulList[0], *module, 10);
        // A module pasted outside the layer view gets no parent shape.
        EXPECT_EQ(plan.CommonModulList[0]->ParentShape, nullptr);
        // The selection holds the pasted items only.
        EXPECT_TRUE(selection.Shapes.empty());
        EXPECT_EQ(selection.Texts, std::vector<TGraphicObject*>{texts[0].get()});
        EXPECT_EQ(selection.CommonObjects,
                  std::vector<TGraphicObject*>{plan.CommonModulList[0].get()});
        EXPECT_TRUE(selection.GraphObjects.empty());
    }
}

// Boards copied in the layer view belong into a layer: as free objects the plan file would
// store them among the modules and could not read itself back.
TEST(CopyPastePlan, BoardsOutsideALayerAreRefused) {
    auto source = RectangleArea(0, 0, 100, 100);
    const auto text = TextBox(50, 60);
    const auto board = Board(source.get(), nullptr, QStringLiteral("D1"), 10, 10, 90, 10);
    const auto module = Module(300, 40);
    TPlanDocument plan;
    TSelection selection;

    // The plan has no areas. The text box is placed, the board is refused with the layer warning,
    // and the module after it is not placed.
    const TPasteResult result = PasteCopyBuffer(Records({text.get(), board.get(), module.get()}),
                                                plan, selection, InView(TPlanView::Overall));

    EXPECT_EQ(result.Warning, kChooseLayer);
    // Changed is true because the text box was placed before the refusal.
    EXPECT_TRUE(result.Changed);
    EXPECT_EQ(plan.TextList.size(), 1u);
    EXPECT_TRUE(plan.CommonModulList.empty());
    // Reading the written plan back must not throw; a board among the modules would make that read
    // fail.
    EXPECT_NO_THROW(ReadPlan(PlanBytes(plan)));
}

// A buffer cut anywhere: the items complete before the cut are pasted, nothing else, and no
// warning speaks of layers.
TEST(CopyPasteDamaged, TruncatedBufferKeepsTheCompleteItems) {
    auto area = RectangleArea(0, 0, 200, 100);
    const auto text = TextBox(50, 60);
    const auto module = Module(300, 40);
    const QByteArray areaRecord = WrittenObject(*area);
    const QByteArray textRecord = WrittenObject(*text);
    const QByteArray buffer = areaRecord + textRecord + WrittenObject(*module);

    // Cuts run from one byte up to one short of the whole buffer. The module record is never
    // complete, so no module may appear.
    for (qsizetype cut = 1; cut < buffer.size(); ++cut) {
        SCOPED_TRACE(cut);
        TPlanDocument plan;
        TSelection selection;
        const TPasteResult result =
            PasteCopyBuffer(buffer.left(cut), plan, selection, InView(TPlanView::Overall));
        // The area counts as complete once the cut reaches its record's end. The text needs both
        // records. Cuts inside a record keep what precedes it.
        const bool areaComplete = cut >= areaRecord.size();
        const bool textComplete = cut >= areaRecord.size() + textRecord.size();
        // Truncation produces no warning in the overall view, even where it breaks off mid-record.
        EXPECT_TRUE(result.Warning.isEmpty());
        EXPECT_EQ(plan.Shapes().size(), areaComplete ? 1u : 0u);
        EXPECT_EQ(plan.TextList.size(), textComplete ? 1u : 0u);
        EXPECT_TRUE(plan.CommonModulList.empty());
        // Every placed item is selected and nothing else, so selection counts follow the plan's
        // counts.
        EXPECT_EQ(selection.Shapes.size(), plan.Shapes().size());
        EXPECT_EQ(selection.Texts.size(), plan.TextList.size());
        // A complete area is pasted 10 further on both axes, as in an undamaged paste.
        if (areaComplete) ExpectOutlineMovedBy(*plan.Shapes()[0], *area, 10);
    }
}
