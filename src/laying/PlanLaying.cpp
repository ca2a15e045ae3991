/*
 * Lays one layer of a set of areas again and reports the outcome per area. NeuVerlegen first gives
 * areas without a generator a clone of the context's current pattern, refreshes every generator's
 * article, then lays each area and shows each area's problem. Once all areas are laid, it runs the
 * substructure step and updates the totals. The scope guard marks the plan modified even when a
 * step throws.
 */
#include "laying/PlanLaying.h"

#include "catalogue/Paneele.h"
#include "laying/LayingContext.h"
#include "laying/Patterns.h"
#include "model/PlanDocument.h"
#include "model/PlanHost.h"
#include "model/Shapes.h"

#include <QScopeGuard>

namespace {

// Gives the areas whose layer has no generator yet a copy of the current pattern.
void GiveGenerators(TLayingContext& Context, const std::vector<TShape*>& Shapes, int layer) {
    const TPatternGenerator* pattern = Context.Laying.CurrentPattern;
    // Without a current pattern, areas lacking a generator stay without one; LayShapeLayer then
    // only drops far objects from their layer.
    if (pattern == nullptr) return;
    for (TShape* shape : Shapes) {
        if (!shape->HasVerlegeRichtung() || !shape->HasLayer(layer)) continue;
        if (shape->GetPatternGenerator(layer) != nullptr) continue;
        std::unique_ptr<TPatternGenerator> generator = pattern->Clone();
        generator->TakeArticle(Context.DefaultPaneel());
        // Taken before the move, which empties generator; the area owns the object afterwards.
        const TPatternGenerator& given = *generator;
        shape->SetPatternGenerator(layer, std::move(generator));
        Context.SubstructureStep().ChooseDefault(given);
    }
}

// The area's number as the user counts them: its place in the plan, from 1.
int AreaNumber(const TPlanDocument& Document, const TShape& Shape) {
    // Compares addresses; 0 when the area is not in the plan.
    for (std::size_t i = 0; i < Document.Shapes().size(); ++i)
        if (Document.Shapes()[i].get() == &Shape) return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

TNeuVerlegenResult NeuVerlegen(TLayingContext& Context, TPlanDocument& Document,
                               const std::vector<TShape*>& Shapes, int Layer,
                               TLayingTrigger Trigger) {
    IPlanHost& host = Document.Host();
    host.ClearSelections();
    host.ClearRequirement();
    // Whatever was laid before a failure changed the plan as well.
    const auto modified = qScopeGuard([&] { Document.Modified = true; });

    TNeuVerlegenResult result;
    GiveGenerators(Context, Shapes, Layer);

    host.StatusText(0, QStringLiteral(" Produkte aktualisieren..."));
    // The answer is ignored: a refused generator is deleted with its boards, and that area's layer
    // is then laid without a generator.
    for (TShape* shape : Shapes)
        UpdateGenerator(Context, *shape);

    host.StatusText(0, QStringLiteral(" Verlegen..."));
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        // The trigger is passed on so that only a user-requested laying adds another single piece.
        result.Layers.push_back(LayShapeLayer(*Shapes[i], Layer, Trigger));
        const TLayerLaying& laid = result.Layers.back();
        result.AnyLaid = result.AnyLaid || laid.Laid;
        if (!laid.Problem.isEmpty())
            Context.Messages().ShowError(QStringLiteral("Verlegefläche %1: %2")
                                             .arg(AreaNumber(Document, *Shapes[i]))
                                             .arg(laid.Problem));
    }

    // Runs once, after every area's layer is laid.
    Context.SubstructureStep().NeuVerlatten(Document, Shapes);

    host.StatusText(0, QString());
    Document.UpdateSummen();
    host.Repaint();
    return result;
}

TNeuVerlegenResult NeuVerlegenAll(TLayingContext& Context, TPlanDocument& Document, int Layer,
                                  TLayingTrigger Trigger) {
    std::vector<TShape*> shapes;
    for (const auto& shape : Document.Shapes())
        shapes.push_back(shape.get());
    return NeuVerlegen(Context, Document, shapes, Layer, Trigger);
}

// Nothing is laid again; only values derived from the stored boards are recomputed.
void CompleteLoadedPlan(TPlanDocument& Document) {
    for (const auto& shape : Document.Shapes())
        BerechneSpiegelFedern(*shape);
    Document.UpdateSummen();
}
