/*
 * Implements the polygon subcommand. It reads one outline file up to a size limit and parses it
 * into contours. It then prints the outline and hole counts, area, perimeter, centroid, extent,
 * and the area left after a 10 cm inset. Read and parse errors end the command through WorkError
 * inside RunCommand.
 */
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/OutlineFile.h"

#include "geometry/GPCUtils.h"
#include "platform/BoundedRead.h"
#include "platform/Numbers.h"

#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

// Far above any outline typed or exported; a larger file, or an endless device, is refused.
constexpr qint64 kMaxOutlineFileBytes = qint64(16) << 20;

QString Num(double v, int decimals) {
    return FormatFixed(v, decimals, QLatin1Char(','));
}

const char* const kPolygonUsage =
    "Aufruf: tarv-cli polygon DATEI\n"
    "  Fläche, Umfang, Schwerpunkt und Ausdehnung eines Umrisses. Die Textdatei hat je Zeile\n"
    "  \"x y\" in cm; \"Kontur\" oder \"Loch\" beginnt einen neuen Umriss, \"#\" eine Bemerkung.\n";

bool ReadOutlineFile(const QString& path, Tgpc_polygon& polygon, QString& error) {
    QString why;
    const std::optional<QByteArray> bytes = ReadFileBounded(path, kMaxOutlineFileBytes, &why);
    if (!bytes) {
        error = QString("Datei \"%1\" kann nicht gelesen werden: %2").arg(path, why);
        return false;
    }
    // Read failures get a message naming the path and the reason; parse failures bring
    // ParseOutlineFile's own message.
    return ParseOutlineFile(*bytes, path, polygon, error);
}

// Sums the edges of every contour, holes included, and closes each contour with the edge from its
// last vertex back to the first via the modulo. A square 0,0 / 100,0 / 100,100 / 0,100 gives 4 ×
// 100 = 400 cm, printed as 4,00 m.
double Perimeter(const Tgpc_polygon& polygon) {
    double sum = 0;
    for (const Tgpc_vertex_list& c : polygon.contour) {
        for (int i = 0; i < c.num_vertices(); ++i) {
            const Tgpc_vertex& a = c.vertex[size_t(i)];
            const Tgpc_vertex& b = c.vertex[size_t((i + 1) % c.num_vertices())];
            sum += std::hypot(b.x - a.x, b.y - a.y);
        }
    }
    return sum;
}

void PrintPolygon(const Tgpc_polygon& polygon) {
    QTextStream out(stdout);
    int holes = 0;
    for (int h : polygon.hole)
        holes += h != 0 ? 1 : 0;
    // Outlines are counted as all contours minus the holes.
    out << "Umrisse:      " << polygon.num_contours() - holes << ", davon Löcher: " << holes
        << "\n";
    out << "Fläche:       " << Num(GPCPolygonFlaeche(polygon), 2) << " m²\n";
    // Coordinates are in cm, so dividing by 100 prints metres.
    out << "Umfang:       " << Num(Perimeter(polygon) / 100, 2) << " m\n";
    Tgpc_vertex centre;
    // The centroid line is printed only when the calculation reports success.
    if (GPCPolygonSchwerpunkt(polygon, centre))
        out << "Schwerpunkt:  " << Num(centre.x, 1) << " / " << Num(centre.y, 1) << " cm\n";
    double x1, y1, x2, y2;
    GPCPolygonExtent(polygon, x1, y1, x2, y2);
    // An empty polygon prints no extent line.
    if (polygon.num_contours() > 0)
        out << "Ausdehnung:   " << Num(x1, 1) << " / " << Num(y1, 1) << " bis " << Num(x2, 1)
            << " / " << Num(y2, 1) << " cm\n";
    bool collapsed = false;
    Pgpc_polygon inner = GPCInflate(polygon, 10, &collapsed);
    // When the inset leaves nothing, no area is read from inner.
    if (collapsed)
        out << "Um 10 cm eingerückt: nichts bleibt übrig\n";
    else
        out << "Um 10 cm eingerückt: " << Num(GPCPolygonFlaeche(*inner), 2) << " m²\n";
}

} // namespace

int RunPolygonCommand(const QStringList& args) {
    return RunCommand(QStringLiteral("polygon"), [&] {
        TCommandLine line(QStringLiteral("polygon"), kPolygonUsage);
        // When Parse returns false, the command ends with 0 without reading any file.
        if (!line.Parse(args, {1})) return 0;
        Tgpc_polygon polygon;
        QString error;
        if (!ReadOutlineFile(line.Positional().first(), polygon, error)) WorkError(error);
        PrintPolygon(polygon);
        return 0;
    });
}
