// Reading whole files with a bound: the helper itself, and the readers that share it (scripts,
// plans, "UKprev.bin"; the catalogue readers are tested with the catalogue). A link to an
// endless device must end with a message, not with memory running out.

#include "platform/BoundedRead.h"

#include "model/GraphModule.h"
#include "model/ModuleScript.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "platform/IniFile.h"
#include "platform/SettingsStore.h"
#include "substructure/UKPrev.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
        ASSERT_TRUE(file.resize(Size));
    }

    // A link to /dev/zero, which never ends and reports no size; empty if it cannot be made
    // (Linux always has /dev/zero, and a temporary folder takes links).
    QString Endless(const QString& Name) {
        const QString path = Path(Name);
        if (!QFileInfo(QStringLiteral("/dev/zero")).exists() ||
            !QFile::link(QStringLiteral("/dev/zero"), path))
            return QString();
        return path;
    }

    QTemporaryDir fDir;
};

#define REQUIRE_ENDLESS(path) ASSERT_FALSE((path).isEmpty()) << "no link to /dev/zero can be made"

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
    EXPECT_EQ(FileTooLargeText(qint64(64) << 20),
              QStringLiteral("Die Datei ist größer als 64 MB."));
    EXPECT_EQ(FileTooLargeText(1000), QStringLiteral("Die Datei ist größer als 1000 Bytes."));
}

TEST_F(BoundedRead, AnEndlessDeviceStopsJustPastTheLimit) {
    const QString endless = Endless(QStringLiteral("endlos"));
    REQUIRE_ENDLESS(endless);
    for (const qint64 limit : {qint64(0), qint64(1), qint64(100000), qint64(1) << 20}) {
        SCOPED_TRACE(limit);
        QString why;
        EXPECT_FALSE(ReadFileBounded(endless, limit, &why));
        EXPECT_EQ(why, FileTooLargeText(limit));
    }
}

TEST_F(BoundedRead, AFileAboveTheLimitIsRefusedUnreadAndAMissingOneSaysWhy) {
    // 64 GB would take minutes to read: the size it announces refuses it at once.
    Sparse(QStringLiteral("gross"), qint64(64) << 30);
    QString why;
    EXPECT_FALSE(ReadFileBounded(Path(QStringLiteral("gross")), qint64(1) << 20, &why));
    EXPECT_EQ(why, QStringLiteral("Die Datei ist größer als 1 MB."));

    why.clear();
    EXPECT_FALSE(ReadFileBounded(Path(QStringLiteral("fehlt")), 100, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(ReadFileBounded(fDir.path(), 100, &why)) << "a folder is no file";
    EXPECT_FALSE(ReadFileBounded(Path(QStringLiteral("fehlt")), 100)) << "no message asked for";
}

// ---------------------------------------------------------------------------------------------
// The readers that share it

TEST_F(BoundedRead, IniFileOfAnEndlessDeviceIsNotRead) {
    Write(QStringLiteral("gut.ini"), "[Kopf]\r\nName=Fischgrat\r\n");
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path(QStringLiteral("gut.ini"))));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Kopf"), QStringLiteral("Name"), QString()),
              QStringLiteral("Fischgrat"));

    const QString endless = Endless(QStringLiteral("endlos.ini"));
    REQUIRE_ENDLESS(endless);
    EXPECT_FALSE(ini.LoadFromFile(endless));
}

TEST_F(BoundedRead, SettingsOfAnEndlessDeviceAreNotReadNorReplaced) {
    const QString endless = Endless(QStringLiteral("Tarv.ini"));
    REQUIRE_ENDLESS(endless);
    TSettingsStore store(endless);
    EXPECT_FALSE(
        store.ReadString(QStringLiteral("\\Software\\Tarv\\General"), QStringLiteral("DataPath")));
    store.WriteString(QStringLiteral("\\Software\\Tarv\\General"), QStringLiteral("DataPath"),
                      QStringLiteral("/tmp"));
    QString why;
    EXPECT_FALSE(store.Sync(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("konnte nicht gelesen werden"))) << why.toStdString();
    EXPECT_TRUE(QFileInfo(endless).isSymLink());
}

TEST_F(BoundedRead, UKPrevFileOfAnEndlessDeviceChangesNoPrototype) {
    const TLattenGeneratorList written = CreateLattenGeneratorPrototypes();
    Write(QStringLiteral("UKprev.bin"), UKPrevBytes(written));
    TLattenGeneratorList read = CreateLattenGeneratorPrototypes();
    EXPECT_TRUE(ReadUKPrevFile(Path(QStringLiteral("UKprev.bin")), read));

    const QString endless = Endless(QStringLiteral("endlos.bin"));
    REQUIRE_ENDLESS(endless);
    EXPECT_FALSE(ReadUKPrevFile(endless, read));
    EXPECT_EQ(UKPrevBytes(read), UKPrevBytes(written));
}

TEST_F(BoundedRead, PlanFileOfAnEndlessDeviceFailsWithTheReason) {
    const QString endless = Endless(QStringLiteral("endlos.pln"));
    REQUIRE_ENDLESS(endless);
    QString detail;
    EXPECT_EQ(LoadPlanFile(endless, TPlanReadDefaults{}, nullptr, &detail), nullptr);
    EXPECT_EQ(detail, QStringLiteral("Die Datei ist größer als 256 MB."));
}

TEST_F(BoundedRead, ModuleScriptAboveItsLimitFailsWithTheReason) {
    const QString path = Path(QStringLiteral("riesig.mod"));
    QByteArray script = "[COMPATIBLE]\r\nEL: 70100\r\n";
    script += QByteArray((1 << 20) - script.size(), ' ');
    Write(QStringLiteral("riesig.mod"), script);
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
