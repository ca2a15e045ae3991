/*
 * Provides the common behaviour of plan objects: reading and writing the shared record, walking to
 * parents, copying the shared fields, and writing and reading muster-script sections. Most virtual
 * hooks do nothing, report an empty extent, no hit, no handles and no position, so a subclass
 * overrides only what it draws or moves. WriteData always writes the newest version with both
 * flags, while ReadData accepts versions 0 through that one. ReadFromMusterScript positions an
 * object by moving it and then turning it about the new point.
 */
#include "model/GraphicObject.h"

#include "catalogue/ArticleSource.h"
#include "catalogue/Products.h"

#include "geometry/Vektors.h"
#include "model/PlanCoordinates.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

#include <algorithm>

namespace {

// Version WriteData writes; ReadData refuses any version below 0 or above this one.
constexpr int kObjectRecordVersion = 2;

QString Fixed3(double v) {
    return FormatFixed(v, 3, QLatin1Char('.'));
}

} // namespace

TGraphicObject::TGraphicObject(TShape* AParentShape, TGraphicObject* AParentGraphObject,
                               const QString& AArtikelNr)
    : ArtikelNr(AArtikelNr), ParentShape(AParentShape), ParentGraphObject(AParentGraphObject) {}

TGraphicObject::~TGraphicObject() = default;

void TGraphicObject::ReadData(TReader& Reader) {
    Reader.ReadString(); // serial ID: the caller has chosen the class already
    const int version = Reader.ReadInteger();
    if (version < 0 || version > kObjectRecordVersion)
        throw EReadError("Unbekannte Version eines Planobjekts");
    ArtikelNr.SetText(Reader.ReadString());
    Typ = Reader.ReadInteger();
    ImageFileName.SetText(Reader.ReadString());
    Color = static_cast<TColor>(Reader.ReadInteger());
    // Records of version 0 or 1 end after the colour, so Independent and IncludeAlways keep
    // whatever values they had before the read.
    if (version >= 2) {
        Independent = Reader.ReadInteger() != 0;
        IncludeAlways = Reader.ReadInteger() != 0;
    }
}

// Writes the fields in the order ReadData reads them, starting with the serial ID that ReadData
// reads and discards.
void TGraphicObject::WriteData(TWriter& Writer) const {
    Writer.WriteString(SerialID());
    Writer.WriteInteger(kObjectRecordVersion);
    Writer.WriteString(ArtikelNr.Text());
    Writer.WriteInteger(Typ);
    Writer.WriteString(ImageFileName.Text());
    Writer.WriteInteger(static_cast<std::int32_t>(Color));
    Writer.WriteInteger(Independent ? 1 : 0);
    Writer.WriteInteger(IncludeAlways ? 1 : 0);
}

void TGraphicObject::GetExtent(double& x1, double& y1, double& x2, double& y2) const {
    x1 = y1 = x2 = y2 = 0;
}

TGraphicObject* TGraphicObject::GetParent() {
    // Through the parents' own GetParent, so that a module that stops the walk is honoured.
    return ParentGraphObject ? ParentGraphObject->GetParent() : this;
}

// Unlike GetParent, this follows the ParentGraphObject links directly to the topmost object, so no
// override can stop the walk; an object without a parent returns itself.
TGraphicObject* TGraphicObject::GetRootObject() {
    TGraphicObject* o = this;
    while (o->ParentGraphObject)
        o = o->ParentGraphObject;
    return o;
}

// Copies the parent pointers as well, so the copy refers to the same shape and parent object as
// the source.
void TGraphicObject::Assign(const TGraphicObject& Source) {
    ArtikelNr = Source.ArtikelNr;
    Typ = Source.Typ;
    ParentShape = Source.ParentShape;
    ParentGraphObject = Source.ParentGraphObject;
    ImageFileName = Source.ImageFileName;
    Color = Source.Color;
    Independent = Source.Independent;
    IncludeAlways = Source.IncludeAlways;
}

// Takes the article number, type, picture and colour from the product; the flags and parents stay
// as they are, and the article source is not used here.
void TGraphicObject::AssignProduct(const TProduct& Product, const TArticleSource&) {
    ArtikelNr.SetText(Product.ArtikelNr.Text());
    Typ = Product.Typ;
    ImageFileName.SetText(Product.ImageFileName.Text());
    Color = Product.Color;
}
void TGraphicObject::Move(double, double) {}
void TGraphicObject::Rotate(const TROTMatrix&) {}
void TGraphicObject::Transform(int, double, double, TDragState&) {}
void TGraphicObject::SetParentShape(TShape* Shape) {
    ParentShape = Shape;
}
void TGraphicObject::Draw(TCanvas&, int) const {}
void TGraphicObject::DrawFrame(TCanvas&) const {}
void TGraphicObject::GetCompatibleList(const TArticleSource&, std::vector<TProduct*>& List) const {
    List.clear();
}

void TGraphicObject::GetArtikelList(std::vector<TArtikelListEntry>& List) {
    List.push_back({ArtikelNr.Text(), this});
}

// Index is raised before use, so the first section written is Artikel1; Layer is written one
// higher than given. Positions are relative to OrgX and OrgY: x 1250.5 with OrgX 1000 gives
// x=250.500. The Parent line appears only for a ParentIndex above 0.
void TGraphicObject::ToMusterScript(QStringList& Lines, double OrgX, double OrgY, int Layer,
                                    int& Index, int ParentIndex) const {
    ++Index;
    double x = 0, y = 0, w = 0;
    GetPosition(x, y, w);
    Lines << QString() << QStringLiteral("[Artikel%1]").arg(Index)
          << QStringLiteral("Nr=%1").arg(ArtikelNr.Text())
          << QStringLiteral("Layer=%1").arg(Layer + 1);
    if (ParentIndex > 0) Lines << QStringLiteral("Parent=%1").arg(ParentIndex);
    // Scripts are written with the decimal point whatever the locale: readers accept both.
    Lines << QStringLiteral("x=%1").arg(Fixed3(x - OrgX))
          << QStringLiteral("y=%1").arg(Fixed3(y - OrgY)) << QStringLiteral("r=%1").arg(Fixed3(w));
}

// Reads x, y and r of the section named after the current Index, each defaulting to 0 when
// missing; Index itself is left unchanged.
void TGraphicObject::ReadFromMusterScript(const TIniFile& IniFile, int& Index) {
    const QString section = QStringLiteral("Artikel%1").arg(Index);
    const double x = IniFile.ReadFloat(section, QStringLiteral("x"), 0);
    const double y = IniFile.ReadFloat(section, QStringLiteral("y"), 0);
    const double r = IniFile.ReadFloat(section, QStringLiteral("r"), 0);
    // The script reader names the section of a value no plan could hold.
    if (!IsPlanCoordinate(x) || !IsPlanCoordinate(y) || !IsPlanCoordinate(r))
        throw EReadError("Ungültige Koordinate im Musterscript");
    // Moving first and then turning about (x, y) turns the object around its new place rather than
    // around the origin.
    Move(x, y);
    Rotate(TROTMatrix::FromAngle(r, x, y));
}

void TGraphicObject::GetKoordinateList(TDoubleArray&) const {}
void TGraphicObject::GetGrabHandles(std::vector<TGrabHandleInfo>&) {}
bool TGraphicObject::PointInObject(double, double) const {
    return false;
}
int TGraphicObject::GetHitIndex(double, double) const {
    return -1;
}
TGraphicObject* TGraphicObject::ObjectFromPoint(double, double) {
    return nullptr;
}

// Looks up the list entry that holds this object by pointer; when the object is not in the list,
// nothing happens.
void TGraphicObject::RemoveFromList(TGraphicObjectList& List) {
    auto it =
        std::find_if(List.begin(), List.end(), [this](const auto& p) { return p.get() == this; });
    if (it != List.end()) List.erase(it); // destroys this object: nothing may follow
}

bool TGraphicObject::IsInShape(const TShape*) const {
    return false;
}
double TGraphicObject::Direction() const {
    return 0;
}
void TGraphicObject::ReplaceChild(TGraphicObject*, std::unique_ptr<TGraphicObject>) {}
void TGraphicObject::AddtoBedarfsColl(TBedarfsColl&, TCanvas*) {}

void TGraphicObject::GetPosition(double& x, double& y, double& w) const {
    x = y = w = 0;
}

// The base copy carries only the common fields that Assign copies.
std::unique_ptr<TGraphicObject> TGraphicObject::Clone() const {
    auto copy = std::make_unique<TGraphicObject>();
    copy->Assign(*this);
    return copy;
}

// The base object contributes no debug lines; the list is only emptied.
void TGraphicObject::GetDebugInfo(QStringList& DebugInfo) const {
    DebugInfo.clear();
}
