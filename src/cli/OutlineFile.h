#pragma once
// The outline files of tarv-cli polygon: lines "x y" in cm; "Kontur" or "Loch" (any letter
// case) start a new outline or hole; "#" starts a comment.

#include <QByteArray>
#include <QString>

struct Tgpc_polygon;

// Adds the outlines of the file's bytes to Polygon. False on the first line that is no point,
// with the message naming Path and the line in Error.
bool ParseOutlineFile(const QByteArray& Bytes, const QString& Path, Tgpc_polygon& Polygon,
                      QString& Error);
