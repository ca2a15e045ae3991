/*
 * Turns a pattern script, an INI file named "Folder\Name" under the context's pattern folder, into
 * template layers and lays them into a shape. SetScript checks the name, and ReadScriptFile and
 * ReadObject fill PatternList with per-layer offsets, repeat distances and template objects.
 * ReadScriptFile also fills the batten settings and the substructure layout. CreatePattern tiles
 * every template layer over the shape's extent in a frame turned to the shape's lay direction, one
 * shape layer per template layer. Script problems surface as EScriptError. Loads from plans and
 * copies report them and keep the script name with an empty pattern.
 */
#include "laying/ComplexPattern.h"

#include "catalogue/CatalogueContext.h"
#include "catalogue/Paneele.h"
#include "catalogue/Products.h"
#include "geometry/Vektors.h"
#include "model/GraphPaneele.h"
#include "model/PlanCoordinates.h"
#include "model/Shapes.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/TextFields.h"
#include "platform/ValueStream.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

const QString kHeader = QStringLiteral("Header");
const QString kRangeError =
    QStringLiteral("Fehler bei Ausführung des Scripts. Angaben außerhalb des Wertebereichs.");

// Shared by every generator that asks for it; SetDefaultContext replaces it, and
// ReleaseDefaultContext clears it only for the context still set.
const TCatalogueContext* gDefaultContext = nullptr;

// Each identifier part must be non-empty, must not start with a dot and may hold only letters,
// digits and the listed characters. With no separator allowed, each part names one entry directly
// inside its folder.
bool SafeScriptPart(const QString& Part) {
    if (Part.isEmpty() || Part.startsWith(QLatin1Char('.'))) return false;
    static const QString kExtra = QStringLiteral(" !$-_.()+&");
    return std::all_of(Part.begin(), Part.end(),
                       [](QChar c) { return c.isLetterOrNumber() || kExtra.contains(c); });
}

// The entry of the folder with that name, the exact one first, else one differing only in
// letter case; empty when there is none.
QString FindEntry(const QString& Folder, const QString& Name, QDir::Filters Filter) {
    const QDir dir(Folder);
    if (QFileInfo::exists(dir.filePath(Name))) return dir.filePath(Name);
    for (const QString& entry : dir.entryList(Filter | QDir::NoDotAndDotDot))
        if (entry.compare(Name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

// The substructure layout a script names; anything unknown lays none. Only a-z are
// upper-cased, so "längs" is not "LÄNGS".
std::int32_t LayoutOfVerlattung(const QString& Text) {
    const QString upper = UpperCaseAZ(Text);
    if (upper == QStringLiteral("LÄNGS")) return 1;
    if (upper == QStringLiteral("LÄNGSSTIRN")) return 2;
    if (upper == QStringLiteral("QUER")) return 4;
    if (upper == QStringLiteral("QUERSTIRN")) return 5;
    return 0;
}

// The article number of the last batten product in catalogue order; empty when the catalogue has
// none. It is the default for LattenArtNr.
QString LastBattenArticle(const TCatalogue& Catalogue) {
    QString number;
    for (const auto& group : Catalogue.ProductGroups())
        for (const auto& product : group->Products.Items())
            if (product->Typ == ptLatte) number = product->ArtikelNr.Text();
    return number;
}

// Board types are those whose type value lies between ptProfilholz and ptParkett inclusive; these
// become TGraphPaneel objects.
bool IsBoardType(std::int32_t Typ) {
    return Typ >= ptProfilholz && Typ <= ptParkett;
}

// The tiles [Lo, Hi] along one frame axis whose objects, spanning B1..B2 from the tile
// position, meet the area's span E1..E2; at most N either side of the origin, only tile 0
// when the distance is too small to repeat by.
struct TTileRange {
    long long Lo = 0;
    // Lo 0 and Hi -1 is the empty range, so a default range counts 0 tiles.
    long long Hi = -1;
    long long Count() const { return Hi >= Lo ? Hi - Lo + 1 : 0; }
};

// Example: N 3, D 50, Offset 0, B1 0, B2 40, E1 -120, E2 130 gives lo = ceil(-3.2) = -3 and hi =
// floor(2.6) = 2. That is six tiles, from the one at -150..-110 to the one at 100..140.
TTileRange Tiles(long long N, double D, double Offset, double B1, double B2, double E1, double E2) {
    // Without repeats only tile 0, at Offset, is tested, and it is kept when its span overlaps the
    // area's span.
    if (N <= 0 || !(D > 5)) {
        if (Offset + B1 <= E2 && E1 <= Offset + B2) return {0, 0};
        return {};
    }
    // Tile i spans Offset + i*D + B1 .. Offset + i*D + B2. It meets E1..E2 exactly when i lies
    // between these two bounds.
    const double lo = std::ceil((E1 - Offset - B2) / D);
    const double hi = std::floor((E2 - Offset - B1) / D);
    // Also no number: objects without an extent meet nothing.
    if (!(lo <= hi)) return {};
    const double n = static_cast<double>(N);
    TTileRange range;
    // The clamps keep the doubles within long long range and stay one past N. A range lying wholly
    // beyond N, such as lo 10 with N 3, therefore gives Lo 4 and Hi 3 and counts 0.
    range.Lo = static_cast<long long>(std::clamp(lo, -n, n + 1));
    range.Hi = static_cast<long long>(std::clamp(hi, -n - 1, n));
    return range;
}

// A number of the script's header or layer sections. Beyond the coordinates a plan may hold it
// would place objects nowhere near any area, or at coordinates no clipper takes.
double ReadScriptNumber(const TIniFile& Ini, const QString& Section, const QString& Key,
                        double Default) {
    const double value = Ini.ReadFloat(Section, Key, Default);
    if (!IsPlanCoordinate(value)) throw EScriptError(kRangeError);
    return value;
}

// R(extent / distance) as a tile count; distances of 5 or less do not repeat.
long long Repeats(double Extent, double Distance) {
    // Example: extent 400 and distance 50 give 8 tiles. The result is limited to 0..1e9, and a
    // non-finite quotient gives 0.
    if (!(Distance > 5) || !std::isfinite(Extent / Distance)) return 0;
    return static_cast<long long>(std::clamp(RoundTiesEven(Extent / Distance), 0.0, 1e9));
}

// Clears every layer of the shape, not only those this generator writes, so a failed laying leaves
// no partial pattern.
void EmptyAllLayers(TShape& Shape) {
    for (int i = 0; i < Shape.LayerCount(); ++i)
        Shape.Layer(i).clear();
}

} // namespace

bool IsSafeScriptIdentifier(const QString& Identifier) {
    // Exactly one backslash is allowed, as in "Parkett\Fischgrat". A bare name or a deeper path
    // has one or three parts and is refused.
    const QStringList parts = Identifier.split(QLatin1Char('\\'));
    return parts.size() == 2 && SafeScriptPart(parts[0]) && SafeScriptPart(parts[1]);
}

QString PatternScriptPath(const QString& PatternFolder, const QString& Identifier) {
    // An empty result makes ReadScriptFile load nothing and fail on the missing AnzahlLayer.
    if (!IsSafeScriptIdentifier(Identifier) || PatternFolder.isEmpty()) return {};
    const QStringList parts = Identifier.split(QLatin1Char('\\'));
    QString folder = FindEntry(PatternFolder, parts[0], QDir::Dirs);
    // When no matching folder or file exists, the literal names are used. Loading that path then
    // finds no file and fails on the missing AnzahlLayer.
    if (folder.isEmpty()) folder = QDir(PatternFolder).filePath(parts[0]);
    const QString file = FindEntry(folder, parts[1] + QStringLiteral(".ini"), QDir::Files);
    return file.isEmpty() ? QDir(folder).filePath(parts[1] + QStringLiteral(".ini")) : file;
}

// --- Default context --------------------------------------------------------------------------

const TCatalogueContext* TComplexPatternGen::DefaultContext() {
    return gDefaultContext;
}

void TComplexPatternGen::SetDefaultContext(const TCatalogueContext* Context) {
    gDefaultContext = Context;
}

void TComplexPatternGen::ReleaseDefaultContext(const TCatalogueContext* Context) {
    if (gDefaultContext == Context) gDefaultContext = nullptr;
}

// --- Generator --------------------------------------------------------------------------------

TComplexPatternGen::TComplexPatternGen(const TCatalogueContext* Context) : fContext(Context) {
    // LattenGenID stays 0 (no substructure) until a script's Verlattung key sets it.
    Name = QStringLiteral("Komplexes Muster");
    BitMapIndex = 11;
    LattenGenID = 0;
}

std::unique_ptr<TPatternGeneratorBase> TComplexPatternGen::CreateNew() const {
    // The new generator shares the catalogue context but has no script; Assign brings the script
    // over.
    return std::make_unique<TComplexPatternGen>(fContext);
}

void TComplexPatternGen::Assign(const TPatternGeneratorBase& Source) {
    TPatternGenerator::Assign(Source);
    const auto* s = dynamic_cast<const TComplexPatternGen*>(&Source);
    if (s == nullptr) return;
    // A generator that already has a context keeps it; only one without a context takes the
    // source's.
    if (fContext == nullptr) fContext = s->fContext;
    VerlattunsrichtungOffset = s->VerlattunsrichtungOffset;
    // The script is loaded again from the pattern folder through SetScriptOrWarn. A failure is
    // reported and keeps the name instead of stopping the copy.
    SetScriptOrWarn(s->fScript);
}

bool TComplexPatternGen::Possible(const TProduct&) const {
    return true;
}

void TComplexPatternGen::TakeArticle(const TProduct& Article) {
    TPatternGenerator::TakeArticle(Article);
    // Once a script is loaded, its batten distance and batten article override those the article
    // brought.
    if (!fLoaded) return;
    Product->Lattenabstand = ScriptLattenabstand;
    Product->LattenNr.SetText(ScriptLattenNr);
}

double TComplexPatternGen::PeriodeL() const {
    // The period is the first template layer's repeat distance. It falls back to 100 when there
    // are no layers or the distance is below 5 or not a number.
    if (PatternList.empty() || !(PatternList.front()->MusterDy >= 5)) return 100;
    return PatternList.front()->MusterDy;
}

double TComplexPatternGen::PeriodeS() const {
    if (PatternList.empty() || !(PatternList.front()->MusterDx >= 5)) return 100;
    return PatternList.front()->MusterDx;
}

TPropertyList TComplexPatternGen::Properties() {
    TPublishedProperty p;
    p.Name = QStringLiteral("Script");
    p.Kind = TPropertyKind::Text;
    p.GetText = [this] { return fScript; };
    // Setting a bad name leaves the generator as it was, since SetScript throws before storing it.
    // A script that fails to read leaves the name stored with nothing loaded. Either way the error
    // reaches the property editor as an EPropertyError.
    p.SetText = [this](const QString& Value) {
        try {
            SetScript(Value);
        } catch (const EScriptError& e) {
            throw EPropertyError(e.Message());
        }
    };
    return {p};
}

void TComplexPatternGen::ReadTail(TReader& Reader) {
    // Only the script identifier is stored in the plan; the pattern itself is read again from the
    // script file.
    SetScriptOrWarn(Reader.ReadString());
}

void TComplexPatternGen::WriteTail(TWriter& Writer) const {
    Writer.WriteString(fScript);
}

void TComplexPatternGen::SetScriptOrWarn(const QString& Identifier) {
    try {
        SetScript(Identifier);
    } catch (const EScriptError& e) {
        // A plan or a copy must not be lost over a script: keep its name, lay nothing.
        fScript = Identifier;
        fLoaded = false;
        PatternList.clear();
        // Without a context the failure is kept silently.
        if (fContext != nullptr)
            fContext->Messages().ShowError(
                QStringLiteral("%1 (Verlegemuster %2)").arg(e.Message(), Identifier));
    }
}

void TComplexPatternGen::SetScript(const QString& Identifier) {
    // A repeated name returns early only after a successful load, so setting the same name after a
    // failure reads the file again.
    if (Identifier == fScript && fLoaded) return;
    if (!Identifier.isEmpty() && !IsSafeScriptIdentifier(Identifier))
        throw EScriptError(
            QStringLiteral("Script Fehler : ungültiger Name \"%1\"").arg(Identifier));
    fScript = Identifier;
    // Marked unloaded and emptied before reading, so an exception part way leaves no half-read
    // pattern marked as loaded.
    fLoaded = false;
    PatternList.clear();
    // An empty name is a loaded script with no layers, which lays nothing.
    if (Identifier.isEmpty()) {
        fLoaded = true;
        return;
    }
    const QString folder = fContext ? fContext->Settings.Folders().PatternPath : QString();
    try {
        ReadScriptFile(PatternScriptPath(folder, Identifier));
    } catch (const EScriptError&) {
        PatternList.clear();
        throw;
    }
    fLoaded = true;
}

void TComplexPatternGen::ReadScriptFile(const QString& Path) {
    TIniFile ini;
    // A missing file reads as an empty one: every key takes its default. One that is there
    // but cannot be read (a pipe, a folder) is refused.
    QString why;
    if (!Path.isEmpty() && !ini.LoadFromFile(Path, &why) && QFileInfo::exists(Path))
        throw EScriptError(ScriptUnreadableText(Path, why));
    const std::int64_t layers = ini.ReadInteger(kHeader, QStringLiteral("AnzahlLayer"),
                                                std::numeric_limits<std::int64_t>::min());
    if (layers == std::numeric_limits<std::int64_t>::min())
        throw EScriptError(QStringLiteral("Script Fehler : AnzahlLayer fehlt"));

    ScriptLattenabstand = ReadScriptNumber(ini, kHeader, QStringLiteral("Lattenabstand"), 50);
    const QString battenDefault = fContext ? LastBattenArticle(fContext->Catalogue) : QString();
    ScriptLattenNr = ini.ReadString(kHeader, QStringLiteral("LattenArtNr"), battenDefault);
    // The batten settings go straight into the product, before any layer or article is read.
    Product->Lattenabstand = ScriptLattenabstand;
    Product->LattenNr.SetText(ScriptLattenNr);
    VerlattunsrichtungOffset =
        ReadScriptNumber(ini, kHeader, QStringLiteral("Verlattungsrichtung"), 0);
    LattenGenID = LayoutOfVerlattung(
        ini.ReadString(kHeader, QStringLiteral("Verlattung"), QStringLiteral("KEINE")));

    // A negative layer count reads no layers; counts above kMaxPatternLayers read only that many
    // sections, Layer1 upward.
    const std::int64_t used = std::clamp<std::int64_t>(layers, 0, kMaxPatternLayers);
    for (std::int64_t v = 1; v <= used; ++v) {
        const QString section = QStringLiteral("Layer%1").arg(v);
        auto layer = std::make_unique<TPatternLayer>();
        layer->OffestX = ReadScriptNumber(ini, section, QStringLiteral("ox"), 0);
        layer->OffestY = ReadScriptNumber(ini, section, QStringLiteral("oy"), 0);
        layer->MusterDx = ReadScriptNumber(ini, section, QStringLiteral("dx"), 50);
        layer->MusterDy = ReadScriptNumber(ini, section, QStringLiteral("dy"), 50);
        PatternList.push_back(std::move(layer));
    }

    // AnzahlArtikel counts every Artikel section, module elements included. ReadObject advances k
    // past each object and its elements.
    const std::int64_t count = ini.ReadInteger(kHeader, QStringLiteral("AnzahlArtikel"), 0);
    int k = 0;
    // Example: with AnzahlArtikel 4 and Artikel1 a module with two elements, Artikel2 and Artikel3
    // become its elements. k is then 3, and Artikel4 is the next top-level object.
    while (k < count) {
        int layer = 0;
        const int own = k + 1;
        std::unique_ptr<TGraphicObject> object = ReadObject(ini, k, layer, 0);
        // Objects naming Layer 0 or below, or a layer beyond those read, reject the whole script.
        if (layer < 0 || layer >= static_cast<int>(PatternList.size()))
            throw EScriptError(QStringLiteral("Script Fehler : Artikel %1").arg(own));
        PatternList[static_cast<size_t>(layer)]->GraphObjectsList.push_back(std::move(object));
    }
}

std::unique_ptr<TGraphicObject> TComplexPatternGen::ReadObject(const TIniFile& Ini, int& Index,
                                                               int& LayerNumber, int Depth) {
    ++Index;
    const QString section = QStringLiteral("Artikel%1").arg(Index);
    // The script's layer numbers start at 1. The clamp keeps the value in int range, with -1
    // standing for every number of 0 or below.
    LayerNumber = static_cast<int>(std::clamp<std::int64_t>(
        Ini.ReadInteger(section, QStringLiteral("Layer"), 1) - 1, -1, 1 << 20));
    const QString number = Ini.ReadString(section, QStringLiteral("Nr"), QString());
    const TProduct* article =
        (fContext && !number.isEmpty()) ? fContext->FindProduct(number) : nullptr;
    std::unique_ptr<TGraphicObject> object;
    TGraphModule* module = nullptr;
    // Only board types and modules are taken. A missing Nr, an unknown number, another product
    // type or a missing context all reject the article.
    if (article != nullptr && IsBoardType(article->Typ)) {
        // A board template starts at the origin, with its length along +x and its width along +y.
        object = std::make_unique<TGraphPaneel>(nullptr, nullptr, article->ArtikelNr.Text(),
                                                article->Typ, TVektor(0, 0, article->VLaenge, 0),
                                                TVektor(0, 0, 0, article->VBreite),
                                                article->ImageFileName.Text(), article->Color);
    } else if (article != nullptr && article->Typ == ptModul) {
        auto made = std::make_unique<TGraphModule>(nullptr, nullptr, article->ArtikelNr.Text());
        // fContext is set here, since an article is found only through it.
        made->AssignProduct(*article, fContext->ArticleSource());
        module = made.get();
        object = std::move(made);
    } else {
        throw EScriptError(
            QStringLiteral("Script Fehler : Artikel %1 nicht im Artikelstamm gefunden.")
                .arg(Index));
    }
    try {
        object->ReadFromMusterScript(Ini, Index);
        if (module != nullptr) {
            const std::int64_t elements =
                Ini.ReadInteger(section, QStringLiteral("AnzahlElemente"), 0);
            if (elements > 0) {
                // Nesting is limited by kMaxScriptDepth, which bounds the recursion for scripts
                // whose modules contain modules.
                if (Depth + 1 >= TGraphModule::kMaxScriptDepth)
                    throw EScriptError(QStringLiteral("Script Fehler : Artikel %1").arg(Index));
                // The script's elements replace those of the module script.
                module->ChildElements.clear();
                for (std::int64_t e = 0; e < elements; ++e) {
                    int ignored = 0;
                    std::unique_ptr<TGraphicObject> element =
                        ReadObject(Ini, Index, ignored, Depth + 1);
                    // An element's own Layer key is read but not used; it belongs to the module
                    // that contains it.
                    element->ParentGraphObject = module;
                    module->ChildElements.push_back(std::move(element));
                }
            }
        }
    } catch (const EScriptError&) {
        // Script errors pass on unchanged; other standard exceptions become an error naming the
        // article section.
        throw;
    } catch (const std::exception&) {
        throw EScriptError(QStringLiteral("Script Fehler : Artikel %1").arg(Index));
    }
    return object;
}

// --- Laying -------------------------------------------------------------------------------

void TComplexPatternGen::CreatePattern(TShape& Shape, TGraphicObjectList& Layer) {
    // The target layer's index in the shape. When the list is not one of the shape's layers,
    // laying starts at layer 0.
    int first = 0;
    for (int i = 0; i < Shape.LayerCount(); ++i)
        if (&Shape.Layer(i) == &Layer) first = i;

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Shape.GetExtent(x1, y1, x2, y2);
    // The frame origin O is the extent's centre with its fraction cut off. The lay and symmetry
    // vectors are moved there and stored with the shape.
    const double ox = std::trunc((x1 + x2) / 2);
    const double oy = std::trunc((y1 + y2) / 2);
    TVektor lege = Shape.LegeVektor();
    TVektor sym = Shape.SymetrieVek();
    lege.x = sym.x = ox;
    lege.y = sym.y = oy;
    Shape.SetPatternFrame(lege, sym);

    double phi = std::atan2(lege.ry, lege.rx);
    if (phi < 0) phi += 2 * std::numbers::pi;
    // Example: a lay direction of (0, 1) gives phi = pi/2 and u = 0. Then e_S = (1, 0) and e_L =
    // (0, 1), so script coordinates lie unturned on the plan.
    const double u = phi * 180 / std::numbers::pi - 90;
    const double ex = std::cos(phi - std::numbers::pi / 2),
                 ey = std::sin(phi - std::numbers::pi / 2);
    const double lx = std::cos(phi), ly = std::sin(phi);

    // The area's extent in frame coordinates: s along e_S, l along e_L from O.
    double s1 = 0, s2 = 0, l1 = 0, l2 = 0;
    bool firstCorner = true;
    // Projecting the four corners gives the bounds of the extent's box in the turned frame. These
    // bounds cover the whole area for every angle.
    for (const auto& [cx, cy] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}) {
        const double s = (cx - ox) * ex + (cy - oy) * ey;
        const double l = (cx - ox) * lx + (cy - oy) * ly;
        s1 = firstCorner ? s : std::min(s1, s);
        s2 = firstCorner ? s : std::max(s2, s);
        l1 = firstCorner ? l : std::min(l1, l);
        l2 = firstCorner ? l : std::max(l2, l);
        firstCorner = false;
    }

    struct TPlan {
        TTileRange a, b;
    };
    std::vector<TPlan> plans;
    double total = 0; // in double: tile counts of absurd scripts overflow integers
    for (const auto& pattern : PatternList) {
        // The box of the layer's objects in script coordinates.
        double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
        bool any = false;
        for (const auto& object : pattern->GraphObjectsList) {
            double a1, b1, a2, b2;
            object->GetExtent(a1, b1, a2, b2);
            bx1 = any ? std::min(bx1, a1) : a1;
            by1 = any ? std::min(by1, b1) : b1;
            bx2 = any ? std::max(bx2, a2) : a2;
            by2 = any ? std::max(by2, b2) : b2;
            any = true;
        }
        TPlan plan;
        // A layer without objects keeps empty ranges and places nothing.
        if (any) {
            plan.a = Tiles(Repeats(dx, pattern->MusterDx), pattern->MusterDx, pattern->OffestX, bx1,
                           bx2, s1, s2);
            plan.b = Tiles(Repeats(dy, pattern->MusterDy), pattern->MusterDy, pattern->OffestY, by1,
                           by2, l1, l2);
        }
        // Each tile places every object of its layer once, so the total is tiles along S times
        // tiles along L times objects.
        total += static_cast<double>(plan.a.Count()) * static_cast<double>(plan.b.Count()) *
                 static_cast<double>(pattern->GraphObjectsList.size());
        plans.push_back(plan);
    }
    // The limit is checked before any layer is written, and an oversized pattern leaves the shape
    // with no pattern at all.
    if (total > static_cast<double>(kMaxPlacedObjects)) {
        EmptyAllLayers(Shape);
        throw EScriptError(kRangeError);
    }

    int target = first;
    for (size_t k = 0; k < PatternList.size(); ++k, ++target) {
        const TPatternLayer& pattern = *PatternList[k];
        try {
            // Template layer k goes to shape layer first + k. An existing layer is cleared, and a
            // missing one is added.
            if (Shape.HasLayer(target))
                Shape.Layer(target).clear();
            else
                Shape.AddLayer();
            TGraphicObjectList& out = Shape.Layer(target);
            for (long long b = plans[k].b.Lo; b <= plans[k].b.Hi; ++b)
                for (long long a = plans[k].a.Lo; a <= plans[k].a.Hi; ++a) {
                    const double s = static_cast<double>(a) * pattern.MusterDx + pattern.OffestX;
                    const double l = static_cast<double>(b) * pattern.MusterDy + pattern.OffestY;
                    // The tile point P = O + s*e_S + l*e_L, with s and l the tile's offsets along
                    // the frame axes.
                    const double px = ox + s * ex + l * lx;
                    const double py = oy + s * ey + l * ly;
                    const TROTMatrix turn = TROTMatrix::FromAngle(u, px, py);
                    for (const auto& object : pattern.GraphObjectsList) {
                        std::unique_ptr<TGraphicObject> copy = object->Clone();
                        copy->SetParentShape(&Shape);
                        // Each copy is placed at the tile point and then turned by u about that
                        // point, so the script's coordinates hang from the tile point in the
                        // turned frame.
                        copy->Move(px, py);
                        copy->Rotate(turn);
                        out.push_back(std::move(copy));
                    }
                }
        } catch (const std::exception&) {
            // Any failure while placing empties all layers and is reported as a range error.
            EmptyAllLayers(Shape);
            throw EScriptError(kRangeError);
        }
    }
}
