// The two cut optimisers on generated jobs of one article each: run time, nodes, opened length
// against the exact optimiser's lower bound, and a table of both per job size at the end.
// Every instance is timed on its own; a benchmark runs its instance set once.

#include "cutting/CutOptimization.h"
#include "model/Bedarf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Each size is a piece count, with kInstances jobs per size; SeedOf makes job i of a size
// reproducible, e.g. size 30, instance 5 gives seed 30005.
constexpr int kSizes[] = {30, 100, 250, 500};
constexpr int kInstances = 40;
// Seconds given to the exact optimiser; RunExact also treats a run of 99 % of this or more as cut
// off.
constexpr double kExactTimeLimit = 5;
constexpr double kClassicTimeLimit = 20;
// Reaching this many nodes counts a classic run as cut off in RunClassic.
constexpr std::int64_t kClassicNodeLimit = 2000000;
// Tolerance for comparing opened lengths with each other and with bounds, so rounding in the
// totals does not decide a comparison.
constexpr double kEps = 1e-7;
// Instances worth naming in the report.
constexpr double kSlowSeconds = 1;
// A fraction: with 0.01, an exact total more than 1 % above its bound is reported, e.g. above 1010
// cm for a bound of 1000 cm.
constexpr double kFarFromBound = 0.01;

// --- Jobs ------------------------------------------------------------------------------------

struct TJob {
    // GenerateJob(Seed, Pieces) rebuilds the same job, which the TARV_CUT_JOB path in main relies
    // on.
    unsigned Seed = 0;
    // Below 3 the job is laid as boards, otherwise as joined battens; GenerateJob and PrintByKind
    // use the same split.
    int Typ = 0;
    int Pieces = 0;
    int Lengths = 0; // distinct cut lengths, whole boards not counted
    std::vector<TCutStock> Stock;
    TArtikelItemArray Items;
    // Built once at generation, so the timed runs do not pay for building the problem.
    TCutProblem Problem;
};

// One article of a plan as the laying hands it to the offer: a few sold lengths in packages,
// pieces of a handful to a few dozen lengths. Boards keep their ends where a row starts or
// ends, and whole boards come in at stock length; battens may be longer than any stock and
// are joined.
TJob GenerateJob(unsigned Seed, int Pieces) {
    // Every job comes from this one generator, so the order of the draws below fixes the job;
    // reordering or adding a draw changes every instance for every seed.
    std::mt19937 rng(Seed);
    const auto uniform = [&rng](int Lo, int Hi) {
        return std::uniform_int_distribution<int>(Lo, Hi)(rng);
    };
    const auto chance = [&rng](double P) {
        return std::uniform_real_distribution<double>(0, 1)(rng) < P;
    };

    TJob job;
    job.Seed = Seed;
    job.Pieces = Pieces;
    // In 15 % of jobs the type is 11, otherwise 0, 1 or 2.
    job.Typ = chance(0.15) ? 11 : uniform(0, 2);
    const bool board = job.Typ < 3;

    std::set<int> soldLengths;
    // One to four distinct stock lengths between 200 and 600 cm; the set drops repeats, and the
    // loop draws until enough distinct values exist.
    const int stockCount = uniform(1, 4);
    while (static_cast<int>(soldLengths.size()) < stockCount)
        soldLengths.insert(uniform(200, 600));
    for (int length : soldLengths) {
        TCutStock stock;
        stock.ArtikelNr = QStringLiteral("L%1").arg(length);
        stock.Laenge = length;
        stock.PckEin = uniform(1, 20);
        job.Stock.push_back(stock);
    }
    // The set is ordered, so its last element is the longest stock length.
    const int longest = *soldLengths.rbegin();

    // Lengths in tenths of a cm, as the laying computes them.
    job.Lengths = uniform(5, std::min(60, Pieces));
    // Boards stay within the longest stock (10 tenths per cm); battens may reach 1.6 times it and
    // must be joined. With a longest stock of 450 cm, boards are 15 to 450 cm and battens 30 to
    // 720 cm.
    const int maxTenths = board ? 10 * longest : 16 * longest;
    std::set<int> tenths;
    while (static_cast<int>(tenths.size()) < job.Lengths)
        tenths.insert(uniform(board ? 150 : 300, maxTenths));
    // Copied from the set, so the distinct lengths are ascending and unique.
    const std::vector<int> lengths(tenths.begin(), tenths.end());

    TArtikelItemArray items;
    for (int i = 0; i < Pieces; ++i) {
        TArtikelItem item;
        item.Typ = static_cast<std::uint16_t>(job.Typ);
        // Every length at least once.
        const int k = i < job.Lengths ? i : uniform(0, job.Lengths - 1);
        // Tenths become cm here, e.g. 2375 tenths give 237.5 cm.
        item.Laenge = lengths[static_cast<size_t>(k)] / 10.0;
        item.StirnSeite = 1;
        if (board) {
            // One draw decides the end case: below 0.06 a whole board, 0.06 to 0.18 a start or end
            // piece, 0.18 to 0.30 a far end, and otherwise StirnSeite stays 1.
            const double r = std::uniform_real_distribution<double>(0, 1)(rng);
            if (r < 0.06) {
                // A whole board takes a stock length rather than one of the drawn lengths, which
                // is why Lengths does not count it.
                item.Laenge = job.Stock[static_cast<size_t>(uniform(0, stockCount - 1))].Laenge;
                item.StirnSeite = WholeBoardCode(job.Typ);
            } else if (r < 0.18) {
                item.StirnSeite = kStartEndFactor;
            } else if (r < 0.30) {
                item.StirnSeite = FarEndFactor(job.Typ);
            }
        }
        items.Add(item);
    }
    // Ascending by length; the comparator returns -1, 0 or 1 as Sort expects.
    items.Sort([](const TArtikelItem& a, const TArtikelItem& b) {
        return a.Laenge < b.Laenge ? -1 : a.Laenge > b.Laenge ? 1 : 0;
    });
    job.Items = items;
    job.Problem = BuildCutProblem(job.Typ, true, job.Stock, items);
    return job;
}

unsigned SeedOf(int Size, int Instance) {
    return static_cast<unsigned>(1000 * Size + Instance);
}

const std::vector<TJob>& Jobs(int Size) {
    // Jobs are generated once per size on first use and shared by both benchmarks and the reports,
    // so Jobs(size)[i] is the instance behind run i everywhere.
    static std::map<int, std::vector<TJob>> jobs;
    // Inserts an empty vector only for a size not seen yet; added tells whether it still needs
    // filling.
    auto [it, added] = jobs.try_emplace(Size);
    if (added)
        for (int i = 0; i < kInstances; ++i)
            it->second.push_back(GenerateJob(SeedOf(Size, i), Size));
    return it->second;
}

// One line per job for the notable list, with everything needed to regenerate and inspect it.
std::string Describe(const TJob& Job) {
    std::string stock;
    for (const TCutStock& s : Job.Stock) {
        if (!stock.empty()) stock += ", ";
        stock += std::to_string(static_cast<int>(s.Laenge)) + " cm x " + std::to_string(s.PckEin);
    }
    return "seed " + std::to_string(Job.Seed) + ", type " + std::to_string(Job.Typ) + ", " +
           std::to_string(Job.Pieces) + " pieces, " + std::to_string(Job.Lengths) +
           " lengths, stock " + stock;
}

// --- Runs ------------------------------------------------------------------------------------

struct TRun {
    bool Found = false;
    double Total = 0;
    // Filled only by RunExact; classic runs keep 0.
    double Bound = 0;
    bool Optimal = false;
    // Set by the caller's own rule, because a limit may stop the search without marking it.
    bool CutOff = false;
    std::int64_t Nodes = 0;
    double Seconds = 0;
    QString Check; // empty when the solution is valid
};

// A run of one optimiser on the job, timed, its solution checked.
TRun Run(const TJob& Job, TOptimizer Optimizer, const TCutControl& Control, TCutStats& Stats) {
    TOptimizeOptions options;
    options.Optimizer = Optimizer;
    options.Control = Control;
    TCutBuild build;
    const auto start = std::chrono::steady_clock::now();
    // OptimizeProblem fills Stats, which supplies the node count below and the bound for exact
    // runs.
    const TCutSolution solution = OptimizeProblem(Job.Problem, build, options, Stats);
    // A duration<double> counts seconds, so Seconds is in seconds.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    TRun run;
    run.Found = solution.Found;
    run.Total = solution.Total;
    run.Nodes = Stats.Knoten;
    run.Seconds = took.count();
    run.Check = CheckCutSolution(Job.Problem, solution);
    return run;
}

TRun RunExact(const TJob& Job) {
    TCutControl control;
    control.TimeLimit = kExactTimeLimit;
    TCutStats stats;
    TRun run = Run(Job, TOptimizer::Exact, control, stats);
    run.Bound = stats.Untergrenze;
    run.Optimal = stats.Optimal;
    // Only Escape marks a run stopped; the time limit is seen in its duration.
    run.CutOff = stats.Abgebrochen || run.Seconds >= 0.99 * kExactTimeLimit;
    return run;
}

TRun RunClassic(const TJob& Job) {
    TCutControl control;
    control.TimeLimit = kClassicTimeLimit;
    control.NodeLimit = kClassicNodeLimit;
    TCutStats stats;
    TRun run = Run(Job, TOptimizer::Classic, control, stats);
    // The node limit stops the search without marking it.
    run.CutOff = stats.Abgebrochen || stats.Knoten >= kClassicNodeLimit;
    return run;
}

// Runs per piece count, written by the benchmarks and read by the tables after all benchmarks have
// finished.
std::map<int, std::vector<TRun>> gExact;
std::map<int, std::vector<TRun>> gClassic;

// From 250 pieces on the classic search often runs into its limits; part of the set keeps the
// whole program within minutes.
int ClassicInstances(int Size) {
    // 500 pieces and more run 10 instances, 250 to 499 run 16, and smaller sizes run all 40. The
    // classic runs take the first ones, so classic run i and exact run i are the same job.
    return Size >= 500 ? 10 : Size >= 250 ? 16 : kInstances;
}

// The exact runs of a size, made outside any timing when the exact benchmark did not run.
const std::vector<TRun>& ExactRuns(int Size) {
    // If BM_CutExact has already run for this size, its timed runs are reused; otherwise the exact
    // runs are made here, and a later BM_CutExact overwrites them.
    auto [it, added] = gExact.try_emplace(Size);
    if (added)
        for (const TJob& job : Jobs(Size))
            it->second.push_back(RunExact(job));
    return it->second;
}

// --- Statistics ------------------------------------------------------------------------------

double Quantile(std::vector<double> Values, double Q) {
    // An empty set gives 0, so a size without runs still prints.
    if (Values.empty()) return 0;
    std::sort(Values.begin(), Values.end());
    // Nearest rank: with 40 instances the 99th percentile is the slowest one.
    const auto rank = static_cast<size_t>(std::ceil(Q * static_cast<double>(Values.size())));
    return Values[std::clamp<size_t>(rank, 1, Values.size()) - 1];
}

double Median(const std::vector<double>& Values) {
    if (Values.empty()) return 0;
    std::vector<double> v = Values;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // For an even count, the mean of the two middle values: 4 values give (v[1] + v[2]) / 2.
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct TSummary {
    int Count = 0;
    // Opened length summed over the runs, in cm.
    double Total = 0;
    // The exact bounds of the same instances, summed.
    double Bound = 0;
    // Runs that found a solution no longer than the exact bound within kEps; for exact runs
    // measured against themselves, these are the proven optima.
    int AtBound = 0;
    double NodesMean = 0;
    std::int64_t NodesMax = 0;
    double MedianSeconds = 0;
    double P99Seconds = 0;
    int Failures = 0; // no solution or an invalid one
    int CutOff = 0;
};

// The runs, each measured against the bound of the exact run of its instance.
TSummary Summarise(const std::vector<TRun>& Runs, const std::vector<TRun>& Exact) {
    TSummary s;
    s.Count = static_cast<int>(Runs.size());
    std::vector<double> seconds;
    double nodes = 0;
    for (size_t i = 0; i < Runs.size(); ++i) {
        const TRun& r = Runs[i];
        s.Total += r.Total;
        s.Bound += Exact[i].Bound;
        if (r.Found && r.Total <= Exact[i].Bound + kEps) ++s.AtBound;
        nodes += static_cast<double>(r.Nodes);
        s.NodesMax = std::max(s.NodesMax, r.Nodes);
        seconds.push_back(r.Seconds);
        if (!r.Check.isEmpty()) ++s.Failures;
        if (r.CutOff) ++s.CutOff;
    }
    // Guarded so that no runs give a mean of 0 rather than a division by zero.
    if (s.Count > 0) s.NodesMean = nodes / s.Count;
    s.MedianSeconds = Median(seconds);
    s.P99Seconds = Quantile(seconds, 0.99);
    return s;
}

void Report(benchmark::State& state, const TSummary& s) {
    state.counters["instances"] = s.Count;
    state.counters["opened_cm"] = s.Total;
    state.counters["bound_cm"] = s.Bound;
    // A share, not a count: 31 of 40 at the bound gives 0.775.
    state.counters["at_bound"] = s.Count > 0 ? static_cast<double>(s.AtBound) / s.Count : 0;
    state.counters["nodes_mean"] = s.NodesMean;
    state.counters["nodes_max"] = static_cast<double>(s.NodesMax);
    state.counters["s_median"] = s.MedianSeconds;
    state.counters["s_p99"] = s.P99Seconds;
    state.counters["check_fail"] = s.Failures;
    state.counters["cut_off"] = s.CutOff;
}

// --- Benchmarks ------------------------------------------------------------------------------

void BM_CutExact(benchmark::State& state) {
    // The piece count, one benchmark per entry of kSizes via Sizes.
    const int size = static_cast<int>(state.range(0));
    const std::vector<TJob>& jobs = Jobs(size);
    std::vector<TRun> runs;
    for (auto _ : state) {
        // Only the runs of the last iteration are kept for the report.
        runs.clear();
        for (const TJob& job : jobs)
            runs.push_back(RunExact(job));
        benchmark::DoNotOptimize(runs.data());
    }
    // Published for BM_CutClassic and the tables; replaces any untimed runs ExactRuns may have
    // made.
    gExact[size] = runs;
    // Measured against itself, so at_bound is the share of proven optima and bound_cm is their own
    // bounds.
    Report(state, Summarise(runs, runs));
}

void BM_CutClassic(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::vector<TJob>& jobs = Jobs(size);
    // Only the exact runs of the instances classic runs, so Summarise pairs them by index.
    const std::vector<TRun> exact(ExactRuns(size).begin(),
                                  ExactRuns(size).begin() + ClassicInstances(size));
    std::vector<TRun> runs;
    for (auto _ : state) {
        runs.clear();
        for (int i = 0; i < ClassicInstances(size); ++i)
            runs.push_back(RunClassic(jobs[static_cast<size_t>(i)]));
        benchmark::DoNotOptimize(runs.data());
    }
    gClassic[size] = runs;
    const TSummary s = Summarise(runs, exact);
    Report(state, s);
    // The exact bound of these instances, so the gap stays visible next to the classic total.
    state.counters["exact_bound_cm"] = s.Bound;
    int exactNotWorse = 0;
    for (size_t i = 0; i < runs.size(); ++i)
        if (exact[i].Found && (!runs[i].Found || exact[i].Total <= runs[i].Total + kEps))
            ++exactNotWorse;
    state.counters["exact_le_classic"] =
        runs.empty() ? 0 : static_cast<double>(exactNotWorse) / static_cast<double>(runs.size());
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int size : kSizes)
        b->Arg(size);
}

// Iterations(1): each benchmark runs its instance set exactly once, so its time is the sum over
// all instances.
BENCHMARK(BM_CutExact)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CutClassic)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kSecond);

// --- Report ----------------------------------------------------------------------------------

std::string Cm(double Length) {
    char text[32];
    // E.g. 1234.56 prints as "1234.6 cm".
    std::snprintf(text, sizeof text, "%.1f cm", Length);
    return text;
}

void PrintTable() {
    std::printf(
        "\n| pieces | instances | exact: proven optimal %% | exact: median ms | exact: p99 ms "
        "| exact: mean gap to bound (cm) | classic: median ms | classic: p99 ms "
        "| classic: total vs exact (%% longer) | classic runs cut off by node/time limit "
        "| exact: runs at time limit | exact <= classic | check failures (exact / classic) "
        "|\n");
    // Thirteen right-aligned columns, one per header cell above.
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int size : kSizes) {
        const auto e = gExact.find(size);
        // Sizes whose exact benchmark was filtered out have no row.
        if (e == gExact.end()) continue;
        const std::vector<TRun>& exact = e->second;
        const TSummary es = Summarise(exact, exact);
        double gap = 0;
        // Summed over all exact runs and divided by their count below for the mean gap.
        for (const TRun& r : exact)
            gap += r.Total - r.Bound;
        const auto c = gClassic.find(size);
        const bool hasClassic = c != gClassic.end();
        const int classicCount = hasClassic ? static_cast<int>(c->second.size()) : 0;
        std::string instances = std::to_string(es.Count);
        // E.g. "40 (classic 10)" at 500 pieces, when the classic search ran fewer instances.
        if (hasClassic && classicCount != es.Count)
            instances += " (classic " + std::to_string(classicCount) + ")";
        std::printf("| %d | %s | %.1f | %.1f | %.1f | %.1f ", size, instances.c_str(),
                    es.Count > 0 ? 100.0 * es.AtBound / es.Count : 0, 1000 * es.MedianSeconds,
                    1000 * es.P99Seconds, es.Count > 0 ? gap / es.Count : 0);
        // Without classic runs, the classic columns show dashes and only the exact figures are
        // filled in.
        if (!hasClassic) {
            std::printf("| - | - | - | - | %d of %d | - | %d / - |\n", es.CutOff, es.Count,
                        es.Failures);
            continue;
        }
        const std::vector<TRun>& classic = c->second;
        const TSummary cs = Summarise(classic, exact);
        double exactTotal = 0;
        int notWorse = 0;
        for (size_t i = 0; i < classic.size(); ++i) {
            // Only the exact totals of the instances classic ran, so the percent compares like
            // with like: classic 10100 cm against exact 10000 cm prints +1.00.
            exactTotal += exact[i].Total;
            // Unlike the exact_le_classic counter, this count does not check Found.
            if (exact[i].Total <= classic[i].Total + kEps) ++notWorse;
        }
        std::printf("| %.1f | %.1f | %+.2f | %d of %d | %d of %d | %d of %d | %d / %d |\n",
                    1000 * cs.MedianSeconds, 1000 * cs.P99Seconds,
                    exactTotal > 0 ? 100 * (cs.Total / exactTotal - 1) : 0, cs.CutOff, cs.Count,
                    es.CutOff, es.Count, notWorse, cs.Count, es.Failures, cs.Failures);
    }
}

// Proven optimality by kind of job, the largest gap left, and how much faster the exact
// optimiser is where the classic search needs many nodes.
void PrintByKind() {
    std::printf("\n| pieces | boards proven optimal | joined proven optimal | largest gap (cm) "
                "| largest gap (longest stock pieces) | classic over 10^5 nodes | least "
                "speed-up there |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int size : kSizes) {
        const auto e = gExact.find(size);
        if (e == gExact.end()) continue;
        const std::vector<TJob>& jobs = Jobs(size);
        int boards = 0, boardsProven = 0, joined = 0, joinedProven = 0;
        double gap = 0, gapPieces = 0;
        for (size_t i = 0; i < e->second.size(); ++i) {
            const TRun& r = e->second[i];
            const bool proven = r.Found && r.Total <= r.Bound + kEps;
            // The same split as in GenerateJob: types below 3 are boards, the rest are joined.
            if (jobs[i].Typ < 3) {
                ++boards;
                boardsProven += proven ? 1 : 0;
            } else {
                ++joined;
                joinedProven += proven ? 1 : 0;
            }
            double longest = 0;
            for (const TCutStock& stock : jobs[i].Stock)
                longest = std::max(longest, stock.Laenge);
            gap = std::max(gap, r.Total - r.Bound);
            // The gap in pieces of the longest stock, e.g. 900 cm with a longest stock of 450 cm
            // gives 2.00.
            gapPieces = std::max(gapPieces, (r.Total - r.Bound) / longest);
        }
        int many = 0;
        double speedUp = 0;
        const auto c = gClassic.find(size);
        if (c != gClassic.end())
            for (size_t i = 0; i < c->second.size(); ++i)
                if (c->second[i].Nodes > 100000) {
                    const double ratio =
                        c->second[i].Seconds / std::max(e->second[i].Seconds, 1e-6);
                    speedUp = many == 0 ? ratio : std::min(speedUp, ratio);
                    ++many;
                }
        std::printf("| %d | %d of %d | %d of %d | %.0f | %.2f | %d | %s |\n", size, boardsProven,
                    boards, joinedProven, joined, gap, gapPieces, many,
                    many > 0 ? (std::to_string(static_cast<int>(speedUp)) + "x").c_str() : "-");
    }
}

// The instances to look at: invalid solutions, slow exact runs, exact runs far from their
// bound, and exact results longer than the classic search's.
void PrintNotable() {
    std::printf("\nNotable instances (exact over %.0f s, more than %.0f %% above its bound, or "
                "longer than classic):\n",
                kSlowSeconds, 100 * kFarFromBound);
    int count = 0;
    for (int size : kSizes) {
        const auto e = gExact.find(size);
        if (e == gExact.end()) continue;
        const std::vector<TRun>& exact = e->second;
        const auto c = gClassic.find(size);
        for (size_t i = 0; i < exact.size(); ++i) {
            const TRun& r = exact[i];
            // Null where the classic search did not run this instance, e.g. instances 16 to 39 at
            // 250 pieces.
            const TRun* classic =
                c != gClassic.end() && i < c->second.size() ? &c->second[i] : nullptr;
            std::string notes;
            if (!r.Check.isEmpty()) notes += " exact invalid: " + r.Check.toStdString() + ";";
            if (classic && !classic->Check.isEmpty())
                notes += " classic invalid: " + classic->Check.toStdString() + ";";
            if (r.Seconds > kSlowSeconds)
                notes += " exact " + std::to_string(static_cast<int>(1000 * r.Seconds)) + " ms;";
            // With a bound of 1000 cm, this fires above 1010 cm.
            if (r.Total > r.Bound * (1 + kFarFromBound))
                notes += " exact " + Cm(r.Total) + ", bound " + Cm(r.Bound) + ";";
            // Notes any instance where classic beat the exact result by more than kEps.
            if (classic && classic->Found && classic->Total < r.Total - kEps)
                notes += " classic shorter: " + Cm(classic->Total) + " vs exact " + Cm(r.Total) +
                         " (bound " + Cm(r.Bound) + ");";
            if (notes.empty()) continue;
            ++count;
            std::printf("- %s:%s\n", Describe(Jobs(size)[i]).c_str(), notes.c_str());
        }
    }
    // Prints "none" so an empty list is still visible in the output.
    if (count == 0) std::printf("- none\n");
}

} // namespace

// A job as the input of tarv-cli verschnitt, to look at one instance on its own.
void PrintJob(const TJob& Job) {
    std::printf("{\"Typ\": %d, \"Optimierung\": true, \"Lager\": [", Job.Typ);
    // %.17g prints each double with enough digits to read back the same value.
    for (size_t s = 0; s < Job.Stock.size(); ++s)
        std::printf("%s{\"ArtikelNr\": \"%s\", \"Laenge\": %.17g, \"PckEin\": %d}", s ? ", " : "",
                    qPrintable(Job.Stock[s].ArtikelNr), Job.Stock[s].Laenge, Job.Stock[s].PckEin);
    std::printf("],\n \"Teile\": [");
    // The items come out in the sorted order GenerateJob left them in.
    for (int i = 0; i < Job.Items.Count(); ++i)
        std::printf("%s{\"Laenge\": %.17g, \"StirnSeite\": %d}", i ? ",\n  " : "",
                    Job.Items.Get(i).Laenge, Job.Items.Get(i).StirnSeite);
    std::printf("]}\n");
}

int main(int argc, char** argv) {
    // TARV_CUT_JOB=SEED:PIECES prints that job instead of running the benchmarks.
    if (const char* job = std::getenv("TARV_CUT_JOB")) {
        unsigned seed = 0;
        int pieces = 0;
        // E.g. "30005:30" reprints instance 5 of size 30; a malformed value or a piece count below
        // 1 exits with 2.
        if (std::sscanf(job, "%u:%d", &seed, &pieces) != 2 || pieces < 1) return 2;
        PrintJob(GenerateJob(seed, pieces));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    // Exits with 1 when arguments remain that the benchmark library did not recognise.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The tables read gExact and gClassic, so they can only be printed after every benchmark has
    // run.
    PrintTable();
    PrintByKind();
    PrintNotable();
    return 0;
}
