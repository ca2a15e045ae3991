/*
 * Code shared by every tarv-cli command. TCommandLine wraps a QCommandLineParser that always knows
 * -h/--help and --data and words its errors in German. The error helpers throw ECliError, which
 * RunCommand catches, prints and turns into the exit status. The loading helpers build on each
 * other in a fixed order: UseDataFolder, then LoadDataFolder with the catalogue and the layout
 * settings, then LoadPlanData with the substructure defaults, and only after that LoadPlan. JSON
 * goes to standard output and pictures go to files that are written atomically.
 */
#include "cli/CliSupport.h"

#include "catalogue/CatalogueFiles.h"
#include "catalogue/CatalogueReporter.h"
#include "catalogue/Products.h"
#include "geometry/GPCUtils.h"
#include "laying/PlanLaying.h"
#include "model/GraphModule.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "platform/AtomicFile.h"
#include "platform/Numbers.h"
#include "substructure/Connectors.h"
#include "substructure/SubstructureDefaults.h"
#include "substructure/UKPrev.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace {

// QCommandLineParser words its errors in English; the ones it can give, in German.
QString ParserError(const QCommandLineParser& Parser) {
    // Unknown options come first, and only the first of them is named, with "--" put in front. For
    // the other errors, the option's name is taken from the first quoted text of the parser's
    // message. A message beginning "Missing value" that quotes 'x' becomes "x ohne Wert"; any
    // other message is passed on unchanged.
    if (!Parser.unknownOptionNames().isEmpty())
        return QStringLiteral("unbekanntes Argument \"%1\"")
            .arg(Parser.unknownOptionNames().first().prepend(QStringLiteral("--")));
    // Static, so the expression is compiled only once per run.
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    const QString text = Parser.errorText();
    const QRegularExpressionMatch match = quoted.match(text);
    const QString option = match.hasMatch() ? match.captured(1) : QString();
    if (text.startsWith(QLatin1String("Missing value")))
        return QStringLiteral("%1 ohne Wert").arg(option);
    if (text.startsWith(QLatin1String("Unexpected value")))
        return QStringLiteral("%1 hat keinen Wert").arg(option);
    return text;
}

} // namespace

// Status 2 also makes RunCommand point to the command's help.
void UsageError(const QString& Message) {
    throw ECliError{Message, 2};
}

// Status 1: the arguments were fine, so no help hint follows.
void WorkError(const QString& Message) {
    throw ECliError{Message, 1};
}

// The message is copied before its "\r" breaks become "\n", one line each on standard error.
void PlanArticleError(const QString& Message) {
    throw ECliError{QString(Message).replace(u'\r', u'\n'), 2};
}

TCommandLine::TCommandLine(const QString& Command, const char* Usage)
    : fCommand(Command), fUsage(Usage) {
    // A single dash before a word is read as a long option, so -data ORDNER works like --data
    // ORDNER.
    fParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    fParser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    // --data is registered here, so every command accepts it even when it never reads a data
    // folder.
    AddValue(QStringLiteral("data"), QStringLiteral("ORDNER"));
}

void TCommandLine::AddFlag(const QString& Name) {
    fParser.addOption(QCommandLineOption(Name));
}

void TCommandLine::AddValue(const QString& Name, const QString& ValueName) {
    fParser.addOption(QCommandLineOption(Name, QString(), ValueName));
}

bool TCommandLine::ParseOptions(const QStringList& Args) {
    // The parser takes the first argument for the program's name.
    if (!fParser.parse(QStringList{QStringLiteral("tarv-cli")} + Args))
        UsageError(ParserError(fParser));
    if (fParser.isSet(QStringLiteral("help"))) {
        std::fputs(fUsage, stdout);
        return false;
    }
    return true;
}

// Always throws. More arguments than Max names the last one as unknown; every other count is "zu
// wenige Argumente".
void TCommandLine::CountError(int Max) const {
    if (fParser.positionalArguments().size() > Max)
        UsageError(QStringLiteral("unbekanntes Argument \"%1\"")
                       .arg(fParser.positionalArguments().last()));
    UsageError(QStringLiteral("zu wenige Argumente"));
}

bool TCommandLine::Parse(const QStringList& Args, std::initializer_list<int> Positional) {
    if (!ParseOptions(Args)) return false;
    const int count = static_cast<int>(fParser.positionalArguments().size());
    // The count must be one of the listed values. With {1, 3}, two arguments are reported as too
    // few, because 2 does not exceed the largest value, 3.
    if (std::find(Positional.begin(), Positional.end(), count) == Positional.end())
        CountError(*std::max_element(Positional.begin(), Positional.end()));
    return true;
}

bool TCommandLine::Parse(const QStringList& Args, int Min, int Max) {
    if (!ParseOptions(Args)) return false;
    const int count = static_cast<int>(fParser.positionalArguments().size());
    if (count < Min || count > Max) CountError(Max);
    return true;
}

// ECliError is printed trimmed in the local 8-bit encoding, and status 2 adds a line pointing to
// the command's --help. Any other std::exception ends with status 1. Exceptions of other types are
// not caught here.
int RunCommand(const QString& Command, const std::function<int()>& Work) {
    try {
        return Work();
    } catch (const ECliError& e) {
        std::fprintf(stderr, "%s\n", e.Message.trimmed().toLocal8Bit().constData());
        if (e.Status == 2) std::fprintf(stderr, "Hilfe: tarv-cli %s --help\n", qPrintable(Command));
        return e.Status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

void PrintNotes(const QStringList& Notes) {
    for (const QString& note : Notes)
        std::fprintf(stderr, "%s\n", note.toLocal8Bit().constData());
}

void UseDataFolder(TEngineContext& Context, const QString& Folder) {
    TAppSettings& settings = Context.Settings;
    // An empty Folder leaves the settings to choose the folder themselves.
    if (!Folder.isEmpty()) settings.SetDataFolder(Folder);
    settings.WorkOutFolders();
    const TFolderValues& folders = settings.Folders();
    // Without its folder a command would work on an empty catalogue as if all were well.
    if (folders.DataFolderMissing) WorkError(folders.FolderErrors.join(u'\n'));
    // Once the data folder exists, errors about other folders are only notes, followed by the
    // settings' notices.
    PrintNotes(folders.FolderErrors);
    PrintNotes(settings.TakeNotices());
}

void UseUserSettings(TEngineContext& Context) {
    Context.Settings.ReadUser();
    PrintNotes(Context.Settings.TakeNotices());
}

void ReadLayoutSettings(TEngineContext& Context) {
    QStringList notes;
    // The notes are gathered while reading and printed afterwards.
    ReadUKPrevFile(UKPrevFileName(Context.Settings), Context.LattenGeneratorList, &notes);
    PrintNotes(notes);
}

void LoadDataFolder(TEngineContext& Context, const QString& Folder) {
    UseDataFolder(Context, Folder);
    const TFolderValues& folders = Context.Settings.Folders();
    // Line errors in the catalogue are ignored, so loading goes on and prints each of them instead
    // of stopping.
    TStderrReporter reporter(TErrorAnswer::Ignore);
    // The catalogue path is known only after UseDataFolder has worked out the folders.
    LoadProducts(Context.Catalogue, folders.ProductPath, reporter);
    Context.Images.SetImagePath(folders.ImagePath);
    ReadLayoutSettings(Context);
}

void LoadPlanData(TEngineContext& Context, const QString& Folder) {
    LoadDataFolder(Context, Folder);
    // The defaults are set up after the layout settings are read, and before any plan is loaded.
    InitStoredSubstructureDefaults(Context);
}

std::unique_ptr<TPlanDocument> LoadPlan(TEngineContext& Context, const QString& Path) {
    QString detail;
    std::unique_ptr<TPlanDocument> plan =
        LoadPlanFile(Path, Context.PlanReadDefaults(), nullptr, &detail);
    // The load error text and its detail are printed on separate lines, with status 1.
    if (!plan) WorkError(PlanLoadErrorText(Path) + QLatin1Char('\n') + detail);
    // Plan files do not store connectors, tongue lengths and totals: they are computed again.
    UKVerbinderPlan(*plan, Context.Catalogue);
    CompleteLoadedPlan(*plan);
    return plan;
}

// Exactly one comma and two finite numbers with a decimal point: "12.5,-3" gives (12.5, -3).
// "1,2,3" and "12,5" are rejected.
Tgpc_vertex ParsePlanPoint(const QString& Text) {
    const QStringList parts = Text.split(u',');
    Tgpc_vertex v;
    if (parts.size() != 2 || !ParseReal(parts[0], u'.', v.x) || !ParseReal(parts[1], u'.', v.y) ||
        !std::isfinite(v.x) || !std::isfinite(v.y))
        UsageError(QStringLiteral("\"%1\" ist kein Punkt x,y").arg(Text));
    return v;
}

std::unique_ptr<TGraphModule> PlaceModule(TEngineContext& Context, const QString& Number,
                                          const Tgpc_vertex& At, double Angle) {
    const TProduct* article = Context.FindProduct(Number);
    // A missing article and an article that is not a module give different messages, both with
    // status 2.
    if (article == nullptr) UsageError(QStringLiteral("Artikel %1 nicht gefunden.").arg(Number));
    if (article->Typ != ptModul)
        UsageError(QStringLiteral("Artikel %1 ist kein Modul.").arg(Number));
    auto module = std::make_unique<TGraphModule>();
    try {
        module->AssignProduct(*article, Context.ArticleSource());
    } catch (const EScriptError& e) {
        UsageError(e.Message());
    }
    module->Move(At.x, At.y);
    // Moved first, then turned about At, so the module turns about the point where it now stands.
    module->Rotate(TROTMatrix::FromAngle(Angle, At.x, At.y));
    return module;
}

void PrintJson(const QJsonDocument& Json) {
    const QByteArray text = Json.toJson(QJsonDocument::Indented);
    // Written as raw bytes, so the UTF-8 of toJson reaches standard output unconverted.
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
}

void WritePicture(const QImage& Picture, const QString& Path) {
    // The format follows the suffix in lower case: "plan.PNG" is written as png. A suffix Qt
    // cannot write, or no suffix at all, falls back to PNG data under the given name.
    QByteArray format = QFileInfo(Path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) format = "png";
    QString error;
    const bool written = WriteFileAtomically(
        Path,
        [&](QIODevice& Device, QString* Error) {
            QImageWriter writer(&Device, format);
            if (writer.write(Picture)) return true;
            *Error = Path + QStringLiteral(": ") + writer.errorString();
            return false;
        },
        &error);
    if (!written) WorkError(error);
}
