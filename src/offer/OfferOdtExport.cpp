#include "offer/OfferOdtExport.h"
