// The help pages shipped in data/help, the tip window that follows the user's steps, the help
// browser and the information box.
#include "ShellTestSupport.h"

#include "editor/CoordinateDialogs.h"
#include "platform/Branding.h"
#include "shell/HelpWindows.h"
#include "shell/OfferDialog.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QToolButton>

#include <functional>

namespace {

// Keeps only the file name of a local URL and drops the folder and any fragment, so
// "index.htm#stichwoerter" compares as "index.htm" wherever the help folder lies.
QString FileOf(const QUrl& Url) {
    return QFileInfo(Url.toLocalFile()).fileName();
}

// A file that cannot be opened yields an empty array, so a missing page fails a later content
// check rather than stopping the test here.
QByteArray ReadAll(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Decodes the bytes as UTF-8 and reports through Valid, which must point at a bool, whether any
// sequence was malformed.
QString Decoded(const QByteArray& Bytes, bool* Valid) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(Bytes);
    *Valid = !decoder.hasError();
    return text;
}

// What following a link of the page `From` opens.
QUrl Link(const QUrl& From, const char* Href) {
    // Resolves the href as a browser would: "index.htm" followed from …/help/H00503.htm gives
    // …/help/index.htm.
    return From.resolved(QUrl(QString::fromUtf8(Href)));
}

QStringList Pages() {
    // Only plain files ending in .htm are listed, sorted by name, so every test walks the pages in
    // the same order.
    return QDir(ShippedHelp()).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

} // namespace

// Each slot builds its own windows; fMain is made anew before every test function and data row and
// released after it.
class HelpWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Gives each test a fresh parent widget for the tip windows it builds, so nothing from one
    // test lingers into the next.
    void init() { fMain = std::make_unique<QWidget>(); }
    void cleanup() { fMain.reset(); }

    // Every topic the program posts has a page of its own, in UTF-8, with real text.
    void topicPages_data() {
        // One row per topic the program posts, named by its number so a failing row says which
        // topic broke.
        QTest::addColumn<int>("topic");
        for (int topic : HelpTopics())
            QTest::newRow(qPrintable(QString::number(topic))) << topic;
    }
    void topicPages() {
        QFETCH(int, topic);
        // The page is looked up by file name on disk, and HelpPageUrl must point at that same
        // file.
        const QString path = QDir(ShippedHelp()).filePath(HelpTopicFile(topic));
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        QCOMPARE(HelpPageUrl(ShippedHelp(), topic), QUrl::fromLocalFile(path));
        bool valid = false;
        const QString text = Decoded(ReadAll(path), &valid);
        QVERIFY(valid);
        // Besides decoding cleanly, the page must name utf-8 in its own markup.
        QVERIFY(text.contains(QStringLiteral("charset=\"utf-8\"")));
        QVERIFY(!text.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        // Parsing with QTextDocument takes the title from the markup and strips the tags, so the
        // minimum of 200 characters counts visible text, not markup.
        QTextDocument document;
        document.setHtml(text);
        QVERIFY(!document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        QVERIFY2(document.toPlainText().size() > 200, qPrintable(document.toPlainText()));
        // Every posted topic must also fall in the tip range, which topicNumbers bounds at 501 and
        // 601.
        QVERIFY(IsTipTopic(topic));
    }

    void topicNumbers() {
        // The file name is "H", the number padded to five digits, and ".htm": 7 gives H00007.htm.
        QCOMPARE(HelpTopicFile(501), QStringLiteral("H00501.htm"));
        QCOMPARE(HelpTopicFile(7), QStringLiteral("H00007.htm"));
        // Both ends of the tip range are inside, and the values just outside them and 0 are not.
        QVERIFY(IsTipTopic(501) && IsTipTopic(601));
        QVERIFY(!IsTipTopic(500) && !IsTipTopic(602) && !IsTipTopic(0));
    }

    // Every link of every page leads to a page (and anchor) that exists; the contents reach
    // every topic page.
    void linksResolve() {
        const QStringList pages = Pages();
        QVERIFY(pages.contains(HelpContentsFile()));
        // Captures a double-quoted href value up to its closing quote; single-quoted or unquoted
        // values are not matched.
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        for (const QString& page : pages) {
            bool valid = false;
            const QString text = Decoded(ReadAll(QDir(ShippedHelp()).filePath(page)), &valid);
            QVERIFY2(valid, qPrintable(page));
            for (const auto& match : href.globalMatch(text)) {
                const QUrl link(match.captured(1));
                // Links whose scheme starts with "http" (http and https) are external and are not
                // checked.
                if (link.scheme().startsWith(QStringLiteral("http"))) continue;
                // A link holding only a fragment, such as "#top", has an empty path and points
                // into its own page.
                const QString target = link.path().isEmpty() ? page : link.path();
                const QString where = page + QStringLiteral(" -> ") + match.captured(1);
                QVERIFY2(QFileInfo(QDir(ShippedHelp()).filePath(target)).isFile(),
                         qPrintable(where));
                // An anchor counts as present only as a name="…" attribute in the target's text;
                // an id attribute would not satisfy this.
                if (link.hasFragment()) {
                    const QString targetText =
                        QString::fromUtf8(ReadAll(QDir(ShippedHelp()).filePath(target)));
                    QVERIFY2(
                        targetText.contains(QStringLiteral("name=\"%1\"").arg(link.fragment())),
                        qPrintable(where));
                }
            }
        }
        // The contents must link each topic by its bare file name: the quote has to follow the
        // name directly, so "H00501.htm#x" does not count.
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
        // Topic 0 stands for the start page, 501; 502 lies in the tip range but has no page, and
        // 4711 lies outside it; both fall back to the contents.
        QTest::newRow("zero") << 0 << "H00501.htm";
        QTest::newRow("no page") << 502 << "index.htm";
        QTest::newRow("unknown") << 4711 << "index.htm";
    }
    void tipWindowShowsTopic() {
        QFETCH(int, topic);
        QFETCH(QString, page);
        TTipWindow tips(ShippedHelp(), fMain.get());
        tips.SetSwitchedOn(true);
        // Another topic is shown first so that the topic under test is a real change; repeating
        // the current step is ignored, which would hide the result. For 501 the first topic is 506
        // instead.
        tips.ShowTopic(topic == 501 ? 506 : 501); // a different topic first
        tips.ShowTopic(topic);
        QCOMPARE(FileOf(tips.Source()), page);
        // CurrentTopic keeps the number asked for, 0 and 4711 included, even when another page is
        // shown.
        QCOMPARE(tips.CurrentTopic(), topic);
        QVERIFY(tips.isVisible());
        QVERIFY(!tips.Browser()->toPlainText().isEmpty());
    }

    // The tick decides whether the window shows; the step is remembered either way, and hiding
    // before a dialog forgets it.
    void tipWindowFollowsSwitch() {
        TTipWindow tips(ShippedHelp(), fMain.get());
        // A new tip window starts switched off.
        QVERIFY(!tips.SwitchedOn());
        // While off, the step is only remembered; nothing is shown.
        tips.ShowTopic(503);
        QVERIFY(!tips.isVisible());
        QCOMPARE(tips.CurrentTopic(), 503);

        // Switching on shows the page of the remembered step at once.
        tips.SetSwitchedOn(true);
        QVERIFY(tips.isVisible());
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00503.htm"));

        // Setting the browser's source stands for the user following a link; repeating step 503
        // must not pull the window back from the page the user chose.
        tips.Browser()->setSource(Link(tips.Source(), "index.htm")); // the user followed a link
        tips.ShowTopic(503); // the same step again changes nothing
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("index.htm"));
        tips.ShowTopic(505);
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00505.htm"));

        // Hiding keeps the switch on but resets the step to 0, so the next ShowTopic(505) counts
        // as a new step.
        tips.HideTips();
        QVERIFY(!tips.isVisible());
        QVERIFY(tips.SwitchedOn());
        QCOMPARE(tips.CurrentTopic(), 0);
        tips.ShowTopic(505); // after hiding the same step shows again
        QVERIFY(tips.isVisible());
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00505.htm"));

        // Steps taken while off are still remembered and shown as soon as the switch goes on
        // again.
        tips.SetSwitchedOn(false);
        QVERIFY(!tips.isVisible());
        tips.ShowTopic(506);
        QVERIFY(!tips.isVisible());
        tips.SetSwitchedOn(true);
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00506.htm"));
    }

    // Without the help the tick goes off instead of showing an empty window.
    void tipWindowWithoutHelp() {
        // The temporary folder is empty, so there is no help folder to show.
        QTemporaryDir empty;
        TTipWindow tips(empty.path(), fMain.get());
        // The spy is set up before switching on because SwitchedOff is emitted from inside
        // SetSwitchedOn.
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
        // In these rows the width is the tip line plus 60 (340 gives 400, 300 gives 360), the
        // height is 250, and the bottom edge sits 50 above the screen's bottom (768 − 50 − 250 =
        // 468). A 300x200 screen gets the window over its whole area.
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
        // Back and forward are taken as the first two tool buttons in findChildren order; another
        // tool button created before them would change which buttons are checked.
        auto* back = help.findChildren<QToolButton*>().at(0);
        auto* forward = help.findChildren<QToolButton*>().at(1);
        help.ShowContents();
        QVERIFY(help.isVisible());
        QCOMPARE(FileOf(help.Source()), QStringLiteral("index.htm"));
        // A fresh history has nothing to go back or forward to.
        QVERIFY(!back->isEnabled() && !forward->isEnabled());

        // Setting the source directly stands for clicking a link in the contents page.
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
        // Home returns to the contents, and the title follows the page shown.
        QVERIFY(help.windowTitle().contains(QStringLiteral("Inhalt")));

        help.ShowTopic(510);
        QCOMPARE(FileOf(help.Source()), QStringLiteral("H00510.htm"));
        // A topic without a page falls back to the contents, as in the tip window.
        help.ShowTopic(12345);
        QCOMPARE(FileOf(help.Source()), QStringLiteral("index.htm"));
    }

    // Topic 0 stands for the plan's state: an empty plan starts, a plan with areas is laid.
    void tipWindowFollowsThePlansState() {
        TTipWindow tips(ShippedHelp(), fMain.get());
        bool areas = true;
        // The callback is asked whenever the topic is 0; it captures areas by reference, so
        // flipping the flag changes its answer without setting it again.
        tips.StateTopic = [&areas] { return areas ? int(htLaying) : int(htStart); };
        tips.SetSwitchedOn(true);
        // Switching on with no step taken yet asks StateTopic, which gives htLaying and so
        // H00506.htm.
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00506.htm"));
        QVERIFY(!tips.Browser()->toPlainText().contains(QStringLiteral("leeren Plan")));
        areas = false;
        tips.ShowTopic(0);
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00501.htm"));
        // A different step between the two requests for 0 keeps the second one from being ignored
        // as a repeat.
        tips.ShowTopic(htRectangle);
        areas = true;
        tips.ShowTopic(0);
        QCOMPARE(FileOf(tips.Source()), QStringLiteral("H00506.htm"));
    }

    void helpWindowTitle_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        // An empty page title gives the help's bare name; a title that already starts with that
        // name is kept as it is; any other title follows the name after a dash.
        QTest::newRow("none") << ""
                              << "Tarv-Hilfe";
        QTest::newRow("contents") << "Tarv-Hilfe: Inhalt"
                                  << "Tarv-Hilfe: Inhalt";
        QTest::newRow("page") << "Fläche belegen"
                              << "Tarv-Hilfe – Fläche belegen";
    }
    void helpWindowTitle() {
        QFETCH(QString, page);
        QFETCH(QString, title);
        QCOMPARE(HelpWindowTitle(page), title);
    }

    // The help window opens over the main window and wholly on its screen.
    void helpWindowPlacement_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("expected");
        const QSize wished(760, 620);
        // Worked from the rows: the window is centred on the main window (400 + (1000 − 760) / 2 =
        // 520, 200 + (700 − 620) / 2 = 240) and then pushed inside the screen (a top of −10
        // becomes 0, and 920 becomes 1280 − 760 = 520).
        QTest::newRow("over the main window")
            << QRect(0, 0, 1920, 1080) << QRect(400, 200, 1000, 700) << QRect(520, 240, 760, 620);
        QTest::newRow("main window at the top")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 800, 600) << QRect(20, 0, 760, 620);
        QTest::newRow("main window half off the screen")
            << QRect(0, 0, 1280, 1024) << QRect(900, 700, 800, 600) << QRect(520, 404, 760, 620);
        // A 640x480 screen is too small for 760x620, so the window shrinks to 576x432, nine tenths
        // of the screen, and is centred.
        QTest::newRow("small screen")
            << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << QRect(32, 24, 576, 432);
        // Without a main window the window is centred on the screen: 1920 + (1280 − 760) / 2 =
        // 2180.
        QTest::newRow("second screen")
            << QRect(1920, 0, 1280, 1024) << QRect() << QRect(2180, 202, 760, 620);
    }
    void helpWindowPlacement() {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(QRect, expected);
        QCOMPARE(HelpWindowRect(screen, main, QSize(760, 620)), expected);
    }

    // "&Suche über Schlüsselwort" shows the keyword list, "&Inhalt" the contents; the window
    // lies on the screen.
    void helpCommandsOfTheProgram() {
        // A fresh temporary folder serves as the program's data folder for this run.
        QTemporaryDir data;
        auto p = StartProgram(data.path());
        TMainWindow& main = p->Window();
        main.show();
        // Trigger returns true only when the command exists and ran.
        QVERIFY(main.Commands().Trigger(cmHelpKeyWordClick));
        THelpBrowser& help = main.Help();
        QVERIFY(help.isVisible());
        QCOMPARE(FileOf(help.Source()), QStringLiteral("index.htm"));
        // The keyword search opens the contents at the "stichwoerter" anchor; the contents command
        // at the end clears that fragment again.
        QCOMPARE(help.Source().fragment(), QStringLiteral("stichwoerter"));
        QCOMPARE(help.windowTitle(), QStringLiteral("Tarv-Hilfe: Inhalt"));
        // The available geometry leaves out the areas the platform reserves, so the help window
        // must fit the usable screen; the message prints its position and size.
        const QRect screen = main.screen()->availableGeometry();
        QVERIFY2(screen.contains(help.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(help.x())
                                                                  .arg(help.y())
                                                                  .arg(help.width())
                                                                  .arg(help.height())));
        QVERIFY(main.Commands().Trigger(cmHelpContentClick));
        QVERIFY(help.Source().fragment().isEmpty());
    }

    // What the pages name as menu items ("Verlegen → Angebot erstellen") is a visible item
    // of that menu of the program; what they name as buttons is a button of the offer dialog.
    void pagesNameOnlyCommandsThatExist() {
        QTemporaryDir data;
        auto p = StartProgram(data.path());
        TMainWindow& main = p->Window();
        // Every visible item with the titles of the menus it lies in.
        QList<QStringList> items;
        // A std::function lets the lambda call itself for submenus.
        std::function<void(QMenu*, QStringList)> collect = [&](QMenu* Menu, QStringList Path) {
            emit Menu->aboutToShow(); // menus fill and enable their items as they open
            for (QAction* action : Menu->actions()) {
                if (action->isSeparator() || !action->isVisible()) continue;
                // "Rückgängig: Fläche zeichnen\tAlt+Backspace" is the item "Rückgängig".
                QString text = action->text().remove(u'&').section(u'\t', 0, 0);
                text = text.section(QStringLiteral(": "), 0, 0);
                // Each item is stored as the titles of the menus above it followed by its own
                // text.
                items << (Path + QStringList{text});
                if (action->menu()) collect(action->menu(), Path + QStringList{text});
            }
        };
        for (QAction* top : main.menuBar()->actions())
            if (top->menu() && top->isVisible()) {
                // The top menu's own title also counts as an item, so a page may name just a menu.
                items << QStringList{top->text().remove(u'&')};
                collect(top->menu(), {top->text().remove(u'&')});
            }
        // A named item matches when its last part equals an item's text and every earlier part
        // appears somewhere in that item's path; the order of those parts is not checked.
        const auto exists = [&](const QStringList& Named) {
            for (const QStringList& item : items)
                if (item.size() >= Named.size() && item.last() == Named.last()) {
                    // The menus named lead the item's path.
                    bool path = true;
                    // The bound i + 1 leaves out the last part, which has already been compared.
                    for (qsizetype i = 0; i + 1 < Named.size(); ++i)
                        path = path && item.contains(Named[i]);
                    if (path) return true;
                }
            return false;
        };
        const QStringList buttons{QStringLiteral("Drucken"), QStringLiteral("Als Text speichern"),
                                  QStringLiteral("Schließen")};
        QStringList windows;
        // The window titles come from the three coordinate dialogs, each built without a parent
        // only to read its title.
        for (const auto kind : {TCoordinateDialogKind::StartPoint, TCoordinateDialogKind::Rectangle,
                                TCoordinateDialogKind::Segment})
            windows << MakeCoordinateDialog(kind, nullptr)->windowTitle();
        // The lazy ".*?" keeps two spans on one line apart; "." does not match a line break, so a
        // span broken across lines is not found.
        const QRegularExpression span(
            QStringLiteral("<span class=\"(menu|button|window)\">(.*?)</span>"));
        int named = 0;
        for (const QString& page : Pages()) {
            bool valid = false;
            const QString html = Decoded(ReadAll(QDir(ShippedHelp()).filePath(page)), &valid);
            for (auto match = span.globalMatch(html); match.hasNext();) {
                const QRegularExpressionMatch m = match.next();
                QString text = m.captured(2);
                // Pages may write the arrow as the entity or as the character; both are split the
                // same way.
                text.replace(QStringLiteral("&rarr;"), QStringLiteral("→"));
                QStringList parts = text.split(u'→');
                for (QString& part : parts)
                    part = part.trimmed();
                // Every span is counted, so the check at the end fails if the pages stop marking
                // commands at all and the loop checks nothing.
                ++named;
                // Buttons and windows are compared as whole texts; menu items are compared by
                // their split path.
                if (m.captured(1) == QLatin1String("button"))
                    QVERIFY2(buttons.contains(text), qPrintable(page + u' ' + text));
                else if (m.captured(1) == QLatin1String("window"))
                    QVERIFY2(windows.contains(text), qPrintable(page + u' ' + text));
                else
                    QVERIFY2(exists(parts), qPrintable(page + QStringLiteral(": ") + text));
            }
        }
        QVERIFY(named > 20);
        // The offer dialog has those buttons.
        TEngineContext context;
        TOffer offer;
        TScriptedDialogs dialogs;
        // The offer dialog is built with an empty context and offer and with scripted dialogs,
        // only to read its button captions.
        TDlgErgebnis dialog(context, dialogs, offer, {});
        QStringList captions;
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            captions << button->text().remove(u'&');
        for (const QString& button : buttons)
            QVERIFY2(captions.contains(button), qPrintable(button));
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
        // With the default branding the third distributor line is empty, so no label for it is
        // created.
        QVERIFY(!box->findChild<QLabel*>(QStringLiteral("Distributor2"))); // empty lines left out

        branding.SetText(bnCaption, QStringLiteral("Holz Meier Planer"));
        // bnDistributor0 + 2 addresses the third distributor line, whose label is named
        // Distributor2.
        branding.SetText(bnDistributor0 + 2, QStringLiteral("Holz Meier, Sägewerkstraße 1"));
        // reset deletes the first box before the second one is checked.
        box.reset(CreateInfoBox(fMain.get(), branding));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("Holz Meier Planer"));
        QCOMPARE(box->findChild<QLabel*>(QStringLiteral("Distributor2"))->text(),
                 QStringLiteral("Holz Meier, Sägewerkstraße 1"));
    }

private:
    std::unique_ptr<QWidget> fMain;
};

// The class is declared in this .cpp file with Q_OBJECT, so the moc output is included here.
TARV_SHELL_TEST_MAIN(HelpWindowsTest)
#include "HelpWindowsTest.moc"
