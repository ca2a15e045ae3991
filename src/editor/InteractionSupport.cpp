/*
 * Carries out what mouse gestures do to the plan besides plain moving. SelectBoardRow widens or
 * narrows a board selection to a whole row. CloneDragged swaps the dragged items in the selection
 * for copies appended to the lists that own them; it runs before the drag's first step, so the
 * steps move the copies and the originals stay where they were. AdoptAreaDefaults copies a pressed
 * area's pattern, board article, product group and substructure settings into the engine context
 * as the current defaults. The functions share no state and work only on the plan, selection or
 * context they are handed.
 */
#include "editor/InteractionSupport.h"

#include "editor/SelectionMoves.h"

#include "catalogue/Paneele.h"
#include "laying/ComplexPattern.h"
#include "laying/LayingContext.h"
#include "laying/Patterns.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "substructure/SubstructureDefaults.h"

#include <algorithm>

void SelectBoardRow(TShape& Area, int Layer, TGraphPaneel& Board,
                    std::vector<TGraphicObject*>& Selected) {
    // Without the layer there are no boards to walk, so the selection stays as it is.
    if (!Area.HasLayer(Layer)) return;
    // Whether the pressed board is already selected decides the direction for the whole row: every
    // crossed board is removed, or every crossed board is added, never a mix.
    const bool remove = std::find(Selected.begin(), Selected.end(), &Board) != Selected.end();
    // The centre is the mean of the four vertices, e.g. corners (0,0), (4,0), (4,1) and (0,1) give
    // (2, 0.5).
    double cx = 0;
    double cy = 0;
    for (int i = 0; i < 4; ++i) {
        cx += Board.P(i).x / 4;
        cy += Board.P(i).y / 4;
    }
    // The line through the centre along the first edge, against each board's long edge.
    const TVektor first(Board.P(0).x, Board.P(0).y, Board.P(1).x, Board.P(1).y);
    // A zero-length first edge gives no direction for the line, so nothing is chosen.
    if (first.rx == 0 && first.ry == 0) return;
    // Same direction as the first edge, shifted to pass through the centre.
    const TVektor line(cx, cy, cx + first.rx, cy + first.ry);
    for (const auto& object : Area.Layer(Layer)) {
        // Objects of the layer that are not boards are skipped.
        auto* board = dynamic_cast<TGraphPaneel*>(object.get());
        if (!board) continue;
        const TVektor edge(board->P(0).x, board->P(0).y, board->P(3).x, board->P(3).y);
        double px = 0;
        double py = 0;
        // Boards whose long edge the line does not cross, as Schnittpunkt reports, are left alone;
        // the crossing point itself is not used.
        if (!edge.Schnittpunkt(line, px, py)) continue;
        const auto at = std::find(Selected.begin(), Selected.end(), board);
        // Removing only what is present and adding only what is missing keeps the list free of
        // duplicates.
        if (remove && at != Selected.end())
            Selected.erase(at);
        else if (!remove && at == Selected.end())
            Selected.push_back(board);
    }
}

namespace {

// The copy joins the list right after nothing in particular: at its end, on top.
TGraphicObject* AddClone(TGraphicObjectList& List, const TGraphicObject& Source) {
    std::unique_ptr<TGraphicObject> copy = Source.Clone();
    // The pointer is to the heap object, so it stays usable after the list takes ownership and
    // grows.
    TGraphicObject* raw = copy.get();
    List.push_back(std::move(copy));
    return raw;
}

} // namespace

void CloneDragged(TPlanDocument& Plan, TSelection& Selection, const TViewState& State,
                  TPrgMode Mode) {
    switch (Mode) {
    case TPrgMode::prMoveShape:
        // Taken by reference so each selection entry is overwritten with its copy in place,
        // keeping the order.
        for (TShape*& shape : Selection.Shapes) {
            std::unique_ptr<TGraphicObject> copy = shape->Clone();
            auto* area = dynamic_cast<TShape*>(copy.get());
            // A clone that is not a TShape is freed by its unique_ptr, and the original stays
            // selected.
            if (!area) continue;
            // Ownership passes from the generic pointer to the area's pointer; releasing first
            // keeps the object from being freed twice.
            copy.release();
            shape = &Plan.AppendShape(std::unique_ptr<TShape>(area));
        }
        break;
    case TPrgMode::prMoveGraphText: {
        TGraphicObjectList& list =
            State.View == TPlanView::Substructure ? Plan.TextListUK : Plan.TextList;
        for (TGraphicObject*& text : Selection.Texts)
            text = AddClone(list, *text);
        break;
    }
    case TPrgMode::prMoveGraphObject:
        // In the overall view the dragged objects are free modules; each root is copied once, so
        // several selected parts of one compound object give a single copy.
        if (State.View == TPlanView::Overall) {
            std::vector<TGraphicObject*> copies;
            for (TGraphicObject* object : Selection.CommonObjects) {
                TGraphicObject* root = object->GetRootObject();
                if (std::find(copies.begin(), copies.end(), root) == copies.end())
                    copies.push_back(root);
            }
            // The originals leave the selection; only the copies, now at the end of the list, are
            // dragged.
            Selection.CommonObjects.clear();
            for (TGraphicObject* root : copies)
                Selection.CommonObjects.push_back(AddClone(Plan.CommonModulList, *root));
        } else if (TShape* area = Selection.FirstShape();
                   area && area->HasLayer(State.SelectedLayer)) {
            std::vector<TGraphicObject*> roots;
            for (TGraphicObject* object : Selection.GraphObjects) {
                TGraphicObject* root = object->GetRootObject();
                if (std::find(roots.begin(), roots.end(), root) == roots.end())
                    roots.push_back(root);
            }
            Selection.GraphObjects.clear();
            for (TGraphicObject* root : roots)
                Selection.GraphObjects.push_back(AddClone(area->Layer(State.SelectedLayer), *root));
        }
        break;
    case TPrgMode::prMoveLatte:
        // Battens are values inside their area's groups: a copy is a further batten of the
        // same group, selected in place of the original.
        if (TShape* area = Selection.FirstShape()) {
            // The batten groups are copied out, extended and written back as a whole; the
            // selection is then rebuilt from (group, index) references instead of from the
            // pointers taken before the write-back.
            TVektorColl coll = area->VerlattungColl();
            std::vector<TLattenRef> copies;
            for (const TVektor* batten : Selection.Latten)
                if (const std::optional<TLattenRef> ref = FindLatte(*area, batten)) {
                    auto& group = coll[size_t(ref->Group)].Vektoren;
                    // The copy is appended at the end of its group, so its index is size minus
                    // one, e.g. a group of 3 gives the copy index 3.
                    group.push_back(group[size_t(ref->Index)]);
                    copies.push_back({ref->Group, int(group.size()) - 1});
                }
            area->SetVerlattungColl(std::move(coll));
            Selection.Latten.clear();
            for (const TLattenRef& ref : copies)
                Selection.Latten.push_back(&LatteAt(*area, ref));
        }
        break;
    default:
        break;
    }
}

void AdoptAreaDefaults(TEngineContext& Context, const TShape& Area, int Layer) {
    // The layer must exist and have a generator slot before its generator is looked up.
    if (Area.HasLayer(Layer) && Layer < Area.PatternGeneratorCount()) {
        if (auto* generator = dynamic_cast<TPatternGenerator*>(Area.GetPatternGenerator(Layer))) {
            TPatternGenerator* prototype = nullptr;
            // A complex pattern has one shared prototype that takes over the area's settings
            // through Assign; a plain pattern's prototype is looked up by name and left unchanged.
            if (dynamic_cast<TComplexPatternGen*>(generator)) {
                prototype = Context.ComplexPatternPrototype.get();
                if (prototype) prototype->Assign(*generator);
            } else {
                prototype = Context.FindPatternPrototype(generator->Name);
            }
            // Without a prototype the current pattern stays as it was.
            if (prototype) Context.Laying.CurrentPattern = prototype;
            // Only a non-empty article number is looked up; the catalogue's current board copies
            // the product found, and that product's group becomes current when it is found.
            if (generator->Product && !generator->Product->ArtikelNr.Text().isEmpty()) {
                const QString number = generator->Product->ArtikelNr.Text();
                if (auto* board = dynamic_cast<TPaneele*>(Context.Catalogue.FindProduct(number))) {
                    Context.Catalogue.CurrentPaneel().Assign(*board);
                    if (TProductGroup* group = Context.Catalogue.FindProductGroup(number))
                        Context.Catalogue.SetCurrentProductGroup(group);
                }
            }
        }
    }
    // Runs whether or not the layer had a generator, so the substructure defaults follow the
    // pressed area in every case.
    AdoptLattenGeneratorOfShape(Context, Area);
}
