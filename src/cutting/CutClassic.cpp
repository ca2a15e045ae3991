/*
 * Finds a cut plan by depth-first branch and bound over the choice of stock article for each
 * package opened. Each search node copies its parent's state, opens one package of the chosen
 * article and fills it greedily: pieces are cut from the front (long) and the back (short) of the
 * list into the shortest remainder that takes them. A branch is dropped once its opened length
 * reaches that of the best plan recorded so far. The retry stage reruns the first pass with the
 * trailing length groups in every order, keeping the best plan across all passes.
 */
#include "cutting/CutClassic.h"

#include "model/Bedarf.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Starting value of fBest: any node's opened length is below it, so the first complete plan is
// always recorded.
constexpr double kNoSolution = 1e24;
// Poll runs once per this many search nodes.
constexpr int kPollEvery = 1024;
constexpr int kPollStepsEvery = 4096;
// LengthGroups stops narrowing its tolerance once the pieces fall into more groups than this.
constexpr int kMaxGroups = 6;
// The retry stage runs only when the first pass took less, and stays within the budget.
constexpr double kRetryFirstPassLimit = 90;

// A piece to place or a remainder of a stock piece.
struct TSortierItem {
    int Owner = 0; // piece: index into Teile; remainder: index into Lager
    double Laenge = 0;
    std::int32_t StirnSeite = 1;
    std::int32_t PckEin = 0;
    std::int32_t Tag = 0;
    // Length group from LengthGroups; Search opens packages only while pieces of both the first
    // and the last group are still waiting.
    std::int32_t Group = 0;
    std::int32_t SchnittFlag = 0;
    int Opened = -1; // remainder: the opened stock piece it is part of
};

// Three-way comparison for RecordQuickSort, by length only.
int Ascending(const TSortierItem& a, const TSortierItem& b) {
    return a.Laenge < b.Laenge ? -1 : a.Laenge > b.Laenge ? 1 : 0;
}

void SortAscending(std::vector<TSortierItem>& Items) {
    if (Items.size() > 1) RecordQuickSort(Items, 0, static_cast<int>(Items.size()) - 1, Ascending);
}

struct TCutEvent {
    int Opened;
    int Piece;
    double Laenge;
};

// The state a search node works on; every node has its own copy.
struct TNode {
    std::vector<TSortierItem> P;                 // pieces to place
    std::vector<std::pair<int, int>> S;          // placed pieces: piece, opened stock piece
    std::vector<TSortierItem> R;                 // open remainders, shortest first
    std::vector<std::pair<int, std::int32_t>> O; // opened stock pieces: stock, tag
    std::vector<TCutEvent> Cuts;
    std::vector<double> Rest; // per opened stock piece
    std::int32_t Tag = 0;     // the tag counter
    // Sum of the lengths of all packages opened so far; this is the value the bound is checked
    // against.
    double x = 0;             // opened length
};

class TClassicSearch {
public:
    TClassicSearch(const TCutProblem& Problem, TCutBuild& Build, const TCutControl& Control,
                   TCutStats& Stats)
        : fProblem(Problem), fBuild(Build), fControl(Control), fStats(Stats),
          fJoinable(IsJoinableTyp(Problem.Typ)), fTagged(IsTaggedTyp(Problem.Typ)) {
        fClock.start();
    }

    // Runs the search once from each stock article as the first package. fBest stays set between
    // runs, so later roots and later passes are pruned against the best plan found so far.
    void FirstPass(const std::vector<TSortierItem>& Pieces) {
        for (int s = 0; s < static_cast<int>(fProblem.Lager.size()); ++s) {
            TNode root;
            root.P = Pieces;
            root.Tag = fBuild.TagCounter;
            Search(root, s);
        }
    }

    bool Aborted() const { return fAbort; }
    TCutSolution Solution() const { return fSolution; }
    double Elapsed() const { return fClock.elapsed() / 1000.0; }
    std::int64_t Nodes() const { return fNodes; }

private:
    bool Fits(const TSortierItem& p, const TSortierItem& r) const {
        switch (fProblem.Typ) {
        case 0:
            return p.Laenge <= r.Laenge;
        case 1:
        case 2:
            return p.Laenge <= r.Laenge && p.StirnSeite > 0 && r.StirnSeite % p.StirnSeite == 0;
        default:
            // Types 3 and up join pieces across remainders, so any remainder of at least
            // kMinJoinRemainder takes a piece, whatever its length.
            return r.Laenge >= kMinJoinRemainder;
        }
    }

    void Poll() {
        if (fControl.Status)
            fControl.Status(QStringLiteral(" Kombinationen: %1   Lösungen: %2   Abbruch mit ESC.")
                                .arg(fNodes)
                                .arg(fSolutions));
        if (fControl.TakeEscape && fControl.TakeEscape()) {
            fAbort = true;
            // Only Escape stops the retry stage; the time limit aborts the current search alone.
            fBuild.SkipRetry = true;
            fStats.Abgebrochen = true;
        }
        if (fControl.TimeLimit > 0 && Elapsed() > fControl.TimeLimit) {
            fAbort = true;
            fStats.Abgebrochen = true;
        }
    }

    // Cuts piece P[pi] from remainder R[ri]; true when the piece is done.
    bool Cut(TNode& n, size_t pi, size_t ri) {
        TSortierItem& p = n.P[pi];
        TSortierItem& r = n.R[ri];
        const double rl = r.Laenge, pl = p.Laenge;
        n.Cuts.push_back({r.Opened, p.Owner, std::min(pl, rl)});
        // A piece longer than the remainder drives the remainder negative; for example, a
        // remainder of 600 and a joinable piece of 700 cut 600, leave 100 of the piece and an
        // exhausted remainder.
        r.Laenge = rl - pl - kSawCut;
        p.Laenge = pl - rl;
        // Each cut uses up the end code the piece needed, so a later piece needing the same code
        // no longer fits.
        if (p.StirnSeite > 0) r.StirnSeite /= p.StirnSeite;
        r.SchnittFlag = 1;
        n.Rest[static_cast<size_t>(r.Opened)] = std::max(r.Laenge, 0.0);
        // A joined piece is taken as done with under 1 cm missing, the same kJoinDone rule the
        // check applies.
        return p.Laenge < 1;
    }

    // Places pieces from the front (long) or the back (short) of P while a remainder takes
    // them; done pieces are counted down in g.
    void Place(TNode& n, bool front, int& g) {
        while (!n.P.empty()) {
            if (LongNode()) return;
            const size_t pi = front ? 0 : n.P.size() - 1;
            size_t ri = 0;
            // R is sorted shortest first, so the first remainder that fits is the best fit.
            while (ri < n.R.size() && !Fits(n.P[pi], n.R[ri]))
                ++ri;
            if (ri == n.R.size()) return;
            // An unfinished joined piece stays at pi and the loop tries it again in the next
            // remainder.
            if (Cut(n, pi, ri)) {
                n.P[pi].Tag = n.R[ri].Tag;
                n.S.emplace_back(n.P[pi].Owner, n.R[ri].Opened);
                n.P.erase(n.P.begin() + static_cast<std::ptrdiff_t>(pi));
                --g;
            }
            // Remainders below MinRest are dropped for good; the rest are re-sorted because this
            // one got shorter.
            if (n.R[ri].Laenge < fProblem.MinRest)
                n.R.erase(n.R.begin() + static_cast<std::ptrdiff_t>(ri));
            else
                SortAscending(n.R);
        }
    }

    // Placing tens of thousands of pieces in one node takes minutes (every cut sorts the
    // remainders): the key and the time limit are heeded within a node too. Nodes of jobs of
    // usual size never take that many steps, so their polls stay where the node count puts them.
    bool LongNode() {
        if (++fNodeSteps % kPollStepsEvery == 0) Poll();
        return fAbort;
    }

    void Search(TNode n, int s) {
        // Bound: a node that has already opened at least the best total cannot improve on it.
        if (fAbort || !(n.x < fBest)) return;
        fNodeSteps = 0;
        ++fNodes;
        if (fNodes % kPollEvery == 0) Poll();
        if (fControl.NodeLimit > 0 && fNodes >= fControl.NodeLimit) fAbort = true;
        if (n.P.empty()) {
            Record(n);
            return;
        }
        const TCutStock& stock = fProblem.Lager[static_cast<size_t>(s)];
        // The front piece alone must fit a whole stock piece unless pieces can be joined.
        if (stock.Laenge < n.P[0].Laenge && !fJoinable) return;
        // g0 and g1 count the pieces in the group at each end of P; Place counts them down as
        // pieces finish.
        int g0 = 0, g1 = 0;
        while (g0 < static_cast<int>(n.P.size()) &&
               n.P[static_cast<size_t>(g0)].Group == n.P[0].Group)
            ++g0;
        while (g1 < static_cast<int>(n.P.size()) &&
               n.P[n.P.size() - 1 - static_cast<size_t>(g1)].Group == n.P.back().Group)
            ++g1;
        // Opens further packages of the same article until one end group is fully placed, all
        // pieces are placed or the bound is reached.
        do {
            if (LongNode()) break;
            n.x += stock.PckEin * stock.Laenge;
            for (int k = 0; k < stock.PckEin; ++k) {
                TSortierItem r;
                r.Owner = s;
                r.Laenge = stock.Laenge;
                r.StirnSeite = stock.StirnSeite;
                r.PckEin = stock.PckEin;
                r.Tag = fTagged ? ++n.Tag : 0;
                r.Opened = static_cast<int>(n.O.size());
                n.R.push_back(r);
                n.O.emplace_back(s, r.Tag);
                n.Rest.push_back(stock.Laenge);
            }
            SortAscending(n.R);
            Place(n, true, g0);
            Place(n, false, g1);
        } while (!fAbort && !n.P.empty() && g0 >= 1 && g1 >= 1 && n.x < fBest);
        for (int next = 0; next < static_cast<int>(fProblem.Lager.size()); ++next)
            Search(n, next);
    }

    void Record(const TNode& n) {
        ++fSolutions;
        // Record is reached only when n.x < fBest, so each recorded plan improves on the one
        // before it.
        fBest = n.x;
        TCutSolution& sol = fSolution;
        sol.Found = true;
        sol.Total = n.x;
        sol.TagCounter = n.Tag;
        sol.Opened.assign(n.O.size(), TCutOpened());
        for (size_t k = 0; k < n.O.size(); ++k) {
            sol.Opened[k].Stock = n.O[k].first;
            sol.Opened[k].Tag = n.O[k].second;
            sol.Opened[k].Rest = n.Rest[k];
        }
        for (const TCutEvent& cut : n.Cuts)
            sol.Opened[static_cast<size_t>(cut.Opened)].Schnitte.push_back({cut.Piece, cut.Laenge});
        sol.Rest.clear();
        for (const TSortierItem& r : n.R)
            sol.Rest.push_back({r.Opened, r.Laenge, r.StirnSeite, r.SchnittFlag});
        sol.PieceOpened.assign(fProblem.Teile.size(), -1);
        for (const auto& [piece, opened] : n.S)
            sol.PieceOpened[static_cast<size_t>(piece)] = opened;
    }

    const TCutProblem& fProblem;
    TCutBuild& fBuild;
    const TCutControl& fControl;
    TCutStats& fStats;
    const bool fJoinable;
    const bool fTagged;
    QElapsedTimer fClock;
    int fNodeSteps = 0; // stock packages opened and pieces placed in the current node
    double fBest = kNoSolution;
    TCutSolution fSolution;
    bool fAbort = false;
    std::int64_t fNodes = 0;
    std::int64_t fSolutions = 0;
};

// Counts groups in piece order: a new group starts when a length differs from the first length of
// the current group by at least Tol. The pieces are expected to be sorted.
int GroupCount(const std::vector<TCutPiece>& Teile, double Tol) {
    int groups = 0;
    double first = 0;
    for (const TCutPiece& p : Teile)
        if (groups == 0 || std::abs(p.Laenge - first) >= Tol) {
            ++groups;
            first = p.Laenge;
        }
    return groups;
}

// The number of trailing groups the retry stage orders anew, so that k! first passes stay
// within its budget.
int RetryGroupsFor(double FirstPass) {
    // k groups give k! orderings; for example, a first pass of 1 s gives 4 groups, which means 24
    // passes; 5040 is 7!.
    if (FirstPass > 30) return 2;
    if (FirstPass > 7.5) return 3;
    if (FirstPass > 1.5) return 4;
    if (FirstPass > 0.25) return 5;
    if (FirstPass > 180.0 / 5040) return 6;
    return 7;
}

} // namespace

std::vector<int> LengthGroups(const std::vector<TCutPiece>& Teile,
                              const std::vector<TCutStock>& Lager) {
    // With stock lengths 600, 500 and 400 the spread is 200, so the tolerance starts at 200 / 2 =
    // 100.
    double tol = 50;
    if (Lager.size() > 1) {
        const double d = Lager.front().Laenge - Lager.back().Laenge;
        if (d > 10) tol = d / static_cast<double>(Lager.size() - 1);
    }
    for (;;) {
        const int n = GroupCount(Teile, tol);
        // Narrows the tolerance in steps of 5 while there are at most kMaxGroups groups. It stops
        // at the first tolerance giving more groups, or at a tolerance of 6 or below, and that
        // tolerance is then used.
        if (n <= kMaxGroups) tol -= 5;
        if (n > kMaxGroups || tol <= 6) break;
    }
    std::vector<int> groups;
    int group = -1;
    double first = 0;
    for (const TCutPiece& p : Teile) {
        if (group < 0 || std::abs(p.Laenge - first) >= tol) {
            ++group;
            first = p.Laenge;
        }
        groups.push_back(group);
    }
    return groups;
}

TCutSolution CutClassic(const TCutProblem& Problem, TCutBuild& Build, const TCutControl& Control,
                        TCutStats& Stats) {
    // The search proves no bound.
    Stats.Untergrenze = std::numeric_limits<double>::quiet_NaN();
    // Without pieces or stock the result has Found false.
    if (Problem.Teile.empty() || Problem.Lager.empty()) return TCutSolution();
    const std::vector<int> groups = LengthGroups(Problem.Teile, Problem.Lager);
    std::vector<TSortierItem> pieces;
    for (size_t i = 0; i < Problem.Teile.size(); ++i) {
        const TCutPiece& t = Problem.Teile[i];
        TSortierItem p;
        p.Owner = static_cast<int>(i);
        p.Laenge = t.Laenge;
        p.StirnSeite = t.StirnSeite;
        p.PckEin = t.PckEin;
        p.SchnittFlag = t.SchnittFlag;
        p.Group = groups[i];
        pieces.push_back(p);
    }

    TClassicSearch search(Problem, Build, Control, Stats);
    search.FirstPass(pieces);
    const double firstPass = search.Elapsed();

    if (Problem.Optimierung && !Build.SkipRetry && !search.Aborted() && Problem.Typ < 3 &&
        firstPass < kRetryFirstPassLimit) {
        const int groupCount = groups.empty() ? 0 : groups.back() + 1;
        const int k = std::min(
            Control.RetryGroups > 0 ? Control.RetryGroups : RetryGroupsFor(firstPass), groupCount);
        std::vector<int> order(static_cast<size_t>(groupCount));
        std::iota(order.begin(), order.end(), 0);
        // Only the last k groups are permuted; the groups in front of them keep their order.
        const auto tail = order.end() - k;
        // next_permutation starts from the ascending order, so the first retry pass uses the
        // original order and the loop visits all k! orders of the tail.
        do {
            std::vector<TSortierItem> reordered;
            for (int g : order)
                for (const TSortierItem& p : pieces)
                    if (p.Group == g) reordered.push_back(p);
            // Pieces keep their order within each group; only the order of the groups changes.
            search.FirstPass(reordered);
        } while (!search.Aborted() && std::next_permutation(tail, order.end()));
    }

    Stats.Knoten += search.Nodes();
    Stats.Sekunden += search.Elapsed();
    if (Control.Status)
        Control.Status(QStringLiteral(" Kombinationen: %1   Zeit:%2")
                           .arg(search.Nodes())
                           .arg(QString::number(search.Elapsed(), 'f', 0)));
    TCutSolution solution = search.Solution();
    // The tag counter advances only when a plan was recorded, so tags of a failed search are never
    // used.
    if (solution.Found) Build.TagCounter = solution.TagCounter;
    return solution;
}
