#pragma once
// The small catalogue and laid plan the offer tests price: boards D1 (400 x 14.5 cm, 10 to a
// package, priced per m²), clips K1 (250 to a package) and the screws S1 every offer adds; an
// area of 23 whole D1 boards side by side; the offer the offer dialog shows of them.

#include "catalogue/Klammern.h"
#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "model/Bedarf.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "offer/OfferBuild.h"

#include <memory>

inline void AddOfferArticles(TCatalogue& Catalogue) {
    TProductGroup* g =
        Catalogue.AddGroup(std::make_unique<TProductGroup>(QStringLiteral("Dielen")));
    auto board = std::make_unique<TPaneele>();
    board->ArtikelNr.SetText(QStringLiteral("D1"));
    board->Name.SetText(QStringLiteral("Bangkirai"));
    board->Typ = ptPaneel;
    board->VLaenge = 400;
    board->VBreite = 14.5;
    board->PckEin = 10;
    board->PreisLaenge = 400;
    board->PreisBreite = 14.5;
    board->PreisArt = 0;
    board->Preis = {40, 35, 0};
    g->Products.Add(std::move(board));
    auto clip = std::make_unique<TKlammer>();
    clip->ArtikelNr.SetText(QStringLiteral("K1"));
    clip->Name.SetText(QStringLiteral("Clip"));
    clip->Typ = ptKlammer;
    clip->PckEin = 250;
    clip->Preis = {30, 25, 0};
    g->Products.Add(std::move(clip));
    auto screws = std::make_unique<TProduct>();
    screws->ArtikelNr.SetText(QStringLiteral("S1"));
    screws->Name.SetText(QStringLiteral("Schrauben"));
    screws->PckEin = 100;
    screws->PreisArt = 3;
    screws->Preis = {12.5, 11, 0};
    screws->AutoInsert = true;
    g->Products.Add(std::move(screws));
}

// Appends the area of 23 whole boards of 400 cm side by side.
inline TShape& AddWholeBoardsArea(TPlanDocument& Plan) {
    auto shape = std::make_unique<TShape>();
    shape->SetOutline({{0, 0}, {400, 0}, {400, 23 * 14.5}, {0, 23 * 14.5}});
    shape->SetClosed(true);
    TShape* area = shape.get();
    Plan.AppendShape(std::move(shape));
    Plan.UpdateShapes();
    for (int k = 0; k < 23; ++k)
        area->Layer(0).push_back(std::make_unique<TGraphPaneel>(
            area, nullptr, QStringLiteral("D1"), ptPaneel, TVektor(0, k * 14.5, 400, k * 14.5),
            TVektor(0, 0, 0, 14.5), QString(), 0));
    return *area;
}

// The offer over the plans in EUR at 19 % tax, with the pieces needed in brackets.
inline TOfferBuildResult BuildEuroOffer(TEngineContext& Context,
                                        const std::vector<TOfferSource>& Sources, TOffer& Offer) {
    TOfferOptions options = OfferOptionsFromSettings(Context.Settings);
    options.Currency = 0;
    options.Waehrung = QStringLiteral("EUR");
    options.MwStSatz = 19;
    options.ShowNeeded = true;
    TBedarfsColl coll;
    Offer = TOffer();
    return CollectAndBuildOffer(Context.Catalogue, Sources, options, Offer, coll);
}
