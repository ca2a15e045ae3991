/*
 * Reads a cut-optimisation job from JSON: its type, whether to optimise, the stock lengths and the
 * pieces to cut. Every value is checked on reading, and each failure goes through Bad, so faulty
 * input ends the command with status 2 and a message prefixed "Aufgabe:". Each piece entry with a
 * count is expanded into that many separate items, and the total across all entries may not exceed
 * kMaxCutJobPieces.
 */
#include "cli/CutJob.h"

#include "cli/CliSupport.h"

#include "catalogue/Products.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// The most pieces a package holds, as for the catalogue's articles.
constexpr std::int64_t kMaxPackageUnit = 1000000;

[[noreturn]] void Bad(const QString& Text) {
    UsageError(QStringLiteral("Aufgabe: %1").arg(Text));
}

// An absent optional key yields the fallback. A present key must be a finite number, and an absent
// required key fails the same test, because an undefined value is not a number.
double Number(const QJsonObject& o, const char* key, const QString& where, bool required,
              double fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() && !required) return fallback;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        Bad(QStringLiteral("%1: \"%2\" ist keine Zahl").arg(where, QLatin1String(key)));
    return v.toDouble();
}

// The fallback passes through the same range check as a given value, so a fallback outside min to
// max makes the key required. A value of 2.5 fails as not whole, and 0 fails where the minimum is
// 1.
std::int64_t Whole(const QJsonObject& o, const char* key, const QString& where, std::int64_t min,
                   std::int64_t max, std::int64_t fallback) {
    const double v = Number(o, key, where, false, static_cast<double>(fallback));
    if (v != std::floor(v) || v < static_cast<double>(min) || v > static_cast<double>(max))
        Bad(QStringLiteral("%1: \"%2\" muss eine ganze Zahl von %3 bis %4 sein")
                .arg(where, QLatin1String(key))
                .arg(min)
                .arg(max));
    return static_cast<std::int64_t>(v);
}

// A missing key, a value that is not an array and an empty array all give the same message.
QJsonArray List(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isArray() || v.toArray().isEmpty())
        Bad(QStringLiteral("\"%1\" fehlt oder ist leer").arg(QLatin1String(key)));
    return v.toArray();
}

QJsonObject Element(const QJsonValue& v, const QString& where) {
    if (!v.isObject()) Bad(QStringLiteral("%1 ist kein Objekt").arg(where));
    return v.toObject();
}

} // namespace

TCutJob ReadCutJob(const QByteArray& Bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(Bytes, &error);
    if (doc.isNull()) Bad(error.errorString());
    if (!doc.isObject()) Bad(QStringLiteral("kein JSON-Objekt"));
    const QJsonObject task = doc.object();

    TCutJob job;
    // The fallback of -1 lies below 0, so a job without Typ fails the range check. A Typ within 0
    // to 11 must then also be one of the accepted types.
    job.Typ = static_cast<std::int32_t>(Whole(task, "Typ", QStringLiteral("Typ"), 0, 11, -1));
    if (!((job.Typ >= 0 && job.Typ <= 3) || job.Typ == ptLeiste || job.Typ == ptLatte))
        Bad(QStringLiteral("\"Typ\" muss 0, 1, 2, 3, 10 oder 11 sein"));
    const QJsonValue optimierung = task.value(QStringLiteral("Optimierung"));
    if (!optimierung.isUndefined() && !optimierung.isBool())
        Bad(QStringLiteral("\"Optimierung\" ist nicht true oder false"));
    // A missing Optimierung means true.
    job.Optimierung = optimierung.toBool(true);

    const QJsonArray lager = List(task, "Lager");
    for (int i = 0; i < lager.size(); ++i) {
        const QString where = QStringLiteral("Lager[%1]").arg(i);
        const QJsonObject o = Element(lager[i], where);
        TCutStock s;
        // A stock piece without a string ArtikelNr is named by its 1-based position: the third one
        // becomes "L3".
        s.ArtikelNr =
            o.value(QStringLiteral("ArtikelNr")).toString(QStringLiteral("L%1").arg(i + 1));
        s.Laenge = Number(o, "Laenge", where, true, 0);
        // A job is exact: a package of no or less than one piece is no package.
        s.PckEin = static_cast<std::int32_t>(Whole(o, "PckEin", where, 1, kMaxPackageUnit, 1));
        job.Stock.push_back(s);
    }
    std::int64_t total = 0;
    const QJsonArray teile = List(task, "Teile");
    for (int i = 0; i < teile.size(); ++i) {
        const QString where = QStringLiteral("Teile[%1]").arg(i);
        const QJsonObject o = Element(teile[i], where);
        TArtikelItem item;
        item.Laenge = Number(o, "Laenge", where, true, 0);
        if (!(item.Laenge > 0)) Bad(QStringLiteral("%1: \"Laenge\" muss positiv sein").arg(where));
        // Defaults to 1 and must lie between 1 and 441.
        item.StirnSeite = static_cast<std::int32_t>(Whole(o, "StirnSeite", where, 1, 441, 1));
        item.Typ = static_cast<std::uint16_t>(job.Typ);
        // The running total is checked after each entry and before it is expanded, so no more than
        // kMaxCutJobPieces items are ever added. Since each count and the previous total stay
        // within that limit, the sum cannot overflow.
        const std::int64_t count = Whole(o, "Anzahl", where, 1, kMaxCutJobPieces, 1);
        total += count;
        if (total > kMaxCutJobPieces)
            Bad(QStringLiteral("mehr als %1 Teile").arg(kMaxCutJobPieces));
        // Each piece becomes its own copy of the item, with the job's Typ.
        for (std::int64_t k = 0; k < count; ++k)
            job.Items.Add(item);
    }
    return job;
}
