// Values of generator records, which bypass the setters: every published number of every
// built-in pattern and substructure layout reads as stored when its setter would accept it,
// and as the built-in value when the setter would refuse it (NaN, infinity, out of range).

#include "catalogue/Paneele.h"
#include "laying/CompositePatterns.h"
#include "laying/OffsetPatterns.h"
#include "laying/ShapeLaying.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"

#include "SubstructureTestSupport.h"
#include "support/StreamBytes.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The board the patterns' ranges are taken from (some depend on the board length).
std::unique_ptr<TPaneele> Board() {
    auto board = std::make_unique<TPaneele>();
    board->ArtikelNr.SetText(QStringLiteral("D1"));
    board->Typ = ptPaneel;
    board->VBreite = 14.5;
    board->VLaenge = 300;
    return board;
}

template <class G>
void CheckEveryNumber(const QString& Name, const std::function<std::unique_ptr<G>()>& Make,
                      int& checked) {
    const std::unique_ptr<G> sample = Make();
    TPropertyList names = sample->Properties();
    for (const TPublishedProperty& listed : names) {
        if (listed.Kind != TPropertyKind::Real) continue;
        SCOPED_TRACE(testing::Message() << Name.toStdString() << "." << listed.Name.toStdString());
        ++checked;
        // A stored value the setter accepts and that occurs once in the record.
        const std::unique_ptr<G> stored = Make();
        TPropertyList props = stored->Properties();
        TPublishedProperty& p = *FindProperty(props, listed.Name);
        const double value = p.Min + (p.Max - p.Min) * 0.4375 + 0.0078125;
        ASSERT_NO_THROW(p.Set(value));
        const QByteArray bytes = Written([&](TWriter& w) { stored->WriteData(w); });
        const qsizetype at = bytes.indexOf(RawDouble(value));
        ASSERT_GE(at, 0) << "value not stored as a raw double";
        ASSERT_EQ(bytes.indexOf(RawDouble(value), at + 1), -1);

        for (double v : {value, p.Min, p.Max, p.Min - 0.5, p.Max + 0.5, -p.Max, 0.0, 1e308, -1e308,
                         kNaN, kInf, -kInf}) {
            SCOPED_TRACE(testing::Message() << "stored " << v);
            // What the setter of a fresh generator makes of the value.
            const std::unique_ptr<G> probe = Make();
            TPropertyList probeProps = probe->Properties();
            TPublishedProperty& q = *FindProperty(probeProps, listed.Name);
            double expected = q.Default;
            bool refused = false;
            try {
                q.Set(v);
                expected = q.Get();
            } catch (const EPropertyError&) {
                refused = true;
            }
            ASSERT_FALSE(std::isnan(expected));

            QByteArray patched = bytes;
            patched.replace(at, 8, RawDouble(v));
            const std::unique_ptr<G> back = Make();
            // The reader learns of every value replaced, so that a plan load can fail on it.
            EXPECT_EQ(ReadRecordFrom(patched, *back), refused ? listed.Name : QString());
            TPropertyList backProps = back->Properties();
            EXPECT_EQ(FindProperty(backProps, listed.Name)->Get(), expected);
            // The other parameters are untouched by the one value.
            for (TPublishedProperty& other : backProps) {
                if (other.Name != listed.Name && other.Kind == TPropertyKind::Real) {
                    EXPECT_EQ(other.Get(), FindProperty(props, other.Name)->Get())
                        << other.Name.toStdString();
                }
            }
        }
    }
}

class GeneratorValues : public TSubstructureTest {};

} // namespace

TEST_F(GeneratorValues, EveryPatternNumberReadsAsTheSetterWouldTakeIt) {
    const std::unique_ptr<TPaneele> board = Board();
    int checked = 0;
    for (const auto& prototype : Context.PatternPrototypes) {
        const TPatternGenerator* proto = prototype.get();
        CheckEveryNumber<TPatternGenerator>(
            proto->Name,
            [proto, &board] {
                std::unique_ptr<TPatternGeneratorBase> g = proto->CreateNew();
                g->Product->Assign(*board);
                return std::unique_ptr<TPatternGenerator>(
                    static_cast<TPatternGenerator*>(g.release()));
            },
            checked);
    }
    // Offset length, offset angle and interlocking at least.
    EXPECT_GE(checked, 3);
}

TEST_F(GeneratorValues, EveryLayoutNumberReadsAsTheSetterWouldTakeIt) {
    int checked = 0;
    for (const auto& prototype : Context.LattenGeneratorList) {
        if (!prototype) continue;
        const TLattenGenerator* proto = prototype.get();
        CheckEveryNumber<TLattenGenerator>(
            proto->Name,
            [proto] {
                return std::unique_ptr<TLattenGenerator>(
                    static_cast<TLattenGenerator*>(proto->CreateNew().release()));
            },
            checked);
    }
    // The spacing of every layout and the rail systems' own distances.
    EXPECT_GE(checked, 11 + 3 + 5);
}

// A plan whose generator values are no numbers or out of range comes from no program that
// saves through the setters: it fails to load, naming the value. The same records in
// "UKprev.bin" read as the built-in values (tested with the prototypes file).
TEST_F(GeneratorValues, PlanWithBrokenGeneratorValuesFailsToLoad) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<TPaneele> board = Board();
    struct TCase {
        const char* Name;
        std::function<void(TShape&)> Break;
    };
    const auto pattern = [&board](auto generator) {
        generator->Product->Assign(*board);
        return generator;
    };
    const TCase cases[] = {
        {"Versatzlaenge",
         [&](TShape& s) {
             auto g = pattern(std::make_unique<TLaengenVersatzGen>());
             g->fVersatzLaenge = kNaN;
             s.SetPatternGenerator(0, std::move(g));
         }},
        {"Versatzwinkel",
         [&](TShape& s) {
             auto g = pattern(std::make_unique<TWinkelVersatzGen>());
             g->fVersatzWinkel = 90;
             s.SetPatternGenerator(0, std::move(g));
         }},
        {"Verzahnung",
         [&](TShape& s) {
             auto g = pattern(std::make_unique<TVerzahnGen>());
             g->fVerzahnung = 1e308;
             s.SetPatternGenerator(0, std::move(g));
         }},
        {"A_MaxLattenAbstand",
         [](TShape& s) {
             auto g = NewLayout(2);
             g->fMaxLattenAbstand = kInf;
             s.SetLattenGenerator(std::move(g));
         }},
        {"", [](TShape&) {}}, // nothing broken
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPlanDocument plan;
        plan.AppendShape(MakeArea(Rect(0, 0, 300, 200)));
        c.Break(*plan.Shapes()[0]);
        const QString path = dir.filePath(QStringLiteral("plan.pln"));
        QString detail;
        ASSERT_TRUE(SavePlanFile(plan, path, &detail)) << qPrintable(detail);
        const std::unique_ptr<TPlanDocument> loaded = LoadPlanFile(path, {}, nullptr, &detail);
        if (*c.Name == 0) {
            EXPECT_NE(loaded, nullptr) << qPrintable(detail);
            continue;
        }
        EXPECT_EQ(loaded, nullptr);
        EXPECT_EQ(detail, QStringLiteral("Der Wert %1 im Plan liegt außerhalb seines Bereichs.")
                              .arg(QString::fromLatin1(c.Name)));
    }
}

// Laying puts an offset or interlocking that a shorter board no longer allows back into the
// board's range, so the plan it saves loads again.
TEST_F(GeneratorValues, LayingFitsValuesToAShorterBoard) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::unique_ptr<TPaneele> board = Board();
    auto offset = std::make_unique<TLaengenVersatzGen>();
    auto teeth = std::make_unique<TVerzahnGen>();
    offset->Product->Assign(*board);
    teeth->Product->Assign(*board);
    offset->fVersatzLaenge = 250;
    teeth->fVerzahnung = 250;
    board->VLaenge = 100; // the dealer's shorter board
    offset->Product->Assign(*board);
    teeth->Product->Assign(*board);

    TPlanDocument plan;
    plan.AppendShape(MakeArea(Rect(0, 0, 300, 200)));
    TShape& area = *plan.Shapes()[0];
    area.SetVerlegeRichtung(TVektor(0, 0, 1, 0));
    area.SetPatternGenerator(0, std::move(offset));
    area.SetPatternGenerator(area.AddLayer(), std::move(teeth));
    for (int layer = 0; layer < 2; ++layer)
        EXPECT_TRUE(LayShapeLayer(area, layer, TLayingTrigger::User).Laid);
    const auto* o = dynamic_cast<const TLaengenVersatzGen*>(area.GetPatternGenerator(0));
    const auto* t = dynamic_cast<const TVerzahnGen*>(area.GetPatternGenerator(1));
    ASSERT_TRUE(o && t);
    EXPECT_EQ(o->fVersatzLaenge, 99);
    EXPECT_EQ(t->fVerzahnung, 98);

    const QString path = dir.filePath(QStringLiteral("kurz.pln"));
    QString detail;
    ASSERT_TRUE(SavePlanFile(plan, path, &detail)) << qPrintable(detail);
    EXPECT_NE(LoadPlanFile(path, {}, nullptr, &detail), nullptr) << qPrintable(detail);
}
