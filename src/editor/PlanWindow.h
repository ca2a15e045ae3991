#pragma once
// A plan window: one plan document shown on a scrollable drawing surface, with the row of view
// tabs at the bottom ("Unterkonstruktion", "Ebene n", "Randleisten", "Gesamtansicht"). It owns
// its plan and its view state and selection; the main window reads them for its menus and
// status bar. It is the plan's host: status texts, beeps and repaints of the plan come here.

#include "editor/PlanSurface.h"
#include "editor/Selection.h"
#include "editor/ViewState.h"
#include "model/PlanHost.h"

#include <QWidget>

#include <functional>
#include <memory>

class QTabBar;
class QTimer;
class TArticleTipPanel;
class TEngineContext;
class TPlanDocument;

// The plan totals of the status bar, as the panels "F:", "U:" and "S:" show them; empty texts
// when nothing is to be shown.
struct TStatusTotals {
    QString Flaeche, Umfang, Spiegel;
};

class TPlanWindow : public QWidget, public IPlanHost {
    Q_OBJECT
public:
    // `Shell` receives the window's notifications (toolbar, totals, tabs); `Flags` are the
    // view switches shared by every window (owned by the main window).
    TPlanWindow(TEngineContext& Context, const TViewFlags& Flags, QObject* Shell,
                QWidget* Parent = nullptr);
    ~TPlanWindow() override;

    TPlanDocument& Plan() { return *fPlan; }
    const TPlanDocument& Plan() const { return *fPlan; }
    // Puts a plan read from a file in place of the current one (which is destroyed).
    void SetPlan(std::unique_ptr<TPlanDocument> Plan);
    TEngineContext& Context() const { return fContext; }

    TViewState& State() { return fState; }
    const TViewState& State() const { return fState; }
    const TViewFlags& Flags() const { return fFlags; }
    TSelection& Selection() { return fSelection; }
    const TSelection& Selection() const { return fSelection; }
    TPlanSurface* Surface() const { return fSurface; }
    QTabBar* Tabs() const { return fTabs; }

    // The caption: "Plan n" or the file name without folder.
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& Caption) { setWindowTitle(Caption); }

    // Zoom (UpdateZooming): the index into the zoom list, clamped; grab handles go, the
    // scroll position stays the same in pixels as far as the new range allows.
    void SetZoomIndex(int Index);
    // The keypad's + and -: one step, nothing beyond the ends (false then).
    bool ZoomIn();
    bool ZoomOut();
    // Switches the view as choosing its tab does.
    void SetView(TPlanView View, int Layer = 0);
    // Rebuilds the tab row from the selection and selects the tab of the current view
    // (notification 2029).
    void RebuildTabs();
    // The plan, the selection or the view switches changed: the drawing is made anew.
    void PlanChanged();
    // The status bar totals of this window: over the selected laid areas when any area is
    // selected, else over all laid areas.
    TStatusTotals StatusTotals() const;

    // Closing the window asks this first; false keeps it open. The main window sets it (the
    // close query with its question); without one the window closes.
    std::function<bool(TPlanWindow&)> CloseQuery;

    // The article tooltip: once a second, when the cursor has moved, the article under it in
    // the overall view. Off while a menu is open (the main window switches it).
    void SetTooltipsEnabled(bool Enabled);
    void HideTooltip();
    // Checks the cursor as the timer does (for tests): true when a tooltip shows.
    bool UpdateTooltip(const QPoint& Pixel);
    const TArticleTipPanel* TooltipPanel() const { return fTipPanel; }
    // A drawing tool or another interaction is active (the program mode is not Nothing).
    bool ToolActive = false;

    // IPlanHost
    void StatusText(int Panel, const QString& Text) override;
    void Beep() override;
    void Repaint() override;
    void ClearSelections() override;
    void SelectShape(TShape* Shape) override;
    void SummenChanged() override;
    void ReportError(const QString& Message) override;

signals:
    // A text for a status bar panel (panel 0: hints and errors).
    void StatusTextRequested(int Panel, const QString& Text, bool Error);

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void TabChosen(int Index);
    void Notify(int Number);

    TEngineContext& fContext;
    const TViewFlags& fFlags;
    QObject* fShell;
    std::unique_ptr<TPlanDocument> fPlan;
    TViewState fState;
    TSelection fSelection;
    TPlanSurface* fSurface = nullptr;
    QTabBar* fTabs = nullptr;
    bool fRebuildingTabs = false;
    QTimer* fTipTimer = nullptr;
    TArticleTipPanel* fTipPanel = nullptr;
    QPoint fLastCursor{-1, -1};
};
