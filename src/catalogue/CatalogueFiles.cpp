/*
 * Reads and writes product catalogues in two formats: semicolon-separated text lines, one article
 * per line, and an older binary stream of product groups. LoadProducts finds the .DAT files in a
 * folder, sorts them and reads each one with a size limit. It picks the format from the content
 * and marks a file writable only when every article in it was taken. Text lines go through
 * TFieldReader and ParseProductLine, which read fields by line version and refuse out-of-range
 * values. Stream groups merge into existing groups by name. SaveProducts writes every writable
 * file back in the text format.
 */
#include "catalogue/CatalogueFiles.h"

#include "catalogue/ColorText.h"
#include "catalogue/Leisten.h"
#include "catalogue/Paneele.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

// These are the header names in field order. Field n of a line is named by kFieldNames[n - 1],
// which the TFieldReader messages rely on. Field 29 is headed OptionalArtikel but holds
// Kreuzverbinder.
const char* const kFieldNames[] = {
    "ArtikelNr",       "Warengruppe",       "ArtikelTyp",      "ArtikelName",
    "Version",         "VLaenge",           "VBreite",         "BLaenge",
    "BBreite",         "PckEinheit",        "Preis",           "Preisart",
    "Lattenabstand",   "LattenNr",          "KlammerNr",       "ArtikelInfo",
    "ArtikelImage",    "ArtikelImageIndex", "ArtikelColor",    "Hidden",
    "WarengruppeInfo", "WarengruppeImage",  "Preis2",          "Preis3",
    "AngebotsTextNr1", "AngebotsTextNr2",   "AutoInsert",      "Multiplikator",
    "OptionalArtikel", "Winkelverbinder",   "Laengsverbinder",
};
// There are 31 names, which is also the field count of a full version 6 line.
constexpr int kFieldCount = int(std::size(kFieldNames));
// Far above a catalogue of a hundred thousand articles; a larger file, or a link to an endless
// device, is no catalogue and is refused instead of being read until memory runs out.
constexpr qint64 kMaxCatalogueFileBytes = qint64(64) << 20;

// Carries the failure message of one line. ParseProductLine catches it and turns it into plFailed,
// with the message as Error.
class ELineError : public std::runtime_error {
public:
    explicit ELineError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The fields of one line, read front to back. Fields of a higher line version are absent
// from lower-version lines, so the reader is told which item comes next, never a position.
class TFieldReader {
public:
    explicit TFieldReader(const QString& line) : fFields(line.split(u';')) {
        // Every field is followed by ";": the piece after the last one is no field.
        if (line.endsWith(u';')) fFields.removeLast();
    }

    int Count() const { return int(fFields.size()); }
    // An index past the end gives an empty string, so a short or empty line reads as blank in its
    // leading fields instead of failing.
    QString At(int index) const { return index < Count() ? fFields[index] : QString(); }
    // The index counts from 0, while field numbers count from 1. Seek(4) makes field 5 (Version)
    // the next one read.
    void Seek(int index) { fNext = index; }

    // A text field; one missing at the end of the line reads as empty. The field numbers
    // of every reader name the field in messages.
    QString Text(int /*field*/) { return At(fNext++); }
    // Skip does not check that the skipped fields exist. A later typed read past the end throws
    // for the field asked for at that point.
    void Skip(int count) { fNext += count; }

    // A missing field throws from Take. A field that is present but not a real number throws
    // NotANumber, with the field's header name and its text.
    double Real(int field) {
        const QString text = Take(field);
        double value = 0;
        if (!ParseReal(text, value)) throw NotANumber(field, text);
        return value;
    }

    // The value is parsed as 64-bit first, so a value outside the int32 range is refused instead
    // of wrapped. For example, 2147483648 throws.
    std::int32_t Integer(int field) {
        const QString text = Take(field);
        std::int64_t value = 0;
        if (!ParseInteger(text, value) || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            throw NotANumber(field, text);
        return std::int32_t(value);
    }

    // Only text that ColorFromText accepts passes. Anything else fails the line, naming the field
    // and quoting the text.
    TColor Color(int field) {
        const QString text = Take(field);
        const auto color = ColorFromText(text);
        if (!color)
            throw ELineError(QStringLiteral("Feld %1 (%2): \"%3\" ist keine gültige Farbe.")
                                 .arg(field)
                                 .arg(QLatin1String(kFieldNames[field - 1]), text));
        return *color;
    }

private:
    // Every typed read consumes its field here. A missing field throws, whereas Text gives an
    // empty string for one.
    QString Take(int field) {
        if (fNext >= Count())
            throw ELineError(QStringLiteral("Feld %1 (%2) fehlt.")
                                 .arg(field)
                                 .arg(QLatin1String(kFieldNames[field - 1])));
        return fFields[fNext++];
    }
    static ELineError NotANumber(int field, const QString& text) {
        return ELineError(QStringLiteral("Feld %1 (%2): \"%3\" ist keine gültige Zahl.")
                              .arg(field)
                              .arg(QLatin1String(kFieldNames[field - 1]), text));
    }

    QStringList fFields;
    int fNext = 0;
};

// Two decimals with a decimal comma, so 12.5 becomes "12,50".
QString Real(double value) {
    return FormatFixed(value, 2, u',');
}

// The heading, the path and the message are separated by carriage returns.
QString LoadFailedText(const QString& path, const QString& message) {
    return QStringLiteral("Fehler beim Laden der Produkte.\r") + path + u'\r' + message;
}

void ReportLoadFailed(TCatalogueReporter& reporter, const QString& path, const QString& message) {
    reporter.ShowError(TCatalogueError{TCatalogueErrorKind::LoadFailed, path, 0,
                                       LoadFailedText(path, message), message});
}

// Takes a parsed article into the catalogue: the later line of a number wins, across files.
void MergeTextArticle(TCatalogue& catalogue, TParsedLine& line) {
    // Deleting the older article first keeps each number once in the catalogue, whichever file or
    // group held it.
    if (TProduct* older = catalogue.FindProduct(line.Product->ArtikelNr.Text()))
        catalogue.DeleteProduct(older);
    TProductGroup* group = catalogue.FindGroupByName(line.GroupName);
    // Groups are matched by name, and an unknown name adds a new group.
    if (!group) group = catalogue.AddGroup(std::make_unique<TProductGroup>(line.GroupName));
    // The last line of a group decides its info text and picture.
    group->InfoText1.SetText(line.GroupInfo);
    group->ImageFileName.SetText(line.GroupImage);
    group->Products.Add(std::move(line.Product));
}

} // namespace

// The names are joined without a trailing ';', whereas product lines end every field with one.
QString CatalogueHeader() {
    QStringList names;
    for (const char* name : kFieldNames)
        names << QLatin1String(name);
    return names.join(u';');
}

// Writes every field in header order under the current line version. Fields that mean something
// only for boards are written as "0,0" or empty for other articles. Each field passes through
// LineSafeBytes and is followed by ';', which TFieldReader's trailing-';' rule expects.
QByteArray FormatProductLine(const TProduct& p, const TProductGroup& group) {
    const auto* board = dynamic_cast<const TPaneele*>(&p);
    QByteArray line;
    const auto bytes = [&line](const QByteArray& field) {
        line += LineSafeBytes(field);
        line += ';';
    };
    // QString fields are encoded to CP1252, while the article texts are written as their stored
    // bytes.
    const auto text = [&bytes](const QString& field) { bytes(ToCp1252(field)); };
    const QString none = QStringLiteral("0,0");

    bytes(p.ArtikelNr.Bytes());
    bytes(group.Name().Bytes());
    text(ProductTypeCode(p.Typ));
    bytes(p.Name.Bytes());
    // The line states the current version, so ParseProductLine reads every versioned field of it
    // back.
    text(QString::number(kCatalogueLineVersion));
    text(Real(p.VLaenge));
    text(Real(p.VBreite));
    text(board ? Real(board->PreisLaenge) : none);
    text(board ? Real(board->PreisBreite) : none);
    text(Real(p.PckEin));
    text(Real(p.Preis[0]));
    text(QString::number(p.PreisArt));
    text(board ? Real(board->Lattenabstand) : none);
    bytes(board ? board->LattenNr.Bytes() : QByteArray());
    bytes(board ? board->KlammernNr.Bytes() : QByteArray());
    bytes(p.InfoText1.Bytes());
    bytes(p.ImageFileName.Bytes());
    text(QString::number(p.ImageIndex));
    text(ColorToText(p.Color));
    text(p.Hidden ? QStringLiteral("1") : QStringLiteral("0"));
    bytes(group.InfoText1.Bytes());
    bytes(group.ImageFileName.Bytes());
    text(Real(p.Preis[1]));
    text(Real(p.Preis[2]));
    text(QString::number(p.AngebotsTextNr));
    text(QString::number(p.MeldungsTextNr));
    text(p.AutoInsert ? QStringLiteral("1") : QStringLiteral("0"));
    text(QString::number(p.Multiplikator));
    text(p.Kreuzverbinder.Text());
    text(p.Winkelverbinder.Text());
    text(p.Laengsverbinder.Text());
    return line;
}

// Returns plBlank when the first four fields are all empty. It returns plSkipped when the number,
// group or name is empty or the type code is unknown. It returns plFailed with a message when a
// field does not parse or Defect finds a value out of range, and plArticle otherwise.
TParsedLine ParseProductLine(const QString& line) {
    TParsedLine result;
    TFieldReader fields(line);
    const QString number = fields.At(0);
    const QString groupName = fields.At(1);
    const QString code = fields.At(2);
    const QString name = fields.At(3);
    // An empty line or one like ";;;;" ends here and is ignored.
    if (number.isEmpty() && groupName.isEmpty() && code.isEmpty() && name.isEmpty()) {
        result.Status = TParsedLine::plBlank;
        return result;
    }
    const auto typ = ProductTypeFromCode(code);
    // A skipped line is not an error: ReadTextCatalogue keeps it unchanged so that saving writes
    // it back.
    if (number.isEmpty() || groupName.isEmpty() || name.isEmpty() || !typ) {
        result.Status = TParsedLine::plSkipped;
        return result;
    }

    try {
        std::unique_ptr<TProduct> p = CreateProductOfType(*typ);
        p->Name.SetText(name);
        p->ArtikelNr.SetText(number);
        p->Typ = *typ;
        result.GroupName = TArticleText<50>(groupName).Text();

        // The first four fields were read by position above. Typed reading continues from Version,
        // field 5.
        fields.Seek(4);
        const std::int32_t version = fields.Integer(5);
        // Any version from 0 up is accepted. A line of a version higher than this code knows reads
        // the fields it knows, and its extra fields are never looked at.
        if (version < 0)
            throw ELineError(
                QStringLiteral("Feld 5 (Version): %1 ist keine Zeilenversion.").arg(version));
        p->VLaenge = fields.Real(6);
        p->VBreite = fields.Real(7);
        // Fields 8, 9 and 13 to 15 mean something for boards only; whatever another class
        // holds there is passed over unread.
        auto* board = dynamic_cast<TPaneele*>(p.get());
        if (board) {
            board->PreisLaenge = fields.Real(8);
            board->PreisBreite = fields.Real(9);
        } else {
            fields.Skip(2);
        }
        p->PckEin = fields.Real(10);
        p->Preis[0] = fields.Real(11);
        p->PreisArt = fields.Integer(12);
        if (board) {
            board->Lattenabstand = fields.Real(13);
            board->LattenNr.SetText(fields.Text(14));
            board->KlammernNr.SetText(fields.Text(15));
        } else {
            fields.Skip(3);
        }
        p->InfoText1.SetText(fields.Text(16));
        p->ImageFileName.SetText(fields.Text(17));
        p->ImageIndex = fields.Integer(18);
        // Fields 19 to 31 are read only from the line version that added them. Below that version
        // the product keeps its value from CreateProductOfType. For example, a version 2 line sets
        // Color and Hidden but not the second and third prices or the text numbers.
        if (version >= 1) p->Color = fields.Color(19);
        if (version >= 2) p->Hidden = fields.Text(20) == u"1";
        // The two group fields are read at every version, from the next position. In a version 0
        // line, which has no color and no Hidden, they are the 19th and 20th fields of the line.
        result.GroupInfo = fields.Text(21);
        result.GroupImage = fields.Text(22);
        if (version >= 3) {
            p->Preis[1] = fields.Real(23);
            p->Preis[2] = fields.Real(24);
        }
        if (version >= 4) {
            p->AngebotsTextNr = fields.Integer(25);
            p->MeldungsTextNr = fields.Integer(26);
        }
        if (version >= 5) p->AutoInsert = fields.Integer(27) != 0;
        if (version >= 6) {
            p->Multiplikator = fields.Integer(28);
            p->Kreuzverbinder.SetText(fields.Text(29));
            p->Winkelverbinder.SetText(fields.Text(30));
            p->Laengsverbinder.SetText(fields.Text(31));
        }
        // A strip width is brought into TLeiste's range before Defect, so an out-of-range strip
        // width is changed instead of refused. The stream reader does the same.
        if (dynamic_cast<TLeiste*>(p.get())) p->VBreite = TLeiste::ClampBreite(p->VBreite);

        // Defect sees all the fields as the catalogue would hold them, and any message it gives
        // fails the whole line.
        const QString defect = p->Defect();
        if (!defect.isEmpty()) throw ELineError(defect);
        result.Product = std::move(p);
        result.Status = TParsedLine::plArticle;
    } catch (const ELineError& e) {
        result.Status = TParsedLine::plFailed;
        result.Error = QString::fromStdString(e.what());
    }
    return result;
}

QByteArray WithoutByteOrderMark(const QByteArray& bytes) {
    // Only the three-byte UTF-8 mark is removed; any other start is returned unchanged.
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

bool IsTextCatalogue(const QByteArray& bytes) {
    // Any file of 81 bytes or less counts as text, as does one beginning with the header's first
    // name. Everything else is read as a stream.
    return bytes.size() <= 81 || bytes.startsWith("ArtikelNr;");
}

QString DecodeCatalogueText(const QByteArray& bytes) {
    const QByteArray body = WithoutByteOrderMark(bytes);
    // Only the mark tells UTF-8: 8-bit text may form valid UTF-8 by chance ("ß–" does).
    if (body.size() != bytes.size()) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(body);
        if (!utf8.hasError()) return text;
    }
    return FromCp1252(body);
}

bool ReadTextCatalogue(TCatalogue& catalogue, const QByteArray& bytes, int fileIndex,
                       const QString& path, TCatalogueReporter& reporter) {
    // The text is split on \n only. A trailing \r is removed from each line below, so both CRLF
    // and LF files read.
    QStringList lines = DecodeCatalogueText(bytes).split(u'\n');
    bool complete = true;
    // Line 1 is the header, whatever it holds.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        TParsedLine parsed = ParseProductLine(line);
        switch (parsed.Status) {
        case TParsedLine::plBlank:
            break;
        case TParsedLine::plSkipped:
            // Not an article to us, but the file holds it: saving writes it back as it was.
            if (fileIndex >= 0 && fileIndex < int(catalogue.ProductFiles().size()))
                catalogue.ProductFile(fileIndex).KeptLines << line;
            break;
        case TParsedLine::plArticle:
            // FileListIndex ties the article to its file, so WriteTextCatalogue writes it back
            // into that file.
            parsed.Product->FileListIndex = fileIndex;
            MergeTextArticle(catalogue, parsed);
            break;
        case TParsedLine::plFailed: {
            complete = false;
            const int lineNumber = int(i) + 1;
            const TCatalogueError error{
                TCatalogueErrorKind::LineFailed, path, lineNumber,
                QStringLiteral("Fehler in Zeile %1: von Produktdatei: \r").arg(lineNumber) + path,
                parsed.Error};
            // Abort returns false at once, and the articles already merged stay in the catalogue.
            // Ignore goes on, but the file still counts as read only in part.
            if (reporter.AskAbortIgnore(error) == TErrorAnswer::Abort) return false;
            break;
        }
        }
    }
    return complete;
}

namespace {

// Why an article of a stream file cannot be taken: the text format has no place for it (no
// number or name, where a text line is skipped; a group always has a name) or it would replace
// another (a number taken already, as the later text line wins). Empty when it can.
QString LeftOutReason(const TCatalogue& catalogue, const TProduct& product) {
    if (product.ArtikelNr.IsEmpty()) return QStringLiteral("Die Artikelnummer ist leer.");
    if (product.Name.IsEmpty()) return QStringLiteral("Der Artikelname ist leer.");
    // The check runs against the catalogue as filled so far. Within and across stream files, the
    // first article read under a number is kept and later ones are reported.
    if (catalogue.FindProduct(product.ArtikelNr.Text()))
        return QStringLiteral("Die Artikelnummer ist schon vergeben; es gilt der zuerst gelesene "
                              "Artikel.");
    return product.Defect();
}

QString ArticleLabel(const TProduct& product) {
    // The article is named by its number, or else by its name in German quotes, or else by a fixed
    // phrase.
    if (!product.ArtikelNr.IsEmpty())
        return QStringLiteral("Artikel %1").arg(product.ArtikelNr.Text());
    return product.Name.IsEmpty()
               ? QStringLiteral("Ein Artikel ohne Nummer und Namen")
               : QStringLiteral("Artikel \u201E%1\u201C").arg(product.Name.Text());
}

} // namespace

bool ReadStreamCatalogue(TCatalogue& catalogue, const QByteArray& bytes, int fileIndex,
                         const QString& path, TCatalogueReporter& reporter) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    bool complete = true;
    // Any std::exception from reading ends the whole file with one LoadFailed report and false.
    // Groups and articles added before the failure stay in the catalogue.
    try {
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
            TProductGroup read;
            read.ReadData(reader);
            // The last group of that name takes the articles; a new name makes a new group.
            TProductGroup* target = nullptr;
            const auto& groups = catalogue.ProductGroups();
            // Searching from the end makes a name that occurs more than once resolve to its last
            // group.
            for (auto it = groups.rbegin(); it != groups.rend() && !target; ++it)
                if ((*it)->Name() == read.Name()) target = it->get();
            // A new group takes its info text, picture and image index from the first record of
            // that name. Later records with the same name only add articles.
            if (!target) {
                auto group = std::make_unique<TProductGroup>(read.Name().Text());
                group->InfoText1 = read.InfoText1;
                group->ImageFileName = read.ImageFileName;
                group->ImageIndex = read.ImageIndex;
                target = catalogue.AddGroup(std::move(group));
            }
            // Extract(0) takes the articles in file order, which decides which article of a
            // repeated number is the first one kept.
            while (!read.Products.IsEmpty()) {
                std::unique_ptr<TProduct> product = read.Products.Extract(0);
                product->FileListIndex = fileIndex;
                if (dynamic_cast<TLeiste*>(product.get()))
                    product->VBreite = TLeiste::ClampBreite(product->VBreite);
                // Only articles the text format keeps as they are: saved as text and read back,
                // the catalogue holds the same articles. The file keeps the others, as a file
                // read in part is never rewritten.
                const QString reason = LeftOutReason(catalogue, *product);
                if (!reason.isEmpty()) {
                    complete = false;
                    ReportLoadFailed(reporter, path,
                                     ArticleLabel(*product) + QStringLiteral(": ") + reason);
                    continue;
                }
                // Only accepted articles reach target. A group created above stays even when every
                // one of its articles was left out.
                target->Products.Add(std::move(product));
            }
        }
        reader.ReadListEnd();
    } catch (const std::exception& e) {
        ReportLoadFailed(reporter, path, QString::fromUtf8(e.what()));
        return false;
    }
    return complete;
}

// Writes the header, then every article of the file in group order, then the file's kept lines,
// each ending with CRLF. A negative fileIndex gives the header alone.
QByteArray WriteTextCatalogue(const TCatalogue& catalogue, int fileIndex) {
    QByteArray bytes = ToCp1252(CatalogueHeader()) + "\r\n";
    for (const auto& group : catalogue.ProductGroups())
        for (const auto& product : group->Products.Items())
            if (product->FileListIndex == fileIndex && fileIndex >= 0)
                bytes += FormatProductLine(*product, *group) + "\r\n";
    if (fileIndex >= 0 && fileIndex < int(catalogue.ProductFiles().size()))
        for (const QString& line : catalogue.ProductFiles()[std::size_t(fileIndex)].KeptLines)
            bytes += ToCp1252(line) + "\r\n";
    return bytes;
}

QByteArray WriteStreamCatalogue(const TCatalogue& catalogue, int fileIndex) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        TWriter writer(buffer);
        writer.WriteListBegin();
        for (const auto& group : catalogue.ProductGroups())
            group->WriteData(writer, fileIndex);
        writer.WriteListEnd();
        // Flushes the writer's buffered output into bytes while the writer still exists, before
        // bytes is returned.
        writer.FlushBuffer();
    }
    return bytes;
}

void LoadProducts(TCatalogue& catalogue, const QString& folder, TCatalogueReporter& reporter) {
    // Clearing first means nothing from an earlier load survives.
    catalogue.Clear();
    const QDir dir(folder);
    QStringList names;
    if (!folder.isEmpty()) {
        // Names are matched in upper case, so "a.dat" counts as well as "A.DAT". Hidden and system
        // files are listed too.
        for (const QString& name :
             dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
            if (UpperCaseAZ(name).endsWith(u".DAT")) names << name;
    }
    // Names are ordered case-folded first, with an exact comparison only to break ties. The file
    // order decides which article of a repeated number survives, and this way it does not depend
    // on the folder listing.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = CompareTextAZ(a, b);
        return folded != 0 ? folded < 0 : a < b;
    });

    for (const QString& name : names) {
        const int index = catalogue.AppendProductFile(name);
        const QString path = dir.filePath(name);
        bool complete = false;
        QString why;
        // A file over 64 MiB, or one that cannot be read, is reported and stays not writable.
        const std::optional<QByteArray> bytes = ReadFileBounded(path, kMaxCatalogueFileBytes, &why);
        if (!bytes) {
            ReportLoadFailed(reporter, path, why);
        } else if (const QByteArray body = WithoutByteOrderMark(*bytes); IsTextCatalogue(body)) {
            // With its byte-order mark, which tells the text's encoding.
            complete = ReadTextCatalogue(catalogue, *bytes, index, path, reporter);
        } else {
            complete = ReadStreamCatalogue(catalogue, body, index, path, reporter);
        }
        // A file is writable only when it was read in full. SaveProducts leaves every other file
        // as it is on disk, so nothing left out at load time is lost from it.
        catalogue.ProductFile(index).Writable = complete;
    }
    // USER.DAT is added after the files that were read and is not read here.
    catalogue.AddProductFile(QStringLiteral("USER.DAT"));
}

void SaveProducts(const TCatalogue& catalogue, const QString& folder,
                  TCatalogueReporter& reporter) {
    // Without a folder nothing is saved and nothing is reported.
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    const auto& files = catalogue.ProductFiles();
    // i is the same file index that articles carry in FileListIndex, so each file gets back its
    // own articles.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = dir.filePath(files[i].FileName);
        const QString failed = QStringLiteral("Fehler beim Speichern der Produkte.\r") + path;
        if (!files[i].Writable) {
            const QString why = QStringLiteral(
                "Die Datei wurde beim Laden nicht vollständig gelesen und bleibt unverändert.");
            reporter.ShowError(TCatalogueError{TCatalogueErrorKind::SaveSkipped, path, 0,
                                               failed + u'\r' + why, why});
            continue;
        }
        QString why;
        // A failed write is reported with its reason, and the loop goes on with the next file.
        if (!WriteFileAtomically(path, WriteTextCatalogue(catalogue, int(i)), &why))
            reporter.ShowError(
                TCatalogueError{TCatalogueErrorKind::SaveFailed, path, 0, failed, why});
    }
}
