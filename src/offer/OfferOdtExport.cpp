/*
 * Builds the printed offer as a QTextDocument and saves it as an OpenDocument text.
 * BuildOfferDocument lays out the content from top to bottom through a TDocumentBuilder. The
 * builder owns one cursor and a flag that tells whether the current block is still empty. The Add
 * helpers put the customer data, positions and totals into tables through that builder. Sizes are
 * given in tenths of a millimetre, as the print uses them, and Points turns them into points.
 * WriteOfferOdt renders the document into memory and then writes the bytes to the file in one
 * step.
 */
#include "offer/OfferOdtExport.h"

#include "offer/Offer.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"

#include <QBuffer>
#include <QDate>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Font heights as the print has them, in 0.1 mm.
constexpr int kTitelHoehe = 60;
constexpr int kPlanHoehe = 50;
constexpr int kAdressHoehe = 40;
constexpr int kLabelHoehe = 25;
constexpr int kTextHoehe = 32;
// Row text of the positions table, slightly smaller than the body text height kTextHoehe.
constexpr int kZeilenHoehe = 30;
constexpr int kCreditHoehe = 25;

// 0.1 mm to points: 72 points an inch of 254 tenths.
constexpr double Points(int TenthMm) {
    // For example, kTitelHoehe 60 tenths is 6 mm, and 60 * 72 / 254 gives about 17.0 points.
    return TenthMm * 72.0 / 254.0;
}

// The text width of an A4 page with the word processors' usual margins of 2 cm, in points.
constexpr double kTextBreite = Points(1700);

// The height is in tenths of a millimetre: kAdressHoehe 40 gives about 11.3 points. Bold is the
// only other variation.
QTextCharFormat Font(int TenthMm, bool Bold = false) {
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial")});
    // Qt 6.4's document writer reads the family only from the old single-family property.
    format.setProperty(QTextFormat::OldFontFamily, QStringLiteral("Arial"));
    format.setFontPointSize(Points(TenthMm));
    if (Bold) format.setFontWeight(QFont::Bold);
    return format;
}

// The space before is also in tenths of a millimetre; 150 gives about 42.5 points.
QTextBlockFormat Block(Qt::Alignment Align, int SpaceBeforeTenthMm = 0) {
    QTextBlockFormat format;
    format.setAlignment(Align);
    format.setTopMargin(Points(SpaceBeforeTenthMm));
    return format;
}

// Appends paragraphs and tables one after the other; the document's first block and the block
// a table leaves behind it are filled before new ones are made.
class TDocumentBuilder {
public:
    // The cursor starts in the single empty block a fresh QTextDocument has, which is why
    // fBlockFree starts out true.
    explicit TDocumentBuilder(QTextDocument& Document) : fCursor(&Document) {}

    void Paragraph(const QString& Text, const QTextCharFormat& Font,
                   const QTextBlockFormat& Format = Block(Qt::AlignLeft)) {
        // Filling the free block instead of inserting a new one avoids an empty paragraph at the
        // very top and right after each table.
        if (fBlockFree)
            fCursor.setBlockFormat(Format);
        else
            fCursor.insertBlock(Format);
        // The block's char format gets the font as well as the inserted text, so the paragraph
        // mark carries the same font even when Text is empty.
        fCursor.setBlockCharFormat(Font);
        fCursor.insertText(Text, Font);
        fBlockFree = false;
    }

    // A right-aligned picture of the given size in points; nothing for a null image.
    void Picture(const QImage& Image, double Width, double Height) {
        if (Image.isNull()) return;
        // Counting from 1 gives each picture its own resource name, so a second picture does not
        // replace the image of the first.
        const QString name = QStringLiteral("tarv-bild-%1").arg(++fPictures);
        fCursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), Image);
        if (fBlockFree)
            fCursor.setBlockFormat(Block(Qt::AlignRight));
        else
            fCursor.insertBlock(Block(Qt::AlignRight));
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(Width);
        format.setHeight(Height);
        fCursor.insertImage(format);
        fBlockFree = false;
    }

    void Lines(const QStringList& Lines, const QTextCharFormat& Font, int SpaceBefore = 0) {
        // Only the first line gets SpaceBefore; an empty list adds nothing, not even the spacing.
        for (qsizetype i = 0; i < Lines.size(); ++i)
            Paragraph(Lines[i], Font, Block(Qt::AlignLeft, i == 0 ? SpaceBefore : 0));
    }

    // A table as wide as the text with the given column widths in percent. The document
    // writer takes every width as points, so they are given as such.
    QTextTable* Table(int Rows, std::initializer_list<double> Widths, int SpaceBefore,
                      double Border = 0) {
        QTextTableFormat format;
        QList<QTextLength> columns;
        // Percent to points: 13 percent of about 481.9 points gives about 62.6 points.
        for (const double width : Widths)
            columns << QTextLength(QTextLength::FixedLength, width / 100 * kTextBreite);
        format.setColumnWidthConstraints(columns);
        format.setWidth(QTextLength(QTextLength::FixedLength, kTextBreite));
        format.setBorder(Border);
        format.setBorderStyle(Border > 0 ? QTextFrameFormat::BorderStyle_Solid
                                         : QTextFrameFormat::BorderStyle_None);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setTopMargin(Points(SpaceBefore));
        // The column count follows the number of widths passed in.
        QTextTable* table = fCursor.insertTable(Rows, static_cast<int>(columns.size()), format);
        // Moving to End puts the cursor into the block after the table, which the next Paragraph
        // then fills.
        fCursor.movePosition(QTextCursor::End);
        fBlockFree = true;
        return table;
    }

private:
    QTextCursor fCursor;
    bool fBlockFree = true;
    int fPictures = 0;
};

void SetCell(QTextTable* Table, int Row, int Column, const QString& Text,
             const QTextCharFormat& Font, Qt::Alignment Align = Qt::AlignLeft) {
    // Each cell is written at its first cursor position with its own alignment and font; cells
    // start out empty, so no text is replaced.
    QTextCursor cursor = Table->cellAt(Row, Column).firstCursorPosition();
    cursor.setBlockFormat(Block(Align));
    cursor.setBlockCharFormat(Font);
    cursor.insertText(Text, Font);
}

void AddCustomerData(TDocumentBuilder& Builder, const TOffer& Offer, const TPrintSheet& Sheet,
                     const QDate& Date) {
    const TCustomer& kunde = Offer.Kunde;
    const QStringList labels{QStringLiteral("Kundennummer:"), QStringLiteral("Bearbeiter:"),
                             QStringLiteral("Telefon:"),      QStringLiteral("Telefax:"),
                             QStringLiteral("Kommission:"),   QStringLiteral("Datum:")};
    // The fax number comes from the print sheet, not from the customer; the date is formatted by
    // OfferDateText.
    const QStringList values{kunde.Kundennummer, kunde.Bearbeiter, kunde.Telefon,
                             Sheet.Fax,          kunde.Kommission, OfferDateText(Date)};
    // Two rows, with the small labels above the values; the six widths add up to 100 percent.
    QTextTable* table = Builder.Table(2, {18, 18, 18, 18, 16, 12}, 150);
    for (int column = 0; column < labels.size(); ++column) {
        SetCell(table, 0, column, labels[column], Font(kLabelHoehe));
        SetCell(table, 1, column, values[column], Font(kAdressHoehe));
    }
}

void AddPositions(TDocumentBuilder& Builder, const TOffer& Offer) {
    // Paket and the three amounts are numbers and line up on the right.
    static const std::array<std::pair<QString, Qt::Alignment>, kOfferColumnCount> columns{{
        {QStringLiteral("Artikel"), Qt::AlignLeft},
        {QStringLiteral("Paket"), Qt::AlignRight},
        {QStringLiteral("Stück"), Qt::AlignLeft},
        {QStringLiteral("Bezeichnung"), Qt::AlignLeft},
        {QStringLiteral("Gesamt"), Qt::AlignRight},
        {QStringLiteral("Preis"), Qt::AlignRight},
        {QStringLiteral("Gesamtpreis"), Qt::AlignRight},
    }};
    // Only rows that report IsOutput are exported, so the table gets that many rows plus one
    // header row.
    std::vector<const TOfferRow*> rows;
    for (const TOfferRow& row : Offer.Rows)
        if (row.IsOutput()) rows.push_back(&row);
    // Seven widths that total 100 percent, with a 0.5-point border; this is the only table here
    // drawn with a border.
    QTextTable* table =
        Builder.Table(static_cast<int>(rows.size()) + 1, {13, 6, 11, 34, 12, 12, 12}, 150, 0.5);
    QTextTableFormat format = table->format();
    format.setHeaderRowCount(1); // repeated on every page
    table->setFormat(format);
    // Filled column by column; the column index reads Cells directly, so every row's Cells must
    // hold kOfferColumnCount entries.
    for (int column = 0; column < kOfferColumnCount; ++column) {
        const auto& [title, align] = columns[static_cast<size_t>(column)];
        SetCell(table, 0, column, title, Font(kAdressHoehe, true), align);
        for (size_t r = 0; r < rows.size(); ++r)
            SetCell(table, static_cast<int>(r) + 1, column,
                    rows[r]->Cells[static_cast<size_t>(column)], Font(kZeilenHoehe), align);
    }
}

void AddTotals(TDocumentBuilder& Builder, const TOffer& Offer) {
    std::vector<std::pair<QString, QString>> totals{
        {QStringLiteral("Summe Netto:"), Offer.NettoText()}};
    // Discount and the subtotal after it appear only with a positive discount, which gives five
    // rows instead of three.
    if (Offer.Rabatt() > 0) {
        totals.emplace_back(QStringLiteral("Rabatt:"), Offer.RabattText());
        totals.emplace_back(QStringLiteral("Summe:"), Offer.SummeText());
    }
    totals.emplace_back(QStringLiteral("MwSt. [") + Offer.MwStSatzText() + QStringLiteral(" %]:"),
                        Offer.MwStText());
    totals.emplace_back(QStringLiteral("Summe Brutto:"), Offer.BruttoText());
    // Labels under the quantity column, values under the total prices as in the print.
    QTextTable* table = Builder.Table(static_cast<int>(totals.size()), {64, 18, 18}, 100);
    for (size_t i = 0; i < totals.size(); ++i) {
        SetCell(table, static_cast<int>(i), 1, totals[i].first, Font(kAdressHoehe));
        SetCell(table, static_cast<int>(i), 2, totals[i].second, Font(kAdressHoehe),
                Qt::AlignRight);
    }
}

} // namespace

// One fixed message is used for every failure, whether in encoding or in writing the file.
QString OfferOdtErrorText() {
    return QStringLiteral("Keine Verbindung zu Microsoft Word oder Vorlage TARV.DOT nicht\n"
                          "gefunden. Stellen Sie sicher, dass sich die Vorlage TARV.DOT im\n"
                          "Vorlagen-Ordner befindet.");
}

void BuildOfferDocument(QTextDocument& Document, const TOffer& Offer, const TPrintSheet& Sheet,
                        const QStringList& Notes, const QDate& Date) {
    // The default font covers text that no explicit format reaches; 32 tenths give about 9.1
    // points.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(Points(kTextHoehe));
    Document.setDefaultFont(font);
    TDocumentBuilder builder(Document);

    // The logo is placed only when it is enabled, has a positive size and has a file name; a null
    // image from ReadPictureBounded is skipped by Picture.
    if (Sheet.PrintLogo && Sheet.LogoWidth > 0 && Sheet.LogoHeight > 0 && !Sheet.LogoFile.isEmpty())
        builder.Picture(ReadPictureBounded(Sheet.LogoFile, false), Points(Sheet.LogoWidth),
                        Points(Sheet.LogoHeight));
    // The company address is right-aligned in three lines, with postcode and town joined by a
    // blank.
    if (Sheet.PrintAnschrift)
        for (const QString& line :
             {Sheet.FirmaName, Sheet.FirmaStrasse, Sheet.FirmaPLZ + u' ' + Sheet.FirmaOrt})
            builder.Paragraph(line, Font(kAdressHoehe), Block(Qt::AlignRight));
    builder.Paragraph(QStringLiteral("A N G E B O T"), Font(kTitelHoehe, true),
                      Block(Qt::AlignLeft, 100));
    // The plan caption is shown only for an offer over a single plan.
    if (Offer.SinglePlan()) builder.Paragraph(Offer.PlanCaption(), Font(kPlanHoehe));

    const TCustomer& kunde = Offer.Kunde;
    builder.Lines({OfferCustomerNameLine(kunde), kunde.Strasse, kunde.PLZ + u' ' + kunde.Ort},
                  Font(kAdressHoehe), 200);
    AddCustomerData(builder, Offer, Sheet, Date);
    // The sheet's fixed header text comes first. The offer's own header follows 50 tenths below
    // it, or 150 tenths when there is no fixed text, so the gap after the customer table stays the
    // same.
    builder.Lines(OfferMemoLines(Sheet.FixKopfZeile), Font(kTextHoehe), 150);
    builder.Lines(OfferMemoLines(Offer.Kopfzeile), Font(kTextHoehe),
                  Sheet.FixKopfZeile.isEmpty() ? 150 : 50);
    AddPositions(builder, Offer);
    AddTotals(builder, Offer);

    // Each note is followed by a blank, as the print joins them.
    QString notes;
    for (const QString& note : Notes)
        notes += note + u' ';
    // Every note ends in a blank; with no notes, no paragraph is added.
    if (!notes.isEmpty()) builder.Paragraph(notes, Font(kTextHoehe), Block(Qt::AlignLeft, 150));
    builder.Lines(OfferMemoLines(Offer.Fusszeile), Font(kTextHoehe), 150);
    if (!Sheet.Credit.isEmpty())
        builder.Paragraph(Sheet.Credit, Font(kCreditHoehe), Block(Qt::AlignLeft, 150));
}

bool WriteOfferOdt(const QString& FileName, const TOffer& Offer, const TPrintSheet& Sheet,
                   const QStringList& Notes, const QDate& Date, QString* Error) {
    QTextDocument document;
    BuildOfferDocument(document, Offer, Sheet, Notes, Date);
    // The archive writer closes its device: the archive is made in memory and then written
    // whole.
    QBuffer archive;
    // archive.data() stays readable after the writer closes the buffer.
    archive.open(QIODevice::WriteOnly);
    // The file is touched only after encoding into memory has succeeded.
    const bool written = QTextDocumentWriter(&archive, "odf").write(&document) &&
                         WriteFileAtomically(FileName, archive.data());
    if (!written && Error != nullptr) *Error = OfferOdtErrorText();
    return written;
}
