/*
 * Exercises the export of an offer into a QTextDocument and into an OpenDocument text file. Build
 * fills fDocument through BuildOfferDocument from a sample offer, a print sheet, fixed notes and a
 * fixed date, then caches its plain text, so each check is a substring, an order of positions in
 * that text, a table cell or an embedded image. WriteOfferOdt is checked on disk: the ZIP header
 * with the uncompressed media type first, no other file left in the folder, and, when unzip is
 * installed, the texts inside content.xml. A target folder that does not exist must fail with a
 * fixed message and leave the folder empty.
 */
#include "offer/OfferOdtExport.h"

#include "OfferSample.h"
#include "catalogue/Products.h"
#include "offer/Offer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

// Readable failure messages.
static void PrintTo(const QString& Text, std::ostream* Stream) {
    *Stream << '"' << Text.toStdString() << '"';
}

namespace {

// A fixed date keeps the printed date predictable; the export shows it as "11.12.2026".
const QDate kDate(2026, 12, 11);

// Both notes go into every build; the first test expects them joined by single blanks with a
// trailing blank.
const QStringList kNotes{QStringLiteral("Erster Hinweis."), QStringLiteral("Zweiter Hinweis.")};

// The sheet of the sample company, as the print takes it.
TPrintSheet Sheet() {
    // Company fields come from SampleCompany, so the address texts the tests look for match the
    // sample offer's company.
    const TOfferCompany company = SampleCompany();
    TPrintSheet sheet;
    sheet.FirmaName = company.Name;
    sheet.FirmaStrasse = company.Strasse;
    sheet.FirmaPLZ = company.PLZ;
    sheet.FirmaOrt = company.Ort;
    sheet.Fax = company.Fax;
    // The credit is expected verbatim as the closing text of the document.
    sheet.Credit = QStringLiteral("Geplant mit Tarv");
    return sheet;
}

class OfferOdtDocumentTest : public testing::Test {
protected:
    // The default argument needs the global qualifier because the parameter named Sheet hides the
    // function of the same name inside the parameter list.
    void Build(const TOffer& Offer, const TPrintSheet& Sheet = ::Sheet()) {
        BuildOfferDocument(fDocument, Offer, Sheet, kNotes, kDate);
        fText = fDocument.toPlainText();
    }
    // Collects only tables that are direct children of the root frame; a table nested inside
    // another frame is not found.
    std::vector<QTextTable*> Tables() {
        std::vector<QTextTable*> tables;
        for (QTextFrame* frame : fDocument.rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame)) tables.push_back(table);
        return tables;
    }
    QTextDocument fDocument;
    QString fText;
};

TEST_F(OfferOdtDocumentTest, HoldsWhatThePrintShows) {
    Build(SampleOffer());
    for (const char* text : {"Holzbau Schmidt",
                             "Werkstr. 1",
                             "54321 Holzhausen",
                             "A N G E B O T",
                             "Mustermann Erika",
                             "Hauptstraße 5",
                             "12345 Musterstadt",
                             "Kundennummer:",
                             "Telefax:",
                             "0123 4568",
                             "11.12.2026",
                             "Sehr geehrte Damen und Herren,",
                             "wir bieten an:",
                             "Summe Netto:",
                             "557,50 EUR",
                             "MwSt. [19,0 %]:",
                             "105,93 EUR",
                             "Summe Brutto:",
                             "663,43 EUR",
                             "Erster Hinweis. Zweiter Hinweis. ",
                             "Mit freundlichen Grüßen",
                             "Geplant mit Tarv"})
        EXPECT_TRUE(fText.contains(QString::fromUtf8(text))) << text;
    // The sample offer without an argument carries no discount, so no discount line may appear.
    EXPECT_FALSE(fText.contains(QStringLiteral("Rabatt:")));
}

// What the sheet settings say: the company address only when printed, the fixed header text
// before the offer's own, and the logo at its size.
TEST_F(OfferOdtDocumentTest, TheSheetDecidesAddressHeaderAndLogo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The logo's pixel size, 40x30, is kept different from the sheet's size, 400x300, so the
    // checks can tell the stored image from its displayed size.
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const QString logoFile = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoFile));
    TPrintSheet sheet = Sheet();
    // With the address switched off, neither the company name nor its street may show up anywhere
    // in the text.
    sheet.PrintAnschrift = false;
    sheet.FixKopfZeile = QStringLiteral("Es gelten unsere Lieferbedingungen.");
    sheet.PrintLogo = true;
    sheet.LogoFile = logoFile;
    sheet.LogoWidth = 400;
    sheet.LogoHeight = 300;
    Build(SampleOffer(), sheet);
    EXPECT_FALSE(fText.contains(QStringLiteral("Holzbau Schmidt")));
    EXPECT_FALSE(fText.contains(QStringLiteral("Werkstr. 1")));
    const qsizetype fixed = fText.indexOf(QStringLiteral("Es gelten unsere Lieferbedingungen."));
    const qsizetype own = fText.indexOf(QStringLiteral("Sehr geehrte Damen und Herren,"));
    // The fixed header text must come before the offer's own opening text, and both must be
    // present.
    EXPECT_TRUE(fixed >= 0 && fixed < own) << fText.toStdString();

    // The pictures of a document with their formats.
    const auto images = [](const QTextDocument& Document) {
        std::vector<QTextImageFormat> found;
        for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                    f.isValid())
                    found.push_back(f);
        return found;
    };
    const std::vector<QTextImageFormat> pictures = images(fDocument);
    ASSERT_EQ(pictures.size(), 1u);
    // The displayed size is the sheet size times 72/254: 400 gives 113.385... and 300 gives
    // 85.039...; the tight tolerance demands exactly this formula.
    EXPECT_NEAR(pictures[0].width(), 400 * 72.0 / 254, 1e-9);
    EXPECT_NEAR(pictures[0].height(), 300 * 72.0 / 254, 1e-9);
    // The image is stored as a document resource under the format's name and keeps its own 40x30
    // pixels, not the displayed size.
    const QImage stored =
        fDocument.resource(QTextDocument::ImageResource, QUrl(pictures[0].name())).value<QImage>();
    EXPECT_EQ(stored.size(), QSize(40, 30));

    // Without a readable logo file there is simply none.
    sheet.LogoFile = dir.filePath(QStringLiteral("fehlt.png"));
    QTextDocument without;
    BuildOfferDocument(without, SampleOffer(), sheet, kNotes, kDate);
    EXPECT_TRUE(images(without).empty());
}

TEST_F(OfferOdtDocumentTest, DiscountLinesComeBetweenNetAndTax) {
    // With 10 as the argument, the sample's net of 557,50 EUR less 10 % gives the 501,75 EUR
    // checked below.
    Build(SampleOffer(10));
    const qsizetype netto = fText.indexOf(QStringLiteral("Summe Netto:"));
    const qsizetype rabatt = fText.indexOf(QStringLiteral("Rabatt:"));
    const qsizetype summe = fText.indexOf(QStringLiteral("Summe:"));
    const qsizetype mwst = fText.indexOf(QStringLiteral("MwSt. ["));
    // The discount line and the discounted sum must sit between the net sum and the tax line, in
    // that order.
    EXPECT_TRUE(netto >= 0 && netto < rabatt && rabatt < summe && summe < mwst)
        << fText.toStdString();
    EXPECT_TRUE(fText.contains(QStringLiteral("501,75 EUR")));
}

TEST_F(OfferOdtDocumentTest, PositionsAreATableWithNumbersOnTheRight) {
    Build(SampleOffer());
    QTextTable* positions = nullptr;
    for (QTextTable* table : Tables())
        if (table->columns() == kOfferColumnCount) positions = table;
    ASSERT_NE(positions, nullptr);
    ASSERT_EQ(positions->rows(), 3); // the titles and the two positions, no empty row
    const QStringList titles{"Artikel", "Paket", "Stück",      "Bezeichnung",
                             "Gesamt",  "Preis", "Gesamtpreis"};
    // Selecting from a cell's first to its last position yields exactly that cell's text for the
    // comparisons.
    const auto cell = [&](int Row, int Column) {
        QTextCursor cursor = positions->cellAt(Row, Column).firstCursorPosition();
        cursor.setPosition(positions->cellAt(Row, Column).lastPosition(), QTextCursor::KeepAnchor);
        return cursor;
    };
    for (int column = 0; column < kOfferColumnCount; ++column) {
        EXPECT_EQ(cell(0, column).selectedText(), titles[column]);
        // Package count and every column from the quantity on hold numbers and must be
        // right-aligned in the first position row; the rest are left-aligned.
        const bool number = column == ocPaket || column >= ocMenge;
        EXPECT_EQ(cell(1, column).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  number ? Qt::AlignRight : Qt::AlignLeft)
            << column;
    }
    EXPECT_EQ(cell(1, ocBezeichnung).selectedText(), QStringLiteral("Eiche Landhausdiele"));
    EXPECT_EQ(cell(1, ocPaket).selectedText(), QStringLiteral("3"));
    EXPECT_EQ(cell(2, ocBezeichnung).selectedText(), QStringLiteral("Verlegung"));
    EXPECT_EQ(cell(2, ocPreis).selectedText(), QStringLiteral("120,00 EUR"));
}

class OfferOdtWriteTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QTemporaryDir fDir;
};

TEST_F(OfferOdtWriteTest, WritesAnOpenDocumentText) {
    const QString path = fDir.filePath(QStringLiteral("angebot.odt"));
    QString error;
    // On failure the error text is streamed into the assertion message.
    ASSERT_TRUE(WriteOfferOdt(path, SampleOffer(), Sheet(), kNotes, kDate, &error))
        << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The first entry of the archive is the media type, stored uncompressed.
    EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
    // A ZIP local header has a 30-byte fixed part, so the name "mimetype" (8 bytes) starts at
    // offset 30; because the entry is stored with no extra field, its 39-byte content follows
    // directly, 47 bytes in all.
    EXPECT_EQ(bytes.mid(30, 47), QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));
    // Hidden files are listed too, so any temporary file left beside the archive would fail this.
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"angebot.odt"});

    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) GTEST_SKIP() << "unzip is not installed";
    QProcess process;
    // With -p, unzip writes the named member to standard output instead of extracting it.
    process.start(unzip, {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
    // -1 waits with no timeout.
    ASSERT_TRUE(process.waitForFinished(-1));
    const QString content = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* text :
         {"Mustermann Erika", "Eiche Landhausdiele", "Verlegung", "Gesamtpreis",
          "Summe Brutto:", "663,43 EUR", "Erster Hinweis.", "Mit freundlichen Grüßen"})
        EXPECT_TRUE(content.contains(QString::fromUtf8(text))) << text;
}

TEST_F(OfferOdtWriteTest, MissingFolderFailsWithoutFile) {
    QString error;
    EXPECT_FALSE(WriteOfferOdt(fDir.filePath(QStringLiteral("fehlt/angebot.odt")), SampleOffer(),
                               Sheet(), kNotes, kDate, &error));
    // The failure message is compared verbatim, line breaks included.
    EXPECT_EQ(error, QStringLiteral("Keine Verbindung zu Microsoft Word oder Vorlage TARV.DOT "
                                    "nicht\ngefunden. Stellen Sie sicher, dass sich die Vorlage "
                                    "TARV.DOT im\nVorlagen-Ordner befindet."));
    // A failed write must not leave a partial or temporary file behind.
    EXPECT_TRUE(QDir(fDir.path()).isEmpty());
}

} // namespace
