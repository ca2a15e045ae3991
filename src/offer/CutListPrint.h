#pragma once
// The printed cut list: one row per stock board cut into pieces, as captured with the offer,
// under the offer's caption and the header block of the offer's customer.

#include "offer/PrintPage.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;
class TOffer;

// Prints the offer's cut list onto the device; an empty list prints one page with the form,
// the header block and the title row. False with a message in Error when the device fails; the
// caller then discards the job.
bool PrintCutList(QPagedPaintDevice& Device, const TOffer& Offer, const TPrintSheet& Sheet,
                  const QDate& Date, QString* Error);

// The cut list as a PDF file that is replaced only by a complete document.
bool WriteCutListPdf(const QString& FileName, const TOffer& Offer, const TPrintSheet& Sheet,
                     const QDate& Date, QString* Error);
