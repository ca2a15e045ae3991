#pragma once
// Copy and paste inside the program: the copy buffer holds the object records of the copied
// items (the window keeps one buffer for all plan windows, so it outlives the plan it came
// from), the plain-text forms go to the system clipboard, and pasting reads the buffer back into
// a plan. Paste never reads the system clipboard.

#include <QByteArray>
#include <QString>

class TPlanDocument;
struct TSelection;
struct TViewState;

// The records of the selected items, one after the other as the object writer writes them.
// Substructure view: the selected text boxes. Layer view: the root of every selected object.
// Overall view: the selected areas, the selected text boxes, then the roots of the selected
// free modules (selected objects and pasted free modules alike). Every item is written once,
// however many of its elements are selected. Empty in the other views.
QByteArray CopySelection(const TSelection& Selection, const TViewState& State);

// The text for the system clipboard, lines ending with "\n", "." as decimal separator whatever
// the locale. Layer view: the selected objects in pattern script layout, placed relative to the
// first one. Overall view: the contours of the selected areas. Empty in the other views and
// when nothing of the view's kind is selected.
QString SelectionClipboardText(const TSelection& Selection, const TViewState& State);

struct TPasteResult {
    // Why an item was not placed (the paste stopped there); empty otherwise.
    QString Warning;
    // Something was added to the plan (and the plan marked modified).
    bool Changed = false;
    // Areas were added: the caller runs the plan's UpdateShapes.
    bool AreasAdded = false;
};

// Reads the buffer item by item, moves every item by (10, 10) and places it as the view asks:
// substructure and overall view clear the selection, then put areas into the plan, text boxes
// into the view's text list and modules among the free modules, each into the selection; the
// layer view replaces the selected objects by the items it puts into the selected layer of the
// only selected area. An item the view cannot take stops the paste with a warning; items placed
// before it stay. So do the items before a damaged one, which ends the paste without a warning.
// An empty buffer changes nothing. The layer view without exactly one selected area and an
// existing selected layer warns and changes nothing.
TPasteResult PasteCopyBuffer(const QByteArray& Buffer, TPlanDocument& Plan, TSelection& Selection,
                             const TViewState& State);
