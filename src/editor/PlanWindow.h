#pragma once
// A plan window: one plan document shown on a scrollable drawing surface, with the row of view
// tabs at the bottom ("Unterkonstruktion", "Ebene n", "Randleisten", "Gesamtansicht"). It owns
// its plan and its view state and selection; the main window reads them for its menus and
// status bar. It is the plan's host: status texts, beeps and repaints of the plan come here.

#include "editor/ArticleTooltip.h"
#include "editor/CommandIds.h"
#include "editor/EditorSession.h"
#include "editor/Notifications.h"
#include "editor/PlanSurface.h"
#include "editor/Selection.h"
#include "editor/UndoHistory.h"
#include "editor/ViewState.h"
#include "model/PlanHost.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTabBar;
class QTimer;
class TEngineContext;
class TPlanDocument;
class TPlanInteraction;
class TUndoCommit;
class TShape;

// The plan totals of the status bar, as the panels "F:", "U:" and "S:" show them; empty texts
// when nothing is to be shown.
struct TStatusTotals {
    QString Flaeche, Umfang, Spiegel;
};

class TPlanWindow : public QWidget, public IPlanHost {
    Q_OBJECT
public:
    // `Shell` receives the window's notifications (toolbar, totals, tabs); `Flags` are the
    // view switches and `Session` the program mode and copy buffer shared by every window
    // (both owned by the main window).
    TPlanWindow(TEngineContext& Context, const TViewFlags& Flags, TEditorSession& Session,
                QObject* Shell, QWidget* Parent = nullptr);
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
    // The font dialog of the program around the window: the chosen font, or none.
    std::function<std::optional<QFont>(const QFont& Start)> ChooseFont;

    // The article tooltip: once a second, when the cursor has moved, the article under it in
    // the overall view. Off while a menu is open (the main window switches it).
    void SetTooltipsEnabled(bool Enabled);
    void HideTooltip();
    // Checks the cursor as the timer does (for tests): true when a tooltip shows.
    bool UpdateTooltip(const QPoint& Pixel);
    // The mouse moved to the pixel: a tooltip of another article than the one under it goes
    // at once, not only at the next tick.
    void TrackTooltip(const QPoint& Pixel);
    const TArticleTipPanel* TooltipPanel() const { return fTipPanel; }
    // A drawing tool or another interaction is active (the program mode is not Nothing).
    bool ToolActive() const { return fSession.Mode != TPrgMode::Nothing; }
    TEditorSession& Session() const { return fSession; }
    TPlanInteraction& Interaction() const { return *fInteraction; }

    // --- Editing -------------------------------------------------------------------------
    // The undo history: only TUndoCommit pushes onto it.
    TUndoHistory& UndoHistory() { return fUndo; }
    const TUndoHistory& UndoHistory() const { return fUndo; }
    // "Rückgängig" and "Wiederherstellen": the plan as it was before the step (after it).
    void Undo();
    void Redo();
    void CopySelection();
    void PasteSelection();
    void DeleteSelection();
    void SelectAll();
    // Every reference into the plan outside the plan goes: selections, hot items, grab
    // handles, the edited text. Called whenever plan objects are freed or replaced.
    void PurgeReferences();
    // After outlines changed: effective outlines, then the laid areas laid again (with their
    // substructure), totals and tabs.
    void UpdateAreas();
    // The areas laid again (the layer of the layer view, else the first), or only their
    // substructure made anew: one change of the plan ("Verlegen", "Unterkonstruktion"), part
    // of the change around it if there is one. Why laying failed, or empty.
    [[nodiscard]] QString Relay(const std::vector<TShape*>& Shapes, bool SubstructureOnly);
    // The layer laying acts on.
    int LayingLayer() const;
    // What closing a change does (TUndoCommit).
    void ChangeCommitted(bool KeepRequirement = false);

    // --- What the interaction asks of the program around the window ----------------------
    void NotifyShell(int Number, long long W = 0);
    void ShowTip(int Topic) { NotifyShell(nfShowTip, Topic); }
    // Panel 0 on red (the interaction keeps it for 20 mouse moves).
    void ShowStatusError(const QString& Text) { emit StatusTextRequested(0, Text, true); }
    // A command of the main window, run as its menu item would run it.
    void RequestCommand(TPlanRequest Request) { emit CommandRequested(Request.Id()); }
    // An information with an OK button.
    void Inform(const QString& Text) { emit InformationRequested(Text); }
    // The context menu at a screen point (the right button released with no tool running).
    void RequestContextMenu(const QPoint& Global) { emit ContextMenuRequested(Global); }

    // IPlanHost
    void StatusText(int Panel, const QString& Text) override;
    void Beep() override;
    void Repaint() override;
    void ClearSelections() override;
    void ClearRequirement() override;
    void SelectShape(TShape* Shape) override;
    void SummenChanged() override;
    void ReportError(const QString& Message) override;

signals:
    // A text for a status bar panel (panel 0: hints and errors).
    void StatusTextRequested(int Panel, const QString& Text, bool Error);
    void CommandRequested(TCommandId Id);
    void InformationRequested(const QString& Text);
    void ContextMenuRequested(const QPoint& Global);

protected:
    void closeEvent(QCloseEvent* Event) override;
    // An open coordinate dialog keeps its place beside the window.
    void resizeEvent(QResizeEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void TabChosen(int Index);
    void RestoreStep(bool Redo);
    // The article a tooltip at the pixel would show, when one may show now.
    std::optional<TArticleTip> TooltipAt(const QPoint& Pixel) const;

    TEngineContext& fContext;
    const TViewFlags& fFlags;
    TEditorSession& fSession;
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
    TUndoHistory fUndo;
    std::unique_ptr<TPlanInteraction> fInteraction;
};

// A change of a plan: the one way it enters the undo history, and everything it implies. Made
// just before the change, it takes the snapshot of the plan and pushes one step labelled with
// the command's German name; while it lives, the commits of the same gesture opened inside it
// push nothing. When the outermost one closes, the plan is modified, the requirement (and with
// it the cut numbers and the printable offer) and the offer grid go, the totals are counted
// again, the toolbar follows and the plan is drawn again; a cancelled change takes its step
// back instead and leaves everything as it was.
class TUndoCommit {
public:
    // What the change touches: the plan's objects (all of the above), or only what an offer
    // takes over into the plan (customer, own positions), which keeps the requirement the
    // offer was made from.
    enum class TKind { Plan, OfferData };

    TUndoCommit(TPlanWindow& Window, const QString& Label, TKind Kind = TKind::Plan);
    ~TUndoCommit();
    TUndoCommit(const TUndoCommit&) = delete;
    TUndoCommit& operator=(const TUndoCommit&) = delete;

    // Nothing changed after all (an area refused, nothing to paste).
    void Cancel() { fCancelled = true; }

private:
    TPlanWindow& fWindow;
    TKind fKind;
    bool fOutermost = false;
    bool fCancelled = false;
};
