/*
 * Implements the print frame shared by the printouts. PrintSheetOf gathers the sheet settings from
 * the user settings and the branding. TPrintPage wraps one QPainter job on a paged device and maps
 * 0.1 mm page coordinates onto it. On top of that it draws text, wrapped blocks, the sheet form
 * with its footer, the page-1 header block and a table that breaks across pages. Begin must come
 * first because it creates the canvas and measures the font; NewPage goes between pages, and End
 * is called once. Y is public state that the header block, the table and callers all move.
 * WritePdfFile runs a print callback into a QPdfWriter inside an atomic file write.
 */
#include "offer/PrintPage.h"

#include "offer/Offer.h"
#include "platform/AppSettings.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Branding.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include <algorithm>

namespace {

void SetError(QString* Error, const QString& Message) {
    if (Error != nullptr) *Error = Message;
}

// The branding text is trimmed and parsed; for example, " 250 " gives 250, while text that is not
// a number, zero or a negative value gives Fallback.
int BrandingSize(const TBranding& Branding, int Number, int Fallback) {
    bool ok = false;
    const int value = Branding.Text(Number).trimmed().toInt(&ok);
    return ok && value > 0 ? value : Fallback;
}

} // namespace

TPrintSheet PrintSheetOf(TAppSettings& Settings, int CreditNumber) {
    const TUserSettings& user = Settings.User();
    TPrintSheet sheet;
    sheet.FirmaName = user.FirmaName;
    sheet.FirmaStrasse = user.FirmaStrasse;
    sheet.FirmaPLZ = user.FirmaPLZ;
    sheet.FirmaOrt = user.FirmaOrt;
    sheet.PrintAnschrift = user.PrintAnschrift;
    sheet.PrintLogo = user.PrintLogo;
    sheet.LogoFile = user.LogoFile;
    sheet.LogoWidth = user.LogoWidth;
    sheet.LogoHeight = user.LogoHeight;
    sheet.Telefon = user.Telefon;
    sheet.Fax = user.Fax;
    sheet.FixKopfZeile = user.FixKopfZeile;
    const TBranding& branding = Settings.Branding;
    sheet.Credit = branding.Text(CreditNumber);
    sheet.FooterPicture = branding.Bitmap(QStringLiteral("BMPPRINT"));
    sheet.FooterWidth = BrandingSize(branding, bnLogoBoxWidth, 200);
    sheet.FooterHeight = BrandingSize(branding, bnLogoBoxHeight, 100);
    return sheet;
}

TPrintPage::TPrintPage(QPagedPaintDevice& Device, const TPrintSheet& Sheet)
    : fDevice(Device), fSheet(Sheet) {}

// Closes the painter when a job is dropped after an error, before End ran.
TPrintPage::~TPrintPage() {
    if (fPainter.isActive()) fPainter.end();
}

bool TPrintPage::Begin(QString* Error) {
    if (!fPainter.begin(&fDevice)) {
        SetError(Error, QStringLiteral("Der Druck kann nicht begonnen werden."));
        return false;
    }
    // Millimetres times ten give the 0.1 mm frame, e.g. A4 gives 2100 by 2970; the minimum of 1
    // keeps the scale division defined.
    const QSizeF mm = fDevice.pageLayout().fullRect(QPageLayout::Millimeter).size();
    fWidth = std::max(1, qRound(mm.width() * 10));
    fHeight = std::max(1, qRound(mm.height() * 10));
    // Isotropic: the smaller scale in both directions, from the paint area's top left.
    const double scale =
        std::min(double(fDevice.width()) / fWidth, double(fDevice.height()) / fHeight);
    fPainter.setWindow(0, 0, fWidth, fHeight);
    fPainter.setViewport(0, 0, qRound(fWidth * scale), qRound(fHeight * scale));
    fCanvas = std::make_unique<TCanvas>(fPainter);
    // A reference font at pixel size 1000 yields the ratio of em to cell height; for example, a
    // cell height of 1150 gives about 0.87, so print height 40 becomes font height 35. A zero
    // height falls back to 1.
    QFont reference(fCanvas->Font.Name);
    reference.setPixelSize(1000);
    const double cell = QFontMetricsF(reference).height();
    fEmPerCell = cell > 0 ? 1000 / cell : 1;
    // Begin restarts the page count, and the logo is read once per job rather than once per page.
    fPage = 1;
    if (fSheet.PrintLogo && !fSheet.LogoFile.isEmpty()) {
        // Any format Qt reads; a missing or unreadable logo is left out.
        fLogo = ReadPictureBounded(fSheet.LogoFile, false);
    }
    return true;
}

bool TPrintPage::NewPage(QString* Error) {
    if (!fDevice.newPage()) {
        SetError(Error, QStringLiteral("Der Drucker hat keine neue Seite angenommen; der Druck "
                                       "wurde abgebrochen."));
        return false;
    }
    // The page count advances only when the device accepted the new page, so Page() matches the
    // pages actually started.
    ++fPage;
    return true;
}

bool TPrintPage::End(QString* Error) {
    if (fPainter.end()) return true;
    SetError(Error, QStringLiteral("Der Druck konnte nicht abgeschlossen werden."));
    return false;
}

void TPrintPage::SetFont(int Height) {
    // Print heights are cell heights (ascent and descent, as the printer's font height counts
    // them); the canvas sizes fonts by their em.
    fCanvas->Font.Height = std::max(1, qRound(Height * fEmPerCell));
}

void TPrintPage::Text(int X, int Top, int Height, const QString& Text, bool AlignRight) {
    SetFont(Height);
    fCanvas->TextAt(X, Top, Text, AlignRight);
}

int TPrintPage::Block(int Top, int Height, const QString& Text) {
    SetFont(Height);
    // The text is cut to kMaxPrintBlock exactly as in BlockHeight, so a measured height equals the
    // drawn one.
    return int(fCanvas->TextBlock(kLeft, Top, Right(), Text.left(kMaxPrintBlock)));
}

int TPrintPage::BlockHeight(int Height, const QString& Text) {
    SetFont(Height);
    return int(fCanvas->TextBlockHeight(kLeft, Right(), Text.left(kMaxPrintBlock)));
}

void TPrintPage::DrawSheetForm(const QString& Title, const QString& Caption) {
    int y = kTop;
    // The left end of what the top right holds; the caption wraps before it.
    int topRight = Right();
    // The logo is drawn only when the setting is on, the image loaded and both sizes are positive;
    // it ends at the right edge and pushes the address below it.
    if (fSheet.PrintLogo && !fLogo.isNull() && fSheet.LogoWidth > 0 && fSheet.LogoHeight > 0) {
        const int left = Right() - fSheet.LogoWidth;
        fCanvas->StretchDraw(left, kTop, Right(), kTop + fSheet.LogoHeight, fLogo);
        y += fSheet.LogoHeight;
        topRight = left;
    }
    // Without an address, the sheet bottom is kTop or the logo's bottom, which Below uses.
    fSheetBottom = y;
    if (fSheet.PrintAnschrift) {
        const QString lines[] = {fSheet.FirmaName, fSheet.FirmaStrasse,
                                 fSheet.FirmaPLZ + u' ' + fSheet.FirmaOrt};
        SetFont(60);
        std::int64_t width = 0;
        for (const QString& line : lines)
            width = std::max(width, fCanvas->TextWidth(line));
        // A long company name is moved left rather than run off the page.
        const int x = int(std::min<std::int64_t>(Right() - 500, Right() - width));
        Text(x, y, 60, lines[0]);
        Text(x, y + 60, 60, lines[1]);
        Text(x, y + 150, 60, lines[2]);
        fSheetBottom = y + 210;
        topRight = std::min(topRight, x);
    }
    Text(kLeft, kTop, 60, Title);
    if (!Caption.isEmpty()) {
        SetFont(50);
        // The caption starts at 280 below the title and wraps 50 before the logo or address, but
        // keeps at least 500 of width.
        fCanvas->TextBlock(kLeft, 280, std::max(kLeft + 500, topRight - 50), Caption);
    }
    DrawFooter();
}

void TPrintPage::DrawFooter() {
    int x = kLeft;
    // Without a footer picture the credit line starts at kLeft; with one, it starts 30 right of
    // the picture.
    if (!fSheet.FooterPicture.isNull()) {
        fCanvas->StretchDraw(kLeft, FooterTop(), kLeft + fSheet.FooterWidth,
                             FooterTop() + fSheet.FooterHeight, fSheet.FooterPicture);
        x = kLeft + fSheet.FooterWidth + 30;
    }
    SetFont(25);
    // The right bound is at least x + 1, so the block keeps a positive width even when the picture
    // reaches past Right() - 100.
    fCanvas->TextBlock(x, FooterTop(), std::max(x + 1, Right() - 100),
                       fSheet.Credit.left(kMaxPrintBlock));
}

int TPrintPage::Below(int Wanted) const {
    // For example, a 600-tall logo and the address give a sheet bottom of 200 + 600 + 210 = 1010,
    // so Below(850) is 1060.
    return std::max(Wanted, fSheetBottom + 50);
}

void TPrintPage::DrawHeaderBlock(const TPrintHeader& Header) {
    const int top = Below(850);
    Text(kLeft, top, 25, QStringLiteral("Kundennummer:"));
    Text(kLeft + 1300, top, 25, QStringLiteral("Seite:"));
    Text(kLeft + 1650, top, 25, QStringLiteral("Datum:"));
    Text(kLeft, top + 30, 40, Header.Kundennummer);
    Text(kLeft + 1300, top + 30, 40, QString::number(fPage));
    Text(kLeft + 1650, top + 30, 40, OfferDateText(Header.Datum));
    Text(kLeft, top + 120, 25, QStringLiteral("Bearbeiter:"));
    Text(kLeft + 400, top + 120, 25, QStringLiteral("Telefon:"));
    Text(kLeft + 900, top + 120, 25, QStringLiteral("Telefax:"));
    Text(kLeft + 1300, top + 120, 25, QStringLiteral("Kommission:"));
    Text(kLeft, top + 150, 40, Header.Bearbeiter);
    Text(kLeft + 400, top + 150, 40, Header.Telefon);
    Text(kLeft + 900, top + 150, 40, Header.Fax);
    Text(kLeft + 1300, top + 150, 40, Header.Kommission);
    // Y is set rather than added to, so the header block always leaves content 250 below its own
    // top.
    Y = top + 250;
}

void TPrintPage::DrawRow(const std::vector<TPrintColumn>& Columns, const QStringList& Cells,
                         int Height) {
    // Extra cells or extra columns are ignored, so a short row leaves the last columns empty.
    const size_t count = std::min(Columns.size(), size_t(Cells.size()));
    for (size_t c = 0; c < count; ++c)
        Text(kLeft + Columns[c].X, Y, Height, Cells[qsizetype(c)], Columns[c].AlignRight);
}

bool TPrintPage::PrintTable(const std::vector<TPrintColumn>& Columns, const QStringList& Titles,
                            const std::vector<QStringList>& Rows,
                            const std::function<void()>& StartPage, QString* Error) {
    size_t next = 0;
    for (;;) {
        StartPage();
        DrawRow(Columns, Titles, 40);
        Y += 80;
        const size_t first = next;
        // The first row of each page is drawn unconditionally, so the loop always advances; later
        // rows are drawn only while Y is still above the table bottom. With no rows, the page
        // shows only the title row.
        while (next < Rows.size() && (next == first || Y < TableBottom())) {
            DrawRow(Columns, Rows[next], 30);
            ++next;
            Y += 35;
        }
        // After the last row no new page is started; the caller continues at the Y left below it.
        if (next >= Rows.size()) return true;
        if (!NewPage(Error)) return false;
    }
}

// printFailed records whether the callback itself failed, which decides whether the message is the
// printout's own or the file message.
bool WritePdfFile(const QString& FileName, const QString& Title,
                  const std::function<bool(QPagedPaintDevice&, QString*)>& Print, QString* Error) {
    const QString cannotWrite = QStringLiteral("Die Datei \u201E%1\u201C kann nicht geschrieben "
                                               "werden.")
                                    .arg(QDir::toNativeSeparators(FileName));
    // The old file stays until the new one is complete.
    bool printFailed = false;
    QString why;
    const auto print = [&](QIODevice& Device, QString* PrintError) {
        QPdfWriter writer(&Device);
        // Zero margins make the full page rect that Begin measures equal to the paint area, so the
        // isotropic mapping fills A4 exactly.
        writer.setResolution(300);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(Title);
        writer.setCreator(QStringLiteral("Tarv"));
        printFailed = !Print(writer, PrintError);
        return !printFailed;
    };
    // The callback runs inside the atomic write, so FileName is replaced only after Print
    // succeeded and every byte was written.
    if (WriteFileAtomically(FileName, print, &why)) return true;
    // A failing printout says itself what went wrong.
    SetError(Error, printFailed ? why : cannotWrite + u'\n' + why);
    return false;
}
