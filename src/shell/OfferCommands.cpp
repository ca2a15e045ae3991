// The offer commands of the main window: "An&gebot erstellen" over the active window or all of
// them, with the optimisation's progress and Escape in the status bar, and printing the last
// offer and its cut list again through the print preview.

#include "editor/PlanWindow.h"
#include "model/PlanDocument.h"
#include "offer/CutListPrint.h"
#include "offer/EngineContext.h"
#include "offer/OfferBuild.h"
#include "offer/OfferPrint.h"
#include "platform/Branding.h"
#include "shell/HelpWindows.h"
#include "shell/MainWindow.h"
#include "shell/OfferDialog.h"
#include "shell/StatusPanels.h"
#include "shell/WaitCursor.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>

namespace {

// While the offer is built the program takes no input but Escape, which stops the running
// optimisation; the status texts are painted as they come.
class TBuildInput : public QObject {
public:
    // Installing the filter on qApp shows it every event of every object before delivery, and the
    // destructor removes it again, so input is held back exactly as long as the object lives.
    // Copying is refused so that each install is paired with one removal.
    TBuildInput() { qApp->installEventFilter(this); }
    ~TBuildInput() override { qApp->removeEventFilter(this); }
    TBuildInput(const TBuildInput&) = delete;
    TBuildInput& operator=(const TBuildInput&) = delete;

    // processEvents lets queued key presses reach the filter and pending repaints run. The flag is
    // cleared after it is read, so one Escape press is reported to the optimisation once.
    bool TakeEscape() {
        QCoreApplication::processEvents();
        const bool pressed = fEscape;
        fEscape = false;
        return pressed;
    }

protected:
    // Returning true swallows the event. Escape is swallowed too, after setting the flag. Every
    // event type not listed, such as paint and timer events, passes on unchanged, which keeps the
    // status bar painting during the build.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        switch (Event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) fEscape = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return QObject::eventFilter(Watched, Event);
        }
    }

private:
    bool fEscape = false;
};

} // namespace

// Returns false when there is no active plan window, when the question is cancelled, or when the
// build fails. It returns true only after the offer dialog has been shown. With a single window no
// question is asked and the answer stays Yes.
bool TMainWindow::OfferCommand() {
    TPlanWindow* active = ActivePlanWindow();
    if (!active) return false;
    if (fTips) fTips->HideTips();
    const std::vector<TPlanWindow*> windows = PlanWindows();
    TAnswer answer = TAnswer::Yes;
    if (windows.size() >= 2)
        answer = fDialogs.Ask(QStringLiteral("Wollen Sie das Angebot nur für das aktive "
                                             "Fenster\roder für Alles erstellen ?"),
                              TAnswer::Yes | TAnswer::Cancel | TAnswer::All);
    // Cancel ends here, before the requirement is cleared or any window is touched.
    if (answer != TAnswer::Yes && answer != TAnswer::All) return false;
    // The requirement is cleared before the build fills fContext.Bedarf, and again below if the
    // build fails.
    fContext.ClearRequirement();
    // Sources are numbered from 1 in the order of PlanWindows. For example, All over three windows
    // gives 1, 2 and 3, while Yes gives the active window alone the number 1.
    std::vector<TOfferSource> sources;
    for (TPlanWindow* window : windows)
        if (answer == TAnswer::All || window == active)
            sources.push_back({int(sources.size()) + 1, window->Caption(), &window->Plan()});

    TOfferOptions options = OfferOptionsFromSettings(fContext.Settings);
    // repaint paints the hint panel at once. Otherwise each status text would wait until the next
    // processEvents in TakeEscape.
    options.Optimize.Control.Status = [this](const QString& Text) {
        ShowStatus(0, Text);
        fStatus->HintPanel().repaint();
    };
    ShowStatus(0, QStringLiteral("Optimieren..."));
    fStatus->HintPanel().repaint();
    TOffer offer;
    TOfferBuildResult result;
    {
        // Input is held back only while the offer is built: the notes and the offer dialog
        // that follow are modal windows the user must be able to answer.
        TBuildInput input;
        // The lambda holds a reference to input, so it is reset to nullptr before input leaves the
        // block and removes its filter.
        options.Optimize.Control.TakeEscape = [&input] { return input.TakeEscape(); };
        TWaitCursor wait;
        result = CollectAndBuildOffer(fContext.Catalogue, sources, options, offer, fContext.Bedarf);
        options.Optimize.Control.TakeEscape = nullptr;
    }
    // A single blank overwrites the last optimisation text in the status panel.
    ShowStatus(0, QStringLiteral(" "));
    // Every plan window is told its plan changed, including windows that were not part of the
    // offer.
    for (TPlanWindow* window : windows)
        window->PlanChanged();
    PostRefresh();
    // On failure the previous LastOffer and its notes stay as they were, so the print commands
    // keep printing the earlier offer.
    if (!result.Ok) {
        fContext.ClearRequirement();
        fDialogs.ShowError(result.Error);
        return false;
    }
    // Each message gets its own box. All notes then appear in one warning, joined with carriage
    // returns.
    for (const QString& message : result.Messages)
        fDialogs.ShowInfo(message);
    if (!result.Notes.isEmpty())
        fDialogs.ShowWarning(QStringLiteral("Hinweis zum folgenden Angebot:"),
                             result.Notes.join(u'\r'));
    // The finished offer moves into the context, where the print commands and ShowOffer read it.
    fContext.LastOffer = std::move(offer);
    fContext.LastOfferNotes = result.Notes;
    ShowOffer(sources);
    return true;
}

// Before the dialog opens, each plan that feeds the offer gets an undo commit and has its Modified
// flag cleared. Afterwards, the flag tells whether the dialog itself changed that plan.
void TMainWindow::ShowOffer(const std::vector<TOfferSource>& Sources) {
    // What the dialog takes over into a plan (customer, own positions) is one undo step of
    // that plan; a plan it leaves alone gets none.
    struct TTaken {
        std::unique_ptr<TUndoCommit> Commit;
        TPlanDocument* Plan;
        bool WasModified;
    };
    std::vector<TTaken> taken;
    for (TPlanWindow* window : PlanWindows())
        for (const TOfferSource& source : Sources)
            if (source.Plan == &window->Plan()) {
                taken.push_back(
                    {std::make_unique<TUndoCommit>(*window, QStringLiteral("Angebot übernehmen"),
                                                   TUndoCommit::TKind::OfferData),
                     source.Plan, source.Plan->Modified});
                source.Plan->Modified = false;
            }
    ShowOfferDialog(fContext, fDialogs, Sources, fContext.LastOffer, this);
    for (TTaken& t : taken) {
        // A plan the dialog did not change has its commit cancelled. The old flag is then ORed
        // back in. For example, a plan that was modified before and left alone ends with no undo
        // step but still reads Modified.
        if (!t.Plan->Modified) t.Commit->Cancel();
        t.Plan->Modified = t.Plan->Modified || t.WasModified;
        // Resetting the pointer ends the commit while the flag is already settled.
        t.Commit.reset();
    }
    for (TPlanWindow* window : PlanWindows())
        window->PlanChanged();
    PostRefresh();
}

// Returns false when there is no offer to print. A print is counted only when the preview reports
// that it printed.
bool TMainWindow::PrintLastOffer() {
    if (!fContext.CanPrintLastOffer()) return false;
    const TPrintSheet sheet = PrintSheetOf(fContext.Settings, bnOfferCredit);
    // The date is taken once, so every page drawn by the preview shows the same day.
    const QDate today = QDate::currentDate();
    const bool printed = fDialogs.PrintPreview(
        QStringLiteral("TARV Angebot"), [&](QPagedPaintDevice& Device, QString* Error) {
            return PrintOffer(Device, fContext.LastOffer, fContext.LastOfferNotes, sheet, today,
                              Error);
        });
    if (printed) CountOfferPrint(fContext.Settings.Store());
    return printed;
}

bool TMainWindow::PrintLastCutList() {
    if (!fContext.CanPrintLastOffer()) return false;
    // A copy is made so that setting the caption leaves the stored offer as it was. The caption is
    // cut to 80 characters.
    TOffer offer = fContext.LastOffer;
    // The active window's caption is the cut list's title.
    if (TPlanWindow* window = ActivePlanWindow()) offer.Caption = window->Caption().left(80);
    const TPrintSheet sheet = PrintSheetOf(fContext.Settings, bnCutListCredit);
    const QDate today = QDate::currentDate();
    return fDialogs.PrintPreview(QStringLiteral("TARV Schnittliste"),
                                 [&](QPagedPaintDevice& Device, QString* Error) {
                                     return PrintCutList(Device, offer, sheet, today, Error);
                                 });
}

// Both print commands share one predicate, so they are enabled only when the state is ready and an
// offer is printable.
void TMainWindow::RegisterOfferCommands() {
    fCommands->Add(
        {.Id = cmBerechnenClick,
         .Text = QStringLiteral("An&gebot erstellen"),
         .Shortcut = QKeySequence(Qt::CTRL | Qt::Key_G),
         .Hint = QStringLiteral("Berechnen der benötigten Menge und Erstellen des Angebots."),
         .Enabled = [](const TCommandState& s) { return s.Ready(); },
         .Run = [this] { OfferCommand(); }});
    const auto printable = [](const TCommandState& s) { return s.Ready() && s.OfferPrintable; };
    fCommands->Add({.Id = cmPrintAngebotClick,
                    .Text = QStringLiteral("&Angebot drucken"),
                    .Enabled = printable,
                    .Run = [this] { PrintLastOffer(); }});
    fCommands->Add({.Id = cmPrintSchnittListeClick,
                    .Text = QStringLiteral("&Schnittliste drucken"),
                    .Enabled = printable,
                    .Run = [this] { PrintLastCutList(); }});
}
