// Atomic file writing: the target is the old or the new file, whole; failures leave no
// temporary file and say what failed with the path as given.

#include "platform/AtomicFile.h"

#include "support/FilePermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Each test starts in an empty temporary folder, so an Entries() result holding only the target
// shows that no temporary file is left over.
class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }

    // Mixed letter case: the messages must name this file, not an upper-case twin.
    QString Target() const { return fDir.filePath(QStringLiteral("Terrasse-Süd.pln")); }
    // Hidden and system entries are included, so a dot-named temporary file would show up. Sorting
    // by name lets the result be compared as a list.
    QStringList Entries() const {
        return QDir(fDir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    // A file that cannot be opened reads as "<fehlt>". No test writes those bytes, so a missing
    // target fails the byte comparison.
    static QByteArray Read(const QString& Path) {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }
    static void Put(const QString& Path, const QByteArray& Bytes) {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(Bytes), Bytes.size());
    }
    // Whether this thread is kept out of a folder without write permission.
    bool PermissionsEnforced() {
        // Makes a folder without write permission and asks the system whether this process may
        // write to it. Under root, access() grants the write, so the probe returns false.
        // Permissions are given back before the folder is removed.
        const QString probeDir = fDir.filePath(QStringLiteral("probe"));
        QDir().mkdir(probeDir);
        QFile::setPermissions(probeDir, QFile::ReadOwner | QFile::ExeOwner);
        const bool enforced = ::access(QFile::encodeName(probeDir).constData(), W_OK) != 0;
        QFile::setPermissions(probeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(probeDir).removeRecursively();
        return enforced;
    }

    QTemporaryDir fDir;
};

// The old file is far larger than the new content, so any leftover tail would show in the read.
// The target's permission bits must carry over to the replacement.
TEST_F(AtomicFileTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
    Put(Target(), QByteArray(100000, 'a'));
    ASSERT_TRUE(
        QFile::setPermissions(Target(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QString error;
    ASSERT_TRUE(WriteFileAtomically(Target(), QByteArray("neu"), &error)) << qPrintable(error);
    EXPECT_EQ(Read(Target()), QByteArray("neu"));
    // Owner, group and others; the "user" bits repeat the owner's for whoever runs the test.
    const auto bits = [](QFile::Permissions p) { return int(p) & 0x7077; };
    EXPECT_EQ(bits(QFileInfo(Target()).permissions()),
              bits(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Terrasse-Süd.pln")});

    // A new file, and an empty one.
    const QString other = fDir.filePath(QStringLiteral("leer.txt"));
    // Empty content must still create a file, of size 0.
    ASSERT_TRUE(WriteFileAtomically(other, QByteArray(), &error)) << qPrintable(error);
    EXPECT_TRUE(QFileInfo(other).isFile());
    EXPECT_EQ(QFileInfo(other).size(), 0);
}

TEST_F(AtomicFileTest, TheWriterMaySeekBackAndPatch) {
    // The writer gets the open device itself, so it may write a placeholder, seek back to patch it
    // and seek to the end again. The patched bytes must replace the placeholder without cutting
    // off the rest.
    const auto write = [](QIODevice& Device, QString*) {
        Device.write("0000 Rest");
        return Device.seek(0) && Device.write("1234") == 4 && Device.seek(Device.size());
    };
    ASSERT_TRUE(WriteFileAtomically(Target(), write));
    EXPECT_EQ(Read(Target()), QByteArray("1234 Rest"));
}

// Every way a write can fail keeps the previous file whole and leaves no temporary file.
TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndTidiesUp) {
    struct TCase {
        const char* Name;
        TAtomicWriter Write;
        const char* Expected; // part of the error text
    };
    // Three writers fail in different ways. The first returns false with a reason, and the second
    // returns false without one: write gives 4 there, and "4 < 0" is false. The third returns true
    // after a seek that failed. Each save must fail with the matching text.
    const std::vector<TCase> cases = {
        {"writer fails with its reason",
         [](QIODevice& d, QString* e) {
             d.write("halb");
             *e = QStringLiteral("Druckfehler");
             return false;
         },
         "Druckfehler"},
        {"writer fails without a reason",
         [](QIODevice& d, QString*) { return d.write("halb") < 0; }, "unvollständig"},
        {"writer ignores a failed seek",
         [](QIODevice& d, QString*) {
             d.write("x");
             // A negative position makes the seek fail. The writer ignores this and reports
             // success, yet the save must still fail.
             d.seek(-5);
             return true;
         },
         "das Schreiben ist fehlgeschlagen"},
    };
    for (const TCase& c : cases) {
        // The target is reset to "alt" every round, so a case that replaced it would show in the
        // read.
        Put(Target(), "alt");
        QString error;
        EXPECT_FALSE(WriteFileAtomically(Target(), c.Write, &error)) << c.Name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.Expected)))
            << c.Name << ": " << qPrintable(error);
        EXPECT_EQ(Read(Target()), QByteArray("alt")) << c.Name;
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("Terrasse-Süd.pln")}) << c.Name;
    }

    // An exception passes through, after the temporary file is gone.
    const auto throwing = [](QIODevice& d, QString*) -> bool {
        d.write("halb");
        throw std::runtime_error("kaputt");
    };
    // The exception reaches the caller, while the target stays "alt" and the folder holds only the
    // target.
    EXPECT_THROW(WriteFileAtomically(Target(), throwing), std::runtime_error);
    EXPECT_EQ(Read(Target()), QByteArray("alt"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Terrasse-Süd.pln")});
}

// A write the system refuses halfway (the file size limit stands in for a full disk; it holds
// for root too) fails the save even when the writer does not look at what write returned.
TEST_F(AtomicFileTest, ADiskRefusingTheDataKeepsTheOldFile) {
    Put(Target(), "alt");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored, so a write past the limit returns an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // The soft file size limit is lowered to 4096 bytes, below the 10000 bytes written, so the
    // write stops partway. Both the limit and the handler are put back before the checks.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool written = WriteFileAtomically(
        Target(),
        [](QIODevice& d, QString*) {
            d.write(QByteArray(10000, 'n'));
            return true;
        },
        &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("Die Datei \u201E%1\u201C kann nicht gespeichert werden: das "
                                    "Schreiben ist fehlgeschlagen (die Datei wird zu groß).")
                         .arg(Target()));
    EXPECT_EQ(Read(Target()), QByteArray("alt"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Terrasse-Süd.pln")});
}

// A missing parent folder, a folder at the target's name and a folder at the temporary file's name
// each fail with a message that names the path as given.
TEST_F(AtomicFileTest, WhereNoFileCanBeMadeTheErrorSaysWhyAndNamesThePath) {
    const QString missing = fDir.filePath(QStringLiteral("Fehlt/Plan.pln"));
    QString error;
    EXPECT_FALSE(WriteFileAtomically(missing, QByteArray("x"), &error));
    EXPECT_EQ(error, QStringLiteral("Die Datei \u201E%1\u201C kann nicht gespeichert werden: im "
                                    "Ordner \u201E%2\u201C kann keine Datei angelegt werden (der "
                                    "Ordner ist nicht vorhanden).")
                         .arg(missing, fDir.filePath(QStringLiteral("Fehlt"))));

    const QString folder = fDir.filePath(QStringLiteral("Ordner.pln"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder at the target's own name is refused, and the folder is left in place.
    EXPECT_FALSE(WriteFileAtomically(folder, QByteArray("x"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("an ihrer Stelle ist ein Ordner")))
        << qPrintable(error);
    EXPECT_TRUE(error.contains(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Something that is no file in the place of the temporary file is not touched.
    Put(Target(), "alt");
    // AtomicTempFileName gives the path used for the temporary file. A folder there must not be
    // removed, and the message must not be the generic system text.
    ASSERT_TRUE(QDir().mkdir(AtomicTempFileName(Target())));
    EXPECT_FALSE(WriteFileAtomically(Target(), QByteArray("neu"), &error));
    EXPECT_TRUE(error.contains(Target())) << qPrintable(error);
    EXPECT_FALSE(error.contains(QStringLiteral("Unknown error"))) << qPrintable(error);
    EXPECT_EQ(Read(Target()), QByteArray("alt"));
    EXPECT_TRUE(QFileInfo(AtomicTempFileName(Target())).isDir());
}

TEST_F(AtomicFileTest, AFolderOrFileWithoutWritePermissionKeepsTheOldFile) {
    // The body first asserts that writes really are refused where permissions say so. Without
    // that, the expected failures could not happen.
    RunWithFilePermissionsEnforced([&] {
        ASSERT_TRUE(PermissionsEnforced());
        Put(Target(), "alt");
        // A read-only target is refused even though its folder is writable.
        ASSERT_TRUE(QFile::setPermissions(Target(), QFile::ReadOwner));
        QString error;
        EXPECT_FALSE(WriteFileAtomically(Target(), QByteArray("neu"), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("schreibgeschützt"))) << qPrintable(error);
        EXPECT_EQ(Read(Target()), QByteArray("alt"));

        ASSERT_TRUE(QFile::setPermissions(Target(), QFile::ReadOwner | QFile::WriteOwner));
        // Now the target is writable but its folder is not, so no temporary file can be made.
        // Permission is given back right after the call, so the checks below and the cleanup can
        // reach the folder.
        ASSERT_TRUE(QFile::setPermissions(fDir.path(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_FALSE(WriteFileAtomically(Target(), QByteArray("neu"), &error));
        QFile::setPermissions(fDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(error.contains(QStringLiteral("keine Berechtigung"))) << qPrintable(error);
        EXPECT_TRUE(error.contains(Target()));
        EXPECT_EQ(Read(Target()), QByteArray("alt"));
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("Terrasse-Süd.pln")});
    });
}

// A writer killed in the middle leaves its temporary file; the next save takes it over.
TEST_F(AtomicFileTest, ALeftOverTemporaryFileIsTakenOver) {
    Put(Target(), "alt");
    // The leftover is larger than the new content, so taking it over must also drop its old tail.
    Put(AtomicTempFileName(Target()), QByteArray(5000, 'h'));
    QString error;
    ASSERT_TRUE(WriteFileAtomically(Target(), QByteArray("neu"), &error)) << qPrintable(error);
    EXPECT_EQ(Read(Target()), QByteArray("neu"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Terrasse-Süd.pln")});
}

// Writing through a symbolic link updates the file it points to and leaves the link itself in
// place.
TEST_F(AtomicFileTest, ALinkIsFollowedAndStaysALink) {
    const QString real = fDir.filePath(QStringLiteral("echt.ini"));
    const QString link = fDir.filePath(QStringLiteral("verweis.ini"));
    Put(real, "alt");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(WriteFileAtomically(link, QByteArray("neu")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(real), QByteArray("neu"));
}

// Creating fails when the target already exists, and the target and the folder stay as they were.
TEST_F(AtomicFileTest, CreatingNeverReplacesAnExistingFile) {
    QString error;
    ASSERT_TRUE(CreateFileAtomically(Target(), QByteArray("erst"), &error)) << qPrintable(error);
    EXPECT_EQ(Read(Target()), QByteArray("erst"));
    EXPECT_FALSE(CreateFileAtomically(Target(), QByteArray("zweit"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("bereits vorhanden"))) << qPrintable(error);
    EXPECT_EQ(Read(Target()), QByteArray("erst"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Terrasse-Süd.pln")});
}

// Writers of one target in parallel take turns: the file is always one of them whole, and no
// temporary file remains.
TEST_F(AtomicFileTest, ParallelWritersOfOneFileTakeTurns) {
    // Five threads write twelve times each, every thread with its own length and letter: thread 2
    // writes 22000 bytes of 'c'. The final file's first byte names a thread, and the whole file
    // must equal that thread's content.
    constexpr int kWriters = 5;
    constexpr int kRounds = 12;
    std::vector<std::thread> writers;
    std::vector<int> failures(kWriters, 0);
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            const QByteArray data(20000 + w * 1000, char('a' + w));
            for (int r = 0; r < kRounds; ++r)
                if (!WriteFileAtomically(Target(), data)) ++failures[size_t(w)];
        });
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
    const QByteArray last = Read(Target());
    ASSERT_FALSE(last.isEmpty());
    const int w = last.at(0) - 'a';
    EXPECT_EQ(last, QByteArray(20000 + w * 1000, char('a' + w)));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Terrasse-Süd.pln")});
}

} // namespace
