/*
 * Connects the command line to the scripted pattern generator that the context holds as its
 * complex-pattern prototype. It lists the scripts of the pattern folder with the Header/Info text
 * of each, loads one by identifier into that prototype, finds the first board article it places,
 * and writes a laid area back as a script. ChooseScript changes the shared prototype itself, so
 * the generator it returns stays set to the last script chosen.
 */
#include "cli/PatternScriptCli.h"

#include "catalogue/Paneele.h"
#include "cli/CliSupport.h"
#include "laying/ComplexPattern.h"
#include "laying/PatternScriptSaver.h"
#include "model/GraphicObject.h"
#include "offer/EngineContext.h"
#include "platform/IniFile.h"
#include "substructure/LattenGeneratoren.h"

#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace {

// The cast on a reference throws std::bad_cast unless the prototype really is a
// TComplexPatternGen; every function here except FirstScriptBoard relies on that.
TComplexPatternGen& Prototype(const TEngineContext& Context) {
    return dynamic_cast<TComplexPatternGen&>(*Context.ComplexPatternPrototype);
}

} // namespace

void ListPatternScripts(const TEngineContext& Context, QTextStream* Out, QJsonArray* Json) {
    const QString folder = Context.Settings.Folders().PatternPath;
    const QStringList scripts = PatternScripts(folder);
    const QString name = Prototype(Context).Name;
    // The heading is written only when at least one script exists, so an empty folder prints
    // nothing at all.
    if (Out != nullptr && !scripts.isEmpty())
        *Out << "   " << name << " (--script KATALOG\\NAME):\n";
    for (const QString& id : scripts) {
        TIniFile ini;
        ini.LoadFromFile(PatternScriptPath(folder, id));
        const QString info = ini.ReadString(QStringLiteral("Header"), QStringLiteral("Info"), {});
        // leftJustified(32) pads shorter identifiers to 32 characters so the info texts line up;
        // longer identifiers are kept whole and push their info text right.
        if (Out != nullptr) *Out << "     " << id.leftJustified(32) << ' ' << info << '\n';
        if (Json != nullptr)
            Json->append(QJsonObject{{"Name", name}, {"Script", id}, {"Info", info}});
    }
}

TPatternGenerator& ChooseScript(TEngineContext& Context, const QString& Identifier) {
    TComplexPatternGen& pattern = Prototype(Context);
    const QString path = PatternScriptPath(Context.Settings.Folders().PatternPath, Identifier);
    // A missing file would read as an empty script; say what is really wrong.
    if (!path.isEmpty() && !QFileInfo::exists(path))
        UsageError(QStringLiteral("Musterscript \"%1\" gibt es nicht (tarv-cli lay --list).")
                       .arg(Identifier));
    // A script that exists but cannot be read surfaces as an EScriptError from SetScript and
    // becomes a usage error with that message.
    try {
        pattern.SetScript(Identifier);
    } catch (const EScriptError& e) {
        UsageError(e.Message());
    }
    return pattern;
}

QString FirstScriptBoard(const TEngineContext& Context, const TPatternGenerator& Script) {
    const auto* scripted = dynamic_cast<const TComplexPatternGen*>(&Script);
    if (scripted == nullptr) return {};
    // Layers are walked in order and objects within each layer in order. Article numbers that are
    // unknown, or that are no board, are passed over.
    for (const auto& layer : scripted->PatternList)
        for (const auto& object : layer->GraphObjectsList) {
            const QString number = object->ArtikelNr.Text();
            if (dynamic_cast<const TPaneele*>(Context.FindProduct(number)) != nullptr)
                return number;
        }
    return {};
}

void SaveAreaAsScript(const TShape& Area, const QString& Path) {
    TPatternScriptHeader header;
    header.Name = QFileInfo(Path).completeBaseName();
    header.Info = QStringLiteral("Beschreibung des Musters");
    header.Autor = LoggedOnUserName();
    header.Date = QDate::currentDate();
    // Batten settings go into the header only when the area has a batten generator.
    if (const TLattenGenerator* battens = LattenGeneratorOf(Area))
        header.Battens = TPatternScriptBattens{battens->BitMapIndex, battens->fMaxLattenAbstand,
                                               battens->LattenArtNr.Text()};
    const TPatternScript script = PatternScriptLines(Area, header);
    // A warning does not stop the save; it is printed and the lines are still written.
    if (!script.Warning.isEmpty())
        std::fprintf(stderr, "%s\n", script.Warning.toLocal8Bit().constData());
    QString error;
    if (!WritePatternScript(Path, script.Lines, &error))
        WorkError(QStringLiteral("Das Musterscript %1 konnte nicht geschrieben werden: %2")
                      .arg(Path, error));
}
