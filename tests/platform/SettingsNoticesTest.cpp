// What reading the settings finds wrong is put right and told: numbers outside the ranges of
// their dialog fields, a settings file that cannot be read, folders that cannot be made.

#include "platform/AppSettings.h"

#include "platform/Branding.h"

#include "UserSettingsSample.h"
#include "support/FilePermissions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary directory. The folder environment points into it, with the data
// and program folders given a trailing slash and the documents folder without one.
class SettingsNotices : public testing::Test {
protected:
    void SetUp() override {
        // Every path below is built from fDir, so a directory that could not be made stops the
        // test here.
        ASSERT_TRUE(fDir.isValid());
        fEnvironment.DataFolder = fDir.filePath(QStringLiteral("daten")) + u'/';
        fEnvironment.DocumentsFolder = fDir.filePath(QStringLiteral("Dokumente"));
        fEnvironment.ProgramFolder = fDir.filePath(QStringLiteral("bin")) + u'/';
    }

    // The store lies in a config subfolder that SetUp does not create; the unreadable-file test
    // makes that folder itself before writing the file directly.
    QString StoreFile() const { return fDir.filePath(QStringLiteral("config/Tarv.ini")); }

    QTemporaryDir fDir;
    TFolderEnvironment fEnvironment;
    TBranding fBranding;
};

} // namespace

// Every number is held to the range of its field in the settings dialog: one outside takes its
// own default (the others stay), the user is told once, and the store holds the default after.
TEST_F(SettingsNotices, UserNumbersOutsideTheirDialogRangesTakeTheirDefaults) {
    // One row changes one stored key. Get reads the field back as a double, so integer and
    // floating fields share one table. A null Range means the stored value is inside its range and
    // no notice may appear.
    struct TCase {
        const char* Name;
        const char* Stored;
        double (*Get)(const TUserSettings&);
        double Read;     // the value taken
        const char* Put; // what the store holds afterwards
        const char* Range;
    };
    const auto vat0 = [](const TUserSettings& s) { return s.Mehrwertsteuer[0]; };
    const auto vat1 = [](const TUserSettings& s) { return s.Mehrwertsteuer[1]; };
    const auto vat2 = [](const TUserSettings& s) { return s.Mehrwertsteuer[2]; };
    const auto currency = [](const TUserSettings& s) { return double(s.Currency); };
    const auto width = [](const TUserSettings& s) { return double(s.LogoWidth); };
    const auto height = [](const TUserSettings& s) { return double(s.LogoHeight); };
    const auto scale = [](const TUserSettings& s) { return double(s.PrintMassstab); };
    const char* vat = "0,0 bis 30,0; es gilt 19,0.";
    // Worked rows: "30.05" is above 30, so VAT takes 19 and the store holds "19.0". "30" and "0"
    // lie on the edges and are kept. "1e308" is a finite double far out of range. The notice
    // repeats the stored text as written, not the parsed number.
    const TCase cases[] = {
        {"Mehrwertsteuer0", "1e9", vat0, 19, "19.0", vat},
        {"Mehrwertsteuer1", "-50", vat1, 19, "19.0", vat},
        {"Mehrwertsteuer2", "1e308", vat2, 19, "19.0", vat},
        {"Mehrwertsteuer0", "31", vat0, 19, "19.0", vat},
        {"Mehrwertsteuer1", "30.05", vat1, 19, "19.0", vat},
        {"Mehrwertsteuer2", "-0.01", vat2, 19, "19.0", vat},
        {"Mehrwertsteuer0", "30", vat0, 30, "30.0", nullptr},
        {"Mehrwertsteuer1", "0", vat1, 0, "0.0", nullptr},
        {"Currency", "5", currency, 1, "1", "0 bis 2; es gilt 1."},
        {"Currency", "-1", currency, 1, "1", "0 bis 2; es gilt 1."},
        {"Currency", "0", currency, 0, "0", nullptr},
        {"LogoWidth", "900", width, 400, "400", "300 bis 500; es gilt 400."},
        {"LogoWidth", "299", width, 400, "400", "300 bis 500; es gilt 400."},
        {"LogoWidth", "300", width, 300, "300", nullptr},
        {"LogoHeight", "10", height, 300, "300", "200 bis 500; es gilt 300."},
        {"LogoHeight", "501", height, 300, "300", "200 bis 500; es gilt 300."},
        {"PrintMassstab", "12", scale, 0, "0", "0 bis 11; es gilt 0."},
        {"PrintMassstab", "-3", scale, 0, "0", "0 bis 11; es gilt 0."},
        {"PrintMassstab", "11", scale, 11, "11", nullptr},
    };
    // Removing the store file first keeps one case's leftovers out of the next.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << "=" << c.Stored);
        const QString name = QLatin1String(c.Name);
        QFile::remove(StoreFile());
        TSettingsStore store(StoreFile());
        TUserSettings own = OwnSettings();
        // Writing the full own settings before the bad value makes every other field non-default.
        // This is what lets the firstTime and field checks show that only one value was reset.
        WriteUserSettings(store, own);
        store.WriteString(kUserKey, name, QLatin1String(c.Stored));
        QStringList notices;
        bool firstTime = true;
        // firstTime starts true so the check below proves the read clears it when the store
        // already holds user settings.
        const TUserSettings read = ReadUserSettings(store, fBranding, &firstTime, &notices);
        EXPECT_FALSE(firstTime) << "the other values were reset";
        EXPECT_EQ(c.Get(read), c.Read);
        // The read writes the corrected value back. For VAT the store holds it with one decimal
        // ("19.0"); for the integer fields it holds it with none.
        EXPECT_EQ(store.ReadString(kUserKey, name), QLatin1String(c.Put));
        if (c.Range) {
            // The notice names the key, the store file, the stored text and the range with its
            // default, each in German quotation marks.
            EXPECT_EQ(notices, QStringList{QStringLiteral("Die Einstellung \u201E%1\u201C in "
                                                          "\u201E%2\u201C hat den Wert %3 "
                                                          "außerhalb des Bereichs %4")
                                               .arg(name, StoreFile(), QLatin1String(c.Stored),
                                                    QString::fromUtf8(c.Range))});
        } else {
            EXPECT_TRUE(notices.isEmpty()) << qPrintable(notices.join(u'\n'));
        }
        // Only this value changed; the next start has nothing to tell.
        own.Waehrung = read.Waehrung;
        // Two untouched text fields stand as samples that the rest of the settings came through
        // unchanged.
        EXPECT_EQ(read.FirmaName, own.FirmaName);
        EXPECT_EQ(read.Bearbeiter, own.Bearbeiter);
        notices.clear();
        // A second store opened on the same file reads from disk. An equal result with no notice
        // shows the correction was saved. A null firstTime pointer is accepted.
        TSettingsStore again(StoreFile());
        EXPECT_EQ(ReadUserSettings(again, fBranding, nullptr, &notices), read);
        EXPECT_TRUE(notices.isEmpty());
    }
    // The same ranges hold the branding's first-time values.
    fBranding.SetText(bnMehrwertsteuer0, QStringLiteral("99"));
    // Here 99 is clamped to the upper bound 30, not to the default 19 that a stored value outside
    // the range takes.
    EXPECT_EQ(FirstTimeUserSettings(fBranding).Mehrwertsteuer[0], 30);
}

TEST_F(SettingsNotices, AStoredLayoutOutsideTheListIsToldAndCorrected) {
    TSettingsStore store(StoreFile());
    QStringList notices;
    // The values are below the list, the first value past its last entry, and 2^40. The low 32
    // bits of 2^40 are 0, a valid layout, so this value shows the check works on the whole 64-bit
    // number and the notice echoes all of it.
    for (const std::int64_t layout :
         {std::int64_t(-1), std::int64_t(kSubstructureLayoutCount), std::int64_t(1) << 40}) {
        SCOPED_TRACE(layout);
        // The same store is reused across iterations; each write replaces the value before.
        store.WriteInteger(kGeneralKey, QStringLiteral("DefaultUKMuster"), layout);
        notices.clear();
        EXPECT_EQ(ReadGeneralSettings(store, 32, &notices).DefaultUKMuster, 2);
        EXPECT_EQ(notices,
                  QStringList{QStringLiteral("Die Einstellung \u201EDefaultUKMuster\u201C in "
                                             "\u201E%1\u201C hat den Wert %2 außerhalb des "
                                             "Bereichs 0 bis 11; es gilt 2.")
                                  .arg(StoreFile())
                                  .arg(layout)});
        // The store keeps the corrected layout 2, not the bad value.
        EXPECT_EQ(store.ReadInteger(kGeneralKey, QStringLiteral("DefaultUKMuster")), 2);
    }
    // Missing is no fault: layout 2 without a word.
    store.DeleteValue(kGeneralKey, QStringLiteral("DefaultUKMuster"));
    notices.clear();
    EXPECT_EQ(ReadGeneralSettings(store, 32, &notices).DefaultUKMuster, 2);
    EXPECT_TRUE(notices.isEmpty());
}

// The file is one byte over 16 MiB: (16 << 20) + 1 = 16,777,217 bytes, just past the limit the
// notice names.
TEST_F(SettingsNotices, ASettingsFileThatCannotBeReadIsToldAndLeftAlone) {
    const QString file = StoreFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        QFile big(file);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // resize sets the length without writing any content.
        ASSERT_TRUE(big.resize((qint64(16) << 20) + 1));
    }
    // The shipped-data path names nothing inside the temporary directory. Both the general and the
    // user read touch the file, yet the expected list holds a single notice.
    TAppSettings settings;
    settings.SetDataFolder(fEnvironment.DataFolder);
    settings.SetShippedData(fDir.filePath(QStringLiteral("keine")));
    settings.SetSettingsFile(file);
    settings.WorkOutFolders();
    settings.ReadGeneral(32);
    settings.ReadUser();
    EXPECT_EQ(settings.TakeNotices(),
              QStringList{QStringLiteral("Die Einstellungsdatei \u201E%1\u201C kann nicht gelesen "
                                         "werden: Die Datei ist größer als 16 MB. Es gelten die "
                                         "Vorgaben; die Datei bleibt unverändert.")
                              .arg(file)});
    // TakeNotices empties the list, so a second call returns nothing.
    EXPECT_TRUE(settings.TakeNotices().isEmpty()) << "told once";
    // With the file unreadable, the user settings are the first-time values of the settings' own
    // branding.
    EXPECT_EQ(settings.User(), FirstTimeUserSettings(settings.Branding));
    // The unchanged size shows the file was neither rewritten nor cut down.
    EXPECT_EQ(QFileInfo(file).size(), (qint64(16) << 20) + 1);
}

TEST_F(SettingsNotices, FoldersThatCannotBeMadeAreNamed) {
    // A plain file: any folder path through it cannot be made.
    const QString file = fDir.filePath(QStringLiteral("datei"));
    {
        QFile plain(file);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    TSettingsStore store(StoreFile());
    // A data folder below a file: nothing can be kept, nor the sample data copied.
    fEnvironment.DataFolder = file + QStringLiteral("/daten/");
    // The real sample data must be found, so that SampleDataCopied being false comes from the
    // missing folder and not from missing data.
    fEnvironment.ShippedData = FindShippedData();
    ASSERT_FALSE(fEnvironment.ShippedData.isEmpty());
    TFolderValues folders = WorkOutFolders(store, fEnvironment);
    EXPECT_TRUE(folders.DataFolderMissing);
    EXPECT_FALSE(folders.SampleDataCopied);
    // The notice shows the folder without its trailing slash: "/daten/" is given, "%1/daten" is
    // named.
    EXPECT_EQ(folders.FolderErrors,
              QStringList{QStringLiteral("Der Datenordner \u201E%1/daten\u201C kann nicht "
                                         "angelegt werden: ein Teil des Pfads ist kein Ordner.")
                              .arg(file)});
    // A stored folder below a file, beside a data folder that is fine.
    TSettingsStore own(fDir.filePath(QStringLiteral("own.ini")));
    own.WriteString(kGeneralKey, QStringLiteral("ImagePath"), file + QStringLiteral("/bilder"));
    fEnvironment.DataFolder = fDir.filePath(QStringLiteral("daten")) + u'/';
    // Clearing ShippedData means no copy is tried for this data folder.
    fEnvironment.ShippedData.clear();
    folders = WorkOutFolders(own, fEnvironment);
    // The data folder is fine here; only the stored ImagePath is reported.
    EXPECT_FALSE(folders.DataFolderMissing);
    EXPECT_EQ(folders.FolderErrors,
              QStringList{QStringLiteral("Der Ordner ImagePath \u201E%1/bilder\u201C kann nicht "
                                         "angelegt werden: ein Teil des Pfads ist kein Ordner.")
                              .arg(file)});
    // A stored catalogue folder that cannot be made leaves no catalogue either.
    own.WriteString(kGeneralKey, QStringLiteral("ProductPath"), file + QStringLiteral("/dat"));
    // The data folder is still fine, but a ProductPath that cannot be made is enough to report the
    // data folder as missing.
    EXPECT_TRUE(WorkOutFolders(own, fEnvironment).DataFolderMissing);
    // Without permission to write: told as well, for root too.
    const QString locked = fDir.filePath(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // The owner may read and enter the folder but not write in it, so a folder cannot be made
    // inside.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    RunWithFilePermissionsEnforced([&] {
        TSettingsStore lockedStore(fDir.filePath(QStringLiteral("locked.ini")));
        // fEnvironment is captured by reference, so this change stays after the lambda returns.
        fEnvironment.DataFolder = locked + QStringLiteral("/daten/");
        const TFolderValues values = WorkOutFolders(lockedStore, fEnvironment);
        EXPECT_TRUE(values.DataFolderMissing);
        EXPECT_EQ(values.FolderErrors,
                  QStringList{QStringLiteral("Der Datenordner \u201E%1/daten\u201C kann nicht "
                                             "angelegt werden: keine Berechtigung.")
                                  .arg(locked)});
    });
    // Write permission is given back once the check is done, before the temporary directory is
    // cleaned up.
    ASSERT_TRUE(
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}
