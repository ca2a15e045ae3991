#pragma once
// The printed offer: the sheet form on every page, the header block on the first, the positions
// over as many pages as they take, the totals, the offer notes and the footer text.

#include "offer/PrintPage.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class TOffer;

// Prints the offer's output rows onto the device (empty rows are skipped); `Notes` are the offer
// texts of its articles (OfferNotes), printed as one paragraph. False with a message in Error
// when the device fails; the caller then discards the job.
bool PrintOffer(QPagedPaintDevice& Device, const TOffer& Offer, const QStringList& Notes,
                const TPrintSheet& Sheet, const QDate& Date, QString* Error);

// The offer as a PDF file that is replaced only by a complete document.
bool WriteOfferPdf(const QString& FileName, const TOffer& Offer, const QStringList& Notes,
                   const TPrintSheet& Sheet, const QDate& Date, QString* Error);
