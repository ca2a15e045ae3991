/*
 * Sets up the context's substructure defaults: the batten article, the layout number and the
 * default latten generator. It does this at start-up, from a settings store, when a pattern is
 * chosen and when a shape's generator is adopted. The prototypes live in the context and are
 * looked up by layout number. The defaults only point at one of them, so initialising or assigning
 * the chosen generator changes that shared prototype in place.
 */
#include "substructure/SubstructureDefaults.h"

#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "laying/Patterns.h"
#include "model/Shapes.h"
#include "platform/AppSettings.h"
#include "platform/Branding.h"
#include "substructure/SubstructureContext.h"

namespace {

// Walks the groups and their products in catalogue order and returns the article number of the
// first product typed ptLatte. A catalogue without battens gives an empty string.
QString FirstBattenArticle(const TCatalogue& Catalogue) {
    for (const auto& group : Catalogue.ProductGroups())
        for (const auto& product : group->Products.Items())
            if (product->Typ == ptLatte) return product->ArtikelNr.Text();
    return QString();
}

} // namespace

void InitSubstructureDefaults(TSubstructureContext& Context, const TGeneralSettings& Settings) {
    TSubstructureDefaults& defaults = Context.SubstructureDefaults;
    defaults.DefaultUKArtikel = Settings.DefaultUKArtikel.isEmpty()
                                    ? FirstBattenArticle(Context.Catalogue)
                                    : Settings.DefaultUKArtikel;
    std::int32_t layout = Settings.DefaultUKMuster;
    // A layout for which LattenPrototype gives no prototype is replaced by kFallbackUKMuster
    // before it is stored, so DefaultUKMuster and the generator below refer to the same layout.
    if (Context.LattenPrototype(layout) == nullptr) layout = kFallbackUKMuster;
    defaults.DefaultUKMuster = layout;
    defaults.DefaultLattenGenerator = Context.LattenPrototype(layout);
    // The fallback prototype can be missing as well; the default generator then stays null and
    // nothing is initialised.
    if (TLattenGenerator* generator = defaults.DefaultLattenGenerator) {
        // The batten article is set after Init, so any article Init writes is replaced by
        // DefaultUKArtikel.
        generator->Init(Context.DefaultPaneel());
        generator->LattenArtNr.SetText(defaults.DefaultUKArtikel);
    }
}

void InitStoredSubstructureDefaults(TSubstructureContext& Context) {
    TSettingsStore& store = Context.Settings.Store();
    TGeneralSettings& general = Context.Settings.General();
    general.DefaultUKArtikel =
        store.ReadString(kGeneralKey, QStringLiteral("DefaultUKArtikel")).value_or(QString());
    // A layout this build lacks falls back in InitSubstructureDefaults, as at start-up.
    const std::int64_t layout =
        store.ReadInteger(kGeneralKey, QStringLiteral("DefaultUKMuster")).value_or(-1);
    // A missing key reads as -1 and, like any value outside 0 to kSubstructureLayoutCount - 1,
    // becomes kFallbackUKMuster.
    general.DefaultUKMuster =
        layout >= 0 && layout < kSubstructureLayoutCount ? int(layout) : kFallbackUKMuster;
    InitSubstructureDefaults(Context, general);
}

void ChooseDefaultLattenGenerator(TSubstructureContext& Context, const TPatternGenerator& Pattern) {
    TSubstructureDefaults& defaults = Context.SubstructureDefaults;
    TLattenGenerator* chosen = nullptr;
    // DefaultUKMuster wins over the pattern's own LattenGenID when SuitableLG accepts it. The
    // default generator becomes null only when neither applies, or when the lookup finds no
    // prototype.
    if (Pattern.SuitableLG(defaults.DefaultUKMuster))
        chosen = Context.LattenPrototype(defaults.DefaultUKMuster);
    else if (Pattern.LattenGenID != 0)
        chosen = Context.LattenPrototype(Pattern.LattenGenID);
    // A pattern without a product leaves the chosen prototype's settings as they were.
    if (chosen != nullptr && Pattern.Product) chosen->Init(*Pattern.Product);
    defaults.DefaultLattenGenerator = chosen;
}

void AdoptLattenGeneratorOfShape(TSubstructureContext& Context, const TShape& Shape) {
    const TLattenGenerator* generator = LattenGeneratorOf(Shape);
    if (generator == nullptr) return;
    // The match is by Name and the first match wins; null slots are skipped. When no prototype
    // carries the Name, the defaults stay unchanged.
    for (const auto& prototype : Context.LattenGeneratorList) {
        if (!prototype || prototype->Name != generator->Name) continue;
        prototype->Assign(*generator);
        TSubstructureDefaults& defaults = Context.SubstructureDefaults;
        defaults.DefaultLattenGenerator = prototype.get();
        defaults.DefaultUKArtikel = generator->LattenArtNr.Text();
        return;
    }
}

std::vector<std::int32_t> OfferedLattenLayouts(const TBranding& Branding) {
    // Only this one branding text is examined, and the marker must appear in it as a
    // case-sensitive substring; anything else gives the second list.
    if (Branding.Text(bnDistributor0 + 4).contains(QStringLiteral("alurail")))
        return {0, 1, 2, 8, 10, 11};
    return {0, 1, 2, 9, 3, 6, 4, 5, 7};
}
