// The cut jobs of tarv-cli verschnitt. A job that reads is optimised as the command does it,
// with the classic search held to a number of nodes (so that each input runs alike every
// time); for small jobs the exact optimiser too, within a short time. Every solution found
// must pass the independent check; a refused job says why in the command's form.

#include "FuzzSupport.h"

#include "cli/CliSupport.h"
#include "cli/CutJob.h"

#include "cutting/CutOptimization.h"

namespace {

// Beyond these the optimisers take longer than a fuzz input should: the exact one grows with
// pieces and stock lengths, the classic one sorts its remainders at every cut. Larger jobs are
// only read; the unit tests hold huge ones to the key and the time limit.
constexpr int kExactPieces = 12;
constexpr std::size_t kExactStock = 3;
constexpr int kClassicPieces = 500;

void Optimise(const TCutJob& Job, TOptimizer Optimizer) {
    TOptimizeOptions options;
    options.Optimizer = Optimizer;
    options.Optimierung = Job.Optimierung;
    options.Control.NodeLimit = 20000;
    options.Control.RetryGroups = 2;
    options.Control.TimeLimit = 0.5;
    TArtikelItemArray items = Job.Items;
    if (Job.Optimierung)
        items.Sort([](const TArtikelItem& a, const TArtikelItem& b) {
            return a.Laenge < b.Laenge ? -1 : a.Laenge > b.Laenge ? 1 : 0;
        });
    const TCutProblem problem = BuildCutProblem(Job.Typ, Job.Optimierung, Job.Stock, items);
    TCutBuild build;
    TCutStats stats;
    const TCutSolution solution = OptimizeProblem(problem, build, options, stats);
    if (!solution.Found) return;
    const QString problemText = CheckCutSolution(problem, solution);
    if (!problemText.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(problemText));
    FuzzCheck(problemText.isEmpty(), "a solution of a cut job fails the check");
    TEntryResult result;
    StoreSolution(problem, solution, items, result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TCutJob job;
    try {
        job = ReadCutJob(FuzzBytes(Data, Size));
    } catch (const ECliError& e) {
        FuzzCheck(e.Status == 2 && e.Message.startsWith(QLatin1String("Aufgabe: ")),
                  "a refused cut job without the command's message");
        return 0;
    }
    FuzzCheck(!job.Stock.empty() && !job.Items.Empty() && job.Items.Count() <= kMaxCutJobPieces,
              "a cut job without stock or pieces, or with too many pieces");
    if (job.Items.Count() <= kClassicPieces) Optimise(job, TOptimizer::Classic);
    if (job.Items.Count() <= kExactPieces && job.Stock.size() <= kExactStock)
        Optimise(job, TOptimizer::Exact);
    return 0;
}
