// Drags and releases on a plan window: moving or copying the selection, finishing segments,
// rectangles and directions, toggling the selection with Ctrl, double clicks.

#include "editor/InteractionSupport.h"
#include "editor/MoveTable.h"
#include "editor/Notifications.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanWindow.h"
#include "editor/SelectionLists.h"
#include "editor/SelectionMoves.h"
#include "laying/ShapeLaying.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "substructure/Connectors.h"

#include <QMouseEvent>

#include <cmath>

using namespace selection_lists;

bool TPlanInteraction::StartDrag(bool Copy) {
    TSelection& selection = fWindow.Selection();
    TPlanDocument& plan = fWindow.Plan();
    const TViewState& state = fWindow.State();
    // A copy drag also takes in the pressed items: an area joins only if nothing is selected or
    // both it and the first selected area are unlaid, so laid and unlaid areas are not copied
    // together.
    if (Copy) {
        if (fHot.Shape && !selection.HasShape(fHot.Shape) &&
            (selection.Shapes.empty() || (Unlaid(fHot.Shape) && Unlaid(selection.FirstShape()))))
            selection.Shapes.push_back(fHot.Shape);
        if (fHot.GraphObject) {
            // A pressed part replaces its root object in the selection, so root and part are not
            // both copied.
            Remove(selection.GraphObjects, fHot.GraphObject->GetRootObject());
            AddOnce(selection.GraphObjects, fHot.GraphObject);
        }
        AddOnce(selection.Texts, fHot.Text);
        AddOnce(selection.Latten, fHot.Latte);
    }
    // The mouse row of the table decides the target; no draggable target means no drag and false.
    fDragKind = MoveKindFor(state.View, selection, TMoveInput::Mouse, false);
    TPrgMode mode = TPrgMode::Nothing;
    // Each draggable target picks its move mode; Battens map to prMoveLatte, and the single-batten
    // and layer rows are reached only by keys.
    switch (fDragKind.Target) {
    case TMoveTarget::Texts:
        mode = TPrgMode::prMoveGraphText;
        break;
    case TMoveTarget::Battens:
        mode = TPrgMode::prMoveLatte;
        break;
    case TMoveTarget::Objects:
    case TMoveTarget::FreeModules:
        mode = TPrgMode::prMoveGraphObject;
        break;
    case TMoveTarget::Areas:
        mode = TPrgMode::prMoveShape;
        break;
    default:
        return false;
    }
    // One undo step spans the whole drag, from here until the release resets fGesture; a copy drag
    // is labelled as copying.
    fGesture = std::make_unique<TUndoCommit>(fWindow, Copy ? QStringLiteral("Kopieren")
                                                           : fDragKind.MoveLabel);
    // Grab handles are removed for the drag; the release puts them back for a single area or text.
    DestroyGrabHandles();
    SetMode(mode);
    // The copies replace the selection before the first DragTo step, so the originals stay where
    // they were.
    if (Copy)
        CloneDragged(plan, selection, state, mode);
    else if (mode == TPrgMode::prMoveGraphObject)
        BringGraphicObjectsToFront(plan,
                                   state.View == TPlanView::Overall ? selection.CommonObjects
                                                                    : selection.GraphObjects,
                                   {});
    fCopyDrag = Copy;
    if (Copy) fWindow.setCursor(Qt::DragCopyCursor);
    // The last dragged point starts at fA, so the first step moves by the distance from there.
    fB = fA;
    fMouseDrag = true;
    fWindow.PlanChanged();
    return true;
}

void TPlanInteraction::DragTo(QPointF P) {
    TSelection& selection = fWindow.Selection();
    // Each step is the increment from the previous point, e.g. points (10,10), then (12,10), then
    // (15,10) give steps of 2 and then 3.
    const double dx = P.x() - fB.x();
    const double dy = P.y() - fB.y();
    switch (Mode()) {
    case TPrgMode::PolyF: {
        fB = P;
        const double rx = P.x() - fA.x();
        const double ry = P.y() - fA.y();
        const double length = std::hypot(rx, ry);
        QString hint;
        if (length > 0) {
            // The angle is folded into 0..180 because a segment has no sense: a segment at -135°
            // shows as 45°.
            double angle = std::atan2(-ry, rx) * 180 / M_PI;
            if (angle < 0) angle += 180;
            // Model lengths are shown times ten as mm, e.g. 12.34 shows as 123 mm.
            hint = QStringLiteral(" %1 mm  %2°.    ")
                       .arg(std::lround(length * 10))
                       .arg(std::lround(angle));
        }
        ShowHint(
            hint +
            QStringLiteral("[%1 x %2 mm].").arg(std::lround(rx * 10)).arg(std::lround(ry * 10)));
        return;
    }
    case TPrgMode::PolyR: {
        QPointF q = P;
        // An axis segment keeps the larger offset only: from (0,0) to (3,5) it ends at (0,5),
        // shown as 50 mm.
        if (std::fabs(q.x() - fA.x()) < std::fabs(q.y() - fA.y()))
            q.setX(fA.x());
        else
            q.setY(fA.y());
        fB = q;
        ShowHint(QStringLiteral("Länge %1 mm.")
                     .arg(std::lround(
                         std::max(std::fabs(q.x() - fA.x()), std::fabs(q.y() - fA.y())) * 10)));
        return;
    }
    case TPrgMode::prRect:
        fB = P;
        ShowHint(QStringLiteral("%1 mm x %2 mm.")
                     .arg(std::lround(std::fabs(P.x() - fA.x()) * 10))
                     .arg(std::lround(std::fabs(P.y() - fA.y()) * 10)));
        return;
    case TPrgMode::Vekt: {
        fB = P;
        // A full 0..360 angle, because a laying direction has a sense; straight up on screen gives
        // 90°.
        double angle = std::atan2(-(P.y() - fA.y()), P.x() - fA.x()) * 180 / M_PI;
        if (angle < 0) angle += 360;
        ShowHint(QStringLiteral("Winkel: %1°.").arg(angle, 4, 'f', 1));
        return;
    }
    case TPrgMode::prMoveShape:
    case TPrgMode::prMoveGraphObject:
    case TPrgMode::prMoveGraphText:
    case TPrgMode::prMoveLatte:
        // A positive hit index means a grab handle was pressed: areas and texts are reshaped
        // through that handle instead of moved, and dragged areas refresh their derived outline.
        if (fHotHitIndex > 0) {
            for (TShape* shape : selection.Shapes)
                shape->Transform(fHotHitIndex, dx, dy, fDragState);
            for (TGraphicObject* text : selection.Texts)
                text->Transform(fHotHitIndex, dx, dy, fDragState);
            if (Mode() == TPrgMode::prMoveShape)
                for (TShape* shape : selection.Shapes) {
                    shape->CopyF2Vpolygon();
                    shape->CreateV_VectorList();
                }
        } else {
            // Without a handle the move goes through the row chosen in StartDrag, so dragging
            // matches the key moves.
            ApplyMove(fDragKind, {fWindow.Context(), fWindow.Plan(), selection, fWindow.State()},
                      dx, dy);
        }
        break;
    default:
        // Other modes ignore the mouse and leave fB as it is.
        return;
    }
    // Kept for the next increment.
    fB = P;
    fWindow.PlanChanged();
}

void TPlanInteraction::TurnDragged() {
    TSelection& selection = fWindow.Selection();
    const TPlanView view = fWindow.State().View;
    // In the substructure view only a single selected batten turns by 90°; elsewhere the dragged
    // objects turn about fA.
    if (view == TPlanView::Substructure) {
        if (selection.Latten.size() == 1 && selection.FirstShape())
            selection.Latten.front() = RotateLatte(
                fWindow.Context().Catalogue, *selection.FirstShape(), selection.Latten.front(), 90);
    } else {
        auto& objects =
            view == TPlanView::Overall ? selection.CommonObjects : selection.GraphObjects;
        RotateGraphicObjects(objects, 90, fA);
    }
    // VMoving stays set until MouseRelease clears it.
    fWindow.State().VMoving = true;
    fWindow.PlanChanged();
}

void TPlanInteraction::MouseRelease(QMouseEvent* Event) {
    // Only the release of the last held button counts; releasing one of two held buttons does
    // nothing.
    if (Event->buttons() != Qt::NoButton) return;
    const QPointF p = fWindow.Surface()->ToModel(Event->position().toPoint());
    const Qt::KeyboardModifiers modifiers = Event->modifiers();
    // A click with no drag and no tool: Ctrl toggles the hot item; otherwise a single selected
    // text, or failing that a single selected area, gets grab handles.
    if (!fMouseDrag && Mode() == TPrgMode::Nothing) {
        if (modifiers & Qt::ControlModifier)
            ToggleOnRelease();
        else if (fWindow.Selection().Texts.size() == 1)
            CreateGrabHandles(fWindow.Selection().Texts.front());
        else if (fWindow.Selection().Shapes.size() == 1)
            CreateGrabHandles(fWindow.Selection().Shapes.front());
    }
    if (Event->button() == Qt::LeftButton) {
        if (fMouseDrag)
            LeftRelease(p, modifiers);
        else
            ReleaseWithoutDrag();
    } else if (Event->button() == Qt::RightButton && !fMouseDrag && Mode() == TPrgMode::Nothing) {
        fWindow.HideTooltip();
        fWindow.RequestContextMenu(Event->globalPosition().toPoint());
    }
    // This reset runs for every counted release, whatever the button, and the main window then
    // refreshes its toolbar, totals and tabs.
    fMouseDown = false;
    fMouseDrag = false;
    fWindow.State().VMoving = false;
    fWindow.NotifyShell(nfToolbar);
    fWindow.NotifyShell(nfTotals);
    fWindow.NotifyShell(nfTabs);
    fWindow.Surface()->viewport()->update();
}

void TPlanInteraction::ToggleOnRelease() {
    TSelection& selection = fWindow.Selection();
    // Adds a missing item or removes a present one; a null hot item changes nothing.
    const auto toggle = [](auto& List, auto* Item) {
        if (!Item) return;
        if (std::find(List.begin(), List.end(), Item) != List.end())
            Remove(List, Item);
        else
            List.push_back(Item);
    };
    switch (fWindow.State().View) {
    case TPlanView::Substructure:
        // A batten counts only when exactly one area is selected and holds it; any other click
        // clears the batten selection.
        if (fHot.Latte && selection.Shapes.size() == 1 &&
            HoldsBatten(*selection.Shapes.front(), fHot.Latte))
            toggle(selection.Latten, fHot.Latte);
        else
            selection.Latten.clear();
        break;
    case TPlanView::Layer:
        if (fHot.GraphObject) {
            // The part's root leaves the selection before the toggle, so root and part are not
            // selected together here.
            Remove(selection.GraphObjects, fHot.GraphObject->GetRootObject());
            toggle(selection.GraphObjects, fHot.GraphObject);
        }
        break;
    case TPlanView::Overall:
        toggle(selection.CommonObjects, fHot.CommonObject);
        // Adding a new area first drops the selected edges.
        if (fHot.Shape && !selection.HasShape(fHot.Shape)) selection.Vektors.clear();
        toggle(selection.Shapes, fHot.Shape);
        toggle(selection.Texts, fHot.Text);
        // DropForeignParts and the tab rebuild follow the change of the area selection.
        DropForeignParts();
        fWindow.RebuildTabs();
        break;
    case TPlanView::EdgeStrips:
        // As for battens: an edge counts only on the single selected area that holds it, and any
        // other click clears the edges.
        if (fHot.Vektor && selection.Shapes.size() == 1 &&
            HoldsEdge(*selection.Shapes.front(), fHot.Vektor))
            toggle(selection.Vektors, fHot.Vektor);
        else
            selection.Vektors.clear();
        break;
    }
    fWindow.PlanChanged();
}

void TPlanInteraction::ReleaseWithoutDrag() {
    TSelection& selection = fWindow.Selection();
    // Text editing starts only on a further click on the text that is already the single
    // selection; fHotTextFirstHit marks the click that selected it and is cleared after every
    // release.
    if (Mode() == TPrgMode::Nothing && fHot.Text && !fHotTextFirstHit &&
        selection.Texts.size() == 1 && selection.Texts.front() == fHot.Text)
        TextEditBegin(fHot.Text);
    fHotTextFirstHit = false;
    // A move mode left without any drag is ended.
    if (MoveMode(Mode())) SetMode(TPrgMode::Nothing);
}

void TPlanInteraction::LeftRelease(QPointF P, Qt::KeyboardModifiers Modifiers) {
    TSelection& selection = fWindow.Selection();
    const bool ctrl = Modifiers & Qt::ControlModifier;
    switch (Mode()) {
    case TPrgMode::PolyF:
    case TPrgMode::PolyR: {
        const bool axis = Mode() == TPrgMode::PolyR;
        // The segment ends, and the tool waits for the next press.
        SetMode(TPrgMode::prPoly);
        fBr = Snapped(P, ctrl);
        // Without a start point the release point is the start, so the distance is zero and the
        // release only sets the start point again.
        const QPointF start = fTool.Start().value_or(fBr);
        // A release within 5 pixels of the start on both axes adds no vertex and only updates the
        // start point.
        if (std::fabs(fBr.x() - start.x()) > Pixels(5) ||
            std::fabs(fBr.y() - start.y()) > Pixels(5))
            VertexResult(axis ? fTool.AddVertexRect(fBr, Pixels(7))
                              : fTool.AddVertex(fBr, Pixels(7)));
        else
            fTool.UpdateStartPoint();
        SetStartMarker();
        break;
    }
    case TPrgMode::prRect: {
        const QPointF p = Snapped(P, ctrl);
        const QPointF start = fTool.Start().value_or(p);
        const QSizeF size(p.x() - start.x(), p.y() - start.y());
        // A rectangle needs both sides above 5 pixels; a thinner drag only moves the start point
        // to the release.
        if (std::fabs(size.width()) > Pixels(5) && std::fabs(size.height()) > Pixels(5)) {
            AddRectangle(size, true);
        } else {
            fTool.SetStartPoint(p, false);
            SetStartMarker();
        }
        break;
    }
    case TPrgMode::prMoveShape:
        SetMode(TPrgMode::Nothing);
        // The moved areas are laid again within the move's step.
        fWindow.UpdateAreas();
        // Resetting fGesture closes the undo step opened in StartDrag.
        fGesture.reset();
        fWindow.unsetCursor();
        if (selection.Shapes.size() == 1) CreateGrabHandles(selection.Shapes.front());
        break;
    case TPrgMode::prMoveGraphObject:
        SetMode(TPrgMode::Nothing);
        // RasterObjects gets the free modules in the overall view and the layer objects elsewhere.
        RasterObjects(fWindow.Plan(), fWindow.State().View == TPlanView::Overall
                                          ? selection.CommonObjects
                                          : selection.GraphObjects);
        fGesture.reset();
        fWindow.unsetCursor();
        fWindow.PlanChanged();
        break;
    case TPrgMode::prMoveLatte:
        SetMode(TPrgMode::Nothing);
        // Each selected area gets UKVerbinder with the catalogue after its battens have moved.
        for (TShape* shape : selection.Shapes)
            UKVerbinder(*shape, fWindow.Context().Catalogue);
        fGesture.reset();
        fWindow.unsetCursor();
        fWindow.PlanChanged();
        break;
    case TPrgMode::prMoveGraphText:
        SetMode(TPrgMode::Nothing);
        fGesture.reset();
        fWindow.unsetCursor();
        fWindow.PlanChanged();
        if (selection.Texts.size() == 1) CreateGrabHandles(selection.Texts.front());
        break;
    case TPrgMode::Vekt: {
        SetMode(TPrgMode::Nothing);
        fWindow.State().ShowGrid = false;
        fWindow.HideTooltip();
        ShowHint(QString());
        fWindow.unsetCursor();
        // Without a hot area the dragged direction is dropped.
        if (!fHot.Shape) break;
        const double dx = P.x() - fA.x();
        const double dy = P.y() - fA.y();
        // The threshold is 5 model units, not pixels as in the tool checks above.
        if (std::hypot(dx, dy) < 5) {
            // A stray click keeps the direction the area had.
            fWindow.Beep();
            fWindow.StatusText(0, QStringLiteral("Velegerichtung zu kurz."));
            break;
        }
        // Both directions change within one undo step.
        TUndoCommit commit(fWindow, QStringLiteral("Verlegerichtung frei"));
        // The direction runs from fA at right angles to the drag: a drag of (10,0) gives the
        // vector (0,10) from fA.
        const TVektor direction(fA.x(), fA.y(), fA.x() - dy, fA.y() + dx);
        fHot.Shape->SetVerlegeRichtung(direction);
        fHot.Shape->SetVerlattungsRichtung(direction);
        RelaySelected();
        break;
    }
    default:
        break;
    }
    // The copy flag ends with every left release.
    fCopyDrag = false;
    fWindow.PlanChanged();
}

// After a direction changed: the substructure view battens the selected areas again, the
// others lay them again (with their substructure).
void TPlanInteraction::RelaySelected() {
    std::vector<TShape*> shapes = fWindow.Selection().Shapes;
    // With nothing selected, only the hot area is laid again.
    if (shapes.empty() && fHot.Shape) shapes.push_back(fHot.Shape);
    fWindow.ReportError(fWindow.Relay(shapes, fWindow.State().View == TPlanView::Substructure));
}

void TPlanInteraction::MouseDoubleClick(QMouseEvent* Event) {
    if (Mode() != TPrgMode::Nothing || Event->button() != Qt::LeftButton) return;
    DoubleClick(fWindow.Surface()->ToModel(Event->position().toPoint()));
}

void TPlanInteraction::LayAlongOrParallel(TShape& Shape, const TVektor& Edge, QPointF P,
                                          bool AllSelected) {
    const double length = Edge.Betrag();
    // Distance of the point along the edge from its start.
    const double t =
        length > 0 ? ((P.x() - Edge.x) * Edge.rx + (P.y() - Edge.y) * Edge.ry) / length : 0;
    std::vector<TShape*> shapes = fWindow.Selection().Shapes;
    if (shapes.empty()) shapes.push_back(&Shape);
    TUndoCommit commit(fWindow, QStringLiteral("Verlegerichtung"));
    // Near either end (the outer fifth) every area is laid along the edge; in the middle the
    // laying is parallel to it, for all the areas only when AllSelected is set.
    if (t <= 0.2 * length || t >= 0.8 * length) {
        for (TShape* shape : shapes)
            SetVerlegeRichtungEntlang(*shape, Edge, P.x(), P.y());
    } else {
        for (TShape* shape : AllSelected ? shapes : std::vector<TShape*>{&Shape})
            SetVerlegeRichtungParallel(fWindow.Context(), *shape, fWindow.State().SelectedLayer,
                                       Edge);
    }
    // All the areas are laid again, including those left unchanged when AllSelected is false.
    fWindow.ReportError(fWindow.Relay(shapes, false));
}

void TPlanInteraction::DoubleClick(QPointF P) {
    TSelection& selection = fWindow.Selection();
    // Edge and object selections are cleared before P is hit-tested again.
    selection.Vektors.clear();
    selection.GraphObjects.clear();
    FindHotItems(P);
    switch (fWindow.State().View) {
    case TPlanView::Substructure:
        // An edge of an area: every selected area, or else the hot one, is laid parallel to that
        // edge and battened again; a click on the area without an edge opens the batten options.
        if (fHot.Shape && fHot.Vektor) {
            const TVektor edge = *fHot.Vektor;
            TUndoCommit commit(fWindow, QStringLiteral("Unterkonstruktion"));
            std::vector<TShape*> shapes = selection.Shapes;
            if (shapes.empty()) shapes.push_back(fHot.Shape);
            for (TShape* shape : shapes)
                SetVerlegeRichtungParallel(fWindow.Context(), *shape, fWindow.State().SelectedLayer,
                                           edge);
            fWindow.ReportError(fWindow.Relay(shapes, true));
        } else if (fHot.Shape) {
            fWindow.RequestCommand(cmLattenOptionenClick);
        }
        break;
    case TPlanView::Layer:
        if (fHot.Shape && fHot.Vektor) {
            LayAlongOrParallel(*fHot.Shape, TVektor(*fHot.Vektor), P, true);
        } else if (fHot.GraphObject) {
            // The object becomes the only selection before the article change command runs.
            selection.GraphObjects = {fHot.GraphObject};
            fWindow.RequestCommand(cmChangeSelectedArtikelClick);
        } else {
            fWindow.RequestCommand(cmVerlegeoptionsClick);
        }
        break;
    case TPlanView::Overall:
        if (!fHot.Shape) break;
        if (fHot.Vektor) {
            // Laying by edge in the overall view is refused on a non-empty area; otherwise layer 0
            // is selected first, so the laying goes there.
            if (!fHot.Shape->Empty()) {
                fWindow.Inform(QStringLiteral(
                    "Die Verlegefläche ist nicht leer !\r\rWählen Sie die Ebene, in der Sie "
                    "verlegen wollen, im Register\ram unteren Fensterrand oder fügen Sie eine "
                    "neue Ebene ein. "));
                break;
            }
            fWindow.State().SelectedLayer = 0;
            LayAlongOrParallel(*fHot.Shape, TVektor(*fHot.Vektor), P, true);
        } else {
            fWindow.RequestCommand(cmVerlegeoptionsClick);
        }
        break;
    case TPlanView::EdgeStrips:
        if (fHot.Shape) fWindow.RequestCommand(cmLeistenOptionClick);
        break;
    }
    // The window is told of the change in every view, even when nothing was hit.
    fWindow.PlanChanged();
}
