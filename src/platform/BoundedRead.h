#pragma once
// Reading a whole file the user may have replaced: a catalogue, a plan, a script, a cache. A
// link to an endless device (/dev/zero, a FIFO) reports no size, so the limit is checked while
// the bytes come in, never only against the size announced.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Every byte of the file, or nothing when it cannot be opened or read, or holds more than
// `Limit` bytes; `Error` then says why (in German, without the path, which the caller adds).
std::optional<QByteArray> ReadFileBounded(const QString& Path, qint64 Limit,
                                          QString* Error = nullptr);

// The message ReadFileBounded gives for a file above `Limit` bytes.
QString FileTooLargeText(qint64 Limit);

// Article pictures, surfaces and logos are photos of some megabytes; a larger file is no picture
// the program shows.
inline constexpr qint64 kMaxPictureFileBytes = qint64(64) << 20;

// The picture of the file in any format Qt reads, turned as its EXIF data say when AutoTransform;
// a null image when it cannot be read, is larger than kMaxPictureFileBytes or no picture.
QImage ReadPictureBounded(const QString& Path, bool AutoTransform);
