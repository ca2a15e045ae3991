#include "platform/BoundedRead.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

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

QString UnreadableText(int Errno) {
    if (Errno == ENOENT) return QStringLiteral("Die Datei ist nicht vorhanden.");
    return QStringLiteral("Die Datei kann nicht gelesen werden: %1.").arg(FileErrorReason(Errno));
}

// Empty for a regular file; otherwise what the name stands for instead.
QString NotRegularText(mode_t Mode) {
    if (S_ISREG(Mode)) return QString();
    if (S_ISDIR(Mode)) return QStringLiteral("Der Name bezeichnet einen Ordner, keine Datei.");
    if (S_ISFIFO(Mode))
        return QStringLiteral("Der Name bezeichnet eine Pipe (FIFO), keine gewöhnliche Datei.");
    if (S_ISCHR(Mode) || S_ISBLK(Mode))
        return QStringLiteral("Der Name bezeichnet ein Gerät, keine gewöhnliche Datei.");
    if (S_ISSOCK(Mode))
        return QStringLiteral("Der Name bezeichnet einen Socket, keine gewöhnliche Datei.");
    return QStringLiteral("Der Name bezeichnet keine gewöhnliche Datei.");
}

class TDescriptor {
public:
    explicit TDescriptor(int Fd) : fFd(Fd) {}
    ~TDescriptor() {
        if (fFd >= 0) ::close(fFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return fFd; }

private:
    int fFd;
};

} // namespace

QString FileTooLargeText(qint64 Limit) {
    return QStringLiteral("Die Datei ist größer als %1.").arg(SizeText(Limit));
}

std::optional<QByteArray> ReadFileBounded(const QString& Path, qint64 Limit, QString* Error) {
    Limit = std::clamp<qint64>(Limit, 0, std::numeric_limits<qint64>::max() - 1);
    const QByteArray name = QFile::encodeName(Path);
    // A pipe would block the opening until a writer comes, and a device may never end: only a
    // regular file is read. It is told before opening, and the opening does not wait, so that
    // a pipe put in its place meanwhile is refused on what was opened.
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0)
        return Fail(Error, UnreadableText(name.isEmpty() ? ENOENT : errno));
    if (const QString kind = NotRegularText(info.st_mode); !kind.isEmpty())
        return Fail(Error, kind);
    const TDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) return Fail(Error, UnreadableText(errno));
    if (::fstat(file.Get(), &info) != 0) return Fail(Error, UnreadableText(errno));
    if (const QString kind = NotRegularText(info.st_mode); !kind.isEmpty())
        return Fail(Error, kind);
    // A file too large is refused unread; its size also spares regrowing the buffer. Files of
    // the system's own folders may announce less than they hold.
    const qint64 announced = qint64(info.st_size);
    if (announced > Limit) return Fail(Error, FileTooLargeText(Limit));
    QByteArray bytes;
    bytes.reserve(qsizetype(announced));
    for (;;) {
        // One byte beyond the limit tells a file of exactly `Limit` bytes from a longer one.
        const qint64 wanted = std::min(kChunkSize, Limit + 1 - qint64(bytes.size()));
        const qsizetype before = bytes.size();
        bytes.resize(before + qsizetype(wanted));
        const ssize_t got = ::read(file.Get(), bytes.data() + before, size_t(wanted));
        if (got < 0 && errno == EINTR) {
            bytes.resize(before);
            continue;
        }
        if (got < 0) return Fail(Error, UnreadableText(errno));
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
