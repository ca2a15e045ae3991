#pragma once
// Laying the areas of a plan again: giving areas without a generator a copy of the current
// pattern, refreshing every generator's article from the catalogue, laying the selected layer,
// then the substructure and the plan totals.

#include "laying/ShapeLaying.h"

#include <vector>

class TLayingContext;
class TPlanDocument;
class TShape;

struct TNeuVerlegenResult {
    bool AnyLaid = false;
    // Per area of the call, in its order: the laying of the selected layer.
    std::vector<TLayerLaying> Layers;
};

// Lays `Layer` of the areas again (usually all areas of the plan or the selected ones), then
// their substructure through the context's substructure step. Areas without a laying
// direction, or without that layer, are skipped. An area whose layer has no generator gets a
// copy of the context's current pattern with its default board article; an existing generator
// is kept and only takes its article from the catalogue. Marks the plan modified. A window
// makes the run one change of its plan around this call (undo step, wait cursor).
TNeuVerlegenResult NeuVerlegen(TLayingContext& Context, TPlanDocument& Document,
                               const std::vector<TShape*>& Shapes, int Layer,
                               TLayingTrigger Trigger);
// Every area of the plan.
TNeuVerlegenResult NeuVerlegenAll(TLayingContext& Context, TPlanDocument& Document, int Layer,
                                  TLayingTrigger Trigger);

// A plan just read: what laying computes and plan files do not store, the tongue length of
// every area, then the plan totals, so that a loaded plan shows what it showed when saved.
// Whoever loads a plan calls it (tarv-cli's commands, the plan window).
void CompleteLoadedPlan(TPlanDocument& Document);
