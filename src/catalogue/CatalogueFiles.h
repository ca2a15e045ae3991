#pragma once
// The catalogue files: every "*.DAT" of the catalogue folder, in the semicolon-separated text
// format (the one written) or the older stream format (read only), merged into one catalogue.
// New articles go into "USER.DAT".
//
// Unlike a plain reader, loading never loses data on a later save: a line is parsed in full
// before it replaces an article of the same number, a file where something failed with an
// error (a line answered with Ignore or Abort, a file that could not be read) is left
// untouched by SaveProducts, and lines skipped without an error are written back as they
// were. Articles outside the plausible ranges (TProduct::Defect) are refused like unreadable
// lines. Files are Windows-1252 text unless they begin with a UTF-8 byte-order mark.

#include "catalogue/CatalogueReporter.h"
#include "catalogue/Products.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Line 1 of a text catalogue.
QString CatalogueHeader();
// The line version written.
constexpr int kCatalogueLineVersion = 6;

// One article line without the line end, in Windows-1252: 31 fields, each followed by ";".
QByteArray FormatProductLine(const TProduct& product, const TProductGroup& group);

struct TParsedLine {
    enum TStatus {
        plArticle, // Product and the group fields are set
        plBlank,   // nothing on the line
        plSkipped, // no number, group or name, or an unknown type code
        plFailed,  // Error says why
    };
    TStatus Status = plBlank;
    std::unique_ptr<TProduct> Product;
    QString GroupName; // cut to its bound
    QString GroupInfo;
    QString GroupImage;
    QString Error;
};

// One line of a text catalogue (fields of every line version).
TParsedLine ParseProductLine(const QString& line);

// The bytes after a UTF-8 byte-order mark, if there is one.
QByteArray WithoutByteOrderMark(const QByteArray& bytes);
// Whether file bytes (without a byte-order mark) are read as text: files of 81 bytes or less
// always, longer ones when they begin with "ArtikelNr;".
bool IsTextCatalogue(const QByteArray& bytes);
// Text catalogue bytes as text: UTF-8 after a byte-order mark (when valid), else Windows-1252.
QString DecodeCatalogueText(const QByteArray& bytes);

// Reads one file into the catalogue as file `fileIndex`; `path` names it in messages. True
// when no line or record failed. The text reader takes the bytes with their byte-order mark
// and keeps the lines it skips in the listed file `fileIndex`; the stream reader keeps every
// article, also one whose number an earlier article holds (that one stays the one found).
bool ReadTextCatalogue(TCatalogue& catalogue, const QByteArray& bytes, int fileIndex,
                       const QString& path, TCatalogueReporter& reporter);
bool ReadStreamCatalogue(TCatalogue& catalogue, const QByteArray& bytes, int fileIndex,
                         const QString& path, TCatalogueReporter& reporter);

// The file `fileIndex` in the text format: header and the lines of its articles, groups and
// articles in catalogue order, then the lines its reading skipped.
QByteArray WriteTextCatalogue(const TCatalogue& catalogue, int fileIndex);
// The same articles in the stream format; the program only reads it, this writes fixtures and
// exchange files from our own records.
QByteArray WriteStreamCatalogue(const TCatalogue& catalogue, int fileIndex);

// Clears the catalogue and reads every catalogue file of the folder (ascending by name, a-z
// case folded; at most 64 MB each), then makes sure "USER.DAT" is listed.
void LoadProducts(TCatalogue& catalogue, const QString& folder, TCatalogueReporter& reporter);
// Writes every listed file that was read in full (or is new) in the text format, each through
// a temporary file that replaces it only when complete.
void SaveProducts(const TCatalogue& catalogue, const QString& folder, TCatalogueReporter& reporter);
