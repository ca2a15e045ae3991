// Pattern scripts: the input is the script "Fuzz\Muster" in the pattern folder, chosen as the
// scripted pattern the way the laying options and tarv-cli choose it, then laid on an area
// of 3 m x 2 m with the default board as laying does (every layer the script has, then the
// substructure it names).

#include "FuzzSupport.h"

#include "laying/ComplexPattern.h"
#include "laying/PlanLaying.h"
#include "laying/ShapeLaying.h"
#include "model/GraphModule.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include <QDir>

namespace {

const QString kIdentifier = QStringLiteral("Fuzz\\Muster");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TEngineContext& context = FuzzContext();
    static const QString path = [&context] {
        const QString folder = context.Settings.Folders().PatternPath + QStringLiteral("/Fuzz");
        FuzzCheck(QDir().mkpath(folder), "cannot make the pattern folder");
        return folder + QStringLiteral("/Muster.ini");
    }();
    FuzzWriteFile(path, FuzzBytes(Data, Size));

    auto generator = std::make_unique<TComplexPatternGen>(&context);
    try {
        generator->SetScript(kIdentifier);
    } catch (const EScriptError&) {
        return 0;
    }
    FuzzCheck(generator->PatternList.size() <= TComplexPatternGen::kMaxPatternLayers,
              "a script with more pattern layers than allowed");

    TPlanDocument plan;
    auto shape = std::make_unique<TShape>();
    for (const Tgpc_vertex& v : {Tgpc_vertex{0, 0}, {300, 0}, {300, 200}, {0, 200}})
        shape->AddVertex(v);
    FuzzCheck(plan.AddShape(std::move(shape)) == 0, "the test area was refused");
    plan.UpdateShapes();
    TShape& area = *plan.Shapes().front();

    // The area gets a copy of the current pattern, as from the laying options.
    context.Laying.CurrentPattern = generator.get();
    SetVerlegeRichtungParallel(context, area, 0, TVektor(0, 0, 300, 0));
    try {
        NeuVerlegenAll(context, plan, 0, TLayingTrigger::User);
    } catch (const EScriptError&) {
        for (int i = 0; i < area.LayerCount(); ++i)
            FuzzCheck(area.Layer(i).empty(), "a failed script left objects in the area");
    }
    context.Laying.CurrentPattern = nullptr;
    return 0;
}
