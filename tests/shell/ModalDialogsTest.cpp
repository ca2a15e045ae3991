// Every modal window of the program through its real exec(), answered by key presses and mouse
// clicks as a user gives them: the questions with their mnemonics, the messages, the file
// dialogs, the zoom dialog and the print preview of the program's dialogs, and in a running
// program the offer with its notes and article chooser (Ctrl+G), the settings, the information
// box and the font dialog of a text box.

#include "ShellTestSupport.h"

#include "editor/PlanInteraction.h"
#include "editor/ZoomDialog.h"
#include "model/GraphText.h"
#include "shell/OfferDialog.h"
#include "shell/SettingsDialog.h"
#include "shell/TextChooser.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QPrintPreviewDialog>
#include <QTabBar>
#include <QTabWidget>

namespace {

using TKeys = QList<QKeyCombination>;

// Several answers to one window, one after the other.
TModalAnswers::TAnswer Both(TModalAnswers::TAnswer First, TModalAnswers::TAnswer Second) {
    // The returned answer keeps copies of both answers and runs them on the same modal window in
    // order. The first must not close the window, because the second still needs it. For example,
    // captionsOf reads the button texts before the key or click answers the box.
    return [First, Second](QWidget& Modal) {
        First(Modal);
        Second(Modal);
    };
}

// The program with the dialogs the user gets, through its final initialisation.
std::unique_ptr<TProgram> RealProgram(const QString& DataFolder) {
    // Each test passes its own subfolder of fRoot. Settings written by one test, such as the firm
    // name typed in the settings test, therefore never reach another.
    TStartOptions options;
    options.DataFolder = DataFolder;
    options.SplashMs = 0;
    auto program = std::make_unique<TProgram>(options);
    StartAndInitialise(*program);
    return program;
}

// Nothing asks when the program goes.
void Discard(TProgram& Program) {
    // Clearing Modified on every plan window means the program can be destroyed at the end of a
    // test without a save question that no expectation would answer.
    for (TPlanWindow* window : Program.MainWindow().PlanWindows())
        window->Plan().Modified = false;
}

} // namespace

// Registering the flag set as a metatype lets the data rows carry it through QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(TAnswers)

class ModalDialogsTest : public QObject {
    Q_OBJECT

    QTemporaryDir fRoot;
    // This is a shown parent for the dialogs under test. It is exposed once in initTestCase, so
    // every modal box opens over a visible window.
    QWidget fParent;

private slots:
    void initTestCase() {
        QVERIFY(fRoot.isValid());
        fParent.resize(400, 300);
        fParent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fParent));
    }

    // The key column holds a QKeyCombination folded into an int, with 0 meaning the row clicks the
    // button named in click instead. In each row the answer must equal expected. Escape gives
    // Cancel where the set has it, and Abort in the set that lacks it. Enter takes Yes, the first
    // button.
    void questionsAnswerByMnemonicKeyAndClick_data() {
        QTest::addColumn<TAnswers>("buttons");
        QTest::addColumn<int>("key"); // 0: a click on `click`
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("expected");
        const TAnswers save = TAnswer::Yes | TAnswer::No | TAnswer::Cancel;
        const TAnswers all = TAnswer::Yes | TAnswer::Cancel | TAnswer::All;
        const TAnswers line = TAnswer::Abort | TAnswer::Ignore;
        // The combination is stored as its combined int because the column is an int. The test
        // turns it back with QKeyCombination::fromCombined.
        const auto key = [](QKeyCombination K) { return K.toCombined(); };
        QTest::newRow("Alt+J") << save << key(Qt::ALT | Qt::Key_J) << QString()
                               << int(TAnswer::Yes);
        QTest::newRow("Alt+N") << save << key(Qt::ALT | Qt::Key_N) << QString() << int(TAnswer::No);
        QTest::newRow("Alt+A") << save << key(Qt::ALT | Qt::Key_A) << QString()
                               << int(TAnswer::Cancel);
        QTest::newRow("Escape") << save << key(Qt::Key_Escape) << QString() << int(TAnswer::Cancel);
        QTest::newRow("Enter: the first")
            << save << key(Qt::Key_Return) << QString() << int(TAnswer::Yes);
        QTest::newRow("click Nein") << save << 0 << QStringLiteral("Nein") << int(TAnswer::No);
        QTest::newRow("Alt+L: all")
            << all << key(Qt::ALT | Qt::Key_L) << QString() << int(TAnswer::All);
        QTest::newRow("click Alle") << all << 0 << QStringLiteral("Alle") << int(TAnswer::All);
        QTest::newRow("Alt+I") << line << key(Qt::ALT | Qt::Key_I) << QString()
                               << int(TAnswer::Ignore);
        QTest::newRow("Escape: abort")
            << line << key(Qt::Key_Escape) << QString() << int(TAnswer::Abort);
    }
    void questionsAnswerByMnemonicKeyAndClick() {
        QFETCH(TAnswers, buttons);
        QFETCH(int, key);
        QFETCH(QString, click);
        QFETCH(int, expected);
        TQtShellDialogs dialogs(&fParent);
        TModalAnswers modal;
        QStringList captions;
        // Every button of the box is collected while the box is still open. The loop at the end
        // then requires each caption to carry an ampersand mnemonic.
        const auto captionsOf = [&captions](QWidget& Modal) {
            for (QAbstractButton* button : Modal.findChildren<QAbstractButton*>())
                captions << button->text();
        };
        // The box is recognised by the word "speichern" in the text passed to Ask. A nonzero key
        // answers it with that key; otherwise the button with the caption in click is clicked.
        modal.Expect(
            TModalAnswers::MessageContaining(QStringLiteral("speichern")),
            Both(captionsOf, key != 0 ? TModalAnswers::Keys({QKeyCombination::fromCombined(key)})
                                      : TModalAnswers::Click(click)));
        const TAnswer answer = dialogs.Ask(QStringLiteral("Wollen Sie speichern ?"), buttons);
        // Done is true only once every expectation has been met. Report is shown as the failure
        // message otherwise.
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QCOMPARE(int(answer), expected);
        // Every answer has its letter.
        for (const QString& caption : captions)
            QVERIFY2(caption.contains(u'&'), qPrintable(caption));
    }

    void messagesCloseByKeyOrClick() {
        TQtShellDialogs dialogs(&fParent);
        TModalAnswers modal;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The cast assumes the matched modal is a QMessageBox, which the three Show calls below
        // open. Each call overwrites caption and icon, so each QCOMPARE checks only the box just
        // closed.
        const auto seen = [&](QWidget& Modal) {
            auto& box = static_cast<QMessageBox&>(Modal);
            caption = box.windowTitle();
            icon = box.icon();
        };
        modal.Expect(TModalAnswers::MessageContaining(QStringLiteral("Fehler")),
                     Both(seen, TModalAnswers::Keys({Qt::Key_Return})));
        // The message holds a carriage return between its two lines. The box is still matched by
        // the word "Fehler" in its text.
        dialogs.ShowError(QStringLiteral("Ein Fehler\rin zwei Zeilen"));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QCOMPARE(icon, QMessageBox::Critical);
        modal.Expect(TModalAnswers::MessageContaining(QStringLiteral("Auskunft")),
                     Both(seen, TModalAnswers::Click(QStringLiteral("OK"))));
        dialogs.ShowInfo(QStringLiteral("Eine Auskunft"));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QCOMPARE(icon, QMessageBox::Information);
        modal.Expect(TModalAnswers::MessageContaining(QStringLiteral("Warnung")),
                     Both(seen, TModalAnswers::Keys({Qt::Key_Escape})));
        // Escape closes the warning as Return and OK closed the two boxes before it.
        dialogs.ShowWarning(QStringLiteral("Hinweis:"), QStringLiteral("Eine Warnung"));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QCOMPARE(icon, QMessageBox::Warning);
        // Only the last caption is checked: ShowWarning's first argument becomes the window title.
        QCOMPARE(caption, QStringLiteral("Hinweis:"));
    }

    void fileDialogsTakeATypedName() {
        TQtShellDialogs dialogs(&fParent);
        const QString folder = fRoot.filePath(QStringLiteral("files"));
        QVERIFY(QDir().mkpath(folder));
        // The fields are title, start folder, preset file name, filter and default suffix. The
        // typed name below has no extension, so the suffix "pln" is added.
        TFileDialogRequest request{
            QStringLiteral("Verlegeplanung speichern"), folder, QStringLiteral("alt.pln"),
            QStringLiteral("Verlegepläne (*.pln *.PLN)"), QStringLiteral("pln")};
        TModalAnswers modal;
        modal.Expect(TModalAnswers::Titled(request.Title),
                     TModalAnswers::TypeInto(QStringLiteral("fileNameEdit"),
                                             QStringLiteral("Terrasse"), {Qt::Key_Return}));
        const QString saved = dialogs.SaveFileName(request);
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        // Worked through: the folder "files" plus the typed "Terrasse" plus suffix "pln" gives
        // files/Terrasse.pln.
        QCOMPARE(saved, QDir(folder).filePath(QStringLiteral("Terrasse.pln")));

        // The empty file is created first, so the open dialog finds an existing file under the
        // name typed next.
        QFile file(saved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        request.Title = QStringLiteral("Verlegeplanung öffnen");
        // Clearing the file name means the open dialog starts without the preset "alt.pln" used
        // for saving.
        request.FileName.clear();
        modal.Expect(TModalAnswers::Titled(request.Title),
                     TModalAnswers::TypeInto(QStringLiteral("fileNameEdit"),
                                             QStringLiteral("Terrasse.pln"), {Qt::Key_Return}));
        QCOMPARE(dialogs.OpenFileName(request), saved);
        // Escape cancels the dialog, and OpenFileName then returns an empty string. Expectations
        // are consumed in order, so Done after both calls covers both.
        modal.Expect(TModalAnswers::Titled(request.Title), TModalAnswers::Keys({Qt::Key_Escape}));
        QVERIFY(dialogs.OpenFileName(request).isEmpty());
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
    }

    void zoomDialogAndPrintPreview() {
        TQtShellDialogs dialogs(&fParent);
        TModalAnswers modal;
        modal.Expect(TModalAnswers::Of<TZoomDialog>(),
                     Both(TModalAnswers::Click(QStringLiteral("150%")),
                          TModalAnswers::Keys({Qt::Key_Return})));
        // Starting from index 3, clicking 150% and pressing Return returns index 4.
        QCOMPARE(dialogs.ZoomIndex(3), 4);
        modal.Expect(TModalAnswers::Of<TZoomDialog>(),
                     Both(TModalAnswers::Click(QStringLiteral("25%")),
                          TModalAnswers::Keys({Qt::Key_Escape})));
        // The click on 25% is thrown away by Escape, so the index passed in, 3, comes back
        // unchanged.
        QCOMPARE(dialogs.ZoomIndex(3), 3);

        // painted counts the calls of the paint callback. The preview renders pages before Escape
        // closes it, so painted is above zero while the result is false.
        int painted = 0;
        modal.Expect(TModalAnswers::Of<QPrintPreviewDialog>(),
                     TModalAnswers::Keys({Qt::Key_Escape}));
        const bool printed =
            dialogs.PrintPreview(QStringLiteral("TARV Angebot"), [&](QPagedPaintDevice&, QString*) {
                ++painted;
                return true;
            });
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QVERIFY(!printed);
        QVERIFY(painted > 0);
    }

    // The offer of a laid plan with Ctrl+G: the notes and the offer dialog take keys and
    // clicks; what is typed reaches the plan, and the article chooser opens from the dialog.
    void offerByKeyTakesInputInItsWindows() {
        auto program = RealProgram(fRoot.filePath(QStringLiteral("offer")));
        TMainWindow& main = program->MainWindow();
        // The main window is sized and made active so that the Ctrl+G sent to the plan surface
        // later reaches it.
        main.resize(1000, 700);
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        TPlanWindow* window = main.ActivePlanWindow();
        // A rectangle is added and laid with the lay command. Settle lets the resulting events run
        // before the offer is asked for.
        AddRectangle(program->Context(), window->Plan(), 100, 100, 400, 300);
        QVERIFY(main.Commands().Trigger(cmNeuVerlegenAllClick));
        Settle();

        TModalAnswers modal;
        // keyboardIsBack waits up to 1000 ms for the offer dialog's window to become the focus
        // window. It records the outcome in keyboardBack instead of failing inside the modal.
        bool keyboardBack = false;
        // The chooser closed, the offer dialog has the keyboard again by itself.
        const auto keyboardIsBack = [&keyboardBack](QWidget& Offer) {
            keyboardBack = QTest::qWaitFor(
                [&Offer] { return QGuiApplication::focusWindow() == Offer.windowHandle(); }, 1000);
        };
        // The expectations are queued in the order the windows open: the notes box, then the offer
        // dialog, then the article chooser. The chooser opens from the click on "Stammpos.
        // &zufügen" and is answered with Escape while that click is still running. Only then do
        // the focus check and Alt+C run on the offer dialog.
        modal.Expect(TModalAnswers::Titled(QStringLiteral("Hinweis zum folgenden Angebot:")),
                     TModalAnswers::Keys({Qt::Key_Return}));
        modal.Expect(TModalAnswers::Of<TDlgErgebnis>(),
                     Both(TModalAnswers::Type(QStringLiteral("Mustermann")),
                          Both(TModalAnswers::Click(QStringLiteral("Stammpos. &zufügen")),
                               Both(keyboardIsBack, TModalAnswers::Keys({Qt::ALT | Qt::Key_C})))),
                     QStringLiteral("Angebot"));
        modal.Expect(TModalAnswers::Of<TDlgSelectArticle>(), TModalAnswers::Keys({Qt::Key_Escape}),
                     QStringLiteral("Artikelauswahl"));
        // This single key press runs the whole chain. All three modal windows are opened and
        // answered before it returns.
        QTest::keyClick(window->Surface(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        // The name typed into the offer dialog, without choosing a field, ends up as the plan's
        // customer name.
        QCOMPARE(window->Plan().Kunde.Name, QStringLiteral("Mustermann"));
        QVERIFY(keyboardBack);
        QVERIFY(main.CommandState().OfferPrintable);

        // Printed again from the menu: the print preview, closed with Escape.
        modal.Expect(TModalAnswers::Of<QPrintPreviewDialog>(),
                     TModalAnswers::Keys({Qt::Key_Escape}));
        // PrintLastOffer returns false when the preview is closed with Escape, as PrintPreview did
        // above.
        QVERIFY(!main.PrintLastOffer());
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        Discard(*program);
    }

    void settingsInfoZoomAndFontOfTheRunningProgram() {
        auto program = RealProgram(fRoot.filePath(QStringLiteral("settings")));
        TMainWindow& main = program->MainWindow();
        TModalAnswers modal;

        // The settings: Escape keeps everything, OK takes the name typed on its page.
        const QString before = program->Context().Settings.User().FirmaName;
        modal.Expect(TModalAnswers::Of<TDlgBenutzer>(), TModalAnswers::Keys({Qt::Key_Escape}));
        QVERIFY(main.Commands().Trigger(cmUserDataClick));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QCOMPARE(program->Context().Settings.User().FirmaName, before);
        // The answer finds the tab page that holds the name field and clicks that page's tab, so
        // the field is shown before it is clicked. Ctrl+A then selects the old text so that typing
        // replaces it, and OK accepts.
        modal.Expect(TModalAnswers::Of<TDlgBenutzer>(), [](QWidget& Modal) {
            auto& dialog = static_cast<TDlgBenutzer&>(Modal);
            QTabWidget& pages = dialog.Pages();
            for (int i = 0; i < pages.count(); ++i)
                if (pages.widget(i)->isAncestorOf(dialog.Fields().edName))
                    QTest::mouseClick(pages.tabBar(), Qt::LeftButton, Qt::NoModifier,
                                      pages.tabBar()->tabRect(i).center());
            QTest::mouseClick(dialog.Fields().edName, Qt::LeftButton);
            QTest::keyClick(dialog.Fields().edName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog.Fields().edName, QStringLiteral("Holz Meier"));
            TModalAnswers::Click(QStringLiteral("OK"))(Modal);
        });
        QVERIFY(main.Commands().Trigger(cmUserDataClick));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QCOMPARE(program->Context().Settings.User().FirmaName, QStringLiteral("Holz Meier"));

        // The information box is recognised by its window title alone and closed with Return.
        modal.Expect(TModalAnswers::Titled(QStringLiteral("Information")),
                     TModalAnswers::Keys({Qt::Key_Return}));
        QVERIFY(main.Commands().Trigger(cmInfoClick));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));

        TPlanWindow* window = main.ActivePlanWindow();
        modal.Expect(TModalAnswers::Of<TZoomDialog>(),
                     Both(TModalAnswers::Click(QStringLiteral("50%")),
                          TModalAnswers::Keys({Qt::Key_Return})));
        QVERIFY(main.Commands().Trigger(cmZoomFactorClick));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        // Clicking 50% and accepting sets the active window's zoom index to 1, where 150% gave 4
        // above.
        QCOMPARE(window->State().ZoomIndex, 1);

        // The font of a selected text box: the font dialog, taken with Enter.
        auto text = std::make_unique<TGraphText>();
        text->Text = QStringLiteral("Terrasse");
        text->FontHeight = 11;
        TGraphText* box = text.get();
        window->Plan().TextList.push_back(std::move(text));
        window->Selection().Texts = {box};
        // Settle lets the new selection take effect before the text properties command is
        // triggered.
        Settle();
        modal.Expect(TModalAnswers::Of<QFontDialog>(), TModalAnswers::Keys({Qt::Key_Return}));
        QVERIFY(main.Commands().Trigger(cmTextEigenschaftenClick));
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        // Accepting the font dialog with Return, without changing anything, still leaves an undo
        // entry labelled "Text Eigenschaften".
        QCOMPARE(window->UndoHistory().UndoLabel(), QStringLiteral("Text Eigenschaften"));
        Discard(*program);
    }

    // Closing a changed plan asks; the answers by their letters keep or close the window.
    void closingAChangedPlanAsksWithLetters() {
        auto program = RealProgram(fRoot.filePath(QStringLiteral("close")));
        TMainWindow& main = program->MainWindow();
        TPlanWindow* window = main.ActivePlanWindow();
        Modify(*window);
        TModalAnswers modal;
        // Alt+A, which gave Cancel in the question rows above, keeps the changed window open. That
        // leaves one plan window.
        modal.Expect(TModalAnswers::MessageContaining(QStringLiteral("Änderungen")),
                     TModalAnswers::Keys({Qt::ALT | Qt::Key_A}));
        main.CloseActiveWindow();
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        // FlushDeletes runs the deferred deletions, so the window count reflects the close.
        FlushDeletes();
        QCOMPARE(main.PlanWindows().size(), size_t(1));
        modal.Expect(TModalAnswers::MessageContaining(QStringLiteral("Änderungen")),
                     TModalAnswers::Keys({Qt::ALT | Qt::Key_N}));
        main.CloseActiveWindow();
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        FlushDeletes();
        QVERIFY(main.PlanWindows().empty());
    }
};

TARV_SHELL_TEST_MAIN(ModalDialogsTest)
#include "ModalDialogsTest.moc"
