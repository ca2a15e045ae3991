/*
 * Checks the fixed-width text printout of an offer. OfferTextLines lays out the company, the
 * customer block, the header, a 129-column article table, the totals and the footer as strings.
 * OfferTextBytes encodes those lines with CR LF endings, either rewriting the German letters or
 * not. WriteOfferText puts the bytes in place through a temporary file beside the target. The
 * tests build their input from SampleOffer and SampleCompany and compare whole lines, column
 * slices or raw bytes.
 */
#include "offer/OfferTextExport.h"

#include "OfferSample.h"
#include "catalogue/Products.h"
#include "offer/Offer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

// Readable failure messages.
static void PrintTo(const QString& Text, std::ostream* Stream) {
    *Stream << '"' << Text.toStdString() << '"';
}

namespace {

// The date printed in the Datum field of the customer data line.
const QDate kDate(2026, 12, 11);

std::string Blanks(int Count) {
    return std::string(static_cast<size_t>(Count), ' ');
}

// The lines of the file; every one must end with CR LF.
std::vector<std::string> FileLines(const QByteArray& Bytes) {
    std::vector<std::string> lines;
    std::string rest = Bytes.toStdString();
    // Each pass cuts one line and its CR LF off the front. A lone LF stays inside a line, so a
    // wrong ending shows up as a mismatch.
    for (size_t end; (end = rest.find("\r\n")) != std::string::npos; rest.erase(0, end + 2))
        lines.push_back(rest.substr(0, end));
    // Anything left here is text after the last CR LF.
    EXPECT_EQ(rest, "") << "the last line lacks CR LF";
    return lines;
}

// Right-aligns the label to end at column 115 and the value within the 14 columns after it. Every
// total line is thus 129 characters, the width of the dashed rule.
std::string Total(const std::string& Label, const std::string& Value) {
    return Blanks(115 - static_cast<int>(Label.size())) + Label +
           Blanks(14 - static_cast<int>(Value.size())) + Value;
}

TEST(OfferTextExport, WritesTheWholeOffer) {
    // Table columns are 15, 7, 15, 50, 14, 14 and 14 wide. 4711 takes 11 blanks, 3 takes 6, the
    // 9-character Stueck cell takes 6 and the 19-character name takes 31, then come the three
    // right-aligned numbers. The header's CR LF pairs become separate lines, m² prints as qm, and
    // Telefax shows the company's phone number.
    const std::vector<std::string> expected{
        "Holzbau Schmidt",
        "Werkstr. 1",
        "",
        "54321 Holzhausen",
        "",
        "",
        "",
        "Kunde:",
        "Mustermann Erika",
        "Hauptstra\xDF"
        "e 5",
        "",
        "12345 Musterstadt",
        "",
        "",
        "",
        "",
        "",
        "Kundennummer:       Bearbeiter:         Telefon:            Telefax:            "
        "Kommission:         Datum:",
        "K-17                Meier               0123 4567           0123 4568           "
        "Flur                11.12.2026          ",
        "",
        "",
        "",
        "Sehr geehrte Damen und Herren,",
        "wir bieten an:",
        "",
        "",
        "",
        "Artikel        Paket  St\xFC"
        "ck          Bezeichnung                                               Gesamt"
        "         Preis   Gesamtpreis",
        std::string(129, '-'),
        "4711           3      x 10 [28]      Eiche Landhausdiele" + Blanks(31) +
            "      12,50 qm     35,00 EUR    437,50 EUR",
        Blanks(37) + "Verlegung" + Blanks(41) + "          1,00    120,00 EUR    120,00 EUR",
        "",
        Total("Summe Netto:", "557,50 EUR"),
        Total("MwSt. [19,0 %]:", "105,93 EUR"),
        Total("Summe Brutto:", "663,43 EUR"),
        "",
        "",
        "",
        "",
        "",
        "Mit freundlichen Gr\xFC\xDF"
        "en",
        "Ihr Team",
    };
    EXPECT_EQ(
        FileLines(OfferTextBytes(OfferTextLines(SampleOffer(), SampleCompany(), kDate), false)),
        expected);
}

TEST(OfferTextExport, DiscountAddsItsLinesBetweenNetAndTax) {
    const std::vector<std::string> lines =
        FileLines(OfferTextBytes(OfferTextLines(SampleOffer(10), SampleCompany(), kDate), false));
    const std::vector<std::string> totals{
        Total("Summe Netto:", "557,50 EUR"),  Total("Rabatt:", "10 %"),
        Total("Summe:", "501,75 EUR"),        Total("MwSt. [19,0 %]:", "95,33 EUR"),
        Total("Summe Brutto:", "597,08 EUR"),
    };
    // Entries 32 to 36 are the totals block, with Rabatt and Summe between net and tax. 557,50
    // less 10 % is 501,75; its 19 % tax of 95,3325 prints as 95,33, and the gross is 597,08.
    ASSERT_GT(lines.size(), 37u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 32, lines.begin() + 37), totals);
}

TEST(OfferTextExport, ColumnsStayFixedWhateverTheCellsHold) {
    TOffer offer = SampleOffer();
    auto& cells = offer.Rows[2].Cells;
    // Every value set here is longer than its column.
    cells[ocArtikel] = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    cells[ocStueck] = QStringLiteral("x 1.000.000 [123456]");
    cells[ocBezeichnung] = QString(60, u'b') + QStringLiteral("Ende");
    cells[ocEinzelpreis] = QStringLiteral("1234567890,00 EUR");
    offer.Rows[0].Cells[ocBezeichnung] = QStringLiteral("Zeile\r\nzwei \U0001F333 \u03A9");
    offer.Kunde.Kommission = QStringLiteral("Kommission mit 25 Zeichen");

    const QStringList lines = OfferTextLines(offer, SampleCompany(), kDate);
    // The table lines follow the rule, and no line is printed for the empty row between the
    // positions, so first + 1 is row 2.
    const qsizetype first = lines.indexOf(QString(129, u'-')) + 1;
    ASSERT_GT(first, 0);
    for (qsizetype i = first; i < first + 2; ++i)
        EXPECT_EQ(lines[i].size(), 129) << i;
    // Each field keeps its leading characters.
    EXPECT_EQ(lines[first].mid(37, 50), QStringLiteral("Zeile  zwei ? ?").leftJustified(50));
    const QString& cut = lines[first + 1];
    EXPECT_EQ(cut.left(15), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(cut.mid(22, 15), QStringLiteral("x 1.000.000 [12"));
    // The description keeps 45 characters, and the other 5 of its 50 columns stay blank.
    EXPECT_EQ(cut.mid(37, 50), QString(45, u'b') + QString(5, u' '));
    // The unit price keeps its first 14 characters, not its last.
    EXPECT_EQ(cut.mid(101, 14), QStringLiteral("1234567890,00 "));

    const QString data = lines.filter(QStringLiteral("K-17")).first();
    // The customer data line is six 20-character fields. Kommission, the fifth at offset 80, is
    // cut to 20.
    EXPECT_EQ(data.size(), 120);
    EXPECT_EQ(data.mid(80, 20), QStringLiteral("Kommission mit 25 Ze"));
}

struct TBytesCase {
    const char* Name;
    QString Line;
    // When true, the German letters are rewritten for the other code page; the rest stays
    // Windows-1252.
    bool Convert;
    QByteArray Bytes; // without CR LF
};

class OfferTextBytesTest : public testing::TestWithParam<TBytesCase> {};

TEST_P(OfferTextBytesTest, EncodesTheLine) {
    const TBytesCase& c = GetParam();
    EXPECT_EQ(OfferTextBytes({c.Line}, c.Convert), c.Bytes + "\r\n");
}

// Each case is named by its Name field. In both encodings m² and M² become qm, and characters the
// code page lacks become ?.
INSTANTIATE_TEST_SUITE_P(
    OfferText, OfferTextBytesTest,
    testing::Values(
        TBytesCase{"Cp437", QStringLiteral("Größe"), true, QByteArray("\x47\x72\x94\xE1\x65")},
        TBytesCase{"Cp1252", QStringLiteral("Größe"), false,
                   QByteArray("Gr\xF6\xDF"
                              "e")},
        TBytesCase{"Cp437AllUmlauts", QStringLiteral("ÄÖÜäöüß"), true,
                   QByteArray("\x8E\x99\x9A\x84\x94\x81\xE1")},
        // Only the German letters change; the rest stays Windows-1252.
        TBytesCase{"Cp437KeepsOthers", QStringLiteral("é €"), true, QByteArray("\xE9 \x80")},
        TBytesCase{"SquareMetres", QStringLiteral("2 m² und 3 M²"), false,
                   QByteArray("2 qm und 3 qm")},
        TBytesCase{"SquareMetresConverted", QStringLiteral("2 M² Böden"), true,
                   QByteArray("2 qm B\x94"
                              "den")},
        TBytesCase{"NotInCodePage", QStringLiteral("\u03A9 \U0001F333"), false, QByteArray("? ?")}),
    [](const testing::TestParamInfo<TBytesCase>& Info) { return Info.param.Name; });

TEST(OfferText, EndsEveryLineWithCrLf) {
    // An empty line still gets its own CR LF, and the last line ends with one too.
    EXPECT_EQ(OfferTextBytes({QStringLiteral("a"), QString(), QStringLiteral("b")}, false),
              QByteArray("a\r\n\r\nb\r\n"));
}

TEST(OfferText, AppendsTheSuffixOnlyWithoutExtension) {
    // The suffix is added only when the last path part has no extension. An extension of any kind
    // or case is kept, and a dot in a folder name does not count.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("a"), QStringLiteral("a.txt")},
        {QStringLiteral("a.TXT"), QStringLiteral("a.TXT")},
        {QStringLiteral("a.csv"), QStringLiteral("a.csv")},
        {QStringLiteral("dir.x/a"), QStringLiteral("dir.x/a.txt")},
        {QStringLiteral("/tmp/angebot"), QStringLiteral("/tmp/angebot.txt")},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(WithTextSuffix(name), expected) << name.toStdString();
}

class OfferTextWriteTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString Path(const QString& Name) const { return fDir.filePath(Name); }
    static QByteArray Read(const QString& Path) {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir fDir;
};

TEST_F(OfferTextWriteTest, ReplacesAnExistingFile) {
    const QString path = Path(QStringLiteral("angebot.txt"));
    QString error;
    ASSERT_TRUE(WriteOfferText(path, "alt\r\n", &error)) << error.toStdString();
    ASSERT_TRUE(WriteOfferText(path, "neu\r\n", &error)) << error.toStdString();
    EXPECT_EQ(Read(path), QByteArray("neu\r\n"));
    // The listing includes hidden files, so a temporary file left behind would show here.
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"angebot.txt"});
}

TEST_F(OfferTextWriteTest, MissingFolderFailsWithoutFile) {
    const QString path = Path(QStringLiteral("fehlt/angebot.txt"));
    QString error;
    // The missing folder is not created: the call fails with a message and leaves the directory
    // empty.
    EXPECT_FALSE(WriteOfferText(path, "neu\r\n", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("konnte nicht gespeichert werden")))
        << error.toStdString();
    EXPECT_TRUE(QDir(fDir.path()).isEmpty());
}

// The temporary file is made beside the target with a longer name: for a target whose name is
// at the file system's limit that fails, also for root, and the target must stay as it was.
TEST_F(OfferTextWriteTest, FailureKeepsTheExistingFile) {
    const QString path = Path(QString(250, u'a'));
    {
        QFile file(path);
        // Where such a name cannot be made at all, the test is skipped.
        if (!file.open(QIODevice::WriteOnly)) GTEST_SKIP() << "no names of 250 characters";
        file.write("alt");
    }
    QString error;
    EXPECT_FALSE(WriteOfferText(path, "neu", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(path), QByteArray("alt"));
    // Only the original file remains, with no temporary file beside it.
    EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
