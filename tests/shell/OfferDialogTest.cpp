/*
 * Tests the offer dialog TDlgErgebnis and the choosers it opens, against an offer built from the
 * fixture's articles and one or two laid plans. For each slot, init makes a fresh temporary data
 * folder, context, catalogue and two plans. The slot then fills fOffer through Build or BuildOne,
 * opens the dialog with Dialog() and drives it through cell commits, buttons, keys and queued
 * modal answers. TScriptedDialogs supplies canned answers and file names, and records questions,
 * save requests, errors and previews. cleanup fails the slot if that object recorded anything in
 * Unexpected, then frees everything in dependency order.
 */
#include "ShellTestSupport.h"
#include "support/OfferFixtures.h"

#include "catalogue/Klammern.h"
#include "catalogue/Paneele.h"
#include "model/Bedarf.h"
#include "model/GraphPaneele.h"
#include "model/PlanFile.h"
#include "platform/SettingsStore.h"
#include "shell/OfferDialog.h"
#include "shell/ScreenFit.h"
#include "shell/TextChooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

// A catalogue of a board, a clip and screws inserted automatically, and a plan of 23 whole
// boards (3 packages of 10), offered in EUR at 19 % tax.
class OfferDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fDir;
    // Its settings point at the temporary folder in init, so the settings and files the dialog
    // writes stay inside that folder.
    std::unique_ptr<TEngineContext> fContext;
    TScriptedDialogs fDialogs;
    // Two plans laid alike; fPlan2 only takes part where the offer spans two plans.
    std::unique_ptr<TPlanDocument> fPlan, fPlan2;
    // Filled by BuildEuroOffer and handed to the dialog; the tests read its Rows and Rabatt to see
    // what the dialog changed.
    TOffer fOffer;
    // Kept as a member so the same list reaches both BuildEuroOffer and the dialog.
    std::vector<TOfferSource> fSources;

    void AddArticles() { AddOfferArticles(fContext->Catalogue); }

    static std::unique_ptr<TPlanDocument> LaidPlan() {
        auto plan = std::make_unique<TPlanDocument>();
        AddWholeBoardsArea(*plan);
        return plan;
    }

    void Build(std::vector<TOfferSource> Sources) {
        fSources = std::move(Sources);
        const TOfferBuildResult result = BuildEuroOffer(*fContext, fSources, fOffer);
        QVERIFY2(result.Ok, qPrintable(result.Error));
    }
    // One source with id 1; the same file name is later used to save and reload the plan.
    void BuildOne() { Build({{1, QStringLiteral("Terrasse.pln"), fPlan.get()}}); }

    // Builds a new dialog over the current fOffer and fSources, so Build must run first.
    std::unique_ptr<TDlgErgebnis> Dialog() {
        return std::make_unique<TDlgErgebnis>(*fContext, fDialogs, fOffer, fSources);
    }
    // Reads the text of the grid cell and expects that cell to hold an item.
    static QString Cell(const TDlgErgebnis& D, int Row, int Column) {
        return D.GridResult()->item(Row, Column)->text();
    }
    static QString PanelText(const TDlgErgebnis& D, const char* Name) {
        return D.Panel(Name)->text();
    }
    // The first row no position is in.
    int FirstEmptyRow() const {
        // Scans fOffer.Rows rather than the grid and gives -1 if no row is empty. The tests take
        // this row before adding a position, to know where the new position will land.
        for (size_t r = 0; r < fOffer.Rows.size(); ++r)
            if (fOffer.Rows[r].Kind == TOfferRowKind::Empty) return static_cast<int>(r);
        return -1;
    }

private slots:
    // The data folder is set before the articles are added, so that everything the context writes
    // goes to this run's temporary directory.
    void init() {
        fDir = std::make_unique<QTemporaryDir>();
        fContext = std::make_unique<TEngineContext>();
        fContext->Settings.SetDataFolder(fDir->path());
        AddArticles();
        fPlan = LaidPlan();
        fPlan2 = LaidPlan();
        fDialogs = TScriptedDialogs();
    }
    void cleanup() {
        // A dialog that the script had no answer for fails the slot here.
        QVERIFY2(fDialogs.Unexpected.isEmpty(), qPrintable(fDialogs.Unexpected.join(u'|')));
        fSources.clear();
        fOffer = TOffer();
        // The plans and offer go before the context, and the temporary folder goes last.
        fPlan.reset();
        fPlan2.reset();
        fContext.reset();
        fDir.reset();
    }

    // The plan's boards in whole packages with the pieces needed, the automatic screws as a
    // position of the user, and the totals.
    void gridShowsTheOffer() {
        BuildOne();
        auto d = Dialog();
        QCOMPARE(d->windowTitle(), QStringLiteral("Angebot"));
        QTableWidget& grid = *d->GridResult();
        QCOMPARE(grid.horizontalHeaderItem(2)->text(), QStringLiteral("Stück"));
        QCOMPARE(grid.rowCount(), static_cast<int>(fOffer.Rows.size()));
        QCOMPARE(Cell(*d, 0, ocArtikel), QStringLiteral("D1"));
        // 23 boards at 10 per package round up to 3 packages.
        QCOMPARE(Cell(*d, 0, ocPaket), QStringLiteral("3"));
        // Shows the package size and, in brackets, the pieces the plan needs.
        QCOMPARE(Cell(*d, 0, ocStueck), QStringLiteral("x 10 [23]"));
        QCOMPARE(Cell(*d, 0, ocMenge), QStringLiteral("17,40 m²"));
        QCOMPARE(Cell(*d, 0, ocPreis), QStringLiteral("696,00 EUR"));
        QCOMPARE(Cell(*d, 1, ocArtikel), QStringLiteral("S1"));
        // The automatic screws start at 0 packages. They still count as a user row, and their
        // package cell is shown in red.
        QCOMPARE(Cell(*d, 1, ocPaket), QStringLiteral("0"));
        QVERIFY(d->IsUserRow(1));
        QVERIFY(!d->IsUserRow(0));
        // Packages can be changed; prices and the plan's descriptions cannot.
        QVERIFY(grid.item(0, ocPaket)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(grid.item(0, ocPreis)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(grid.item(1, ocBezeichnung)->flags() & Qt::ItemIsEditable));
        // The empty row at the end stays read-only until a position is added to it.
        QVERIFY(!(grid.item(FirstEmptyRow(), ocBezeichnung)->flags() & Qt::ItemIsEditable));
        QCOMPARE(grid.item(1, ocPaket)->foreground().color(), QColor(Qt::red));
        QCOMPARE(PanelText(*d, "pnNetto"), QStringLiteral("696,00 EUR"));
        // The tax is 19 % of the net sum: 696.00 × 0.19 = 132.24, and 696.00 + 132.24 = 828.24
        // gross.
        QCOMPARE(PanelText(*d, "pnMwSt"), QStringLiteral("132,24 EUR"));
        QCOMPARE(PanelText(*d, "pnBrutto"), QStringLiteral("828,24 EUR"));
        QCOMPARE(d->UpDownRabatt()->text(), QStringLiteral("0 %"));
        QVERIFY(!d->Modified());
        // The screws' packages typed in price them per package.
        QVERIFY(d->CommitCell(1, ocPaket, QStringLiteral("2")));
        // Two packages cost 25.00, so one costs 12.50, and the net sum becomes 696.00 + 25.00 =
        // 721.00.
        QCOMPARE(Cell(*d, 1, ocPreis), QStringLiteral("25,00 EUR"));
        QCOMPARE(PanelText(*d, "pnNetto"), QStringLiteral("721,00 EUR"));
        // An amount that is too large is refused and the cell keeps the last accepted value.
        QVERIFY(!d->CommitCell(1, ocPaket, QStringLiteral("1234567")));
        QCOMPARE(Cell(*d, 1, ocPaket), QStringLiteral("2"));
    }

    void discountUpdatesTheSums_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("summe");
        QTest::addColumn<QString>("mwst");
        QTest::addColumn<QString>("brutto");
        // 696.00 net; 10 % off 69.60, tax 119.016 -> 119.02.
        QTest::newRow("10") << 10 << "10 %"
                            << "626,40 EUR"
                            << "119,02 EUR"
                            << "745,42 EUR";
        // 3 % of 696.00 is 20.88, which leaves 675.12. The tax is 128.2728, rounded to 128.27, and
        // the gross sum is 803.39.
        QTest::newRow("3") << 3 << "3 %"
                           << "675,12 EUR"
                           << "128,27 EUR"
                           << "803,39 EUR";
        // A full discount brings the sum, the tax and the gross sum to zero.
        QTest::newRow("100") << 100 << "100 %"
                             << "0,00 EUR"
                             << "0,00 EUR"
                             << "0,00 EUR";
        // Never beyond the whole sum.
        QTest::newRow("150") << 150 << "100 %"
                             << "0,00 EUR"
                             << "0,00 EUR"
                             << "0,00 EUR";
    }
    void discountUpdatesTheSums() {
        QFETCH(int, percent);
        BuildOne();
        auto d = Dialog();
        // Setting the spin box alone recalculates the panels; no commit is needed.
        d->UpDownRabatt()->setValue(percent);
        QTEST(d->UpDownRabatt()->text(), "shown");
        // pnNetto keeps the sum before discount, and pnSumme shows the sum after it.
        QCOMPARE(PanelText(*d, "pnNetto"), QStringLiteral("696,00 EUR"));
        QTEST(PanelText(*d, "pnSumme"), "summe");
        QTEST(PanelText(*d, "pnMwSt"), "mwst");
        QTEST(PanelText(*d, "pnBrutto"), "brutto");
        // Stepping with the arrow key moves by one percent.
        d->UpDownRabatt()->setValue(0);
        QTest::keyClick(d->UpDownRabatt(), Qt::Key_Up);
        // The spin box writes straight into the offer, so the offer itself now holds 1.
        QCOMPARE(fOffer.Rabatt(), 1);
    }

    void addingPositions() {
        BuildOne();
        auto d = Dialog();
        // Taken before the click, because the button fills this row.
        const int freeRow = FirstEmptyRow();
        QVERIFY(d->Button(QStringLiteral("&frei zufügen")));
        d->Button(QStringLiteral("&frei zufügen"))->click();
        // Clicking the button puts the cursor into the new row's description cell.
        QCOMPARE(d->GridResult()->currentRow(), freeRow);
        QCOMPARE(d->GridResult()->currentColumn(), static_cast<int>(ocBezeichnung));
        QVERIFY(d->Modified());
        QVERIFY(d->GridResult()->item(freeRow, ocMenge)->flags() & Qt::ItemIsEditable);
        QVERIFY(d->CommitCell(freeRow, ocBezeichnung, QStringLiteral("Montage")));
        QVERIFY(d->CommitCell(freeRow, ocMenge, QStringLiteral("2,5")));
        // A point is accepted as the decimal separator as well as the comma.
        QVERIFY(d->CommitCell(freeRow, ocEinzelpreis, QStringLiteral("33.338")));
        // Text that is not a number is refused, and the cell keeps 2,50.
        QVERIFY(!d->CommitCell(freeRow, ocMenge, QStringLiteral("viel")));
        QCOMPARE(Cell(*d, freeRow, ocMenge), QStringLiteral("2,50"));
        QCOMPARE(Cell(*d, freeRow, ocEinzelpreis), QStringLiteral("33,34 EUR"));
        // 2.5 × 33.338 = 83.345, rounded to 83.35.
        QCOMPARE(Cell(*d, freeRow, ocPreis), QStringLiteral("83,35 EUR"));
        // The editor gets the price as typed, not as shown.
        QCOMPARE(d->CellEditText(freeRow, ocEinzelpreis), QStringLiteral("33,338"));
        // 696.00 + 83.35 = 779.35.
        QCOMPARE(PanelText(*d, "pnNetto"), QStringLiteral("779,35 EUR"));

        // The article chooser runs modally: Escape cancels, the number typed and Enter choose.
        TModalAnswers modal;
        // Each answer is used by the next chooser that opens, in order: first Escape, then "K1"
        // typed followed by Return.
        modal.Expect(TModalAnswers::Of<TDlgSelectArticle>(), TModalAnswers::Keys({Qt::Key_Escape}));
        modal.Expect(TModalAnswers::Of<TDlgSelectArticle>(),
                     TModalAnswers::Type(QStringLiteral("K1"), {Qt::Key_Return}));
        // The call returns false when the chooser is cancelled, and no position is added.
        QVERIFY(!d->BtnNewArtikelClick()); // cancelled
        const int catRow = FirstEmptyRow();
        // "-" on the grid adds a catalogue position too.
        d->GridResult()->setFocus();
        // The minus key uses the second queued answer.
        QTest::keyClick(d->GridResult(), Qt::Key_Minus);
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QCOMPARE(Cell(*d, catRow, ocArtikel), QStringLiteral("K1"));
        QCOMPARE(Cell(*d, catRow, ocPaket), QStringLiteral("1"));
        // One package of K1 costs 30.00, so the net sum is 779.35 + 30.00 = 809.35.
        QCOMPARE(Cell(*d, catRow, ocPreis), QStringLiteral("30,00 EUR"));
        // After a catalogue position is added, the cursor goes to its package cell.
        QCOMPARE(d->GridResult()->currentColumn(), static_cast<int>(ocPaket));
        QCOMPARE(PanelText(*d, "pnNetto"), QStringLiteral("809,35 EUR"));
        // One empty row always stays at the end.
        QCOMPARE(fOffer.Rows.back().Kind, TOfferRowKind::Empty);
    }

    void deletingAPosition() {
        BuildOne();
        auto d = Dialog();
        QPushButton* del = d->Button(QStringLiteral("Position &löschen"));
        const int row = FirstEmptyRow();
        // With a single plan, no plan chooser opens, so no modal answer is queued here.
        QVERIFY(d->BtnAddLaufartikelClick());
        d->CommitCell(row, ocBezeichnung, QStringLiteral("Montage"));
        d->CommitCell(row, ocMenge, QStringLiteral("1"));
        d->CommitCell(row, ocEinzelpreis, QStringLiteral("100"));
        d->GridResult()->setCurrentCell(row, ocBezeichnung);
        QVERIFY(del->isEnabled());
        // The answers are used in order: the first confirmation gets No, the next one Yes.
        fDialogs.Answers = {TAnswer::No, TAnswer::Yes};
        del->click();
        QCOMPARE(fDialogs.Questions.size(), 1);
        QVERIFY(fDialogs.Questions[0].Text.startsWith(QStringLiteral("Position:  ")));
        QVERIFY(fDialogs.Questions[0].Text.contains(QStringLiteral("Montage")));
        QVERIFY(fDialogs.Questions[0].Text.endsWith(
            QStringLiteral("\rwirklich aus dem Angebot entfernen ?")));
        QCOMPARE(Cell(*d, row, ocBezeichnung), QStringLiteral("Montage"));
        // After No the row stays, and the net sum is 696.00 + 100.00 = 796.00.
        QCOMPARE(PanelText(*d, "pnNetto"), QStringLiteral("796,00 EUR"));
        // "." on the grid deletes as the button does.
        d->GridResult()->setFocus();
        // This uses the queued Yes, so the row goes back to Empty and the net sum to 696.00.
        QTest::keyClick(d->GridResult(), Qt::Key_Period);
        QCOMPARE(fDialogs.Questions.size(), 2);
        QCOMPARE(fOffer.Rows[static_cast<size_t>(row)].Kind, TOfferRowKind::Empty);
        QCOMPARE(PanelText(*d, "pnNetto"), QStringLiteral("696,00 EUR"));
        // An empty row holds nothing to delete.
        d->GridResult()->setCurrentCell(row, ocArtikel);
        // Nothing is asked; the question count stays at 2.
        QVERIFY(!d->BtnDelArtikelClick());
        QCOMPARE(fDialogs.Questions.size(), 2);
    }

    // Closing hands the positions and the customer to the plan; the plan file keeps them and
    // the next offer of the plan shows them again.
    void positionsStoredWithThePlan() {
        BuildOne();
        auto d = Dialog();
        TModalAnswers modal;
        modal.Expect(TModalAnswers::Of<TDlgSelectArticle>(),
                     TModalAnswers::Type(QStringLiteral("K1"), {Qt::Key_Return}));
        const int cat = FirstEmptyRow();
        QVERIFY(d->BtnNewArtikelClick());
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        // Two packages of K1 give 60.00 after the reload.
        QVERIFY(d->CommitCell(cat, ocPaket, QStringLiteral("2")));
        const int free = FirstEmptyRow();
        QVERIFY(d->BtnAddLaufartikelClick());
        d->CommitCell(free, ocBezeichnung, QStringLiteral("Montage"));
        d->CommitCell(free, ocMenge, QStringLiteral("2,5"));
        // This time the price is typed with a comma; after the reload it again gives 83.35.
        d->CommitCell(free, ocEinzelpreis, QStringLiteral("33,338"));
        QTest::keyClicks(d->Field("edName"), QStringLiteral("Mustermann"));
        QTest::keyClicks(d->Field("edPLZ"), QStringLiteral("12 345"));
        // The space typed into the postcode is not kept.
        QCOMPARE(d->Field("edPLZ")->text(), QStringLiteral("12345"));
        // Cleared here so that the check after closing proves that the dialog set it.
        fPlan->Modified = false;
        d->Button(QStringLiteral("S&chließen"))->click();
        QCOMPARE(d->result(), static_cast<int>(QDialog::Accepted));

        QVERIFY(fPlan->Modified);
        QCOMPARE(fPlan->Kunde.Name, QStringLiteral("Mustermann"));
        // The customer name is also kept in the settings under kUserKey.
        QCOMPARE(fContext->Settings.Store().ReadString(kUserKey, QStringLiteral("KundeName")),
                 std::optional<QString>(QStringLiteral("Mustermann")));
        QCOMPARE(fPlan->UserAngebotsList.size(), size_t(3)); // the screws, the clips, Montage

        const QString path = fDir->filePath(QStringLiteral("Terrasse.pln"));
        QString detail;
        QVERIFY2(SavePlanFile(*fPlan, path, &detail), qPrintable(detail));
        // The reloaded plan replaces fPlan.
        fPlan = LoadPlanFile(path, fContext->PlanReadDefaults(), nullptr, &detail);
        QVERIFY2(fPlan, qPrintable(detail));
        // The first dialog goes before Build rebuilds fOffer and fSources, over which it was
        // built.
        d.reset();
        BuildOne();
        auto again = Dialog();
        QStringList shown;
        for (const TOfferRow& row : fOffer.Rows)
            if (row.IsUser())
                shown << row.Cells[ocArtikel] + u'|' + row.Cells[ocPaket] + u'|' +
                             row.Cells[ocBezeichnung] + u'|' + row.Cells[ocPreis];
        // The screws keep 0 packages at 0.00, K1 keeps 2 packages at 60.00, and the free position
        // has no article and no packages.
        QCOMPARE(shown, (QStringList{QStringLiteral("S1|0|Dielen Schrauben |0,00 EUR"),
                                     QStringLiteral("K1|2|Dielen Clip |60,00 EUR"),
                                     QStringLiteral("||Montage|83,35 EUR")}));
        QCOMPARE(again->Field("edName")->text(), QStringLiteral("Mustermann"));
    }

    // Over two plans, a new position goes to the plan chosen for it, and only there.
    void positionsOfSeveralPlans() {
        Build({{1, QStringLiteral("Terrasse.pln"), fPlan.get()},
               {2, QStringLiteral("Balkon.pln"), fPlan2.get()}});
        auto d = Dialog();
        // With two sources, the title names the number of plans.
        QCOMPARE(d->windowTitle(), QStringLiteral("Angebot für 2 Verlegepläne."));
        // The plan chooser runs modally: Escape cancels, the second plan is a key further.
        TModalAnswers modal;
        modal.Expect(TModalAnswers::Of<TDlgSelectChild>(), TModalAnswers::Keys({Qt::Key_Escape}));
        modal.Expect(TModalAnswers::Of<TDlgSelectChild>(),
                     TModalAnswers::Keys({Qt::Key_Down, Qt::Key_Return}));
        // With two plans, adding a free position first asks which plan it belongs to; cancelling
        // that adds nothing.
        QVERIFY(!d->BtnAddLaufartikelClick()); // cancelled
        const int row = FirstEmptyRow();
        // Down then Return picks the second source, the plan named Balkon.pln.
        QVERIFY(d->BtnAddLaufartikelClick());
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        d->CommitCell(row, ocBezeichnung, QStringLiteral("Anfahrt"));
        // Even when the dialog is rejected, each position is handed to its plan, so fPlan2
        // receives the new one.
        d->reject();
        QVERIFY(fPlan->UserAngebotsList.empty());
        QCOMPARE(fPlan2->UserAngebotsList.size(), size_t(1));
        QCOMPARE(fPlan2->UserAngebotsList[0].Bezeichnung.Text(), QStringLiteral("Anfahrt"));
        // Escape does not keep the customer in the settings.
        QVERIFY(!fContext->Settings.Store().ReadString(kUserKey, QStringLiteral("KundeName")));

        // The chooser lists the offer's plans and starts on the first one.
        TDlgSelectChild chooser(fOffer.Plans);
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Artikel zuordnen:"));
        QCOMPARE(chooser.List()->count(), 2);
        QCOMPARE(chooser.Selected(), 0);
    }

    void exports() {
        BuildOne();
        auto d = Dialog();
        d->Field("edName")->setText(QStringLiteral("Mustermann"));
        // Given without an extension; the text export adds ".txt", as the file opened below shows.
        const QString text = fDir->filePath(QStringLiteral("angebot"));
        const QString odt = fDir->filePath(QStringLiteral("angebot.odt"));
        // File names are used in order: the empty one cancels the first export, the second names
        // the text file, and the third the Word file.
        fDialogs.SaveNames = {QString(), text, odt};
        QVERIFY(d->Button(QStringLiteral("Als &Text speichern")));
        QVERIFY(!d->BtnExportClick()); // cancelled
        d->Button(QStringLiteral("Als &Text speichern"))->click();
        // Index 1 is the second save request, the one that the button click made.
        QCOMPARE(fDialogs.SaveRequests[1].Title,
                 QStringLiteral("Angebot als Textdatei exportieren:"));
        QFile file(text + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The text file is read as Latin-1 and writes the area unit as "qm" instead of "m²".
        const QString content = QString::fromLatin1(file.readAll());
        QVERIFY(content.contains(QStringLiteral("Mustermann")));
        QVERIFY(content.contains(QStringLiteral("696,00 EUR")));
        QVERIFY(content.contains(QStringLiteral("17,40 qm")));
        // Only the folder of the chosen file is kept as the next export path.
        QCOMPARE(
            fContext->Settings.Store().ReadString(kGeneralKey, QStringLiteral("OfferExportPath")),
            std::optional<QString>(QFileInfo(text).absolutePath()));
        // The Word export uses the third queued name.
        QVERIFY(d->BtnExportWordClick());
        QVERIFY(QFileInfo(odt).size() > 0);
        QVERIFY(fDialogs.Errors.isEmpty());

        QPdfWriter pdf(fDir->filePath(QStringLiteral("angebot.pdf")));
        QString error;
        // PaintOffer draws onto any paint device and reports a failure through the string.
        QVERIFY2(d->PaintOffer(pdf, &error), qPrintable(error));
    }

    // "&Drucken" keeps the customer and counts the print before the preview paints the offer.
    void printPreview() {
        BuildOne();
        auto d = Dialog();
        d->Field("edName")->setText(QStringLiteral("Mustermann"));
        // The scripted preview writes its pages to this file, so the test can see that something
        // was painted.
        fDialogs.PreviewFile = fDir->filePath(QStringLiteral("vorschau.pdf"));
        d->Button(QStringLiteral("&Drucken"))->click();
        QCOMPARE(fDialogs.Previews, QStringList{QStringLiteral("TARV Angebot")});
        QVERIFY(QFileInfo(fDialogs.PreviewFile).size() > 0);
        TSettingsStore& store = fContext->Settings.Store();
        QCOMPARE(store.ReadString(kUserKey, QStringLiteral("KundeName")),
                 std::optional<QString>(QStringLiteral("Mustermann")));
        // Only the existence of the RunOffer counter is checked, not its value.
        QVERIFY(store.ReadInteger(kGeneralKey, QStringLiteral("RunOffer")).has_value());
        QVERIFY(fDialogs.Errors.isEmpty());
    }

    // A comment, an empty line, 12 A, a number that is none, 12 C and a bare number.
    void textChooser() {
        const QString list = fDir->filePath(QStringLiteral("Angebot.txt"));
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This gives three list entries. A missing file gives only the empty text, so row 0 is
        // that empty text.
        file.write("; Texte\n\n12 A\nx1 B\n12 C\n7\n");
        file.close();
        TDlgSelectText d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Text auswählen:"));
        d.FileName = list;
        d.TextNr = 12;
        d.LoadDialog();
        QCOMPARE(d.ListBox()->count(), 3);
        // TextNr 12 selects the first text with that number, "A", in row 1.
        QCOMPARE(d.ListBox()->currentRow(), 1);
        QCOMPARE(d.SelectedText(), QStringLiteral("A"));
        d.ListBox()->setCurrentRow(0);
        d.accept();
        // Accepting the empty text in row 0 sets TextNr to 0.
        QCOMPARE(d.TextNr, 0);

        // With -1, no row is selected, and rejecting leaves TextNr unchanged.
        d.TextNr = -1;
        d.LoadDialog();
        QVERIFY(d.ListBox()->selectedItems().isEmpty());
        d.reject();
        QCOMPARE(d.TextNr, -1);

        QString edited;
        // Replaces the external editor, so the test only records which file would be opened.
        d.OpenEditor = [&](const QString& File) { edited = File; };
        QPushButton* edit = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Bearbeiten")) edit = b;
        QVERIFY(edit);
        // The result is set to Accepted first, to show that the edit button makes it Rejected.
        d.setResult(QDialog::Accepted);
        edit->click();
        QCOMPARE(edited, list);
        QCOMPARE(d.result(), static_cast<int>(QDialog::Rejected));

        // A missing file is made, and offers only the empty text.
        d.FileName = fDir->filePath(QStringLiteral("Meldungen.txt"));
        // The file is created if it is missing, and the list then holds only the empty text.
        d.LoadDialog();
        QCOMPARE(d.ListBox()->count(), 1);
        QVERIFY(QFileInfo::exists(d.FileName));
    }

    // On a large screen the dialog opens at the size it wishes; on a small or high-resolution
    // one it fits the screen and its content scrolls, every button within reach.
    void fitsLargeAndSmallScreens_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << false;
        // 700 × 500 is the logical size of a 1400 × 1000 screen at 200 % scaling.
        QTest::newRow("1400 x 1000 at 200 %") << QRect(0, 0, 700, 500) << true;
        // The origin lies at x 1920, so the dialog must be placed relative to the screen and not
        // at 0, 0.
        QTest::newRow("second screen, 1024 x 600") << QRect(1920, 0, 1024, 600) << false;
    }
    void fitsLargeAndSmallScreens() {
        QFETCH(QRect, screen);
        QFETCH(bool, scrolls);
        BuildOne();
        auto d = Dialog();
        FitInto(*d, screen, screen.center());
        QVERIFY2(screen.contains(d->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(d->x())
                                                                .arg(d->y())
                                                                .arg(d->width())
                                                                .arg(d->height())));
        // This scroll area exists only when the content had to be wrapped to fit.
        auto* scroll = d->findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll"));
        QCOMPARE(scroll != nullptr, scrolls);
        // As large as it wishes where the screen has room for that.
        if (screen.width() > 1100 && screen.height() > 700) QCOMPARE(d->size(), QSize(1020, 640));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QPushButton* close = d->Button(QStringLiteral("S&chließen"));
        // On a scrolling dialog the close button is scrolled into view before its place is
        // checked.
        if (scroll) scroll->ensureWidgetVisible(close);
        const QRect shown(close->mapTo(d.get(), QPoint(0, 0)), close->size());
        QVERIFY(d->rect().contains(shown));
        // A real mouse click on the button must reach it and accept the dialog.
        QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void articleChooserLeavesHiddenOut() {
        // Marking K1 hidden leaves only D1 and S1 in the article chooser.
        fContext->Catalogue.FindProduct(QStringLiteral("K1"))->Hidden = true;
        TDlgSelectArticle d(fContext->Catalogue, QStringLiteral("Position zum Angebot zufügen:"));
        // The hidden article drops out, and the others keep their order, starting on D1.
        QCOMPARE(d.List()->count(), 2);
        QCOMPARE(d.Selected(), QStringLiteral("D1"));
        d.List()->setCurrentRow(1);
        QCOMPARE(d.Selected(), QStringLiteral("S1"));
    }
};

TARV_SHELL_TEST_MAIN(OfferDialogTest)
#include "OfferDialogTest.moc"
