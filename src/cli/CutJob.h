#pragma once
// The cut job of tarv-cli verschnitt, a JSON object:
//   {"Typ": t, "Optimierung": true, "Lager": [{"ArtikelNr", "Laenge", "PckEin"}],
//    "Teile": [{"Laenge", "StirnSeite", "Anzahl"}]}

#include "cutting/CutOptimization.h"
#include "model/Bedarf.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

struct TCutJob {
    std::int32_t Typ = 0;
    bool Optimierung = true;
    std::vector<TCutStock> Stock; // never empty
    TArtikelItemArray Items;      // in the job's order, each piece as often as it is wanted
};

// Far more pieces than any job; a larger instance is no cut list.
constexpr std::int64_t kMaxCutJobPieces = 100000;

// The job of the file's bytes; ECliError with status 2 ("Aufgabe: ...", what is wrong) when
// they are no job.
TCutJob ReadCutJob(const QByteArray& Bytes);
