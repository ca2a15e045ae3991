// tarv-cli angebot and schnittliste: the priced offer over laid plans and the cut list of its
// boards, printed, as JSON, or written as text, PDF and OpenDocument files.

#include "cli/BedarfJson.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "model/Bedarf.h"
#include "model/PlanDocument.h"
#include "offer/CutList.h"
#include "offer/CutListPrint.h"
#include "offer/EngineContext.h"
#include "offer/OfferBuild.h"
#include "offer/OfferOdtExport.h"
#include "offer/OfferPrint.h"
#include "offer/OfferTextExport.h"
#include "platform/Branding.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace {

// The help text handed to the command line parser; it lists the options this command understands.
const char* const kAngebotUsage =
    "Aufruf: tarv-cli angebot PLAN.pln [PLAN2.pln ...] [--data ORDNER] [--waehrung 0|1|2]\n"
    "                         [--rabatt P] [--optimizer exact|classic] [--datum TT.MM.JJJJ]\n"
    "                         [--json] [--text AUS.txt] [--pdf AUS.pdf] [--odt AUS.odt]\n"
    "  Erstellt das Angebot wie der Befehl \"Angebot erstellen\"; mehrere Pläne ergeben das\n"
    "  Angebot über alle Fenster. Ohne Ausgabedatei wird es als Text ausgegeben.\n"
    "  --waehrung W      Währung 0, 1 oder 2 der Einstellungen (Vorgabe: die gewählte)\n"
    "  --rabatt P        Rabatt in ganzen Prozent, 0 bis 100\n"
    "  --optimizer O     exact oder classic (Vorgabe der Einstellungen)\n"
    "  --datum D         Datum des Angebots (Vorgabe: heute)\n"
    "  --json            Zeilen, Summen und Hinweise als JSON\n"
    "  --text DATEI      Textexport (\".txt\" wird angehängt, wenn die Endung fehlt)\n"
    "  --pdf DATEI       Ausdruck als PDF\n"
    "  --odt DATEI       Dokument für die Textverarbeitung (OpenDocument)\n"
    "  --data ORDNER     Datenordner mit Artikelstamm und Einstellungen\n";

const char* const kSchnittlisteUsage =
    "Aufruf: tarv-cli schnittliste PLAN.pln [--data ORDNER] [--optimizer exact|classic]\n"
    "                              [--datum TT.MM.JJJJ] [--json] [--pdf AUS.pdf]\n"
    "  Die Schnittliste des Angebots: je zugeschnittenem Lagerbrett Nummer, Artikel,\n"
    "  Länge, Bezeichnung und die Längen der Teile.\n"
    "  --json            die Zeilen als JSON\n"
    "  --pdf DATEI       Ausdruck als PDF\n"
    "  --data ORDNER     Datenordner mit Artikelstamm und Einstellungen\n";

// What both commands share: the plans loaded, the offer built over them.
struct TOfferRun {
    // Holds the catalogue and settings that BuildRun loads; every plan is loaded into this same
    // context, and the offer is built from its catalogue.
    TEngineContext Context;
    // Owns the plan documents. The offer sources keep raw pointers into them, so the plans must
    // live as long as the run.
    std::vector<std::unique_ptr<TPlanDocument>> Plans;
    TBedarfsColl Coll;
    TOffer Offer;
    QStringList Notes;
    // Today unless --datum gives a valid date; used for the text, PDF and ODT outputs.
    QDate Datum = QDate::currentDate();
};

// The options both commands accept. angebot adds --waehrung, --rabatt, --text and --odt on top of
// these.
void AddOfferOptions(TCommandLine& Line) {
    Line.AddFlag(QStringLiteral("json"));
    Line.AddValue(QStringLiteral("pdf"), QStringLiteral("DATEI"));
    Line.AddValue(QStringLiteral("optimizer"), QStringLiteral("NAME"));
    Line.AddValue(QStringLiteral("time-limit"), QStringLiteral("S"));
    Line.AddValue(QStringLiteral("datum"), QStringLiteral("TT.MM.JJJJ"));
}

// Loads the plans and builds the offer; a missing article ends the command with status 2
// before anything is written.
void BuildRun(TOfferRun& Run, const TCommandLine& Line, const QStringList& Paths,
              const std::function<void(TOfferOptions&)>& Adjust) {
    TEngineContext& context = Run.Context;
    // The data folder is loaded before any plan, and the user settings are applied after it, so
    // both the plans and the offer options see the loaded data.
    LoadPlanData(context, Line.DataFolder());
    // Currencies, tax rates, the company and the offer switches.
    UseUserSettings(context);
    std::vector<TOfferSource> sources;
    for (const QString& path : Paths) {
        Run.Plans.push_back(LoadPlan(context, path));
        // Sources are numbered from 1 in command-line order, and only the file name is kept
        // without its folder. For example, "a/x.pln b/y.pln" gives {1, "x.pln"} and {2, "y.pln"}.
        sources.push_back({static_cast<int>(sources.size()) + 1, QFileInfo(path).fileName(),
                           Run.Plans.back().get()});
    }
    if (Line.IsSet(QStringLiteral("datum"))) {
        const QString text = Line.Value(QStringLiteral("datum"));
        // The format needs two-digit day and month. A day written without its leading zero gives
        // an invalid date, and the command then stops with a usage error.
        Run.Datum = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (!Run.Datum.isValid())
            UsageError(QStringLiteral("--datum erwartet TT.MM.JJJJ, nicht \"%1\"").arg(text));
    }
    TOfferOptions options = OfferOptionsFromSettings(context.Settings);
    // The settings' optimizer is passed in as the default. Only the optimizer and its control are
    // taken from the result; every other offer option stays as the settings give it.
    const TOptimizeOptions optimize =
        ReadOptimizeOptions(Line, options.Optimize.Optimizer == TOptimizer::Exact);
    options.Optimize.Optimizer = optimize.Optimizer;
    options.Optimize.Control = optimize.Control;
    // Runs after the optimizer choice and before the build, so command-specific overrides such as
    // currency and discount win over the settings.
    if (Adjust) Adjust(options);

    const TOfferBuildResult result =
        CollectAndBuildOffer(context.Catalogue, sources, options, Run.Offer, Run.Coll);
    // Messages can contain carriage returns; turning them into newlines keeps every part on its
    // own line of stderr.
    for (const QString& m : result.Messages)
        std::fprintf(stderr, "%s\n", qPrintable(QString(m).replace(u'\r', u'\n')));
    if (!result.Ok) PlanArticleError(result.Error);
    // Kept for the JSON, PDF and ODT outputs; the text export does not use them.
    Run.Notes = result.Notes;
}

// Ends the command through WorkError with the message the writer filled in.
void WriteOrFail(bool Ok, const QString& Error) {
    if (!Ok) WorkError(Error);
}

// Empty and any value outside the listed kinds both map to "Leer".
QString RowKindName(TOfferRowKind Kind) {
    switch (Kind) {
    case TOfferRowKind::Article:
        return QStringLiteral("Artikel");
    case TOfferRowKind::CatalogueUser:
        return QStringLiteral("Stammposition");
    case TOfferRowKind::FreeUser:
        return QStringLiteral("Freie Position");
    case TOfferRowKind::Empty:
        break;
    }
    return QStringLiteral("Leer");
}

// Amounts are kept in cents, so 1995 becomes 19.95.
double Units(TCents Cents) {
    return static_cast<double>(Cents) / 100.0;
}

// Only output rows are listed. Each row carries its display cells as text and, next to them, the
// raw numbers (quantity, unit price, price in units), so consumers need not parse formatted text.
QJsonObject OfferJson(const TOffer& Offer, const QStringList& Notes) {
    QJsonArray rows;
    for (const TOfferRow& row : Offer.Rows) {
        if (!row.IsOutput()) continue;
        const auto& c = row.Cells;
        rows.append(QJsonObject{
            {QStringLiteral("Artikel"), c[ocArtikel]},
            {QStringLiteral("Paket"), c[ocPaket]},
            {QStringLiteral("Stueck"), c[ocStueck]},
            {QStringLiteral("Bezeichnung"), c[ocBezeichnung]},
            {QStringLiteral("Menge"), c[ocMenge]},
            {QStringLiteral("Einzelpreis"), c[ocEinzelpreis]},
            {QStringLiteral("Preis"), c[ocPreis]},
            {QStringLiteral("Art"), RowKindName(row.Kind)},
            {QStringLiteral("Pakete"), static_cast<qint64>(row.Pakete)},
            {QStringLiteral("StueckBedarf"), static_cast<qint64>(row.Needed)},
            {QStringLiteral("MengeWert"), row.Menge},
            {QStringLiteral("EinzelpreisWert"), row.Einzelpreis},
            {QStringLiteral("PreisWert"), Units(row.Preis)},
        });
    }
    // The totals come in cents and are converted the same way as the row prices.
    const TOfferTotals& t = Offer.Totals();
    return QJsonObject{
        {QStringLiteral("Titel"), Offer.Caption},
        {QStringLiteral("Zeilen"), rows},
        {QStringLiteral("Summe"), Units(t.Netto)},
        {QStringLiteral("Rabatt"), Offer.Rabatt()},
        {QStringLiteral("RabattBetrag"), Units(t.Rabatt)},
        {QStringLiteral("SummeNachRabatt"), Units(t.Summe)},
        {QStringLiteral("MwStSatz"), Offer.MwStSatz},
        {QStringLiteral("MwSt"), Units(t.MwSt)},
        {QStringLiteral("Brutto"), Units(t.Brutto)},
        {QStringLiteral("Waehrung"), Offer.Waehrung},
        {QStringLiteral("Hinweise"), QJsonArray::fromStringList(Notes)},
    };
}

// Each cut-list line carries its piece lengths as numbers, plus the length and piece texts
// formatted with the offer's separator.
QJsonArray CutListJson(const TOffer& Offer) {
    QJsonArray lines;
    for (const TCutListLine& line : Offer.CutList) {
        QJsonArray pieces;
        for (const double l : line.Teile)
            pieces.append(l);
        lines.append(QJsonObject{
            {QStringLiteral("Nr"), line.Nr},
            {QStringLiteral("ArtikelNr"), line.ArtikelNr},
            {QStringLiteral("Laenge"), line.Laenge},
            {QStringLiteral("LaengeText"), CutListLength(line, Offer.Separator)},
            {QStringLiteral("Bezeichnung"), line.Name},
            {QStringLiteral("Teile"), pieces},
            {QStringLiteral("Zuschnitt"), CutListPieces(line, Offer.Separator)},
        });
    }
    return lines;
}

} // namespace

int RunAngebotCommand(const QStringList& args) {
    return RunCommand(QStringLiteral("angebot"), [&] {
        TCommandLine line(QStringLiteral("angebot"), kAngebotUsage);
        AddOfferOptions(line);
        line.AddValue(QStringLiteral("waehrung"), QStringLiteral("W"));
        line.AddValue(QStringLiteral("rabatt"), QStringLiteral("P"));
        line.AddValue(QStringLiteral("text"), QStringLiteral("DATEI"));
        line.AddValue(QStringLiteral("odt"), QStringLiteral("DATEI"));
        // A false result ends the command with status 0 before any plan is loaded. The bounds 1
        // and 64 apply to the plan paths.
        if (!line.Parse(args, 1, 64)) return 0;

        TOfferRun run;
        // The lambda below reads these settings during BuildRun, after UseUserSettings has filled
        // them in. The reference stays valid because the settings live inside run.
        TUserSettings& user = run.Context.Settings.User();
        BuildRun(run, line, line.Positional(), [&](TOfferOptions& o) {
            if (line.IsSet(QStringLiteral("waehrung"))) {
                const QString w = line.Value(QStringLiteral("waehrung"));
                // Only the exact strings 0, 1 and 2 pass, so "01" or " 1" are refused. This also
                // keeps the index inside the three per-currency arrays.
                if (w != u"0" && w != u"1" && w != u"2")
                    UsageError(
                        QStringLiteral("--waehrung erwartet 0, 1 oder 2, nicht \"%1\"").arg(w));
                o.Currency = w.toInt();
                // The currency name is cut to five characters, and the tax rate of the chosen
                // currency replaces the one from the settings.
                o.Waehrung = user.Waehrung[static_cast<size_t>(o.Currency)].left(5);
                o.MwStSatz = user.Mehrwertsteuer[static_cast<size_t>(o.Currency)];
            }
            if (line.IsSet(QStringLiteral("rabatt"))) {
                const QString p = line.Value(QStringLiteral("rabatt"));
                bool ok = false;
                // "12.5" fails the conversion and "150" fails the range check; both end with a
                // usage error.
                o.Rabatt = p.toInt(&ok);
                if (!ok || o.Rabatt < 0 || o.Rabatt > 100)
                    UsageError(QStringLiteral("--rabatt erwartet ganze Prozent von 0 bis 100, "
                                              "nicht \"%1\"")
                                   .arg(p));
            }
        });

        TAppSettings& settings = run.Context.Settings;
        const TOfferCompany company = OfferCompany(user);
        const QStringList lines = OfferTextLines(run.Offer, company, run.Datum);
        QString error;
        bool written = false;
        if (line.IsSet(QStringLiteral("text"))) {
            // A missing setting counts as 0, so the text is written without conversion.
            const bool convert = settings.Store()
                                     .ReadInteger(kGeneralKey, QStringLiteral("OfferExportConvert"))
                                     .value_or(0) != 0;
            // Each requested file is written in turn. The first failure ends the command, so files
            // already written stay in place while later ones are not written.
            WriteOrFail(WriteOfferText(WithTextSuffix(line.Value(QStringLiteral("text"))),
                                       OfferTextBytes(lines, convert), &error),
                        error);
            written = true;
        }
        if (line.IsSet(QStringLiteral("pdf"))) {
            WriteOrFail(WriteOfferPdf(line.Value(QStringLiteral("pdf")), run.Offer, run.Notes,
                                      PrintSheetOf(settings, bnOfferCredit), run.Datum, &error),
                        error);
            written = true;
        }
        if (line.IsSet(QStringLiteral("odt"))) {
            WriteOrFail(WriteOfferOdt(line.Value(QStringLiteral("odt")), run.Offer,
                                      PrintSheetOf(settings, bnOfferCredit), run.Notes, run.Datum,
                                      &error),
                        QString(error).replace(u'\r', u'\n'));
            written = true;
        }
        // JSON is printed even when files were written. The plain text goes to stdout only when
        // neither JSON nor any file was requested.
        if (line.IsSet(QStringLiteral("json"))) {
            PrintJson(QJsonDocument(OfferJson(run.Offer, run.Notes)));
        } else if (!written) {
            QTextStream out(stdout);
            for (const QString& l : lines)
                out << l << '\n';
        }
        return 0;
    });
}

int RunSchnittlisteCommand(const QStringList& args) {
    return RunCommand(QStringLiteral("schnittliste"), [&] {
        TCommandLine line(QStringLiteral("schnittliste"), kSchnittlisteUsage);
        AddOfferOptions(line);
        if (!line.Parse(args, {1})) return 0;

        TOfferRun run;
        // No adjustment is passed, so currency, tax and discount come from the settings alone.
        BuildRun(run, line, line.Positional(), {});
        const TOffer& offer = run.Offer;
        if (line.IsSet(QStringLiteral("pdf"))) {
            QString error;
            WriteOrFail(WriteCutListPdf(line.Value(QStringLiteral("pdf")), offer,
                                        PrintSheetOf(run.Context.Settings, bnCutListCredit),
                                        run.Datum, &error),
                        error);
        }
        if (line.IsSet(QStringLiteral("json"))) {
            PrintJson(QJsonDocument(CutListJson(offer)));
        } else if (!line.IsSet(QStringLiteral("pdf"))) {
            QTextStream out(stdout);
            out << "Schnittliste " << offer.PlanCaption() << '\n';
            // A fixed-width table: number right-aligned in 4, article number and length
            // right-aligned in 10, the name left-aligned in 30 (the negative width), then the
            // pieces.
            for (const TCutListLine& l : offer.CutList)
                out << QStringLiteral("%1  %2  %3  %4  %5\n")
                           .arg(l.Nr, 4)
                           .arg(l.ArtikelNr, 10)
                           .arg(CutListLength(l, offer.Separator), 10)
                           .arg(l.Name, -30)
                           .arg(CutListPieces(l, offer.Separator));
        }
        return 0;
    });
}
