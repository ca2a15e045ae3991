#pragma once
// The scripted pattern: boards and modules placed by a pattern script (an ".ini" file in a
// catalogue folder of the pattern folder), grouped into up to three layers, each repeated over
// the area by its own distances. The script is read whenever the generator gets a new
// identifier (chosen, read from a plan, copied), never while laying.

#include "laying/Patterns.h"
#include "model/GraphModule.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TCatalogueContext;
class TIniFile;

// One layer of a pattern script: its objects in script coordinates and how they repeat.
class TPatternLayer {
public:
    double OffestX = 0;   // offset along e_S, cm
    double OffestY = 0;   // offset along e_L, cm
    double MusterDx = 10; // repeat distance along e_S; 5 or less: no repetition
    double MusterDy = 10; // repeat distance along e_L
    TGraphicObjectList GraphObjectsList;
};

class TComplexPatternGen : public TPatternGenerator {
public:
    static constexpr int kMaxPatternLayers = 3;
    // Beyond TPatternGenerator::kMaxPlacedObjects objects on one area, the limit every pattern
    // shares, laying fails instead of exhausting memory on tiny repeat distances.
    using TPatternGenerator::kMaxPlacedObjects;

    double VerlattunsrichtungOffset = 0; // batten direction offset of the script (kept only)
    // The script's batten spacing and article: laying copies the board article into the
    // generator, and these go back over it.
    double ScriptLattenabstand = 50;
    QString ScriptLattenNr;
    std::vector<std::unique_ptr<TPatternLayer>> PatternList;

    // Scripts, their articles and module scripts come from the context's catalogue and
    // folders; without a context a generator takes the one laying contexts make the default
    // (plan files create generators by name, without one).
    explicit TComplexPatternGen(const TCatalogueContext* Context = DefaultContext());

    std::unique_ptr<TPatternGeneratorBase> CreateNew() const override;
    // Copies the script by setting it again, so the copy reads the file anew. A script that
    // cannot be read leaves the copy with its identifier and no layers; the user is told.
    void Assign(const TPatternGeneratorBase& Source) override;
    bool Possible(const TProduct& Article) const override;
    // The article, with the batten spacing and article of a script that was read.
    void TakeArticle(const TProduct& Article) override;
    double PeriodeL() const override; // MusterDy of the first layer, 100 without a usable one
    double PeriodeS() const override; // MusterDx of the first layer, 100 without a usable one
    // Lays pattern layer k into the area's layer i + k, where i is the given layer's index.
    // Only tiles whose box meets the area's extent are placed. Too many objects, or any other
    // failure, empties every layer of the area and raises EScriptError.
    void CreatePattern(TShape& Shape, TGraphicObjectList& Layer) override;
    TPropertyList Properties() override;

    const QString& Script() const { return fScript; }
    // Reads the script "<folder>\<name>" (empty: no script). Setting the identifier of a script
    // that was read successfully again does nothing; after a failed read the identifier stays
    // but the next setting reads the file again, so a corrected script can be reloaded.
    // EScriptError for an unsafe identifier (nothing changes) or a script that cannot be read
    // (no pattern layers).
    void SetScript(const QString& Identifier);
    bool ScriptLoaded() const { return fLoaded; }

    const TCatalogueContext* Context() const { return fContext; }
    // The context generators made without one use: the laying context made last, until it is
    // destroyed.
    static const TCatalogueContext* DefaultContext();
    static void SetDefaultContext(const TCatalogueContext* Context);
    // Clears the default when it is this context.
    static void ReleaseDefaultContext(const TCatalogueContext* Context);

protected:
    // The tail is the identifier. A script that cannot be read never fails the record: the
    // identifier is kept, the layers stay empty and the user is warned.
    void ReadTail(TReader& Reader) override;
    void WriteTail(TWriter& Writer) const override;

private:
    // SetScript, and on failure the identifier kept, no layers, the message shown.
    void SetScriptOrWarn(const QString& Identifier);
    void ReadScriptFile(const QString& Path);
    // Reads section "Artikel" Index + 1 and, for a module, its elements; Index ends at the
    // last section read. LayerNumber: the 0-based pattern layer the section names.
    std::unique_ptr<TGraphicObject> ReadObject(const TIniFile& Ini, int& Index, int& LayerNumber,
                                               int Depth);

    const TCatalogueContext* fContext;
    QString fScript;
    bool fLoaded = false; // fScript was read without error
};

// Whether the identifier is a safe script name: "<folder>\<name>", both non-empty, made of
// letters, digits, blank and ! $ - _ . ( ) + & only, neither starting with ".".
bool IsSafeScriptIdentifier(const QString& Identifier);
// The file of a script identifier in the pattern folder (the folder and the name matched
// without regard to letter case where the exact one is missing); empty for an unsafe one.
QString PatternScriptPath(const QString& PatternFolder, const QString& Identifier);
