// The INI reader of pattern scripts, from the bytes of a script file: every section the
// input names and the keys of pattern scripts are asked for, with each reader of a value.

#include "FuzzSupport.h"

#include "platform/IniFile.h"

#include <QStringList>

namespace {

const char* const kKeys[] = {"AnzahlLayer",
                             "AnzahlArtikel",
                             "Verlattung",
                             "Lattenabstand",
                             "LattenArtNr",
                             "Verlattungsrichtung",
                             "dx",
                             "dy",
                             "ox",
                             "oy",
                             "Nr",
                             "Layer",
                             "AnzahlElemente",
                             "x",
                             "y",
                             "r"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // The bytes as the file reader decodes them; reading the file itself is the bounded read's.
    const QByteArray bytes = FuzzBytes(Data, Size);
    const TIniFile ini = TIniFile::FromBytes(bytes);

    QStringList sections = {QStringLiteral("Header"), QStringLiteral("Layer1"),
                            QStringLiteral("Artikel1")};
    // Section names as written, so that lookups also find what the input holds.
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']') && sections.size() < 64)
            sections << QString::fromLatin1(trimmed.mid(1, trimmed.size() - 2));
    }
    for (const QString& section : sections) {
        if (!ini.SectionExists(section)) continue;
        for (const char* key : kKeys) {
            const QString name = QLatin1String(key);
            const bool exists = ini.ValueExists(section, name);
            const QString text = ini.ReadString(section, name, QString());
            FuzzCheck(exists || text.isEmpty(), "a missing value reads as text");
            ini.ReadInteger(section, name, -1);
            ini.ReadBool(section, name, false);
            ini.ReadFloat(section, name, 0);
        }
    }
    return 0;
}
