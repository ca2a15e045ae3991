// The drawing tools of a plan window: starting and cancelling them, the coordinate dialogs,
// adding vertices, rectangles and segments, the error display and the rubber-band overlay.

#include "editor/CoordinateDialogs.h"
#include "editor/Notifications.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanPainter.h"
#include "editor/PlanWindow.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <QPlainTextEdit>

#include <cmath>

namespace {

// Shown both for a rejected vertex and for an area the plan refuses as self-crossing.
const QString kCrossingError = QStringLiteral(" Linien dürfen sich nicht selbst schneiden !");

// Tip topics of the steps of drawing.
enum : int {
    // Topic numbers passed to the window's ShowTip.
    kTipEmptyPlan = 501,
    kTipFreeArea = 503,
    kTipRectangle = 504,
    kTipNextSegment = 505,
    kTipPlanWithAreas = 506,
    kTipParallel = 508,
    kTipAlong = 509,
    kTipFree = 510,
};

} // namespace

TPlanInteraction::TPlanInteraction(TPlanWindow& Window) : fWindow(Window) {}

// The dialog's signal lambdas capture this, so the dialog is closed before the interaction goes.
TPlanInteraction::~TPlanInteraction() {
    CloseCoordinateDialog();
}

void TPlanInteraction::StartTool(TPrgMode Mode) {
    // Only one tool at a time, in whichever window.
    TEditorSession& session = fWindow.Session();
    // A dialog or tool that another window owns is cancelled there by notification; this window's
    // own is handled below.
    for (QWidget* owner : {session.DialogOwner.data(), session.ToolOwner.data()})
        if (owner && owner != &fWindow) SendNotification(owner, nfCancelMode);
    // The previous tool of this window is cancelled first, so its state is reset before the new
    // mode is set.
    if (this->Mode() != TPrgMode::Nothing) CancelMode();
    TextEditEnd();
    SetMode(Mode);
    switch (Mode) {
    case TPrgMode::prRect:
    case TPrgMode::prPoly: {
        const bool rect = Mode == TPrgMode::prRect;
        // An area is drawn from an empty selection with no grab handles, in the overall view with
        // the grid shown.
        fWindow.Selection().Clear();
        DestroyGrabHandles();
        fWindow.SetView(TPlanView::Overall);
        fWindow.State().ShowGrid = true;
        fWindow.setCursor(rect ? Qt::CrossCursor : Qt::CrossCursor);
        fWindow.StatusText(0, rect ? QStringLiteral(" Klicken und ziehen um Rechteck zu zeichnen. "
                                                    "Abbruch mit ESC.")
                                   : QStringLiteral("Zum Zeichnen Klicken und Ziehen. Für Freie "
                                                    "Linien Shift-Taste drücken."));
        fWindow.ShowTip(rect ? kTipRectangle : kTipFreeArea);
        fWindow.NotifyShell(nfToolbar);
        // Opened with no kind, so the mode and whether a start point exists choose the dialog.
        ShowCoordinateDialog();
        break;
    }
    case TPrgMode::PointP:
    case TPrgMode::PointL:
    case TPrgMode::Vekt:
        fWindow.setCursor(Qt::PointingHandCursor);
        if (Mode == TPrgMode::PointP) {
            ShowHint(QStringLiteral(
                "Klicken Sie auf die Line zu der parallel mittig verlegt werden soll."));
            fWindow.ShowTip(kTipParallel);
        } else if (Mode == TPrgMode::PointL) {
            ShowHint(
                QStringLiteral("Klicken Sie auf die Line, an der entlang verlegt werden soll."));
            fWindow.ShowTip(kTipAlong);
        } else {
            ShowHint(QStringLiteral("Klicken und ziehen sie eine Linie."));
            fWindow.ShowTip(kTipFree);
        }
        fWindow.NotifyShell(nfToolbar);
        break;
    default:
        break;
    }
    fWindow.PlanChanged();
}

void TPlanInteraction::CancelMode() {
    // A text edit still open is ended before the mode goes.
    if (fEditor && fEditText) TextEditEnd();
    // Taken before anything is reset: it tells whether a mode, area or start point was active when
    // the cancel began.
    const bool hadTool = Mode() != TPrgMode::Nothing || fTool.Area() || fTool.Start();
    // Another window's tool goes on.
    TEditorSession& session = fWindow.Session();
    // The mode is reset only when no window owns the tool or this one does.
    if (!session.ToolOwner || session.ToolOwner == &fWindow) SetMode(TPrgMode::Nothing);
    fMouseDrag = false;
    // A drag cut short has moved what it moved: the areas are laid again within its step. A
    // drawing tool changed nothing, and nothing is laid again.
    if (fGesture && hadTool) fWindow.UpdateAreas();
    fGesture.reset();
    fWindow.State().ShowGrid = false;
    fWindow.HideTooltip();
    // The tool and its start marker are reset together, so a later start finds no leftover point.
    fTool.Reset();
    fWindow.State().Start.reset();
    // Zeroed so the empty hint below reaches the status bar; ShowHint writes nothing while the
    // count is above zero.
    fErrorMoves = 0;
    CloseCoordinateDialog();
    ShowHint(QString());
    fWindow.unsetCursor();
    fWindow.PlanChanged();
    fWindow.NotifyShell(nfToolbar);
    fWindow.NotifyShell(nfTotals);
    fWindow.NotifyShell(nfTabs);
    // The tip depends on whether the plan still has areas.
    fWindow.ShowTip(fWindow.Plan().Shapes().empty() ? kTipEmptyPlan : kTipPlanWithAreas);
}

QPointF TPlanInteraction::PlanOrigin() const {
    const TPlanDocument& plan = fWindow.Plan();
    // Offsets typed into the start-point dialog count from the first vertex of the first area.
    // They count from the world origin when there is no area or it has no vertices.
    if (plan.Shapes().empty() || plan.Shapes().front()->VertexCount() == 0) return {0, 0};
    const Tgpc_vertex& v = plan.Shapes().front()->Outline().vertex.front();
    return {v.x, v.y};
}

void TPlanInteraction::SetStartMarker() {
    // The marker follows the tool's start point and disappears when the tool has none. An open
    // dialog is then switched to the kind that start implies.
    fWindow.State().Start = fTool.Start();
    fWindow.PlanChanged();
    if (fDialog) ShowCoordinateDialog();
}

void TPlanInteraction::ShowCoordinateDialog(std::optional<TCoordinateDialogKind> Kind) {
    if (!Kind) {
        if (DrawingMode(Mode()))
            Kind =
                fTool.Start() ? TCoordinateDialogKind::Segment : TCoordinateDialogKind::StartPoint;
        else if (Mode() == TPrgMode::prRect)
            Kind = TCoordinateDialogKind::Rectangle;
        else
            return;
    }
    // A dialog of the same kind stays open with what was typed; any other kind replaces it.
    if (fDialog && fDialog->Kind() == *Kind) return;
    CloseCoordinateDialog();
    fDialog = MakeCoordinateDialog(*Kind, &fWindow);
    TDlgKoordinaten* dialog = fDialog.get();
    // The window is the connections' context, so they end when the window is destroyed.
    QObject::connect(dialog, &TDlgKoordinaten::CancelRequested, &fWindow, [this] {
        fWindow.Beep();
        CancelMode();
    });
    // qobject_cast finds the one entry signal the concrete dialog has, and each is forwarded to
    // its matching method.
    if (auto* start = qobject_cast<TDlgNewStartPoint*>(dialog))
        QObject::connect(start, &TDlgNewStartPoint::StartPointEntered, &fWindow,
                         [this](QPointF Offset) { StartFromDialog(Offset); });
    if (auto* rect = qobject_cast<TDlgNewRechteck*>(dialog))
        QObject::connect(rect, &TDlgNewRechteck::RectangleEntered, &fWindow,
                         [this](QSizeF Size) { AddRectangle(Size, false); });
    if (auto* segment = qobject_cast<TDlgNewSegment*>(dialog))
        QObject::connect(segment, &TDlgNewSegment::SegmentEntered, &fWindow,
                         [this](double Angle, double Length) { AddSegment(Angle, Length); });
    // Recorded so that another window's StartTool can cancel this dialog.
    fWindow.Session().DialogOwner = &fWindow;
    dialog->PlaceBeside(fWindow);
    dialog->show();
}

TDlgKoordinaten* TPlanInteraction::CoordinateDialog() const {
    return fDialog.get();
}

void TPlanInteraction::CloseCoordinateDialog() {
    if (!fDialog) return;
    // Deleted later: the dialog may be in the middle of emitting the signal that closes it.
    TDlgKoordinaten* dialog = fDialog.release();
    dialog->hide();
    dialog->deleteLater();
    // Cleared only while the session still names this window.
    if (fWindow.Session().DialogOwner == &fWindow) fWindow.Session().DialogOwner = nullptr;
}

void TPlanInteraction::StartFromDialog(QPointF Offset) {
    if (!DrawingMode(Mode()) && Mode() != TPrgMode::prRect) return;
    // Example: a first vertex at (100, 200) and an offset of (50, 0) give a start at (150, 200).
    fTool.SetStartPoint(PlanOrigin() + Offset, Mode() != TPrgMode::prRect);
    fTool.UpdateStartPoint();
    fWindow.ShowTip(Mode() == TPrgMode::prRect ? kTipRectangle : kTipFreeArea);
    SetStartMarker();
}

void TPlanInteraction::AddRectangle(QSizeF Size, bool AtStart) {
    QPointF corner;
    if (AtStart) {
        // Without a start point the rectangle goes to (50, 50).
        corner = fTool.Start().value_or(QPointF(50, 50));
    } else {
        const QRect visible = fWindow.Surface()->VisibleModelRect();
        // Otherwise it is centred on the visible part, truncated to whole units. Example: a
        // visible centre of (400, 300) and a size of 200 x 100 give a corner at (300, 250).
        corner = QPointF(std::trunc(visible.center().x() - Size.width() / 2),
                         std::trunc(visible.center().y() - Size.height() / 2));
    }
    // A rectangle never leaves the world (the visible part may be smaller than the rectangle).
    const double w = Size.width();
    const double h = Size.height();
    // Width and height may be negative, so left and top are the smaller of the two edges.
    const double left = std::min(corner.x(), corner.x() + w);
    const double top = std::min(corner.y(), corner.y() + h);
    // Shifts the corner so the rectangle lies within the world, pinning one larger than the world
    // at 0. Example: with a world 1000 wide, left 950 and width 100, left clamps to 900 and the
    // corner moves by -50.
    corner += QPointF(std::clamp(left, 0.0, std::max(0.0, kWorldWidth - std::fabs(w))) - left,
                      std::clamp(top, 0.0, std::max(0.0, kWorldHeight - std::fabs(h))) - top);
    auto shape = std::make_unique<TShape>();
    for (const Tgpc_vertex& v : RectangleCorners(corner, w, h))
        shape->AddVertex(v);
    // FinishArea adds it as one undo step and ends the tool.
    FinishArea(std::move(shape));
}

void TPlanInteraction::AddSegment(double AngleDegrees, double LengthMm) {
    if (!DrawingMode(Mode()) || !fTool.Start()) return;
    // The angle goes from degrees to radians, and the length from millimetres to model units by
    // dividing by 10. Example: 90 degrees and 1500 mm give (cos, sin) = (0, 1), a vertex 150 units
    // along y.
    const double a = AngleDegrees * M_PI / 180;
    const QPointF v = *fTool.Start() + QPointF(std::cos(a), std::sin(a)) * (LengthMm / 10);
    // Angles within 0.001 of an axis, in sine or cosine, go through AddVertexRect, all others
    // through AddVertex.
    const bool axis = std::fabs(std::sin(a)) < 0.001 || std::fabs(std::cos(a)) < 0.001;
    VertexResult(axis ? fTool.AddVertexRect(v, Pixels(7)) : fTool.AddVertex(v, Pixels(7)));
    SetStartMarker();
}

void TPlanInteraction::DeleteLastVertex() {
    // In free drawing the last vertex is taken back. On success the start marker is cleared and
    // the dialog reopened, so its kind is chosen afresh; on failure only the tip changes.
    if (Mode() == TPrgMode::prPoly && fTool.Area()) {
        if (fTool.RemoveLastVertex()) {
            fWindow.ShowTip(kTipFreeArea);
            fWindow.State().Start.reset();
            CloseCoordinateDialog();
            ShowCoordinateDialog();
        } else {
            fWindow.ShowTip(kTipNextSegment);
        }
    } else if (Mode() == TPrgMode::prRect) {
        fTool.Reset();
        fWindow.ShowTip(kTipEmptyPlan);
        CloseCoordinateDialog();
        ShowCoordinateDialog();
    }
    // The marker follows the tool whichever branch ran.
    fWindow.State().Start = fTool.Start();
    fWindow.PlanChanged();
}

void TPlanInteraction::VertexResult(const TAreaDrawingTool::TVertexResult& Result) {
    // A rejected vertex only reports the crossing; the tool keeps its earlier vertices.
    if (Result.Error != vrOk) {
        ShowError(kCrossingError);
        fWindow.PlanChanged();
        return;
    }
    // A closed outline hands the area to FinishArea, which ends the tool.
    if (Result.Closed) {
        FinishArea(fTool.TakeArea());
        return;
    }
    // An open dialog is refreshed, switching from start point to segment once a start exists.
    if (fDialog) {
        fWindow.ShowTip(kTipNextSegment);
        ShowCoordinateDialog();
    }
    fWindow.PlanChanged();
}

// AddShape: the finished area joins the plan as one undo step, then the tool ends.
void TPlanInteraction::FinishArea(std::unique_ptr<TShape> Shape) {
    int result = vrDegenerate;
    {
        TUndoCommit commit(fWindow, QStringLiteral("Fläche zeichnen"));
        fWindow.Selection().Clear();
        result = fWindow.Plan().AddShape(std::move(Shape));
        // The new area cuts those below it, which are laid again.
        if (result == vrOk)
            fWindow.UpdateAreas();
        else
            commit.Cancel();
    }
    if (result != vrOk)
        ShowError(result == vrSelfCrossing ? kCrossingError
                                           : QStringLiteral(" Die Fläche hat keinen Inhalt !"));
    // CancelMode zeroes fErrorMoves; saving and restoring it keeps a just-shown error from being
    // overwritten by the hints that follow.
    const int errors = fErrorMoves;
    CancelMode();
    fErrorMoves = errors;
    // Handles appear only when exactly one area is selected after adding.
    if (result == vrOk && fWindow.Selection().Shapes.size() == 1)
        CreateGrabHandles(fWindow.Selection().Shapes.front());
    fWindow.RebuildTabs();
}

void TPlanInteraction::ShowError(const QString& Text) {
    fWindow.Beep();
    fWindow.ShowStatusError(Text);
    // While this count is above zero, ShowHint writes nothing, so the error stays in the status
    // bar.
    fErrorMoves = 20;
}

void TPlanInteraction::ShowHint(const QString& Text) {
    if (fErrorMoves > 0) return;
    fWindow.StatusText(0, Text);
}

void TPlanInteraction::PaintOverlay(TCanvas& Canvas) const {
    // Width 0 pens are one device pixel at every zoom.
    const TPen red = PenOf(kSelectionRed, TPenStyle::psSolid, 0);
    const TPen black = PenOf(kBlack, TPenStyle::psSolid, 0);
    Canvas.Brush.Style = TBrushStyle::bsClear;
    if (fMouseDrag) {
        switch (Mode()) {
        case TPrgMode::PolyF:
        case TPrgMode::PolyR:
        case TPrgMode::Vekt:
            Canvas.Pen = Mode() == TPrgMode::Vekt ? black : red;
            // The drag's end points fA and fB are rounded to whole model units; Vekt draws in
            // black, the polygon modes in red.
            Canvas.Line(std::llround(fA.x()), std::llround(fA.y()), std::llround(fB.x()),
                        std::llround(fB.y()));
            break;
        case TPrgMode::prRect:
            Canvas.Pen = red;
            Canvas.Rectangle(std::llround(fA.x()), std::llround(fA.y()), std::llround(fB.x()),
                             std::llround(fB.y()));
            break;
        default:
            break;
        }
    }
    // The cross hair of the drawing tools at the current point.
    if (DrawingMode(Mode()) || Mode() == TPrgMode::prRect) {
        Canvas.Pen = PenOf(kDarkGrey, TPenStyle::psSolid, 0);
        // The cross hair is drawn at fB, the current point, with arms of Pixels(12) to each side.
        const std::int64_t arm = std::llround(Pixels(12));
        const std::int64_t x = std::llround(fB.x());
        const std::int64_t y = std::llround(fB.y());
        Canvas.Line(x - arm, y, x + arm, y);
        Canvas.Line(x, y - arm, x, y + arm);
    }
    // Grab handles: 5 x 5 black squares.
    Canvas.Pen = black;
    Canvas.Brush = TBrush{kBlack, TBrushStyle::bsSolid};
    const double half = Pixels(2);
    for (const TGrabHandleInfo& handle : fHandles)
        Canvas.Rectangle(std::llround(handle.x - half), std::llround(handle.y - half),
                         std::llround(handle.x + half + Pixels(1)),
                         std::llround(handle.y + half + Pixels(1)));
}
