// The offer grid model: rows priced from their numbers, the totals in cents, editing that keeps
// the numbers as entered, and the offer notes.

#include "offer/Offer.h"

#include "catalogue/Klammern.h"
#include "catalogue/Paneele.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A catalogue of one group holds a board D1 and a clip K1, both with text number 2. The offer
// starts with three empty rows in the first currency, and each test prices its rows against this
// catalogue.
class OfferModel : public testing::Test {
protected:
    TCatalogue fCatalogue;
    TOffer fOffer;

    void SetUp() override {
        TProductGroup* g =
            fCatalogue.AddGroup(std::make_unique<TProductGroup>(QStringLiteral("Dielen")));
        auto board = std::make_unique<TPaneele>();
        board->ArtikelNr.SetText(QStringLiteral("D1"));
        board->Name.SetText(QStringLiteral("Lärche"));
        board->Typ = ptPaneel;
        board->PckEin = 10;
        // PreisLaenge 200 and PreisBreite 14.5 show as 2000x145mm in the description, so each
        // board is 2,0 m by 0,145 m, which is 0,29 m².
        board->PreisLaenge = 200;
        board->PreisBreite = 14.5;
        board->PreisArt = 0;
        // There is one price per currency index: Currency 0 takes 40 and Currency 1 takes 30, as
        // the second half of the pricing test shows.
        board->Preis = {40, 30, 0};
        board->AngebotsTextNr = 2;
        g->Products.Add(std::move(board));
        auto clip = std::make_unique<TKlammer>();
        clip->ArtikelNr.SetText(QStringLiteral("K1"));
        clip->Name.SetText(QStringLiteral("Clip"));
        clip->Typ = ptKlammer;
        clip->PckEin = 250;
        // Only the first price is set, so under Currency 1 the clip prices to 0,00.
        clip->Preis = {30, 0, 0};
        clip->AngebotsTextNr = 2;
        g->Products.Add(std::move(clip));
        fOffer.Currency = 0;
        fOffer.Waehrung = QStringLiteral("EUR");
        fOffer.MwStSatz = 19;
        fOffer.Rows.resize(3);
    }

    // Fills a row directly as an article row, without the offer's editing methods. The needed
    // count appears in brackets in the Stueck cell while ShowNeeded holds.
    TOfferRow& Article(int r, const char* number, std::int64_t packages, double pckEin,
                       std::int64_t needed) {
        TOfferRow& row = fOffer.Rows[static_cast<size_t>(r)];
        row.Kind = TOfferRowKind::Article;
        row.ArtikelNr = QString::fromLatin1(number);
        row.Pakete = packages;
        row.PckEin = pckEin;
        row.Needed = needed;
        return row;
    }
};

TEST_F(OfferModel, RowsArePricedFromTheirNumbers) {
    // 2 packages of 10 are 20 boards of 0,29 m², which is 5,80 m². At 40 per m² that gives 232,00.
    Article(0, "D1", 2, 10, 17);
    const int clip = fOffer.AddCataloguePosition(QStringLiteral("K1"), 7);
    // Clip packages are priced per package: 5 x 30 = 150,00, while the cells show 5 x 250 = 1250
    // pieces.
    fOffer.SetPakete(clip, QStringLiteral("5"));
    const int free = fOffer.AddFreePosition(7);
    fOffer.SetFreeCell(free, ocBezeichnung, QStringLiteral("Montage"));
    fOffer.SetFreeCell(free, ocMenge, QStringLiteral("3"));
    // The currency text after the number is accepted. 3 x 12,5 gives 37,50.
    fOffer.SetFreeCell(free, ocEinzelpreis, QStringLiteral("12.5 EUR"));
    fOffer.Calculate(fCatalogue);

    const auto& board = fOffer.Rows[0].Cells;
    EXPECT_EQ(board[ocArtikel], QStringLiteral("D1"));
    EXPECT_EQ(board[ocPaket], QStringLiteral("2"));
    EXPECT_EQ(board[ocStueck], QStringLiteral("x 10 [17]"));
    EXPECT_EQ(board[ocBezeichnung], QStringLiteral("Dielen Lärche 2000x145mm"));
    EXPECT_EQ(board[ocMenge], QStringLiteral("5,80 m²"));
    EXPECT_EQ(board[ocEinzelpreis], QStringLiteral("40,00 EUR/m²"));
    EXPECT_EQ(board[ocPreis], QStringLiteral("232,00 EUR"));
    EXPECT_DOUBLE_EQ(fOffer.Rows[0].Menge, 5.8);
    EXPECT_DOUBLE_EQ(fOffer.Rows[0].Einzelpreis, 40);

    // A clip position: 5 packages of 250, priced per package.
    const auto& c = fOffer.Rows[static_cast<size_t>(clip)].Cells;
    EXPECT_EQ(c[ocStueck], QStringLiteral("x 250,0  [1250]"));
    EXPECT_EQ(c[ocMenge], QStringLiteral("1250 Stck"));
    EXPECT_EQ(c[ocPreis], QStringLiteral("150,00 EUR"));
    const auto& f = fOffer.Rows[static_cast<size_t>(free)].Cells;
    EXPECT_EQ(f[ocBezeichnung], QStringLiteral("Montage"));
    EXPECT_EQ(f[ocMenge], QStringLiteral("3,00"));
    EXPECT_EQ(f[ocEinzelpreis], QStringLiteral("12,50 EUR"));
    EXPECT_EQ(f[ocPreis], QStringLiteral("37,50 EUR"));
    // 232,00 + 150,00 + 37,50.
    EXPECT_EQ(fOffer.NettoText(), QStringLiteral("419,50 EUR"));

    // Without the pieces needed; another currency.
    fOffer.ShowNeeded = false;
    // Index 1 selects each product's second price: the board gives 5,8 x 30 = 174,00, and the clip
    // has 0 there. With ShowNeeded off, the bracketed count leaves the Stueck cell.
    fOffer.Currency = 1;
    fOffer.Waehrung = QStringLiteral("CHF");
    fOffer.Calculate(fCatalogue);
    EXPECT_EQ(board[ocStueck], QStringLiteral("x 10"));
    EXPECT_EQ(board[ocPreis], QStringLiteral("174,00 CHF"));
    EXPECT_EQ(c[ocPreis], QStringLiteral("0,00 CHF"));
}

TEST_F(OfferModel, TotalsAreSumsOfRoundedParts) {
    // 1000 x 1 is 1000,00 net. A 10 % discount leaves 900,00, 19 % tax on that is 171,00, and the
    // gross is 1071,00.
    const int r = fOffer.AddFreePosition(1);
    fOffer.SetFreeCell(r, ocMenge, QStringLiteral("1000"));
    fOffer.SetFreeCell(r, ocEinzelpreis, QStringLiteral("1"));
    fOffer.SetRabatt(10);
    fOffer.Calculate(fCatalogue);
    EXPECT_EQ(fOffer.NettoText(), QStringLiteral("1000,00 EUR"));
    EXPECT_EQ(fOffer.SummeText(), QStringLiteral("900,00 EUR"));
    EXPECT_EQ(fOffer.MwStText(), QStringLiteral("171,00 EUR"));
    EXPECT_EQ(fOffer.BruttoText(), QStringLiteral("1071,00 EUR"));
    EXPECT_EQ(fOffer.MwStSatzText(), QStringLiteral("19,0"));
    EXPECT_EQ(fOffer.RabattText(), QStringLiteral("10 %"));

    // Lines rounded each: 3 x 0.335 is 1.01 per line, the net their sum, and net less
    // discount plus tax is the gross to the cent.
    fOffer.SetFreeCell(r, ocMenge, QStringLiteral("1"));
    fOffer.SetFreeCell(r, ocEinzelpreis, QStringLiteral("0,335"));
    for (int k = 0; k < 2; ++k) {
        const int more = fOffer.AddFreePosition(1);
        fOffer.SetFreeCell(more, ocMenge, QStringLiteral("1"));
        fOffer.SetFreeCell(more, ocEinzelpreis, QStringLiteral("0,335"));
    }
    fOffer.SetRabatt(3);
    fOffer.Calculate(fCatalogue);
    const TOfferTotals& t = fOffer.Totals();
    // Each line of 0,335 rounds to 34 cents, so the net is 102 cents. 3 % of it, 3,06, is held as
    // 3 cents of discount, and the remaining 99 cents plus their tax must equal the gross exactly.
    EXPECT_EQ(t.Netto, 3 * 34);
    EXPECT_EQ(t.Rabatt, 3);
    EXPECT_EQ(t.Summe + t.MwSt, t.Brutto);

    // The discount is held to whole percent from 0 to 100.
    fOffer.SetRabatt(150);
    // SetRabatt updates the totals itself, without another Calculate: held at 100 %, nothing is
    // left to pay.
    EXPECT_EQ(fOffer.Rabatt(), 100);
    EXPECT_EQ(fOffer.Totals().Brutto, 0);
    fOffer.SetRabatt(-5);
    EXPECT_EQ(fOffer.Rabatt(), 0);
}

// Recalculating, as every cell selection does, never changes what the user typed.
TEST_F(OfferModel, FreeNumbersDoNotDriftAndTakeEitherSeparator) {
    Article(0, "D1", 2, 10, 17);
    const int r = fOffer.AddFreePosition(1);
    ASSERT_TRUE(fOffer.SetFreeCell(r, ocMenge, QStringLiteral("33,338")));
    ASSERT_TRUE(fOffer.SetFreeCell(r, ocEinzelpreis, QStringLiteral("1.0014")));
    // The cell shows two decimals, but the stored numbers and the edit text keep every digit
    // typed, however often the offer is recalculated.
    for (int k = 0; k < 3; ++k)
        fOffer.Calculate(fCatalogue);
    const TOfferRow& row = fOffer.Rows[static_cast<size_t>(r)];
    EXPECT_DOUBLE_EQ(row.Menge, 33.338);
    EXPECT_DOUBLE_EQ(row.Einzelpreis, 1.0014);
    EXPECT_EQ(row.Cells[ocMenge], QStringLiteral("33,34"));
    EXPECT_EQ(fOffer.CellEditText(r, ocMenge), QStringLiteral("33,338"));
    EXPECT_EQ(fOffer.CellEditText(r, ocEinzelpreis), QStringLiteral("1,0014"));
    EXPECT_EQ(row.Preis, 3338); // 33.38467 rounded once

    // A refused text returns false and leaves the stored number as it was.
    EXPECT_FALSE(fOffer.SetFreeCell(r, ocMenge, QStringLiteral("drei")));
    EXPECT_DOUBLE_EQ(row.Menge, 33.338);
    // Beyond ten million a number is refused: no price may leave the range of the cents.
    EXPECT_FALSE(fOffer.SetFreeCell(r, ocMenge, QStringLiteral("1234567890123456789012")));
    // The bound holds below zero too: -1e8 is refused and -1e7 is taken.
    EXPECT_FALSE(fOffer.SetFreeCell(r, ocEinzelpreis, QStringLiteral("-1e8")));
    EXPECT_TRUE(fOffer.SetFreeCell(r, ocEinzelpreis, QStringLiteral("-1e7")));
    EXPECT_TRUE(fOffer.SetFreeCell(r, ocEinzelpreis, QStringLiteral("1.0014")));
    EXPECT_DOUBLE_EQ(row.Menge, 33.338);
    // An empty text is accepted and clears the quantity to 0.
    EXPECT_TRUE(fOffer.SetFreeCell(r, ocMenge, QString()));
    EXPECT_DOUBLE_EQ(row.Menge, 0);
    // Only free positions take typed numbers; only article rows take packages.
    EXPECT_FALSE(fOffer.SetFreeCell(0, ocMenge, QStringLiteral("1")));
    EXPECT_FALSE(fOffer.SetPakete(r, QStringLiteral("1")));
}

TEST_F(OfferModel, PackagesOnlyAsWholeNumbers) {
    Article(0, "D1", 2, 10, 17);
    struct Case {
        const char* text;
        bool ok;
        std::int64_t packages;
    } cases[] = {{"7", true, 7},         {"", true, 0},        {" 12 ", true, 12},
                 {"99999", true, 99999}, {"100000", false, 0}, {"12345678901", false, 0},
                 {"-1", false, 0},       {"1,5", false, 0},    {"x", false, 0}};
    for (const Case& c : cases) {
        // Reset before each case, so a refused text can be seen to leave 3 in place.
        fOffer.Rows[0].Pakete = 3;
        EXPECT_EQ(fOffer.SetPakete(0, QString::fromLatin1(c.text)), c.ok) << c.text;
        EXPECT_EQ(fOffer.Rows[0].Pakete, c.ok ? c.packages : 3) << c.text;
    }
}

// A position added where no row is free is priced like every other, and a free row stays at
// the end for the next one.
TEST_F(OfferModel, PositionsInTheLastRowCountAndOneEmptyRowStays) {
    fOffer.Rows.clear();
    // With no rows at all, the position goes to row 0 and one empty row is appended after it.
    const int a = fOffer.AddCataloguePosition(QStringLiteral("K1"), 1);
    EXPECT_EQ(a, 0);
    ASSERT_EQ(fOffer.Rows.size(), 2u);
    EXPECT_EQ(fOffer.Rows.back().Kind, TOfferRowKind::Empty);
    EXPECT_TRUE(fOffer.Modified);
    fOffer.Calculate(fCatalogue);
    // The new catalogue row starts at one package, as the summary below also shows: 1 x 30 =
    // 30,00.
    EXPECT_EQ(fOffer.NettoText(), QStringLiteral("30,00 EUR"));

    const int b = fOffer.AddFreePosition(1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(fOffer.Rows.back().Kind, TOfferRowKind::Empty);

    // Deleting moves the rows below up and keeps the row count.
    const size_t count = fOffer.Rows.size();
    // The summary joins the article number, the packages, the Stueck cell, then the group and
    // product name, each followed by a blank.
    EXPECT_EQ(fOffer.RowSummary(a), QStringLiteral("K1 1 x 250,0  [250] Dielen Clip "));
    // The free position moves up to row 0 while the row count stays the same. With no numbers
    // typed, it adds nothing to the net.
    fOffer.DeleteRow(a);
    EXPECT_EQ(fOffer.Rows.size(), count);
    EXPECT_EQ(fOffer.Rows[0].Kind, TOfferRowKind::FreeUser);
    fOffer.Calculate(fCatalogue);
    EXPECT_EQ(fOffer.Totals().Netto, 0);
}

// An article the catalogue no longer has keeps its row and prices nothing.
TEST_F(OfferModel, AnArticleGoneFromTheCataloguePricesNothing) {
    Article(0, "D1", 2, 10, 17);
    fOffer.Calculate(fCatalogue);
    // The row was priced once while D1 existed, so this checks that a later Calculate drops its
    // price but keeps its article number.
    ASSERT_TRUE(fCatalogue.DeleteProduct(fCatalogue.FindProduct(QStringLiteral("D1"))));
    fOffer.Calculate(fCatalogue);
    EXPECT_EQ(fOffer.Rows[0].Cells[ocArtikel], QStringLiteral("D1"));
    EXPECT_EQ(fOffer.Rows[0].Cells[ocPreis], QStringLiteral("0,00 EUR"));
    EXPECT_EQ(fOffer.Totals().Netto, 0);
}

TEST_F(OfferModel, NotesOncePerTextNumberInRowOrder) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Angebot.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each note line is a text number and its text. The comment line and the blank line carry no
    // number, and both products use only number 2.
    f.write("; Hinweise\n1 Erster\n2 Dielen vor dem Verlegen lagern.\n\n3 Dritter\n");
    f.close();
    Article(0, "D1", 2, 10, 17);
    // K1 shares text number 2 with D1 and the free position has none, so the one note comes out
    // once.
    fOffer.AddCataloguePosition(QStringLiteral("K1"), 1); // the same text number
    fOffer.AddFreePosition(1);
    EXPECT_EQ(OfferNotes(fOffer, fCatalogue, file),
              QStringList{QStringLiteral("Dielen vor dem Verlegen lagern.")});
    // A missing file is created empty and gives no notes.
    const QString missing = dir.filePath(QStringLiteral("neu.txt"));
    EXPECT_TRUE(OfferNotes(fOffer, fCatalogue, missing).isEmpty());
    EXPECT_TRUE(QFile::exists(missing));
}

} // namespace
