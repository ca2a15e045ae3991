#pragma once
// Every file the program writes goes through here, so that a file is either the old one or the
// new one, whole, whatever happens while it is written (a full disk, a failing writer, the
// process being killed, power lost after the call returned).
//
// The data go to a temporary file beside the target (".<name>.tarv-tmp": same folder, so the
// rename cannot cross file systems), which is synced to disk and then renamed over the target;
// the folder is synced after the rename. On failure the temporary file is removed and the target
// is untouched. A writer killed in between leaves its temporary file; the next save of the same
// target takes it over, so at most one such file per target remains. Two writers of one target
// take turns (a lock on the temporary file). A symbolic link is followed: the file it points to
// is replaced. A replaced file keeps its permissions; an existing file without write permission
// is not replaced.
//
// Error texts are German, say what failed and name the path as given.

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writes into the device and returns true when everything is written; on false it may set the
// error text (else a general one is used).
using TAtomicWriter = std::function<bool(QIODevice& Device, QString* Error)>;

// Replaces (or creates) Path with Data.
bool WriteFileAtomically(const QString& Path, const QByteArray& Data, QString* Error = nullptr);

// Replaces (or creates) Path with what Write writes into the device (write-only, seekable, not
// buffered). The file is committed only when Write returns true and every write succeeded. An
// exception from Write passes through after the temporary file is removed.
bool WriteFileAtomically(const QString& Path, const TAtomicWriter& Write, QString* Error = nullptr);

// What the system error means for a file, in German, lower case ("keine Berechtigung"); ENOENT
// is read as a missing folder, as when a file is made.
QString FileErrorReason(int Errno);

// Creates Path with Data unless a file of that name exists (false then, the file untouched).
// The file appears complete or not at all, and an existing file is never replaced, not even one
// created by someone else while this one is written.
bool CreateFileAtomically(const QString& Path, const QByteArray& Data, QString* Error = nullptr);

// The temporary file that writing Path uses, for the tests and for tidying up.
QString AtomicTempFileName(const QString& Path);
