/*
 * Panel articles. They have a default name, type and colour, and three numeric fields plus two
 * blocks beyond the base article fields. Assign copies these extra fields only between panels.
 * ReadData and WriteData handle them in the stream format right after the base fields. Defect
 * range-checks the dimensions, and BoardDimCode builds the one-line size and price text shown for
 * a board.
 */
#include "catalogue/Paneele.h"

#include "catalogue/ArticleRanges.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

TPaneele::TPaneele() {
    Name = u"Neues Produkt ohne Name";
    Typ = ptPaneel;
    Color = RGBColor(240, 200, 140);
}

std::unique_ptr<TProduct> TPaneele::Create() const {
    return std::make_unique<TPaneele>();
}

void TPaneele::Assign(const TProduct& source) {
    TProduct::Assign(source);
    // When the source is another product type, only the base fields change and the panel fields
    // keep their current values.
    if (const auto* s = dynamic_cast<const TPaneele*>(&source)) {
        Lattenabstand = s->Lattenabstand;
        PreisLaenge = s->PreisLaenge;
        PreisBreite = s->PreisBreite;
        KlammernNr = s->KlammernNr;
        LattenNr = s->LattenNr;
    }
}

void TPaneele::ReadData(TReader& r) {
    TProduct::ReadData(r);
    // The order of reads must match WriteData exactly: base fields, a version integer, three
    // doubles, two blocks. A missing or extra read would shift every later field of the stream.
    r.ReadInteger(); // own version, carries nothing
    Lattenabstand = ReadFiniteDouble(r);
    PreisLaenge = ReadFiniteDouble(r);
    PreisBreite = ReadFiniteDouble(r);
    KlammernNr.ReadBlock(r);
    LattenNr.ReadBlock(r);
}

void TPaneele::WriteData(TWriter& w) const {
    TProduct::WriteData(w);
    // This version value is the one ReadData reads and then discards.
    w.WriteInteger(0);
    w.WriteRawDouble(Lattenabstand);
    w.WriteRawDouble(PreisLaenge);
    w.WriteRawDouble(PreisBreite);
    KlammernNr.WriteBlock(w);
    LattenNr.WriteBlock(w);
}

// Checks run in this order: base dimensions, then calculation length, calculation width and batten
// spacing, all measured in cm.
QString TPaneele::Defect() const {
    const QString cm = QStringLiteral("cm");
    return FirstDefect({DimensionDefect(),
                        RangeDefect(QStringLiteral("Die Berechnungslänge (BLaenge)"), PreisLaenge,
                                    kDimensionRange, cm),
                        RangeDefect(QStringLiteral("Die Berechnungsbreite (BBreite)"), PreisBreite,
                                    kDimensionRange, cm),
                        RangeDefect(QStringLiteral("Der Lattenabstand (Lattenabstand)"),
                                    Lattenabstand, kBattenSpacingRange, cm)});
}

// Lengths are in cm and are printed in mm without decimals. The price has two decimals and a comma
// separator. For example, 250 and 12.5 cm, 10 per pack, price 12.5, PreisArt 0 and "EUR" give
// "2500x125mm  10/Pck  12,50 EUR/m²". A PreisArt other than 0, 1 or 2 leaves out the unit.
QString BoardDimCode(double preisLaenge, double preisBreite, double pckEin, double price,
                     int preisArt, const QString& currencyName) {
    const QString unit = preisArt == 0   ? QStringLiteral("/m²")
                         : preisArt == 1 ? QStringLiteral("/m")
                         : preisArt == 2 ? QStringLiteral("/Stck")
                                         : QString();
    return FormatFixed(preisLaenge * 10, 0, u',') + u'x' + FormatFixed(preisBreite * 10, 0, u',') +
           QStringLiteral("mm  ") + FormatFixed(pckEin, 0, u',') + QStringLiteral("/Pck  ") +
           FormatFixed(price, 2, u',') + u' ' + currencyName + unit;
}

QString TPaneele::FormatDimCode(int currency, const QString& currencyName) const {
    // The currency number selects the column of the Preis array.
    return BoardDimCode(PreisLaenge, PreisBreite, PckEin, Preis[std::size_t(currency)], PreisArt,
                        currencyName);
}
