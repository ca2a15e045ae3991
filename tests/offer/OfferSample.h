/*
 * Builds the fixed offer and company that the text export tests print. The offer is priced through
 * Calculate and SetRabatt first, so its totals come only from the two free rows. Article-like
 * cells are written into the first row afterwards, and the export shows them unchanged.
 */
#pragma once
// The offer the export tests share: two free positions with an empty row between them and the
// trailing empty row, the first showing the cells of an article row.

#include "catalogue/Products.h"
#include "offer/Offer.h"
#include "offer/OfferTextExport.h"

// Rabatt is the whole-percent discount passed to SetRabatt. With 0, the net is 437,50 plus 120,00,
// which is 557,50. With 10, the sum after discount is 501,75.
inline TOffer SampleOffer(int Rabatt = 0) {
    TOffer offer;
    offer.Waehrung = QStringLiteral("EUR");
    offer.MwStSatz = 19;
    offer.Kunde = {QStringLiteral("Mustermann"),    QStringLiteral("Erika"),
                   QStringLiteral("Hauptstraße 5"), QStringLiteral("12345"),
                   QStringLiteral("Musterstadt"),   QStringLiteral("K-17"),
                   QStringLiteral("Meier"),         QStringLiteral("0123 4567"),
                   QStringLiteral("Flur")};
    offer.Kopfzeile = QStringLiteral("Sehr geehrte Damen und Herren,\r\nwir bieten an:\r\n");
    offer.Fusszeile = QStringLiteral("Mit freundlichen Grüßen\nIhr Team");
    offer.Rows.resize(4);
    for (const int r : {0, 2})
        offer.Rows[static_cast<size_t>(r)].Kind = TOfferRowKind::FreeUser;
    TOfferRow& diele = offer.Rows[0];
    diele.Menge = 12.5;
    diele.Einzelpreis = 35;
    diele.Cells[ocBezeichnung] = QStringLiteral("Eiche Landhausdiele");
    TOfferRow& verlegung = offer.Rows[2];
    verlegung.Menge = 1;
    verlegung.Einzelpreis = 120;
    verlegung.Cells[ocBezeichnung] = QStringLiteral("Verlegung");
    // An empty catalogue is enough here, because both priced rows are free positions that carry
    // their own quantity and unit price.
    const TCatalogue catalogue;
    offer.Calculate(catalogue);
    offer.SetRabatt(Rabatt);
    // Calculate fills a free row's cells from its numbers, so these are written after it to stay
    // as set. The m² in the quantity cell is printed as qm by the export.
    diele.Cells[ocArtikel] = QStringLiteral("4711");
    diele.Cells[ocPaket] = QStringLiteral("3");
    diele.Cells[ocStueck] = QStringLiteral("x 10 [28]");
    diele.Cells[ocMenge] = QStringLiteral("12,50 m²");
    return offer;
}

inline TOfferCompany SampleCompany() {
    return {QStringLiteral("Holzbau Schmidt"), QStringLiteral("Werkstr. 1"),
            QStringLiteral("54321"), QStringLiteral("Holzhausen"), QStringLiteral("0123 4568")};
}
