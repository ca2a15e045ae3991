/*
 * Moves and turns what a plan window has selected: whole areas, the contents of areas, single
 * layers, substructure battens, free objects and text boxes. TMotion holds one shift or one turn
 * and applies it alike to objects and vectors. The Transform helpers build one motion per area and
 * apply it to layer objects, laying vectors, batten direction and battens; RenewSubstructure then
 * remakes battens and connectors. Battens are addressed by pointer into an area's batten
 * collection, which is copied, changed and stored back, so the callers' pointer lists are
 * rewritten afterwards. Each public function returns whether anything was changed.
 */
#include "editor/SelectionMoves.h"

#include "editor/ViewState.h"
#include "geometry/DoubleArray.h"
#include "geometry/Vektors.h"
#include "model/Generators.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "substructure/Connectors.h"
#include "substructure/NeuVerlatten.h"
#include "substructure/SubstructureContext.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A shift or a turn, applied alike to objects and vectors.
class TMotion {
public:
    // A shift has no matrix, so Apply uses Move or Shift with the two offsets.
    static TMotion Shift(double dx, double dy) { return TMotion(dx, dy, std::nullopt); }
    // A turn by Degree about Centre. Its offsets stay 0 and Apply rotates with the matrix instead.
    static TMotion Turn(double Degree, QPointF Centre) {
        return TMotion(0, 0, TROTMatrix::FromAngle(Degree, Centre.x(), Centre.y()));
    }

    void Apply(TGraphicObject& Object) const {
        if (fTurn)
            Object.Rotate(*fTurn);
        else
            Object.Move(fDx, fDy);
    }
    void Apply(TVektor& Vektor) const {
        if (fTurn)
            Vektor.Rotate(*fTurn);
        else
            Vektor.Shift(fDx, fDy);
    }

private:
    TMotion(double dx, double dy, std::optional<TROTMatrix> Turn)
        : fDx(dx), fDy(dy), fTurn(std::move(Turn)) {}

    double fDx, fDy;
    std::optional<TROTMatrix> fTurn;
};

using TMotionOf = std::function<TMotion(const TShape&)>;

// An axis-aligned box in model coordinates; Enlarge keeps x1,y1 as the minimum corner and x2,y2 as
// the maximum.
struct TExtent {
    double x1, y1, x2, y2;
    QPointF Centre() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
};

// Starts from the plan's initial extent values, into which Enlarge folds each box by min and max.
TExtent EmptyExtent() {
    TExtent e{};
    TPlanDocument::InitExtentRect(e.x1, e.y1, e.x2, e.y2);
    return e;
}

// Grows e to cover the given box: e = (0,0,10,10) with (5,-2,12,4) becomes (0,-2,12,10).
void Enlarge(TExtent& e, double x1, double y1, double x2, double y2) {
    e.x1 = std::min(e.x1, x1);
    e.y1 = std::min(e.y1, y1);
    e.x2 = std::max(e.x2, x2);
    e.y2 = std::max(e.y2, y2);
}

// The drawn outline: what must stay inside the world, and what the user sees turn.
TExtent DrawnExtent(const TShape& Shape) {
    TExtent e{};
    GPCPolygonExtent(Shape.DrawnPolygon(), e.x1, e.y1, e.x2, e.y2);
    return e;
}

// The union of all drawn outlines. It is the bound checked by MoveShapes and gives the turn centre
// of RotateShapes.
TExtent DrawnExtent(const std::vector<TShape*>& Shapes) {
    TExtent e = EmptyExtent();
    for (const TShape* s : Shapes) {
        const TExtent own = DrawnExtent(*s);
        Enlarge(e, own.x1, own.y1, own.x2, own.y2);
    }
    return e;
}

// The centre of one area's drawn outline, so interior and layer turns spin each area about itself
// rather than about the group.
QPointF OwnCentre(const TShape& Shape) {
    return DrawnExtent(Shape).Centre();
}

TExtent ObjectsExtent(const std::vector<TGraphicObject*>& Objects) {
    TExtent e = EmptyExtent();
    for (const TGraphicObject* o : Objects) {
        TExtent own{};
        o->GetExtent(own.x1, own.y1, own.x2, own.y2);
        Enlarge(e, own.x1, own.y1, own.x2, own.y2);
    }
    return e;
}

// Drops null entries and repeats, keeping the first occurrence of each in order.
template <class T>
std::vector<T*> Unique(const std::vector<T*>& Items) {
    std::vector<T*> out;
    for (T* item : Items)
        if (item && std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
    return out;
}

// Each root once, in the order of the objects.
std::vector<TGraphicObject*> Roots(const std::vector<TGraphicObject*>& Objects) {
    std::vector<TGraphicObject*> roots;
    for (TGraphicObject* o : Objects)
        if (o) roots.push_back(o->GetRootObject());
    return Unique(roots);
}

void TransformVektor(const TVektor& From, const TMotion& Motion,
                     const std::function<void(const TVektor&)>& Set) {
    // A direction never set stays all zero: that is how an area tells it is not laid.
    if (From.rx == 0 && From.ry == 0) return;
    // The change is made on a copy, and Set stores the result into the area or into a local.
    TVektor v = From;
    Motion.Apply(v);
    Set(v);
}

// The batten direction with the battens; the connectors placed on them are forgotten.
void TransformSubstructure(TShape& Shape, const TMotion& Motion) {
    TransformVektor(Shape.VerlattungsRichtung(), Motion,
                    [&](const TVektor& v) { Shape.SetVerlattungsRichtung(v); });
    // The collection is copied, changed and stored back with SetVerlattungColl rather than edited
    // in place.
    TVektorColl coll = Shape.VerlattungColl();
    for (TVektorGruppe& group : coll)
        for (TVektor& batten : group.Vektoren)
            Motion.Apply(batten);
    Shape.SetVerlattungColl(std::move(coll));
}

// The area's own layout makes its battens anew; an area without one keeps the battens it was
// given. Connectors follow in both cases.
void RenewSubstructure(TSubstructureContext& Context, const TPlanDocument& Plan, TShape& Shape) {
    // VerlattenInPlan runs only for an area with a batten generator, while UKVerbinder always
    // recomputes the connectors from the catalogue.
    if (Shape.LattenGenerator()) VerlattenInPlan(Context, Plan, Shape);
    UKVerbinder(Shape, Context.Catalogue);
}

bool TransformInterior(TSubstructureContext& Context, const TPlanDocument& Plan,
                       const std::vector<TShape*>& Shapes, const TMotionOf& MotionOf) {
    // The outline itself stays; only what lies inside it is moved.
    for (TShape* shape : Shapes) {
        const TMotion motion = MotionOf(*shape);
        for (int l = 0; l < shape->LayerCount(); ++l)
            for (auto& o : shape->Layer(l))
                motion.Apply(*o);
        TransformVektor(shape->VerlegeRichtung(), motion,
                        [&](const TVektor& v) { shape->SetVerlegeRichtung(v); });
        // The pattern frame is set as a pair, so both vectors are transformed into copies and
        // written together.
        TVektor lege = shape->LegeVektor();
        TVektor symetrie = shape->SymetrieVek();
        TransformVektor(lege, motion, [&](const TVektor& v) { lege = v; });
        TransformVektor(symetrie, motion, [&](const TVektor& v) { symetrie = v; });
        shape->SetPatternFrame(lege, symetrie);
        TransformSubstructure(*shape, motion);
        RenewSubstructure(Context, Plan, *shape);
    }
    // Returns true for any non-empty list, even where an area had nothing to move.
    return !Shapes.empty();
}

bool TransformVerlattung(TSubstructureContext& Context, const TPlanDocument& Plan,
                         const std::vector<TShape*>& Shapes, const TMotionOf& MotionOf) {
    for (TShape* shape : Shapes) {
        // Only batten direction and battens move here; layer objects and laying vectors stay put.
        TransformSubstructure(*shape, MotionOf(*shape));
        RenewSubstructure(Context, Plan, *shape);
    }
    return !Shapes.empty();
}

// Pointers into the areas' batten collections, rewritten after the collections are replaced.
bool TransformLatten(const TCatalogue& Catalogue, const std::vector<TShape*>& Areas,
                     std::vector<const TVektor*>& Battens,
                     const std::function<void(TVektor&)>& Transform) {
    // moved runs parallel to Battens: slot k gets the new address of Battens[k] once it is found
    // in an area. A batten is therefore looked up in one area only.
    std::vector<const TVektor*> moved(Battens.size(), nullptr);
    bool changed = false;
    for (TShape* area : Unique(Areas)) {
        std::vector<std::pair<size_t, TLattenRef>> found;
        for (size_t k = 0; k < Battens.size(); ++k) {
            if (moved[k]) continue;
            if (const auto ref = FindLatte(*area, Battens[k])) found.emplace_back(k, *ref);
        }
        if (found.empty()) continue;
        TVektorColl coll = area->VerlattungColl();
        std::vector<const TVektor*> done; // a batten listed twice moves once
        for (const auto& [k, ref] : found) {
            if (std::find(done.begin(), done.end(), Battens[k]) != done.end()) continue;
            done.push_back(Battens[k]);
            // ref was found in the area's collection, and the copy has the same layout, so the
            // same group and index address the batten in it.
            Transform(
                coll[static_cast<size_t>(ref.Group)].Vektoren[static_cast<size_t>(ref.Index)]);
        }
        area->SetVerlattungColl(std::move(coll));
        UKVerbinder(*area, Catalogue);
        // SetVerlattungColl replaced the storage, so the old addresses are stale. LatteAt reads
        // the new address for each found slot, repeated entries included.
        for (const auto& [k, ref] : found)
            moved[k] = &LatteAt(*area, ref);
        changed = true;
    }
    // Battens found in no area are dropped. Example: {a, b, c}, with a and c in one area and b in
    // none, becomes {a', c'}.
    std::erase(moved, nullptr);
    Battens = std::move(moved);
    return changed;
}

// Moves the object to the end of the list while the others keep their order. An object not in the
// list leaves the list unchanged.
void ToEnd(TGraphicObjectList& List, const TGraphicObject* Object) {
    const auto it =
        std::find_if(List.begin(), List.end(), [&](const auto& o) { return o.get() == Object; });
    if (it != List.end()) std::rotate(it, it + 1, List.end());
}

void AddKoordinaten(const TGraphicObject& Object, std::vector<QPointF>& Points) {
    TDoubleArray list;
    Object.GetKoordinateList(list);
    // The list holds x,y pairs, and an odd trailing value is ignored.
    for (std::int32_t i = 0; i + 1 < list.Count(); i += 2)
        Points.emplace_back(list[i], list[i + 1]);
}

} // namespace

// --- Areas --------------------------------------------------------------------------------

bool MoveShapes(TPlanDocument& Plan, std::vector<TShape*> Shapes, double dx, double dy) {
    if (Shapes.empty()) return false;
    const TExtent e = DrawnExtent(Shapes);
    // Each axis is checked on its own against the drawn extent, and a step that would reach or
    // cross 0 or the world size is zeroed. Example: x1 = 5 and dx = -5 gives 0 <= 0, so only dy
    // moves.
    if ((dx < 0 && e.x1 + dx <= 0) || (dx > 0 && e.x2 + dx >= kWorldWidth)) dx = 0;
    if ((dy < 0 && e.y1 + dy <= 0) || (dy > 0 && e.y2 + dy >= kWorldHeight)) dy = 0;
    if (dx == 0 && dy == 0) return false;
    for (TShape* s : Shapes)
        s->Move(dx, dy);
    // UpdateShapes runs once, after all areas have moved.
    Plan.UpdateShapes();
    return true;
}

bool RotateShapes(TPlanDocument& Plan, std::vector<TShape*> Shapes, double Degree) {
    if (Shapes.empty() || Degree == 0) return false;
    // All areas turn as one block, about the centre of their combined extent.
    const TMotion turn = TMotion::Turn(Degree, DrawnExtent(Shapes).Centre());
    for (TShape* s : Shapes)
        turn.Apply(*s);
    Plan.UpdateShapes();
    return true;
}

// --- Interior -------------------------------------------------------------------------------

bool MoveShapesInterior(TSubstructureContext& Context, const TPlanDocument& Plan,
                        const std::vector<TShape*>& Shapes, double dx, double dy) {
    if (dx == 0 && dy == 0) return false;
    return TransformInterior(Context, Plan, Shapes,
                             [&](const TShape&) { return TMotion::Shift(dx, dy); });
}

bool RotateShapesInterior(TSubstructureContext& Context, const TPlanDocument& Plan,
                          const std::vector<TShape*>& Shapes, double Degree) {
    if (Degree == 0) return false;
    return TransformInterior(Context, Plan, Shapes,
                             [&](const TShape& s) { return TMotion::Turn(Degree, OwnCentre(s)); });
}

bool MoveShapesVerlattung(TSubstructureContext& Context, const TPlanDocument& Plan,
                          const std::vector<TShape*>& Shapes, double dx, double dy) {
    if (dx == 0 && dy == 0) return false;
    return TransformVerlattung(Context, Plan, Shapes,
                               [&](const TShape&) { return TMotion::Shift(dx, dy); });
}

bool RotateShapesVerlattung(TSubstructureContext& Context, const TPlanDocument& Plan,
                            const std::vector<TShape*>& Shapes, double Degree) {
    if (Degree == 0) return false;
    return TransformVerlattung(Context, Plan, Shapes, [&](const TShape& s) {
        return TMotion::Turn(Degree, OwnCentre(s));
    });
}

bool MoveLayer(TSubstructureContext& Context, const TPlanDocument& Plan,
               const std::vector<TShape*>& Shapes, int LayerIndex, double dx, double dy) {
    if (dx == 0 && dy == 0) return false;
    const TMotion motion = TMotion::Shift(dx, dy);
    bool changed = false;
    for (TShape* shape : Shapes) {
        // Areas without this layer are skipped and do not count as a change.
        if (!shape->HasLayer(LayerIndex)) continue;
        for (auto& o : shape->Layer(LayerIndex))
            motion.Apply(*o);
        changed = true;
        const TPatternGeneratorBase* pattern = shape->GetPatternGenerator(LayerIndex);
        // The substructure follows only for layer 0 with a pattern generator whose LattenGenID is
        // not 1. Any other layer, or layer 0 with no generator or with ID 1, moves alone.
        if (LayerIndex != 0 || pattern == nullptr || pattern->LattenGenID == 1) continue;
        TransformSubstructure(*shape, motion);
        RenewSubstructure(Context, Plan, *shape);
    }
    return changed;
}

bool RotateLayer(const std::vector<TShape*>& Shapes, int LayerIndex, double Degree) {
    if (Degree == 0) return false;
    bool changed = false;
    for (TShape* shape : Shapes) {
        if (!shape->HasLayer(LayerIndex)) continue;
        // Each area turns its layer about its own centre, and battens never follow a turn here.
        const TMotion motion = TMotion::Turn(Degree, OwnCentre(*shape));
        for (auto& o : shape->Layer(LayerIndex))
            motion.Apply(*o);
        changed = true;
    }
    return changed;
}

// --- Objects and text boxes -------------------------------------------------------------------

bool MoveGraphicObjects(const std::vector<TGraphicObject*>& Objects, double dx, double dy) {
    if (dx == 0 && dy == 0) return false;
    // A root shared by several selected objects moves once.
    const std::vector<TGraphicObject*> roots = Roots(Objects);
    for (TGraphicObject* root : roots)
        root->Move(dx, dy);
    return !roots.empty();
}

bool RotateGraphicObjects(const std::vector<TGraphicObject*>& Objects, double Degree,
                          QPointF Centre) {
    if (Degree == 0) return false;
    const TROTMatrix turn = TROTMatrix::FromAngle(Degree, Centre.x(), Centre.y());
    const std::vector<TGraphicObject*> roots = Roots(Objects);
    for (TGraphicObject* root : roots)
        root->Rotate(turn);
    return !roots.empty();
}

QPointF GraphicObjectsTurnCentre(const std::vector<TGraphicObject*>& Objects, bool OverallView) {
    // An empty list or a null first entry gives the origin.
    if (Objects.empty() || Objects.front() == nullptr) return {};
    TGraphicObject* first = Objects.front();
    // In the overall view, a first object with a parent turns about its root's box alone.
    // Otherwise the box of all distinct selected objects is used.
    if (OverallView && first->ParentGraphObject)
        return ObjectsExtent({first->GetRootObject()}).Centre();
    return ObjectsExtent(Unique(Objects)).Centre();
}

void BringGraphicObjectsToFront(TPlanDocument& Plan, const std::vector<TGraphicObject*>& Objects,
                                const std::vector<TGraphicObject*>& Texts) {
    // Each root is searched in every layer of every area and in the free module list; ToEnd does
    // nothing where the root is absent.
    for (const TGraphicObject* root : Roots(Objects)) {
        for (auto& shape : Plan.Shapes())
            for (int l = 0; l < shape->LayerCount(); ++l)
                ToEnd(shape->Layer(l), root);
        ToEnd(Plan.CommonModulList, root);
    }
    // Each text is moved to the end of both text lists.
    for (const TGraphicObject* text : Unique(Texts)) {
        ToEnd(Plan.TextList, text);
        ToEnd(Plan.TextListUK, text);
    }
}

bool RasterObjects(const TPlanDocument& Plan, const std::vector<TGraphicObject*>& Dropped) {
    const std::vector<TGraphicObject*> roots = Roots(Dropped);
    std::vector<QPointF> dropped, fixed;
    for (const TGraphicObject* root : roots)
        AddKoordinaten(*root, dropped);
    // Fixed points are the coordinates of layer objects not being dropped, plus the frame points
    // of every area.
    for (const auto& shape : Plan.Shapes()) {
        for (const TGraphicObjectList& layer : shape->Layers())
            for (const auto& o : layer)
                if (std::find(roots.begin(), roots.end(), o.get()) == roots.end())
                    AddKoordinaten(*o, fixed);
        for (const TVektor& edge : shape->VFrame())
            fixed.emplace_back(edge.x, edge.y);
    }
    // The first nearest pair wins a tie.
    double best = 1000000;
    QPointF offset;
    // Every dropped point is tried against every fixed point.
    for (const QPointF& d : dropped)
        for (const QPointF& f : fixed) {
            const double distance = std::hypot(f.x() - d.x(), f.y() - d.y());
            if (distance < best) {
                best = distance;
                offset = f - d;
            }
        }
    // Snaps only when the nearest pair is closer than kRasterSnap and not already touching.
    // Example: dropped point (10,10) and nearest fixed point (10.3,9.8) are about 0.36 apart, so
    // offset (0.3,-0.2) is applied to each root.
    if (!(best < kRasterSnap) || offset.isNull()) return false;
    for (TGraphicObject* root : roots)
        root->Move(offset.x(), offset.y());
    return true;
}

// --- Battens ------------------------------------------------------------------------------

std::optional<TLattenRef> FindLatte(const TShape& Area, const TVektor* Batten) {
    // Matches by address, so only a pointer into this area's current collection is found; an equal
    // copy of a batten is not.
    const TVektorColl& coll = Area.VerlattungColl();
    for (size_t g = 0; g < coll.size(); ++g) {
        const std::vector<TVektor>& battens = coll[g].Vektoren;
        for (size_t i = 0; i < battens.size(); ++i)
            if (&battens[i] == Batten) return TLattenRef{static_cast<int>(g), static_cast<int>(i)};
    }
    return std::nullopt;
}

const TVektor& LatteAt(const TShape& Area, TLattenRef Ref) {
    // at() throws std::out_of_range for a group or index outside the collection.
    return Area.VerlattungColl()
        .at(static_cast<size_t>(Ref.Group))
        .Vektoren.at(static_cast<size_t>(Ref.Index));
}

bool MoveLatten(const TCatalogue& Catalogue, const std::vector<TShape*>& Areas,
                std::vector<const TVektor*>& Battens, double dx, double dy) {
    // A zero move returns false and leaves Battens exactly as given.
    if (dx == 0 && dy == 0) return false;
    return TransformLatten(Catalogue, Areas, Battens,
                           [&](TVektor& batten) { batten.Shift(dx, dy); });
}

bool RotateLatten(const TCatalogue& Catalogue, const std::vector<TShape*>& Areas,
                  std::vector<const TVektor*>& Battens, double Degree,
                  std::optional<QPointF> Centre) {
    if (Degree == 0) return false;
    return TransformLatten(Catalogue, Areas, Battens, [&](TVektor& batten) {
        // With no Centre, each batten turns about its own midpoint: x,y plus half of rx,ry. A
        // batten at (2,3) with direction (4,0) turns about (4,3).
        const QPointF c =
            Centre.value_or(QPointF(batten.x + batten.rx / 2, batten.y + batten.ry / 2));
        batten.Rotate(TROTMatrix::FromAngle(Degree, c.x(), c.y()));
    });
}

namespace {

const TVektor* OneLatte(TShape& Area, const TVektor* Batten,
                        const std::function<bool(std::vector<const TVektor*>&)>& Transform) {
    // A batten that is not in Area yields null without any change.
    if (!FindLatte(Area, Batten)) return nullptr;
    std::vector<const TVektor*> battens{Batten};
    Transform(battens);
    // Returns the batten's new address. When nothing changed, the list is untouched and the given
    // pointer comes back.
    return battens.empty() ? nullptr : battens.front();
}

} // namespace

const TVektor* MoveLatte(const TCatalogue& Catalogue, TShape& Area, const TVektor* Batten,
                         double dx, double dy) {
    // After a move the old pointer no longer points into the collection, so callers switch to the
    // returned one.
    return OneLatte(Area, Batten, [&](std::vector<const TVektor*>& battens) {
        return MoveLatten(Catalogue, {&Area}, battens, dx, dy);
    });
}

const TVektor* RotateLatte(const TCatalogue& Catalogue, TShape& Area, const TVektor* Batten,
                           double Degree) {
    return OneLatte(Area, Batten, [&](std::vector<const TVektor*>& battens) {
        return RotateLatten(Catalogue, {&Area}, battens, Degree);
    });
}
