#pragma once
// Window tests run in a home of their own: settings, caches, documents and the autosave copies
// of the tests never mix with the user's, nor those of two test programs running at once.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

inline void UseOwnHome(const QString& Home) {
    qputenv("HOME", Home.toLocal8Bit());
    for (const char* name : {"config", "data", "cache", "state"})
        qputenv(QByteArray("XDG_") + QByteArray(name).toUpper() + "_HOME",
                (Home + u'/' + QLatin1String(name)).toLocal8Bit());
    QDir(Home).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(Home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (Home + QStringLiteral("/runtime")).toLocal8Bit());
    qunsetenv("TARV_DATA_DIR");
}

// A headless QtTest run (unless a platform is chosen, as xcb under Xvfb) in its own home.
#define TARV_QT_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char* argv[]) {                                                             \
        QTemporaryDir home;                                                                        \
        UseOwnHome(home.path());                                                                   \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        QApplication::setQuitOnLastWindowClosed(false);                                            \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
