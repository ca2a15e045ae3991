#include "offer/OfferTextExport.h"
