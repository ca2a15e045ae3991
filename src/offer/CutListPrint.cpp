#include "offer/CutListPrint.h"
