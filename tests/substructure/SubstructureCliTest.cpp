// The substructure parts of tarv-cli: options, the prototype set-up after laying and the JSON.

#include "cli/SubstructureCli.h"

#include "catalogue/Paneele.h"
#include "model/PlanDocument.h"
#include "substructure/StandardLayouts.h"
#include "substructure/UKPrev.h"

#include "SubstructureTestSupport.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the substructure side of tarv-cli: reading the substructure options out of a command
// line, applying a chosen layout to the plan's areas on top of the board's defaults, refusing bad
// options without side effects, and writing battens, joints, generators and the layout list as
// JSON or text. The fixture holds a plan with one 300 by 200 area, a board and a temporary folder
// for the UKprev.bin path that ApplySubstructureOptions may write. Context, used throughout, holds
// the prototypes that the apply step changes and that the list output reads.
class SubstructureCli : public TSubstructureTest {
protected:
    TPlanDocument Plan;
    // Its spacing of 45, set in SetUp, is the one a layout takes when no --set-uk setting gives
    // one.
    TPaneele Board;
    QTemporaryDir Dir;

    // The base set-up runs first. Exactly one area is then appended, which Area() and Areas() rely
    // on.
    void SetUp() override {
        TSubstructureTest::SetUp();
        Plan.AppendShape(MakeArea(Rect(0, 0, 300, 200)));
        Board.Lattenabstand = 45;
        Board.LattenNr.SetText(QStringLiteral("vom Brett"));
    }
    // Dereferences the first shape unchecked, so it is valid only after SetUp has appended it.
    TShape& Area() { return *Plan.Shapes()[0]; }
    std::vector<TShape*> Areas() { return {&Area()}; }
    // A path inside the per-test temporary folder, so nothing written there outlives the test. The
    // file exists only once something writes it.
    QString UKPrev() const { return Dir.filePath(QStringLiteral("UKprev.bin")); }
};

// The substructure options read from a command line that has others, as "lay" has.
bool ParseOptions(const QStringList& args, QCommandLineParser& parser,
                  TSubstructureCliOptions& options, QString& error) {
    // The json option is one of the other options of lay, so the tests show that the substructure
    // options live beside it in one parser.
    parser.addOption(QCommandLineOption(QStringLiteral("json")));
    AddSubstructureOptions(parser);
    // QCommandLineParser::parse treats the first element as the program name, so one is put before
    // the arguments.
    if (!parser.parse(QStringList{QStringLiteral("tarv-cli")} + args)) {
        error = parser.errorText();
        return false;
    }
    // Parsing alone catches a value option given no value. ReadSubstructureOptions then turns the
    // values into options and can still fail, for example on a layout that is not a number.
    return ReadSubstructureOptions(parser, options, error);
}

TEST_F(SubstructureCli, OptionsAreTakenOutOfTheArguments) {
    // Options are mixed with a positional plan file and the json flag. --set-uk may repeat, and
    // its values keep their order and exact text, decimal comma in 45,5 included.
    const QStringList args = {
        "plan.pln",   "--substructure", "9",  "--json",   "--set-uk",
        "A_Rand=nur", "--batten",       "L1", "--set-uk", "A_MaxLattenAbstand=45,5"};
    TSubstructureCliOptions options;
    QString error;
    QCommandLineParser parser;
    ASSERT_TRUE(ParseOptions(args, parser, options, error)) << error.toStdString();
    EXPECT_EQ(parser.positionalArguments(), (QStringList{"plan.pln"}));
    EXPECT_TRUE(parser.isSet(QStringLiteral("json")));
    // Any is set because at least one substructure option was given. The bare plan.pln case at the
    // end leaves it false.
    EXPECT_TRUE(options.Any);
    EXPECT_EQ(options.LayoutID, 9);
    EXPECT_EQ(options.BattenNr, QStringLiteral("L1"));
    EXPECT_EQ(options.Settings, (QStringList{"A_Rand=nur", "A_MaxLattenAbstand=45,5"}));

    // Each line must fail: a layout option with no value, a layout that is not a number, a setting
    // without '=', and a batten option with no value. Every failure must also leave an error text.
    for (const QStringList& bad :
         {QStringList{"--substructure"}, QStringList{"--substructure", "x"},
          QStringList{"--set-uk", "A_Rand"}, QStringList{"--batten"}}) {
        // A fresh parser for each case, because ParseOptions adds its options to whatever parser
        // it is given.
        TSubstructureCliOptions o;
        QCommandLineParser p;
        error.clear();
        EXPECT_FALSE(ParseOptions(bad, p, o, error)) << bad.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    TSubstructureCliOptions o;
    QCommandLineParser p;
    EXPECT_TRUE(ParseOptions({"plan.pln"}, p, o, error));
    EXPECT_FALSE(o.Any);
}

// Layout 9 with rim 'nur' and batten L1. The spacing stays the board's 45, the batten article
// comes from --batten rather than the board's own text, and the expected segments are at the two
// positions 3 and 197.
TEST_F(SubstructureCli, ChosenLayoutWithSettingsAfterTheBoardsDefaults) {
    TSubstructureCliOptions options;
    options.Any = true;
    options.LayoutID = 9;
    options.BattenNr = QStringLiteral("L1");
    options.Settings = {QStringLiteral("A_Rand=nur")};
    QString error;
    ASSERT_TRUE(ApplySubstructureOptions(Context, Plan, Areas(), options, Board, UKPrev(), error))
        << error.toStdString();
    // A dynamic_cast to a reference throws std::bad_cast if the area got another class, so a wrong
    // layout fails the test here.
    const auto& g =
        dynamic_cast<const TLattenGeneratorLaengsStirnNurOhneRand&>(*LattenGeneratorOf(Area()));
    EXPECT_EQ(g.fRand, 1);
    EXPECT_EQ(g.fMaxLattenAbstand, 45); // the board's
    EXPECT_EQ(Area().VerlattungColl()[0].ArtikelNr, QStringLiteral("L1"));
    ExpectSameSegments(Area().VerlattungColl()[0].Vektoren, Horizontal({3, 197}, 3, 297));
    // The prototype changed: the settings file has it.
    TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
    ASSERT_TRUE(ReadUKPrevFile(UKPrev(), read));
    EXPECT_EQ(dynamic_cast<const TLattenGeneratorLaengsStirnNurOhneRand&>(*read[9]).fRand, 1);

    // Settings override the board's spacing.
    options.Settings = {QStringLiteral("A_Rand=0"), QStringLiteral("A_MaxLattenAbstand=60")};
    // An empty UKprev path this time; only the area is checked afterwards.
    ASSERT_TRUE(ApplySubstructureOptions(Context, Plan, Areas(), options, Board, QString(), error));
    EXPECT_EQ(LattenGeneratorOf(Area())->fMaxLattenAbstand, 60);
    // With no rim and spacing 60, three battens sit at 51.45, 100 and 148.55. That is 48.55 apart,
    // so under the 60 limit.
    ExpectSameSegments(Area().VerlattungColl()[0].Vektoren,
                       Horizontal({51.45, 100, 148.55}, 3, 297));
}

// In every refused case the reason must be named in German, the area's 'alt' batten must stay its
// only one, the prototype must keep its default spacing, and no UKprev.bin may be written.
TEST_F(SubstructureCli, RefusedOptionsChangeNothing) {
    // A marker batten: any change to the area's battens would replace it or add to it.
    Area().AddVerlattung(QStringLiteral("alt"), {TVektor(0, 0, 5, 5)});
    // Layout 12 lies past the last layout, 11. Layouts 10 and 2 break their own spacing ranges, 10
    // to 150 and 1 to 200. Layout 2 has no A_Rand, and 2 is no valid rim value.
    const struct {
        std::int32_t layout;
        QString setting;
        QString message;
    } cases[] = {
        {12, QString(), QStringLiteral("Unbekannte Unterkonstruktion 12")},
        {10, QStringLiteral("C_MaxLattenAbstandSpecial=160"),
         QStringLiteral("Der maximale Lattenabstand muß zwischen 10 cm und 150 cm liegen")},
        {2, QStringLiteral("A_MaxLattenAbstand=250"),
         QStringLiteral("Der maximale Lattenabstand muß zwischen 1 cm und 200 cm liegen")},
        {2, QStringLiteral("A_Rand=1"),
         QStringLiteral("Die Unterkonstruktion \"Längs durch Stirnseiten\" hat keine "
                        "Eigenschaft \"A_Rand\"")},
        {9, QStringLiteral("A_Rand=2"), QStringLiteral("Ungültiger Wert \"2\" für A_Rand.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        TSubstructureCliOptions options;
        options.Any = true;
        options.LayoutID = c.layout;
        if (!c.setting.isEmpty()) options.Settings = {c.setting};
        QString error;
        EXPECT_FALSE(
            ApplySubstructureOptions(Context, Plan, Areas(), options, Board, UKPrev(), error));
        EXPECT_EQ(error, c.message);
        ASSERT_EQ(Area().VerlattungColl().size(), 1u);
        EXPECT_EQ(Area().VerlattungColl()[0].ArtikelNr, QStringLiteral("alt"));
        // The guard skips layouts without a prototype, such as the unknown 12.
        if (Context.LattenPrototype(c.layout)) {
            EXPECT_EQ(Context.LattenPrototype(c.layout)->fMaxLattenAbstand,
                      Context.LattenPrototype(c.layout)->DefaultMaxLattenAbstand());
        }
    }
    // Checked after all cases: not even a case with a valid layout may have written the settings
    // file.
    EXPECT_FALSE(QFile::exists(UKPrev()));
}

// Battens as a loaded plan holds them, with LaengeVerlattung still 0. The JSON's 294, which is 297
// minus 3 of the one L1 segment, shows that the length is summed from the segments when the JSON
// is built.
TEST_F(SubstructureCli, BattensAndGeneratorAsJson) {
    Area().SetLattenGenerator(std::make_unique<TLattenGeneratorLaengsStirnNurOhneRand>());
    LattenGeneratorOf(Area())->LattenArtNr.SetText(QStringLiteral("L1"));
    // As a loaded plan has them: battens, but no length summed.
    Area().AddVerlattung(QStringLiteral("L1"), {TVektor(3, 3, 297, 3)});
    // An article with no segments still appears, with an empty Latten list.
    Area().AddVerlattung(QStringLiteral("L2"), {});
    TVektor joint(100, 3, 101, 3); // along +x
    // This flag value must come out unchanged as the last number of the joint's entry; 196609 is
    // the same value in decimal.
    joint.Flags = 0x30001;
    Area().AddUKVerbinderPoint(QStringLiteral("V1"), joint);
    ASSERT_EQ(Area().LaengeVerlattung(), 0);
    const QJsonObject json = ShapeSubstructureJson(Area());
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);
    // QJsonObject keeps its keys sorted, which fixes the key order in this expected text. Integral
    // doubles such as 294 are written without a decimal part.
    EXPECT_EQ(text.toStdString(),
              R"({"LaengeVerlattung":294,"LattenGenerator":{"BitMapIndex":9,)"
              R"("ClassName":"TLattenGeneratorLaengsStirnNurOhneRand","LattenArtNr":"L1",)"
              R"("Name":"Längs durch Stirnseiten nur/ohne Rand","Properties":)"
              R"({"A_MaxLattenAbstand":150,"A_Rand":"ohne"}},"UKVerbinderColl":)"
              R"([{"ArtikelNr":"V1","Verbinder":[[100,3,1,0,196609]]}],"VerlattungColl":)"
              R"([{"ArtikelNr":"L1","Latten":[[3,3,294,0]]},{"ArtikelNr":"L2","Latten":[]}]})");
    // Without a generator the key is present but null, not missing; a missing key would read as
    // undefined, not null.
    Area().SetLattenGenerator(nullptr);
    EXPECT_TRUE(ShapeSubstructureJson(Area())["LattenGenerator"].isNull());
}

// Layouts 0 to 11 appear in order. Layout 9 publishes a spacing (1 to 200, default 150) and a rim
// choice with two values. The text form prints each layout's number and name, and each property
// with its kind, choices, default and current value.
TEST_F(SubstructureCli, LayoutListShowsEveryLayoutWithItsProperties) {
    const QJsonArray list = LattenGeneratorListJson(Context.LattenGeneratorList);
    std::vector<int> ids;
    for (const QJsonValue& v : list)
        ids.push_back(v["ID"].toInt());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const QJsonArray properties = list[9]["Properties"].toArray();
    ASSERT_EQ(properties.size(), 2);
    EXPECT_EQ(properties[0]["Name"].toString(), QStringLiteral("A_MaxLattenAbstand"));
    EXPECT_EQ(properties[0]["Min"].toDouble(), 1);
    EXPECT_EQ(properties[0]["Max"].toDouble(), 200);
    EXPECT_EQ(properties[0]["Default"].toDouble(), 150);
    EXPECT_EQ(properties[1]["Values"].toArray().size(), 2);
    QString text;
    QTextStream out(&text);
    // The same list as text. The stream is flushed before text is read, because QTextStream
    // buffers.
    PrintLattenGeneratorList(out, Context.LattenGeneratorList);
    out.flush();
    EXPECT_TRUE(text.contains(QStringLiteral(" 9  Längs durch Stirnseiten nur/ohne Rand")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("A_Rand  Auswahl  ohne/nur  Vorgabe ohne  Wert ohne")));
    // The rail layouts' article numbers are texts.
    EXPECT_TRUE(text.contains(QStringLiteral("11  Alurail Alu-UK neu, 80er Höhe")));
    EXPECT_TRUE(text.contains(QStringLiteral("K_QuerriegelNr  Text  Artikelnummer")));
    // Layout 10 has ten properties. Its crossbar number is a text property with an empty value
    // rather than a number.
    const QJsonArray rails = list[10]["Properties"].toArray();
    ASSERT_EQ(rails.size(), 10);
    EXPECT_EQ(rails[9]["Name"].toString(), QStringLiteral("K_QuerriegelNr"));
    EXPECT_EQ(rails[9]["Value"].toString(), QString());
}

} // namespace
