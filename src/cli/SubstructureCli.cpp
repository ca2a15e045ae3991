/*
 * Handles substructure on the command line and in JSON. The options --substructure, --batten and
 * --set-uk are registered on a parser, read into TSubstructureCliOptions, and then applied by
 * editing a batten generator prototype and laying the battens of the given areas again. The other
 * functions describe prototypes, and an area's battens and connectors, as JSON or text through
 * each generator's published property list. Applying the options changes state shared in the
 * context: the chosen prototype's settings, the default batten article and the default generator.
 */
#include "cli/SubstructureCli.h"

#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"
#include "platform/PublishedProperties.h"
#include "substructure/NeuVerlatten.h"
#include "substructure/SubstructureContext.h"
#include "substructure/UKPrev.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cmath>

namespace {

// Non-finite values become null, since JSON cannot hold NaN or infinity.
QJsonValue Number(double v) {
    return std::isfinite(v) ? QJsonValue(v) : QJsonValue(QJsonValue::Null);
}

// Reading the properties needs the generator's property list, which is built on a mutable
// generator because its entries can also set values; only the getters are used here.
TPropertyList PropertiesOf(const TLattenGenerator& Generator) {
    return const_cast<TLattenGenerator&>(Generator).Properties();
}

// Enumerations and text are written as their text and booleans as true or false. Every other kind
// is written as a number, or as null when it is not finite.
QJsonValue PropertyValue(const TPublishedProperty& p) {
    if (p.Kind == TPropertyKind::Enumeration || p.Kind == TPropertyKind::Text)
        return PropertyText(p);
    if (p.Kind == TPropertyKind::Boolean) return p.Get() != 0;
    return Number(p.Get());
}

} // namespace

// All three options take a value shown as WERT. --set-uk can be given more than once, and values()
// later collects each occurrence.
void AddSubstructureOptions(QCommandLineParser& Parser) {
    for (const char* option : {"substructure", "batten", "set-uk"})
        Parser.addOption(
            QCommandLineOption(QLatin1String(option), QString(), QStringLiteral("WERT")));
}

bool ReadSubstructureOptions(const QCommandLineParser& Parser, TSubstructureCliOptions& Options,
                             QString& Error) {
    if (Parser.isSet(QStringLiteral("substructure"))) {
        const QString value = Parser.value(QStringLiteral("substructure"));
        std::int64_t id = 0;
        // The layout ID must be an integer from 0 to 1000.
        if (!ParseInteger(value, id) || id < 0 || id > 1000) {
            Error = QStringLiteral("Ungültige Unterkonstruktion \"%1\"").arg(value);
            return false;
        }
        Options.LayoutID = static_cast<std::int32_t>(id);
        // Any records that at least one option was given; ApplySubstructureOptions returns at once
        // without it.
        Options.Any = true;
    }
    if (Parser.isSet(QStringLiteral("batten"))) {
        Options.BattenNr = Parser.value(QStringLiteral("batten"));
        Options.Any = true;
    }
    for (const QString& value : Parser.values(QStringLiteral("set-uk"))) {
        // indexOf <= 0 rejects both a missing '=' (-1) and an empty name ("=5" gives 0).
        // "Abstand=" passes with an empty value.
        if (value.indexOf(QLatin1Char('=')) <= 0) {
            Error = QStringLiteral("--set-uk erwartet EIGENSCHAFT=WERT, nicht \"%1\"").arg(value);
            return false;
        }
        Options.Settings << value;
        Options.Any = true;
    }
    return true;
}

bool ApplySubstructureOptions(TSubstructureContext& Context, TPlanDocument& Plan,
                              const std::vector<TShape*>& Shapes,
                              const TSubstructureCliOptions& Options, const TPaneele& Board,
                              const QString& UKPrevFile, QString& Error) {
    if (!Options.Any) return true;
    TSubstructureDefaults& defaults = Context.SubstructureDefaults;
    // An explicit layout ID selects that prototype. Otherwise the current default generator is
    // used, which is null when the pattern provides none.
    TLattenGenerator* prototype = Options.LayoutID >= 0 ? Context.LattenPrototype(Options.LayoutID)
                                                        : defaults.DefaultLattenGenerator;
    if (prototype == nullptr) {
        Error = Options.LayoutID >= 0
                    ? QStringLiteral("Unbekannte Unterkonstruktion %1").arg(Options.LayoutID)
                    : QStringLiteral("Das Verlegemuster sieht keine Unterkonstruktion vor; "
                                     "--substructure wählt eine");
        return false;
    }

    // All settings on a copy first, so a refused one leaves the prototype as it was.
    std::unique_ptr<TLattenGenerator> edited = prototype->Clone();
    // Only an explicitly chosen layout is initialised for the board; the default generator keeps
    // its current settings.
    if (Options.LayoutID >= 0) edited->Init(Board);
    TPropertyList properties = edited->Properties();
    for (const QString& setting : Options.Settings) {
        const qsizetype eq = setting.indexOf(QLatin1Char('='));
        // The name is the text before the first '=', trimmed. The value is everything after it,
        // untrimmed, so "Abstand = 40" gives the name "Abstand" and the value " 40".
        const QString name = setting.left(eq).trimmed();
        TPublishedProperty* property = FindProperty(properties, name);
        if (property == nullptr) {
            Error = QStringLiteral("Die Unterkonstruktion \"%1\" hat keine Eigenschaft \"%2\"")
                        .arg(edited->Name, name);
            return false;
        }
        try {
            SetPropertyText(*property, setting.mid(eq + 1));
        } catch (const EPropertyError& e) {
            Error = e.Message();
            return false;
        }
    }
    // Copied back only after every setting has been accepted, since each refusal above returns
    // early.
    prototype->Assign(*edited);

    // --batten replaces the default batten article. Either way, the prototype is then given the
    // current default article.
    if (!Options.BattenNr.isEmpty()) defaults.DefaultUKArtikel = Options.BattenNr;
    prototype->LattenArtNr.SetText(defaults.DefaultUKArtikel);
    defaults.DefaultLattenGenerator = prototype;
    // Each area's own generator is removed, so the default generator set just above is the one in
    // place when NeuVerlatten lays the battens again.
    for (TShape* shape : Shapes)
        shape->SetLattenGenerator(nullptr);
    NeuVerlatten(Context, Plan, Shapes);
    // The prototypes keep the user's last settings; errors writing them are not the run's.
    if (!UKPrevFile.isEmpty()) WriteUKPrevFile(UKPrevFile, Context.LattenGeneratorList);
    return true;
}

// Lists every non-null prototype with its ID, class, name and batten article. Each property comes
// with its kind, range, default and current value; Values appears only for properties that have a
// list of choices.
QJsonArray LattenGeneratorListJson(const TLattenGeneratorList& Prototypes) {
    QJsonArray list;
    for (const auto& prototype : Prototypes) {
        if (!prototype) continue;
        QJsonArray properties;
        for (const TPublishedProperty& p : PropertiesOf(*prototype)) {
            QJsonObject json{{"Name", p.Name},
                             {"Kind", PropertyKindName(p.Kind)},
                             {"Min", Number(p.Min)},
                             {"Max", Number(p.Max)},
                             {"Default", Number(p.Default)},
                             {"Value", PropertyValue(p)}};
            if (!p.Values.isEmpty()) json.insert("Values", QJsonArray::fromStringList(p.Values));
            properties.append(json);
        }
        list.append(QJsonObject{{"ID", prototype->BitMapIndex},
                                {"ClassName", prototype->ClassName()},
                                {"Name", prototype->Name},
                                {"LattenArtNr", prototype->LattenArtNr.Text()},
                                {"Properties", properties}});
    }
    return list;
}

void PrintLattenGeneratorList(QTextStream& Out, const TLattenGeneratorList& Prototypes) {
    for (const auto& prototype : Prototypes) {
        if (!prototype) continue;
        // The ID is right-aligned in two columns.
        Out << QStringLiteral("%1").arg(prototype->BitMapIndex, 2) << "  " << prototype->Name
            << " (" << prototype->ClassName() << ")\n";
        for (const TPublishedProperty& p : PropertiesOf(*prototype)) {
            Out << "      " << p.Name << "  " << PropertyKindName(p.Kind) << "  ";
            if (p.Kind == TPropertyKind::Enumeration)
                Out << p.Values.join(QLatin1Char('/'));
            else if (p.Kind == TPropertyKind::Text)
                Out << "Artikelnummer";
            else
                Out << FormatGeneral(p.Min, QLatin1Char('.')) << ".."
                    << FormatGeneral(p.Max, QLatin1Char('.'));
            // A copy whose getters return the default number and an empty text lets PropertyText
            // format the default the same way it formats the current value.
            TPublishedProperty defaultValue = p;
            const double d = p.Default;
            defaultValue.Get = [d] { return d; };
            defaultValue.GetText = [] { return QString(); };
            Out << "  Vorgabe " << PropertyText(defaultValue) << "  Wert " << PropertyText(p)
                << "\n";
        }
    }
}

QJsonValue LattenGeneratorJson(const TLattenGenerator* Generator) {
    // An area without a generator gives null. Properties are written as one object keyed by
    // property name.
    if (Generator == nullptr) return QJsonValue(QJsonValue::Null);
    QJsonObject properties;
    for (const TPublishedProperty& p : PropertiesOf(*Generator))
        properties.insert(p.Name, PropertyValue(p));
    return QJsonObject{{"ClassName", Generator->ClassName()},
                       {"Name", Generator->Name},
                       {"BitMapIndex", Generator->BitMapIndex},
                       {"LattenArtNr", Generator->LattenArtNr.Text()},
                       {"Properties", properties}};
}

QJsonArray VerlattungCollJson(const std::vector<TVektorGruppe>& VerlattungColl) {
    QJsonArray groups;
    for (const TVektorGruppe& group : VerlattungColl) {
        QJsonArray battens;
        for (const TVektor& v : group.Vektoren)
            battens.append(QJsonArray{Number(v.x), Number(v.y), Number(v.rx), Number(v.ry)});
        groups.append(QJsonObject{{"ArtikelNr", group.ArtikelNr}, {"Latten", battens}});
    }
    return groups;
}

QJsonArray UKVerbinderCollJson(const std::vector<TVektorGruppe>& UKVerbinderColl) {
    QJsonArray entries;
    for (const TVektorGruppe& entry : UKVerbinderColl) {
        QJsonArray points;
        for (const TVektor& v : entry.Vektoren)
            points.append(
                QJsonArray{Number(v.x), Number(v.y), Number(v.rx), Number(v.ry), v.Flags});
        entries.append(QJsonObject{{"ArtikelNr", entry.ArtikelNr}, {"Verbinder", points}});
    }
    return entries;
}

QJsonObject ShapeSubstructureJson(const TShape& Shape) {
    // The total batten length adds Betrag of every vector in every group, in the vectors' own
    // units.
    double length = 0;
    for (const TVektorGruppe& group : Shape.VerlattungColl())
        for (const TVektor& v : group.Vektoren)
            length += v.Betrag();
    return QJsonObject{{"LattenGenerator", LattenGeneratorJson(LattenGeneratorOf(Shape))},
                       {"VerlattungColl", VerlattungCollJson(Shape.VerlattungColl())},
                       {"UKVerbinderColl", UKVerbinderCollJson(Shape.UKVerbinderColl())},
                       {"LaengeVerlattung", Number(length)}};
}
