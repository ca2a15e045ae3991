// tarv-cli info: what a plan file holds, as the program sees it after loading.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/PlanJson.h"

#include "model/Generators.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "platform/Numbers.h"

#include <QJsonDocument>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

// Loads one plan file the way the program does and reports what it holds, either as a German text
// summary or as JSON. RunInfoCommand reads the data folder into an engine context before loading
// the plan, so older plans without their own batten article take the folder's. It then recomputes
// the plan's totals with UpdateSummen. Only after that does it hand the plan to PlanToJson or to
// PrintSummary, which reads Totals() for the last three lines. Num and YesNo are local formatting
// helpers: Num prints non-finite values as "-" and finite ones with a decimal comma.
QString Num(double v, int decimals) {
    return std::isfinite(v) ? FormatFixed(v, decimals, QLatin1Char(',')) : QStringLiteral("-");
}

QString YesNo(bool b) {
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

void PrintSummary(const TPlanDocument& plan, QTextStream& out) {
    out << "Plan:            " << plan.FileName << "\n";
    if (!plan.Comment.IsEmpty()) out << "Kommentar:       " << plan.Comment.Text() << "\n";
    out << "Zoomstufe:       " << plan.ZoomIndex() << "\n";
    const QStringList kunde = {plan.Kunde.VorName, plan.Kunde.Name, plan.Kunde.Strasse,
                               plan.Kunde.PLZ, plan.Kunde.Ort};
    // The customer line is printed when any of the name and address fields or the customer number
    // is set. The fields are joined with single spaces and simplified, so empty fields leave no
    // double blanks: with only Name and Ort set, the line holds just those two words.
    if (!kunde.join(QString()).isEmpty() || !plan.Kunde.Kundennummer.isEmpty())
        out << "Kunde:           " << kunde.join(QLatin1Char(' ')).simplified()
            << (plan.Kunde.Kundennummer.isEmpty() ? QString()
                                                  : " (Nr. " + plan.Kunde.Kundennummer + ")")
            << "\n";
    if (!plan.Kunde.Bearbeiter.isEmpty())
        out << "Bearbeiter:      " << plan.Kunde.Bearbeiter << "\n";
    if (!plan.Kunde.Telefon.isEmpty()) out << "Telefon:         " << plan.Kunde.Telefon << "\n";
    if (!plan.Kunde.Kommission.isEmpty())
        out << "Kommission:      " << plan.Kunde.Kommission << "\n";

    out << "Verlegeflächen:  " << plan.Shapes().size() << "\n";
    int index = 0;
    for (const auto& shape : plan.Shapes()) {
        // A contour counts as a hole when its entry in hole is nonzero. The effective outlines are
        // all contours minus the holes: three contours flagged {0,1,1} print one outline and two
        // holes.
        int holes = 0;
        for (int h : shape->VPolygon().hole)
            holes += h != 0 ? 1 : 0;
        size_t objects = 0;
        for (const auto& layer : shape->Layers())
            objects += layer.size();
        out << "  Fläche " << ++index << ": " << (shape->Closed() ? "geschlossen" : "offen")
            << ", Aussparung: " << YesNo(shape->IsAussparung())
            << ", Eckpunkte: " << shape->VertexCount()
            << ", wirksame Umrisse: " << shape->VPolygon().num_contours() - holes
            << ", davon Löcher: " << holes << "\n";
        out << "    Fläche " << Num(shape->Flaeche(), 2) << " m², Umfang "
            << Num(shape->Umfang(), 2) << " m, Schwerpunkt " << Num(shape->Schwerpunkt().x, 1)
            << " / " << Num(shape->Schwerpunkt().y, 1) << " cm\n";
        out << "    Ebenen: " << shape->LayerCount() << ", Objekte: " << objects;
        if (!shape->LattenArtikelNr().isEmpty())
            out << ", Lattenartikel: " << shape->LattenArtikelNr();
        out << "\n";
        if (const TLattenGeneratorBase* generator = shape->LattenGenerator())
            out << "    Unterkonstruktion: " << generator->Name << "\n";
        for (const TVektorGruppe& group : shape->VerlattungColl()) {
            double length = 0;
            // Battens are summed as vector lengths in cm and divided by 100 for metres, so two
            // battens of 250 cm print "5,00 m".
            for (const TVektor& batten : group.Vektoren)
                length += batten.Betrag();
            out << "    Latten " << group.ArtikelNr << ": " << group.Vektoren.size() << " Stück, "
                << Num(length / 100, 2) << " m\n";
        }
    }
    if (!plan.UserAngebotsList.empty()) {
        out << "Angebotszeilen:  " << plan.UserAngebotsList.size() << "\n";
        for (const TUserAngebotsItem& row : plan.UserAngebotsList)
            out << "  " << row.Artikel.Text() << " | " << row.Paket.Text() << " | "
                << row.Stueck.Text() << " | " << row.Bezeichnung.Text() << " | " << row.Menge.Text()
                << " | " << row.Einzelpreis.Text() << "\n";
    }
    out << "Textfelder:      " << plan.TextList.size()
        << ", Module: " << plan.CommonModulList.size() << "\n";
    out << "Gesamtfläche:    " << Num(plan.Totals().Flaeche, 2) << " m²\n";
    out << "Gesamtumfang:    " << Num(plan.Totals().Umfang, 2) << " m\n";
    // The mirror/tongue length is also held in cm and shown in metres with one decimal.
    out << "Spiegel/Feder:   " << Num(plan.Totals().Spiegel / 100, 1) << " m\n";
}

const char* const kInfoUsage =
    "Aufruf: tarv-cli info PLAN.pln [--json] [--data ORDNER]\n"
    "  Lädt einen Verlegeplan wie das Programm und zeigt, was er enthält.\n"
    "  --json         ein JSON-Objekt mit den Feldnamen des Plans\n"
    "  --data ORDNER  Datenordner, dessen Lattenartikel ältere Pläne ohne eigenen bekommen\n";

} // namespace

int RunInfoCommand(const QStringList& args) {
    return RunCommand(QStringLiteral("info"), [&] {
        TCommandLine line(QStringLiteral("info"), kInfoUsage);
        line.AddFlag(QStringLiteral("json"));
        // Parse takes exactly one positional argument, the plan path; a false return ends the
        // command with status 0 without loading anything.
        if (!line.Parse(args, {1})) return 0;
        TEngineContext context;
        const QString path = line.Positional().first();
        // The data folder is loaded before the plan, because loading can fill in batten articles
        // from it.
        LoadPlanData(context, line.DataFolder());
        std::unique_ptr<TPlanDocument> plan = LoadPlan(context, path);
        // The totals are recomputed here because both output forms read them and loading alone
        // does not refresh them.
        plan->UpdateSummen();
        if (line.IsSet(QStringLiteral("json"))) {
            PrintJson(QJsonDocument(PlanToJson(*plan)));
        } else {
            QTextStream out(stdout);
            PrintSummary(*plan, out);
        }
        return 0;
    });
}
