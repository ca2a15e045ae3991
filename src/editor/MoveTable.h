#pragma once
// What a move or turn of the selection acts on, for the arrow keys and the mouse alike: one
// table from the view and what is selected to the undo label of the step and the move and turn
// it makes. A change made by keys and the same change made by dragging are the same undo step.
//
// The keys and the mouse reach some rows only: the mouse drags the battens and text boxes of
// the substructure view and unlaid areas before text boxes, the keys turn one batten or the
// whole substructure, move layers and the laying inside laid areas. Where both reach a row, the
// row is the same.

#include "editor/Selection.h"
#include "editor/ViewState.h"

#include <QString>

class TPlanDocument;
class TSubstructureContext;

// What moves.
enum class TMoveTarget {
    None,
    Batten,       // the one selected batten (keys)
    Battens,      // every selected batten of the first area (mouse)
    Substructure, // the battens of the selected areas, turned about the areas (keys, turn only)
    Objects,      // the selected objects of the layer view
    Layer,        // the shown layer of the selected areas (keys)
    Texts,        // the selected text boxes
    FreeModules,  // the selected modules outside any area
    Laying,       // the laid interior of the selected areas, the outlines stay (keys)
    Areas,        // the selected areas with everything on them
};

enum class TMoveInput { Keys, Mouse };

struct TMoveKind {
    TMoveTarget Target = TMoveTarget::None;
    TMoveInput Input = TMoveInput::Keys;
    QString MoveLabel;
    QString TurnLabel;
    // The inside of areas changes: parts of the views are left out while it lasts, and the
    // tongue lengths follow when the sequence ends.
    bool Interior = false;
};

// The row for the view and selection: Target None when the input moves nothing there. `Turn`:
// a turn is asked for (the whole substructure turns but does not move).
TMoveKind MoveKindFor(TPlanView View, const TSelection& Selection, TMoveInput Input, bool Turn);

// What a step acts on besides the selection.
struct TMoveScope {
    TSubstructureContext& Context;
    TPlanDocument& Plan;
    TSelection& Selection;
    const TViewState& State;
};

// One step of the row's move (turn); whether the plan changed. Dragged areas move lightly
// (outlines only; the caller updates the plan's areas when the drag ends); by keys they stay
// inside the world and the plan's areas follow at once.
bool ApplyMove(const TMoveKind& Kind, const TMoveScope& Scope, double dx, double dy);
bool ApplyTurn(const TMoveKind& Kind, const TMoveScope& Scope, double Degree);
