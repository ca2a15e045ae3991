#pragma once
// A catalogue folder of its own for each test, and what the folder tests share.

#include "CatalogueTestSupport.h"

#include "catalogue/CatalogueFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A text line of an article numbered `number` in `group`, with `rest` as the fields from the
// version on (a plain article of version 6 when none).
inline QByteArray Line(const char* number, const char* group = "G", const char* rest = nullptr) {
    QByteArray line = QByteArray(number) + ';' + group + ";SO;Artikel " + number + ';';
    line += rest ? QByteArray(rest)
                 : QByteArray("6;0,00;0,00;0,0;0,0;10,00;1,00;2;0,0;;;;;0;clWhite;0;;;0,00;0,00;"
                              "0;0;0;1;;;;");
    return line;
}

class CatalogueFolder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }

    QString Path(const QString& name) const { return fDir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(WriteBytes(Path(name), bytes));
    }
    void Load() { LoadProducts(fCatalogue, fDir.path(), fReporter); }
    void Save() { SaveProducts(fCatalogue, fDir.path(), fReporter); }
    QStringList Files() const { return QDir(fDir.path()).entryList(QDir::Files, QDir::Name); }

    // The stream bytes of the articles given, in one group each.
    static QByteArray StreamOf(const std::function<void(TCatalogue&)>& fill) {
        TCatalogue source;
        fill(source);
        return WriteStreamCatalogue(source, -1);
    }

    QTemporaryDir fDir;
    TCatalogue fCatalogue;
    TRecordingReporter fReporter;
};

inline std::vector<TCatalogueErrorKind> Kinds(const TRecordingReporter& reporter) {
    std::vector<TCatalogueErrorKind> kinds;
    for (const auto& error : reporter.Errors)
        kinds.push_back(error.Kind);
    return kinds;
}
