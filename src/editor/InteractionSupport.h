#pragma once
// What the mouse interaction does to the plan beyond moving it: selecting a row of boards,
// replacing dragged items by copies, and taking the defaults of new areas from a pressed area.

#include "editor/EditorSession.h"
#include "editor/Selection.h"
#include "editor/ViewState.h"

#include <vector>

class TEngineContext;
class TGraphPaneel;
class TGraphicObject;
class TPlanDocument;
class TShape;

// Alt+press in the layer view: the line through the board's centre, parallel to its first
// edge, crosses the long edge (first to fourth vertex) of other boards of the layer; those are
// added to the selection, or removed when the pressed board was selected already.
void SelectBoardRow(TShape& Area, int Layer, TGraphPaneel& Board,
                    std::vector<TGraphicObject*>& Selected);

// A drag with Ctrl: every selected item of the drag's kind is replaced in the selection by a
// copy added where it lies (areas to the plan, texts to their list, objects to the selected
// layer of the first selected area or to the free modules), so the drag moves the copies.
void CloneDragged(TPlanDocument& Plan, TSelection& Selection, const TViewState& State,
                  TPrgMode Mode);

// A press on an area: its pattern, board article and group, and its substructure layout and
// batten article become what new areas get.
void AdoptAreaDefaults(TEngineContext& Context, const TShape& Area, int Layer);
