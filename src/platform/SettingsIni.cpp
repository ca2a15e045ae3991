/*
 * Parses and writes the INI dialect of QSettings. Reading starts in ParseSettingsIni, where
 * NextLine cuts the bytes into logical lines and finds each line's first unquoted "=". A "[...]"
 * line sets the section prefix. For key lines, UnescapedKey decodes the key, UnescapedValue
 * decodes the value text or list, and TypedValue sorts out the "@" forms before the value is
 * stored under its normalized path. Writing groups the paths by their first segment and emits,
 * through AppendEscapedKey, StoredText and AppendEscapedValue, the escapes and "@" forms that the
 * reading side undoes.
 */
#include "platform/SettingsIni.h"

#include <QStringDecoder>

#include <vector>

namespace {

// Only space and tab; line ends are not blanks.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsSpace(char c) {
    return IsBlank(c) || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Callers use it for octal digits too and check the base themselves; -1 marks a character that is
// no hex digit.
int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// ----- reading ---------------------------------------------------------------------------------

struct TLine {
    // Start and Length give the byte range of the logical line in the data; the range ends before
    // an unquoted line end or ";".
    qsizetype Start = 0;
    qsizetype Length = 0;
    qsizetype Equals = -1; // position of the first "=" outside quotes, -1 for none
};

// The next logical line from Pos on: a quoted value or a backslash carries it over line ends;
// ";" outside quotes starts a comment. False at the end of the text.
bool NextLine(const QByteArray& Data, qsizetype& Pos, TLine& Line) {
    const qsizetype size = Data.size();
    qsizetype start = Pos;
    // Leading whitespace, empty lines and whole comment lines are skipped before the line starts.
    // The loop repeats because a comment may be followed by more blank lines or comments.
    for (;;) {
        while (start < size && IsSpace(Data[start]))
            ++start;
        if (start < size && Data[start] == ';') {
            while (start < size && Data[start] != '\n' && Data[start] != '\r')
                ++start;
            continue;
        }
        break;
    }
    // The quote state flips at each '"', so an "=", ";" or line end between quotes neither splits
    // nor ends the line. The escape branch steps over a backslash-quote, so that quote does not
    // flip it.
    bool quoted = false;
    qsizetype equals = -1;
    qsizetype i = start;
    while (i < size) {
        const char c = Data[i];
        if (c == '=') {
            if (!quoted && equals < 0) equals = i;
        } else if (c == '\n' || c == '\r') {
            if (!quoted) break;
        } else if (c == '\\') {
            ++i; // the escaped character, a line end included, belongs to the line
            // After a backslash, a CR LF or LF CR pair counts as one escaped line end, so its
            // second character does not end the line.
            if (i + 1 < size && ((Data[i] == '\n' && Data[i + 1] == '\r') ||
                                 (Data[i] == '\r' && Data[i + 1] == '\n')))
                ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            // Pos stays on the ";", so the next call skips the rest of the line as a comment.
            break;
        }
        ++i;
    }
    // A backslash as the last byte moves i one past the end.
    i = std::min(i, size);
    Pos = i;
    Line = {start, i - start, equals};
    // Once start is below size the line holds at least one non-space byte, so false comes only at
    // the end of the text.
    return Line.Length > 0;
}

// As QSettings takes a key: no "/" at either end, none doubled. A key written "\@" is "@",
// as it is written back.
QString NormalizedKey(const QString& Key) {
    // Slashes at the start and doubled slashes are dropped while copying, and a trailing one
    // afterwards: "/a//b/" becomes "a/b".
    QString result;
    result.reserve(Key.size());
    for (const QChar c : Key)
        if (c != u'/' || (!result.isEmpty() && result.back() != u'/')) result += c;
    if (result.endsWith(u'/')) result.chop(1);
    return result;
}

// "\" is "/", "%XX" and "%UXXXX" are characters; anything else stands for itself.
QString UnescapedKey(const QByteArray& Key) {
    // The bytes are decoded as UTF-8 first, so the escapes work on characters and other characters
    // pass through as they are.
    const QString text = QString::fromUtf8(Key);
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A "%" that is the last character stays literal.
        if (c != u'%' || i + 1 >= text.size()) {
            result += c;
            ++i;
            continue;
        }
        // "%U" takes four hex digits and a plain "%" takes two: "%20" is a space, "%U0041" is "A".
        const bool wide = text[i + 1] == u'U';
        const qsizetype first = i + 1 + (wide ? 1 : 0);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = first + digits <= text.size();
        const ushort code = ok ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
        // Too few or non-hex digits leave the "%" as text, and scanning resumes at the next
        // character.
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// Limit protects characters that came from escapes or quotes: only blanks after it are chopped.
void ChopBlanks(QString& Text, qsizetype Limit) {
    while (Text.size() > Limit && (Text.back() == u' ' || Text.back() == u'\t'))
        Text.chop(1);
}

// The value text: C escapes, quoted stretches, unquoted blanks around items dropped, unquoted
// commas between list items. Returns whether it is a list.
bool UnescapedValue(const QByteArray& Raw, QString& Text, QStringList& List) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const qsizetype size = Raw.size();
    bool isList = false;
    bool inQuotes = false;
    // Set when the current item held any quote; the item's trailing blanks are then kept.
    bool itemQuoted = false;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && IsBlank(Raw[i]))
            ++i;
    };
    skipBlanks();
    // The size of Text up to which trailing blanks may not be chopped; reset to 0 at each new list
    // item.
    qsizetype chopLimit = 0;
    while (i < size) {
        const char c = Raw[i];
        if (c == '\\') {
            // A backslash at the very end of the value adds nothing.
            if (++i >= size) break;
            const char e = Raw[i++];
            static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                               {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                               {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool simple = false;
            for (const auto& escape : kEscapes)
                if (e == escape[0]) {
                    Text += QLatin1Char(escape[1]);
                    simple = true;
                    break;
                }
            // What an escape gave is never dropped as a trailing blank.
            chopLimit = Text.size();
            if (simple) continue;
            // An octal escape starts with e itself and takes further digits below 8, while a hex
            // escape takes hex digits: "\101" and "\x41" both give "A".
            if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                char16_t code = e == 'x' ? 0 : char16_t(e - '0');
                if (e == 'x' && (i >= size || HexValue(QLatin1Char(Raw[i])) < 0))
                    continue; // "\x" without digits stands for nothing
                for (; i < size; ++i) {
                    const int digit = HexValue(QLatin1Char(Raw[i]));
                    if (digit < 0 || digit >= base) break;
                    code = char16_t(code * base + digit);
                }
                Text += QChar(code);
                chopLimit = Text.size();
                continue;
            }
            // A backslash before CR LF or LF CR swallows both, so the second line-end character
            // does not land in the value as text.
            if ((e == '\n' || e == '\r') && i < size && (Raw[i] == '\n' || Raw[i] == '\r') &&
                Raw[i] != e)
                ++i;
            // Any other escaped character (a line end among them) stands for nothing.
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            inQuotes = !inQuotes;
            // After a closing quote, blanks are skipped and what the quotes held is protected from
            // chopping.
            if (!inQuotes) {
                skipBlanks();
                chopLimit = Text.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!itemQuoted) ChopBlanks(Text, chopLimit);
            // List belongs to the caller and is emptied only at the first comma, so earlier items
            // of this value stay.
            if (!isList) List.clear();
            isList = true;
            // For "a , b" the blank before the comma is chopped, giving the item "a" here; the
            // blank after it is skipped, and "b" is appended at the end.
            List.append(Text);
            Text.clear();
            itemQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            // Ordinary bytes up to the next backslash, quote or unquoted comma are decoded in one
            // piece.
            qsizetype j = i + 1;
            while (j < size && Raw[j] != '\\' && Raw[j] != '"' && (Raw[j] != ',' || inQuotes))
                ++j;
            Text += utf8(QByteArrayView(Raw).sliced(i, j - i));
            i = j;
        }
    }
    if (!itemQuoted) ChopBlanks(Text, chopLimit);
    // The text after the last comma is the last item, even when it is empty: "a," gives "a" and
    // "".
    if (isList) List.append(Text);
    return isList;
}

// "@" starts a typed value; "@@" an ordinary text that begins with "@".
TSettingsValue TypedValue(const QString& Text) {
    // "@@x" gives the text "@x", "@ByteArray(ab)" the bytes "ab", and "@String(x)" the text "x".
    // Any other "@" form, such as "@Rect(...)", stays verbatim as Foreign.
    TSettingsValue value;
    if (!Text.startsWith(u'@')) {
        value.Text = Text;
    } else if (Text.startsWith(QLatin1String("@@"))) {
        value.Text = Text.mid(1);
    } else if (Text.startsWith(QLatin1String("@ByteArray(")) && Text.endsWith(u')')) {
        value.Kind = TSettingsValue::TKind::Binary;
        // 11 and 8 are the lengths of "@ByteArray(" and "@String("; chopped(1) drops the closing
        // ")".
        value.Binary = QStringView(Text).sliced(11).chopped(1).toLatin1();
    } else if (Text.startsWith(QLatin1String("@String(")) && Text.endsWith(u')')) {
        value.Text = Text.sliced(8).chopped(1);
    } else {
        value.Kind = TSettingsValue::TKind::Foreign;
        value.Text = Text;
    }
    return value;
}

// ----- writing ---------------------------------------------------------------------------------

void AppendEscapedKey(const QString& Key, QByteArray& Out) {
    // "/" becomes a backslash, the inverse of UnescapedKey. Letters, digits and "_-." stay as they
    // are. Other characters up to 0xFF become "%XX" and the rest "%UXXXX": a space is "%20", "@"
    // is "%40".
    static const char kHex[] = "0123456789ABCDEF";
    for (const QChar c : Key) {
        const char16_t u = c.unicode();
        if (u == '/') {
            Out += '\\';
        } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                   u == '_' || u == '-' || u == '.') {
            Out += char(u);
        } else if (u <= 0xFF) {
            Out += '%';
            Out += kHex[u >> 4];
            Out += kHex[u & 15];
        } else {
            Out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                Out += kHex[(u >> shift) & 15];
        }
    }
}

// C escapes for control characters, quotes and backslashes; the whole value quoted when it
// holds ";", "," or "=" or starts or ends with a blank. A digit after a numeric escape is
// escaped too, so that it cannot extend the escape. Texts are UTF-8; characters from 0x7F on of
// a byte array are escaped.
void AppendEscapedValue(const QString& Text, QByteArray& Out) {
    // Byte arrays hold their bytes as characters up to 0xFF, so those from 0x7F on are escaped
    // instead of going out as UTF-8.
    const bool bytes = Text.startsWith(QLatin1String("@ByteArray(")) ||
                       Text.startsWith(QLatin1String("@Variant("));
    // Out may already hold the key and "=", so the opening quote is inserted at this value's own
    // start.
    const qsizetype start = Out.size();
    bool needsQuotes = false;
    bool afterNumericEscape = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t u = Text[i].unicode();
        if (u == ';' || u == ',' || u == '=') needsQuotes = true;
        // The reader would take a following hex digit as part of the escape, so it is escaped too,
        // and the flag stays set for the next character: NUL followed by "12" goes out as
        // "\0\x31\x32".
        if (afterNumericEscape && HexValue(QChar(u)) >= 0) {
            Out += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        afterNumericEscape = false;
        switch (u) {
        case '\0':
            Out += "\\0";
            afterNumericEscape = true;
            break;
        case '\a':
            Out += "\\a";
            break;
        case '\b':
            Out += "\\b";
            break;
        case '\f':
            Out += "\\f";
            break;
        case '\n':
            Out += "\\n";
            break;
        case '\r':
            Out += "\\r";
            break;
        case '\t':
            Out += "\\t";
            break;
        case '\v':
            Out += "\\v";
            break;
        case '"':
        case '\\':
            Out += '\\';
            Out += char(u);
            break;
        default:
            // Other control characters become lowercase hex escapes, 0x1B as "\x1b".
            if (u <= 0x1F || (u >= 0x7F && bytes)) {
                Out += "\\x" + QByteArray::number(u, 16);
                afterNumericEscape = true;
            } else if (u < 0x80) {
                Out += char(u);
            } else {
                // A surrogate pair goes out as one character.
                const qsizetype n = Text[i].isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
                Out += QStringView(Text).sliced(i, n).toUtf8();
                i += n - 1;
            }
        }
    }
    // A value whose escaped form starts or ends with a space is quoted, so the reader keeps those
    // blanks; an empty value stays unquoted.
    if (needsQuotes ||
        (start < Out.size() && (Out.at(start) == ' ' || Out.at(Out.size() - 1) == ' '))) {
        Out.insert(start, '"');
        Out += '"';
    }
}

// A text as QSettings stores it: "@" doubled at the start, "@String(...)" around a NUL.
QString StoredText(const QString& Text) {
    // A NUL cannot stay in a plain text, so the text is wrapped in "@String(...)", which
    // TypedValue unwraps; a leading "@" is doubled so it is not read as a type.
    if (Text.contains(QChar::Null)) return QStringLiteral("@String(") + Text + u')';
    if (Text.startsWith(u'@')) return u'@' + Text;
    return Text;
}

void AppendValue(const TSettingsValue& Value, QByteArray& Out) {
    switch (Value.Kind) {
    case TSettingsValue::TKind::Text:
        AppendEscapedValue(StoredText(Value.Text), Out);
        break;
    case TSettingsValue::TKind::Binary:
        AppendEscapedValue(QStringLiteral("@ByteArray(") + QLatin1StringView(Value.Binary) + u')',
                           Out);
        break;
    case TSettingsValue::TKind::Foreign:
        AppendEscapedValue(Value.Text, Out);
        break;
    case TSettingsValue::TKind::List:
        // An empty list goes out as "@Invalid()", which TypedValue reads back as a Foreign value.
        if (Value.List.isEmpty()) Out += "@Invalid()";
        for (qsizetype i = 0; i < Value.List.size(); ++i) {
            // The reader skips the blank after each comma.
            if (i > 0) Out += ", ";
            AppendEscapedValue(StoredText(Value.List[i]), Out);
        }
        break;
    }
}

} // namespace

TSettingsValues ParseSettingsIni(const QByteArray& Text) {
    // A UTF-8 byte-order mark is dropped.
    const QByteArray data = Text.startsWith("\xEF\xBB\xBF") ? Text.mid(3) : Text;
    TSettingsValues values;
    QString section; // "" or "Software/"
    qsizetype pos = 0;
    TLine line;
    while (NextLine(data, pos, line)) {
        if (data[line.Start] == '[') {
            // "]" counts only inside the logical line. Without it the name runs to the line's end,
            // and any text after "]" is ignored.
            const qsizetype close = data.indexOf(']', line.Start);
            const qsizetype end =
                close < 0 || close >= line.Start + line.Length ? line.Start + line.Length : close;
            const QByteArray name = data.mid(line.Start + 1, end - line.Start - 1).trimmed();
            // "[General]" in any case holds top-level keys, and "[%General]" is a group actually
            // named General, keeping the file's case. Any other name is unescaped like a key.
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else {
                section = name.compare("%general", Qt::CaseInsensitive) == 0
                              ? QString::fromLatin1(name.mid(1))
                              : UnescapedKey(name);
                section += u'/';
            }
            continue;
        }
        // Lines without an unquoted "=" are skipped.
        if (line.Equals < 0) continue;
        // Blanks before "=" do not belong to the key; leading ones were already skipped by
        // NextLine.
        qsizetype keyEnd = line.Equals;
        while (keyEnd > line.Start && IsBlank(data[keyEnd - 1]))
            --keyEnd;
        const QString key = UnescapedKey(data.mid(line.Start, keyEnd - line.Start));
        QString text;
        QStringList list;
        const QByteArray raw =
            data.mid(line.Equals + 1, line.Start + line.Length - line.Equals - 1);
        TSettingsValue value;
        if (UnescapedValue(raw, text, list)) {
            value.Kind = TSettingsValue::TKind::List;
            // Items are texts, escaped as single texts are: the list reads as it was written.
            for (const QString& item : list) {
                const TSettingsValue typed = TypedValue(item);
                // Items that are bytes or foreign keep their stored text.
                value.List.append(typed.Kind == TSettingsValue::TKind::Text ? typed.Text : item);
            }
        } else {
            value = TypedValue(text);
        }
        // A later line with the same normalized path replaces the earlier value. Under
        // "[Software]", "Tarv\General\ImagePath" lands at "Software/Tarv/General/ImagePath".
        values[NormalizedKey(section + key)] = value;
    }
    return values;
}

QByteArray SettingsIniText(const TSettingsValues& Values) {
    // Section -> its lines; keys come sorted, so each section's lines are too.
    std::map<QString, QByteArray> sections;
    for (const auto& [path, value] : Values) {
        // The first path segment becomes the section; a path without "/" goes into the empty
        // section.
        const qsizetype slash = path.indexOf(u'/');
        const QString section = slash < 0 ? QString() : path.left(slash);
        QByteArray& lines = sections[section];
        AppendEscapedKey(slash < 0 ? path : path.mid(slash + 1), lines);
        lines += '=';
        AppendValue(value, lines);
        lines += '\n';
    }
    QByteArray text;
    // The map sorts the empty name first, so "[General]" leads, and a blank line separates
    // sections.
    for (const auto& [section, lines] : sections) {
        if (!text.isEmpty()) text += '\n';
        QByteArray name;
        AppendEscapedKey(section, name);
        // A group literally named General gets the "%" prefix that the reader strips, so its keys
        // do not become top-level ones.
        if (name.isEmpty())
            text += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            text += "[%" + name + "]\n";
        else
            text += '[' + name + "]\n";
        text += lines;
    }
    return text;
}
