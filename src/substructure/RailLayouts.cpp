/*
 * Implements the two generations of aluminium rail substructure generators: how their settings are
 * checked, published as properties, copied between generators, and written to and read back from
 * records. Setters go through SetChecked, which throws on values out of range. Readers go through
 * Accepted, which swaps a bad stored value for the default and notes the property name. Each
 * ReadData reads the whole record into locals first, then calls ApplyBaseRecord and assigns the
 * fields, so a read that throws leaves the generator unchanged. WriteData writes the same order
 * that ReadData expects, starting with the current version number.
 */
#include "substructure/RailLayouts.h"

#include "catalogue/Products.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

#include <cmath>

namespace {

// A stored value inside the setter's range, else the built-in one (noted in the reader):
// records bypass the setters, and a NaN or a huge value would never end the division of a gap.
double Accepted(TReader& Reader, const char* Name, double Value, double Min, double Max,
                double Default) {
    // Bounds are inclusive and NaN or infinity always fails, e.g. Accepted(..., 150, 10, 150, 39)
    // returns 150, while 151 returns the default 39.
    if (std::isfinite(Value) && Value >= Min && Value <= Max) return Value;
    // The noted name is the published property name, so the message points at the same setting the
    // user sees.
    Reader.NoteReplacedValue(QString::fromLatin1(Name));
    return Default;
}

// The setters' rule: the same value changes nothing, a value in range (bounds included) is
// stored, anything else raises the message and keeps the field.
void SetChecked(double& Field, double Value, double Min, double Max, const QString& Message) {
    // An equal value returns before the range check, so setting the current value again never
    // throws; NaN never compares equal and falls through to the check.
    if (Value == Field) return;
    // The negated form makes NaN fail the test as well, where a plain "Value < Min || Value > Max"
    // would let it through.
    if (!(std::isfinite(Value) && Value >= Min && Value <= Max)) throw EPropertyError(Message);
    Field = Value;
}

// Get captures the field by reference, so the property list must not outlive the generator it was
// built from.
TPublishedProperty RealProperty(const QString& Name, double Min, double Max, double Default,
                                double& Field, std::function<void(double)> Set) {
    TPublishedProperty p;
    p.Name = Name;
    p.Kind = TPropertyKind::Real;
    p.Min = Min;
    p.Max = Max;
    p.Default = Default;
    p.Get = [&Field] { return Field; };
    p.Set = std::move(Set);
    return p;
}

// Article numbers have no range and no message: text goes straight to the field's SetText.
TPublishedProperty ArticleProperty(const QString& Name, TShortText<25>& Field) {
    TPublishedProperty p;
    p.Name = Name;
    p.Kind = TPropertyKind::Text;
    p.GetText = [&Field] { return Field.Text(); };
    p.SetText = [&Field](const QString& Text) { Field.SetText(Text); };
    return p;
}

// Records written before the version existed start with the first raw double.
std::int32_t ReadGuardedVersion(TReader& Reader) {
    // Only an 8-, 16- or 32-bit integer counts as a version; anything else gives version 0, so
    // every later version test takes its older branch.
    const TValueType next = Reader.NextValue();
    if (next != TValueType::vaInt8 && next != TValueType::vaInt16 && next != TValueType::vaInt32)
        return 0;
    return Reader.ReadInteger();
}

// The flag is one raw byte, and any non-zero byte reads as true.
bool ReadRawFlag(TReader& Reader) {
    char flag = 0;
    Reader.Read(&flag, 1);
    return flag != 0;
}

void WriteRawFlag(TWriter& Writer, bool Flag) {
    // Always writes 1 or 0, which ReadRawFlag reads back unchanged.
    const char flag = Flag ? 1 : 0;
    Writer.Write(&flag, 1);
}

// One message serves both generations, since SetMaxLattenAbstandSpecial lives in the shared base.
const QString kSpecialMessage =
    QStringLiteral("Der maximale Lattenabstand muß zwischen 10 cm und 150 cm liegen");

} // namespace

QString AlurailName(std::int32_t ID) {
    // Unknown identifiers give an empty name; SetIdentity only ever passes 10 or 11.
    switch (ID) {
    case TLattenGeneratorAlurail::kID:
        return QStringLiteral("Alurail Unterkonstruktion.");
    case TLattenGeneratorAlurail2020::kID35:
        return QStringLiteral("Alurail Alu-UK neu, 35er Höhe");
    case TLattenGeneratorAlurail2020::kID80:
        return QStringLiteral("Alurail Alu-UK neu, 80er Höhe");
    default:
        return QString();
    }
}

// --- Both generations -------------------------------------------------------------------------

TRailLattenGenerator::~TRailLattenGenerator() = default;

double TRailLattenGenerator::RailWidth() const {
    // A null Catalogue or a missing article gives no product, so the width falls back to
    // kDefaultRailWidth (4).
    const TProduct* rail = Catalogue ? Catalogue->FindProduct(LattenArtNr.Text()) : nullptr;
    // A width of zero or less is treated as missing, e.g. VBreite 0 gives 4.
    return rail && rail->VBreite > 0 ? rail->VBreite : kDefaultRailWidth;
}

void TRailLattenGenerator::SetMaxLattenAbstandSpecial(double Value) {
    // Range is 10 to 150 cm, matching Accepted on read and the published property.
    SetChecked(fMaxLattenAbstandSpecial, Value, 10, 150, kSpecialMessage);
}

// --- Layout 8 ---------------------------------------------------------------------------------

TLattenGeneratorAlurail::TLattenGeneratorAlurail()
    : TRailLattenGenerator(AlurailName(kID), kID, 55) {}

std::unique_ptr<TLattenGeneratorBase> TLattenGeneratorAlurail::CreateNew() const {
    // Returns a fresh generator with default settings, not a copy; Assign copies the settings.
    return std::make_unique<TLattenGeneratorAlurail>();
}

void TLattenGeneratorAlurail::Assign(const TLattenGeneratorBase& Source) {
    TLattenGenerator::Assign(Source);
    // Own fields are copied only from the same class; from any other generator only the base
    // settings carry over.
    if (const auto* s = dynamic_cast<const TLattenGeneratorAlurail*>(&Source)) {
        fMaxLattenAbstandSpecial = s->fMaxLattenAbstandSpecial;
        fLattenAbstandRand = s->fLattenAbstandRand;
        fMitRahmenundQuerriegel = s->fMitRahmenundQuerriegel;
        fMaxAbstandQuerriegel = s->fMaxAbstandQuerriegel;
    }
}

void TLattenGeneratorAlurail::ReadData(TReader& Reader) {
    const TBaseRecord base = ReadBaseRecord(Reader);
    const std::int32_t version = ReadGuardedVersion(Reader);
    const double special = Reader.ReadRawDouble();
    const double rand = Reader.ReadRawDouble();
    const bool frame = ReadRawFlag(Reader);
    // Records before version 1 keep the generator's current crossbar spacing, which Accepted still
    // checks below.
    const double crossbars = version >= 1 ? Reader.ReadFloat() : fMaxAbstandQuerriegel;
    // The base record is applied only after every read of this record has succeeded.
    ApplyBaseRecord(base, Reader);
    // The defaults 39, 7 and 300 are the same as the published property defaults.
    fMaxLattenAbstandSpecial = Accepted(Reader, "C_MaxLattenAbstandSpecial", special, 10, 150, 39);
    fLattenAbstandRand = Accepted(Reader, "D_LattenAbstandRand", rand, 3, 10, 7);
    fMitRahmenundQuerriegel = frame;
    fMaxAbstandQuerriegel =
        Accepted(Reader, "F_MitRahmenundQuerriegelMaxAbstand", crossbars, 100, 400, 300);
}

void TLattenGeneratorAlurail::WriteData(TWriter& Writer) const {
    TLattenGenerator::WriteData(Writer);
    // Always version 1, so ReadData always finds the crossbar spacing after the flag.
    Writer.WriteInteger(1);
    Writer.WriteRawDouble(fMaxLattenAbstandSpecial);
    Writer.WriteRawDouble(fLattenAbstandRand);
    WriteRawFlag(Writer, fMitRahmenundQuerriegel);
    // WriteDouble here is read back by ReadFloat, but only when the version is 1 or more.
    Writer.WriteDouble(fMaxAbstandQuerriegel);
}

void TLattenGeneratorAlurail::SetLattenAbstandRand(double Value) {
    // Range is 3 to 10 cm, inclusive.
    SetChecked(
        fLattenAbstandRand, Value, 3, 10,
        QStringLiteral("Der maximale Lattenabstand zu Mitte muß zwischen 3 cm und 10 cm liegen"));
}

void TLattenGeneratorAlurail::SetMaxQuerriegelAbstand(double Value) {
    // Range is 100 to 400 cm, the same as Accepted uses on read.
    SetChecked(fMaxAbstandQuerriegel, Value, 100, 400,
               QStringLiteral("Der maximale Abstand der Querriegel muß zwischen 100 cm und "
                              "400 cm liegen."));
}

TPropertyList TLattenGeneratorAlurail::Properties() {
    TPropertyList list = TLattenGenerator::Properties();
    list.push_back(RealProperty(QStringLiteral("C_MaxLattenAbstandSpecial"), 10, 150, 39,
                                fMaxLattenAbstandSpecial,
                                [this](double v) { SetMaxLattenAbstandSpecial(v); }));
    list.push_back(RealProperty(QStringLiteral("D_LattenAbstandRand"), 3, 10, 7, fLattenAbstandRand,
                                [this](double v) { SetLattenAbstandRand(v); }));
    // The boolean property is built by hand with no setter check: any non-zero value sets the
    // flag.
    TPublishedProperty frame;
    frame.Name = QStringLiteral("E_MitRahmenundQuerriegel");
    frame.Kind = TPropertyKind::Boolean;
    frame.Max = 1;
    frame.Get = [this] { return fMitRahmenundQuerriegel ? 1.0 : 0.0; };
    frame.Set = [this](double v) { fMitRahmenundQuerriegel = v != 0; };
    list.push_back(frame);
    list.push_back(RealProperty(QStringLiteral("F_MitRahmenundQuerriegelMaxAbstand"), 100, 400, 300,
                                fMaxAbstandQuerriegel,
                                [this](double v) { SetMaxQuerriegelAbstand(v); }));
    // The base properties and the layout's own are sorted together into one list.
    SortProperties(list);
    return list;
}

// --- Layouts 10 and 11 ------------------------------------------------------------------------

TLattenGeneratorAlurail2020::TLattenGeneratorAlurail2020(std::int32_t ID)
    : TRailLattenGenerator(AlurailName(kID35), kID35, 55) {
    // This generation always uses crossbars; ReadData forces the flag back to true as well.
    fMitRahmenundQuerriegel = true;
    SetIdentity(ID);
}

void TLattenGeneratorAlurail2020::SetIdentity(std::int32_t ID) {
    // Other identifiers are ignored, e.g. ID 7 leaves the 35 mm identity from the constructor,
    // while ID 11 gives BitMapIndex 11 and the 80 mm name.
    if (ID != kID35 && ID != kID80) return;
    BitMapIndex = ID;
    Name = AlurailName(ID);
}

std::unique_ptr<TLattenGeneratorBase> TLattenGeneratorAlurail2020::CreateNew() const {
    // Passing BitMapIndex keeps the rail height, so a generator of layout 11 creates 80 mm
    // generators.
    return std::make_unique<TLattenGeneratorAlurail2020>(BitMapIndex);
}

void TLattenGeneratorAlurail2020::Assign(const TLattenGeneratorBase& Source) {
    TLattenGenerator::Assign(Source);
    // All ten own fields are copied only from the same class.
    if (const auto* s = dynamic_cast<const TLattenGeneratorAlurail2020*>(&Source)) {
        fMaxLattenAbstandSpecial = s->fMaxLattenAbstandSpecial;
        fLattenAbstandRand = s->fLattenAbstandRand;
        fQuerriegelAbstandRand = s->fQuerriegelAbstandRand;
        fMitRahmenundQuerriegel = s->fMitRahmenundQuerriegel;
        fAbstandQuerriegel = s->fAbstandQuerriegel;
        fQuerriegelMinAbstand = s->fQuerriegelMinAbstand;
        fQuerriegelLaenge = s->fQuerriegelLaenge;
        fRahmenUKNr = s->fRahmenUKNr;
        fQuerriegelNr = s->fQuerriegelNr;
        fDielenstossNr = s->fDielenstossNr;
    }
}

void TLattenGeneratorAlurail2020::ReadData(TReader& Reader) {
    const TBaseRecord base = ReadBaseRecord(Reader);
    const std::int32_t version = ReadGuardedVersion(Reader);
    const double special = Reader.ReadRawDouble();
    const double rand = Reader.ReadRawDouble();
    // The flag is read only to move past it; its stored value is ignored.
    ReadRawFlag(Reader); // always set: crossbars are part of the system
    const QString frameNr = Reader.ReadString();
    const QString crossbarNr = Reader.ReadString();
    const QString jointNr = Reader.ReadString();
    // The crossbar spacing is present in every version of the record.
    const double spacing = Reader.ReadFloat();
    // Records before version 2 keep the current length and minimum distance, which Accepted still
    // checks.
    double length = fQuerriegelLaenge, minimum = fQuerriegelMinAbstand;
    if (version >= 2) {
        length = Reader.ReadFloat();
        minimum = Reader.ReadFloat();
    }
    const double crossbarRand = version >= 3 ? Reader.ReadFloat() : fQuerriegelAbstandRand;
    // Older records name no rail: a generator keeps its own (prototype 11 of an older
    // "UKprev.bin" stays the 80 mm rail; a generator made for a plan is the 35 mm one).
    const std::int32_t id = version >= 4 ? Reader.ReadInteger() : BitMapIndex;
    // Only these two rails are written; any other identifier is a damaged record.
    if (id != kID35 && id != kID80) throw EReadError("Unbekannte Schienenhöhe der Alurail-UK");
    // The identifier was checked above, so an unknown rail height throws before any field changes.
    ApplyBaseRecord(base, Reader);
    fMaxLattenAbstandSpecial = Accepted(Reader, "C_MaxLattenAbstandSpecial", special, 10, 150, 39);
    fLattenAbstandRand = Accepted(Reader, "D_LattenAbstandRand", rand, 3, 10, 7);
    fMitRahmenundQuerriegel = true;
    fRahmenUKNr.SetText(frameNr);
    fQuerriegelNr.SetText(crossbarNr);
    fDielenstossNr.SetText(jointNr);
    // The defaults 182, 173.2, 20 and 5 match the published property defaults.
    fAbstandQuerriegel =
        Accepted(Reader, "F_MitRahmenundQuerriegelAbstand", spacing, 100, 400, 182);
    fQuerriegelLaenge = Accepted(Reader, "H_QuerriegelLaenge", length, 100, 400, 173.2);
    fQuerriegelMinAbstand = Accepted(Reader, "G_QuerriegelMinAbstand", minimum, 10, 100, 20);
    fQuerriegelAbstandRand = Accepted(Reader, "E_QuerriegelAbstandRand", crossbarRand, 3, 10, 5);
    // Runs last, so BitMapIndex and Name follow the record's rail height.
    SetIdentity(id);
}

void TLattenGeneratorAlurail2020::WriteData(TWriter& Writer) const {
    TLattenGenerator::WriteData(Writer);
    // Always version 4: every optional field below is written, and the identifier comes last.
    Writer.WriteInteger(4);
    Writer.WriteRawDouble(fMaxLattenAbstandSpecial);
    Writer.WriteRawDouble(fLattenAbstandRand);
    // The flag is still written, even though ReadData ignores it, so the record layout stays as
    // the reader expects.
    WriteRawFlag(Writer, fMitRahmenundQuerriegel);
    Writer.WriteString(fRahmenUKNr.Text());
    Writer.WriteString(fQuerriegelNr.Text());
    Writer.WriteString(fDielenstossNr.Text());
    Writer.WriteDouble(fAbstandQuerriegel);
    Writer.WriteDouble(fQuerriegelLaenge);
    Writer.WriteDouble(fQuerriegelMinAbstand);
    Writer.WriteDouble(fQuerriegelAbstandRand);
    // BitMapIndex is the layout identifier (10 or 11) that ReadData checks and passes to
    // SetIdentity.
    Writer.WriteInteger(BitMapIndex);
}

void TLattenGeneratorAlurail2020::SetLattenAbstandRand(double Value) {
    SetChecked(
        fLattenAbstandRand, Value, 3, 10,
        QStringLiteral("Der maximale Lattenabstand zum Rand muß zwischen 3 cm und 10 cm liegen"));
}

void TLattenGeneratorAlurail2020::SetQuerriegelAbstandRand(double Value) {
    // Range is 3 to 10 cm, inclusive.
    SetChecked(fQuerriegelAbstandRand, Value, 3, 10,
               QStringLiteral("Der maximale Abstand des Querreigel zum Rand muß zwischen 3 cm "
                              "und 10 cm liegen"));
}

void TLattenGeneratorAlurail2020::SetQuerriegelAbstand(double Value) {
    // Range is 100 to 400 cm; on read, an out-of-range value becomes 182.
    SetChecked(fAbstandQuerriegel, Value, 100, 400,
               QStringLiteral("Der Abstand der Querriegel muß zwischen 100 cm und 400 cm liegen."));
}

void TLattenGeneratorAlurail2020::SetQuerriegelMinAbstand(double Value) {
    // Range is 10 to 100 cm; on read, an out-of-range value becomes 20.
    SetChecked(fQuerriegelMinAbstand, Value, 10, 100,
               QStringLiteral("Der Mindestabstand der Querriegel muß zwischen 10 cm und 100 cm "
                              "liegen."));
}

void TLattenGeneratorAlurail2020::SetQuerriegelLaenge(double Value) {
    // Range is 100 to 400 cm; on read, an out-of-range value becomes 173.2.
    SetChecked(fQuerriegelLaenge, Value, 100, 400,
               QStringLiteral("Die Länge der Querriegel muß zwischen 100 cm und 400 cm liegen."));
}

TPropertyList TLattenGeneratorAlurail2020::Properties() {
    TPropertyList list = TLattenGenerator::Properties();
    list.push_back(RealProperty(QStringLiteral("C_MaxLattenAbstandSpecial"), 10, 150, 39,
                                fMaxLattenAbstandSpecial,
                                [this](double v) { SetMaxLattenAbstandSpecial(v); }));
    list.push_back(RealProperty(QStringLiteral("D_LattenAbstandRand"), 3, 10, 7, fLattenAbstandRand,
                                [this](double v) { SetLattenAbstandRand(v); }));
    list.push_back(RealProperty(QStringLiteral("E_QuerriegelAbstandRand"), 3, 10, 5,
                                fQuerriegelAbstandRand,
                                [this](double v) { SetQuerriegelAbstandRand(v); }));
    list.push_back(RealProperty(QStringLiteral("F_MitRahmenundQuerriegelAbstand"), 100, 400, 182,
                                fAbstandQuerriegel, [this](double v) { SetQuerriegelAbstand(v); }));
    list.push_back(RealProperty(QStringLiteral("G_QuerriegelMinAbstand"), 10, 100, 20,
                                fQuerriegelMinAbstand,
                                [this](double v) { SetQuerriegelMinAbstand(v); }));
    list.push_back(RealProperty(QStringLiteral("H_QuerriegelLaenge"), 100, 400, 173.2,
                                fQuerriegelLaenge, [this](double v) { SetQuerriegelLaenge(v); }));
    // The three article properties are text without a range, each bound by reference to its field.
    list.push_back(ArticleProperty(QStringLiteral("I_DielenstossNr"), fDielenstossNr));
    list.push_back(ArticleProperty(QStringLiteral("J_RahmenUKNr"), fRahmenUKNr));
    list.push_back(ArticleProperty(QStringLiteral("K_QuerriegelNr"), fQuerriegelNr));
    SortProperties(list);
    return list;
}
