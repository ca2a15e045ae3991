/*
 * Turns the strip options of lay into one strip-laying call. ParseStripEdges reads the comma list
 * of edges. ApplyStripOptions checks the article, then lays strips either along every edge of each
 * area or along the listed edges, which apply to every area given.
 */
#include "cli/StripsCli.h"

#include "catalogue/Products.h"
#include "cli/CliSupport.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"
#include "substructure/EdgeStrips.h"
#include "substructure/SubstructureContext.h"

bool ParseStripEdges(const QString& Text, std::vector<int>& Edges) {
    Edges.clear();
    // Each comma-separated part is trimmed and must be an integer from 0 to 1000000. " 2,0, 2"
    // gives [2, 0, 2], keeping duplicates and order. On a bad part, Edges keeps the values read
    // before it.
    for (const QString& part : Text.split(QLatin1Char(','))) {
        std::int64_t value = 0;
        if (!ParseInteger(part.trimmed(), value) || value < 0 || value > 1000000) return false;
        Edges.push_back(static_cast<int>(value));
    }
    return true;
}

void ApplyStripOptions(TSubstructureContext& Context, TPlanDocument& Plan,
                       const std::vector<TShape*>& Shapes, const TStripCliOptions& Options) {
    if (Options.ArtikelNr.isEmpty()) return;
    const TProduct* article = Context.FindProduct(Options.ArtikelNr);
    if (article == nullptr)
        UsageError(QStringLiteral("Artikel %1 nicht gefunden.").arg(Options.ArtikelNr));
    if (!IsStripArticle(*article))
        UsageError(QStringLiteral("Artikel %1 ist keine Leiste.").arg(Options.ArtikelNr));
    // Without an edge list, whole-area scope is used and no edge pairs are passed.
    if (!Options.Edges) {
        LayStrips(Context, Plan, TStripScope::Flaeche, Options.ArtikelNr, Shapes, {});
        return;
    }
    std::vector<std::pair<TShape*, int>> edges;
    for (TShape* shape : Shapes)
        for (int edge : *Options.Edges) {
            // Each index is checked against every area's edge count, so one that fits one area but
            // not another stops the run. On an area with 4 edges, the indices are 0 to 3, and
            // "--strip-edges 4" is refused.
            if (edge >= shape->FrameCount())
                UsageError(QStringLiteral("--strip-edges %1: die Fläche hat nur %2 Kanten")
                               .arg(edge)
                               .arg(shape->FrameCount()));
            edges.emplace_back(shape, edge);
        }
    LayStrips(Context, Plan, TStripScope::Kante, Options.ArtikelNr, Shapes, edges);
}
