/*
 * An edge strip object made of a width, a line vector, an image file name and a colour. Its record
 * is read in full, checked, and only then stored. Drawing uses the vector with a pen whose width
 * comes from Breite, while moving and turning act only on the vector.
 */
#include "model/GraphLeiste.h"

#include "model/PlanCoordinates.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

#include <climits>
#include <cmath>

TGraphLeiste::TGraphLeiste() {
    Color = kDefaultColor;
}

TGraphLeiste::TGraphLeiste(TShape* AParentShape, TGraphicObject* AParentGraphObject,
                           const QString& AArtikelNr, const TVektor& AVektor,
                           const QString& AImageFileName, TColor AColor)
    : TGraphicObject(AParentShape, AParentGraphObject, AArtikelNr), Vektor(AVektor) {
    ImageFileName.SetText(AImageFileName);
    Color = AColor;
}

void TGraphLeiste::ReadData(TReader& Reader) {
    TGraphicObject::ReadData(Reader);
    // The version value is read and ignored.
    Reader.ReadInteger(); // version, always 0
    const double breite = Reader.ReadFloat();
    TVektor vektor;
    vektor.ReadData(Reader);
    const QString image = Reader.ReadString();
    const TColor color = static_cast<TColor>(Reader.ReadInteger());
    // Width and line reach the pen, the totals and the clipper.
    RequirePlanCoordinates({breite, vektor.x, vektor.y, vektor.rx, vektor.ry},
                           "Ungültige Randleiste");
    // The members are assigned only after the coordinate check, so a record that fails the check
    // leaves the object as it was.
    Breite = breite;
    Vektor = vektor;
    ImageFileName.SetText(image);
    Color = color;
}

void TGraphLeiste::WriteData(TWriter& Writer) const {
    TGraphicObject::WriteData(Writer);
    Writer.WriteInteger(0);
    Writer.WriteFloat(Breite);
    Vektor.WriteData(Writer);
    Writer.WriteString(ImageFileName.Text());
    Writer.WriteInteger(static_cast<std::int32_t>(Color));
}

void TGraphLeiste::Draw(TCanvas& Canvas, int DrawFlags) const {
    // The strip's colour is set only when flag bit 1 or 2 is present; otherwise the pen keeps the
    // colour the caller gave it.
    if (DrawFlags & 0x3) Canvas.Pen.Color = Color;
    const double width = RoundTiesEven(Breite);
    // The width is rounded ties-to-even and clamped to 0..INT_MAX. For example, Breite 2.5 gives
    // 2, Breite -3 gives 0, and a huge width gives INT_MAX.
    Canvas.Pen.Width = width >= INT_MAX ? INT_MAX : width <= 0 ? 0 : static_cast<int>(width);
    Vektor.Draw(Canvas);
}

void TGraphLeiste::Move(double dx, double dy) {
    Vektor.Shift(dx, dy);
}

void TGraphLeiste::Rotate(const TROTMatrix& ROTMatrix) {
    Vektor.Rotate(ROTMatrix);
}

std::unique_ptr<TGraphicObject> TGraphLeiste::Clone() const {
    auto copy = std::make_unique<TGraphLeiste>(ParentShape, ParentGraphObject, ArtikelNr.Text(),
                                               Vektor, ImageFileName.Text(), Color);
    // The constructor does not take Typ, Breite, Independent or IncludeAlways, so they are copied
    // by hand.
    copy->Typ = Typ;
    copy->Breite = Breite;
    copy->Independent = Independent;
    copy->IncludeAlways = IncludeAlways;
    return copy;
}
