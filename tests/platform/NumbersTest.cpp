/*
 * Checks the locale-free number helpers: ties-to-even rounding, fixed and general formatting with
 * a caller-chosen decimal separator, and parsing of reals and 64-bit integers. Each rejection case
 * presets the output to -99, because the parsers must leave their output untouched when they fail.
 * The locale tests first switch Qt's default locale and then the C library's LC_NUMERIC to a
 * German numeric locale built on the spot, and expect the same results under both. A last test
 * formats with FormatGeneral and parses the text back, bounding the loss at the 15 significant
 * digits that the general form writes.
 */
#include "platform/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 4503599627370497 lies above
// 2^52, where every double is already an integer, so it must come back unchanged.
TEST(NumbersRound, TiesToEven) {
    const double cases[][2] = {{2.5, 2},   {3.5, 4},     {-2.5, -2},
                               {-3.5, -4}, {0.5, 0},     {-0.5, -0},
                               {1.5, 2},   {2.4, 2},     {2.6, 3},
                               {-2.6, -3}, {1e16, 1e16}, {4503599627370497.0, 4503599627370497.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(RoundTiesEven(c[0]), c[1]);
    }
    // -7.5 lies between -7 and -8, and the even one, -8, wins.
    EXPECT_EQ(RoundTiesEvenToInt(-7.5), -8);
}

// Unlike RoundTiesEven, FormatFixed rounds halves away from zero, so 2.5 with no decimals gives 3
// and 0.125 with two decimals gives 0,13.
TEST(NumbersFormatFixed, DecimalsSeparatorAndRounding) {
    struct TCase {
        double Value;
        int Decimals;
        const char* Expected;
    };
    // A carry can add an integer digit: 99.995 to two places becomes 100,00, and 9.96 to one place
    // becomes 10,0.
    const TCase cases[] = {
        {80, 2, "80,00"},
        {0, 2, "0,00"},
        {1234567.891, 2, "1234567,89"}, // no grouping
        {-1.5, 1, "-1,5"},
        {0.05, 1, "0,1"},
        // Rounded as the number reads in decimal, halves away from zero: 2.675 and 1.005 lie
        // just below in binary but are written as typed.
        {2.675, 2, "2,68"},
        {1.005, 2, "1,01"},
        {0.125, 2, "0,13"},
        {-0.005, 2, "-0,01"},
        {99.995, 2, "100,00"},
        {9.96, 1, "10,0"},
        {0.5, 0, "1"},
        {2.5, 0, "3"},
        {1234.4, 0, "1234"},
        // No negative zero.
        {-0.0, 2, "0,00"},
        {-0.004, 2, "0,00"},
        {-0.4, 0, "0"},
        {1e-20, 3, "0,000"},
        {0.1, 20, "0,10000000000000000000"},
        {1e20, 1, "100000000000000000000,0"},
        {-3, -1, "-3"}, // negative decimals count as none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(FormatFixed(c.Value, c.Decimals, u','), QString::fromUtf8(c.Expected));
    }
    EXPECT_EQ(FormatFixed(12.5, 2, u'.'), "12.50");
}

// At most 15 significant digits are written, with trailing zeros dropped, so the binary error in
// 0.1 + 0.2 disappears. The E form has no plus sign and no leading exponent zeros. It is used
// below 1e-4 and from 1e15 up, so 0.0001 stays plain and 1e-5 becomes 1E-5.
TEST(NumbersFormatGeneral, FifteenDigitsWithoutTrailingZeros) {
    const std::pair<double, const char*> cases[] = {
        {1.5, "1.5"},
        {100, "100"},
        {0.001, "0.001"},
        {0.0001, "0.0001"},
        {1e-5, "1E-5"},
        {-2.5e-7, "-2.5E-7"},
        {0, "0"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {123456789012345678901.0, "1.23456789012346E20"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        // Rounding to 15 digits carries into the exponent.
        {999999999999999.9, "1E15"},
        {-123.456, "-123.456"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(FormatGeneral(value, u'.'), QString::fromUtf8(expected));
    }
    EXPECT_EQ(FormatGeneral(1.25, u','), "1,25");
    EXPECT_EQ(FormatGeneral(1.5e-9, u','), "1,5E-9");
}

// Both formatters write infinities and NaN as INF, -INF and NAN, whatever the separator or the
// number of decimals.
TEST(NumbersFormat, NonFiniteValues) {
    for (const QString& text : {FormatFixed(kInf, 2, u','), FormatGeneral(kInf, u',')})
        EXPECT_EQ(text, "INF");
    EXPECT_EQ(FormatGeneral(-kInf, u'.'), "-INF");
    EXPECT_EQ(FormatFixed(std::nan(""), 1, u'.'), "NAN");
}

// The one-argument ParseReal takes a point or a comma as the decimal separator, surrounding
// blanks, a sign and an exponent. It rejects grouping, mixed separators, hex, inf and nan, digits
// outside ASCII, and overflow ("1e400"). Underflow ("1e-400") reads as 0.
TEST(NumbersParseReal, EitherSeparator) {
    const std::pair<const char*, double> accepted[] = {
        {"1.5", 1.5},
        {"1,5", 1.5},
        {"  -2,25 ", -2.25},
        {"+3", 3},
        {"5.", 5},
        {",5", 0.5},
        {"1e3", 1000},
        {"1,5E-2", 0.015},
        {"007", 7},
        {"-0", -0.0},
        {"80.00", 80},
        {"\t12\n", 12},
        {"1e-400", 0},
        {"2E+2", 200},
        {"0.1", 0.1}, // correctly rounded
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& [text, expected] : accepted) {
        SCOPED_TRACE(text);
        double value = -99;
        EXPECT_TRUE(ParseReal(QString::fromUtf8(text), value));
        EXPECT_EQ(value, expected);
    }
    const char* rejected[] = {"",    "  ",   "abc",   "1.5x", "1.2.3", "1,2.3", "1.000,5", ".",
                              "-",   "+-1",  "1e",    "1e+",  "e5",    "1 5",   "- 5",     "inf",
                              "nan", "0x10", "1e400", "١٢",   "1_000", "5..",   "1.5e2.5"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        double value = -99;
        EXPECT_FALSE(ParseReal(QString::fromUtf8(text), value));
        EXPECT_EQ(value, -99); // untouched
    }
}

// With a separator given, only that character may separate decimals. The failed parse of "2,5"
// keeps the previous 1.5.
TEST(NumbersParseReal, OnlyTheGivenSeparator) {
    double value = 0;
    EXPECT_TRUE(ParseReal("1.5", u'.', value));
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(ParseReal("2,5", u'.', value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(ParseReal("2,5", u',', value));
    EXPECT_EQ(value, 2.5);
    // A point is no thousands separator for a comma reader.
    EXPECT_FALSE(ParseReal("80.00", u',', value));
    EXPECT_FALSE(ParseReal("1.000,5", u',', value));
}

// ParseInteger covers the whole int64 range. One past the maximum is rejected rather than wrapped,
// and points, commas, exponents, hex and inner blanks all fail.
TEST(NumbersParseInteger, SignsBlanksAndRange) {
    const std::pair<const char*, std::int64_t> accepted[] = {
        {"0", 0},
        {"  42 ", 42},
        {"+7", 7},
        {"-15", -15},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& [text, expected] : accepted) {
        SCOPED_TRACE(text);
        std::int64_t value = -99;
        EXPECT_TRUE(ParseInteger(QString::fromUtf8(text), value));
        EXPECT_EQ(value, expected);
    }
    for (const char* text : {"", "+", "-", "1.0", "1,0", "12a", "9223372036854775808", "--1",
                             "1 000", "0x1F", "1e3"}) {
        SCOPED_TRACE(text);
        std::int64_t value = -99;
        EXPECT_FALSE(ParseInteger(QString::fromUtf8(text), value));
        EXPECT_EQ(value, -99);
    }
}

// German settings of the process or of Qt must not turn "80.00" into 8000 or write "1.234,5".
namespace {

// The expected results are the plain C-locale ones. The two NumbersLocale tests call this after
// switching to German settings.
void ExpectLocaleFreeResults() {
    double value = 0;
    EXPECT_TRUE(ParseReal("80.00", value));
    EXPECT_EQ(value, 80.0);
    EXPECT_TRUE(ParseReal("1234,5", u',', value));
    EXPECT_EQ(value, 1234.5);
    EXPECT_EQ(FormatFixed(1234.5, 2, u'.'), "1234.50");
    EXPECT_EQ(FormatGeneral(1234.5, u'.'), "1234.5");
    EXPECT_EQ(FormatGeneral(1e-5, u'.'), "1E-5");
}

// The numeric part of a German locale (decimal comma, thousands grouped by a point), built into
// Folder with localedef from a character map and source written here: a system need not have
// any locale or locale source installed, while localedef comes with the C library. Returns the
// name to give setlocale with LOCPATH set to Folder, or nothing when it could not be built.
QString BuildGermanNumericLocale(const QString& Folder) {
    const QDir folder(Folder);
    QByteArray charmap = "<code_set_name> TARV-ASCII\n<escape_char> /\n<mb_cur_min> 1\n"
                         "<mb_cur_max> 1\nCHARMAP\n";
    // Maps each code point 0 to 127 to the byte of the same value, which covers every character
    // that the source file names.
    for (int c = 0; c < 128; ++c)
        charmap += QString::asprintf("<U%04X> /x%02x\n", c, c).toLatin1();
    charmap += "END CHARMAP\n";
    const QByteArray source = "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
                              "grouping 3;3\nEND LC_NUMERIC\n";
    const std::pair<const char*, QByteArray> files[] = {{"charmap", charmap}, {"source", source}};
    for (const auto& [file, bytes] : files) {
        QFile out(folder.filePath(QLatin1String(file)));
        // A file that fails to open, or that is written short, gives an empty name. The caller's
        // ASSERT then fails the test.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
    }
    const QString name = QStringLiteral("de_DE");
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The other categories are left out on purpose: exit status 1 only warns of that.
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("--quiet"), QStringLiteral("-f"),
                     folder.filePath(QStringLiteral("charmap")), QStringLiteral("-i"),
                     folder.filePath(QStringLiteral("source")), folder.filePath(name)});
    // waitForFinished(-1) waits with no time limit. Exit codes 0 and 1 count as success, and a
    // crash or a higher code gives up.
    if (!localedef.waitForFinished(-1) || localedef.exitStatus() != QProcess::NormalExit ||
        localedef.exitCode() > 1)
        return {};
    // The compiled LC_NUMERIC file under the output folder confirms that localedef actually
    // produced the locale.
    return QFileInfo::exists(folder.filePath(name + QStringLiteral("/LC_NUMERIC"))) ? name
                                                                                    : QString();
}

} // namespace

TEST(NumbersLocale, IndependentOfTheQtDefaultLocale) {
    // Saved so the default can be restored for later tests in the same process.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ExpectLocaleFreeResults();
    QLocale::setDefault(previous);
}

TEST(NumbersLocale, IndependentOfTheProcessLocale) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = BuildGermanNumericLocale(folder.path());
    ASSERT_FALSE(name.isEmpty());
    // LOCPATH is only needed while setlocale loads the locale. It is restored, or unset if it was
    // absent, right after that call and before any assertion can return early.
    const QByteArray previousPath = qgetenv("LOCPATH");
    const bool hadPath = qEnvironmentVariableIsSet("LOCPATH");
    // Copied into a std::string because the next setlocale call may overwrite the string that
    // setlocale returns.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    qputenv("LOCPATH", QFile::encodeName(folder.path()));
    const bool set = std::setlocale(LC_NUMERIC, name.toLatin1().constData()) != nullptr;
    if (hadPath)
        qputenv("LOCPATH", previousPath);
    else
        qunsetenv("LOCPATH");
    ASSERT_TRUE(set);
    // The C library itself now reads and writes numbers the German way.
    char written[32];
    // These checks prove that the locale took effect, so that the following locale-free checks are
    // meaningful.
    std::snprintf(written, sizeof written, "%.2f", 1234.5);
    EXPECT_STREQ(written, "1234,50");
    EXPECT_EQ(std::strtod("80,25", nullptr), 80.25);
    ExpectLocaleFreeResults();
    // Puts back the LC_NUMERIC that was active before the test.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// Each value must read back within a relative 1e-14. The comma written by FormatGeneral is
// accepted by the one-argument ParseReal.
TEST(NumbersRoundTrip, GeneralFormReadsBackToFifteenDigits) {
    for (double value : {0.1, 2.0 / 3.0, -1234.5678, 6.02214076e23, 1.6e-19, 47.11}) {
        double back = 0;
        ASSERT_TRUE(ParseReal(FormatGeneral(value, u','), back));
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-14);
    }
}
