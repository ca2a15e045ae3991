/*
 * Carries out Select all and one press of Del on a plan's selection. DeleteSelection picks a
 * helper by view, and each helper removes things through Free or direct edits, always opening a
 * shared TChangeGate first so the caller's BeforeChange runs exactly once, just before the first
 * real change. Roots of selected objects are gathered before anything is freed, and the selection
 * is then pruned to what survived. After a changing press, DeleteSelection marks the plan modified
 * and, unless only text boxes went, clears the host's requirement and offer grid.
 */
#include "editor/EditOperations.h"

#include "editor/Selection.h"
#include "editor/ViewState.h"
#include "laying/ShapeLaying.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "substructure/Connectors.h"

#include <algorithm>
#include <set>

namespace {

// Calls BeforeChange once, right before the first change of a press.
class TChangeGate {
public:
    // Only a reference to BeforeChange is kept, so the function object must outlive the gate; in
    // DeleteSelection both last for the one call.
    explicit TChangeGate(const std::function<void()>& BeforeChange) : fBeforeChange(BeforeChange) {}
    // Helpers may call Open before every change: freeing three objects calls it three times but
    // runs BeforeChange once, and a press that opens nothing never runs it.
    void Open() {
        if (fOpened) return;
        fOpened = true;
        if (fBeforeChange) fBeforeChange();
    }

private:
    const std::function<void()>& fBeforeChange;
    bool fOpened = false;
};

using TFreed = std::set<const TGraphicObject*>;

// A linear search by pointer, so a selected area that has left the plan is never touched.
bool InPlan(const TPlanDocument& Document, const TShape* Shape) {
    return std::any_of(Document.Shapes().begin(), Document.Shapes().end(),
                       [Shape](const auto& s) { return s.get() == Shape; });
}

// The first selected area, when it still belongs to the plan.
TShape* FirstArea(const TPlanDocument& Document, const TSelection& Selection) {
    TShape* first = Selection.FirstShape();
    return first && InPlan(Document, first) ? first : nullptr;
}

// The roots of the selected objects, index for index. Taken before anything is freed: a root
// may hold several selected elements, and a freed element cannot be asked for its root.
std::vector<TGraphicObject*> RootsOf(const std::vector<TGraphicObject*>& Objects) {
    std::vector<TGraphicObject*> roots;
    roots.reserve(Objects.size());
    for (TGraphicObject* o : Objects)
        roots.push_back(o->GetRootObject());
    return roots;
}

// Deselects the objects whose root was freed.
void DropFreed(std::vector<TGraphicObject*>& Objects, const std::vector<TGraphicObject*>& Roots,
               const TFreed& Freed) {
    std::vector<TGraphicObject*> kept;
    for (size_t i = 0; i < Objects.size(); ++i)
        if (!Freed.contains(Roots[i])) kept.push_back(Objects[i]);
    Objects = std::move(kept);
}

bool Holds(const TGraphicObjectList& List, const TGraphicObject* Object) {
    return std::any_of(List.begin(), List.end(),
                       [Object](const auto& o) { return o.get() == Object; });
}

// Removes and frees the object, when the list holds it (each object is held by one list).
bool Free(TGraphicObjectList& List, TGraphicObject* Object, TChangeGate& Gate) {
    // Checking Holds first keeps the gate closed, and the snapshot untaken, for an object this
    // list does not hold.
    if (!Holds(List, Object)) return false;
    Gate.Open();
    Object->RemoveFromList(List);
    return true;
}

bool DeleteBattens(TEngineContext& Context, const TPlanDocument& Document, TSelection& Selection,
                   TChangeGate& Gate) {
    bool removed = false;
    // Battens are matched by address, so Selection.Latten must point into this area's current
    // batten groups.
    if (TShape* area = FirstArea(Document, Selection); area && !Selection.Latten.empty()) {
        TVektorColl kept;
        for (const TVektorGruppe& group : area->VerlattungColl()) {
            // Every group is kept with its article number even when all its battens are selected,
            // so the number of groups never changes here.
            TVektorGruppe rest{group.ArtikelNr, {}};
            for (const TVektor& batten : group.Vektoren) {
                if (TSelection::Holds(Selection.Latten, &batten))
                    removed = true;
                else
                    rest.Vektoren.push_back(batten);
            }
            kept.push_back(std::move(rest));
        }
        if (removed) {
            Gate.Open();
            area->SetVerlattungColl(std::move(kept));
            UKVerbinder(*area, Context.Catalogue);
            area->SumVerlattung();
        }
    }
    // Cleared in every case, including when no area is selected or nothing matched.
    Selection.Latten.clear();
    return removed;
}

bool DeleteLayerObjects(const TPlanDocument& Document, TSelection& Selection,
                        const TViewState& State, TChangeGate& Gate) {
    // Needs exactly one selected area and at least one selected object; otherwise the gate stays
    // closed and the selection unchanged.
    if (Selection.Shapes.size() != 1 || Selection.GraphObjects.empty()) return false;
    TShape* area = FirstArea(Document, Selection);
    if (!area || !area->HasLayer(State.SelectedLayer)) return false;
    TGraphicObjectList& layer = area->Layer(State.SelectedLayer);
    const std::vector<TGraphicObject*> roots = RootsOf(Selection.GraphObjects);
    TFreed freed;
    // The freed set stops a root from being freed twice when several selected elements share it; a
    // root not held by this layer is skipped and its elements stay selected.
    for (TGraphicObject* root : roots)
        if (!freed.contains(root) && Free(layer, root, Gate)) freed.insert(root);
    DropFreed(Selection.GraphObjects, roots, freed);
    if (freed.empty()) return false;
    // The tongue length is that of the first layer's boards.
    if (State.SelectedLayer == 0) BerechneSpiegelFedern(*area);
    return true;
}

bool DeleteFreeModules(TPlanDocument& Document, TSelection& Selection, TChangeGate& Gate) {
    // Roots from both object lists are merged without duplicates; each is looked for in the first
    // area's layers in order, then among the plan's free modules, stopping at the first list that
    // holds it.
    std::vector<TGraphicObject*> roots = RootsOf(Selection.GraphObjects);
    for (TGraphicObject* root : RootsOf(Selection.CommonObjects))
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    TShape* first = FirstArea(Document, Selection);
    bool removed = false;
    for (TGraphicObject* root : roots) {
        bool gone = false;
        if (first)
            for (int l = 0; l < first->LayerCount() && !gone; ++l)
                gone = Free(first->Layer(l), root, Gate);
        if (!gone) gone = Free(Document.CommonModulList, root, Gate);
        removed = removed || gone;
    }
    // Every selected module is gone or was not one of the plan's.
    Selection.GraphObjects.clear();
    Selection.CommonObjects.clear();
    return removed;
}

// Frees the selected areas; the area now at the first one's place (or the last) is selected,
// none when no area is left.
void RemoveAreas(TPlanDocument& Document, TSelection& Selection, TChangeGate& Gate) {
    // Only areas still in the plan are removed. The first selected area's index is read before
    // removal: with areas A, B, C and B selected, index 1 then selects C; a first area missing
    // from the plan makes the last remaining area selected.
    std::set<const TShape*> doomed;
    for (TShape* shape : Selection.Shapes)
        if (InPlan(Document, shape)) doomed.insert(shape);
    const int first = Document.ShapeIndex(Selection.Shapes[0]);
    const size_t position = first < 0 ? Document.Shapes().size() : static_cast<size_t>(first);
    Gate.Open();
    Document.RemoveShapes(doomed);
    Selection.Clear();
    Document.UpdateShapes();
    Document.UpdateSummen();
    if (!Document.Shapes().empty())
        Selection.Shapes.push_back(
            Document.Shapes()[std::min(position, Document.Shapes().size() - 1)].get());
}

// The stages of Del on the selected areas; the step taken, or Nothing.
TDeleteStep DeleteAreaStage(TPlanDocument& Document, TSelection& Selection, TChangeGate& Gate) {
    // One stage per press: an area with objects only loses its laying, one with battens or
    // connectors only loses those, and only a bare area leads to removing all selected areas.
    TShape* first = FirstArea(Document, Selection);
    if (!first) return TDeleteStep::Nothing;
    if (!first->Empty()) {
        Gate.Open();
        RemoveLaying(*first);
        Selection.GraphObjects.clear();
        Document.UpdateSummen();
        return TDeleteStep::Laying;
    }
    if (!first->VerlattungColl().empty() || !first->UKVerbinderColl().empty()) {
        Gate.Open();
        first->DeleteVerlattung();
        first->SumVerlattung();
        Selection.Latten.clear();
        return TDeleteStep::Substructure;
    }
    RemoveAreas(Document, Selection, Gate);
    return TDeleteStep::Areas;
}

bool DeleteTexts(TPlanDocument& Document, const std::vector<TGraphicObject*>& Texts,
                 TSelection& Selection, TChangeGate& Gate) {
    bool removed = false;
    for (TGraphicObject* text : Texts) {
        // The short-circuit tries TextListUK only when TextList does not hold the text.
        const bool gone =
            Free(Document.TextList, text, Gate) || Free(Document.TextListUK, text, Gate);
        removed = removed || gone;
    }
    Selection.Texts.clear();
    return removed;
}

} // namespace

void RemoveLaying(TShape& Shape) {
    Shape.SetVerlegeRichtung(TVektor());
    Shape.DeleteLayers();
    Shape.DeletePatternGenerators();
    Shape.SetSpiegelFederLaenge(0);
}

void SelectAll(TPlanDocument& Document, TSelection& Selection, const TViewState& State) {
    Selection.Vektors.clear();
    Selection.GraphObjects.clear();
    Selection.CommonObjects.clear();
    Selection.Texts.clear();
    // Read before any clearing; the battens and areas are cleared only in their own views, so the
    // other views keep them selected.
    TShape* first = FirstArea(Document, Selection);
    switch (State.View) {
    case TPlanView::Substructure:
        Selection.Latten.clear();
        if (first)
            for (const TVektorGruppe& group : first->VerlattungColl())
                for (const TVektor& batten : group.Vektoren)
                    Selection.Latten.push_back(&batten);
        break;
    case TPlanView::Layer:
        if (first && first->HasLayer(State.SelectedLayer))
            for (const auto& o : first->Layer(State.SelectedLayer))
                Selection.GraphObjects.push_back(o.get());
        break;
    case TPlanView::Overall:
        Selection.Shapes.clear();
        for (const auto& shape : Document.Shapes())
            Selection.Shapes.push_back(shape.get());
        for (const auto& text : Document.TextList)
            Selection.Texts.push_back(text.get());
        break;
    case TPlanView::EdgeStrips:
        break;
    }
}

TDeleteResult DeleteSelection(TEngineContext& Context, TPlanDocument& Document,
                              TSelection& Selection, const TViewState& State,
                              const std::function<void()>& BeforeChange) {
    TChangeGate gate(BeforeChange);
    TDeleteResult result;
    const auto add = [&result](TDeleteStep Step) { result.Steps |= static_cast<int>(Step); };
    switch (State.View) {
    case TPlanView::Substructure:
        if (DeleteBattens(Context, Document, Selection, gate)) add(TDeleteStep::Battens);
        break;
    case TPlanView::Layer:
        if (DeleteLayerObjects(Document, Selection, State, gate)) {
            add(TDeleteStep::LayerObjects);
            Document.UpdateSummen();
        }
        break;
    case TPlanView::Overall:
        // Selected free modules take precedence: while any are selected, areas and text boxes are
        // left untouched.
        if (!Selection.GraphObjects.empty() || !Selection.CommonObjects.empty()) {
            if (DeleteFreeModules(Document, Selection, gate)) add(TDeleteStep::FreeModules);
            break;
        }
        {
            // Taken first: freeing areas clears the selection, the texts go all the same.
            const std::vector<TGraphicObject*> texts = Selection.Texts;
            add(DeleteAreaStage(Document, Selection, gate));
            if (DeleteTexts(Document, texts, Selection, gate)) add(TDeleteStep::Texts);
        }
        break;
    case TPlanView::EdgeStrips:
        break;
    }
    // An unchanged press returns without marking the plan modified.
    if (!result.Changed()) return result;
    // Both flags follow the Areas bit alone.
    result.AreasRemoved = result.TabsChanged = result.Has(TDeleteStep::Areas);
    Document.Modified = true;
    // Steps equal to 64 (only texts) leaves requirement and offer grid alone; any other value,
    // such as 96 for areas plus texts, clears both.
    if (result.Steps != static_cast<int>(TDeleteStep::Texts)) {
        Document.Host().ClearRequirement();
        Document.Host().ClearOfferGrid();
    }
    return result;
}
