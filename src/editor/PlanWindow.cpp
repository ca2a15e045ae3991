/*
 * Builds the plan window from a drawing surface and a bottom tab bar, and keeps view state,
 * selection and tab row in step. Choosing a tab, SetView and SetPlan all end in a toolbar
 * notification and a redraw, and RebuildTabs derives the tab set from the single selected area. A
 * one-second timer drives the article tooltip, which TooltipAt allows only in the overall view
 * with no tool, modal window or popup active. Plan-host callbacks become signals or notifications
 * to the shell, and notifications posted to the window go to the interaction in event. The
 * destructor tears parts down in a fixed order so nothing reads freed plan objects.
 */
#include "editor/PlanWindow.h"

#include "editor/ArticleTooltip.h"
#include "editor/CoordinateDialogs.h"
#include "editor/Notifications.h"
#include "editor/PlanInteraction.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A tab's data: the view and the layer it shows (65535: no layer).
constexpr int kNoLayer = 65535;

// Packs view and layer into one int as view times 65536 plus layer, and TabChosen splits it again
// with / and %. With view value v and layer 2 the data is v*65536+2. With kNoLayer it is
// v*65536+65535, whose remainder equals kNoLayer, so TabChosen leaves SelectedLayer unchanged.
int TabData(TPlanView View, int Layer) {
    return static_cast<int>(View) * 65536 + Layer;
}

} // namespace

TPlanWindow::TPlanWindow(TEngineContext& Context, const TViewFlags& Flags, TEditorSession& Session,
                         QObject* Shell, QWidget* Parent)
    : QWidget(Parent), fContext(Context), fFlags(Flags), fSession(Session), fShell(Shell),
      fPlan(std::make_unique<TPlanDocument>(this)) {
    // Closing the window deletes it, so an accepted closeEvent leads to the destructor below.
    setAttribute(Qt::WA_DeleteOnClose);
    // ClearSelections tests fInteraction for null because it is still empty before this statement
    // and again after the destructor resets it.
    fInteraction = std::make_unique<TPlanInteraction>(*this);
    fSurface = new TPlanSurface(*this);
    fTabs = new QTabBar(this);
    fTabs->setShape(QTabBar::RoundedSouth);
    fTabs->setDrawBase(false);
    fTabs->setExpanding(false);
    fTabs->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fSurface, 1);
    layout->addWidget(fTabs);
    // A new window shows the overall view alone until its tabs are rebuilt.
    fRebuildingTabs = true;
    fTabs->setTabData(fTabs->addTab(QStringLiteral("Gesamtansicht")),
                      TabData(TPlanView::Overall, kNoLayer));
    fRebuildingTabs = false;
    // Connected after the first tab is added, so that addTab cannot reach TabChosen; later
    // rebuilds rely on fRebuildingTabs instead.
    connect(fTabs, &QTabBar::currentChanged, this, &TPlanWindow::TabChosen);
    setFocusProxy(fSurface);
    // Lets the interaction paint into the surface's canvas through PaintOverlay each time the
    // surface draws.
    fSurface->Overlay = [this](TCanvas& Canvas) { fInteraction->PaintOverlay(Canvas); };

    fTipPanel = new TArticleTipPanel(this);
    fTipPanel->hide();
    fTipTimer = new QTimer(this);
    // Each tick first drops a tip that may no longer show, then looks for a new one only if the
    // cursor moved since the last tick.
    fTipTimer->setInterval(1000);
    connect(fTipTimer, &QTimer::timeout, this, [this] {
        const QPoint cursor = fSurface->viewport()->mapFromGlobal(QCursor::pos());
        // A modal window or a menu opened meanwhile: the tip goes even if the cursor rests.
        if (fTipPanel->isVisible() && !TooltipAt(cursor)) HideTooltip();
        // fLastCursor starts at (-1,-1), so the first tick with the cursor elsewhere counts as a
        // move.
        if (cursor == fLastCursor) return;
        fLastCursor = cursor;
        UpdateTooltip(cursor);
    });
    fTipTimer->start();
}

void TPlanWindow::SetTooltipsEnabled(bool Enabled) {
    // The tip is hidden in both cases, and fLastCursor is kept. After re-enabling, a tip appears
    // only once the cursor moves.
    HideTooltip();
    if (Enabled)
        fTipTimer->start();
    else
        fTipTimer->stop();
}

void TPlanWindow::HideTooltip() {
    fTipPanel->hide();
}

std::optional<TArticleTip> TPlanWindow::TooltipAt(const QPoint& Pixel) const {
    // Never over a modal window, a menu or another program: the panel stays on top of all.
    if (ToolActive() || fState.View != TPlanView::Overall || !fSurface->hasFocus() ||
        !isActiveWindow() || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr ||
        !fSurface->viewport()->rect().contains(Pixel))
        return std::nullopt;
    // The pixel is turned into model coordinates, and ArticleAt searches the plan there with
    // fState.Pixels(8) as its tolerance.
    const QPointF model = fSurface->ToModel(Pixel);
    return ArticleAt(*fPlan, fContext, model.x(), model.y(), fState.Pixels(8));
}

void TPlanWindow::TrackTooltip(const QPoint& Pixel) {
    // This method only hides. A hidden panel stays hidden, and a tip for the same article number
    // stays where it is.
    if (!fTipPanel->isVisible()) return;
    const std::optional<TArticleTip> tip = TooltipAt(Pixel);
    if (!tip || tip->Number != fTipPanel->Tip().Number) HideTooltip();
}

bool TPlanWindow::UpdateTooltip(const QPoint& Pixel) {
    // Any old tip goes first, so a false result never leaves a panel showing.
    HideTooltip();
    const std::optional<TArticleTip> tip = TooltipAt(Pixel);
    if (!tip) return false;
    fTipPanel->SetTip(*tip);
    // The panel is placed 20 pixels below the cursor, in screen coordinates.
    fTipPanel->move(fSurface->viewport()->mapToGlobal(Pixel + QPoint(0, 20)));
    fTipPanel->show();
    return true;
}

TPlanWindow::~TPlanWindow() {
    // A tool of this window ends with it; the others go on.
    fInteraction->ForgetReferences();
    if (fSession.ToolOwner == this) fSession.Mode = TPrgMode::Nothing;
    // The surface goes while this window is whole: the keyboard leaving it as the window goes
    // would otherwise reach a plan window already torn down to a plain widget.
    fTipTimer->stop();
    delete fSurface;
    fSurface = nullptr;
    fInteraction.reset();
    // The undo history is emptied before the plan it was taken from is freed.
    fUndo.Clear();
    // The plan's objects go before the selection pointing at them could be read again.
    fSelection.Clear();
    fPlan.reset();
}

void TPlanWindow::SetPlan(std::unique_ptr<TPlanDocument> Plan) {
    if (!Plan) return;
    // Any running tool is cancelled and every outside reference purged before the assignment frees
    // the old plan, since the selection lists only point into it.
    fInteraction->CancelMode();
    PurgeReferences();
    fPlan = std::move(Plan);
    fPlan->SetHost(this);
    // A zoom index read from a file is clamped into the zoom list: -3 becomes 0, and an index past
    // the end becomes the last step.
    fState.ZoomIndex = std::clamp(fPlan->ZoomIndex(), 0, int(kZoomSteps.size()) - 1);
    // The view resets to the overall view, which RebuildTabs then selects as the last tab.
    fState.View = TPlanView::Overall;
    fState.SelectedLayer = 0;
    fSurface->UpdateZooming();
    RebuildTabs();
    NotifyShell(nfToolbar);
    NotifyShell(nfTotals);
}

void TPlanWindow::SetZoomIndex(int Index) {
    // An out-of-range index is clamped, not refused. ZoomIn and ZoomOut test the ends themselves
    // so they can return false.
    const int index = std::clamp(Index, 0, int(kZoomSteps.size()) - 1);
    fState.ZoomIndex = index;
    fPlan->SetZoomIndex(index);
    fSurface->UpdateZooming();
}

bool TPlanWindow::ZoomIn() {
    if (fState.ZoomIndex + 1 >= int(kZoomSteps.size())) return false;
    SetZoomIndex(fState.ZoomIndex + 1);
    return true;
}

bool TPlanWindow::ZoomOut() {
    if (fState.ZoomIndex <= 0) return false;
    SetZoomIndex(fState.ZoomIndex - 1);
    return true;
}

void TPlanWindow::SetView(TPlanView View, int Layer) {
    fState.View = View;
    // In the layer view the edge and batten selections are dropped and a negative layer becomes 0.
    // RebuildTabs falls back to the overall view if that layer has no tab.
    if (View == TPlanView::Layer) {
        fSelection.Vektors.clear();
        fSelection.Latten.clear();
        fState.SelectedLayer = std::max(0, Layer);
    } else {
        fState.SelectedLayer = 0;
    }
    // The overall view drops the selected layer objects.
    if (View == TPlanView::Overall) fSelection.GraphObjects.clear();
    RebuildTabs();
    NotifyShell(nfToolbar);
    PlanChanged();
}

void TPlanWindow::RebuildTabs() {
    fRebuildingTabs = true;
    // fRebuildingTabs mutes TabChosen while removeTab, addTab and setCurrentIndex emit
    // currentChanged, so these changes neither clear selections nor redraw.
    while (fTabs->count() > 0)
        fTabs->removeTab(0);
    fTabs->setTabData(fTabs->addTab(QStringLiteral("Unterkonstruktion")),
                      TabData(TPlanView::Substructure, kNoLayer));
    int layers = 0;
    // Layer tabs exist only with exactly one selected area. With none or several, only the three
    // fixed tabs remain.
    if (fSelection.Shapes.size() == 1) {
        layers = fSelection.Shapes.front()->LayerCount();
        for (int i = 0; i < layers; ++i)
            fTabs->setTabData(fTabs->addTab(QStringLiteral("Ebene %1").arg(i + 1)),
                              TabData(TPlanView::Layer, i));
    }
    fTabs->setTabData(fTabs->addTab(QStringLiteral("Randleisten")),
                      TabData(TPlanView::EdgeStrips, kNoLayer));
    fTabs->setTabData(fTabs->addTab(QStringLiteral("Gesamtansicht")),
                      TabData(TPlanView::Overall, kNoLayer));
    // The tab of the current view again; a layer view without its tab falls back to the
    // overall view.
    int current = fTabs->count() - 1;
    // The tab order is substructure at 0, layers at 1 to n, edge strips at count-2 and overall at
    // count-1. Example: one area with 3 layers gives 6 tabs, so layer index 2 selects tab 3 and
    // edge strips tab 4. Layer index 3 has no tab and becomes the overall view at tab 5.
    switch (fState.View) {
    case TPlanView::Substructure:
        current = 0;
        fState.SelectedLayer = 0;
        break;
    case TPlanView::Layer:
        if (fState.SelectedLayer >= 0 && fState.SelectedLayer < layers) {
            current = fState.SelectedLayer + 1;
        } else {
            fState.View = TPlanView::Overall;
            fState.SelectedLayer = 0;
        }
        break;
    case TPlanView::EdgeStrips:
        current = fTabs->count() - 2;
        fState.SelectedLayer = 0;
        break;
    case TPlanView::Overall:
        fState.SelectedLayer = 0;
        break;
    }
    fTabs->setCurrentIndex(current);
    fRebuildingTabs = false;
}

void TPlanWindow::TabChosen(int Index) {
    // Index is -1 once the last tab is removed, and changes made during a rebuild are ignored
    // through the flag.
    if (fRebuildingTabs || Index < 0) return;
    const int tab = fTabs->tabData(Index).toInt();
    const auto view = static_cast<TPlanView>(tab / 65536);
    const int layer = tab % 65536;
    // The handles belong to the view they were made in: a press on one in another view would
    // drag the outline instead of doing what that view does.
    fInteraction->DestroyGrabHandles();
    fState.View = view;
    if (view == TPlanView::Layer) {
        fSelection.Vektors.clear();
        fSelection.Latten.clear();
    }
    if (view == TPlanView::Overall) fSelection.GraphObjects.clear();
    // Non-layer tabs carry kNoLayer and keep SelectedLayer as it was. Unlike SetView, the tabs are
    // not rebuilt here.
    if (layer != kNoLayer) fState.SelectedLayer = layer;
    NotifyShell(nfToolbar);
    PlanChanged();
}

void TPlanWindow::PlanChanged() {
    fSurface->Invalidate();
}

TStatusTotals TPlanWindow::StatusTotals() const {
    // Counted now rather than read from the plan: a move in progress has not counted yet.
    TPlanTotals totals;
    if (!fSelection.Shapes.empty()) {
        for (const TShape* shape : fSelection.Shapes)
            totals.Add(*shape);
    } else {
        for (const auto& shape : fPlan->Shapes())
            totals.Add(*shape);
    }
    // Written as a negated comparison, so a NaN area also gives empty texts. An area of 0.1 or
    // less shows nothing.
    if (!(totals.Flaeche > 0.1)) return {};
    // Each value is formatted with one decimal and a comma, and the Spiegel figure is divided by
    // 100 first.
    return {QStringLiteral("F:") + FormatFixed(totals.Flaeche, 1, u',') + QStringLiteral(" m²."),
            QStringLiteral("U:") + FormatFixed(totals.Umfang, 1, u',') + QStringLiteral(" m."),
            QStringLiteral("S:") + FormatFixed(totals.Spiegel / 100, 1, u',') +
                QStringLiteral(" m.")};
}

void TPlanWindow::StatusText(int Panel, const QString& Text) {
    emit StatusTextRequested(Panel, Text, false);
}

void TPlanWindow::Beep() {
    QApplication::beep();
}

void TPlanWindow::Repaint() {
    PlanChanged();
}

void TPlanWindow::ClearSelections() {
    // Edges and battens are rebuilt: what the last press found under the cursor goes too.
    if (fInteraction) fInteraction->ForgetHotItems();
    fSelection.Vektors.clear();
    fSelection.GraphObjects.clear();
    fSelection.CommonObjects.clear();
    fSelection.Latten.clear();
}

void TPlanWindow::ClearRequirement() {
    fContext.ClearRequirement();
}

void TPlanWindow::SelectShape(TShape* Shape) {
    // Null and already selected areas are ignored, so the list holds each area once, in selection
    // order.
    if (Shape && !fSelection.HasShape(Shape)) fSelection.Shapes.push_back(Shape);
}

void TPlanWindow::SummenChanged() {
    NotifyShell(nfTotals);
}

void TPlanWindow::ReportError(const QString& Message) {
    // An empty message neither changes panel 0 nor beeps.
    if (Message.isEmpty()) return;
    emit StatusTextRequested(0, Message, true);
    Beep();
}

void TPlanWindow::closeEvent(QCloseEvent* Event) {
    // Without a CloseQuery the window closes, and accepting deletes it because of
    // WA_DeleteOnClose.
    if (CloseQuery && !CloseQuery(*this)) {
        Event->ignore();
        return;
    }
    Event->accept();
}

void TPlanWindow::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (TDlgKoordinaten* dialog = fInteraction->CoordinateDialog()) dialog->PlaceBeside(*this);
}

void TPlanWindow::moveEvent(QMoveEvent* Event) {
    QWidget::moveEvent(Event);
    if (TDlgKoordinaten* dialog = fInteraction->CoordinateDialog()) dialog->PlaceBeside(*this);
}

bool TPlanWindow::event(QEvent* Event) {
    // Notifications posted to the window are consumed here. Every number, handled or not, returns
    // true and never reaches QWidget::event.
    if (Event->type() == TNotifyEvent::EventType()) {
        const auto* note = static_cast<TNotifyEvent*>(Event);
        switch (note->Number) {
        case nfClearSelection:
            ClearSelections();
            PlanChanged();
            break;
        case nfCancelMode:
            fInteraction->CancelMode();
            break;
        case nfCoordinateDialog:
            fInteraction->ShowCoordinateDialog();
            break;
        case nfDeleteLastVertex:
            fInteraction->DeleteLastVertex();
            break;
        case nfFontDialog:
            fInteraction->EditTextFont();
            break;
        default:
            break;
        }
        return true;
    }
    return QWidget::event(Event);
}

void TPlanWindow::NotifyShell(int Number, long long W) {
    // Without a shell the notification is dropped; otherwise it goes out with this window as its
    // sender.
    if (fShell) PostNotification(fShell, Number, W, this);
}
