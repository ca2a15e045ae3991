// The values of the settings store: for each key one table of its values, from which reading,
// writing and the first-time defaults of the User key are all made.

#include "platform/AppSettings.h"

#include "platform/Numbers.h"

#include <QDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// One table per key says for every value its name, how it is read (with its default and
// range), how it is written and, for the User key, its first-time value.

namespace {

// Reads the branding text with the given number as a decimal integer and narrows it to int. Text
// that does not parse gives the fallback, so a branding without that entry still yields a usable
// first-time value.
int BrandingInteger(const TBranding& branding, int number, int fallback) {
    std::int64_t value = 0;
    return ParseInteger(branding.Text(number), value) ? int(value) : fallback;
}

// The same as BrandingInteger for a real number. The value is returned unchanged, without any
// range applied; the callers clamp it afterwards.
double BrandingReal(const TBranding& branding, int number, double fallback) {
    double value = 0;
    return ParseReal(branding.Text(number), value) ? value : fallback;
}

// A stored number held to its range: one outside takes the fallback and is noted.
template <class T>
T Held(const TSettingsStore& store, const QString& key, const QString& name, T value,
       const TSettingRange& range, T fallback, QStringList* notices) {
    // The test runs in double, so integer and real settings share one TSettingRange type.
    if (range.Contains(double(value))) return value;
    // The notice quotes the stored text, read again as a string, rather than the parsed number.
    // With no notice list, an out-of-range value is replaced silently.
    if (notices)
        notices->append(SettingNoticeText(
            store, name, store.ReadString(key, name).value_or(QString()), range, double(fallback)));
    return fallback;
}

// Reads the User values in the table's order; the first failing read marks the whole set.
struct TUserReader {
    // The store and branding are held by reference, so the reader must not outlive either of them.
    TSettingsStore& Store;
    const TBranding& Branding;
    // Collects range notices. ReadUserSettings points it at its own list so that it can drop them
    // when the whole set is reset.
    QStringList* Notices = nullptr;
    // Starts true and is cleared by the first failing read. It is never set back.
    bool Ok = true;
    // The name that is reported in the "lost settings" notice.
    QString FirstFailed;

    template <class T>
    T Take(const QString& name, std::optional<T> value) {
        // The name is recorded before Ok is cleared. In the other order FirstFailed would never be
        // set, and the notice would name nothing.
        if (!value && Ok) FirstFailed = name;
        if (!value) Ok = false;
        // A failed read leaves a value-initialised T (empty text, 0, false). That value only
        // matters for added fields, and for them FirstTime overwrites it.
        return value.value_or(T{});
    }
    // A number that was read (a failed read keeps the set's reset), held to its range.
    template <class T>
    T Number(const QString& name, std::optional<T> value, const TSettingRange& range, T fallback) {
        const T read = Take(name, value);
        // A missing value is not range-checked, so it produces no range notice; the reset of the
        // set speaks for it instead.
        return value ? Held(Store, kUserKey, name, read, range, fallback, Notices) : read;
    }
};

// One entry of the User table. The three closures get the field's name as n, so the name is
// written once here and used for reading, writing and defaults alike.
struct TUserField {
    QString Name;
    std::function<void(TUserReader&, const QString&, TUserSettings&)> Read;
    std::function<void(TSettingsStore&, const QString&, const TUserSettings&)> Write;
    std::function<void(const TBranding&, TUserSettings&)> FirstTime;
    // Added by this program to the dialog's values: files of earlier versions lack it, so a
    // missing one takes its own default instead of resetting all the others.
    bool Added = false;
};

// Marks a field so that ReadUserSettings reads it on its own, after the main pass.
TUserField AddedField(TUserField field) {
    field.Added = true;
    return field;
}

// Each field names its member once, through an accessor that serves both the const settings
// being written and the ones being read.
// A text of at most maxLength characters (-1: unbounded).
template <class Access>
TUserField Text(const QString& name, int maxLength, Access access,
                std::function<QString(const TBranding&)> firstTime) {
    // The length cap applies only when reading; writing stores the text as held. For example, a
    // stored Waehrung0 of "EURO" reads as "EUR". The first-time text is capped separately, by
    // Branded's own maxLength.
    return {name,
            [=](TUserReader& r, const QString& n, TUserSettings& s) {
                const QString text = r.Take(n, r.Store.ReadString(kUserKey, n));
                access(s) = maxLength < 0 ? text : text.left(maxLength);
            },
            [=](TSettingsStore& store, const QString& n, const TUserSettings& s) {
                store.WriteString(kUserKey, n, access(s));
            },
            [=](const TBranding& b, TUserSettings& s) { access(s) = firstTime(b); }};
}

// A boolean read through ReadBool. Any text other than the accepted forms makes the read fail,
// which resets the whole set.
template <class Access>
TUserField Flag(const QString& name, Access access,
                std::function<bool(const TBranding&)> firstTime) {
    return {name,
            [=](TUserReader& r, const QString& n, TUserSettings& s) {
                access(s) = r.Take(n, r.Store.ReadBool(kUserKey, n));
            },
            [=](TSettingsStore& store, const QString& n, const TUserSettings& s) {
                store.WriteBool(kUserKey, n, access(s));
            },
            [=](const TBranding& b, TUserSettings& s) { access(s) = firstTime(b); }};
}

// An integer in its range; the branding's value is brought into it.
template <class Access>
TUserField Number(const QString& name, Access access, const TSettingRange& range,
                  std::function<std::int64_t(const TBranding&)> firstTime) {
    // Clamping the branding number means both the first-time value and the replacement for an
    // out-of-range stored value lie inside the range. For example, a branding number above
    // range.Max becomes Max.
    const auto fallback = [=](const TBranding& b) {
        return std::int64_t(range.Clamp(double(firstTime(b))));
    };
    return {name,
            [=](TUserReader& r, const QString& n, TUserSettings& s) {
                // The 64-bit value read from the store is narrowed to the int member after the
                // range check.
                access(s) =
                    int(r.Number(n, r.Store.ReadInteger(kUserKey, n), range, fallback(r.Branding)));
            },
            [=](TSettingsStore& store, const QString& n, const TUserSettings& s) {
                store.WriteInteger(kUserKey, n, access(s));
            },
            [=](const TBranding& b, TUserSettings& s) { access(s) = int(fallback(b)); }};
}

// A real in its range, written with the range's decimals and the decimal point.
template <class Access>
TUserField Real(const QString& name, Access access, const TSettingRange& range,
                std::function<double(const TBranding&)> firstTime) {
    // The same clamped fallback as Number, in double.
    const auto fallback = [=](const TBranding& b) { return range.Clamp(firstTime(b)); };
    return {name,
            [=](TUserReader& r, const QString& n, TUserSettings& s) {
                access(s) =
                    r.Number(n, r.Store.ReadFloat(kUserKey, n), range, fallback(r.Branding));
            },
            [=](TSettingsStore& store, const QString& n, const TUserSettings& s) {
                // Stored as a string through FormatFixed instead of WriteFloat. This keeps
                // range.Decimals digits and a "." separator, which ReadFloat accepts again on the
                // next read.
                store.WriteString(kUserKey, n, FormatFixed(access(s), range.Decimals, u'.'));
            },
            [=](const TBranding& b, TUserSettings& s) { access(s) = fallback(b); }};
}

// A first-time text that ignores the branding.
std::function<QString(const TBranding&)> Fixed(const QString& text) {
    return [text](const TBranding&) { return text; };
}

// A maxLength of -1 keeps the whole branding text.
std::function<QString(const TBranding&)> Branded(int number, int maxLength = -1) {
    return [=](const TBranding& b) {
        return maxLength < 0 ? b.Text(number) : b.Text(number).left(maxLength);
    };
}

// The branding's switch value, taken as is.
std::function<bool(const TBranding&)> Switch(int number) {
    return [number](const TBranding& b) { return b.Switch(number); };
}

// True only when the branding text is exactly "1"; "true", " 1" or an empty text all give false.
std::function<bool(const TBranding&)> On(int number) {
    return [number](const TBranding& b) { return b.Text(number) == u"1"; };
}

// The User values in the order the settings dialog reads and writes them.
const std::vector<TUserField>& UserFields() {
    // Built once, on the first call. The order matters: ReadUserSettings reads in this order, and
    // FirstFailed names the earliest failing entry.
    static const std::vector<TUserField> fields = [] {
        std::vector<TUserField> f;
        f.push_back(Text(
            QStringLiteral("Waehrung0"), 3, [](auto& s) -> auto& { return s.Waehrung[0]; },
            Branded(bnWaehrung0, 3)));
        f.push_back(Text(
            QStringLiteral("Waehrung1"), 3, [](auto& s) -> auto& { return s.Waehrung[1]; },
            Branded(bnWaehrung0 + 1, 3)));
        f.push_back(Text(
            QStringLiteral("Waehrung2"), 3, [](auto& s) -> auto& { return s.Waehrung[2]; },
            Branded(bnWaehrung0 + 2, 3)));
        // If the branding text for this rate is not a real number, 19.0 is used. Either value is
        // then clamped to the Mehrwertsteuer range.
        f.push_back(Real(
            QStringLiteral("Mehrwertsteuer0"), [](auto& s) -> auto& { return s.Mehrwertsteuer[0]; },
            TSettingRanges::Mehrwertsteuer,
            [](const TBranding& b) { return BrandingReal(b, bnMehrwertsteuer0 + 0, 19.0); }));
        f.push_back(Real(
            QStringLiteral("Mehrwertsteuer1"), [](auto& s) -> auto& { return s.Mehrwertsteuer[1]; },
            TSettingRanges::Mehrwertsteuer,
            [](const TBranding& b) { return BrandingReal(b, bnMehrwertsteuer0 + 1, 19.0); }));
        f.push_back(Real(
            QStringLiteral("Mehrwertsteuer2"), [](auto& s) -> auto& { return s.Mehrwertsteuer[2]; },
            TSettingRanges::Mehrwertsteuer,
            [](const TBranding& b) { return BrandingReal(b, bnMehrwertsteuer0 + 2, 19.0); }));
        f.push_back(Number(
            QStringLiteral("Currency"), [](auto& s) -> auto& { return s.Currency; },
            TSettingRanges::Currency,
            [](const TBranding& b) { return BrandingInteger(b, bnCurrency, 1); }));
        f.push_back(Flag(
            QStringLiteral("Optimierung"), [](auto& s) -> auto& { return s.Optimierung; },
            On(bnOptimierung)));
        f.push_back(Text(
            QStringLiteral("FirmaName"), 30, [](auto& s) -> auto& { return s.FirmaName; },
            Fixed(QStringLiteral("Firma"))));
        f.push_back(Text(
            QStringLiteral("FirmaStrasse"), 30, [](auto& s) -> auto& { return s.FirmaStrasse; },
            Fixed(QStringLiteral("Firmenstrasse"))));
        f.push_back(Text(
            QStringLiteral("FirmaPLZ"), 7, [](auto& s) -> auto& { return s.FirmaPLZ; },
            Fixed(QStringLiteral("12345"))));
        f.push_back(Text(
            QStringLiteral("FirmaOrt"), 30, [](auto& s) -> auto& { return s.FirmaOrt; },
            Fixed(QStringLiteral("Firmenort"))));
        f.push_back(Flag(
            QStringLiteral("PrintAnschrift"), [](auto& s) -> auto& { return s.PrintAnschrift; },
            [](const TBranding&) { return true; }));
        f.push_back(Text(
            QStringLiteral("LogoFile"), -1, [](auto& s) -> auto& { return s.LogoFile; },
            Branded(bnLogoFile)));
        f.push_back(Number(
            QStringLiteral("LogoWidth"), [](auto& s) -> auto& { return s.LogoWidth; },
            TSettingRanges::LogoWidth,
            [](const TBranding& b) { return BrandingInteger(b, bnLogoWidth, 400); }));
        f.push_back(Number(
            QStringLiteral("LogoHeight"), [](auto& s) -> auto& { return s.LogoHeight; },
            TSettingRanges::LogoHeight,
            [](const TBranding& b) { return BrandingInteger(b, bnLogoHeight, 300); }));
        f.push_back(Flag(
            QStringLiteral("PrintLogo"), [](auto& s) -> auto& { return s.PrintLogo; },
            Switch(bnPrintLogo)));
        f.push_back(Flag(
            QStringLiteral("Farbdruck"), [](auto& s) -> auto& { return s.Farbdruck; },
            Switch(bnFarbdruck)));
        // The branding gives the dialog's "print separately" box, the negation of the value.
        f.push_back(Flag(
            QStringLiteral("OneSheet"), [](auto& s) -> auto& { return s.OneSheet; },
            [](const TBranding& b) { return !b.Switch(bnOneSheet); }));
        f.push_back(Flag(
            QStringLiteral("PrintThickFrame"), [](auto& s) -> auto& { return s.PrintThickFrame; },
            Switch(bnPrintThickFrame)));
        f.push_back(Flag(
            QStringLiteral("PrintThickPaneel"), [](auto& s) -> auto& { return s.PrintThickPaneel; },
            Switch(bnPrintThickPaneel)));
        f.push_back(Flag(
            QStringLiteral("PrintSingleItems"), [](auto& s) -> auto& { return s.PrintSingleItems; },
            Switch(bnPrintSingleItems)));
        f.push_back(Flag(
            QStringLiteral("PrintLandScape"), [](auto& s) -> auto& { return s.PrintLandScape; },
            Switch(bnPrintLandScape)));
        // The first-time scale is 0, brought into the PrintMassstab range by the clamp in Number.
        f.push_back(Number(
            QStringLiteral("PrintMassstab"), [](auto& s) -> auto& { return s.PrintMassstab; },
            TSettingRanges::PrintMassstab, [](const TBranding&) { return std::int64_t{0}; }));
        f.push_back(Text(
            QStringLiteral("Bearbeiter"), 20, [](auto& s) -> auto& { return s.Bearbeiter; },
            Branded(bnBearbeiter, 20)));
        f.push_back(Text(
            QStringLiteral("Telefon"), 20, [](auto& s) -> auto& { return s.Telefon; },
            Branded(bnTelefon, 20)));
        f.push_back(Text(
            QStringLiteral("Fax"), 20, [](auto& s) -> auto& { return s.Fax; }, Branded(bnFax, 20)));
        // The default header comes from DefaultFixKopfZeile, not from the branding.
        f.push_back(Text(
            QStringLiteral("FixKopfZeile"), 1000, [](auto& s) -> auto& { return s.FixKopfZeile; },
            [](const TBranding&) { return DefaultFixKopfZeile(); }));
        f.push_back(Flag(
            QStringLiteral("OfferShowAllProducts"),
            [](auto& s) -> auto& { return s.OfferShowAllProducts; }, On(bnOfferShowAll)));
        // The exact cut optimiser unless the classic search is asked for.
        f.push_back(AddedField(Flag(
            QStringLiteral("ExakteOptimierung"),
            [](auto& s) -> auto& { return s.ExakteOptimierung; },
            [](const TBranding&) { return true; })));
        // The table has no Kopfzeile or Fusszeile. Those two texts are handled apart in
        // ReadUserSettings.
        return f;
    }();
    return fields;
}

// The other values of the General key, in the order the program reads them. A value missing
// from the store takes its default; only the orientation and the colour depth are written
// back at once (the print dialogs and the thumbnail list look for them).
struct TGeneralField {
    // Unlike User fields, each General field falls back on its own, so one bad value never affects
    // the others.
    QString Name;
    // colourDepth and notices are used only by the ColorRes and DefaultUKMuster entries; the
    // generic makers ignore them.
    std::function<void(TSettingsStore&, const QString&, TGeneralSettings&, int colourDepth,
                       QStringList* notices)>
        Read;
    std::function<void(TSettingsStore&, const QString&, const TGeneralSettings&)> Write;
};

// A value that is present but not a boolean (ReadBool fails) counts as missing. With
// writeWhenMissing, it is then overwritten with the fallback.
template <class Access>
TGeneralField GeneralFlag(const QString& name, Access access, bool fallback,
                          bool writeWhenMissing = false) {
    return {name,
            [=](TSettingsStore& store, const QString& n, TGeneralSettings& s, int, QStringList*) {
                const auto value = store.ReadBool(kGeneralKey, n);
                access(s) = value.value_or(fallback);
                if (!value && writeWhenMissing) store.WriteBool(kGeneralKey, n, fallback);
            },
            [=](TSettingsStore& store, const QString& n, const TGeneralSettings& s) {
                store.WriteBool(kGeneralKey, n, access(s));
            }};
}

// A maxLength of -1 keeps the whole text, because QString::left returns the entire string for a
// negative count. The fallback is capped as well.
template <class Access>
TGeneralField GeneralText(const QString& name, Access access, const QString& fallback,
                          int maxLength) {
    return {name,
            [=](TSettingsStore& store, const QString& n, TGeneralSettings& s, int, QStringList*) {
                access(s) = store.ReadString(kGeneralKey, n).value_or(fallback).left(maxLength);
            },
            [=](TSettingsStore& store, const QString& n, const TGeneralSettings& s) {
                store.WriteString(kGeneralKey, n, access(s));
            }};
}

const std::vector<TGeneralField>& GeneralFields() {
    static const std::vector<TGeneralField> fields = [] {
        std::vector<TGeneralField> f;
        // These display switches have no write-back. A missing one stays missing in the file until
        // WriteGeneralSettings runs.
        f.push_back(GeneralFlag(
            QStringLiteral("ShowVerlattung"), [](auto& s) -> auto& { return s.ShowVerlattung; },
            true));
        f.push_back(GeneralFlag(
            QStringLiteral("ShowImage"), [](auto& s) -> auto& { return s.ShowImage; }, true));
        f.push_back(GeneralFlag(
            QStringLiteral("ShowLeisten"), [](auto& s) -> auto& { return s.ShowLeisten; }, true));
        f.push_back(GeneralFlag(
            QStringLiteral("ShowBemassung"), [](auto& s) -> auto& { return s.ShowBemassung; },
            true));
        f.push_back(GeneralFlag(
            QStringLiteral("ShowZuschnitt"), [](auto& s) -> auto& { return s.ShowZuschnitt; },
            true));
        f.push_back(GeneralFlag(
            QStringLiteral("ShowAussenBemassung"),
            [](auto& s) -> auto& { return s.ShowAussenBemassung; }, true));
        f.push_back(GeneralFlag(
            QStringLiteral("ShowTipFenster"), [](auto& s) -> auto& { return s.ShowTipFenster; },
            false));
        // Passes writeWhenMissing, so a missing orientation is written back as false.
        f.push_back(GeneralFlag(
            QStringLiteral("Querformat"), [](auto& s) -> auto& { return s.Querformat; }, false,
            true));
        // The screen's depth when missing, any true-colour depth as 24.
        f.push_back({QStringLiteral("ColorRes"),
                     [](TSettingsStore& store, const QString& n, TGeneralSettings& s, int depth,
                        QStringList*) {
                         // The stored depth is taken without any range check.
                         const auto value = store.ReadInteger(kGeneralKey, n);
                         // For example, a screen depth of 32 or 16 gives 24, 15 stays 15, and 8
                         // stays 8.
                         s.ColorRes = value ? int(*value) : (depth > 15 ? 24 : depth);
                         if (!value) store.WriteInteger(kGeneralKey, n, s.ColorRes);
                     },
                     [](TSettingsStore& store, const QString& n, const TGeneralSettings& s) {
                         store.WriteInteger(kGeneralKey, n, s.ColorRes);
                     }});
        f.push_back(GeneralFlag(
            QStringLiteral("ColorWarning"), [](auto& s) -> auto& { return s.ColorWarning; }, true));
        f.push_back(GeneralText(
            QStringLiteral("DefaultProduct"), [](auto& s) -> auto& { return s.DefaultProduct; },
            QStringLiteral("99999999"), 20));
        f.push_back(GeneralText(
            QStringLiteral("DefaultUKArtikel"), [](auto& s) -> auto& { return s.DefaultUKArtikel; },
            QString(), -1));
        // A missing value picks layout 2; so does a stored one outside the layout list, which
        // is corrected in the store.
        f.push_back({QStringLiteral("DefaultUKMuster"),
                     [](TSettingsStore& store, const QString& n, TGeneralSettings& s, int,
                        QStringList* notices) {
                         // The fallback is int64 so that it matches the type Held works on.
                         constexpr std::int64_t fallback = 2;
                         const auto layout = store.ReadInteger(kGeneralKey, n);
                         // A stored value outside TSettingRanges::DefaultUKMuster becomes 2 and
                         // adds a notice.
                         s.DefaultUKMuster =
                             int(layout ? Held(store, kGeneralKey, n, *layout,
                                               TSettingRanges::DefaultUKMuster, fallback, notices)
                                        : fallback);
                         // The store is rewritten only when a stored value was replaced. A missing
                         // value becomes 2 but is not written here.
                         if (layout && *layout != s.DefaultUKMuster)
                             store.WriteInteger(kGeneralKey, n, s.DefaultUKMuster);
                     },
                     [](TSettingsStore& store, const QString& n, const TGeneralSettings& s) {
                         store.WriteInteger(kGeneralKey, n, s.DefaultUKMuster);
                     }});
        return f;
    }();
    return fields;
}

} // namespace

// Numbers in the notice use a decimal comma and the range's decimal count, so the range and the
// replacement read alike.
QString SettingNoticeText(const TSettingsStore& store, const QString& name, const QString& stored,
                          const TSettingRange& range, double replacement) {
    const auto number = [&range](double value) { return FormatFixed(value, range.Decimals, u','); };
    // A damaged file may hold anything there: only its start is shown.
    constexpr int kShown = 40;
    // For example, a stored text of 60 characters shows its first 40 followed by an ellipsis.
    const QString shown = stored.size() > kShown ? stored.left(kShown) + u'\u2026' : stored;
    return QStringLiteral("Die Einstellung \u201E%1\u201C in \u201E%2\u201C hat den Wert %3 "
                          "außerhalb des Bereichs %4 bis %5; es gilt %6.")
        .arg(name, QDir::toNativeSeparators(store.FileName()), shown, number(range.Min),
             number(range.Max), number(replacement));
}

// The fields are read in table order, and each one defaults on its own.
TGeneralSettings ReadGeneralSettings(TSettingsStore& store, int colourDepth, QStringList* notices) {
    TGeneralSettings settings;
    for (const TGeneralField& field : GeneralFields())
        field.Read(store, field.Name, settings, colourDepth, notices);
    // Sync persists the write-backs made while reading (Querformat, ColorRes, a corrected
    // DefaultUKMuster). Its result is not checked.
    store.Sync();
    return settings;
}

// Every General field is written, including ones that were missing when read.
void WriteGeneralSettings(TSettingsStore& store, const TGeneralSettings& settings) {
    for (const TGeneralField& field : GeneralFields())
        field.Write(store, field.Name, settings);
    store.Sync();
}

// Every field, including added ones, gets its first-time value. ReadUserSettings uses the result
// to reset the whole set.
TUserSettings FirstTimeUserSettings(const TBranding& branding) {
    TUserSettings s;
    for (const TUserField& field : UserFields())
        field.FirstTime(branding, s);
    return s;
}

// Reads in two passes: first the original fields as one all-or-nothing set, then each added field
// on its own. The result is then written back whole, so the file always ends up complete.
TUserSettings ReadUserSettings(TSettingsStore& store, const TBranding& branding, bool* firstTime,
                               QStringList* notices) {
    // Numbers put back in range count only when the set is not reset as a whole anyway.
    QStringList ranged;
    // This reader collects range notices into a local list rather than the caller's, so they can
    // still be dropped.
    TUserReader r{store, branding, &ranged, true, {}};
    TUserSettings s;
    // Added fields are skipped here, so an older file that lacks them does not fail the set.
    for (const TUserField& field : UserFields())
        if (!field.Added) field.Read(r, field.Name, s);

    if (!r.Ok) {
        // A first start finds none of the values; otherwise the user's settings are lost and
        // must be told.
        const auto& fields = UserFields();
        // Only original fields count. A file that holds nothing but added values is treated as a
        // first start, with no notice.
        const bool anyStored = std::any_of(fields.begin(), fields.end(), [&](const TUserField& f) {
            return !f.Added && store.ValueExists(kUserKey, f.Name);
        });
        // Range notices are dropped here because the values they describe are about to be replaced
        // anyway.
        ranged.clear();
        if (anyStored)
            ranged.append(
                QStringLiteral("Die Einstellung \u201E%1\u201C in \u201E%2\u201C fehlt oder ist "
                               "unlesbar; alle Benutzereinstellungen (Währungen, Firma, Druck) "
                               "gelten wieder wie beim ersten Start.")
                    .arg(r.FirstFailed, QDir::toNativeSeparators(store.FileName())));
        // Even the values that were read successfully are discarded.
        s = FirstTimeUserSettings(branding);
        // The offer's own texts are the user's work: only missing ones get the defaults.
        if (!store.ValueExists(kUserKey, QStringLiteral("Kopfzeile")))
            store.WriteString(kUserKey, QStringLiteral("Kopfzeile"), DefaultKopfzeile());
        if (!store.ValueExists(kUserKey, QStringLiteral("Fusszeile")))
            store.WriteString(kUserKey, QStringLiteral("Fusszeile"), DefaultFusszeile());
    }
    // Each added field gets a fresh reader, so its failure touches neither r.Ok nor FirstFailed.
    // Its range notices still go to the list, after the clear above, so they are kept.
    for (const TUserField& field : UserFields()) {
        if (!field.Added) continue;
        TUserReader own{store, branding, &ranged, true, {}};
        field.Read(own, field.Name, s);
        // Only this one field falls back to its first-time value.
        if (!own.Ok) field.FirstTime(branding, s);
    }
    if (notices) *notices += ranged;
    // This is true after any reset, including one that lost stored settings, not only on a real
    // first start.
    if (firstTime) *firstTime = !r.Ok;
    // Writing back completes the file. It persists missing added fields, clamped numbers and
    // truncated texts, so the next read finds every value in range.
    WriteUserSettings(store, s);
    return s;
}

// Writes every field, added ones included, and syncs. The Sync result is not checked.
void WriteUserSettings(TSettingsStore& store, const TUserSettings& s) {
    for (const TUserField& field : UserFields())
        field.Write(store, field.Name, s);
    store.Sync();
}
