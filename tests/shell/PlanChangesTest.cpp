// Every kind of change of a plan, made as the user makes it (keys, mouse, commands) after an
// offer: the requirement goes with its cut numbers, the last offer can no longer be printed,
// the plan is modified and the change is one undo step under its name.

#include "ShellTestSupport.h"
#include "support/ModalAnswers.h"
#include "support/ViewportInput.h"

#include "editor/PlanSurface.h"
#include "editor/Selection.h"
#include "model/GraphText.h"
#include "model/Shapes.h"
#include "shell/OfferDialog.h"
#include "substructure/NeuVerlatten.h"

#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace {

// Laid and Unlaid point at shapes owned by the window's plan, so they stay valid only while the
// program runs.
struct TChangeFixture {
    std::unique_ptr<TStartedProgram> Program;
    TPlanWindow* Window = nullptr;
    TShape* Laid = nullptr;   // 400 x 300 at (100, 100), laid
    TShape* Unlaid = nullptr; // 100 x 100 at (700, 100), not laid
};

// From one plan point to another, in the window's zoom.
void DragInPlan(TPlanWindow& Window, QPointF FromModel, QPointF ToModel) {
    // The model points are converted with the surface's ToPixel, so a drag covers the same plan
    // distance at any zoom.
    SendDrag(*Window.Surface()->viewport(), Window.Surface()->ToPixel(FromModel),
             Window.Surface()->ToPixel(ToModel));
}

using TChange = std::function<void(TChangeFixture&)>;

// A layer view shows the one selected area.
void Select(TChangeFixture& F, TShape* Shape, TPlanView View) {
    // Cleared first, so no earlier selection of texts or battens is left over; the view is set
    // with index 0.
    F.Window->Selection().Clear();
    F.Window->Selection().Shapes = {Shape};
    F.Window->SetView(View, 0);
    QCOMPARE(F.Window->State().View, View);
}

// The laid area's first batten selected in the substructure view; its middle, and a step across
// its direction.
std::pair<QPointF, QPointF> SelectBatten(TChangeFixture& F) {
    Select(F, F.Laid, TPlanView::Substructure);
    // qFatal ends the whole test run, not just this slot.
    if (F.Laid->VerlattungColl().empty() || F.Laid->VerlattungColl().front().Vektoren.empty())
        qFatal("the laid area has no battens");
    const TVektor& batten = F.Laid->VerlattungColl().front().Vektoren.front();
    // Points into the area's batten collection, so it is valid until the battens are rebuilt.
    F.Window->Selection().Latten = {&batten};
    // For example, a batten at (100, 100) with rx 400 and ry 0 has its middle at (300, 100). It
    // runs mostly along x, so the step across it is (0, 20).
    const QPointF middle(batten.x + batten.rx / 2, batten.y + batten.ry / 2);
    const QPointF across =
        std::fabs(batten.rx) > std::fabs(batten.ry) ? QPointF(0, 20) : QPointF(20, 0);
    return {middle, across};
}

// A selected text box of the overall view (not a change of its own here).
TGraphText& AddTextBox(TChangeFixture& F) {
    auto text = std::make_unique<TGraphText>();
    text->Text = QStringLiteral("Terrasse");
    // The font dialog is expected to start from this height of 11.
    text->FontHeight = 11;
    TGraphText& box = *text;
    F.Window->Plan().TextList.push_back(std::move(text));
    F.Window->Selection().Clear();
    F.Window->SetView(TPlanView::Overall, 0);
    F.Window->Selection().Texts = {&box};
    return box;
}

} // namespace

class PlanChangesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(fRoot.isValid()); }

    void everyChangeClearsTheRequirement_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("label");
        // The keys and the mouse name the same change alike.
        const std::pair<const char*, const char*> rows[] = {
            {"Verlegung verschieben", "Verlegung verschieben"},
            {"Verlegung drehen", "Verlegung drehen"},
            {"Fläche verschieben", "Fläche verschieben"},
            {"Fläche ziehen", "Fläche verschieben"},
            {"Ebene verschieben", "Ebene verschieben"},
            {"Latte verschieben", "Latte verschieben"},
            {"Latte ziehen", "Latte verschieben"},
            {"Löschen", "Löschen"},
            {"Einfügen", "Einfügen"},
            {"Verlegen", "Verlegen"},
            {"Text Eigenschaften", "Text Eigenschaften"}};
        // Each row's name is also the key of its change in the map below.
        for (const auto& [name, label] : rows)
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(label);
    }

    void everyChangeClearsTheRequirement() {
        QFETCH(QString, change);
        QFETCH(QString, label);
        // at() throws if a data row names no change here.
        const std::map<QString, TChange> changes = {
            {QStringLiteral("Verlegung verschieben"),
             [](TChangeFixture& F) {
                 // Arrow keys on a laid area move its laying and are recorded as "Verlegung
                 // verschieben"; on the unlaid area they move the area itself.
                 Select(F, F.Laid, TPlanView::Overall);
                 SendKey(*F.Window->Surface(), Qt::Key_Right);
             }},
            {QStringLiteral("Verlegung drehen"),
             [](TChangeFixture& F) {
                 Select(F, F.Laid, TPlanView::Overall);
                 SendKey(*F.Window->Surface(), Qt::Key_PageUp);
             }},
            {QStringLiteral("Fläche verschieben"),
             [](TChangeFixture& F) {
                 Select(F, F.Unlaid, TPlanView::Overall);
                 SendKey(*F.Window->Surface(), Qt::Key_Down);
             }},
            {QStringLiteral("Ebene verschieben"),
             [](TChangeFixture& F) {
                 Select(F, F.Laid, TPlanView::Layer);
                 SendKey(*F.Window->Surface(), Qt::Key_Left);
             }},
            {QStringLiteral("Latte verschieben"),
             [](TChangeFixture& F) {
                 SelectBatten(F);
                 SendKey(*F.Window->Surface(), Qt::Key_Down);
             }},
            {QStringLiteral("Latte ziehen"),
             [](TChangeFixture& F) {
                 const auto [middle, across] = SelectBatten(F);
                 DragInPlan(*F.Window, middle, middle + across);
             }},
            {QStringLiteral("Fläche ziehen"),
             [](TChangeFixture& F) {
                 Select(F, F.Unlaid, TPlanView::Overall);
                 // Drags from the middle of the unlaid area, 700–800 by 100–200, by (40, 20).
                 DragInPlan(*F.Window, QPointF(750, 150), QPointF(790, 170));
             }},
            {QStringLiteral("Löschen"),
             [](TChangeFixture& F) {
                 Select(F, F.Unlaid, TPlanView::Overall);
                 QVERIFY(F.Program->Commands().Trigger(cmDelClick));
             }},
            {QStringLiteral("Einfügen"),
             [](TChangeFixture& F) {
                 Select(F, F.Unlaid, TPlanView::Overall);
                 QVERIFY(F.Program->Commands().Trigger(cmCopyClick));
                 // Copying takes no undo step; only the paste is counted.
                 QVERIFY(F.Program->Commands().Trigger(cmPasteClick));
             }},
            {QStringLiteral("Verlegen"),
             [](TChangeFixture& F) {
                 QVERIFY(F.Program->Commands().Trigger(cmNeuVerlegenAllClick));
             }},
            {QStringLiteral("Text Eigenschaften"),
             [](TChangeFixture& F) {
                 TGraphText& box = AddTextBox(F);
                 F.Program->Dialogs.FontAnswers.push_back(
                     QFont(QStringLiteral("DejaVu Serif"), 14));
                 QVERIFY(F.Program->Commands().Trigger(cmTextEigenschaftenClick));
                 QCOMPARE(F.Program->Dialogs.FontStarts.size(), 1);
                 // The font dialog opens with the box's height of 11.
                 QCOMPARE(F.Program->Dialogs.FontStarts.front().pointSize(), 11);
                 QCOMPARE(box.Font.Name, QStringLiteral("DejaVu Serif"));
                 QCOMPARE(box.FontHeight, 14);
             }},
        };

        TChangeFixture f;
        f.Program = StartProgram(fRoot.filePath(QStringLiteral("daten")));
        TMainWindow& main = f.Program->Window();
        f.Window = main.ActivePlanWindow();
        TEngineContext& context = f.Program->Context();
        // Added and laid before the second area exists, so only this one has boards and battens.
        f.Laid = &AddRectangle(context, f.Window->Plan(), 100, 100, 400, 300);
        QVERIFY(main.Commands().Trigger(cmNeuVerlegenAllClick));
        f.Unlaid = &AddRectangle(context, f.Window->Plan(), 700, 100, 100, 100);
        f.Window->Plan().UpdateShapes();
        // Updating the areas discarded the battens.
        NeuVerlatten(context, f.Window->Plan(), {f.Laid});
        f.Window->Selection().Clear();
        {
            TModalAnswers modal;
            // Computes the offer and closes its dialog with Escape, leaving a printable offer and
            // cut numbers on the surface.
            modal.Expect(TModalAnswers::Of<TDlgErgebnis>(), TModalAnswers::Keys({Qt::Key_Escape}));
            QVERIFY(main.Commands().Trigger(cmBerechnenClick));
            QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        }
        QVERIFY(main.CommandState().OfferPrintable);
        QVERIFY(!f.Window->Surface()->CutLabels().empty());
        // Baseline: the plan is unmodified, and the number of undo steps is recorded for
        // comparison.
        f.Window->Plan().Modified = false;
        const int steps = f.Window->UndoHistory().UndoCount();

        changes.at(change)(f);
        Settle();

        // Exactly one new step, under the label of the change.
        QCOMPARE(f.Window->UndoHistory().UndoCount(), steps + 1);
        QCOMPARE(f.Window->UndoHistory().UndoLabel(), label);
        QVERIFY(f.Window->Plan().Modified);
        // The requirement is emptied, the offer can no longer be printed, and the cut numbers are
        // gone.
        QCOMPARE(context.Bedarf.Count(), 0);
        QVERIFY(!main.CommandState().OfferPrintable);
        QVERIFY(!Enabled(main, cmPrintAngebotClick));
        QVERIFY(f.Window->Surface()->CutLabels().empty());
        QVERIFY2(f.Program->Dialogs.Errors.isEmpty(),
                 qPrintable(f.Program->Dialogs.Errors.join(u'\n')));
        // Cleared so that no plan is left marked modified when the program is torn down.
        for (TPlanWindow* w : main.PlanWindows())
            w->Plan().Modified = false;
    }

    // Cancelling the font dialog changes nothing.
    void aCancelledFontIsNoChange() {
        TChangeFixture f;
        f.Program = StartProgram(fRoot.filePath(QStringLiteral("schrift")));
        f.Window = f.Program->Window().ActivePlanWindow();
        TGraphText& box = AddTextBox(f);
        // std::nullopt answers the font dialog as cancelled.
        f.Program->Dialogs.FontAnswers.push_back(std::nullopt);
        QVERIFY(f.Program->Commands().Trigger(cmTextEigenschaftenClick));
        QCOMPARE(f.Program->Dialogs.FontStarts.size(), 1);
        // Adding the text box directly takes no step, so this fresh program has none.
        QCOMPARE(f.Window->UndoHistory().UndoCount(), 0);
        QCOMPARE(box.FontHeight, 11);
        QVERIFY(f.Program->Dialogs.Unexpected.isEmpty());
    }

    // What the offer dialog writes into the plan is a step of its own, which undo takes back
    // whole; the offer it was made for stays printable.
    void theOfferDialogsTakeOverIsOneStep() {
        auto p = StartProgram(fRoot.filePath(QStringLiteral("daten")));
        TMainWindow& main = p->Window();
        TPlanWindow* window = main.ActivePlanWindow();
        AddRectangle(p->Context(), window->Plan(), 100, 100, 400, 300);
        QVERIFY(main.Commands().Trigger(cmNeuVerlegenAllClick));
        // Set directly, so this change takes no undo step.
        window->Plan().Kunde.Name = QStringLiteral("Alt");
        const int steps = window->UndoHistory().UndoCount();
        {
            TModalAnswers modal;
            // The name is typed and the dialog is closed with Escape; the name still reaches the
            // plan.
            modal.Expect(TModalAnswers::Of<TDlgErgebnis>(),
                         TModalAnswers::TypeInto(QStringLiteral("edName"), QStringLiteral("Meier"),
                                                 {Qt::Key_Escape}));
            QVERIFY(main.Commands().Trigger(cmBerechnenClick));
            QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        }
        QCOMPARE(window->Plan().Kunde.Name, QStringLiteral("Meier"));
        QCOMPARE(window->UndoHistory().UndoCount(), steps + 1);
        QCOMPARE(window->UndoHistory().UndoLabel(), QStringLiteral("Angebot übernehmen"));
        QVERIFY(window->Plan().Modified);
        // Taking over the dialog's data does not clear the offer, unlike the plan changes above.
        QVERIFY(main.CommandState().OfferPrintable);

        window->Undo();
        QCOMPARE(window->Plan().Kunde.Name, QStringLiteral("Alt"));
        // Redo restores the name that undo took back.
        window->Redo();
        QCOMPARE(window->Plan().Kunde.Name, QStringLiteral("Meier"));

        // A dialog closed without a change takes no step.
        {
            TModalAnswers modal;
            modal.Expect(TModalAnswers::Of<TDlgErgebnis>(), TModalAnswers::Keys({Qt::Key_Escape}));
            QVERIFY(main.Commands().Trigger(cmBerechnenClick));
            QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        }
        // The count is unchanged from after the first dialog.
        QCOMPARE(window->UndoHistory().UndoCount(), steps + 1);
        for (TPlanWindow* w : main.PlanWindows())
            w->Plan().Modified = false;
    }

    // Ending a drawing tool that drew nothing changes nothing: no laying again, no step.
    void cancellingADrawingToolChangesNothing() {
        auto p = StartProgram(fRoot.filePath(QStringLiteral("daten")));
        TPlanWindow* window = p->Window().ActivePlanWindow();
        AddRectangle(p->Context(), window->Plan(), 100, 100, 400, 300);
        QVERIFY(p->Window().Commands().Trigger(cmNeuVerlegenAllClick));
        window->Plan().Modified = false;
        const int steps = window->UndoHistory().UndoCount();
        const QString before = window->UndoHistory().UndoLabel();
        // The same board object afterwards shows that the area was not laid again.
        const TGraphicObject* firstBoard = window->Plan().Shapes().front()->Layer(0).front().get();
        // Starts the rectangle tool; Escape ends it without drawing.
        QVERIFY(p->Window().Commands().Trigger(cmRectClick));
        SendKey(*window->Surface(), Qt::Key_Escape);
        Settle();
        QCOMPARE(window->UndoHistory().UndoCount(), steps);
        QCOMPARE(window->UndoHistory().UndoLabel(), before);
        QVERIFY(!window->Plan().Modified);
        QCOMPARE(window->Plan().Shapes().front()->Layer(0).front().get(), firstBoard);
    }

private:
    // Shared by all slots; several of them start the program on the same "daten" folder.
    QTemporaryDir fRoot;
};

TARV_SHELL_TEST_MAIN(PlanChangesTest)
#include "PlanChangesTest.moc"
