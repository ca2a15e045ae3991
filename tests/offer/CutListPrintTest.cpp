/*
 * Prints cut lists to PDF and checks the text read back from each page: the captured lines and
 * header fields, which caption heads the list, how lines run over pages, a page too small for a
 * row, and a target folder that does not exist. Each test builds an offer with MakeOffer and the
 * fixed sheet from Sheet. It prints through WriteCutListPdf or PrintCutList and reads the pages
 * with the PDF test helpers.
 */
#include "PdfTestSupport.h"

#include "offer/CutListPrint.h"
#include "offer/Offer.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// Printed in the header as day.month.year, as the expected text in the first test shows.
const QDate kDate(2026, 12, 11);
// The spaced title as the text extraction reads it.
const QRegularExpression kTitle("S ?C ?H ?N ?I ?T ?T ?L ?I ?S ?T ?E");

TPrintSheet Sheet() {
    TPrintSheet sheet;
    sheet.FirmaName = QStringLiteral("Holzbau Beispiel");
    sheet.Telefon = QStringLiteral("0711-4711");
    sheet.Fax = QStringLiteral("0711-4712");
    // The sheet carries the company's phone and fax numbers, and the list prints these rather than
    // the customer's.
    sheet.Credit = QStringLiteral("Zuschnittliste erstellt mit Tarv");
    return sheet;
}

// The article number is "D" plus Nr zero-padded to three digits, so Nr 3 gives D003. The stock
// length is 400.
TCutListLine Line(int Nr, std::vector<double> Teile) {
    return {Nr, QStringLiteral("D%1").arg(Nr, 3, 10, QLatin1Char('0')), 400,
            QStringLiteral("Douglasie glatt"), std::move(Teile)};
}

// Every line gets the two pieces 100 and 150, so each one prints a row.
TOffer MakeOffer(int Lines) {
    TOffer offer;
    offer.Kunde.Kundennummer = QStringLiteral("K-1001");
    offer.Kunde.Bearbeiter = QStringLiteral("Herr Holz");
    offer.Kunde.Kommission = QStringLiteral("Terrasse Süd");
    offer.Kunde.Telefon = QStringLiteral("030-555"); // the list prints the company's number
    offer.Plans = {{1, QStringLiteral("Terrasse Müller")}};
    for (int i = 1; i <= Lines; ++i)
        offer.CutList.push_back(Line(i, {100, 150}));
    return offer;
}

class CutListPrintTest : public PdfOutputTest {
protected:
    // Writes liste.pdf in the test folder, reporting the error text on failure, and returns the
    // extracted text of each page. Each call overwrites the previous file.
    QStringList Print(const TOffer& Offer) {
        QString error;
        EXPECT_TRUE(WriteCutListPdf(Path("liste.pdf"), Offer, Sheet(), kDate, &error))
            << error.toStdString();
        return PdfPageTexts(Path("liste.pdf"));
    }
};

TEST_F(CutListPrintTest, PrintsTheCapturedLinesUnderTheOffersCaption) {
    TOffer offer = MakeOffer(0);
    offer.CutList = {Line(3, {80.5, 120.0, 199.2}), Line(4, {}), Line(5, {50})};
    const QStringList pages = Print(offer);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    EXPECT_TRUE(page.contains(QRegularExpression(
        "3\\s+D003\\s+400,0 cm\\s+Douglasie glatt\\s+3 Teile \\(80,5 / 120,0 / 199,2\\) cm")));
    // A single piece uses the singular "Teil".
    EXPECT_TRUE(page.contains(QRegularExpression("1 Teil\\s+\\(50,0\\) cm")));
    EXPECT_FALSE(page.contains("D004")); // no pieces, no row
    EXPECT_TRUE(page.contains(kTitle));
    for (const char* expected :
         {"Terrasse Müller", "Holzbau Beispiel", "K-1001", "Herr Holz", "Terrasse Süd", "0711-4711",
          "0711-4712", "11.12.2026", "Nr", "Artikelnr", "Länge", "Bezeichnung", "Zuschnitt",
          "Zuschnittliste erstellt mit Tarv"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(page.contains("030-555"));
    // Checks the title stored in the document's metadata.
    EXPECT_EQ(PdfInfo(Path("liste.pdf"), "Title"), "TARV Schnittliste");
}

TEST_F(CutListPrintTest, TheCaptionIsThePlanCaptionOrTheOffersCutTo80) {
    QString words; // "Wort01 Wort02 ..." : "Wort11" ends at 77, "Wort12" starts at 78
    for (int i = 1; i <= 14; ++i)
        words += QStringLiteral("Wort%1 ").arg(i, 2, 10, QLatin1Char('0'));
    TOffer offer = MakeOffer(1);
    // With a single plan, its caption heads the list, cut to 80 characters.
    offer.Plans = {{1, words}};
    QString text = Print(offer).join(u'\f');
    EXPECT_TRUE(text.contains("Wort11"));
    EXPECT_FALSE(text.contains("Wort12"));

    offer.Plans.push_back({2, QStringLiteral("Balkon")});
    // With two plans, the offer's own caption replaces the plan caption.
    offer.Caption = QStringLiteral("Angebot für 2 Verlegepläne.");
    text = Print(offer).join(u'\f');
    EXPECT_TRUE(text.contains("Angebot für 2 Verlegepläne."));
    EXPECT_FALSE(text.contains("Wort01"));
}

TEST_F(CutListPrintTest, AnEmptyListPrintsOnePageWithFormHeaderAndTitleRow) {
    const QStringList pages = Print(MakeOffer(0));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(kTitle));
    EXPECT_TRUE(pages[0].contains("Kundennummer:"));
    EXPECT_TRUE(pages[0].contains("Zuschnitt"));
    // With no lines, no pieces text appears.
    EXPECT_FALSE(pages[0].contains("Teile"));
}

TEST_F(CutListPrintTest, ManyLinesRunOverPagesAndAFullLastPageAddsNone) {
    const QStringList pages = Print(MakeOffer(150));
    // The customer header appears only on page 1; the title and the column heading appear on every
    // page.
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(PagesWith(pages, "Kundennummer:"), std::vector<int>{1});
    EXPECT_EQ(PagesWith(pages, "Zuschnitt").size(), size_t(pages.size()));
    EXPECT_EQ(PagesWith(pages, kTitle).size(), size_t(pages.size()));
    int lastPage = 1, perPage = 0;
    for (int i = 1; i <= 150; ++i) {
        const QString nr = QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'));
        const std::vector<int> on = PagesWith(pages, nr);
        ASSERT_EQ(on.size(), 1u) << i;
        // Each article is on exactly one page, and pages never go back, so line order is kept
        // across pages.
        EXPECT_GE(on[0], lastPage);
        lastPage = on[0];
        // perPage ends up as the highest line number found on page 1.
        if (on[0] == 1) perPage = i;
    }
    // Exactly as many lines as the first page holds: one page, no empty one after it.
    EXPECT_EQ(PdfPages(Path("liste.pdf")), pages.size());
    EXPECT_EQ(Print(MakeOffer(perPage)).size(), 1);
    EXPECT_EQ(Print(MakeOffer(perPage + 1)).size(), 2);
}

TEST_F(CutListPrintTest, APageTooSmallForARowStillEnds) {
    QPdfWriter writer(Path("klein.pdf"));
    // A 40 × 30 mm page with no margins, smaller than one row.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(40, 30), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF()));
    QString error;
    ASSERT_TRUE(PrintCutList(writer, MakeOffer(3), Sheet(), kDate, &error));
    // Printing still succeeds and ends after three pages instead of looping.
    EXPECT_EQ(PdfPages(Path("klein.pdf")), 3);
}

TEST_F(CutListPrintTest, AFolderThatDoesNotExistCreatesNothing) {
    QString error;
    // Writing fails with an error text, and no folder is created along the way.
    EXPECT_FALSE(WriteCutListPdf(Path("fehlt/liste.pdf"), MakeOffer(1), Sheet(), kDate, &error));
    EXPECT_TRUE(error.contains("kann nicht geschrieben werden")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("fehlt")));
}

} // namespace
