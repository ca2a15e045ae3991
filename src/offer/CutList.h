#pragma once
// The cut list: one line per stock board the optimisation cuts two or more pieces from, in the
// order of the package lists, which is the order of the cut numbers.

#include "cutting/CutOptimization.h"
#include "offer/Offer.h"

#include <vector>

class TBedarfsColl;

// The lines of the requirement and its results after renumbering. Stock boards whose article
// the catalogue no longer has are left out.
std::vector<TCutListLine> BuildCutList(const TCatalogue& Catalogue, const TBedarfsColl& Coll,
                                       const std::vector<TEntryResult>& Results);

// The "Länge" cell: the sold length with one decimal and " cm" ("400,0 cm").
QString CutListLength(const TCutListLine& Line, QChar Separator);
// The "Zuschnitt" cell: "3 Teile (80,5 / 120,0 / 199,2) cm", "1 Teil  (80,5) cm".
QString CutListPieces(const TCutListLine& Line, QChar Separator);
