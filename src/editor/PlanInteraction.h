#pragma once
// The mouse and the keys on a plan window: what a press, a drag, a release, a double click and
// a key do in each program mode and view, the drawing tools with their coordinate dialogs and
// rubber bands, grab handles and the in-place text editor. The figures of an interaction are
// drawn as an overlay on the cached plan, so moving the mouse never redraws the plan.

#include "editor/AreaDrawingTool.h"
#include "editor/EditorSession.h"
#include "editor/MoveTable.h"
#include "model/GraphicObject.h"

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QPlainTextEdit;
class TCanvas;
class TDlgKoordinaten;
class TPlanWindow;
class TShape;
class TUndoCommit;
enum class TCoordinateDialogKind;

class TPlanInteraction {
public:
    explicit TPlanInteraction(TPlanWindow& Window);
    ~TPlanInteraction();
    TPlanInteraction(const TPlanInteraction&) = delete;
    TPlanInteraction& operator=(const TPlanInteraction&) = delete;

    // Events of the drawing surface's viewport.
    void MousePress(QMouseEvent* Event);
    void MouseMove(QMouseEvent* Event);
    void MouseRelease(QMouseEvent* Event);
    void MouseDoubleClick(QMouseEvent* Event);
    // False when the key is not the plan's (the surface handles it then).
    bool KeyPress(QKeyEvent* Event);
    bool KeyRelease(QKeyEvent* Event);

    // The tool commands: rectangle, free area, laying parallel, along or by a line.
    void StartTool(TPrgMode Mode);
    // Ends whatever tool or drag runs (ESC, tools of other windows, finished areas).
    void CancelMode();
    TPrgMode Mode() const;
    bool Dragging() const { return fMouseDrag; }

    // The coordinate dialog (notification 1125): the given kind, or the one the mode needs.
    void ShowCoordinateDialog(std::optional<TCoordinateDialogKind> Kind = std::nullopt);
    TDlgKoordinaten* CoordinateDialog() const;
    // What the dialogs send: a start point relative to the plan origin, a rectangle (at the
    // start point, or centred in the visible part), a segment by angle and length in mm.
    void StartFromDialog(QPointF Offset);
    void AddRectangle(QSizeF Size, bool AtStart);
    void AddSegment(double AngleDegrees, double LengthMm);
    // The right button while drawing (notification 1132).
    void DeleteLastVertex();
    // The plan origin: the first vertex of the first area, else (0, 0).
    QPointF PlanOrigin() const;
    const TAreaDrawingTool& DrawingTool() const { return fTool; }

    // An error in status panel 0 on red for the next 20 mouse moves, with a beep.
    void ShowError(const QString& Text);
    int ErrorMovesLeft() const { return fErrorMoves; }
    // A hint in status panel 0, unless an error is showing.
    void ShowHint(const QString& Text);

    // Grab handles of a single selected area or text box.
    void CreateGrabHandles(TGraphicObject* Target);
    void DestroyGrabHandles();
    // A press on a handle starts dragging it (notification 2035); false when none is hit.
    bool BeginHandleDrag(QPoint Pixel);
    const std::vector<TGrabHandleInfo>& GrabHandles() const { return fHandles; }

    // In-place editing of a text box.
    void TextEditBegin(TGraphicObject* Text);
    void TextEditEnd();
    TGraphicObject* EditText() const { return fEditText; }
    QPlainTextEdit* TextEditor() const { return fEditor; }
    // The font dialog for the edited text, and "Text &Eigenschaften..." for the selected ones.
    void EditTextFont();
    void SelectedTextsFont();

    // Forgets every reference into the plan: hot items, the handles, the edited text (its
    // editor is closed without writing back). Called whenever plan objects are freed.
    void ForgetReferences();
    // Only the items the last press found (edges and battens are about to be rebuilt).
    void ForgetHotItems() { fHot = {}; }

    void PaintOverlay(TCanvas& Canvas) const;

private:
    struct THot {
        TShape* Shape = nullptr;
        const TVektor* Vektor = nullptr;
        const TVektor* Latte = nullptr;
        TGraphicObject* GraphObject = nullptr;
        TGraphicObject* CommonObject = nullptr;
        TGraphicObject* Text = nullptr;
    };

    void SetMode(TPrgMode Mode);
    double Pixels(double N) const;
    QPointF Snapped(QPointF P, bool Ctrl) const;
    void FindHotItems(QPointF P);
    void FindEdgeByItsLine(QPointF P);
    void UpdateSelectionOnPress(Qt::KeyboardModifiers Modifiers);
    void DropForeignParts();
    bool CheckActiveShapeChanged(QPointF P);
    void LeftPress(QPointF P, Qt::KeyboardModifiers Modifiers);
    bool StartDrag(bool Copy);
    void DragTo(QPointF P);
    void LeftRelease(QPointF P, Qt::KeyboardModifiers Modifiers);
    void ToggleOnRelease();
    void ReleaseWithoutDrag();
    void TurnDragged();
    void VertexResult(const TAreaDrawingTool::TVertexResult& Result);
    void FinishArea(std::unique_ptr<TShape> Shape);
    void LayAlongOrParallel(TShape& Shape, const TVektor& Edge, QPointF P, bool AllSelected);
    void RelaySelected();
    void DoubleClick(QPointF P);
    void KeyMove(double dx, double dy, double Degree);
    void EndKeyMove();
    void SetStartMarker();
    void CloseCoordinateDialog();

    TPlanWindow& fWindow;
    TAreaDrawingTool fTool;
    THot fHot;
    bool fHotTextFirstHit = false;
    int fHotHitIndex = -1;
    bool fMouseDown = false;
    bool fMouseDrag = false;
    bool fCopyDrag = false;
    QPointF fA, fB; // press point and current point of a drag
    QPointF fBr;    // end of the current segment or rectangle
    TDragState fDragState;
    TMoveKind fDragKind; // what the current drag moves
    bool fFMoving = false;
    bool fKeyMoving = false;
    int fErrorMoves = 0;
    std::unique_ptr<TUndoCommit> fGesture; // the undo step of a drag or key sequence
    std::vector<TGrabHandleInfo> fHandles;
    TGraphicObject* fEditText = nullptr;
    QPlainTextEdit* fEditor = nullptr;
    std::unique_ptr<TDlgKoordinaten> fDialog;
};
