#pragma once
// Autosave: every few minutes each modified plan is copied into the user's state folder, so
// that a crash or a killed process loses at most the last few minutes of work. The next start
// lists what a crashed run left and offers to restore it.
//
// Layout: "<folder>/<session>/<id>.pln" with "<id>.json" beside it (original file name,
// caption, time). Each running program has a session folder of its own, guarded by the lock
// file "<folder>/<session>.lock" taken before the folder is made: a session folder whose lock
// nobody holds was left by a crash, one whose lock is held belongs to a program still running.
// Writing never touches the plan itself (no new FileName, Modified stays).

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class IShellDialogs;
class QLockFile;
class TPlanDocument;
struct TPlanReadDefaults;

// One open plan as the main window reports it. Id stays the same while the plan window
// lives and differs between the windows open at one time.
struct TAutosavePlan {
    const TPlanDocument* Document = nullptr;
    QString Caption;
    std::uint64_t Id = 0;
};

// An autosaved plan a crashed run left behind.
struct TAutosaveEntry {
    QString PlanFile; // the autosaved copy
    QString FileName; // the plan's own file; empty for a plan never saved
    QString Caption;
    QDateTime Time; // when the copy was written
};

class TAutosave : public QObject {
    Q_OBJECT
public:
    using TPlanList = std::function<std::vector<TAutosavePlan>()>;

    static constexpr int kDefaultIntervalMs = 3 * 60 * 1000;

    // Takes this program's session in Folder (made when missing) and starts the timer.
    explicit TAutosave(TPlanList Plans, const QString& Folder = DefaultFolder(),
                       QObject* Parent = nullptr);
    // Leaves the copies for the next start (as a crash would); a normal end calls Clean first.
    ~TAutosave() override;

    // "$XDG_STATE_HOME/tarv/autosave", by default "~/.local/state/tarv/autosave".
    static QString DefaultFolder();
    static QString RestoreQuestion();

    QString Folder() const { return fFolder; }
    int Interval() const { return fTimer.interval(); }
    void SetInterval(int Ms);

    // What crashed runs left, oldest first. Their sessions are claimed (locked) by this object
    // until Discard, so a second program starting at the same time does not offer them too.
    // Sessions that left nothing are removed on the way.
    std::vector<TAutosaveEntry> LeftOver();
    // Removes the sessions LeftOver listed.
    void Discard();
    // The autosaved plan, modified and under its original file name; null when it cannot be
    // read (Detail says why).
    static std::unique_ptr<TPlanDocument> Restore(const TAutosaveEntry& Entry,
                                                  const TPlanReadDefaults& Defaults,
                                                  QString* Detail = nullptr);
    // The start-up step: when crashed runs left plans, asks RestoreQuestion; on "Ja" every
    // readable plan goes to Open (an unreadable one is reported). Either way the leftovers are
    // removed afterwards. The number of plans handed to Open.
    int OfferRestore(
        IShellDialogs& Dialogs, const TPlanReadDefaults& Defaults,
        const std::function<void(std::unique_ptr<TPlanDocument>, const TAutosaveEntry&)>& Open);

    // The normal program end: autosaving stops for good; removes this session's copies, folder
    // and lock, and gives back the leftovers LeftOver claimed but nobody discarded.
    void Clean();

    // Whether the last attempt could write what it had to (true before the first), and why
    // not.
    bool Works() const { return fWorks; }
    QString Failure() const { return fFailure; }
    // What the user is told when copies cannot be written, and when they can again.
    static QString FailureText(const QString& Reason);
    static QString RecoveredText();

signals:
    // Copies could not be written (Works false, the reason in Reason), or can be again: once
    // per change, not at every attempt.
    void WorksChanged(bool Works, const QString& Reason);

public slots:
    // The timer's work, also right after a save or a close: writes the modified plans whose
    // content changed since their last copy and removes the copies of plans saved, unmodified
    // or gone.
    void SaveNow();

private:
    struct TWritten {
        QByteArray Bytes;
        QString Caption;
        QString FileName;
    };

    // The session folder and its lock; false with the reason when they cannot be had.
    bool TakeSession(QString* Reason = nullptr);
    QString SessionFolder() const;
    void RemoveCopy(std::uint64_t Id);
    void SetWorks(bool Works, const QString& Reason);

    TPlanList fPlans;
    QString fFolder;
    QString fSession;
    std::unique_ptr<QLockFile> fLock;
    bool fCleaned = false;
    bool fWorks = true;
    QString fFailure;
    QTimer fTimer;
    std::map<std::uint64_t, TWritten> fWritten;
    // Sessions of crashed runs claimed by LeftOver: name and lock.
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> fClaimed;
};
