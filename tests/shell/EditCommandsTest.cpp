// The edit and tool commands of the main window: undo and redo with their labels, the rules
// that enable copy, paste and delete, the keys while a text box is edited, one tool at a time
// over several plan windows, and the close query after an undo.

#include "ShellTestSupport.h"

#include "editor/CoordinateDialogs.h"
#include "editor/Notifications.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanSurface.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

QString MenuText(TMainWindow& Window, TCommandId Id) {
    // Emitting aboutToShow refreshes the Bearbeiten menu, as opening it would; cutting at the tab
    // drops the key text.
    emit TopMenu(Window, QStringLiteral("&Bearbeiten"))->aboutToShow();
    return Window.Commands().Action(Id)->text().section(u'\t', 0, 0);
}

} // namespace

class EditCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(fRoot.isValid());
        // All tests start the program with this one folder.
        fShared = fRoot.path() + QStringLiteral("/shared");
    }

    void undoAndRedoCarryTheNameOfTheStep() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        QVERIFY(window);
        QCOMPARE(MenuText(main, cmUndoClick), QStringLiteral("Rückgängig"));
        // With an empty history, undo shows its plain label and is disabled.
        QVERIFY(!Enabled(main, cmUndoClick));
        QVERIFY(main.Commands().Trigger(cmRectClick));
        QCOMPARE(main.Session().Mode, TPrgMode::prRect);
        // While a tool runs the other commands wait.
        QVERIFY(!main.Commands().Trigger(cmSaveClick));
        window->Interaction().AddRectangle(QSizeF(300, 200), true);
        // After the rectangle is added and pending events are handled, the tool has ended and the
        // mode is back to Nothing.
        Settle();
        QCOMPARE(main.Session().Mode, TPrgMode::Nothing);
        QCOMPARE(window->Plan().Shapes().size(), size_t(1));
        QCOMPARE(MenuText(main, cmUndoClick), QStringLiteral("Rückgängig: Fläche zeichnen"));
        QVERIFY(main.Commands().Trigger(cmUndoClick));
        QVERIFY(window->Plan().Shapes().empty());
        QCOMPARE(MenuText(main, cmRedoClick), QStringLiteral("Wiederherstellen: Fläche zeichnen"));
        QVERIFY(main.Commands().Trigger(cmRedoClick));
        QCOMPARE(window->Plan().Shapes().size(), size_t(1));
        // Besides its standard key, undo answers to Alt+Backspace and redo to Alt+Shift+Backspace.
        QCOMPARE(main.Commands().CommandOfKey(QKeySequence(Qt::ALT | Qt::Key_Backspace)),
                 cmUndoClick);
        QCOMPARE(
            main.Commands().CommandOfKey(QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace)),
            cmRedoClick);
        // Marked unmodified so closing the program has nothing to ask about; the other tests end
        // the same way.
        window->Plan().Modified = false;
    }

    void copyPasteAndDeleteFollowTheSelection() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        TShape& area = AddRectangle(p->Context(), window->Plan(), 100, 100, 300, 200);
        window->Selection().Clear();
        // The enabling rules are applied only on an update, so one is forced after the selection
        // is cleared.
        main.Commands().Update(main.CommandState());
        QVERIFY(!Enabled(main, cmCopyClick));
        // With nothing selected, copy and delete are off; select all stays available.
        QVERIFY(!Enabled(main, cmPasteClick));
        QVERIFY(!Enabled(main, cmDelClick));
        QVERIFY(Enabled(main, cmSelectAllClick));
        QVERIFY(main.Commands().Trigger(cmSelectAllClick));
        QCOMPARE(window->Selection().Shapes, std::vector<TShape*>{&area});
        QVERIFY(main.Commands().Trigger(cmCopyClick));
        QVERIFY(!main.Session().CopyBuffer.isEmpty());
        QVERIFY(main.Commands().Trigger(cmPasteClick));
        QCOMPARE(window->Plan().Shapes().size(), size_t(2));
        // The copy buffer is the program's: a new window pastes it too.
        TPlanWindow* second = main.NewWindow();
        Settle();
        QCOMPARE(main.ActivePlanWindow(), second);
        QVERIFY(main.Commands().Trigger(cmPasteClick));
        QCOMPARE(second->Plan().Shapes().size(), size_t(1));
        // The pasted area keeps its laying direction and is laid again: Del takes the laying,
        // the battens, then the area.
        int presses = 0;
        // At most five presses, so a delete that removes nothing cannot loop forever.
        while (!second->Plan().Shapes().empty() && presses < 5) {
            second->Selection().Shapes = {second->Plan().Shapes().front().get()};
            QVERIFY(main.Commands().Trigger(cmDelClick));
            ++presses;
        }
        QVERIFY(second->Plan().Shapes().empty());
        QVERIFY(presses > 1 && presses <= 3);
        for (TPlanWindow* w : main.PlanWindows())
            w->Plan().Modified = false;
    }

    void editingATextKeepsItsKeys() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        AddRectangle(p->Context(), window->Plan(), 100, 100, 300, 200);
        auto text = std::make_unique<TGraphText>();
        text->SetBox(500, 100, 700, 160);
        TGraphicObject* box = text.get();
        window->Plan().TextList.push_back(std::move(text));
        window->Selection().Texts = {box};
        // The context menu offers the text's properties while a text is selected.
        QCOMPARE(main.PlanContextMenuIds(), QList<TCommandId>{cmTextEigenschaftenClick});
        window->Interaction().TextEditBegin(box);
        Settle();
        QVERIFY(main.CommandState().TextEditing);
        // While the text is edited, the rectangle and undo buttons are off, and Del and undo do
        // not run, so the text box is not deleted.
        QVERIFY(!main.Commands().ToolAction(cmRectClick)->isEnabled());
        QVERIFY(!main.Commands().ToolAction(cmUndoClick)->isEnabled());
        QVERIFY(!main.Commands().Trigger(cmDelClick));
        QVERIFY(!main.Commands().Trigger(cmUndoClick));
        QCOMPARE(window->Plan().TextList.size(), size_t(1));
        window->Interaction().TextEditor()->setPlainText(QStringLiteral("Treppe"));
        window->Interaction().TextEditEnd();
        Settle();
        QVERIFY(!main.CommandState().TextEditing);
        QCOMPARE(static_cast<TGraphText*>(box)->Text, QStringLiteral("Treppe"));
        // Ending the edit stores the new text and records it as one undo step named "Text ändern".
        QCOMPARE(window->UndoHistory().UndoLabel(), QStringLiteral("Text ändern"));
        window->Plan().Modified = false;
    }

    void oneToolAtATimeOverAllWindows() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        TPlanWindow* first = main.ActivePlanWindow();
        QVERIFY(main.Commands().Trigger(cmPolyClick));
        // The polygon tool opens a start point dialog in the active window.
        QVERIFY(first->Interaction().CoordinateDialog() != nullptr);
        QCOMPARE(first->Interaction().CoordinateDialog()->Kind(),
                 TCoordinateDialogKind::StartPoint);
        // The start point dialog starts the area at the plan origin plus its values.
        first->Interaction().StartFromDialog(QPointF(50, 50));
        QCOMPARE(first->Interaction().DrawingTool().Start(), std::optional<QPointF>({50, 50}));
        QCOMPARE(first->Interaction().CoordinateDialog()->Kind(), TCoordinateDialogKind::Segment);
        // A segment of length 1000 at angle 90 moves the next start from (50, 50) to (50, 150).
        first->Interaction().AddSegment(90, 1000);
        QCOMPARE(first->Interaction().DrawingTool().Start(), std::optional<QPointF>({50, 150}));
        // ESC in the dialog cancels the tool of its window.
        emit first->Interaction().CoordinateDialog()->CancelRequested();
        QCOMPARE(main.Session().Mode, TPrgMode::Nothing);
        QVERIFY(first->Interaction().DrawingTool().Area() == nullptr);

        QVERIFY(main.Commands().Trigger(cmRectClick));
        TPlanWindow* second = main.NewWindow();
        Settle();
        QCOMPARE(main.ActivePlanWindow(), second);
        // Starting a tool in the second window ends the rectangle tool: the first window's dialog
        // closes, and the mode follows the second window.
        second->Interaction().StartTool(TPrgMode::prPoly);
        Settle();
        QVERIFY(first->Interaction().CoordinateDialog() == nullptr);
        QCOMPARE(main.Session().Mode, TPrgMode::prPoly);
        QVERIFY(second->Interaction().CoordinateDialog() != nullptr);
        // Closing the window with the tool ends it.
        main.CloseActiveWindow();
        FlushDeletes();
        QCOMPARE(main.Session().Mode, TPrgMode::Nothing);
    }

    void undoAfterSaveMakesClosingAsk() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        window->Interaction().StartTool(TPrgMode::prRect);
        window->Interaction().AddRectangle(QSizeF(300, 200), true);
        const QString file = QDir(fRoot.path()).filePath(QStringLiteral("undo.pln"));
        // The queued name answers the save-as dialog, so the plan is saved to undo.pln.
        p->Dialogs.SaveNames.push_back(file);
        QVERIFY(main.Commands().Trigger(cmSaveAsClick));
        QVERIFY(!window->Plan().Modified);
        // Undo after the save marks the plan as changed again but keeps its file name.
        QVERIFY(main.Commands().Trigger(cmUndoClick));
        QVERIFY(window->Plan().Modified);
        QCOMPARE(window->Plan().FileName, file);
        // "No" answers the close query, so the window closes without saving; exactly one question
        // is asked.
        p->Dialogs.Answers.push_back(TAnswer::No);
        const int asked = p->Dialogs.Questions.size();
        main.CloseActiveWindow();
        FlushDeletes();
        QCOMPARE(p->Dialogs.Questions.size(), asked + 1);
    }

private:
    QTemporaryDir fRoot;
    QString fShared;
};

TARV_QT_TEST_MAIN(EditCommandsTest)
#include "EditCommandsTest.moc"
