/*
 * Checks the PDF print of an offer: page texts, page breaks, totals with and without discount, the
 * print sheet's texts and logo, the document info and how files are written. MakeOffer builds
 * offers of numbered free positions at 10 EUR each, computes their totals and applies a discount;
 * Print writes them through WriteOfferPdf with a fixed sheet and date and reads the text back page
 * by page. PagesWith gives 1-based page numbers, used to check that headers, positions and totals
 * land on the expected pages. PrintSheetOf is tested apart for how it maps the user settings and
 * branding onto a sheet.
 */
#include "PdfTestSupport.h"

#include "catalogue/Products.h"
#include "offer/Offer.h"
#include "offer/OfferPrint.h"
#include "platform/AppSettings.h"
#include "platform/Branding.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

namespace {

// Printed as "11.12.2026".
const QDate kDate(2026, 12, 11);
// The spaced title as the text extraction reads it.
const QRegularExpression kTitle("A ?N ?G ?E ?B ?O ?T");

// Every text set here is searched for in PrintsTheSheetTexts; the fixed header text also marks the
// first page in the long-offer test.
TPrintSheet Sheet() {
    TPrintSheet sheet;
    sheet.FirmaName = QStringLiteral("Holzbau Beispiel");
    sheet.FirmaStrasse = QStringLiteral("Sägeweg 3");
    sheet.FirmaPLZ = QStringLiteral("70173");
    sheet.FirmaOrt = QStringLiteral("Stuttgart");
    sheet.Telefon = QStringLiteral("0711-4711");
    sheet.Fax = QStringLiteral("0711-4712");
    sheet.FixKopfZeile = QStringLiteral("Es gelten unsere Lieferbedingungen.");
    sheet.Credit = QStringLiteral("Angebot erstellt mit Tarv");
    return sheet;
}

// A free row carries its own quantity, unit price and description cell; Calculate prices it.
void AddFree(TOffer& Offer, const QString& Text, double Menge, double Preis) {
    TOfferRow row;
    row.Kind = TOfferRowKind::FreeUser;
    row.Menge = Menge;
    row.Einzelpreis = Preis;
    row.Cells[ocBezeichnung] = Text;
    Offer.Rows.push_back(row);
}

QString PositionText(int Number) {
    // Padding to three digits gives every number the same length, so no position text is contained
    // in another, and the substring counts per page stay exact up to 999.
    return QStringLiteral("Position %1").arg(Number, 3, 10, QLatin1Char('0'));
}

// Positions "Position 001".. of 10 EUR each, priced, with a trailing empty row.
TOffer MakeOffer(int Positions, int Rabatt = 0) {
    TOffer offer;
    offer.Waehrung = QStringLiteral("EUR");
    offer.MwStSatz = 19;
    offer.Kunde = {
        QStringLiteral("Müller"),    QStringLiteral("Anna"),    QStringLiteral("Lindenweg 5"),
        QStringLiteral("10115"),     QStringLiteral("Berlin"),  QStringLiteral("K-1001"),
        QStringLiteral("Herr Holz"), QStringLiteral("030-555"), QStringLiteral("Terrasse Süd")};
    offer.Kopfzeile = QStringLiteral("Sehr geehrte Frau Müller,");
    offer.Fusszeile = QStringLiteral("Wir würden uns freuen, Ihren Auftrag zu erhalten.");
    // A single plan's name is printed; with two plans it is left out.
    offer.Plans = {{1, QStringLiteral("Terrasse Müller")}};
    for (int i = 1; i <= Positions; ++i)
        AddFree(offer, PositionText(i), 1, 10);
    // The trailing empty row must not disturb the calculation or the print.
    offer.Rows.emplace_back();
    const TCatalogue catalogue;
    // An empty catalogue is enough here, since the rows are free positions that need no article
    // data.
    offer.Calculate(catalogue);
    offer.SetRabatt(Rabatt);
    return offer;
}

TEST(PrintSheetTest, TakesTheUserSettingsAndTheBrandingOfTheCreditLine) {
    TAppSettings settings;
    settings.User().FirmaName = QStringLiteral("Holzbau Beispiel");
    settings.User().Fax = QStringLiteral("0711-4712");
    settings.User().PrintLogo = true;
    settings.User().LogoHeight = 250;
    settings.Branding.SetText(bnCutListCredit, QStringLiteral("Liste von Holzbau"));
    // A width that is not a number leaves the footer width at the 200 the test expects, while the
    // height takes the 150 given.
    settings.Branding.SetText(bnLogoBoxWidth, QStringLiteral("breit")); // not a number
    settings.Branding.SetText(bnLogoBoxHeight, QStringLiteral("150"));
    const TPrintSheet cutList = PrintSheetOf(settings, bnCutListCredit);
    EXPECT_EQ(cutList.FirmaName, "Holzbau Beispiel");
    EXPECT_EQ(cutList.Fax, "0711-4712");
    EXPECT_TRUE(cutList.PrintLogo);
    EXPECT_EQ(cutList.LogoHeight, 250);
    EXPECT_EQ(cutList.Credit, "Liste von Holzbau");
    EXPECT_EQ(cutList.FooterWidth, 200);
    EXPECT_EQ(cutList.FooterHeight, 150);
    // For a key with no branding text set, the credit is the fallback text for that key.
    EXPECT_EQ(PrintSheetOf(settings, bnOfferCredit).Credit, BrandingFallback(bnOfferCredit));
}

class OfferPrintTest : public PdfOutputTest {
protected:
    // Every call writes the same file, so each print replaces the previous one; EXPECT instead of
    // ASSERT lets the page texts still be read after a failed write.
    QStringList Print(const TOffer& Offer, const QStringList& Notes = {}) {
        QString error;
        EXPECT_TRUE(WriteOfferPdf(Path("angebot.pdf"), Offer, Notes, Sheet(), kDate, &error))
            << error.toStdString();
        return PdfPageTexts(Path("angebot.pdf"));
    }
};

TEST_F(OfferPrintTest, LongOfferRunsOverPagesWithTheHeaderOnlyOnTheFirst) {
    const QStringList pages = Print(MakeOffer(120));
    // 120 positions need at least three pages.
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(PdfPages(Path("angebot.pdf")), pages.size());
    // The customer number and the fixed header text belong only to the first page, while title,
    // customer name and credit repeat on every page.
    EXPECT_EQ(PagesWith(pages, "Kundennummer:"), std::vector<int>{1});
    EXPECT_EQ(PagesWith(pages, "Lieferbedingungen"), std::vector<int>{1});
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(kTitle));
        EXPECT_TRUE(pages[p].contains("Anna"));
        EXPECT_TRUE(pages[p].contains("Angebot erstellt mit Tarv"));
        if (pages[p].contains("Position")) {
            EXPECT_TRUE(pages[p].contains("Einzelpreis"));
        }
    }
    // Every position once, in order, none lost or repeated at a page break.
    int lastPage = 1;
    for (int i = 1; i <= 120; ++i) {
        const std::vector<int> on = PagesWith(pages, PositionText(i));
        ASSERT_EQ(on.size(), 1u) << i;
        EXPECT_GE(on[0], lastPage);
        lastPage = on[0];
        // A second occurrence on the same page would show a row repeated at a page break.
        EXPECT_EQ(pages[on[0] - 1].count(PositionText(i)), 1) << i;
    }
    EXPECT_TRUE(pages.back().contains("Summe Brutto:"));
}

TEST_F(OfferPrintTest, RowsAfterAnEmptyRowArePrinted) {
    TOffer offer = MakeOffer(0);
    offer.Rows.clear();
    AddFree(offer, "Vor der Lücke", 1, 10);
    offer.Rows.emplace_back();
    offer.Rows.emplace_back();
    AddFree(offer, "Nach der Lücke", 2, 5); // the last row, no empty row after it
    const TCatalogue catalogue;
    offer.Calculate(catalogue);
    const QString text = Print(offer).join(u'\f');
    EXPECT_TRUE(text.contains("Vor der Lücke"));
    EXPECT_TRUE(text.contains("Nach der Lücke"));
    // Both rows are counted despite the two empty rows between them: 1 × 10 + 2 × 5 = 20,00 EUR.
    EXPECT_TRUE(text.contains(QRegularExpression("Summe Netto:\\s+20,00 EUR")));
}

TEST_F(OfferPrintTest, TotalsShowTheDiscountLinesOnlyWithADiscount) {
    struct Case {
        int Rabatt;
        std::vector<QString> Lines;
    };
    const Case cases[] = {
        {0,
         {"Summe Netto:\\s+30,00 EUR", "MwSt. \\[19,0%\\]:\\s+5,70 EUR",
          "Summe Brutto:\\s+35,70 EUR"}},
        {3,
         {"Summe Netto:\\s+30,00 EUR", "Rabatt:\\s+3\\s*%", "Summe:\\s+29,10 EUR",
          "MwSt. \\[19,0%\\]:\\s+5,53 EUR", "Summe Brutto:\\s+34,63 EUR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rabatt);
        const QString text = Print(MakeOffer(3, c.Rabatt)).join(u'\f');
        qsizetype at = 0;
        for (const QString& line : c.Lines) {
            // Each pattern is searched from the end of the previous match, so the lines must
            // appear in this order.
            const auto match = QRegularExpression(line).match(text, at);
            ASSERT_TRUE(match.hasMatch()) << line.toStdString();
            at = match.capturedEnd();
        }
        // "Summe Netto:" does not contain "Summe:", so this text appears only with the discount
        // line.
        EXPECT_EQ(text.contains("Rabatt:"), c.Rabatt > 0);
        EXPECT_EQ(text.contains("Summe:"), c.Rabatt > 0);
    }
}

TEST_F(OfferPrintTest, CellsAreCutAsPrinted) {
    for (const bool showNeeded : {true, false}) {
        SCOPED_TRACE(showNeeded);
        TOffer offer = MakeOffer(0);
        TOfferRow row;
        row.Kind = TOfferRowKind::Article;
        row.ArtikelNr = "4711";
        row.Pakete = 2;
        row.PckEin = 10;
        row.Needed = 4;
        offer.Rows.insert(offer.Rows.begin(), row);
        const TCatalogue catalogue;
        offer.Calculate(catalogue);
        // 6 + 46 + 8 = 60 characters; the text is set after Calculate so the calculation cannot
        // replace it.
        offer.Rows[0].Cells[ocBezeichnung] = "Diele " + QString(46, u'a') + "QQQQQQQQ"; // 60
        offer.ShowNeeded = showNeeded;
        const QString text = Print(offer).join(u'\f');
        // The printed cell keeps at least the first 52 characters and at most one of the trailing
        // Q.
        EXPECT_TRUE(text.contains("Diele " + QString(46, u'a')));
        EXPECT_FALSE(text.contains("QQ"));
        EXPECT_TRUE(text.contains("x 10"));
        // The needed count in brackets appears only when ShowNeeded is set.
        EXPECT_EQ(text.contains("x 10 [4]"), showNeeded);
        EXPECT_EQ(text.contains("[4]"), showNeeded);
    }
}

TEST_F(OfferPrintTest, PrintsTheSheetTextsNotesAndFooter) {
    const QStringList pages =
        Print(MakeOffer(2), {QStringLiteral("Hinweis eins."), QStringLiteral("Hinweis zwei.")});
    // Two positions fit on one page, so all texts can be searched and ordered on it.
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const char* expected :
         {"Holzbau Beispiel", "Sägeweg 3", "70173 Stuttgart", "Terrasse Müller", "Anna", "Müller",
          "Lindenweg 5", "10115 Berlin", "K-1001", "11.12.2026", "Herr Holz", "030-555",
          "0711-4712", "Terrasse Süd", "Es gelten unsere Lieferbedingungen.",
          "Sehr geehrte Frau Müller,", "Hinweis eins. Hinweis zwei.",
          "Wir würden uns freuen, Ihren Auftrag zu erhalten.", "Angebot erstellt mit Tarv"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
    // In order: header texts, positions, totals, notes, footer text.
    const qsizetype order[] = {page.indexOf("Sehr geehrte"), page.indexOf("Position 001"),
                               page.indexOf("Summe Brutto:"), page.indexOf("Hinweis eins"),
                               page.indexOf("Wir würden")};
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
}

TEST_F(OfferPrintTest, TheLogoIsDrawnWhenReadableAndLeftOutOtherwise) {
    if (QStandardPaths::findExecutable("pdfimages").isEmpty()) GTEST_SKIP() << "no pdfimages";
    QImage logo(60, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(Path("logo.png")));
    ASSERT_TRUE(logo.save(Path("logo.bmp")));
    struct Case {
        QString File;
        bool Switch;
        int Images;
    };
    // PNG and BMP are both drawn; a switched-off logo or a missing file draws none, yet the page
    // still prints.
    for (const Case& c : {Case{"logo.png", true, 1}, Case{"logo.bmp", true, 1},
                          Case{"logo.png", false, 0}, Case{"fehlt.png", true, 0}}) {
        SCOPED_TRACE(c.File.toStdString() + (c.Switch ? " on" : " off"));
        TPrintSheet sheet = Sheet();
        sheet.PrintLogo = c.Switch;
        sheet.LogoFile = Path(c.File);
        QString error;
        ASSERT_TRUE(WriteOfferPdf(Path("a.pdf"), MakeOffer(1), {}, sheet, kDate, &error));
        // "pdfimages -list": two heading lines, then one line per image.
        const QStringList list =
            RunPdfTool("pdfimages", {"-list", Path("a.pdf")}).split(u'\n', Qt::SkipEmptyParts);
        // The two heading lines of the listing are subtracted to get the image count.
        EXPECT_EQ(list.size() - 2, c.Images);
        EXPECT_TRUE(PdfPageTexts(Path("a.pdf")).join(u'\f').contains("Holzbau Beispiel"));
    }
}

TEST_F(OfferPrintTest, AnOfferOfSeveralPlansPrintsNoCaption) {
    TOffer offer = MakeOffer(1);
    offer.Plans.push_back({2, QStringLiteral("Balkon")});
    offer.Caption = QStringLiteral("Angebot für 2 Verlegepläne.");
    const QString text = Print(offer).join(u'\f');
    // With two plans, neither the single plan's name nor the caption is printed.
    EXPECT_FALSE(text.contains("Terrasse Müller"));
    EXPECT_FALSE(text.contains("Verlegepläne"));
}

TEST_F(OfferPrintTest, TotalsMoveToANewPageWhenTheyDoNotFit) {
    // How many rows the first page holds: with that many the table ends at the table bottom.
    const QStringList sample = Print(MakeOffer(80));
    int perPage = 0;
    // Counts how many positions the 80-row sample places on page 1.
    while (PagesWith(sample, PositionText(perPage + 1)) == std::vector<int>{1})
        ++perPage;
    ASSERT_GT(perPage, 10);
    // Eight rows fewer leave room for three total lines (200) but not for five (300).
    struct Case {
        int Rows, Rabatt, TotalsPage;
    };
    // A full first page pushes the totals to page 2; eight rows fewer keep the three plain total
    // lines on page 1, but the five lines with discount move on.
    for (const Case& c : {Case{perPage, 0, 2}, Case{perPage - 8, 0, 1}, Case{perPage - 8, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.Rows << " rows, " << c.Rabatt << " %");
        const QStringList pages = Print(MakeOffer(c.Rows, c.Rabatt));
        EXPECT_EQ(PagesWith(pages, PositionText(c.Rows)), std::vector<int>{1});
        EXPECT_EQ(PagesWith(pages, "Summe Netto:"), std::vector<int>{c.TotalsPage});
        EXPECT_EQ(PagesWith(pages, "Summe Brutto:"), std::vector<int>{c.TotalsPage});
        if (c.TotalsPage == 2) {
            // A page holding only totals repeats the title but not the table's title row.
            EXPECT_FALSE(pages[1].contains("Einzelpreis")); // no title row without rows
            EXPECT_TRUE(pages[1].contains(kTitle));
        }
    }
}

TEST_F(OfferPrintTest, APageTooSmallForARowStillEnds) {
    QPdfWriter writer(Path("klein.pdf"));
    // A 40 × 30 mm page with no margins leaves room for at most one row a page.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(40, 30), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF()));
    QString error;
    ASSERT_TRUE(PrintOffer(writer, MakeOffer(4), {"Hinweis."}, Sheet(), kDate, &error));
    // One row a page, then the totals, the notes and the footer text each on a page of their own.
    EXPECT_EQ(PdfPages(Path("klein.pdf")), 7);
}

TEST_F(OfferPrintTest, PdfFileIsWrittenWithItsTitle) {
    QString error;
    ASSERT_TRUE(WriteOfferPdf(Path("a.pdf"), MakeOffer(1), {}, Sheet(), kDate, &error));
    EXPECT_EQ(PdfInfo(Path("a.pdf"), "Title"), "TARV Verlegeplanung Angebot");
    EXPECT_EQ(PdfInfo(Path("a.pdf"), "Creator"), "Tarv");
    EXPECT_TRUE(PdfInfo(Path("a.pdf"), "Page size").endsWith("(A4)"));
}

TEST_F(OfferPrintTest, AFolderThatDoesNotExistCreatesNothing) {
    QString error;
    EXPECT_FALSE(WriteOfferPdf(Path("fehlt/a.pdf"), MakeOffer(1), {}, Sheet(), kDate, &error));
    EXPECT_TRUE(error.contains("kann nicht geschrieben werden")) << error.toStdString();
    EXPECT_TRUE(error.contains("a.pdf"));
    // A failed write must not create any file, partial or temporary.
    EXPECT_TRUE(QDir(Path(".")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(OfferPrintTest, AnExistingFileIsReplacedOnlyByACompleteDocument) {
    const QString file = Path("a.pdf");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    QString error;
    // A print callback that fails; WritePdfFile passes its error text through unchanged.
    const auto failing = [](QPagedPaintDevice&, QString* Error) {
        *Error = QStringLiteral("Druckfehler");
        return false;
    };
    EXPECT_FALSE(WritePdfFile(file, "Titel", failing, &error));
    EXPECT_EQ(error, "Druckfehler");
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The earlier content stays, so the old file is not touched before printing has succeeded.
    EXPECT_EQ(kept.readAll(), "alt");
    kept.close();

    ASSERT_TRUE(WriteOfferPdf(file, MakeOffer(1), {}, Sheet(), kDate, &error));
    EXPECT_EQ(PdfPages(file), 1);
    // After a successful write only the finished file remains, with no temporary file beside it.
    EXPECT_EQ(QDir(Path(".")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"a.pdf"});
}

} // namespace
