// The settings file "Tarv.ini". The store parses its INI dialect, keeps the values and writes
// them back whole: that text must parse to the same values. Then the general and the user
// settings are read from the file as the start-up reads them; the user settings read again
// from the store that reading completed must be the same.

#include "FuzzSupport.h"

#include "platform/AppSettings.h"
#include "platform/Branding.h"
#include "platform/SettingsIni.h"
#include "platform/SettingsStore.h"

#include <algorithm>

namespace {

bool SameValue(const TSettingsValue& A, const TSettingsValue& B) {
    return A.Kind == B.Kind && A.Text == B.Text && A.Binary == B.Binary && A.List == B.List;
}

bool SameValues(const TSettingsValues& A, const TSettingsValues& B) {
    return A.size() == B.size() &&
           std::equal(A.begin(), A.end(), B.begin(), [](const auto& a, const auto& b) {
               return a.first == b.first && SameValue(a.second, b.second);
           });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray bytes = FuzzBytes(Data, Size);
    const TSettingsValues values = ParseSettingsIni(bytes);
    const QByteArray text = SettingsIniText(values);
    FuzzCheck(SameValues(ParseSettingsIni(text), values),
              "the settings file as the store writes it reads with other values");

    static const QString path = FuzzScratchFolder("settings_file") + QStringLiteral("Tarv.ini");
    FuzzWriteFile(path, bytes);
    const TBranding branding;
    TSettingsStore store(path);
    ReadGeneralSettings(store, 24);
    const TUserSettings user = ReadUserSettings(store, branding);
    FuzzCheck(ReadUserSettings(store, branding) == user,
              "user settings read again from the store change");
    for (const QString& key : {kColorsKey, kColorsPaneeleKey, kColorsLeisteKey})
        ReadCustomColors(store, key);
    return 0;
}
