#pragma once
// The plan files opened or saved last, most recent first, kept in the settings store under a
// key of their own ("File1".."File6"). Paths compare with their letter case: on this system
// "a.pln" and "A.pln" are two files.

#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class TSettingsStore;

inline const QString kRecentKey = QStringLiteral("\\Software\\Tarv\\User\\Recent");

class TRecentFiles {
public:
    static constexpr int kMaxFiles = 6;

    explicit TRecentFiles(TSettingsStore& Store) : fStore(Store) {}

    // Puts the file (made absolute) first; an earlier entry of it goes, the oldest beyond six
    // too. The store is written at once, so a crash keeps the list.
    void Add(const QString& FileName);
    QStringList Files() const;
    // Replaces the entries an earlier call added to Menu with "&1 name" .. "&6 name" after a
    // separator, inserted before `Before` (appended when null; pass the separator above
    // "&Beenden" to keep the list apart from it). Files that no longer exist
    // leave the list first. A name that two entries share shows with its folder.
    void FillMenu(QMenu& Menu, const std::function<void(QString)>& Open, QAction* Before = nullptr);

private:
    void Write(const QStringList& Files);

    TSettingsStore& fStore;
};
