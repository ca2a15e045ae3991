// The pattern scripts shipped in data/patterns: every file found there must look like a script
// the program saved, read on the shipped catalogue, and lay areas the way its author meant:
// the boards of all its layers side by side, covering the area once, modules apart and with the
// elements their module scripts give them.

#include "PatternCoverage.h"

#include "catalogue/CatalogueFiles.h"
#include "catalogue/CatalogueReporter.h"
#include "catalogue/Products.h"
#include "geometry/Vektors.h"
#include "laying/ComplexPattern.h"
#include "laying/LayingContext.h"
#include "laying/ShapeLaying.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/AppSettings.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>

namespace {

struct TShippedScript {
    QString Id;   // "<folder>\<name>"
    QString Path; // the file in the source tree
};

void PrintTo(const TShippedScript& Script, std::ostream* Out) {
    *Out << Script.Id.toStdString();
}

std::vector<TShippedScript> ShippedScripts() {
    std::vector<TShippedScript> scripts;
    const QString shipped = FindShippedData();
    if (shipped.isEmpty()) return scripts;
    const QDir patterns(shipped + QStringLiteral("/patterns"));
    for (const QString& folder :
         patterns.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(patterns.filePath(folder));
        for (const QFileInfo& file :
             dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
            scripts.push_back(
                {folder + QLatin1Char('\\') + file.completeBaseName(), file.filePath()});
    }
    return scripts;
}

QByteArray FileBytes(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One data folder with the shipped data copied in as on a first start, and its catalogue, for
// all scripts: the scripts are read from the copy, as the program reads them.
class ShippedPatternTest : public ::testing::TestWithParam<TShippedScript> {
protected:
    static void SetUpTestSuite() {
        fData = new QTemporaryDir;
        ASSERT_TRUE(fData->isValid());
        fRecorded = new TRecordingMessages;
        fContext = new TLayingContext(fRecorded);
        fContext->Settings.SetDataFolder(fData->path());
        fContext->Settings.WorkOutFolders();
        TStderrReporter reporter(TErrorAnswer::Abort);
        LoadProducts(fContext->Catalogue, fContext->Settings.Folders().ProductPath, reporter);
    }
    static void TearDownTestSuite() {
        delete fContext;
        delete fRecorded;
        delete fData;
        fContext = nullptr;
        fRecorded = nullptr;
        fData = nullptr;
    }
    void SetUp() override { fRecorded->Messages.clear(); }

    std::unique_ptr<TComplexPatternGen> ReadScript() const {
        auto g = std::make_unique<TComplexPatternGen>(fContext);
        try {
            g->SetScript(GetParam().Id);
        } catch (const EScriptError& e) {
            ADD_FAILURE() << qPrintable(e.Message());
        }
        return g;
    }

    static QTemporaryDir* fData;
    static TRecordingMessages* fRecorded;
    static TLayingContext* fContext;
};

QTemporaryDir* ShippedPatternTest::fData = nullptr;
TRecordingMessages* ShippedPatternTest::fRecorded = nullptr;
TLayingContext* ShippedPatternTest::fContext = nullptr;

// --- The file -------------------------------------------------------------------------------

TEST_P(ShippedPatternTest, FileLooksLikeASavedScript) {
    const QByteArray bytes = FileBytes(GetParam().Path);
    ASSERT_FALSE(bytes.isEmpty());

    // Windows-1252: no byte the code page leaves undefined, and no UTF-8 sequence (a lead
    // byte followed by a continuation byte), which an editor saving UTF-8 would leave.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        EXPECT_TRUE(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            << "undefined byte at " << i;
        if (b >= 0xC2 && b <= 0xF4 && i + 1 < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            EXPECT_FALSE(next >= 0x80 && next <= 0xBF) << "UTF-8 sequence at " << i;
        }
    }
    // CR LF after every line, the last one included.
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF alone at " << i;
        }
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR alone at " << i;
        }
    }

    const QString text = FromCp1252(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QString hyphens = QLatin1Char(';') + QString(65, QLatin1Char('-'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0].toStdString(), hyphens.toStdString());
    const QString saved = QStringLiteral("; Tarv - maschinell erstelltes Musterscript.  ");
    EXPECT_TRUE(lines[1].startsWith(saved)) << qPrintable(lines[1]);
    EXPECT_TRUE(
        QDate::fromString(lines[1].mid(saved.size()), QStringLiteral("dd.MM.yyyy")).isValid())
        << qPrintable(lines[1]);
    EXPECT_EQ(lines[2].toStdString(), hyphens.toStdString());
    EXPECT_TRUE(lines[3].isEmpty());

    // Sections as the program writes them: the header, then per layer its section followed by
    // the entries of its objects, numbered on from the layer before.
    const TIniFile ini = TIniFile::FromText(text);
    const QString header = QStringLiteral("Header");
    const std::int64_t layers = ini.ReadInteger(header, QStringLiteral("AnzahlLayer"), -1);
    const std::int64_t articles = ini.ReadInteger(header, QStringLiteral("AnzahlArtikel"), -1);
    ASSERT_GE(layers, 1);
    ASSERT_LE(layers, TComplexPatternGen::kMaxPatternLayers);
    ASSERT_GE(articles, 1);
    QStringList sections;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1Char('['))) sections << line;
    ASSERT_FALSE(sections.isEmpty());
    EXPECT_EQ(sections.takeFirst().toStdString(), "[Header]");
    std::int64_t layer = 0, entry = 0;
    for (const QString& section : sections) {
        if (section == QStringLiteral("[Layer%1]").arg(layer + 1)) {
            ++layer;
            for (const char* key : {"dx", "dy", "ox", "oy"})
                EXPECT_TRUE(ini.ValueExists(section.mid(1, section.size() - 2), QLatin1String(key)))
                    << qPrintable(section) << " " << key;
            continue;
        }
        ASSERT_EQ(section.toStdString(), QStringLiteral("[Artikel%1]").arg(++entry).toStdString());
        ASSERT_GE(layer, 1) << qPrintable(section);
        // Elements name their module instead of a layer.
        const QString name = section.mid(1, section.size() - 2);
        if (!ini.ValueExists(name, QStringLiteral("Parent"))) {
            EXPECT_EQ(ini.ReadInteger(name, QStringLiteral("Layer"), 0), layer)
                << qPrintable(section);
        }
    }
    EXPECT_EQ(layer, layers);
    EXPECT_EQ(entry, articles);

    // Numbers are written with the decimal point, as the program writes them.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    static const QStringList kNumberKeys{QStringLiteral("dx"), QStringLiteral("dy"),
                                         QStringLiteral("ox"), QStringLiteral("oy"),
                                         QStringLiteral("x"),  QStringLiteral("y"),
                                         QStringLiteral("r"),  QStringLiteral("Lattenabstand")};
    for (const QString& line : lines) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        if (kNumberKeys.contains(key)) {
            EXPECT_TRUE(number.match(line.section(QLatin1Char('='), 1)).hasMatch())
                << qPrintable(line);
        }
    }

    const QString name = GetParam().Id.section(QLatin1Char('\\'), 1);
    EXPECT_EQ(ini.ReadString(header, QStringLiteral("Name"), QString()).toStdString(),
              name.toStdString());
    const QString info = ini.ReadString(header, QStringLiteral("Info"), QString());
    EXPECT_FALSE(info.isEmpty());
    EXPECT_LE(info.size(), 80) << qPrintable(info); // the save dialog's limit
    const QString verlattung = ini.ReadString(header, QStringLiteral("Verlattung"), QString());
    const QStringList layouts{QStringLiteral("KEINE"), QStringLiteral("LÄNGS"),
                              QStringLiteral("LÄNGSSTIRN"), QStringLiteral("QUER"),
                              QStringLiteral("QUERSTIRN")};
    EXPECT_TRUE(layouts.contains(verlattung)) << qPrintable(verlattung);
    EXPECT_GT(ini.ReadFloat(header, QStringLiteral("Lattenabstand"), 0), 0);
    const TProduct* batten =
        fContext->FindProduct(ini.ReadString(header, QStringLiteral("LattenArtNr"), QString()));
    ASSERT_NE(batten, nullptr);
    EXPECT_EQ(batten->Typ, ptLatte);
}

// --- Reading --------------------------------------------------------------------------------

TEST_P(ShippedPatternTest, ReadsOnTheShippedCatalogue) {
    std::unique_ptr<TComplexPatternGen> g = ReadScript();
    ASSERT_TRUE(g->ScriptLoaded());
    EXPECT_TRUE(fRecorded->Messages.isEmpty()) << qPrintable(fRecorded->Messages.join('\n'));
    const TIniFile ini = TIniFile::FromText(FromCp1252(FileBytes(GetParam().Path)));
    ASSERT_EQ(static_cast<std::int64_t>(g->PatternList.size()),
              ini.ReadInteger(QStringLiteral("Header"), QStringLiteral("AnzahlLayer"), -1));
    for (size_t v = 0; v < g->PatternList.size(); ++v) {
        SCOPED_TRACE(v + 1);
        const TPatternLayer& layer = *g->PatternList[v];
        EXPECT_FALSE(layer.GraphObjectsList.empty());
        // A distance of 5 or less means no repetition: a shipped script either repeats by a
        // real distance or not at all.
        for (const double d : {layer.MusterDx, layer.MusterDy})
            EXPECT_TRUE(d == 0 || d > 5) << d;
    }
}

// A saved module carries the elements its module script gave it; the shipped scripts must
// place them where the module script would, or planters lose their plants.
TEST_P(ShippedPatternTest, ModulesCarryTheElementsOfTheirScripts) {
    std::unique_ptr<TComplexPatternGen> g = ReadScript();
    for (const auto& layer : g->PatternList)
        for (const auto& object : layer->GraphObjectsList) {
            const auto* module = dynamic_cast<const TGraphModule*>(object.get());
            if (module == nullptr) continue;
            SCOPED_TRACE(qPrintable(module->ArtikelNr.Text()));
            const TProduct* article = fContext->FindProduct(module->ArtikelNr.Text());
            ASSERT_NE(article, nullptr);
            TGraphModule fresh(nullptr, nullptr, article->ArtikelNr.Text());
            fresh.AssignProduct(*article, fContext->ArticleSource());
            double x = 0, y = 0, w = 0;
            module->GetPosition(x, y, w);
            fresh.Move(x, y);
            fresh.Rotate(TROTMatrix::FromAngle(w, x, y));
            ASSERT_EQ(module->ChildElements.size(), fresh.ChildElements.size());
            for (size_t e = 0; e < fresh.ChildElements.size(); ++e) {
                const TGraphicObject& got = *module->ChildElements[e];
                const TGraphicObject& want = *fresh.ChildElements[e];
                EXPECT_EQ(got.ArtikelNr.Text().toStdString(), want.ArtikelNr.Text().toStdString());
                double gx, gy, gw, wx, wy, ww;
                got.GetPosition(gx, gy, gw);
                want.GetPosition(wx, wy, ww);
                EXPECT_NEAR(gx, wx, 1e-3) << "element " << e;
                EXPECT_NEAR(gy, wy, 1e-3) << "element " << e;
                EXPECT_NEAR(std::remainder(gw - ww, 360), 0, 1e-3) << "element " << e;
            }
        }
}

// --- Laying ---------------------------------------------------------------------------------

struct TLayCase {
    const char* Name;
    TRing Outline;
    Tgpc_vertex Start; // where the laying direction starts
    double Angle;      // direction of e_L, degrees from +x
    bool Large;        // large enough for objects of every layer
};

// Clones of the objects of the area's layers that are boards (or, with Modules, modules).
TGraphicObjectList Objects(const TShape& Area, bool Modules) {
    TGraphicObjectList all;
    for (int i = 0; i < Area.LayerCount(); ++i)
        for (const auto& object : Area.Layer(i)) {
            const bool isModule = dynamic_cast<const TGraphModule*>(object.get()) != nullptr;
            const bool isBoard = dynamic_cast<const TGraphPaneel*>(object.get()) != nullptr;
            if (Modules ? isModule : isBoard) all.push_back(object->Clone());
        }
    return all;
}

TEST_P(ShippedPatternTest, LaysAreasWithoutGapsOrOverlaps) {
    const TRing rectangle{{0, 0}, {500, 0}, {500, 400}, {0, 400}};
    const TRing oblique{{0, 0}, {500, 0}, {500, 250}, {350, 400}, {0, 400}};
    // Small areas get few repetitions: objects placed far from the script origin show there.
    const TLayCase cases[] = {
        {"rectangle, rows along the first edge", rectangle, {0, 0}, 90, true},
        {"oblique edge, rows along the first edge", oblique, {250, 0}, 90, true},
        {"oblique edge, rows along the oblique edge", oblique, {425, 325}, 225, true},
        {"rectangle, turned by 30 degrees", rectangle, {250, 200}, 120, true},
        {"small landing", {{0, 0}, {120, 0}, {120, 90}, {0, 90}}, {60, 0}, 90, false},
    };
    std::unique_ptr<TComplexPatternGen> script = ReadScript();
    ASSERT_TRUE(script->ScriptLoaded());
    const size_t layers = script->PatternList.size();
    for (const TLayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto plan = PlanWithArea(c.Outline);
        TShape& area = FirstArea(*plan);
        const double a = c.Angle * std::numbers::pi / 180;
        area.SetVerlegeRichtung(
            TVektor(c.Start.x, c.Start.y, c.Start.x + std::cos(a), c.Start.y + std::sin(a)));
        auto g = std::make_unique<TComplexPatternGen>(fContext);
        g->Assign(*script);
        area.SetPatternGenerator(0, std::move(g));
        const TLayerLaying laid = LayShapeLayer(area, 0, TLayingTrigger::User);
        ASSERT_TRUE(laid.Laid);
        EXPECT_TRUE(laid.Problem.isEmpty()) << qPrintable(laid.Problem);
        EXPECT_TRUE(fRecorded->Messages.isEmpty()) << qPrintable(fRecorded->Messages.join('\n'));
        ASSERT_EQ(area.LayerCount(), static_cast<int>(layers));
        // Modules stand metres apart; a small area may hold none of them.
        for (size_t v = 0; v < layers && c.Large; ++v)
            EXPECT_FALSE(area.Layer(static_cast<int>(v)).empty()) << "layer " << v + 1;

        const TGraphicObjectList boards = Objects(area, false);
        if (!boards.empty()) {
            const TCoverage coverage = CheckCoverage(area, boards, 3);
            EXPECT_GT(coverage.Samples, 600);
            EXPECT_EQ(coverage.Uncovered, 0);
            EXPECT_EQ(coverage.Multiple, 0);
            EXPECT_EQ(coverage.OverlapPairs, 0);
        }
        // Modules stand apart. Their boxes are exact only while the pattern is not turned.
        const TGraphicObjectList modules = Objects(area, true);
        if (std::fmod(c.Angle, 90) != 0) continue;
        for (size_t i = 0; i < modules.size(); ++i)
            for (size_t j = i + 1; j < modules.size(); ++j) {
                double a1, b1, a2, b2, c1, d1, c2, d2;
                modules[i]->GetExtent(a1, b1, a2, b2);
                modules[j]->GetExtent(c1, d1, c2, d2);
                const double w = std::min(a2, c2) - std::max(a1, c1);
                const double h = std::min(b2, d2) - std::max(b1, d1);
                EXPECT_FALSE(w > 1e-3 && h > 1e-3) << "modules " << i << " and " << j;
            }
    }
}

std::string ScriptTestName(const ::testing::TestParamInfo<TShippedScript>& Info) {
    QString name = Info.param.Id;
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedPatternTest, ::testing::ValuesIn(ShippedScripts()),
                         ScriptTestName);

// The catalogue new users get: enough scripts to choose from, under names every platform
// stores alike.
TEST(ShippedPatternCatalogue, HoldsScriptsInSeveralFolders) {
    const std::vector<TShippedScript> scripts = ShippedScripts();
    EXPECT_GE(scripts.size(), 8u);
    QSet<QString> folders;
    for (const TShippedScript& s : scripts) {
        SCOPED_TRACE(qPrintable(s.Id));
        EXPECT_TRUE(IsSafeScriptIdentifier(s.Id));
        static const QRegularExpression ascii(QStringLiteral("^[A-Za-z0-9_-]+\\\\[A-Za-z0-9_-]+$"));
        EXPECT_TRUE(ascii.match(s.Id).hasMatch());
        folders.insert(s.Id.section(QLatin1Char('\\'), 0, 0));
    }
    EXPECT_GE(folders.size(), 3);
}

} // namespace
