/*
 * Checks the autosave and the recent-files list against a temporary folder that every test
 * function shares. TAutosave gets a callback (TPlans::List) that reports the open plans, and a
 * folder. SaveNow writes a .pln and a .json copy of each modified plan into a session subfolder
 * and removes copies of plans that are saved or closed. A later TAutosave lists the copies of
 * sessions whose lock names a finished process; Restore, OfferRestore, Discard and Clean then use
 * or remove them, and WorksChanged reports when writing fails or recovers. The last tests store
 * TRecentFiles through a TSettingsStore and check the order and the menu it builds.
 */
#include "ShellTestSupport.h"

#include "model/GraphText.h"
#include "model/PlanFile.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"
#include "platform/ValueStream.h"
#include "shell/Autosave.h"
#include "shell/RecentFiles.h"
#include "shell/StatusPanels.h"

#include <QAction>
#include <QBuffer>
#include <QDirIterator>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// The single text object carries Note, so plans with different notes save to different bytes.
// Modified decides whether autosave copies the plan, and an empty FileName stands for a plan that
// was never saved.
std::unique_ptr<TPlanDocument> MakePlan(const QString& Note, bool Modified,
                                        const QString& FileName = QString()) {
    auto plan = std::make_unique<TPlanDocument>();
    auto text = std::make_unique<TGraphText>();
    text->Text = Note;
    plan->TextList.push_back(std::move(text));
    plan->Modified = Modified;
    plan->FileName = FileName;
    return plan;
}

// The open plan windows as the main window would report them.
struct TPlans {
    struct TOpen {
        std::unique_ptr<TPlanDocument> Plan;
        QString Caption;
        std::uint64_t Id;
    };
    std::vector<TOpen> Open;

    TPlanDocument& Add(std::unique_ptr<TPlanDocument> Plan, const QString& Caption) {
        // Ids start at 1 and follow the last entry's id. The tests expect these ids in the copy
        // names, so plan 1 gives 1.pln and 1.json.
        const std::uint64_t id = Open.empty() ? 1 : Open.back().Id + 1;
        Open.push_back({std::move(Plan), Caption, id});
        // The reference points at the plan itself, not at the vector slot, so it stays valid when
        // Open grows and its unique_ptrs move.
        return *Open.back().Plan;
    }
    TAutosave::TPlanList List() {
        // Each call reads Open as it is at that moment, so adding, closing or flagging plans
        // between SaveNow calls is seen. The entries only point at the plans and do not own them.
        return [this] {
            std::vector<TAutosavePlan> plans;
            for (const TOpen& open : Open)
                plans.push_back({open.Plan.get(), open.Caption, open.Id});
            return plans;
        };
    }
};

QByteArray FileBytes(const QString& Path) {
    QFile file(Path);
    // A missing or unreadable file gives an empty array, so a comparison fails instead of the test
    // stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a save of the plan writes (the plan itself is not touched).
QByteArray SavedBytes(const TPlanDocument& Plan, const QString& Path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Writes into memory first. The writer is flushed before buffer.data() is read, so the result
    // holds everything WriteData produced.
    TWriter writer(buffer, 1024);
    Plan.WriteData(writer);
    writer.FlushBuffer();
    // Also puts the bytes on disk at Path; the result of that write is not checked.
    WriteFileAtomically(Path, buffer.data());
    return buffer.data();
}

QStringList FilesIn(const QString& Folder) {
    QStringList files;
    // Hidden files count as well, and subfolders are walked, so the session folders and everything
    // in them are seen.
    QDirIterator it(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(Folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList PlanCopies(const QString& Folder) {
    // Keeps only plan copies, so lock files and other files are left out; each modified plan gives
    // two matches.
    return FilesIn(Folder).filter(QRegularExpression(QStringLiteral("\\.(pln|json)$")));
}

QStringList MenuTexts(const QMenu& Menu) {
    QStringList texts;
    for (const QAction* action : Menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class AutosaveTest : public QObject {
    Q_OBJECT
private slots:
    void copiesModifiedPlansOnly();
    void crashLeavesPlansToRestore();
    void cleanRemovesEverything();
    void runningProgramsKeepTheirCopies();
    void offerRestore_data();
    void offerRestore();
    void defaultFolder();
    void failuresAreToldOncePerChange();
    void theProgramTellsWhenCopiesCannotBeWritten();

    void recentOrder_data();
    void recentOrder();
    void recentMenu();

private:
    // One temporary folder for all test functions. The autosave tests that depend on the folder's
    // contents first empty it with ClearFolder.
    QTemporaryDir fDir;
    QString Folder() const { return fDir.path() + QStringLiteral("/autosave"); }
    void ClearFolder() { QDir(Folder()).removeRecursively(); }
};

void AutosaveTest::copiesModifiedPlansOnly() {
    ClearFolder();
    TPlans plans;
    TPlanDocument& changed =
        plans.Add(MakePlan(QStringLiteral("geändert"), true, QStringLiteral("/plaene/Garten.pln")),
                  QStringLiteral("Garten.pln"));
    plans.Add(MakePlan(QStringLiteral("unverändert"), false), QStringLiteral("Plan 2"));
    TAutosave autosave(plans.List(), Folder());
    // The test expects the default interval to be 3 * 60 * 1000 = 180000.
    QCOMPARE(autosave.Interval(), 3 * 60 * 1000);
    autosave.SaveNow();

    const QStringList copies = PlanCopies(Folder());
    // Only the modified plan is copied, as 1.json and 1.pln; the unmodified "Plan 2" gives
    // nothing.
    QCOMPARE(copies.size(), 2);
    QVERIFY(copies[0].endsWith(QStringLiteral("/1.json")));
    QVERIFY(copies[1].endsWith(QStringLiteral("/1.pln")));
    // The .pln copy must match byte for byte what an ordinary save of the plan writes.
    QCOMPARE(FileBytes(Folder() + u'/' + copies[1]),
             SavedBytes(changed, fDir.path() + QStringLiteral("/expected.pln")));
    // The plan itself is as it was.
    QCOMPARE(changed.FileName, QStringLiteral("/plaene/Garten.pln"));
    QVERIFY(changed.Modified);

    // Saved: its copy goes; closed: so does the other's.
    changed.Modified = false;
    plans.Open[1].Plan->Modified = true;
    autosave.SaveNow();
    // Plan 1's copies are removed and plan 2's are written, so the count stays at two but the
    // first name is now 2.json.
    QCOMPARE(PlanCopies(Folder()).size(), 2);
    QVERIFY(PlanCopies(Folder())[0].endsWith(QStringLiteral("/2.json")));
    // Dropping the entry stands for closing the window; the next SaveNow removes that plan's
    // copies.
    plans.Open.pop_back();
    autosave.SaveNow();
    QVERIFY(PlanCopies(Folder()).isEmpty());
    autosave.Clean();
}

void AutosaveTest::crashLeavesPlansToRestore() {
    ClearFolder();
    TPlans plans;
    TPlanDocument& saved =
        plans.Add(MakePlan(QStringLiteral("eins"), true, QStringLiteral("/plaene/Garten.pln")),
                  QStringLiteral("Garten.pln"));
    TPlanDocument& fresh =
        plans.Add(MakePlan(QStringLiteral("zwei"), true), QStringLiteral("Plan 2"));
    {
        // Leaving the scope destroys the TAutosave without Clean, so its copies and session folder
        // stay on disk.
        TAutosave crashed(plans.List(), Folder());
        crashed.SaveNow();
    } // gone without Clean
    {
        // A killed program leaves its lock file too, naming a process that has gone.
        QProcess gone;
        // Starting and awaiting a short process yields a process id that no longer runs.
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        const QStringList sessions = QDir(Folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Only the crashed session's folder exists, because the test started from an empty folder.
        QCOMPARE(sessions.size(), 1);
        // The lock beside the session folder is replaced by one holding the finished process's id
        // and the host name, so the next TAutosave finds no running owner.
        QVERIFY(WriteFileAtomically(Folder() + u'/' + sessions[0] + QStringLiteral(".lock"),
                                    QByteArray::number(pid) + "\ntarv\n" +
                                        QSysInfo::machineHostName().toUtf8() + "\n"));
    }

    TPlans none;
    // An autosave with no open plans, so only the earlier session's copies can show up.
    TAutosave next(none.List(), Folder());
    const std::vector<TAutosaveEntry> entries = next.LeftOver();
    QCOMPARE(int(entries.size()), 2);
    // Entries are keyed by caption, so the checks do not depend on the order LeftOver returns them
    // in.
    QMap<QString, TAutosaveEntry> byCaption;
    for (const TAutosaveEntry& entry : entries)
        byCaption.insert(entry.Caption, entry);
    QCOMPARE(byCaption.keys(),
             QStringList({QStringLiteral("Garten.pln"), QStringLiteral("Plan 2")}));
    QCOMPARE(byCaption[QStringLiteral("Garten.pln")].FileName,
             QStringLiteral("/plaene/Garten.pln"));
    QVERIFY(byCaption[QStringLiteral("Plan 2")].FileName.isEmpty());
    QVERIFY(byCaption[QStringLiteral("Plan 2")].Time.isValid());

    const std::pair<QString, TPlanDocument*> cases[] = {{QStringLiteral("Garten.pln"), &saved},
                                                        {QStringLiteral("Plan 2"), &fresh}};
    for (const auto& [caption, original] : cases) {
        QString detail;
        std::unique_ptr<TPlanDocument> restored =
            TAutosave::Restore(byCaption[caption], TPlanReadDefaults{}, &detail);
        QVERIFY2(restored, qPrintable(detail));
        // A restored plan counts as unsaved, keeps the original FileName (empty for "Plan 2"), and
        // saves to the same bytes as the original.
        QVERIFY(restored->Modified);
        QCOMPARE(restored->FileName, original->FileName);
        QCOMPARE(SavedBytes(*restored, fDir.path() + QStringLiteral("/a.pln")),
                 SavedBytes(*original, fDir.path() + QStringLiteral("/b.pln")));
    }

    // Discard removes the left-over copies. Neither this autosave nor a new one lists them again,
    // and no plan copies remain.
    next.Discard();
    QVERIFY(next.LeftOver().empty());
    TAutosave third(none.List(), Folder());
    QVERIFY(third.LeftOver().empty());
    QVERIFY(PlanCopies(Folder()).isEmpty());
    third.Clean();
    next.Clean();
}

void AutosaveTest::cleanRemovesEverything() {
    ClearFolder();
    TPlans plans;
    plans.Add(MakePlan(QStringLiteral("eins"), true), QStringLiteral("Plan 1"));
    {
        TAutosave autosave(plans.List(), Folder());
        autosave.SaveNow();
        QCOMPARE(PlanCopies(Folder()).size(), 2);
        autosave.Clean();
        // Clean leaves no file at all, hidden or in a subfolder, which includes the lock.
        QVERIFY(FilesIn(Folder()).isEmpty());
        // Nothing more is written once the program is ending.
        autosave.SaveNow();
        QVERIFY(FilesIn(Folder()).isEmpty());
    }
    // After the destructor not even an empty session folder remains, and a new autosave finds
    // nothing.
    QVERIFY(QDir(Folder()).isEmpty());
    TAutosave next(plans.List(), Folder());
    QVERIFY(next.LeftOver().empty());
    next.Clean();
}

void AutosaveTest::runningProgramsKeepTheirCopies() {
    ClearFolder();
    TPlans plans;
    plans.Add(MakePlan(QStringLiteral("eins"), true), QStringLiteral("Plan 1"));
    TPlans none;
    // Held in a unique_ptr so the test can end the first program at a chosen moment.
    auto first = std::make_unique<TAutosave>(plans.List(), Folder());
    first->SaveNow();

    // A second program while the first runs: nothing of the first is left over.
    TAutosave second(none.List(), Folder());
    // The first program runs in this same, still running process, so its copies are not left over
    // for the second.
    QVERIFY(second.LeftOver().empty());
    QCOMPARE(PlanCopies(Folder()).size(), 2);

    // The first crashes: the second may take its plans, and while it holds them a third
    // program does not offer them as well.
    first.reset();
    // The first LeftOver call after the crash claims the entry for the second program, so the call
    // on the next line returns nothing.
    QCOMPARE(int(second.LeftOver().size()), 1);
    QVERIFY(second.LeftOver().empty()); // claimed already, not listed twice
    {
        TAutosave third(none.List(), Folder());
        QVERIFY(third.LeftOver().empty());
        third.Clean();
    }
    second.Clean(); // ends without deciding: the claim is given back
    TAutosave fourth(none.List(), Folder());
    // Once the second program has cleaned up, its claim is released and the fourth program finds
    // the plan again; Discard and Clean then leave the folder empty.
    QCOMPARE(int(fourth.LeftOver().size()), 1);
    fourth.Discard();
    fourth.Clean();
    QVERIFY(FilesIn(Folder()).isEmpty());
}

void AutosaveTest::offerRestore_data() {
    // Columns: the answer given to the restore question, whether one copy is overwritten with
    // junk, the expected "caption|file name" of each opened plan, sorted, and the number of error
    // messages.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("errors");
    const QStringList both = {QStringLiteral("Garten.pln|/plaene/Garten.pln"),
                              QStringLiteral("Plan 2|")};
    QTest::newRow("Ja") << int(TAnswer::Yes) << false << both << 0;
    QTest::newRow("Nein") << int(TAnswer::No) << false << QStringList() << 0;
    // Sorted copies are 1.json, 1.pln, 2.json, 2.pln. Damaging copies[1] breaks Garten's .pln, so
    // only "Plan 2|" opens and one error is shown.
    QTest::newRow("Ja, eine Kopie beschädigt")
        << int(TAnswer::Yes) << true << QStringList({QStringLiteral("Plan 2|")}) << 1;
}

void AutosaveTest::offerRestore() {
    QFETCH(int, answer);
    QFETCH(bool, damaged);
    QFETCH(QStringList, opened);
    QFETCH(int, errors);
    ClearFolder();
    TPlans plans;
    plans.Add(MakePlan(QStringLiteral("eins"), true, QStringLiteral("/plaene/Garten.pln")),
              QStringLiteral("Garten.pln"));
    plans.Add(MakePlan(QStringLiteral("zwei"), true), QStringLiteral("Plan 2"));
    {
        TAutosave crashed(plans.List(), Folder());
        crashed.SaveNow();
    }
    if (damaged) {
        const QStringList copies = PlanCopies(Folder());
        QVERIFY(WriteFileAtomically(Folder() + u'/' + copies[1], "kaputt"));
    }

    TPlans restored;
    // Its plan list is `restored`, which the callback fills, so the plans it reopens are its own
    // from then on.
    TAutosave autosave(restored.List(), Folder());
    TScriptedDialogs dialogs;
    dialogs.Answers.push_back(TAnswer(answer));
    QStringList seen;
    // OfferRestore asks once, hands each readable plan to the callback together with its entry,
    // and returns how many plans it opened.
    const int count = autosave.OfferRestore(
        dialogs, TPlanReadDefaults{},
        [&](std::unique_ptr<TPlanDocument> Plan, const TAutosaveEntry& Entry) {
            QVERIFY(Plan->Modified);
            seen << Entry.Caption + u'|' + Plan->FileName;
            restored.Add(std::move(Plan), Entry.Caption);
        });
    QCOMPARE(dialogs.Questions.size(), 1);
    QCOMPARE(dialogs.Questions[0].Text,
             QStringLiteral("Nach einem unerwarteten Programmende wurden ungesicherte Änderungen "
                            "gefunden. Sollen sie wiederhergestellt werden?"));
    QCOMPARE(dialogs.Questions[0].Buttons, TAnswer::Yes | TAnswer::No);
    seen.sort();
    QCOMPARE(seen, opened);
    QCOMPARE(count, int(opened.size()));
    QCOMPARE(dialogs.Errors.size(), errors);
    // The old copies are gone; the restored plans are this program's copies now.
    QCOMPARE(PlanCopies(Folder()).size(), 2 * int(opened.size()));
    // Another program finds nothing, so the damaged copy and the declined copies ("Nein") are gone
    // as well.
    TAutosave other(TPlans().List(), Folder());
    QVERIFY(other.LeftOver().empty());
    other.Clean();
    autosave.Clean();

    // Nothing left: no question at all.
    TAutosave quiet(restored.List(), Folder());
    TScriptedDialogs none;
    // With nothing left over, no question is asked and the result is 0.
    QCOMPARE(quiet.OfferRestore(none, TPlanReadDefaults{}, [](auto, const auto&) {}), 0);
    QVERIFY(none.Questions.isEmpty());
    quiet.Clean();
}

void AutosaveTest::defaultFolder() {
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", fDir.path().toLocal8Bit() + "/state");
    // The folder lies under XDG_STATE_HOME when that is set.
    QCOMPARE(TAutosave::DefaultFolder(), fDir.path() + QStringLiteral("/state/tarv/autosave"));
    {
        TAutosave autosave(TPlans().List());
        // Constructing without a folder uses the default and creates it.
        QVERIFY(QFileInfo(TAutosave::DefaultFolder()).isDir());
        autosave.Clean();
    }
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(TAutosave::DefaultFolder(),
             QDir::homePath() + QStringLiteral("/.local/state/tarv/autosave"));
    // Only a value that was set is put back; an empty old value leaves the variable unset.
    if (!old.isEmpty()) qputenv("XDG_STATE_HOME", old);
}

// Copies that cannot be written are told once, with the reason, and again once they can;
// not at every attempt in between. A file standing where a folder must go fails for any
// user, root too.
void AutosaveTest::failuresAreToldOncePerChange() {
    ClearFolder();
    const QString blocker = fDir.path() + QStringLiteral("/blocked");
    // A plain file at blocker means blocker/autosave cannot be created.
    QVERIFY(WriteFileAtomically(blocker, "kein Ordner"));
    TPlans plans;
    TPlanDocument& plan = plans.Add(MakePlan(QStringLiteral("eins"), true), QStringLiteral("P"));
    TAutosave autosave(plans.List(), blocker + QStringLiteral("/autosave"));
    QVERIFY(!autosave.Works());
    QVERIFY2(autosave.Failure().contains(QStringLiteral("kann nicht angelegt werden")),
             qPrintable(autosave.Failure()));
    // The spy is attached after construction, so the failure found at start is not counted; only
    // later changes are.
    QSignalSpy told(&autosave, &TAutosave::WorksChanged);
    autosave.SaveNow();
    autosave.SaveNow();
    QCOMPARE(told.size(), 0); // still the failure the owner was told at the start

    QVERIFY(QFile::remove(blocker));
    // With the file gone, the folder can be made: one signal carrying true, and the plan is
    // copied.
    autosave.SaveNow();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toBool(), true);
    QVERIFY(autosave.Works());
    QCOMPARE(PlanCopies(blocker + QStringLiteral("/autosave")).size(), 2);

    // The session's folder taken away and a file put in its place: writing fails.
    const QString session = QFileInfo(blocker + u'/' + QStringLiteral("autosave/") +
                                      PlanCopies(blocker + QStringLiteral("/autosave"))[0])
                                .absolutePath();
    QVERIFY(QDir(session).removeRecursively());
    QVERIFY(WriteFileAtomically(session, "kein Ordner"));
    for (const QString& note : {QStringLiteral("zwei"), QStringLiteral("drei")}) {
        // Each pass changes the text, so every SaveNow has new content to write and fails again,
        // yet only one false signal follows.
        static_cast<TGraphText&>(*plan.TextList.front()).Text = note;
        autosave.SaveNow();
    }
    QCOMPARE(told.size(), 2);
    QCOMPARE(told[1][0].toBool(), false);
    // The second argument of the signal carries the reason for the failure.
    QVERIFY(!told[1][1].toString().isEmpty());
    QVERIFY(!autosave.Works());
    QVERIFY(QFile::remove(session));
    QVERIFY(QDir().mkpath(session));
    autosave.SaveNow();
    // Creating the session folder again lets the next save succeed: a third signal, and Works is
    // true.
    QCOMPARE(told.size(), 3);
    QVERIFY(autosave.Works());
    autosave.Clean();
}

// The program says so once in the status bar and in a message, and again when copies can be
// written again.
void AutosaveTest::theProgramTellsWhenCopiesCannotBeWritten() {
    const QString state = fDir.path() + QStringLiteral("/state-file");
    // XDG_STATE_HOME points at a plain file, so the default autosave folder cannot be created.
    QVERIFY(WriteFileAtomically(state, "kein Ordner"));
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state.toLocal8Bit());
    auto p = StartProgram(fDir.path() + QStringLiteral("/told"));
    // At start-up exactly one error is shown, beginning with the expected text.
    QCOMPARE(p->Dialogs.Errors.size(), 1);
    QVERIFY(p->Dialogs.Errors[0].startsWith(
        QStringLiteral("Automatisches Sichern ist nicht möglich: Der Ordner")));
    QVERIFY(p->Window().Status().Text(0).contains(QStringLiteral("nicht möglich")));
    QVERIFY(p->Window().Status().HintPanel().ShowingError());
    // Hints pass over the hint panel; the warning at the end of the status bar stays.
    p->Window().ShowStatus(0, QStringLiteral(" Ein Hinweis"));
    QCOMPARE(p->Window().Status().Warning(), QStringLiteral("Keine Autosicherung"));
    // The plan is modified so SaveNow has something to write; the failure is still not reported a
    // second time.
    Modify(*p->Window().ActivePlanWindow());
    p->Window().Autosave()->SaveNow();
    QCOMPARE(p->Dialogs.Errors.size(), 1);

    QVERIFY(QFile::remove(state));
    p->Window().Autosave()->SaveNow();
    // Once writing works again, one information message with RecoveredText is shown and the status
    // bar warning is cleared; a further save adds no second message.
    QCOMPARE(p->Dialogs.Infos, QStringList{TAutosave::RecoveredText()});
    QVERIFY(p->Window().Status().Warning().isEmpty());
    p->Window().Autosave()->SaveNow();
    QCOMPARE(p->Dialogs.Infos.size(), 1);
    for (TPlanWindow* w : p->Window().PlanWindows())
        w->Plan().Modified = false;
    p.reset();
    if (old.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", old);
}

void AutosaveTest::recentOrder_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    // Newest first. A repeated name moves to the front, names differing only in case are kept
    // apart, at most six are kept, and a repeat at the limit just moves forward without dropping
    // any other name.
    QTest::newRow("neueste zuerst") << QStringList({"a", "b", "c"}) << QStringList({"c", "b", "a"});
    QTest::newRow("doppelt nach vorn") << QStringList({"a", "b", "a"}) << QStringList({"a", "b"});
    QTest::newRow("Groß- und Kleinschreibung")
        << QStringList({"a", "A"}) << QStringList({"A", "a"});
    QTest::newRow("höchstens sechs") << QStringList({"1", "2", "3", "4", "5", "6", "7"})
                                     << QStringList({"7", "6", "5", "4", "3", "2"});
    QTest::newRow("sechs, doppelt") << QStringList({"1", "2", "3", "4", "5", "6", "1"})
                                    << QStringList({"1", "6", "5", "4", "3", "2"});
}

void AutosaveTest::recentOrder() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    const QString ini = fDir.path() + QStringLiteral("/recent-order.ini");
    // Each data row starts from an empty store.
    QFile::remove(ini);
    const QString folder = fDir.path() + u'/';
    {
        TSettingsStore store(ini);
        TRecentFiles recent(store);
        for (const QString& name : added)
            recent.Add(folder + name + QStringLiteral(".pln"));
    }
    TSettingsStore store(ini);
    QStringList files = TRecentFiles(store).Files();
    for (QString& file : files)
        file = QFileInfo(file).completeBaseName();
    QCOMPARE(files, expected);
    // The store holds exactly as many values as the list, so no older entries remain.
    QCOMPARE(store.ValueNames(kRecentKey).size(), int(expected.size()));
}

void AutosaveTest::recentMenu() {
    const QString folder = fDir.path() + QStringLiteral("/recent");
    // The subfolder holds a second Garten.pln, so two entries share a file name.
    QDir().mkpath(folder + QStringLiteral("/Haus"));
    const QStringList files = {
        folder + QStringLiteral("/Garten.pln"), folder + QStringLiteral("/weg.pln"),
        folder + QStringLiteral("/Haus/Garten.pln"), folder + QStringLiteral("/Müller & Sohn.pln")};
    for (const QString& file : files)
        QVERIFY(WriteFileAtomically(file, "x"));
    TSettingsStore store(fDir.path() + QStringLiteral("/recent-menu.ini"));
    TRecentFiles recent(store);
    for (const QString& file : files)
        recent.Add(file);
    // Added in order Garten, weg, Haus/Garten, Müller; removing weg.pln leaves three entries,
    // newest first.
    QFile::remove(files[1]);

    QMenu menu;
    QAction* quit = menu.addAction(QStringLiteral("&Beenden"));
    menu.insertAction(quit, new QAction(QStringLiteral("Ö&ffnen..."), &menu));
    QStringList openedFiles;
    const auto open = [&](const QString& File) { openedFiles << File; };
    for (int fill = 0; fill < 2; ++fill) // a second fill replaces the first
        recent.FillMenu(menu, open, quit);
    const QString haus = QDir::toNativeSeparators(files[2]);
    const QString garten = QDir::toNativeSeparators(files[0]);
    // "&" in a name is doubled so it is not taken as a mnemonic. The two Garten.pln files show
    // full native paths, while the one unique name shows alone. The entries sit between a
    // separator and the quit action.
    QCOMPARE(MenuTexts(menu),
             QStringList({QStringLiteral("Ö&ffnen..."), QStringLiteral("-"),
                          QStringLiteral("&1 Müller && Sohn.pln"), QStringLiteral("&2 ") + haus,
                          QStringLiteral("&3 ") + garten, QStringLiteral("&Beenden")}));
    // The missing file has left the stored list too.
    QCOMPARE(recent.Files(), QStringList({files[3], files[2], files[0]}));

    // Action 3 is "&2 …Haus/Garten.pln", so triggering it passes files[2] to the open callback.
    menu.actions()[3]->trigger();
    QCOMPARE(openedFiles, QStringList({files[2]}));

    // No files left: no separator either.
    for (const QString& file : files)
        QFile::remove(file);
    // With every file gone, the menu is back to its own two actions.
    recent.FillMenu(menu, open, quit);
    QCOMPARE(MenuTexts(menu),
             QStringList({QStringLiteral("Ö&ffnen..."), QStringLiteral("&Beenden")}));
    QVERIFY(recent.Files().isEmpty());
}

TARV_SHELL_TEST_MAIN(AutosaveTest)
#include "AutosaveTest.moc"
