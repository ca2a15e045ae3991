/*
 * Prices and edits the offer's rows. Each row keeps its numbers, and Calculate rebuilds the cells
 * from them, prices the output rows through OfferPricing and sums the totals. The edit methods
 * check their input and set Modified, and the caller then runs Calculate. Adding and deleting rows
 * keep an empty row at the end. OfferNotes gathers the offer texts of the articles.
 */
#include "offer/Offer.h"

#include "catalogue/Products.h"
#include "catalogue/TextList.h"
#include "offer/OfferPricing.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <set>

QString OfferColumnTitle(int Column) {
    static const std::array<QString, kOfferColumnCount> titles{
        QStringLiteral("Artikel"),     QStringLiteral("Paket"), QStringLiteral("Stück"),
        QStringLiteral("Bezeichnung"), QStringLiteral("Menge"), QStringLiteral("Einzelpreis"),
        QStringLiteral("Preis")};
    return Column >= 0 && Column < kOfferColumnCount ? titles[static_cast<size_t>(Column)]
                                                     : QString();
}

QString TOffer::PlanCaption() const {
    return SinglePlan() ? Plans.front().Caption : Caption;
}

void TOffer::Calculate(const TCatalogue& Catalogue) {
    TCents netto = 0;
    for (TOfferRow& row : Rows) {
        if (!row.IsOutput()) continue;
        TPricedLine line;
        if (row.HasArticle()) {
            row.Cells[ocArtikel] = row.ArtikelNr;
            row.Cells[ocPaket] = QString::number(row.Pakete);
            const TProduct* article = Catalogue.FindProduct(row.ArtikelNr);
            if (article != nullptr) {
                const QString group =
                    article->ProductGroup ? article->ProductGroup->Name().Text() : QString();
                // If the article is missing, line keeps its default values, and the row's
                // quantity, unit price and price are taken from that line.
                line = PriceArticleLine(*article, group, row.Pakete, Currency, Waehrung, Separator);
                row.Cells[ocBezeichnung] = line.Bezeichnung;
                // Catalogue positions take the pieces per package from the article now. Example: 3
                // packages of 12.5 pieces give 37.5, which rounds to 38 needed. Article rows keep
                // the numbers they were built with.
                if (row.Kind == TOfferRowKind::CatalogueUser) {
                    row.PckEin = article->PckEin;
                    row.Needed = std::llround(static_cast<double>(row.Pakete) * row.PckEin);
                    row.Cells[ocStueck] =
                        StueckTextOfPosition(article->PckEin, row.Pakete, Separator);
                }
            }
            // Article rows show their stored pieces even when the article is gone.
            if (row.Kind == TOfferRowKind::Article)
                row.Cells[ocStueck] = StueckText(row.PckEin, row.Needed, ShowNeeded);
            row.Menge = line.MengeWert;
            row.Einzelpreis = line.EinzelpreisWert;
        } else {
            line = PriceFreeLine(row.Menge, row.Einzelpreis, Waehrung, Separator);
        }
        row.Cells[ocMenge] = line.Menge;
        row.Cells[ocEinzelpreis] = line.Einzelpreis;
        row.Preis = line.Preis;
        row.Cells[ocPreis] = Amount(row.Preis);
        // AddCents holds the running net total within kMaxCents.
        netto = AddCents(netto, row.Preis);
    }
    fTotals = OfferTotals(netto, fRabatt, MwStSatz);
}

void TOffer::SetRabatt(int Percent) {
    fRabatt = std::clamp(Percent, 0, 100);
    // The rows are not repriced: only the stored net total is used again with the new discount.
    fTotals = OfferTotals(fTotals.Netto, fRabatt, MwStSatz);
}

bool TOffer::SetPakete(int Row, const QString& Text) {
    if (Row < 0 || Row >= static_cast<int>(Rows.size())) return false;
    TOfferRow& row = Rows[static_cast<size_t>(Row)];
    if (!row.HasArticle()) return false;
    const QString digits = Text.trimmed();
    // Text of more than five characters is rejected before any parsing; an empty text means 0
    // packages.
    if (digits.size() > 5) return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9') return false;
    const std::int64_t packages = digits.isEmpty() ? 0 : digits.toLongLong();
    if (packages > kMaxPakete) return false;
    // Only user positions mark the offer as modified; changing the packages of an article row does
    // not.
    if (row.Pakete != packages && row.IsUser()) Modified = true;
    row.Pakete = packages;
    return true;
}

bool TOffer::SetFreeCell(int Row, int Column, const QString& Text) {
    if (Row < 0 || Row >= static_cast<int>(Rows.size())) return false;
    TOfferRow& row = Rows[static_cast<size_t>(Row)];
    if (row.Kind != TOfferRowKind::FreeUser) return false;
    if (Column == ocBezeichnung) {
        if (row.Cells[ocBezeichnung] != Text) Modified = true;
        // The stored text is cut to 128 characters.
        row.Cells[ocBezeichnung] = Text.left(128);
        return true;
    }
    if (Column != ocMenge && Column != ocEinzelpreis) return false;
    double value = 0;
    // An empty text sets the value to 0. A text that does not parse leaves the field and Modified
    // unchanged.
    if (!Text.trimmed().isEmpty() && !ParseCellNumber(Text, value)) return false;
    double& field = Column == ocMenge ? row.Menge : row.Einzelpreis;
    if (field != value) Modified = true;
    field = value;
    return true;
}

QString TOffer::CellEditText(int Row, int Column) const {
    if (Row < 0 || Row >= static_cast<int>(Rows.size()) || Column < 0 ||
        Column >= kOfferColumnCount)
        return QString();
    const TOfferRow& row = Rows[static_cast<size_t>(Row)];
    if (row.Kind == TOfferRowKind::FreeUser && (Column == ocMenge || Column == ocEinzelpreis))
        return FormatGeneral(Column == ocMenge ? row.Menge : row.Einzelpreis, Separator);
    if (row.HasArticle() && Column == ocPaket) return QString::number(row.Pakete);
    return row.Cells[static_cast<size_t>(Column)];
}

// Reuses the first empty row and appends a new one only when none is left.
int TOffer::FreeRow() {
    for (size_t r = 0; r < Rows.size(); ++r)
        if (Rows[r].Kind == TOfferRowKind::Empty) return static_cast<int>(r);
    Rows.emplace_back();
    return static_cast<int>(Rows.size()) - 1;
}

void TOffer::EnsureTrailingEmptyRow() {
    if (Rows.empty() || Rows.back().Kind != TOfferRowKind::Empty) Rows.emplace_back();
}

int TOffer::AddCataloguePosition(const QString& ArtikelNr, int PlanId) {
    const int r = FreeRow();
    TOfferRow& row = Rows[static_cast<size_t>(r)];
    // The row is reset, so cells left in a reused row do not carry over.
    row = TOfferRow();
    row.Kind = TOfferRowKind::CatalogueUser;
    row.ArtikelNr = ArtikelNr;
    row.PlanId = PlanId;
    row.Pakete = 1;
    Modified = true;
    EnsureTrailingEmptyRow();
    return r;
}

int TOffer::AddFreePosition(int PlanId) {
    const int r = FreeRow();
    TOfferRow& row = Rows[static_cast<size_t>(r)];
    row = TOfferRow();
    row.Kind = TOfferRowKind::FreeUser;
    row.PlanId = PlanId;
    Modified = true;
    EnsureTrailingEmptyRow();
    return r;
}

void TOffer::DeleteRow(int Row) {
    if (Row < 0 || Row >= static_cast<int>(Rows.size())) return;
    // One row is appended for each one erased, so the row count stays the same and the end keeps
    // an empty row.
    Rows.erase(Rows.begin() + Row);
    Rows.emplace_back();
    Modified = true;
}

QString TOffer::RowSummary(int Row) const {
    if (Row < 0 || Row >= static_cast<int>(Rows.size())) return QString();
    const auto& cells = Rows[static_cast<size_t>(Row)].Cells;
    return QStringList{cells[ocArtikel], cells[ocPaket], cells[ocStueck], cells[ocBezeichnung]}
        .join(u' ');
}

QString TOffer::Amount(TCents Cents) const {
    return FormatCents(Cents, Separator) + u' ' + Waehrung;
}

QString TOffer::RabattText() const {
    return QString::number(fRabatt) + QStringLiteral(" %");
}

QString TOffer::MwStSatzText() const {
    return FormatFixed(MwStSatz, 1, Separator);
}

QStringList OfferNotes(const TOffer& Offer, const TCatalogue& Catalogue,
                       const QString& OfferTextFile) {
    QStringList notes;
    std::set<int> seen;
    std::vector<TTextEntry> entries;
    bool read = false;
    for (const TOfferRow& row : Offer.Rows) {
        if (!row.HasArticle()) continue;
        const TProduct* article = Catalogue.FindProduct(row.ArtikelNr);
        // The set lets each text number through once, so a later row with the same number adds
        // nothing.
        if (article == nullptr || !seen.insert(article->AngebotsTextNr).second) continue;
        // The text file is read only when the first article with a new text number is met, and at
        // most once.
        if (!read) {
            entries = ReadTextList(OfferTextFile);
            read = true;
        }
        const QString text = FindText(entries, article->AngebotsTextNr);
        if (!text.isEmpty()) notes.append(text);
    }
    return notes;
}

QString OfferDateText(const QDate& Date) {
    // Day and month with two digits each, the year with four, separated by dots.
    return Date.toString(QStringLiteral("dd.MM.yyyy"));
}
