/*
 * Implements the laid board: a four-vertex outline in Polygon, indexed through P(i), with P0 -> P1
 * along the length and P0 -> P3 across it. The outline is read and written as a versioned record
 * whose outline part subclasses reuse with their own polygon. It is moved, rotated, hit-tested and
 * checked against areas through the GPC helpers. GetCompatibleList measures the outline's sides to
 * find interchangeable products. Draw either textures the board under the area's clip, where
 * DrawSurface spans one picture over the whole area, or fills it with its colour.
 */
#include "model/GraphPaneele.h"

#include "catalogue/ArticleSource.h"
#include "catalogue/Products.h"
#include "geometry/DoubleArray.h"
#include "geometry/Vektors.h"
#include "model/PlanCoordinates.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

#include <cmath>
#include <numbers>

namespace {

// Reading accepts versions 0 to 2; writing always uses this one.
constexpr int kBoardRecordVersion = 2;

constexpr const char* kBadCoordinate = "Ungültige Koordinate eines Paneels";

// Each coordinate goes through RequirePlanCoordinates with the board message before it is stored.
double ReadCoordinate(TReader& Reader) {
    const double v = Reader.ReadRawDouble();
    RequirePlanCoordinates({v}, kBadCoordinate);
    return v;
}

// Fixed to two decimals with '.' as separator, so debug lines look the same in every locale.
QString Dec2(double v) {
    return FormatFixed(v, 2, QLatin1Char('.'));
}

} // namespace

// Keeps the rule that Polygon always has one contour of four vertices, so P(0)..P(3) and
// contour[0] are valid before any outline is set.
Tgpc_polygon EmptyQuad() {
    Tgpc_polygon p;
    Tgpc_vertex_list c;
    c.vertex.assign(4, Tgpc_vertex{0, 0});
    p.AddContour(c, false);
    return p;
}

TGraphPaneel::TGraphPaneel() : Polygon(EmptyQuad()) {
    Color = kDefaultColor;
}

TGraphPaneel::TGraphPaneel(TShape* AParentShape, TGraphicObject* AParentGraphObject,
                           const QString& AArtikelNr)
    : TGraphicObject(AParentShape, AParentGraphObject, AArtikelNr), Polygon(EmptyQuad()) {
    Color = kDefaultColor;
}

TGraphPaneel::TGraphPaneel(TShape* AParentShape, TGraphicObject* AParentGraphObject,
                           const QString& AArtikelNr, std::int32_t ATyp, const TVektor& ALaengs,
                           const TVektor& AQuer, const QString& AImageFileName, TColor AColor)
    : TGraphPaneel(AParentShape, AParentGraphObject, AArtikelNr) {
    Typ = ATyp;
    SetOutline(Polygon, ALaengs, AQuer);
    ImageFileName.SetText(AImageFileName);
    Color = AColor;
}

// Only Q's direction (rx, ry) is used; its start is ignored. For example, L at (0,0) with r
// (100,0) and Q with r (0,20) give (0,0), (100,0), (100,20), (0,20).
void TGraphPaneel::SetOutline(Tgpc_polygon& Outline, const TVektor& L, const TVektor& Q) {
    Outline = EmptyQuad();
    auto& v = Outline.contour[0].vertex;
    v[0] = {L.x, L.y};
    v[1] = {L.x + L.rx, L.y + L.ry};
    v[2] = {v[1].x + Q.rx, v[1].y + Q.ry};
    v[3] = {L.x + Q.rx, L.y + Q.ry};
}

// --- Records ----------------------------------------------------------------------------------

void TGraphPaneel::ReadOutlinePart(TReader& Reader, Tgpc_polygon& Outline) {
    // All values go into locals and are assigned only at the end. A bad version or coordinate
    // throws and leaves the board unchanged.
    const int version = Reader.ReadInteger();
    if (version < 0 || version > kBoardRecordVersion)
        throw EReadError("Unbekannte Version eines Paneels");
    const std::int32_t typ = Reader.ReadInteger();
    // A copy of the outline passed in, so Outline must already hold four vertices. Version 0 keeps
    // these vertices as they are.
    Tgpc_polygon outline = Outline;
    auto& v = outline.contour[0].vertex;
    if (version >= 2) {
        for (Tgpc_vertex& p : v) {
            p.x = ReadCoordinate(Reader);
            p.y = ReadCoordinate(Reader);
        }
    } else if (version == 1) {
        // Older boards stored their sides as vectors: P0 -> P1, P3 -> P2, and two more.
        TVektor sides[4];
        // All four vectors are read to advance the stream, but only the first two set corners:
        // sides[0] gives P0 and P1, sides[1] gives P3 and P2.
        for (TVektor& s : sides)
            s.ReadData(Reader);
        v[0] = {sides[0].x, sides[0].y};
        v[1] = {sides[0].EndX(), sides[0].EndY()};
        v[3] = {sides[1].x, sides[1].y};
        v[2] = {sides[1].EndX(), sides[1].EndY()};
        // Version 1 corners are checked only after they are derived, because the end points are
        // computed from the vectors.
        for (const Tgpc_vertex& p : v)
            RequirePlanCoordinates({p.x, p.y}, kBadCoordinate);
    }
    const QString image = Reader.ReadString();
    TColor color = Color;
    // Version 0 records carry no colour; the board keeps its current one.
    if (version >= 1) color = static_cast<TColor>(Reader.ReadInteger());
    Typ = typ;
    Outline = std::move(outline);
    ImageFileName.SetText(image);
    Color = color;
}

void TGraphPaneel::WriteOutlinePart(TWriter& Writer, const Tgpc_polygon& Outline) const {
    // Always the newest version, so a board read from an older record is saved as version 2.
    Writer.WriteInteger(kBoardRecordVersion);
    Writer.WriteInteger(Typ);
    // Writes every vertex of contour 0, four under the invariant, matching the four-vertex read
    // loop of version 2.
    for (const Tgpc_vertex& p : Outline.contour[0].vertex) {
        Writer.WriteRawDouble(p.x);
        Writer.WriteRawDouble(p.y);
    }
    Writer.WriteString(ImageFileName.Text());
    Writer.WriteInteger(static_cast<std::int32_t>(Color));
}

void TGraphPaneel::ReadData(TReader& Reader) {
    // The base record comes first, then the board part; WriteData keeps the same order.
    TGraphicObject::ReadData(Reader);
    ReadOutlinePart(Reader, Polygon);
}

void TGraphPaneel::WriteData(TWriter& Writer) const {
    TGraphicObject::WriteData(Writer);
    WriteOutlinePart(Writer, Polygon);
}

// --- Geometry ---------------------------------------------------------------------------------

void TGraphPaneel::GetExtent(double& x1, double& y1, double& x2, double& y2) const {
    GPCPolygonExtent(Polygon, x1, y1, x2, y2);
}

void TGraphPaneel::Move(double dx, double dy) {
    GPCPolygonMove(Polygon, dx, dy);
}

void TGraphPaneel::Rotate(const TROTMatrix& ROTMatrix) {
    GPCPolygonRotate(Polygon, ROTMatrix);
}

bool TGraphPaneel::PointInObject(double px, double py) const {
    return PointInGPCPolygon(Polygon, px, py);
}

// A board has no handles: 0 for a hit anywhere on it, -1 for a miss.
int TGraphPaneel::GetHitIndex(double x, double y) const {
    return PointInObject(x, y) ? 0 : -1;
}

TGraphicObject* TGraphPaneel::ObjectFromPoint(double px, double py) {
    return PointInObject(px, py) ? this : nullptr;
}

bool TGraphPaneel::IsInGPCPolygon(const Tgpc_polygon& Poly) const {
    // Overlap, not containment: a board lying partly over the area counts.
    return GPCPolygonsInterfere(Polygon, Poly);
}

bool TGraphPaneel::IsInShape(const TShape* Shape) const {
    return Shape != nullptr && IsInGPCPolygon(Shape->VPolygon());
}

double TGraphPaneel::Direction() const {
    // The direction of the length side P0 -> P1, in degrees.
    return TVektor(P(0).x, P(0).y, P(1).x, P(1).y).DirectionDegrees();
}

void TGraphPaneel::GetPosition(double& x, double& y, double& w) const {
    x = P(0).x;
    y = P(0).y;
    w = Direction();
}

void TGraphPaneel::GetKoordinateList(TDoubleArray& List) const {
    // Appends eight values, x0, y0 through x3, y3, without clearing List.
    for (int i = 0; i < 4; ++i) {
        List.Add(P(i).x);
        List.Add(P(i).y);
    }
}

void TGraphPaneel::GetCompatibleList(const TArticleSource& Source,
                                     std::vector<TProduct*>& List) const {
    // The board's own product comes first. When it is not in the catalogue the list stays empty,
    // and without a group it stays alone.
    List.clear();
    TProduct* own = Source.Catalogue.FindProduct(ArtikelNr.Text());
    if (own == nullptr) return;
    List.push_back(own);
    TProductGroup* group = own->ProductGroup;
    if (group == nullptr) return;
    // Length and width are measured from the outline, not taken from the article.
    const double length = std::hypot(P(1).x - P(0).x, P(1).y - P(0).y);
    const double width = std::hypot(P(3).x - P(0).x, P(3).y - P(0).y);
    for (int i = 0; i < group->Products.Count(); ++i) {
        TProduct* p = group->Products.Get(i);
        // The own article is already first, and products of another Typ never fit.
        if (p->ArtikelNr.Text() == ArtikelNr.Text() || p->Typ != Typ) continue;
        // For example, a 1200 x 200 board accepts a 1200.05 x 199.95 product but not one of 1200.2
        // x 200.
        if (std::fabs(p->VLaenge - length) < 0.1 && std::fabs(p->VBreite - width) < 0.1)
            List.push_back(p);
    }
}

// --- Copying ----------------------------------------------------------------------------------

void TGraphPaneel::CopyBoardFields(TGraphPaneel& Target) const {
    // ParentShape is shared, not copied; fields not listed here keep the default constructor's
    // values in a clone.
    Target.ArtikelNr = ArtikelNr;
    Target.Typ = Typ;
    Target.Polygon = Polygon;
    Target.ParentShape = ParentShape;
    Target.ImageFileName = ImageFileName;
    Target.Color = Color;
}

std::unique_ptr<TGraphicObject> TGraphPaneel::Clone() const {
    auto copy = std::make_unique<TGraphPaneel>();
    CopyBoardFields(*copy);
    return copy;
}

void TGraphPaneel::GetDebugInfo(QStringList& DebugInfo) const {
    // The list is replaced, not extended.
    DebugInfo.clear();
    AppendPolygonDebugInfo(Polygon.contour[0].vertex, DebugInfo);
}

void AppendPolygonDebugInfo(const std::vector<Tgpc_vertex>& Points, QStringList& DebugInfo) {
    const std::size_t n = Points.size();
    QString points = QStringLiteral("Punkte: [");
    for (const Tgpc_vertex& p : Points)
        points += Dec2(p.x) + ", " + Dec2(p.y) + "   ";
    DebugInfo << points + "]";
    QString lengths = QStringLiteral("Kantenlängen: ");
    QString angles = QStringLiteral("Winkel: ");
    // Line i gives the length of edge i -> i+1 and the angle between that edge and the next, both
    // wrapping at the end. With no points the loop does not run, so only the headers are written.
    for (std::size_t i = 0; i < n; ++i) {
        const Tgpc_vertex& a = Points[i];
        const Tgpc_vertex& b = Points[(i + 1) % n];
        const Tgpc_vertex& c = Points[(i + 2) % n];
        lengths += Dec2(std::hypot(b.x - a.x, b.y - a.y)) + " ";
        // Winkel answers 0 for zero-length edges instead of dividing by zero.
        const double w = TVektor(a.x, a.y, b.x, b.y).Winkel(TVektor(b.x, b.y, c.x, c.y));
        angles += Dec2(w * 180 / std::numbers::pi) + " ";
    }
    DebugInfo << lengths << angles;
}

// --- Drawing ----------------------------------------------------------------------------------

QPainterPath TGraphPaneel::ClipRgn() const {
    // The corners are rounded as in Corners but kept as floating values.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    QPolygonF poly;
    for (int i = 0; i < 4; ++i)
        poly << QPointF(RoundTiesEven(P(i).x), RoundTiesEven(P(i).y));
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

bool TGraphPaneel::DrawSurface(TCanvas& Canvas, const QString& AImageFileName, int) const {
    // Each false return makes Draw fall back to a colour fill.
    if (AImageFileName.isEmpty() || ParentShape == nullptr || Canvas.Pictures() == nullptr)
        return false;
    const QImage* image = Canvas.Pictures()->Picture(AImageFileName);
    if (image == nullptr) return false;
    const TIntRect box = ParentShape->GetExtentRect();
    // The larger of the area extent's width and height, so the picture is scaled alike in x and y.
    // An extent of (0,0)-(400,300) gives the square (0,0)-(400,400).
    const std::int64_t side = std::max(box.Right - box.Left, box.Bottom - box.Top);
    // A degenerate area leaves no square to span the picture over.
    if (side <= 0) return false;
    // One texture spans the square over the area; the board shows its part of it.
    Canvas.PictureFill(Corners(), box.Left, box.Top, box.Left + side, box.Top + side, *image);
    return true;
}

bool TGraphPaneel::InShapeForDrawing() const {
    // Painting cannot stop for coordinates the clipper refuses: such a board is filled.
    try {
        // An EClipError from the overlap test becomes false, so one board's coordinates cannot
        // abort painting.
        return IsInShape(ParentShape);
    } catch (const EClipError&) {
        return false;
    }
}

void TGraphPaneel::Draw(TCanvas& Canvas, int DrawFlags) const {
    // Three paths lead to the final polygon: a free board is filled, a textured board is
    // re-outlined and returns, and a failed texture falls back to a fill.
    if ((DrawFlags & dfImage) && ParentShape == nullptr) {
        // Boards of free modules have no area to span a texture over: filled instead.
        DrawFlags |= dfFill;
    } else if ((DrawFlags & dfImage) && (Canvas.HasClip() || InShapeForDrawing())) {
        // The views draw layers clipped to their area, where a board outside it paints nothing
        // either way and needs no overlap test; without a clip the area's is set here and left.
        if (!Canvas.HasClip()) Canvas.SetClipPath(ParentShape->ClipPath());
        const bool painted = DrawSurface(Canvas, ImageFileName.Text(), DrawFlags);
        if (painted) {
            Canvas.Brush.Style = TBrushStyle::bsClear;
            // Flags 0 skip the image, fill and hatch branches. Only the outline is drawn, with a
            // clear brush, over the texture just painted.
            Draw(Canvas, 0);
            return;
        }
        DrawFlags |= dfFill;
    }
    // Only the colour is set; the brush style stays as the caller left it.
    if (DrawFlags & dfFill) Canvas.Brush.Color = Color;
    // Hatch comes after fill, so it wins when both are set.
    if (DrawFlags & dfHatch) {
        Canvas.Brush.Color = RGBColor(255, 0, 0);
        Canvas.Brush.Style = TBrushStyle::bsBDiagonal;
    }
    Canvas.Polygon(Corners());
}

std::vector<QPoint> TGraphPaneel::Corners() const {
    std::vector<QPoint> points;
    for (int i = 0; i < 4; ++i)
        points.emplace_back(int(RoundTiesEvenToInt(P(i).x)), int(RoundTiesEvenToInt(P(i).y)));
    return points;
}

void TGraphPaneel::DrawFrame(TCanvas& Canvas) const {
    std::vector<QPoint> points;
    // Five points, with i = 4 wrapping back to P0, so the polyline closes the outline.
    for (int i = 0; i <= 4; ++i)
        points.emplace_back(int(RoundTiesEvenToInt(P(i % 4).x)),
                            int(RoundTiesEvenToInt(P(i % 4).y)));
    Canvas.Polyline(points);
}
