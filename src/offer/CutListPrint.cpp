/*
 * Prints the cut list captured with the offer as a table through TPrintPage. CutListRows turns
 * each line into its cells, and the startPage callback passed to PrintTable draws the form with
 * the title and caption. The header block with the customer data is drawn only on the first page.
 * WriteCutListPdf hands PrintCutList to WritePdfFile as its printing step.
 */
#include "offer/CutListPrint.h"

#include "offer/CutList.h"
#include "offer/Offer.h"

#include <QPagedPaintDevice>

#include <vector>

namespace {

// Later pages continue below the title.
constexpr int kContinueY = 500;
// The caption is cut to 80 characters to fit the form.
constexpr int kMaxCaption = 80;

std::vector<QStringList> CutListRows(const TOffer& Offer) {
    std::vector<QStringList> rows;
    for (const TCutListLine& line : Offer.CutList) {
        // Lines without pieces print no row.
        if (line.Teile.empty()) continue;
        rows.push_back({QString::number(line.Nr), line.ArtikelNr,
                        CutListLength(line, Offer.Separator), line.Name,
                        CutListPieces(line, Offer.Separator)});
    }
    return rows;
}

} // namespace

bool PrintCutList(QPagedPaintDevice& Device, const TOffer& Offer, const TPrintSheet& Sheet,
                  const QDate& Date, QString* Error) {
    TPrintPage page(Device, Sheet);
    if (!page.Begin(Error)) return false;
    const auto startPage = [&] {
        page.DrawSheetForm(QStringLiteral("S C H N I T T L I S T E"),
                           Offer.PlanCaption().left(kMaxCaption));
        // Page.Y is moved below the form, so the table starts under the title.
        page.Y = page.Below(kContinueY);
        if (page.Page() != 1) return;
        const TCustomer& k = Offer.Kunde;
        page.DrawHeaderBlock(
            {k.Kundennummer, k.Bearbeiter, Sheet.Telefon, Sheet.Fax, k.Kommission, Date});
    };
    const std::vector<TPrintColumn> columns{
        {50, true}, {350, true}, {500, true}, {550, false}, {1200, false}};
    const QStringList titles{QStringLiteral("Nr"), QStringLiteral("Artikelnr"),
                             QStringLiteral("Länge"), QStringLiteral("Bezeichnung"),
                             QStringLiteral("Zuschnitt")};
    // On a table failure the page is not ended, and the error is returned.
    if (!page.PrintTable(columns, titles, CutListRows(Offer), startPage, Error)) return false;
    return page.End(Error);
}

bool WriteCutListPdf(const QString& FileName, const TOffer& Offer, const TPrintSheet& Sheet,
                     const QDate& Date, QString* Error) {
    return WritePdfFile(
        FileName, QStringLiteral("TARV Schnittliste"),
        [&](QPagedPaintDevice& Device, QString* PrintError) {
            return PrintCutList(Device, Offer, Sheet, Date, PrintError);
        },
        Error);
}
