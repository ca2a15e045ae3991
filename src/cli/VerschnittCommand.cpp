// tarv-cli verschnitt: one cut optimisation given directly, for checking the optimisers.

#include "cli/BedarfJson.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/CutJob.h"

#include "cutting/CutOptimization.h"
#include "model/Bedarf.h"
#include "platform/BoundedRead.h"

#include <QJsonDocument>

#include <cstdio>

namespace {

const char* const kVerschnittUsage =
    "Aufruf: tarv-cli verschnitt AUFGABE.json [--optimizer exact|classic] [--time-limit S]\n"
    "  Optimiert den Zuschnitt eines Artikels. AUFGABE.json:\n"
    "  {\"Typ\": t, \"Optimierung\": true, \"Lager\": [{\"ArtikelNr\", \"Laenge\", \"PckEin\"}],\n"
    "   \"Teile\": [{\"Laenge\", \"StirnSeite\", \"Anzahl\"}]}\n"
    "  (Längen der Teile wie im Bedarf, vor der Toleranz von 0,1 cm; PckEin: Stück je\n"
    "  Paket, eine ganze Zahl ab 1, Vorgabe 1.)\n"
    "  --optimizer O     exact (Vorgabe) oder classic\n"
    "  --time-limit S    Sekunden (Vorgabe: exact 10, classic ohne Grenze)\n";

} // namespace

int RunVerschnittCommand(const QStringList& args) {
    return RunCommand(QStringLiteral("verschnitt"), [&] {
        TCommandLine line(QStringLiteral("verschnitt"), kVerschnittUsage);
        line.AddValue(QStringLiteral("optimizer"), QStringLiteral("NAME"));
        line.AddValue(QStringLiteral("time-limit"), QStringLiteral("S"));
        // Parse expects exactly one positional argument, the task file; when Parse returns false
        // the command ends here with exit status 0.
        if (!line.Parse(args, {1})) return 0;
        TOptimizeOptions options = ReadOptimizeOptions(line, true);

        const QString path = line.Positional().at(0);
        QString why;
        // The read is capped at 64 << 20 bytes (64 MiB); a missing, unreadable or larger file
        // stops the command through UsageError with the path and the reason.
        const std::optional<QByteArray> bytes = ReadFileBounded(path, 64 << 20, &why);
        if (!bytes) UsageError(QStringLiteral("%1: %2").arg(path, why));
        TCutJob job = ReadCutJob(*bytes);
        options.Optimierung = job.Optimierung;
        // As the offer build does with optimisation on: the pieces shortest first.
        if (options.Optimierung)
            job.Items.Sort([](const TArtikelItem& a, const TArtikelItem& b) {
                // A three-way comparison rather than a bool: for pieces of 120 and 80 cm it
                // returns 1, so the 80 cm piece comes first, and equal lengths give 0.
                return a.Laenge < b.Laenge ? -1 : a.Laenge > b.Laenge ? 1 : 0;
            });

        QStringList messages;
        TBedarfsColl coll;
        // The task becomes a single demand entry, filed under the first stock article's number, so
        // the shared result and JSON code of the demand command can be reused.
        coll.Entries.push_back({job.Stock.front().ArtikelNr, job.Items});
        // One result, paired by index with coll.Entries, which RenumberTags relies on.
        std::vector<TEntryResult> results(1);
        TEntryResult& result = results[0];
        result.Optimised = true;
        result.Problem = BuildCutProblem(job.Typ, options.Optimierung, job.Stock,
                                         coll.Entries[0].Items, &messages);
        TCutBuild build;
        result.Solution = OptimizeProblem(result.Problem, build, options, result.Stats);
        // An empty Lager in the built problem means no stock article was usable; otherwise pieces
        // were too long or the time limit ran out.
        if (!result.Solution.Found)
            result.Error = result.Problem.Lager.empty()
                               ? QStringLiteral("Kein Lagerartikel passt.")
                               : QStringLiteral("Keine Lösung: Teile länger als jede Lagerlänge "
                                                "oder die Zeit reichte nicht.");
        StoreSolution(result.Problem, result.Solution, coll.Entries[0].Items, result);
        RenumberTags(coll, results);
        // Notes from BuildCutProblem go to stderr, so stdout holds only the JSON.
        for (const QString& m : messages)
            std::fprintf(stderr, "%s\n", qPrintable(m));
        PrintJson(QJsonDocument(BedarfEntryJson(coll.Entries[0], &result)));
        // Exit status 1 when no solution was found, although the entry's JSON is still printed.
        return result.Solution.Found ? 0 : 1;
    });
}
