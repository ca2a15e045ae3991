// The offer build over laid plans: packages, pieces and pieces needed, prices and totals in
// each currency computed by hand, automatic articles, the positions stored with the plans.

#include "offer/OfferBuild.h"

#include "support/OfferFixtures.h"

#include "catalogue/Balken.h"
#include "catalogue/Klammern.h"
#include "catalogue/Paneele.h"
#include "model/Bedarf.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "platform/AppSettings.h"
#include "platform/SettingsStore.h"
#include "substructure/SubstructureContext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The catalogue comes from AddOfferArticles and the plan from AddWholeBoardsArea. The options
// start in the first currency, EUR, at 19 % tax. Build collects the plan and builds into fOffer
// and fColl.
class OfferBuild : public testing::Test {
protected:
    TCatalogue fCatalogue;
    TBedarfsColl fColl;
    TPlanDocument fPlan;
    TOfferOptions fOptions;
    TOffer fOffer;

    void SetUp() override {
        AddOfferArticles(fCatalogue);

        AddWholeBoardsArea(fPlan);

        fOptions.Currency = 0;
        fOptions.Waehrung = QStringLiteral("EUR");
        fOptions.MwStSatz = 19;
    }

    // Every field is stored as typed text, and empty strings leave a field blank. Numbers use a
    // decimal comma and may carry a currency.
    void AddPositions(TPlanDocument& plan, const char* artikel, const char* paket, const char* text,
                      const char* menge, const char* preis) {
        TUserAngebotsItem item;
        item.Artikel.SetText(QString::fromUtf8(artikel));
        item.Paket.SetText(QString::fromUtf8(paket));
        item.Bezeichnung.SetText(QString::fromUtf8(text));
        item.Menge.SetText(QString::fromUtf8(menge));
        item.Einzelpreis.SetText(QString::fromUtf8(preis));
        plan.UserAngebotsList.push_back(item);
    }

    // Without sources, a single source with plan id 1 is used.
    TOfferBuildResult Build(std::vector<TOfferSource> sources = {}) {
        if (sources.empty()) sources = {{1, QStringLiteral("Terrasse.pln"), &fPlan}};
        return CollectAndBuildOffer(fCatalogue, sources, fOptions, fOffer, fColl);
    }
};

// 23 boards from 3 packages of 10; 2 packages of clips and a free position stored with the plan.
TEST_F(OfferBuild, ASmallPlanComputedByHand) {
    // K1 with 2 packages and no other field is a catalogue position. The next call adds a free
    // position of 2.5 × 33.338.
    AddPositions(fPlan, "K1", "2", "", "", "");
    AddPositions(fPlan, "", "", "Montage", "2,5", "33,338 EUR");
    fOptions.Rabatt = 10;
    TOfferBuildResult result = Build();
    ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(fOffer.Caption, QStringLiteral("Angebot"));
    // The real rows come first, followed by kEmptyRows empty rows.
    ASSERT_GE(fOffer.Rows.size(), 3u + TOffer::kEmptyRows);

    const TOfferRow& board = fOffer.Rows[0];
    EXPECT_EQ(board.Kind, TOfferRowKind::Article);
    // 23 needed boards round up to 3 packages of 10, which is 30 boards.
    EXPECT_EQ(board.Pakete, 3);
    EXPECT_EQ(board.Needed, 23);
    EXPECT_EQ(board.Cells[ocStueck], QStringLiteral("x 10 [23]"));
    EXPECT_EQ(board.Cells[ocMenge], QStringLiteral("17,40 m²")); // 30 boards of 0.58 m²
    // 17.40 m² at 40.00 per m² makes 696.00.
    EXPECT_EQ(board.Cells[ocPreis], QStringLiteral("696,00 EUR"));
    const TOfferRow& clip = fOffer.Rows[1];
    EXPECT_EQ(clip.Kind, TOfferRowKind::CatalogueUser);
    // 2 packages at 30.00 each.
    EXPECT_EQ(clip.Cells[ocPreis], QStringLiteral("60,00 EUR"));
    const TOfferRow& free = fOffer.Rows[2];
    EXPECT_EQ(free.Kind, TOfferRowKind::FreeUser);
    EXPECT_EQ(free.Cells[ocPreis], QStringLiteral("83,35 EUR")); // 83.345 half away from zero
    // No automatic article: the plan has positions of its own.
    for (size_t r = 3; r < fOffer.Rows.size(); ++r)
        EXPECT_EQ(fOffer.Rows[r].Kind, TOfferRowKind::Empty);

    // 839.35 net, 83.94 off, 755.41, 19 % tax 143.53, 898.94 gross.
    EXPECT_EQ(fOffer.NettoText(), QStringLiteral("839,35 EUR"));
    // The discount of 83.935 is rounded half away from zero.
    EXPECT_EQ(fOffer.Totals().Rabatt, 8394);
    EXPECT_EQ(fOffer.SummeText(), QStringLiteral("755,41 EUR"));
    // 19 % of 755.41 is 143.5279.
    EXPECT_EQ(fOffer.MwStText(), QStringLiteral("143,53 EUR"));
    EXPECT_EQ(fOffer.BruttoText(), QStringLiteral("898,94 EUR"));

    // The second currency with its prices and tax rate, no discount: 609.00 + 50.00 + 83.35.
    fOptions.Currency = 1;
    fOptions.Waehrung = QStringLiteral("SFR");
    fOptions.MwStSatz = 7.7;
    fOptions.Rabatt = 0;
    ASSERT_TRUE(Build().Ok);
    // 35 × 17.40 is 609.00, and the clips are 2 × 25.00.
    EXPECT_EQ(fOffer.Rows[0].Cells[ocEinzelpreis], QStringLiteral("35,00 SFR/m²"));
    EXPECT_EQ(fOffer.NettoText(), QStringLiteral("742,35 SFR"));
    // 7.7 % of 742.35 is 57.16.
    EXPECT_EQ(fOffer.MwStText(), QStringLiteral("57,16 SFR"));
    EXPECT_EQ(fOffer.BruttoText(), QStringLiteral("799,51 SFR"));
    EXPECT_EQ(fOffer.MwStSatzText(), QStringLiteral("7,7"));

    // The third currency has no prices: with all articles shown the rows price nothing,
    // otherwise the board has no row.
    fOptions.Currency = 2;
    ASSERT_TRUE(Build().Ok);
    EXPECT_EQ(fOffer.Rows[0].Cells[ocPreis], QStringLiteral("0,00 SFR"));
    // With ShowAll off, articles without a price in this currency get no row.
    fOptions.ShowAll = false;
    ASSERT_TRUE(Build().Ok);
    // With the board gone, row 0 is the K1 position.
    EXPECT_EQ(fOffer.Rows[0].Kind, TOfferRowKind::CatalogueUser);
}

TEST_F(OfferBuild, AutomaticArticlesOnlyForAPlanWithoutPositions) {
    // The plan has no Bearbeiter, so the options fill it in; the customer name comes from the
    // plan.
    fPlan.Kunde.Bearbeiter = QString();
    fPlan.Kunde.Name = QStringLiteral("Huber");
    fOptions.Bearbeiter = QStringLiteral("Meier");
    ASSERT_TRUE(Build().Ok);
    const TOfferRow& screws = fOffer.Rows[1];
    EXPECT_EQ(screws.Kind, TOfferRowKind::CatalogueUser);
    EXPECT_EQ(screws.ArtikelNr, QStringLiteral("S1"));
    // The automatic article starts with 0 packages and a price of 0.
    EXPECT_EQ(screws.Pakete, 0);
    EXPECT_EQ(screws.PlanId, 1);
    EXPECT_EQ(screws.Cells[ocPreis], QStringLiteral("0,00 EUR"));
    EXPECT_EQ(fOffer.Kunde.Name, QStringLiteral("Huber"));
    EXPECT_EQ(fOffer.Kunde.Bearbeiter, QStringLiteral("Meier"));

    // Stored with the plan after the offer, it suppresses the automatic article next time.
    fOffer.SetPakete(1, QStringLiteral("2"));
    fOffer.Calculate(fCatalogue);
    ApplyOfferToPlans(fOffer, {{1, QString(), &fPlan}});
    ASSERT_EQ(fPlan.UserAngebotsList.size(), 1u);
    EXPECT_TRUE(fPlan.Modified);
    ASSERT_TRUE(Build().Ok);
    // 2 packages at 12.50 make 25.00, and row 2 is empty, so no second automatic row is added.
    EXPECT_EQ(fOffer.Rows[1].Pakete, 2);
    EXPECT_EQ(fOffer.Rows[1].Cells[ocMenge], QStringLiteral("2 Pck"));
    EXPECT_EQ(fOffer.Rows[1].Cells[ocPreis], QStringLiteral("25,00 EUR"));
    EXPECT_EQ(fOffer.Rows[2].Kind, TOfferRowKind::Empty);
}

TEST_F(OfferBuild, TwoPlansListTheirPositionsWithoutAutomaticArticles) {
    TPlanDocument second;
    AddPositions(fPlan, "", "", "Anfahrt", "1", "50");
    AddPositions(second, "", "", "Entsorgung", "2", "20");
    ASSERT_TRUE(
        Build({{1, QStringLiteral("a.pln"), &fPlan}, {2, QStringLiteral("b.pln"), &second}}).Ok);
    // With more than one plan, PlanCaption returns the offer caption.
    EXPECT_EQ(fOffer.Caption, QStringLiteral("Angebot für 2 Verlegepläne."));
    EXPECT_FALSE(fOffer.SinglePlan());
    EXPECT_EQ(fOffer.PlanCaption(), fOffer.Caption);
    EXPECT_EQ(fOffer.Rows[1].Cells[ocBezeichnung], QStringLiteral("Anfahrt"));
    EXPECT_EQ(fOffer.Rows[1].PlanId, 1);
    EXPECT_EQ(fOffer.Rows[2].Cells[ocBezeichnung], QStringLiteral("Entsorgung"));
    EXPECT_EQ(fOffer.Rows[2].PlanId, 2);
    EXPECT_EQ(fOffer.Rows[3].Kind, TOfferRowKind::Empty);
    // 696.00 for the boards, plus 50.00 and 2 × 20.00.
    EXPECT_EQ(fOffer.NettoText(), QStringLiteral("786,00 EUR"));

    // A position added for the second plan goes back into that plan only, and only that
    // plan needs saving.
    const std::vector<TOfferSource> sources{{1, QString(), &fPlan}, {2, QString(), &second}};
    ApplyOfferToPlans(fOffer, sources);
    // The first Apply stores the positions, then both flags are cleared, so the second Apply shows
    // which plans it changes.
    fPlan.Modified = second.Modified = false;
    // AddFreePosition returns the row index of the new position for plan 2.
    const int r = fOffer.AddFreePosition(2);
    fOffer.SetFreeCell(r, ocBezeichnung, QStringLiteral("Aufmaß"));
    ApplyOfferToPlans(fOffer, sources);
    EXPECT_EQ(fPlan.UserAngebotsList.size(), 1u);
    EXPECT_FALSE(fPlan.Modified);
    ASSERT_EQ(second.UserAngebotsList.size(), 2u);
    EXPECT_EQ(second.UserAngebotsList[1].Bezeichnung.Text(), QStringLiteral("Aufmaß"));
    EXPECT_TRUE(second.Modified);
}

// Positions go into the plan file and come back with their numbers as typed.
TEST_F(OfferBuild, PositionsStoredWithThePlanAndReadBack) {
    // The positions are a free one with typed numbers, K1 with 4 packages, an article unknown to
    // the catalogue, a quantity that is no number, and a quantity too large.
    AddPositions(fPlan, "", "", "Montage", "33,338", "1,0014 EUR");
    AddPositions(fPlan, "K1", "4", "", "", "");
    AddPositions(fPlan, "GONE", "3", "Alter Artikel", "2", "5 EUR");
    AddPositions(fPlan, "", "", "Kaputt", "zwei", "5");
    AddPositions(fPlan, "", "", "Riesig", "1234567890123456789012", "99999999999 EUR");
    ASSERT_TRUE(Build().Ok);
    ApplyOfferToPlans(fOffer, {{1, QString(), &fPlan}});

    // Saved to a temporary file and loaded with the defaults of a fresh substructure context.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pln"));
    ASSERT_TRUE(SavePlanFile(fPlan, path));
    TSubstructureContext context;
    std::unique_ptr<TPlanDocument> back = LoadPlanFile(path, context.PlanReadDefaults());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->UserAngebotsList.size(), 5u);
    // Two rounds of build and apply on the loaded plan. The rows must come out the same after the
    // positions are written back.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(
            BuildOffer(fCatalogue, fColl, {{1, QString(), back.get()}}, fOptions, fOffer).Ok);
        ApplyOfferToPlans(fOffer, {{1, QString(), back.get()}});
    }
    const TOfferRow& free = fOffer.Rows[1];
    // The numbers come back exactly as typed, not rounded to cents.
    EXPECT_DOUBLE_EQ(free.Menge, 33.338);
    EXPECT_DOUBLE_EQ(free.Einzelpreis, 1.0014);
    EXPECT_EQ(fOffer.Rows[2].Kind, TOfferRowKind::CatalogueUser);
    EXPECT_EQ(fOffer.Rows[2].Pakete, 4);
    // An article gone from the catalogue: a free position with the numbers it had.
    EXPECT_EQ(fOffer.Rows[3].Kind, TOfferRowKind::FreeUser);
    // 2 × 5.00.
    EXPECT_EQ(fOffer.Rows[3].Cells[ocPreis], QStringLiteral("10,00 EUR"));
    // Text that is no number, or a number no offer holds, counts 0 x 0.
    EXPECT_EQ(fOffer.Rows[4].Cells[ocPreis], QStringLiteral("0,00 EUR"));
    EXPECT_EQ(fOffer.Rows[5].Cells[ocPreis], QStringLiteral("0,00 EUR"));
}

// Counted articles in whole packages; beams are collected but not offered, and the user is
// told so.
TEST_F(OfferBuild, ClipsInPackagesAndBeamsNamed) {
    // A beam article is added to group 0.
    auto beam = std::make_unique<TBalken>();
    beam->ArtikelNr.SetText(QStringLiteral("B1"));
    beam->Typ = ptBalken;
    fCatalogue.Group(0)->Products.Add(std::move(beam));
    TArtikelItem clips;
    clips.PckEin = 1050;
    // The collection is cleared and filled by hand. BuildOffer works on it without collecting from
    // the plan.
    fColl.Clear();
    fColl.Entry(QStringLiteral("K1")).Add(clips);
    TArtikelItem piece;
    piece.Laenge = 300;
    fColl.Entry(QStringLiteral("B1")).Add(piece);
    fColl.Entry(QStringLiteral("D1")); // no items: removed
    const TOfferBuildResult result =
        BuildOffer(fCatalogue, fColl, {{1, QString(), &fPlan}}, fOptions, fOffer);
    ASSERT_TRUE(result.Ok);
    // The item-less D1 entry is removed, leaving K1 and B1.
    EXPECT_EQ(fColl.Count(), 2);
    ASSERT_EQ(result.Messages.size(), 1);
    // The beam is collected but not offered, and the one message names it.
    EXPECT_TRUE(result.Messages[0].contains(QStringLiteral("B1")));
    const TOfferRow& row = fOffer.Rows[0];
    EXPECT_EQ(row.ArtikelNr, QStringLiteral("K1"));
    EXPECT_EQ(row.Cells[ocPaket], QStringLiteral("5"));
    // 1050 pieces in packages of 250 need 5 packages (4.2 rounded up), at 30.00 each.
    EXPECT_EQ(row.Cells[ocStueck], QStringLiteral("x 250 [1050]"));
    EXPECT_EQ(row.Cells[ocPreis], QStringLiteral("150,00 EUR"));
    EXPECT_EQ(fOffer.Rows[1].ArtikelNr, QStringLiteral("S1")); // the automatic article
}

TEST_F(OfferBuild, AMissingArticleStopsTheBuild) {
    TOffer before;
    before.Caption = QStringLiteral("vorher");
    fOffer.Caption = before.Caption;
    // With D1 gone from the catalogue, the build reports an error naming it.
    fCatalogue.DeleteProduct(fCatalogue.FindProduct(QStringLiteral("D1")));
    const TOfferBuildResult result = Build();
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Error.contains(QStringLiteral("D1"))) << result.Error.toStdString();
    // A failed build leaves fOffer as it was.
    EXPECT_EQ(fOffer.Caption, QStringLiteral("vorher"));
}

TEST(OfferSettings, CustomerAndTextsKeptAndPrintsCounted) {
    QTemporaryDir dir;
    TSettingsStore store(dir.filePath(QStringLiteral("Tarv.ini")));
    TOffer offer;
    offer.Kunde.Name = QStringLiteral("Huber");
    offer.Kunde.Kundennummer = QStringLiteral("K-17");
    // The CRLF line breaks are stored and read back as they are.
    offer.Kopfzeile = QStringLiteral("Sehr geehrte Frau Huber,\r\n\r\nanbei unser Angebot:");
    StoreOfferSettings(store, offer);
    EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("KundeName")), QStringLiteral("Huber"));
    EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("KundeNr")), QStringLiteral("K-17"));
    EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("Kopfzeile")), offer.Kopfzeile);

    // The stored texts are the next offer's.
    TAppSettings settings;
    // The data folder points at the temporary folder, and WorkOutFolders runs before the store is
    // used.
    settings.SetDataFolder(dir.path());
    settings.WorkOutFolders();
    settings.Store().WriteString(kUserKey, QStringLiteral("Fusszeile"), QStringLiteral("Gruß"));
    EXPECT_EQ(OfferOptionsFromSettings(settings).Fusszeile, QStringLiteral("Gruß"));

    store.WriteString(kGeneralKey, QStringLiteral("RunOffer"), QStringLiteral("viele"));
    CountOfferPrint(store);
    // A count that is no number reads as 0 after one call; each later call adds one.
    EXPECT_EQ(store.ReadInteger(kGeneralKey, QStringLiteral("RunOffer")), 0);
    CountOfferPrint(store);
    CountOfferPrint(store);
    EXPECT_EQ(store.ReadInteger(kGeneralKey, QStringLiteral("RunOffer")), 2);
}

} // namespace
