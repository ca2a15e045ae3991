/*
 * Checks how the settings layer works out the data folders, the first-start sample data and the
 * user, general and colour values. Each test points a TSettingsStore at a file inside the
 * fixture's temporary folder and calls the free functions on it (WorkOutFolders,
 * Read/WriteUserSettings, ReadGeneralSettings, the custom colour pair). It then often reopens the
 * same file with a second store, so the checks see what reached the file. The fixture's
 * TFolderEnvironment puts the data, documents and program folders inside that temporary folder.
 * The shipped data is taken from wherever FindShippedData finds it. The last test drives the same
 * steps through TAppSettings, whose data folder comes from SetDataFolder or from TARV_DATA_DIR.
 */
#include "platform/AppSettings.h"

#include "platform/Branding.h"

#include "UserSettingsSample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The names stored under kUserKey for the dialog's user settings. The first test expects each one
// to be written on a first start, and the reset test deletes each one in turn. Kopfzeile,
// Fusszeile and ExakteOptimierung are not in the list: the tests below show that these are kept or
// defaulted on their own, and that none of them resets the group.
const QStringList kUserValues = {
    QStringLiteral("Waehrung0"),
    QStringLiteral("Waehrung1"),
    QStringLiteral("Waehrung2"),
    QStringLiteral("Mehrwertsteuer0"),
    QStringLiteral("Mehrwertsteuer1"),
    QStringLiteral("Mehrwertsteuer2"),
    QStringLiteral("Currency"),
    QStringLiteral("Optimierung"),
    QStringLiteral("FirmaName"),
    QStringLiteral("FirmaStrasse"),
    QStringLiteral("FirmaPLZ"),
    QStringLiteral("FirmaOrt"),
    QStringLiteral("PrintAnschrift"),
    QStringLiteral("LogoFile"),
    QStringLiteral("LogoWidth"),
    QStringLiteral("LogoHeight"),
    QStringLiteral("PrintLogo"),
    QStringLiteral("Farbdruck"),
    QStringLiteral("OneSheet"),
    QStringLiteral("PrintThickFrame"),
    QStringLiteral("PrintThickPaneel"),
    QStringLiteral("PrintSingleItems"),
    QStringLiteral("PrintLandScape"),
    QStringLiteral("PrintMassstab"),
    QStringLiteral("Bearbeiter"),
    QStringLiteral("Telefon"),
    QStringLiteral("Fax"),
    QStringLiteral("FixKopfZeile"),
    QStringLiteral("OfferShowAllProducts"),
};

// Gives each test its own empty temporary folder and a folder environment inside it. Apart from
// the temporary folder itself, nothing is made on disk here, so any folder that exists afterwards
// was made by the code under test.
class AppSettingsFolder : public testing::Test {
protected:
    void SetUp() override {
        // Without a valid temporary folder every path below would be wrong, so the test stops at
        // once.
        ASSERT_TRUE(fDir.isValid());
        // DataFolder and ProgramFolder end in a slash because Data() joins names by plain
        // concatenation: Data("IMAGES") gives ".../daten/IMAGES". DocumentsFolder has no slash,
        // and the first test appends "/Tarv/" to it.
        fEnvironment.DataFolder = fDir.filePath(QStringLiteral("daten")) + u'/';
        fEnvironment.DocumentsFolder = fDir.filePath(QStringLiteral("Dokumente"));
        fEnvironment.ProgramFolder = fDir.filePath(QStringLiteral("bin")) + u'/';
        // Sample copying needs the installed shipped data. The first test asserts that this path
        // is not empty before it relies on it.
        fEnvironment.ShippedData = FindShippedData();
    }

    // The fixture does not make the config subfolder, so the tests that reopen this file need the
    // store to create it.
    QString StoreFile() const { return fDir.filePath(QStringLiteral("config/Tarv.ini")); }
    // With no name, Data() is the data folder itself with its trailing slash, which is the value
    // expected for both DataFolder and ProductPath on a first start.
    QString Data(const QString& name = QString()) const { return fEnvironment.DataFolder + name; }

    QTemporaryDir fDir;
    TFolderEnvironment fEnvironment;
    // The default branding. Only FirstTimeValuesComeFromTheBranding changes its texts, and gtest
    // builds a new fixture for every test.
    TBranding fBranding;
};

} // namespace

// A store on a file that does not exist yet is a first start. WorkOutFolders must derive every
// folder from the environment, make the folders, store them under the general key and copy the
// sample data.
TEST_F(AppSettingsFolder, FirstStartCreatesFoldersWritesValuesAndCopiesTheSample) {
    ASSERT_FALSE(fEnvironment.ShippedData.isEmpty());
    TSettingsStore store(StoreFile());
    const TFolderValues folders = WorkOutFolders(store, fEnvironment);

    EXPECT_EQ(folders.DataFolder, Data());
    EXPECT_EQ(folders.ImagePath, Data(QStringLiteral("IMAGES")));
    EXPECT_EQ(folders.ElementPath, Data(QStringLiteral("MODULES")));
    EXPECT_EQ(folders.ProductPath, Data());
    EXPECT_EQ(folders.PatternPath, Data(QStringLiteral("Patterns")));
    // With no stored SavePath, the offer export and save folders both become the documents folder
    // plus "Tarv/". StoredFoldersAreKeptAndMadeToExist shows the other branch.
    const QString documents = fEnvironment.DocumentsFolder + QStringLiteral("/Tarv/");
    EXPECT_EQ(folders.OfferExportPath, documents); // SavePath was still empty
    EXPECT_EQ(folders.SavePath, documents);
    EXPECT_EQ(folders.OfferTextFile, Data(QStringLiteral("Angebot.txt")));
    EXPECT_EQ(folders.MessageTextFile, Data(QStringLiteral("Meldungen.txt")));
    // The help path is taken from the shipped data, not from the data folder.
    EXPECT_EQ(folders.HelpFile, QDir(fEnvironment.ShippedData).filePath(QStringLiteral("help")));
    EXPECT_FALSE(folders.ProductReadOnly);
    // Each folder that is written into must exist after the call. The data folder is covered as
    // well, because ProductPath equals it here.
    for (const QString& folder : {folders.ImagePath, folders.ElementPath, folders.ProductPath,
                                  folders.PatternPath, folders.OfferExportPath})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << qPrintable(folder);

    // Reopening the file through a second store checks what the first store wrote out, not only
    // what it holds.
    const TSettingsStore reread(StoreFile());
    // A missing value reads as "-". No expected path equals "-", so a value that was never written
    // fails the comparison.
    const auto general = [&](const char* name) {
        return reread.ReadString(kGeneralKey, QLatin1String(name)).value_or(QStringLiteral("-"));
    };
    EXPECT_EQ(general("ImagePath"), folders.ImagePath);
    EXPECT_EQ(general("ElementPath"), folders.ElementPath);
    EXPECT_EQ(general("ProductPath"), folders.ProductPath);
    EXPECT_EQ(general("PatternPath"), folders.PatternPath);
    EXPECT_EQ(general("OfferExportPath"), folders.OfferExportPath);
    EXPECT_EQ(general("SavePath"), documents);
    EXPECT_EQ(reread.ReadBool(kGeneralKey, QStringLiteral("ProductReadOnly")), false);

    EXPECT_TRUE(folders.SampleDataCopied);
    // The shipped catalogues are matched by the upper-case pattern *.DAT, and at least one must
    // have been copied into ProductPath.
    const QStringList catalogues = QDir(folders.ProductPath).entryList({QStringLiteral("*.DAT")});
    EXPECT_GE(catalogues.size(), 1);
    EXPECT_TRUE(QFileInfo(folders.OfferTextFile).isFile());
    EXPECT_TRUE(QFileInfo(folders.MessageTextFile).isFile());
    EXPECT_FALSE(QDir(folders.ElementPath).entryList({QStringLiteral("*.mod")}).isEmpty());
    // Copies can be written even when the shipped files cannot.
    EXPECT_TRUE(QFileInfo(QDir(folders.ProductPath).filePath(catalogues.value(0))).isWritable());

    // The user key: first-time values, Kopfzeile and Fusszeile, all of them stored.
    bool firstTime = false;
    // The user key does not exist yet, so the out-flag reports a first start and the result equals
    // the branding's first-time values.
    const TUserSettings user = ReadUserSettings(store, fBranding, &firstTime);
    EXPECT_TRUE(firstTime);
    EXPECT_EQ(user, FirstTimeUserSettings(fBranding));
    // A fresh store on the same file checks that the first-start read wrote every dialog value,
    // along with both offer texts.
    const TSettingsStore again(StoreFile());
    for (const QString& name : kUserValues)
        EXPECT_TRUE(again.ValueExists(kUserKey, name)) << qPrintable(name);
    EXPECT_EQ(again.ReadString(kUserKey, QStringLiteral("Kopfzeile")), DefaultKopfzeile());
    EXPECT_EQ(again.ReadString(kUserKey, QStringLiteral("Fusszeile")), DefaultFusszeile());
    // The read above wrote every value, so this second read on the same store finds them all and
    // clears the flag.
    ReadUserSettings(store, fBranding, &firstTime);
    EXPECT_FALSE(firstTime);
}

// Stored folders win over derived ones. The own catalogue folder does not exist yet and must be
// made. The stored SavePath is returned as given, with no check that it exists.
TEST_F(AppSettingsFolder, StoredFoldersAreKeptAndMadeToExist) {
    TSettingsStore store(StoreFile());
    // A path two levels deep under the temporary folder, neither of which exists yet.
    const QString own = fDir.filePath(QStringLiteral("eigene/Katalog"));
    store.WriteString(kGeneralKey, QStringLiteral("ProductPath"), own);
    store.WriteString(kGeneralKey, QStringLiteral("SavePath"), QStringLiteral("/plaene"));
    store.WriteBool(kGeneralKey, QStringLiteral("ProductReadOnly"), true);
    const TFolderValues folders = WorkOutFolders(store, fEnvironment);
    EXPECT_EQ(folders.ProductPath, own);
    EXPECT_TRUE(QFileInfo(own).isDir());
    EXPECT_EQ(folders.SavePath, QStringLiteral("/plaene"));
    EXPECT_EQ(folders.OfferExportPath, Data()); // SavePath was set
    EXPECT_TRUE(folders.ProductReadOnly);
    // Not a first start: the user's (empty) catalogue folder stays as it is.
    EXPECT_FALSE(folders.SampleDataCopied);
    EXPECT_TRUE(QDir(own).entryList(QDir::Files).isEmpty());
}

// A data folder that already holds a catalogue in lower-case .dat counts as in use, so no sample
// is copied into it.
TEST_F(AppSettingsFolder, AnExistingCatalogueIsNeverOverwritten) {
    ASSERT_TRUE(QDir().mkpath(Data()));
    QFile own(Data(QStringLiteral("eigen.dat")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    TSettingsStore store(StoreFile());
    EXPECT_FALSE(WorkOutFolders(store, fEnvironment).SampleDataCopied);
    // Both letter cases are listed, because the shipped catalogues match *.DAT and the user's file
    // matches *.dat. Any copied file would show up next to "eigen.dat".
    EXPECT_EQ(
        QDir(Data()).entryList({QStringLiteral("*.DAT"), QStringLiteral("*.dat")}, QDir::Files),
        QStringList{QStringLiteral("eigen.dat")});
}

// A full own set is written and read back through a new store. The Mehrwertsteuer values are
// stored as text with a dot as the decimal sign, so 19 is stored as "19.0".
TEST_F(AppSettingsFolder, EveryUserValueIsWrittenAndReadBack) {
    TSettingsStore store(StoreFile());
    const TUserSettings own = OwnSettings();
    WriteUserSettings(store, own);
    EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("Mehrwertsteuer0")), QStringLiteral("7.7"));
    EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("Mehrwertsteuer1")),
              QStringLiteral("19.0"));
    // firstTime starts as true, so the read has to clear it.
    bool firstTime = true;
    TSettingsStore second(StoreFile());
    EXPECT_EQ(ReadUserSettings(second, fBranding, &firstTime), own);
    EXPECT_FALSE(firstTime);
}

// For each dialog value in turn, a complete own set with that one value deleted must come back as
// the first-time defaults. The defaults are written back, while the user's Kopfzeile text stays.
TEST_F(AppSettingsFolder, OneMissingUserValueResetsThemAllButKeepsTheOfferTexts) {
    for (const QString& missing : kUserValues) {
        SCOPED_TRACE(qPrintable(missing));
        // Each round uses a file of its own, so nothing written in an earlier round can fill the
        // gap left by this round's deletion.
        TSettingsStore store(fDir.filePath(missing + QStringLiteral(".ini")));
        WriteUserSettings(store, OwnSettings());
        store.WriteString(kUserKey, QStringLiteral("Kopfzeile"), QStringLiteral("Hallo"));
        store.DeleteValue(kUserKey, missing);
        bool firstTime = false;
        EXPECT_EQ(ReadUserSettings(store, fBranding, &firstTime), FirstTimeUserSettings(fBranding));
        EXPECT_TRUE(firstTime);
        // The reset writes the deleted value back.
        EXPECT_TRUE(store.ValueExists(kUserKey, missing));
        // FirmaName has returned to the first-time "Firma". That shows the whole group was
        // rewritten, not only the missing name.
        EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("FirmaName")), QStringLiteral("Firma"));
        EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("Kopfzeile")), QStringLiteral("Hallo"));
        EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("Fusszeile")), DefaultFusszeile());
    }
}

// A file of an earlier version holds the dialog's values but none added later: the added ones
// take their own defaults, alone, and the user's settings stay.
TEST_F(AppSettingsFolder, AddedUserValuesNeverResetTheOthers) {
    // ExakteOptimierung is stored as missing, as text that is no boolean, or as false or true.
    // Only "false" turns it off, so a missing or unreadable value gives true.
    struct TCase {
        const char* Name;
        std::optional<QString> Stored; // nullopt: missing
        bool Expected;
    };
    const TCase cases[] = {
        {"missing", std::nullopt, true},
        {"unreadable", QStringLiteral("vielleicht"), true},
        {"off", QStringLiteral("false"), false},
        {"on", QStringLiteral("true"), true},
    };
    const QString added = QStringLiteral("ExakteOptimierung");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSettingsStore store(fDir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".ini")));
        WriteUserSettings(store, OwnSettings());
        // nullopt deletes the value that WriteUserSettings has just written, so the file lacks it
        // just as an earlier version's file does.
        if (c.Stored)
            store.WriteString(kUserKey, added, *c.Stored);
        else
            store.DeleteValue(kUserKey, added);
        // The file is written out here, so the reopened store below reads it from disk.
        ASSERT_TRUE(store.Sync());

        TSettingsStore reopened(store.FileName());
        bool firstTime = true;
        TUserSettings expected = OwnSettings();
        expected.ExakteOptimierung = c.Expected;
        EXPECT_EQ(ReadUserSettings(reopened, fBranding, &firstTime), expected);
        EXPECT_FALSE(firstTime);
        // The store also answers with the expected value for the added name after the read.
        EXPECT_EQ(reopened.ReadBool(kUserKey, added), c.Expected);
        EXPECT_EQ(reopened.ReadString(kUserKey, QStringLiteral("FirmaName")),
                  OwnSettings().FirmaName);
    }

    // The first-time defaults of the dialog's values leave an added value as stored.
    TSettingsStore store(StoreFile());
    WriteUserSettings(store, OwnSettings());
    store.WriteBool(kUserKey, added, false);
    // Deleting FirmaOrt resets the dialog's values. ExakteOptimierung was stored as false and has
    // to stay false in the result.
    store.DeleteValue(kUserKey, QStringLiteral("FirmaOrt"));
    bool firstTime = false;
    TUserSettings expected = FirstTimeUserSettings(fBranding);
    expected.ExakteOptimierung = false;
    EXPECT_EQ(ReadUserSettings(store, fBranding, &firstTime), expected);
    EXPECT_TRUE(firstTime);
}

// Stored values go through the same checks as the dialog's input. "16,5" with a comma is read as
// 16.5 and written back with a dot, "EURO" reads as "EUR", and neither case adds a notice.
TEST_F(AppSettingsFolder, UserValuesAreCheckedAsTheDialogWould) {
    TSettingsStore store(StoreFile());
    WriteUserSettings(store, OwnSettings());
    store.WriteString(kUserKey, QStringLiteral("Mehrwertsteuer2"), QStringLiteral("16,5"));
    store.WriteString(kUserKey, QStringLiteral("Waehrung0"), QStringLiteral("EURO"));
    QStringList notices;
    // firstTime may be null when the caller does not need it. notices collects the messages meant
    // for the user.
    const TUserSettings read = ReadUserSettings(store, fBranding, nullptr, &notices);
    EXPECT_EQ(read.Mehrwertsteuer[2], 16.5);
    EXPECT_EQ(store.ReadString(kUserKey, QStringLiteral("Mehrwertsteuer2")),
              QStringLiteral("16.5"));
    EXPECT_EQ(read.Waehrung[0], QStringLiteral("EUR"));
    EXPECT_TRUE(notices.isEmpty()) << qPrintable(notices.join(u'\n'));

    // A value that is no number resets them all, as a missing one does; the user is told.
    store.WriteString(kUserKey, QStringLiteral("Mehrwertsteuer0"), QStringLiteral("neunzehn"));
    bool firstTime = false;
    // A Mehrwertsteuer value that is no number leads to the first-start reset and to exactly one
    // notice, which names the value and the settings file.
    ReadUserSettings(store, fBranding, &firstTime, &notices);
    EXPECT_TRUE(firstTime);
    EXPECT_EQ(notices,
              QStringList{QStringLiteral("Die Einstellung \u201EMehrwertsteuer0\u201C in "
                                         "\u201E%1\u201C fehlt oder ist unlesbar; alle "
                                         "Benutzereinstellungen (Währungen, Firma, Druck) gelten "
                                         "wieder wie beim ersten Start.")
                              .arg(StoreFile())});
    // A first start has nothing to tell.
    TSettingsStore first(fDir.filePath(QStringLiteral("neu.ini")));
    // notices still holds the message from the read above, so it is cleared first to see that this
    // read adds none.
    notices.clear();
    ReadUserSettings(first, fBranding, &firstTime, &notices);
    EXPECT_TRUE(firstTime);
    EXPECT_TRUE(notices.isEmpty());
}

// The first-time user values come from the branding's texts, with built-in defaults when no text
// is set. The second half overrides single texts and checks how each one is read.
TEST_F(AppSettingsFolder, FirstTimeValuesComeFromTheBranding) {
    TUserSettings plain = FirstTimeUserSettings(fBranding);
    EXPECT_EQ(plain.Waehrung[0], QStringLiteral("EUR"));
    EXPECT_EQ(plain.Mehrwertsteuer[1], 19.0);
    EXPECT_EQ(plain.Currency, 1);
    EXPECT_TRUE(plain.Optimierung && plain.OfferShowAllProducts && plain.PrintAnschrift);
    EXPECT_TRUE(plain.OneSheet); // the "print separately" box unticked
    EXPECT_TRUE(plain.PrintThickFrame && plain.PrintSingleItems);
    EXPECT_FALSE(plain.PrintLogo || plain.Farbdruck || plain.PrintThickPaneel ||
                 plain.PrintLandScape);
    EXPECT_EQ(plain.LogoWidth, 400);
    EXPECT_EQ(plain.LogoHeight, 300);
    EXPECT_EQ(plain.FirmaPLZ, QStringLiteral("12345"));

    fBranding.SetText(bnWaehrung0, QStringLiteral("CHF"));
    // bnMehrwertsteuer0 + 1 addresses the second rate, so the ids of the rates follow one another.
    // 7.7 shows up in Mehrwertsteuer[1].
    fBranding.SetText(bnMehrwertsteuer0 + 1, QStringLiteral("7.7"));
    fBranding.SetText(bnCurrency, QStringLiteral("0"));
    // The branding text works like the "print separately" box, so "true" gives OneSheet false.
    fBranding.SetText(bnOneSheet, QStringLiteral("true"));
    // "0" reads as false for a flag, just as "0" for bnCurrency gives index 0.
    fBranding.SetText(bnOptimierung, QStringLiteral("0"));
    fBranding.SetText(bnBearbeiter, QStringLiteral("Verkauf"));
    // An oversized width is not taken as given: 9999 comes back as 500.
    fBranding.SetText(bnLogoWidth, QStringLiteral("9999"));
    const TUserSettings branded = FirstTimeUserSettings(fBranding);
    EXPECT_EQ(branded.Waehrung[0], QStringLiteral("CHF"));
    EXPECT_EQ(branded.Mehrwertsteuer[1], 7.7);
    EXPECT_EQ(branded.Currency, 0);
    EXPECT_FALSE(branded.OneSheet);
    EXPECT_FALSE(branded.Optimierung);
    EXPECT_EQ(branded.Bearbeiter, QStringLiteral("Verkauf"));
    EXPECT_EQ(branded.LogoWidth, 500);
    fBranding.SetText(bnWaehrung0, QString()); // an empty text falls back again
    EXPECT_EQ(fBranding.Text(bnWaehrung0), QStringLiteral("EUR"));
    EXPECT_EQ(fBranding.Text(bnCaption), QStringLiteral("TARV"));
    // An id with no entry gives back the fallback text passed in.
    EXPECT_EQ(fBranding.Text(12345, QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(fBranding.Text(bnLogoBoxWidth), QStringLiteral("200"));
    EXPECT_FALSE(fBranding.Text(bnPlanCredit).isEmpty());
    // Asking for a bitmap by name gives a null image here instead of failing.
    EXPECT_TRUE(fBranding.Bitmap(QStringLiteral("BMPSTARTUP")).isNull());
}

// The second argument feeds the ColorRes default: a depth of 32 gives 24, and a depth of 8 gives
// 8. The checks then compare defaults, what a first read writes, a round trip, and out-of-range
// values.
TEST_F(AppSettingsFolder, GeneralValuesHaveTheirDefaultsAndRoundTrip) {
    TSettingsStore store(StoreFile());
    const TGeneralSettings defaults = ReadGeneralSettings(store, 32);
    EXPECT_TRUE(defaults.ShowVerlattung && defaults.ShowImage && defaults.ShowLeisten &&
                defaults.ShowBemassung && defaults.ShowZuschnitt && defaults.ShowAussenBemassung);
    EXPECT_FALSE(defaults.ShowTipFenster || defaults.Querformat);
    EXPECT_EQ(defaults.ColorRes, 24);
    EXPECT_TRUE(defaults.ColorWarning);
    EXPECT_EQ(defaults.DefaultProduct, QStringLiteral("99999999"));
    EXPECT_EQ(defaults.DefaultUKMuster, 2);
    // Written on first read: Querformat and ColorRes; the view toggles are not.
    EXPECT_EQ(store.ReadInteger(kGeneralKey, QStringLiteral("ColorRes")), 24);
    EXPECT_EQ(store.ReadBool(kGeneralKey, QStringLiteral("Querformat")), false);
    EXPECT_FALSE(store.ValueExists(kGeneralKey, QStringLiteral("ShowImage")));
    // A separate file, so the 24 already written to the first file cannot decide this result.
    TSettingsStore lowColour(fDir.filePath(QStringLiteral("b.ini")));
    EXPECT_EQ(ReadGeneralSettings(lowColour, 8).ColorRes, 8);

    // Every field is set away from its default, so a value that is not written or not read breaks
    // the round-trip comparison below.
    TGeneralSettings own;
    own.ShowVerlattung = own.ShowImage = own.ShowLeisten = false;
    own.ShowBemassung = own.ShowZuschnitt = own.ShowAussenBemassung = false;
    own.ShowTipFenster = own.Querformat = true;
    own.ColorRes = 16;
    own.ColorWarning = false;
    own.DefaultProduct = QStringLiteral("12100");
    own.DefaultUKArtikel = QStringLiteral("30200");
    own.DefaultUKMuster = 11;
    WriteGeneralSettings(store, own);
    const TGeneralSettings back = ReadGeneralSettings(store, 32);
    EXPECT_EQ(back.ShowVerlattung, false);
    EXPECT_EQ(back.ShowAussenBemassung, false);
    EXPECT_EQ(back.ShowTipFenster, true);
    EXPECT_EQ(back.Querformat, true);
    EXPECT_EQ(back.ColorRes, 16);
    EXPECT_EQ(back.ColorWarning, false);
    EXPECT_EQ(back.DefaultProduct, QStringLiteral("12100"));
    EXPECT_EQ(back.DefaultUKArtikel, QStringLiteral("30200"));
    EXPECT_EQ(back.DefaultUKMuster, 11);

    // Layout numbers index a list of kSubstructureLayoutCount entries.
    store.WriteInteger(kGeneralKey, QStringLiteral("DefaultUKMuster"), kSubstructureLayoutCount);
    // Thirty characters is more than DefaultProduct keeps: the read shortens it to its first 20.
    store.WriteString(kGeneralKey, QStringLiteral("DefaultProduct"), QString(30, u'7'));
    const TGeneralSettings clamped = ReadGeneralSettings(store, 32);
    EXPECT_EQ(clamped.DefaultUKMuster, 2);
    EXPECT_EQ(clamped.DefaultProduct, QString(20, u'7'));
}

// WriteCustomColors writes 16 entries under the key whatever the list's length, and
// ReadCustomColors leaves out the empty ones, so two given entries come back as two. A colour set
// that was never written makes no subkey.
TEST_F(AppSettingsFolder, CustomColourSetsSkipEmptyEntries) {
    TSettingsStore store(StoreFile());
    WriteCustomColors(store, kColorsPaneeleKey,
                      {QStringLiteral("ColorA=FFFFFF"), QStringLiteral("ColorP=8CC8F0")});
    EXPECT_EQ(ReadCustomColors(store, kColorsPaneeleKey),
              (QStringList{QStringLiteral("ColorA=FFFFFF"), QStringLiteral("ColorP=8CC8F0")}));
    EXPECT_EQ(store.ValueNames(kColorsPaneeleKey).size(), 16);
    EXPECT_TRUE(ReadCustomColors(store, kColorsLeisteKey).isEmpty());
    EXPECT_EQ(store.SubKeys(kColorsKey), QStringList{QStringLiteral("Paneele")});
}

// TARV_DATA_DIR chooses the data folder when no folder is given, and an explicit folder wins over
// it. The variable is restored at the end, so later tests see the caller's environment.
TEST_F(AppSettingsFolder, AnOverriddenDataFolderHoldsTheWholeProfile) {
    const QByteArray saved = qgetenv("TARV_DATA_DIR");
    qputenv("TARV_DATA_DIR", fDir.filePath(QStringLiteral("umgebung")).toUtf8());
    // ResolveDataFolder adds the trailing slash that the rest of the code joins names onto.
    EXPECT_EQ(ResolveDataFolder(), fDir.filePath(QStringLiteral("umgebung")) + u'/');
    EXPECT_EQ(ResolveDataFolder(fDir.filePath(QStringLiteral("option"))),
              fDir.filePath(QStringLiteral("option")) + u'/');
    {
        TAppSettings settings;
        // After SetDataFolder, both the settings file and the documents folder are placed inside
        // that folder.
        settings.SetDataFolder(fDir.filePath(QStringLiteral("option")));
        settings.WorkOutFolders();
        EXPECT_EQ(settings.Store().FileName(), fDir.filePath(QStringLiteral("option/Tarv.ini")));
        EXPECT_EQ(settings.Folders().SavePath,
                  fDir.filePath(QStringLiteral("option/Dokumente/Tarv/")));
        EXPECT_EQ(settings.Currency().Name, QString()); // before the user settings
        settings.ReadUser();
        EXPECT_EQ(settings.Currency().Index, 1);
        EXPECT_EQ(settings.Currency().Name, QStringLiteral("EUR"));
    }
    {
        // With no SetDataFolder call, the store's file follows TARV_DATA_DIR.
        TAppSettings settings; // from the environment
        EXPECT_EQ(settings.Store().FileName(), fDir.filePath(QStringLiteral("umgebung/Tarv.ini")));
    }
    // isNull tells an unset variable apart from one set to an empty value, so each case is
    // restored as it was.
    if (saved.isNull())
        qunsetenv("TARV_DATA_DIR");
    else
        qputenv("TARV_DATA_DIR", saved);
}
