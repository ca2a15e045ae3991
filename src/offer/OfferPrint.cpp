#include "offer/OfferPrint.h"
