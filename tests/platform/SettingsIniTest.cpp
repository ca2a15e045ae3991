// The settings file text: what it writes reads the same in QSettings, what QSettings wrote (and
// what a hand edit leaves) reads the same here.

#include "platform/SettingsIni.h"
#include "platform/SettingsStore.h"

#include "support/FilePermissions.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace {

// Builds a text value with the binary and remaining members left empty.
TSettingsValue Text(const QString& Text) {
    return {TSettingsValue::TKind::Text, Text, {}, {}};
}

TSettingsValue Binary(const QByteArray& Bytes) {
    return {TSettingsValue::TKind::Binary, {}, Bytes, {}};
}

// All 256 byte values in order, so the blob must carry zero bytes and high bytes alike.
QByteArray AllBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// Values that need every kind of escape, under keys that need every kind of escape.
TSettingsValues Awkward() {
    // The keys cover the nested Software group, the General group that QSettings writes as
    // %General, a key outside any group, and a key with a blank, a percent sign and non-ASCII
    // characters. The control-character value is built with an explicit length of 9 so that its
    // embedded zero byte is kept.
    return {
        {"Software/Tarv/User/FixKopfZeile",
         Text("Wir danken, für Ihre Anfrage; 100 % \\ \"Preise\"\r\nZeile 2")},
        {"Software/Tarv/User/Leer", Text("")},
        {"Software/Tarv/User/Blanks", Text("  innen  ")},
        {"Software/Tarv/User/Tabs", Text("\tTab am Rand\t")},
        {"Software/Tarv/User/Steuer", Text(QString::fromUtf8("\x01\x1f\x7f"
                                                             "1a\0"
                                                             "7b",
                                                             9))},
        {"Software/Tarv/User/Klammeraffe", Text("@ByteArray(kein Blob)")},
        {"Software/Tarv/User/Gleich", Text("a=b")},
        {"Software/Tarv/User/Umlaute", Text(QString::fromUtf8("Öl, Süß € 😀"))},
        {"Software/Tarv/User/Blob", Binary(AllBytes())},
        {"Software/Tarv/User/Blob2", Binary(QByteArray("\x00"
                                                       "0\xff"
                                                       "f",
                                                       4))},
        {QString::fromUtf8("Software/Tarv/Schlüssel mit Blank/%Name€"), Text("x")},
        {"General/ProductPath", Text("/oben")},
        {"Ohne", Text("ungruppiert")},
    };
}

// Fixture that owns a temporary folder. NewFile and Write hand out fresh paths in it, and Read
// returns a file's bytes, or an empty array when the file cannot be opened.
class SettingsIniTest : public testing::Test {
protected:
    // Every test writes into fDir, so a folder that could not be made stops the test here.
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    // A new name for every file: QSettings caches what it read by file name.
    QString NewFile() { return fDir.filePath(QStringLiteral("s%1.ini").arg(++fFiles)); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed open
    // still returns the path.
    QString Write(const QByteArray& Bytes) {
        const QString path = NewFile();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return path;
    }
    static QByteArray Read(const QString& Path) {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir fDir;
    // Counter behind NewFile's names: s1.ini, s2.ini, and so on.
    int fFiles = 0;
};

// Every value written by SettingsIniText must come back from QSettings with the same content and
// type: QByteArray for binary values and QString for text. No extra keys may appear.
TEST_F(SettingsIniTest, WhatIsWrittenReadsTheSameInQSettings) {
    const TSettingsValues values = Awkward();
    QSettings settings(Write(SettingsIniText(values)), QSettings::IniFormat);
    // Without fallbacks, QSettings reads only this file, so allKeys counts only what was written.
    settings.setFallbacksEnabled(false);
    EXPECT_EQ(settings.allKeys().size(), qsizetype(values.size()));
    for (const auto& [key, value] : values) {
        const QVariant read = settings.value(key);
        if (value.Kind == TSettingsValue::TKind::Binary) {
            EXPECT_EQ(read.typeId(), QMetaType::QByteArray) << qPrintable(key);
            EXPECT_EQ(read.toByteArray(), value.Binary) << qPrintable(key);
        } else {
            EXPECT_EQ(read.typeId(), QMetaType::QString) << qPrintable(key);
            EXPECT_EQ(read.toString(), value.Text) << qPrintable(key);
        }
    }
    // And it reads back here unchanged.
    const TSettingsValues back = ParseSettingsIni(SettingsIniText(values));
    ASSERT_EQ(back.size(), values.size());
    for (const auto& [key, value] : values) {
        ASSERT_EQ(back.count(key), 1u) << qPrintable(key);
        EXPECT_EQ(back.at(key).Kind, value.Kind) << qPrintable(key);
        EXPECT_EQ(back.at(key).Text, value.Text) << qPrintable(key);
        EXPECT_EQ(back.at(key).Binary, value.Binary) << qPrintable(key);
    }
}

// QSettings writes the file when it goes out of scope at the end of this block. Its text must then
// parse here to the same kinds and values.
TEST_F(SettingsIniTest, WhatQSettingsWroteReadsTheSame) {
    const TSettingsValues values = Awkward();
    const QString path = NewFile();
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            if (value.Kind == TSettingsValue::TKind::Binary)
                settings.setValue(key, value.Binary);
            else
                settings.setValue(key, value.Text);
    }
    const TSettingsValues read = ParseSettingsIni(Read(path));
    ASSERT_EQ(read.size(), values.size());
    for (const auto& [key, value] : values) {
        ASSERT_EQ(read.count(key), 1u) << qPrintable(key);
        EXPECT_EQ(read.at(key).Kind, value.Kind) << qPrintable(key);
        EXPECT_EQ(read.at(key).Text, value.Text) << qPrintable(key);
        EXPECT_EQ(read.at(key).Binary, value.Binary) << qPrintable(key);
    }
    // QSettings writes the same text, but for the order of its sections.
    const QByteArray ours = SettingsIniText(values);
    const QByteArray theirs = Read(path);
    // Sorting both line lists compares the files as sets of lines, so only the order of sections
    // may differ. On a mismatch, both texts are printed.
    QList<QByteArray> ourLines = ours.split('\n');
    QList<QByteArray> theirLines = theirs.split('\n');
    std::sort(ourLines.begin(), ourLines.end());
    std::sort(theirLines.begin(), theirLines.end());
    EXPECT_EQ(ourLines, theirLines) << ours.constData() << "\n---\n" << theirs.constData();
}

// Hand edits: comments, blanks, quotes, lists, line continuations, a byte-order mark; each read
// as QSettings reads it.
TEST_F(SettingsIniTest, HandEditedFilesReadAsInQSettings) {
    // Each text is read by QSettings from a file and by ParseSettingsIni from the same bytes.
    // theirKeys is sorted but ourKeys is not, so the test relies on ParseSettingsIni's result
    // iterating in sorted key order.
    const char* const files[] = {
        "\xEF\xBB\xBF[Software]\nTarv\\User\\FirmaName = Holz Meier  \n",
        "; Kopf\n[Software]\r\nTarv\\User\\Fax=12 ; Kommentar\r\n  Tarv\\User\\Ort=\"Berg, "
        "Tal\"\r\n",
        "[Software]\nTarv\\User\\Liste=a, b ,\"c,d\"\nTarv\\User\\Ende=x\\\n  y\n",
        "[Software]\nTarv\\User\\Esc=\\x41\\101\\q\\\"\\t \nTarv\\User\\Mehr=\"zwei\nZeilen\"\n",
        "[general]\nOben=1\n[%General]\nProductPath=/p\n[Software]\nohne Gleich\n",
        "[Software]\nTarv\\User\\A=1\nTarv\\User\\A=2\nTarv\\User\\Weg=@Invalid()\n",
        "[Software]\nTarv\\User\\At=@@x\nTarv\\User\\S=@String(a)\nTarv\\User\\R=@Rect(1 2 3 4)\n",
        "[Software]\nTarv\\User\\L=@@x, @String(a\\0b), ,@String(c)\n",
        "[Software]\n\\Tarv\\\\User\\Doppelt\\=1\n",
        "[Software\nTarv\\User\\Kaputt=1\n[Soft%20ware]\nx%41%U00e4=2\n",
    };
    for (const char* text : files) {
        const QString path = Write(QByteArray(text));
        QSettings settings(path, QSettings::IniFormat);
        settings.setFallbacksEnabled(false);
        const TSettingsValues ours = ParseSettingsIni(QByteArray(text));
        QStringList ourKeys;
        for (const auto& entry : ours)
            ourKeys << entry.first;
        QStringList theirKeys = settings.allKeys();
        theirKeys.sort();
        EXPECT_EQ(ourKeys, theirKeys) << text;
        for (const auto& [key, value] : ours) {
            const QVariant theirs = settings.value(key);
            // For a Foreign value the test checks only that QSettings did not read a plain string.
            switch (value.Kind) {
            case TSettingsValue::TKind::List:
                EXPECT_EQ(value.List, theirs.toStringList()) << text << qPrintable(key);
                break;
            case TSettingsValue::TKind::Text:
                EXPECT_EQ(value.Text, theirs.toString()) << text << qPrintable(key);
                break;
            case TSettingsValue::TKind::Binary:
                EXPECT_EQ(value.Binary, theirs.toByteArray()) << text << qPrintable(key);
                break;
            case TSettingsValue::TKind::Foreign:
                EXPECT_NE(theirs.typeId(), QMetaType::QString) << text << qPrintable(key);
                break;
            }
        }
    }
}

// A typed value of another program survives a rewrite as it was.
TEST_F(SettingsIniTest, ForeignTypedValuesAreKeptAsTheyWere) {
    // The @Rect text is read as a value that ParseSettingsIni does not interpret. Written back, it
    // must still decode to the same QRect in QSettings.
    const TSettingsValues read =
        ParseSettingsIni("[Software]\nTarv\\Fenster\\Rahmen=@Rect(10 20 300 400)\n");
    QSettings settings(Write(SettingsIniText(read)), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Software/Tarv/Fenster/Rahmen").toRect(), QRect(10, 20, 300, 400));
}

// The first store creates the missing folder on Sync. The listing, which includes hidden and
// system files, must show Tarv.ini alone.
TEST_F(SettingsIniTest, TheStoreWritesItsFileWholeAndNeverOneItCouldNotRead) {
    const QString path = fDir.filePath(QStringLiteral("neu/Tarv.ini"));
    {
        TSettingsStore store(path);
        store.WriteString(QStringLiteral("\\Software\\Tarv\\User"), QStringLiteral("Ort"),
                          QStringLiteral("Berg"));
        ASSERT_TRUE(store.Sync()); // the folder is made
    }
    // The first level of the backslash path becomes the section, and the rest of the key is joined
    // with backslashes.
    EXPECT_EQ(Read(path), QByteArray("[Software]\nTarv\\User\\Ort=Berg\n"));
    EXPECT_EQ(QDir(fDir.filePath(QStringLiteral("neu")))
                  .entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Tarv.ini")});

    // A file the store could not read is not replaced by the little it knows.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    RunWithFilePermissionsEnforced([&] {
        ASSERT_NE(::access(QFile::encodeName(path).constData(), R_OK), 0);
        TSettingsStore store(path);
        store.WriteString(QStringLiteral("\\Software\\Tarv\\User"), QStringLiteral("Fax"),
                          QStringLiteral("1"));
        QString error;
        // Sync must fail and name the file in its error rather than replace it with the single Fax
        // key.
        EXPECT_FALSE(store.Sync(&error));
        EXPECT_TRUE(error.contains(path)) << qPrintable(error);
    });
    // Read permission is restored so the file can be compared; it still holds only what the first
    // store wrote.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Read(path), QByteArray("[Software]\nTarv\\User\\Ort=Berg\n"));
}

} // namespace
