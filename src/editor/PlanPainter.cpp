#include "editor/PlanPainter.h"

// Drawing of the views: being written.
void PaintPlan(TCanvas&, const TPaintRequest&) {}
void PaintPlanView(TCanvas&, const TPaintRequest&) {}
