// Pictures of the program's windows for looking at, never compared: the plan being drawn, the
// main window in every view of a laid plan and of the sample plan, the offer, settings, help
// and autosave windows. They go where TARV_SCREENSHOT_DIR says, else into a temporary folder.
// What the windows must do is checked by the test programs; this one only paints them.

#include "ShellTestSupport.h"
#include "support/Areas.h"
#include "support/BoardWindow.h"
#include "support/OfferFixtures.h"
#include "support/Screenshots.h"
#include "support/ViewportInput.h"

#include "editor/CoordinateDialogs.h"
#include "editor/Notifications.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanSurface.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"
#include "shell/Autosave.h"
#include "shell/HelpWindows.h"
#include "shell/OfferDialog.h"
#include "shell/RecentFiles.h"
#include "shell/SettingsDialog.h"
#include "shell/TextChooser.h"

#include <QDialog>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

// Each slot paints one group of windows and saves PNG files into fFolder; a failed save fails the
// slot.
class ProgramScreenshots : public QObject {
    Q_OBJECT

    TScreenshotFolder fFolder;
    // Holds everything the slots write: the shared folder path, settings stores, offer data and
    // text lists.
    QTemporaryDir fRoot;
    // Set in initTestCase, which Qt Test runs before the other private slots, and passed to every
    // started program.
    QString fShared;

    // QPixmap::save picks the format from the ".png" suffix and returns false when writing fails.
    bool Save(const QPixmap& Picture, const QString& Name) const {
        return Picture.save(fFolder.Path() + u'/' + Name);
    }
    // The program started, its main window shown at 1200 x 800; null when it did not show.
    std::unique_ptr<TStartedProgram> ShownProgram() const {
        auto p = StartProgram(fShared);
        p->Window().resize(1200, 800);
        p->Window().show();
        // On null, callers stop at QVERIFY(p) before touching the window.
        return QTest::qWaitForWindowExposed(&p->Window()) ? std::move(p) : nullptr;
    }
    // Its plans need not be saved when it ends.
    static void Unmodified(TMainWindow& Main) {
        // Clearing Modified on every plan window lets the program end when p is destroyed without
        // asking to save.
        for (TPlanWindow* window : Main.PlanWindows())
            window->Plan().Modified = false;
    }

private slots:
    void initTestCase() {
        QVERIFY(fRoot.isValid());
        fShared = fRoot.filePath(QStringLiteral("shared"));
    }

    // A free area and a rectangle being drawn with the mouse, and the grab handles after.
    void drawingInProgress() {
        std::unique_ptr<TEngineContext> context;
        TViewFlags flags;
        TEditorSession session;
        std::unique_ptr<TPlanWindow> window;
        // MakeBoardWindow fills all four out-parameters; the window depends on the context, flags
        // and session that live beside it.
        QVERIFY(MakeBoardWindow(context, flags, session, window));
        // Scrolling to the origin puts the viewport points below at a fixed place in the plan on
        // every run.
        window->Surface()->horizontalScrollBar()->setValue(0);
        window->Surface()->verticalScrollBar()->setValue(0);
        // The rectangle runs from (100,100) to (400,300), and the polygon starts at its corner
        // (400,300).
        window->Plan().AddShape(RectangleArea(100, 100, 400, 300));
        window->Plan().UpdateShapes();
        QWidget& viewport = *window->Surface()->viewport();

        // Two drags lay the edges (400,300)→(600,300)→(600,450). The Shift press and move to
        // (480,520) is grabbed before its release, so the picture shows an edge still in progress.
        window->Interaction().StartTool(TPrgMode::prPoly);
        SendDrag(viewport, {400, 300}, {600, 300});
        SendDrag(viewport, {600, 300}, {600, 450});
        SendMouse(viewport, QEvent::MouseButtonPress, {600, 450}, Qt::LeftButton, Qt::LeftButton,
                  Qt::ShiftModifier);
        SendMouse(viewport, QEvent::MouseMove, {480, 520}, Qt::NoButton, Qt::LeftButton,
                  Qt::ShiftModifier);
        // The short wait lets the moved edge be repainted before the grab.
        QTest::qWait(50);
        QVERIFY(Save(window->grab(), QStringLiteral("drawing-polygon.png")));
        SendMouse(viewport, QEvent::MouseButtonRelease, {480, 520}, Qt::LeftButton, Qt::NoButton,
                  Qt::ShiftModifier);
        // Escape ends the polygon tool before the rectangle tool starts.
        SendKey(*window->Surface(), Qt::Key_Escape);

        // The same drag from (500,150) to (750,320) is grabbed twice: before the release, while
        // the rectangle is being drawn, and after it, with the grab handles.
        window->Interaction().StartTool(TPrgMode::prRect);
        SendMouse(viewport, QEvent::MouseButtonPress, {500, 150}, Qt::LeftButton, Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseMove, {750, 320}, Qt::NoButton, Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(Save(window->grab(), QStringLiteral("drawing-rectangle.png")));
        SendMouse(viewport, QEvent::MouseButtonRelease, {750, 320}, Qt::LeftButton, Qt::NoButton);
        QTest::qWait(50);
        QVERIFY(Save(window->grab(), QStringLiteral("drawn-with-handles.png")));
    }

    // The main window with a laid plan in each view, the sample plan in each view, the splash
    // and the icons.
    void mainWindowInEveryView() {
        const auto p = ShownProgram();
        QVERIFY(p);
        TMainWindow& main = p->Window();
        // Posting nfTabs and settling lets the plan window's tab bar update before each tab is
        // shown. Each grab is named from its tab index, e.g. "main-0.png".
        const auto everyView = [&](TPlanWindow& Window, const QString& Name) {
            PostNotification(&main, nfTabs);
            Settle();
            for (int tab = 0; tab < Window.Tabs()->count(); ++tab) {
                Window.Tabs()->setCurrentIndex(tab);
                QTest::qWait(50);
                QVERIFY(Save(main.grab(), Name.arg(tab)));
            }
        };
        TPlanWindow* window = main.ActivePlanWindow();
        TShape& area = AddRectangle(p->Context(), window->Plan(), 100, 100, 600, 400);
        // The command lays the boards on the new area; selecting the area then shows it marked in
        // every view.
        QVERIFY(main.Commands().Trigger(cmNeuVerlegenAllClick));
        window->Selection().Shapes = {&area};
        everyView(*window, QStringLiteral("main-%1.png"));

        TPlanWindow* sample = main.Files().Open(QStringLiteral(TARV_SAMPLE_PLAN));
        QVERIFY(sample != nullptr);
        // This takes the first shape of the sample plan, so the sample must hold at least one.
        sample->Selection().Shapes = {sample->Plan().Shapes().front().get()};
        everyView(*sample, QStringLiteral("sample-%1.png"));

        QVERIFY(
            Save(SplashPixmap(p->Context().Settings.Branding, 2), QStringLiteral("splash.png")));
        // Each icon comes from the resources and is painted at 96 pixels.
        for (const char* icon : {"new", "open", "save", "tarv"}) {
            const QString name = QLatin1String(icon);
            QVERIFY(Save(QIcon(QStringLiteral(":/icons/%1.svg").arg(name)).pixmap(96),
                         QStringLiteral("icon-%1.png").arg(name)));
        }
        // Plans are marked unmodified before p goes out of scope, so ending the program asks
        // nothing.
        Unmodified(main);
    }

    // The whole screen while an area is drawn with its coordinate dialog, and while a text box
    // is edited in place.
    void coordinateDialogAndTextEditing() {
        const auto p = ShownProgram();
        QVERIFY(p);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        AddRectangle(p->Context(), window->Plan(), 100, 100, 300, 200);
        QVERIFY(main.Commands().Trigger(cmPolyClick));
        // The drawing starts at the rectangle's corner (300,200), and two segments are added as
        // the coordinate dialog would.
        window->Interaction().StartFromDialog(QPointF(300, 200));
        window->Interaction().AddSegment(0, 2000);
        window->Interaction().AddSegment(90, 1500);
        Settle();
        QTest::qWait(100);
        // grabWindow(0) takes the whole screen, because the coordinate dialog is a window of its
        // own that main.grab() would leave out.
        QVERIFY(Save(main.screen()->grabWindow(0), QStringLiteral("main-drawing-with-dialog.png")));
        // Emitting the cancel signal closes the dialog as its cancel button would.
        emit window->Interaction().CoordinateDialog()->CancelRequested();

        // The plan's TextList takes ownership; the raw pointer is kept for the selection and the
        // in-place edit.
        auto text = std::make_unique<TGraphText>();
        text->SetBox(500, 100, 700, 160);
        text->Text = QStringLiteral("Treppe zum Garten");
        TGraphicObject* box = text.get();
        window->Plan().TextList.push_back(std::move(text));
        window->Selection().Texts = {box};
        window->Interaction().TextEditBegin(box);
        Settle();
        QTest::qWait(100);
        QVERIFY(Save(main.screen()->grabWindow(0), QStringLiteral("main-text-editing.png")));
        // Editing ends before Unmodified, so no edit is still open when the program closes.
        window->Interaction().TextEditEnd();
        Unmodified(main);
    }

    // The plan with the cut numbers of its offer.
    void planWithCutNumbers() {
        const auto p = ShownProgram();
        QVERIFY(p);
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        AddRectangle(p->Context(), window->Plan(), 50, 50, 450, 230);
        QVERIFY(main.Commands().Trigger(cmNeuVerlegenAllClick));
        TModalAnswers modal;
        // The calculation opens TDlgErgebnis modally; the expected Escape closes it so Trigger can
        // return. Done reports whether the dialog came and was answered.
        modal.Expect(TModalAnswers::Of<TDlgErgebnis>(), TModalAnswers::Keys({Qt::Key_Escape}));
        QVERIFY(main.Commands().Trigger(cmBerechnenClick));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        Settle();
        QTest::qWait(100);
        QVERIFY(Save(main.grab(), QStringLiteral("plan-cut-numbers.png")));
        Unmodified(main);
    }

    // The offer dialog with positions of the user, and the choosers it opens.
    void offerDialogs() {
        TEngineContext context;
        // The offer has its own data folder below fRoot, apart from the started programs' shared
        // folder.
        context.Settings.SetDataFolder(fRoot.filePath(QStringLiteral("offer")));
        AddOfferArticles(context.Catalogue);
        TPlanDocument plan;
        AddWholeBoardsArea(plan);
        // One source: plan number 1, named Terrasse.pln, built from the whole-boards area.
        const std::vector<TOfferSource> sources{{1, QStringLiteral("Terrasse.pln"), &plan}};
        TOffer offer;
        const TOfferBuildResult result = BuildEuroOffer(context, sources, offer);
        QVERIFY2(result.Ok, qPrintable(result.Error));
        TScriptedDialogs dialogs;
        TDlgErgebnis dialog(context, dialogs, offer, sources);
        TModalAnswers modal;
        // The article chooser opened by the button gets "K1" typed, then Return.
        modal.Expect(TModalAnswers::Of<TDlgSelectArticle>(),
                     TModalAnswers::Type(QStringLiteral("K1"), {Qt::Key_Return}));
        dialog.BtnNewArtikelClick();
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        // The free position goes into the first row no position is in.
        int free = 0;
        // free stops at the first Empty row, or at Rows.size() when none is empty.
        while (free < int(offer.Rows.size()) && offer.Rows[free].Kind != TOfferRowKind::Empty)
            ++free;
        dialog.BtnAddLaufartikelClick();
        // The cells take German decimal commas, as a user types them: 2,5 and 33,338.
        dialog.CommitCell(free, ocBezeichnung, QStringLiteral("Montage"));
        dialog.CommitCell(free, ocMenge, QStringLiteral("2,5"));
        dialog.CommitCell(free, ocEinzelpreis, QStringLiteral("33,338"));
        dialog.UpDownRabatt()->setValue(10);
        dialog.Field("edName")->setText(QStringLiteral("Mustermann"));
        dialog.resize(1100, 720);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(Save(dialog.grab(), QStringLiteral("offer-dialog.png")));
        dialog.hide();

        // Two plans are listed so the chooser has a choice to show.
        TDlgSelectChild child(
            {{1, QStringLiteral("Terrasse.pln")}, {2, QStringLiteral("Balkon.pln")}});
        child.show();
        QVERIFY(QTest::qWaitForWindowExposed(&child));
        QVERIFY(Save(child.grab(), QStringLiteral("offer-select-plan.png")));
        TDlgSelectArticle article(context.Catalogue,
                                  QStringLiteral("Position zum Angebot zufügen:"));
        article.show();
        QVERIFY(QTest::qWaitForWindowExposed(&article));
        QVERIFY(Save(article.grab(), QStringLiteral("offer-select-article.png")));

        const QString list = fRoot.filePath(QStringLiteral("Angebot.txt"));
        // Each line of the list starts with its number; TextNr 13 picks the second line.
        QVERIFY(WriteFileAtomically(list, "12 Bitte Unterkonstruktion gesondert bestellen.\n"
                                          "13 Lieferzeit 3 Wochen.\n"));
        TDlgSelectText text;
        text.FileName = list;
        text.TextNr = 13;
        text.show();
        QVERIFY(QTest::qWaitForWindowExposed(&text));
        QVERIFY(Save(text.grab(), QStringLiteral("text-chooser.png")));
    }

    // Every page of the settings dialog.
    void settingsPages() {
        TAppSettings settings;
        settings.SetDataFolder(fRoot.filePath(QStringLiteral("settings")));
        TScriptedDialogs dialogs;
        // The dialog works on default settings whose data folder lies below fRoot.
        TDlgBenutzer dialog(settings, dialogs);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int i = 0; i < dialog.Pages().count(); ++i) {
            dialog.Pages().setCurrentIndex(i);
            // processEvents lets the new page paint before it is grabbed.
            QCoreApplication::processEvents();
            QVERIFY(Save(dialog.grab(), QStringLiteral("settings-%1.png").arg(i)));
        }
    }

    // The tip window at three steps, the help browser and the information box.
    void tipsHelpAndInfoBox() {
        QWidget main;
        main.resize(800, 600);
        main.show();
        // The tip window has a shown parent, as in the program.
        TTipWindow tips(ShippedHelp(), &main);
        tips.SetSwitchedOn(true);
        for (int topic : {501, 505, 511}) {
            tips.ShowTopic(topic);
            QTest::qWait(100);
            QVERIFY(Save(tips.grab(), QStringLiteral("tip-%1.png").arg(topic)));
        }
        THelpBrowser help(ShippedHelp());
        help.ShowContents();
        QTest::qWait(100);
        QVERIFY(Save(help.grab(), QStringLiteral("help-contents.png")));
        help.ShowTopic(506);
        QTest::qWait(100);
        QVERIFY(Save(help.grab(), QStringLiteral("help-506.png")));
        // The unique_ptr deletes the box when the slot ends.
        std::unique_ptr<QDialog> box(CreateInfoBox(&main, TBranding()));
        box->show();
        QTest::qWait(100);
        QVERIFY(Save(box->grab(), QStringLiteral("info-box.png")));
    }

    // "&Datei" with the recently used files, and the question whether to restore the plans of
    // a run that ended abnormally.
    void recentFilesAndRestoreQuestion() {
        const QString folder = fRoot.filePath(QStringLiteral("recent"));
        // A subfolder holds a second Terrasse.pln, so the menu lists two files of the same name.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Haus")));
        TSettingsStore store(fRoot.filePath(QStringLiteral("recent.ini")));
        TRecentFiles recent(store);
        for (const QString& name :
             {QStringLiteral("Haus/Terrasse.pln"), QStringLiteral("Terrasse.pln"),
              QStringLiteral("Balkon Süd.pln"), QStringLiteral("Garten.pln")}) {
            // Each recent file is really written with one byte before it is added.
            QVERIFY(WriteFileAtomically(folder + u'/' + name, "x"));
            recent.Add(folder + u'/' + name);
        }
        QMenu menu(QStringLiteral("&Datei"));
        for (const char* text : {"&Neu", "Ö&ffnen...", "&Speichern", "Speichern &unter..."})
            menu.addAction(QString::fromUtf8(text));
        QAction* separator = menu.addSeparator();
        menu.addAction(QStringLiteral("&Beenden"));
        // Choosing an entry does nothing here. The separator marks where the recent files are
        // placed, between the file commands and "&Beenden".
        recent.FillMenu(
            menu, [](const QString&) {}, separator);
        // The wait lets the popup appear before it is grabbed.
        menu.popup(QPoint(20, 20));
        QTest::qWait(200);
        QVERIFY(Save(menu.grab(), QStringLiteral("recent-files-menu.png")));
        menu.close();

        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarv"), TAutosave::RestoreQuestion(),
                        QMessageBox::Yes | QMessageBox::No);
        // The standard buttons are relabelled in German, as the program's question shows them.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        box.show();
        QTest::qWait(200);
        QVERIFY(Save(box.grab(), QStringLiteral("autosave-restore-question.png")));
    }
};

// The macro provides main(), which runs the slots of ProgramScreenshots.
TARV_SHELL_TEST_MAIN(ProgramScreenshots)
#include "ProgramScreenshots.moc"
