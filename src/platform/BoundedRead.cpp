#include "platform/BoundedRead.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <limits>

namespace {

// Bytes asked for at once: large enough for few system calls, small enough that a file just
// above the limit costs no more than one chunk beyond it.
constexpr qint64 kChunkSize = 1 << 16;

std::optional<QByteArray> Fail(QString* Error, const QString& Why) {
    if (Error) *Error = Why;
    return std::nullopt;
}

QString SizeText(qint64 Bytes) {
    constexpr qint64 kMegabyte = 1 << 20;
    if (Bytes >= kMegabyte && Bytes % kMegabyte == 0)
        return QStringLiteral("%1 MB").arg(Bytes / kMegabyte);
    return QStringLiteral("%1 Bytes").arg(Bytes);
}

} // namespace

QString FileTooLargeText(qint64 Limit) {
    return QStringLiteral("Die Datei ist größer als %1.").arg(SizeText(Limit));
}

std::optional<QByteArray> ReadFileBounded(const QString& Path, qint64 Limit, QString* Error) {
    Limit = std::clamp<qint64>(Limit, 0, std::numeric_limits<qint64>::max() - 1);
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) return Fail(Error, file.errorString());
    // A regular file too large is refused unread; its size also spares regrowing the buffer.
    const qint64 announced = file.isSequential() ? 0 : file.size();
    if (announced > Limit) return Fail(Error, FileTooLargeText(Limit));
    QByteArray bytes;
    bytes.reserve(qsizetype(announced));
    for (;;) {
        // One byte beyond the limit tells a file of exactly `Limit` bytes from a longer one.
        const qint64 wanted = std::min(kChunkSize, Limit + 1 - qint64(bytes.size()));
        const qsizetype before = bytes.size();
        bytes.resize(before + qsizetype(wanted));
        const qint64 got = file.read(bytes.data() + before, wanted);
        if (got < 0) return Fail(Error, file.errorString());
        bytes.resize(before + qsizetype(got));
        if (bytes.size() > Limit) return Fail(Error, FileTooLargeText(Limit));
        if (got == 0) break;
    }
    return bytes;
}

QImage ReadPictureBounded(const QString& Path, bool AutoTransform) {
    std::optional<QByteArray> bytes = ReadFileBounded(Path, kMaxPictureFileBytes);
    if (!bytes) return QImage();
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(AutoTransform);
    return reader.read();
}
