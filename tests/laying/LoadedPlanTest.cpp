// A plan laid, saved and loaded again shows the totals it showed after laying: what laying
// computes and plan files do not store is computed again after loading.

#include "LayingTestSupport.h"

#include "geometry/Vektors.h"
#include "laying/OffsetPatterns.h"
#include "laying/PlanLaying.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"

#include <QTemporaryDir>

namespace {

class LoadedPlanTest : public TLayingTest {};

} // namespace

// Lays the first two areas along their first edge, saves the plan to a temporary file and loads it
// back, then requires every area's SpiegelFederLaenge and the Spiegel, Flaeche and Umfang totals
// to match the laid plan within 1e-9.
TEST_F(LoadedPlanTest, TongueLengthsAndTotalsComeBackAsLaid) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AddBoard("D1", ptPaneel, 14.5, 120);
    THalbVersatzGen halfOffset;
    // Context keeps only the address of the pattern, so halfOffset has to stay alive until laying
    // is done.
    Context.Laying.CurrentPattern = &halfOffset;

    // Two areas, the second cutting a hole into the first, and one never laid.
    TPlanDocument plan;
    using TRing = std::vector<Tgpc_vertex>;
    for (const TRing& ring : {TRing{{0, 0}, {500, 0}, {500, 300}, {0, 300}},
                              TRing{{100, 100}, {200, 100}, {200, 180}, {100, 180}},
                              TRing{{600, 0}, {700, 0}, {700, 100}}}) {
        auto shape = std::make_unique<TShape>();
        for (const Tgpc_vertex& v : ring)
            shape->AddVertex(v);
        ASSERT_EQ(plan.AddShape(std::move(shape)), 0);
    }
    // UpdateShapes runs once, after all three rings are added, so the second ring can already cut
    // its hole into the first before anything is laid.
    plan.UpdateShapes();
    std::vector<TShape*> laid;
    for (int i : {0, 1}) {
        TShape& area = *plan.Shapes()[static_cast<std::size_t>(i)];
        const Tgpc_vertex& p = area.Outline().vertex[0];
        const Tgpc_vertex& q = area.Outline().vertex[1];
        // The direction runs parallel to the edge from vertex 0 to vertex 1; for the first area
        // that is (0,0) to (500,0), which points along +x.
        SetVerlegeRichtungParallel(Context, area, 0, TVektor(p.x, p.y, q.x, q.y));
        laid.push_back(&area);
    }
    // Only the two shapes collected in laid are laid, so shape 2 keeps no boards.
    NeuVerlegen(Context, plan, laid, 0, TLayingTrigger::User);
    // A positive Spiegel total keeps the comparisons below from passing on two zeros.
    ASSERT_GT(plan.Totals().Spiegel, 0);

    const QString path = dir.filePath(QStringLiteral("plan.pln"));
    QString detail;
    ASSERT_TRUE(SavePlanFile(plan, path, &detail)) << qPrintable(detail);
    const std::unique_ptr<TPlanDocument> loaded = LoadPlanFile(path, {}, nullptr, &detail);
    ASSERT_NE(loaded, nullptr) << qPrintable(detail);
    // This call recomputes what the file does not store, and the comparisons below depend on it.
    CompleteLoadedPlan(*loaded);

    ASSERT_EQ(loaded->Shapes().size(), plan.Shapes().size());
    for (std::size_t i = 0; i < plan.Shapes().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(loaded->Shapes()[i]->SpiegelFederLaenge(),
                    plan.Shapes()[i]->SpiegelFederLaenge(), 1e-9);
    }
    EXPECT_NEAR(loaded->Totals().Spiegel, plan.Totals().Spiegel, 1e-9);
    EXPECT_NEAR(loaded->Totals().Flaeche, plan.Totals().Flaeche, 1e-9);
    EXPECT_NEAR(loaded->Totals().Umfang, plan.Totals().Umfang, 1e-9);
    // The loop above already required the loaded value to match this one.
    EXPECT_EQ(plan.Shapes()[2]->SpiegelFederLaenge(), 0);
}
