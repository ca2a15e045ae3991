/*
 * Implements the beam article on top of the base product. Its extra fields are the length and
 * width limits, the batten spacing, the calculation length and width, and the clip and batten
 * article numbers. Assign, ReadData and WriteData each handle the base product first and then
 * these fields in one fixed order. Defect checks the fields against the catalogue ranges, and
 * FormatDimCode builds the dimension code from the calculation sizes.
 */
#include "catalogue/Balken.h"

#include "catalogue/ArticleRanges.h"
#include "catalogue/Paneele.h"
#include "platform/ValueStream.h"

TBalken::TBalken() {
    Name = u"Neuer Balken ohne Name";
    Typ = ptBalken;
    Color = RGBColor(240, 200, 140);
}

std::unique_ptr<TProduct> TBalken::Create() const {
    return std::make_unique<TBalken>();
}

void TBalken::Assign(const TProduct& source) {
    TProduct::Assign(source);
    // The beam fields are copied only from another TBalken. From any other product type only the
    // base part is taken, and these fields keep their current values.
    if (const auto* s = dynamic_cast<const TBalken*>(&source)) {
        VLaengeMin = s->VLaengeMin;
        VLaengeMax = s->VLaengeMax;
        VBreiteMin = s->VBreiteMin;
        VBreiteMax = s->VBreiteMax;
        Lattenabstand = s->Lattenabstand;
        PreisLaenge = s->PreisLaenge;
        PreisBreite = s->PreisBreite;
        KlammernNr = s->KlammernNr;
        LattenNr = s->LattenNr;
    }
}

void TBalken::ReadData(TReader& r) {
    TProduct::ReadData(r);
    // The version is read and dropped so that the following fields stay in step. WriteData always
    // writes 0 in its place.
    r.ReadInteger(); // own version, carries nothing
    VLaengeMin = ReadFiniteDouble(r);
    VLaengeMax = ReadFiniteDouble(r);
    VBreiteMin = ReadFiniteDouble(r);
    VBreiteMax = ReadFiniteDouble(r);
    Lattenabstand = ReadFiniteDouble(r);
    PreisLaenge = ReadFiniteDouble(r);
    PreisBreite = ReadFiniteDouble(r);
    KlammernNr.ReadBlock(r);
    LattenNr.ReadBlock(r);
}

void TBalken::WriteData(TWriter& w) const {
    TProduct::WriteData(w);
    // The order must match ReadData exactly, because the stream carries no field names.
    w.WriteInteger(0);
    w.WriteRawDouble(VLaengeMin);
    w.WriteRawDouble(VLaengeMax);
    w.WriteRawDouble(VBreiteMin);
    w.WriteRawDouble(VBreiteMax);
    w.WriteRawDouble(Lattenabstand);
    w.WriteRawDouble(PreisLaenge);
    w.WriteRawDouble(PreisBreite);
    KlammernNr.WriteBlock(w);
    LattenNr.WriteBlock(w);
}

QString TBalken::Defect() const {
    // The fields of the stream record; a text line leaves them at their defaults.
    const QString cm = QStringLiteral("cm");
    // DimensionDefect comes first, so its message wins over these. Each range check gives an empty
    // string when the value fits. For example, VLaengeMin 0.05 lies below kDimensionRange's 0.1,
    // and that message is returned unless an earlier check already failed.
    return FirstDefect(
        {DimensionDefect(),
         RangeDefect(QStringLiteral("Die Berechnungslänge"), PreisLaenge, kDimensionRange, cm),
         RangeDefect(QStringLiteral("Die Berechnungsbreite"), PreisBreite, kDimensionRange, cm),
         RangeDefect(QStringLiteral("Die kleinste Länge"), VLaengeMin, kDimensionRange, cm),
         RangeDefect(QStringLiteral("Die größte Länge"), VLaengeMax, kDimensionRange, cm),
         RangeDefect(QStringLiteral("Die kleinste Breite"), VBreiteMin, kDimensionRange, cm),
         RangeDefect(QStringLiteral("Die größte Breite"), VBreiteMax, kDimensionRange, cm),
         RangeDefect(QStringLiteral("Der Lattenabstand"), Lattenabstand, kBattenSpacingRange, cm)});
}

QString TBalken::FormatDimCode(int currency, const QString& currencyName) const {
    // currency is used as an index into Preis without a check, so it must be a valid price index.
    return BoardDimCode(PreisLaenge, PreisBreite, PckEin, Preis[std::size_t(currency)], PreisArt,
                        currencyName);
}
