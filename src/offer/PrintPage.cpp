#include "offer/PrintPage.h"
