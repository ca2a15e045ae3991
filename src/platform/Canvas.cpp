/*
 * Maps the plan's drawing calls onto a QPainter. Each call first clamps its 64-bit logical
 * coordinates with Coord, then copies the current Pen and Brush (or Font) fields into the painter,
 * then draws. Pen, Brush and Font are plain public fields read afresh at each call, so a change
 * takes effect only at the next call, and the painter keeps whatever was last applied. MoveTo,
 * LineTo and Line share the pen position. TextBlockHeight and TextBlock measure and draw with the
 * same flags and line breaks, so the measured height is the drawn one.
 */
#include "platform/Canvas.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// Red sits in the low byte: 0x0000FF80 gives red 0x80, green 0xFF, blue 0.
QColor ToQColor(TColor color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Alpha is dropped; only red, green and blue survive the round trip.
TColor FromQColor(const QColor& color) {
    return RGBColor(color.red(), color.green(), color.blue());
}

QPen ToQPen(const TPen& pen) {
    if (pen.Style == TPenStyle::psClear) return QPen(Qt::NoPen);
    QPen q(ToQColor(pen.Color));
    // Widths 0 and 1 both become a cosmetic pen, one device pixel whatever the painter's
    // transform; wider pens scale with it.
    const bool cosmetic = pen.Width <= 1;
    if (cosmetic) {
        q.setCosmetic(true);
        q.setWidth(1);
    } else {
        q.setWidth(pen.Width);
    }
    // Joins follow the cap: round caps get round joins, square and flat caps get mitre joins.
    switch (pen.Cap) {
    case TPenCap::pcRound:
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
        break;
    case TPenCap::pcSquare:
        q.setCapStyle(Qt::SquareCap);
        q.setJoinStyle(Qt::MiterJoin);
        break;
    case TPenCap::pcFlat:
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        break;
    }
    // A dash pattern overrides Style: the function returns before the style switch, so psDot with
    // a pattern draws the pattern.
    if (!pen.DashPattern.empty()) {
        // QPen measures dashes in pen widths; ours are logical units.
        const double unit = cosmetic ? 1.0 : double(pen.Width);
        QList<qreal> dashes;
        for (int entry : pen.DashPattern)
            dashes.append(std::max(entry, 1) / unit);
        // Qt wants on/off pairs; an odd pattern such as {8, 4, 2} is padded with its last entry to
        // {8, 4, 2, 2}.
        if (dashes.size() % 2 != 0) dashes.append(dashes.back());
        q.setDashPattern(dashes);
        return q;
    }
    switch (pen.Style) {
    case TPenStyle::psDash:
        q.setStyle(Qt::DashLine);
        break;
    case TPenStyle::psDot:
        q.setStyle(Qt::DotLine);
        break;
    case TPenStyle::psDashDot:
        q.setStyle(Qt::DashDotLine);
        break;
    case TPenStyle::psDashDotDot:
        q.setStyle(Qt::DashDotDotLine);
        break;
    // psSolid and psInsideFrame land here; psClear has already returned a pen that draws nothing.
    default:
        q.setStyle(Qt::SolidLine);
        break;
    }
    return q;
}

QBrush ToQBrush(const TBrush& brush) {
    const QColor c = ToQColor(brush.Color);
    switch (brush.Style) {
    case TBrushStyle::bsSolid:
        return QBrush(c, Qt::SolidPattern);
    case TBrushStyle::bsClear:
        return QBrush(Qt::NoBrush);
    case TBrushStyle::bsHorizontal:
        return QBrush(c, Qt::HorPattern);
    case TBrushStyle::bsVertical:
        return QBrush(c, Qt::VerPattern);
    case TBrushStyle::bsFDiagonal:
        return QBrush(c, Qt::FDiagPattern);
    case TBrushStyle::bsBDiagonal:
        return QBrush(c, Qt::BDiagPattern);
    case TBrushStyle::bsCross:
        return QBrush(c, Qt::CrossPattern);
    case TBrushStyle::bsDiagCross:
        return QBrush(c, Qt::DiagCrossPattern);
    }
    // Only reached for a value outside the listed styles, which then fills solid.
    return QBrush(c);
}

namespace {

// Clamped to half the int range, so a difference of two clamped values, as in Coord(x2) -
// Coord(x1) below, still fits: at most 1073741823 - (-1073741824) = 2147483647.
int Coord(std::int64_t v) {
    // Logical coordinates beyond the 32-bit range cannot be drawn; clamp instead of wrapping.
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min() / 2,
                                        std::numeric_limits<int>::max() / 2));
}

// Line breaks of any convention, as Qt's text layout wants them.
QString BlockLines(const QString& text) {
    QString lines = text;
    // "\r\n" must go first, or each Windows line end would become two breaks; lone "\r" breaks are
    // turned into "\n" afterwards.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

// Text blocks are measured unclipped so that the reported height is the height drawn.
constexpr int kBlockFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip;

QPolygon ToQPolygon(const std::vector<QPoint>& points) {
    QPolygon poly;
    poly.reserve(qsizetype(points.size()));
    for (const QPoint& p : points)
        poly.append(p);
    return poly;
}

} // namespace

TCanvas::TCanvas(QPainter& painter, IPictureSource* pictures)
    : fPainter(painter), fPictures(pictures) {}

// Called before every shape because the text methods set their own pen, which would otherwise stay
// in effect.
void TCanvas::ApplyPenAndBrush() {
    fPainter.setPen(ToQPen(Pen));
    fPainter.setBrush(ToQBrush(Brush));
}

void TCanvas::MoveTo(std::int64_t x, std::int64_t y) {
    fPenPos = QPoint(Coord(x), Coord(y));
}

// Starts at fPenPos, which is (0, 0) until the first MoveTo.
void TCanvas::LineTo(std::int64_t x, std::int64_t y) {
    const QPoint to(Coord(x), Coord(y));
    ApplyPenAndBrush();
    fPainter.drawLine(fPenPos, to);
    fPenPos = to;
}

void TCanvas::Line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void TCanvas::Polygon(const std::vector<QPoint>& points) {
    if (points.empty()) return;
    ApplyPenAndBrush();
    // The odd-even rule leaves the regions where a self-crossing outline overlaps itself unfilled.
    fPainter.drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

// Each ring is closed on its own; under even-odd a ring inside another becomes a hole. Empty rings
// are skipped, and if all are empty nothing is drawn and the painter is not touched.
void TCanvas::PolyPolygon(const std::vector<std::vector<QPoint>>& rings) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& ring : rings) {
        if (ring.empty()) continue;
        path.addPolygon(QPolygonF(ToQPolygon(ring)));
        path.closeSubpath();
    }
    if (path.isEmpty()) return;
    ApplyPenAndBrush();
    fPainter.drawPath(path);
}

void TCanvas::Polyline(const std::vector<QPoint>& points) {
    // Fewer than two points draw nothing.
    if (points.size() < 2) return;
    ApplyPenAndBrush();
    fPainter.drawPolyline(ToQPolygon(points));
}

void TCanvas::Rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    // Going through Polygon gives the same fill and outline as any polygon; the corners may be
    // given in either order.
    Polygon({QPoint(Coord(x1), Coord(y1)), QPoint(Coord(x2), Coord(y1)),
             QPoint(Coord(x2), Coord(y2)), QPoint(Coord(x1), Coord(y2))});
}

void TCanvas::Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    ApplyPenAndBrush();
    // normalized() lets swapped corners describe the same box.
    fPainter.drawEllipse(
        QRect(QPoint(Coord(x1), Coord(y1)), QPoint(Coord(x2), Coord(y2))).normalized());
}

void TCanvas::Pie(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                  std::int64_t x3, std::int64_t y3, std::int64_t x4, std::int64_t y4) {
    const QRect box =
        QRect(QPoint(Coord(x1), Coord(y1)), QPoint(Coord(x2), Coord(y2))).normalized();
    const QPointF c = QRectF(box).center();
    // Qt counts angles counter-clockwise on screen, with y pointing down: hence -dy.
    const auto angle = [&](std::int64_t x, std::int64_t y) {
        // A point straight above the centre gives 90 degrees, one to its right 0.
        return std::atan2(-(double(Coord(y)) - c.y()), double(Coord(x)) - c.x()) * 180 /
               std::numbers::pi;
    };
    const double start = angle(x3, y3);
    double span = angle(x4, y4) - start;
    // Example: start 90, end 0 gives span -90, raised to 270, from the top counter-clockwise round
    // to the right.
    if (span <= 0) span += 360; // equal rays: the whole ellipse, as the pie of a full turn
    ApplyPenAndBrush();
    // Qt takes angles in sixteenths of a degree: 90 becomes 1440.
    fPainter.drawPie(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
}

void TCanvas::TextRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       const QString& text) {
    ApplyFont();
    const QRect box =
        QRect(QPoint(Coord(x1), Coord(y1)), QPoint(Coord(x2), Coord(y2))).normalized();
    // Without TextDontClip, unlike kBlockFlags, the text is clipped to the box.
    fPainter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, BlockLines(text));
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, const QString& text) {
    // Uses Pen.Color and whatever font the painter last had, not Font, since ApplyFont is not
    // called here.
    fPainter.setPen(QPen(ToQColor(Pen.Color)));
    // Top-left reference point, as the plan's text positions are given.
    const QFontMetrics fm = fPainter.fontMetrics();
    // Adding the ascent turns the top-left point into the baseline drawText wants.
    fPainter.drawText(QPoint(Coord(x), Coord(y) + fm.ascent()), text);
}

void TCanvas::ApplyFont() {
    QFont font(Font.Name);
    // Pixel size is in logical units, scaled by the painter's transform; heights of 0 or below
    // become 1.
    font.setPixelSize(std::max(1, Font.Height));
    fPainter.setFont(font);
    // Text colour is the pen colour, which is why shape calls reapply Pen.
    fPainter.setPen(QPen(ToQColor(Font.Color)));
}

void TCanvas::TextAt(std::int64_t x, std::int64_t y, const QString& text, bool alignRight) {
    ApplyFont();
    const QFontMetrics fm = fPainter.fontMetrics();
    // Subtracting the advance makes a right-aligned text end at x.
    const int left = alignRight ? Coord(x) - fm.horizontalAdvance(text) : Coord(x);
    fPainter.drawText(QPoint(left, Coord(y) + fm.ascent()), text);
}

std::int64_t TCanvas::TextWidth(const QString& text) {
    ApplyFont();
    return fPainter.fontMetrics().horizontalAdvance(text);
}

std::int64_t TCanvas::TextBlockHeight(std::int64_t x1, std::int64_t x2, const QString& text) {
    if (text.isEmpty()) return 0;
    ApplyFont();
    // Tall enough for any block; only the width matters for wrapping.
    const QRect box(Coord(x1), 0, std::max(1, Coord(x2) - Coord(x1)), 1 << 24);
    return fPainter.boundingRect(box, kBlockFlags, BlockLines(text)).height();
}

std::int64_t TCanvas::TextBlock(std::int64_t x1, std::int64_t y1, std::int64_t x2,
                                const QString& text) {
    // Measuring first also applies Font; drawing into a box of exactly that height with the same
    // flags makes the returned height the drawn one.
    const std::int64_t height = TextBlockHeight(x1, x2, text);
    if (height == 0) return 0;
    const QRect box(Coord(x1), Coord(y1), std::max(1, Coord(x2) - Coord(x1)), int(height));
    fPainter.drawText(box, kBlockFlags, BlockLines(text));
    return height;
}

void TCanvas::SetClipPath(const QPainterPath& path) {
    // An empty path removes clipping instead of clipping everything away.
    if (path.isEmpty()) {
        ClearClip();
        return;
    }
    // The fill rule is set on a copy, leaving the caller's path unchanged.
    QPainterPath p = path;
    p.setFillRule(Qt::OddEvenFill);
    fPainter.setClipPath(p, Qt::ReplaceClip);
}

void TCanvas::ClearClip() {
    fPainter.setClipping(false);
}

void TCanvas::IntersectClipPath(const QPainterPath& path) {
    QPainterPath p = path;
    p.setFillRule(Qt::OddEvenFill);
    // Without a clip yet, the path simply becomes the clip.
    fPainter.setClipPath(p, fPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

bool TCanvas::HasClip() const {
    return fPainter.hasClipping();
}

QPainterPath TCanvas::ClipPath() const {
    // An empty path when nothing clips, so handing the result back to SetClipPath clears the clip
    // again.
    return fPainter.hasClipping() ? fPainter.clipPath() : QPainterPath();
}

void TCanvas::PictureFill(const std::vector<QPoint>& points, std::int64_t x1, std::int64_t y1,
                          std::int64_t x2, std::int64_t y2, const QImage& image) {
    // An empty or inverted rectangle also returns here, before the scale below would divide into
    // nothing.
    if (points.empty() || image.isNull() || x2 <= x1 || y2 <= y1) return;
    QBrush brush(image);
    QTransform mapping;
    // Image pixel (0, 0) lands on (x1, y1) and the image width spans x2 - x1: a 200-pixel-wide
    // image over x1 = 0, x2 = 100 is scaled by 0.5.
    mapping.translate(Coord(x1), Coord(y1));
    mapping.scale(double(Coord(x2) - Coord(x1)) / image.width(),
                  double(Coord(y2) - Coord(y1)) / image.height());
    brush.setTransform(mapping);
    fPainter.setPen(Qt::NoPen);
    fPainter.setBrush(brush);
    fPainter.drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
    // Pen and brush are set again from Pen and Brush by the next drawing call.
    ApplyPenAndBrush();
}

void TCanvas::StretchDraw(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                          const QImage& image) {
    if (image.isNull() || x2 <= x1 || y2 <= y1) return;
    // QRect corners are inclusive, hence the -1: (0, 0)-(100, 50) becomes a 100 by 50 target.
    const QRect target(QPoint(Coord(x1), Coord(y1)), QPoint(Coord(x2) - 1, Coord(y2) - 1));
    fPainter.drawImage(target, image);
}
