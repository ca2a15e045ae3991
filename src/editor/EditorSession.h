#pragma once
// What the plan windows of one program run share: the program mode (only one tool is active at
// a time, in whichever window), the copy buffer that outlives the plan it was copied from, and
// the plan window owning the coordinate dialog. The main window owns it and hands it to every
// plan window; tests make their own.

#include <QByteArray>
#include <QPointer>

class QWidget;

// What the mouse does at the moment. The values are the program's own numbering.
enum class TPrgMode : int {
    Nothing = 0,           // selecting, dragging, double-click actions
    prPoly = 1,            // free-area tool, waiting for the next press
    PolyF = 2,             // free-area tool, dragging a free segment
    PolyR = 3,             // free-area tool, dragging an axis-parallel segment
    prRect = 4,            // rectangle tool
    prMoveShape = 5,       // dragging selected areas or a grab handle of one
    prMoveGraphObject = 6, // dragging selected objects
    prMoveLatte = 7,       // dragging selected battens
    prMoveGraphText = 8,   // dragging selected text boxes
    Vekt = 9,              // laying direction by dragging a line
    PointP = 11,           // laying parallel to a clicked edge
    PointL = 12,           // laying along a clicked edge
};

inline bool DrawingMode(TPrgMode Mode) {
    return Mode == TPrgMode::prPoly || Mode == TPrgMode::PolyF || Mode == TPrgMode::PolyR;
}
inline bool MoveMode(TPrgMode Mode) {
    return Mode >= TPrgMode::prMoveShape && Mode <= TPrgMode::prMoveGraphText;
}

struct TEditorSession {
    TPrgMode Mode = TPrgMode::Nothing;
    // The serialised items of the last copy, for every plan window.
    QByteArray CopyBuffer;
    // The plan window whose coordinate dialog is open, if any.
    QPointer<QWidget> DialogOwner;
    // The plan window whose tool sets the mode; the mode ends with it.
    QPointer<QWidget> ToolOwner;
};
