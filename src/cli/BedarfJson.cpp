/*
 * Turns one requirement entry and its optimisation result into a JSON object. The entry's items
 * always appear. The packages, the rests, the totals, the search statistics and the cut plan are
 * added only for an optimised result. Every length passes through Length, which rounds it to four
 * decimals and turns a non-finite value into JSON null.
 */
#include "cli/BedarfJson.h"

#include "cutting/CutOptimization.h"
#include "model/Bedarf.h"

#include <QJsonArray>

#include <cmath>

namespace {

// Lengths to the hundredth of a millimetre: what the sums of cuts and rests can mean.
QJsonValue Length(double v) {
    // 12.345678 becomes 12.3457, and an infinite lower bound becomes null rather than a number
    // JSON cannot hold.
    return std::isfinite(v) ? QJsonValue(std::round(v * 10000) / 10000) : QJsonValue();
}

// One object per item, in the array's order, with its length and position rounded like every other
// length.
QJsonArray ItemsJson(const TArtikelItemArray& Items) {
    QJsonArray list;
    for (const TArtikelItem& item : Items)
        list.append(QJsonObject{{"Laenge", Length(item.Laenge)},
                                {"StirnSeite", item.StirnSeite},
                                {"Typ", item.Typ},
                                {"PckEin", item.PckEin},
                                {"Tag", item.Tag},
                                {"PosX", Length(item.PosX)},
                                {"PosY", Length(item.PosY)}});
    return list;
}

// Packages and rests share this shape; Rest chooses whether the last field is the cut flag (rests)
// or the package unit (packages).
QJsonArray StockJson(const TArtikelItemArray& Items, bool Rest) {
    QJsonArray list;
    for (const TArtikelItem& item : Items) {
        QJsonObject o{{"ArtikelNr", item.ArtikelNr.Text()},
                      {"Laenge", Length(item.Laenge)},
                      {"StirnSeite", item.StirnSeite},
                      {"Tag", item.Tag}};
        if (Rest)
            o.insert("SchnittFlag", item.SchnittFlag);
        else
            o.insert("PckEin", item.PckEin);
        list.append(o);
    }
    return list;
}

// One entry per opened stock piece, numbered from 1 in the solution's order. Article and length
// come from the problem's stock list at the index o.Stock. The cuts appear in the order Schnitte
// holds them, each rounded to four decimals.
QJsonArray SchnittplanJson(const TEntryResult& Result) {
    QJsonArray plan;
    const TCutSolution& s = Result.Solution;
    for (size_t k = 0; k < s.Opened.size(); ++k) {
        const TCutOpened& o = s.Opened[k];
        const TCutStock& stock = Result.Problem.Lager[static_cast<size_t>(o.Stock)];
        QJsonArray cuts;
        for (const TCutOpened::TCut& cut : o.Schnitte)
            cuts.append(Length(cut.Laenge));
        plan.append(QJsonObject{{"Nr", static_cast<int>(k) + 1},
                                {"ArtikelNr", stock.ArtikelNr},
                                {"Laenge", Length(stock.Laenge)},
                                {"Schnitte", cuts},
                                {"Rest", Length(o.Rest)}});
    }
    return plan;
}

} // namespace

QJsonObject BedarfEntryJson(const TBedarfsEntry& Entry, const TEntryResult* Result) {
    QJsonObject json{{"ArtikelNr", Entry.ArtikelNr}, {"Items", ItemsJson(Entry.Items)}};
    // Without a result, or for an entry that was not optimised, only ArtikelNr and Items are
    // written.
    if (Result == nullptr || !Result->Optimised) return json;
    json.insert("PaketList", StockJson(Result->PaketList, false));
    json.insert("RestColl", StockJson(Result->RestColl, true));
    // Gesamtlaenge is null when no solution was found, and Untergrenze is null when the bound is
    // not finite.
    json.insert("Gesamtlaenge",
                Result->Solution.Found ? Length(Result->Solution.Total) : QJsonValue());
    json.insert("Untergrenze", Length(Result->Stats.Untergrenze));
    json.insert("Optimal", Result->Stats.Optimal);
    json.insert("Knoten", static_cast<qint64>(Result->Stats.Knoten));
    // Seconds are rounded to milliseconds: 1.23456 becomes 1.235.
    json.insert("Sekunden", std::round(Result->Stats.Sekunden * 1000) / 1000);
    json.insert("Schnittplan", SchnittplanJson(*Result));
    // Fehler appears only when the result carries an error text.
    if (!Result->Error.isEmpty()) json.insert("Fehler", Result->Error);
    return json;
}
