// The rail layouts' parameters: defaults, setter ranges and messages, their records in every
// version, the identity of the 80 mm rail through plans, and which layouts the dialog offers.

#include "substructure/RailLayouts.h"

#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "platform/Branding.h"
#include "substructure/SubstructureDefaults.h"

#include "SubstructureTestSupport.h"
#include "support/StreamBytes.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Writes the leading fields that both generations' records share, here the article number "AL-1"
// and a raw double 50 that match what FirstGenerationRecords sets on its generator. The expected
// byte streams are built from this, so any change to the base record's layout must be made here as
// well.
void BaseRecord(TWriter& w) {
    w.WriteInteger(0);
    w.WriteString(QStringLiteral("AL-1"));
    w.WriteRawDouble(50);
}

// The on/off flag is stored as one raw byte, not through a typed writer call. This lets the tests
// write a value other than the generator's own, such as 0 in records whose flag is then read back
// as set.
void RawFlag(TWriter& w, char flag) {
    w.Write(&flag, 1);
}

class RailLayouts : public TSubstructureTest {};

// The prototype list is indexed by layout number: slot 8 holds the first-generation rail and slots
// 10 and 11 the second-generation ones. Each of those has a BitMapIndex equal to its slot.
TEST_F(RailLayouts, PrototypesWithTheirDefaults) {
    const TLattenGeneratorList list = CreateLattenGeneratorPrototypes();
    const auto& first = dynamic_cast<const TLattenGeneratorAlurail&>(*list[8]);
    EXPECT_EQ(first.Name, QStringLiteral("Alurail Unterkonstruktion."));
    EXPECT_EQ(first.fMaxLattenAbstand, 55);
    EXPECT_EQ(first.fMaxLattenAbstandSpecial, 39);
    EXPECT_EQ(first.fLattenAbstandRand, 7);
    EXPECT_FALSE(first.fMitRahmenundQuerriegel);
    EXPECT_EQ(first.fMaxAbstandQuerriegel, 300);
    // Layouts 10 and 11 share every default and differ only in name. A clone keeps the name, so
    // the clone stays the same rail.
    for (const int id : {10, 11}) {
        const auto& g = dynamic_cast<const TLattenGeneratorAlurail2020&>(*list[size_t(id)]);
        EXPECT_EQ(g.BitMapIndex, id);
        EXPECT_EQ(g.Name, id == 10 ? QStringLiteral("Alurail Alu-UK neu, 35er Höhe")
                                   : QStringLiteral("Alurail Alu-UK neu, 80er Höhe"));
        EXPECT_TRUE(g.fMitRahmenundQuerriegel);
        EXPECT_EQ(g.fAbstandQuerriegel, 182);
        EXPECT_EQ(g.fQuerriegelLaenge, 173.2);
        EXPECT_EQ(g.fQuerriegelMinAbstand, 20);
        EXPECT_EQ(g.fQuerriegelAbstandRand, 5);
        EXPECT_EQ(g.Clone()->Name, g.Name);
    }
}

// For each property, a value half a unit outside either bound, and NaN, must throw with exactly
// the listed message and leave the value unchanged. Both bounds themselves are accepted. Messages
// are compared exactly, so the wording can differ between layouts for the same property.
TEST_F(RailLayouts, SettersKeepTheirRanges) {
    const struct {
        int id;
        const char* property;
        double low, high; // the accepted bounds
        const char* message;
    } cases[] = {
        {8, "C_MaxLattenAbstandSpecial", 10, 150,
         "Der maximale Lattenabstand muß zwischen 10 cm und 150 cm liegen"},
        {8, "D_LattenAbstandRand", 3, 10,
         "Der maximale Lattenabstand zu Mitte muß zwischen 3 cm und 10 cm liegen"},
        {8, "F_MitRahmenundQuerriegelMaxAbstand", 100, 400,
         "Der maximale Abstand der Querriegel muß zwischen 100 cm und 400 cm liegen."},
        {10, "C_MaxLattenAbstandSpecial", 10, 150,
         "Der maximale Lattenabstand muß zwischen 10 cm und 150 cm liegen"},
        {10, "D_LattenAbstandRand", 3, 10,
         "Der maximale Lattenabstand zum Rand muß zwischen 3 cm und 10 cm liegen"},
        {10, "E_QuerriegelAbstandRand", 3, 10,
         "Der maximale Abstand des Querreigel zum Rand muß zwischen 3 cm und 10 cm liegen"},
        {10, "F_MitRahmenundQuerriegelAbstand", 100, 400,
         "Der Abstand der Querriegel muß zwischen 100 cm und 400 cm liegen."},
        {11, "G_QuerriegelMinAbstand", 10, 100,
         "Der Mindestabstand der Querriegel muß zwischen 10 cm und 100 cm liegen."},
        {11, "H_QuerriegelLaenge", 100, 400,
         "Die Länge der Querriegel muß zwischen 100 cm und 400 cm liegen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        // Each case starts from a fresh layout, so values set by an earlier case do not carry
        // over.
        std::unique_ptr<TLattenGenerator> g = NewLayout(c.id);
        TPropertyList list = g->Properties();
        TPublishedProperty* p = FindProperty(list, QString::fromLatin1(c.property));
        ASSERT_NE(p, nullptr);
        // Read once before the bad values: a refused Set must not store anything, even partly.
        const double before = p->Get();
        for (const double bad :
             {c.low - 0.5, c.high + 0.5, std::numeric_limits<double>::quiet_NaN()}) {
            try {
                p->Set(bad);
                // Reached only when Set returned without throwing.
                ADD_FAILURE() << bad << " accepted";
            } catch (const EPropertyError& e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
            }
            EXPECT_EQ(p->Get(), before);
        }
        for (const double good : {c.low, c.high}) {
            p->Set(good);
            EXPECT_EQ(p->Get(), good);
        }
    }
    // Article numbers are texts of 25 characters.
    std::unique_ptr<TLattenGenerator> g = NewLayout(10);
    TPropertyList list = g->Properties();
    SetPropertyText(*FindProperty(list, QStringLiteral("I_DielenstossNr")), QStringLiteral("DS-9"));
    EXPECT_EQ(dynamic_cast<TLattenGeneratorAlurail2020&>(*g).fDielenstossNr.Text(),
              QStringLiteral("DS-9"));
}

TEST_F(RailLayouts, FirstGenerationRecords) {
    TLattenGeneratorAlurail g;
    g.LattenArtNr.SetText(QStringLiteral("AL-1"));
    g.fMaxLattenAbstand = 50;
    g.fMaxLattenAbstandSpecial = 30;
    g.fLattenAbstandRand = 5;
    g.fMitRahmenundQuerriegel = true;
    g.fMaxAbstandQuerriegel = 250;
    // Current format: base record, version 1, raw doubles for the special spacing (30) and the
    // margin (5), the raw flag, then the crossbar spacing (250) written with WriteDouble. Reading
    // and writing again must give the same bytes.
    const QByteArray bytes = Written([&](TWriter& w) { g.WriteData(w); });
    EXPECT_EQ(bytes, Written([](TWriter& w) {
                  BaseRecord(w);
                  w.WriteInteger(1);
                  w.WriteRawDouble(30);
                  w.WriteRawDouble(5);
                  RawFlag(w, 1);
                  w.WriteDouble(250);
              }));
    TLattenGeneratorAlurail back;
    ReadRecordFrom(bytes, back);
    EXPECT_EQ(Written([&](TWriter& w) { back.WriteData(w); }), bytes);

    // Written before the version existed: the doubles follow the base record directly, the
    // crossbar spacing keeps its built-in value; values the setters refuse read as built in.
    TLattenGeneratorAlurail old;
    ReadRecordFrom(Written([](TWriter& w) {
                       BaseRecord(w);
                       w.WriteRawDouble(std::numeric_limits<double>::quiet_NaN());
                       w.WriteRawDouble(9);
                       RawFlag(w, 1);
                   }),
                   old);
    // The NaN in the old record is refused and reads as the built-in 39, while 9 lies within 3..10
    // and is kept.
    EXPECT_EQ(old.fMaxLattenAbstandSpecial, 39);
    EXPECT_EQ(old.fLattenAbstandRand, 9);
    EXPECT_TRUE(old.fMitRahmenundQuerriegel);
    EXPECT_EQ(old.fMaxAbstandQuerriegel, 300);
}

TEST_F(RailLayouts, SecondGenerationRecordsInEveryVersion) {
    // Builds a second-generation record for a given version. Version 1 ends after the crossbar
    // spacing 150. Version 2 adds the crossbar length 120 and the minimum distance 30. Version 3
    // adds the margin 4. The rail identifier is appended only when one is given.
    const auto record = [](int version, bool flag, std::optional<int> id) {
        return Written([&](TWriter& w) {
            BaseRecord(w);
            w.WriteInteger(version);
            w.WriteRawDouble(33);
            w.WriteRawDouble(6);
            RawFlag(w, flag ? 1 : 0);
            w.WriteString(QStringLiteral("RA"));
            w.WriteString(QStringLiteral("QR"));
            w.WriteString(QStringLiteral("DS"));
            w.WriteDouble(150);
            if (version >= 2) {
                w.WriteDouble(120);
                w.WriteDouble(30);
            }
            if (version >= 3) w.WriteDouble(4);
            if (id) w.WriteInteger(*id);
        });
    };
    for (const int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        // Records before the identifier keep the generator's own rail: a plan's generator is
        // made as the 35 mm rail, prototype 11 stays the 80 mm one.
        TLattenGeneratorAlurail2020 fresh;
        // With no identifier in the record, the generator keeps the rail it was made as: the
        // default constructor gives 10 and kID80 gives 11.
        ReadRecordFrom(record(version, false, {}), fresh);
        EXPECT_EQ(fresh.BitMapIndex, 10);
        TLattenGeneratorAlurail2020 g(TLattenGeneratorAlurail2020::kID80);
        ReadRecordFrom(record(version, false, {}), g);
        EXPECT_EQ(g.BitMapIndex, 11);
        EXPECT_TRUE(g.fMitRahmenundQuerriegel); // crossbars always belong to the system
        EXPECT_EQ(g.fMaxLattenAbstandSpecial, 33);
        EXPECT_EQ(g.fRahmenUKNr.Text(), QStringLiteral("RA"));
        EXPECT_EQ(g.fQuerriegelNr.Text(), QStringLiteral("QR"));
        EXPECT_EQ(g.fDielenstossNr.Text(), QStringLiteral("DS"));
        EXPECT_EQ(g.fAbstandQuerriegel, 150);
        // A field that a version lacks keeps its built-in value: 173.2, 20 and 5 respectively.
        EXPECT_EQ(g.fQuerriegelLaenge, version >= 2 ? 120 : 173.2);
        EXPECT_EQ(g.fQuerriegelMinAbstand, version >= 2 ? 30 : 20);
        EXPECT_EQ(g.fQuerriegelAbstandRand, version >= 3 ? 4 : 5);
    }
    TLattenGeneratorAlurail2020 g;
    // A version 4 record carrying identifier 11 turns a generator made as the 35 mm rail into the
    // 80 mm one, name included. Writing it again reproduces the record byte for byte, including
    // the set flag.
    ReadRecordFrom(record(4, true, 11), g);
    EXPECT_EQ(g.BitMapIndex, 11);
    EXPECT_EQ(g.Name, QStringLiteral("Alurail Alu-UK neu, 80er Höhe"));
    EXPECT_EQ(Written([&](TWriter& w) { g.WriteData(w); }), record(4, true, 11));
}

// An area laid with the 80 mm rail comes back from its plan as the 80 mm rail, and clicking it
// sets the 80 mm prototype, never the 35 mm one.
TEST_F(RailLayouts, The80mmRailKeepsItsIdentityThroughAPlan) {
    TPlanDocument plan;
    plan.AppendShape(MakeArea(Rect(0, 0, 300, 200)));
    auto rail = std::make_unique<TLattenGeneratorAlurail2020>(TLattenGeneratorAlurail2020::kID80);
    // Non-default values, so the check after adopting can tell which prototype received them.
    rail->fQuerriegelNr.SetText(QStringLiteral("QR-80"));
    rail->fAbstandQuerriegel = 150;
    plan.Shapes().front()->SetLattenGenerator(std::move(rail));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alurail.pln"));
    ASSERT_TRUE(SavePlanFile(plan, path));
    // The plan is read with the context's defaults. The prototypes and default generator checked
    // below belong to the same context.
    std::unique_ptr<TPlanDocument> back = LoadPlanFile(path, Context.PlanReadDefaults());
    ASSERT_NE(back, nullptr);
    const TLattenGenerator* read = LattenGeneratorOf(*back->Shapes().front());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->BitMapIndex, 11);
    EXPECT_EQ(read->Name, QStringLiteral("Alurail Alu-UK neu, 80er Höhe"));

    // Adopting copies the shape's generator settings into the prototype with the same identifier.
    // Only prototype 11 may change; prototype 10 keeps its empty crossbar number and 182 spacing.
    AdoptLattenGeneratorOfShape(Context, *back->Shapes().front());
    const auto& p10 =
        dynamic_cast<const TLattenGeneratorAlurail2020&>(*Context.LattenPrototype(10));
    const auto& p11 =
        dynamic_cast<const TLattenGeneratorAlurail2020&>(*Context.LattenPrototype(11));
    EXPECT_EQ(p11.fQuerriegelNr.Text(), QStringLiteral("QR-80"));
    EXPECT_EQ(p11.fAbstandQuerriegel, 150);
    EXPECT_TRUE(p10.fQuerriegelNr.IsEmpty());
    EXPECT_EQ(p10.fAbstandQuerriegel, 182);
    // The default generator must point at the 80 mm prototype itself, not at a copy.
    EXPECT_EQ(Defaults.DefaultLattenGenerator, &p11);
}

TEST_F(RailLayouts, TheRailEditionOffersTheRailLayouts) {
    TBranding branding;
    // Without a matching distributor text, the dialog offers the general list, which contains none
    // of layouts 8, 10 or 11.
    EXPECT_EQ(OfferedLattenLayouts(branding),
              (std::vector<std::int32_t>{0, 1, 2, 9, 3, 6, 4, 5, 7}));
    branding.SetText(bnDistributor0 + 4, QStringLiteral("Vertrieb: alurail Systeme"));
    // The distributor entry at bnDistributor0 + 4 containing this text swaps in the rail edition's
    // list: the first three layouts plus 8, 10 and 11.
    EXPECT_EQ(OfferedLattenLayouts(branding), (std::vector<std::int32_t>{0, 1, 2, 8, 10, 11}));
    branding.SetText(bnDistributor0 + 4, QStringLiteral("Alurail")); // case matters
    // Nine entries is the length of the general list, so this text falls back to the default
    // offer.
    EXPECT_EQ(OfferedLattenLayouts(branding).size(), 9u);
}

} // namespace
