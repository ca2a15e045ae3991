/*
 * Describes the article types and the base article. A table links each numeric type to a
 * two-letter code, a caption and the class that holds it, and the factory functions create
 * articles from a type or a class name. TProductSet is a set of types 0 to 255. TProduct copies
 * itself field by field, reads and writes a versioned record, tells whether two articles are
 * compatible, formats its package and price line and checks its values against ranges, reporting
 * the first defect.
 */
#include "catalogue/Products.h"

#include "catalogue/ArticleRanges.h"
#include "catalogue/Balken.h"
#include "catalogue/Klammern.h"
#include "catalogue/Leisten.h"
#include "catalogue/Module.h"
#include "catalogue/Paneele.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

#include <algorithm>
#include <cmath>

namespace {

// The version WriteData always writes; ReadData refuses higher versions and reads lower ones with
// fewer fields.
constexpr std::int32_t kRecordVersion = 4;

struct TTypeEntry {
    std::int32_t Typ;
    const char* Code;
    const char16_t* Caption;
    const char* ClassName;
};

// Several types share one class, so a record's class alone does not give its type; each lookup by
// type returns the first entry with that Typ.
constexpr TTypeEntry kTypes[] = {
    {ptProfilholz, "PR", u"Pr&ofilholz", "TPaneele"},
    {ptPaneel, "PL", u"Paneel (&lose/ohne Feder)", "TPaneele"},
    {ptPaneelFeder, "PF", u"Paneel (&feste Feder)", "TPaneele"},
    {ptParkett, "PA", u"Parket&t", "TPaneele"},
    {ptLeiste, "LE", u"&Leiste (Randabschluß)", "TLeiste"},
    {ptLatte, "LA", u"L&atte (für Unterkonstruktion)", "TLeiste"},
    {ptKlammer, "KL", u"&Klammer", "TKlammer"},
    {ptKralle, "KR", u"Kra&lle", "TKlammer"},
    {ptSonstiges, "SO", u"Sonstiger Artikel", "TProduct"},
    {ptModul, "MO", u"Modul", "TModul"},
    {ptBalken, "BA", u"Balken, Fries", "TBalken"},
};

const TTypeEntry* TypeEntry(std::int32_t typ) {
    for (const TTypeEntry& entry : kTypes)
        if (entry.Typ == typ) return &entry;
    return nullptr;
}

// Tolerance, in hundredths of a centimetre, for the decimal values that doubles cannot hold
// exactly: 14.51 - 14.5 is 0.0099999999999998 and must count as a full hundredth.
constexpr double kHundredthTolerance = 1e-6;

} // namespace

// An unknown type yields "SO", the code of ptSonstiges, whereas its caption and class come back
// empty.
QString ProductTypeCode(std::int32_t typ) {
    const TTypeEntry* entry = TypeEntry(typ);
    return QLatin1String(entry ? entry->Code : "SO");
}

// The code is compared after UpperCaseAZ, so "pr" finds ptProfilholz; an unknown code gives
// nullopt.
std::optional<std::int32_t> ProductTypeFromCode(const QString& code) {
    const QString upper = UpperCaseAZ(code);
    for (const TTypeEntry& entry : kTypes)
        if (upper == QLatin1String(entry.Code)) return entry.Typ;
    return std::nullopt;
}

QString ProductTypeCaption(std::int32_t typ) {
    const TTypeEntry* entry = TypeEntry(typ);
    return entry ? QString::fromUtf16(entry->Caption) : QString();
}

QString ProductClassOfType(std::int32_t typ) {
    const TTypeEntry* entry = TypeEntry(typ);
    return entry ? QLatin1String(entry->ClassName) : QString();
}

// ---------------------------------------------------------------------------------------------
// TProductSet

TProductSet::TProductSet(std::initializer_list<std::int32_t> types) {
    for (const std::int32_t typ : types)
        Include(typ);
}

// Every one of the 256 bits is set; Include and Exclude ignore types outside 0 to 255, and
// Contains is false for them.
TProductSet TProductSet::All() {
    TProductSet set;
    set.fTypes.set();
    return set;
}

void TProductSet::Include(std::int32_t typ) {
    if (typ >= 0 && typ < 256) fTypes.set(std::size_t(typ));
}

void TProductSet::Exclude(std::int32_t typ) {
    if (typ >= 0 && typ < 256) fTypes.reset(std::size_t(typ));
}

bool TProductSet::Contains(std::int32_t typ) const {
    return typ >= 0 && typ < 256 && fTypes.test(std::size_t(typ));
}

// ---------------------------------------------------------------------------------------------
// TProduct

TProduct::TProduct() = default;
TProduct::~TProduct() = default;

std::unique_ptr<TProduct> TProduct::Create() const {
    return std::make_unique<TProduct>();
}

// ProductGroup and FileListIndex are copied too, so the copy counts as the same group's and file's
// until a list with an owner adopts it.
void TProduct::Assign(const TProduct& s) {
    ProductGroup = s.ProductGroup;
    Name = s.Name;
    ArtikelNr = s.ArtikelNr;
    InfoText1 = s.InfoText1;
    Typ = s.Typ;
    ImageFileName = s.ImageFileName;
    ImageIndex = s.ImageIndex;
    VBreite = s.VBreite;
    VLaenge = s.VLaenge;
    PckEin = s.PckEin;
    Preis = s.Preis;
    PreisArt = s.PreisArt;
    FileListIndex = s.FileListIndex;
    Color = s.Color;
    Hidden = s.Hidden;
    AngebotsTextNr = s.AngebotsTextNr;
    MeldungsTextNr = s.MeldungsTextNr;
    AutoInsert = s.AutoInsert;
    Multiplikator = s.Multiplikator;
    Kreuzverbinder = s.Kreuzverbinder;
    Winkelverbinder = s.Winkelverbinder;
    Laengsverbinder = s.Laengsverbinder;
}

// Create gives the copy this article's own class before the fields are copied into it.
std::unique_ptr<TProduct> TProduct::Clone() const {
    std::unique_ptr<TProduct> copy = Create();
    copy->Assign(*this);
    return copy;
}

// NaN or infinity raises EReadError, so no non-finite dimension or price enters an article from a
// file.
double ReadFiniteDouble(TReader& reader) {
    const double value = reader.ReadRawDouble();
    if (!std::isfinite(value)) throw EReadError("Ungültige Zahl in einem Artikel");
    return value;
}

// Fields the record's version does not carry keep their current values, which are the
// constructor defaults for the new articles that records are read into.
void TProduct::ReadData(TReader& r) {
    // Version 0 ends after the prices; 1 adds PreisArt, 2 Color, 3 AutoInsert, 4 Multiplikator and
    // the three connector texts. A version 2 record thus sets PreisArt and Color and keeps
    // AutoInsert, Multiplikator and the connectors; a negative version is read like version 0.
    const std::int32_t version = r.ReadInteger();
    if (version > kRecordVersion)
        throw EReadError(QStringLiteral("Unbekannte Artikelversion %1").arg(version).toStdString());
    Name.ReadBlock(r);
    ArtikelNr.ReadBlock(r);
    InfoText1.ReadBlock(r);
    Typ = r.ReadInteger();
    ImageFileName.ReadBlock(r);
    ImageIndex = r.ReadInteger();
    VBreite = ReadFiniteDouble(r);
    VLaenge = ReadFiniteDouble(r);
    PckEin = ReadFiniteDouble(r);
    for (double& price : Preis)
        price = ReadFiniteDouble(r);
    if (version > 0) PreisArt = r.ReadInteger();
    if (version > 1) Color = static_cast<TColor>(r.ReadInteger());
    if (version > 2) AutoInsert = r.ReadInteger() != 0;
    if (version > 3) {
        Multiplikator = r.ReadInteger();
        Kreuzverbinder.SetText(r.ReadString());
        Winkelverbinder.SetText(r.ReadString());
        Laengsverbinder.SetText(r.ReadString());
    }
}

// Every field is written under the current version, so an article read from an older record is
// saved back in full.
void TProduct::WriteData(TWriter& w) const {
    w.WriteInteger(kRecordVersion);
    Name.WriteBlock(w);
    ArtikelNr.WriteBlock(w);
    InfoText1.WriteBlock(w);
    w.WriteInteger(Typ);
    ImageFileName.WriteBlock(w);
    w.WriteInteger(ImageIndex);
    w.WriteRawDouble(VBreite);
    w.WriteRawDouble(VLaenge);
    w.WriteRawDouble(PckEin);
    for (const double price : Preis)
        w.WriteRawDouble(price);
    w.WriteInteger(PreisArt);
    w.WriteInteger(static_cast<std::int32_t>(Color));
    w.WriteInteger(AutoInsert ? 1 : 0);
    w.WriteInteger(Multiplikator);
    w.WriteString(Kreuzverbinder.Text());
    w.WriteString(Winkelverbinder.Text());
    w.WriteString(Laengsverbinder.Text());
}

// Type, name (a-z compared in upper case), picture file, colour and group must match as well as
// the dimensions below.
bool TProduct::IsCompatible(const TProduct* other) const {
    if (!other || other->Typ != Typ) return false;
    if (!SameTextAZ(other->Name.Text(), Name.Text())) return false;
    // Whole hundredths of a centimetre: a difference of a hundredth or more tells them apart.
    const double limit = 1 - kHundredthTolerance;
    // A width difference of 14.51 against 14.5 gives 0.99999999999998 and is not below the limit
    // 0.999999, so the articles differ; 14.505 against 14.5 gives 0.5 and passes.
    if (std::fabs(other->VBreite - VBreite) * 100 >= limit) return false;
    if ((other->VLaenge - VLaenge) * 100 >= limit) return false;
    return other->ImageFileName == ImageFileName && other->Color == Color &&
           other->ProductGroup == ProductGroup;
}

// Without an editor nothing is edited and the result is false; otherwise the editor's result is
// returned.
bool TProduct::Edit(const TProductEditor& editor) {
    return editor ? editor(*this) : false;
}

QString TProduct::DimCode(const TCurrency& currency) const {
    // The article has three prices, so the index is clamped into 0 to 2: index 5 shows the third
    // price.
    return FormatDimCode(std::clamp(currency.Index, 0, 2), currency.Name);
}

QString TProduct::FormatDimCode(int currency, const QString& currencyName) const {
    // PreisArt 0 gives m², 1 m, 2 Stck and any other value no unit; PckEin 2.5, PreisArt 0, price
    // 19.9 and "EUR" make "2,5m²/Pck  19,90 EUR/m²".
    const QString unit = PreisArt == 0   ? QStringLiteral("m²")
                         : PreisArt == 1 ? QStringLiteral("m")
                         : PreisArt == 2 ? QStringLiteral("Stck")
                                         : QString();
    return FormatFixed(PckEin, 1, u',') + unit + QStringLiteral("/Pck  ") +
           FormatFixed(Preis[std::size_t(currency)], 2, u',') + u' ' + currencyName + u'/' + unit;
}

QString TProduct::CommonDefect() const {
    // Packages are counted with the rounded unit; one of 0 pieces never fills a requirement.
    // Counted as a saved catalogue keeps the unit (two decimals): 0,502 reads as one piece but
    // would be saved as 0,50, which counts none, and the article would be lost on the next load.
    double pieces = PckEin;
    // A non-finite unit goes to the range check unrounded; if ParseReal fails, kept still holds
    // PckEin.
    if (std::isfinite(PckEin)) {
        double kept = PckEin;
        ParseReal(FormatFixed(PckEin, 2, u'.'), u'.', kept);
        // Ties round to even: 0.502 is kept as 0.50 and becomes 0, 1.5 becomes 2 and 2.5 also
        // becomes 2.
        pieces = RoundTiesEven(kept);
    }
    return FirstDefect(
        {RangeDefect(QStringLiteral("Die Paketeinheit (PckEinheit)"), pieces, kPackageUnitRange,
                     QStringLiteral("Stück")),
         RangeDefect(QStringLiteral("Der Preis (Preis)"), Preis[0], kPriceRange),
         RangeDefect(QStringLiteral("Der zweite Preis (Preis2)"), Preis[1], kPriceRange),
         RangeDefect(QStringLiteral("Der dritte Preis (Preis3)"), Preis[2], kPriceRange),
         RangeDefect(QStringLiteral("Die Preisart (Preisart)"), PreisArt, kPriceKindRange),
         RangeDefect(QStringLiteral("Der Bildindex (ArtikelImageIndex)"), ImageIndex,
                     kImageIndexRange),
         RangeDefect(QStringLiteral("Der Multiplikator (Multiplikator)"), Multiplikator,
                     kMultiplierRange)});
}

// Articles whose length and width are not used get the looser kUnusedDimensionRange; CommonDefect
// is listed first so its message comes before any dimension defect.
QString TProduct::Defect() const {
    const QString cm = QStringLiteral("cm");
    return FirstDefect(
        {CommonDefect(),
         RangeDefect(QStringLiteral("Die Länge (VLaenge)"), VLaenge, kUnusedDimensionRange, cm),
         RangeDefect(QStringLiteral("Die Breite (VBreite)"), VBreite, kUnusedDimensionRange, cm)});
}

QString TProduct::DimensionDefect() const {
    // Laying steps by the width and cutting by the length: either near 0 would never end.
    const QString cm = QStringLiteral("cm");
    return FirstDefect(
        {CommonDefect(),
         RangeDefect(QStringLiteral("Die Deckungslänge (VLaenge)"), VLaenge, kDimensionRange, cm),
         RangeDefect(QStringLiteral("Die Deckungsbreite (VBreite)"), VBreite, kDimensionRange,
                     cm)});
}

// Typ is set after creation, so ptLatte gives a TLeiste that carries ptLatte rather than the type
// the class starts with; a type with no class throws EInvalidProductType.
std::unique_ptr<TProduct> CreateProductOfType(std::int32_t typ) {
    const QString className = ProductClassOfType(typ);
    if (className.isEmpty()) throw EInvalidProductType();
    std::unique_ptr<TProduct> product = CreateProductOfClass(className);
    product->Typ = typ;
    return product;
}

// Names are compared exactly and must match the class names in the type table; an unknown name
// returns nullptr, which group reading turns into EReadError.
std::unique_ptr<TProduct> CreateProductOfClass(const QString& className) {
    if (className == u"TProduct") return std::make_unique<TProduct>();
    if (className == u"TPaneele") return std::make_unique<TPaneele>();
    if (className == u"TLeiste") return std::make_unique<TLeiste>();
    if (className == u"TKlammer") return std::make_unique<TKlammer>();
    if (className == u"TBalken") return std::make_unique<TBalken>();
    if (className == u"TModul") return std::make_unique<TModul>();
    return nullptr;
}
