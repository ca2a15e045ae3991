/*
 * Keeps the plan files used last, most recent first, as up to kMaxFiles values File1..File6 under
 * kRecentKey in the settings store, and builds their menu entries. Files reads the values; Add and
 * FillMenu change the list and write it back through Write. FillMenu also drops entries whose
 * files are gone before it builds actions, and it tags those actions so its next call can remove
 * them.
 */
#include "shell/RecentFiles.h"

#include "platform/SettingsStore.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// Marks the actions FillMenu adds, so the next call finds and replaces them.
const char* const kRecentProperty = "tarvRecentFile";

// Index 0 gives "File1", so with kMaxFiles 6 the names run File1..File6.
QString ValueName(int Index) {
    return QStringLiteral("File%1").arg(Index + 1);
}

// The bare name is shown unless another entry has the same one: two "plan.pln" in different
// folders both show their full native path. Each '&' is doubled so the menu does not take it as a
// shortcut mark.
QString MenuName(const QString& FileName, const QStringList& Files) {
    const QString name = QFileInfo(FileName).fileName();
    int same = 0;
    for (const QString& file : Files)
        if (QFileInfo(file).fileName() == name) ++same;
    QString shown = same > 1 ? QDir::toNativeSeparators(FileName) : name;
    return shown.replace(u'&', QStringLiteral("&&"));
}

} // namespace

// Empty values and repeats are skipped, so gaps or duplicates in the store never show; the order
// follows the value index.
QStringList TRecentFiles::Files() const {
    QStringList files;
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString file = fStore.ReadString(kRecentKey, ValueName(i)).value_or(QString());
        if (!file.isEmpty() && !files.contains(file)) files << file;
    }
    return files;
}

// Values past the list are deleted so that, when the list shrinks, an old File6 does not come back
// on the next read.
void TRecentFiles::Write(const QStringList& Files) {
    for (int i = 0; i < kMaxFiles; ++i) {
        if (i < Files.size())
            fStore.WriteString(kRecentKey, ValueName(i), Files[i]);
        else if (fStore.ValueExists(kRecentKey, ValueName(i)))
            fStore.DeleteValue(kRecentKey, ValueName(i));
    }
    fStore.Sync();
}

void TRecentFiles::Add(const QString& FileName) {
    if (FileName.isEmpty()) return;
    // The cleaned absolute path lets a relative name of the same file match its stored entry in
    // removeAll.
    const QString file = QDir::cleanPath(QFileInfo(FileName).absoluteFilePath());
    QStringList files = Files();
    files.removeAll(file);
    files.prepend(file);
    // With six stored and a new one put first, mid keeps six, so the oldest of the seven drops
    // out.
    Write(files.mid(0, kMaxFiles));
}

void TRecentFiles::FillMenu(QMenu& Menu, const std::function<void(QString)>& Open,
                            QAction* Before) {
    for (QAction* action : Menu.actions())
        if (action->property(kRecentProperty).isValid()) {
            // Later: the action may be the one whose trigger led here.
            Menu.removeAction(action);
            action->deleteLater();
        }

    const QStringList stored = Files();
    QStringList files;
    for (const QString& file : stored)
        if (QFileInfo(file).isFile()) files << file;
    // The store is written only when a missing file was dropped.
    if (files != stored) Write(files);
    if (files.isEmpty()) return;

    QAction* separator = new QAction(&Menu);
    separator->setSeparator(true);
    // An empty string still makes a valid property, so the separator is removed by the next call
    // too.
    separator->setProperty(kRecentProperty, QString());
    Menu.insertAction(Before, separator);
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        QAction* action =
            new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(MenuName(file, files)), &Menu);
        action->setProperty(kRecentProperty, file);
        action->setStatusTip(QDir::toNativeSeparators(file));
        action->setToolTip(QDir::toNativeSeparators(file));
        // The path is captured by value, and so is a copy of Open.
        QObject::connect(action, &QAction::triggered, &Menu, [Open, file] { Open(file); });
        Menu.insertAction(Before, action);
    }
}
