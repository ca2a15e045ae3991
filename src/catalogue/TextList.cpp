#include "catalogue/TextList.h"

#include "catalogue/CatalogueFiles.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace {

// Far above any list a person writes; a larger file, or a link to an endless device, reads
// as empty.
constexpr qint64 kMaxTextListBytes = qint64(16) << 20;

// The lists are edited in whatever plain text editor the system has, which may save UTF-8
// without a byte-order mark: valid UTF-8 with non-ASCII characters counts as UTF-8, anything
// else as Windows-1252.
QString DecodeTextList(const QByteArray& bytes) {
    const QByteArray body = WithoutByteOrderMark(bytes);
    const bool ascii = std::all_of(body.begin(), body.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (body.size() != bytes.size() || !ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(body);
        if (!utf8.hasError()) return text;
    }
    return FromCp1252(body);
}

} // namespace

std::vector<TTextEntry> ParseTextList(const QString& Text) {
    std::vector<TTextEntry> entries;
    for (const QString& raw : Text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        // The number ends at the first blank, from the second character on.
        const qsizetype blank = line.indexOf(u' ', 1);
        if (blank < 0) continue;
        bool number = false;
        const int nr = line.left(blank).toInt(&number, 10);
        if (!number) continue;
        entries.push_back({nr, line.mid(blank + 1).trimmed()});
    }
    return entries;
}

std::vector<TTextEntry> ReadTextList(const QString& FileName, QString* Error) {
    QFile file(FileName);
    if (!file.exists()) {
        // Created empty so the user finds it to fill; an existing file is never replaced, not
        // even one that appears meanwhile.
        CreateFileAtomically(FileName, QByteArray());
        return {};
    }
    QString why;
    const std::optional<QByteArray> bytes = ReadFileBounded(FileName, kMaxTextListBytes, &why);
    if (!bytes && Error)
        *Error = QStringLiteral("Die Textliste \u201E%1\u201C kann nicht gelesen werden: %2")
                     .arg(QDir::toNativeSeparators(FileName), why);
    return bytes ? ParseTextList(DecodeTextList(*bytes)) : std::vector<TTextEntry>();
}

QString FindText(const std::vector<TTextEntry>& Entries, int TextNr) {
    if (TextNr < 0) return QString();
    for (const TTextEntry& e : Entries)
        if (e.Nr == TextNr) return e.Text;
    return QString();
}

QString GetText(const QString& FileName, int TextNr) {
    return TextNr < 0 ? QString() : FindText(ReadTextList(FileName), TextNr);
}

std::vector<TTextEntry> TextChoices(const QString& FileName) {
    std::vector<TTextEntry> choices{{0, QString()}};
    for (TTextEntry& e : ReadTextList(FileName))
        if (!e.Text.isEmpty()) choices.push_back(std::move(e));
    return choices;
}
