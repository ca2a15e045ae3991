#pragma once
// The numeric edit fields of the dialogs: a right-aligned edit box that checks its number when
// the focus leaves it. An invalid field shows its error and takes the focus back, unless the
// focus goes to a cancel button, so a dialog can always be cancelled.

#include <QLineEdit>
#include <QString>

class QAbstractButton;
class QDialog;

// The base: always valid, no error text.
class TRangeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TRangeEdit(QWidget* Parent = nullptr);

    // Checks the text; a valid number is stored and written back formatted.
    virtual bool IsValid() { return true; }
    // What the user is told when the field is left invalid.
    virtual QString ErrorText() const { return {}; }

    // Shows ErrorText() and puts the focus back into the field.
    void Complain();

    // The error of a field: a message box with an OK button, opened once the focus change
    // that found the error is over; afterwards the field's window and the field have the
    // keyboard again.
    static void ShowMessageBox(QWidget* Field, const QString& Text);

    // Leaving a field for this button is never refused. Buttons of the reject role in a
    // QDialogButtonBox count as cancel buttons without being marked.
    static void MarkCancelButton(QAbstractButton& Button);
    static bool IsCancelButton(const QWidget* Widget);

protected:
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    friend bool AcceptNumberFields(QDialog& Dialog);
    // The last attempt to leave was refused and the user has not typed since: clicking OK
    // first moves the focus (refused with a message), then presses the button, and the user
    // should see the message once.
    bool fComplained = false;
};

// A number in Min..Max shown with Dec decimals; "," is read as ".". The value always is the
// number shown, so what the user sees is what the program uses.
class TNumberEdit : public TRangeEdit {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget* Parent = nullptr);

    double Min() const { return fMin; }
    double Max() const { return fMax; }
    int Dec() const { return fDec; }
    void SetMin(double Min) { fMin = Stored(Min); }
    void SetMax(double Max) { fMax = Stored(Max); }
    // Rewrites the text with the new number of decimals.
    void SetDec(int Dec);

    bool IsValid() override;
    // "Ungültige Eingabe:" and the allowed range.
    QString ErrorText() const override;

protected:
    double StoredValue() const { return fValue; }
    // Stores the value rounded to Dec decimals and writes it.
    void SetStoredValue(double Value);
    // The value as the field's type holds it.
    virtual double Stored(double Value) const { return Value; }

private:
    double Rounded(double Value) const;

    double fMin = 0;
    double fMax = 0;
    int fDec = 1;
    double fValue = 0;
};

// A single-precision value.
class TSingleEdit : public TNumberEdit {
    Q_OBJECT
public:
    using TNumberEdit::TNumberEdit;
    float Value() const { return float(StoredValue()); }
    void SetValue(float Value) { SetStoredValue(Value); }

protected:
    double Stored(double Value) const override { return double(float(Value)); }
};

// A double-precision value.
class TDoubleEdit : public TNumberEdit {
    Q_OBJECT
public:
    using TNumberEdit::TNumberEdit;
    double Value() const { return StoredValue(); }
    void SetValue(double Value) { SetStoredValue(Value); }
};

// For a dialog's OK: false while the focused control is an invalid number field, which then
// keeps the focus and shows its error (once per attempt).
bool AcceptNumberFields(QDialog& Dialog);
