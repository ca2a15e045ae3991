#pragma once
// "UKprev.bin": the last settings of every layout prototype, kept in the data folder between
// runs. The file starts with a signature and a format version and frames every prototype's
// record with its identifier, class name and length, so that one unreadable record costs only
// that prototype and a cut or foreign file changes nothing. Files without the signature are
// the older plain concatenation of the records in list order; they are read as far as they
// parse.

#include "substructure/LattenGeneratoren.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class TAppSettings;

// "<data folder>/UKprev.bin"; empty while the settings' data folder is not worked out.
QString UKPrevFileName(const TAppSettings& Settings);

// Applies what the bytes hold to the prototypes; false when nothing could be applied. Never
// throws: a damaged file leaves the prototypes as they are. A record is applied only to the
// prototype whose identifier (and class) it carries; one that does not fit or does not read
// whole is passed over, and Notes, when given, gets a German line about it.
bool ReadUKPrev(const QByteArray& Bytes, TLattenGeneratorList& Prototypes,
                QStringList* Notes = nullptr);
// An empty file name, or a file that is not there, reads nothing and is no note; a file that is
// there but cannot be read (no regular file, too large) is one (UKPrevUnreadableText). The notes
// of the records name the file.
bool ReadUKPrevFile(const QString& FileName, TLattenGeneratorList& Prototypes,
                    QStringList* Notes = nullptr);
QString UKPrevUnreadableText(const QString& FileName, const QString& Why);
// The records of all prototypes in the framed format.
QByteArray UKPrevBytes(const TLattenGeneratorList& Prototypes);
// Replaces the file atomically; false (the old file untouched) on any failure.
bool WriteUKPrevFile(const QString& FileName, const TLattenGeneratorList& Prototypes);
