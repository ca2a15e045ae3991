/*
 * Regenerates the battens of plan areas and the substructure legend. NeuVerlatten first gives
 * areas without a generator a copy of the default one. It then runs VerlattenInPlan on every area,
 * then UKVerbinder on every area, and then rebuilds the legend boxes, so connectors and legends
 * see the final batten groups. Verlatten deletes the old battens at the start and sums them at the
 * end. A clipping or batten-limit failure leaves the area with no battens rather than half of
 * them. The plan is marked modified on every way out.
 */
#include "substructure/NeuVerlatten.h"

#include "catalogue/Products.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/PlanHost.h"
#include "model/Shapes.h"
#include "substructure/Connectors.h"
#include "substructure/RailLayouts.h"
#include "substructure/SubstructureContext.h"

#include <algorithm>
#include <array>

namespace {

// The line styles with which the battens of the first to fourth article are drawn.
const std::array<QString, 4> kLegendSymbols = {QStringLiteral("____"), QStringLiteral("- . - ."),
                                               QStringLiteral(". . . ."),
                                               QStringLiteral("- - - -")};

// Builds a 350 by 100 text box tagged as a legend. It is moved by the area's extent corner plus 20
// only when the extent is valid (x1 <= x2); otherwise it stays at the origin.
std::unique_ptr<TGraphText> Legend(const TCatalogue& catalogue, const TShape& shape) {
    auto box = std::make_unique<TGraphText>();
    box->Typ = 0;
    box->Tag = TGraphText::kSubstructureLegendTag;
    box->SetBox(0, 0, 350, 100);
    box->Text = SubstructureLegendText(catalogue, shape.VerlattungColl());
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    GPCPolygonExtent(shape.VPolygon(), x1, y1, x2, y2);
    if (x1 <= x2) box->Move(x2 + 20, y2 + 20);
    return box;
}

// Whatever happens on the way, the plan has changed.
class TModifiedOnExit {
public:
    explicit TModifiedOnExit(TPlanDocument& plan) : fPlan(plan) {}
    TModifiedOnExit(const TModifiedOnExit&) = delete;
    TModifiedOnExit& operator=(const TModifiedOnExit&) = delete;
    // Because this runs in the destructor, Modified is set even when an exception leaves
    // NeuVerlatten.
    ~TModifiedOnExit() { fPlan.Modified = true; }

private:
    TPlanDocument& fPlan;
};

} // namespace

QString SubstructureLegendText(const TCatalogue& Catalogue,
                               const std::vector<TVektorGruppe>& VerlattungColl) {
    QString text = QStringLiteral("UK Artikel: \r\n");
    // The symbol follows the group index j, not the count of lines written, so a skipped group
    // does not shift the styles of the others. A fifth group (j = 4) reuses the first symbol.
    for (size_t j = 0; j < VerlattungColl.size(); ++j) {
        const TProduct* product = Catalogue.FindProduct(VerlattungColl[j].ArtikelNr);
        if (product == nullptr) continue;
        text += kLegendSymbols[j % kLegendSymbols.size()] + QStringLiteral("  ") +
                VerlattungColl[j].ArtikelNr + QStringLiteral("  ") + product->Name.Text() +
                QStringLiteral("\r\n");
    }
    return text;
}

bool Verlatten(TShape& Shape, QString* Problem) {
    Shape.DeleteVerlattung();
    bool done = true;
    // An area without layers or without a batten direction skips generation but is still summed,
    // so it ends with no battens.
    if (!Shape.Layers().empty() && Shape.HasVerlattungsRichtung()) {
        if (TLattenGenerator* generator = LattenGeneratorOf(Shape)) {
            // Half a substructure would be counted and priced: none is safer.
            const auto fail = [&](const std::exception& e) {
                Shape.DeleteVerlattung();
                done = false;
                if (Problem) *Problem = QString::fromUtf8(e.what());
            };
            // Only EClipError and EBattenLimit are caught here; any other exception leaves
            // Verlatten.
            try {
                generator->CreateVerlattung(Shape);
            } catch (const EClipError& e) {
                fail(e);
            } catch (const EBattenLimit& e) {
                fail(e);
            }
        }
    }
    // Runs after success and after failure alike, so the sums match the battens now present.
    Shape.SumVerlattung();
    return done;
}

// The catalogue is handed to a rail layout before each generation, so it always sees the context's
// current catalogue.
bool VerlattenInPlan(TSubstructureContext& Context, const TPlanDocument& Plan, TShape& Shape) {
    // The rail system files frame rails, crossbars and joint rails under articles of their own
    // when the catalogue has them, and takes the rails' width from it.
    if (auto* rails = dynamic_cast<TRailLattenGenerator*>(LattenGeneratorOf(Shape)))
        rails->Catalogue = &Context.Catalogue;
    QString problem;
    if (Verlatten(Shape, &problem)) return true;
    const auto it = std::find_if(Plan.Shapes().begin(), Plan.Shapes().end(),
                                 [&](const auto& s) { return s.get() == &Shape; });
    // The area's number in the message is its 1-based position in the plan's shape list.
    Context.Messages().ShowError(
        QStringLiteral("Verlegefläche %1: keine Unterkonstruktion möglich (%2).")
            .arg(it - Plan.Shapes().begin() + 1)
            .arg(problem));
    return false;
}

void NeuVerlatten(TSubstructureContext& Context, TPlanDocument& Plan,
                  const std::vector<TShape*>& Shapes) {
    TModifiedOnExit modified(Plan);
    IPlanHost& host = Plan.Host();
    host.ClearSelections();

    const TSubstructureDefaults& defaults = Context.SubstructureDefaults;
    for (TShape* shape : Shapes) {
        // Areas that already have a generator keep it. When there is no default generator, nothing
        // is assigned.
        if (shape->LattenGenerator() || defaults.DefaultLattenGenerator == nullptr) continue;
        std::unique_ptr<TLattenGenerator> generator = defaults.DefaultLattenGenerator->Clone();
        generator->LattenArtNr.SetText(defaults.DefaultUKArtikel);
        shape->SetLattenGenerator(std::move(generator));
    }

    host.StatusText(0, QStringLiteral(" Verlatten..."));
    for (TShape* shape : Shapes)
        VerlattenInPlan(Context, Plan, *shape);
    for (TShape* shape : Shapes)
        UKVerbinder(*shape, Context.Catalogue);

    // Removes every legend box of the plan, including those of areas not in Shapes, before new
    // ones are added only for the areas given.
    std::erase_if(Plan.TextListUK,
                  [](const auto& box) { return box->Tag == TGraphText::kSubstructureLegendTag; });
    for (TShape* shape : Shapes)
        if (shape->VerlattungColl().size() > 1)
            Plan.TextListUK.push_back(Legend(Context.Catalogue, *shape));

    host.StatusText(0, QString());
    Plan.UpdateSummen();
    host.Repaint();
}
