// The outline files of tarv-cli polygon, measured as the command measures them (area,
// perimeter, centre, extent, the outline set in by 10 cm). An outline that reads, written back
// with every digit, reads as the same outlines.

#include "FuzzSupport.h"

#include "cli/OutlineFile.h"

#include "geometry/GPCUtils.h"

namespace {

// Writes each contour as a "Loch" or "Kontur" line, then one "x y" line per vertex. Seventeen
// significant digits print a double so that it parses back to the same value, which the round trip
// below depends on, since it compares coordinates with ==.
QByteArray Written(const Tgpc_polygon& Polygon) {
    QByteArray text;
    for (int i = 0; i < Polygon.num_contours(); ++i) {
        text += Polygon.hole[std::size_t(i)] != 0 ? "Loch\n" : "Kontur\n";
        for (const Tgpc_vertex& v : Polygon.contour[std::size_t(i)].vertex)
            text +=
                QByteArray::number(v.x, 'g', 17) + ' ' + QByteArray::number(v.y, 'g', 17) + '\n';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QString path = QStringLiteral("umriss.txt");
    Tgpc_polygon polygon;
    QString error;
    if (!ParseOutlineFile(FuzzBytes(Data, Size), path, polygon, error)) {
        FuzzCheck(error.startsWith(path), "a refused outline file without a message naming it");
        return 0;
    }
    FuzzCheck(error.isEmpty(), "an outline file that reads with a message");

    Tgpc_polygon again;
    FuzzCheck(ParseOutlineFile(Written(polygon), path, again, error),
              "an outline written back does not read");
    // The loop below indexes again.contour with the indices of polygon, so the number of contours
    // and the hole flags are compared first.
    FuzzCheck(again.contour.size() == polygon.contour.size() && again.hole == polygon.hole,
              "an outline written back reads with other contours");
    for (std::size_t i = 0; i < polygon.contour.size(); ++i) {
        const auto& a = polygon.contour[i].vertex;
        const auto& b = again.contour[i].vertex;
        FuzzCheck(a.size() == b.size() &&
                      std::equal(a.begin(), a.end(), b.begin(),
                                 [](const Tgpc_vertex& p, const Tgpc_vertex& q) {
                                     return p.x == q.x && p.y == q.y;
                                 }),
                  "an outline written back reads with other points");
    }

    // The results of these measures are not checked. The only thing tested is that the measuring,
    // the centre, the extent and the 10 cm inset all run to the end on whatever outline was read.
    GPCPolygonFlaeche(polygon);
    Tgpc_vertex centre;
    GPCPolygonSchwerpunkt(polygon, centre);
    double x1, y1, x2, y2;
    GPCPolygonExtent(polygon, x1, y1, x2, y2);
    bool collapsed = false;
    GPCInflate(polygon, 10, &collapsed);
    return 0;
}
