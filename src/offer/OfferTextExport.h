#pragma once
// The offer as a fixed-width text file for other office software: the company and customer
// address, the customer's data line, the header text, one line per position, the totals and the
// footer text, written in Windows-1252 (or with the German letters of code page 437) with CR LF.
//
// The columns are really fixed: every field is cut to its column width, keeping its leading
// characters, and padded with blanks, so each position row is exactly 129 characters and the
// customer's data line 120 (the description is cut to 45 characters within its column of 50;
// a total over 14 characters loses its tail). Fields are made single-line, and characters
// Windows-1252 has no byte for become "?" before measuring, so the widths hold in bytes too.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QDate;
class TOffer;
struct TCustomer;
struct TUserSettings;

// The company address and fax number printed above and beside the customer's.
struct TOfferCompany {
    QString Name, Strasse, PLZ, Ort, Fax;
};
TOfferCompany OfferCompany(const TUserSettings& Settings);

// The customer's name line of every output: the surname, a blank, the first name.
QString OfferCustomerNameLine(const TCustomer& Customer);
// The lines of a multi-line text ("\n", "\r\n" or "\r"); a final line break ends the last line
// rather than starting an empty one, and an empty text has none.
QStringList OfferMemoLines(const QString& Text);

// The lines of the file; `Date` is printed as the offer's date. Rows that are not output are
// skipped.
QStringList OfferTextLines(const TOffer& Offer, const TOfferCompany& Company, const QDate& Date);

// Every "m²" (any letter case) becomes "qm"; with `Convert` the letters ä ö ü Ä Ö Ü ß are
// written as their code page 437 bytes, everything else as Windows-1252. Each line ends with
// CR LF.
QByteArray OfferTextBytes(const QStringList& Lines, bool Convert);

// The name with ".txt" appended when it has no extension; the save dialog and the command line
// use it before checking for an existing file, so the final name is the one checked.
QString WithTextSuffix(const QString& FileName);

// Writes the file atomically: on failure an existing file is left as it was, nothing new is
// created and `Error` (when given) tells why.
bool WriteOfferText(const QString& FileName, const QByteArray& Bytes, QString* Error);
