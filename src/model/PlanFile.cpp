#include "model/PlanFile.h"

#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QDir>

#include <exception>

namespace {

// Files are read and written in blocks of this size; it does not change the bytes.
constexpr int kFileBufferSize = 1024;
// Far above any plan the program writes: a larger file, or a link to an endless device, is
// refused instead of being read until memory runs out.
constexpr qint64 kMaxPlanFileBytes = qint64(256) << 20;

void SetDetail(QString* Detail, const QString& Text) {
    if (Detail) *Detail = Text;
}

} // namespace

QString PlanLoadErrorText(const QString& Path) {
    return QStringLiteral("Falsches Dateiformat oder Fehler beim Laden des Plans.") +
           QLatin1Char('\n') + QDir::toNativeSeparators(Path);
}

QString PlanSaveErrorText(const QString& Path) {
    return QStringLiteral("Fehler beim Speichern des Verlegeplans.") + QLatin1Char('\n') +
           QStringLiteral("Die Datei ist möglicherweise schreibgeschützt.") + QLatin1Char('\n') +
           QDir::toNativeSeparators(Path);
}

std::unique_ptr<TPlanDocument> LoadPlanFile(const QString& Path, const TPlanReadDefaults& Defaults,
                                            IPlanHost* Host, QString* Detail) {
    QString why;
    std::optional<QByteArray> bytes = ReadFileBounded(Path, kMaxPlanFileBytes, &why);
    if (!bytes) {
        SetDetail(Detail, why);
        return nullptr;
    }
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    auto document = std::make_unique<TPlanDocument>(Host);
    try {
        TReader reader(buffer, kFileBufferSize);
        document->ReadData(reader, Defaults);
        // The program never saves a value its setters refuse: the file is damaged or foreign.
        if (!reader.FirstReplacedValue().isEmpty())
            throw EReadError(QStringLiteral("Der Wert %1 im Plan liegt außerhalb seines Bereichs.")
                                 .arg(reader.FirstReplacedValue())
                                 .toStdString());
    } catch (const std::exception& e) {
        // Whatever was read so far goes with the document.
        SetDetail(Detail, QString::fromUtf8(e.what()));
        return nullptr;
    }
    document->FileName = Path;
    return document;
}

namespace {

bool WritePlan(const TPlanDocument& Document, QIODevice& Device, QString* Error) {
    try {
        TWriter writer(Device, kFileBufferSize);
        Document.WriteData(writer);
        writer.FlushBuffer();
        return true;
    } catch (const std::exception& e) {
        SetDetail(Error, QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace

std::optional<QByteArray> PlanFileBytes(const TPlanDocument& Document, QString* Detail) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WritePlan(Document, buffer, Detail)) return std::nullopt;
    return bytes;
}

bool SavePlanFile(TPlanDocument& Document, const QString& Path, QString* Detail) {
    const auto write = [&](QIODevice& Device, QString* Error) {
        return WritePlan(Document, Device, Error);
    };
    QString error;
    if (!WriteFileAtomically(Path, write, &error)) {
        SetDetail(Detail, error);
        return false;
    }
    Document.FileName = Path;
    Document.Modified = false;
    return true;
}
