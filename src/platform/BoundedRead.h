#pragma once
// Reading a whole file the user may have replaced: a catalogue, a plan, a script, a cache. Only
// a regular file is read (a link to one included): a pipe (FIFO) would block until a writer
// comes and a device may never end, so anything else is refused before it is opened, and the
// opening never waits. Files that announce less than they hold (those of /proc) are bounded
// while the bytes come in, never only against the size announced.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Every byte of the file, or nothing when it is missing, no regular file, cannot be opened or
// read, or holds more than `Limit` bytes; `Error` then says why (in German, without the path,
// which the caller adds).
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
