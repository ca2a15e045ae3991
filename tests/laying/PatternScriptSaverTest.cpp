/*
 * Checks how an area's objects are saved as a pattern script. It covers the exact text for one
 * board, the counts and sections for several layers, the limit of three layers, the batten keys,
 * the listing of catalogues and scripts in the pattern folder, and byte-level file writing. A
 * round trip also reads a saved script back with TComplexPatternGen and lays it again. The fixture
 * sets up a temporary data folder with two boards and a script-drawn module in the catalogue.
 * Board and Module place objects the way the editor does, and Header supplies a fixed name, info
 * and date so the output can be compared line by line.
 */
#include "LayingTestSupport.h"
#include "PatternCoverage.h"

#include "catalogue/Module.h"
#include "geometry/Vektors.h"
#include "laying/ComplexPattern.h"
#include "laying/PatternScriptSaver.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

// A laying context on a temporary data folder with boards B (10 x 100), K (20 x 40) and the
// module M drawn by a script with one element.
class PatternScriptSaverTest : public TLayingTest {
protected:
    // As a member, the folder lives for the whole test and is removed with the fixture.
    QTemporaryDir fData;

    void SetUp() override {
        ASSERT_TRUE(fData.isValid());
        Context.Settings.SetDataFolder(fData.path());
        // No sample data: copying it in would cost every test most of its time.
        Context.Settings.SetShippedData(fData.filePath(QStringLiteral("keine")));
        // WorkOutFolders runs after both folder settings and before Folders() is read below, so
        // ElementPath and PatternPath lie inside the temporary folder.
        Context.Settings.WorkOutFolders();
        AddBoard(QStringLiteral("B"), ptPaneel, 10, 100);
        // K is the article the module script names in its single element line.
        AddBoard(QStringLiteral("K"), ptPaneelFeder, 20, 40);
        auto module = std::make_unique<TModul>();
        module->ArtikelNr.SetText(QStringLiteral("M"));
        module->ImageFileName.SetText(QStringLiteral("m.mod"));
        Catalogue.Group(0)->Products.Add(std::move(module));
        // The file name matches the module's ImageFileName "m.mod" inside the element folder.
        QFile script(Context.Settings.Folders().ElementPath + QStringLiteral("/m.mod"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The QFile closes when SetUp returns, so the script is complete on disk before any test
        // body runs.
        script.write("[Elements]\nEL: K; 5; 5; 0; 0; 0\n[CONTOUR]\nRE: 0; 0; 30; 30\n");
    }

    QString Patterns() const { return Context.Settings.Folders().PatternPath; }

    // A board of the catalogue article at (x, y) turned by r degrees, as the editor places it.
    std::unique_ptr<TGraphicObject> Board(TShape& area, const QString& number, double x, double y,
                                          double r) {
        // The article must be in the catalogue, because a is dereferenced without a check.
        const TProduct* a = Catalogue.FindProduct(number);
        // The board starts at the origin with its length VLaenge along x and its width VBreite
        // along y, so after the move and the turn about (x, y) its corner sits at (x, y).
        auto board = std::make_unique<TGraphPaneel>(&area, nullptr, number, a->Typ,
                                                    TVektor(0, 0, a->VLaenge, 0),
                                                    TVektor(0, 0, 0, a->VBreite), QString(), 0);
        board->Move(x, y);
        board->Rotate(TROTMatrix::FromAngle(r, x, y));
        return board;
    }

    std::unique_ptr<TGraphicObject> Module(TShape& area, double x, double y, double r) {
        auto module = std::make_unique<TGraphModule>(&area, nullptr, QStringLiteral("M"));
        // The product is assigned before the parent shape is set and before the module is moved
        // and turned.
        module->AssignProduct(*Catalogue.FindProduct(QStringLiteral("M")), Context.ArticleSource());
        module->SetParentShape(&area);
        module->Move(x, y);
        module->Rotate(TROTMatrix::FromAngle(r, x, y));
        return module;
    }

    static TPatternScriptHeader Header(const QString& name = QStringLiteral("Test")) {
        TPatternScriptHeader header;
        header.Name = name;
        header.Info = QStringLiteral("Beschreibung des Musters");
        // The fixed date keeps the header comment line the same on every run.
        header.Date = QDate(2026, 3, 4);
        return header;
    }
};

// The rectangle has one corner at the origin and spans w by h.
std::unique_ptr<TPlanDocument> Rectangle(double w, double h) {
    return PlanWithArea({{0, 0}, {w, 0}, {w, h}, {0, h}});
}

// --- Lines ------------------------------------------------------------------------------------

TEST_F(PatternScriptSaverTest, LinesOfOneBoard) {
    // The single board is the object nearest the extent's centre, so it becomes the origin and its
    // entry reads x=0, y=0, r=0.
    auto plan = Rectangle(200, 100);
    TShape& area = FirstArea(*plan);
    area.Layer(0).push_back(Board(area, QStringLiteral("B"), 90, 40, 0));
    TPatternScriptHeader header = Header();
    header.Autor = QStringLiteral("anna");
    const TPatternScript script = PatternScriptLines(area, header);
    // Each separator line is ';' followed by 65 hyphens.
    const QString hyphens = QStringLiteral(";") + QString(65, QLatin1Char('-'));
    const QStringList expected = {
        hyphens,
        QStringLiteral("; Tarv - maschinell erstelltes Musterscript.  04.03.2026"),
        hyphens,
        QString(),
        QStringLiteral("[Header]"),
        QStringLiteral("Name=Test"),
        QStringLiteral("AnzahlLayer=1"),
        QStringLiteral("AnzahlArtikel=1"),
        QStringLiteral("Verlattung=KEINE"),
        QString(),
        QStringLiteral("Info=Beschreibung des Musters"),
        QStringLiteral("Autor=anna"),
        QString(),
        QString(),
        QString(),
        hyphens,
        QStringLiteral("; Artikel der Ebene 1"),
        QStringLiteral("; dx, dy bestimmt den Abstand, in dem das Muster wiederholt wird."),
        QStringLiteral("; ox, oy bestimmt den Offset dieses Layers zum Ursprung."),
        hyphens,
        QString(),
        QStringLiteral("[Layer1]"),
        QStringLiteral("dx=0.0"),
        QStringLiteral("dy=0.0"),
        QString(),
        QStringLiteral("ox=0.0"),
        QStringLiteral("oy=0.0"),
        QString(),
        QString(),
        QStringLiteral("[Artikel1]"),
        QStringLiteral("Nr=B"),
        QStringLiteral("Layer=1"),
        QStringLiteral("x=0.000"),
        QStringLiteral("y=0.000"),
        QStringLiteral("r=0.000"),
    };
    // The comparison covers the whole list, blank lines and their order included.
    EXPECT_EQ(script.Lines, expected);
    // Nothing was dropped, so no warning is set.
    EXPECT_TRUE(script.Warning.isEmpty());
}

TEST_F(PatternScriptSaverTest, CountsAndSectionsOfTwoLayers) {
    auto plan = Rectangle(600, 100);
    TShape& area = FirstArea(*plan);
    // Area gets a second layer, and each layer gets five boards.
    area.AddLayer();
    for (int layer = 0; layer < 2; ++layer)
        for (int i = 0; i < 5; ++i)
            area.Layer(layer).push_back(
                Board(area, QStringLiteral("B"), 100.0 * i, 10.0 * layer, 0));
    // A name containing the key must not be taken for the count line.
    const TPatternScript script = PatternScriptLines(area, Header(QStringLiteral("AnzahlArtikel")));
    EXPECT_EQ(script.LayersWritten, 2);
    // Entries counts one section for each board across both layers.
    EXPECT_EQ(script.Entries, 10);
    EXPECT_TRUE(script.Lines.contains(QStringLiteral("Name=AnzahlArtikel")));
    EXPECT_TRUE(script.Lines.contains(QStringLiteral("AnzahlLayer=2")));
    EXPECT_TRUE(script.Lines.contains(QStringLiteral("AnzahlArtikel=10")));
    EXPECT_TRUE(script.Lines.contains(QStringLiteral("[Layer2]")));
    EXPECT_FALSE(script.Lines.contains(QStringLiteral("[Layer3]")));
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(script.Lines.contains(QStringLiteral("[Artikel%1]").arg(k))) << k;
    EXPECT_FALSE(script.Lines.contains(QStringLiteral("[Artikel11]")));
    // Five board sections name layer 2, so each board's section records the layer it came from.
    EXPECT_EQ(script.Lines.count(QStringLiteral("Layer=2")), 5);
}

TEST_F(PatternScriptSaverTest, AtMostThreeLayersAreWritten) {
    auto plan = Rectangle(200, 100);
    TShape& area = FirstArea(*plan);
    // Four added layers give five in all, each with one board.
    for (int i = 1; i < 5; ++i)
        area.AddLayer();
    for (int layer = 0; layer < 5; ++layer)
        area.Layer(layer).push_back(Board(area, QStringLiteral("B"), 10, 10.0 * layer, 0));
    const TPatternScript script = PatternScriptLines(area, Header());
    // Only the first three layers are written, with one entry each, and the warning reports what
    // was left out.
    EXPECT_EQ(script.LayersWritten, 3);
    EXPECT_EQ(script.Entries, 3);
    EXPECT_FALSE(script.Warning.isEmpty());
    EXPECT_TRUE(script.Lines.contains(QStringLiteral("AnzahlLayer=3")));
    EXPECT_FALSE(script.Lines.contains(QStringLiteral("Layer=4")));
}

TEST_F(PatternScriptSaverTest, BattenKeysOnlyWithASubstructure) {
    auto plan = Rectangle(200, 100);
    TShape& area = FirstArea(*plan);
    const TPatternScript without = PatternScriptLines(area, Header());
    EXPECT_TRUE(without.Lines.contains(QStringLiteral("Verlattung=KEINE")));
    for (const QString& line : without.Lines) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("Lattenabstand"))) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QStringLiteral("LattenArtNr"))) << line.toStdString();
    }
    TPatternScriptHeader header = Header();
    // Layout 1 writes "LÄNGS", followed at once by the spacing with two decimals (62.5 becomes
    // 62.50) and then the batten article.
    header.Battens = TPatternScriptBattens{1, 62.5, QStringLiteral("L7")};
    const QStringList lines = PatternScriptLines(area, header).Lines;
    const qsizetype at = lines.indexOf(QStringLiteral("Verlattung=LÄNGS"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at + 1, 2), (QStringList{QStringLiteral("Lattenabstand=62.50"),
                                                 QStringLiteral("LattenArtNr=L7")}));

    // Layouts 3 and 8 have no name of their own and fall back to "KEINE", as 0 does.
    const std::pair<std::int32_t, const char*> names[] = {
        {0, "KEINE"}, {1, "LÄNGS"},     {2, "LÄNGSSTIRN"}, {3, "KEINE"},
        {4, "QUER"},  {5, "QUERSTIRN"}, {8, "KEINE"}};
    for (const auto& [layout, name] : names)
        EXPECT_EQ(VerlattungName(layout), QString::fromUtf8(name)) << layout;
}

// --- Folders and files ------------------------------------------------------------------------

TEST_F(PatternScriptSaverTest, CataloguesAndScripts) {
    QDir patterns(Patterns());
    for (const char* folder : {"Fliesen", "Dielen", ".versteckt", "alt.bak"})
        ASSERT_TRUE(patterns.mkpath(QString::fromLatin1(folder)));
    for (const char* file :
         {"Fliesen/Raute.ini", "Fliesen/Quadrat.INI", "Fliesen/notiz.txt", "Dielen/Schiff.ini",
          ".versteckt/x.ini", "alt.bak/y.ini", "lose.ini"}) {
        QFile f(patterns.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Only the visible folders "Dielen" and "Fliesen" are listed, sorted; ".versteckt", "alt.bak"
    // and the loose top-level file are left out.
    EXPECT_EQ(PatternCatalogues(Patterns()),
              (QStringList{QStringLiteral("Dielen"), QStringLiteral("Fliesen")}));
    // Scripts come back as catalogue, a backslash and the name without its extension, sorted.
    // ".INI" counts as a script, and "notiz.txt" and the files in the excluded folders do not.
    EXPECT_EQ(PatternScripts(Patterns()),
              (QStringList{QStringLiteral("Dielen\\Schiff"), QStringLiteral("Fliesen\\Quadrat"),
                           QStringLiteral("Fliesen\\Raute")}));
    // A pattern folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(PatternCatalogues(fData.filePath(QStringLiteral("fehlt"))).isEmpty());

    // The path is catalogue/name.ini. A ".." catalogue or a name with '/' gives an empty path
    // instead.
    EXPECT_EQ(PatternScriptFile(Patterns(), QStringLiteral("Dielen"), QStringLiteral("Neu")),
              patterns.filePath(QStringLiteral("Dielen/Neu.ini")));
    EXPECT_TRUE(PatternScriptFile(Patterns(), QStringLiteral(".."), QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(
        PatternScriptFile(Patterns(), QStringLiteral("Dielen"), QStringLiteral("a/b")).isEmpty());
}

TEST_F(PatternScriptSaverTest, WritingReplacesTheFileWhole) {
    const QString path = QDir(Patterns()).filePath(QStringLiteral("m.ini"));
    // Scripts are 8-bit text: "Ä" is the one byte 0xC4.
    ASSERT_TRUE(
        WritePatternScript(path, {QStringLiteral("[Header]"), QStringLiteral("Verlattung=LÄNGS")}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every line, the last included, ends in CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("[Header]\r\nVerlattung=L\xC4NGS\r\n"));
    file.close();
    // The shorter second write leaves only its own line, so the old content is not kept past it.
    ASSERT_TRUE(WritePatternScript(path, {QStringLiteral("[Header]")}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Header]\r\n"));
    QString error;
    // The parent folder does not exist, so writing fails and sets the error text.
    EXPECT_FALSE(WritePatternScript(fData.filePath(QStringLiteral("fehlt/x.ini")),
                                    {QStringLiteral("x")}, &error));
    EXPECT_FALSE(error.isEmpty());
}

// --- Round trip -------------------------------------------------------------------------------

struct TPlaced {
    QString Nr;
    // x and y are relative to the chosen origin; w is the angle brought into [0, 360), so -90
    // becomes 270.
    double x, y, w;
};

// Article, position relative to (ox, oy) and angle of every top-level object, sorted.
std::vector<TPlaced> Placed(const TGraphicObjectList& layer, double ox, double oy) {
    std::vector<TPlaced> placed;
    for (const auto& object : layer) {
        double x, y, w;
        object->GetPosition(x, y, w);
        // fmod(w + 360, 360) maps angles from -360 up into [0, 360).
        placed.push_back({object->ArtikelNr.Text(), x - ox, y - oy, std::fmod(w + 360, 360)});
    }
    std::sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) {
        // Sorting by position and then article makes the comparison independent of the order in
        // which objects were added.
        return std::tie(a.x, a.y, a.Nr) < std::tie(b.x, b.y, b.Nr);
    });
    return placed;
}

TEST_F(PatternScriptSaverTest, SavedAreaLaysTheSameObjects) {
    auto plan = Rectangle(300, 200);
    TShape& area = FirstArea(*plan);
    area.Layer(0).push_back(Board(area, QStringLiteral("B"), 140, 90, 0));
    area.Layer(0).push_back(Board(area, QStringLiteral("K"), 190.5, 60.25, 90));
    area.Layer(0).push_back(Module(area, 120, 130, 45));
    const TPatternScript script = PatternScriptLines(area, Header(QStringLiteral("Rund")));
    ASSERT_EQ(script.Entries, 4); // the module's element has its own section

    // The origin is the object nearest the extent's centre (150, 100): the board at (140, 90).
    const std::vector<TPlaced> original = Placed(area.Layer(0), 140, 90);

    QDir(Patterns()).mkpath(QStringLiteral("Eigene"));
    const QString file =
        PatternScriptFile(Patterns(), QStringLiteral("Eigene"), QStringLiteral("Rund"));
    // A copy of the lines is kept so that dx can be edited for the second lay.
    QStringList lines = script.Lines;
    ASSERT_TRUE(WritePatternScript(file, lines));

    TComplexPatternGen g(&Context);
    // The script is named as PatternScripts lists it: catalogue, backslash, name.
    g.SetScript(QStringLiteral("Eigene\\Rund"));
    ASSERT_EQ(g.PatternList.size(), 1u);
    // The three top-level objects are the two boards and the module; the module's element is a
    // child, not a fourth object.
    ASSERT_EQ(g.PatternList[0]->GraphObjectsList.size(), 3u);
    // The module is third, in the order the objects were added to the layer.
    const auto& module = dynamic_cast<const TGraphModule&>(*g.PatternList[0]->GraphObjectsList[2]);
    ASSERT_EQ(module.ChildElements.size(), 1u);
    EXPECT_EQ(module.ChildElements[0]->ArtikelNr.Text(), QStringLiteral("K"));

    // Laid along +y the script's frame is the plan's: the objects come back around the new
    // area's origin (its truncated centre).
    auto target = Rectangle(401, 301);
    TShape& laid = FirstArea(*target);
    // The direction (0,0) to (0,1) points along +y.
    laid.SetVerlegeRichtung(TVektor(0, 0, 0, 1));
    // AdjustVektors runs for the target area before CreatePattern.
    g.AdjustVektors(laid);
    g.CreatePattern(laid, laid.Layer(0));
    // For the 401 by 301 area the centre is (200.5, 150.5), which truncates to (200, 150).
    const std::vector<TPlaced> again = Placed(laid.Layer(0), 200, 150);
    ASSERT_EQ(again.size(), original.size());
    for (size_t i = 0; i < again.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i].Nr, original[i].Nr);
        EXPECT_NEAR(again[i].x, original[i].x, 1e-3);
        EXPECT_NEAR(again[i].y, original[i].y, 1e-3);
        EXPECT_NEAR(again[i].w, original[i].w, 1e-3);
    }

    // With a repeat distance entered, the same objects recur every 100 cm along x.
    lines.replace(lines.indexOf(QStringLiteral("dx=0.0")), QStringLiteral("dx=100.0"));
    ASSERT_TRUE(WritePatternScript(file, lines));
    TComplexPatternGen repeated(&Context);
    repeated.SetScript(QStringLiteral("Eigene\\Rund"));
    repeated.AdjustVektors(laid);
    repeated.CreatePattern(laid, laid.Layer(0));
    const std::vector<TPlaced> tiles = Placed(laid.Layer(0), 200, 150);
    // More than three copies must appear, so the repeat has filled the area beyond the shifts
    // checked below.
    EXPECT_GT(tiles.size(), 3 * original.size());
    EXPECT_EQ(tiles.size() % original.size(), 0u);
    for (const TPlaced& p : original)
        for (const double shift : {-100.0, 0.0, 100.0}) {
            const bool found = std::any_of(tiles.begin(), tiles.end(), [&](const TPlaced& t) {
                return t.Nr == p.Nr && std::abs(t.x - p.x - shift) < 1e-3 &&
                       std::abs(t.y - p.y) < 1e-3 && std::abs(t.w - p.w) < 1e-3;
            });
            EXPECT_TRUE(found) << p.Nr.toStdString() << " shifted by " << shift;
        }
}

} // namespace
