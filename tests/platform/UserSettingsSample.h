/*
 * Builds one fixed set of user settings from the first-time defaults of an unchanged branding, so
 * a test can write it to a store, read it back and compare the two.
 */
#pragma once
// Settings a user made: shared by the settings tests.

#include "platform/AppSettings.h"
#include "platform/Branding.h"

// A user's own settings: every value differs from its first-time default.
inline TUserSettings OwnSettings() {
    // Fields not set below keep their first-time value, so a new field in TUserSettings is still
    // filled.
    TUserSettings s = FirstTimeUserSettings(TBranding());
    s.Waehrung = {QStringLiteral("CHF"), QStringLiteral("EUR"), QStringLiteral("USD")};
    // Each number here lies inside the range the notices test holds it to: VAT 0 to 30, Currency 0
    // to 2, LogoWidth 300 to 500, LogoHeight 200 to 500, PrintMassstab 0 to 11. Writing these
    // values therefore raises no notice, and 11 sits on the upper edge.
    s.Mehrwertsteuer = {7.7, 19, 0};
    s.Currency = 2;
    s.Optimierung = false;
    s.FirmaName = QStringLiteral("Holzhandel Sägewerk");
    s.FirmaStrasse = QStringLiteral("Am Hafen 3");
    s.FirmaPLZ = QStringLiteral("28195");
    s.FirmaOrt = QStringLiteral("Bremen");
    s.PrintAnschrift = false;
    s.LogoFile = QStringLiteral("/bilder/logo.bmp");
    s.LogoWidth = 350;
    s.LogoHeight = 250;
    s.PrintLogo = true;
    s.Farbdruck = true;
    s.OneSheet = false;
    s.PrintThickFrame = false;
    s.PrintThickPaneel = true;
    s.PrintSingleItems = false;
    s.PrintLandScape = true;
    s.PrintMassstab = 11;
    s.Bearbeiter = QStringLiteral("Frau Kern");
    s.Telefon = QStringLiteral("0421 123");
    s.Fax = QStringLiteral("0421 124");
    s.FixKopfZeile = QStringLiteral("Danke, für Ihre Anfrage.");
    s.OfferShowAllProducts = false;
    return s;
}
