/*
 * Implements the base substructure layout and the registry of all layouts. A generator's
 * parameters are its batten article number and its maximum spacing. They come from a board article
 * through Init, from the property list through SetMaxLattenAbstand, or from a plan record through
 * ReadData, and each of these paths keeps the spacing within 1..200 cm. Update checks the article
 * against the catalogue. CreateLattenGeneratorPrototypes builds one prototype per layout in
 * identifier order and registers each class. LattenPrototype and LattenGeneratorOf then find
 * generators by identifier or by area.
 */
#include "substructure/LattenGeneratoren.h"

#include "catalogue/CatalogueContext.h"
#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"
#include "substructure/RailLayouts.h"
#include "substructure/StandardLayouts.h"

#include <cmath>

namespace {

// Both ends are inclusive, so 1 and 200 pass. NaN fails both comparisons, and 0.5, 200.1 and
// infinity fail one, so none of them pass.
bool AcceptedMaxLattenAbstand(double v) {
    return v >= TLattenGenerator::kMinMaxLattenAbstand &&
           v <= TLattenGenerator::kMaxMaxLattenAbstand;
}

} // namespace

EBattenLimit::EBattenLimit()
    : std::runtime_error(QStringLiteral("mehr als %1 Latten für eine Fläche")
                             .arg(kMaxBattensPerArea)
                             .toStdString()) {}

// Example: a Count of 200000 passes and 200001 throws.
void TLattenGenerator::CheckBattenCount(double Count) {
    // NaN counts as too many: it comes from a gap no division can fill.
    if (!(Count <= static_cast<double>(kMaxBattensPerArea))) throw EBattenLimit();
}

TLattenGenerator::TLattenGenerator() {
    Name = QStringLiteral("Keine Verlattung");
}

// For subclasses: the default spacing is both the starting value and the value that a refused
// stored spacing falls back to.
TLattenGenerator::TLattenGenerator(const QString& AName, std::int32_t ABitMapIndex,
                                   double ADefaultMaxLattenAbstand)
    : fMaxLattenAbstand(ADefaultMaxLattenAbstand),
      fDefaultMaxLattenAbstand(ADefaultMaxLattenAbstand) {
    Name = AName;
    BitMapIndex = ABitMapIndex;
}

TLattenGenerator::~TLattenGenerator() = default;

std::unique_ptr<TLattenGeneratorBase> TLattenGenerator::CreateNew() const {
    return std::make_unique<TLattenGenerator>();
}

std::unique_ptr<TLattenGenerator> TLattenGenerator::Clone() const {
    // CreateNew of a substructure generator makes one of its own class.
    return std::unique_ptr<TLattenGenerator>(
        static_cast<TLattenGenerator*>(TLattenGeneratorBase::Clone().release()));
}

// The base part is copied for any source, but the substructure fields only when Source is a
// TLattenGenerator; otherwise the current ones stay. Generation-only state (LattenAbstand,
// UKVektorList, the helper frame) is not copied.
void TLattenGenerator::Assign(const TLattenGeneratorBase& Source) {
    TLattenGeneratorBase::Assign(Source);
    const auto* s = dynamic_cast<const TLattenGenerator*>(&Source);
    if (s == nullptr) return;
    LattenArtNr = s->LattenArtNr;
    fMaxLattenAbstand = s->fMaxLattenAbstand;
    VerlattVekL.Assign(s->VerlattVekL);
    VerlattVekS.Assign(s->VerlattVekS);
}

// --- Records ----------------------------------------------------------------------------------

TLattenGenerator::TBaseRecord TLattenGenerator::ReadBaseRecord(TReader& Reader) const {
    Reader.ReadInteger(); // record version, always 0
    TBaseRecord record;
    record.LattenArtNr = Reader.ReadString();
    record.MaxLattenAbstand = Reader.ReadRawDouble();
    return record;
}

// ReadData reads the whole record before this runs, so nothing is stored from a record that could
// not be read.
void TLattenGenerator::ApplyBaseRecord(const TBaseRecord& Record, TReader& Reader) {
    LattenArtNr.SetText(Record.LattenArtNr);
    // Stored values bypass the setter; a NaN would never end the division of a gap.
    if (AcceptedMaxLattenAbstand(Record.MaxLattenAbstand)) {
        fMaxLattenAbstand = Record.MaxLattenAbstand;
    } else {
        // Example: a stored 0.5 becomes fDefaultMaxLattenAbstand, which is 60 unless a subclass
        // passed another, and the reader notes A_MaxLattenAbstand as replaced.
        fMaxLattenAbstand = fDefaultMaxLattenAbstand;
        Reader.NoteReplacedValue(QStringLiteral("A_MaxLattenAbstand"));
    }
}

void TLattenGenerator::ReadData(TReader& Reader) {
    ApplyBaseRecord(ReadBaseRecord(Reader), Reader);
}

// The field order must match ReadBaseRecord: version 0, article text, raw spacing.
void TLattenGenerator::WriteData(TWriter& Writer) const {
    Writer.WriteInteger(0);
    Writer.WriteString(LattenArtNr.Text());
    Writer.WriteRawDouble(fMaxLattenAbstand);
}

// --- Parameters -------------------------------------------------------------------------------

void TLattenGenerator::Init(const TPaneele& Paneel) {
    LattenArtNr.SetText(Paneel.LattenNr.Text());
    // A board spacing such as 250 or 0 is ignored and the current spacing stays, but the article
    // number is always taken.
    if (AcceptedMaxLattenAbstand(Paneel.Lattenabstand)) fMaxLattenAbstand = Paneel.Lattenabstand;
}

void TLattenGenerator::SetMaxLattenAbstand(double Value) {
    // An equal value returns before the range check. NaN never compares equal, so it reaches the
    // check and throws.
    if (Value == fMaxLattenAbstand) return;
    if (!AcceptedMaxLattenAbstand(Value))
        throw EPropertyError(
            RangeMessage(QStringLiteral("Der maximale Lattenabstand"),
                         FormatGeneral(kMinMaxLattenAbstand, u',') + QStringLiteral(" cm"),
                         FormatGeneral(kMaxMaxLattenAbstand, u',') + QStringLiteral(" cm")));
    fMaxLattenAbstand = Value;
}

// Both lambdas capture this, so the list works only while this generator lives. Set goes through
// SetMaxLattenAbstand and so keeps its range check.
TPropertyList TLattenGenerator::Properties() {
    TPublishedProperty spacing;
    spacing.Name = QStringLiteral("A_MaxLattenAbstand");
    spacing.Kind = TPropertyKind::Real;
    spacing.Min = kMinMaxLattenAbstand;
    spacing.Max = kMaxMaxLattenAbstand;
    spacing.Default = fDefaultMaxLattenAbstand;
    spacing.Get = [this] { return fMaxLattenAbstand; };
    spacing.Set = [this](double v) { SetMaxLattenAbstand(v); };
    return {spacing};
}

// The article is looked up by its text in the context's catalogue. A missing article and one whose
// type is not ptLatte each show their own error and answer false.
bool TLattenGenerator::Update(const TCatalogueContext& Context) {
    const QString nr = LattenArtNr.Text();
    const TProduct* product = Context.FindProduct(nr);
    if (product == nullptr) {
        Context.Messages().ShowError(QStringLiteral("Artikel Nr.:") + nr +
                                     QStringLiteral(" nicht gefunden."));
        return false;
    }
    if (product->Typ != ptLatte) {
        Context.Messages().ShowError(
            QStringLiteral("Artikel Nr.:") + nr +
            QStringLiteral(" ist keine Leiste. Unterkonstruktion nicht möglich"));
        return false;
    }
    return true;
}

// --- Prototypes -------------------------------------------------------------------------------

namespace {

template <class T>
std::unique_ptr<TLattenGeneratorBase> Make() {
    return std::make_unique<T>();
}

// The 80 mm rail: the class of layout 10 under its own name and identifier.
std::unique_ptr<TLattenGeneratorBase> MakeAlurail80() {
    return std::make_unique<TLattenGeneratorAlurail2020>(TLattenGeneratorAlurail2020::kID80);
}

// The layouts in identifier order; 8, 10 and 11 are the rail-system layouts.
constexpr TLattenGeneratorFactory kLayouts[] = {
    &Make<TLattenGenerator>,
    &Make<TLattenGeneratorLaengs>,
    &Make<TLattenGeneratorLaengsStirn>,
    &Make<TLattenGeneratorLaengsStirnDoppelt>,
    &Make<TLattenGeneratorQuer>,
    &Make<TLattenGeneratorQuerStirn>,
    &Make<TLattenGeneratorLaengsStirnPlusHalb>,
    &Make<TLattenGeneratorLaengsStirnDoppeltPlusHalb>,
    &Make<TLattenGeneratorAlurail>,
    &Make<TLattenGeneratorLaengsStirnNurOhneRand>,
    &Make<TLattenGeneratorAlurail2020>,
    &MakeAlurail80,
};

} // namespace

// A position in the list equals the layout identifier, so the order of kLayouts fixes the
// identifiers.
TLattenGeneratorList CreateLattenGeneratorPrototypes() {
    TLattenGeneratorList list;
    for (const TLattenGeneratorFactory make : kLayouts) {
        if (make == nullptr) {
            list.emplace_back();
            continue;
        }
        std::unique_ptr<TLattenGeneratorBase> prototype = make();
        RegisterLattenGeneratorClass(prototype->ClassName(), make);
        list.emplace_back(static_cast<TLattenGenerator*>(prototype.release()));
    }
    return list;
}

// Answers null for a negative or too large identifier and for an empty slot; for example, with
// twelve entries, ID 12 gives null.
TLattenGenerator* LattenPrototype(const TLattenGeneratorList& List, std::int32_t ID) {
    if (ID < 0 || ID >= static_cast<std::int32_t>(List.size())) return nullptr;
    return List[static_cast<size_t>(ID)].get();
}

// Null when the area has no generator, or has one that is not a TLattenGenerator.
TLattenGenerator* LattenGeneratorOf(const TShape& Shape) {
    return dynamic_cast<TLattenGenerator*>(Shape.LattenGenerator());
}
