// Opening, saving and closing plans, with every question answered by script: a modified plan
// is asked for, "Abbrechen" keeps it and stops closing all, "&Neu" and quitting; a failed save
// keeps the plan's name and state; a plan that cannot be read opens no window.

#include "ShellTestSupport.h"

#include "model/GraphText.h"
#include "model/PlanFile.h"
#include "substructure/UKPrev.h"

#include <QMdiSubWindow>

namespace {

QStringList Captions(const TMainWindow& Main) {
    QStringList captions;
    for (const TPlanWindow* window : Main.PlanWindows())
        captions << window->Caption();
    return captions;
}

const TAnswer Ja = TAnswer::Yes;
const TAnswer Nein = TAnswer::No;
const TAnswer Abbrechen = TAnswer::Cancel;

} // namespace

class PlanFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void modifiedPlanIsAskedFor_data();
    void modifiedPlanIsAskedFor();
    void cancelStopsClosingAll();
    void cancelStopsNew();
    void refusalIsForgottenByTheNextCloseAll();
    void yesSavesUnderANewName();
    void failedSaveKeepsNameAndState();
    void failedSaveAsKeepsNoName();
    void failedSaveKeepsTheWindowOpen();
    void openReplacesOnlyUntouchedWindows();
    void cutShortPlanOpensNoWindow();
    void commandLinePlanOpensAfterFinalInit();
    void quittingAsksEveryPlanBeforeUKPrev();

private:
    TMainWindow& Main() const { return fProgram->Window(); }
    TScriptedDialogs& Dialogs() const { return fProgram->Dialogs; }
    TPlanWindow& Active() const { return *Main().ActivePlanWindow(); }
    QString Path(const QString& Name) const { return fRoot.path() + u'/' + Name; }

    QTemporaryDir fRoot;
    QString fData;
    std::unique_ptr<TStartedProgram> fProgram;
};

void PlanFilesTest::initTestCase() {
    QVERIFY(fRoot.isValid());
    fData = Path(QStringLiteral("data"));
}

void PlanFilesTest::init() {
    fProgram = StartProgram(fData);
    QVERIFY(Main().Initialised());
}

void PlanFilesTest::cleanup() {
    // Whatever a test left open closes without questions.
    for (TPlanWindow* window : Main().PlanWindows())
        window->Plan().Modified = false;
    fProgram.reset();
}

void PlanFilesTest::modifiedPlanIsAskedFor_data() {
    QTest::addColumn<bool>("areas");
    QTest::addColumn<bool>("texts");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("asked");
    // Text boxes, modules and the comment are work as well: any modified plan is asked for.
    QTest::newRow("modified area") << true << false << true << true;
    QTest::newRow("modified text box only") << false << true << true << true;
    QTest::newRow("modified, nothing in it") << false << false << true << true;
    QTest::newRow("unmodified area") << true << false << false << false;
}

void PlanFilesTest::modifiedPlanIsAskedFor() {
    QFETCH(bool, areas);
    QFETCH(bool, texts);
    TPlanWindow& window = Active();
    if (areas) AddRectangle(fProgram->Context(), window.Plan(), 0, 0, 200, 100);
    if (texts) Modify(window);
    QFETCH(bool, modified);
    window.Plan().Modified = modified;
    Dialogs().Answers = {Abbrechen};
    QVERIFY(Main().Commands().Trigger(cmCloseWindowClick));
    FlushDeletes();
    QFETCH(bool, asked);
    QCOMPARE(Dialogs().Questions.size(), asked ? 1 : 0);
    QCOMPARE(Main().PlanWindows().size(), std::size_t(asked ? 1 : 0));
    if (asked) {
        QCOMPARE(Dialogs().Questions.front().Text,
                 QStringLiteral("Wollen Sie die Änderungen in \"Plan 1\" speichern ?."));
        QCOMPARE(Dialogs().Questions.front().Buttons, TAnswer::Yes | TAnswer::No | TAnswer::Cancel);
        QVERIFY(Main().CloseRefused());
    }
}

// Windows close from the last to the first; "Abbrechen" keeps that one and every one before.
void PlanFilesTest::cancelStopsClosingAll() {
    Modify(Active());
    Main().NewWindow();
    Main().NewWindow();
    Modify(Active());
    Dialogs().Answers = {Nein, Abbrechen};
    QVERIFY(Main().Commands().Trigger(cmCloseAllWindowsClick));
    FlushDeletes();
    // "Plan 3" closed without saving, "Plan 2" was not modified, "Plan 1" said "Abbrechen".
    QCOMPARE(Dialogs().Questions.size(), 2);
    QVERIFY(Dialogs().Questions[0].Text.contains(QStringLiteral("\"Plan 3\"")));
    QVERIFY(Dialogs().Questions[1].Text.contains(QStringLiteral("\"Plan 1\"")));
    QCOMPARE(Captions(Main()), QStringList{"Plan 1"});
}

void PlanFilesTest::cancelStopsNew() {
    Main().NewWindow();
    Modify(Active());
    Dialogs().Answers = {Abbrechen};
    QVERIFY(Main().Commands().Trigger(cmNewClick));
    FlushDeletes();
    QCOMPARE(Captions(Main()), (QStringList{"Plan 1", "Plan 2"}));
    QCOMPARE(Main().DokumentCount(), 2);
}

// After one "Abbrechen" the next close-all, "&Neu" and quit work again.
void PlanFilesTest::refusalIsForgottenByTheNextCloseAll() {
    Modify(Active());
    Dialogs().Answers = {Abbrechen, Nein};
    QVERIFY(Main().Commands().Trigger(cmCloseAllWindowsClick));
    QVERIFY(Main().CloseRefused());
    QVERIFY(Main().Commands().Trigger(cmNewClick));
    FlushDeletes();
    QCOMPARE(Captions(Main()), QStringList{"Plan 1"});
    QVERIFY(!Main().CloseRefused());
    QVERIFY(!Active().Plan().Modified);
    QCOMPARE(Dialogs().Questions.size(), 2);
}

void PlanFilesTest::yesSavesUnderANewName() {
    const QString folder = Path(QStringLiteral("plans"));
    QVERIFY(QDir().mkpath(folder));
    TPlanWindow& window = Active();
    AddRectangle(fProgram->Context(), window.Plan(), 0, 0, 300, 200);
    Modify(window);
    Dialogs().Answers = {Ja};
    Dialogs().SaveNames = {folder + QStringLiteral("/terrasse")};
    Main().CloseActiveWindow();
    FlushDeletes();
    // Saved under the name with ".pln", and the window closed.
    QVERIFY(Main().PlanWindows().empty());
    QCOMPARE(Dialogs().SaveRequests.size(), 1);
    const TFileDialogRequest& request = Dialogs().SaveRequests.front();
    QCOMPARE(request.Title, QStringLiteral("Verlegeplanung speichern"));
    QVERIFY(request.Filter.startsWith(QStringLiteral("Verlegepläne (*.pln")));
    QVERIFY(request.FileName.isEmpty());
    const QString saved = folder + QStringLiteral("/terrasse.pln");
    QVERIFY(QFileInfo::exists(saved));
    // The next dialog starts in that folder.
    QCOMPARE(fProgram->Window().Files().SavePath(), folder);

    // Opened again: the content is there, captioned with the file name.
    TPlanWindow* opened = Main().Files().Open(saved);
    QVERIFY(opened);
    QCOMPARE(opened->Caption(), QStringLiteral("terrasse.pln"));
    QCOMPARE(opened->Plan().Shapes().size(), std::size_t(1));
    QCOMPARE(opened->Plan().TextList.size(), std::size_t(1));
    QVERIFY(!opened->Plan().Modified);
    // "&Speichern" of a named plan writes it without a dialog.
    opened->Plan().Modified = true;
    QVERIFY(Main().Commands().Trigger(cmSaveClick));
    QVERIFY(!opened->Plan().Modified);
    QCOMPARE(Dialogs().SaveRequests.size(), 1);
    QVERIFY(Dialogs().Unexpected.isEmpty());
}

// A failed save leaves the plan as it was: its file name, caption and modified state.
void PlanFilesTest::failedSaveKeepsNameAndState() {
    const QString good = Path(QStringLiteral("gut.pln"));
    TPlanWindow& window = Active();
    AddRectangle(fProgram->Context(), window.Plan(), 0, 0, 300, 200);
    QVERIFY(SavePlanFile(window.Plan(), good));
    window.SetCaption(QStringLiteral("gut.pln"));
    Modify(window);

    const QString savePath = Main().Files().SavePath();
    const QString bad = Path(QStringLiteral("fehlt/Ordner/Plan.pln"));
    Dialogs().SaveNames = {bad};
    QVERIFY(Main().Commands().Trigger(cmSaveAsClick));
    QCOMPARE(Dialogs().Errors.size(), 1);
    QVERIFY(Dialogs().Errors.front().startsWith(PlanSaveErrorText(bad) + u'\n'));
    // The message names the file as it is, not in upper case.
    QVERIFY(Dialogs().Errors.front().contains(QStringLiteral("fehlt/Ordner/Plan.pln")));
    QCOMPARE(window.Plan().FileName, good);
    QCOMPARE(window.Caption(), QStringLiteral("gut.pln"));
    QVERIFY(window.Plan().Modified);
    QCOMPARE(Main().Files().SavePath(), savePath);
}

void PlanFilesTest::failedSaveAsKeepsNoName() {
    TPlanWindow& window = Active();
    AddRectangle(fProgram->Context(), window.Plan(), 0, 0, 300, 200);
    window.Plan().Modified = true;
    Dialogs().SaveNames = {Path(QStringLiteral("fehlt/Plan"))};
    QVERIFY(Main().Commands().Trigger(cmSaveClick));
    QCOMPARE(Dialogs().Errors.size(), 1);
    QVERIFY(window.Plan().FileName.isEmpty());
    QCOMPARE(window.Caption(), QStringLiteral("Plan 1"));
    // The next save asks for a name again.
    Dialogs().SaveNames = {QString()};
    QVERIFY(Main().Commands().Trigger(cmSaveClick));
    QCOMPARE(Dialogs().SaveRequests.size(), 2);
}

// "Ja" whose save fails (or is cancelled) keeps the window and stops "&Neu".
void PlanFilesTest::failedSaveKeepsTheWindowOpen() {
    Modify(Active());
    Dialogs().Answers = {Ja};
    Dialogs().SaveNames = {QString()};
    QVERIFY(Main().Commands().Trigger(cmNewClick));
    FlushDeletes();
    QCOMPARE(Captions(Main()), QStringList{"Plan 1"});
    QVERIFY(Active().Plan().Modified);
    QVERIFY(Main().CloseRefused());
    QCOMPARE(Main().DokumentCount(), 1);
}

// Open closes only windows nobody has touched: no content, not modified, never saved.
void PlanFilesTest::openReplacesOnlyUntouchedWindows() {
    const QString plan = QStringLiteral(TARV_TEST_PLANS "/version2.pln");
    Dialogs().OpenNames = {plan};
    QVERIFY(Main().Commands().Trigger(cmOpenClick));
    FlushDeletes();
    QCOMPARE(Captions(Main()), QStringList{"version2.pln"});
    QCOMPARE(Dialogs().OpenRequests.front().Title, QStringLiteral("Verlegeplanung öffnen"));
    QCOMPARE(Main().DokumentCount(), 2);
    QCOMPARE(Active().Plan().FileName, plan);
    QCOMPARE(Main().Files().SavePath(), QStringLiteral(TARV_TEST_PLANS));

    // A window with a text box stays, although it holds no area; so does a saved one.
    Main().NewWindow();
    Modify(Active());
    Active().Plan().Modified = false;
    QVERIFY(Main().Files().Open(plan));
    FlushDeletes();
    QCOMPARE(Captions(Main()), (QStringList{"version2.pln", "Plan 3", "version2.pln"}));
    QVERIFY(Dialogs().Questions.isEmpty());
}

void PlanFilesTest::cutShortPlanOpensNoWindow() {
    const QString plan = QStringLiteral(TARV_TEST_PLANS "/cut-short.pln");
    Dialogs().OpenNames = {plan};
    QVERIFY(Main().Commands().Trigger(cmOpenClick));
    FlushDeletes();
    QCOMPARE(Dialogs().Errors.size(), 1);
    QVERIFY(Dialogs().Errors.front().startsWith(PlanLoadErrorText(plan) + u'\n'));
    QVERIFY(Dialogs().Errors.front().contains(QStringLiteral("cut-short.pln")));
    // No new window, and the empty one stays: nothing replaced it.
    QCOMPARE(Captions(Main()), QStringList{"Plan 1"});
    QCOMPARE(Main().DokumentCount(), 1);
}

void PlanFilesTest::commandLinePlanOpensAfterFinalInit() {
    fProgram.reset();
    fProgram = StartProgram(fData, QStringLiteral(TARV_TEST_PLANS "/version2.pln"));
    Settle();
    FlushDeletes();
    QCOMPARE(Captions(Main()), QStringList{"version2.pln"});
    QVERIFY(!Main().PlanWindows().front()->Plan().Shapes().empty());
    QVERIFY(Dialogs().Errors.isEmpty());
}

// Closing the program asks every plan from the last window on; "Abbrechen" keeps it running
// and UKprev.bin unwritten, which is written once every plan has agreed.
void PlanFilesTest::quittingAsksEveryPlanBeforeUKPrev() {
    const QString ukprev = UKPrevFileName(fProgram->Context().Settings);
    QFile::remove(ukprev);
    Modify(Active());
    Main().NewWindow();
    Modify(Active());
    Main().show();
    Dialogs().Answers = {Nein, Abbrechen};
    QVERIFY(Main().Commands().Trigger(cmQuitClick));
    FlushDeletes();
    QVERIFY(Main().isVisible());
    QVERIFY(!Main().Terminating());
    QCOMPARE(Captions(Main()), QStringList{"Plan 1"});
    QVERIFY(!QFileInfo::exists(ukprev));

    Dialogs().Answers = {Nein};
    QVERIFY(Main().Commands().Trigger(cmQuitClick));
    FlushDeletes();
    QVERIFY(!Main().isVisible());
    QVERIFY(Main().Terminating());
    QVERIFY(Main().PlanWindows().empty());
    QVERIFY(QFileInfo::exists(ukprev));
    QCOMPARE(Dialogs().Questions.size(), 3);
}

TARV_SHELL_TEST_MAIN(PlanFilesTest)
#include "PlanFilesTest.moc"
