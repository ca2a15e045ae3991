// The mouse on a plan window: hot items and the selection on a press, drags that move the
// selection or draw a segment, what a release finishes, double clicks.

#include "editor/PlanInteraction.h"

#include "editor/CoordinateDialogs.h"
#include "editor/InteractionSupport.h"
#include "editor/Notifications.h"
#include "editor/PlanWindow.h"
#include "editor/SelectionLists.h"
#include "editor/SelectionMoves.h"
#include "laying/LayingContext.h"
#include "laying/PlanLaying.h"
#include "laying/ShapeLaying.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "substructure/Connectors.h"
#include "substructure/NeuVerlatten.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <cmath>

using namespace selection_lists;

// The mode is kept in the session, not in this object.
TPrgMode TPlanInteraction::Mode() const {
    return fWindow.Session().Mode;
}

// The session's tool owner is this window while any tool is active, and null for Nothing.
// MousePress uses the session's dialog owner to end a tool running in another window.
void TPlanInteraction::SetMode(TPrgMode Mode) {
    TEditorSession& session = fWindow.Session();
    session.Mode = Mode;
    session.ToolOwner = Mode == TPrgMode::Nothing ? nullptr : &fWindow;
}

double TPlanInteraction::Pixels(double N) const {
    return fWindow.State().Pixels(N);
}

// Holding Ctrl turns snapping off. Otherwise GetSnapPoint may move x and y to a snap point, with a
// tolerance of 5 screen pixels converted by Pixels.
QPointF TPlanInteraction::Snapped(QPointF P, bool Ctrl) const {
    if (Ctrl) return P;
    double x = P.x();
    double y = P.y();
    GetSnapPoint(fWindow.Plan(), fTool.Area(), x, y, Pixels(5));
    return {x, y};
}

// Hot items are reset first and then searched by view. In the Substructure, Layer and EdgeStrips
// views the first selected area is preferred over the area under the point. The Overall view uses
// only the area under the point, after text boxes and common modules. Edges and battens are taken
// within 15 pixels.
void TPlanInteraction::FindHotItems(QPointF P) {
    fHot = {};
    fHotHitIndex = -1;
    TPlanDocument& plan = fWindow.Plan();
    TSelection& selection = fWindow.Selection();
    const TViewState& state = fWindow.State();
    const double x = P.x();
    const double y = P.y();
    const auto hotShapeAndEdge = [&] {
        fHot.Shape = selection.FirstShape() ? selection.FirstShape() : plan.ShapeFromPoint(x, y);
        if (fHot.Shape) fHot.Vektor = fHot.Shape->VektorFromPoint(x, y, Pixels(15));
    };
    const auto hotObject = [&] {
        if (!fHot.Shape) return;
        int found = -1;
        // Only the object matters here, so the found index is not used.
        fHot.GraphObject = fHot.Shape->GraphObjectFromPoint(state.SelectedLayer, found, x, y);
    };
    switch (state.View) {
    case TPlanView::Substructure:
        fHot.Text = TPlanDocument::TextBoxFromPoint(plan.TextListUK, x, y);
        if (!fHot.Text) {
            hotShapeAndEdge();
            if (fHot.Shape) fHot.Latte = fHot.Shape->LatteFromPoint(x, y, Pixels(15));
        }
        break;
    case TPlanView::Layer:
        hotShapeAndEdge();
        hotObject();
        break;
    case TPlanView::Overall:
        fHot.Text = TPlanDocument::TextBoxFromPoint(plan.TextList, x, y);
        if (!fHot.Text) fHot.CommonObject = plan.CommonModulFromPoint(x, y);
        if (!fHot.Text && !fHot.CommonObject) {
            fHot.Shape = plan.ShapeFromPoint(x, y);
            if (fHot.Shape) fHot.Vektor = fHot.Shape->VektorFromPoint(x, y, Pixels(15));
        }
        break;
    case TPlanView::EdgeStrips:
        hotShapeAndEdge();
        hotObject();
        break;
    }
    // Only the two laying tools look further for an edge by its line.
    if (Mode() == TPrgMode::PointP || Mode() == TPrgMode::PointL) FindEdgeByItsLine(P);
}

// The laying tools take an edge by its drawn line, from either side: a press on the line of a
// lower or right edge lies just outside the area. The area under the point keeps its edges
// first; else the nearest edge within 15 pixels of the selected area (or of any area from the
// top down when none is selected) is taken with its area.
void TPlanInteraction::FindEdgeByItsLine(QPointF P) {
    // Nothing is searched when an edge is already hot, or when the point lies inside the hot area.
    if (fHot.Vektor || (fHot.Shape && fHot.Shape->PointInObject(P.x(), P.y()))) return;
    double best = Pixels(15);
    const auto consider = [&](TShape* Shape) {
        if (const TVektor* edge = Shape->EdgeNear(P.x(), P.y(), best)) {
            fHot.Shape = Shape;
            fHot.Vektor = edge;
        }
    };
    // In every view except Overall, only the selected area is tried.
    if (TShape* selected = fWindow.Selection().FirstShape();
        selected && fWindow.State().View != TPlanView::Overall) {
        consider(selected);
        return;
    }
    const auto& areas = fWindow.Plan().Shapes();
    for (auto it = areas.rbegin(); it != areas.rend(); ++it)
        consider(it->get());
}

// Whether a plain press leaves the current selection; it is cleared then.
bool TPlanInteraction::CheckActiveShapeChanged(QPointF P) {
    TPlanDocument& plan = fWindow.Plan();
    TSelection& selection = fWindow.Selection();
    TViewState& state = fWindow.State();
    TShape* hit =
        plan.CommonModulFromPoint(P.x(), P.y()) ? nullptr : plan.ShapeFromPoint(P.x(), P.y());
    bool leaves = false;
    if (selection.Shapes.empty()) {
        leaves = hit != nullptr;
    } else if (selection.Shapes.size() > 1) {
        leaves = true;
    } else {
        TShape* selected = selection.Shapes.front();
        switch (state.View) {
        case TPlanView::Substructure:
            if (selection.Latten.empty()) {
                leaves = hit != selected;
            } else if (!selected->LatteFromPoint(P.x(), P.y(), Pixels(15))) {
                UKCutLatten(*selected);
                selection.Latten.clear();
                leaves = true;
            }
            break;
        case TPlanView::Layer:
        case TPlanView::EdgeStrips:
            if (!selection.GraphObjects.empty()) {
                int found = -1;
                leaves =
                    !selected->GraphObjectFromPoint(state.SelectedLayer, found, P.x(), P.y()) &&
                    hit != selected;
            } else {
                leaves = hit != selected;
            }
            break;
        case TPlanView::Overall:
            break;
        }
    }
    if (!leaves) return false;
    selection.Vektors.clear();
    selection.GraphObjects.clear();
    selection.CommonObjects.clear();
    selection.Shapes.clear();
    selection.Latten.clear();
    // The Layer view always falls back to Overall. The EdgeStrips view does so only when no area
    // was hit, and otherwise only the tabs are rebuilt.
    if (state.View == TPlanView::Layer || (state.View == TPlanView::EdgeStrips && !hit))
        fWindow.SetView(TPlanView::Overall);
    else
        fWindow.RebuildTabs();
    return true;
}

// Each view adds its hot items to the matching selection lists and clears the lists that do not
// belong to it. Outside the Layer view the selected layer goes back to 0.
void TPlanInteraction::UpdateSelectionOnPress(Qt::KeyboardModifiers Modifiers) {
    TSelection& selection = fWindow.Selection();
    TViewState& state = fWindow.State();
    switch (state.View) {
    case TPlanView::Substructure:
        TextEditEnd();
        selection.GraphObjects.clear();
        selection.Vektors.clear();
        SelectUnlessSelected(selection.Shapes, fHot.Shape);
        if (fHot.Latte)
            SelectUnlessSelected(selection.Latten, fHot.Latte);
        else
            selection.Latten.clear();
        // The flag is set only when the text was not selected before this press.
        if (fHot.Text && !selection.HasText(fHot.Text)) fHotTextFirstHit = true;
        SelectUnlessSelected(selection.Texts, fHot.Text);
        break;
    case TPlanView::Layer:
        selection.Vektors.clear();
        // With Alt held, one selected area and a board under the point, the board's whole row is
        // selected instead of the single object.
        if ((Modifiers & Qt::AltModifier) && selection.Shapes.size() == 1 &&
            dynamic_cast<TGraphPaneel*>(fHot.GraphObject)) {
            SelectBoardRow(*selection.Shapes.front(), state.SelectedLayer,
                           *static_cast<TGraphPaneel*>(fHot.GraphObject), selection.GraphObjects);
        } else {
            SelectUnlessSelected(selection.GraphObjects, fHot.GraphObject);
        }
        break;
    case TPlanView::Overall:
        TextEditEnd();
        DestroyGrabHandles();
        selection.Vektors.clear();
        SelectUnlessSelected(selection.Shapes, fHot.Shape);
        SelectUnlessSelected(selection.CommonObjects, fHot.CommonObject);
        if (fHot.Text && !selection.HasText(fHot.Text)) fHotTextFirstHit = true;
        SelectUnlessSelected(selection.Texts, fHot.Text);
        break;
    case TPlanView::EdgeStrips:
        selection.GraphObjects.clear();
        SelectUnlessSelected(selection.Shapes, fHot.Shape);
        SelectUnlessSelected(selection.Vektors, fHot.Vektor);
        break;
    }
    if (state.View != TPlanView::Layer) state.SelectedLayer = 0;
    DropForeignParts();
    fWindow.RebuildTabs();
    fWindow.PlanChanged();
}

// Battens and edges stay selected only while their area does.
void TPlanInteraction::DropForeignParts() {
    // Battens are checked only against the first selected area, so with no area selected every
    // batten is dropped. An edge stays when any selected area holds it.
    TSelection& selection = fWindow.Selection();
    TShape* first = selection.FirstShape();
    std::erase_if(selection.Latten,
                  [&](const TVektor* Batten) { return !first || !HoldsBatten(*first, Batten); });
    std::erase_if(selection.Vektors, [&](const TVektor* Edge) {
        return std::none_of(selection.Shapes.begin(), selection.Shapes.end(),
                            [&](const TShape* Shape) { return HoldsEdge(*Shape, Edge); });
    });
}

// A handle drag takes the press before anything else. A plain left press with no tool may first
// clear the selection. Ctrl keeps the selection unchanged. A right press removes the last vertex
// of a polygon or rectangle tool. Pressing both buttons during a drag turns the dragged items.
void TPlanInteraction::MousePress(QMouseEvent* Event) {
    // A handle is dragged only without a tool: the laying tools take the edge under it.
    if (Mode() == TPrgMode::Nothing && Event->buttons() == Qt::LeftButton &&
        BeginHandleDrag(Event->position().toPoint()))
        return;
    DestroyGrabHandles();
    const Qt::MouseButtons buttons = Event->buttons();
    const Qt::KeyboardModifiers modifiers = Event->modifiers();
    fMouseDown = buttons & Qt::LeftButton;
    // A tool running in another window ends there.
    if (QWidget* owner = fWindow.Session().DialogOwner; owner && owner != &fWindow)
        SendNotification(owner, nfCancelMode);
    const QPointF p = fWindow.Surface()->ToModel(Event->position().toPoint());
    // These require exactly one button, so a chord of both buttons is neither left nor right.
    const bool left = buttons == Qt::LeftButton;
    const bool right = buttons == Qt::RightButton;
    if (left && modifiers == Qt::NoModifier && Mode() == TPrgMode::Nothing)
        CheckActiveShapeChanged(p);
    if (left || right) {
        FindHotItems(p);
        if (Mode() == TPrgMode::Nothing) {
            // The press point is kept in fA, and MouseMove measures the drag threshold from it.
            fA = fB = p;
            fDragState = {};
            if (!(modifiers & Qt::ControlModifier)) UpdateSelectionOnPress(modifiers);
        }
    }
    if (left) {
        LeftPress(p, modifiers);
    } else if (right && Event->button() == Qt::RightButton) {
        if (Mode() == TPrgMode::prPoly || Mode() == TPrgMode::prRect) DeleteLastVertex();
    } else if ((buttons & Qt::LeftButton) && (buttons & Qt::RightButton) && fMouseDrag) {
        TurnDragged();
    }
}

// Each press first clears the hint. With no tool, the pressed area's settings become the defaults
// for new areas. A polygon tool turns into PolyF with Shift held, or PolyR without it, on its
// first press and then starts like the others. The laying tools end with this press, whether or
// not an edge was found.
void TPlanInteraction::LeftPress(QPointF P, Qt::KeyboardModifiers Modifiers) {
    ShowHint(QString());
    const bool ctrl = Modifiers & Qt::ControlModifier;
    switch (Mode()) {
    case TPrgMode::Nothing:
        // The pressed area's settings become those of new areas.
        if (fHot.Shape)
            AdoptAreaDefaults(fWindow.Context(), *fHot.Shape, fWindow.State().SelectedLayer);
        break;
    case TPrgMode::prPoly:
        SetMode(Modifiers & Qt::ShiftModifier ? TPrgMode::PolyF : TPrgMode::PolyR);
        [[fallthrough]];
    case TPrgMode::PolyF:
    case TPrgMode::PolyR:
    case TPrgMode::prRect: {
        const QPointF p = Snapped(P, ctrl);
        // The start point is taken within 20 screen pixels.
        fTool.SetStartPointWithMouse(p, Mode() != TPrgMode::prRect, Pixels(20));
        const QPointF start = fTool.Start().value_or(p);
        fBr = p;
        // PolyR keeps segments horizontal or vertical. For example, start (0, 0) and press (10, 3)
        // give |dx| 10 ≥ |dy| 3, so the point becomes (10, 0).
        if (Mode() == TPrgMode::PolyR) {
            if (std::fabs(fBr.x() - start.x()) >= std::fabs(fBr.y() - start.y()))
                fBr.setY(start.y());
            else
                fBr.setX(start.x());
        }
        fA = start;
        fB = fBr;
        fMouseDrag = true;
        SetStartMarker();
        break;
    }
    case TPrgMode::Vekt:
        fA = fB = P;
        fMouseDrag = true;
        break;
    case TPrgMode::PointP:
    case TPrgMode::PointL: {
        const bool parallel = Mode() == TPrgMode::PointP;
        SetMode(TPrgMode::Nothing);
        fWindow.unsetCursor();
        ShowHint(QString());
        if (!fHot.Shape || !fHot.Vektor) {
            fWindow.Beep();
            break;
        }
        // The edge is copied by value before the laying call.
        const TVektor edge = *fHot.Vektor;
        // One commit spans both the direction change and RelaySelected, so undo reverts them
        // together.
        TUndoCommit commit(fWindow, parallel ? QStringLiteral("Verlege parallel")
                                             : QStringLiteral("Verlege entlang"));
        if (parallel)
            SetVerlegeRichtungParallel(fWindow.Context(), *fHot.Shape,
                                       fWindow.State().SelectedLayer, edge);
        else
            SetVerlegeRichtungEntlang(*fHot.Shape, edge, P.x(), P.y());
        RelaySelected();
        break;
    }
    default:
        break;
    }
    fWindow.Surface()->viewport()->update();
}

// A running drag follows the mouse and nothing else happens. While fErrorMoves is positive, moves
// only count down, and the hint is cleared at zero. A left button held with no tool starts a drag
// once the point moves more than 5 model units from the press point on either axis. The polygon,
// rectangle and vector tools show the position and track fB.
void TPlanInteraction::MouseMove(QMouseEvent* Event) {
    const QPointF p = fWindow.Surface()->ToModel(Event->position().toPoint());
    const Qt::KeyboardModifiers modifiers = Event->modifiers();
    if (fMouseDrag) {
        DragTo(p);
        fWindow.Surface()->viewport()->update();
        return;
    }
    if (fErrorMoves > 0) {
        if (--fErrorMoves == 0) ShowHint(QString());
        return;
    }
    if (Mode() == TPrgMode::Nothing && (Event->buttons() & Qt::LeftButton) && fMouseDown &&
        (std::fabs(p.x() - fA.x()) > 5 || std::fabs(p.y() - fA.y()) > 5)) {
        if (StartDrag(modifiers & Qt::ControlModifier)) DragTo(p);
        return;
    }
    if (Mode() == TPrgMode::prPoly || Mode() == TPrgMode::prRect || Mode() == TPrgMode::Vekt) {
        const QPointF origin = PlanOrigin();
        // The position is measured from the plan origin and scaled by 10, then rounded. For
        // example, an offset of 12.34 is shown as 123.
        ShowHint(QStringLiteral("Position %1 x %2 mm.")
                     .arg(std::lround((p.x() - origin.x()) * 10))
                     .arg(std::lround((p.y() - origin.y()) * 10)));
        fB = p;
        fWindow.Surface()->viewport()->update();
    }
}
