// "UKprev.bin", read from the data folder into a fresh set of layout prototypes. What was
// read must be written back and read to the same bytes, and every layout whose settings the
// file changed lays the battens of a laid area of 3 m x 2 m with them.

#include "FuzzSupport.h"

#include "laying/PlanLaying.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "platform/ValueStream.h"
#include "substructure/NeuVerlatten.h"
#include "substructure/UKPrev.h"

#include <QBuffer>

namespace {

QByteArray Record(const TLattenGenerator& Prototype) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    Prototype.WriteData(writer);
    writer.FlushBuffer();
    return bytes;
}

// A plan with one area laid with the start-up pattern and board, made once.
TShape& LaidArea(TEngineContext& Context) {
    static TPlanDocument plan;
    static TShape* area = [&Context] {
        auto shape = std::make_unique<TShape>();
        for (const Tgpc_vertex& v : {Tgpc_vertex{0, 0}, {300, 0}, {300, 200}, {0, 200}})
            shape->AddVertex(v);
        FuzzCheck(plan.AddShape(std::move(shape)) == 0, "the test area was refused");
        plan.UpdateShapes();
        TShape& made = *plan.Shapes().front();
        FuzzCheck(Context.Laying.CurrentPattern != nullptr, "no start-up pattern");
        SetVerlegeRichtungParallel(Context, made, 0, TVektor(0, 0, 300, 0));
        NeuVerlegenAll(Context, plan, 0, TLayingTrigger::User);
        FuzzCheck(!made.Layer(0).empty(), "the test area was not laid");
        return &made;
    }();
    return *area;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TEngineContext& context = FuzzContext();
    TShape& area = LaidArea(context);
    static const TLattenGeneratorList defaults = CreateLattenGeneratorPrototypes();
    static const QString path = FuzzScratchFolder("ukprev") + QStringLiteral("UKprev.bin");
    FuzzWriteFile(path, FuzzBytes(Data, Size));

    TLattenGeneratorList prototypes = CreateLattenGeneratorPrototypes();
    if (!ReadUKPrevFile(path, prototypes)) return 0;

    const QByteArray written = UKPrevBytes(prototypes);
    TLattenGeneratorList again = CreateLattenGeneratorPrototypes();
    FuzzCheck(ReadUKPrev(written, again), "written layout settings do not read again");
    FuzzCheck(UKPrevBytes(again) == written, "written layout settings change when read again");

    for (std::size_t i = 0; i < prototypes.size(); ++i) {
        if (!prototypes[i] || Record(*prototypes[i]) == Record(*defaults[i])) continue;
        (void)area.SetLattenGenerator(prototypes[i]->Clone());
        QString problem;
        Verlatten(area, &problem);
    }
    return 0;
}
