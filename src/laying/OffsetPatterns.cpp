/*
 * Lays rows of boards for the offset generators: rows are strips of width W stacked along e_L, and
 * in each row boards of length L follow one another along e_S, with only the row's starting point
 * moving. TVersatzGen takes a row's shift from its row number modulo a short cycle. TRowShiftGen
 * takes it from the row's distance to the row at the laying start point, times a shift s that its
 * subclasses derive from a length or an angle. Both pass the same row loops to LayBoards, which
 * runs them once to count and once to lay, and clip rows and boards to the window with AlongL and
 * AlongS. A stored length or angle is read raw and then sent through its property setter by
 * CheckReadValues.
 */
#include "laying/OffsetPatterns.h"

#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "geometry/Vektors.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Batten generator IDs preferred by every offset generator, set in the TVersatzGen and
// TRowShiftGen constructors.
constexpr std::array<std::int32_t, 10> kOffsetLattenGenIDs = {1, 2, 3, 8, 10, 11};

// Rejects zero, negative, NaN and infinite board sizes, so the divisions by w and l in the row
// loops stay finite.
bool PositiveSize(double W, double L) {
    return W > 0 && L > 0 && std::isfinite(W) && std::isfinite(L);
}

// RoundTiesEven(value) as a loop bound.
std::int64_t R(double value) {
    // Ties round to even: R(4.5) is 4 and R(5.5) is 6; NaN gives 0 through LoopBound.
    return LoopBound(RoundTiesEven(value));
}

// Boards of one row along e_S. The row's corners lie at i * L - Phase from the frame origin;
// the range reaches from before the origin to well past the area's extent Extent, wherever
// the row's phase puts its boards.
struct TBoardRange {
    std::int64_t From, To;
};

TBoardRange BoardsOfRow(double Extent, double L, double Phase) {
    // With Extent 200, L 100 and Phase -50 (a row shifted by 50): From = -1 - R(1.4) = -2 and To =
    // R(2.4) = 2, so the corners run from -150 to 250.
    return {-1 - R((0.45 * Extent - Phase) / L), R((1.45 * Extent + Phase) / L)};
}

TPublishedProperty BooleanProperty(const QString& Name, bool& Field) {
    TPublishedProperty p;
    p.Name = Name;
    p.Kind = TPropertyKind::Boolean;
    p.Min = 0;
    p.Max = 1;
    p.Default = 0;
    // Getter and setter keep a reference to Field, so the property is only usable while the
    // field's owner lives; any nonzero value sets true.
    p.Get = [&Field] { return Field ? 1.0 : 0.0; };
    p.Set = [&Field](double v) { Field = v != 0; };
    return p;
}

} // namespace

// --- Offset family ----------------------------------------------------------------------------

TVersatzGen::TVersatzGen() {
    Name = QStringLiteral("Ohne Versatz");
    BitMapIndex = 2;
    PreferedLattenGenIDs = kOffsetLattenGenIDs;
    LattenGenID = 1;
}

std::unique_ptr<TPatternGeneratorBase> TVersatzGen::CreateNew() const {
    return std::make_unique<TVersatzGen>();
}

void TVersatzGen::Assign(const TPatternGeneratorBase& Source) {
    TPatternGenerator::Assign(Source);
    // The cast succeeds for every class of the offset family, whose step, mirror and alternation
    // are copied; any other source leaves them as they are.
    if (const auto* s = dynamic_cast<const TVersatzGen*>(&Source)) {
        Versatz = s->Versatz;
        fSpiegeln = s->fSpiegeln;
        fAlternierend = s->fAlternierend;
    }
}

bool TVersatzGen::Possible(const TProduct& Article) const {
    // On top of the base check for finite positive board sizes, parquet is never laid with these
    // offsets.
    return TPatternGenerator::Possible(Article) && Article.Typ != ptParkett;
}

int TVersatzGen::ShiftCycle() const {
    if (fAlternierend) return 2;
    // Versatz 1/3 gives 3 rows, 0.25 gives 4, and the default 1 gives 1, so every row stays
    // unshifted; a step of 0 makes 1/Versatz infinite and falls back to 1.
    const double steps = RoundTiesEven(1 / Versatz);
    return steps >= 1 && steps < 1e6 ? static_cast<int>(steps) : 1;
}

double TVersatzGen::PeriodeL() const {
    // With the alternation the shift repeats after 2 rows, not after 1 / Versatz rows: a third
    // offset stepping back by 3 rows would start the rows at the start point out of phase.
    return ShiftCycle() * W();
}

double TVersatzGen::PeriodeS() const {
    return L();
}

void TVersatzGen::CreatePattern(TShape& Shape, TGraphicObjectList& Layer) {
    const double w = W(), l = L();
    if (!PositiveSize(w, l)) {
        DeleteLayer(Layer);
        return;
    }
    const TVektor& lege = Shape.LegeVektor();
    const TVektor& sym = Shape.SymetrieVek();
    // Mirroring makes the step negative: with half offset and L 100, c is 50 or -50 cm.
    const double c = (fSpiegeln ? -Versatz : Versatz) * l;
    const int cycle = ShiftCycle();
    // Rows and boards needed for an extent measured from the frame origin; dy 200 and w 20 give j
    // = -5..14. dx and dy come from SetExtents.
    const std::int64_t jFrom = -1 - R(0.45 * dy / w), jTo = R(1.45 * dy / w);
    const std::int64_t iFrom = -1 - R(0.45 * dx / l), iTo = R(1.45 * dx / l);
    LayBoards(Shape, Layer, [&](TBoardSink& Boards) {
        // Row j covers [j·w, j·w + w] along e_L; AlongL drops rows the window cannot reach and
        // returns the range unchanged when no window is active.
        const TIndexRange rows = AlongL({jFrom, jTo}, 0, w, 0, w);
        for (std::int64_t j = rows.From; j <= rows.To; ++j) {
            // The shift follows from the row's number alone: rows left out change nothing.
            const double shift = double(j % cycle) * c; // remainder with the sign of j
            // The plain range, widened where a shifted row would otherwise stop short of the
            // area.
            const TBoardRange range = BoardsOfRow(dx, l, -shift);
            // AlongS clips the boards, whose corners lie at shift + i·l, to the window across the
            // rows.
            const TIndexRange boards =
                AlongS({std::min(iFrom, range.From), std::max(iTo, range.To)}, shift, l, 0, l);
            for (std::int64_t i = boards.From; i <= boards.To; ++i) {
                const double a = double(j) * w, b = shift + double(i) * l;
                // Corner at origin + a·e_L + b·e_S, length vector l·e_S, width vector w·e_L. In
                // the counting pass Add returns false once the count passes the limit, and this
                // return ends the pass so that LayBoards throws ETooManyBoards.
                if (!Boards.Add(lege.x + a * lege.rx + b * sym.rx,
                                lege.y + a * lege.ry + b * sym.ry, l * sym.rx, l * sym.ry,
                                w * lege.rx, w * lege.ry))
                    return;
            }
        }
    });
}

void TVersatzGen::ReadTail(TReader& Reader) {
    const bool spiegeln = Reader.ReadBoolean();
    // Older records end after fSpiegeln: whatever follows belongs to the next record.
    std::int64_t version = 0;
    if (!Reader.AtEnd()) {
        // Only an integer value counts as the version; a boolean or any other value is left unread
        // for the next record.
        const TValueType next = Reader.NextValue();
        if (next == TValueType::vaInt8 || next == TValueType::vaInt16 ||
            next == TValueType::vaInt32 || next == TValueType::vaInt64)
            version = Reader.ReadInt64();
    }
    // An integer other than 1 is consumed without reading a flag, and a record with no version
    // leaves the alternation off.
    const bool alternierend = version == 1 ? Reader.ReadBoolean() : false;
    fSpiegeln = spiegeln;
    fAlternierend = alternierend;
}

void TVersatzGen::WriteTail(TWriter& Writer) const {
    Writer.WriteBoolean(fSpiegeln);
    // Always the format with version 1, which ReadTail reads back with the alternation flag.
    Writer.WriteInteger(1);
    Writer.WriteBoolean(fAlternierend);
}

TPropertyList TVersatzGen::MirrorProperties() {
    // Both properties refer to this object's fields, so the list is only valid while the generator
    // lives.
    TPropertyList list{BooleanProperty(QStringLiteral("Spiegeln"), fSpiegeln),
                       BooleanProperty(QStringLiteral("Alternierend"), fAlternierend)};
    SortProperties(list);
    return list;
}

// THalbVersatzGen keeps the empty property list of TPatternGenerator, so its mirror and
// alternation flags are not offered for editing.
THalbVersatzGen::THalbVersatzGen() {
    Name = QStringLiteral("Halber Versatz");
    BitMapIndex = 3;
    Versatz = 0.5;
}

std::unique_ptr<TPatternGeneratorBase> THalbVersatzGen::CreateNew() const {
    return std::make_unique<THalbVersatzGen>();
}

TDrittelVersatzGen::TDrittelVersatzGen() {
    Name = QStringLiteral("Drittel Versatz");
    BitMapIndex = 4;
    // 1.0 / 3.0 rounds to a cycle of 3 in ShiftCycle.
    Versatz = 1.0 / 3.0;
}

std::unique_ptr<TPatternGeneratorBase> TDrittelVersatzGen::CreateNew() const {
    return std::make_unique<TDrittelVersatzGen>();
}

TPropertyList TDrittelVersatzGen::Properties() {
    return MirrorProperties();
}

TViertelVersatzGen::TViertelVersatzGen() {
    Name = QStringLiteral("Viertel Versatz");
    BitMapIndex = 5;
    Versatz = 0.25;
}

std::unique_ptr<TPatternGeneratorBase> TViertelVersatzGen::CreateNew() const {
    return std::make_unique<TViertelVersatzGen>();
}

TPropertyList TViertelVersatzGen::Properties() {
    return MirrorProperties();
}

// --- Length and angle offset ------------------------------------------------------------------

TRowShiftGen::TRowShiftGen() {
    PreferedLattenGenIDs = kOffsetLattenGenIDs;
    LattenGenID = 1;
}

bool TRowShiftGen::Possible(const TProduct& Article) const {
    // Only panels, with or without tongue, take these shifts.
    return TPatternGenerator::Possible(Article) &&
           (Article.Typ == ptPaneel || Article.Typ == ptPaneelFeder);
}

double TRowShiftGen::PeriodeL() const {
    return W();
}

double TRowShiftGen::PeriodeS() const {
    return L();
}

void TRowShiftGen::CreatePattern(TShape& Shape, TGraphicObjectList& Layer) {
    const double w = W(), l = L();
    if (!PositiveSize(w, l)) {
        DeleteLayer(Layer);
        return;
    }
    const TVektor& lege = Shape.LegeVektor();
    const TVektor& sym = Shape.SymetrieVek();
    const TVektor& start = Shape.VerlegeRichtung();
    double s = RowShift();
    // A NaN or infinite shift lays every row unshifted.
    if (!std::isfinite(s)) s = 0;
    // AdjustVektors moved the frame back by whole rows from the laying start point; the row
    // that begins there (0.05 before it) keeps the shift 0.
    const std::int64_t startRow =
        R(((start.x - lege.x) * lege.rx + (start.y - lege.y) * lege.ry - 0.05) / w);
    const std::int64_t jFrom = -1 - R(0.45 * dy / w), jTo = R(1.45 * dy / w);
    LayBoards(Shape, Layer, [&](TBoardSink& Boards) {
        const TIndexRange rows = AlongL({jFrom, jTo}, 0, w, 0, w);
        for (std::int64_t j = rows.From; j <= rows.To; ++j) {
            // Only the shift modulo L matters; reducing it keeps the boards of steep angles
            // near the area and the arithmetic exact for large row shifts. It follows from the
            // row's number alone: rows left out change nothing.
            const double phase = std::fmod(double(j - startRow) * s, l);
            // Corners lie at i·l - phase, so a positive phase moves the row's boards towards -e_S.
            const TBoardRange range = BoardsOfRow(dx, l, phase);
            const TIndexRange boards = AlongS({range.From, range.To}, -phase, l, 0, l);
            for (std::int64_t i = boards.From; i <= boards.To; ++i) {
                const double a = double(j) * w, b = double(i) * l - phase;
                // Same board geometry and same early end on too many boards as in
                // TVersatzGen::CreatePattern.
                if (!Boards.Add(lege.x + a * lege.rx + b * sym.rx,
                                lege.y + a * lege.ry + b * sym.ry, l * sym.rx, l * sym.ry,
                                w * lege.rx, w * lege.ry))
                    return;
            }
        }
    });
}

TLaengenVersatzGen::TLaengenVersatzGen() {
    Name = QStringLiteral("Längenversatz");
    BitMapIndex = 6;
}

std::unique_ptr<TPatternGeneratorBase> TLaengenVersatzGen::CreateNew() const {
    return std::make_unique<TLaengenVersatzGen>();
}

void TLaengenVersatzGen::Assign(const TPatternGeneratorBase& Source) {
    TPatternGenerator::Assign(Source);
    if (const auto* s = dynamic_cast<const TLaengenVersatzGen*>(&Source))
        fVersatzLaenge = s->fVersatzLaenge;
}

double TLaengenVersatzGen::MaxVersatzLaenge() const {
    // With L 100 the accepted lengths are 2 to 99 cm.
    return L() - 1;
}

double TLaengenVersatzGen::RowShift() const {
    return fVersatzLaenge;
}

TPropertyList TLaengenVersatzGen::Properties() {
    TPublishedProperty p;
    p.Name = QStringLiteral("Versatzlaenge");
    p.Kind = TPropertyKind::Real;
    p.Min = kMinVersatzLaenge;
    // Max comes from the board length at the time the list is built; the setter reads it again on
    // each call.
    p.Max = MaxVersatzLaenge();
    p.Default = 20;
    p.Get = [this] { return fVersatzLaenge; };
    p.Set = [this](double v) {
        // An unchanged value passes even outside the current range; FitValuesToArticle clamps such
        // a value to the range.
        if (v == fVersatzLaenge) return;
        const double max = MaxVersatzLaenge();
        // Negated range test, so that NaN, which fails every comparison, is rejected too.
        if (!(v >= kMinVersatzLaenge && v <= max))
            throw EPropertyError(
                LengthRangeMessage(QStringLiteral("Die Versatzlänge"), kMinVersatzLaenge, max));
        fVersatzLaenge = v;
    };
    return {p};
}

void TLaengenVersatzGen::ReadTail(TReader& Reader) {
    // Taken unchecked; CheckReadValues checks it.
    fVersatzLaenge = Reader.ReadRawDouble();
}

void TLaengenVersatzGen::WriteTail(TWriter& Writer) const {
    Writer.WriteRawDouble(fVersatzLaenge);
}

void TLaengenVersatzGen::CheckReadValues(TReader& Reader) {
    // ReadThroughSetter resets the field to the default 20 and sets the read value through the
    // setter above, so an out-of-range or NaN length leaves 20 and is noted on the reader.
    ReadThroughSetter(Reader, QStringLiteral("Versatzlaenge"), fVersatzLaenge);
}

TWinkelVersatzGen::TWinkelVersatzGen() {
    Name = QStringLiteral("Winkelversatz");
    BitMapIndex = 7;
}

std::unique_ptr<TPatternGeneratorBase> TWinkelVersatzGen::CreateNew() const {
    return std::make_unique<TWinkelVersatzGen>();
}

void TWinkelVersatzGen::Assign(const TPatternGeneratorBase& Source) {
    TPatternGenerator::Assign(Source);
    if (const auto* s = dynamic_cast<const TWinkelVersatzGen*>(&Source))
        fVersatzWinkel = s->fVersatzWinkel;
}

double TWinkelVersatzGen::RowShift() const {
    // Degrees to radians: 45° with W 20 gives about 20 cm, and -30° gives about -11.5 cm, the
    // joints leaning the other way.
    return std::tan(fVersatzWinkel * std::numbers::pi / 180) * W();
}

TPropertyList TWinkelVersatzGen::Properties() {
    TPublishedProperty p;
    p.Name = QStringLiteral("Versatzwinkel");
    p.Kind = TPropertyKind::Real;
    p.Min = -kMaxVersatzWinkel;
    p.Max = kMaxVersatzWinkel;
    p.Default = 45;
    p.Get = [this] { return fVersatzWinkel; };
    p.Set = [this](double v) {
        // As with the length, an unchanged value skips the range test.
        if (v == fVersatzWinkel) return;
        // Both limits excluded: at a right angle the row shift has no finite length.
        if (!(v > -kMaxVersatzWinkel && v < kMaxVersatzWinkel))
            throw EPropertyError(
                RangeMessage(QStringLiteral("Der Versatzwinkel"),
                             FormatGeneral(-kMaxVersatzWinkel, u',') + QStringLiteral("°"),
                             QStringLiteral("+") + FormatGeneral(kMaxVersatzWinkel, u',') +
                                 QStringLiteral("°")));
        fVersatzWinkel = v;
    };
    return {p};
}

void TWinkelVersatzGen::ReadTail(TReader& Reader) {
    fVersatzWinkel = Reader.ReadRawDouble();
}

void TWinkelVersatzGen::WriteTail(TWriter& Writer) const {
    Writer.WriteRawDouble(fVersatzWinkel);
}

void TWinkelVersatzGen::CheckReadValues(TReader& Reader) {
    // Same check on read as for the length, falling back to 45°.
    ReadThroughSetter(Reader, QStringLiteral("Versatzwinkel"), fVersatzWinkel);
}
