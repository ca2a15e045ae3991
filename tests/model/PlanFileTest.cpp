// Plan files: the document record of every version, loading and saving whole files.

#include "model/PlanFile.h"

#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/ValueStream.h"
#include "substructure/LattenGeneratoren.h"

#include "support/FilePermissions.h"
#include "support/StreamBytes.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Spaces are removed before parsing, so expected bytes can be written in readable groups.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', QByteArray()));
}

// Only the document record from WriteData, with no file around it. The empty-plan test shows that
// the saved file holds exactly these bytes.
QByteArray DocumentBytes(const TPlanDocument& plan) {
    return Written([&](TWriter& w) { plan.WriteData(w); });
}

// Reads a whole document record and expects every byte to be used.
void ReadDocument(const QByteArray& bytes, TPlanDocument& plan,
                  const TPlanReadDefaults& defaults = {}) {
    // QBuffer needs a non-const array, hence the copy.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    plan.ReadData(reader, defaults);
    // Catches a reader that stops early and leaves part of the record unread.
    EXPECT_TRUE(reader.AtEnd()) << reader.BytesLeft() << " bytes left unread";
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT in a void helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<TShape> Area(std::initializer_list<Tgpc_vertex> outline, Tgpc_op op = GPC_DIFF) {
    auto shape = std::make_unique<TShape>();
    shape->SetClosed(true);
    // Only XOR areas turn the cut-out off; every other operator keeps the GPC_DIFF default.
    if (op == GPC_XOR) shape->SetAussparung(false);
    shape->SetOutline(outline);
    return shape;
}

std::unique_ptr<TShape> Rect(double x1, double y1, double x2, double y2, Tgpc_op op = GPC_DIFF) {
    return Area({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, op);
}

// An object allowed in layers, counting its live instances, so that a failed load can be
// seen to leave nothing behind.
class TPlanProbe : public TGraphicObject {
public:
    // Counts instances that are still alive: incremented in the constructor, decremented in the
    // destructor. A value of 0 after a failed load shows that every probe read so far was
    // destroyed.
    static inline int Alive = 0;
    TPlanProbe() { ++Alive; }
    ~TPlanProbe() override { --Alive; }
    // Must equal the name registered below, or the reader cannot create the probe.
    QString SerialID() const override { return QStringLiteral("TIoPlanProbe"); }
};

void RegisterPlanProbe() {
    // The static is initialised once, so repeated calls register the probe class only a single
    // time. LayerElement is what lets the probe appear inside a layer.
    static const bool once = [] {
        RegisterGraphicObjectClass(
            []() -> std::unique_ptr<TGraphicObject> { return std::make_unique<TPlanProbe>(); },
            QStringLiteral("TIoPlanProbe"), TObjectPlacement::LayerElement);
        return true;
    }();
    (void)once;
}

// Writes part of its record, then the device "fails".
class TFailingObject : public TGraphicObject {
public:
    // Writes the base record and 4096 more bytes, then throws. The save therefore fails after part
    // of the file has already been written.
    void WriteData(TWriter& Writer) const override {
        TGraphicObject::WriteData(Writer);
        Writer.Write(QByteArray(4096, 'x').constData(), 4096);
        throw EWriteError("simulierter Schreibfehler");
    }
};

TUserAngebotsItem Row(const QString& artikel, const QString& paket, const QString& stueck,
                      const QString& bezeichnung, const QString& menge, const QString& preis) {
    TUserAngebotsItem row;
    row.Artikel.SetText(artikel);
    row.Paket.SetText(paket);
    row.Stueck.SetText(stueck);
    row.Bezeichnung.SetText(bezeichnung);
    row.Menge.SetText(menge);
    row.Einzelpreis.SetText(preis);
    return row;
}

// A plan that uses every stored part that exists so far.
std::unique_ptr<TPlanDocument> RichPlan() {
    RegisterPlanProbe();
    auto plan = std::make_unique<TPlanDocument>();
    plan->Comment.SetText(QStringLiteral("Terrasse Süd, Stufe außen"));
    plan->SetZoomIndex(4);
    auto big = Rect(0, 0, 1000, 800);
    big->ArtikelNr.SetText("Dielen Lärche");
    big->SetLattenArtikelNr("UK 45x70");
    // The substructure classes are registered with their prototypes, as plans are read.
    CreateLattenGeneratorPrototypes();
    auto latten = std::make_unique<TLattenGenerator>();
    latten->LattenArtNr.SetText("UK 45x70");
    big->SetLattenGenerator(std::move(latten));
    big->SetKonturbemassung(false);
    big->SetVerlattungsRichtung(TVektor(0, 0, 0, 100));
    plan->AppendShape(std::move(big));
    plan->AppendShape(Rect(200, 200, 400, 400));           // cuts a hole
    plan->AppendShape(Rect(900, 100, 1200, 300, GPC_XOR)); // cuts nothing
    plan->Shapes().back()->SetColor(TShape::kXorColor);
    plan->UserAngebotsList.push_back(
        Row("A-100", "1 Paket", "12", "Dielen Lärche 21x145", "12,5", "49,90"));
    plan->UserAngebotsList.push_back(Row("", "", "", "Montage", "1", ""));
    plan->Kunde.Name = "Müller";
    plan->Kunde.VorName = "Jürgen";
    plan->Kunde.Strasse = "Hauptstraße 5";
    plan->Kunde.PLZ = "12345";
    plan->Kunde.Ort = "Köln";
    plan->Kunde.Kundennummer = "K-77";
    plan->Kunde.Bearbeiter = "Weiß";
    plan->Kunde.Telefon = "+49 221 000";
    plan->Kunde.Kommission = "Gesamtansicht";
    return plan;
}

// Layers, battens and probes on top of the rich plan, written as bytes.
QByteArray RichPlanBytes() {
    auto plan = RichPlan();
    TShape& big = *plan->Shapes()[0];
    big.AddVerlattung("UK 45x70", {TVektor(10, 0, 0, 800), TVektor(70, 0, 0, 800)});
    big.AddLayer();
    big.Layer(1).push_back(std::make_unique<TPlanProbe>());
    big.Layer(1).push_back(std::make_unique<TPlanProbe>());
    return DocumentBytes(*plan);
}

// A hand-built document record of the given version: what that version holds, no more.
struct TDocumentBytes {
    int Version = TPlanDocument::kDocumentVersion;
    QByteArray Comment = QByteArray(512, '\0');
    std::int32_t Zoom = 3;
    std::function<void(TWriter&)> Areas;     // area records, inside the list
    std::function<void(TWriter&)> Interiors; // one interior per area
};

// Writes the fields in file order, gated by version. Interiors follow the closed area list. The
// offer list holds one row from version 1 on, a further list is added from 2, six customer strings
// from 3, three more from 4, and one more list each at 5 and 6.
QByteArray HandBuiltDocument(const TDocumentBytes& d) {
    return Written([&](TWriter& w) {
        w.WriteInteger(d.Version);
        w.Write(d.Comment.constData(), d.Comment.size());
        w.WriteRawInt32(d.Zoom);
        w.WriteListBegin();
        if (d.Areas) d.Areas(w);
        w.WriteListEnd();
        if (d.Interiors) d.Interiors(w);
        if (d.Version >= 1) {
            w.WriteListBegin();
            w.WriteInteger(1);
            for (const char* s : {"Art", "Pak", "Stk", "Bez", "Men", "Preis"})
                w.WriteString(s);
            w.WriteListEnd();
        }
        if (d.Version >= 2) {
            w.WriteListBegin();
            w.WriteListEnd();
        }
        if (d.Version >= 3)
            for (const char* s : {"Name", "Vorname", "Strasse", "PLZ", "Ort", "Nummer"})
                w.WriteString(s);
        if (d.Version >= 4)
            for (const char* s : {"Bearbeiter", "Telefon", "Kommission"})
                w.WriteString(s);
        for (int listVersion : {5, 6}) {
            if (d.Version >= listVersion) {
                w.WriteListBegin();
                w.WriteListEnd();
            }
        }
    });
}

// The expected record of an empty new plan. The nine repeated groups stand for the nine customer
// strings, and the total is 2 + 512 + 4 + 6 + 9 x 5 + 4 = 573 bytes.
QByteArray EmptyPlanBytes() {
    QByteArray expected = Hex("02 06") + QByteArray(512, '\0') + Hex("03000000 0100 0100 0100");
    for (int i = 0; i < 9; ++i)
        expected += Hex("12 00000000");
    return expected + Hex("0100 0100");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Bytes of the document record

TEST(PlanFileBytes, EmptyNewPlanIsExactly573Bytes) {
    TPlanDocument plan;
    const QByteArray bytes = DocumentBytes(plan);
    EXPECT_EQ(bytes.size(), 573);
    // Comparing hex strings makes a failure show where the bytes differ.
    EXPECT_EQ(bytes.toHex(' '), EmptyPlanBytes().toHex(' '));

    QTemporaryDir dir;
    const QString path = dir.filePath("leer.pln");
    ASSERT_TRUE(SavePlanFile(plan, path));
    // The saved file holds the record and nothing else.
    EXPECT_EQ(ReadFile(path), EmptyPlanBytes());
}

TEST(PlanFileBytes, StringsAreTaggedByTheirContent) {
    TPlanDocument plan;
    plan.Kunde.Name = "Gesamtansicht";
    plan.Kunde.VorName = "Fläche";
    plan.Kunde.Strasse = "ä";
    const QByteArray bytes = DocumentBytes(plan);
    // Skips the 2 bytes before the comment, the 512-byte comment, the 4-byte zoom and the three
    // empty lists written before the customer strings.
    const qsizetype customer = 2 + 512 + 4 + 3 * 2;
    // Each string takes as many bytes as its content needs: 15, then 12, then 7. Each one starts
    // right where the previous one ends, at customer + 15 and customer + 27.
    EXPECT_EQ(bytes.mid(customer, 15), Hex("06 0d") + QByteArray("Gesamtansicht"));
    EXPECT_EQ(bytes.mid(customer + 15, 12), Hex("14 07000000 46 6c c3a4 63 68 65"));
    EXPECT_EQ(bytes.mid(customer + 27, 7), Hex("12 01000000 e400"));
}

TEST(PlanFileBytes, CommentIsCodePageBytesZeroFilledBehindTheText) {
    TPlanDocument plan;
    plan.Comment.SetText(QStringLiteral("Grüße"));
    plan.SetZoomIndex(1);
    const QByteArray bytes = DocumentBytes(plan);
    // Five characters become five bytes, one per character, and 507 zero bytes fill the rest of
    // the 512. The zoom index follows at offset 514.
    EXPECT_EQ(bytes.mid(2, 5), Hex("47 72 fc df 65"));
    EXPECT_EQ(bytes.mid(7, 507), QByteArray(507, '\0'));
    EXPECT_EQ(bytes.mid(514, 4), Hex("01000000"));
}

// ---------------------------------------------------------------------------------------------
// Reading every document version

TEST(PlanFileVersions, EveryVersionReadsWhatItHoldsAndStartsTheRestEmpty) {
    auto area = Rect(0, 0, 300, 200);
    // Runs every version from 0 up to the current one, each built with exactly one 300 x 200 area.
    for (int version = 0; version <= TPlanDocument::kDocumentVersion; ++version) {
        SCOPED_TRACE(version);
        TDocumentBytes d;
        d.Version = version;
        d.Areas = [&](TWriter& w) { area->WriteData(w); };
        d.Interiors = [&](TWriter& w) { area->WriteInterior(w); };
        // Whatever the document held before is replaced, including what the file lacks.
        TPlanDocument plan;
        plan.Kunde.Name = plan.Kunde.Bearbeiter = "alt";
        plan.UserAngebotsList.push_back(Row("alt", "", "", "", "", ""));
        plan.AppendShape(Rect(0, 0, 10, 10));
        plan.Modified = true;
        ReadDocument(HandBuiltDocument(d), plan);

        ASSERT_EQ(plan.Shapes().size(), 1u);
        // 300 x 200 cm is 6 m², which shows the area was rebuilt after reading.
        EXPECT_NEAR(plan.Shapes()[0]->Flaeche(), 6.0, 1e-9); // the shape update has run
        ASSERT_EQ(plan.UserAngebotsList.size(), version >= 1 ? 1u : 0u);
        if (version >= 1) {
            EXPECT_EQ(plan.UserAngebotsList[0].Artikel.Text(), QStringLiteral("Art"));
            EXPECT_EQ(plan.UserAngebotsList[0].Einzelpreis.Text(), QStringLiteral("Preis"));
        }
        EXPECT_EQ(plan.Kunde.Name, version >= 3 ? QStringLiteral("Name") : QString());
        EXPECT_EQ(plan.Kunde.Kundennummer, version >= 3 ? QStringLiteral("Nummer") : QString());
        EXPECT_EQ(plan.Kunde.Bearbeiter, version >= 4 ? QStringLiteral("Bearbeiter") : QString());
        EXPECT_EQ(plan.Kunde.Kommission, version >= 4 ? QStringLiteral("Kommission") : QString());
        EXPECT_TRUE(plan.TextList.empty());
        EXPECT_TRUE(plan.CommonModulList.empty());
        EXPECT_TRUE(plan.TextListUK.empty());
        EXPECT_FALSE(plan.Modified);
    }
}

TEST(PlanFileVersions, OlderInteriorWithoutBattenArticleGetsTheCurrentDefault) {
    auto area = Rect(0, 0, 300, 200);
    TDocumentBytes d;
    d.Version = 2;
    d.Areas = [&](TWriter& w) { area->WriteData(w); };
    d.Interiors = [](TWriter& w) {
        w.WriteInteger(4);
        w.WriteListBegin(); // one plain batten list
        TVektor(10, 0, 0, 200).WriteData(w);
        w.WriteListEnd();
        w.WriteInteger(1);
        w.WriteListBegin();
        w.WriteListEnd(); // no layers at all
        w.WriteInteger(1);
        w.WriteInteger(0);
    };
    TPlanDocument plan;
    // The defaults supply the batten article that a version-2 interior does not store.
    ReadDocument(HandBuiltDocument(d), plan, {QStringLiteral("UK 40x60")});
    ASSERT_EQ(plan.Shapes().size(), 1u);
    const TShape& shape = *plan.Shapes()[0];
    // Read after the shape update, which would have discarded them.
    ASSERT_EQ(shape.VerlattungColl().size(), 1u);
    EXPECT_EQ(shape.VerlattungColl()[0].ArtikelNr, QStringLiteral("UK 40x60"));
    ASSERT_EQ(shape.VerlattungColl()[0].Vektoren.size(), 1u);
    // The batten vector's ry of 200 survives the read unchanged.
    EXPECT_EQ(shape.VerlattungColl()[0].Vektoren[0].ry, 200);
    EXPECT_EQ(shape.LattenArtikelNr(), QStringLiteral("UK 40x60"));
    EXPECT_EQ(shape.Layers().size(), 1u);
    EXPECT_EQ(shape.PatternGeneratorCount(), 1);
    EXPECT_TRUE(plan.Kunde.Name.isEmpty());
}

TEST(PlanFileVersions, ZoomIndexOutsideTheZoomListBecomesTwo) {
    // Stored values 0 to 5 load as they are. 6, -1, the smallest int32 and 1000 all load as 2.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},   {3, 3}, {5, 5}, {6, 2}, {-1, 2}, {std::numeric_limits<std::int32_t>::min(), 2},
        {1000, 2}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        TDocumentBytes d;
        d.Zoom = stored;
        TPlanDocument plan;
        ReadDocument(HandBuiltDocument(d), plan);
        EXPECT_EQ(plan.ZoomIndex(), loaded);
    }
}

TEST(PlanFileVersions, FullCommentWithoutTerminatorIsReadToItsLastByte) {
    TDocumentBytes d;
    // 512 bytes with no zero among them: the reader must stop at the field's end instead of
    // looking for a terminator.
    d.Comment = QByteArray(511, 'x') + QByteArray("\xe4"); // last byte "ä", no zero anywhere
    d.Zoom = 1;
    TPlanDocument plan;
    ReadDocument(HandBuiltDocument(d), plan);
    EXPECT_EQ(plan.Comment.Length(), 512);
    EXPECT_EQ(plan.Comment.Text(), QString(511, QLatin1Char('x')) + QStringLiteral("ä"));
    EXPECT_EQ(plan.ZoomIndex(), 1);
    // Written back, the bytes are the same.
    EXPECT_EQ(DocumentBytes(plan).mid(2, 512), d.Comment);
}

// ---------------------------------------------------------------------------------------------
// Saving and loading files

TEST(PlanFileRoundTrip, PlanWithAreasOffersAndCustomerComesBackAsSaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Terrasse Süd.pln");
    auto plan = RichPlan();
    plan->Modified = true;
    ASSERT_TRUE(SavePlanFile(*plan, path));
    // A successful save clears Modified and records the path.
    EXPECT_FALSE(plan->Modified);
    EXPECT_EQ(plan->FileName, path);

    QString detail;
    std::unique_ptr<TPlanDocument> loaded = LoadPlanFile(path, {}, nullptr, &detail);
    ASSERT_NE(loaded, nullptr) << qPrintable(detail);
    EXPECT_EQ(loaded->FileName, path);
    EXPECT_FALSE(loaded->Modified);
    EXPECT_EQ(loaded->Comment.Text(), QStringLiteral("Terrasse Süd, Stufe außen"));
    EXPECT_EQ(loaded->ZoomIndex(), 4);
    // The customer record compares as a whole, so every field must come back.
    EXPECT_EQ(loaded->Kunde, plan->Kunde);
    ASSERT_EQ(loaded->UserAngebotsList.size(), 2u);
    EXPECT_EQ(loaded->UserAngebotsList[0].Bezeichnung.Text(),
              QStringLiteral("Dielen Lärche 21x145"));
    EXPECT_EQ(loaded->UserAngebotsList[0].Einzelpreis.Text(), QStringLiteral("49,90"));
    EXPECT_EQ(loaded->UserAngebotsList[1].Bezeichnung.Text(), QStringLiteral("Montage"));

    ASSERT_EQ(loaded->Shapes().size(), 3u);
    const TShape& big = *loaded->Shapes()[0];
    EXPECT_EQ(big.ArtikelNr.Text(), QStringLiteral("Dielen Lärche"));
    EXPECT_FALSE(big.Konturbemassung());
    ASSERT_NE(big.LattenGenerator(), nullptr);
    // The effective outlines are rebuilt: the square above cuts a hole, the XOR area nothing.
    ASSERT_EQ(big.VPolygon().num_contours(), 2);
    EXPECT_EQ(big.VPolygon().hole[0] + big.VPolygon().hole[1], 1);
    // 1000 x 800 cm is 80 m², minus the 4 m² hole. The XOR area keeps its full 300 x 200 cm = 6
    // m².
    EXPECT_NEAR(big.Flaeche(), 80.0 - 4.0, 1e-9);
    EXPECT_NEAR(loaded->Shapes()[1]->Flaeche(), 4.0, 1e-9);
    EXPECT_EQ(loaded->Shapes()[2]->Operator(), GPC_XOR);
    EXPECT_EQ(loaded->Shapes()[2]->Color(), TShape::kXorColor);
    EXPECT_NEAR(loaded->Shapes()[2]->Flaeche(), 6.0, 1e-9);

    // Nothing is lost or added: writing the loaded plan gives the file's bytes again.
    EXPECT_EQ(DocumentBytes(*loaded), ReadFile(path));
}

TEST(PlanFileLoad, FileCutShortAtEveryByteFailsAndLeavesNothing) {
    const QByteArray bytes = RichPlanBytes();
    ASSERT_EQ(TPlanProbe::Alive, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath("kurz.pln");
    {
        WriteFile(path, bytes);
        QString detail;
        ASSERT_NE(LoadPlanFile(path, {}, nullptr, &detail), nullptr) << qPrintable(detail);
        EXPECT_EQ(TPlanProbe::Alive, 0);
    }
    // Every prefix, from 0 bytes up to one byte short, must fail with a reason. ASSERT on the
    // count stops at the first cut that leaves a probe alive, which would mean partially read
    // objects were never freed.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        WriteFile(path, bytes.left(length));
        QString detail;
        std::unique_ptr<TPlanDocument> plan = LoadPlanFile(path, {}, nullptr, &detail);
        EXPECT_EQ(plan, nullptr) << "cut at " << length;
        EXPECT_FALSE(detail.isEmpty()) << "cut at " << length;
        ASSERT_EQ(TPlanProbe::Alive, 0) << "cut at " << length;
    }
}

TEST(PlanFileLoad, UnreadableFilesFailWithAReason) {
    // Registration lets the probe in the layer case be read, so that case fails on the area inside
    // the layer and not on an unknown class.
    RegisterPlanProbe();
    struct TCase {
        const char* Name;
        std::function<QByteArray()> Bytes;
    };
    const TCase cases[] = {
        {"empty file", [] { return QByteArray(); }},
        {"document version 7",
         [] {
             TDocumentBytes d;
             d.Version = 7;
             return HandBuiltDocument(d);
         }},
        {"negative document version",
         [] {
             TDocumentBytes d;
             d.Version = -1;
             return HandBuiltDocument(d);
         }},
        {"area inside a layer",
         [] {
             TPlanDocument plan;
             plan.AppendShape(Rect(0, 0, 100, 100));
             plan.Shapes()[0]->Layer(0).push_back(std::make_unique<TPlanProbe>());
             plan.Shapes()[0]->Layer(0).push_back(Rect(0, 0, 10, 10));
             return DocumentBytes(plan);
         }},
        {"NaN vertex",
         [] {
             TPlanDocument plan;
             plan.AppendShape(
                 Area({{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {0, 100}}));
             return DocumentBytes(plan);
         }},
    };
    QTemporaryDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath("kaputt.pln");
        // Every case writes to the same path, overwriting the previous one.
        WriteFile(path, c.Bytes());
        QString detail;
        EXPECT_EQ(LoadPlanFile(path, {}, nullptr, &detail), nullptr);
        EXPECT_FALSE(detail.isEmpty());
    }
    QString detail;
    // A file that does not exist also fails with a reason.
    EXPECT_EQ(LoadPlanFile(dir.filePath("gibt es nicht.pln"), {}, nullptr, &detail), nullptr);
    EXPECT_FALSE(detail.isEmpty());
    EXPECT_EQ(TPlanProbe::Alive, 0);
}

TEST(PlanFileSave, SavingReplacesAnExistingFileCompletely) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pln");
    // 5000 bytes, longer than the new record, so any leftover tail would show in the comparison.
    WriteFile(path, QByteArray(5000, 'a'));
    TPlanDocument plan;
    plan.Modified = true;
    ASSERT_TRUE(SavePlanFile(plan, path));
    EXPECT_EQ(ReadFile(path), EmptyPlanBytes());
    EXPECT_FALSE(plan.Modified);
    EXPECT_EQ(plan.FileName, path);
    // Hidden files are listed too, so a temporary file left beside the plan would fail this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.pln"});
}

TEST(PlanFileSave, AWriteFailingHalfwayKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pln");
    const QByteArray previous = RichPlanBytes();
    WriteFile(path, previous);

    TPlanDocument plan;
    plan.FileName = "vorher.pln";
    plan.Modified = true;
    plan.AppendShape(Rect(0, 0, 100, 100));
    // The failing object makes the save throw after part of the data has been written.
    plan.Shapes()[0]->Layer(0).push_back(std::make_unique<TFailingObject>());
    QString detail;
    EXPECT_FALSE(SavePlanFile(plan, path, &detail));
    EXPECT_FALSE(detail.isEmpty());
    // A failed save leaves Modified, FileName and the file on disk as they were, and adds no other
    // file.
    EXPECT_TRUE(plan.Modified);
    EXPECT_EQ(plan.FileName, QStringLiteral("vorher.pln"));
    EXPECT_EQ(ReadFile(path), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.pln"});
}

TEST(PlanFileSave, AFolderThatCannotBeWrittenKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.pln");
    WriteFile(path, Hex("0102"));
    // Takes away write permission on the folder while keeping read and search.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    RunWithFilePermissionsEnforced([&] {
        // Makes sure the permission is really in force here before the failed save is blamed on
        // it.
        ASSERT_FALSE(QFile(dir.filePath("probe")).open(QIODevice::WriteOnly));
        TPlanDocument plan;
        plan.Modified = true;
        EXPECT_FALSE(SavePlanFile(plan, path));
        EXPECT_TRUE(plan.Modified);
        EXPECT_TRUE(plan.FileName.isEmpty());
    });
    // Write permission is given back so that the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadFile(path), Hex("0102"));
}

TEST(PlanFileSave, AMissingFolderFails) {
    QTemporaryDir dir;
    TPlanDocument plan;
    plan.Modified = true;
    // The subfolder does not exist, so the save fails and the plan stays modified.
    EXPECT_FALSE(SavePlanFile(plan, dir.filePath("fehlt/plan.pln")));
    EXPECT_TRUE(plan.Modified);
}

// Letter case matters for file names here: the texts name the file exactly as given.
TEST(PlanFileMessages, ErrorTextsNameThePathAsGiven) {
    // The path is appended after a newline, exactly as passed.
    EXPECT_EQ(PlanLoadErrorText("/home/jürgen/Terrasse.pln"),
              QStringLiteral("Falsches Dateiformat oder Fehler beim Laden des Plans.\n"
                             "/home/jürgen/Terrasse.pln"));
    EXPECT_EQ(PlanSaveErrorText("/tmp/Plan.pln"),
              QStringLiteral("Fehler beim Speichern des Verlegeplans.\n"
                             "Die Datei ist möglicherweise schreibgeschützt.\n"
                             "/tmp/Plan.pln"));
}
