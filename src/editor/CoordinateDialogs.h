#pragma once
// The coordinate dialogs of the drawing tools: small tool windows beside the plan in which the
// start point, a rectangle or the next segment of an area are typed in millimetres. They stay
// on top without taking the input away from the plan; the plan window owns and places them.

#include <QDialog>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>

class TSingleEdit;

enum class TCoordinateDialogKind { StartPoint, Rectangle, Segment };

// One number field of a dialog: its label (with accelerator), range, decimals, first value
// and unit.
struct TCoordinateField {
    QString Label;
    double Min;
    double Max;
    int Dec;
    double Default;
    QString Unit;
};

class TDlgKoordinaten : public QDialog {
    Q_OBJECT
public:
    TCoordinateDialogKind Kind() const { return fKind; }
    TSingleEdit& FirstField() const { return *fFirst; }
    TSingleEdit& SecondField() const { return *fSecond; }

    // Left edge at the plan window's client width - dialog width - 20, top 20 below the
    // client top, in screen coordinates.
    void PlaceBeside(QWidget& PlanWindow);

signals:
    // Escape, or the dialog closed by the user: the owner ends its tool.
    void CancelRequested();

protected:
    TDlgKoordinaten(TCoordinateDialogKind Kind, const QString& Caption,
                    const TCoordinateField& First, const TCoordinateField& Second, QWidget* Parent);

    // Both fields are valid: hands their values on.
    virtual void Entered() = 0;
    // After Enter in the second field the focus goes back to the first one.
    virtual bool MovesOnAfterEntry() const { return false; }

    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void SecondFieldEntered();

    TCoordinateDialogKind fKind;
    TSingleEdit* fFirst;
    TSingleEdit* fSecond;
};

// "Neuer Startpunkt:" X and Y, 0..20000 mm.
class TDlgNewStartPoint : public TDlgKoordinaten {
    Q_OBJECT
public:
    explicit TDlgNewStartPoint(QWidget* Parent = nullptr);
    TSingleEdit& SEDStartX() const { return FirstField(); }
    TSingleEdit& SEDStartY() const { return SecondField(); }

signals:
    // The point in model units (cm), relative to the plan origin.
    void StartPointEntered(QPointF ModelUnits);

protected:
    void Entered() override;
};

// "Neues Rechteck:" width and height, 20..20000 mm.
class TDlgNewRechteck : public TDlgKoordinaten {
    Q_OBJECT
public:
    explicit TDlgNewRechteck(QWidget* Parent = nullptr);
    TSingleEdit& SEDBreite() const { return FirstField(); }
    TSingleEdit& SEDHoehe() const { return SecondField(); }

signals:
    // The size in model units (cm).
    void RectangleEntered(QSizeF ModelUnits);

protected:
    void Entered() override;
};

// "Neues Segment:" angle 0..360 degrees and length 20..30000 mm. Areas are drawn segment after
// segment, so Enter always returns to the angle.
class TDlgNewSegment : public TDlgKoordinaten {
    Q_OBJECT
public:
    explicit TDlgNewSegment(QWidget* Parent = nullptr);
    TSingleEdit& SEDWinkel() const { return FirstField(); }
    TSingleEdit& SEDLaenge() const { return SecondField(); }

signals:
    void SegmentEntered(double AngleDegrees, double LengthMm);

protected:
    void Entered() override;
    bool MovesOnAfterEntry() const override { return true; }
};

std::unique_ptr<TDlgKoordinaten> MakeCoordinateDialog(TCoordinateDialogKind Kind, QWidget* Parent);
