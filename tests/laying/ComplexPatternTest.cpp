/*
 * Tests the generator that reads a pattern script (an INI-style file under the pattern folder)
 * into up to three layers of board and module objects, then lays those layers into an area's
 * layers. Each test gets a fixture with a fresh temporary data folder, a catalogue of boards,
 * battens and two modules, and helpers that write scripts and lay an area. Reading is checked
 * through SetScript, the Properties list, WriteData/ReadData and Assign. Laying always runs
 * SetVerlegeRichtung, then AdjustVektors, then CreatePattern, because placement depends on the
 * vectors the second step works out. The tests also cover error messages, identifier checks, and
 * the limits on value ranges and object counts.
 */
#include "LayingTestSupport.h"
#include "PatternCoverage.h"

#include "catalogue/Module.h"
#include "geometry/Vektors.h"
#include "laying/ComplexPattern.h"
#include "laying/PlanLaying.h"
#include "laying/ShapeLaying.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "support/NonRegularFiles.h"
#include "support/PlanObjects.h"
#include "support/StreamBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Expected both for script values outside the allowed range (layer offset, repeat distance, batten
// spacing) and for a laying that would create too many objects; the tests compare the whole text,
// so it must match the generator's message exactly.
const QString kRangeError =
    QStringLiteral("Fehler bei Ausführung des Scripts. Angaben außerhalb des Wertebereichs.");

// A laying context whose data folder (pattern and module folders) is a fresh temporary one,
// with boards B (10 x 100) and K (20 x 40), battens L1 and L2 and the module M.
class ComplexPatternTest : public TLayingTest {
protected:
    // Owned by the fixture and deleted after each test; every folder that WorkOutFolders derives
    // lies inside it, so scripts written by one test never reach another.
    QTemporaryDir fData;

    // The data folder must be set before WorkOutFolders, so that Folders().PatternPath and
    // ElementPath, used by the helpers below, point into the temporary folder.
    void SetUp() override {
        // A fatal failure in SetUp stops the test before its body runs, so no test writes into an
        // unset folder.
        ASSERT_TRUE(fData.isValid());
        Context.Settings.SetDataFolder(fData.path());
        // No sample data: copying it in would cost every test most of its time.
        Context.Settings.SetShippedData(fData.filePath(QStringLiteral("keine")));
        Context.Settings.WorkOutFolders();
        // Board B is 10 x 100 and K is 20 x 40 of the other board type; L2 is the batten added
        // last, which is the default batten a script without LattenArtNr gets.
        AddBoard(QStringLiteral("B"), ptPaneel, 10, 100);
        AddBoard(QStringLiteral("K"), ptPaneelFeder, 20, 40);
        AddBoard(QStringLiteral("L1"), ptLatte, 5, 300);
        AddBoard(QStringLiteral("L2"), ptLatte, 5, 400);
        // The catalogue owns the module after Add; its ImageFileName names the module script that
        // is written next into ElementPath.
        auto module = std::make_unique<TModul>();
        module->ArtikelNr.SetText(QStringLiteral("M"));
        module->ImageFileName.SetText(QStringLiteral("m.mod"));
        Catalogue.Group(0)->Products.Add(std::move(module));
        // The module's own script has one element; pattern scripts replace it with theirs.
        WriteFile(Context.Settings.Folders().ElementPath + QStringLiteral("/m.mod"),
                  "[Elements]\nEL: M2; 0; 0; 0; 0; 0\n[CONTOUR]\nRE: 0; 0; 30; 30\n");
        // M2 is the article that M's own script names as an element, and pattern scripts can also
        // nest it inside M.
        auto inner = std::make_unique<TModul>();
        inner->ArtikelNr.SetText(QStringLiteral("M2"));
        inner->ImageFileName.SetText(QStringLiteral("m2.mod"));
        Catalogue.Group(0)->Products.Add(std::move(inner));
        WriteFile(Context.Settings.Folders().ElementPath + QStringLiteral("/m2.mod"),
                  "[CONTOUR]\nRE: 0; 0; 5; 5\n");
    }

    // ASSERT_TRUE here only returns from this helper, not from the calling test; the QFile
    // destructor closes and flushes the file.
    static void WriteFile(const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Writes the script "Test\<name>".
    QString Script(const QString& name, const QByteArray& text) {
        // The identifier separates folder and name with a backslash, while the file path uses '/'.
        // Writing the same name again overwrites the file, so a test can change a script under a
        // fixed identifier.
        const QString folder = Context.Settings.Folders().PatternPath + QStringLiteral("/Test");
        QDir().mkpath(folder);
        WriteFile(folder + QLatin1Char('/') + name + QStringLiteral(".ini"), text);
        return QStringLiteral("Test\\") + name;
    }

    // A fresh generator for each call, bound to the fixture's context, so a loop case never sees
    // state left by an earlier case.
    std::unique_ptr<TComplexPatternGen> Generator() {
        return std::make_unique<TComplexPatternGen>(&Context);
    }

    // The message SetScript raises, empty when it raises none.
    static QString ScriptError(TComplexPatternGen& g, const QString& id) {
        // Only EScriptError is caught; any other exception escapes and fails the test.
        try {
            g.SetScript(id);
        } catch (const EScriptError& e) {
            return e.Message();
        }
        return {};
    }

    // Lays layer 0 of the area as laying does.
    static void LayArea(TComplexPatternGen& g, TShape& area, double rx, double ry) {
        // The direction is set first because AdjustVektors works out the area's vectors from it
        // (checked through LegeVektor and SymetrieVek below); CreatePattern then fills layer 0.
        area.SetVerlegeRichtung(TVektor(0, 0, rx, ry));
        g.AdjustVektors(area);
        g.CreatePattern(area, area.Layer(0));
    }
};

// One layer without repeat (dx = dy = 0) holding a single board B at the origin, so laying it
// yields exactly one object.
const QByteArray kOneBoard = "[Header]\nAnzahlLayer=1\nAnzahlArtikel=1\n"
                             "[Layer1]\ndx=0.0\ndy=0.0\n"
                             "[Artikel1]\nNr=B\nLayer=1\nx=0\ny=0\nr=0\n";

// --- Reading ----------------------------------------------------------------------------------

TEST_F(ComplexPatternTest, ConstructorValues) {
    TComplexPatternGen g(&Context);
    EXPECT_EQ(g.Name, QStringLiteral("Komplexes Muster"));
    EXPECT_EQ(g.BitMapIndex, 11);
    EXPECT_EQ(g.LattenGenID, 0);
    EXPECT_TRUE(g.Script().isEmpty());
    EXPECT_TRUE(g.PatternList.empty());
    // In the shown cases only layout 0 is accepted.
    EXPECT_TRUE(g.SuitableLG(0)); // no preferred layouts
    EXPECT_FALSE(g.SuitableLG(1));
    TPaneele batten;
    batten.Typ = ptLatte;
    // A batten article is accepted as possible.
    EXPECT_TRUE(g.Possible(batten));
    // Plans find the class by its name, with the context laying contexts provide.
    auto made = CreatePatternGeneratorForName(QStringLiteral("Komplexes Muster"));
    auto* complex = dynamic_cast<TComplexPatternGen*>(made.get());
    ASSERT_NE(complex, nullptr);
    EXPECT_EQ(complex->Context(), &Context);
    EXPECT_NE(dynamic_cast<TComplexPatternGen*>(Context.ComplexPatternPrototype.get()), nullptr);
}

TEST_F(ComplexPatternTest, HeaderDefaultsAndLayers) {
    auto g = Generator();
    g->SetScript(Script(QStringLiteral("defaults"), "[Header]\nAnzahlLayer=2\n"
                                                    "[Layer1]\nox=1.5\noy=-2\ndx=60\ndy=12,5\n"));
    // Without Lattenabstand in the header the spacing is 50.
    EXPECT_EQ(g->Product->Lattenabstand, 50);
    EXPECT_EQ(g->Product->LattenNr.Text(), QStringLiteral("L2")); // the last batten
    EXPECT_EQ(g->VerlattunsrichtungOffset, 0);
    EXPECT_EQ(g->LattenGenID, 0);
    ASSERT_EQ(g->PatternList.size(), 2u);
    const TPatternLayer& first = *g->PatternList[0];
    // Both '.' and ',' are read as the decimal separator: "12,5" gives 12.5.
    EXPECT_EQ(first.OffestX, 1.5);
    EXPECT_EQ(first.OffestY, -2);
    EXPECT_EQ(first.MusterDx, 60);
    EXPECT_EQ(first.MusterDy, 12.5);
    const TPatternLayer& second = *g->PatternList[1];
    EXPECT_EQ(second.OffestX, 0);
    EXPECT_EQ(second.OffestY, 0);
    // A layer with no section of its own gets offsets 0 and repeat distances of 50 each.
    EXPECT_EQ(second.MusterDx, 50);
    EXPECT_EQ(second.MusterDy, 50);
    // The periods come from the first layer: MusterDx 60 and MusterDy 12.5.
    EXPECT_EQ(g->PeriodeS(), 60);
    EXPECT_EQ(g->PeriodeL(), 12.5);

    // A second script on the same generator replaces everything the first one set.
    g->SetScript(Script(QStringLiteral("given"),
                        "[Header]\nAnzahlLayer=1\nLattenabstand=40,5\nLattenArtNr=L1\n"
                        "Verlattungsrichtung=15\nVerlattung=QUER\n"
                        "[Layer1]\ndx=abc\ndy=4\n"));
    EXPECT_EQ(g->Product->Lattenabstand, 40.5);
    EXPECT_EQ(g->Product->LattenNr.Text(), QStringLiteral("L1"));
    EXPECT_EQ(g->VerlattunsrichtungOffset, 15);
    // Verlattung=QUER selects layout 4.
    EXPECT_EQ(g->LattenGenID, 4);
    EXPECT_EQ(g->PatternList[0]->MusterDx, 50); // unreadable: the default
    // With dy=4 the L period falls back to 100.
    EXPECT_EQ(g->PeriodeL(), 100);              // below 5
}

TEST_F(ComplexPatternTest, LayerCountIsCappedAtThree) {
    struct TCase {
        const char* Count;
        size_t Layers;
    };
    // Counts above three are cut to three; zero and negative counts give no layers, and both
    // periods then fall back to 100.
    for (const TCase c : {TCase{"5", 3}, {"3", 3}, {"1", 1}, {"0", 0}, {"-2", 0}}) {
        SCOPED_TRACE(c.Count);
        auto g = Generator();
        g->SetScript(Script(QStringLiteral("n"), QByteArray("[Header]\nAnzahlLayer=") + c.Count));
        EXPECT_EQ(g->PatternList.size(), c.Layers);
        if (c.Layers == 0) {
            EXPECT_EQ(g->PeriodeL(), 100);
            EXPECT_EQ(g->PeriodeS(), 100);
        }
    }
}

TEST_F(ComplexPatternTest, VerlattungUpperCasesOnlyAToZ) {
    struct TCase {
        const char* Value;
        std::int32_t Layout;
    };
    // Only a to z are upper-cased, so "längs" becomes "LäNGS", which does not match "LÄNGS" and
    // gives 0, like "KEINE" and unknown words.
    const TCase cases[] = {{"LÄNGS", 1}, {"längs", 0},     {"LäNGS", 0}, {"LÄNGSSTIRN", 2},
                           {"quer", 4},  {"QuerStirn", 5}, {"KEINE", 0}, {"irgendwas", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        auto g = Generator();
        // The preset 9 shows that a value with no match is written as 0 rather than left alone.
        g->LattenGenID = 9;
        g->SetScript(Script(QStringLiteral("v"),
                            QByteArray("[Header]\nAnzahlLayer=1\nVerlattung=") + c.Value));
        EXPECT_EQ(g->LattenGenID, c.Layout);
    }
}

TEST_F(ComplexPatternTest, ObjectsTakeTheirPlacementWithEitherDecimalSeparator) {
    auto g = Generator();
    // Artikel1 has no Layer key and so goes to layer 1; Artikel3 has no coordinates and is still
    // created; y=zz reads as 0.
    g->SetScript(Script(QStringLiteral("obj"), "[Header]\nAnzahlLayer=2\nAnzahlArtikel=3\n"
                                               "[Artikel1]\nNr=B\nx=12.5\ny=3\nr=90\n"
                                               "[Artikel2]\nNr=K\nLayer=2\nx=12,5\ny=zz\n"
                                               "[Artikel3]\nNr=B\nLayer=1\n"));
    ASSERT_EQ(g->PatternList.size(), 2u);
    const TGraphicObjectList& first = g->PatternList[0]->GraphObjectsList;
    ASSERT_EQ(first.size(), 2u); // Layer defaults to 1
    // A dynamic_cast to a reference throws std::bad_cast when the type is wrong, which fails the
    // test.
    const auto& turned = dynamic_cast<const TGraphPaneel&>(*first[0]);
    double x, y, w;
    turned.GetPosition(x, y, w);
    EXPECT_NEAR(x, 12.5, 1e-9);
    EXPECT_NEAR(y, 3, 1e-9);
    EXPECT_NEAR(w, 90, 1e-9);
    EXPECT_EQ(turned.ArtikelNr.Text(), QStringLiteral("B"));
    // Objects read from a script have no parent shape until they are laid.
    EXPECT_EQ(turned.ParentShape, nullptr);
    const auto& k = dynamic_cast<const TGraphPaneel&>(*g->PatternList[1]->GraphObjectsList.at(0));
    k.GetPosition(x, y, w);
    EXPECT_NEAR(x, 12.5, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9); // unreadable: 0
    EXPECT_EQ(k.Typ, ptPaneelFeder);
    // P(0) to P(1) is K's length of 40 and P(0) to P(3) its width of 20.
    EXPECT_NEAR(std::hypot(k.P(1).x - k.P(0).x, k.P(1).y - k.P(0).y), 40, 1e-9);
    EXPECT_NEAR(std::hypot(k.P(3).x - k.P(0).x, k.P(3).y - k.P(0).y), 20, 1e-9);
}

TEST_F(ComplexPatternTest, ModuleTakesTheFollowingSectionsAsElements) {
    auto g = Generator();
    // AnzahlElemente=2 makes the next two sections M's children, so the layer holds only M and K.
    // A child's Layer=7 raises no error, whereas a top-level object outside the layer count does.
    g->SetScript(Script(QStringLiteral("mod"), "[Header]\nAnzahlLayer=1\nAnzahlArtikel=4\n"
                                               "[Artikel1]\nNr=M\nAnzahlElemente=2\nx=100\ny=50\n"
                                               "[Artikel2]\nNr=B\nParent=1\nLayer=7\nx=100\n"
                                               "[Artikel3]\nNr=M2\nParent=1\nx=110\ny=60\n"
                                               "[Artikel4]\nNr=K\nx=-5\n"));
    ASSERT_EQ(g->PatternList.size(), 1u);
    const TGraphicObjectList& objects = g->PatternList[0]->GraphObjectsList;
    ASSERT_EQ(objects.size(), 2u);
    const auto& module = dynamic_cast<const TGraphModule&>(*objects[0]);
    // The module's Origin is taken from the section's x and y.
    EXPECT_EQ(module.Origin, (TElementPoint{100, 50}));
    ASSERT_EQ(module.ChildElements.size(), 2u); // the module script's element is replaced
    EXPECT_EQ(module.ChildElements[0]->ArtikelNr.Text(), QStringLiteral("B"));
    EXPECT_EQ(module.ChildElements[0]->ParentGraphObject, &module);
    const auto& inner = dynamic_cast<const TGraphModule&>(*module.ChildElements[1]);
    EXPECT_EQ(inner.Origin, (TElementPoint{110, 60}));
    EXPECT_EQ(objects[1]->ArtikelNr.Text(), QStringLiteral("K"));
}

TEST_F(ComplexPatternTest, ScriptErrorsLeaveNoLayers) {
    struct TCase {
        const char* Name;
        QByteArray Text;
        QString Message;
    };
    // Every case must leave no layers, keep the identifier in Script() and report ScriptLoaded()
    // as false. A batten is refused like an unknown article, and with five layers declared,
    // Layer=4 fails because only three are kept.
    const TCase cases[] = {
        {"no AnzahlLayer", "[Header]\nAnzahlArtikel=1\n[Artikel1]\nNr=B\n",
         "Script Fehler : AnzahlLayer fehlt"},
        {"unreadable AnzahlLayer", "[Header]\nAnzahlLayer=drei\n",
         "Script Fehler : AnzahlLayer fehlt"},
        {"unknown article",
         "[Header]\nAnzahlLayer=1\nAnzahlArtikel=2\n[Artikel1]\nNr=B\n"
         "[Artikel2]\nNr=XYZ\n",
         "Script Fehler : Artikel 2 nicht im Artikelstamm gefunden."},
        {"a batten", "[Header]\nAnzahlLayer=1\nAnzahlArtikel=1\n[Artikel1]\nNr=L1\n",
         "Script Fehler : Artikel 1 nicht im Artikelstamm gefunden."},
        {"missing section", "[Header]\nAnzahlLayer=1\nAnzahlArtikel=2\n[Artikel1]\nNr=B\n",
         "Script Fehler : Artikel 2 nicht im Artikelstamm gefunden."},
        {"layer 0", "[Header]\nAnzahlLayer=2\nAnzahlArtikel=1\n[Artikel1]\nNr=B\nLayer=0\n",
         "Script Fehler : Artikel 1"},
        {"layer above", "[Header]\nAnzahlLayer=2\nAnzahlArtikel=1\n[Artikel1]\nNr=B\nLayer=3\n",
         "Script Fehler : Artikel 1"},
        {"module in layer 0",
         "[Header]\nAnzahlLayer=1\nAnzahlArtikel=2\n[Artikel1]\nNr=M\nLayer=0\n"
         "AnzahlElemente=1\n[Artikel2]\nNr=B\n",
         "Script Fehler : Artikel 1"},
        {"unknown element",
         "[Header]\nAnzahlLayer=1\nAnzahlArtikel=2\n[Artikel1]\nNr=M\nAnzahlElemente=1\n"
         "[Artikel2]\nNr=XYZ\n",
         "Script Fehler : Artikel 2 nicht im Artikelstamm gefunden."},
        {"layer 4 of 5", "[Header]\nAnzahlLayer=5\nAnzahlArtikel=1\n[Artikel1]\nNr=B\nLayer=4\n",
         "Script Fehler : Artikel 1"},
        // Numbers beyond 10 km: no plan holds such objects.
        {"object far away",
         "[Header]\nAnzahlLayer=1\nAnzahlArtikel=2\n[Artikel1]\nNr=B\n"
         "[Artikel2]\nNr=B\nx=1e308\n",
         "Script Fehler : Artikel 2"},
        {"object turned absurdly",
         "[Header]\nAnzahlLayer=1\nAnzahlArtikel=1\n[Artikel1]\nNr=B\nr=-2e6\n",
         "Script Fehler : Artikel 1"},
        {"layer offset", "[Header]\nAnzahlLayer=1\n[Layer1]\nox=1000000.5\n", kRangeError},
        {"repeat distance", "[Header]\nAnzahlLayer=2\n[Layer2]\ndy=-1e300\n", kRangeError},
        {"batten spacing", "[Header]\nAnzahlLayer=1\nLattenabstand=1e308\n", kRangeError},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto g = Generator();
        const QString id = Script(QStringLiteral("err"), c.Text);
        EXPECT_EQ(ScriptError(*g, id), c.Message);
        EXPECT_TRUE(g->PatternList.empty());
        EXPECT_EQ(g->Script(), id);
        EXPECT_FALSE(g->ScriptLoaded());
    }
    // A script file that does not exist gives the same message as a missing AnzahlLayer.
    auto g = Generator();
    EXPECT_EQ(ScriptError(*g, QStringLiteral("Test\\fehlt")),
              QStringLiteral("Script Fehler : AnzahlLayer fehlt"));
}

TEST_F(ComplexPatternTest, AScriptThatIsNoRegularFileIsRefusedByName) {
    const QString id = QStringLiteral("Test\\sonder");
    const QString folder = Context.Settings.Folders().PatternPath + QStringLiteral("/Test");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/sonder.ini");
    // The helper calls this once per kind of non-regular file with its own text, which must end
    // the message after the fixed part.
    const auto refused = [&](const QString& message) {
        auto g = Generator();
        const QString error = ScriptError(*g, id);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Script "))) << qPrintable(error);
        EXPECT_TRUE(error.endsWith(QStringLiteral(" kann nicht gelesen werden.\r") + message))
            << qPrintable(error);
        EXPECT_TRUE(g->PatternList.empty());
    };
    ExpectRefusedAsPipeAndDevice(path, kOneBoard, refused);
}

// The same identifier is read again after a failure; after a success it is not read again even if
// the file changed; SetScript with an empty string clears the layers, so the next call with that
// identifier reads the file anew.
TEST_F(ComplexPatternTest, SameIdentifierReadsAgainOnlyAfterAFailure) {
    auto g = Generator();
    const QString id = Script(QStringLiteral("s"), "[Header]\nAnzahlArtikel=0\n");
    EXPECT_FALSE(ScriptError(*g, id).isEmpty());
    Script(QStringLiteral("s"), "[Header]\nAnzahlLayer=2\n"); // corrected
    g->SetScript(id);
    EXPECT_EQ(g->PatternList.size(), 2u);
    Script(QStringLiteral("s"), "[Header]\nAnzahlLayer=1\n");
    g->SetScript(id); // read successfully before: not read again
    EXPECT_EQ(g->PatternList.size(), 2u);
    g->SetScript(QString());
    EXPECT_TRUE(g->PatternList.empty());
    g->SetScript(id);
    EXPECT_EQ(g->PatternList.size(), 1u);
}

TEST_F(ComplexPatternTest, UnsafeIdentifiersAreRefused) {
    auto g = Generator();
    // The loaded script shows that a refused identifier leaves the previous script and its single
    // layer in place.
    g->SetScript(Script(QStringLiteral("ok"), "[Header]\nAnzahlLayer=1\n"));
    // A valid identifier is exactly one folder and one file name joined by one backslash. Parent
    // references, absolute paths, '/', a missing part, extra nesting, wildcards and names starting
    // with a dot are all refused.
    for (const char* id :
         {"..\\x", "Test\\..", "Test\\..\\ok", "/etc\\ok", "C:\\ok", "Test/ok", "ok", "\\ok",
          "Test\\", ".Test\\ok", "Test\\a\\b", "Test\\o*k", "Test\\.ok"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(
            ScriptError(*g, QString::fromLatin1(id)),
            QStringLiteral("Script Fehler : ungültiger Name \"%1\"").arg(QString::fromLatin1(id)));
        EXPECT_EQ(g->Script(), QStringLiteral("Test\\ok")); // unchanged
        EXPECT_EQ(g->PatternList.size(), 1u);
    }
    // Spaces, hyphens, parentheses, inner dots and non-ASCII letters are accepted.
    for (const char* id : {"Meine Muster\\Fliese-1_a", "Test\\Rauten (2)", "x\\a.b"})
        EXPECT_TRUE(IsSafeScriptIdentifier(QString::fromLatin1(id))) << id;
    EXPECT_TRUE(IsSafeScriptIdentifier(QStringLiteral("Böden\\Würfel")));
    // The property refuses them with the same message.
    TPropertyList properties = g->Properties();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].Name, QStringLiteral("Script"));
    EXPECT_THROW(properties[0].SetText(QStringLiteral("..\\x")), EPropertyError);
    EXPECT_EQ(properties[0].GetText(), QStringLiteral("Test\\ok"));
}

TEST_F(ComplexPatternTest, FolderAndFileMatchWithoutRegardToCase) {
    const QString id = Script(QStringLiteral("Gross"), kOneBoard);
    auto g = Generator();
    // "TEST\gross" finds Test/Gross.ini, so neither part is matched case-sensitively.
    g->SetScript(QStringLiteral("TEST\\gross"));
    EXPECT_EQ(g->PatternList.size(), 1u);
    EXPECT_FALSE(id.isEmpty());
}

// --- Records and copies -----------------------------------------------------------------------

TEST_F(ComplexPatternTest, RecordEndsWithTheIdentifierAndRereads) {
    const QString id = Script(QStringLiteral("rec"), kOneBoard);
    auto g = Generator();
    g->SetScript(id);
    // The record ends with the identifier as WriteString writes it; reading must use the whole
    // record (AtEnd) and load the script from its file.
    const QByteArray bytes = Written([&](TWriter& w) { g->WriteData(w); });
    const QByteArray tail = Written([&](TWriter& w) { w.WriteString(id); });
    EXPECT_TRUE(bytes.endsWith(tail));

    auto read = [&](const QByteArray& record) {
        QByteArray copy = record;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        TReader reader(buffer);
        auto r = Generator();
        r->ReadData(reader);
        EXPECT_TRUE(reader.AtEnd());
        return r;
    };
    auto back = read(bytes);
    EXPECT_EQ(back->Script(), id);
    EXPECT_EQ(back->PatternList.size(), 1u);

    // Assign reads the file anew.
    Script(QStringLiteral("rec"), "[Header]\nAnzahlLayer=3\n");
    auto copy = Generator();
    copy->Assign(*g);
    EXPECT_EQ(copy->Script(), id);
    EXPECT_EQ(copy->PatternList.size(), 3u);

    // A script gone since the plan was saved: the record reads, the identifier stays, nothing
    // to lay, the user is told.
    ASSERT_TRUE(
        QFile::remove(Context.Settings.Folders().PatternPath + QStringLiteral("/Test/rec.ini")));
    // A missing file does not make reading fail: the record reads, and one message naming the
    // identifier in parentheses is added.
    Messages.clear();
    auto orphan = read(bytes);
    EXPECT_EQ(orphan->Script(), id);
    EXPECT_TRUE(orphan->PatternList.empty());
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "Script Fehler : AnzahlLayer fehlt (Verlegemuster Test\\rec)")});
}

TEST_F(ComplexPatternTest, PlanWithAMissingScriptStillLoads) {
    const QString id = Script(QStringLiteral("plan"), kOneBoard);
    auto plan = PlanWithArea({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    TShape& area = FirstArea(*plan);
    auto g = Generator();
    g->SetScript(id);
    LayArea(*g, area, 0, 1);
    area.SetPatternGenerator(0, std::move(g));
    const QByteArray bytes = PlanBytes(*plan);
    ASSERT_TRUE(
        QFile::remove(Context.Settings.Folders().PatternPath + QStringLiteral("/Test/plan.ini")));
    Messages.clear();
    std::unique_ptr<TPlanDocument> back;
    ASSERT_NO_THROW(back = ReadPlan(bytes));
    TShape& readArea = FirstArea(*back);
    // The laid objects are stored in the plan itself, so layer 0 keeps its one object although the
    // generator loads no layers.
    EXPECT_EQ(readArea.Layer(0).size(), 1u); // the laid objects are the plan's own
    auto* readGen = dynamic_cast<TComplexPatternGen*>(readArea.GetPatternGenerator(0));
    ASSERT_NE(readGen, nullptr);
    EXPECT_EQ(readGen->Script(), id);
    EXPECT_TRUE(readGen->PatternList.empty());
    EXPECT_EQ(Messages.size(), 1);
}

// --- Laying -----------------------------------------------------------------------------------

TEST_F(ComplexPatternTest, WithoutRepeatEachObjectLiesOnceAtTheOrigin) {
    auto g = Generator();
    g->SetScript(Script(QStringLiteral("once"), "[Header]\nAnzahlLayer=1\nAnzahlArtikel=2\n"
                                                "[Layer1]\ndx=0.0\ndy=0.0\n"
                                                "[Artikel1]\nNr=B\nx=0\ny=0\nr=0\n"
                                                "[Artikel2]\nNr=K\nx=10\ny=0\nr=90\n"));
    // Without repeat (dx = dy = 0) both periods are 100.
    EXPECT_EQ(g->PeriodeL(), 100);
    EXPECT_EQ(g->PeriodeS(), 100);
    struct TCase {
        const char* Name;
        double rx, ry;
        double x2, y2, w1, w2; // second object's corner, both angles
    };
    // The origin is the extent's centre truncated: (100, 50) for (0, 0)-(201, 101). Script x
    // runs along e_S, y along e_L; objects turn by the laying angle less 90°.
    const TCase cases[] = {{"laying along +y", 0, 1, 110, 50, 0, 90},
                           {"laying along +x", 1, 0, 100, 40, 270, 0}};
    // Laying along +x gives e_S = (0, -1), so K at script x = 10 lands at y = 50 - 10 = 40 and B
    // turns to 270°; along +y, e_S = (1, 0) puts K at x = 110.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto plan = PlanWithArea({{0, 0}, {201, 0}, {201, 101}, {0, 101}});
        TShape& area = FirstArea(*plan);
        LayArea(*g, area, c.rx, c.ry);
        ASSERT_EQ(area.Layer(0).size(), 2u);
        double x, y, w;
        area.Layer(0)[0]->GetPosition(x, y, w);
        EXPECT_NEAR(x, 100, 1e-9);
        EXPECT_NEAR(y, 50, 1e-9);
        EXPECT_NEAR(std::fmod(w + 360, 360), c.w1, 1e-9);
        area.Layer(0)[1]->GetPosition(x, y, w);
        EXPECT_NEAR(x, c.x2, 1e-9);
        EXPECT_NEAR(y, c.y2, 1e-9);
        EXPECT_NEAR(std::fmod(w + 360, 360), c.w2, 1e-9);
        // Laying sets each object's parent shape to the area.
        EXPECT_EQ(area.Layer(0)[0]->ParentShape, &area);
        EXPECT_EQ(area.LegeVektor().x, 100);
        EXPECT_EQ(area.SymetrieVek().y, 50);
    }
}

TEST_F(ComplexPatternTest, LayersFillTheFollowingAreaLayers) {
    auto g = Generator();
    g->SetScript(Script(QStringLiteral("three"), "[Header]\nAnzahlLayer=3\nAnzahlArtikel=3\n"
                                                 "[Layer1]\ndx=0\ndy=0\n[Layer2]\ndx=0\ndy=0\n"
                                                 "[Layer3]\ndx=0\ndy=0\n"
                                                 "[Artikel1]\nNr=B\nLayer=1\n"
                                                 "[Artikel2]\nNr=K\nLayer=2\n"
                                                 "[Artikel3]\nNr=M\nLayer=3\n"));
    auto plan = PlanWithArea({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    TShape& area = FirstArea(*plan);
    // Script layers go to consecutive area layers starting at the one passed in (here 1). Layer 3
    // is added, the object already in layer 2 is replaced, and layer 0 stays empty.
    area.AddLayer();
    area.AddLayer();
    area.Layer(2).push_back(std::make_unique<TGraphPaneel>()); // replaced
    area.SetVerlegeRichtung(TVektor(0, 0, 0, 1));
    g->AdjustVektors(area);
    g->CreatePattern(area, area.Layer(1));
    ASSERT_EQ(area.LayerCount(), 4);
    EXPECT_TRUE(area.Layer(0).empty());
    ASSERT_EQ(area.Layer(1).size(), 1u);
    EXPECT_EQ(area.Layer(1)[0]->ArtikelNr.Text(), QStringLiteral("B"));
    ASSERT_EQ(area.Layer(2).size(), 1u);
    EXPECT_EQ(area.Layer(2)[0]->ArtikelNr.Text(), QStringLiteral("K"));
    ASSERT_EQ(area.Layer(3).size(), 1u);
    EXPECT_EQ(area.Layer(3)[0]->ArtikelNr.Text(), QStringLiteral("M"));
    EXPECT_EQ(area.Layer(3)[0]->ParentShape, &area);
}

TEST_F(ComplexPatternTest, LayingAnAreaAddsTheLayersItNeeds) {
    auto g = Generator();
    g->SetScript(Script(QStringLiteral("lay"), "[Header]\nAnzahlLayer=3\nAnzahlArtikel=3\n"
                                               "[Layer1]\ndx=100\ndy=10\n"
                                               "[Layer2]\ndx=0\ndy=0\n[Layer3]\ndx=0\ndy=0\n"
                                               "[Artikel1]\nNr=B\n"
                                               "[Artikel2]\nNr=K\nLayer=2\n"
                                               "[Artikel3]\nNr=K\nLayer=3\n"));
    auto plan = PlanWithArea({{0, 0}, {300, 0}, {300, 100}, {0, 100}});
    TShape& area = FirstArea(*plan);
    area.SetVerlegeRichtung(TVektor(0, 0, 0, 1));
    area.SetPatternGenerator(0, std::move(g));
    // The area starts with a single layer and grows to three for the script's layers; only layer 0
    // gets a generator.
    const TLayerLaying laid = LayShapeLayer(area, 0, TLayingTrigger::User);
    EXPECT_TRUE(laid.Laid);
    ASSERT_EQ(area.LayerCount(), 3);
    // Corners 150 + 100·a and 50 + 10·b whose boards meet (0, 0)-(300, 100): 4 x 12.
    EXPECT_EQ(laid.Generated, 48);
    EXPECT_EQ(laid.Kept, static_cast<int>(area.Layer(0).size()));
    EXPECT_EQ(area.Layer(1).size(), 1u);
    EXPECT_EQ(area.Layer(2).size(), 1u);
    EXPECT_EQ(area.GetPatternGenerator(1), nullptr);
    EXPECT_EQ(area.GetPatternGenerator(2), nullptr);
}

// Laying copies the board article into the area's generator and refreshes it from the
// catalogue; the script's batten spacing and article must survive both.
TEST_F(ComplexPatternTest, LayingKeepsTheScriptsBattenSettings) {
    // The catalogue board is given spacing 60 and batten L2, different from the script's 33,5 and
    // L1, so the checks show that the script's values win.
    TPaneele& board = *dynamic_cast<TPaneele*>(Context.FindProduct(QStringLiteral("B")));
    board.Lattenabstand = 60;
    board.LattenNr.SetText(QStringLiteral("L2"));
    Catalogue.CurrentPaneel().Assign(board);
    TComplexPatternGen pattern(&Context);
    pattern.SetScript(Script(QStringLiteral("battens"),
                             "[Header]\nAnzahlLayer=1\nAnzahlArtikel=1\nLattenabstand=33,5\n"
                             "LattenArtNr=L1\n[Layer1]\ndx=100\ndy=10\n[Artikel1]\nNr=B\n"));
    // The pattern lives on the stack, so it must outlive both laying passes that read it through
    // CurrentPattern.
    Context.Laying.CurrentPattern = &pattern;
    auto plan = PlanWithArea({{0, 0}, {300, 0}, {300, 100}, {0, 100}});
    TShape& area = FirstArea(*plan);
    area.SetVerlegeRichtung(TVektor(0, 0, 0, 1));
    for (int pass = 0; pass < 2; ++pass) { // a new generator, then the kept one refreshed
        NeuVerlegenAll(Context, *plan, 0, TLayingTrigger::User);
        const TPatternGenerator* laid = PatternGenerator(area, 0);
        ASSERT_NE(laid, nullptr);
        EXPECT_EQ(laid->Product->ArtikelNr.Text(), QStringLiteral("B"));
        EXPECT_DOUBLE_EQ(laid->Product->Lattenabstand, 33.5);
        EXPECT_EQ(laid->Product->LattenNr.Text(), QStringLiteral("L1"));
        EXPECT_FALSE(area.Layer(0).empty());
    }
}

TEST_F(ComplexPatternTest, OnlyTilesMeetingTheAreaArePlaced) {
    auto g = Generator();
    // One board of 100 x 10 repeated every 150 cm along e_S and 40 cm along e_L.
    g->SetScript(Script(QStringLiteral("tiles"), "[Header]\nAnzahlLayer=1\nAnzahlArtikel=1\n"
                                                 "[Layer1]\ndx=150\ndy=40\nox=5\n"
                                                 "[Artikel1]\nNr=B\n"));
    auto plan = PlanWithArea({{0, 0}, {600, 0}, {600, 200}, {0, 200}});
    TShape& area = FirstArea(*plan);
    LayArea(*g, area, 0, 1); // e_S = (1, 0), e_L = (0, 1), O = (300, 100)
    // Along x corners 305 + 150·a with [x, x + 100] meeting [0, 600]: a = -2..1 (4);
    // along y 100 + 40·b with [y, y + 10] meeting [0, 200]: b = -2..2 (5).
    ASSERT_EQ(area.Layer(0).size(), 20u);
    for (const auto& object : area.Layer(0)) {
        double x1, y1, x2, y2;
        object->GetExtent(x1, y1, x2, y2);
        EXPECT_TRUE(x1 <= 600 && x2 >= 0 && y1 <= 200 && y2 >= 0);
        // Each corner lies on the repeat grid: x1 differs from 305 by a multiple of 150 and y1
        // from 100 by a multiple of 40.
        EXPECT_NEAR(std::remainder(x1 - 305, 150), 0, 1e-9);
        EXPECT_NEAR(std::remainder(y1 - 100, 40), 0, 1e-9);
    }
}

TEST_F(ComplexPatternTest, TooManyObjectsEmptyTheArea) {
    auto g = Generator();
    // Repeating every 5.5 on 2000 x 2000 gives about 364 × 364 positions per article, roughly
    // 265,000 objects for two articles, which the generator refuses.
    g->SetScript(Script(QStringLiteral("dense"), "[Header]\nAnzahlLayer=1\nAnzahlArtikel=2\n"
                                                 "[Layer1]\ndx=5.5\ndy=5.5\n"
                                                 "[Artikel1]\nNr=B\n[Artikel2]\nNr=K\n"));
    auto plan = PlanWithArea({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}});
    TShape& area = FirstArea(*plan);
    area.AddLayer();
    // Objects put into layers 0 and 1 beforehand show that the refusal empties the area's layers
    // instead of leaving old objects.
    area.Layer(0).push_back(std::make_unique<TGraphPaneel>());
    area.Layer(1).push_back(std::make_unique<TGraphPaneel>());
    try {
        LayArea(*g, area, 0, 1);
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.Message(), kRangeError);
    }
    EXPECT_TRUE(area.Layer(0).empty());
    EXPECT_TRUE(area.Layer(1).empty());

    // The same pattern on a small area places only the tiles that meet it.
    auto small = PlanWithArea({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    TShape& smallArea = FirstArea(*small);
    // At 100 x 50 only about 19 × 10 positions per article meet the area, so laying succeeds.
    LayArea(*g, smallArea, 0, 1);
    EXPECT_GT(smallArea.Layer(0).size(), 0u);
    EXPECT_LT(smallArea.Layer(0).size(), 2000u);
}

} // namespace
