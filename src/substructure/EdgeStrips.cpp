/*
 * Chooses strip articles and lays strips along the edges of areas. TStripChoice lists only the
 * catalogue groups that hold a ptLeiste article, offers the ptLeiste and ptLatte articles of the
 * selected group, and preselects the group and article of the remembered number. LayStrips records
 * the chosen number in the context and lays strips on the selected areas, on each area's selected
 * edges, or on every area of the plan. It adds up what VerLeisten returns and marks the plan
 * modified.
 */
#include "substructure/EdgeStrips.h"

#include "catalogue/Products.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "substructure/SubstructureContext.h"

#include <algorithm>

QString NoStripsText() {
    return QStringLiteral("Es befinden sich keine Leisten im Artikelstamm.\r"
                          "Legen Sie zuerst Leisten im Artikelstamm an.");
}

bool IsStripArticle(const TProduct& Article) {
    return Article.Typ == ptLeiste || Article.Typ == ptLatte;
}

TStripChoice::TStripChoice(const TCatalogue& Catalogue, const QString& Remembered,
                           bool EdgesSelected, bool AreasSelected)
    : fEdges(EdgesSelected), fAreas(AreasSelected) {
    int rememberedGroup = -1;
    for (const auto& group : Catalogue.ProductGroups()) {
        const auto& items = group->Products.Items();
        // A group holding only ptLatte articles is left out, although SelectGroup would offer
        // those articles.
        if (std::none_of(items.begin(), items.end(),
                         [](const auto& p) { return p->Typ == ptLeiste; }))
            continue;
        // The first listed group that holds the remembered number is chosen; when none does, group
        // 0 is chosen.
        if (rememberedGroup < 0 && !Remembered.isEmpty() &&
            std::any_of(items.begin(), items.end(),
                        [&](const auto& p) { return p->ArtikelNr.Text() == Remembered; }))
            rememberedGroup = static_cast<int>(fGroups.size());
        fGroups.push_back(group.get());
    }
    if (fGroups.empty()) return;
    SelectGroup(std::max(rememberedGroup, 0));
    // When the remembered article is not in the chosen group's list, the first article chosen by
    // SelectGroup stays.
    for (size_t i = 0; i < fArticles.size(); ++i)
        if (fArticles[i]->ArtikelNr.Text() == Remembered) fArticle = static_cast<int>(i);
}

void TStripChoice::SelectGroup(int Index) {
    // An out-of-range index changes nothing; otherwise the article list is rebuilt and its first
    // entry chosen, or -1 when the list is empty.
    if (Index < 0 || Index >= static_cast<int>(fGroups.size())) return;
    fGroup = Index;
    fArticles.clear();
    for (const auto& p : fGroups[static_cast<size_t>(Index)]->Products.Items())
        if (IsStripArticle(*p)) fArticles.push_back(p.get());
    fArticle = fArticles.empty() ? -1 : 0;
}

const TProduct* TStripChoice::Article() const {
    return fArticle >= 0 && fArticle < static_cast<int>(fArticles.size())
               ? fArticles[static_cast<size_t>(fArticle)]
               : nullptr;
}

TStripScope TStripChoice::DefaultScope() const {
    // Selected edges take precedence over selected areas; with neither selected, the whole plan is
    // the scope.
    if (fEdges) return TStripScope::Kante;
    return fAreas ? TStripScope::Flaeche : TStripScope::Alles;
}

QString StripOfSelectedEdge(const std::vector<TShape*>& Areas,
                            const std::vector<std::pair<TShape*, int>>& Edges) {
    // Takes the first strip number found on a selected edge, in area order; edge indices outside
    // the area's strips and empty numbers are passed over.
    for (TShape* area : Areas)
        for (const auto& [shape, edge] : Edges) {
            if (shape != area || edge < 0 || edge >= static_cast<int>(area->Verleistung().size()))
                continue;
            const QString number = area->Verleistung()[static_cast<size_t>(edge)]->ArtikelNr.Text();
            if (!number.isEmpty()) return number;
        }
    return QString();
}

int LayStrips(TSubstructureContext& Context, TPlanDocument& Plan, TStripScope Scope,
              const QString& ArtikelNr, const std::vector<TShape*>& Areas,
              const std::vector<std::pair<TShape*, int>>& Edges) {
    // Remembered even when no area changes, so the next strip choice starts on this article.
    Context.LastStripArtikel = ArtikelNr;
    int withoutRoom = 0;
    switch (Scope) {
    case TStripScope::Flaeche:
        for (TShape* area : Areas)
            withoutRoom += area->VerLeisten(Context.Catalogue, nullptr, ArtikelNr);
        break;
    case TStripScope::Kante:
        for (TShape* area : Areas) {
            std::vector<int> own;
            for (const auto& [shape, edge] : Edges)
                if (shape == area) own.push_back(edge);
            // An area without selected edges keeps its strips (an empty list would clear them).
            if (!own.empty()) withoutRoom += area->VerLeisten(Context.Catalogue, &own, ArtikelNr);
        }
        break;
    case TStripScope::Alles:
        for (auto& area : Plan.Shapes())
            withoutRoom += area->VerLeisten(Context.Catalogue, nullptr, ArtikelNr);
        break;
    }
    // Set in every scope, even when nothing was laid.
    Plan.Modified = true;
    return withoutRoom;
}
