#include "editor/NumberEdit.h"

#include "platform/Numbers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

const char* const kCancelProperty = "tarvCancelButton";

// Numbers of the range message: at least three characters wide, "." as separator.
QString RangeNumber(double Value, int Dec) {
    return QStringLiteral("%1").arg(FormatFixed(Value, Dec, u'.'), 3);
}

} // namespace

TRangeEdit::TRangeEdit(QWidget* Parent) : QLineEdit(Parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TRangeEdit::ShowMessageBox(QWidget* Field, const QString& Text) {
    // Shown once the focus change that found the error is over: a modal loop inside it would
    // swallow the mouse release of the button that was clicked.
    QPointer<QWidget> field = Field;
    QPointer<QWidget> parent = Field ? Field->window() : nullptr;
    QMetaObject::invokeMethod(
        qApp,
        [field, parent, Text] {
            QMessageBox box(QMessageBox::Critical, QString(), Text, QMessageBox::NoButton,
                            parent.data());
            box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            box.exec();
            // The window system hands the keyboard back to whichever window it likes (a tool
            // window that shows without activating is passed over): the dialog and its field
            // take it back, with the bad value selected for typing over.
            if (!field || !parent || !parent->isVisible()) return;
            parent->activateWindow();
            parent->raise();
            field->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(field.data())) edit->selectAll();
        },
        Qt::QueuedConnection);
}

void TRangeEdit::MarkCancelButton(QAbstractButton& Button) {
    Button.setProperty(kCancelProperty, true);
}

bool TRangeEdit::IsCancelButton(const QWidget* Widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(Widget);
    if (!button) return false;
    if (button->property(kCancelProperty).toBool()) return true;
    const auto* box = qobject_cast<const QDialogButtonBox*>(button->parentWidget());
    return box &&
           box->buttonRole(const_cast<QAbstractButton*>(button)) == QDialogButtonBox::RejectRole;
}

void TRangeEdit::Complain() {
    fComplained = true;
    ShowMessageBox(this, ErrorText());
    setFocus(Qt::OtherFocusReason);
}

void TRangeEdit::focusOutEvent(QFocusEvent* Event) {
    QLineEdit::focusOutEvent(Event);
    // Only a move to another control of the same window is checked: switching windows, menus
    // and hiding the dialog leave the field as it is.
    if (Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason)
        return;
    const QWidget* next = QApplication::focusWidget();
    if (!next || next == this || next->window() != window() || !isVisible()) return;
    if (IsCancelButton(next)) return;
    if (!IsValid()) Complain();
}

void TRangeEdit::keyPressEvent(QKeyEvent* Event) {
    fComplained = false;
    QLineEdit::keyPressEvent(Event);
}

TNumberEdit::TNumberEdit(QWidget* Parent) : TRangeEdit(Parent) {}

double TNumberEdit::Rounded(double Value) const {
    double rounded = Value;
    ParseReal(FormatFixed(Value, fDec, u'.'), u'.', rounded);
    return Stored(rounded);
}

void TNumberEdit::SetStoredValue(double Value) {
    fValue = Rounded(Value);
    setText(FormatFixed(fValue, fDec, u'.'));
}

void TNumberEdit::SetDec(int Dec) {
    fDec = std::max(Dec, 0);
    SetStoredValue(fValue);
}

bool TNumberEdit::IsValid() {
    QString text = this->text();
    text.replace(u',', u'.');
    double parsed = 0;
    if (text.trimmed().isEmpty() || !ParseReal(text, u'.', parsed)) return false;
    parsed = Stored(parsed);
    if (!std::isfinite(parsed) || parsed < fMin || parsed > fMax) return false;
    SetStoredValue(parsed);
    return true;
}

QString TNumberEdit::ErrorText() const {
    return QStringLiteral("Ungültige Eingabe:\nErlaubter Bereich: ") + RangeNumber(fMin, fDec) +
           QStringLiteral(" - ") + RangeNumber(fMax, fDec);
}

bool AcceptNumberFields(QDialog& Dialog) {
    auto* field = qobject_cast<TRangeEdit*>(Dialog.focusWidget());
    if (!field || field->IsValid()) return true;
    // A click on OK was refused when the focus moved to the button; say it once.
    if (field->fComplained)
        field->setFocus(Qt::OtherFocusReason);
    else
        field->Complain();
    field->fComplained = false;
    return false;
}
