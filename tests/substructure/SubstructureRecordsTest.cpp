// The generator records of every layout, in plans (through the area record) and in
// "UKprev.bin", and the values they may carry.

#include "substructure/RailLayouts.h"
#include "substructure/StandardLayouts.h"
#include "substructure/UKPrev.h"

#include "SubstructureTestSupport.h"
#include "support/StreamBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace {

// Tests how each layout's generator record is written and read, inside an area record of a plan
// and in the UKprev.bin settings file, and which stored values survive reading. Records come
// either from the generators' own WriteData or are built by hand with TWriter, then read back
// through TReader over a QBuffer. SetDistinct gives every prototype values derived from its
// identifier, so HasDistinct can tell which prototype took which record, while
// HasConstructorValues marks a prototype nothing reached. The UKprev.bin tests cover the framed
// format with header and entries, the headerless format of records back to back, cut and foreign
// files, and the rule that a record only reaches the prototype it was written for.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The bytes are copied because QBuffer needs a modifiable QByteArray. With expectAllRead set,
// bytes left after ReadData fail the test, so a reader that stops early is caught; cut inputs pass
// false because the read throws first.
template <class T>
void ReadFrom(const QByteArray& bytes, T& target, bool expectAllRead = true) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    target.ReadData(reader);
    if (expectAllRead) {
        EXPECT_TRUE(reader.AtEnd()) << reader.BytesLeft() << " bytes left";
    }
}

// A record as a writer of any release may have produced it.
QByteArray Record(const QString& artikel, double spacing, std::optional<std::int32_t> rand = {}) {
    // Base fields in order: an integer 0, the article, then the spacing as a raw double. The rim
    // is added as a raw int32 only when given, so the same helper also builds records too short
    // for the class that has a rim.
    return Written([&](TWriter& w) {
        w.WriteInteger(0);
        w.WriteString(artikel);
        w.WriteRawDouble(spacing);
        if (rand) w.WriteRawInt32(*rand);
    });
}

// Every prototype with settings of its own: article "L<id>", spacing 10 + id, "nur".
void SetDistinct(TLattenGeneratorList& list) {
    // Null slots are skipped, as in every loop over a prototype list here. Layout 9, for example,
    // gets article L9, spacing 19 and rim 1; no other identifier gets the same article or spacing.
    for (const auto& g : list) {
        if (!g) continue;
        g->LattenArtNr.SetText(QStringLiteral("L%1").arg(g->BitMapIndex));
        g->fMaxLattenAbstand = 10 + g->BitMapIndex;
        if (auto* n = dynamic_cast<TLattenGeneratorLaengsStirnNurOhneRand*>(g.get())) n->fRand = 1;
    }
}

// True only if the values match what SetDistinct set for the generator's own BitMapIndex. fRand
// counts only for the class that has it.
bool HasDistinct(const TLattenGenerator& g) {
    const auto* n = dynamic_cast<const TLattenGeneratorLaengsStirnNurOhneRand*>(&g);
    return g.LattenArtNr.Text() == QStringLiteral("L%1").arg(g.BitMapIndex) &&
           g.fMaxLattenAbstand == 10 + g.BitMapIndex && (n == nullptr || n->fRand == 1);
}

// The values of a prototype nothing was applied to: an empty article, the class's default spacing
// and rim 0.
bool HasConstructorValues(const TLattenGenerator& g) {
    const auto* n = dynamic_cast<const TLattenGeneratorLaengsStirnNurOhneRand*>(&g);
    return g.LattenArtNr.IsEmpty() && g.fMaxLattenAbstand == g.DefaultMaxLattenAbstand() &&
           (n == nullptr || n->fRand == 0);
}

class SubstructureRecords : public TSubstructureTest {};

// The exact bytes, with the spacing as a raw double at the end of the base record. The class with
// a rim writes the default spacing 150 and an empty article, then appends the rim as four bytes.
TEST_F(SubstructureRecords, BaseRecordBytes) {
    TLattenGeneratorLaengs g;
    g.LattenArtNr.SetText(QStringLiteral("UK-12"));
    g.fMaxLattenAbstand = 45.5;
    EXPECT_EQ(Written([&](TWriter& w) { g.WriteData(w); }), QByteArray::fromHex("0200"
                                                                                "0605554b2d3132") +
                                                                RawDouble(45.5));
    TLattenGeneratorLaengsStirnNurOhneRand n;
    n.fRand = 1;
    EXPECT_EQ(Written([&](TWriter& w) { n.WriteData(w); }), QByteArray::fromHex("0200"
                                                                                "1200000000") +
                                                                RawDouble(150) +
                                                                QByteArray::fromHex("01000000"));
}

// Each layout in turn: a shape holding a clone is written, then read into a fresh TShape. It must
// come back with the same class, name and distinct values.
TEST_F(SubstructureRecords, EveryLayoutRoundTripsThroughTheAreaRecord) {
    TLattenGeneratorList list = CreateLattenGeneratorPrototypes();
    SetDistinct(list);
    for (const auto& g : list) {
        if (!g) continue;
        SCOPED_TRACE(g->ClassName().toStdString());
        auto shape = MakeArea(Rect(0, 0, 300, 200));
        shape->SetLattenGenerator(g->Clone());
        const QByteArray bytes = Written([&](TWriter& w) { shape->WriteData(w); });
        TShape back;
        ReadFrom(bytes, back);
        ASSERT_NE(back.LattenGenerator(), nullptr);
        EXPECT_EQ(LattenGeneratorOf(back)->ClassName(), g->ClassName());
        EXPECT_EQ(LattenGeneratorOf(back)->Name, g->Name);
        EXPECT_TRUE(HasDistinct(*LattenGeneratorOf(back)));
        // Identical bytes on rewrite show that no field was lost or changed in the round trip.
        EXPECT_EQ(Written([&](TWriter& w) { back.WriteData(w); }), bytes);
    }
}

TEST_F(SubstructureRecords, StoredValuesTheSettersRefuseReadAsBuiltIn) {
    // Out-of-range spacings, NaN and the infinities fall back to each class's built-in value, 60
    // for Quer and 150 for the rim class. The article and the rim in the same record are still
    // read.
    for (double bad : {kNaN, kInf, -kInf, 0.0, 0.5, 200.5, -1.0, 1e308}) {
        SCOPED_TRACE(bad);
        TLattenGeneratorQuer quer;
        ReadFrom(Record(QStringLiteral("A"), bad), quer);
        EXPECT_EQ(quer.fMaxLattenAbstand, 60);
        EXPECT_EQ(quer.LattenArtNr.Text(), QStringLiteral("A"));
        TLattenGeneratorLaengsStirnNurOhneRand nurOhne;
        ReadFrom(Record(QStringLiteral("A"), bad, 1), nurOhne);
        EXPECT_EQ(nurOhne.fMaxLattenAbstand, 150);
        EXPECT_EQ(nurOhne.fRand, 1);
    }
    // The limits 1 and 200 themselves are accepted.
    for (double good : {1.0, 200.0, 37.5}) {
        TLattenGenerator base;
        ReadFrom(Record(QString(), good), base);
        EXPECT_EQ(base.fMaxLattenAbstand, good);
    }
    // A rim other than 0 or 1 becomes 0 even over a prototype that held 1, so it is reset rather
    // than left as it was.
    for (std::int32_t rand : {2, -1, 7}) {
        TLattenGeneratorLaengsStirnNurOhneRand nurOhne;
        nurOhne.fRand = 1;
        ReadFrom(Record(QString(), 60, rand), nurOhne);
        EXPECT_EQ(nurOhne.fRand, 0);
    }
    // Article numbers are cut to their 25 characters.
    TLattenGenerator base;
    ReadFrom(Record(QString(40, QLatin1Char('x')), 60), base);
    EXPECT_EQ(base.LattenArtNr.Text(), QString(25, QLatin1Char('x')));
}

// The plan writer stores the NaN without complaint. On loading it becomes 60, the default of
// TLattenGeneratorLaengsStirn.
TEST_F(SubstructureRecords, PlanWithANaNSpacingLoadsWithTheBuiltInValue) {
    auto shape = MakeArea(Rect(0, 0, 300, 200));
    shape->SetLattenGenerator(std::make_unique<TLattenGeneratorLaengsStirn>());
    LattenGeneratorOf(*shape)->fMaxLattenAbstand = kNaN;
    const QByteArray bytes = Written([&](TWriter& w) { shape->WriteData(w); });
    TShape back;
    ReadFrom(bytes, back);
    ASSERT_NE(back.LattenGenerator(), nullptr);
    EXPECT_EQ(LattenGeneratorOf(back)->fMaxLattenAbstand, 60);
}

// Every prefix of the full record, from empty to one byte short, must throw EReadError and leave
// all three fields as they were. So a record is taken whole or not at all.
TEST_F(SubstructureRecords, ACutRecordChangesNothing) {
    const QByteArray full = Record(QStringLiteral("NEU"), 80, 1);
    for (qsizetype k = 0; k < full.size(); ++k) {
        TLattenGeneratorLaengsStirnNurOhneRand g;
        g.LattenArtNr.SetText(QStringLiteral("ALT"));
        EXPECT_THROW(ReadFrom(full.left(k), g, false), EReadError) << k;
        EXPECT_EQ(g.LattenArtNr.Text(), QStringLiteral("ALT"));
        EXPECT_EQ(g.fMaxLattenAbstand, 150);
        EXPECT_EQ(g.fRand, 0);
    }
}

// Clone carries the subclass's own rim. Assign from a different class takes base fields such as
// Name ('Längs einfach') and leaves the rim of 1 in place.
TEST_F(SubstructureRecords, AssignCopiesTheParametersOfItsOwnClass) {
    TLattenGeneratorLaengsStirnNurOhneRand source;
    source.fRand = 1;
    source.fMaxLattenAbstand = 99;
    source.LattenArtNr.SetText(QStringLiteral("Q"));
    const std::unique_ptr<TLattenGenerator> clone = source.Clone();
    EXPECT_EQ(dynamic_cast<TLattenGeneratorLaengsStirnNurOhneRand&>(*clone).fRand, 1);
    EXPECT_EQ(clone->fMaxLattenAbstand, 99);
    EXPECT_EQ(clone->LattenArtNr.Text(), QStringLiteral("Q"));
    // From another class only the base fields.
    TLattenGeneratorLaengsStirnNurOhneRand target;
    target.fRand = 1;
    target.Assign(TLattenGeneratorLaengs());
    EXPECT_EQ(target.fRand, 1);
    EXPECT_EQ(target.Name, QStringLiteral("Längs einfach"));
}

// The rim property accepts texts such as 'nur' or '0'. SetRand refuses 2 and -1 with
// EPropertyError, and setting 0.5 through the property is refused without changing the stored 0.
TEST_F(SubstructureRecords, RandIsZeroOrOne) {
    TLattenGeneratorLaengsStirnNurOhneRand g;
    TPropertyList properties = g.Properties();
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0].Name, QStringLiteral("A_MaxLattenAbstand"));
    EXPECT_EQ(properties[0].Default, 150);
    TPublishedProperty& rand = properties[1];
    EXPECT_EQ(rand.Name, QStringLiteral("A_Rand"));
    SetPropertyText(rand, QStringLiteral("nur"));
    EXPECT_EQ(g.fRand, 1);
    EXPECT_EQ(PropertyText(rand), QStringLiteral("nur"));
    SetPropertyText(rand, QStringLiteral("0"));
    EXPECT_EQ(g.fRand, 0);
    for (std::int32_t bad : {2, -1}) {
        try {
            g.SetRand(bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Ungültiger Wert für Rand."));
        }
    }
    EXPECT_THROW(rand.Set(0.5), EPropertyError);
    EXPECT_EQ(g.fRand, 0);
}

// --- UKprev.bin -------------------------------------------------------------------------------

TEST_F(SubstructureRecords, UKPrevKeepsEveryPrototypesSettings) {
    // Written with distinct values and read into fresh prototypes, every layout gets back its own
    // settings.
    TLattenGeneratorList written = CreateLattenGeneratorPrototypes();
    SetDistinct(written);
    TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
    EXPECT_TRUE(ReadUKPrev(UKPrevBytes(written), read));
    for (const auto& g : read) {
        if (g) {
            EXPECT_TRUE(HasDistinct(*g)) << g->BitMapIndex;
        }
    }
}

// Every cut of a file as UKPrevBytes writes it, the empty one included, is refused and leaves all
// prototypes untouched. This format is taken whole or not at all.
TEST_F(SubstructureRecords, UKPrevCutShortAtAnyByteLeavesTheBuiltInSettings) {
    TLattenGeneratorList written = CreateLattenGeneratorPrototypes();
    SetDistinct(written);
    const QByteArray bytes = UKPrevBytes(written);
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
        EXPECT_FALSE(ReadUKPrev(bytes.left(k), read)) << k;
        for (const auto& g : read) {
            if (g) {
                ASSERT_TRUE(HasConstructorValues(*g)) << "cut at " << k;
            }
        }
    }
}

TEST_F(SubstructureRecords, HeaderlessUKPrevReadsAsFarAsItParses) {
    // The records back to back in list order; after layout 7 comes a rail layout this build
    // cannot read, so 9 keeps its values.
    TLattenGeneratorList written = CreateLattenGeneratorPrototypes();
    SetDistinct(written);
    QByteArray bytes;
    std::vector<qsizetype> ends;
    // ends[id] is the byte count after record id, which is the shortest cut at which that record
    // is complete.
    for (int id = 0; id <= 7; ++id) {
        bytes += Written([&](TWriter& w) { written[size_t(id)]->WriteData(w); });
        ends.push_back(bytes.size());
    }
    // A base record followed by two more bytes forms the rail record this build cannot read.
    // Reading stops there, so record 9 after it is never reached.
    bytes += Record(QStringLiteral("ALU"), 50) + QByteArray("\x02\x05", 2);
    bytes += Written([&](TWriter& w) { written[9]->WriteData(w); });
    // For each cut, records 0 to 7 that lie wholly inside it are applied, while a record cut short
    // and all after it keep their constructor values. For example, a cut inside record 3 leaves 0
    // to 2 distinct and 3 to 7 built-in. Only the prototypes are checked, not the return value.
    for (qsizetype k = 0; k <= bytes.size(); ++k) {
        TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
        ReadUKPrev(bytes.left(k), read);
        for (int id = 0; id <= 7; ++id) {
            const TLattenGenerator& g = *read[size_t(id)];
            ASSERT_EQ(HasDistinct(g), k >= ends[size_t(id)]) << "cut at " << k << ", " << id;
            if (k < ends[size_t(id)]) {
                ASSERT_TRUE(HasConstructorValues(g));
            }
        }
        // Record 9 stays built-in at every cut, even the full length.
        ASSERT_TRUE(HasConstructorValues(*read[9]));
    }
}

// Files written before the rail records named their rail: slot 11 still reads as the 80 mm
// rail, so the next file keeps the two rails apart instead of writing the 35 mm one twice.
TEST_F(SubstructureRecords, HeaderlessUKPrevKeepsBothRailsApart) {
    // Records 0 to 9 come from unchanged prototypes and are followed by two old rail records
    // naming the crossbars QR-35 and QR-80.
    const TLattenGeneratorList prototypes = CreateLattenGeneratorPrototypes();
    QByteArray bytes;
    for (int id = 0; id <= 9; ++id)
        bytes += Written([&](TWriter& w) { prototypes[size_t(id)]->WriteData(w); });
    // The rail records of version 3, without the identifier.
    for (const char* crossbar : {"QR-35", "QR-80"}) {
        bytes += Written([&](TWriter& w) {
            w.WriteInteger(0);
            w.WriteString(QStringLiteral("AL"));
            w.WriteRawDouble(50);
            w.WriteInteger(3);
            w.WriteRawDouble(39);
            w.WriteRawDouble(7);
            const char flag = 1;
            w.Write(&flag, 1);
            w.WriteString(QString());
            w.WriteString(QString::fromLatin1(crossbar));
            w.WriteString(QString());
            w.WriteDouble(182);
            w.WriteDouble(173.2);
            w.WriteDouble(20);
            w.WriteDouble(5);
        });
    }
    // Read in order, the first rail record lands in slot 10 and the second in 11, and each slot
    // keeps its own BitMapIndex.
    TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
    EXPECT_TRUE(ReadUKPrev(bytes, read));
    const auto& rail35 = dynamic_cast<const TLattenGeneratorAlurail2020&>(*read[10]);
    const auto& rail80 = dynamic_cast<const TLattenGeneratorAlurail2020&>(*read[11]);
    EXPECT_EQ(rail35.BitMapIndex, 10);
    EXPECT_EQ(rail80.BitMapIndex, 11);
    EXPECT_EQ(rail35.fQuerriegelNr.Text(), QStringLiteral("QR-35"));
    EXPECT_EQ(rail80.fQuerriegelNr.Text(), QStringLiteral("QR-80"));

    // Writing and reading again keeps QR-35 at 10 and QR-80 at 11, so neither rail is written
    // twice.
    TLattenGeneratorList again = CreateLattenGeneratorPrototypes();
    EXPECT_TRUE(ReadUKPrev(UKPrevBytes(read), again));
    EXPECT_EQ(again[11]->BitMapIndex, 11);
    EXPECT_EQ(dynamic_cast<const TLattenGeneratorAlurail2020&>(*again[11]).fQuerriegelNr.Text(),
              QStringLiteral("QR-80"));
    EXPECT_EQ(dynamic_cast<const TLattenGeneratorAlurail2020&>(*again[10]).fQuerriegelNr.Text(),
              QStringLiteral("QR-35"));
}

// Files that are not settings files, one announcing a later format version among them, are refused
// and apply nothing.
TEST_F(SubstructureRecords, ForeignFilesLeaveTheBuiltInSettings) {
    const QByteArray foreign[] = {
        QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13),
        QByteArray("[General]\nDefaultUKMuster=3\n"),
        QByteArray("TarvUKP\x1a\x02\x07\x01\x00", 12), // a later format version
        QByteArray(4096, '\xff'),
    };
    for (const QByteArray& bytes : foreign) {
        TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
        EXPECT_FALSE(ReadUKPrev(bytes, read));
        for (const auto& g : read) {
            if (g) {
                EXPECT_TRUE(HasConstructorValues(*g));
            }
        }
    }
}

// The framed format is the header, an integer, then a list of entries. Each bad entry costs only
// its own prototype and a note, in entry order, while the file as a whole still reads.
TEST_F(SubstructureRecords, OneUnusableEntryCostsOnlyItsPrototype) {
    // Writes one entry: identifier, class name, the record's size, then its bytes.
    const auto entry = [](TWriter& w, std::int32_t id, const QString& cls, const QByteArray& r) {
        w.WriteInteger(id);
        w.WriteString(cls);
        w.WriteInteger(r.size());
        w.Write(r.constData(), r.size());
    };
    const QByteArray bytes =
        QByteArray("TarvUKP\x1a", 8) + Written([&](TWriter& w) {
            w.WriteInteger(1);
            w.WriteListBegin();
            entry(w, 1, QStringLiteral("TLattenGeneratorLaengs"), Record("L1", 11));
            // A spacing no setter accepts: the built-in value.
            entry(w, 2, QStringLiteral("TLattenGeneratorLaengsStirn"), Record("L2", kNaN));
            // A record too short for its class.
            entry(w, 9, QStringLiteral("TLattenGeneratorLaengsStirnNurOhneRand"), Record("L9", 19));
            // A class that does not sit at that identifier, and one this build lacks.
            entry(w, 3, QStringLiteral("TLattenGeneratorQuer"), Record("L3", 13));
            entry(w, 8, QStringLiteral("TLattenGeneratorAlurail"), QByteArray("\x02\x00", 2));
            // A valid entry after the bad ones shows that reading goes on past them.
            entry(w, 4, QStringLiteral("TLattenGeneratorQuer"), Record("L4", 14));
            w.WriteListEnd();
        });
    TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
    QStringList notes;
    // Notes come only for entries 9, 3 and 8. The NaN spacing of entry 2 is replaced without a
    // note.
    EXPECT_TRUE(ReadUKPrev(bytes, read, &notes));
    EXPECT_EQ(notes, (QStringList{
                         QStringLiteral("Die gespeicherten Einstellungen der Unterkonstruktion 9 "
                                        "sind beschädigt und wurden übergangen."),
                         QStringLiteral("Die gespeicherten Einstellungen der Unterkonstruktion 3 "
                                        "gehören zu einer Unterkonstruktion der Art "
                                        "TLattenGeneratorQuer und wurden übergangen."),
                         QStringLiteral("Die gespeicherten Einstellungen der Unterkonstruktion 8 "
                                        "sind beschädigt und wurden übergangen."),
                     }));
    EXPECT_TRUE(HasDistinct(*read[1]));
    // Entry 2 keeps its article L2 but gets the built-in spacing 60.
    EXPECT_EQ(read[2]->LattenArtNr.Text(), QStringLiteral("L2"));
    EXPECT_EQ(read[2]->fMaxLattenAbstand, 60);
    EXPECT_TRUE(HasConstructorValues(*read[9]));
    EXPECT_TRUE(HasConstructorValues(*read[3]));
    EXPECT_EQ(read[4]->LattenArtNr.Text(), QStringLiteral("L4"));
}

// Layouts 10 and 11 share one class; their records name their rail. A record is applied only
// to the prototype whose identifier it carries, or else one of the two rails would turn into
// the other and vanish from the next file.
TEST_F(SubstructureRecords, ARecordIsAppliedOnlyToThePrototypeWhoseIdentifierItCarries) {
    TLattenGeneratorList written = CreateLattenGeneratorPrototypes();
    SetDistinct(written);
    // record(id) holds the bytes of prototype id after SetDistinct, so the rail it names is that
    // identifier's own.
    const auto record = [&written](std::size_t id) {
        return Written([&](TWriter& w) { written[id]->WriteData(w); });
    };
    const QString rail = QStringLiteral("TLattenGeneratorAlurail2020");
    // Builds the framed format with every entry under the same class name. Only what a record
    // carries can then tell the two rails apart.
    const auto framed = [](const std::vector<std::pair<std::int32_t, QByteArray>>& entries,
                           const QString& cls) {
        return QByteArray("TarvUKP\x1a", 8) + Written([&](TWriter& w) {
                   w.WriteInteger(1);
                   w.WriteListBegin();
                   for (const auto& [id, r] : entries) {
                       w.WriteInteger(id);
                       w.WriteString(cls);
                       w.WriteInteger(r.size());
                       w.Write(r.constData(), r.size());
                   }
                   w.WriteListEnd();
               });
    };
    // Records 0 to 9 back to back, for the headerless cases that append two rail records after
    // them.
    QByteArray plain;
    for (std::size_t id = 0; id <= 9; ++id)
        plain += record(id);
    // A rail record naming a rail no release wrote: its identifier is its last item.
    QByteArray unknownRail = record(10);
    unknownRail.chop(2);
    unknownRail += QByteArray("\x02\x05", 2);
    // The notes expected when a slot holds the other rail's record. Each names that rail by number
    // and name.
    const QString belongs11 = QStringLiteral(
        "Die gespeicherten Einstellungen der Unterkonstruktion 10 gehören zur "
        "Unterkonstruktion 11 (\u201EAlurail Alu-UK neu, 80er Höhe\u201C) und wurden übergangen.");
    const QString belongs10 = QStringLiteral(
        "Die gespeicherten Einstellungen der Unterkonstruktion 11 gehören zur "
        "Unterkonstruktion 10 (\u201EAlurail Alu-UK neu, 35er Höhe\u201C) und wurden übergangen.");
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        bool Distinct10, Distinct11; // the layout took the settings written for it
        QStringList Notes;
    };
    // Only a record carrying the slot's own identifier is applied. A swapped or unknown rail
    // leaves the slot at constructor values with a note, while in the headerless case the second
    // record(11) still reaches slot 11.
    const TCase cases[] = {
        {"framed: 10 holds the record of 11",
         framed({{10, record(11)}}, rail),
         false,
         false,
         {belongs11}},
        {"framed: 11 holds the record of 10",
         framed({{11, record(10)}}, rail),
         false,
         false,
         {belongs10}},
        {"framed: crossed",
         framed({{10, record(11)}, {11, record(10)}}, rail),
         false,
         false,
         {belongs11, belongs10}},
        {"framed: each its own",
         framed({{10, record(10)}, {11, record(11)}}, rail),
         true,
         true,
         {}},
        {"framed: a rail no release wrote",
         framed({{10, unknownRail}, {11, record(11)}}, rail),
         false,
         true,
         {QStringLiteral("Die gespeicherten Einstellungen der Unterkonstruktion 10 sind "
                         "beschädigt und wurden übergangen.")}},
        {"plain: 10 holds the record of 11",
         plain + record(11) + record(11),
         false,
         true,
         {belongs11}},
        {"plain: each its own", plain + record(10) + record(11), true, true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
        QStringList notes;
        ReadUKPrev(c.Bytes, read, &notes);
        EXPECT_EQ(notes, c.Notes);
        // Identifier and name must stay the slot's own whatever the record said, so one rail never
        // turns into the other.
        for (std::size_t id : {std::size_t(10), std::size_t(11)}) {
            const TLattenGenerator& g = *read[id];
            EXPECT_EQ(g.BitMapIndex, std::int32_t(id));
            EXPECT_EQ(g.Name, CreateLattenGeneratorPrototypes()[id]->Name);
            EXPECT_EQ(HasDistinct(g), id == 10 ? c.Distinct10 : c.Distinct11) << id;
            if (!(id == 10 ? c.Distinct10 : c.Distinct11)) {
                EXPECT_TRUE(HasConstructorValues(g)) << id;
            }
        }
        // The next file holds every layout under its own identifier.
        TLattenGeneratorList again = CreateLattenGeneratorPrototypes();
        QStringList none;
        // Rewriting after the refusals must give a file with no notes and every identifier in
        // place, and a second round must give the same bytes.
        EXPECT_TRUE(ReadUKPrev(UKPrevBytes(read), again, &none));
        EXPECT_TRUE(none.isEmpty());
        for (std::size_t id = 0; id < again.size(); ++id)
            EXPECT_EQ(again[id]->BitMapIndex, std::int32_t(id));
        EXPECT_EQ(UKPrevBytes(again), UKPrevBytes(read));
    }
}

// Writing twice to the same path leaves just that one file, hidden files included, and the second
// content is what reads back.
TEST_F(SubstructureRecords, UKPrevFileIsReplacedWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("UKprev.bin"));
    TLattenGeneratorList list = CreateLattenGeneratorPrototypes();
    ASSERT_TRUE(WriteUKPrevFile(file, list));
    SetDistinct(list);
    ASSERT_TRUE(WriteUKPrevFile(file, list));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("UKprev.bin")});
    TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
    EXPECT_TRUE(ReadUKPrevFile(file, read));
    EXPECT_TRUE(HasDistinct(*read[5]));
    // A folder that does not exist: refused, nothing made.
    const QString missing = dir.filePath(QStringLiteral("fehlt/UKprev.bin"));
    EXPECT_FALSE(WriteUKPrevFile(missing, list));
    EXPECT_FALSE(QFile::exists(missing));
    // Reading from the missing folder fails as well.
    EXPECT_FALSE(ReadUKPrevFile(missing, read));
}

} // namespace
