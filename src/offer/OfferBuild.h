#pragma once
// The offer build: the requirement of one plan or several optimised into packages, one row per
// article, the automatic articles and the positions stored with the plans, priced; and what
// goes back into the plans after the user has seen the offer.

#include "cutting/CutOptimization.h"
#include "offer/Offer.h"

#include <vector>

class TAppSettings;
class TBedarfsColl;
class TSettingsStore;
class TPlanDocument;
struct TUserAngebotsItem;

// A plan the offer is built over, with the id its positions carry in the offer.
struct TOfferSource {
    int Id = 0;
    QString Caption;
    TPlanDocument* Plan = nullptr;
};

struct TOfferOptions {
    TOptimizeOptions Optimize;
    int Currency = 1; // 0..2
    QString Waehrung; // cut to 5 characters
    double MwStSatz = 0;
    int Rabatt = 0;
    bool ShowAll = true;    // articles without a price get a row
    bool ShowNeeded = true; // pieces needed in brackets
    QString OfferTextFile;
    QString Kopfzeile, Fusszeile;
    // Stand in for an empty clerk or telephone of a plan.
    QString Bearbeiter, Telefon;
    // The customer of an offer over several plans, which have a customer each.
    TCustomer Kunde;
    QChar Separator = u',';
};

// The options as the settings have them.
TOfferOptions OfferOptionsFromSettings(TAppSettings& Settings);

struct TOfferBuildResult {
    bool Ok = false;
    QString Error;                     // the missing article, or what made the build impossible
    QStringList Messages;              // what the optimisation could not do
    QStringList Notes;                 // the offer texts of the articles, for the note shown before
    std::vector<TEntryResult> Results; // per requirement entry, after renumbering
};

// Builds Offer from the requirement collected over Sources (in that order). Entries without
// items are removed from Coll; its pieces get their cut numbers. Nothing of Offer is changed
// when the build fails.
TOfferBuildResult BuildOffer(const TCatalogue& Catalogue, TBedarfsColl& Coll,
                             const std::vector<TOfferSource>& Sources, const TOfferOptions& Options,
                             TOffer& Offer);

// Collects the requirement of the plans and builds the offer over them.
TOfferBuildResult CollectAndBuildOffer(const TCatalogue& Catalogue,
                                       const std::vector<TOfferSource>& Sources,
                                       const TOfferOptions& Options, TOffer& Offer,
                                       TBedarfsColl& Coll);

// A position stored with a plan as an offer row of that plan, and back. Free positions keep
// their quantity and price exactly; a position whose article is gone becomes a free one.
TOfferRow UserPositionRow(const TUserAngebotsItem& Item, int PlanId, const TCatalogue& Catalogue);
TUserAngebotsItem UserPositionItem(const TOfferRow& Row, QChar Separator);

// After the offer was shown: every plan gets the user positions that belong to it; the plan of
// a one-plan offer also its customer fields, and is marked modified when the offer was.
void ApplyOfferToPlans(const TOffer& Offer, const std::vector<TOfferSource>& Sources);

// What closing or printing the offer keeps in the settings: the customer's address and number
// and the header and footer texts.
void StoreOfferSettings(TSettingsStore& Store, const TOffer& Offer);
// Counts a print of the offer (RunOffer); an unreadable count starts again at 0.
void CountOfferPrint(TSettingsStore& Store);
