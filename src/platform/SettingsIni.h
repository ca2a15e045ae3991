#pragma once
// The text of the settings file: the INI dialect that Qt's QSettings reads and writes, so that
// files of earlier versions read unchanged and a file written here reads the same in either.
// Sections hold the first part of a key path ("[Software]", "Tarv\General\ImagePath=..."), keys
// outside letters, digits and "_-." are %-escaped, values are C-escaped (quoted when they hold
// ";", "," or "=" or start or end with a blank), byte arrays are "@ByteArray(...)", and a value
// with unquoted commas is a list. The store keeps the whole file in memory and writes it whole
// (see SettingsStore), which is why it reads and writes the text itself.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

struct TSettingsValue {
    enum class TKind { Text, Binary, List, Foreign };
    TKind Kind = TKind::Text;
    QString Text;      // Text; Foreign: the stored text of a value of another type
                       // ("@Rect(...)", "@Invalid()"), kept as it is
    QByteArray Binary; // Binary
    QStringList List;  // List (a hand-edited value with unquoted commas)
};

// Key path ("Software/Tarv/General/ImagePath") -> value.
using TSettingsValues = std::map<QString, TSettingsValue>;

// Every key of the file as QSettings reads it; lines that are no key are skipped, a later line
// with the same key wins.
TSettingsValues ParseSettingsIni(const QByteArray& Text);
// The file text (UTF-8, LF); sections and keys sorted.
QByteArray SettingsIniText(const TSettingsValues& Values);
