#pragma once
// Select all and Del of a plan window, without widgets: what each view selects and what one
// press of Del removes. Del works in stages on a laid area, so that a stray press costs only the
// boards: first the laying, then the battens, then the area.

#include <functional>

class TEngineContext;
class TPlanDocument;
class TShape;
struct TSelection;
struct TViewState;

// Clears the selected edges, objects and texts, then selects everything of the view: in the
// substructure view all battens of every batten group of the first selected area, in the layer
// view all objects of the selected layer of the first selected area, in the overall view all
// areas and all text boxes of the plan.
void SelectAll(TPlanDocument& Document, TSelection& Selection, const TViewState& State);

// What one Del removed; the values are bits of TDeleteResult::Steps.
enum class TDeleteStep : int {
    Nothing = 0,
    Battens = 1,       // selected battens of the first selected area
    LayerObjects = 2,  // the selected objects' modules or boards of the selected layer
    FreeModules = 4,   // selected modules outside areas
    Laying = 8,        // the laying of the first selected area
    Substructure = 16, // the battens of the first selected area
    Areas = 32,        // the selected areas
    Texts = 64,        // selected text boxes
};

struct TDeleteResult {
    int Steps = 0;
    // Areas were freed: the selection holds at most the area now at the first one's place,
    // and the tabs must be rebuilt (TabsChanged).
    bool AreasRemoved = false;
    bool TabsChanged = false;

    bool Changed() const { return Steps != 0; }
    bool Has(TDeleteStep Step) const { return (Steps & static_cast<int>(Step)) != 0; }
};

// One press of Del in the view of State:
// - substructure view: the selected battens leave the first selected area, whose connectors
//   are placed anew;
// - layer view, with exactly one selected area: the modules or boards of the selected objects
//   leave the selected layer;
// - overall view: with selected free modules only these go (from the layers of the first
//   selected area or the plan's free modules). Otherwise the first selected area loses its
//   laying when it holds objects, else its battens when it has any, else all selected areas
//   go; and the selected text boxes go with it.
// BeforeChange is called once just before the first change (the window's undo snapshot), never
// for a press that changes nothing. What is freed also leaves the selection; the caller drops
// its other references (hot items, the text being edited). A changing press marks the plan
// modified and tells the plan's host that requirement and offer are stale.
TDeleteResult DeleteSelection(TEngineContext& Context, TPlanDocument& Document,
                              TSelection& Selection, const TViewState& State,
                              const std::function<void()>& BeforeChange);

// Removes the laying of an area: no laying direction, no objects in any layer, no pattern
// generators (a new laying takes the current pattern), no tongue length. Layers, battens and
// the substructure generator stay.
void RemoveLaying(TShape& Shape);
