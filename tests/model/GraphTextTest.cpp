/*
 * Checks the text box TGraphText, the strip TGraphLeiste and how both travel with modules through
 * a plan. A default TGraphText is a 120 x 40 box with P(0) at the origin, P(1) at (120, 0), P(2)
 * at (120, 40) and P(3) at (0, 40); every resize case reads its expected corners against that box.
 * The record tests write an object, read it back, write it again for identical bytes, then cut the
 * bytes at every length and require an EReadError. The plan tests also go through a file on disk,
 * so the loader's error text is checked as a user would get it.
 */
#include "model/GraphText.h"
#include "geometry/Vektors.h"
#include "model/GraphLeiste.h"
#include "model/GraphModule.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "platform/Canvas.h"
#include "platform/ValueStream.h"

#include "support/PlanObjects.h"
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TBoxSize {
    double w, h;
};

// Measures the two sides leaving P(0) with std::hypot instead of x or y differences, so a box
// turned by 30 degrees still reports 120 x 40.
TBoxSize SizeOf(const TGraphText& t) {
    return {std::hypot(t.P(1).x - t.P(0).x, t.P(1).y - t.P(0).y),
            std::hypot(t.P(3).x - t.P(0).x, t.P(3).y - t.P(0).y)};
}

// The first contour holds the four corners in order, so comparing whole vectors checks position
// and order at once.
std::vector<Tgpc_vertex> Corners(const TGraphText& t) {
    return t.Polygon.contour[0].vertex;
}

// --- Resizing -------------------------------------------------------------------------------

TEST(GraphTextTest, HandlesResizeWithinTheLimits) {
    // handle is the number GetGrabHandles hands out: 0 the body, 1 to 4 the corners P(0) to P(3),
    // 5 to 8 the midpoints of the top, right, bottom and left sides; dx, dy is the drag.
    struct TCase {
        const char* name;
        int handle;
        double dx, dy;
        std::vector<Tgpc_vertex> corners; // empty: unchanged
    };
    // A new box is 120 x 40 at the origin.
    const std::vector<TCase> cases = {
        {"right side", 6, 30, 7, {{0, 0}, {150, 0}, {150, 40}, {0, 40}}},
        {"top left corner", 1, -10, -5, {{-10, -5}, {120, -5}, {120, 40}, {-10, 40}}},
        {"bottom right corner", 3, 10, 20, {{0, 0}, {130, 0}, {130, 60}, {0, 60}}},
        {"top right corner", 2, 5, 5, {{0, 5}, {125, 5}, {125, 40}, {0, 40}}},
        {"bottom left corner", 4, 5, 5, {{5, 0}, {120, 0}, {120, 45}, {5, 45}}},
        {"top side", 5, 99, -10, {{0, -10}, {120, -10}, {120, 40}, {0, 40}}},
        {"bottom side", 7, 0, 10, {{0, 0}, {120, 0}, {120, 50}, {0, 50}}},
        {"left side", 8, 20, 0, {{20, 0}, {120, 0}, {120, 40}, {20, 40}}},
        {"too wide", 6, 400, 0, {}},
        {"turned over", 8, 200, 0, {}},
        {"too low", 7, 0, -25, {}},
        {"the body", 0, 10, 10, {}},
    };
    // Corner handles move both adjacent sides; side handles take only the part of the drag across
    // their side, so the top side ignores its dx of 99 and rises by 10. The refused drags leave
    // every corner in place: 120 + 400 is wider than allowed, moving the left side 200 to the
    // right would put it 80 beyond the right side, and lifting the bottom by 25 leaves a height of
    // 15. Handle 0 does not move the box through Transform.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphText t;
        const std::vector<Tgpc_vertex> before = Corners(t);
        // A new TDragState per case, so no case inherits anything from an earlier drag.
        TDragState drag;
        t.Transform(c.handle, c.dx, c.dy, drag);
        EXPECT_EQ(Corners(t), c.corners.empty() ? before : c.corners);
    }

    // 25 wide and dragged 10 to the left at the right side: 15 would be below the minimum.
    TGraphText narrow;
    narrow.SetBox(0, 0, 25, 40);
    TDragState drag;
    // The drag that would leave 15 is refused whole, not cut off at the minimum: the width stays
    // 25.
    narrow.Transform(6, -10, 0, drag);
    EXPECT_DOUBLE_EQ(SizeOf(narrow).w, 25);
    narrow.Transform(6, -5, 0, drag);
    EXPECT_DOUBLE_EQ(SizeOf(narrow).w, 20); // the minimum itself is allowed
}

TEST(GraphTextTest, TurnedBoxesResizeAlongTheirOwnSides) {
    for (double angle : {30.0, -30.0, 90.0, 180.0}) {
        SCOPED_TRACE(angle);
        TGraphText t;
        // The box is turned about the origin first, so its width no longer runs along x, and at
        // 180 degrees runs along negative x.
        t.Rotate(TROTMatrix::FromAngle(angle, 0, 0));
        // Drag the right side outwards along the box's own width direction.
        const double ux = (t.P(1).x - t.P(0).x) / 120, uy = (t.P(1).y - t.P(0).y) / 120;
        TDragState drag;
        // 30 along that vector moves the right side outwards by 30, so the width goes from 120 to
        // 150 and the height stays 40 at every angle.
        t.Transform(6, 30 * ux, 30 * uy, drag);
        EXPECT_NEAR(SizeOf(t).w, 150, 1e-9);
        EXPECT_NEAR(SizeOf(t).h, 40, 1e-9);
        // A drag across the side does not change the width.
        t.Transform(6, -30 * uy, 30 * ux, drag);
        EXPECT_NEAR(SizeOf(t).w, 150, 1e-9);
    }
}

TEST(GraphTextTest, HitIndexAndHandles) {
    TGraphText t; // (0, 0) - (120, 40)
    // 9 from P2 and 3 from the side P1-P2: the corner wins.
    EXPECT_EQ(t.GetHitIndex(117, 40 - std::sqrt(72.0)), 3);
    // A point 3 inside the right side and away from the corners gives 6; near the top side 5, 2
    // from P(0) gives 1, the middle gives the body 0, and 10 outside the right side gives -1 for
    // no hit.
    EXPECT_EQ(t.GetHitIndex(117, 20), 6);
    EXPECT_EQ(t.GetHitIndex(60, 2), 5);
    EXPECT_EQ(t.GetHitIndex(2, 2), 1);
    EXPECT_EQ(t.GetHitIndex(60, 20), 0);
    EXPECT_EQ(t.GetHitIndex(130, 20), -1);

    std::vector<TGrabHandleInfo> handles;
    // Handles come in hit-index order 1 to 8: the corners P(0) to P(3), then the midpoints of the
    // top, right, bottom and left sides, each with Target pointing back at the box.
    t.GetGrabHandles(handles);
    ASSERT_EQ(handles.size(), 8u);
    const std::pair<int, int> at[] = {{0, 0},  {120, 0},  {120, 40}, {0, 40},
                                      {60, 0}, {120, 20}, {60, 40},  {0, 20}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(handles[i].HitIndex, i + 1);
        EXPECT_EQ(handles[i].x, at[i].first);
        EXPECT_EQ(handles[i].y, at[i].second);
        EXPECT_EQ(handles[i].Target, &t);
    }
}

TEST(GraphTextTest, CloneKeepsTheTextAndItsSize) {
    TGraphText t;
    // The text holds a CR LF break and the font's own Height of -20 differs from FontHeight 30, so
    // the test sees whether each is copied on its own.
    t.Text = QStringLiteral("Stufe\r\nEingang");
    t.FontHeight = 30;
    t.Font = {QStringLiteral("Courier"), RGBColor(1, 2, 3), -20};
    // SetBox moves the corners off the default box, so equal corners show the polygon was copied
    // and not rebuilt.
    t.SetBox(5, 5, 205, 85);
    t.ArtikelNr.SetText(QStringLiteral("X"));
    const auto copy = t.Clone();
    const auto* c = dynamic_cast<const TGraphText*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FontHeight, 30);
    EXPECT_EQ(c->Text, t.Text);
    EXPECT_EQ(c->Font.Name, QStringLiteral("Courier"));
    EXPECT_EQ(c->Font.Height, -20);
    EXPECT_EQ(Corners(*c), Corners(t));
    EXPECT_EQ(c->ArtikelNr.Text(), QStringLiteral("X"));
}

TEST(GraphTextTest, DrawsTheTextInsideTheBoxAndTheFrameOnRequest) {
    TGraphText t;
    t.SetBox(10, 10, 90, 50);
    // The row of MMMM words is wider than the 80 wide box, so drawing has to wrap it.
    t.Text = QStringLiteral("MMMM MMMM MMMM MMMM MMMM MMMM");
    t.FontHeight = 14;
    t.Font.Color = RGBColor(255, 0, 0);
    // Each render starts from a fresh white 100 x 60 image with a blue pen, so red pixels can only
    // come from the text and blue ones only from the frame.
    const auto render = [&](int flags) {
        QImage image(100, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Pen.Color = RGBColor(0, 0, 255);
        t.Draw(canvas, flags);
        // The painter has to end before the image is read.
        painter.end();
        return image;
    };
    const QImage text = render(0);
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            // Strong red with low green marks text ink; the white background and the blue frame
            // both fail that test.
            const bool ink = qRed(text.pixel(x, y)) > 150 && qGreen(text.pixel(x, y)) < 100;
            // The inner region lies 3 inside the box's left and right sides and 2 inside its top
            // and bottom; no ink may fall between it and the box edges or beyond.
            const bool in = x >= 13 && x < 87 && y >= 12 && y < 48;
            (in ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 50); // wrapped into the box, clipped to it
    EXPECT_EQ(outside, 0);
    // With flags 0 no frame is drawn, so the left edge at (10, 30) stays white.
    EXPECT_EQ(text.pixel(10, 30), qRgb(255, 255, 255));
    // Flag 4 adds the frame in the canvas pen colour, seen on the left edge and on the bottom edge
    // at (50, 50).
    const QImage framed = render(4);
    EXPECT_EQ(framed.pixel(10, 30), qRgb(0, 0, 255));
    EXPECT_EQ(framed.pixel(50, 50), qRgb(0, 0, 255));
}

// --- Records --------------------------------------------------------------------------------

TEST(GraphTextRecordTest, RoundTripOlderVersionsAndDamage) {
    TGraphText t;
    // Letters and symbols outside ASCII check that the record keeps the whole text.
    t.Text = QStringLiteral("Größe: 3 × 4 m");
    t.FontHeight = 18;
    // Fractional corners check that positions come back without rounding.
    t.SetBox(0.5, 1.5, 200.25, 60);
    const QByteArray bytes = WrittenObject(t);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x06\x02TE", 4)));
    bool atEnd = false;
    // atEnd reports that reading used up exactly the written bytes.
    const auto back = ReadObject<TGraphText>(bytes, &atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(back->Text, t.Text);
    EXPECT_EQ(back->FontHeight, 18);
    EXPECT_EQ(Corners(*back), Corners(t));
    EXPECT_EQ(WrittenObject(*back), bytes);

    // Version 0 ends after the type and keeps the defaults.
    const QByteArray v0 = Written([](TWriter& w) {
        w.WriteString("TE");
        w.WriteInteger(1);
        w.WriteString("");
        w.WriteInteger(0);
        w.WriteString("");
        w.WriteInteger(0);
        w.WriteInteger(0);
        w.WriteInteger(7);
    });
    // The last integer comes back as Typ; the text and the width of 120 are those of a new box.
    const auto old = ReadObject<TGraphText>(v0, &atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(old->Typ, 7);
    EXPECT_EQ(old->Text, QStringLiteral("Text"));
    EXPECT_EQ(SizeOf(*old).w, 120);

    // Every prefix, from the empty array to one byte short, must raise EReadError rather than give
    // a half-read box.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ReadObject<TGraphText>(bytes.left(n)), EReadError) << "cut at " << n;
    TGraphText nan;
    // The NaN sits in the y of the third corner; reading refuses it as it refuses cut records.
    nan.Polygon.contour[0].vertex[2].y = std::nan("");
    EXPECT_THROW(ReadObject<TGraphText>(WrittenObject(nan)), EReadError);
}

// Font heights are held to a range on reading, as the corners are: a height of 10^9 or INT_MIN
// would draw an empty box. The font dialog gives at most 512; older files may hold negative
// heights.
TEST(GraphTextRecordTest, FontHeightsBeyondTheirRangeFailTheRecordAndThePlan) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct TCase {
        std::int32_t FontHeight;
        std::int32_t OwnHeight; // the font's own height value
        bool Read;
    };
    // Both heights pass from -1000 to 1000 inclusive, as the pairs at each end show; 1001, -1001,
    // 10^9 and the int32 extremes are refused in either field.
    const TCase cases[] = {
        {12, -11, true},     {1, 0, true},       {512, -11, true},    {1000, -1000, true},
        {-1000, 1000, true}, {1001, -11, false}, {-1001, -11, false}, {1000000000, -11, false},
        {kMin, -11, false},  {kMax, -11, false}, {12, kMin, false},   {12, 1000000000, false},
        {12, 1001, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.FontHeight << " / " << c.OwnHeight);
        TGraphText t;
        t.FontHeight = c.FontHeight;
        t.Font.Height = c.OwnHeight;
        if (c.Read) {
            const auto back = ReadBack<TGraphText>(WrittenObject(t));
            EXPECT_EQ(back->FontHeight, c.FontHeight);
            EXPECT_EQ(back->Font.Height, c.OwnHeight);
        } else {
            // A refused height must raise EReadError with exactly the font-height message;
            // reaching ADD_FAILURE means the record was read.
            try {
                ReadObject<TGraphText>(WrittenObject(t));
                ADD_FAILURE() << "read";
            } catch (const EReadError& e) {
                EXPECT_STREQ(e.what(), "Ungültige Schrifthöhe eines Textfelds");
            }
        }
        // In a plan, free or in the substructure's texts: the load fails with that reason.
        for (const bool substructure : {false, true}) {
            // A new plan per pass holds only this box, in TextList or in TextListUK.
            TPlanDocument plan;
            (substructure ? plan.TextListUK : plan.TextList).push_back(t.Clone());
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("text.pln"));
            // PlanFileBytes produces bytes even for out-of-range heights, so only LoadPlanFile
            // meets the check.
            const std::optional<QByteArray> bytes = PlanFileBytes(plan);
            ASSERT_TRUE(bytes);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(*bytes), bytes->size());
            file.close();
            QString detail;
            // LoadPlanFile returns null on failure and puts the reason in detail, which is printed
            // if the expectation fails.
            const auto loaded = LoadPlanFile(path, {}, nullptr, &detail);
            EXPECT_EQ(loaded != nullptr, c.Read) << qPrintable(detail);
            if (!c.Read) {
                EXPECT_EQ(detail, QStringLiteral("Ungültige Schrifthöhe eines Textfelds"));
            }
        }
    }
}

TEST(GraphLeisteTest, PenAsWideAsTheStripRoundedToEven) {
    struct TCase {
        double breite;
        int pen;
    };
    // Pen widths round half to even: 3.5 gives 4, while 2.5 gives 2 and 4.5 gives 4; 0.2 rounds to
    // 0 and the negative -3 also ends at 0.
    for (const TCase c : {TCase{3.4, 3}, {3.5, 4}, {2.5, 2}, {4.5, 4}, {0.2, 0}, {-3, 0}}) {
        // A strip from (0, 5) to (50, 5) with no image name and a green colour.
        TGraphLeiste strip(nullptr, nullptr, QStringLiteral("60100"), TVektor(0, 5, 50, 5),
                           QString(), RGBColor(0, 128, 0));
        strip.Breite = c.breite;
        QImage image(60, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Pen.Color = RGBColor(0, 0, 0);
        // Flags 2 make Draw set the pen to the strip's width and colour.
        strip.Draw(canvas, 2);
        EXPECT_EQ(canvas.Pen.Width, c.pen) << c.breite;
        EXPECT_EQ(canvas.Pen.Color, RGBColor(0, 128, 0));
        canvas.Pen.Color = RGBColor(0, 0, 0);
        strip.Draw(canvas, 0); // without colour flags the canvas keeps its pen colour
        EXPECT_EQ(canvas.Pen.Color, RGBColor(0, 0, 0));
    }
}

TEST(GraphLeisteTest, RecordMovesAndCopies) {
    // TVektor takes start and end point: (10, 20) to (110, 20) is kept as x = 10 and rx = 100, as
    // checked below.
    TGraphLeiste strip(nullptr, nullptr, QStringLiteral("60100"), TVektor(10, 20, 110, 20),
                       QStringLiteral("leiste.jpg"), RGBColor(1, 2, 3));
    strip.Breite = 4.5;
    const QByteArray bytes = WrittenObject(strip);
    bool atEnd = false;
    const auto back = ReadObject<TGraphLeiste>(bytes, &atEnd);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(back->Breite, 4.5);
    EXPECT_EQ(back->Vektor.x, 10);
    EXPECT_EQ(back->Vektor.rx, 100);
    EXPECT_EQ(back->ImageFileName.Text(), QStringLiteral("leiste.jpg"));
    EXPECT_EQ(back->Color, RGBColor(1, 2, 3));
    EXPECT_EQ(WrittenObject(*back), bytes);
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ReadObject<TGraphLeiste>(bytes.left(n)), EReadError) << "cut at " << n;

    // Moving by (5, -5) puts the start on (15, 15), the centre of the quarter turn that follows,
    // so the start stays put, only the direction turns and the length stays 100.
    strip.Move(5, -5);
    strip.Rotate(TROTMatrix::FromAngle(90, 15, 15));
    const auto copy = strip.Clone();
    // The clone writes the same bytes as the moved and turned strip.
    EXPECT_EQ(WrittenObject(*copy), WrittenObject(strip));
    EXPECT_NEAR(std::hypot(strip.Vektor.rx, strip.Vektor.ry), 100, 1e-9);
    EXPECT_NEAR(strip.Vektor.x, 15, 1e-9);
    EXPECT_NEAR(strip.Vektor.y, 15, 1e-9);
}

// --- In a plan ------------------------------------------------------------------------------

std::unique_ptr<TGraphText> Box(const QString& text) {
    // A default 120 x 40 box at the origin with only its text set.
    auto t = std::make_unique<TGraphText>();
    t->Text = text;
    return t;
}

TEST(PlanObjectListsTest, StripsTextBoxesAndModulesTravelThroughAPlan) {
    TPlanDocument plan;
    // A 300 x 200 shape, the plan's first and so index 0.
    auto area = std::make_unique<TShape>();
    for (Tgpc_vertex v : {Tgpc_vertex{0, 0}, {300, 0}, {300, 200}, {0, 200}})
        area->AddVertex(v);
    TShape* shape = area.get();
    ASSERT_EQ(plan.AddShape(std::move(area)), 0);
    // One strip goes into the shape's Verleistung list and one into layer 0, so both places are
    // written and read.
    TGraphicObjectList strips;
    strips.push_back(std::make_unique<TGraphLeiste>(shape, nullptr, QStringLiteral("60100"),
                                                    TVektor(0, 0, 300, 0), QString(), 5));
    shape->SetVerleistung(std::move(strips));
    shape->Layer(0).push_back(std::make_unique<TGraphLeiste>(
        shape, nullptr, QStringLiteral("60101"), TVektor(0, 10, 300, 10), QString(), 6));
    auto module = std::make_unique<TGraphModule>(shape, nullptr, QStringLiteral("70300"));
    module->DrawItemList.push_back(TGraphModule::CreateDrawItem(diCircle, 2));
    // Setting the second point to x = 10 gives the circle the same two points a CI:0;0;10 script
    // line yields.
    module->DrawItemList.back().Points[1].x = 10;
    module->ChildElements.push_back(std::make_unique<TGraphModule>(shape, module.get(), "E"));
    shape->Layer(0).push_back(std::move(module));
    shape->Layer(0).push_back(Box(QStringLiteral("In der Fläche")));
    plan.TextList.push_back(Box(QStringLiteral("UK Artikel: \r\nnur ein Text")));
    plan.TextListUK.push_back(Box(QStringLiteral("UK Artikel: \r\n30100 Latte")));
    plan.TextListUK.push_back(Box(QStringLiteral("Notiz")));
    // A free module with no parent shape, Independent and placed at (400, 50), goes to
    // CommonModulList.
    auto free = std::make_unique<TGraphModule>(nullptr, nullptr, QStringLiteral("70400"));
    free->Independent = true;
    free->Origin = {400, 50};
    plan.CommonModulList.push_back(std::move(free));

    const QByteArray bytes = PlanBytes(plan);
    const auto back = ReadPlan(bytes);
    EXPECT_EQ(PlanBytes(*back), bytes);
    const TShape& s = *back->Shapes()[0];
    ASSERT_EQ(s.Verleistung().size(), 1u);
    // Reading sets each parent to the newly read shape or module, so the pointers lead into back
    // and not into plan.
    EXPECT_EQ(s.Verleistung()[0]->ParentShape, &s);
    ASSERT_EQ(s.Layer(0).size(), 3u);
    // Layer 0 keeps its order of strip, module and text box; the module at index 1 is known by its
    // serial MO.
    EXPECT_EQ(s.Layer(0)[1]->SerialID(), QStringLiteral("MO"));
    const auto* m = dynamic_cast<const TGraphModule*>(s.Layer(0)[1].get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ParentShape, &s);
    ASSERT_EQ(m->ChildElements.size(), 1u);
    EXPECT_EQ(m->ChildElements[0]->ParentShape, &s);
    EXPECT_EQ(m->ChildElements[0]->ParentGraphObject, m);
    ASSERT_EQ(back->CommonModulList.size(), 1u);
    EXPECT_TRUE(back->CommonModulList[0]->Independent);

    // Only the legends of the substructure view are known again as such.
    ASSERT_EQ(back->TextListUK.size(), 2u);
    // Only the TextListUK box starting with the legend words gets kSubstructureLegendTag; the same
    // words in TextList and the other box in TextListUK come back with tag 0.
    EXPECT_EQ(back->TextListUK[0]->Tag, TGraphText::kSubstructureLegendTag);
    EXPECT_EQ(back->TextListUK[1]->Tag, 0);
    EXPECT_EQ(back->TextList[0]->Tag, 0);

    // Every prefix of the whole plan raises EReadError as well.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ReadPlan(bytes.left(n)), EReadError) << "cut at " << n;
}

} // namespace
