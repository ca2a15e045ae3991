/*
 * Converts amounts to whole cents and adds them with clamping, formats cents, and derives the
 * offer totals with each part rounded separately.
 */
#include "offer/Money.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TCents ToCents(double Amount) {
    if (!std::isfinite(Amount)) return 0;
    // A few units of the last place beyond the half, so that binary representation does not
    // turn a decimal half down.
    const double cents = Amount * 100;
    // The nudge grows with the amount and has a floor of 1e-12 near zero. It takes the amount's
    // sign, so negative halves round away from zero too.
    const double hair = std::fabs(cents) * 1e-14 + 1e-12;
    const double limit = static_cast<double>(kMaxCents);
    return static_cast<TCents>(
        std::llround(std::clamp(cents + std::copysign(hair, cents), -limit, limit)));
}

TCents AddCents(TCents A, TCents B) {
    // Clamping both operands first keeps the raw sum within 2·10^17, far inside the 64-bit range.
    return std::clamp(std::clamp(A, -kMaxCents, kMaxCents) + std::clamp(B, -kMaxCents, kMaxCents),
                      -kMaxCents, kMaxCents);
}

QString FormatCents(TCents Cents, QChar Separator) {
    // The sign is taken off here and printed once: -5 cents gives "-0,05".
    const TCents whole = std::llabs(Cents) / 100, part = std::llabs(Cents) % 100;
    return QStringLiteral("%1%2%3%4")
        .arg(Cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(Separator)
        .arg(part, 2, 10, QLatin1Char('0'));
}

TOfferTotals OfferTotals(TCents Netto, int RabattPercent, double TaxRate) {
    TOfferTotals t;
    t.Netto = Netto;
    const int percent = std::clamp(RabattPercent, 0, 100);
    // Example: net 10000 cents at 10 % gives 10.00, that is 1000 cents; the sum is 9000, and at 19
    // % the tax is 1710 cents.
    t.Rabatt = ToCents(Netto / 100.0 * percent / 100.0);
    t.Summe = Netto - t.Rabatt;
    t.MwSt = ToCents(t.Summe / 100.0 * TaxRate / 100.0);
    t.Brutto = t.Summe + t.MwSt;
    return t;
}
