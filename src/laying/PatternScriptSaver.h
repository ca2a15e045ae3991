#pragma once
// Saving a laid area as a pattern script ("Verlegemuster speichern..."): the script's lines,
// the catalogue folders and scripts of the pattern folder, and writing the file. The lines
// are what the scripted pattern reads back: its objects relative to the object nearest the
// area's centre, the repeat distances left at 0 for the user to edit.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TShape;

// What the area's substructure generator says about its battens.
struct TPatternScriptBattens {
    std::int32_t Layout = 0;   // layout identifier; only 1, 2, 4 and 5 have names
    double Lattenabstand = 50; // maximum batten spacing, cm
    QString LattenArtNr;
};

struct TPatternScriptHeader {
    QString Name;
    QString Info;
    QString Autor;                                // empty: no author line
    QDate Date;                                   // of the comment heading the file
    std::optional<TPatternScriptBattens> Battens; // none: the area has no substructure
};

struct TPatternScript {
    QStringList Lines;
    int LayersWritten = 0;
    int Entries = 0; // [Artikel…] sections, module elements included
    // Set when the area has more layers than a script can hold; they are left out.
    QString Warning;
};

// Scripts hold at most this many layers; further layers of the area are not saved.
constexpr int kMaxScriptLayers = 3;

// The lines of the script of the area's layers, numbers with "." as decimal separator.
TPatternScript PatternScriptLines(const TShape& Shape, const TPatternScriptHeader& Header);

// "Verlattung" value of a substructure layout: KEINE unless it is one a script can name.
QString VerlattungName(std::int32_t Layout);

// The name of the user logged on, from the environment; empty when it gives none.
QString LoggedOnUserName();

// The catalogue folders of the pattern folder: its subfolders whose names have no extension
// and do not start with ".", sorted.
QStringList PatternCatalogues(const QString& PatternFolder);
// The scripts of every catalogue as identifiers "<folder>\<name>" (".ini" files, any letter
// case of the extension), sorted by folder, then name. Only safe identifiers are listed.
QStringList PatternScripts(const QString& PatternFolder);
// The file a script of that name goes to; empty when folder and name do not make a safe
// identifier.
QString PatternScriptFile(const QString& PatternFolder, const QString& Folder, const QString& Name);

// Writes the lines (Windows-1252, CR LF) so that the file is either replaced whole or left as it
// was; false with the reason in Error when that failed.
bool WritePatternScript(const QString& Path, const QStringList& Lines, QString* Error = nullptr);
