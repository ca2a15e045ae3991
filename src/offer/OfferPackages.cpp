/*
 * Turns the counted requirement of clip, claw, miscellaneous and module articles into whole
 * packages plus at most one remainder item. Any other type, or an empty item list, passes through
 * untouched and counts as success.
 */
#include "offer/OfferPackages.h"

#include "catalogue/Products.h"
#include "cutting/CutOptimization.h"

#include <algorithm>
#include <cmath>

bool IsCountedTyp(std::int32_t Typ) {
    return Typ == ptKlammer || Typ == ptKralle || Typ == ptSonstiges || Typ == ptModul;
}

bool PackCountedEntry(const TProduct& Article, const TArtikelItemArray& Items,
                      TArtikelItemArray& PaketList, TArtikelItemArray& RestColl) {
    if (!IsCountedTyp(Article.Typ) || Items.Empty()) return true;
    std::int64_t n = 0;
    // For clips and claws, the pieces of every item add up, with negatives taken as 0; for the
    // other counted types, only the first item's count is used.
    if (Article.Typ == ptKlammer || Article.Typ == ptKralle) {
        for (const TArtikelItem& item : Items)
            n += std::max<std::int32_t>(item.PckEin, 0);
    } else {
        n = std::max<std::int32_t>(Items.Get(0).PckEin, 0);
    }
    const std::int32_t p = PackageUnit(Article.PckEin);
    TArtikelItem package;
    package.ArtikelNr.SetText(Article.ArtikelNr.Text());
    package.Laenge = 1.0;
    package.StirnSeite = 1;
    package.Typ = static_cast<std::uint16_t>(Article.Typ);
    package.PckEin = p;
    // Packages are counted with the unit they are priced with, also where it is not whole
    // (2.5 a package: 7 pieces take 3 packages, 0.5 left); a unit below one piece, or none,
    // counts single pieces.
    const double unit = std::isfinite(Article.PckEin) && Article.PckEin >= 1 ? Article.PckEin : 1.0;
    // The 1e-9 keeps an exact multiple from rounding up: 6 pieces at 2 per package give 3
    // packages, not 4.
    const auto packages =
        static_cast<std::int64_t>(std::ceil(static_cast<double>(n) / unit - 1e-9));
    if (packages > kMaxPackages) return false;
    for (std::int64_t k = 0; k < packages; ++k)
        PaketList.Add(package);
    const double left = static_cast<double>(packages) * unit - static_cast<double>(n);
    if (left > 1e-9) {
        TArtikelItem rest = package;
        // The remainder becomes one item holding the leftover pieces, rounded; for example, 10
        // pieces at 4 a package leave 2.
        rest.PckEin = static_cast<std::int32_t>(std::llround(left));
        RestColl.Add(rest);
    }
    return true;
}
