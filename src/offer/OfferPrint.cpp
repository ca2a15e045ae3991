/*
 * Prints an offer through one TPrintPage job. Print begins the job and hands the output rows to
 * PrintTable, with StartPage as the callback run at the top of each table page. It then prints the
 * totals, the notes joined into one paragraph and the footer text. Each of these moves the page's
 * shared running Y and breaks to a new page when it would pass the table bottom. DrawSheet puts
 * the sheet form and customer address on every page, and StartPage adds the header block and
 * header texts only on page 1. WriteOfferPdf runs the same printout inside WritePdfFile.
 */
#include "offer/OfferPrint.h"

#include "offer/Offer.h"

#include <QPagedPaintDevice>

#include <vector>

namespace {

// Later pages continue below the customer address of the sheet form.
constexpr int kContinueY = 850;

// With the needed pieces hidden the "Stück" cell keeps only the package contents.
QString StueckCell(const QString& Cell, bool ShowNeeded) {
    // With the needed pieces shown, bracket is -1 and the cell stays whole; otherwise everything
    // before the first '[' is kept, and a cell without '[' also stays whole.
    const qsizetype bracket = ShowNeeded ? -1 : Cell.indexOf(u'[');
    return bracket < 0 ? Cell : Cell.left(bracket);
}

class TOfferPrint {
public:
    TOfferPrint(QPagedPaintDevice& Device, const TOffer& Offer, const TPrintSheet& Sheet,
                const QDate& Date)
        : fPage(Device, Sheet), fOffer(Offer), fDate(Date) {}

    // The steps must run in this order because each one continues from the Y the previous one
    // left.
    bool Print(const QStringList& Notes, QString* Error) {
        if (!fPage.Begin(Error)) return false;
        if (!fPage.PrintTable(
                Columns(), Titles(), Rows(), [this] { StartPage(); }, Error))
            return false;
        if (!PrintTotals(Error)) return false;
        // Each note is followed by a blank, so the paragraph ends in one trailing blank; with no
        // notes it is empty and PrintBlock prints nothing, though the 150 gaps are still added.
        QString paragraph;
        for (const QString& note : Notes)
            paragraph += note + u' ';
        fPage.Y += 150;
        if (!PrintBlock(paragraph, Error)) return false;
        fPage.Y += 150;
        // When the footer text moves to a new page, it starts 150 below where DrawSheet leaves Y.
        if (!PrintBlock(fOffer.Fusszeile, Error, 150)) return false;
        return fPage.End(Error);
    }

private:
    // The plan caption appears only when the offer has a single plan; otherwise an empty caption
    // suppresses it.
    void DrawSheet() {
        fPage.DrawSheetForm(QStringLiteral("A N G E B O T"),
                            fOffer.SinglePlan() ? fOffer.PlanCaption() : QString());
        const TCustomer& k = fOffer.Kunde;
        const int x = TPrintPage::kLeft + 100;
        fPage.Text(x, 540, 40, k.VorName);
        fPage.Text(x, 580, 40, k.Name);
        fPage.Text(x, 620, 40, k.Strasse);
        fPage.Text(x, 680, 40, k.PLZ + u' ' + k.Ort);
        // Content on a continued page starts at kContinueY, or 50 below the logo and company
        // address when those reach further down.
        fPage.Y = fPage.Below(kContinueY);
    }

    // PrintTable calls this for every page, including page 1, after its own NewPage; only page 1
    // gets the header block, the fixed header line, a 50 gap and the offer header plus 150 before
    // the title row.
    void StartPage() {
        DrawSheet();
        if (fPage.Page() != 1) return;
        const TCustomer& k = fOffer.Kunde;
        fPage.DrawHeaderBlock(
            {k.Kundennummer, k.Bearbeiter, k.Telefon, fPage.Sheet().Fax, k.Kommission, fDate});
        if (!fPage.Sheet().FixKopfZeile.isEmpty())
            fPage.Y += fPage.Block(fPage.Y, 32, fPage.Sheet().FixKopfZeile);
        fPage.Y += 50;
        fPage.Y += fPage.Block(fPage.Y, 32, fOffer.Kopfzeile) + 150;
    }

    // Used for the totals and text blocks, where no StartPage callback runs, so the sheet form is
    // drawn here instead.
    bool NewPage(QString* Error) {
        if (!fPage.NewPage(Error)) return false;
        DrawSheet();
        return true;
    }

    // X values are relative to kLeft, so the last column's x becomes Right() and its right-aligned
    // prices end at the right edge; DrawRow draws only as many cells as there are columns.
    std::vector<TPrintColumn> Columns() const {
        return {{0, false},
                {350, true},
                {360, false},
                {550, false},
                {1400, true},
                {1650, true},
                {fPage.Right() - TPrintPage::kLeft, true}};
    }

    static QStringList Titles() {
        QStringList titles;
        for (int c = 0; c < kOfferColumnCount; ++c)
            titles.append(OfferColumnTitle(c));
        return titles;
    }

    // The cells are copied, so the offer's own rows are untouched when the "Stück" and description
    // cells are shortened for print; the description is cut to 52 characters.
    std::vector<QStringList> Rows() const {
        std::vector<QStringList> rows;
        for (const TOfferRow& row : fOffer.Rows) {
            if (!row.IsOutput()) continue;
            QStringList cells(row.Cells.begin(), row.Cells.end());
            cells[ocStueck] = StueckCell(cells[ocStueck], fOffer.ShowNeeded);
            cells[ocBezeichnung] = cells[ocBezeichnung].left(52);
            rows.push_back(cells);
        }
        return rows;
    }

    bool PrintTotals(QString* Error) {
        std::vector<std::pair<QString, QString>> lines{
            {QStringLiteral("Summe Netto:"), fOffer.NettoText()}};
        // Discount and intermediate sum are listed only for a positive discount, so the block has
        // either four or six lines.
        if (fOffer.Rabatt() > 0) {
            lines.emplace_back(QStringLiteral("Rabatt:"), fOffer.RabattText());
            lines.emplace_back(QStringLiteral("Summe:"), fOffer.SummeText());
        }
        lines.emplace_back(QStringLiteral("MwSt. [") + fOffer.MwStSatzText() +
                               QStringLiteral("%]:"),
                           fOffer.MwStText());
        lines.emplace_back(QStringLiteral("Summe Brutto:"), fOffer.BruttoText());
        fPage.Y += 100;
        // last is the top of the last total line; with four lines it is Y+150. The block moves to
        // a new page as a whole when that line would start below the table bottom.
        const int last = fPage.Y + 50 * int(lines.size() - 1);
        if (last > fPage.TableBottom() && !NewPage(Error)) return false;
        for (const auto& [label, value] : lines) {
            fPage.Text(TPrintPage::kLeft + 1250, fPage.Y, 40, label);
            fPage.Text(fPage.Right(), fPage.Y, 40, value, true);
            fPage.Y += 50;
        }
        return true;
    }

    // A wrapped block at Y, on a new page when it does not fit above the table bottom; there it
    // starts `SpaceOnNewPage` below the sheet form.
    bool PrintBlock(const QString& Text, QString* Error, int SpaceOnNewPage = 0) {
        if (Text.isEmpty()) return true;
        // The block is measured with the same font height and width it is drawn with, so the fit
        // test matches the drawn height.
        if (fPage.Y + fPage.BlockHeight(32, Text) > fPage.TableBottom()) {
            if (!NewPage(Error)) return false;
            fPage.Y += SpaceOnNewPage;
        }
        fPage.Y += fPage.Block(fPage.Y, 32, Text);
        return true;
    }

    TPrintPage fPage;
    const TOffer& fOffer;
    QDate fDate;
};

} // namespace

bool PrintOffer(QPagedPaintDevice& Device, const TOffer& Offer, const QStringList& Notes,
                const TPrintSheet& Sheet, const QDate& Date, QString* Error) {
    // The temporary TOfferPrint owns the painter for the whole job, and its destructor closes it
    // even when Print returns early.
    return TOfferPrint(Device, Offer, Sheet, Date).Print(Notes, Error);
}

bool WriteOfferPdf(const QString& FileName, const TOffer& Offer, const QStringList& Notes,
                   const TPrintSheet& Sheet, const QDate& Date, QString* Error) {
    // Printing happens inside WritePdfFile's callback, and the device's error message is passed
    // back through PrintError.
    return WritePdfFile(
        FileName, QStringLiteral("TARV Verlegeplanung Angebot"),
        [&](QPagedPaintDevice& Device, QString* PrintError) {
            return PrintOffer(Device, Offer, Notes, Sheet, Date, PrintError);
        },
        Error);
}
