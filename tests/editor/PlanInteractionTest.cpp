// The mouse and the keys on a plan window, driven through its viewport: drawing rectangles and
// free areas with snapping, refusing crossing segments, laying by a clicked edge, moving and
// turning with the keys, copy and paste, staged delete, and undo and redo through the one
// commit.

#include "editor/PlanInteraction.h"
#include "editor/CoordinateDialogs.h"
#include "editor/PlanWindow.h"
#include "support/OwnHome.h"

#include "support/Areas.h"
#include "support/BoardWindow.h"
#include "support/ViewportInput.h"

#include "catalogue/Paneele.h"
#include "laying/LayingContext.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Returns the outline's vertices in outline order; the expected lists in the tests depend on that
// order. A dragged rectangle, for example, begins at its start corner.
std::vector<QPointF> Vertices(const TShape& Shape) {
    std::vector<QPointF> result;
    for (const Tgpc_vertex& v : Shape.Outline().vertex)
        result.emplace_back(v.x, v.y);
    return result;
}

} // namespace

class PlanInteractionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TEngineContext> fContext;
    // These three are handed to MakeBoardWindow, which fills fContext and fWindow for each test.
    TViewFlags fFlags;
    TEditorSession fSession;
    std::unique_ptr<TPlanWindow> fWindow;

    // Mouse events go to the surface's viewport, not to the surface, as they would for a real
    // pointer.
    QWidget* Viewport() const { return fWindow->Surface()->viewport(); }
    TPlanDocument& Plan() const { return fWindow->Plan(); }

    // At 100 % and unscrolled, a pixel is a model unit.
    void Mouse(QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Buttons,
               Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        // At the zoom and scroll that init sets, At is both the viewport pixel and the model
        // point.
        SendMouse(*Viewport(), Type, At, Button, Buttons, Modifiers);
    }
    void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        // Drag is a single left-button gesture from From to To, with the modifiers held
        // throughout.
        SendDrag(*Viewport(), From, To, Modifiers);
    }
    void Click(QPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        // The release carries NoButton as the held buttons, since the left button is up once it is
        // released.
        Mouse(QEvent::MouseButtonPress, At, Qt::LeftButton, Qt::LeftButton, Modifiers);
        Mouse(QEvent::MouseButtonRelease, At, Qt::LeftButton, Qt::NoButton, Modifiers);
    }
    void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        // Keys go to the surface widget; some tests give it focus before pressing.
        SendKey(*fWindow->Surface(), Key, Modifiers);
    }
    // Every selected item is one the plan holds.
    QString SelectionProblem() const {
        // Returns an empty string when every check passes, otherwise the kind of the first item
        // found outside the plan. The random test prints that kind with its step.
        const TSelection& selection = fWindow->Selection();
        const TPlanDocument& plan = Plan();
        // Membership is decided by pointer identity alone.
        const auto holds = [](const TGraphicObjectList& List, const TGraphicObject* Item) {
            for (const auto& object : List)
                if (object.get() == Item) return true;
            return false;
        };
        // An item counts as held if it lies in any of the three plan lists or in any layer of any
        // area. For a board inside a module, the layer holds the module, so its parent is looked
        // up as well as the item itself.
        const auto inPlan = [&](const TGraphicObject* Item) {
            if (holds(plan.TextList, Item) || holds(plan.TextListUK, Item) ||
                holds(plan.CommonModulList, Item))
                return true;
            for (const auto& shape : plan.Shapes())
                for (const TGraphicObjectList& layer : shape->Layers())
                    if (holds(layer, Item->ParentGraphObject ? Item->ParentGraphObject : Item) ||
                        holds(layer, Item))
                        return true;
            return false;
        };
        // Each selected area must be one of the plan's own shapes.
        for (const TShape* shape : selection.Shapes) {
            bool found = false;
            for (const auto& own : plan.Shapes())
                found = found || own.get() == shape;
            if (!found) return QStringLiteral("area");
        }
        // GraphObjects and CommonObjects are both reported as object; only Texts has its own
        // label.
        for (const auto* list :
             {&selection.GraphObjects, &selection.CommonObjects, &selection.Texts})
            for (const TGraphicObject* item : *list)
                if (!inPlan(item))
                    return list == &selection.Texts ? QStringLiteral("text")
                                                    : QStringLiteral("object");
        // A selected batten must belong to one of the selected areas, not merely to any area of
        // the plan.
        for (const TVektor* batten : selection.Latten) {
            bool found = false;
            for (const TShape* shape : selection.Shapes)
                for (const TVektorGruppe& group : shape->VerlattungColl())
                    for (const TVektor& v : group.Vektoren)
                        found = found || &v == batten;
            if (!found) return QStringLiteral("batten");
        }
        // Selected edges may belong to any area's frame.
        for (const TVektor* edge : selection.Vektors) {
            bool found = false;
            for (const auto& shape : plan.Shapes())
                for (const TVektor& v : shape->VFrame())
                    found = found || &v == edge;
            if (!found) return QStringLiteral("edge");
        }
        // A text being edited must also still be in the plan; no text being edited passes.
        const TGraphicObject* edited = fWindow->Interaction().EditText();
        return !edited || inPlan(edited) ? QString() : QStringLiteral("edited text");
    }
    // Adds a W by H rectangle with its corner at (X, Y), computes the outlines and clears the
    // selection, so each test starts with nothing selected. The shape is added to the plan
    // directly, so this takes no undo step.
    TShape& AddArea(double X, double Y, double W, double H) {
        Plan().AddShape(RectangleArea(X, Y, X + W, Y + H));
        Plan().UpdateShapes();
        fWindow->Selection().Clear();
        return *Plan().Shapes().back();
    }

private slots:
    void init() {
        QVERIFY(MakeBoardWindow(fContext, fFlags, fSession, fWindow));
        // Scrolled to the world's origin: a pixel is a model unit.
        fWindow->Surface()->horizontalScrollBar()->setValue(0);
        fWindow->Surface()->verticalScrollBar()->setValue(0);
    }
    void cleanup() {
        // The window is destroyed before the context it was built with.
        fWindow.reset();
        fContext.reset();
    }

    void rectangleByDrag() {
        fWindow->Interaction().StartTool(TPrgMode::prRect);
        QCOMPARE(fSession.Mode, TPrgMode::prRect);
        QVERIFY(fWindow->Interaction().CoordinateDialog() != nullptr);
        QCOMPARE(fWindow->Interaction().CoordinateDialog()->Kind(),
                 TCoordinateDialogKind::Rectangle);
        // Too small a rectangle only moves the start point.
        Drag({100, 100}, {104, 140});
        QVERIFY(Plan().Shapes().empty());
        // The too-small drag ended at (104, 140), which becomes the start the next drag begins
        // from.
        QCOMPARE(fWindow->Interaction().DrawingTool().Start(), std::optional<QPointF>({104, 140}));
        Drag({104, 140}, {400, 300});
        QCOMPARE(Plan().Shapes().size(), size_t(1));
        QCOMPARE(Vertices(*Plan().Shapes()[0]),
                 (std::vector<QPointF>{{104, 140}, {400, 140}, {400, 300}, {104, 300}}));
        QCOMPARE(fWindow->Selection().Shapes, std::vector<TShape*>{Plan().Shapes()[0].get()});
        QCOMPARE(fSession.Mode, TPrgMode::Nothing);
        QVERIFY(fWindow->Interaction().CoordinateDialog() == nullptr);
        QVERIFY(Plan().Modified);
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Fläche zeichnen"));
        // A selected rectangle gets one grab handle per edge.
        QCOMPARE(fWindow->Interaction().GrabHandles().size(), size_t(4));
    }

    // Laying the plan's areas again after an area was drawn is part of the drawing's step.
    void oneGestureIsOneStepAlsoWhenTheAreasAreLaidAgain() {
        TShape& laid = AddArea(100, 100, 400, 300);
        fWindow->Selection().Shapes = {&laid};
        fWindow->SetView(TPlanView::Layer, 0);
        fWindow->Interaction().StartTool(TPrgMode::PointP);
        // A press just inside the left edge lays the area parallel to it, which takes undo steps
        // of its own.
        Click({102, 250});
        QVERIFY(!laid.Layer(0).empty());
        fWindow->SetView(TPlanView::Overall);
        // Counting starts after the laying, so only the drawing's steps are measured.
        const int steps = fWindow->UndoHistory().UndoCount();
        fWindow->Interaction().StartTool(TPrgMode::prRect);
        Drag({600, 100}, {800, 300});
        QCOMPARE(Plan().Shapes().size(), size_t(2));
        // Drawing the second area adds only one step, although the plan's areas are laid again as
        // part of it.
        QCOMPARE(fWindow->UndoHistory().UndoCount(), steps + 1);
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Fläche zeichnen"));
        // The click selects the new area so that the Right key moves it, adding a second step.
        Click({700, 200});
        Key(Qt::Key_Right);
        QCOMPARE(fWindow->UndoHistory().UndoCount(), steps + 2);
        // The two undos take back the move and the drawing; the first area must still be laid
        // afterwards.
        fWindow->Undo();
        fWindow->Undo();
        QCOMPARE(Plan().Shapes().size(), size_t(1));
        QVERIFY(!Plan().Shapes()[0]->Layer(0).empty());
    }

    void rectangleFromTheDialogIsCentredInTheVisiblePart() {
        fWindow->Interaction().StartTool(TPrgMode::prRect);
        fWindow->Interaction().AddRectangle(QSizeF(200, 100), false);
        QCOMPARE(Plan().Shapes().size(), size_t(1));
        const QRect visible = fWindow->Surface()->VisibleModelRect();
        // The rectangle is centred in the visible model rectangle: its first corner is the centre
        // minus half of 200 by 100, truncated.
        const QPointF first = Vertices(*Plan().Shapes()[0]).front();
        QCOMPARE(first, QPointF(std::trunc(visible.center().x() - 100.0),
                                std::trunc(visible.center().y() - 50.0)));
        // Larger than the visible part: kept inside the world all the same.
        fWindow->Interaction().StartTool(TPrgMode::prRect);
        fWindow->Interaction().AddRectangle(QSizeF(2000, 2000), false);
        // A rectangle of 2000 by 2000 does not fit the visible part, yet no vertex may go below 0.
        for (const QPointF& v : Vertices(*Plan().Shapes()[1]))
            QVERIFY(v.x() >= 0 && v.y() >= 0);
    }

    void freePolygonWithSnappingClosesAtTheFirstVertex() {
        // This area supplies the corner (300, 200) that the polygon's first press snaps to.
        AddArea(100, 100, 200, 100);
        fWindow->Interaction().StartTool(TPrgMode::prPoly);
        // Starts on the snapped corner (300, 200); axis-parallel without Shift.
        Drag({302, 198}, {500, 203});
        const TShape* drawing = fWindow->Interaction().DrawingTool().Area();
        QVERIFY(drawing != nullptr);
        // The end (500, 203) is made axis-parallel, so the segment ends at (500, 200).
        QCOMPARE(Vertices(*drawing), (std::vector<QPointF>{{300, 200}, {500, 200}}));
        QCOMPARE(fWindow->Interaction().CoordinateDialog()->Kind(), TCoordinateDialogKind::Segment);
        Drag({500, 200}, {500, 400});
        // With Shift a free segment, ending within the closing window of the first vertex.
        Drag({500, 400}, {304, 203}, Qt::ShiftModifier);
        // The polygon closed on the Shift drag and became the second shape; the closing point is
        // not stored as a fourth vertex.
        QCOMPARE(Plan().Shapes().size(), size_t(2));
        QCOMPARE(Vertices(*Plan().Shapes()[1]),
                 (std::vector<QPointF>{{300, 200}, {500, 200}, {500, 400}}));
        QCOMPARE(fSession.Mode, TPrgMode::Nothing);
        QVERIFY(fWindow->Interaction().DrawingTool().Area() == nullptr);
    }

    void crossingSegmentIsRefusedWithTheRedStatusText() {
        // Each signal carries the text in argument 1 and the red flag in argument 2.
        QSignalSpy status(fWindow.get(), &TPlanWindow::StatusTextRequested);
        fWindow->Interaction().StartTool(TPrgMode::prPoly);
        Drag({100, 100}, {300, 100});
        Drag({300, 100}, {300, 300});
        Drag({300, 300}, {200, 300});
        const auto before = Vertices(*fWindow->Interaction().DrawingTool().Area());
        // From (200, 300) up to (200, 50), this segment crosses the first segment at (200, 100),
        // so it is refused and the vertices stay as before.
        Drag({200, 300}, {200, 50});
        QCOMPARE(Vertices(*fWindow->Interaction().DrawingTool().Area()), before);
        bool red = false;
        for (const QList<QVariant>& args : status)
            if (args[1].toString() ==
                    QStringLiteral(" Linien dürfen sich nicht selbst schneiden !") &&
                args[2].toBool())
                red = true;
        QVERIFY(red);
        // The error stays for 20 mouse moves; hints meanwhile do not replace it.
        QCOMPARE(fWindow->Interaction().ErrorMovesLeft(), 20);
        status.clear();
        // The 20 moves count down from 20; after 19 one is left, and no status text was sent while
        // the error stood.
        for (int i = 0; i < 19; ++i)
            Mouse(QEvent::MouseMove, {400 + i, 400}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(fWindow->Interaction().ErrorMovesLeft(), 1);
        QVERIFY(status.isEmpty());
        Mouse(QEvent::MouseMove, {450, 400}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(fWindow->Interaction().ErrorMovesLeft(), 0);
        // The right button takes the last vertex back; ESC discards the area.
        Mouse(QEvent::MouseButtonPress, {450, 400}, Qt::RightButton, Qt::RightButton);
        Mouse(QEvent::MouseButtonRelease, {450, 400}, Qt::RightButton, Qt::NoButton);
        // The polygon had four vertices; the right button took the fourth away.
        QCOMPARE(fWindow->Interaction().DrawingTool().Area()->VertexCount(), 3);
        Key(Qt::Key_Escape);
        QCOMPARE(fSession.Mode, TPrgMode::Nothing);
        QVERIFY(fWindow->Interaction().DrawingTool().Area() == nullptr);
        // ESC discards the polygon being drawn and adds no area.
        QVERIFY(Plan().Shapes().empty());
    }

    void layingParallelToAClickedEdge() {
        TShape& area = AddArea(100, 100, 400, 300);
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Layer, 0);
        fWindow->Interaction().StartTool(TPrgMode::PointP);
        // A press on the left edge.
        Click({102, 250});
        // The tool ends after a press that lays the area.
        QCOMPARE(fSession.Mode, TPrgMode::Nothing);
        QVERIFY(!area.Layer(0).empty());
        const TVektor& direction = area.VerlegeRichtung();
        // The left edge is vertical and the direction stands on it: rx 1, ry 0.
        QCOMPARE(direction.ry, 0.0);
        QCOMPARE(direction.rx, 1.0);
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Verlege parallel"));
        // Nowhere near an edge: nothing changes.
        fWindow->Interaction().StartTool(TPrgMode::PointL);
        const int steps = fWindow->UndoHistory().UndoCount();
        Click({300, 250});
        // A press at (300, 250) is far from every edge of the area, so no undo step is added.
        QCOMPARE(fWindow->UndoHistory().UndoCount(), steps);
    }

    void movingAndTurningAnAreaWithTheKeys() {
        TShape& area = AddArea(100, 100, 200, 100);
        Click({150, 150});
        QCOMPARE(fWindow->Selection().Shapes, std::vector<TShape*>{&area});
        // The keys are sent to the surface, which gets focus first.
        fWindow->Surface()->setFocus();
        Key(Qt::Key_Right, Qt::ControlModifier);
        Key(Qt::Key_Down);
        Key(Qt::Key_Left, Qt::ShiftModifier);
        // Ctrl+Alt does nothing.
        Key(Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
        // From (100, 100), the three effective moves together give a shift of +9.9 in x and +1 in
        // y; the Ctrl+Alt press adds nothing.
        QCOMPARE(Vertices(*Plan().Shapes()[0]).front(), QPointF(109.9, 101));
        // Each effective key press is one undo step; Ctrl+Alt adds none.
        QCOMPARE(fWindow->UndoHistory().UndoCount(), 3);
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Fläche verschieben"));
        // A quarter turn in steps of 10 degrees about the centre (210, 151).
        for (int i = 0; i < 9; ++i) {
            // The first press is not auto-repeated and the other eight are. The held key and its
            // release form a single step, so the undo count rises by one only.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier, QString(),
                            i > 0);
            QApplication::sendEvent(fWindow->Surface(), &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::ControlModifier);
        QApplication::sendEvent(fWindow->Surface(), &release);
        QCOMPARE(fWindow->UndoHistory().UndoCount(), 4);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Plan().Shapes()[0]->GetExtent(x1, y1, x2, y2);
        // Nine steps of 10 degrees make a quarter turn, so the 200 by 100 extent becomes 100 wide
        // and 200 tall.
        QVERIFY(std::fabs((x2 - x1) - 100) < 1e-6);
        QVERIFY(std::fabs((y2 - y1) - 200) < 1e-6);
        QVERIFY(Plan().Modified);
    }

    void copyAndPasteThreeTimes() {
        AddArea(50, 50, 200, 100);
        AddArea(400, 50, 100, 100);
        // Both areas are selected, so each paste adds two.
        fWindow->Selection().Shapes = {Plan().Shapes()[0].get(), Plan().Shapes()[1].get()};
        fWindow->CopySelection();
        // The contour text of the two areas on the system clipboard.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("[contour]\n")));
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Insert, Qt::ShiftModifier);
        // Two areas plus three pastes of two each make 8.
        QCOMPARE(Plan().Shapes().size(), size_t(8));
        for (int i = 1; i <= 3; ++i) {
            // Paste i places the copies 10*i further right and down than the originals; the pairs
            // are appended in paste order.
            QCOMPARE(Vertices(*Plan().Shapes()[size_t(2 * i)]).front(),
                     QPointF(50 + 10 * i, 50 + 10 * i));
            QCOMPARE(Vertices(*Plan().Shapes()[size_t(2 * i + 1)]).front(),
                     QPointF(400 + 10 * i, 50 + 10 * i));
        }
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Einfügen"));
        // The areas came from AddArea without undo steps, so the count holds one step per paste.
        QCOMPARE(fWindow->UndoHistory().UndoCount(), 3);
    }

    void clipboardTextOfARectangle() {
        AddArea(50, 50, 200, 100);
        Click({100, 100});
        // Ctrl+Insert copies the selected area clicked just before.
        Key(Qt::Key_Insert, Qt::ControlModifier);
        const QString bc =
            QStringLiteral("BC:$%1").arg(Plan().Shapes()[0]->Color(), 8, 16, QLatin1Char('0'));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("[contour]\n\nOR:100.00, 50.00                                ; "
                                "Ursprung, Zentrum\nPC:$00000000\n") +
                     bc +
                     QStringLiteral("\nPO:4; 0.00, 0.00; 200.00, 0.00; 200.00, 100.00; 0.00, "
                                    "100.00\n"));
    }

    void deleteGoesStepByStep() {
        TShape& area = AddArea(100, 100, 400, 300);
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Layer, 0);
        fWindow->Interaction().StartTool(TPrgMode::PointP);
        // Laying by the left edge also gives the area battens, which the second press removes.
        Click({102, 250});
        QVERIFY(!area.Empty());
        fWindow->SetView(TPlanView::Overall);
        // The area is selected again before each press.
        fWindow->Selection().Shapes = {&area};
        fWindow->DeleteSelection();
        QCOMPARE(Plan().Shapes().size(), size_t(1));
        QVERIFY(area.Empty());
        QVERIFY(!area.HasVerlegeRichtung());
        // The first press removed the laying and its direction but kept the area.
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Löschen"));
        // The battens the laying gave the area go next, then the area.
        QVERIFY(!area.VerlattungColl().empty());
        fWindow->Selection().Shapes = {&area};
        fWindow->DeleteSelection();
        QCOMPARE(Plan().Shapes().size(), size_t(1));
        // The second press removed all battens; the area is still there.
        QVERIFY(area.VerlattungColl().empty());
        fWindow->Selection().Shapes = {&area};
        fWindow->DeleteSelection();
        QVERIFY(Plan().Shapes().empty());
        // The third press removed the area, and the selection is empty since no area is left.
        QVERIFY(fWindow->Selection().Shapes.empty());
        // Undo brings the area back, unlaid, and selects it by its index.
        fWindow->Undo();
        QCOMPARE(Plan().Shapes().size(), size_t(1));
        QVERIFY(Plan().Shapes()[0]->Empty());
        QCOMPARE(fWindow->Selection().Shapes.size(), size_t(1));
        // Nothing selected after undo points at the freed area.
        QCOMPARE(fWindow->Selection().Shapes.front(), Plan().Shapes()[0].get());
    }

    void undoAndRedoWalk120EditsToTheStartAndBack() {
        AddArea(100, 100, 200, 100);
        Click({150, 150});
        // The click's history is cleared so the count below holds only the key moves.
        fWindow->UndoHistory().Clear();
        for (int i = 0; i < 120; ++i)
            Key(Qt::Key_Right);
        // One unit per press: 100 + 120 gives 220.
        QCOMPARE(Vertices(*Plan().Shapes()[0]).front(), QPointF(220, 100));
        QCOMPARE(fWindow->UndoHistory().UndoCount(), 120);
        for (int i = 0; i < 120; ++i)
            fWindow->Undo();
        // All 120 moves are undone and nothing is left to undo, because the history was cleared
        // first.
        QVERIFY(!fWindow->UndoHistory().CanUndo());
        QCOMPARE(Vertices(*Plan().Shapes()[0]).front(), QPointF(100, 100));
        // The area is selected again after the undos.
        QCOMPARE(fWindow->Selection().Shapes.size(), size_t(1));
        for (int i = 0; i < 120; ++i)
            fWindow->Redo();
        QVERIFY(!fWindow->UndoHistory().CanRedo());
        QCOMPARE(Vertices(*Plan().Shapes()[0]).front(), QPointF(220, 100));
    }

    void undoAfterSaveMarksThePlanModified() {
        QTemporaryDir folder;
        AddArea(100, 100, 200, 100);
        Click({150, 150});
        Key(Qt::Key_Right);
        // Saving clears Modified; the undo after it must set it again.
        QVERIFY(SavePlanFile(Plan(), folder.filePath(QStringLiteral("a.pln"))));
        QVERIFY(!Plan().Modified);
        fWindow->Undo();
        QVERIFY(Plan().Modified);
        // Undo keeps the file name the save gave.
        QCOMPARE(Plan().FileName, folder.filePath(QStringLiteral("a.pln")));
        QCOMPARE(Vertices(*Plan().Shapes()[0]).front(), QPointF(100, 100));
    }

    // A double click near an end of an edge lays along it, in its middle parallel to it.
    void doubleClickLaysAlongOrParallel_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("along");
        // The top edge runs from x 100 to 500, 400 long, so its fifths end at 180 and begin at
        // 420. 160 and 440 lie in the end fifths, 300 in the middle.
        QTest::newRow("first fifth") << 160 << true;
        QTest::newRow("middle") << 300 << false;
        QTest::newRow("last fifth") << 440 << true;
    }
    void doubleClickLaysAlongOrParallel() {
        QFETCH(int, x);
        QFETCH(bool, along);
        TShape& area = AddArea(100, 100, 400, 300);
        // A single click comes first, then the double click and its release, as a real double
        // click sends them.
        Click({x, 102});
        Mouse(QEvent::MouseButtonDblClick, {x, 102}, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, {x, 102}, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!area.Layer(0).empty());
        const TVektor& direction = area.VerlegeRichtung();
        if (along) {
            // Along the top edge the direction is horizontal, in either sense; parallel to it the
            // direction is (0, 1).
            QCOMPARE(std::fabs(direction.rx), 1.0);
            QCOMPARE(direction.ry, 0.0);
        } else {
            QCOMPARE(direction.rx, 0.0);
            QCOMPARE(direction.ry, 1.0);
        }
        // On a laid area the overall view only says what to do.
        const int steps = fWindow->UndoHistory().UndoCount();
        QSignalSpy info(fWindow.get(), &TPlanWindow::InformationRequested);
        Mouse(QEvent::MouseButtonDblClick, {x, 102}, Qt::LeftButton, Qt::LeftButton);
        // The second double click sends one message and adds no undo step.
        QCOMPARE(info.size(), 1);
        QVERIFY(
            info[0][0].toString().startsWith(QStringLiteral("Die Verlegefläche ist nicht leer !")));
        QCOMPARE(fWindow->UndoHistory().UndoCount(), steps);
    }

    void directionByALine() {
        TShape& area = AddArea(100, 100, 400, 300);
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Layer, 0);
        fWindow->Interaction().StartTool(TPrgMode::Vekt);
        Drag({200, 200}, {200, 300});
        // A drag (0, 100) gives the direction (-100, 0): rows follow each other to the left.
        QCOMPARE(area.VerlegeRichtung().rx, -100.0);
        QCOMPARE(area.VerlegeRichtung().ry, 0.0);
        QVERIFY(!area.Layer(0).empty());
        // A stray click keeps the direction the area has, with a hint.
        QSignalSpy status(fWindow.get(), &TPlanWindow::StatusTextRequested);
        fWindow->Interaction().StartTool(TPrgMode::Vekt);
        // A drag of (2, 1) is too short for a direction; the area keeps (-100, 0) and the status
        // text below is sent as it stands.
        Drag({200, 200}, {202, 201});
        QCOMPARE(area.VerlegeRichtung().rx, -100.0);
        bool hint = false;
        for (const QList<QVariant>& args : status)
            hint = hint || args[1].toString() == QStringLiteral("Velegerichtung zu kurz.");
        QVERIFY(hint);
        // The tool ends even though the direction was refused.
        QCOMPARE(fSession.Mode, TPrgMode::Nothing);
    }

    void ctrlDragCopiesAndCtrlClickToggles() {
        TShape& first = AddArea(100, 100, 200, 100);
        TShape& second = AddArea(400, 100, 100, 100);
        // With Ctrl the drag by (0, 200) copies the area instead of moving it. The copy is
        // appended as the third shape, at (100, 300).
        Drag({150, 150}, {150, 350}, Qt::ControlModifier);
        QCOMPARE(Plan().Shapes().size(), size_t(3));
        QCOMPARE(Vertices(first).front(), QPointF(100, 100));
        QCOMPARE(Vertices(*Plan().Shapes()[2]).front(), QPointF(100, 300));
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Kopieren"));
        // Ctrl+click adds and removes areas.
        Click({150, 150});
        Click({450, 150}, Qt::ControlModifier);
        QCOMPARE(fWindow->Selection().Shapes, (std::vector<TShape*>{&first, &second}));
        // Ctrl on an already selected area takes it out of the selection.
        Click({150, 150}, Qt::ControlModifier);
        QCOMPARE(fWindow->Selection().Shapes, std::vector<TShape*>{&second});
    }

    void draggingAGrabHandleMovesAnEdge() {
        TShape& area = AddArea(100, 100, 200, 100);
        Click({150, 150});
        QCOMPARE(fWindow->Interaction().GrabHandles().size(), size_t(4));
        // The handle of the right edge sits at its middle (300, 150).
        Drag({300, 150}, {340, 160});
        QCOMPARE(Vertices(area),
                 (std::vector<QPointF>{{100, 100}, {340, 100}, {340, 200}, {100, 200}}));
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Fläche ändern"));
        // The area keeps one handle per edge after the change.
        QCOMPARE(fWindow->Interaction().GrabHandles().size(), size_t(4));
    }

    void aSecondPressOnATextEditsIt() {
        auto text = std::make_unique<TGraphText>();
        text->SetBox(500, 100, 700, 160);
        text->Text = QStringLiteral("Notiz");
        TGraphicObject* box = text.get();
        Plan().TextList.push_back(std::move(text));
        Click({600, 130});
        QCOMPARE(fWindow->Selection().Texts, std::vector<TGraphicObject*>{box});
        // The first press only selects the text; the second one on the same box opens the editor.
        QVERIFY(fWindow->Interaction().EditText() == nullptr);
        Click({600, 130});
        QCOMPARE(fWindow->Interaction().EditText(), box);
        QVERIFY(fWindow->Interaction().TextEditor()->isVisible());
        fWindow->Interaction().TextEditor()->setPlainText(QStringLiteral("Treppe"));
        // ESC in the editor ends editing and keeps the text.
        QTest::keyClick(fWindow->Interaction().TextEditor(), Qt::Key_Escape);
        // ESC ends editing but keeps what was typed.
        QCOMPARE(static_cast<TGraphText*>(box)->Text, QStringLiteral("Treppe"));
        QVERIFY(fWindow->Interaction().EditText() == nullptr);
        fWindow->Undo();
        // After undo the text is read through the plan's list, so the check holds whether or not
        // undo keeps the same object.
        QCOMPARE(static_cast<TGraphText*>(Plan().TextList.front().get())->Text,
                 QStringLiteral("Notiz"));
    }

    void altClickSelectsARowOfBoards() {
        TShape& area = AddArea(100, 100, 1000, 300);
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Layer, 0);
        fWindow->Interaction().StartTool(TPrgMode::PointP);
        // A press near the top edge lays the wide area, giving more than four boards in layer 0.
        Click({600, 102});
        QVERIFY(area.Layer(0).size() > 4);
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Layer, 0);
        Click({300, 250});
        // A plain click in the layer view selects the single board under it.
        QCOMPARE(fWindow->Selection().GraphObjects.size(), size_t(1));
        TGraphicObject* pressed = fWindow->Selection().GraphObjects.front();
        Mouse(QEvent::MouseButtonPress, {310, 108}, Qt::LeftButton, Qt::LeftButton,
              Qt::AltModifier);
        Mouse(QEvent::MouseButtonRelease, {310, 108}, Qt::LeftButton, Qt::NoButton,
              Qt::AltModifier);
        const size_t row = fWindow->Selection().GraphObjects.size();
        // Alt selects the row of the board under the press: more than two boards, yet not the
        // whole layer.
        QVERIFY(row > 2);
        QVERIFY(row < area.Layer(0).size());
        // Alt on a selected board of the row takes the row away again.
        Mouse(QEvent::MouseButtonPress, {310, 108}, Qt::LeftButton, Qt::LeftButton,
              Qt::AltModifier);
        Mouse(QEvent::MouseButtonRelease, {310, 108}, Qt::LeftButton, Qt::NoButton,
              Qt::AltModifier);
        // Alt on a board already selected in the row takes the row away again, leaving fewer than
        // before.
        QVERIFY(fWindow->Selection().GraphObjects.size() < row);
        Q_UNUSED(pressed);
    }

    void battensArePickedDraggedAndDeleted() {
        TShape& area = AddArea(100, 100, 400, 300);
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Layer, 0);
        fWindow->Interaction().StartTool(TPrgMode::PointP);
        Click({102, 250});
        QVERIFY(!area.VerlattungColl().empty());
        size_t battens = 0;
        // The battens are counted before, so the delete can be checked to remove exactly one.
        for (const TVektorGruppe& group : area.VerlattungColl())
            battens += group.Vektoren.size();
        const TVektor batten = area.VerlattungColl().front().Vektoren.front();
        // A batten's x and y are its start and rx, ry its extent, so the middle is start plus half
        // the extent, rounded to a pixel.
        const QPoint middle(int(std::lround(batten.x + batten.rx / 2)),
                            int(std::lround(batten.y + batten.ry / 2)));
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Substructure);
        Click(middle);
        QCOMPARE(fWindow->Selection().Latten.size(), size_t(1));
        // Dragged across the battens' direction, it follows the cursor.
        const QPoint offset =
            std::fabs(batten.rx) > std::fabs(batten.ry) ? QPoint(0, 20) : QPoint(20, 0);
        Drag(middle, middle + offset);
        QCOMPARE(fWindow->Selection().Latten.size(), size_t(1));
        const TVektor* moved = fWindow->Selection().Latten.front();
        // The batten moves by the whole offset, and the selection keeps pointing at the moved
        // batten.
        QCOMPARE(moved->x, batten.x + offset.x());
        QCOMPARE(moved->y, batten.y + offset.y());
        QCOMPARE(fWindow->UndoHistory().UndoLabel(), QStringLiteral("Latte verschieben"));
        fWindow->DeleteSelection();
        size_t left = 0;
        for (const TVektorGruppe& group : area.VerlattungColl())
            left += group.Vektoren.size();
        // Only the selected batten goes, and it leaves the selection.
        QCOMPARE(left, battens - 1);
        QVERIFY(fWindow->Selection().Latten.empty());
    }

    // Thousands of random presses, drags, keys, tools, view changes, undos and pastes: no crash,
    // and whatever is selected is part of the plan afterwards.
    void randomGesturesKeepTheSelectionInThePlan() {
        TShape& area = AddArea(100, 100, 400, 300);
        AddArea(300, 250, 300, 200);
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Layer, 0);
        fWindow->Interaction().StartTool(TPrgMode::PointP);
        Click({102, 250});
        auto text = std::make_unique<TGraphText>();
        text->SetBox(650, 100, 850, 160);
        Plan().TextList.push_back(std::move(text));
        // TARV_TEST_SEED runs another sequence (a failure names its step).
        const int seed = qEnvironmentVariableIntValue("TARV_TEST_SEED");
        // Without the variable, a fixed seed makes every run replay the same sequence.
        QRandomGenerator random(seed != 0 ? quint32(seed) : 20261213u);
        // bounded excludes its upper limit, so presses fall at x 80 to 899 and y 80 to 599.
        const auto point = [&] { return QPoint(random.bounded(80, 900), random.bounded(80, 600)); };
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                   Qt::ControlModifier, Qt::AltModifier};
        const TPrgMode tools[] = {TPrgMode::prRect, TPrgMode::prPoly, TPrgMode::PointP,
                                  TPrgMode::PointL, TPrgMode::Vekt};
        const int keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,     Qt::Key_Down,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_Insert};
        for (int step = 0; step < 3000; ++step) {
            const Qt::KeyboardModifiers mod = modifiers[random.bounded(4)];
            // Fourteen actions; drags take three of them and clicks two, so they are picked most
            // often.
            const int action = random.bounded(14);
            switch (action) {
            case 0:
            case 1:
            case 2:
                Drag(point(), point(), mod);
                break;
            case 3:
            case 4:
                Click(point(), mod);
                break;
            case 5:
                // A double click is skipped while a text is being edited.
                if (!fWindow->Interaction().EditText()) {
                    const QPoint at = point();
                    Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
                    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
                }
                break;
            case 6: {
                const QPoint at = point();
                Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
                Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
                break;
            }
            case 7:
                // While a text is being edited, editing is ended instead of a key being sent.
                if (fWindow->Interaction().EditText())
                    fWindow->Interaction().TextEditEnd();
                else
                    Key(keys[random.bounded(8)], mod);
                break;
            case 8:
                fWindow->Interaction().StartTool(tools[random.bounded(5)]);
                break;
            case 9: {
                // Any tab may be chosen, including the one already current.
                const int tab = random.bounded(fWindow->Tabs()->count());
                fWindow->Tabs()->setCurrentIndex(tab);
                break;
            }
            case 10:
                if (random.bounded(2))
                    fWindow->Undo();
                else
                    fWindow->Redo();
                break;
            case 11:
                fWindow->CopySelection();
                fWindow->PasteSelection();
                break;
            case 12:
                fWindow->DeleteSelection();
                break;
            case 13:
                fWindow->SelectAll();
                break;
            }
            // The plan stays small enough to keep the run short.
            while (Plan().Shapes().size() > 12) {
                // Extra areas are removed from the end of the plan; PurgeReferences runs before
                // each removal, and the check below expects no selected item outside the plan.
                fWindow->PurgeReferences();
                Plan().RemoveShapes({Plan().Shapes().back().get()});
            }
            // The check runs after every step, so a failure names the step and action that caused
            // it.
            const QString problem = SelectionProblem();
            QVERIFY2(
                problem.isEmpty(),
                qPrintable(
                    QStringLiteral("%1 after step %2 (%3)").arg(problem).arg(step).arg(action)));
        }
    }
};

TARV_QT_TEST_MAIN(PlanInteractionTest)
#include "PlanInteractionTest.moc"
