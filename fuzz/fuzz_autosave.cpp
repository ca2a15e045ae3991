// The autosave records a crashed run leaves: the input is one session, records separated by
// lines "===", each a description ("<id>.json") and, after the next such line, its plan
// ("<id>.pln"). The next start lists them as the program does, restores each plan and
// discards the session. Every record is listed with its plan, oldest first; a restored plan
// keeps the file name its description gives and counts as modified.

#include "FuzzSupport.h"

#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "shell/Autosave.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace {

constexpr int kRecords = 3;

// The autosave of the program running now, with its own session beside the crashed one.
TAutosave& Autosave() {
    static int argc = 1;
    static char name[] = "fuzz_autosave";
    static char* argv[] = {name, nullptr};
    // Its timer wants the event loop's thread.
    static QCoreApplication application(argc, argv);
    static TAutosave autosave([] { return std::vector<TAutosavePlan>(); },
                              FuzzScratchFolder("autosave") + QStringLiteral("sessions"));
    return autosave;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TEngineContext& context = FuzzContext();
    TAutosave& autosave = Autosave();

    QByteArray parts[2 * kRecords];
    int part = 0;
    for (const QByteArray& line : FuzzBytes(Data, Size).split('\n')) {
        if (line == "===" || line == "===\r") {
            if (part + 1 == 2 * kRecords) break;
            ++part;
            continue;
        }
        if (!parts[part].isEmpty()) parts[part] += '\n';
        parts[part] += line;
    }
    const int records = part / 2 + 1;
    const QString session = autosave.Folder() + QStringLiteral("/20000101-000000-crashed");
    FuzzCheck(QDir().mkpath(session), "cannot make the crashed session");
    for (int i = 0; i < records; ++i) {
        const QString base = session + QStringLiteral("/%1").arg(i + 1);
        FuzzWriteFile(base + QStringLiteral(".pln"), parts[2 * i + 1]);
        FuzzWriteFile(base + QStringLiteral(".json"), parts[2 * i]);
    }

    const std::vector<TAutosaveEntry> entries = autosave.LeftOver();
    FuzzCheck(int(entries.size()) == records, "a record of the crashed session is not listed");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FuzzCheck(QFileInfo(entries[i].PlanFile).isFile(), "a record is listed without its plan");
        FuzzCheck(i == 0 || !(entries[i].Time < entries[i - 1].Time),
                  "the records are not listed oldest first");
        QString detail;
        const std::unique_ptr<TPlanDocument> plan =
            TAutosave::Restore(entries[i], context.PlanReadDefaults(), &detail);
        if (plan)
            FuzzCheck(plan->Modified && plan->FileName == entries[i].FileName,
                      "a restored plan lost its file name or is not modified");
    }
    autosave.Discard();
    FuzzCheck(!QFileInfo::exists(session), "a discarded session is still there");
    return 0;
}
