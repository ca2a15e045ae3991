// Plan files: loaded as tarv-cli loads them (the file, the connectors placed from the battens,
// what laying computes and files do not store). A plan that loads must save and load again, and
// saving what was loaded back must give the same bytes: what the program read is what it keeps.

#include "FuzzSupport.h"

#include "laying/PlanLaying.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "platform/ValueStream.h"
#include "substructure/Connectors.h"

#include <QBuffer>

#include <exception>

namespace {

QByteArray Saved(const TPlanDocument& Plan) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    Plan.WriteData(writer);
    writer.FlushBuffer();
    return bytes;
}

// Null when the record does not read in full.
std::unique_ptr<TPlanDocument> Loaded(const QByteArray& Bytes, const TPlanReadDefaults& Defaults) {
    QByteArray data = Bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    auto plan = std::make_unique<TPlanDocument>();
    try {
        TReader reader(buffer);
        plan->ReadData(reader, Defaults);
        if (!reader.AtEnd()) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return plan;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TEngineContext& context = FuzzContext();
    static const QString path = FuzzScratchFolder("plan_file") + QStringLiteral("plan.pln");
    FuzzWriteFile(path, FuzzBytes(Data, Size));

    const TPlanReadDefaults defaults = context.PlanReadDefaults();
    std::unique_ptr<TPlanDocument> plan = LoadPlanFile(path, defaults);
    if (!plan) return 0;
    UKVerbinderPlan(*plan, context.Catalogue);
    CompleteLoadedPlan(*plan);

    const QByteArray saved = Saved(*plan);
    const std::unique_ptr<TPlanDocument> again = Loaded(saved, defaults);
    FuzzCheck(again != nullptr, "a plan that was loaded does not load again once saved");
    FuzzCheck(Saved(*again) == saved, "a saved plan changes when loaded and saved again");
    return 0;
}
