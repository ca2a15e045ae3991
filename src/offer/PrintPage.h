#pragma once
// What the offer and the cut list printouts share: the sheet settings, the page frame in 0.1 mm
// (y down), the sheet form drawn on every page (logo, company address, title, footer), the
// header block of page 1, the table that runs over pages, and the PDF file that is replaced only
// by a complete document.

#include "platform/Canvas.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class TAppSettings;

// The settings a sheet is printed with.
struct TPrintSheet {
    QString FirmaName, FirmaStrasse, FirmaPLZ, FirmaOrt;
    bool PrintAnschrift = true;
    bool PrintLogo = false;
    QString LogoFile;
    int LogoWidth = 400; // 0.1 mm
    int LogoHeight = 300;
    QString Telefon, Fax;
    QString FixKopfZeile;
    QString Credit;        // the credit line of the footer
    QImage FooterPicture;  // null: none
    int FooterWidth = 200; // 0.1 mm
    int FooterHeight = 100;
};

// The sheet settings from the user settings and the branding; `CreditNumber` is the branding
// text of the credit line (bnOfferCredit or bnCutListCredit).
TPrintSheet PrintSheetOf(TAppSettings& Settings, int CreditNumber);

// The fields of the header block of page 1.
struct TPrintHeader {
    QString Kundennummer, Bearbeiter, Telefon, Fax, Kommission;
    QDate Datum;
};

// A column of a printed table: its x relative to the left edge, and its alignment at it.
struct TPrintColumn {
    int X = 0;
    bool AlignRight = false;
};

// Word-wrapped text blocks (header, notes, footer, credit line) are cut to this length.
constexpr int kMaxPrintBlock = 4095;

// One print job on a paged device. Coordinates are 0.1 mm of the physical page, mapped
// isotropically onto the device's paint area.
class TPrintPage {
public:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 200;

    TPrintPage(QPagedPaintDevice& Device, const TPrintSheet& Sheet);
    ~TPrintPage();
    TPrintPage(const TPrintPage&) = delete;
    TPrintPage& operator=(const TPrintPage&) = delete;

    // False with a message in Error when the device cannot be painted on; End finishes the
    // document and reports whether the device took it.
    bool Begin(QString* Error);
    bool NewPage(QString* Error);
    bool End(QString* Error);

    int Page() const { return fPage; }
    int Right() const { return fWidth - 50; }
    int TableBottom() const { return fHeight - 200; } // the last line starts above it
    int FooterTop() const { return fHeight - 150; }
    TCanvas& Canvas() { return *fCanvas; }
    const TPrintSheet& Sheet() const { return fSheet; }

    // The running vertical position.
    int Y = 0;

    // Logo and company address at the top right, the title (height 60) and, when not empty,
    // the caption below it (height 50) at the top left, and the footer.
    void DrawSheetForm(const QString& Title, const QString& Caption);
    // Where content starts below the sheet form: `Wanted`, or lower when a tall logo and the
    // company address reach further down.
    int Below(int Wanted) const;
    // The four lines of customer number, page, date, clerk, telephone, fax and commission;
    // Y is left below them.
    void DrawHeaderBlock(const TPrintHeader& Header);
    // The title row (height 40) at Y, then the rows (height 30, 35 apart) while they fit above
    // the table bottom, page after page; StartPage draws the sheet form of each page and sets Y
    // where its title row goes. Every page takes at least one row, so a page too small for
    // any still ends. Y is left below the last row.
    bool PrintTable(const std::vector<TPrintColumn>& Columns, const QStringList& Titles,
                    const std::vector<QStringList>& Rows, const std::function<void()>& StartPage,
                    QString* Error);

    void Text(int X, int Top, int Height, const QString& Text, bool AlignRight = false);
    // A word-wrapped block from the left to the right edge at Top; its height.
    int Block(int Top, int Height, const QString& Text);
    int BlockHeight(int Height, const QString& Text);

private:
    void SetFont(int Height);
    void DrawRow(const std::vector<TPrintColumn>& Columns, const QStringList& Cells, int Height);
    void DrawFooter();

    QPagedPaintDevice& fDevice;
    TPrintSheet fSheet;
    QImage fLogo;
    QPainter fPainter;
    std::unique_ptr<TCanvas> fCanvas;
    int fWidth = 0, fHeight = 0;
    int fPage = 0;
    int fSheetBottom = 0; // below the logo and the company address
    double fEmPerCell = 1;
};

// Paints a document through `Print` into a PDF file (A4 portrait) that replaces FileName only
// when Print succeeded and every byte was written; false with a message in Error otherwise,
// the file as it was.
bool WritePdfFile(const QString& FileName, const QString& Title,
                  const std::function<bool(QPagedPaintDevice&, QString*)>& Print, QString* Error);
