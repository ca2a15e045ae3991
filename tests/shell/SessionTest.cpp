// What the program keeps between runs around the plans: modified plans autosaved and offered
// for restore after a crash, and the recently used plan files in "&Datei".

#include "ShellTestSupport.h"

#include "editor/PlanInteraction.h"
#include "shell/Autosave.h"
#include "shell/RecentFiles.h"

#include <QMenu>
#include <QMenuBar>

class SessionTest : public QObject {
    Q_OBJECT
private slots:
    // fShared is the data folder every program in this test starts on, so copies left by one run
    // are found by the next. XDG_STATE_HOME is set before any program starts, so anything resolved
    // from it lands under the temporary folder.
    void initTestCase() {
        QVERIFY(fRoot.isValid());
        fShared = fRoot.path() + QStringLiteral("/shared");
        qputenv("XDG_STATE_HOME", (fRoot.path() + QStringLiteral("/state")).toLocal8Bit());
    }

    // Each block below ends by destroying its program after the autosave was taken away. The next
    // StartProgram on the same folder then still finds the copies and asks the restore question.
    void aCrashedRunsPlansAreOfferedAndRestored() {
        QByteArray saved;
        {
            auto p = StartProgram(fShared);
            TMainWindow& main = p->Window();
            QVERIFY(main.Autosave() != nullptr);
            TPlanWindow* window = main.ActivePlanWindow();
            window->Interaction().StartTool(TPrgMode::prRect);
            window->Interaction().AddRectangle(QSizeF(300, 200), true);
            QVERIFY(window->Plan().Modified);
            // SaveNow writes the copy of the modified plan now, while the autosave still exists.
            main.Autosave()->SaveNow();
            // The crash: the autosave goes without cleaning up, the windows with it.
            std::unique_ptr<TAutosave> crashed = main.TakeAutosave();
            crashed.reset();
            // The window closes with the program at the end of the block; clearing Modified keeps
            // that close from asking a question.
            window->Plan().Modified = false;
        }
        // No answer is scripted, so the restore question gets none.
        auto p = StartProgram(fShared);
        // Not answered ("Abbrechen"): nothing is restored and the copies go.
        QCOMPARE(p->Dialogs.Questions.size(), 1);
        QCOMPARE(p->Dialogs.Questions.front().Text, TAutosave::RestoreQuestion());
        QCOMPARE(p->Window().PlanWindows().size(), size_t(1));
        // Clean runs before this program goes, so the copies checked after the second crash are
        // only those written by that run.
        p->Window().Autosave()->Clean();
        p.reset();

        // Again, and this time "Ja".
        {
            auto q = StartProgram(fShared);
            TPlanWindow* window = q->Window().ActivePlanWindow();
            window->Interaction().StartTool(TPrgMode::prRect);
            window->Interaction().AddRectangle(QSizeF(300, 200), true);
            q->Window().Autosave()->SaveNow();
            q->Window().TakeAutosave().reset();
            window->Plan().Modified = false;
        }
        // MakeProgram and Start are called separately so that "Ja" is queued before start-up asks
        // the restore question.
        auto r = MakeProgram(fShared);
        r->Dialogs.Answers.push_back(TAnswer::Yes);
        r->Program->Start();
        // Waits at most 200 rounds of up to 50 ms each, about ten seconds, for Initialised.
        for (int i = 0; i < 200 && !r->Window().Initialised(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        Settle();
        // The restored plan is told from the empty start window by having shapes; if several have
        // shapes, the last one found is kept.
        TPlanWindow* restored = nullptr;
        for (TPlanWindow* window : r->Window().PlanWindows())
            if (!window->Plan().Shapes().empty()) restored = window;
        QVERIFY(restored != nullptr);
        // A restored plan has not been saved to a file of its own, so it comes back modified;
        // clearing it lets the program close without a question.
        QVERIFY(restored->Plan().Modified);
        QCOMPARE(restored->Plan().Shapes().size(), size_t(1));
        restored->Plan().Modified = false;
    }

    void recentFilesFollowOpenAndSave() {
        auto p = StartProgram(fShared);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        AddRectangle(p->Context(), window->Plan(), 100, 100, 300, 200);
        const QString first = QDir(fRoot.path()).filePath(QStringLiteral("eins.pln"));
        const QString second = QDir(fRoot.path()).filePath(QStringLiteral("zwei.pln"));
        p->Dialogs.SaveNames.push_back(first);
        QVERIFY(main.Commands().Trigger(cmSaveAsClick));
        p->Dialogs.SaveNames.push_back(second);
        QVERIFY(main.Commands().Trigger(cmSaveAsClick));
        // The most recent save stands first: "zwei" was saved after "eins".
        QCOMPARE(main.RecentFiles().Files(), (QStringList{second, first}));
        QMenu* datei = TopMenu(main, QStringLiteral("&Datei"));
        // The menu is never shown here, so aboutToShow is emitted by hand before its entries are
        // read.
        emit datei->aboutToShow();
        QStringList texts;
        for (QAction* action : datei->actions())
            texts << action->text();
        // Entries carry "&n " with their place in the list and the file name without its folder.
        QVERIFY(texts.contains(QStringLiteral("&1 zwei.pln")));
        QVERIFY(texts.contains(QStringLiteral("&2 eins.pln")));
        // The list stands before "&Beenden".
        QVERIFY(texts.indexOf(QStringLiteral("&2 eins.pln")) <
                texts.indexOf(main.Commands().Action(cmQuitClick)->text()));
        // Choosing an entry opens the plan.
        for (QAction* action : datei->actions())
            if (action->text() == QStringLiteral("&2 eins.pln")) action->trigger();
        Settle();
        QCOMPARE(main.ActivePlanWindow()->Plan().FileName, first);
        // Opening an entry moves that file back to the front of the list.
        QCOMPARE(main.RecentFiles().Files().front(), first);
    }

private:
    QTemporaryDir fRoot;
    QString fShared;
};

TARV_QT_TEST_MAIN(SessionTest)
#include "SessionTest.moc"
