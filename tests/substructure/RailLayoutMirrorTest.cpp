// The rail layouts on an outline and on its mirror images: the rails must be mirror images
// too. Rails that run along an edge of the area, or an oblique rail on the line of the edge it
// follows, are where rounding used to decide.

#include "substructure/RailLayouts.h"

#include "SubstructureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

// The pentagons of the faults: the oblique upper right edge starts at (500, Corner).
TOutline Pentagon(double corner) {
    return {{0, 0}, {500, 0}, {500, corner}, {300, 200}, {0, 200}};
}

enum class TMirror { None, X, Y };

Tgpc_vertex Mirrored(TMirror m, Tgpc_vertex p) {
    if (m == TMirror::X) p.x = -p.x;
    if (m == TMirror::Y) p.y = -p.y;
    return p;
}

TSeg Mirrored(TMirror m, TSeg s) {
    const Tgpc_vertex a = Mirrored(m, Tgpc_vertex{s.x1, s.y1});
    const Tgpc_vertex b = Mirrored(m, Tgpc_vertex{s.x2, s.y2});
    return {a.x, a.y, b.x, b.y};
}

struct TMirrorCase {
    const char* name;
    std::function<std::unique_ptr<TLattenGenerator>()> layout;
    TOutline outline;
    Tgpc_vertex from, to; // the laying line: rails and boards along it
};

void PrintTo(const TMirrorCase& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<TLattenGenerator> Layout8(bool frame) {
    auto g = std::make_unique<TLattenGeneratorAlurail>();
    g->fMitRahmenundQuerriegel = frame;
    return g;
}

std::unique_ptr<TLattenGenerator> Layout10() {
    auto g = std::make_unique<TLattenGeneratorAlurail2020>();
    g->LattenArtNr.SetText(QStringLiteral("R1"));
    return g;
}

// The rails of the case drawn as mirrored by m, mapped back.
std::vector<TSeg> RailsMappedBack(const TMirrorCase& c, TMirror m) {
    TOutline outline;
    for (const Tgpc_vertex& p : c.outline)
        outline.push_back(Mirrored(m, p));
    const Tgpc_vertex from = Mirrored(m, c.from), to = Mirrored(m, c.to);
    const TVektor line(from.x, from.y, to.x, to.y);
    auto shape = MakeArea(outline, {}, line);
    shape->SetVerlegeRichtung(line);
    shape->SetLattenGenerator(c.layout());
    Verlatten(*shape);
    std::vector<TSeg> rails;
    for (const TVektorGruppe& group : shape->VerlattungColl())
        for (const TSeg& s : Segs(group.Vektoren))
            rails.push_back(Mirrored(m, s));
    return rails;
}

double Length(const TSeg& s) {
    return std::hypot(s.x2 - s.x1, s.y2 - s.y1);
}

// What the rails cover: collinear pieces that meet or overlap joined. A crossbar line may be
// split into its pieces at another point, but it covers the same.
std::vector<TSeg> Covered(std::vector<TSeg> rails) {
    rails = Normalized(rails);
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rails.size() && !joined; ++i)
            for (size_t j = i + 1; j < rails.size() && !joined; ++j) {
                TSeg& a = rails[i];
                const TSeg& b = rails[j];
                const double len = Length(a);
                const double dx = (a.x2 - a.x1) / len, dy = (a.y2 - a.y1) / len;
                const auto off = [&](double x, double y) {
                    return std::fabs((x - a.x1) * dy - (y - a.y1) * dx);
                };
                if (off(b.x1, b.y1) > 1e-6 || off(b.x2, b.y2) > 1e-6) continue;
                const double p = (b.x1 - a.x1) * dx + (b.y1 - a.y1) * dy;
                const double q = (b.x2 - a.x1) * dx + (b.y2 - a.y1) * dy;
                const double lo = std::min({0.0, p, q}), hi = std::max({len, p, q});
                if (std::max(p, q) < -1e-6 || std::min(p, q) > len + 1e-6) continue;
                a = {a.x1 + lo * dx, a.y1 + lo * dy, a.x1 + hi * dx, a.y1 + hi * dy};
                rails.erase(rails.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
    }
    return Normalized(rails);
}

std::vector<double> PieceLengths(const std::vector<TSeg>& rails) {
    std::vector<double> lengths;
    for (const TSeg& s : rails)
        lengths.push_back(std::round(Length(s) * 1000) / 1000);
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

void ExpectSameRails(const std::vector<TSeg>& actual, const std::vector<TSeg>& expected) {
    std::vector<TVektor> vektors;
    for (const TSeg& s : Covered(actual))
        vektors.emplace_back(s.x1, s.y1, s.x2, s.y2);
    ExpectSameSegments(vektors, Covered(expected), 1e-6);
    EXPECT_EQ(PieceLengths(actual), PieceLengths(expected));
}

class RailLayoutMirrorTest : public TSubstructureTest,
                             public ::testing::WithParamInterface<TMirrorCase> {};

TEST_P(RailLayoutMirrorTest, MirrorImagesGetMirrorImageRails) {
    const TMirrorCase& c = GetParam();
    const std::vector<TSeg> drawn = RailsMappedBack(c, TMirror::None);
    ASSERT_FALSE(drawn.empty());
    for (TMirror m : {TMirror::X, TMirror::Y}) {
        SCOPED_TRACE(m == TMirror::X ? "mirrored in x" : "mirrored in y");
        ExpectSameRails(RailsMappedBack(c, m), drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, RailLayoutMirrorTest,
    ::testing::Values(
        // A rail line runs along the lower edge of the special area by the oblique edge.
        TMirrorCase{"Pentagon100Layout8",
                    [] { return Layout8(false); },
                    Pentagon(100),
                    {0, 250},
                    {500, 250}},
        TMirrorCase{"Pentagon100Layout8Frame",
                    [] { return Layout8(true); },
                    Pentagon(100),
                    {0, 250},
                    {500, 250}},
        TMirrorCase{"Pentagon100Layout10", Layout10, Pentagon(100), {0, 250}, {500, 250}},
        // The frame rail along the oblique edge lies on the line crossbars start from.
        TMirrorCase{"Pentagon110Layout10", Layout10, Pentagon(110), {0, 250}, {500, 250}},
        TMirrorCase{"Pentagon110Layout8",
                    [] { return Layout8(false); },
                    Pentagon(110),
                    {0, 250},
                    {500, 250}},
        TMirrorCase{"TrapezoidAcrossLayout10",
                    Layout10,
                    {{0, 0}, {500, 0}, {400, 300}, {0, 300}},
                    {-50, 0},
                    {-50, 300}}),
    [](const auto& p) { return std::string(p.param.name); });

// No two rails closer than a rail's width share a stretch of their lines, wherever the corner
// of the oblique edge lies against the rail lines (46, 100, 154 in the field).
struct TTwinCase {
    const char* name;
    int layout; // 8, 80 (layout 8 with frame), 10
    double corner;
};

void PrintTo(const TTwinCase& c, std::ostream* os) {
    *os << c.name;
}

class RailTwinTest : public TSubstructureTest, public ::testing::WithParamInterface<TTwinCase> {};

TEST_P(RailTwinTest, RailsCloserThanARailsWidthAreOneRail) {
    const TTwinCase& c = GetParam();
    const TMirrorCase drawn{c.name,
                            [&]() -> std::unique_ptr<TLattenGenerator> {
                                if (c.layout == 10) return Layout10();
                                return Layout8(c.layout == 80);
                            },
                            Pentagon(c.corner),
                            {0, 250},
                            {500, 250}};
    const std::vector<TSeg> rails = RailsMappedBack(drawn, TMirror::None);
    const double width = TRailLattenGenerator::kDefaultRailWidth;
    for (size_t i = 0; i < rails.size(); ++i)
        for (size_t j = i + 1; j < rails.size(); ++j) {
            const TSeg& a = rails[i];
            const TSeg& b = rails[j];
            const TVektor va(a.x1, a.y1, a.x2, a.y2), vb(b.x1, b.y1, b.x2, b.y2);
            if (!va.ParallelTo(vb, 1e-4)) continue;
            const double len = Length(a);
            const double dx = (a.x2 - a.x1) / len, dy = (a.y2 - a.y1) / len;
            const double apart =
                std::fabs(((b.x1 + b.x2) / 2 - a.x1) * dy - ((b.y1 + b.y2) / 2 - a.y1) * dx);
            const double p = (b.x1 - a.x1) * dx + (b.y1 - a.y1) * dy;
            const double q = (b.x2 - a.x1) * dx + (b.y2 - a.y1) * dy;
            const double shared = std::min(len, std::max(p, q)) - std::max(0.0, std::min(p, q));
            EXPECT_FALSE(apart < width && shared > 0.01)
                << "rails (" << a.x1 << ", " << a.y1 << ") - (" << a.x2 << ", " << a.y2 << ") and ("
                << b.x1 << ", " << b.y1 << ") - (" << b.x2 << ", " << b.y2 << ") are " << apart
                << " apart";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Corners, RailTwinTest,
    ::testing::Values(TTwinCase{"Below8", 8, 99.95}, TTwinCase{"On8", 8, 100},
                      TTwinCase{"Above8", 8, 100.05}, TTwinCase{"Below8Frame", 80, 99.95},
                      TTwinCase{"On8Frame", 80, 100}, TTwinCase{"Below10", 10, 99.95},
                      TTwinCase{"On10", 10, 100}, TTwinCase{"On10Crossbars", 10, 110}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
