#include "editor/PlanPainter.h"
