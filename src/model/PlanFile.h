#pragma once
// Plan files: load and save a whole document.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class IPlanHost;
class TPlanDocument;
struct TPlanReadDefaults;

// "Falsches Dateiformat oder Fehler beim Laden des Plans." and the path as given (letter case
// matters: the upper-case name may be another file).
QString PlanLoadErrorText(const QString& Path);
// "Fehler beim Speichern des Verlegeplans." ... and the path as given.
QString PlanSaveErrorText(const QString& Path);

// The document of the file, or null when it cannot be read (nothing of it remains then);
// `Detail` gets the reason for logs and tests. Defaults stand in for what older files lack. A
// coordinate beyond 10 km or a generator value its setter would refuse fails the load too.
std::unique_ptr<TPlanDocument> LoadPlanFile(const QString& Path, const TPlanReadDefaults& Defaults,
                                            IPlanHost* Host = nullptr, QString* Detail = nullptr);

// The bytes a plan file of the document holds, without a save's effect on the document
// (FileName and Modified stay); nullopt when writing fails (Detail says why).
std::optional<QByteArray> PlanFileBytes(const TPlanDocument& Document, QString* Detail = nullptr);

// Writes the document completely to a temporary file beside Path and then replaces Path
// (WriteFileAtomically), so a failure or a killed process never destroys the previous file.
// On success FileName becomes Path and Modified is cleared; on failure both stay.
bool SavePlanFile(TPlanDocument& Document, const QString& Path, QString* Detail = nullptr);
