#pragma once
// Where the screenshot cases save their pictures: TARV_SCREENSHOT_DIR when it names a folder,
// for looking at them; else a temporary folder, so that every test run paints them as well.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TScreenshotFolder {
public:
    TScreenshotFolder() : fPath(qEnvironmentVariable("TARV_SCREENSHOT_DIR")) {
        if (fPath.isEmpty()) fPath = fTemporary.path();
        QDir().mkpath(fPath);
    }
    const QString& Path() const { return fPath; }

private:
    QTemporaryDir fTemporary;
    QString fPath;
};
