/*
 * Checks TCanvas by painting into a white RGB32 image and then counting or locating the pixels
 * that are no longer white. Each test hands a lambda to Paint. Paint builds the image, wraps a
 * QPainter in a TCanvas, runs the lambda with both, and ends the painter before returning the
 * image. The lambda also gets the raw QPainter, so a test can set a transform such as scale(2, 2)
 * before the canvas draws. Colours are compared as QRgb values, and kWhite marks the untouched
 * background.
 */
#include "platform/Canvas.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Opaque white as pixel() returns it from a Format_RGB32 image, whose alpha byte is 0xFF; every
// helper below treats any other value as ink.
constexpr QRgb kWhite = 0xFFFFFFFF;

// painter.end() runs before the return so that the painter has finished with the image before any
// pixel is read.
QImage Paint(int w, int h, const std::function<void(TCanvas&, QPainter&)>& paint) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    paint(canvas, painter);
    painter.end();
    return image;
}

// Counts exact matches only, so an anti-aliased edge pixel of a blended colour is not counted.
int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

// RGBColor packs red into the low byte and blue into the third byte: (0x12, 0x34, 0x56) gives
// 0x00563412. ToQColor and FromQColor convert that packing both ways without loss.
TEST(CanvasTest, ColoursAreStoredAsBGR) {
    EXPECT_EQ(RGBColor(0x12, 0x34, 0x56), 0x00563412u);
    const QColor q = ToQColor(0x00563412u);
    EXPECT_EQ(q.red(), 0x12);
    EXPECT_EQ(q.green(), 0x34);
    EXPECT_EQ(q.blue(), 0x56);
    EXPECT_EQ(FromQColor(q), 0x00563412u);
}

// The outer 30x30 ring and the inner 10x10 ring go into one path, so the inner square is a hole
// and 900 - 100 = 800 pixels turn red. With the pen set to psClear, no outline adds pixels.
TEST(CanvasTest, PolygonFillsWithBrushAndPolyPolygonLeavesHolesOpen) {
    const QRgb red = qRgb(255, 0, 0);
    const QImage image = Paint(30, 30, [](TCanvas& c, QPainter&) {
        c.Pen.Style = TPenStyle::psClear;
        c.Brush.Color = RGBColor(255, 0, 0);
        c.PolyPolygon(
            {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}});
    });
    EXPECT_EQ(image.pixel(5, 5), red);
    EXPECT_EQ(image.pixel(15, 15), kWhite); // the inner ring is a hole (even-odd)
    EXPECT_EQ(CountPixels(image, red), 900 - 100);

    // With both the pen and the brush clear, Polygon paints nothing, so all 100 pixels stay white.
    const QImage clear = Paint(10, 10, [](TCanvas& c, QPainter&) {
        c.Pen.Style = TPenStyle::psClear;
        c.Brush.Style = TBrushStyle::bsClear;
        c.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    });
    EXPECT_EQ(CountPixels(clear, kWhite), 100);
}

TEST(CanvasTest, PenWidthIsLogicalExceptForThinPens) {
    // Logical units scaled by 2: a 3-unit pen covers 6 pixels, a 1-unit pen stays 1 pixel.
    auto column = [](const QImage& image, int x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += image.pixel(x, y) != kWhite ? 1 : 0;
        return n;
    };
    const QImage wide = Paint(40, 40, [](TCanvas& c, QPainter& p) {
        p.scale(2, 2);
        c.Pen.Width = 3;
        // Flat caps keep the line from reaching past its end points. Column 20 is logical x 10, in
        // the middle of the line, and only the line's width is inked there.
        c.Pen.Cap = TPenCap::pcFlat;
        c.Line(2, 10, 18, 10);
    });
    // A width of 3 logical units at a scale of 2 gives 6 inked pixels in the column.
    EXPECT_EQ(column(wide, 20), 6);
    const QImage thin = Paint(40, 40, [](TCanvas& c, QPainter& p) {
        p.scale(2, 2);
        c.Pen.Width = 1;
        c.Line(2, 10, 18, 10);
    });
    // The width-1 pen ignores the scale of 2 and inks a single pixel.
    EXPECT_EQ(column(thin, 20), 1);
}

// The first rectangle is clipped to the left 10 columns, so (15, 5) stays white. After ClearClip,
// the lower rectangle covers the full width.
TEST(CanvasTest, ClipPathLimitsDrawingUntilCleared) {
    const QImage image = Paint(20, 20, [](TCanvas& c, QPainter&) {
        QPainterPath clip;
        clip.addRect(0, 0, 10, 20);
        c.SetClipPath(clip);
        c.Pen.Style = TPenStyle::psClear;
        // 0 is black in the BGR packing, which matches the qRgb(0, 0, 0) checks below.
        c.Brush.Color = 0;
        c.Rectangle(0, 0, 20, 10);
        c.ClearClip();
        c.Rectangle(0, 10, 20, 20);
    });
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(15, 5), kWhite);
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 0));
}

// LineTo draws from the current point and then moves the current point to its end. The first two
// segments use the default pen, which these checks show to be black. Switching to psClear before
// the last segment leaves (12, 7) white.
TEST(CanvasTest, MoveToLineToAndClearPen) {
    const QImage image = Paint(20, 20, [](TCanvas& c, QPainter&) {
        c.MoveTo(2, 2);
        c.LineTo(2, 12);
        c.LineTo(12, 12);
        c.Pen.Style = TPenStyle::psClear;
        c.LineTo(12, 2);
    });
    EXPECT_EQ(image.pixel(2, 7), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(7, 12), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(12, 7), kWhite);
}

// TextOut's y is the top of the text, not its baseline, so no ink may appear above row 10. More
// than 10 inked pixels shows that the string was drawn at all.
TEST(CanvasTest, TextOutDrawsBelowItsReferencePoint) {
    const QImage image = Paint(80, 40, [](TCanvas& c, QPainter&) {
        c.Pen.Color = RGBColor(0, 0, 255);
        c.TextOut(5, 10, "Fläche");
    });
    int top = 40, inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            if (image.pixel(x, y) != kWhite) {
                ++inked;
                top = std::min(top, y);
            }
    EXPECT_GT(inked, 10);
    EXPECT_GE(top, 10);
}

// The columns [first, last] that hold ink, or (-1, -1).
std::pair<int, int> InkedColumns(const QImage& image) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != kWhite) {
                // Each column stops at its first inked pixel. first is set once, and last keeps
                // moving right.
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Counts the rows that hold any ink, which serves as a measure of the drawn text height.
int InkedRows(const QImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite) {
                ++rows;
                break;
            }
    return rows;
}

// Left-aligned text starts at its x, with up to 3 pixels of side bearing, and right-aligned text
// ends at its x of 150. Both have the same inked width. Doubling Font.Height must give more than
// 1.5 times the inked rows: 14 rows at height 20 would require more than 21 at height 40.
TEST(CanvasTest, TextAtUsesTheFontAndAlignsLeftOrRight) {
    const auto draw = [](bool right, int height) {
        return Paint(200, 60, [=](TCanvas& c, QPainter&) {
            c.Font.Height = height;
            c.TextAt(right ? 150 : 20, 5, "Summe", right);
        });
    };
    const auto [leftFirst, leftLast] = InkedColumns(draw(false, 20));
    EXPECT_GE(leftFirst, 20);
    EXPECT_LE(leftFirst, 23);
    const auto [rightFirst, rightLast] = InkedColumns(draw(true, 20));
    EXPECT_LE(rightLast, 150);
    EXPECT_GE(rightLast, 146);
    EXPECT_EQ(rightLast - rightFirst, leftLast - leftFirst);
    EXPECT_GT(InkedRows(draw(false, 40)), InkedRows(draw(false, 20)) * 3 / 2);
}

// TextBlockHeight measures without drawing. TextBlock draws and returns the same height, and
// returns 0 for an empty string. At width 90 the ten words must take at least three times the
// height they need at width 290.
TEST(CanvasTest, TextBlockWrapsUnclippedAndReportsItsHeight) {
    const QString text = "eins zwei drei vier fünf sechs sieben acht neun zehn";
    std::int64_t measured = 0, drawn = 0, narrow = 0, empty = -1;
    const QImage image = Paint(300, 300, [&](TCanvas& c, QPainter&) {
        c.Font.Height = 16;
        measured = c.TextBlockHeight(10, 290, text);
        narrow = c.TextBlockHeight(10, 90, text);
        empty = c.TextBlock(10, 5, 290, QString());
        drawn = c.TextBlock(10, 100, 90, text);
    });
    EXPECT_EQ(empty, 0);
    EXPECT_GT(measured, 0);
    EXPECT_GE(narrow, 3 * measured); // several lines in the narrow box
    EXPECT_EQ(drawn, narrow);
    // All of the block is drawn, from its top down to its reported height.
    int top = 300, bottom = -1;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (image.pixel(x, y) != kWhite) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Ink starts no higher than the block's top at y 100. The empty block at y 5 draws nothing.
    EXPECT_GE(top, 100);
    // Ink must reach past three quarters of the reported height and stay within it. This shows
    // that the block is not clipped short and is not drawn below what it reports.
    EXPECT_GT(bottom, 100 + narrow * 3 / 4);
    EXPECT_LE(bottom, 100 + narrow);
    // Wrapped lines stay inside the 90-wide box that starts at x 10.
    EXPECT_LE(InkedColumns(image).second, 95);
}

} // namespace
