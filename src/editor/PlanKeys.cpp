// The keys of a plan window, grab handles and the in-place text editor.

#include "editor/MoveTable.h"
#include "editor/Notifications.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanWindow.h"
#include "editor/SelectionMoves.h"
#include "laying/ShapeLaying.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <cmath>

namespace {

// Each handle cursor kind gets its Qt resize cursor; a value outside the switch falls back to the
// arrow.
Qt::CursorShape CursorOf(THandleCursor Cursor) {
    switch (Cursor) {
    case THandleCursor::SizeNS:
        return Qt::SizeVerCursor;
    case THandleCursor::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case THandleCursor::SizeWE:
        return Qt::SizeHorCursor;
    case THandleCursor::SizeNESW:
        return Qt::SizeBDiagCursor;
    }
    return Qt::ArrowCursor;
}

// The editor sends ESC and F2 to the end of editing; losing the focus ends it as well.
class TTextEditor : public QPlainTextEdit {
public:
    // Both scroll bars are off, so the editor's area covers the text box exactly and nothing
    // inside it can scroll.
    TTextEditor(QWidget* Parent, std::function<void()> End, std::function<void()> Font)
        : QPlainTextEdit(Parent), fEnd(std::move(End)), fFont(std::move(Font)) {
        setFrameShape(QFrame::Box);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    // ESC and F2 go only to the end callback and never reach the editor; every other key edits the
    // text as usual.
    void keyPressEvent(QKeyEvent* Event) override {
        if (Event->key() == Qt::Key_Escape || Event->key() == Qt::Key_F2) {
            fEnd();
            return;
        }
        QPlainTextEdit::keyPressEvent(Event);
    }
    void focusOutEvent(QFocusEvent* Event) override {
        QPlainTextEdit::focusOutEvent(Event);
        // A popup such as the editor's context menu takes the focus with the popup reason; ending
        // the edit then would close the editor under its own menu.
        if (Event->reason() != Qt::PopupFocusReason) fEnd();
    }
    // The base handler is not called, so a double click opens the font dialog instead of selecting
    // a word.
    void mouseDoubleClickEvent(QMouseEvent*) override { fFont(); }

private:
    std::function<void()> fEnd;
    std::function<void()> fFont;
};

} // namespace

bool TPlanInteraction::KeyPress(QKeyEvent* Event) {
    // While a text is edited in place, no key belongs to the plan.
    if (fEditText) return false;
    const int key = Event->key();
    // Only Shift, Ctrl and Alt count, so flags such as the keypad one do not spoil the exact
    // comparisons below.
    const Qt::KeyboardModifiers modifiers =
        Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Escape) {
        // A running tool is cancelled only outside a drag. In a view other than Overall, ESC then
        // clears the selected objects, or returns to the overall view when there are none. The key
        // is consumed in every case.
        if (Mode() != TPrgMode::Nothing && !fMouseDrag) {
            fWindow.Beep();
            ShowHint(QString());
            CancelMode();
        }
        TSelection& selection = fWindow.Selection();
        if (!selection.Empty() && fWindow.State().View != TPlanView::Overall) {
            if (selection.GraphObjects.empty()) {
                fWindow.SetView(TPlanView::Overall);
            } else {
                selection.GraphObjects.clear();
                fWindow.PlanChanged();
            }
        }
        return true;
    }
    if (key == Qt::Key_Insert && modifiers == Qt::ControlModifier) {
        fWindow.CopySelection();
        return true;
    }
    if (key == Qt::Key_Insert && modifiers == Qt::ShiftModifier) {
        fWindow.PasteSelection();
        return true;
    }
    double step = 0;
    // Plain keys step 1, Ctrl steps 10, Shift steps 0.1. Combinations such as Ctrl+Shift or any
    // with Alt keep 0, and the arrows are then swallowed without moving anything.
    if (modifiers == Qt::NoModifier)
        step = 1;
    else if (modifiers == Qt::ControlModifier)
        step = 10;
    else if (modifiers == Qt::ShiftModifier)
        step = 0.1;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return false;
    }
    // Without a selection the keys scroll the plan.
    if (fWindow.Selection().Empty()) return false;
    // With a tool running, or with no step, the key is consumed so that it does not scroll the
    // plan.
    if (step == 0 || Mode() != TPrgMode::Nothing) return true;
    switch (key) {
    case Qt::Key_Left:
        KeyMove(-step, 0, 0);
        break;
    case Qt::Key_Right:
        KeyMove(step, 0, 0);
        break;
    case Qt::Key_Up:
        KeyMove(0, -step, 0);
        break;
    case Qt::Key_Down:
        KeyMove(0, step, 0);
        break;
    case Qt::Key_PageUp:
        // The page keys turn instead of moving. For example, Ctrl+PageDown turns by 10 and
        // Shift+PageUp by -0.1.
        KeyMove(0, 0, -step);
        break;
    case Qt::Key_PageDown:
        KeyMove(0, 0, step);
        break;
    }
    return true;
}

// One step of a key-driven move or turn; the first step of a sequence is the undo step.
void TPlanInteraction::KeyMove(double dx, double dy, double Degree) {
    TSelection& selection = fWindow.Selection();
    const bool turn = Degree != 0;
    // The view and the selection decide what the keys move or turn. With no target, the step does
    // nothing except remove the handles.
    const TMoveKind kind = MoveKindFor(fWindow.State().View, selection, TMoveInput::Keys, turn);
    DestroyGrabHandles();
    if (kind.Target == TMoveTarget::None) return;
    // Only the first step of a sequence opens the undo commit. It lives until EndKeyMove, so every
    // auto-repeated step of a held key is one undo step.
    if (!fGesture)
        fGesture = std::make_unique<TUndoCommit>(fWindow, turn ? kind.TurnLabel : kind.MoveLabel);
    fKeyMoving = true;
    // These flags tell EndKeyMove which follow-up work the sequence needs.
    if (kind.Interior) fWindow.State().VMoving = true;
    if (kind.Target == TMoveTarget::Areas) fFMoving = true;
    const TMoveScope scope{fWindow.Context(), fWindow.Plan(), selection, fWindow.State()};
    if (turn)
        ApplyTurn(kind, scope, Degree);
    else
        ApplyMove(kind, scope, dx, dy);
    fWindow.PlanChanged();
}

bool TPlanInteraction::KeyRelease(QKeyEvent* Event) {
    switch (Event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Auto-repeat sends releases between the presses; the sequence ends with the key.
        if (Event->isAutoRepeat() || !fKeyMoving) return fKeyMoving;
        EndKeyMove();
        return true;
    default:
        return false;
    }
}

void TPlanInteraction::EndKeyMove() {
    fKeyMoving = false;
    // What follows the moves (laying again, connectors, totals) belongs to their step.
    const auto close = qScopeGuard([this] { fGesture.reset(); });
    TSelection& selection = fWindow.Selection();
    if (fFMoving) {
        fFMoving = false;
        fWindow.UpdateAreas();
    }
    if (fWindow.State().VMoving) {
        fWindow.State().VMoving = false;
        for (TShape* shape : selection.Shapes)
            BerechneSpiegelFedern(*shape);
    }
    // Handles come back only when exactly one area and no text is selected.
    if (selection.Shapes.size() == 1 && selection.Texts.empty())
        CreateGrabHandles(selection.Shapes.front());
    fWindow.PlanChanged();
}

void TPlanInteraction::CreateGrabHandles(TGraphicObject* Target) {
    // The list is replaced, not extended. A null target leaves no handles but still repaints.
    fHandles.clear();
    if (Target) Target->GetGrabHandles(fHandles);
    fWindow.Surface()->viewport()->update();
}

void TPlanInteraction::DestroyGrabHandles() {
    // With no handles shown, nothing needs repainting.
    if (fHandles.empty()) return;
    fHandles.clear();
    fWindow.Surface()->viewport()->update();
}

bool TPlanInteraction::BeginHandleDrag(QPoint Pixel) {
    for (const TGrabHandleInfo& handle : fHandles) {
        const QPoint at = fWindow.Surface()->ToPixel(QPointF(double(handle.x), double(handle.y)));
        // A handle is hit within 3 pixels on each axis, a 7 by 7 square; the first handle in list
        // order wins.
        if (std::abs(at.x() - Pixel.x()) > 3 || std::abs(at.y() - Pixel.y()) > 3) continue;
        // A copy, because the loop's reference points into fHandles, which is cleared below.
        const TGrabHandleInfo chosen = handle;
        const bool area = dynamic_cast<TShape*>(chosen.Target) != nullptr;
        // A running text edit is written back before the drag changes anything.
        TextEditEnd();
        fMouseDown = true;
        fMouseDrag = true;
        fDragState = {};
        SetMode(area ? TPrgMode::prMoveShape : TPrgMode::prMoveGraphText);
        fHotHitIndex = chosen.HitIndex;
        // Press point and current point both start at the model position of the press.
        fA = fB = fWindow.Surface()->ToModel(Pixel);
        // The whole handle drag becomes one undo step.
        fGesture = std::make_unique<TUndoCommit>(fWindow, area ? QStringLiteral("Fläche ändern")
                                                               : QStringLiteral("Text ändern"));
        fWindow.setCursor(CursorOf(chosen.Cursor));
        fHandles.clear();
        fWindow.Surface()->viewport()->update();
        return true;
    }
    return false;
}

void TPlanInteraction::TextEditBegin(TGraphicObject* Text) {
    auto* box = dynamic_cast<TGraphText*>(Text);
    // Objects that are not text boxes are ignored. A running edit is finished and written back
    // first.
    if (!box) return;
    TextEditEnd();
    fEditText = Text;
    // The editor is made once, as a child of the viewport, and reused for every later edit.
    if (!fEditor)
        fEditor = new TTextEditor(
            fWindow.Surface()->viewport(), [this] { TextEditEnd(); }, [this] { EditTextFont(); });
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    box->GetExtent(x1, y1, x2, y2);
    const QPoint topLeft = fWindow.Surface()->ToPixel({x1, y1});
    const QPoint bottomRight = fWindow.Surface()->ToPixel({x2, y2});
    // The extent maps to pixels, and the extra pixel takes in the bottom-right corner.
    fEditor->setGeometry(QRect(topLeft, bottomRight).adjusted(0, 0, 1, 1));
    QFont font(box->Font.Name);
    // Model height over model units per pixel gives the pixel size. For example, FontHeight 40 at
    // 2 units per pixel gives 20 px, and it is never below 1.
    font.setPixelSize(std::max(1, int(std::lround(box->FontHeight / fWindow.State().Pixels(1)))));
    fEditor->setFont(font);
    fEditor->setPlainText(box->Text);
    fEditor->moveCursor(QTextCursor::End);
    fEditor->show();
    fEditor->setFocus();
    // The toolbar reads the editing state: it is told first.
    fWindow.NotifyShell(nfTextEditing, 1);
    fWindow.NotifyShell(nfToolbar);
}

void TPlanInteraction::TextEditEnd() {
    if (!fEditText) return;
    // Only changed text is written, inside its own undo step; unchanged text leaves no step.
    if (auto* box = dynamic_cast<TGraphText*>(fEditText); box && fEditor) {
        const QString text = fEditor->toPlainText();
        if (text != box->Text) {
            TUndoCommit commit(fWindow, QStringLiteral("Text ändern"));
            box->Text = text;
        }
    }
    fEditText = nullptr;
    if (fEditor) {
        fEditor->hide();
        // The surface gets the focus back, so the keys reach the plan again.
        fWindow.Surface()->setFocus();
    }
    fWindow.NotifyShell(nfTextEditing, 0);
    fWindow.NotifyShell(nfToolbar);
    fWindow.PlanChanged();
}

void TPlanInteraction::EditTextFont() {
    auto* box = dynamic_cast<TGraphText*>(fEditText);
    if (!box) return;
    QFont start = fEditor->font();
    // The stored height is offered to the dialog as a point size and stored back the same way, at
    // least 1.
    start.setPointSize(std::max(1, box->FontHeight));
    // Without a font chooser, or when the dialog is cancelled, nothing changes and no undo step is
    // made.
    if (!fWindow.ChooseFont) return;
    const std::optional<QFont> chosen = fWindow.ChooseFont(start);
    if (!chosen) return;
    const QFont& font = *chosen;
    TUndoCommit commit(fWindow, QStringLiteral("Schriftart"));
    box->Font.Name = font.family();
    box->FontHeight = std::max(1, font.pointSize());
    QFont shown = font;
    // The open editor is rescaled to the new height in pixels, as in TextEditBegin.
    shown.setPixelSize(std::max(1, int(std::lround(box->FontHeight / fWindow.State().Pixels(1)))));
    fEditor->setFont(shown);
}

void TPlanInteraction::SelectedTextsFont() {
    const std::vector<TGraphicObject*>& texts = fWindow.Selection().Texts;
    auto* first = texts.empty() ? nullptr : dynamic_cast<TGraphText*>(texts.front());
    // The dialog starts from the first selected text; if that is not a text box, nothing happens.
    if (!first) return;
    QFont start(first->Font.Name);
    start.setPointSize(std::max(1, first->FontHeight));
    if (!fWindow.ChooseFont) return;
    const std::optional<QFont> chosen = fWindow.ChooseFont(start);
    if (!chosen) return;
    const QFont& font = *chosen;
    TUndoCommit commit(fWindow, QStringLiteral("Text Eigenschaften"));
    // All text boxes of the selection take the chosen font in one undo step.
    for (TGraphicObject* text : texts)
        if (auto* box = dynamic_cast<TGraphText*>(text)) {
            box->Font.Name = font.family();
            box->FontHeight = std::max(1, font.pointSize());
        }
    // The editor is refreshed only while an edit runs, using the first text's new height.
    if (fEditor && fEditText) {
        QFont shown = font;
        shown.setPixelSize(
            std::max(1, int(std::lround(first->FontHeight / fWindow.State().Pixels(1)))));
        fEditor->setFont(shown);
    }
}

// Unlike TextEditEnd, this writes nothing back, does not refresh the toolbar and does not mark the
// plan changed.
void TPlanInteraction::ForgetReferences() {
    fHot = {};
    fHotHitIndex = -1;
    fHotTextFirstHit = false;
    fHandles.clear();
    if (fEditText) {
        // The text box is gone or about to be: its editor closes without writing back.
        fEditText = nullptr;
        if (fEditor) fEditor->hide();
        fWindow.NotifyShell(nfTextEditing, 0);
    }
    // Only move modes are left; a drawing tool keeps running.
    if (MoveMode(Mode())) SetMode(TPrgMode::Nothing);
    fMouseDrag = false;
    fWindow.Surface()->viewport()->update();
}
