#pragma once
// The offer as its dialog shows it: one row per article with its packages and pieces, then the
// positions the user adds (from the catalogue or free), priced in one currency. Every row keeps
// its numbers; the cell texts are made from them and never read back. Rows refer to articles by
// number and to their plan by id, so a changed catalogue or a closed plan leaves nothing
// dangling.

#include "model/Customer.h"
#include "offer/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class TCatalogue;

enum class TOfferRowKind {
    Empty,         // nothing; not calculated, not output
    Article,       // an article of the plan with its packages
    CatalogueUser, // an article the user added, with the packages typed in
    FreeUser,      // a text, quantity and unit price typed in
};

enum TOfferColumn : int {
    ocArtikel,
    ocPaket,
    ocStueck,
    ocBezeichnung,
    ocMenge,
    ocEinzelpreis,
    ocPreis,
    kOfferColumnCount
};

// "Artikel", "Paket", "Stück", "Bezeichnung", "Menge", "Einzelpreis", "Preis".
QString OfferColumnTitle(int Column);

struct TOfferRow {
    TOfferRowKind Kind = TOfferRowKind::Empty;
    QString ArtikelNr; // article rows and catalogue positions
    int PlanId = 0;    // user positions: the plan they belong to
    std::int64_t Pakete = 0;
    double PckEin = 0; // pieces per package
    // Article rows: the pieces the plan needs of the packages; catalogue positions: the
    // pieces of their packages.
    std::int64_t Needed = 0;
    // Free positions: as typed; article rows and catalogue positions: as calculated.
    double Menge = 0;
    double Einzelpreis = 0;
    TCents Preis = 0;
    // What the grid shows, made by TOffer::Calculate (free positions keep their text in
    // column 3).
    std::array<QString, kOfferColumnCount> Cells;

    bool IsUser() const {
        return Kind == TOfferRowKind::CatalogueUser || Kind == TOfferRowKind::FreeUser;
    }
    bool HasArticle() const {
        return Kind == TOfferRowKind::Article || Kind == TOfferRowKind::CatalogueUser;
    }
    // Rows that are priced, printed and exported.
    bool IsOutput() const { return Kind != TOfferRowKind::Empty; }
};

// A plan the offer was built over: the id its user positions carry and its caption.
struct TOfferPlan {
    int Id = 0;
    QString Caption;
};

// A line of the cut list: a stock board cut into two or more pieces, captured with the offer so
// that a later catalogue change does not alter it.
struct TCutListLine {
    int Nr = 0; // the cut number drawn on the plan
    QString ArtikelNr;
    double Laenge = 0; // sold length of the stock board, cm
    QString Name;
    std::vector<double> Teile; // lengths of the pieces cut from it, cm, in requirement order
};

class TOffer {
public:
    static constexpr int kEmptyRows = 10; // appended after the build
    static constexpr std::int64_t kMaxPakete = 99999;

    std::vector<TOfferRow> Rows; // the positions; the grid's title row is not among them
    TCustomer Kunde;
    QString Kopfzeile; // the header text above the positions
    QString Fusszeile; // the footer text below them
    QString Caption;   // "Angebot" or "Angebot für 2 Verlegepläne."
    std::vector<TOfferPlan> Plans;
    std::vector<TCutListLine> CutList;
    int Currency = 1;       // 0..2: which price of the articles
    QString Waehrung;       // currency name, at most 5 characters
    double MwStSatz = 0;    // tax rate in percent
    bool ShowNeeded = true; // pieces needed in brackets in the "Stück" cells
    QChar Separator = u',';
    bool Modified = false;

    // The offer of one plan: its caption is printed on the offer and the cut list.
    bool SinglePlan() const { return Plans.size() == 1; }
    // The caption of the one plan, or the offer's caption for several.
    QString PlanCaption() const;

    // Prices every row from its numbers and the articles as the catalogue has them now (an
    // article no longer there prices nothing), and sums the totals.
    void Calculate(const TCatalogue& Catalogue);
    const TOfferTotals& Totals() const { return fTotals; }
    int Rabatt() const { return fRabatt; }
    // Whole percent, held to 0..100; the totals follow.
    void SetRabatt(int Percent);

    // Editing, each followed by Calculate. The packages of an article row or catalogue
    // position: digits only, empty means 0; false (nothing changed) for anything else or more
    // than kMaxPakete.
    bool SetPakete(int Row, const QString& Text);
    // The text, quantity or unit price of a free position (columns 3, 4, 5); numbers with "."
    // or ","; false (nothing changed) for a number that is none.
    bool SetFreeCell(int Row, int Column, const QString& Text);
    // What the cell editor starts with: the numbers as they were entered, not as shown
    // (33,338 rather than 33,34), without a unit.
    QString CellEditText(int Row, int Column) const;
    // A position of the article for the plan in the first empty row (one is made where none
    // is left), one package; its row.
    int AddCataloguePosition(const QString& ArtikelNr, int PlanId);
    int AddFreePosition(int PlanId);
    // Rows below move up; one empty row always stays at the end.
    void DeleteRow(int Row);
    // The text the delete question shows: columns 0 to 3 separated by blanks.
    QString RowSummary(int Row) const;

    // Panel and label texts; amounts with the currency name.
    QString Amount(TCents Cents) const; // "232,00 EUR"
    QString NettoText() const { return Amount(fTotals.Netto); }
    QString RabattText() const; // the discount in whole percent: "10 %"
    QString SummeText() const { return Amount(fTotals.Summe); }
    QString MwStText() const { return Amount(fTotals.MwSt); }
    QString BruttoText() const { return Amount(fTotals.Brutto); }
    QString MwStSatzText() const; // "19,0"

private:
    void EnsureTrailingEmptyRow();
    int FreeRow();

    int fRabatt = 0;
    TOfferTotals fTotals;
};

// The offer texts of the articles of the rows, each distinct text number once in row order,
// from the offer text file read once; empty texts are left out.
QStringList OfferNotes(const TOffer& Offer, const TCatalogue& Catalogue,
                       const QString& OfferTextFile);

// The date in the short date format of the offer ("11.12.2026").
QString OfferDateText(const QDate& Date);
