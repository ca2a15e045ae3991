#pragma once
// The offer as an OpenDocument text that a word processor opens and the user edits further: the
// content of the printed offer (logo and company address as the sheet settings say, customer
// address, the customer's data, the fixed and the offer's header text, the positions, the
// totals, the offer notes, the footer text and the credit line) with tables in place of the
// printed columns.

#include "offer/OfferTextExport.h"
#include "offer/PrintPage.h"

#include <QString>
#include <QStringList>

class QDate;
class QTextDocument;
class TOffer;

// The message shown when the document cannot be written.
QString OfferOdtErrorText();

// Fills the empty `Document` with what the print on `Sheet` shows. `Notes` are the offer texts of
// the articles, `Date` the offer's date.
void BuildOfferDocument(QTextDocument& Document, const TOffer& Offer, const TPrintSheet& Sheet,
                        const QStringList& Notes, const QDate& Date);

// Writes the document atomically; on failure nothing is left behind, an existing file is kept
// and `Error` (when given) is OfferOdtErrorText().
bool WriteOfferOdt(const QString& FileName, const TOffer& Offer, const TPrintSheet& Sheet,
                   const QStringList& Notes, const QDate& Date, QString* Error);
