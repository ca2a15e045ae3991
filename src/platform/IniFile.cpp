/*
 * Parses INI-style text into sections of key/value entries kept in file order. Hash indexes map
 * UpperCaseAZ of a name to its position. FromBytes strips a byte-order mark, decodes the bytes and
 * passes the text to FromText, and LoadFromFile reads the file within a size bound first. Lookups
 * go through FindSection and Find, which apply UpperCaseAZ as parsing did. The Read methods fall
 * back to the default when a key is missing or its value does not parse.
 */
#include "platform/IniFile.h"

#include "platform/BoundedRead.h"
#include "platform/Cp1252.h"
#include "platform/Numbers.h"
#include "platform/TextFields.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

// Far above any pattern script, saved ones of large areas included; a larger file is none.
constexpr qint64 kMaxIniFileBytes = qint64(32) << 20;

} // namespace

TIniFile TIniFile::FromText(const QString& Text) {
    TIniFile ini;
    TSection* current = nullptr;
    // Only "\n" splits lines; a "\r" left at a line end is removed by trimmed().
    const QStringList lines = Text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // Only ';' starts a comment line.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        // A section name already seen (after UpperCaseAZ) continues the earlier section, so its
        // entries merge and the first spelling stays the name.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            const QString folded = UpperCaseAZ(name);
            auto index = ini.fSectionIndex.constFind(folded);
            if (index == ini.fSectionIndex.cend()) {
                index = ini.fSectionIndex.insert(folded, ini.fSections.size());
                ini.fSections.push_back({name, {}, {}});
            }
            current = &ini.fSections[*index];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=', with '=' first (an empty key), or before any section header are
        // dropped.
        if (eq <= 0 || current == nullptr) continue;
        const QString key = line.left(eq).trimmed();
        // The first occurrence of a key wins.
        const QString folded = UpperCaseAZ(key);
        // Every entry is kept, but the index points to the first: "A=1" then "A=2" reads as "1".
        // The value is everything after the first '=', so "P = a=b" gives "a=b".
        if (!current->Keys.contains(folded)) current->Keys.insert(folded, current->Entries.size());
        current->Entries.push_back({key, line.mid(eq + 1).trimmed()});
    }
    return ini;
}

TIniFile TIniFile::FromBytes(const QByteArray& Bytes) {
    QByteArray data = Bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Stateless decoding; if any sequence is not valid UTF-8, the whole file is decoded again with
    // FromCp1252.
    QString text = utf8.decode(data);
    if (utf8.hasError()) text = FromCp1252(data);
    return FromText(text);
}

bool TIniFile::LoadFromFile(const QString& Path, QString* Error) {
    const std::optional<QByteArray> bytes = ReadFileBounded(Path, kMaxIniFileBytes, Error);
    // On failure *this is left as it was and Error comes from ReadFileBounded; success replaces
    // all content.
    if (!bytes) return false;
    *this = FromBytes(*bytes);
    return true;
}

const TIniFile::TSection* TIniFile::FindSection(const QString& Name) const {
    const auto it = fSectionIndex.constFind(UpperCaseAZ(Name));
    return it == fSectionIndex.cend() ? nullptr : &fSections[*it];
}

const QString* TIniFile::Find(const QString& Section, const QString& Key) const {
    const TSection* s = FindSection(Section);
    if (s == nullptr) return nullptr;
    const auto it = s->Keys.constFind(UpperCaseAZ(Key));
    return it == s->Keys.cend() ? nullptr : &s->Entries[*it].Value;
}

bool TIniFile::SectionExists(const QString& Section) const {
    return FindSection(Section) != nullptr;
}

bool TIniFile::ValueExists(const QString& Section, const QString& Key) const {
    return Find(Section, Key) != nullptr;
}

QString TIniFile::ReadString(const QString& Section, const QString& Key,
                             const QString& Default) const {
    const QString* v = Find(Section, Key);
    return v ? *v : Default;
}

std::int64_t TIniFile::ReadInteger(const QString& Section, const QString& Key,
                                   std::int64_t Default) const {
    const QString* v = Find(Section, Key);
    std::int64_t value = Default;
    // Absent or unparsable values both give Default.
    if (v == nullptr || !ParseInteger(*v, value)) return Default;
    return value;
}

double TIniFile::ReadFloat(const QString& Section, const QString& Key, double Default) const {
    const QString* v = Find(Section, Key);
    double value = Default;
    if (v == nullptr || !ParseReal(*v, value)) return Default;
    return value;
}

bool TIniFile::ReadBool(const QString& Section, const QString& Key, bool Default) const {
    const QString* v = Find(Section, Key);
    std::int64_t value = 0;
    if (v == nullptr || !ParseInteger(*v, value)) return Default;
    // Only integer text counts: nonzero is true, 0 false, and anything ParseInteger rejects gives
    // Default.
    return value != 0;
}
