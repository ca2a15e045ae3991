/*
 * Checks the board element TGraphPaneel and the beam TGraphBalken, which build a four-vertex
 * outline from a length vector and a cross vector. The tests cover defaults, the direction angle,
 * hit testing, extents, cloning, drawing into a QImage, and lookup of compatible catalogue
 * articles. They also cover writing records and reading them back, including older record versions
 * and damaged input, and a round trip through a whole plan document. Records pass through the
 * WrittenObject, ReadBack, PlanBytes and ReadPlan helpers, and areas are made with RectangleArea.
 */
#include "model/GraphPaneele.h"
#include "catalogue/ArticleSource.h"
#include "catalogue/JPGImages.h"
#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "geometry/DoubleArray.h"
#include "geometry/Vektors.h"
#include "model/GraphBalken.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/ValueStream.h"

#include "support/PlanObjects.h"
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a board with no parent shape or module, article "50100", Typ 1 and colour (9,8,7). Its
// length vector runs from (x,y) to (x+lx,y+ly) and its cross vector is (qx,qy). For example,
// Board(0,0,100,0,0,20) gives the vertices (0,0), (100,0), (100,20) and (0,20), in that order.
TGraphPaneel Board(double x, double y, double lx, double ly, double qx, double qy) {
    return TGraphPaneel(nullptr, nullptr, QStringLiteral("50100"), 1, TVektor(x, y, x + lx, y + ly),
                        TVektor(0, 0, qx, qy), QStringLiteral("wpc_grau.jpg"), RGBColor(9, 8, 7));
}

TEST(GraphPaneelTest, DefaultsAndOutlineFromVectors) {
    TGraphPaneel fresh;
    EXPECT_EQ(fresh.Color, RGBColor(127, 127, 127));
    EXPECT_EQ(fresh.Typ, 0);
    // Even a default board has one contour of four vertices, so P(0) to P(3) can always be
    // indexed.
    ASSERT_EQ(fresh.Polygon.num_contours(), 1);
    EXPECT_EQ(fresh.Polygon.contour[0].num_vertices(), 4);
    EXPECT_EQ(fresh.SerialID(), QStringLiteral("PA"));

    TGraphPaneel b = Board(0, 0, 100, 0, 0, 20);
    EXPECT_EQ(b.P(0), (Tgpc_vertex{0, 0}));
    EXPECT_EQ(b.P(1), (Tgpc_vertex{100, 0}));
    EXPECT_EQ(b.P(2), (Tgpc_vertex{100, 20}));
    EXPECT_EQ(b.P(3), (Tgpc_vertex{0, 20}));
    EXPECT_EQ(b.Direction(), 0);
    // A 90 degree turn about the origin carries P1 from (100,0) to (0,100), and the direction
    // follows. The checks use NEAR because the rotation works in floating point.
    b.Rotate(TROTMatrix::FromAngle(90, 0, 0));
    EXPECT_NEAR(b.P(1).x, 0, 1e-12);
    EXPECT_NEAR(b.P(1).y, 100, 1e-12);
    EXPECT_NEAR(b.Direction(), 90, 1e-12);
    double x, y, w;
    // The position is P0 and the angle is the direction. P0 sits on the centre of rotation here,
    // so it stays at (0,0).
    b.GetPosition(x, y, w);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_NEAR(w, 90, 1e-12);
}

TEST(GraphPaneelTest, DirectionInEveryQuadrantStaysBelow360) {
    struct Case {
        double lx, ly, expected;
    };
    // The direction is the angle of the length vector in degrees, kept within [0,360). Length y
    // values of -1e-9 and +1e-9 must both give 0 rather than just under 360. A zero length vector
    // must give 0 rather than fail.
    const Case cases[] = {{0, -1, 270},   {-1, 0, 180}, {1, 1, 45}, {-1, 1, 135},
                          {-1, -1, 225},  {1, -1, 315}, {0, 5, 90}, {100, -1e-9, 0},
                          {100, 1e-9, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        const TGraphPaneel b = Board(3, 4, c.lx, c.ly, 0, 1);
        const double d = b.Direction();
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 360);
        EXPECT_NEAR(d, c.expected, 1e-6) << c.lx << "," << c.ly;
    }
    TGraphPaneel turned = Board(0, 0, 100, 0, 0, 20);
    for (int i = 0; i < 12; ++i)
        turned.Rotate(TROTMatrix::FromAngle(30, 17, 23));
    EXPECT_LT(turned.Direction(), 360);
    EXPECT_TRUE(turned.Direction() < 1e-6 || turned.Direction() > 360 - 1e-6);
}

TEST(GraphPaneelTest, HitTestsExtentAndCoordinates) {
    TGraphPaneel b = Board(10, 10, 100, 0, 0, 20);
    // The board covers x 10..110 and y 10..30. Index 0 means the body was hit and -1 means a miss.
    EXPECT_EQ(b.GetHitIndex(50, 20), 0);
    EXPECT_EQ(b.GetHitIndex(50, 40), -1);
    EXPECT_EQ(b.GetHitIndex(110, 20), -1); // right edge: outside by the even-odd rule
    // ObjectFromPoint returns the board itself on a hit and nullptr on a miss.
    EXPECT_EQ(b.ObjectFromPoint(50, 20), &b);
    EXPECT_EQ(b.ObjectFromPoint(0, 0), nullptr);
    double x1, y1, x2, y2;
    b.GetExtent(x1, y1, x2, y2);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 10);
    EXPECT_EQ(x2, 110);
    EXPECT_EQ(y2, 30);
    TDoubleArray list;
    // The list holds the vertices P0 to P3 as flat x,y pairs.
    b.GetKoordinateList(list);
    const std::vector<double> expected = {10, 10, 110, 10, 110, 30, 10, 30};
    EXPECT_EQ(std::vector<double>(list.begin(), list.end()), expected);
    // Move shifts every vertex, so P2 goes from (110,30) to (100,35).
    b.Move(-10, 5);
    EXPECT_EQ(b.P(2), (Tgpc_vertex{100, 35}));
}

TEST(GraphPaneelTest, IsInShapeFollowsTheEffectiveOutline) {
    // The area spans 0..200 by 0..100. The "partly" board spans x 150..250, which shows that
    // partial overlap counts as inside.
    auto area = RectangleArea(0, 0, 200, 100);
    TGraphPaneel inside = Board(10, 10, 100, 0, 0, 20);
    TGraphPaneel partly = Board(150, 10, 100, 0, 0, 20);
    TGraphPaneel outside = Board(300, 10, 100, 0, 0, 20);
    EXPECT_TRUE(inside.IsInShape(area.get()));
    EXPECT_TRUE(partly.IsInShape(area.get()));
    EXPECT_FALSE(outside.IsInShape(area.get()));
    EXPECT_FALSE(inside.IsInShape(nullptr));
    // Cutting the area's whole drawn polygon out of its effective outline leaves nothing. The
    // check then fails even for a board lying inside the drawn area, so IsInShape uses the
    // effective outline.
    area->CutEffectiveOutline(area->DrawnPolygon()); // covered by a cut-out: nothing to overlap
    EXPECT_FALSE(inside.IsInShape(area.get()));
}

TEST(GraphPaneelTest, DebugInfoOfARectangle) {
    const TGraphPaneel b = Board(0, 0, 100, 0, 0, 20);
    QStringList info;
    b.GetDebugInfo(info);
    // The debug info is three lines: the points, the edge lengths and the corner angles, each
    // printed with two decimals.
    ASSERT_EQ(info.size(), 3);
    EXPECT_EQ(info[0], QStringLiteral(
                           "Punkte: [0.00, 0.00   100.00, 0.00   100.00, 20.00   0.00, 20.00   ]"));
    EXPECT_EQ(info[1], QStringLiteral("Kantenlängen: 100.00 20.00 100.00 20.00 "));
    EXPECT_EQ(info[2], QStringLiteral("Winkel: 90.00 90.00 90.00 90.00 "));
    TGraphPaneel point; // all vertices in one point: no division by zero
    // The same list is reused. The check on info[2] only holds if GetDebugInfo refills the list
    // instead of appending to it.
    point.GetDebugInfo(info);
    EXPECT_EQ(info[2], QStringLiteral("Winkel: 0.00 0.00 0.00 0.00 "));
}

TEST(GraphPaneelTest, CloneCopiesTheBoardButNotTheModuleLinks) {
    TShape area;
    TGraphicObject module;
    TGraphPaneel b = Board(1, 2, 30, 0, 0, 10);
    b.ParentShape = &area;
    b.ParentGraphObject = &module;
    b.Independent = true;
    b.IncludeAlways = true;
    // The clone keeps ParentShape but drops the module link, and it resets Independent and
    // IncludeAlways to false.
    auto c = b.Clone();
    auto* copy = dynamic_cast<TGraphPaneel*>(c.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ArtikelNr.Text(), QStringLiteral("50100"));
    EXPECT_EQ(copy->Typ, 1);
    EXPECT_EQ(copy->P(2), b.P(2));
    EXPECT_EQ(copy->ParentShape, &area);
    EXPECT_EQ(copy->ParentGraphObject, nullptr);
    EXPECT_FALSE(copy->Independent);
    EXPECT_FALSE(copy->IncludeAlways);
    EXPECT_EQ(copy->ImageFileName.Text(), QStringLiteral("wpc_grau.jpg"));
    EXPECT_EQ(copy->Color, RGBColor(9, 8, 7));
}

TEST(GraphPaneelRecordTest, CurrentRecordLayoutAndRoundTrip) {
    TGraphPaneel b = Board(0.5, -1.25, 400, 0, 0, 14.5);
    // Independent is set so that the round trip can show it is stored in the common record.
    b.Independent = true;
    const QByteArray bytes = WrittenObject(b);
    // Common record, then: Int 2, Int Typ, 64 raw bytes, Str image, Int colour.
    const QByteArray head("\x06\x02PA\x02\x02", 6);
    EXPECT_TRUE(bytes.startsWith(head));
    const auto back = ReadBack<TGraphPaneel>(bytes);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back->P(i), b.P(i));
    EXPECT_EQ(back->Typ, 1);
    EXPECT_EQ(back->ImageFileName.Text(), QStringLiteral("wpc_grau.jpg"));
    EXPECT_EQ(back->Color, RGBColor(9, 8, 7));
    EXPECT_TRUE(back->Independent);
    EXPECT_EQ(WrittenObject(*back), bytes);
}

// The board part of older records, after a common record of version 1.
QByteArray OldBoard(int version, const std::function<void(TWriter&)>& outline, bool withColor) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter w(buffer);
    w.WriteString("PA");
    w.WriteInteger(1);
    w.WriteString("A-1");
    w.WriteInteger(0);
    w.WriteString("alt.jpg");
    w.WriteInteger(5);
    w.WriteInteger(version);
    w.WriteInteger(2);
    outline(w);
    w.WriteString("neu.jpg");
    if (withColor) w.WriteInteger(0x123456);
    // Flushes the writer before returning so that bytes holds the whole record.
    w.FlushBuffer();
    return bytes;
}

TEST(GraphPaneelRecordTest, OlderVersionsRead) {
    // Version 1 stores the outline as four vectors. The first gives P0 to P1, the second P3 to P2,
    // and the reader skips the last two.
    const QByteArray v1 = OldBoard(
        1,
        [](TWriter& w) {
            TVektor(0, 0, 100, 0).WriteData(w);   // P0 -> P1
            TVektor(0, 20, 100, 20).WriteData(w); // P3 -> P2
            TVektor(7, 7, 8, 8).WriteData(w);     // ignored
            TVektor(9, 9, 1, 1).WriteData(w);
        },
        true);
    const auto b1 = ReadBack<TGraphPaneel>(v1);
    EXPECT_EQ(b1->P(1), (Tgpc_vertex{100, 0}));
    EXPECT_EQ(b1->P(2), (Tgpc_vertex{100, 20}));
    EXPECT_EQ(b1->P(3), (Tgpc_vertex{0, 20}));
    EXPECT_EQ(b1->Typ, 2); // the board part overwrites the common record
    EXPECT_EQ(b1->ImageFileName.Text(), QStringLiteral("neu.jpg"));
    EXPECT_EQ(b1->Color, 0x123456u);
    EXPECT_FALSE(b1->Independent); // not in a version 1 common record

    // Version 0 writes no outline and no colour. P2 therefore keeps its default of (0,0), and the
    // colour is the 5 from the common record.
    const auto b0 = ReadBack<TGraphPaneel>(OldBoard(
        0, [](TWriter&) {}, false));
    EXPECT_EQ(b0->P(2), (Tgpc_vertex{0, 0}));
    EXPECT_EQ(b0->Color, 5u); // from the common record: version 0 has no colour of its own
}

TEST(GraphPaneelRecordTest, BadRecordsFail) {
    // A record with board version 3 and no outline must be rejected with EReadError.
    const QByteArray v3 = OldBoard(
        3, [](TWriter&) {}, true);
    QByteArray copy = v3;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    TGraphPaneel b;
    EXPECT_THROW(b.ReadData(reader), EReadError);

    // A NaN coordinate can be written, but reading it back must throw instead of producing a board
    // with an unusable outline.
    TGraphPaneel nan = Board(0, 0, 100, 0, 0, 20);
    nan.Polygon.contour[0].vertex[2].x = std::nan("");
    QByteArray bytes = WrittenObject(nan);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TReader r2(in);
    TGraphPaneel target;
    EXPECT_THROW(target.ReadData(r2), EReadError);

    const QByteArray good = WrittenObject(Board(0, 0, 100, 0, 0, 20));
    // Every strict prefix of a valid record must throw, starting with the empty one at n = 0, so
    // that a cut record never yields a partly filled board.
    for (int n = 0; n < good.size(); ++n) {
        QByteArray cut = good.left(n);
        QBuffer c(&cut);
        c.open(QIODevice::ReadOnly);
        TReader r(c);
        TGraphPaneel t;
        EXPECT_THROW(t.ReadData(r), EReadError) << n;
    }
}

TEST(GraphBalkenTest, SideDragsStayWithinTheLimits) {
    // A beam 200 long and 50 wide at the origin.
    TGraphBalken beam(nullptr, nullptr, QStringLiteral("95100"), 50, TVektor(0, 0, 200, 0),
                      TVektor(0, 0, 0, 50), QString(), 0);
    // Transform(index, dx, dy) drags one side. Index 1 is the side B0-B1, 3 is B3-B2, 2 is the end
    // at B1-B2, and 4 is the end at B0-B3. A drag that would leave the allowed width or length is
    // dropped whole.
    TDragState drag;
    beam.Transform(1, 0, -45, drag); // width 95: refused
    EXPECT_EQ(beam.B(0), (Tgpc_vertex{0, 0}));
    // Moving side 1 by -10 moves B0 and B1 down to y = -10, which makes the width 50 + 10 = 60.
    beam.Transform(1, 0, -10, drag); // width 60
    EXPECT_EQ(beam.B(0), (Tgpc_vertex{0, -10}));
    EXPECT_EQ(beam.B(1), (Tgpc_vertex{200, -10}));
    EXPECT_EQ(beam.P(0), beam.B(0)); // the board part follows
    beam.Transform(3, 0, -55, drag); // width 5: refused
    EXPECT_EQ(beam.B(3), (Tgpc_vertex{0, 50}));
    // Only the component across the side counts. The 20 raises B3 from 50 to 70, making the width
    // 80, and the 7 along the side is dropped.
    beam.Transform(3, 7, 20, drag); // width 80; movement along the side is ignored
    EXPECT_EQ(beam.B(3), (Tgpc_vertex{0, 70}));
    EXPECT_EQ(beam.B(2), (Tgpc_vertex{200, 70}));
    beam.Transform(2, 350, 0, drag); // length 550: refused
    EXPECT_EQ(beam.B(1).x, 200);
    // Moving the right end by 100 moves B1 and B2 from x = 200 to x = 300.
    beam.Transform(2, 100, 3, drag); // length 300
    EXPECT_EQ(beam.B(1).x, 300);
    EXPECT_EQ(beam.B(2).x, 300);
    beam.Transform(4, 290, 0, drag); // length 10: refused
    EXPECT_EQ(beam.B(0).x, 0);
    beam.Transform(4, 50, 0, drag);
    EXPECT_EQ(beam.B(0).x, 50);
    EXPECT_EQ(beam.B(3).x, 50);
    // Moving the left end to x = 450 would put it past the right end at 300, so the drag is
    // refused.
    beam.Transform(4, 400, 0, drag); // through the opposite side: refused
    EXPECT_EQ(beam.B(0).x, 50);
    // Index 9 names no side, so the outline is left unchanged.
    beam.Transform(9, 10, 10, drag);
    EXPECT_EQ(beam.B(0).x, 50);
}

TEST(GraphBalkenTest, HitIndexPicksTheNearSide) {
    TGraphBalken beam(nullptr, nullptr, QString(), 50, TVektor(0, 0, 200, 0), TVektor(0, 0, 0, 50),
                      QString(), 0);
    // Points closer than 4 to a side return that side's index. Other points inside return 0, and
    // points outside return -1.
    EXPECT_EQ(beam.GetHitIndex(100, 1), 1);
    EXPECT_EQ(beam.GetHitIndex(199, 25), 2);
    EXPECT_EQ(beam.GetHitIndex(100, 48), 3);
    EXPECT_EQ(beam.GetHitIndex(2, 25), 4);
    EXPECT_EQ(beam.GetHitIndex(100, 25), 0);
    EXPECT_EQ(beam.GetHitIndex(100, 4.5), 0); // 4 away or more is the body
    EXPECT_EQ(beam.GetHitIndex(300, 25), -1);
    // The point (1,1) is 1 away from both side 1 and side 4, and the lower index wins.
    EXPECT_EQ(beam.GetHitIndex(1, 1), 1); // two sides equally near: the earlier
}

TEST(GraphBalkenTest, CloneAndRecordKeepBothOutlines) {
    TGraphBalken beam(nullptr, nullptr, QStringLiteral("95100"), 50, TVektor(0, 0, 200, 0),
                      TVektor(0, 0, 0, 50), QStringLiteral("balken.jpg"), 3);
    TDragState drag;
    // After this drag B1 and P1 are at x 250. PointInObject at x 225 only succeeds if the copy
    // took the dragged board outline P and not only B.
    beam.Transform(2, 50, 0, drag);
    auto c = beam.Clone();
    auto* copy = dynamic_cast<TGraphBalken*>(c.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->B(1).x, 250);
    EXPECT_EQ(copy->P(1).x, 250); // visible and selectable like the original
    EXPECT_TRUE(copy->PointInObject(225, 25));

    const QByteArray bytes = WrittenObject(beam);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x06\x02"
                                            "BA",
                                            4)));
    const auto back = ReadBack<TGraphBalken>(bytes);
    EXPECT_EQ(back->B(2), beam.B(2));
    EXPECT_EQ(back->P(2), beam.P(2));
    EXPECT_EQ(back->ImageFileName.Text(), QStringLiteral("balken.jpg"));
    // The list starts with one null entry and must come back empty, so the call clears the list
    // before filling it.
    std::vector<TProduct*> list{nullptr};
    const TCatalogue none;
    back->GetCompatibleList(TArticleSource{none, QString()}, list);
    EXPECT_TRUE(list.empty());
}

TEST(GraphPaneelTest, CompatibleArticlesOfTheSameGroupAndSize) {
    TCatalogue catalogue;
    auto group = std::make_unique<TProductGroup>(QStringLiteral("Dielen"));
    auto add = [&](const char* nr, int typ, double l, double w) {
        auto p = std::make_unique<TPaneele>();
        p->ArtikelNr.SetText(QString::fromLatin1(nr));
        p->Typ = typ;
        p->VLaenge = l;
        p->VBreite = w;
        group->Products.Add(std::move(p));
    };
    // The matches must share the group and the Typ, and their length and width must each be within
    // 0.1 of the board's. That admits B (400.05) and E (14.45) and shuts out C (length 300) and D
    // (Typ 2). The result keeps the order of the group.
    add("A", 1, 400, 14.5);
    add("B", 1, 400.05, 14.5); // same size within 0.1
    add("C", 1, 300, 14.5);    // shorter
    add("D", 2, 400, 14.5);    // other type
    add("E", 1, 400, 14.45);
    catalogue.AddGroup(std::move(group));

    TGraphPaneel b(nullptr, nullptr, QStringLiteral("A"), 1, TVektor(0, 0, 400, 0),
                   TVektor(0, 0, 0, 14.5), QString(), 0);
    std::vector<TProduct*> list;
    b.GetCompatibleList(TArticleSource{catalogue, QString()}, list);
    QStringList numbers;
    for (TProduct* p : list)
        numbers << p->ArtikelNr.Text();
    EXPECT_EQ(numbers, (QStringList{"A", "B", "E"}));
    // An article number that is not in the catalogue gives an empty list.
    b.ArtikelNr.SetText(QStringLiteral("gibtsnicht"));
    b.GetCompatibleList(TArticleSource{catalogue, QString()}, list);
    EXPECT_TRUE(list.empty());
}

// The fixture puts a picture in a temporary directory and points the image cache there, so that
// drawing can find "holz.png" by name.
class GraphPaneelDrawTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TImageCache fImages;
    void SetUp() override {
        // A 40 x 40 picture: blue left half, green right half.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        for (int y = 0; y < 40; ++y)
            for (int x = 20; x < 40; ++x)
                picture.setPixel(x, y, qRgb(0, 255, 0));
        ASSERT_TRUE(picture.save(dir.filePath("holz.png")));
        fImages.SetImagePath(dir.path());
    }

    // Renders the board onto a white 60 x 60 image with the pen cleared. Cleared outlines keep the
    // sampled pixels down to fill, texture or hatch.
    QImage Render(const TGraphPaneel& board, int flags) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(painter, &fImages);
        canvas.Pen.Style = TPenStyle::psClear;
        board.Draw(canvas, flags);
        painter.end();
        return image;
    }
};

TEST_F(GraphPaneelDrawTest, SurfacePictureClippedToBoardAndArea) {
    // The texture is stretched over the area's 40 x 40 box, not over the board. Board pixels at x
    // < 20 are blue and those from x = 20 are green. The part of the board past x = 40 is clipped
    // away.
    auto area = RectangleArea(0, 0, 40, 40); // the texture spans the area's 40 x 40 box
    TGraphPaneel board(area.get(), nullptr, QStringLiteral("X"), 1, TVektor(10, 10, 50, 10),
                       TVektor(0, 0, 0, 10), QStringLiteral("holz.png"), RGBColor(255, 0, 0));
    const QImage image = Render(board, TGraphPaneel::dfImage);
    EXPECT_EQ(image.pixel(12, 15), qRgb(0, 0, 255));     // left half of the picture
    EXPECT_EQ(image.pixel(30, 15), qRgb(0, 255, 0));     // right half
    EXPECT_EQ(image.pixel(45, 15), qRgb(255, 255, 255)); // board outside the area: clipped
    EXPECT_EQ(image.pixel(12, 25), qRgb(255, 255, 255)); // area outside the board
    // The pixel (39,19) lies inside both the board, which spans x 10..50 and y 10..20, and the
    // area, which spans 0..40.
    EXPECT_EQ(image.pixel(39, 19), qRgb(0, 255, 0));     // last pixel inside both
}

TEST_F(GraphPaneelDrawTest, FillAndHatchWithoutPictureOrArea) {
    auto area = RectangleArea(0, 0, 60, 60);
    TGraphPaneel missing(area.get(), nullptr, QStringLiteral("X"), 1, TVektor(10, 10, 50, 10),
                         TVektor(0, 0, 0, 10), QStringLiteral("gibtsnicht.jpg"),
                         RGBColor(255, 0, 0));
    // A missing picture falls back to the board colour, red.
    EXPECT_EQ(Render(missing, TGraphPaneel::dfImage).pixel(30, 15), qRgb(255, 0, 0));
    // The failed load takes one cache entry, and the second draw reuses it instead of adding
    // another.
    EXPECT_EQ(fImages.Count(), 1); // the failure is remembered
    Render(missing, TGraphPaneel::dfImage);
    EXPECT_EQ(fImages.Count(), 1);

    // An element of a free module has no area: it is filled, not textured.
    TGraphPaneel free(nullptr, nullptr, QStringLiteral("X"), 1, TVektor(10, 10, 50, 10),
                      TVektor(0, 0, 0, 10), QStringLiteral("holz.png"), RGBColor(0, 0, 0));
    // Without an area there is no box to stretch the texture over, so dfImage draws the plain
    // colour just as dfFill does.
    EXPECT_EQ(Render(free, TGraphPaneel::dfImage).pixel(30, 15), qRgb(0, 0, 0));
    EXPECT_EQ(Render(free, TGraphPaneel::dfFill).pixel(30, 15), qRgb(0, 0, 0));

    // Hatching leaves gaps between its lines. Of the 400 board pixels, more than 20 must be red
    // and more than 100 must keep the white background.
    const QImage hatched = Render(free, TGraphPaneel::dfHatch);
    int red = 0, white = 0;
    for (int x = 10; x < 50; ++x)
        for (int y = 10; y < 20; ++y) {
            red += hatched.pixel(x, y) == qRgb(255, 0, 0);
            white += hatched.pixel(x, y) == qRgb(255, 255, 255);
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 100);
}

TEST(GraphPaneelLayerTest, BoardsAndBeamsTravelThroughAPlanFile) {
    TPlanDocument doc;
    auto area = RectangleArea(0, 0, 500, 300);
    TShape* shape = area.get();
    // AddShape returns the new shape's index, here 0. Layer 0 of that shape then holds the board
    // and then the beam.
    ASSERT_EQ(doc.AddShape(std::move(area)), 0);
    shape->Layer(0).push_back(std::make_unique<TGraphPaneel>(
        shape, nullptr, QStringLiteral("50100"), 1, TVektor(0, 0, 400, 0), TVektor(0, 0, 0, 14.5),
        QStringLiteral("wpc_grau.jpg"), 1));
    shape->Layer(0).push_back(std::make_unique<TGraphBalken>(
        shape, nullptr, QStringLiteral("95100"), 50, TVektor(0, 100, 300, 100), TVektor(0, 0, 0, 9),
        QString(), 2));
    const auto read = ReadPlan(PlanBytes(doc));
    const TPlanDocument& back = *read;
    ASSERT_EQ(back.Shapes().size(), 1u);
    const auto& layer = back.Shapes()[0]->Layer(0);
    ASSERT_EQ(layer.size(), 2u);
    EXPECT_EQ(layer[0]->SerialID(), QStringLiteral("PA"));
    EXPECT_EQ(layer[1]->SerialID(), QStringLiteral("BA"));
    // Reading relinks ParentShape to the newly read shape, not to the one in doc.
    EXPECT_EQ(layer[0]->ParentShape, back.Shapes()[0].get());
    auto* beam = dynamic_cast<TGraphBalken*>(layer[1].get());
    ASSERT_NE(beam, nullptr);
    // B2 is the end of the length vector at (300,100) plus the cross vector (0,9).
    EXPECT_EQ(beam->B(2), (Tgpc_vertex{300, 109}));
}

} // namespace
