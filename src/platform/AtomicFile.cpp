#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kOpenAttempts = 100;

} // namespace

QString FileErrorReason(int Errno) {
    switch (Errno) {
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Berechtigung");
    case ENOENT:
        return QStringLiteral("der Ordner ist nicht vorhanden");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfads ist kein Ordner");
    case EISDIR:
        return QStringLiteral("an ihrer Stelle ist ein Ordner");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOSPC:
        return QStringLiteral("der Datenträger ist voll");
    case EDQUOT:
        return QStringLiteral("das Speicherkontingent ist erschöpft");
    case EFBIG:
        return QStringLiteral("die Datei wird zu groß");
    case ENAMETOOLONG:
        return QStringLiteral("der Name ist zu lang");
    case EEXIST:
        return QStringLiteral("eine Datei dieses Namens ist bereits vorhanden");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("zu viele offene Dateien");
    case ELOOP:
        return QStringLiteral("zu viele symbolische Verknüpfungen");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("die Datei ist in Gebrauch");
    case ENOMEM:
        return QStringLiteral("zu wenig Arbeitsspeicher");
    default:
        return QStringLiteral("Systemfehler %1").arg(Errno);
    }
}

namespace {

// "Die Datei „…“ kann nicht gespeichert werden: <What>."
bool Fail(QString* Error, const QString& Path, const QString& What) {
    if (Error)
        *Error = QStringLiteral("Die Datei \u201E%1\u201C kann nicht gespeichert werden: %2.")
                     .arg(QDir::toNativeSeparators(Path), What);
    return false;
}

bool Fail(QString* Error, const QString& Path, const QString& What, int Errno) {
    return Fail(Error, Path, What + QStringLiteral(" (") + FileErrorReason(Errno) + u')');
}

// The file the data end up in: a symbolic link is followed, as editors do.
QString WriteTarget(const QString& Path) {
    const QFileInfo info(Path);
    if (!info.isSymLink()) return Path;
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

// One fixed name per target, so that the file a killed writer left is taken over by the next.
QString TempFileOf(const QString& Target) {
    const QFileInfo info(Target);
    return info.dir().filePath(u'.' + info.fileName() + QStringLiteral(".tarv-tmp"));
}

// The write end of the temporary file. Unbuffered, so that every failing write is seen with its
// errno; the first error sticks, so that a writer ignoring a failed write still fails the save.
class TTempDevice final : public QIODevice {
public:
    explicit TTempDevice(int Fd) : fFd(Fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    int Errno() const { return fErrno; }

    bool seek(qint64 Pos) override {
        if (::lseek(fFd, Pos, SEEK_SET) < 0) {
            Remember(errno);
            return false;
        }
        return QIODevice::seek(Pos);
    }
    qint64 size() const override {
        struct stat st {};
        return ::fstat(fFd, &st) == 0 ? st.st_size : 0;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Size) override {
        qint64 done = 0;
        while (done < Size) {
            const ssize_t n = ::write(fFd, Data + done, size_t(Size - done));
            if (n < 0) {
                if (errno == EINTR) continue;
                Remember(errno);
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    void Remember(int Errno) {
        if (fErrno == 0) fErrno = Errno;
    }
    int fFd;
    int fErrno = 0;
};

// The open, locked temporary file; unless it was put in place it is removed (still under the
// lock, so that no other writer's file is hit) when this goes.
struct TTempFile {
    QByteArray Name;
    int Fd = -1;
    bool Placed = false;

    ~TTempFile() {
        if (Fd < 0) return;
        if (!Placed) ::unlink(Name.constData());
        ::close(Fd);
    }
};

bool SameFile(const struct stat& A, const struct stat& B) {
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Opens a fresh temporary file under an exclusive lock; 0, or the errno of what failed. A file
// left by a killed writer (no lock on it any more) is removed and a fresh one made. After taking
// the lock the name must still lead to the locked file: another writer may have put it in place
// or removed it meanwhile.
int OpenTemp(TTempFile& Temp) {
    const char* name = Temp.Name.constData();
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const bool fresh = fd >= 0;
        if (!fresh) {
            if (errno != EEXIST) return errno;
            fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                if (errno == ENOENT) continue;
                if (errno != ELOOP) return errno;
                // A link in its place is no temporary file of ours: it goes.
                if (::unlink(name) != 0 && errno != ENOENT) return errno;
                continue;
            }
            struct stat st {};
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                // A folder or device of that name is nothing to take over.
                ::close(fd);
                return EEXIST;
            }
        }
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                ::close(fd);
                return error;
            }
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) == 0 && ::lstat(name, &named) == 0 && SameFile(locked, named)) {
            if (fresh) {
                Temp.Fd = fd;
                return 0;
            }
            if (::unlink(name) != 0 && errno != ENOENT) {
                const int error = errno;
                ::close(fd);
                return error;
            }
        }
        ::close(fd);
    }
    return EBUSY;
}

void SyncFolder(const QString& Folder) {
    // Makes the rename itself durable; file systems that cannot sync a folder need not.
    const int fd =
        ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class TPlacing { Replace, KeepExisting };

bool WriteThroughTemp(const QString& Path, TPlacing Placing, const TAtomicWriter& Write,
                      QString* Error) {
    if (Path.isEmpty()) return Fail(Error, Path, QStringLiteral("kein Dateiname"));
    const QString target = WriteTarget(Path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return Fail(Error, Path, QStringLiteral("an ihrer Stelle ist ein Ordner"));
    if (exists && Placing == TPlacing::KeepExisting)
        return Fail(Error, Path, FileErrorReason(EEXIST));
    if (exists && ::access(targetName.constData(), W_OK) != 0 && errno == EACCES)
        return Fail(Error, Path, QStringLiteral("die vorhandene Datei ist schreibgeschützt"));

    TTempFile temp;
    temp.Name = QFile::encodeName(TempFileOf(target));
    if (const int error = OpenTemp(temp); error != 0) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(target).absolutePath());
        return Fail(
            Error, Path,
            QStringLiteral("im Ordner \u201E%1\u201C kann keine Datei angelegt werden").arg(folder),
            error);
    }
    // The new file keeps the permissions of the one it replaces.
    if (exists) ::fchmod(temp.Fd, old.st_mode & 07777);

    {
        TTempDevice device(temp.Fd);
        QString writerError;
        const bool written = Write(device, &writerError);
        // A failed write says more than the writer can: it is reported first.
        if (device.Errno() != 0)
            return Fail(Error, Path, QStringLiteral("das Schreiben ist fehlgeschlagen"),
                        device.Errno());
        if (!written) {
            if (writerError.isEmpty())
                return Fail(Error, Path, QStringLiteral("die Daten sind unvollständig"));
            if (Error) *Error = writerError;
            return false;
        }
    }
    if (::fsync(temp.Fd) != 0)
        return Fail(Error, Path,
                    QStringLiteral("das Sichern auf den Datenträger ist fehlgeschlagen"), errno);

    const QString placeFailed =
        QStringLiteral("die fertige Datei kann nicht an ihre Stelle gesetzt werden");
    if (Placing == TPlacing::Replace) {
        if (::rename(temp.Name.constData(), targetName.constData()) != 0)
            return Fail(Error, Path, placeFailed, errno);
        temp.Placed = true;
    } else {
        // Placed only where no file is: renameat2 refuses an existing target, and a hard link
        // does so on file systems without it (the temporary name then goes with the clean-up).
        int error = 0;
        if (::renameat2(AT_FDCWD, temp.Name.constData(), AT_FDCWD, targetName.constData(),
                        RENAME_NOREPLACE) == 0)
            temp.Placed = true;
        else if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            error = errno;
        else if (::link(temp.Name.constData(), targetName.constData()) != 0)
            error = errno;
        if (error == EEXIST) return Fail(Error, Path, FileErrorReason(EEXIST));
        if (error != 0) return Fail(Error, Path, placeFailed, error);
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return true;
}

} // namespace

QString AtomicTempFileName(const QString& Path) {
    return TempFileOf(WriteTarget(Path));
}

bool WriteFileAtomically(const QString& Path, const TAtomicWriter& Write, QString* Error) {
    return WriteThroughTemp(Path, TPlacing::Replace, Write, Error);
}

bool WriteFileAtomically(const QString& Path, const QByteArray& Data, QString* Error) {
    return WriteThroughTemp(
        Path, TPlacing::Replace,
        [&](QIODevice& Device, QString*) { return Device.write(Data) == Data.size(); }, Error);
}

bool CreateFileAtomically(const QString& Path, const QByteArray& Data, QString* Error) {
    return WriteThroughTemp(
        Path, TPlacing::KeepExisting,
        [&](QIODevice& Device, QString*) { return Device.write(Data) == Data.size(); }, Error);
}
