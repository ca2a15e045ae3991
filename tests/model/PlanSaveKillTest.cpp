// Saving a plan survives the writer being killed at any moment: a writer (plan_save_child)
// saves a large plan over and over and is killed at random moments; each time the plan file is
// absent (before the first save ever), or the previous or the new plan, whole. A killed writer
// may leave its temporary file, but never more than one, and the next save still succeeds.

#include "model/GraphicObject.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kBoards = 3000;
constexpr int kKills = 200;

struct TPlanState {
    bool Exists = false;
    bool Whole = false;
    QString Mark; // "<run>-<save>" of the save the file holds
    QString Why;  // what is wrong with a file that is not whole
};

TPlanState Inspect(const QString& Path) {
    TPlanState state;
    state.Exists = QFileInfo::exists(Path);
    if (!state.Exists) return state;
    QString detail;
    const std::unique_ptr<TPlanDocument> plan = LoadPlanFile(Path, {}, nullptr, &detail);
    if (!plan) {
        state.Why = QStringLiteral("not loadable: ") + detail;
        return state;
    }
    if (plan->Shapes().size() != 1 || plan->Shapes()[0]->Layer(0).size() != size_t(kBoards)) {
        state.Why = QStringLiteral("wrong object count");
        return state;
    }
    state.Mark = plan->Comment.Text();
    for (const auto& board : plan->Shapes()[0]->Layer(0))
        if (board->ArtikelNr.Text() != state.Mark) {
            state.Why = QStringLiteral("boards of two saves");
            return state;
        }
    state.Whole = true;
    return state;
}

QString Mark(int Run, int Save) {
    return QStringLiteral("%1-%2").arg(Run).arg(Save);
}

// The number of the last save the writer reported as done, 0 for none.
int LastReportedSave(QProcess& Writer) {
    const QStringList lines =
        QString::fromLatin1(Writer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? 0 : lines.last().section(u' ', 1).toInt();
}

TEST(PlanSaveKill, AKilledSaveLeavesTheOldOrTheNewPlanWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("Terrasse.pln"));
    const QStringList allowed{QFileInfo(target).fileName(),
                              QFileInfo(AtomicTempFileName(target)).fileName()};
    const auto entries = [&] {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };

    std::mt19937 random(20240611);
    // From the start of the writer: the early ones hit it before its first save.
    std::uniform_int_distribution<int> delayMs(2, 180);
    QString held; // the mark of the file after the previous kill, empty while there is none
    int killedWhileWriting = 0;
    for (int run = 1; run <= kKills; ++run) {
        QProcess writer;
        writer.start(QStringLiteral(TARV_PLAN_SAVE_CHILD),
                     {target, QString::number(run), QString::number(kBoards)});
        ASSERT_TRUE(writer.waitForStarted()) << qPrintable(writer.errorString());
        QThread::msleep(static_cast<unsigned long>(delayMs(random)));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(30000));
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit)
            << "run " << run
            << ": the writer ended by itself: " << writer.readAllStandardError().constData();
        const int reported = LastReportedSave(writer);

        const TPlanState state = Inspect(target);
        if (!state.Exists) {
            ASSERT_TRUE(held.isEmpty()) << "run " << run << ": the saved plan disappeared";
            ASSERT_EQ(reported, 0) << "run " << run;
        } else {
            ASSERT_TRUE(state.Whole) << "run " << run << ": " << qPrintable(state.Why);
            // The last save reported, or the next, put in place before it could be reported;
            // without a report the previous plan or this writer's first save.
            const QString older = reported > 0 ? Mark(run, reported) : held;
            ASSERT_TRUE(state.Mark == older || state.Mark == Mark(run, reported + 1))
                << "run " << run << ": holds " << qPrintable(state.Mark) << " after save "
                << reported;
            held = state.Mark;
        }
        const QStringList left = entries();
        for (const QString& name : left)
            ASSERT_TRUE(allowed.contains(name)) << "run " << run << ": " << qPrintable(name);
        killedWhileWriting += left.contains(allowed[1]);
    }
    // Else the kills never met a save in progress and the test proved little.
    EXPECT_GT(killedWhileWriting, 0);

    // The next save takes over what a killed writer left and tidies up.
    QProcess writer;
    writer.start(QStringLiteral(TARV_PLAN_SAVE_CHILD),
                 {target, QStringLiteral("fertig"), QString::number(kBoards), QStringLiteral("1")});
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().constData();
    const TPlanState last = Inspect(target);
    EXPECT_TRUE(last.Whole) << qPrintable(last.Why);
    EXPECT_EQ(last.Mark, QStringLiteral("fertig-1"));
    EXPECT_EQ(entries(), QStringList{allowed[0]});
}

} // namespace
