/*
 * Keeps crash copies of modified plans and recovers the copies that ended runs left. The
 * constructor takes a session (a lock file, then a folder named like it), and each timer tick runs
 * SaveNow. SaveNow asks fPlans for the open plans, writes the changed ones into the session folder
 * and records them in fWritten, so unchanged plans are not written again. At start-up,
 * OfferRestore lets LeftOver lock and list unlocked sessions, hands readable plans to Open, and
 * then Discard removes them. Clean ends autosaving and removes this session's folder and lock.
 */
#include "shell/Autosave.h"

#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "platform/AtomicFile.h"
#include "shell/ShellDialogs.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <set>

namespace {

// The lock file lies beside the session folder as "<session>.lock", so it can exist before the
// folder and is not removed with it.
const QString kLockSuffix = QStringLiteral(".lock");
const QString kPlanSuffix = QStringLiteral(".pln");
const QString kInfoSuffix = QStringLiteral(".json");

// Decimal, so Id 42 gives the files "42.pln" and "42.json".
QString IdName(std::uint64_t Id) {
    return QString::number(Id);
}

// A lock that a program still running holds is never taken, however old: only a lock whose
// process has gone counts as stale.
std::unique_ptr<QLockFile> TryLock(const QString& Path) {
    auto lock = std::make_unique<QLockFile>(Path);
    lock->setStaleLockTime(0);
    // A timeout of 0 means no waiting: a lock held elsewhere gives null at once.
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

// One entry for each description whose plan file exists, in name order; a description that cannot
// be opened is skipped.
std::vector<TAutosaveEntry> ReadEntries(const QString& Folder) {
    std::vector<TAutosaveEntry> entries;
    const QDir dir(Folder);
    for (const QString& name : dir.entryList({u'*' + kInfoSuffix}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        // Text that is not a JSON object gives an empty object, so the entry's fields come out
        // empty and Time is invalid.
        const QJsonObject info = QJsonDocument::fromJson(file.readAll()).object();
        TAutosaveEntry entry;
        // chopped drops ".json" (5 characters): "42.json" becomes "42", and then "42.pln".
        entry.PlanFile = dir.filePath(name.chopped(kInfoSuffix.size()) + kPlanSuffix);
        // A description without its plan is skipped; SaveNow and RemoveCopy never leave a plan
        // without a description, because of the order they use.
        if (!QFileInfo(entry.PlanFile).isFile()) continue;
        entry.FileName = info.value(QStringLiteral("fileName")).toString();
        entry.Caption = info.value(QStringLiteral("caption")).toString();
        entry.Time =
            QDateTime::fromString(info.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

TAutosave::TAutosave(TPlanList Plans, const QString& Folder, QObject* Parent)
    : QObject(Parent), fPlans(std::move(Plans)), fFolder(Folder) {
    fTimer.setInterval(kDefaultIntervalMs);
    connect(&fTimer, &QTimer::timeout, this, &TAutosave::SaveNow);
    // Nobody listens yet: the owner asks Works() once it does.
    QString reason;
    // A failure here is only stored and not emitted. The timer still starts, so every tick retries
    // TakeSession and WorksChanged reports the recovery.
    if (!TakeSession(&reason)) {
        fWorks = false;
        fFailure = reason;
    }
    fTimer.start();
}

TAutosave::~TAutosave() = default;

QString TAutosave::DefaultFolder() {
    // The state folder of the XDG base directories, whose default is ~/.local/state.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/tarv/autosave");
}

QString TAutosave::RestoreQuestion() {
    return QStringLiteral("Nach einem unerwarteten Programmende wurden ungesicherte Änderungen "
                          "gefunden. Sollen sie wiederhergestellt werden?");
}

void TAutosave::SetInterval(int Ms) {
    fTimer.setInterval(Ms);
}

QString TAutosave::SessionFolder() const {
    return fFolder + u'/' + fSession;
}

QString TAutosave::FailureText(const QString& Reason) {
    return QStringLiteral("Automatisches Sichern ist nicht möglich: %1\rÄnderungen sind erst "
                          "gesichert, wenn Sie den Plan speichern.")
        .arg(Reason);
}

QString TAutosave::RecoveredText() {
    return QStringLiteral("Automatisches Sichern ist wieder möglich.");
}

// Emits only on a change: two failed ticks in a row give one signal.
void TAutosave::SetWorks(bool Works, const QString& Reason) {
    if (Works == fWorks) return;
    fWorks = Works;
    fFailure = Works ? QString() : Reason;
    emit WorksChanged(Works, fFailure);
}

bool TAutosave::TakeSession(QString* Reason) {
    // A held lock means the session folder was already made, so later calls cost nothing.
    if (fLock) return true;
    const auto fail = [&](const QString& Text) {
        if (Reason) *Reason = Text;
        return false;
    };
    if (!QDir().mkpath(fFolder))
        return fail(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                        .arg(QDir::toNativeSeparators(fFolder)));
    // The lock comes before the folder: another program never finds this session's folder
    // without its lock.
    for (int attempt = 0; attempt < 10 && !fLock; ++attempt) {
        const QString name = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss") + u'-' +
                             QString::number(QRandomGenerator::global()->generate(), 16);
        // A name whose folder already exists belongs to another session, so another random name is
        // tried instead.
        if (QFileInfo::exists(fFolder + u'/' + name)) continue;
        fLock = TryLock(fFolder + u'/' + name + kLockSuffix);
        if (fLock) fSession = name;
    }
    if (!fLock)
        return fail(QStringLiteral("Im Ordner \"%1\" kann keine Sperrdatei angelegt werden.")
                        .arg(QDir::toNativeSeparators(fFolder)));
    if (!QDir().mkpath(SessionFolder())) {
        // Without the folder the lock is given up, so the next call starts over with a new name.
        fLock.reset();
        return fail(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                        .arg(QDir::toNativeSeparators(SessionFolder())));
    }
    return true;
}

void TAutosave::SaveNow() {
    // After Clean nothing is written again, so the session folder Clean removed is never made
    // again.
    if (fCleaned || !fPlans) return;
    QString reason;
    if (!TakeSession(&reason)) {
        SetWorks(false, reason);
        return;
    }
    bool wrote = true;
    std::set<std::uint64_t> live;
    for (const TAutosavePlan& plan : fPlans()) {
        if (!plan.Document || !plan.Document->Modified) continue;
        // Only plans that are modified are live. One whose bytes fail below is still live, so its
        // older copy is kept.
        live.insert(plan.Id);
        const std::optional<QByteArray> bytes = PlanFileBytes(*plan.Document);
        // A plan that cannot be written now keeps its last copy.
        if (!bytes) continue;
        // Skipped when bytes, caption and file name all match the last copy; a new caption alone
        // is enough to write the description again.
        const auto written = fWritten.find(plan.Id);
        if (written != fWritten.end() && written->second.Bytes == *bytes &&
            written->second.Caption == plan.Caption &&
            written->second.FileName == plan.Document->FileName)
            continue;
        const QString base = SessionFolder() + u'/' + IdName(plan.Id);
        QJsonObject info;
        info.insert(QStringLiteral("fileName"), plan.Document->FileName);
        info.insert(QStringLiteral("caption"), plan.Caption);
        info.insert(QStringLiteral("time"),
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        // The plan first: a description is never found without its plan.
        QString error;
        if (!WriteFileAtomically(base + kPlanSuffix, *bytes, &error) ||
            !WriteFileAtomically(base + kInfoSuffix, QJsonDocument(info).toJson(), &error)) {
            // Other plans are still tried; the reason reported is that of the last failure.
            wrote = false;
            reason = error;
            continue;
        }
        // Recorded only after both files are written, so a failed plan is tried again on the next
        // tick.
        fWritten[plan.Id] = {*bytes, plan.Caption, plan.Document->FileName};
    }
    // With no modified plan, wrote stays true, so an earlier failure counts as recovered.
    SetWorks(wrote, reason);
    // Ids are collected first because RemoveCopy erases from fWritten, and erasing during the loop
    // would break the iteration.
    std::vector<std::uint64_t> gone;
    for (const auto& [id, written] : fWritten)
        if (!live.contains(id)) gone.push_back(id);
    for (std::uint64_t id : gone)
        RemoveCopy(id);
}

void TAutosave::RemoveCopy(std::uint64_t Id) {
    const QString base = SessionFolder() + u'/' + IdName(Id);
    // The description first: a plan without one is not offered.
    QFile::remove(base + kInfoSuffix);
    QFile::remove(base + kPlanSuffix);
    fWritten.erase(Id);
}

void TAutosave::Clean() {
    // Stopping the timer and setting fCleaned keeps the next tick and any later SaveNow call from
    // writing again.
    fTimer.stop();
    fCleaned = true;
    fWritten.clear();
    // Leftovers not yet decided on stay for the next start.
    fClaimed.clear();
    if (!fLock) return;
    // The folder goes while the lock is still held, so another program's LeftOver cannot claim a
    // session that is half removed.
    QDir(SessionFolder()).removeRecursively();
    fLock.reset();
}

std::vector<TAutosaveEntry> TAutosave::LeftOver() {
    std::vector<TAutosaveEntry> entries;
    const QDir dir(fFolder);
    // Sessions by their folders and by lock files a crash left before the folder was made.
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& lockName : dir.entryList({u'*' + kLockSuffix}, QDir::Files))
        names << lockName.chopped(kLockSuffix.size());
    names.removeDuplicates();
    names.sort();
    for (const QString& name : names) {
        // Claimed sessions are skipped, so a second call does not list the same entries again.
        if (name == fSession) continue;
        const bool claimed = std::any_of(fClaimed.begin(), fClaimed.end(),
                                         [&](const auto& c) { return c.first == name; });
        if (claimed) continue;
        std::unique_ptr<QLockFile> lock = TryLock(dir.filePath(name + kLockSuffix));
        if (!lock) continue; // a program still running
        std::vector<TAutosaveEntry> found = ReadEntries(dir.filePath(name));
        // An empty session is removed while its lock is held; the lock goes when it is released at
        // the end of this iteration.
        if (found.empty()) {
            QDir(dir.filePath(name)).removeRecursively();
            continue;
        }
        std::move(found.begin(), found.end(), std::back_inserter(entries));
        // The lock is kept until Discard or Clean, so a program starting at the same time skips
        // this session.
        fClaimed.emplace_back(name, std::move(lock));
    }
    // Stable: entries with equal times keep their order by session name and then by file name.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const TAutosaveEntry& a, const TAutosaveEntry& b) { return a.Time < b.Time; });
    return entries;
}

void TAutosave::Discard() {
    // The folders go while their locks are still held; clear then releases the locks.
    for (auto& [name, lock] : fClaimed)
        QDir(fFolder + u'/' + name).removeRecursively();
    fClaimed.clear();
}

std::unique_ptr<TPlanDocument> TAutosave::Restore(const TAutosaveEntry& Entry,
                                                  const TPlanReadDefaults& Defaults,
                                                  QString* Detail) {
    std::unique_ptr<TPlanDocument> plan = LoadPlanFile(Entry.PlanFile, Defaults, nullptr, Detail);
    if (!plan) return nullptr;
    // Under its original name and marked modified, so the user still has to save the plan, and
    // SaveNow copies it into this session.
    plan->FileName = Entry.FileName;
    plan->Modified = true;
    return plan;
}

int TAutosave::OfferRestore(
    IShellDialogs& Dialogs, const TPlanReadDefaults& Defaults,
    const std::function<void(std::unique_ptr<TPlanDocument>, const TAutosaveEntry&)>& Open) {
    const std::vector<TAutosaveEntry> entries = LeftOver();
    // Nothing was claimed, so there is nothing to discard.
    if (entries.empty()) return 0;
    int opened = 0;
    if (Dialogs.Ask(RestoreQuestion(), TAnswer::Yes | TAnswer::No) == TAnswer::Yes) {
        for (const TAutosaveEntry& entry : entries) {
            QString detail;
            std::unique_ptr<TPlanDocument> plan = Restore(entry, Defaults, &detail);
            if (!plan) {
                QString text = PlanLoadErrorText(entry.PlanFile);
                if (!detail.isEmpty()) text += u'\n' + detail;
                Dialogs.ShowError(text);
                continue;
            }
            Open(std::move(plan), entry);
            ++opened;
        }
        // The restored plans are in this session's copies before the old ones go.
        SaveNow();
    }
    // Also runs after "No" and after plans that could not be read, so the leftovers are offered
    // only once.
    Discard();
    return opened;
}
