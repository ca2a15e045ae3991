/*
 * Turns the requirement collected from one or more plans into an offer, and writes the user's
 * edits back into the plans. CollectAndBuildOffer gathers the requirement and hands it to
 * BuildOffer. BuildOffer merges, checks, cut-optimises and packs the requirement entry by entry.
 * It then lays out rows in a fixed order: article rows, catalogue auto-insert rows, each plan's
 * stored positions, then blank rows. UserPositionRow and UserPositionItem convert between stored
 * positions and offer rows; ApplyOfferToPlans uses the second once the user is done.
 * OfferOptionsFromSettings and StoreOfferSettings read and write the settings the offer starts
 * from and leaves behind.
 */
#include "offer/OfferBuild.h"

#include "catalogue/Products.h"
#include "model/Bedarf.h"
#include "model/PlanDocument.h"
#include "offer/BedarfCollect.h"
#include "offer/CutList.h"
#include "offer/OfferPackages.h"
#include "offer/OfferPricing.h"
#include "offer/OfferRows.h"
#include "platform/AppSettings.h"
#include "platform/Numbers.h"
#include "platform/SettingsStore.h"

#include <algorithm>

// Currency is clamped first because it indexes the per-currency Waehrung and Mehrwertsteuer
// arrays; a stored 5 becomes 2, and a -1 becomes 0.
TOfferOptions OfferOptionsFromSettings(TAppSettings& Settings) {
    const TUserSettings& user = Settings.User();
    TOfferOptions o;
    o.Optimize.Optimierung = user.Optimierung;
    o.Optimize.Optimizer = user.ExakteOptimierung ? TOptimizer::Exact : TOptimizer::Classic;
    o.Currency = std::clamp(user.Currency, 0, 2);
    o.Waehrung = user.Waehrung[static_cast<size_t>(o.Currency)].left(5);
    o.MwStSatz = user.Mehrwertsteuer[static_cast<size_t>(o.Currency)];
    o.ShowAll = user.OfferShowAllProducts;
    o.ShowNeeded = user.PrintSingleItems;
    o.OfferTextFile = Settings.Folders().OfferTextFile;
    // The texts the user left last time; the dialog's own where there are none.
    const TSettingsStore& store = Settings.Store();
    o.Kopfzeile = store.ReadString(kUserKey, QStringLiteral("Kopfzeile"))
                      .value_or(QStringLiteral("Sehr geehrter Kunde,\r\n\r\nfolgendes Angebot "
                                               "kann Ihnen unser Haus unterbreiten:"));
    o.Fusszeile =
        store.ReadString(kUserKey, QStringLiteral("Fusszeile"))
            .value_or(QStringLiteral("Wir würden uns freuen, Ihren Auftrag zu erhalten."));
    o.Bearbeiter = user.Bearbeiter;
    o.Telefon = user.Telefon;
    // The same clerk and telephone also prefill the customer used for multi-plan offers, while
    // Bearbeiter and Telefon alone only fill gaps in a single plan's customer (see CustomerOf).
    o.Kunde.Bearbeiter = user.Bearbeiter;
    o.Kunde.Telefon = user.Telefon;
    return o;
}

namespace {

QString TooManyPackagesText(const QString& ArtikelNr) {
    return QStringLiteral("Artikel %1: mehr als %2 Pakete können nicht angeboten werden.")
        .arg(ArtikelNr)
        .arg(kMaxPackages);
}

// Copies the plan's customer and fills only an empty clerk or telephone from the options;
// non-empty values of the plan always win.
TCustomer CustomerOf(const TPlanDocument& Plan, const TOfferOptions& Options) {
    TCustomer k = Plan.Kunde;
    if (k.Bearbeiter.isEmpty()) k.Bearbeiter = Options.Bearbeiter;
    if (k.Telefon.isEmpty()) k.Telefon = Options.Telefon;
    return k;
}

} // namespace

TOfferBuildResult BuildOffer(const TCatalogue& Catalogue, TBedarfsColl& Coll,
                             const std::vector<TOfferSource>& Sources, const TOfferOptions& Options,
                             TOffer& Offer) {
    TOfferBuildResult result;
    // Merging runs only with optimisation switched on; its error ends the build before Coll is
    // pruned or Offer is touched.
    if (Options.Optimize.Optimierung) result.Error = MergeCompatibleEntries(Catalogue, Coll);
    if (!result.Error.isEmpty()) return result;
    // Empty entries are dropped before checking and optimising, so that Results, built per
    // remaining entry, lines up index by index with Coll.Entries in the loop below.
    std::erase_if(Coll.Entries, [](const TBedarfsEntry& e) { return e.Items.Empty(); });
    result.Error = CheckArticles(Catalogue, Coll);
    if (!result.Error.isEmpty()) return result;

    result.Results = OptimizeBedarf(Catalogue, Coll, Options.Optimize, &result.Messages);
    for (size_t e = 0; e < Coll.Entries.size(); ++e) {
        // The pointer is dereferenced without a check; this relies on CheckArticles above having
        // returned no error for every entry's article.
        const TProduct& article = *Catalogue.FindProduct(Coll.Entries[e].ArtikelNr);
        TEntryResult& r = result.Results[e];
        // Beams only get a message; PackCountedEntry returns true for them without packing,
        // because their type is not among the counted ones.
        if (article.Typ == ptBalken)
            result.Messages.append(
                QStringLiteral("Artikel %1: Balken werden im Angebot nicht berechnet.")
                    .arg(Coll.Entries[e].ArtikelNr));
        // A false return means more than kMaxPackages packages; the build stops here, and Offer is
        // still untouched.
        if (!PackCountedEntry(article, Coll.Entries[e].Items, r.PaketList, r.RestColl)) {
            result.Error = TooManyPackagesText(Coll.Entries[e].ArtikelNr);
            return result;
        }
    }
    // Runs once every entry is packed, so Results and Coll carry their final numbers before the
    // cut list below is built from them.
    RenumberTags(Coll, result.Results);

    // Built in a local and moved into Offer only at the very end, so a failed build leaves the
    // caller's Offer as it was.
    TOffer offer;
    offer.Currency = Options.Currency;
    offer.Waehrung = Options.Waehrung.left(5);
    offer.MwStSatz = Options.MwStSatz;
    offer.ShowNeeded = Options.ShowNeeded;
    offer.Separator = Options.Separator;
    offer.Kopfzeile = Options.Kopfzeile;
    offer.Fusszeile = Options.Fusszeile;
    offer.SetRabatt(Options.Rabatt);
    for (const TOfferSource& s : Sources)
        offer.Plans.push_back({s.Id, s.Caption});

    for (const TOfferArticleRow& a :
         OfferArticleRows(Catalogue, result.Results, Options.Currency, Options.ShowAll)) {
        TOfferRow row;
        row.Kind = TOfferRowKind::Article;
        row.ArtikelNr = a.ArtikelNr;
        row.Pakete = a.Pakete;
        row.PckEin = a.PckEin;
        row.Needed = a.Needed;
        offer.Rows.push_back(std::move(row));
    }
    // The articles every offer of a plan carries, until the user has positions of his own.
    if (Sources.size() == 1 && Sources.front().Plan->UserAngebotsList.empty())
        for (const auto& group : Catalogue.ProductGroups())
            for (const auto& article : group->Products.Items())
                if (article->AutoInsert) {
                    // Like a stored catalogue position, an auto-inserted row is marked
                    // CatalogueUser and tied to the single plan's id; only the article number is
                    // filled in here.
                    TOfferRow row;
                    row.Kind = TOfferRowKind::CatalogueUser;
                    row.ArtikelNr = article->ArtikelNr.Text();
                    row.PlanId = Sources.front().Id;
                    offer.Rows.push_back(std::move(row));
                }
    for (const TOfferSource& s : Sources)
        for (const TUserAngebotsItem& item : s.Plan->UserAngebotsList)
            offer.Rows.push_back(UserPositionRow(item, s.Id, Catalogue));
    // Appends TOffer::kEmptyRows default-constructed rows after every article and position row.
    offer.Rows.resize(offer.Rows.size() + TOffer::kEmptyRows);

    offer.Caption = Sources.size() == 1
                        ? QStringLiteral("Angebot")
                        : QStringLiteral("Angebot für %1 Verlegepläne.").arg(Sources.size());
    // A one-plan offer takes that plan's customer with its gaps filled; an offer over several
    // plans takes the customer from the options, since each plan has its own.
    offer.Kunde = Sources.size() == 1 ? CustomerOf(*Sources.front().Plan, Options) : Options.Kunde;
    offer.CutList = BuildCutList(Catalogue, Coll, result.Results);
    // Calculate runs only after all rows and the cut list are in place; the notes are then read
    // from the finished offer.
    offer.Calculate(Catalogue);
    result.Notes = OfferNotes(offer, Catalogue, Options.OfferTextFile);
    Offer = std::move(offer);
    result.Ok = true;
    return result;
}

TOfferBuildResult CollectAndBuildOffer(const TCatalogue& Catalogue,
                                       const std::vector<TOfferSource>& Sources,
                                       const TOfferOptions& Options, TOffer& Offer,
                                       TBedarfsColl& Coll) {
    std::vector<const TPlanDocument*> plans;
    for (const TOfferSource& s : Sources)
        plans.push_back(s.Plan);
    QStringList warnings;
    CollectBedarf(Catalogue, plans, Coll, &warnings);
    TOfferBuildResult result = BuildOffer(Catalogue, Coll, Sources, Options, Offer);
    // Collection warnings come first, ahead of the build's own messages, and they are returned
    // even when the build fails.
    result.Messages = warnings + result.Messages;
    return result;
}

TOfferRow UserPositionRow(const TUserAngebotsItem& Item, int PlanId, const TCatalogue& Catalogue) {
    TOfferRow row;
    row.PlanId = PlanId;
    row.ArtikelNr = Item.Artikel.Text();
    row.Cells[ocArtikel] = row.ArtikelNr;
    row.Cells[ocBezeichnung] = Item.Bezeichnung.Text();
    std::int64_t packages = 0;
    // A package count that is unparseable, negative or above TOffer::kMaxPakete becomes 0 instead
    // of rejecting the position; "abc" and "-3" both give 0 packages.
    if (!ParseInteger(Item.Paket.Text(), packages) || packages < 0 || packages > TOffer::kMaxPakete)
        packages = 0;
    row.Pakete = packages;
    // An article that is still found in the catalogue gives a catalogue row, and the item's
    // quantity and price are not taken over. An empty or unknown article gives a free row that
    // keeps its own cells.
    if (!row.ArtikelNr.isEmpty() && Catalogue.FindProduct(row.ArtikelNr) != nullptr) {
        row.Kind = TOfferRowKind::CatalogueUser;
        return row;
    }
    row.Kind = TOfferRowKind::FreeUser;
    row.Cells[ocPaket] = Item.Paket.Text();
    double menge = 0, preis = 0;
    // Quantity and price are taken only as a pair; if either fails to parse, both stay at the
    // row's defaults.
    if (ParseCellNumber(Item.Menge.Text(), menge) &&
        ParseCellNumber(Item.Einzelpreis.Text(), preis)) {
        row.Menge = menge;
        row.Einzelpreis = preis;
    }
    return row;
}

TUserAngebotsItem UserPositionItem(const TOfferRow& Row, QChar Separator) {
    TUserAngebotsItem item;
    item.Artikel.SetText(Row.Cells[ocArtikel]);
    item.Paket.SetText(Row.Cells[ocPaket]);
    item.Stueck.SetText(Row.Cells[ocStueck]);
    item.Bezeichnung.SetText(Row.Cells[ocBezeichnung]);
    if (Row.Kind == TOfferRowKind::FreeUser) {
        // The numbers as entered, not as shown with two decimals, so that they do not drift
        // from one offer to the next.
        item.Menge.SetText(FormatGeneral(Row.Menge, Separator));
        // Keeps the price unit after the exact number: section 1 of the shown price cell, so a
        // shown "12,50 EUR" contributes "EUR". ParseCellNumber later reads such text only up to
        // the first blank.
        item.Einzelpreis.SetText(FormatGeneral(Row.Einzelpreis, Separator) + u' ' +
                                 Row.Cells[ocEinzelpreis].section(u' ', 1));
    } else {
        item.Menge.SetText(Row.Cells[ocMenge]);
        item.Einzelpreis.SetText(Row.Cells[ocEinzelpreis]);
    }
    return item;
}

void ApplyOfferToPlans(const TOffer& Offer, const std::vector<TOfferSource>& Sources) {
    // Customer fields go back only when one plan was offered and the offer itself reports a single
    // plan.
    if (Sources.size() == 1 && Offer.SinglePlan()) {
        TPlanDocument& plan = *Sources.front().Plan;
        plan.Kunde = Offer.Kunde;
        // Modified is only ever set here and never cleared, so an unchanged offer leaves a plan's
        // existing flag alone.
        if (Offer.Modified) plan.Modified = true;
    }
    const auto same = [](const TUserAngebotsItem& a, const TUserAngebotsItem& b) {
        return a.Artikel == b.Artikel && a.Paket == b.Paket && a.Stueck == b.Stueck &&
               a.Bezeichnung == b.Bezeichnung && a.Menge == b.Menge &&
               a.Einzelpreis == b.Einzelpreis;
    };
    for (const TOfferSource& s : Sources) {
        // Rows are gathered per plan by PlanId, in offer order. The four-iterator std::equal below
        // also compares lengths, so an added or removed position counts as a change.
        std::vector<TUserAngebotsItem> items;
        for (const TOfferRow& row : Offer.Rows)
            if (row.IsUser() && row.PlanId == s.Id)
                items.push_back(UserPositionItem(row, Offer.Separator));
        // Positions are part of the plan: a plan whose positions changed must be saved, also
        // when the offer spans several plans.
        if (!std::equal(items.begin(), items.end(), s.Plan->UserAngebotsList.begin(),
                        s.Plan->UserAngebotsList.end(), same))
            s.Plan->Modified = true;
        s.Plan->UserAngebotsList = std::move(items);
    }
}

void StoreOfferSettings(TSettingsStore& Store, const TOffer& Offer) {
    // Only customer fields that have a settings key are written, each one read through its member
    // pointer.
    for (const TCustomerField& field : kCustomerFields)
        if (field.SettingsKey)
            Store.WriteString(kUserKey, QString::fromLatin1(field.SettingsKey),
                              Offer.Kunde.*field.Value);
    Store.WriteString(kUserKey, QStringLiteral("Kopfzeile"), Offer.Kopfzeile);
    Store.WriteString(kUserKey, QStringLiteral("Fusszeile"), Offer.Fusszeile);
}

void CountOfferPrint(TSettingsStore& Store) {
    const std::optional<std::int64_t> runs =
        Store.ReadInteger(kGeneralKey, QStringLiteral("RunOffer"));
    // For example, a stored 4 becomes 5.
    Store.WriteInteger(kGeneralKey, QStringLiteral("RunOffer"), runs ? *runs + 1 : 0);
}
