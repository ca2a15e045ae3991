/*
 * Keeps the whole settings file as a sorted map from slash paths to values. The map is read once
 * in the constructor and written whole by Sync, which the destructor calls when something changed.
 * Callers name a value by a registry-style key and a name, which Group and Path turn into the
 * map's path. The Read methods parse the stored text, and the Write methods store text or bytes
 * and mark the store changed. A file that exists but cannot be read sets fUnreadable, and Sync
 * then refuses to write over it.
 */
#include "platform/SettingsStore.h"

#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace {

// Far above any settings file: a larger one is not read, and so never overwritten.
constexpr qint64 kMaxSettingsFileBytes = qint64(16) << 20;

} // namespace

// The path is stored absolute, so Sync writes the file that was read even if the working directory
// changes.
TSettingsStore::TSettingsStore(const QString& fileName)
    : fFileName(QFileInfo(fileName).absoluteFilePath()) {
    // A missing file gives an empty store, which Sync may create.
    if (!QFileInfo::exists(fFileName)) return;
    QString why;
    const std::optional<QByteArray> text = ReadFileBounded(fFileName, kMaxSettingsFileBytes, &why);
    // On failure fReadError keeps a message with the native path and the reason, and the map stays
    // empty.
    fUnreadable = !text;
    if (text)
        fValues = ParseSettingsIni(*text);
    else
        fReadError = QStringLiteral("Die Einstellungsdatei \u201E%1\u201C kann nicht gelesen "
                                    "werden: %2")
                         .arg(QDir::toNativeSeparators(fFileName), why);
}

TSettingsStore::~TSettingsStore() {
    // The result of Sync is dropped here; a caller that needs it calls Sync itself first.
    if (fChanged) Sync();
}

QString TSettingsStore::DefaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tarv/Tarv.ini");
}

QString TSettingsStore::FileName() const {
    return fFileName;
}

// "\Software\\Tarv\" becomes "Software/Tarv": backslashes turn into slashes, doubled slashes
// merge, and slashes at either end are removed.
QString TSettingsStore::Group(const QString& key) {
    // Key paths are written the registry way; the file nests groups with "/". The full path
    // keeps a top-level group named "General" (which the INI dialect reserves for ungrouped
    // keys) out of reach: our groups always start below "Software".
    QString group = key;
    group.replace(u'\\', u'/');
    while (group.contains(QLatin1String("//")))
        group.replace(QLatin1String("//"), QLatin1String("/"));
    while (group.startsWith(u'/'))
        group.remove(0, 1);
    while (group.endsWith(u'/'))
        group.chop(1);
    return group;
}

QString TSettingsStore::Path(const QString& key, const QString& name) {
    // A name with a separator would reach into another group, and an empty one names no value;
    // both throw std::invalid_argument.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        throw std::invalid_argument("settings value names hold no path separator");
    const QString group = Group(key);
    // An empty group leaves the bare name as a top-level path.
    return group.isEmpty() ? name : group + u'/' + name;
}

std::optional<QString> TSettingsStore::ReadText(const QString& key, const QString& name) const {
    const auto found = fValues.find(Path(key, name));
    if (found == fValues.end()) return std::nullopt;
    const TSettingsValue& value = found->second;
    // Bytes and foreign values have no text form and read as absent.
    switch (value.Kind) {
    case TSettingsValue::TKind::Text:
        return value.Text;
    // Items come back joined with "," and without the blanks the parser dropped: "a , b" reads as
    // "a,b".
    case TSettingsValue::TKind::List:
        // A hand-edited value with an unquoted comma.
        return value.List.join(u',');
    case TSettingsValue::TKind::Binary:
    case TSettingsValue::TKind::Foreign:
        break;
    }
    return std::nullopt;
}

void TSettingsStore::Put(const QString& key, const QString& name, TSettingsValue value) {
    fValues[Path(key, name)] = std::move(value);
    // Any write marks the store changed, even when the value equals the stored one.
    fChanged = true;
}

std::optional<QString> TSettingsStore::ReadString(const QString& key, const QString& name) const {
    return ReadText(key, name);
}

std::optional<std::int64_t> TSettingsStore::ReadInteger(const QString& key,
                                                        const QString& name) const {
    const auto text = ReadText(key, name);
    std::int64_t value = 0;
    if (!text || !ParseInteger(*text, value)) return std::nullopt;
    return value;
}

std::optional<bool> TSettingsStore::ReadBool(const QString& key, const QString& name) const {
    const auto text = ReadText(key, name);
    if (!text) return std::nullopt;
    // Only 1, 0, true and false in any case count; any other text reads as absent.
    const QString t = text->trimmed().toLower();
    if (t == u"1" || t == u"true") return true;
    if (t == u"0" || t == u"false") return false;
    return std::nullopt;
}

std::optional<double> TSettingsStore::ReadFloat(const QString& key, const QString& name) const {
    const auto text = ReadText(key, name);
    double value = 0;
    if (!text || !ParseReal(*text, value)) return std::nullopt;
    return value;
}

std::optional<QByteArray> TSettingsStore::ReadBinary(const QString& key,
                                                     const QString& name) const {
    const auto found = fValues.find(Path(key, name));
    if (found == fValues.end() || found->second.Kind != TSettingsValue::TKind::Binary)
        return std::nullopt;
    return found->second.Binary;
}

void TSettingsStore::WriteString(const QString& key, const QString& name, const QString& value) {
    // The aggregate order is Kind, Text, Binary, List.
    Put(key, name, {TSettingsValue::TKind::Text, value, {}, {}});
}

void TSettingsStore::WriteInteger(const QString& key, const QString& name, std::int64_t value) {
    WriteString(key, name, QString::number(value));
}

void TSettingsStore::WriteBool(const QString& key, const QString& name, bool value) {
    // Stored as "1" or "0", which ReadBool accepts.
    WriteString(key, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TSettingsStore::WriteFloat(const QString& key, const QString& name, double value,
                                int decimals) {
    // Written with "." as separator and the given number of decimals.
    WriteString(key, name, FormatFixed(value, decimals, u'.'));
}

void TSettingsStore::WriteBinary(const QString& key, const QString& name, const QByteArray& value) {
    Put(key, name, {TSettingsValue::TKind::Binary, {}, value, {}});
}

bool TSettingsStore::ValueExists(const QString& key, const QString& name) const {
    return fValues.count(Path(key, name)) > 0;
}

void TSettingsStore::DeleteValue(const QString& key, const QString& name) {
    // As a group of that name would be: with everything below it.
    const QString path = Path(key, name);
    const QString below = path + u'/';
    // The map is sorted, so the walk starts at the path itself and erases it and the following
    // keys that begin with path + "/". It stops at the first key that is neither.
    for (auto it = fValues.lower_bound(path); it != fValues.end();) {
        if (it->first != path && !it->first.startsWith(below)) break;
        it = fValues.erase(it);
        fChanged = true;
    }
}

namespace {

// The entries directly in the group: value names (true) or sub-group names (false), sorted.
QStringList Children(const TSettingsValues& Values, const QString& Group, bool ValueNames) {
    // An empty group lists the top level.
    const QString prefix = Group.isEmpty() ? QString() : Group + u'/';
    QStringList names;
    // Keys sharing the prefix are adjacent in the sorted map, so the walk starts at the prefix and
    // ends at the first key without it.
    for (auto it = Values.lower_bound(prefix); it != Values.end(); ++it) {
        if (!it->first.startsWith(prefix)) break;
        const QString rest = it->first.mid(prefix.size());
        const qsizetype slash = rest.indexOf(u'/');
        // A rest without "/" is a value directly in the group. A rest with "/" names a sub-group,
        // added once because its keys are adjacent. A rest starting with "/" counts as neither.
        if (ValueNames && slash < 0) names << rest;
        if (!ValueNames && slash > 0 && (names.isEmpty() || names.back() != rest.left(slash)))
            names << rest.left(slash);
    }
    return names;
}

} // namespace

QStringList TSettingsStore::ValueNames(const QString& key) const {
    return Children(fValues, Group(key), true);
}

QStringList TSettingsStore::SubKeys(const QString& key) const {
    return Children(fValues, Group(key), false);
}

bool TSettingsStore::Sync(QString* Error) {
    // When nothing changed, the file is left alone.
    if (!fChanged) return true;
    if (fUnreadable) {
        // Writing now would lose what the file holds.
        if (Error)
            *Error = QStringLiteral("Die Einstellungsdatei \u201E%1\u201C konnte nicht gelesen "
                                    "werden und bleibt unverändert.")
                         .arg(QDir::toNativeSeparators(fFileName));
        return false;
    }
    // The file's folder is created first, for a store whose file did not exist yet.
    QDir().mkpath(QFileInfo(fFileName).absolutePath());
    if (!WriteFileAtomically(fFileName, SettingsIniText(fValues), Error)) return false;
    // Cleared only after a successful write, so a failed Sync leaves the store changed and the
    // destructor tries again.
    fChanged = false;
    return true;
}
