/*
 * Builds the cut list by pairing each result's package list with the collection entry of the same
 * index, up to the shorter of the two. For each tagged stock piece it gathers the lengths of that
 * entry's requirement items carrying the same tag. The two format functions render the cells of
 * one line.
 */
#include "offer/CutList.h"

#include "catalogue/Products.h"
#include "model/Bedarf.h"
#include "platform/Numbers.h"

std::vector<TCutListLine> BuildCutList(const TCatalogue& Catalogue, const TBedarfsColl& Coll,
                                       const std::vector<TEntryResult>& Results) {
    std::vector<TCutListLine> lines;
    std::int32_t last = 0; // the cut number of the stock piece listed last
    for (size_t e = 0; e < Results.size() && e < Coll.Entries.size(); ++e)
        for (const TArtikelItem& stock : Results[e].PaketList) {
            // Tag 0 means uncut stock. A tag equal to the last one is skipped, so stock pieces
            // sharing a cut number give one line; last is not reset between entries.
            if (stock.Tag == 0 || stock.Tag == last) continue;
            last = stock.Tag;
            const TProduct* article = Catalogue.FindProduct(stock.ArtikelNr.Text());
            if (article == nullptr) continue;
            TCutListLine line;
            line.Nr = stock.Tag;
            line.ArtikelNr = stock.ArtikelNr.Text();
            line.Laenge = stock.Laenge;
            line.Name = article->Name.Text();
            for (const TArtikelItem& piece : Coll.Entries[e].Items)
                if (piece.Tag == stock.Tag) line.Teile.push_back(piece.Laenge);
            // Stock without a matching piece gives no line.
            if (!line.Teile.empty()) lines.push_back(std::move(line));
        }
    return lines;
}

QString CutListLength(const TCutListLine& Line, QChar Separator) {
    return FormatFixed(Line.Laenge, 1, Separator) + QStringLiteral(" cm");
}

QString CutListPieces(const TCutListLine& Line, QChar Separator) {
    QStringList lengths;
    for (const double l : Line.Teile)
        lengths.append(FormatFixed(l, 1, Separator));
    // Example: pieces 80.5 and 120 with ',' give "2 Teile (80,5 / 120,0) cm".
    const QString count = Line.Teile.size() == 1
                              ? QStringLiteral("1 Teil  (")
                              : QStringLiteral("%1 Teile (").arg(Line.Teile.size());
    return count + lengths.join(QStringLiteral(" / ")) + QStringLiteral(") cm");
}
