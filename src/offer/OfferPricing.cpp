/*
 * Prices offer lines and parses and formats the numbers shown in offer cells. Article lines are
 * priced from catalogue data and a package count, free lines from a quantity and a unit price.
 * PriceArticleLine chooses its formula from the article's kind (clip, board, strip or other) and
 * from PreisArt 0 to 3. It fills both the display texts and the numeric values, with the price in
 * cents.
 */
#include "offer/OfferPricing.h"

#include "catalogue/Klammern.h"
#include "catalogue/Leisten.h"
#include "catalogue/Paneele.h"
#include "cutting/CutOptimization.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

TPricedLine PriceArticleLine(const TProduct& Article, const QString& GroupName,
                             std::int64_t Packages, int Currency, const QString& CurrencyName,
                             QChar Separator) {
    const auto F = [&](double x, int d) { return FormatFixed(x, d, Separator); };
    const auto* board = dynamic_cast<const TPaneele*>(&Article);
    const auto* strip = dynamic_cast<const TLeiste*>(&Article);
    const bool clip = dynamic_cast<const TKlammer*>(&Article) != nullptr;
    TPricedLine line;
    QString dimension;
    // Sizes are multiplied by 10 for the mm label, so stored lengths and widths are in
    // centimetres; a board of 250 by 20 shows as 2500x200mm.
    if (board)
        dimension = F(board->PreisLaenge * 10, 0) + u'x' + F(board->PreisBreite * 10, 0) +
                    QStringLiteral("mm");
    else if (strip)
        dimension = F(Article.VLaenge * 10, 0) + QStringLiteral("mm");
    line.Bezeichnung = GroupName + u' ' + Article.Name.Text() + u' ' + dimension;

    // The clamped currency picks one of the three stored prices.
    const double price = Article.Preis[static_cast<size_t>(std::clamp(Currency, 0, 2))];
    const double packages = static_cast<double>(Packages);
    // Boards and strips are cut from packages of whole pieces, as the cut optimisation packs
    // them; other articles are counted in the unit as it stands.
    const double pieces = board || strip ? PackageUnit(Article.PckEin) : Article.PckEin;
    const double s = packages * pieces; // pieces
    const QString unitPrice = F(price, 2) + u' ' + CurrencyName;
    // The quantity is shown with `decimals` places and the price unit.
    const auto set = [&](double menge, int decimals, const QString& unit, const QString& priceUnit,
                         double amount) {
        line.MengeWert = menge;
        line.EinzelpreisWert = price;
        line.Menge = F(menge, decimals) + unit;
        line.Einzelpreis = unitPrice + priceUnit;
        line.Preis = ToCents(amount);
    };
    const auto perPackage = [&] {
        line.MengeWert = packages;
        line.EinzelpreisWert = price;
        line.Menge = QString::number(Packages) + QStringLiteral(" Pck");
        line.Einzelpreis = unitPrice + QStringLiteral("/Pck");
        line.Preis = ToCents(packages * price);
    };
    const int kind = Article.PreisArt;
    // Clips show the count of pieces, while the amount is the package count times the price.
    if (clip) {
        set(s, 0, QStringLiteral(" Stck"), QString(), packages * price);
    } else if (board) {
        const double l = board->PreisLaenge, b = board->PreisBreite;
        // Area per piece in m² from centimetres: 250 × 20 / 10000 = 0.5. Ten pieces at 30 per m²
        // then give 5.00 m² and 150.
        if (kind == 0)
            set(b * l / 10000 * s, 2, QStringLiteral(" m²"), QStringLiteral("/m²"),
                b * l * price / 10000 * s);
        else if (kind == 1)
            set(s * l / 100, 2, QStringLiteral(" m"), QStringLiteral("/m"), l * price / 100 * s);
        else if (kind == 2)
            set(s, 0, QStringLiteral(" Stck"), QStringLiteral("/Stck"), price * s);
        else if (kind == 3)
            perPackage();
    } else if (strip) {
        // Running metres from a length in centimetres: 300 cm × 10 pieces / 100 = 30.00 m.
        if (kind == 0)
            set(Article.VLaenge * s / 100, 2, QStringLiteral(" m"), QStringLiteral("/m"),
                Article.VLaenge * s / 100 * price);
        else if (kind == 1 || kind == 2)
            set(s, 0, QStringLiteral(" Stck"), QStringLiteral("/St"), s * price);
        else if (kind == 3)
            perPackage();
    } else {
        // A PreisArt outside 0 to 3 sets no quantity or price, for any kind, and those fields keep
        // the line's defaults.
        if (kind == 0)
            set(s, 1, QStringLiteral(" m²"), QStringLiteral("/m²"), s * price);
        else if (kind == 1)
            set(s, 1, QStringLiteral(" m"), QStringLiteral("/m"), s * price);
        else if (kind == 2)
            set(s, 0, QStringLiteral(" Stck"), QString(), s * price);
        else if (kind == 3)
            perPackage();
    }
    return line;
}

TPricedLine PriceFreeLine(double Menge, double Einzelpreis, const QString& CurrencyName,
                          QChar Separator) {
    TPricedLine line;
    line.Menge = FormatFixed(Menge, 2, Separator);
    line.Einzelpreis = FormatFixed(Einzelpreis, 2, Separator) + u' ' + CurrencyName;
    // Free lines carry no unit and show both numbers with two decimals.
    line.Preis = ToCents(Menge * Einzelpreis);
    line.MengeWert = Menge;
    line.EinzelpreisWert = Einzelpreis;
    return line;
}

bool ParseCellNumber(const QString& Cell, double& Value) {
    const QString text = Cell.trimmed();
    // Only the text before the first blank is parsed, so "12,50 EUR" is read from "12,50" alone;
    // the negated comparison also rejects NaN.
    const qsizetype blank = text.indexOf(u' ');
    double value = 0;
    if (!ParseReal(blank < 0 ? text : text.left(blank), value) ||
        !(std::fabs(value) <= kMaxCellNumber))
        return false;
    Value = value;
    return true;
}

QString StueckText(double PckEin, std::int64_t Needed, bool ShowNeeded) {
    // Always uses '.' and no decimals; a unit of 5 with 23 needed and ShowNeeded gives "x 5 [23]".
    QString text = QStringLiteral("x ") + FormatFixed(PckEin, 0, u'.');
    if (ShowNeeded) text += QStringLiteral(" [%1]").arg(Needed);
    return text;
}

QString StueckTextOfPosition(double PckEin, std::int64_t Packages, QChar Separator) {
    // Unlike StueckText, this uses one decimal and the caller's separator. The bracket holds
    // packages × unit, rounded: 3 packages of 2.5 give "x 2,5  [8]".
    return QStringLiteral("x ") + FormatFixed(PckEin, 1, Separator) +
           QStringLiteral("  [%1]").arg(std::llround(static_cast<double>(Packages) * PckEin));
}
