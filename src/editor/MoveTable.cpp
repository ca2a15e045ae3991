/*
 * Maps the view, the selection and the input device to one row of a fixed table, then carries out
 * that row's step on the selection. MoveKindFor returns a TMoveKind naming the target, the two
 * undo labels and whether area interiors change. ApplyMove and ApplyTurn switch on that target,
 * hand the work to the move and rotate helpers, and write back into the selection the batten
 * pointers those helpers return. The kind must come from MoveKindFor for the same selection: the
 * batten cases take the first batten and the first area without testing again what the row's test
 * already ensured.
 */
#include "editor/MoveTable.h"

#include "editor/SelectionLists.h"
#include "editor/SelectionMoves.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "substructure/SubstructureContext.h"

#include <initializer_list>

namespace {

using selection_lists::Unlaid;

bool AnyLaid(const std::vector<TShape*>& Shapes) {
    // One laid area is enough for the laying row to apply.
    for (const TShape* shape : Shapes)
        if (!Unlaid(shape)) return true;
    return false;
}

// One table row: Keys and Mouse say which input reaches it, Applies tests the selection (Turn
// tells a turn from a move), Move and Turn are the undo labels as UTF-8, and Interior is passed on
// to TMoveKind.
struct TRow {
    TPlanView View;
    TMoveTarget Target;
    bool Keys, Mouse;
    bool (*Applies)(const TSelection& Selection, bool Turn);
    const char* Move;
    const char* Turn;
    bool Interior;
};

// In the order they are tried; the first row that applies is the move.
const TRow kRows[] = {
    {TPlanView::Substructure, TMoveTarget::Texts, false, true,
     [](const TSelection& s, bool) { return !s.Texts.empty(); }, "Text verschieben", "Text drehen",
     false},
    {TPlanView::Substructure, TMoveTarget::Batten, true, false,
     [](const TSelection& s, bool) { return s.Latten.size() == 1 && s.FirstShape(); },
     "Latte verschieben", "Latte drehen", false},
    {TPlanView::Substructure, TMoveTarget::Battens, false, true,
     [](const TSelection& s, bool) { return !s.Latten.empty() && s.FirstShape(); },
     "Latte verschieben", "Latte drehen", false},
    {TPlanView::Substructure, TMoveTarget::Substructure, true, false,
     [](const TSelection& s, bool Turn) { return Turn && !s.Shapes.empty(); }, "",
     "Unterkonstruktion drehen", false},
    {TPlanView::Layer, TMoveTarget::Objects, true, true,
     [](const TSelection& s, bool) { return !s.GraphObjects.empty(); }, "Artikel verschieben",
     "Artikel drehen", true},
    {TPlanView::Layer, TMoveTarget::Layer, true, false,
     [](const TSelection& s, bool) { return !s.Shapes.empty(); }, "Ebene verschieben",
     "Ebene drehen", true},
    {TPlanView::Overall, TMoveTarget::Areas, false, true,
     [](const TSelection& s, bool) { return !s.Shapes.empty() && Unlaid(s.FirstShape()); },
     "Fläche verschieben", "Fläche drehen", false},
    {TPlanView::Overall, TMoveTarget::Texts, true, true,
     [](const TSelection& s, bool) { return !s.Texts.empty(); }, "Text verschieben", "Text drehen",
     false},
    {TPlanView::Overall, TMoveTarget::FreeModules, true, true,
     [](const TSelection& s, bool) { return !s.CommonObjects.empty(); }, "Modul verschieben",
     "Modul drehen", false},
    {TPlanView::Overall, TMoveTarget::Laying, true, false,
     [](const TSelection& s, bool) { return AnyLaid(s.Shapes); }, "Verlegung verschieben",
     "Verlegung drehen", true},
    {TPlanView::Overall, TMoveTarget::Areas, true, false,
     [](const TSelection& s, bool) { return !s.Shapes.empty(); }, "Fläche verschieben",
     "Fläche drehen", false},
};

} // namespace

TMoveKind MoveKindFor(TPlanView View, const TSelection& Selection, TMoveInput Input, bool Turn) {
    for (const TRow& row : kRows) {
        // Rows of another view, or rows this input cannot reach, are skipped before the selection
        // is tested.
        if (row.View != View || !(Input == TMoveInput::Keys ? row.Keys : row.Mouse)) continue;
        // E.g. in the overall view with one unlaid area selected, the mouse stops at the
        // unlaid-area row; the keys skip it and, with no texts, modules or laid areas, end at the
        // last Areas row.
        if (!row.Applies(Selection, Turn)) continue;
        return {row.Target, Input, QString::fromUtf8(row.Move), QString::fromUtf8(row.Turn),
                row.Interior};
    }
    // No row applies: target None, which ApplyMove and ApplyTurn answer with false.
    return {};
}

bool ApplyMove(const TMoveKind& Kind, const TMoveScope& Scope, double dx, double dy) {
    TSelection& selection = Scope.Selection;
    switch (Kind.Target) {
    case TMoveTarget::None:
    // The substructure row only turns, so a move changes nothing.
    case TMoveTarget::Substructure:
        return false;
    case TMoveTarget::Batten: {
        // A reference into the selection, so the selection is pointed at the batten MoveLatte
        // returns.
        const TVektor*& batten = selection.Latten.front();
        batten = MoveLatte(Scope.Context.Catalogue, *selection.FirstShape(), batten, dx, dy);
        return true;
    }
    case TMoveTarget::Battens:
        // Only the first area is passed as the area list.
        return MoveLatten(Scope.Context.Catalogue, {selection.FirstShape()}, selection.Latten, dx,
                          dy);
    case TMoveTarget::Objects:
        return MoveGraphicObjects(selection.GraphObjects, dx, dy);
    case TMoveTarget::Layer:
        return MoveLayer(Scope.Context, Scope.Plan, selection.Shapes, Scope.State.SelectedLayer, dx,
                         dy);
    case TMoveTarget::Texts:
        return MoveGraphicObjects(selection.Texts, dx, dy);
    case TMoveTarget::FreeModules:
        return MoveGraphicObjects(selection.CommonObjects, dx, dy);
    case TMoveTarget::Laying: {
        const bool moved = MoveShapesInterior(Scope.Context, Scope.Plan, selection.Shapes, dx, dy);
        // The batten selection is cleared once the interior has moved.
        selection.Latten.clear();
        return moved;
    }
    case TMoveTarget::Areas:
        // Keys go through MoveShapes, which keeps areas inside the world and updates the plan; the
        // mouse moves each outline directly and refreshes its derived polygon and vector list,
        // leaving the plan update to the end of the drag.
        if (Kind.Input == TMoveInput::Keys) return MoveShapes(Scope.Plan, selection.Shapes, dx, dy);
        for (TShape* shape : selection.Shapes) {
            shape->Move(dx, dy);
            shape->CopyF2Vpolygon();
            shape->CreateV_VectorList();
        }
        // Reports a change whenever any area is selected, even for a zero step.
        return !selection.Shapes.empty();
    }
    return false;
}

bool ApplyTurn(const TMoveKind& Kind, const TMoveScope& Scope, double Degree) {
    TSelection& selection = Scope.Selection;
    switch (Kind.Target) {
    case TMoveTarget::None:
        return false;
    case TMoveTarget::Batten: {
        const TVektor*& batten = selection.Latten.front();
        batten = RotateLatte(Scope.Context.Catalogue, *selection.FirstShape(), batten, Degree);
        return true;
    }
    case TMoveTarget::Battens:
        return RotateLatten(Scope.Context.Catalogue, {selection.FirstShape()}, selection.Latten,
                            Degree);
    case TMoveTarget::Substructure: {
        // The battens of all selected areas turn, and the batten selection is cleared afterwards.
        const bool turned =
            RotateShapesVerlattung(Scope.Context, Scope.Plan, selection.Shapes, Degree);
        selection.Latten.clear();
        return turned;
    }
    case TMoveTarget::Objects:
        // Objects of the layer view turn about the centre GraphicObjectsTurnCentre gives with
        // false; texts and free modules below pass true.
        return RotateGraphicObjects(selection.GraphObjects, Degree,
                                    GraphicObjectsTurnCentre(selection.GraphObjects, false));
    case TMoveTarget::Layer:
        return RotateLayer(selection.Shapes, Scope.State.SelectedLayer, Degree);
    case TMoveTarget::Texts:
        return RotateGraphicObjects(selection.Texts, Degree,
                                    GraphicObjectsTurnCentre(selection.Texts, true));
    case TMoveTarget::FreeModules:
        return RotateGraphicObjects(selection.CommonObjects, Degree,
                                    GraphicObjectsTurnCentre(selection.CommonObjects, true));
    case TMoveTarget::Laying: {
        const bool turned =
            RotateShapesInterior(Scope.Context, Scope.Plan, selection.Shapes, Degree);
        selection.Latten.clear();
        return turned;
    }
    case TMoveTarget::Areas:
        // Unlike moving, turning areas goes through RotateShapes for keys and mouse alike.
        return RotateShapes(Scope.Plan, selection.Shapes, Degree);
    }
    return false;
}
