// The help pages shipped in data/help, the tip window that follows the user's steps, the help
// browser and the information box. With TARV_SCREENSHOT_DIR set, pictures of the windows are
// saved there.
#include "ShellTestSupport.h"

#include "platform/Branding.h"
#include "shell/HelpWindows.h"

#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// The shipped help, beside the shipped sample plans.
QString ShippedHelp() {
    return QFileInfo(QStringLiteral(TARV_SAMPLE_PLAN)).dir().filePath(QStringLiteral("../help"));
}

QString FileOf(const QUrl& Url) {
    return QFileInfo(Url.toLocalFile()).fileName();
}

QByteArray ReadAll(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Decoded(const QByteArray& Bytes, bool* Valid) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(Bytes);
    *Valid = !decoder.hasError();
    return text;
}

// What following a link of the page `From` opens.
QUrl Link(const QUrl& From, const char* Href) {
    return From.resolved(QUrl(QString::fromUtf8(Href)));
}

QStringList Pages() {
    return QDir(ShippedHelp()).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

} // namespace

class HelpWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { fMain = std::make_unique<QWidget>(); }
    void cleanup() { fMain.reset(); }

    // Every topic the program posts has a page of its own, in UTF-8, with real text.
    void topicPages_data() {
        QTest::addColumn<int>("topic");
        for (int topic : HelpTopics())
            QTest::newRow(qPrintable(QString::number(topic))) << topic;
    }
    void topicPages() {
        QFETCH(int, topic);
        const QString path = QDir(ShippedHelp()).filePath(HelpTopicFile(topic));
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        QCOMPARE(HelpPageUrl(ShippedHelp(), topic), QUrl::fromLocalFile(path));
        bool valid = false;
        const QString text = Decoded(ReadAll(path), &valid);
        QVERIFY(valid);
        QVERIFY(text.contains(QStringLiteral("charset=\"utf-8\"")));
        QVERIFY(!text.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        QTextDocument document;
        document.setHtml(text);
        QVERIFY(!document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        QVERIFY2(document.toPlainText().size() > 200, qPrintable(document.toPlainText()));
        QVERIFY(IsTipTopic(topic));
    }

    void topicNumbers() {
        QCOMPARE(HelpTopicFile(501), QStringLiteral("H00501.htm"));
        QCOMPARE(HelpTopicFile(7), QStringLiteral("H00007.htm"));
        QVERIFY(IsTipTopic(501) && IsTipTopic(601));
        QVERIFY(!IsTipTopic(500) && !IsTipTopic(602) && !IsTipTopic(0));
    }

    // Every link of every page leads to a page (and anchor) that exists; the contents reach
    // every topic page.
    void linksResolve() {
        const QStringList pages = Pages();
        QVERIFY(pages.contains(HelpContentsFile()));
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        for (const QString& page : pages) {
            bool valid = false;
            const QString text = Decoded(ReadAll(QDir(ShippedHelp()).filePath(page)), &valid);
            QVERIFY2(valid, qPrintable(page));
            for (const auto& match : href.globalMatch(text)) {
                const QUrl link(match.captured(1));
                if (link.scheme().startsWith(QStringLiteral("http"))) continue;
                const QString target = link.path().isEmpty() ? page : link.path();
                const QString where = page + QStringLiteral(" -> ") + match.captured(1);
                QVERIFY2(QFileInfo(QDir(ShippedHelp()).filePath(target)).isFile(),
                         qPrintable(where));
                if (link.hasFragment()) {
                    const QString targetText =
                        QString::fromUtf8(ReadAll(QDir(ShippedHelp()).filePath(target)));
                    QVERIFY2(
                        targetText.contains(QStringLiteral("name=\"%1\"").arg(link.fragment())),
                        qPrintable(where));
                }
            }
        }
        const QString contents =
            QString::fromUtf8(ReadAll(QDir(ShippedHelp()).filePath(HelpContentsFile())));
        for (int topic : HelpTopics())
            QVERIFY2(contents.contains(QStringLiteral("href=\"%1\"").arg(HelpTopicFile(topic))),
                     qPrintable(HelpTopicFile(topic)));
    }

    // Topic 0 is the start page; a topic without a page shows the contents.
    void tipWindowShowsTopic_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("page");
        QTest::newRow("start") << 501 << "H00501.htm";
        QTest::newRow("rectangle") << 504 << "H00504.htm";
        QTest::newRow("strips") << 511 << "H00511.htm";
        QTest::newRow("zero") << 0 << "H00501.htm";
        QTest::newRow("no page") << 502 << "index.htm";
        QTest::newRow("unknown") << 4711 << "index.htm";
    }
    void tipWindowShowsTopic() {
        QFETCH(int, topic);
        QFETCH(QString, page);
        TTipWindow tips(ShippedHelp(), fMain.get());
        tips.SetSwitchedOn(true);
        tips.ShowTopic(topic == 501 ? 506 : 501); // a different topic first
        tips.ShowTopic(topic);
        QCOMPARE(FileOf(tips.Source()), page);
        QCOMPARE(tips.CurrentTopic(), topic);
        QVERIFY(tips.isVisible());
        QVERIFY(!tips.Browser()->toPlainText().isEmpty());
    }

    // The tick decides whether the window shows; the step is remembered either way, and hiding
    // before a dialog forgets it.
    void tipWindowFollowsSwitch() {
        TTipWindow tips(ShippedHelp(), fMain.get());
        QVERIFY(!tips.SwitchedOn());
        tips.ShowTopic(503);
        QVERIFY(!tips.isVisible());
        QCOMPARE(tips.CurrentTopic(), 503);

        tips.SetSwitchedOn(true);
        QVERIFY(tips.isVisible());
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00503.htm"));

        tips.Browser()->setSource(Link(tips.Source(), "index.htm")); // the user followed a link
        tips.ShowTopic(503); // the same step again changes nothing
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("index.htm"));
        tips.ShowTopic(505);
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00505.htm"));

        tips.HideTips();
        QVERIFY(!tips.isVisible());
        QVERIFY(tips.SwitchedOn());
        QCOMPARE(tips.CurrentTopic(), 0);
        tips.ShowTopic(505); // after hiding the same step shows again
        QVERIFY(tips.isVisible());
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00505.htm"));

        tips.SetSwitchedOn(false);
        QVERIFY(!tips.isVisible());
        tips.ShowTopic(506);
        QVERIFY(!tips.isVisible());
        tips.SetSwitchedOn(true);
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00506.htm"));
    }

    // Without the help the tick goes off instead of showing an empty window.
    void tipWindowWithoutHelp() {
        QTemporaryDir empty;
        TTipWindow tips(empty.path(), fMain.get());
        QSignalSpy off(&tips, &TTipWindow::SwitchedOff);
        QVERIFY(!HelpFolderExists(empty.path()));
        tips.SetSwitchedOn(true);
        QCOMPARE(off.count(), 1);
        QVERIFY(!tips.SwitchedOn());
        QVERIFY(!tips.isVisible());

        tips.ShowTopic(503); // off: remembered only, no second signal
        QCOMPARE(off.count(), 1);
        QCOMPARE(tips.CurrentTopic(), 503);
    }

    // Right edge of the screen, low down, as wide as the longest tip line.
    void tipWindowPlacement_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("line");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << 340 << QRect(620, 468, 400, 250);
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << 340 << QRect(1512, 780, 400, 250);
        QTest::newRow("second screen")
            << QRect(1920, 0, 1280, 1024) << 300 << QRect(2835, 724, 360, 250);
        QTest::newRow("tiny") << QRect(0, 0, 300, 200) << 340 << QRect(0, 0, 300, 200);
    }
    void tipWindowPlacement() {
        QFETCH(QRect, screen);
        QFETCH(int, line);
        QFETCH(QRect, expected);
        QCOMPARE(TipWindowRect(screen, line), expected);
    }

    // The contents, links between pages, back, forward and home.
    void helpBrowserNavigates() {
        THelpBrowser help(ShippedHelp());
        auto* back = help.findChildren<QToolButton*>().at(0);
        auto* forward = help.findChildren<QToolButton*>().at(1);
        help.ShowContents();
        QVERIFY(help.isVisible());
        QCOMPARE(FileOf(help.Source()), QStringLiteral("index.htm"));
        QVERIFY(!back->isEnabled() && !forward->isEnabled());

        help.Browser()->setSource(Link(help.Source(), "H00506.htm")); // a link of the contents
        QCOMPARE(FileOf(help.Source()), QStringLiteral("H00506.htm"));
        help.Browser()->setSource(Link(help.Source(), "H00508.htm"));
        QVERIFY(back->isEnabled());
        help.Back();
        QCOMPARE(FileOf(help.Source()), QStringLiteral("H00506.htm"));
        QVERIFY(forward->isEnabled());
        help.Forward();
        QCOMPARE(FileOf(help.Source()), QStringLiteral("H00508.htm"));
        help.Home();
        QCOMPARE(FileOf(help.Source()), QStringLiteral("index.htm"));
        QVERIFY(help.windowTitle().contains(QStringLiteral("Inhalt")));

        help.ShowTopic(510);
        QCOMPARE(FileOf(help.Source()), QStringLiteral("H00510.htm"));
        help.ShowTopic(12345);
        QCOMPARE(FileOf(help.Source()), QStringLiteral("index.htm"));
    }

    // Caption, product name, version and the distributor lines, from the branding when it has
    // them.
    void infoBox() {
        TBranding branding;
        std::unique_ptr<QDialog> box(CreateInfoBox(fMain.get(), branding));
        QCOMPARE(box->windowTitle(), QStringLiteral("Information"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("TARV"));
        QVERIFY(box->findChild<QLabel*>(QStringLiteral("Version"))
                    ->text()
                    .startsWith(QStringLiteral("Version ")));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("Distributor0"))->text(),
                 QStringLiteral("Tarv Verlegeplanung"));
        QVERIFY(!box->findChild<QLabel*>(QStringLiteral("Distributor2"))); // empty lines left out

        branding.SetText(bnCaption, QStringLiteral("Holz Meier Planer"));
        branding.SetText(bnDistributor0 + 2, QStringLiteral("Holz Meier, Sägewerkstraße 1"));
        box.reset(CreateInfoBox(fMain.get(), branding));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("Holz Meier Planer"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("Distributor2"))->text(),
                 QStringLiteral("Holz Meier, Sägewerkstraße 1"));
    }

    void screenshots() {
        const QString folder = qEnvironmentVariable("TARV_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("TARV_SCREENSHOT_DIR not set");
        QVERIFY(QDir().mkpath(folder));
        fMain->resize(800, 600);
        fMain->show();
        TTipWindow tips(ShippedHelp(), fMain.get());
        tips.SetSwitchedOn(true);
        for (int topic : {501, 505, 511}) {
            tips.ShowTopic(topic);
            QTest::qWait(100);
            QVERIFY(tips.grab().save(folder + QStringLiteral("/tip-%1.png").arg(topic)));
        }
        THelpBrowser help(ShippedHelp());
        help.ShowContents();
        QTest::qWait(100);
        QVERIFY(help.grab().save(folder + QStringLiteral("/help-contents.png")));
        help.ShowTopic(506);
        QTest::qWait(100);
        QVERIFY(help.grab().save(folder + QStringLiteral("/help-506.png")));
        std::unique_ptr<QDialog> box(CreateInfoBox(fMain.get(), TBranding()));
        box->show();
        QTest::qWait(100);
        QVERIFY(box->grab().save(folder + QStringLiteral("/info-box.png")));
    }

private:
    std::unique_ptr<QWidget> fMain;
};

QTEST_MAIN(HelpWindowsTest)
#include "HelpWindowsTest.moc"
