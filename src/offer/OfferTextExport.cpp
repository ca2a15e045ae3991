/*
 * Builds the fixed-width text export and its bytes. OfferTextLines assembles the lines from the
 * company and customer addresses, the data line, the header memo, one line per output row, the
 * totals and the footer memo. Every field passes through Cp1252Safe first, so one character later
 * becomes one byte. OfferTextBytes then encodes each line in Windows-1252, optionally remaps
 * German letters with ToCp437, and ends it with CR LF. Callers apply WithTextSuffix to the name,
 * then WriteOfferText writes the bytes atomically.
 */
#include "offer/OfferTextExport.h"

#include "offer/Offer.h"
#include "platform/AppSettings.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// Each label plus its padding fills 20 characters, so it sits above its kDatenFeldBreite field in
// the data line.
const QString kDatenTitel =
    QStringLiteral("Kundennummer:       Bearbeiter:         Telefon:            Telefax:        "
                   "    Kommission:         Datum:");
const QString kTabellenTitel =
    QStringLiteral("Artikel        Paket  Stück          Bezeichnung                             "
                   "                  Gesamt         Preis   Gesamtpreis");
// The widths in PositionLine add up to this: 15 + 7 + 15 + 50 + 14 + 14 + 14 = 129; the rule under
// the table title uses the same width.
constexpr int kZeilenBreite = 129;
// 115 + 14 = 129, so every total ends at the right edge of the Gesamtpreis column.
constexpr int kSummenLabelBreite = 115;
constexpr int kSummenWertBreite = 14;
constexpr int kDatenFeldBreite = 20;
// The description is cut to 45 characters inside its 50-character field, so at least five blanks
// separate it from the quantity.
constexpr int kBezeichnungLaenge = 45;

// Composed first so that a letter with a combining mark counts as the one byte it is written
// as; every code point without a byte becomes one "?". Afterwards a character is a byte.
QString Cp1252Safe(const QString& Text) {
    QString safe;
    // Composing first turns, for example, "u" plus a combining diaeresis into the single "ü" that
    // Windows-1252 has a byte for.
    const QString composed = Text.normalized(QString::NormalizationForm_C);
    safe.reserve(composed.size());
    // The loop runs over code points rather than UTF-16 units, so a character outside the BMP
    // becomes one "?" and not two.
    for (const char32_t codePoint : composed.toUcs4())
        safe +=
            UnicodeToCp1252(codePoint) < 0 ? QChar(u'?') : QChar(static_cast<char16_t>(codePoint));
    return safe;
}

// A field never breaks its line.
QString SingleLine(const QString& Text) {
    QString text = Cp1252Safe(Text);
    // Tabs, CR, LF and other control characters become blanks, so the field cannot break the line
    // or shift the later columns.
    for (QChar& c : text)
        if (c.unicode() < 0x20) c = u' ';
    return text;
}

enum class TAlign { Left, Right };

// One column of a fixed-width line: exactly `Width` characters.
QString Field(const QString& Text, int Width, TAlign Align) {
    QString text = SingleLine(Text);
    // The text is cut first and then padded, so the field is exactly Width characters and any
    // excess loses its tail; for example, a 25-character name in a 20-character field keeps its
    // first 20.
    text.truncate(Width);
    return Align == TAlign::Left ? text.leftJustified(Width) : text.rightJustified(Width);
}

QString TotalLine(const QString& Label, const QString& Value) {
    return Field(Label, kSummenLabelBreite, TAlign::Right) +
           Field(Value, kSummenWertBreite, TAlign::Right);
}

void AppendEmpty(QStringList& Lines, int Count) {
    for (int i = 0; i < Count; ++i)
        Lines << QString();
}

void AppendMemo(QStringList& Lines, const QString& Text) {
    // Memo lines are made Windows-1252-safe but are not cut to any width.
    for (const QString& line : OfferMemoLines(Text))
        Lines << Cp1252Safe(line);
}

QString PositionLine(const TOfferRow& Row) {
    const auto& c = Row.Cells;
    return Field(c[ocArtikel], 15, TAlign::Left) + Field(c[ocPaket], 7, TAlign::Left) +
           Field(c[ocStueck], 15, TAlign::Left) +
           Field(c[ocBezeichnung].left(kBezeichnungLaenge), 50, TAlign::Left) +
           Field(c[ocMenge], 14, TAlign::Right) + Field(c[ocEinzelpreis], 14, TAlign::Right) +
           Field(c[ocPreis], 14, TAlign::Right);
}

// The single-byte letters of code page 437 for the German letters written by their
// Windows-1252 byte; both code pages agree on everything else the office software reads.
char ToCp437(char Byte) {
    switch (static_cast<unsigned char>(Byte)) {
    case 0xE4:
        return '\x84'; // ä
    case 0xF6:
        return '\x94'; // ö
    case 0xFC:
        return '\x81'; // ü
    case 0xC4:
        return '\x8E'; // Ä
    case 0xD6:
        return '\x99'; // Ö
    case 0xDC:
        return '\x9A'; // Ü
    case 0xDF:
        return '\xE1'; // ß
    default:
        return Byte;
    }
}

} // namespace

TOfferCompany OfferCompany(const TUserSettings& Settings) {
    return {Settings.FirmaName, Settings.FirmaStrasse, Settings.FirmaPLZ, Settings.FirmaOrt,
            Settings.Fax};
}

QString OfferCustomerNameLine(const TCustomer& Customer) {
    return Customer.Name + u' ' + Customer.VorName;
}

// For example, "a\r\nb\rc\n" becomes "a\nb\nc\n", which splits into "a", "b", "c" and "" before
// the final empty entry is dropped. "\r\n" is replaced first so that it counts as one break, not
// two.
QStringList OfferMemoLines(const QString& Text) {
    if (Text.isEmpty()) return {};
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // The text "\n" gives one empty line, because the size check keeps one of its two empty
    // entries.
    if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

QStringList OfferTextLines(const TOffer& Offer, const TOfferCompany& Company, const QDate& Date) {
    const TCustomer& kunde = Offer.Kunde;
    QStringList lines;
    lines << SingleLine(Company.Name) << SingleLine(Company.Strasse);
    AppendEmpty(lines, 1);
    lines << SingleLine(Company.PLZ + u' ' + Company.Ort);
    AppendEmpty(lines, 3);
    lines << QStringLiteral("Kunde:") << SingleLine(OfferCustomerNameLine(kunde))
          << SingleLine(kunde.Strasse);
    AppendEmpty(lines, 1);
    lines << SingleLine(kunde.PLZ + u' ' + kunde.Ort);
    AppendEmpty(lines, 5);
    lines << kDatenTitel;
    QString daten;
    for (const QString& wert : {kunde.Kundennummer, kunde.Bearbeiter, kunde.Telefon, Company.Fax,
                                kunde.Kommission, OfferDateText(Date)})
        daten += Field(wert, kDatenFeldBreite, TAlign::Left);
    lines << daten;
    AppendEmpty(lines, 3);
    AppendMemo(lines, Offer.Kopfzeile);
    AppendEmpty(lines, 3);
    lines << kTabellenTitel << QString(kZeilenBreite, u'-');
    // Only the rows that are output appear; the block of totals follows after one empty line.
    for (const TOfferRow& row : Offer.Rows)
        if (row.IsOutput()) lines << PositionLine(row);
    AppendEmpty(lines, 1);
    lines << TotalLine(QStringLiteral("Summe Netto:"), Offer.NettoText());
    if (Offer.Rabatt() > 0)
        lines << TotalLine(QStringLiteral("Rabatt:"), Offer.RabattText())
              << TotalLine(QStringLiteral("Summe:"), Offer.SummeText());
    lines << TotalLine(QStringLiteral("MwSt. [") + Offer.MwStSatzText() + QStringLiteral(" %]:"),
                       Offer.MwStText())
          << TotalLine(QStringLiteral("Summe Brutto:"), Offer.BruttoText());
    AppendEmpty(lines, 5);
    AppendMemo(lines, Offer.Fusszeile);
    return lines;
}

QByteArray OfferTextBytes(const QStringList& Lines, bool Convert) {
    QByteArray bytes;
    // Each line is taken by value, so the "qm" replacement does not change the caller's list.
    for (QString line : Lines) {
        line.replace(QStringLiteral("m²"), QStringLiteral("qm"), Qt::CaseInsensitive);
        QByteArray encoded = ToCp1252(line);
        // The remapping works on the encoded bytes, so only the seven bytes in ToCp437's table
        // change and every other byte passes through unchanged.
        if (Convert)
            for (char& byte : encoded)
                byte = ToCp437(byte);
        bytes += encoded;
        bytes += "\r\n";
    }
    return bytes;
}

QString WithTextSuffix(const QString& FileName) {
    // An empty name and any name with an extension (for example "angebot.pdf") are returned as
    // they are; "angebot" becomes "angebot.txt".
    if (FileName.isEmpty() || !QFileInfo(FileName).suffix().isEmpty()) return FileName;
    return FileName + QStringLiteral(".txt");
}

bool WriteOfferText(const QString& FileName, const QByteArray& Bytes, QString* Error) {
    QString why;
    // why is filled only when the write fails and is appended to the message under the file's
    // native path.
    const bool written = WriteFileAtomically(FileName, Bytes, &why);
    if (!written && Error != nullptr)
        *Error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n%2")
                     .arg(QDir::toNativeSeparators(FileName), why);
    return written;
}
