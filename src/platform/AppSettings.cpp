/*
 * Works out the program's folders and settings at start-up. It first resolves the data, documents,
 * program and shipped-data folders. It then reads each folder value from the store, writing and
 * creating any default, and copies the shipped sample data into a catalogue folder that was
 * defaulted and holds no .DAT file. Each copy goes through CreateFileAtomically, so it never
 * overwrites a file already there. TAppSettings resolves the environment once and opens the store
 * on first use, and collects German notice lines until TakeNotices hands them over.
 */
#include "platform/AppSettings.h"

#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/TextFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <utility>

namespace {

QString WithSlash(const QString& folder) {
    // An empty folder stays empty rather than becoming "/", which would name the root folder.
    if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
    return folder + u'/';
}

// Failure is ignored here; the copy that follows then fails on its own and leaves no file.
void MakeFolder(const QString& folder) {
    if (!folder.isEmpty()) QDir().mkpath(folder);
}

// Makes the folder with its parents; 0, or the system's error of the step that failed.
int MadeFolder(const QString& folder) {
    // mkpath only reports success or failure, so on failure the path is built again one step at a
    // time to find the errno of the failing step.
    if (folder.isEmpty() || QDir().mkpath(folder)) return 0;
    QString path;
    // The absolute path starts with "/", so the first part is empty and the first step is "/". For
    // "/a/b/c" the steps are "/", "/a/", "/a/b/", "/a/b/c/".
    for (const QString& part : QDir::cleanPath(QDir(folder).absolutePath()).split(u'/')) {
        path += part + u'/';
        if (QFileInfo(path).isDir()) continue;
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST)
            return errno;
    }
    // Every step existed or was made, yet a file may stand at the last name: mkdir gave EEXIST for
    // it, so this reports ENOTDIR instead of success.
    return QFileInfo(folder).isDir() ? 0 : ENOTDIR;
}

bool HasCatalogueFile(const QString& folder) {
    // Hidden and system files are listed too, so no catalogue file escapes the test.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(entries.begin(), entries.end(), [](const QFileInfo& entry) {
        return UpperCaseAZ(entry.fileName()).endsWith(u".DAT");
    });
}

// Copies one file unless the target exists; the copy is writable whatever the source was
// (the shipped data may lie in a read-only tree). It appears whole or not at all.
void CopyIfMissing(const QString& source, const QString& target) {
    // A target already present is kept, and a source that is not a regular file is skipped.
    if (QFileInfo::exists(target) || !QFileInfo(source).isFile()) return;
    MakeFolder(QFileInfo(target).absolutePath());
    // No shipped file comes near the bound of a picture.
    const std::optional<QByteArray> bytes = ReadFileBounded(source, kMaxPictureFileBytes);
    // CreateFileAtomically refuses an existing target, so a file that appeared after the check
    // above is still kept. The permissions (owner read/write, others read) are set only after a
    // successful copy.
    if (bytes && CreateFileAtomically(target, *bytes))
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
}

void CopyTree(const QString& source, const QString& target) {
    if (!QFileInfo(source).isDir()) return;
    const QDir from(source);
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The relative path is kept: "<source>/x/y.png" goes to "<target>/x/y.png", and
        // CopyIfMissing makes the missing subfolders.
        CopyIfMissing(file, QDir(target).filePath(from.relativeFilePath(file)));
    }
}

// The sixteen letters give the keys ColorA to ColorP, in the order both colour functions use.
const QString kColorLetters = QStringLiteral("ABCDEFGHIJKLMNOP");

} // namespace

QString DefaultKopfzeile() {
    return QStringLiteral("Sehr geehrter Kunde,\r\n\r\nfolgendes Angebot können wir Ihnen "
                          "unterbreiten.");
}

QString DefaultFusszeile() {
    return QStringLiteral(
        "Der Bedarf an Einzelstücken ist in eckigen Klammern [] angegeben.\r\nSie machen dieses "
        "Angebot zu einem Auftrag, indem Sie es unterschrieben zurückfaxen.\r\n\r\nMit "
        "freundlichen Grüßen");
}

QString DefaultFixKopfZeile() {
    return QStringLiteral("Wir danken für Ihre Anfrage, die wir zu den umseitigen Geschäfts-und "
                          "Lieferbedinungen unter Einschluss der jeweils gültigen Preisliste "
                          "bestätigen.");
}

QString ResolveDataFolder(const QString& explicitFolder) {
    // A relative folder is taken against the current directory. Every branch ends in "/", except
    // the empty result when there is no application instance.
    if (!explicitFolder.isEmpty()) return WithSlash(QDir(explicitFolder).absolutePath());
    const QString fromEnvironment = qEnvironmentVariable("TARV_DATA_DIR");
    if (!fromEnvironment.isEmpty()) return WithSlash(QDir(fromEnvironment).absolutePath());
    const QString system = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!system.isEmpty()) return WithSlash(system) + QStringLiteral("Tarv/");
    return QCoreApplication::instance() ? WithSlash(QCoreApplication::applicationDirPath())
                                        : QString();
}

QString FindShippedData() {
    QStringList candidates;
#ifdef TARV_SHIPPED_DATA_DIR
    candidates << QStringLiteral(TARV_SHIPPED_DATA_DIR);
#endif
    if (QCoreApplication::instance()) {
        const QString program = QCoreApplication::applicationDirPath();
        candidates << program + QStringLiteral("/../share/tarv/data")
                   << program + QStringLiteral("/data");
    }
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate + QStringLiteral("/catalogue")).isDir())
            return QDir::cleanPath(candidate);
    return QString();
}

TFolderEnvironment ResolveFolderEnvironment(TFolderEnvironment environment) {
    // Only empty entries are filled, but the data folder gets its trailing slash even when it was
    // given.
    if (environment.DataFolder.isEmpty()) environment.DataFolder = ResolveDataFolder();
    environment.DataFolder = WithSlash(environment.DataFolder);
    if (environment.DocumentsFolder.isEmpty())
        environment.DocumentsFolder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (environment.ProgramFolder.isEmpty() && QCoreApplication::instance())
        environment.ProgramFolder = WithSlash(QCoreApplication::applicationDirPath());
    if (environment.ShippedData.isEmpty()) environment.ShippedData = FindShippedData();
    return environment;
}

TFolderValues WorkOutFolders(TSettingsStore& store, const TFolderEnvironment& environment) {
    TFolderValues folders;
    folders.DataFolder = WithSlash(environment.DataFolder);
    // Returns whether the folder exists afterwards; otherwise it adds one German line naming the
    // folder and the system's reason.
    const auto made = [&folders](const QString& folder, const QString& what) {
        const int error = MadeFolder(folder);
        if (error != 0)
            folders.FolderErrors << QStringLiteral("%1 \u201E%2\u201C kann nicht angelegt werden: "
                                                   "%3.")
                                        .arg(what,
                                             QDir::toNativeSeparators(QDir::cleanPath(folder)),
                                             FileErrorReason(error));
        return error == 0;
    };
    folders.DataFolderMissing = !made(folders.DataFolder, QStringLiteral("Der Datenordner"));
    const QString documents =
        environment.DocumentsFolder.isEmpty()
            ? QString()
            : WithSlash(environment.DocumentsFolder) + QStringLiteral("Tarv/");

    // Each call of folder() sets this flag, so the value for ProductPath must be captured
    // (productPathDefaulted) before the next call overwrites it.
    bool defaulted = false;
    // A folder read from the store is created as well: later writes into it must not fail.
    // Below a data folder that could not be made none can be; it is named once.
    const auto folder = [&](const char* name, const QString& fallback) {
        const auto stored = store.ReadString(kGeneralKey, QLatin1String(name));
        // A stored empty string counts as missing and is replaced by the fallback.
        defaulted = !stored || stored->isEmpty();
        const QString value = defaulted ? fallback : *stored;
        if (defaulted) store.WriteString(kGeneralKey, QLatin1String(name), value);
        if (!(defaulted && folders.DataFolderMissing))
            made(value, QStringLiteral("Der Ordner %1").arg(QLatin1String(name)));
        return value;
    };
    folders.ImagePath = folder("ImagePath", folders.DataFolder + QStringLiteral("IMAGES"));
    folders.ElementPath = folder("ElementPath", folders.DataFolder + QStringLiteral("MODULES"));
    folders.ProductPath = folder("ProductPath", folders.DataFolder);
    // A catalogue folder that is still no directory leaves nothing to work with, just as a missing
    // data folder does.
    if (!QFileInfo(folders.ProductPath).isDir()) folders.DataFolderMissing = true;
    const bool productPathDefaulted = defaulted;
    folders.PatternPath = folder("PatternPath", folders.DataFolder + QStringLiteral("Patterns"));
    // SavePath is read before OfferExportPath is defaulted: with no SavePath stored, exports
    // default to "<documents>/Tarv/", otherwise to the data folder.
    const auto savePathNow = store.ReadString(kGeneralKey, QStringLiteral("SavePath"));
    const bool noSavePath = !savePathNow || savePathNow->isEmpty();
    folders.OfferExportPath = folder(
        "OfferExportPath", noSavePath && !documents.isEmpty() ? documents : folders.DataFolder);

    // The help pages are only read: they stay where the program's data was shipped.
    folders.HelpFile = environment.ShippedData.isEmpty()
                           ? environment.ProgramFolder + QStringLiteral("help")
                           : QDir(environment.ShippedData).filePath(QStringLiteral("help"));
    folders.OfferTextFile = folders.DataFolder + QStringLiteral("Angebot.txt");
    folders.MessageTextFile = folders.DataFolder + QStringLiteral("Meldungen.txt");

    // A stored SavePath is taken as it is and not created. With neither a stored value nor a
    // documents folder, SavePath stays empty and nothing is written.
    if (!noSavePath) {
        folders.SavePath = *savePathNow;
    } else if (!documents.isEmpty()) {
        folders.SavePath = documents;
        store.WriteString(kGeneralKey, QStringLiteral("SavePath"), documents);
    }

    const auto readOnly = store.ReadBool(kGeneralKey, QStringLiteral("ProductReadOnly"));
    folders.ProductReadOnly = readOnly.value_or(false);
    // A missing value is written as false, so that the store holds it afterwards.
    if (!readOnly) store.WriteBool(kGeneralKey, QStringLiteral("ProductReadOnly"), false);

    // A new user sees a full catalogue at once; a folder the user emptied later stays empty.
    if (productPathDefaulted && !folders.DataFolderMissing && !environment.ShippedData.isEmpty() &&
        !HasCatalogueFile(folders.ProductPath)) {
        CopyShippedData(environment.ShippedData, folders);
        folders.SampleDataCopied = true;
    }
    // All writes above are synced once, here.
    store.Sync();
    return folders;
}

void CopyShippedData(const QString& shipped, const TFolderValues& folders) {
    const QDir from(shipped);
    // Only .DAT files lying directly in "catalogue" are copied; the other three trees are copied
    // whole, subfolders included.
    const QFileInfoList catalogues =
        QDir(from.filePath(QStringLiteral("catalogue"))).entryInfoList(QDir::Files);
    for (const QFileInfo& file : catalogues)
        if (UpperCaseAZ(file.fileName()).endsWith(u".DAT"))
            CopyIfMissing(file.filePath(), QDir(folders.ProductPath).filePath(file.fileName()));
    CopyTree(from.filePath(QStringLiteral("modules")), folders.ElementPath);
    CopyTree(from.filePath(QStringLiteral("images")), folders.ImagePath);
    CopyTree(from.filePath(QStringLiteral("patterns")), folders.PatternPath);
    CopyIfMissing(from.filePath(QStringLiteral("Angebot.txt")), folders.OfferTextFile);
    CopyIfMissing(from.filePath(QStringLiteral("Meldungen.txt")), folders.MessageTextFile);
}

QStringList ReadCustomColors(const TSettingsStore& store, const QString& key) {
    QStringList entries;
    for (const QChar letter : kColorLetters) {
        const QString name = QStringLiteral("Color") + letter;
        const QString value = store.ReadString(key, name).value_or(QString());
        // Empty values are skipped: ColorA "FF0000" with ColorB empty gives just "ColorA=FF0000".
        if (!value.isEmpty()) entries << name + u'=' + value;
    }
    return entries;
}

void WriteCustomColors(TSettingsStore& store, const QString& key, const QStringList& entries) {
    for (const QChar letter : kColorLetters) {
        const QString name = QStringLiteral("Color") + letter;
        QString value;
        for (const QString& entry : entries)
            if (entry.startsWith(name + u'=')) value = entry.mid(name.size() + 1);
        store.WriteString(key, name, value);
    }
    // The sync happens once, after all sixteen writes.
    store.Sync();
}

// ---------------------------------------------------------------------------------------------
// TAppSettings

TAppSettings::TAppSettings() = default;
TAppSettings::~TAppSettings() = default;

void TAppSettings::SetDataFolder(const QString& folder) {
    fDataOverride = folder;
    // The environment is resolved again on the next Environment() call; a store already opened
    // keeps its file.
    fEnvironmentResolved = false;
}

void TAppSettings::SetSettingsFile(const QString& fileName) {
    fSettingsOverride = fileName;
}

void TAppSettings::SetShippedData(const QString& folder) {
    fShippedOverride = folder;
    fEnvironmentResolved = false;
}

const TFolderEnvironment& TAppSettings::Environment() {
    if (!fEnvironmentResolved) {
        TFolderEnvironment environment;
        environment.DataFolder = ResolveDataFolder(fDataOverride);
        const bool overridden =
            !fDataOverride.isEmpty() || !qEnvironmentVariable("TARV_DATA_DIR").isEmpty();
        // An overridden data folder holds its own documents folder: data "/tmp/x/" gives
        // "/tmp/x/Dokumente", and WorkOutFolders derives "/tmp/x/Dokumente/Tarv/" from it.
        if (overridden) environment.DocumentsFolder = environment.DataFolder + "Dokumente";
        environment.ShippedData = fShippedOverride;
        fEnvironment = ResolveFolderEnvironment(environment);
        fEnvironmentResolved = true;
    }
    return fEnvironment;
}

TSettingsStore& TAppSettings::Store() {
    if (!fStore) {
        QString fileName = fSettingsOverride;
        const bool overridden =
            !fDataOverride.isEmpty() || !qEnvironmentVariable("TARV_DATA_DIR").isEmpty();
        // Precedence of the settings file: SetSettingsFile, else Tarv.ini in an overridden data
        // folder, else the store's default file.
        if (fileName.isEmpty())
            fileName = overridden ? Environment().DataFolder + QStringLiteral("Tarv.ini")
                                  : TSettingsStore::DefaultFileName();
        fStore = std::make_unique<TSettingsStore>(fileName);
        // A read error is noted once, when the store is created; the store is used all the same.
        if (!fStore->ReadError().isEmpty())
            fNotices << fStore->ReadError() +
                            QStringLiteral(
                                " Es gelten die Vorgaben; die Datei bleibt unverändert.");
    }
    return *fStore;
}

void TAppSettings::WorkOutFolders() {
    // Calls Store() and Environment(), so any override set after this no longer changes the
    // store's file.
    fFolders = ::WorkOutFolders(Store(), Environment());
}

void TAppSettings::ReadGeneral(int colourDepth) {
    fGeneral = ReadGeneralSettings(Store(), colourDepth, &fNotices);
}

void TAppSettings::ReadUser() {
    fUser = ReadUserSettings(Store(), Branding, nullptr, &fNotices);
    fUserLoaded = true;
}

QStringList TAppSettings::TakeNotices() {
    // The collected lines are handed over and the list is left empty, so each notice is given
    // once.
    return std::exchange(fNotices, {});
}

TCurrency TAppSettings::Currency() const {
    if (!fUserLoaded) return TCurrency{};
    // The clamp keeps the index within Waehrung's three entries: a stored 5 gives 2.
    const int index = std::clamp(fUser.Currency, 0, 2);
    return TCurrency{index, fUser.Waehrung[std::size_t(index)]};
}
