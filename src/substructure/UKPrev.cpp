/*
 * Reads and writes the file of the layout prototypes' last settings, in two formats. Reading picks
 * the format by the leading signature. The framed format is parsed whole into identifier, class
 * name and record bytes before any prototype is touched, while the plain format is read record by
 * record straight from the stream. In both formats each record is first read into a clone and
 * checked with Fits, and only then read again into the prototype itself; each refusal adds a
 * German note. Writing always produces the framed format, with each record serialised into its own
 * buffer so that its length can precede it.
 */
#include "substructure/UKPrev.h"

#include "platform/AppSettings.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// No record of the older format can start with it: those begin with an integer tag.
const QByteArray kSignature = QByteArrayLiteral("TarvUKP\x1a");
// A framed file whose version integer differs from this value is refused as a whole by
// ParseFramed.
constexpr int kFormatVersion = 1;
// Larger files are not settings of this program.
constexpr qint64 kMaxFileSize = 1 << 20;

// One framed entry as parsed, before it is matched to a prototype. Record holds exactly the bytes
// WriteData produced.
struct TFramedRecord {
    std::int32_t ID = 0;
    QString ClassName;
    QByteArray Record;
};

// The whole framed file, or nothing when any part of it does not parse.
std::optional<std::vector<TFramedRecord>> ParseFramed(const QByteArray& bytes) {
    // The caller has already checked the signature; only the bytes after it are parsed, from a
    // private copy the buffer can point at.
    QByteArray data = bytes.mid(kSignature.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    std::vector<TFramedRecord> records;
    try {
        TReader reader(buffer);
        if (reader.ReadInteger() != kFormatVersion) return std::nullopt;
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
            TFramedRecord r;
            r.ID = reader.ReadInteger();
            r.ClassName = reader.ReadString();
            const std::int32_t size = reader.ReadInteger();
            // The length is checked against the remaining bytes before resizing. A damaged length,
            // such as 500 with 40 bytes left, refuses the whole file instead of allocating or
            // over-reading.
            if (size < 0 || size > reader.BytesLeft()) return std::nullopt;
            r.Record.resize(size);
            reader.Read(r.Record.data(), size);
            records.push_back(std::move(r));
        }
        reader.ReadListEnd();
        // Trailing bytes after the list end count as damage too, so a file is accepted only when
        // it parses to its last byte.
        if (!reader.AtEnd()) return std::nullopt;
    } catch (const EReadError&) {
        return std::nullopt;
    }
    return records;
}

// Reads one record into the given generator from a private copy of its bytes and turns a read
// error into false. ApplyRecord uses it first on a clone and then on the real prototype.
bool ReadRecord(TLattenGenerator& prototype, const QByteArray& record) {
    QByteArray data = record;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    try {
        TReader reader(buffer);
        prototype.ReadData(reader);
        return true;
    } catch (const EReadError&) {
        return false;
    }
}

void Note(QStringList* notes, const QString& text) {
    if (notes) notes->append(text);
}

QString Passed(std::int32_t id, const QString& why) {
    return QStringLiteral("Die gespeicherten Einstellungen der Unterkonstruktion %1 %2 und "
                          "wurden übergangen.")
        .arg(id)
        .arg(why);
}

QString Layout(const TLattenGenerator& generator) {
    return QStringLiteral("%1 (\u201E%2\u201C)").arg(generator.BitMapIndex).arg(generator.Name);
}

// Layouts 10 and 11 share one class and their records name their rail: a record is tried on a
// copy first and applied only when it reads whole and names the prototype's own layout, so that
// no prototype turns into another one.
bool Fits(const TLattenGenerator& prototype, const TLattenGenerator& read, QStringList* notes) {
    // Only BitMapIndex is compared here. In the framed format the class name has already been
    // matched by ReadFramed.
    if (read.BitMapIndex == prototype.BitMapIndex) return true;
    Note(notes, Passed(prototype.BitMapIndex,
                       QStringLiteral("gehören zur Unterkonstruktion %1").arg(Layout(read))));
    return false;
}

bool ApplyRecord(TLattenGenerator& prototype, const QByteArray& record, QStringList* notes) {
    const std::unique_ptr<TLattenGenerator> copy = prototype.Clone();
    // A failed read on the clone leaves the prototype untouched and costs only this record.
    if (!ReadRecord(*copy, record)) {
        Note(notes, Passed(prototype.BitMapIndex, QStringLiteral("sind beschädigt")));
        return false;
    }
    // Short-circuit order: the real prototype is read only when the clone read whole and Fits
    // accepted it.
    return Fits(prototype, *copy, notes) && ReadRecord(prototype, record);
}

bool ReadFramed(const QByteArray& bytes, TLattenGeneratorList& prototypes, QStringList* notes) {
    const std::optional<std::vector<TFramedRecord>> records = ParseFramed(bytes);
    if (!records) {
        Note(notes, QStringLiteral("Die Datei ist beschädigt; alle Unterkonstruktionen behalten "
                                   "ihre eingebauten Einstellungen."));
        return false;
    }
    bool any = false;
    // Records are matched by their stored ID used as a list index, not by their position. A record
    // may therefore be missing or out of order, and an ID that appears twice is applied twice, the
    // later one last.
    for (const TFramedRecord& r : *records) {
        TLattenGenerator* prototype =
            r.ID >= 0 && r.ID < static_cast<std::int32_t>(prototypes.size())
                ? prototypes[static_cast<size_t>(r.ID)].get()
                : nullptr;
        if (prototype == nullptr) {
            Note(notes,
                 Passed(r.ID, QStringLiteral("gehören zu keiner bekannten Unterkonstruktion")));
            continue;
        }
        if (prototype->ClassName() != r.ClassName) {
            Note(notes, Passed(r.ID, QStringLiteral("gehören zu einer Unterkonstruktion der Art %1")
                                         .arg(r.ClassName)));
            continue;
        }
        // any stands last in the expression so that ApplyRecord runs for every record, even after
        // an earlier one succeeded.
        any = ApplyRecord(*prototype, r.Record, notes) || any;
    }
    return any;
}

// The older files: the records back to back in list order, read until the first one that
// does not parse. A layout this build lacks ends the reading, as its record cannot be skipped.
bool ReadPlain(const QByteArray& bytes, TLattenGeneratorList& prototypes, QStringList* notes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    bool any = false;
    for (const auto& prototype : prototypes) {
        // A null slot or the end of the bytes ends the loop, and the prototypes after it keep
        // their settings.
        if (!prototype || reader.AtEnd()) break;
        // The start position lets the record's exact bytes be cut out afterwards, since the clone
        // has consumed them from the shared reader.
        const std::int64_t start = reader.Position();
        const std::unique_ptr<TLattenGenerator> copy = prototype->Clone();
        try {
            copy->ReadData(reader);
        } catch (const EReadError&) {
            break;
        }
        // The record's bytes, applied on their own once it is known to fit.
        if (Fits(*prototype, *copy, notes))
            any = ReadRecord(*prototype, bytes.mid(start, reader.Position() - start)) || any;
    }
    return any;
}

} // namespace

QString UKPrevFileName(const TAppSettings& Settings) {
    // Before the folders are worked out there is no data folder; the working directory is
    // no place for settings.
    const QString folder = Settings.Folders().DataFolder;
    // DataFolder must end with a separator, because the file name is appended directly.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("UKprev.bin");
}

bool ReadUKPrev(const QByteArray& Bytes, TLattenGeneratorList& Prototypes, QStringList* Notes) {
    // Files without the signature, empty ones included, go to ReadPlain. For an empty array its
    // loop ends at once, and the result is false.
    if (Bytes.startsWith(kSignature)) return ReadFramed(Bytes, Prototypes, Notes);
    return ReadPlain(Bytes, Prototypes, Notes);
}

QString UKPrevUnreadableText(const QString& FileName, const QString& Why) {
    return QStringLiteral("Die Einstellungen der Unterkonstruktionen in \u201E%1\u201C können "
                          "nicht gelesen werden: %2")
        .arg(QDir::toNativeSeparators(FileName), Why);
}

bool ReadUKPrevFile(const QString& FileName, TLattenGeneratorList& Prototypes, QStringList* Notes) {
    // A missing file is the usual first run; it returns false without a note.
    if (FileName.isEmpty() || !QFileInfo::exists(FileName)) return false;
    QString why;
    // Reads at most kMaxFileSize bytes. When the read is refused, why gets the reason, which is
    // passed on in the note.
    const std::optional<QByteArray> bytes = ReadFileBounded(FileName, kMaxFileSize, &why);
    if (!bytes) {
        Note(Notes, UKPrevUnreadableText(FileName, why));
        return false;
    }
    // The notes are gathered in a local list first so that each can be prefixed with the file's
    // name.
    QStringList found;
    const bool any = ReadUKPrev(*bytes, Prototypes, &found);
    for (const QString& note : found)
        Note(Notes,
             QStringLiteral("\u201E%1\u201C: %2").arg(QDir::toNativeSeparators(FileName), note));
    return any;
}

QByteArray UKPrevBytes(const TLattenGeneratorList& Prototypes) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The signature goes into the buffer before the writer exists, so it is written as raw bytes
    // rather than a serialised value; this matches the startsWith check on reading.
    buffer.write(kSignature);
    TWriter writer(buffer);
    writer.WriteInteger(kFormatVersion);
    writer.WriteListBegin();
    for (const auto& prototype : Prototypes) {
        if (!prototype) continue;
        QByteArray record;
        QBuffer recordBuffer(&record);
        recordBuffer.open(QIODevice::WriteOnly);
        {
            TWriter recordWriter(recordBuffer);
            prototype->WriteData(recordWriter);
            recordWriter.FlushBuffer();
        }
        // Each frame is ID, class name, length and then the raw bytes, the order ParseFramed reads
        // them in. The ID is BitMapIndex, which ReadFramed uses as the list index.
        writer.WriteInteger(prototype->BitMapIndex);
        writer.WriteString(prototype->ClassName());
        writer.WriteInteger(record.size());
        writer.Write(record.constData(), record.size());
    }
    writer.WriteListEnd();
    writer.FlushBuffer();
    return bytes;
}

bool WriteUKPrevFile(const QString& FileName, const TLattenGeneratorList& Prototypes) {
    if (FileName.isEmpty()) return false;
    // The whole framed content is built in memory before WriteFileAtomically receives it.
    return WriteFileAtomically(FileName, UKPrevBytes(Prototypes));
}
