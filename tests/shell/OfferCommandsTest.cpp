// The offer, print and help commands of the main window: the offer over one window or all,
// printing the last offer and its cut list through the print preview (checked as PDF text),
// printing refused once a plan changed, the tip window following the drawing tools, the help
// contents and the information box.

#include "ShellTestSupport.h"

#include "editor/Notifications.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanSurface.h"
#include "shell/HelpWindows.h"
#include "shell/OfferDialog.h"

#include <QDir>
#include <QProcess>

namespace {

// pdftotext is run with -layout and writes to standard output ("-"). If it does not finish within
// 30 s, an empty string comes back, and the following contains checks fail with the text shown.
QString PdfText(const QString& File) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), File, QStringLiteral("-")});
    if (!process.waitForFinished(30000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class OfferCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(fRoot.isValid());
        // All tests of this class start their program on the same data folder, so settings written
        // by one test are seen by the next.
        fShared = fRoot.path() + QStringLiteral("/shared");
    }

    void offerOfTheActiveWindowPrintsWithItsCutList() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        AddRectangle(p->Context(), window->Plan(), 100, 100, 400, 300);
        QVERIFY(main.Commands().Trigger(cmNeuVerlegenAllClick));
        // Before the offer is calculated, printing is not offered even though the plan is laid.
        QVERIFY(!main.CommandState().OfferPrintable);
        TModalAnswers modal;
        modal.Expect(TModalAnswers::Of<TDlgErgebnis>(), TModalAnswers::Keys({Qt::Key_Escape}));
        // Even when the offer dialog is closed with Escape, the offer remains in LastOffer and
        // printing becomes possible.
        QVERIFY(main.Commands().Trigger(cmBerechnenClick));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QVERIFY2(p->Dialogs.Errors.isEmpty(), qPrintable(p->Dialogs.Errors.join(u'\n')));
        QVERIFY(p->Dialogs.Questions.isEmpty()); // one window: no question
        QVERIFY(!p->Context().LastOffer.Rows.empty());
        QVERIFY(main.CommandState().OfferPrintable);
        // The boards cut from one stock board carry its number on the plan.
        const std::vector<TCutLabel> labels = window->Surface()->CutLabels();
        QVERIFY(!labels.empty());
        // Each cut label refers to the plan's only shape, the rectangle added above.
        for (const TCutLabel& label : labels)
            QCOMPARE(label.Area, window->Plan().Shapes().front().get());

        const QString offerPdf = fRoot.filePath(QStringLiteral("angebot.pdf"));
        // The preview writes its pages to PreviewFile. Previews records each preview's title.
        p->Dialogs.PreviewFile = offerPdf;
        QVERIFY(main.Commands().Trigger(cmPrintAngebotClick));
        QCOMPARE(p->Dialogs.Previews.last(), QStringLiteral("TARV Angebot"));
        const QString offer = PdfText(offerPdf);
        QVERIFY2(offer.contains(QStringLiteral("Summe")), qPrintable(offer.left(400)));
        QVERIFY(offer.contains(QStringLiteral("Bezeichnung")));

        const QString cutPdf = fRoot.filePath(QStringLiteral("schnitt.pdf"));
        p->Dialogs.PreviewFile = cutPdf;
        QVERIFY(main.Commands().Trigger(cmPrintSchnittListeClick));
        QCOMPARE(p->Dialogs.Previews.last(), QStringLiteral("TARV Schnittliste"));
        // The cut list carries the window caption.
        QVERIFY(PdfText(cutPdf).contains(window->Caption()));

        // A change of the plan: the requirement no longer matches, nothing is printed again.
        window->Selection().Shapes = {window->Plan().Shapes().front().get()};
        // Deleting the only shape makes the stored offer no longer match the plan. Printing is
        // refused and the cut labels are cleared.
        window->DeleteSelection();
        QVERIFY(!main.CommandState().OfferPrintable);
        QVERIFY(!main.Commands().Trigger(cmPrintAngebotClick));
        QVERIFY(window->Surface()->CutLabels().empty());
        for (TPlanWindow* w : main.PlanWindows())
            w->Plan().Modified = false;
    }

    void severalWindowsAskActiveOrAll() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        AddRectangle(p->Context(), main.ActivePlanWindow()->Plan(), 100, 100, 400, 300);
        TPlanWindow* second = main.NewWindow();
        Settle();
        AddRectangle(p->Context(), second->Plan(), 100, 100, 200, 200);
        for (TPlanWindow* w : main.PlanWindows()) {
            main.Commands().Trigger(cmNeuVerlegenAllClick);
            Q_UNUSED(w);
        }
        // The queued answer Cancel ends the command after the question, so no offer rows are
        // calculated.
        p->Dialogs.Answers.push_back(TAnswer::Cancel);
        QVERIFY(main.Commands().Trigger(cmBerechnenClick));
        QCOMPARE(p->Dialogs.Questions.size(), 1);
        QCOMPARE(
            p->Dialogs.Questions.front().Text,
            QStringLiteral(
                "Wollen Sie das Angebot nur für das aktive Fenster\roder für Alles erstellen ?"));
        QCOMPARE(p->Dialogs.Questions.front().Buttons,
                 TAnswers(TAnswer::Yes | TAnswer::Cancel | TAnswer::All));
        QVERIFY(p->Context().LastOffer.Rows.empty());
        // With All queued, the offer covers both windows, as the caption "für 2 Verlegepläne"
        // shows. The offer dialog is still a real modal window.
        p->Dialogs.Answers.push_back(TAnswer::All);
        TModalAnswers modal;
        modal.Expect(TModalAnswers::Of<TDlgErgebnis>(), TModalAnswers::Keys({Qt::Key_Escape}));
        QVERIFY(main.Commands().Trigger(cmBerechnenClick));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QCOMPARE(p->Context().LastOffer.Caption, QStringLiteral("Angebot für 2 Verlegepläne."));
        for (TPlanWindow* w : main.PlanWindows())
            w->Plan().Modified = false;
    }

    void tipsFollowTheToolsAndHelpOpens() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        // Update fills the command state, including HelpFileExists, before the state is read.
        main.Commands().Update(main.CommandState());
        QVERIFY(main.CommandState().HelpFileExists);
        // The setting may carry over from an earlier test on the shared folder, so the tip window
        // is switched on only when it is off.
        if (!p->Context().Settings.General().ShowTipFenster)
            QVERIFY(main.Commands().Trigger(cmAnsichtTipFensterClick));
        QVERIFY(p->Context().Settings.General().ShowTipFenster);
        window->Interaction().StartTool(TPrgMode::prRect);
        Settle();
        // Each tool start moves the tip window to its own topic, as checked: rectangle 504,
        // polygon 503, and back to 501 when the mode is cancelled.
        QCOMPARE(main.Tips().CurrentTopic(), 504);
        window->Interaction().StartTool(TPrgMode::prPoly);
        Settle();
        QCOMPARE(main.Tips().CurrentTopic(), 503);
        window->Interaction().CancelMode();
        Settle();
        QCOMPARE(main.Tips().CurrentTopic(), 501);
        // Switched off, the tips stay hidden and the setting says so.
        QVERIFY(main.Commands().Trigger(cmAnsichtTipFensterClick));
        QVERIFY(!p->Context().Settings.General().ShowTipFenster);
        QVERIFY(!main.Tips().isVisible());
        QVERIFY(main.Commands().Trigger(cmHelpContentClick));
    }

private:
    QTemporaryDir fRoot;
    QString fShared;
};

TARV_QT_TEST_MAIN(OfferCommandsTest)
#include "OfferCommandsTest.moc"
