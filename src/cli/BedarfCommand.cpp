// tarv-cli bedarf: the requirement of a laid plan, optimised into sold lengths and packages.

#include "cli/BedarfJson.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "cutting/CutOptimization.h"
#include "model/Bedarf.h"
#include "model/PlanDocument.h"
#include "offer/BedarfCollect.h"
#include "offer/EngineContext.h"
#include "platform/Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

// Usage text that TCommandLine prints to standard output for -h or --help, after which the command
// ends with status 0 and does nothing else.
const char* const kBedarfUsage =
    "Aufruf: tarv-cli bedarf PLAN.pln [--data ORDNER] [--json] [--optimizer exact|classic]\n"
    "                        [--no-optimize] [--time-limit S]\n"
    "  Sammelt den Bedarf des Plans und optimiert den Zuschnitt jedes Artikels.\n"
    "  --optimizer O     exact (Vorgabe der Einstellungen) oder classic (die klassische Suche)\n"
    "  --no-optimize     Verschnittoptimierung aus: nur der Artikel selbst, keine\n"
    "                    Zusammenfassung verträglicher Artikel\n"
    "  --time-limit S    Sekunden je Artikel (Vorgabe: exact 10, classic ohne Grenze)\n"
    "  --json            je Artikel Teile, Pakete, Reste, Gesamtlänge, Untergrenze und\n"
    "                    Schnittplan\n"
    "  --data ORDNER     Datenordner mit Artikelstamm und Einstellungen\n";

// Centimetres shown as metres with two decimals and a decimal comma, as in the text listing: 250
// cm becomes "2,50".
QString Metres(double cm) {
    return FormatFixed(cm / 100, 2, QLatin1Char(','));
}

} // namespace

// The optimizer starts from ExactByDefault, and --optimizer replaces it; any name other than exact
// or classic ends with a usage error (status 2). Without --time-limit, Control.TimeLimit keeps
// whatever TOptimizeOptions starts with.
TOptimizeOptions ReadOptimizeOptions(const TCommandLine& Line, bool ExactByDefault) {
    TOptimizeOptions options;
    options.Optimizer = ExactByDefault ? TOptimizer::Exact : TOptimizer::Classic;
    if (Line.IsSet(QStringLiteral("optimizer"))) {
        const QString name = Line.Value(QStringLiteral("optimizer"));
        if (name == u"exact")
            options.Optimizer = TOptimizer::Exact;
        else if (name == u"classic")
            options.Optimizer = TOptimizer::Classic;
        else
            UsageError(
                QStringLiteral("--optimizer erwartet exact oder classic, nicht \"%1\"").arg(name));
    }
    if (Line.IsSet(QStringLiteral("time-limit"))) {
        const QString value = Line.Value(QStringLiteral("time-limit"));
        double seconds = 0;
        // "2.5" is accepted as 2.5 seconds. "0", "-1" and anything above a million seconds are
        // rejected, and the negated comparison also rejects a NaN, which fails every comparison.
        if (!ParseReal(value, u'.', seconds) || !(seconds > 0) || seconds > 1e6)
            UsageError(QStringLiteral("--time-limit erwartet Sekunden, nicht \"%1\"").arg(value));
        options.Control.TimeLimit = seconds;
    }
    return options;
}

// Loads the data folder and the plan, collects the plan's requirement, checks or merges its
// articles, optimises each entry, prints the collected messages to standard error, and then prints
// either JSON or one text line per entry.
int RunBedarfCommand(const QStringList& args) {
    return RunCommand(QStringLiteral("bedarf"), [&] {
        TCommandLine line(QStringLiteral("bedarf"), kBedarfUsage);
        line.AddFlag(QStringLiteral("json"));
        line.AddFlag(QStringLiteral("no-optimize"));
        line.AddValue(QStringLiteral("optimizer"), QStringLiteral("NAME"));
        line.AddValue(QStringLiteral("time-limit"), QStringLiteral("S"));
        // Exactly one positional argument, the plan file; false means help was printed, so the
        // command ends with status 0.
        if (!line.Parse(args, {1})) return 0;

        TEngineContext context;
        LoadPlanData(context, line.DataFolder());
        const std::unique_ptr<TPlanDocument> plan = LoadPlan(context, line.Positional().at(0));
        // The user's settings choose exact or classic unless --optimizer names one.
        TOptimizeOptions options =
            ReadOptimizeOptions(line, context.Settings.User().ExakteOptimierung);
        // With --no-optimize the articles are only checked, not merged with compatible ones,
        // before the optimisation runs.
        options.Optimierung = !line.IsSet(QStringLiteral("no-optimize"));

        QStringList messages;
        TBedarfsColl coll;
        // Messages from collecting and from optimising go into one list and are printed together
        // before the result.
        CollectBedarf(context.Catalogue, {plan.get()}, coll, &messages);
        // A missing article stops the build before anything is optimised.
        const QString missing = options.Optimierung
                                    ? MergeCompatibleEntries(context.Catalogue, coll)
                                    : CheckArticles(context.Catalogue, coll);
        // A missing article ends the run with status 2 before anything is optimised or printed.
        if (!missing.isEmpty()) PlanArticleError(missing);
        // Both output loops read results[e] for every coll.Entries[e], so they rely on one result
        // per entry in the same order.
        std::vector<TEntryResult> results =
            OptimizeBedarf(context.Catalogue, coll, options, &messages);
        // Tags are renumbered after optimisation and before output, so JSON and text both show the
        // renumbered Tag values.
        RenumberTags(coll, results);

        for (const QString& m : messages)
            std::fprintf(stderr, "%s\n", qPrintable(m));
        // With --json the whole output is one array with one object per entry, and the text
        // listing is skipped.
        if (line.IsSet(QStringLiteral("json"))) {
            QJsonArray entries;
            for (size_t e = 0; e < coll.Entries.size(); ++e)
                entries.append(BedarfEntryJson(coll.Entries[e], &results[e]));
            PrintJson(QJsonDocument(entries));
            return 0;
        }
        QTextStream out(stdout);
        for (size_t e = 0; e < coll.Entries.size(); ++e) {
            const TBedarfsEntry& entry = coll.Entries[e];
            const TEntryResult& r = results[e];
            out << entry.ArtikelNr << ": " << entry.Items.Count() << " Posten";
            // A found solution shows the number of opened stock pieces, the total length and, when
            // the lower bound is finite, that bound and ", optimal". For example, "A1: 12 Posten,
            // 3 Lagerstücke, 15,00 m (Untergrenze 14,20 m, optimal)". Without a solution, the
            // first item's positive package unit is shown as "Anzahl".
            if (r.Optimised && r.Solution.Found)
                out << ", " << r.Solution.Opened.size() << " Lagerstücke, "
                    << Metres(r.Solution.Total) << " m"
                    << (std::isfinite(r.Stats.Untergrenze)
                            ? QStringLiteral(" (Untergrenze %1 m%2)")
                                  .arg(Metres(r.Stats.Untergrenze),
                                       r.Stats.Optimal ? QStringLiteral(", optimal") : QString())
                            : QString());
            else if (!entry.Items.Empty() && entry.Items.Get(0).PckEin > 0)
                out << ", Anzahl " << entry.Items.Get(0).PckEin;
            out << '\n';
        }
        // Status 0 even when some entries have no solution; that shows only in their line or in
        // their JSON.
        return 0;
    });
}
