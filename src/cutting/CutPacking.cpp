/*
 * Builds a cut solution from per-stock lists of cuts, and turns a solution back into those lists.
 * MakeSolution walks the fills in order: it numbers the stock pieces, subtracts each cut and its
 * saw cut from the stock length, divides the stock's end code by each piece's, and collects the
 * remainders worth keeping. RetagSolution renumbers the stock pieces the same way.
 */
#include "cutting/CutPacking.h"

#include "model/Bedarf.h"

#include <algorithm>

namespace {

// Three-way comparison for RecordQuickSort, so remainders end up shortest first.
int Ascending(const TCutRest& a, const TCutRest& b) {
    return a.Laenge < b.Laenge ? -1 : a.Laenge > b.Laenge ? 1 : 0;
}

} // namespace

TCutSolution MakeSolution(const TCutProblem& Problem, const std::vector<TStockFill>& Fills,
                          std::int32_t FirstTag) {
    TCutSolution solution;
    solution.Found = true;
    solution.PieceOpened.assign(Problem.Teile.size(), -1);
    std::int32_t tag = FirstTag;
    for (size_t k = 0; k < Fills.size(); ++k) {
        const TStockFill& fill = Fills[k];
        const TCutStock& stock = Problem.Lager[static_cast<size_t>(fill.Stock)];
        TCutOpened opened;
        opened.Stock = fill.Stock;
        // Tags run from FirstTag + 1; untagged types get 0 and leave the counter at FirstTag.
        opened.Tag = IsTaggedTyp(Problem.Typ) ? ++tag : 0;
        opened.Schnitte = fill.Schnitte;
        double rest = stock.Laenge;
        std::int32_t code = stock.StirnSeite;
        for (const TCutOpened::TCut& cut : fill.Schnitte) {
            const TCutPiece& piece = Problem.Teile[static_cast<size_t>(cut.Piece)];
            // A 600 stock cut to 200 and 150 leaves 250 - 2 * kSawCut; a tight fill can go below
            // zero, hence the clamp.
            rest -= cut.Laenge + kSawCut;
            // Codes combine by division: stock code 6 less a piece coded 2 leaves 3.
            if (piece.StirnSeite > 0) code /= piece.StirnSeite;
            // A joined piece keeps the index of the last fill it appears in.
            solution.PieceOpened[static_cast<size_t>(cut.Piece)] = static_cast<int>(k);
        }
        opened.Rest = std::max(rest, 0.0);
        solution.Total += stock.Laenge;
        // An unused stock piece returns whole with flag 0; a used one only from MinRest on, with
        // flag 1.
        if (fill.Schnitte.empty())
            solution.Rest.push_back({static_cast<int>(k), stock.Laenge, stock.StirnSeite, 0});
        else if (rest >= Problem.MinRest)
            solution.Rest.push_back({static_cast<int>(k), rest, code, 1});
        solution.Opened.push_back(std::move(opened));
    }
    if (solution.Rest.size() > 1)
        RecordQuickSort(solution.Rest, 0, static_cast<int>(solution.Rest.size()) - 1, Ascending);
    solution.TagCounter = tag;
    return solution;
}

void RetagSolution(const TCutProblem& Problem, TCutSolution& Solution, std::int32_t FirstTag) {
    std::int32_t tag = FirstTag;
    for (TCutOpened& o : Solution.Opened)
        o.Tag = IsTaggedTyp(Problem.Typ) ? ++tag : 0;
    Solution.TagCounter = tag;
}

std::vector<TStockFill> FillsOf(const TCutSolution& Solution) {
    std::vector<TStockFill> fills;
    for (const TCutOpened& o : Solution.Opened)
        fills.push_back({o.Stock, o.Schnitte});
    return fills;
}

bool CodeFits(const TCutProblem& Problem, std::int32_t Code, std::int32_t PieceCode) {
    // With end codes, a piece fits only when its positive code divides the stock's: 6 takes 2 or
    // 3, not 4.
    if (!HasEndCodes(Problem.Typ)) return true;
    return PieceCode > 0 && Code % PieceCode == 0;
}
