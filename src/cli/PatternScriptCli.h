#pragma once
// The pattern scripts in tarv-cli lay: listing them, laying with one (--script) and saving a
// laid area as one (--save-script).

#include <QString>

class QJsonArray;
class QTextStream;
class TEngineContext;
class TPatternGenerator;
class TShape;

// The scripts of the pattern folder by identifier with their info text: as lines on Out, or
// appended to Json as entries beside the built-in patterns.
void ListPatternScripts(const TEngineContext& Context, QTextStream* Out, QJsonArray* Json);

// The scripted pattern prototype with the script read; UsageError with the script's own
// message ("Script Fehler : ...") when it cannot be read, or when there is no such script.
TPatternGenerator& ChooseScript(TEngineContext& Context, const QString& Identifier);

// The first board article the script places, for laying without --article; empty when it
// places no board.
QString FirstScriptBoard(const TEngineContext& Context, const TPatternGenerator& Script);

// Writes the area's layers as a pattern script named after the file, as the program saves
// one; WorkError when the file cannot be written. A warning (more layers than a script
// holds) goes to standard error.
void SaveAreaAsScript(const TShape& Area, const QString& Path);
