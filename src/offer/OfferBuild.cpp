#include "offer/OfferBuild.h"
