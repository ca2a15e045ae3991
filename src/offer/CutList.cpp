#include "offer/CutList.h"
