#pragma once
// The cut optimiser, the one header of the cutting library (the rest of src/cutting is its
// inside): which stock pieces of which packages the pieces of a requirement entry are cut
// from, at the least opened length. One entry is a TCutProblem (sold lengths, pieces) solved
// into a TCutSolution by the exact optimiser or the classic search; around that, the
// requirement side: merging compatible entries, one optimisation per entry of a board, strip
// or batten article, and the stock piece numbers of the cut list.

#include "model/Bedarf.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TCatalogue;
class TProduct;

// --- One entry ---------------------------------------------------------------------------

// A saw cut consumes this much.
constexpr double kSawCut = 0.3;
// Pieces are taken this much shorter than needed.
constexpr double kLengthTolerance = 0.1;
// For joinable types a remainder of at least this length takes any piece.
constexpr double kMinJoinRemainder = 5;

// Joinable types (parquet, strips, battens): a long piece may be joined from several stock
// pieces.
bool IsJoinableTyp(std::int32_t Typ);
// Types whose pieces keep factory ends (end codes): panels 1 and 2.
bool HasEndCodes(std::int32_t Typ);
// Types whose stock pieces and pieces carry numbers (boards 0..2 and battens).
bool IsTaggedTyp(std::int32_t Typ);

struct TCutStock {
    QString ArtikelNr;
    double Laenge = 0;
    std::int32_t PckEin = 1;      // pieces per package, at least 1
    std::int32_t StirnSeite = 21; // 9 for type 1 boards, 21 otherwise
};

struct TCutPiece {
    double Laenge = 0; // the requirement's length minus the tolerance
    std::int32_t StirnSeite = 1;
    std::int32_t SchnittFlag = 0;
    std::int32_t PckEin = 0;
    int Item = -1; // the requirement item it stands for
};

// One entry to optimise: stock sorted by length descending, pieces by length descending.
struct TCutProblem {
    std::int32_t Typ = 0;
    bool Optimierung = true; // the setting "Verschnitt&optimierung einschalten"
    std::vector<TCutStock> Lager;
    std::vector<TCutPiece> Teile;
    double MinRest = 10; // remainders shorter than this are waste
};

// A stock piece of an opened package and what is cut from it.
struct TCutOpened {
    int Stock = 0;        // index into Lager
    std::int32_t Tag = 0; // stock piece number (0 for untagged types)
    struct TCut {
        int Piece;     // index into Teile
        double Laenge; // the length taken from this stock piece
    };
    std::vector<TCut> Schnitte; // in cut order
    double Rest = 0;            // what is left of it, waste included (never below 0)
};

// A remainder left over, as the requirement's remainder list shows it.
struct TCutRest {
    int Opened = 0; // index into Opened
    double Laenge = 0;
    std::int32_t StirnSeite = 0;
    std::int32_t SchnittFlag = 0;
};

struct TCutSolution {
    bool Found = false;
    double Total = 0;               // opened length
    std::vector<TCutOpened> Opened; // in opening order, whole packages
    std::vector<TCutRest> Rest;
    std::vector<int> PieceOpened; // per piece: the stock piece it was finished in
    std::int32_t TagCounter = 0;  // the last stock piece number handed out
};

// What a run reports besides its solution.
struct TCutStats {
    std::int64_t Knoten = 0; // search nodes
    double Sekunden = 0;
    double Untergrenze = 0;   // the best lower bound proven for the model
    bool Optimal = false;     // the solution is proven to reach it
    bool Abgebrochen = false; // stopped by the user or the time limit
};

// How a run talks to the window: status texts for the first panel, and the Escape key, which
// the window records and the run consumes (a key pressed once stops one entry's search).
struct TCutControl {
    std::function<void(const QString&)> Status;
    std::function<bool()> TakeEscape;
    double TimeLimit = 0;       // seconds for one entry, 0: none
    std::int64_t NodeLimit = 0; // search nodes of one entry, 0: none
    // The retry stage's budget is measured in time, as the program does; tests fix the
    // number of groups it permutes instead (0: by the time of the first pass).
    int RetryGroups = 0;
};

// The state of one offer build the runs share: the stock piece numbers carry over from entry
// to entry, and an Escape ends the retry stage for every later entry.
struct TCutBuild {
    std::int32_t TagCounter = 0;
    bool SkipRetry = false;
};

// Every piece cut from a stock piece it fits (end codes for boards of types 1 and 2, saw cuts
// counted), only joinable types joined, whole packages opened, the total their length. Empty
// when the solution is valid; else what is wrong.
QString CheckCutSolution(const TCutProblem& Problem, const TCutSolution& Solution);

// --- The requirement ----------------------------------------------------------------------

enum class TOptimizer { Exact, Classic };

struct TOptimizeOptions {
    TOptimizer Optimizer = TOptimizer::Exact;
    bool Optimierung = true; // "Verschnitt&optimierung einschalten"
    TCutControl Control;
};

// The result of one requirement entry, parallel to the requirement's entries.
struct TEntryResult {
    bool Optimised = false;      // a board, strip or batten entry with pieces
    TArtikelItemArray PaketList; // stock pieces of the opened packages
    TArtikelItemArray RestColl;  // what is left over
    TCutProblem Problem;
    TCutSolution Solution;
    TCutStats Stats;
    QString Error; // why the entry has no solution; empty when it has one
};

// The message that stops the offer build when an entry's article is not in the catalogue.
QString MissingArticleText(const QString& ArtikelNr);

// The message for the first entry whose article is not in the catalogue; empty when all are.
QString CheckArticles(const TCatalogue& Catalogue, const TBedarfsColl& Coll);

// Optimisation on: the pieces of every entry whose article may stand in for a longer
// compatible article of another entry are moved to the entry of the longest such article
// (whatever the order of the entries), and every entry's items are sorted by length. An entry
// whose article is not in the catalogue stops it: the message, and the requirement unchanged.
QString MergeCompatibleEntries(const TCatalogue& Catalogue, TBedarfsColl& Coll);

// The entry's stock and pieces as the optimisation takes them: from the candidates those
// longer than the entry's first piece less the tolerance (any length for parquet and battens),
// sorted longest first; the pieces shortened by the tolerance, longest first. Stock too short
// to take anything is left out and named in Problems.
TCutProblem BuildCutProblem(std::int32_t Typ, bool Optimierung,
                            const std::vector<TCutStock>& Candidates,
                            const TArtikelItemArray& Items, QStringList* Problems = nullptr);
// Whole pieces per package: the package unit rounded, at least one.
std::int32_t PackageUnit(double PckEin);
// The stock of an article: its length and whole pieces per package.
TCutStock StockOf(const TProduct& Article);
// The same for an entry of the article: the candidates are the article itself and, with
// optimisation on or for profile timber, the articles of its group that may stand in for it.
TCutProblem BuildCutProblem(const TProduct& Article, const TArtikelItemArray& Items,
                            bool Optimierung, QStringList* Problems = nullptr);

// Optimises every entry of a board, strip or batten article. Results are parallel to
// Coll.Entries; the pieces' Tag fields are set. Messages collects what the user should know
// (pieces longer than every sold length, a search stopped before a solution).
std::vector<TEntryResult> OptimizeBedarf(const TCatalogue& Catalogue, TBedarfsColl& Coll,
                                         const TOptimizeOptions& Options,
                                         QStringList* Messages = nullptr);

// Runs the chosen optimiser on one problem.
TCutSolution OptimizeProblem(const TCutProblem& Problem, TCutBuild& Build,
                             const TOptimizeOptions& Options, TCutStats& Stats);

// Writes a solution into the entry's lists and its pieces' tags.
void StoreSolution(const TCutProblem& Problem, const TCutSolution& Solution,
                   TArtikelItemArray& Items, TEntryResult& Result);

// Stock piece numbers are kept only where a stock board gives more than one piece; they are
// then numbered 1, 2, ... in the order of the opened packages.
void RenumberTags(TBedarfsColl& Coll, std::vector<TEntryResult>& Results);
