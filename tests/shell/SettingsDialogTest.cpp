// The settings dialog: range messages of its number fields, what OK writes to the store and
// what Cancel leaves alone, the currency index, the logo choice and the modal entry point.

#include "ShellTestSupport.h"

#include "editor/NumberEdit.h"
#include "platform/AppSettings.h"
#include "shell/SettingsDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

using TFieldOf = std::function<TNumberEdit*(const TDlgBenutzer::TFields&)>;

// Gives an empty array when the file cannot be opened, so the file's bytes can be compared as a
// whole.
QByteArray FileBytes(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing key reads as "<missing>", so a comparison fails on it instead of matching an empty
// text.
QString Stored(const QString& FileName, const QString& Name) {
    // A fresh store reads what the dialog's store wrote to the file.
    const TSettingsStore store(FileName);
    return store.ReadString(kUserKey, Name).value_or(QStringLiteral("<missing>"));
}

} // namespace

// Lets TFieldOf be a column of QTest data.
Q_DECLARE_METATYPE(TFieldOf)

class SettingsDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir fRoot;
    // Replaced in init for each case, each time with a data folder of its own.
    std::unique_ptr<TAppSettings> fSettings;
    TScriptedDialogs fDialogs; // cleared per case
    // Collects the range messages shown during a case; cleanup requires Done() and prints Report()
    // if it is not.
    std::unique_ptr<TRangeMessages> fMessages;
    // Counts the cases, so the data folders are named run1, run2 and so on.
    int fRun = 0;
    const QStringList& Messages() { return fMessages->Texts(); }

    // The file the settings store writes to; Stored and FileBytes read it directly.
    QString IniFile() { return fSettings->Store().FileName(); }

private slots:
    void init() {
        QVERIFY(fRoot.isValid());
        // Each case starts on an empty store of its own.
        fSettings = std::make_unique<TAppSettings>();
        // The folder is new for each case, so every dialog here meets a first start.
        fSettings->SetDataFolder(fRoot.filePath(QStringLiteral("run%1").arg(++fRun)));
        // Only the open-dialog lists and Unexpected are cleared; the other scripted lists keep
        // what earlier cases left in them.
        fDialogs.OpenNames.clear();
        fDialogs.OpenRequests.clear();
        fDialogs.Unexpected.clear();
        // A new collector for each case, so Messages() holds only this case's texts.
        fMessages = std::make_unique<TRangeMessages>();
    }
    // Runs after each case: every range message must have been dealt with, and no unscripted
    // dialog may have been asked for.
    void cleanup() {
        QVERIFY2(fMessages->Done(), qPrintable(fMessages->Report()));
        fMessages.reset();
        QVERIFY2(fDialogs.Unexpected.isEmpty(), qPrintable(fDialogs.Unexpected.join(u", ")));
    }

    // The store is read back right after the dialog is built, without accept: constructing it on
    // an empty store writes every value.
    void firstStartWritesEveryValue() {
        TDlgBenutzer dialog(*fSettings, fDialogs);
        const TSettingsStore store(IniFile());
        for (const char* name :
             {"Waehrung0", "Waehrung2", "Mehrwertsteuer1", "Currency", "Optimierung", "FirmaName",
              "LogoWidth", "OneSheet", "PrintMassstab", "FixKopfZeile", "OfferShowAllProducts",
              "Kopfzeile", "Fusszeile"})
            QVERIFY2(store.ValueExists(kUserKey, QLatin1String(name)), name);
        // The VAT rate is stored with a dot and one decimal.
        QCOMPARE(Stored(IniFile(), QStringLiteral("Mehrwertsteuer0")), QStringLiteral("19.0"));
        QCOMPARE(dialog.Fields().EdWaehrung[1]->text(), QStringLiteral("EUR"));
        // The index 1 matches "EUR" standing in currency field 1.
        QCOMPARE(dialog.WaehrungsIndex(), 1);
        QCOMPARE(dialog.Fields().edName->text(), QStringLiteral("Firma"));
        // OneSheet is stored as true: the "separately" box is unticked.
        QVERIFY(!dialog.Fields().CBOneSheet->isChecked());
        QVERIFY(dialog.Fields().RBMassstab[0]->isChecked());
        QCOMPARE(dialog.Fields().RBMassstab[0]->text(), QStringLiteral("Automatisch"));
    }

    // Where a message is given, the stored column holds the first-start value, which a failed OK
    // leaves in place: "30,1" is above 30.0, so "19.0" stays. Bounds are inclusive: "30" and "500"
    // pass. A comma is read as a decimal point: "7,5" is stored as "7.5".
    void rangeMessages_data() {
        QTest::addColumn<TFieldOf>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: OK closes the dialog
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        // Each row picks its field out of TFields through a function, since the fields exist only
        // once a dialog is built.
        const TFieldOf vat0 = [](const auto& f) { return f.dEdMwSt[0]; };
        const TFieldOf vat2 = [](const auto& f) { return f.dEdMwSt[2]; };
        const TFieldOf width = [](const auto& f) { return f.SEDLogoWidth; };
        const TFieldOf height = [](const auto& f) { return f.SEDLogoHeight; };
        const QString vatRange =
            QStringLiteral("Ungültige Eingabe:\nErlaubter Bereich: 0.0 - 30.0");
        QTest::newRow("vat above") << vat0 << "30,1" << vatRange << "Mehrwertsteuer0"
                                   << "19.0";
        QTest::newRow("vat empty") << vat2 << "" << vatRange << "Mehrwertsteuer2"
                                   << "19.0";
        QTest::newRow("vat comma") << vat0 << "7,5" << QString() << "Mehrwertsteuer0"
                                   << "7.5";
        QTest::newRow("vat bounds") << vat2 << "30" << QString() << "Mehrwertsteuer2"
                                    << "30.0";
        QTest::newRow("width below")
            << width << "299" << QStringLiteral("Ungültige Eingabe:\nErlaubter Bereich: 300 - 500")
            << "LogoWidth"
            << "400";
        QTest::newRow("height letters")
            << height << "abc" << QStringLiteral("Ungültige Eingabe:\nErlaubter Bereich: 200 - 500")
            << "LogoHeight"
            << "300";
        QTest::newRow("height top") << height << "500" << QString() << "LogoHeight"
                                    << "500";
    }
    void rangeMessages() {
        QFETCH(TFieldOf, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        TDlgBenutzer dialog(*fSettings, fDialogs);
        // Page 0 is made current first, so that for a field on another page the check on the
        // current page passes only if accept brings that page forward.
        dialog.Pages().setCurrentIndex(0);
        TNumberEdit* edit = field(dialog.Fields());
        edit->setText(typed);
        // accept checks the ranges; on a failure the dialog stays open and result() stays
        // Rejected.
        dialog.accept();
        if (message.isEmpty()) {
            QVERIFY(Messages().isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(Messages(), QStringList{message});
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            // The field is shown to the user, on whichever page it is.
            QVERIFY(dialog.Pages().currentWidget()->isAncestorOf(edit));
            QCOMPARE(dialog.focusWidget(), edit);
        }
        // Checked in both branches: a rejected value must not have reached the file.
        QCOMPARE(Stored(IniFile(), name), stored);
    }

    void okWritesTheFields() {
        TDlgBenutzer dialog(*fSettings, fDialogs);
        const auto& f = dialog.Fields();
        f.EdWaehrung[2]->setText(QStringLiteral("CHF"));
        f.dEdMwSt[2]->setText(QStringLiteral("7,7"));
        f.RBCurrency[2]->setChecked(true);
        f.CBOptimize->setChecked(false);
        f.edName->setText(QStringLiteral("Holzbau Meier"));
        f.edPLZ->setText(QStringLiteral("8001"));
        f.CBOneSheet->setChecked(true);
        f.cbPrintLandscape->setChecked(true);
        f.RBMassstab[6]->setChecked(true);
        f.EdBearbeiter->setText(QStringLiteral("Frau Roth"));
        f.MemoFixKopfzeile->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const QString ini = IniFile();
        QCOMPARE(Stored(ini, QStringLiteral("Waehrung2")), QStringLiteral("CHF"));
        QCOMPARE(Stored(ini, QStringLiteral("Mehrwertsteuer2")), QStringLiteral("7.7"));
        QCOMPARE(Stored(ini, QStringLiteral("Currency")), QStringLiteral("2"));
        QCOMPARE(Stored(ini, QStringLiteral("FirmaName")), QStringLiteral("Holzbau Meier"));
        QCOMPARE(Stored(ini, QStringLiteral("FirmaPLZ")), QStringLiteral("8001"));
        QCOMPARE(Stored(ini, QStringLiteral("PrintMassstab")), QStringLiteral("6"));
        QCOMPARE(Stored(ini, QStringLiteral("Bearbeiter")), QStringLiteral("Frau Roth"));
        // The two lines are written joined by CR LF, and the new dialog shows them with a plain
        // line break again.
        QCOMPARE(Stored(ini, QStringLiteral("FixKopfZeile")), QStringLiteral("Zeile 1\r\nZeile 2"));
        const TSettingsStore store(ini);
        QCOMPARE(store.ReadBool(kUserKey, QStringLiteral("Optimierung")), false);
        // Printing separately is stored as its negation.
        QCOMPARE(store.ReadBool(kUserKey, QStringLiteral("OneSheet")), false);
        QCOMPARE(store.ReadBool(kUserKey, QStringLiteral("PrintLandScape")), true);
        // The program's settings in memory follow at once.
        QCOMPARE(fSettings->Currency().Name, QStringLiteral("CHF"));
        QCOMPARE(fSettings->User().Mehrwertsteuer[2], 7.7);
        QCOMPARE(fSettings->User().Bearbeiter, QStringLiteral("Frau Roth"));

        // A new dialog shows what was written.
        TDlgBenutzer again(*fSettings, fDialogs);
        QCOMPARE(again.Fields().edName->text(), QStringLiteral("Holzbau Meier"));
        // OneSheet was stored as false, so the "separately" box comes back ticked.
        QVERIFY(again.Fields().CBOneSheet->isChecked());
        QCOMPARE(again.Fields().MemoFixKopfzeile->toPlainText(),
                 QStringLiteral("Zeile 1\nZeile 2"));
    }

    void cancelWritesNothing() {
        TDlgBenutzer dialog(*fSettings, fDialogs);
        // The snapshot is taken after construction, since building the dialog already writes the
        // first-start values; a non-empty file proves that.
        const QByteArray before = FileBytes(IniFile());
        const TUserSettings inMemory = fSettings->User();
        QVERIFY(!before.isEmpty());
        const auto& f = dialog.Fields();
        f.edName->setText(QStringLiteral("Verworfen"));
        f.RBCurrency[0]->setChecked(true);
        // "99" is outside the VAT range, yet reject shows no message: only accept checks the
        // ranges.
        f.dEdMwSt[0]->setText(QStringLiteral("99"));
        f.CBPrintColor->setChecked(true);
        dialog.reject();
        QCOMPARE(FileBytes(IniFile()), before);
        QVERIFY(fSettings->User() == inMemory);
        // The edits are gone from the fields as well.
        QCOMPARE(f.edName->text(), QStringLiteral("Firma"));
        QCOMPARE(dialog.WaehrungsIndex(), 1);
        QCOMPARE(f.dEdMwSt[0]->text(), QStringLiteral("19.0"));
        QVERIFY(!f.CBPrintColor->isChecked());
        QVERIFY(Messages().isEmpty());
    }

    // In every row the ticked currency differs from the stored one, so the change can be seen.
    void currencyIndex_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("ticked");
        QTest::newRow("first to third") << 0 << 2;
        QTest::newRow("second to first") << 1 << 0;
        QTest::newRow("third to second") << 2 << 1;
    }
    void currencyIndex() {
        QFETCH(int, stored);
        QFETCH(int, ticked);
        {
            TDlgBenutzer first(*fSettings, fDialogs);
            first.Fields().RBCurrency[std::size_t(stored)]->setChecked(true);
            first.accept();
        }
        TDlgBenutzer dialog(*fSettings, fDialogs);
        QCOMPARE(dialog.WaehrungsIndex(), stored);
        QVERIFY(dialog.Fields().RBCurrency[std::size_t(stored)]->isChecked());
        dialog.Fields().RBCurrency[std::size_t(ticked)]->setChecked(true);
        QCOMPARE(dialog.WaehrungsIndex(), ticked);
        dialog.accept();
        QCOMPARE(Stored(IniFile(), QStringLiteral("Currency")), QString::number(ticked));
        // The program's currency in memory follows the index at once.
        QCOMPARE(fSettings->Currency().Index, ticked);
    }

    void logoAndAddressExcludeEachOther() {
        TDlgBenutzer dialog(*fSettings, fDialogs);
        const auto& f = dialog.Fields();
        QVERIFY(f.cbPrintAnschrift->isChecked());
        // click() emits clicked as a user's click does, which is what makes the other box untick.
        f.CBPrintLogo->click();
        QVERIFY(f.CBPrintLogo->isChecked());
        QVERIFY(!f.cbPrintAnschrift->isChecked());
        f.cbPrintAnschrift->click();
        QVERIFY(f.cbPrintAnschrift->isChecked());
        QVERIFY(!f.CBPrintLogo->isChecked());
        // Unticking leaves the other alone.
        f.cbPrintAnschrift->click();
        QVERIFY(!f.cbPrintAnschrift->isChecked() && !f.CBPrintLogo->isChecked());
    }

    void chooseLogo() {
        const QString folder = fRoot.filePath(QStringLiteral("logos"));
        QVERIFY(QDir().mkpath(folder));
        const QString logo = folder + QStringLiteral("/Logo.bmp");
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // A real BMP is written so the preview can load a pixmap from it.
        QVERIFY(image.save(logo, "BMP"));

        TDlgBenutzer dialog(*fSettings, fDialogs);
        const auto& f = dialog.Fields();
        // One scripted answer per ChooseLogo call: the file, the same name in other letters, then
        // an empty name for a cancelled dialog.
        fDialogs.OpenNames = {logo, folder + QStringLiteral("/LOGO.BMP"), QString()};
        dialog.ChooseLogo();
        QCOMPARE(fDialogs.OpenRequests.size(), 1);
        QCOMPARE(fDialogs.OpenRequests[0].Title, QStringLiteral("Firmenlogo laden"));
        QVERIFY(fDialogs.OpenRequests[0].Filter.startsWith(QStringLiteral("Bitmaps, Metafiles")));
        QCOMPARE(f.edLogoFile->text(), logo);
        QVERIFY(!f.ImgLogo->pixmap().isNull());

        // The same name in other letters, and a cancelled choice, change nothing.
        dialog.ChooseLogo();
        // The second dialog starts in the folder of the chosen logo and offers its file name
        // alone.
        QCOMPARE(fDialogs.OpenRequests[1].Folder, folder);
        QCOMPARE(fDialogs.OpenRequests[1].FileName, QStringLiteral("Logo.bmp"));
        QCOMPARE(f.edLogoFile->text(), logo);
        dialog.ChooseLogo();
        QCOMPARE(f.edLogoFile->text(), logo);

        dialog.accept();
        // Only accept writes the chosen path to the store.
        QCOMPARE(Stored(IniFile(), QStringLiteral("LogoFile")), logo);
    }

    void runModal() {
        TEngineContext context;
        // This run uses its own context and data folder, apart from fSettings.
        context.Settings.SetDataFolder(fRoot.filePath(QStringLiteral("modal")));
        const auto answer = [](const QString& Name, bool Ok) {
            // The single shot is queued before RunSettingsDialog runs, so it fires inside the
            // dialog's modal loop and finds it among the visible top-level widgets.
            QTimer::singleShot(0, [Name, Ok] {
                TDlgBenutzer* dialog = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<TDlgBenutzer*>(w); d && d->isVisible()) dialog = d;
                QVERIFY(dialog);
                QVERIFY(dialog->isModal());
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Einstellungen"));
                dialog->Fields().edName->setText(Name);
                Ok ? dialog->accept() : dialog->reject();
            });
        };
        answer(QStringLiteral("Angenommen"), true);
        // RunSettingsDialog returns true when the dialog is accepted and false when it is
        // rejected.
        QVERIFY(RunSettingsDialog(context, fDialogs, nullptr));
        answer(QStringLiteral("Verworfen"), false);
        QVERIFY(!RunSettingsDialog(context, fDialogs, nullptr));
        // The rejected second run left the name from the accepted first run both in memory and in
        // the file.
        QCOMPARE(context.Settings.User().FirmaName, QStringLiteral("Angenommen"));
        QCOMPARE(Stored(context.Settings.Store().FileName(), QStringLiteral("FirmaName")),
                 QStringLiteral("Angenommen"));
    }
};

TARV_QT_TEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
