// The plan's substructure command with its legend boxes, the defaults it copies from, and the
// substructure step of laying.

#include "substructure/NeuVerlatten.h"

#include "catalogue/Paneele.h"
#include "laying/Patterns.h"
#include "laying/PlanLaying.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/PlanHost.h"
#include "platform/AppSettings.h"
#include "platform/SettingsStore.h"
#include "substructure/StandardLayouts.h"
#include "substructure/SubstructureDefaults.h"

#include "SubstructureTestSupport.h"
#include "support/FixedBoardsGen.h"
#include "support/StreamBytes.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Battens of two articles, as the rail layouts make them.
class TTwoArticles : public TLattenGenerator {
public:
    // Each entry becomes its own batten group, in this order, so the default two articles give an
    // area two groups, which is what makes a legend.
    QStringList Articles = {QStringLiteral("L1"), QStringLiteral("L2")};
    // Returns a TTwoArticles, not the base type, so a generator copied through CreateNew and
    // Assign keeps this class and its Articles list.
    std::unique_ptr<TLattenGeneratorBase> CreateNew() const override {
        return std::make_unique<TTwoArticles>();
    }
    // Base settings are always copied; the article list is copied only when the source is a
    // TTwoArticles as well, so any other source leaves Articles as it is.
    void Assign(const TLattenGeneratorBase& Source) override {
        TLattenGenerator::Assign(Source);
        if (const auto* s = dynamic_cast<const TTwoArticles*>(&Source)) Articles = s->Articles;
    }
    // Ignores the outline: one horizontal batten from x 10 to x 100 per article, 10 apart, so the
    // default two articles lie at y 10 and y 20.
    void CreateVerlattung(TShape& Shape) override {
        double y = 10;
        for (const QString& a : Articles) {
            Shape.AddVerlattung(a, {TVektor(10, y, 100, y)});
            y += 10;
        }
    }
};

// Stores each status call as "panel:text", so a test can compare both the order and the content of
// the plan's status messages.
class TRecordingHost : public IPlanHost {
public:
    QStringList Status;
    void StatusText(int Panel, const QString& Text) override {
        Status << QStringLiteral("%1:%2").arg(Panel).arg(Text);
    }
};

class NeuVerlattenTest : public TSubstructureTest {
protected:
    // Host is declared before Plan, so it already exists when Plan is constructed with its
    // address.
    TRecordingHost Host;
    TPlanDocument Plan{&Host};

    // Shapes() holds owning pointers, so the returned reference points at the shape object itself
    // and not at a slot of the list.
    TShape& AddArea(const TOutline& outline) {
        Plan.AppendShape(MakeArea(outline));
        return *Plan.Shapes().back();
    }
    // Raw pointers to every shape of the plan, in plan order, which is the form NeuVerlatten
    // takes.
    std::vector<TShape*> All() {
        std::vector<TShape*> shapes;
        for (const auto& s : Plan.Shapes())
            shapes.push_back(s.get());
        return shapes;
    }
    // Only the boxes carrying the legend tag are returned, so a user's own text box in TextListUK
    // is not counted.
    std::vector<const TGraphText*> Legends() const {
        std::vector<const TGraphText*> boxes;
        for (const auto& o : Plan.TextListUK)
            if (o->Tag == TGraphText::kSubstructureLegendTag)
                boxes.push_back(dynamic_cast<const TGraphText*>(o.get()));
        return boxes;
    }
};

// Checks that an area with no generator of its own gets a new generator object of the default
// prototype's class and spacing, with batten article DefaultUKArtikel ("L-DEF") rather than the
// prototype's own "vom Muster", while an area that has its own generator keeps its class and
// article.
TEST_F(NeuVerlattenTest, AreasWithoutGeneratorCopyTheDefault) {
    TLattenGenerator* prototype = Context.LattenPrototype(3);
    prototype->fMaxLattenAbstand = 45;
    prototype->LattenArtNr.SetText(QStringLiteral("vom Muster"));
    Defaults.DefaultLattenGenerator = prototype;
    Defaults.DefaultUKArtikel = QStringLiteral("L-DEF");
    TShape& fresh = AddArea(Rect(0, 0, 300, 200));
    TShape& own = AddArea(Rect(400, 0, 700, 200));
    own.SetLattenGenerator(std::make_unique<TLattenGeneratorQuer>());
    LattenGeneratorOf(own)->LattenArtNr.SetText(QStringLiteral("EIGEN"));
    NeuVerlatten(Context, Plan, All());

    ASSERT_NE(fresh.LattenGenerator(), nullptr);
    // A different pointer: the area gets a copy, not the prototype itself.
    EXPECT_NE(fresh.LattenGenerator(), prototype);
    EXPECT_EQ(LattenGeneratorOf(fresh)->ClassName(), prototype->ClassName());
    EXPECT_EQ(LattenGeneratorOf(fresh)->fMaxLattenAbstand, 45);
    ASSERT_EQ(fresh.VerlattungColl().size(), 1u);
    EXPECT_EQ(fresh.VerlattungColl()[0].ArtikelNr, QStringLiteral("L-DEF"));
    EXPECT_FALSE(fresh.VerlattungColl()[0].Vektoren.empty());
    EXPECT_EQ(LattenGeneratorOf(own)->ClassName(), QStringLiteral("TLattenGeneratorQuer"));
    EXPECT_EQ(own.VerlattungColl()[0].ArtikelNr, QStringLiteral("EIGEN"));
    EXPECT_GT(own.LaengeVerlattung(), 0);
    EXPECT_TRUE(Plan.Modified);
    // Panel 0 first shows " Verlatten..." and is then cleared with an empty text, and the format
    // puts these after the colon.
    EXPECT_EQ(Host.Status, (QStringList{QStringLiteral("0: Verlatten..."), QStringLiteral("0:")}));
    // The prototype stays with the program, untouched.
    EXPECT_EQ(prototype->LattenArtNr.Text(), QStringLiteral("vom Muster"));
}

// With no default generator, an area without a generator gets none, and its earlier batten "alt"
// is removed rather than kept.
TEST_F(NeuVerlattenTest, WithoutADefaultAreasStayWithoutSubstructure) {
    Defaults.DefaultLattenGenerator = nullptr;
    TShape& area = AddArea(Rect(0, 0, 300, 200));
    area.AddVerlattung(QStringLiteral("alt"), {TVektor(0, 0, 5, 5)});
    NeuVerlatten(Context, Plan, All());
    EXPECT_EQ(area.LattenGenerator(), nullptr);
    EXPECT_TRUE(area.VerlattungColl().empty());
}

// A board the clipper refuses stops the area's substructure: none rather than half a one, and
// the user hears of it; the other areas are battened.
TEST_F(NeuVerlattenTest, RefusedClipLeavesTheAreaWithoutBattensAndIsReported) {
    TShape& broken = AddArea(Rect(0, 0, 300, 200));
    AddBoard(broken, 100, 50, 1e17, 0, 0, 10); // its joint lies inside, its far end out of range
    broken.SetLattenGenerator(NewLayout(2));
    TShape& fine = AddArea(Rect(400, 0, 700, 200));
    fine.SetLattenGenerator(NewLayout(2));
    // A single run over both areas: the refused clip in the first area must not keep the second
    // from being battened.
    NeuVerlatten(Context, Plan, All());
    EXPECT_TRUE(broken.VerlattungColl().empty());
    EXPECT_EQ(broken.LaengeVerlattung(), 0);
    EXPECT_FALSE(fine.VerlattungColl().empty());
    // Exactly one message, and it counts areas from 1, so the first area is "Verlegefläche 1".
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(
        QStringLiteral("Verlegefläche 1: keine Unterkonstruktion möglich (Polygonverschneidung")));
}

TEST_F(NeuVerlattenTest, LegendForAreasWithSeveralArticlesReplacedOnRegeneration) {
    // The catalogue descriptions are what the legend lines show after each article number.
    AddArticle(ptLatte, QStringLiteral("L1"), QStringLiteral("Latte 40x60"));
    AddArticle(ptLatte, QStringLiteral("L2"), QStringLiteral("Latte 30x50"));
    TShape& two = AddArea(Rect(0, 0, 300, 200));
    two.SetLattenGenerator(std::make_unique<TTwoArticles>());
    TShape& one = AddArea(Rect(0, 300, 100, 400));
    one.SetLattenGenerator(std::make_unique<TLattenGeneratorLaengs>());
    // A text box without the legend tag stands for a user's note and must survive every
    // regeneration.
    auto note = std::make_unique<TGraphText>();
    note->Text = QStringLiteral("Notiz");
    Plan.TextListUK.push_back(std::move(note));

    NeuVerlatten(Context, Plan, All());
    ASSERT_EQ(Legends().size(), 1u);
    const TGraphText& legend = *Legends()[0];
    // A header line, then one line per batten group: the group's line style, two spaces, the
    // article, two spaces, the catalogue description. Group 0 is drawn "____" and group 1 "- . -
    // .".
    EXPECT_EQ(legend.Text, QStringLiteral("UK Artikel: \r\n"
                                          "____  L1  Latte 40x60\r\n"
                                          "- . - .  L2  Latte 30x50\r\n"));
    // The legend belongs to no article, type or area.
    EXPECT_TRUE(legend.ArtikelNr.IsEmpty());
    EXPECT_EQ(legend.Typ, 0);
    EXPECT_EQ(legend.ParentShape, nullptr);
    // (0, 0)-(350, 100) moved by the area's greatest x and y plus 20.
    EXPECT_EQ(legend.Polygon.contour[0].vertex,
              (std::vector<Tgpc_vertex>{{320, 220}, {670, 220}, {670, 320}, {320, 320}}));
    // The user's note plus exactly one legend.
    EXPECT_EQ(Plan.TextListUK.size(), 2u);

    // Again: still one legend, not two.
    NeuVerlatten(Context, Plan, All());
    EXPECT_EQ(Legends().size(), 1u);
    // One article: the legend goes, the user's box stays.
    two.SetLattenGenerator(std::make_unique<TLattenGeneratorLaengs>());
    // Both areas now have a single article each, so no area needs a legend.
    NeuVerlatten(Context, Plan, All());
    EXPECT_TRUE(Legends().empty());
    ASSERT_EQ(Plan.TextListUK.size(), 1u);
    EXPECT_EQ(dynamic_cast<const TGraphText&>(*Plan.TextListUK[0]).Text, QStringLiteral("Notiz"));
}

// The style follows the group's position, not the number of lines written. Traced: groups 0 to 4
// get "____", "- . - ." (skipped line), ". . . .", "- - - -", then "____" again, so the styles
// repeat after four.
TEST_F(NeuVerlattenTest, LegendLinesKeepTheStyleOfTheirGroup) {
    AddArticle(ptLatte, QStringLiteral("L1"), QStringLiteral("Eins"));
    AddArticle(ptLatte, QStringLiteral("L3"), QStringLiteral("Drei"));
    AddArticle(ptLatte, QStringLiteral("L4"), QStringLiteral("Vier"));
    AddArticle(ptLatte, QStringLiteral("L5"), QStringLiteral("Fünf"));
    // The second article is not in the catalogue: no line, but its style is used up.
    const std::vector<TVektorGruppe> groups = {{QStringLiteral("L1"), {}},
                                               {QStringLiteral("fehlt"), {}},
                                               {QStringLiteral("L3"), {}},
                                               {QStringLiteral("L4"), {}},
                                               {QStringLiteral("L5"), {}}};
    EXPECT_EQ(SubstructureLegendText(Catalogue, groups), QStringLiteral("UK Artikel: \r\n"
                                                                        "____  L1  Eins\r\n"
                                                                        ". . . .  L3  Drei\r\n"
                                                                        "- - - -  L4  Vier\r\n"
                                                                        "____  L5  Fünf\r\n"));
}

// --- Text boxes -------------------------------------------------------------------------------

TEST_F(NeuVerlattenTest, TextBoxRecord) {
    // SetBox(1, 2, 3, 4) gives the corners (1, 2), (3, 2), (3, 4), (1, 4), and these are the eight
    // doubles expected in that order.
    TGraphText box;
    box.Typ = 3;
    box.SetBox(1, 2, 3, 4);
    box.Text = QStringLiteral("UK");
    box.Font = {QStringLiteral("Courier"), RGBColor(1, 2, 3), -13};
    box.FontHeight = 20;
    const QByteArray expected = Written([](TWriter& w) {
        w.WriteString(QStringLiteral("TE"));
        w.WriteInteger(2);
        w.WriteString(QString());
        w.WriteInteger(3);
        w.WriteString(QString());
        w.WriteInteger(static_cast<std::int32_t>(TGraphText::kDefaultColor));
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteInteger(1);
        w.WriteInteger(3);
        for (double v : {1, 2, 3, 2, 3, 4, 1, 4})
            w.WriteRawDouble(v);
        w.WriteString(QStringLiteral("UK"));
        w.WriteString(QStringLiteral("Courier"));
        w.WriteInteger(static_cast<std::int32_t>(RGBColor(1, 2, 3)));
        w.WriteInteger(-13);
        w.WriteInteger(20);
    });
    // The box's WriteData must give these bytes exactly, byte for byte.
    EXPECT_EQ(Written([&](TWriter& w) { box.WriteData(w); }), expected);

    QByteArray data = expected;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    // Reading goes through the class registry by the stored name "TE", as when a plan file is
    // loaded.
    const TGraphicObjectFactory factory = FindGraphicObjectClass(QStringLiteral("TE"));
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<TGraphicObject> read = factory();
    read->ReadData(reader);
    // Every byte was consumed, so reading and writing agree on the record's length.
    EXPECT_TRUE(reader.AtEnd());
    const auto& back = dynamic_cast<const TGraphText&>(*read);
    EXPECT_EQ(back.Polygon.contour[0].vertex, box.Polygon.contour[0].vertex);
    EXPECT_EQ(back.Text, box.Text);
    EXPECT_EQ(back.Font.Name, QStringLiteral("Courier"));
    EXPECT_EQ(back.Font.Color, RGBColor(1, 2, 3));
    EXPECT_EQ(back.Font.Height, -13);
    EXPECT_EQ(back.FontHeight, 20);
    EXPECT_EQ(back.Typ, 3);
    // The text box class must also be found under its layer-object name.
    EXPECT_NE(FindLayerObjectClass(QStringLiteral("TGraphText")), nullptr);
}

// Reads a record whose text part stops after the type value, and checks that everything else is
// left at its default.
TEST_F(NeuVerlattenTest, TextBoxRecordOfAnotherVersionEndsAfterItsType) {
    const QByteArray bytes = Written([](TWriter& w) {
        w.WriteString(QStringLiteral("TE"));
        w.WriteInteger(1);
        w.WriteString(QStringLiteral("A1"));
        w.WriteInteger(0);
        w.WriteString(QString());
        w.WriteInteger(0);
        w.WriteInteger(0); // text version 0
        w.WriteInteger(5);
    });
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    TGraphText box;
    box.ReadData(reader);
    // The reader stops at the type, so a record this short must still be read to its end.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(box.Typ, 5);
    EXPECT_EQ(box.ArtikelNr.Text(), QStringLiteral("A1"));
    // Fields missing from the record keep their defaults: the text "Text" and a box whose third
    // corner is (120, 40).
    EXPECT_EQ(box.Text, QStringLiteral("Text"));
    EXPECT_EQ(box.P(2).x, 120);
    EXPECT_EQ(box.P(2).y, 40);
}

// Writes a plan with a legend and reads it back into a new document.
TEST_F(NeuVerlattenTest, LegendTravelsInThePlanFile) {
    AddArticle(ptLatte, QStringLiteral("L1"), QStringLiteral("Latte"));
    AddArticle(ptLatte, QStringLiteral("L2"), QStringLiteral("Latte"));
    TShape& two = AddArea(Rect(0, 0, 300, 200));
    two.SetLattenGenerator(std::make_unique<TTwoArticles>());
    Plan.UpdateShapes();
    NeuVerlatten(Context, Plan, All());
    const QByteArray bytes = Written([&](TWriter& w) { Plan.WriteData(w); });
    TPlanDocument back;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    back.ReadData(reader, Context.PlanReadDefaults());
    // The legend is the only text box after the round trip, with the same text.
    ASSERT_EQ(back.TextListUK.size(), 1u);
    const auto& legend = dynamic_cast<const TGraphText&>(*back.TextListUK[0]);
    EXPECT_EQ(legend.Text, Legends()[0]->Text);
    // The corner is kept: the area's greatest x of 300 plus 20.
    EXPECT_EQ(legend.P(0).x, 320);
    // Both batten groups of the area come back, in their original order.
    ASSERT_EQ(back.Shapes()[0]->VerlattungColl().size(), 2u);
    EXPECT_EQ(back.Shapes()[0]->VerlattungColl()[1].ArtikelNr, QStringLiteral("L2"));
}

// --- Defaults ---------------------------------------------------------------------------------

TEST_F(NeuVerlattenTest, StartUpDefaultsFromTheSettings) {
    // Each case writes its own settings file (s0.ini, s1.ini, ...), so a value stored for one case
    // cannot be read in the next.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPaneele board;
    board.Lattenabstand = 45;
    board.LattenNr.SetText(QStringLiteral("vom Brett"));
    AddArticle(ptPaneel, QStringLiteral("P1"), QStringLiteral("Brett"));
    AddArticle(ptLatte, QStringLiteral("L7"), QStringLiteral("Latte"));
    AddArticle(ptLatte, QStringLiteral("L8"), QStringLiteral("Latte"));
    // The current board's spacing of 45 and its batten "vom Brett" are available to the defaults;
    // the test expects the article to come from the catalogue's first batten article instead.
    Catalogue.CurrentPaneel().Assign(board);
    const struct {
        const char* stored;
        int layout;
    } cases[] = {{"99", 2},  {"-5", 2}, {"12", 2}, {"8", 8},
                 {"11", 11}, {"4", 4},  {"0", 0},  {nullptr, 2}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        TSettingsStore store(dir.filePath(QStringLiteral("s%1.ini").arg(n++)));
        if (c.stored) store.WriteString(kGeneralKey, QStringLiteral("DefaultUKMuster"), c.stored);
        const TGeneralSettings settings = ReadGeneralSettings(store, 32);
        InitSubstructureDefaults(Context, settings);
        const TSubstructureDefaults& d = Defaults;
        EXPECT_EQ(d.DefaultUKMuster, c.layout);
        // The default is the context's prototype for that layout itself, compared by pointer, not
        // a copy.
        ASSERT_EQ(d.DefaultLattenGenerator, Context.LattenPrototype(c.layout));
        // No article stored: the first batten article of the catalogue.
        EXPECT_EQ(d.DefaultUKArtikel, QStringLiteral("L7"));
        EXPECT_EQ(d.DefaultLattenGenerator->LattenArtNr.Text(), QStringLiteral("L7"));
        EXPECT_EQ(d.DefaultLattenGenerator->fMaxLattenAbstand, 45);
    }
    // A stored article overrides the catalogue's first batten article for both the defaults and
    // the chosen prototype.
    TGeneralSettings stored;
    stored.DefaultUKArtikel = QStringLiteral("L8");
    stored.DefaultUKMuster = 3;
    InitSubstructureDefaults(Context, stored);
    EXPECT_EQ(Defaults.DefaultUKArtikel, QStringLiteral("L8"));
    EXPECT_EQ(Context.LattenPrototype(3)->LattenArtNr.Text(), QStringLiteral("L8"));
}

// Traced cases with default layout 2: preferred ids {3, 2} contain the default, so 2 is chosen;
// {3} without it falls to the pattern's own layout 6; own id 0 gives none; own id 12 gives none
// because no prototype exists for it.
TEST_F(NeuVerlattenTest, PatternChoosesTheDefaultLayout) {
    Defaults.DefaultUKMuster = 2;
    TFixedBoardsGen pattern;
    pattern.Product->LattenNr.SetText(QStringLiteral("vom Brett"));
    pattern.Product->Lattenabstand = 40;
    const struct {
        const char* name;
        std::vector<std::int32_t> preferred;
        std::int32_t own;
        int expected; // -1: none
    } cases[] = {{"prefers the default", {3, 2}, 6, 2},
                 {"own layout", {3}, 6, 6},
                 {"none", {3}, 0, -1},
                 {"own layout not in this build", {}, 12, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All slots are first set to -1, so ids from an earlier case cannot remain behind the ones
        // copied in.
        pattern.PreferedLattenGenIDs.fill(-1);
        std::copy(c.preferred.begin(), c.preferred.end(), pattern.PreferedLattenGenIDs.begin());
        pattern.LattenGenID = c.own;
        ChooseDefaultLattenGenerator(Context, pattern);
        TLattenGenerator* chosen = Defaults.DefaultLattenGenerator;
        ASSERT_EQ(chosen, c.expected < 0 ? nullptr : Context.LattenPrototype(c.expected));
        if (chosen) {
            // The chosen prototype takes the batten article and the spacing of the pattern's
            // product.
            EXPECT_EQ(chosen->LattenArtNr.Text(), QStringLiteral("vom Brett"));
            EXPECT_EQ(chosen->fMaxLattenAbstand, 40);
        }
    }
}

// The clicked area's generator settings are copied into the context's prototype of the same class
// (layout 9), which then becomes the default, and its article becomes the default article.
TEST_F(NeuVerlattenTest, ClickedAreaHandsItsSettingsToThePrototype) {
    auto area = MakeArea(Rect(0, 0, 100, 100));
    auto generator = std::make_unique<TLattenGeneratorLaengsStirnNurOhneRand>();
    generator->fRand = 1;
    generator->fMaxLattenAbstand = 90;
    generator->LattenArtNr.SetText(QStringLiteral("L5"));
    area->SetLattenGenerator(std::move(generator));
    AdoptLattenGeneratorOfShape(Context, *area);
    const auto& prototype =
        dynamic_cast<TLattenGeneratorLaengsStirnNurOhneRand&>(*Context.LattenPrototype(9));
    EXPECT_EQ(Defaults.DefaultLattenGenerator, &prototype);
    EXPECT_EQ(Defaults.DefaultUKArtikel, QStringLiteral("L5"));
    EXPECT_EQ(prototype.fRand, 1);
    EXPECT_EQ(prototype.fMaxLattenAbstand, 90);
}

// --- The substructure step of laying ----------------------------------------------------------

TEST_F(NeuVerlattenTest, LayingLaysTheBattensOfThePatternsLayout) {
    // The board product carries a spacing of 50 and its own batten "L-BRETT".
    auto article = std::make_unique<TPaneele>();
    article->ArtikelNr.SetText(QStringLiteral("D1"));
    article->Typ = ptPaneel;
    article->VBreite = 20;
    article->VLaenge = 120;
    article->Lattenabstand = 50;
    article->LattenNr.SetText(QStringLiteral("L-BRETT"));
    Catalogue.AddGroup(std::make_unique<TProductGroup>(QStringLiteral("Dielen")));
    Catalogue.CurrentPaneel().Assign(*article);
    Catalogue.Group(0)->Products.Add(std::move(article));

    TFixedBoardsGen pattern;
    // The pattern prefers layout 2, which is also the default, so layout 2 (the
    // longitudinal-with-ends class) is used.
    pattern.PreferedLattenGenIDs = {2};
    pattern.Boards = {{0, -10, 0, 120, 20, 0}, {0, 110, 0, 120, 20, 0}};
    Context.Laying.CurrentPattern = &pattern;
    Defaults.DefaultUKMuster = 2;
    Defaults.DefaultUKArtikel = QStringLiteral("L-DEF");

    TShape& area = AddArea(Rect(0, 0, 300, 200));
    area.SetVerlegeRichtung(TVektor(0, 0, 1, 0));
    Plan.UpdateShapes();
    // The context's own substructure step runs after laying.
    NeuVerlegen(Context, Plan, All(), 0, TLayingTrigger::User);

    ASSERT_NE(area.LattenGenerator(), nullptr);
    EXPECT_EQ(LattenGeneratorOf(area)->ClassName(), QStringLiteral("TLattenGeneratorLaengsStirn"));
    // The spacing is taken from the board (50), but the article is DefaultUKArtikel, not the
    // board's "L-BRETT".
    EXPECT_EQ(LattenGeneratorOf(area)->fMaxLattenAbstand, 50);
    ASSERT_EQ(area.VerlattungColl().size(), 1u);
    EXPECT_EQ(area.VerlattungColl()[0].ArtikelNr, QStringLiteral("L-DEF"));
    // The joint at 110; 107.1 in three and 87.1 in two parts of at most 50.1.
    ExpectSameSegments(area.VerlattungColl()[0].Vektoren,
                       Horizontal({38.6, 74.3, 110, 153.55}, 3, 297) + RectEdges(3, 3, 297, 197));
    // On failure the collected messages are printed, one per line.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
