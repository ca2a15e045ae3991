#pragma once
// The values an article may hold when it comes from a catalogue file. The bounds lie far
// beyond what the editing dialogs allow or a dealer sells; they keep out only what a damaged
// or mistyped file holds: numbers that are not finite, boards a micrometre wide or kilometres
// long that would stall laying, negative or astronomic prices that would overflow the offer.

#include <QString>

#include <initializer_list>

struct TValueRange {
    double Min;
    double Max;
    // False for NaN.
    constexpr bool Contains(double value) const { return value >= Min && value <= Max; }
};

// Lengths and widths of boards, strips, battens and beams, their calculation lengths and
// widths and the length limits of beams, in cm: a millimetre to 100 m.
inline constexpr TValueRange kDimensionRange{0.1, 10000};
// The length and width other articles carry without using them (modules hold 0).
inline constexpr TValueRange kUnusedDimensionRange{0, 10000};
// The largest batten spacing under a board or beam, in cm; 0 gives none.
inline constexpr TValueRange kBattenSpacingRange{0, 10000};
// Pieces per package, counted rounded to whole pieces.
inline constexpr TValueRange kPackageUnitRange{1, 100000};
// Each of the three prices, in the currency unit.
inline constexpr TValueRange kPriceRange{0, 10000000};
// Per m², per m, per piece, per package.
inline constexpr TValueRange kPriceKindRange{0, 3};
// Clips per batten crossing, or the quantity of an other article's optional article.
inline constexpr TValueRange kMultiplierRange{0, 100};
// Entry of the product picture list.
inline constexpr TValueRange kImageIndexRange{0, 1000000};

// Empty when `range` holds `value`, else what is wrong, as the program words it:
// "Die Deckungsbreite (VBreite) muß zwischen 0,1 cm und 10000 cm liegen, nicht 0,0001 cm."
// `unit` follows every number when it is not empty.
QString RangeDefect(const QString& subject, double value, const TValueRange& range,
                    const QString& unit = QString());
// The first of the defects that is not empty; empty when all are.
QString FirstDefect(std::initializer_list<QString> defects);
