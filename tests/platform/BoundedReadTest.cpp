// Reading whole files with a bound: the helper itself, and the readers that share it (scripts,
// plans, settings, "UKprev.bin"; the catalogue readers are tested with the catalogue). A pipe
// or a link to an endless device must be refused with a message, not waited for or read until
// memory runs out.

#include "platform/BoundedRead.h"

#include "model/GraphModule.h"
#include "model/ModuleScript.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "platform/IniFile.h"
#include "platform/SettingsStore.h"
#include "substructure/UKPrev.h"

#include "support/FilePermissions.h"
#include "support/NonRegularFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder. The helpers make regular, sparse and special files in
// it by name.
class BoundedRead : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }

    QString Path(const QString& Name) const { return fDir.filePath(Name); }

    void Write(const QString& Name, const QByteArray& Bytes) {
        QFile file(Path(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(Bytes), Bytes.size());
    }

    // A file of that size without disk space: zeros all through.
    void Sparse(const QString& Name, qint64 Size) {
        QFile file(Path(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing an empty file sets its size without writing, which gives a sparse file whose
        // announced size can be far above the free disk space.
        ASSERT_TRUE(file.resize(Size));
    }

    // Check(path, message) for each name that is no regular file, made in turn as Name: a pipe
    // whose writer sends Bytes (what the reader would take from a regular file) and a link to
    // an endless device. The reader must refuse both without waiting.
    template <class TCheck>
    void ForEachSpecialFile(const QString& Name, const QByteArray& Bytes, TCheck Check) {
        // The pipe and the link are made in turn at the same path, so each check sees the same
        // name the reader would be given.
        const QString path = Path(Name);
        {
            SCOPED_TRACE("pipe");
            TFeedingFifo fifo(path, Bytes);
            ASSERT_TRUE(fifo.IsValid()) << "no pipe can be made";
            // PipeRefusedText and DeviceRefusedText are the messages expected for each kind of
            // special file.
            Check(path, PipeRefusedText());
        }
        // The pipe must be removed before a link of the same name can be made.
        ASSERT_TRUE(QFile::remove(path));
        {
            SCOPED_TRACE("device");
            ASSERT_TRUE(LinkToEndlessDevice(path)) << "no link to /dev/zero can be made";
            Check(path, DeviceRefusedText());
        }
        ASSERT_TRUE(QFile::remove(path));
    }

    QTemporaryDir fDir;
};

TEST_F(BoundedRead, AFileUpToTheLimitIsReadWholeOneByteMoreIsRefused) {
    struct TCase {
        qint64 Size;
        qint64 Limit;
        bool Read;
    };
    // Sizes around the chunks the helper reads in, and the empty file.
    const TCase cases[] = {
        {0, 0, true},          {0, 10, true},          {1, 0, false},
        {10, 10, true},        {11, 10, false},        {65536, 65536, true},
        {65537, 65536, false}, {200000, 200000, true}, {200001, 200000, false},
    };
    // A limit of 0 still reads an empty file, while any size above the limit is refused. The
    // message names the limit, not the size.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Size << " bytes, limit " << c.Limit);
        QByteArray bytes(qsizetype(c.Size), '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);
        Write(QStringLiteral("f.bin"), bytes);
        QString why;
        const std::optional<QByteArray> read =
            ReadFileBounded(Path(QStringLiteral("f.bin")), c.Limit, &why);
        EXPECT_EQ(read.has_value(), c.Read);
        if (c.Read) {
            EXPECT_EQ(*read, bytes);
            EXPECT_TRUE(why.isEmpty());
        } else {
            EXPECT_EQ(why, FileTooLargeText(c.Limit));
        }
    }
    // Whole megabytes are named in MB and other limits in bytes: 64 << 20 gives "64 MB", and 1000
    // gives "1000 Bytes".
    EXPECT_EQ(FileTooLargeText(qint64(64) << 20),
              QStringLiteral("Die Datei ist größer als 64 MB."));
    EXPECT_EQ(FileTooLargeText(1000), QStringLiteral("Die Datei ist größer als 1000 Bytes."));
}

TEST_F(BoundedRead, AFileThatAnnouncesNoSizeStopsJustPastTheLimit) {
    // The system's files announce 0 bytes and hold more.
    const QString maps = QStringLiteral("/proc/self/maps");
    // Guards the premise: if /proc reported a real size, this test would not cover the case of a
    // file that announces no size.
    ASSERT_EQ(QFileInfo(maps).size(), 0);
    for (const qint64 limit : {qint64(0), qint64(1), qint64(100)}) {
        SCOPED_TRACE(limit);
        QString why;
        // Since the announced 0 cannot be trusted, the reader has to count what it reads. The file
        // is refused once it passes the limit, even a limit of 0.
        EXPECT_FALSE(ReadFileBounded(maps, limit, &why));
        EXPECT_EQ(why, FileTooLargeText(limit));
    }
    const std::optional<QByteArray> whole = ReadFileBounded(maps, qint64(1) << 20);
    ASSERT_TRUE(whole);
    EXPECT_GT(whole->size(), 100);
}

TEST_F(BoundedRead, OnlyRegularFilesAreReadAnythingElseIsRefusedWithoutWaiting) {
    ForEachSpecialFile(QStringLiteral("sonder"), "Inhalt",
                       [](const QString& path, const QString& message) {
                           QString why;
                           EXPECT_FALSE(ReadFileBounded(path, 1000, &why));
                           EXPECT_EQ(why, message);
                       });
    Write(QStringLiteral("echt"), "Inhalt");
    // One link points to a regular file, and the other points to "fehlt", which does not exist.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("echt")), Path(QStringLiteral("verweis"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("fehlt")), Path(QStringLiteral("ins-leere"))));
    struct TCase {
        const char* Name;
        const char* Why; // empty: read
    };
    const TCase cases[] = {
        {"echt", ""},
        {"verweis", ""}, // a link to a regular file is read
        {"fehlt", "Die Datei ist nicht vorhanden."},
        {"ins-leere", "Die Datei ist nicht vorhanden."},
        {"", "Die Datei ist nicht vorhanden."},
        {".", "Der Name bezeichnet einen Ordner, keine Datei."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty name means the empty path, not the temporary folder.
        const QString path = *c.Name ? Path(QLatin1String(c.Name)) : QString();
        QString why;
        const std::optional<QByteArray> read = ReadFileBounded(path, 1000, &why);
        // An empty Why means the read succeeds and leaves why empty.
        EXPECT_EQ(read.has_value(), !*c.Why);
        EXPECT_EQ(why, QString::fromUtf8(c.Why));
    }
    // The why pointer is optional, and the refusal still returns no bytes.
    EXPECT_FALSE(ReadFileBounded(Path(QStringLiteral("fehlt")), 100)) << "no message asked for";

    Write(QStringLiteral("gesperrt"), "Inhalt");
    // The file is write-only for its owner, so opening it for reading fails where permissions are
    // enforced.
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("gesperrt")), QFile::WriteOwner));
    RunWithFilePermissionsEnforced([&] {
        QString why;
        EXPECT_FALSE(ReadFileBounded(Path(QStringLiteral("gesperrt")), 1000, &why));
        EXPECT_EQ(why, QStringLiteral("Die Datei kann nicht gelesen werden: keine Berechtigung."));
    });
}

TEST_F(BoundedRead, AFileAboveTheLimitIsRefusedUnread) {
    // 64 GB would take minutes to read: the size it announces refuses it at once.
    Sparse(QStringLiteral("gross"), qint64(64) << 30);
    QString why;
    EXPECT_FALSE(ReadFileBounded(Path(QStringLiteral("gross")), qint64(1) << 20, &why));
    EXPECT_EQ(why, QStringLiteral("Die Datei ist größer als 1 MB."));
}

// ---------------------------------------------------------------------------------------------
// The readers that share it

TEST_F(BoundedRead, IniFileThatIsNoRegularFileIsNotRead) {
    // The same INI bytes load from a regular file. Through a pipe or a link they must not load,
    // and no section may be left parsed.
    const QByteArray ini = "[Kopf]\r\nName=Fischgrat\r\n";
    Write(QStringLiteral("gut.ini"), ini);
    TIniFile read;
    ASSERT_TRUE(read.LoadFromFile(Path(QStringLiteral("gut.ini"))));
    EXPECT_EQ(read.ReadString(QStringLiteral("Kopf"), QStringLiteral("Name"), QString()),
              QStringLiteral("Fischgrat"));

    ForEachSpecialFile(QStringLiteral("sonder.ini"), ini,
                       [](const QString& path, const QString& message) {
                           TIniFile special;
                           QString why;
                           EXPECT_FALSE(special.LoadFromFile(path, &why));
                           EXPECT_EQ(why, message);
                           EXPECT_FALSE(special.SectionExists(QStringLiteral("Kopf")));
                       });
}

TEST_F(BoundedRead, SettingsThatAreNoRegularFileAreNotReadNorReplaced) {
    // The store on a special file reports that the read failed. It keeps what is written in memory
    // but refuses to sync, and it leaves the pipe or link where it was.
    ForEachSpecialFile(
        QStringLiteral("Tarv.ini"), "[Software]\nTarv\\General\\DataPath=/fifo\n",
        [](const QString& path, const QString& message) {
            TSettingsStore store(path);
            EXPECT_FALSE(store.ReadString(QStringLiteral("\\Software\\Tarv\\General"),
                                          QStringLiteral("DataPath")));
            EXPECT_EQ(store.ReadError(), QStringLiteral("Die Einstellungsdatei \u201E%1\u201C kann "
                                                        "nicht gelesen werden: %2")
                                             .arg(path, message));
            store.WriteString(QStringLiteral("\\Software\\Tarv\\General"),
                              QStringLiteral("DataPath"), QStringLiteral("/tmp"));
            QString why;
            // Sync refuses to write over a file it could not read.
            EXPECT_FALSE(store.Sync(&why));
            EXPECT_TRUE(why.contains(QStringLiteral("konnte nicht gelesen werden")))
                << why.toStdString();
            EXPECT_FALSE(QFileInfo(path).isFile()) << "replaced by a file";
        });
}

TEST_F(BoundedRead, UKPrevFileThatIsNoRegularFileChangesNoPrototype) {
    // UKPrevBytes serialises a prototype list, so comparing the bytes compares every prototype.
    // The changed entry at index 2 shows that the regular file was read in.
    TLattenGeneratorList written = CreateLattenGeneratorPrototypes();
    written[2]->LattenArtNr.SetText(QStringLiteral("aus der Pipe"));
    Write(QStringLiteral("UKprev.bin"), UKPrevBytes(written));
    TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
    EXPECT_TRUE(ReadUKPrevFile(Path(QStringLiteral("UKprev.bin")), read));
    EXPECT_EQ(UKPrevBytes(read), UKPrevBytes(written));

    const TLattenGeneratorList defaults = CreateLattenGeneratorPrototypes();
    ForEachSpecialFile(QStringLiteral("sonder.bin"), UKPrevBytes(written),
                       [&](const QString& path, const QString& message) {
                           TLattenGeneratorList special = CreateLattenGeneratorPrototypes();
                           QStringList notes;
                           EXPECT_FALSE(ReadUKPrevFile(path, special, &notes));
                           // A refused file leaves the prototypes at their defaults and adds
                           // exactly one note, which names the path and the reason.
                           EXPECT_EQ(UKPrevBytes(special), UKPrevBytes(defaults));
                           EXPECT_EQ(notes, QStringList{UKPrevUnreadableText(path, message)});
                       });
}

TEST_F(BoundedRead, PlanFileThatIsNoRegularFileFailsWithTheReason) {
    TPlanDocument plan;
    plan.Comment = QStringLiteral("aus der Pipe");
    const std::optional<QByteArray> bytes = PlanFileBytes(plan);
    ASSERT_TRUE(bytes);
    ForEachSpecialFile(
        QStringLiteral("sonder.pln"), *bytes, [](const QString& path, const QString& message) {
            QString detail;
            // LoadPlanFile returns null for a special file and puts the refusal text into detail.
            EXPECT_EQ(LoadPlanFile(path, TPlanReadDefaults{}, nullptr, &detail), nullptr);
            EXPECT_EQ(detail, message);
        });
}

TEST_F(BoundedRead, ModuleScriptThatIsNoRegularFileFailsWithTheReason) {
    ForEachSpecialFile(QStringLiteral("sonder.mod"), "[COMPATIBLE]\r\nEL: 70100\r\n",
                       [](const QString& path, const QString& message) {
                           // Reading a special file must throw EScriptError, and its message
                           // combines the path with the refusal text.
                           try {
                               ReadCompatibleArticles(path);
                               ADD_FAILURE() << "read";
                           } catch (const EScriptError& e) {
                               EXPECT_EQ(e.Message(), ScriptUnreadableText(path, message));
                           }
                       });
    // A script that is not there is none, as before.
    EXPECT_TRUE(ReadCompatibleArticles(Path(QStringLiteral("fehlt.mod"))).isEmpty());
    // ScriptUnreadableText joins the script's path and the reason with a carriage return.
    EXPECT_EQ(ScriptUnreadableText(QStringLiteral("/a/b.mod"), QStringLiteral("Warum.")),
              QStringLiteral("Script /a/b.mod kann nicht gelesen werden.\rWarum."));
}

// A script of exactly 1 << 20 bytes is still read. One more byte makes it refused with the size
// message.
TEST_F(BoundedRead, ModuleScriptAboveItsLimitFailsWithTheReason) {
    const QString path = Path(QStringLiteral("riesig.mod"));
    QByteArray script = "[COMPATIBLE]\r\nEL: 70100\r\n";
    // Spaces fill the script up to exactly 1 << 20 bytes.
    script += QByteArray((1 << 20) - script.size(), ' ');
    Write(QStringLiteral("riesig.mod"), script);
    // The compatible entry comes back with the leading space it has in the file.
    EXPECT_EQ(ReadCompatibleArticles(path), QStringList{QStringLiteral(" 70100")});
    Write(QStringLiteral("riesig.mod"), script + ' ');
    try {
        ReadCompatibleArticles(path);
        ADD_FAILURE() << "a script above 1 MB was read";
    } catch (const EScriptError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Script %1 kann nicht gelesen werden.\rDie Datei ist größer als "
                                 "1 MB.")
                      .arg(path));
    }
}

} // namespace
