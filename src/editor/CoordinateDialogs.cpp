/*
 * Builds the three coordinate dialogs on a shared base that lays out two labelled number fields
 * and routes the keys. Enter in the first field moves the focus to the second one. Enter in the
 * second calls the subclass's Entered only when both fields are valid, and Entered emits the typed
 * values as a signal. Escape, or a close from the title bar, emits CancelRequested so the owner
 * can end its tool. MakeCoordinateDialog creates the dialog that matches a kind.
 */
#include "editor/CoordinateDialogs.h"

#include "editor/NumberEdit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace {

// Millimetres as typed, centimetres in the model.
constexpr double kMmPerModelUnit = 10;

TSingleEdit* AddField(QGridLayout& Grid, int Row, const TCoordinateField& Definition,
                      QWidget* Parent) {
    auto* field = new TSingleEdit(Parent);
    field->SetMin(Definition.Min);
    field->SetMax(Definition.Max);
    field->SetDec(Definition.Dec);
    field->SetValue(float(Definition.Default));
    auto* label = new QLabel(Definition.Label, Parent);
    // The buddy lets the label's & accelerator put the focus on this field.
    label->setBuddy(field);
    Grid.addWidget(label, Row, 0);
    Grid.addWidget(field, Row, 1);
    Grid.addWidget(new QLabel(Definition.Unit, Parent), Row, 2);
    return field;
}

} // namespace

TDlgKoordinaten::TDlgKoordinaten(TCoordinateDialogKind Kind, const QString& Caption,
                                 const TCoordinateField& First, const TCoordinateField& Second,
                                 QWidget* Parent)
    : QDialog(Parent, Qt::Tool | Qt::WindowStaysOnTopHint), fKind(Kind) {
    setWindowTitle(Caption);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* grid = new QGridLayout(this);
    // The dialog takes the size of its fields and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    fFirst = AddField(*grid, 0, First, this);
    fSecond = AddField(*grid, 1, Second, this);
    connect(fFirst, &QLineEdit::returnPressed, this,
            [this] { fSecond->setFocus(Qt::TabFocusReason); });
    connect(fSecond, &QLineEdit::returnPressed, this, &TDlgKoordinaten::SecondFieldEntered);
    fFirst->setFocus(Qt::OtherFocusReason);
    adjustSize();
}

void TDlgKoordinaten::SecondFieldEntered() {
    // The owner may close and delete the dialog when it takes the values.
    const QPointer<TDlgKoordinaten> alive(this);
    if (fFirst->IsValid() && fSecond->IsValid()) Entered();
    // Leaving an invalid length is refused by the field itself, with its range message.
    if (alive && MovesOnAfterEntry()) fFirst->setFocus(Qt::TabFocusReason);
}

void TDlgKoordinaten::PlaceBeside(QWidget& PlanWindow) {
    // A hidden dialog is sized first, so that the frame width used below is current.
    if (!isVisible()) adjustSize();
    // An 800-pixel-wide plan window and a 200-pixel-wide dialog frame give client point (580, 20),
    // which is then mapped to the screen.
    const QPoint client(PlanWindow.width() - frameGeometry().width() - 20, 20);
    move(PlanWindow.mapToGlobal(client));
}

void TDlgKoordinaten::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        emit CancelRequested();
        // Accepted here so that QDialog's own Escape handling, which would reject the dialog, does
        // not run; Escape with modifiers still reaches it.
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TDlgKoordinaten::closeEvent(QCloseEvent* Event) {
    // Closed from its title bar, the tool would go on without its dialog.
    if (Event->spontaneous()) emit CancelRequested();
    QDialog::closeEvent(Event);
}

TDlgNewStartPoint::TDlgNewStartPoint(QWidget* Parent)
    : TDlgKoordinaten(TCoordinateDialogKind::StartPoint, QStringLiteral("Neuer Startpunkt:"),
                      {QStringLiteral("Start &X:"), 0, 20000, 0, 500, QStringLiteral("mm")},
                      {QStringLiteral("Start &Y:"), 0, 20000, 0, 500, QStringLiteral("mm")},
                      Parent) {}

void TDlgNewStartPoint::Entered() {
    // The entry defaults of 500 mm and 500 mm become the point (50, 50).
    emit StartPointEntered(QPointF(SEDStartX().Value(), SEDStartY().Value()) / kMmPerModelUnit);
}

TDlgNewRechteck::TDlgNewRechteck(QWidget* Parent)
    : TDlgKoordinaten(TCoordinateDialogKind::Rectangle, QStringLiteral("Neues Rechteck:"),
                      {QStringLiteral("&Breite:"), 20, 20000, 0, 2000, QStringLiteral("mm")},
                      {QStringLiteral("&Höhe:"), 20, 20000, 0, 1000, QStringLiteral("mm")},
                      Parent) {}

void TDlgNewRechteck::Entered() {
    // 2000 by 1000 mm becomes a size of 200 by 100 model units.
    emit RectangleEntered(QSizeF(SEDBreite().Value(), SEDHoehe().Value()) / kMmPerModelUnit);
}

TDlgNewSegment::TDlgNewSegment(QWidget* Parent)
    : TDlgKoordinaten(TCoordinateDialogKind::Segment, QStringLiteral("Neues Segment:"),
                      {QStringLiteral("&Winkel:"), 0, 360, 2, 0, QStringLiteral("°")},
                      {QStringLiteral("&Länge:"), 20, 30000, 0, 1000, QStringLiteral("mm")},
                      Parent) {}

void TDlgNewSegment::Entered() {
    // Unlike the other two dialogs, these values leave unconverted, in degrees and millimetres.
    emit SegmentEntered(SEDWinkel().Value(), SEDLaenge().Value());
}

std::unique_ptr<TDlgKoordinaten> MakeCoordinateDialog(TCoordinateDialogKind Kind, QWidget* Parent) {
    switch (Kind) {
    case TCoordinateDialogKind::StartPoint:
        return std::make_unique<TDlgNewStartPoint>(Parent);
    case TCoordinateDialogKind::Rectangle:
        return std::make_unique<TDlgNewRechteck>(Parent);
    case TCoordinateDialogKind::Segment:
        return std::make_unique<TDlgNewSegment>(Parent);
    }
    // Reached only for a value outside the enum's three kinds.
    return nullptr;
}
