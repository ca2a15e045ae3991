/*
 * Parses an outline text held in memory into contours appended to Polygon. Text after "#" is cut
 * off and blank lines are skipped. A "Kontur" or "Loch" line closes the outline being collected
 * and starts the next one. Every other line must be exactly two finite numbers.
 */
#include "cli/OutlineFile.h"

#include "geometry/GPCUtils.h"
#include "platform/Numbers.h"

#include <QStringList>
#include <QTextStream>

#include <cmath>

bool ParseOutlineFile(const QByteArray& Bytes, const QString& Path, Tgpc_polygon& Polygon,
                      QString& Error) {
    QTextStream in(Bytes);
    Tgpc_vertex_list current;
    bool currentHole = false;
    // Adds the collected vertices only when there is at least one, so a leading keyword or two
    // keywords in a row add no empty contour. Points before any keyword form an outline, not a
    // hole.
    auto finish = [&] {
        if (current.num_vertices() > 0) Polygon.AddContour(current, currentHole);
        current.vertex.clear();
    };
    int lineNo = 0;
    while (!in.atEnd()) {
        ++lineNo;
        QString line = in.readLine();
        const qsizetype hash = line.indexOf('#');
        if (hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        if (line.compare("Kontur", Qt::CaseInsensitive) == 0 ||
            line.compare("Loch", Qt::CaseInsensitive) == 0) {
            finish();
            currentHole = line.compare("Loch", Qt::CaseInsensitive) == 0;
            continue;
        }
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        double x = 0, y = 0;
        if (parts.size() != 2 || !ParseReal(parts[0], x) || !ParseReal(parts[1], y) ||
            !std::isfinite(x) || !std::isfinite(y)) {
            // On failure, Polygon keeps the contours already added from earlier lines.
            Error = QString("%1, Zeile %2: \"x y\" erwartet.").arg(Path).arg(lineNo);
            return false;
        }
        current.vertex.push_back({x, y});
    }
    // The last outline has no keyword after it to close it, so it is added here.
    finish();
    return true;
}
