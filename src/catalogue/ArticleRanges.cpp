/*
 * Words the failure of a catalogue value's range check in the program's message style. FirstDefect
 * then lets a class check its fields in a fixed order and report only the first one that fails.
 */
#include "catalogue/ArticleRanges.h"

#include "platform/Numbers.h"
#include "platform/PublishedProperties.h"

QString RangeDefect(const QString& subject, double value, const TValueRange& range,
                    const QString& unit) {
    if (range.Contains(value)) return QString();
    // The bounds and the value are formatted the same way, with a decimal comma and the unit if
    // one is given.
    const auto number = [&unit](double v) {
        const QString text = FormatGeneral(v, u',');
        return unit.isEmpty() ? text : text + u' ' + unit;
    };
    return RangeMessage(subject, number(range.Min), number(range.Max)) +
           QStringLiteral(", nicht ") + number(value) + u'.';
}

QString FirstDefect(std::initializer_list<QString> defects) {
    for (const QString& defect : defects)
        if (!defect.isEmpty()) return defect;
    return QString();
}
