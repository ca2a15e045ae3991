#pragma once
// Moving and turning what is selected in a plan window: areas, their laid interior, one layer,
// their substructure, single objects, text boxes and battens, by keys, drags and the move and
// turn dialogs. Model units; a positive angle turns clockwise on the screen (y grows downwards).
//
// No undo and no drawing here: the window takes one undo snapshot per key or drag sequence
// (and clears the requirement) before the first call, and repaints after. Every function
// answers whether the plan changed. The lists are taken by value where the plan's own updates
// clear the window's selection lists on the way.
//
// Keeping selections valid: areas and objects keep their addresses. Battens do not: editing a
// batten replaces its area's batten collection, so the batten functions rewrite the caller's
// pointers to the new battens. Regenerating a substructure (the interior, substructure and
// layer-0 moves) replaces every batten of those areas; the caller clears its selected battens
// then. Areas moved or turned get new effective outlines (TPlanDocument::UpdateShapes), which
// also discards the battens of every area and clears the selected edges, objects and battens.

#include <QPointF>

#include <optional>
#include <vector>

class TCatalogue;
class TGraphicObject;
class TPlanDocument;
class TShape;
class TSubstructureContext;
class TVektor;

// --- Areas --------------------------------------------------------------------------------
// Moves the areas with everything on them, then updates the plan's areas. An axis whose step
// would take the areas' common extent to the world's border (or beyond) is not moved, so the
// areas stay inside the 4000 x 3000 world wherever the view is scrolled to. The update is
// the short one while the window reports an interactive move; the window updates again when
// the sequence ends. Laying again is not part of it: the laid boards move with their area.
bool MoveShapes(TPlanDocument& Plan, std::vector<TShape*> Shapes, double dx, double dy);
// Turns the areas about the centre of their common extent, then updates the plan's areas.
bool RotateShapes(TPlanDocument& Plan, std::vector<TShape*> Shapes, double Degree);

// --- Interior: the laying inside the areas, the outline stays ---------------------------------
// Every object of every layer, the laying direction, the pattern frame and the batten
// direction move (or turn about the area's own extent centre); the substructure is made anew
// with its connectors.
bool MoveShapesInterior(TSubstructureContext& Context, const TPlanDocument& Plan,
                        const std::vector<TShape*>& Shapes, double dx, double dy);
bool RotateShapesInterior(TSubstructureContext& Context, const TPlanDocument& Plan,
                          const std::vector<TShape*>& Shapes, double Degree);
// The substructure alone: the batten direction with the battens, made anew with connectors.
bool MoveShapesVerlattung(TSubstructureContext& Context, const TPlanDocument& Plan,
                          const std::vector<TShape*>& Shapes, double dx, double dy);
bool RotateShapesVerlattung(TSubstructureContext& Context, const TPlanDocument& Plan,
                            const std::vector<TShape*>& Shapes, double Degree);
// The objects of one layer of every area that has it. Moving layer 0 of an area whose layer-0
// pattern uses a substructure layout other than 1 shifts the batten direction as well and
// makes the substructure anew: those layouts follow the boards' joints.
bool MoveLayer(TSubstructureContext& Context, const TPlanDocument& Plan,
               const std::vector<TShape*>& Shapes, int LayerIndex, double dx, double dy);
bool RotateLayer(const std::vector<TShape*>& Shapes, int LayerIndex, double Degree);

// --- Objects and text boxes -------------------------------------------------------------------
// Moves (turns) the root object of every object, each root once however many of its elements
// are listed.
bool MoveGraphicObjects(const std::vector<TGraphicObject*>& Objects, double dx, double dy);
bool RotateGraphicObjects(const std::vector<TGraphicObject*>& Objects, double Degree,
                          QPointF Centre);
// Where objects turn: in the overall view, when the first object is an element, the centre of
// its root object; otherwise the centre of the objects' common extent.
QPointF GraphicObjectsTurnCentre(const std::vector<TGraphicObject*>& Objects, bool OverallView);
// Every root object to the end of the layer or module list holding it, every text box to the
// end of the plan's text list holding it, so that they are drawn (and hit) first.
void BringGraphicObjectsToFront(TPlanDocument& Plan, const std::vector<TGraphicObject*>& Objects,
                                const std::vector<TGraphicObject*>& Texts);
// Dropped objects snap as one to the nearest coordinate of another object of any layer of any
// area, or of a corner of an area's effective outline, when it is closer than kRasterSnap.
inline constexpr double kRasterSnap = 7;
bool RasterObjects(const TPlanDocument& Plan, const std::vector<TGraphicObject*>& Dropped);

// --- Battens ------------------------------------------------------------------------------
// Where a batten sits in its area's batten collection.
struct TLattenRef {
    int Group = 0;
    int Index = 0;
};
std::optional<TLattenRef> FindLatte(const TShape& Area, const TVektor* Batten);
const TVektor& LatteAt(const TShape& Area, TLattenRef Ref);

// Shifts the listed battens of the areas and places the connectors of the areas concerned
// anew. Battens is updated to the battens' new addresses; entries of none of the areas are
// dropped from it.
bool MoveLatten(const TCatalogue& Catalogue, const std::vector<TShape*>& Areas,
                std::vector<const TVektor*>& Battens, double dx, double dy);
// Turns each listed batten about its midpoint, or all about Centre when given.
bool RotateLatten(const TCatalogue& Catalogue, const std::vector<TShape*>& Areas,
                  std::vector<const TVektor*>& Battens, double Degree,
                  std::optional<QPointF> Centre = std::nullopt);
// One batten of one area; its new address, or null when the batten is not the area's.
const TVektor* MoveLatte(const TCatalogue& Catalogue, TShape& Area, const TVektor* Batten,
                         double dx, double dy);
const TVektor* RotateLatte(const TCatalogue& Catalogue, TShape& Area, const TVektor* Batten,
                           double Degree);
