#pragma once
// The customer of a plan and of an offer, with the clerk and the commission: one record wherever
// it is kept (plan files, offers, the stored offer settings), and one table of its fields.

#include <QString>

struct TCustomer {
    QString Name, VorName, Strasse, PLZ, Ort, Kundennummer, Bearbeiter, Telefon, Kommission;
    bool operator==(const TCustomer&) const = default;
};

// A field of the record: its name in plan records ("KundenName"), its key in the stored offer
// settings (none for the clerk's fields, which the user settings hold), and whether plan files
// have it from their first customer version or only from the clerk's.
struct TCustomerField {
    QString TCustomer::*Value;
    const char* PlanName;
    const char* SettingsKey;
    bool Clerk;
};

// In the order plan files store them.
inline constexpr TCustomerField kCustomerFields[] = {
    {&TCustomer::Name, "KundenName", "KundeName", false},
    {&TCustomer::VorName, "KundenVorName", "KundeVorName", false},
    {&TCustomer::Strasse, "KundenStrasse", "KundeStrasse", false},
    {&TCustomer::PLZ, "KundenPLZ", "KundePLZ", false},
    {&TCustomer::Ort, "KundenOrt", "KundeOrt", false},
    {&TCustomer::Kundennummer, "KundenNummer", "KundeNr", false},
    {&TCustomer::Bearbeiter, "Bearbeiter", nullptr, true},
    {&TCustomer::Telefon, "Telefon", nullptr, true},
    {&TCustomer::Kommission, "Kommission", nullptr, true},
};
