/*
 * Fills a requirement collection from plan documents. CollectBedarf empties the collection, then
 * for each plan runs per-shape passes in a fixed order (graphic objects, edge strips, battens,
 * clips, substructure connectors) and finally adds the plan's common modules. Strips and battens
 * are filed as one item per piece with its length, under their article number. Clips and
 * connectors are counted articles: their entry holds one item whose PckEin is the running count.
 * Articles the catalogue lacks are skipped, some of them with a warning.
 */
#include "offer/BedarfCollect.h"

#include "catalogue/Klammern.h"
#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "model/Bedarf.h"
#include "model/GraphLeiste.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "substructure/LattenGeneratoren.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A null list drops the warning; an identical text is kept once, so a missing article met on many
// shapes warns only once.
void Warn(QStringList* Warnings, const QString& Text) {
    if (Warnings != nullptr && !Warnings->contains(Text)) Warnings->append(Text);
}

// A counted article's entry has this single item of length 1, and AddToFirst keeps the running
// count in its PckEin.
TArtikelItem CountedItem(const QString& ArtikelNr, std::int32_t Typ) {
    TArtikelItem item;
    item.ArtikelNr.SetText(ArtikelNr);
    item.Laenge = 1;
    item.Typ = static_cast<std::uint16_t>(Typ);
    item.StirnSeite = 1;
    return item;
}

// Counts stay within the 32-bit field instead of wrapping.
void AddToFirst(TArtikelItemArray& Entry, std::int64_t n) {
    // Precondition: the entry already has an item; callers add a CountedItem first. Example:
    // 2147483640 + 100 is held at INT_MAX, and a negative sum is held at 0.
    const std::int64_t sum = Entry.First().PckEin + n;
    Entry.First().PckEin = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

} // namespace

void CreateGraphObjectsStapel(const TShape& Shape, TBedarfsColl& Coll) {
    for (const auto& layer : Shape.Layers())
        for (const auto& object : layer)
            object->AddtoBedarfsColl(Coll, nullptr);
}

void CreateLeistenStapel(const TCatalogue& Catalogue, const TShape& Shape, TBedarfsColl& Coll,
                         QStringList* Warnings) {
    for (const auto& strip : Shape.Verleistung()) {
        const QString number = strip->ArtikelNr.Text();
        if (number.isEmpty()) continue;
        TArtikelItemArray& entry = Coll.Entry(number);
        const TProduct* article = Catalogue.FindProduct(number);
        if (article == nullptr) {
            Warn(Warnings,
                 QStringLiteral("Randleiste %1 nicht im Artikelstamm: nicht gezählt.").arg(number));
            continue;
        }
        const auto* laid = dynamic_cast<const TGraphLeiste*>(strip.get());
        // Strips that are not TGraphLeiste are passed over without a warning.
        if (laid == nullptr) continue;
        const double length = laid->Vektor.Betrag();
        TArtikelItem item;
        item.ArtikelNr.SetText(number);
        item.Typ = ptLeiste;
        item.StirnSeite = 1;
        item.ParentShape = &Shape;
        // Without a sold length the strip cannot be split: it is needed in one piece.
        if (!(article->VLaenge > 0)) {
            Warn(Warnings, QStringLiteral("Leiste %1 hat keine Länge: die Randleisten sind "
                                          "ungeteilt gezählt.")
                               .arg(number));
            item.Laenge = length;
            entry.Add(item);
            continue;
        }
        // The strip is cut into pieces of the sold length with the remainder last. Example: length
        // 650 and VLaenge 300 give 300, 300 and 50. Because the body runs once before the test, a
        // strip of length 0 still adds one item of length 0.
        double pos = 0;
        do {
            item.Laenge = std::min(length - pos, article->VLaenge);
            pos += item.Laenge;
            entry.Add(item);
        } while (pos < length);
    }
}

void CreateLattenStapel(const TCatalogue& Catalogue, const TShape& Shape, TBedarfsColl& Coll,
                        QStringList* Warnings) {
    const TLattenGenerator* generator = LattenGeneratorOf(Shape);
    if (generator == nullptr) return;
    // Only the generator's batten number is checked, while the items are filed under each group's
    // own number. The warning appears only when the shape has batten groups.
    if (Catalogue.FindProduct(generator->LattenArtNr.Text()) == nullptr) {
        if (!Shape.VerlattungColl().empty())
            Warn(Warnings, QStringLiteral("Lattenartikel %1 nicht im Artikelstamm: die Latten "
                                          "sind nicht gezählt.")
                               .arg(generator->LattenArtNr.Text()));
        return;
    }
    for (const TVektorGruppe& group : Shape.VerlattungColl()) {
        TArtikelItemArray& entry = Coll.Entry(group.ArtikelNr);
        for (const TVektor& batten : group.Vektoren) {
            TArtikelItem item;
            item.ArtikelNr.SetText(group.ArtikelNr);
            item.Laenge = batten.Betrag();
            item.Typ = ptLatte;
            item.StirnSeite = 1;
            item.ParentShape = &Shape;
            entry.Add(item);
        }
    }
}

void CreateKlammerStapel(const TCatalogue& Catalogue, const TShape& Shape, TBedarfsColl& Coll) {
    const TGraphicObjectList* boards = nullptr;
    // Only the first layer holding a panel is used, so boards on later layers add no clips.
    for (const auto& layer : Shape.Layers())
        for (const auto& object : layer)
            if (boards == nullptr && dynamic_cast<const TGraphPaneel*>(object.get()))
                boards = &layer;
    if (boards == nullptr) return;
    for (const auto& object : *boards) {
        const auto* board = dynamic_cast<const TGraphPaneel*>(object.get());
        if (board == nullptr) continue;
        // The board's edge runs from its first to its second point; the clips are counted along
        // it.
        const TVektor edge(board->P(0).x, board->P(0).y, board->P(1).x, board->P(1).y);
        for (const TVektorGruppe& group : Shape.VerlattungColl()) {
            std::int64_t k = 0;
            for (const TVektor& batten : group.Vektoren) {
                double px = 0, py = 0;
                // Each batten of the group that the edge crosses counts one clip; the crossing
                // point itself is not used.
                if (batten.SchnittpunktStreckeOffen(edge, px, py)) ++k;
            }
            if (k == 0) continue;
            const auto* article =
                dynamic_cast<const TPaneele*>(Catalogue.FindProduct(board->ArtikelNr.Text()));
            if (article == nullptr) continue;
            const QString clipNumber = article->KlammernNr.Text();
            const auto* clip = dynamic_cast<const TKlammer*>(Catalogue.FindProduct(clipNumber));
            if (clip == nullptr) continue;
            TArtikelItemArray& entry = Coll.Entry(clipNumber);
            // Seeds the counted item, because AddToFirst needs a first item.
            if (entry.Empty()) entry.Add(CountedItem(clipNumber, ptKlammer));
            // Example: 4 crossings on a batten article with Multiplikator 2 add 8 clips; an
            // unknown batten number leaves the count as it is.
            if (const TProduct* batten = Catalogue.FindProduct(group.ArtikelNr))
                k *= batten->Multiplikator;
            AddToFirst(entry, k);
        }
    }
}

void AddCount(const TCatalogue& Catalogue, TBedarfsColl& Coll, std::int64_t n,
              const QString& ArtikelNr, QStringList* Warnings) {
    // The chain follows Kreuzverbinder numbers: each article gets n added to its count, then n
    // times its Multiplikator is passed on to the next. Example: 3 of an article with
    // Multiplikator 2 add 6 to the next one. An unknown number ends the chain without a warning; a
    // number already met ends it with a warning, which stops an endless loop.
    QStringList chain;
    QString number = ArtikelNr;
    while (!number.isEmpty()) {
        const TProduct* article = Catalogue.FindProduct(number);
        if (article == nullptr) return;
        if (chain.contains(number)) {
            Warn(Warnings, QStringLiteral("Die Zusatzartikel von %1 führen zu %2 zurück: die "
                                          "Kette ist dort abgebrochen.")
                               .arg(chain.first(), number));
            return;
        }
        chain << number;
        TArtikelItemArray& entry = Coll.Entry(number);
        if (entry.Empty()) entry.Add(CountedItem(number, article->Typ));
        AddToFirst(entry, n);
        // Held to 0..INT_MAX, so a negative multiplier passes on nothing.
        n = std::clamp<std::int64_t>(n * article->Multiplikator, 0, INT_MAX);
        number = article->Kreuzverbinder.Text();
    }
}

void CreateUKVerbinderStapel(const TCatalogue& Catalogue, const TShape& Shape, TBedarfsColl& Coll,
                             QStringList* Warnings) {
    for (const TVektorGruppe& entry : Shape.UKVerbinderColl())
        for (const TVektor& point : entry.Vektoren)
            AddCount(Catalogue, Coll, point.Flags & 0xFFFF, entry.ArtikelNr, Warnings);
}

void CollectBedarf(const TCatalogue& Catalogue, const std::vector<const TPlanDocument*>& Plans,
                   TBedarfsColl& Coll, QStringList* Warnings) {
    // Cleared first, so collecting again does not add onto the last result.
    Coll.Clear();
    for (const TPlanDocument* plan : Plans) {
        // Each pass runs over every shape of the plan before the next pass starts.
        for (const auto& shape : plan->Shapes())
            CreateGraphObjectsStapel(*shape, Coll);
        for (const auto& shape : plan->Shapes())
            CreateLeistenStapel(Catalogue, *shape, Coll, Warnings);
        for (const auto& shape : plan->Shapes())
            CreateLattenStapel(Catalogue, *shape, Coll, Warnings);
        for (const auto& shape : plan->Shapes())
            CreateKlammerStapel(Catalogue, *shape, Coll);
        for (const auto& shape : plan->Shapes())
            CreateUKVerbinderStapel(Catalogue, *shape, Coll, Warnings);
        for (const auto& module : plan->CommonModulList)
            module->AddtoBedarfsColl(Coll, nullptr);
    }
}
