/*
 * Builds the German range messages that property setters raise, and converts published properties
 * between their typed values and text. SetPropertyText parses a trimmed text by the property's
 * kind into a double and hands it to Set, which may still refuse it with its own EPropertyError.
 * PropertyText reads Get and formats the value back. Text properties skip the number and go
 * through GetText and SetText instead.
 */
#include "platform/PublishedProperties.h"

#include "platform/Numbers.h"
#include "platform/TextFields.h"

#include <algorithm>
#include <cmath>

QString RangeMessage(const QString& Subject, const QString& Min, const QString& Max) {
    // For example Subject "Die Breite", Min "2 cm" and Max "10 cm" give "Die Breite muß zwischen 2
    // cm und 10 cm liegen", with no full stop.
    return Subject + QStringLiteral(" muß zwischen ") + Min + QStringLiteral(" und ") + Max +
           QStringLiteral(" liegen");
}

QString LengthRangeMessage(const QString& Subject, double Min, double Max) {
    return RangeMessage(Subject, FormatFixed(Min, 1, u',') + QStringLiteral(" cm"),
                        FormatFixed(Max, 1, u',') + QStringLiteral(" cm")) +
           QLatin1Char('.');
}

void SortProperties(TPropertyList& List) {
    // The sort is stable, so names that differ only in a-z case keep their list order.
    std::stable_sort(List.begin(), List.end(), [](const auto& a, const auto& b) {
        return CompareTextAZ(a.Name, b.Name) < 0;
    });
}

TPublishedProperty* FindProperty(TPropertyList& List, const QString& Name) {
    // The first match in list order wins.
    for (TPublishedProperty& p : List)
        if (SameTextAZ(p.Name, Name)) return &p;
    return nullptr;
}

void SetPropertyText(TPublishedProperty& Property, const QString& Text) {
    const QString t = Text.trimmed();
    if (Property.Kind == TPropertyKind::Text) {
        // Text properties are not parsed: the trimmed text goes straight to SetText.
        Property.SetText(t);
        return;
    }
    double value = 0;
    bool ok = false;
    switch (Property.Kind) {
    case TPropertyKind::Real:
        // Infinities and NaN are refused even when ParseReal accepts them.
        ok = ParseReal(t, value) && std::isfinite(value);
        break;
    case TPropertyKind::Integer: {
        std::int64_t i = 0;
        ok = ParseInteger(t, i);
        value = double(i);
        break;
    }
    case TPropertyKind::Boolean: {
        const QString l = LowerCaseAZ(t);
        if (l == "1" || l == "true" || l == "ja") value = 1, ok = true;
        if (l == "0" || l == "false" || l == "nein") value = 0, ok = true;
        break;
    }
    case TPropertyKind::Text:
        break;
    case TPropertyKind::Enumeration: {
        // An exact value name is tried first, then a decimal index. With Values "links","rechts",
        // both "rechts" and "1" give 1, while "2" and "-1" are refused.
        const qsizetype index = Property.Values.indexOf(t);
        std::int64_t i = 0;
        if (index >= 0) {
            value = double(index);
            ok = true;
        } else if (ParseInteger(t, i) && i >= 0 && i < Property.Values.size()) {
            value = double(i);
            ok = true;
        }
        break;
    }
    }
    // The message quotes the text as given, before trimming.
    if (!ok)
        throw EPropertyError(
            QStringLiteral("Ungültiger Wert \"%1\" für %2.").arg(Text, Property.Name));
    // Set may still throw EPropertyError for a value outside its range.
    Property.Set(value);
}

QString PropertyText(const TPublishedProperty& Property) {
    if (Property.Kind == TPropertyKind::Text) return Property.GetText();
    const double v = Property.Get();
    switch (Property.Kind) {
    case TPropertyKind::Real:
        return FormatGeneral(v, QLatin1Char('.'));
    case TPropertyKind::Integer:
        // The conversion drops any fraction toward zero.
        return QString::number(static_cast<long long>(v));
    case TPropertyKind::Boolean:
        return v != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case TPropertyKind::Text:
        break;
    case TPropertyKind::Enumeration: {
        const auto i = static_cast<qsizetype>(v);
        // An index outside the names is shown as its number.
        return i >= 0 && i < Property.Values.size() ? Property.Values[i] : QString::number(i);
    }
    }
    return QString();
}

QString PropertyKindName(TPropertyKind Kind) {
    switch (Kind) {
    case TPropertyKind::Integer:
        return QStringLiteral("Ganzzahl");
    case TPropertyKind::Real:
        return QStringLiteral("Zahl");
    case TPropertyKind::Boolean:
        return QStringLiteral("Ja/Nein");
    case TPropertyKind::Enumeration:
        return QStringLiteral("Auswahl");
    case TPropertyKind::Text:
        return QStringLiteral("Text");
    }
    return QString();
}
