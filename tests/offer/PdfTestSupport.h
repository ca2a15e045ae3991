#pragma once
// Reads printed PDF files back with the poppler tools: the page count, the document info and
// the text of each page as laid out.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

inline bool HavePdfTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString RunPdfTool(const QString& Tool, const QStringList& Arguments) {
    QProcess process;
    process.start(Tool, Arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A field of pdfinfo's output ("Pages", "Title", "Creator").
inline QString PdfInfo(const QString& File, const QString& Field) {
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(Field),
                                  QRegularExpression::MultilineOption);
    return line.match(RunPdfTool(QStringLiteral("pdfinfo"), {File})).captured(1).trimmed();
}

inline int PdfPages(const QString& File) {
    return PdfInfo(File, QStringLiteral("Pages")).toInt();
}

// The text of every page, in page order.
inline QStringList PdfPageTexts(const QString& File) {
    QStringList pages = RunPdfTool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), File, QStringLiteral("-")})
                            .split(u'\f');
    if (!pages.isEmpty() && pages.back().isEmpty()) pages.removeLast(); // after the last page
    return pages;
}

// The pages (1-based) whose text holds `What` (a text or a QRegularExpression).
template <typename TWhat>
std::vector<int> PagesWith(const QStringList& Pages, const TWhat& What) {
    std::vector<int> found;
    for (qsizetype p = 0; p < Pages.size(); ++p)
        if (Pages[p].contains(What)) found.push_back(int(p) + 1);
    return found;
}

// A temporary folder for the files of one test; skips the test without the poppler tools.
class PdfOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HavePdfTools()) GTEST_SKIP() << "pdfinfo and pdftotext are needed";
        ASSERT_TRUE(fDir.isValid());
        // To look at the printouts: TARV_KEEP_PDF=1 keeps the folder and names it.
        if (qEnvironmentVariableIsSet("TARV_KEEP_PDF")) {
            fDir.setAutoRemove(false);
            std::printf("PDF folder: %s\n", qPrintable(fDir.path()));
        }
    }
    QString Path(const QString& Name) const { return fDir.filePath(Name); }

    QTemporaryDir fDir;
};
