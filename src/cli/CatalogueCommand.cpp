/*
 * Loads the data folder's catalogue the way start-up does and lists it, either as indented text
 * grouped by product group or as one JSON document. The folders are worked out first, then the
 * user settings, which supply the currency for the dimension codes. Every catalogue error passes
 * through TCliReporter, which records it and hands it on to standard error. The exit status is 1
 * whenever any error was recorded, even when the listing was still printed.
 */
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "catalogue/CatalogueFiles.h"
#include "catalogue/CatalogueJson.h"
#include "offer/EngineContext.h"

#include <QJsonDocument>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const kCatalogueUsage =
    "Aufruf: tarv-cli catalogue [--data ORDNER] [--json]\n"
    "  Lädt den Artikelstamm wie das Programm beim Start und listet Warengruppen und Artikel.\n"
    "  --data ORDNER  Datenordner statt des Benutzerordners (wie TARV_DATA_DIR)\n"
    "  --json         Ausgabe als JSON; Fehler in Zeilen werden ignoriert und mit ausgegeben\n";

// Every error to standard error; with --json also kept for the output, and line errors are
// then ignored so that the listing holds everything readable.
class TCliReporter : public TCatalogueReporter {
public:
    // With --json, line errors are answered with Ignore so that loading goes on past them; without
    // it, the answer is Abort.
    explicit TCliReporter(bool json) : fStderr(json ? TErrorAnswer::Ignore : TErrorAnswer::Abort) {}
    void ShowError(const TCatalogueError& error) override {
        fErrors.push_back(error);
        fStderr.ShowError(error);
    }
    // The error is recorded before the answer is asked for, so an error that stops loading still
    // counts toward the exit status and the JSON.
    TErrorAnswer AskAbortIgnore(const TCatalogueError& error) override {
        fErrors.push_back(error);
        return fStderr.AskAbortIgnore(error);
    }
    const std::vector<TCatalogueError>& Errors() const { return fErrors; }

private:
    TStderrReporter fStderr;
    std::vector<TCatalogueError> fErrors;
};

// One line per product group, with its info text and its image file in brackets when set. Under it
// come its products: number padded to 12 characters, type code, name padded to 50, and dimension
// code. Padding never cuts a longer text. The catalogue files used come last.
void PrintCatalogue(const TCatalogue& catalogue, const TCurrency& currency) {
    QTextStream out(stdout);
    // UTF-8 whatever the console's locale, so umlauts in names come out unchanged.
    out.setEncoding(QStringConverter::Utf8);
    for (const auto& group : catalogue.ProductGroups()) {
        out << "Warengruppe: " << group->Name().Text();
        if (!group->InfoText1.IsEmpty()) out << " - " << group->InfoText1.Text();
        if (!group->ImageFileName.IsEmpty()) out << " [" << group->ImageFileName.Text() << ']';
        out << '\n';
        for (const auto& product : group->Products.Items()) {
            out << "  " << product->ArtikelNr.Text().leftJustified(12) << ' '
                << ProductTypeCode(product->Typ) << "  " << product->Name.Text().leftJustified(50)
                << "  " << product->DimCode(currency) << '\n';
        }
    }
    out << "Katalogdateien: " << catalogue.ProductFileNames().join(QStringLiteral(", ")) << '\n';
}

} // namespace

int RunCatalogueCommand(const QStringList& args) {
    return RunCommand(QStringLiteral("catalogue"), [&] {
        TCommandLine line(QStringLiteral("catalogue"), kCatalogueUsage);
        line.AddFlag(QStringLiteral("json"));
        // The command takes no positional arguments.
        if (!line.Parse(args, {0})) return 0;
        const bool json = line.IsSet(QStringLiteral("json"));

        TEngineContext context;
        UseDataFolder(context, line.DataFolder());
        TAppSettings& settings = context.Settings;
        UseUserSettings(context);
        // Read only after UseUserSettings, because the currencies come from the user settings.
        const TCurrency currency = settings.Currency();

        TCliReporter reporter(json);
        LoadProducts(context.Catalogue, settings.Folders().ProductPath, reporter);
        if (json)
            PrintJson(
                QJsonDocument(CatalogueToJson(context.Catalogue, currency, reporter.Errors())));
        else
            PrintCatalogue(context.Catalogue, currency);
        // In JSON mode the line errors were ignored, yet they still make the status 1.
        return reporter.Errors().empty() ? 0 : 1;
    });
}
