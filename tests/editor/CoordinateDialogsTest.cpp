// The number fields (validity, the range message when an invalid field is left, OK refused
// while the focused field is invalid) and the coordinate dialogs of the drawing tools (Enter and
// Escape, the values they hand on in model units, placement beside the plan window).

#include "editor/CoordinateDialogs.h"
#include "editor/NumberEdit.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanWindow.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"
#include "support/OwnHome.h"

#include "support/ModalAnswers.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Shows the window and makes it the active one, so focus changes happen as for the user.
bool ShowActive(QWidget& Window) {
    // The result is false when the window does not become active within QTest's default timeout;
    // every caller checks it with QVERIFY before moving the focus.
    Window.show();
    Window.activateWindow();
    return QTest::qWaitForWindowActive(&Window);
}

// Two number fields and OK/Cancel, OK going through AcceptNumberFields.
struct TFieldDialog {
    // Dialog is declared first so it already exists when the fields and the button box below are
    // created with it as parent; it then owns and deletes them.
    QDialog Dialog;
    TDoubleEdit* Field = new TDoubleEdit(&Dialog);
    TDoubleEdit* Other = new TDoubleEdit(&Dialog);
    QDialogButtonBox* Buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);

    // Both fields get the range 0 to 20000 without decimals and start valid at 500, the range
    // whose message is kStartRange.
    TFieldDialog() {
        auto* layout = new QVBoxLayout(&Dialog);
        layout->addWidget(Field);
        layout->addWidget(Other);
        layout->addWidget(Buttons);
        for (TDoubleEdit* f : {Field, Other}) {
            f->SetMin(0);
            f->SetMax(20000);
            f->SetDec(0);
            f->SetValue(500);
        }
        // OK accepts only when AcceptNumberFields(Dialog) returns true, so a refused field leaves
        // the dialog open; Cancel rejects without any check.
        QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, [this] {
            if (AcceptNumberFields(Dialog)) Dialog.accept();
        });
        QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    }
    QPushButton* Ok() const { return Buttons->button(QDialogButtonBox::Ok); }
    QPushButton* Cancel() const { return Buttons->button(QDialogButtonBox::Cancel); }
};

// The expected message for the 0 to 20000 range without decimals, compared character for
// character, the spaces before the lower bound included.
const QString kStartRange = QStringLiteral("Ungültige Eingabe:\nErlaubter Bereich:   0 - 20000");

} // namespace

// Each test function gets its own TRangeMessages from init, Messages() lists the range message
// texts it has recorded, and cleanup fails the function unless Done() holds, printing Report().
class CoordinateDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TRangeMessages> fMessages;
    const QStringList& Messages() { return fMessages->Texts(); }

private slots:
    void init() { fMessages = std::make_unique<TRangeMessages>(); }
    void cleanup() {
        QVERIFY2(fMessages->Done(), qPrintable(fMessages->Report()));
        fMessages.reset();
    }

    // A plain TRangeEdit has no range: any text counts as valid and gives no error text. A
    // TDoubleEdit shows one decimal unless told otherwise.
    void baseFieldIsAlwaysValidAndRightAligned() {
        TRangeEdit field;
        field.setText(QStringLiteral("anything"));
        QVERIFY(field.IsValid());
        QVERIFY(field.ErrorText().isEmpty());
        QVERIFY(field.alignment() & Qt::AlignRight);
        TDoubleEdit number;
        QCOMPARE(number.Dec(), 1);
    }

    // Valid rows show the text rewritten at once with a point and dec decimals (500,5 with no
    // decimals becomes 501, value 501); invalid rows keep the text as typed and the value 7 set
    // before. Both bounds are inclusive, and a comma or a point is accepted as separator, but not
    // both in one text.
    void validity_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("dec");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("comma") << 0.0 << 100.0 << 1 << "12,5" << true << 12.5 << "12.5";
        QTest::newRow("point") << 0.0 << 100.0 << 2 << "12.5" << true << 12.5 << "12.50";
        QTest::newRow("blanks") << 0.0 << 100.0 << 0 << " 42 " << true << 42.0 << "42";
        QTest::newRow("rounded as shown")
            << 0.0 << 1000.0 << 0 << "500,5" << true << 501.0 << "501";
        QTest::newRow("lower bound") << 20.0 << 20000.0 << 0 << "20" << true << 20.0 << "20";
        QTest::newRow("upper bound")
            << 20.0 << 20000.0 << 0 << "20000" << true << 20000.0 << "20000";
        QTest::newRow("below") << 20.0 << 20000.0 << 0 << "19.9" << false << 7.0 << "19.9";
        QTest::newRow("above") << 20.0 << 20000.0 << 0 << "20000,1" << false << 7.0 << "20000,1";
        QTest::newRow("empty") << 0.0 << 100.0 << 0 << "" << false << 7.0 << "";
        QTest::newRow("letters") << 0.0 << 100.0 << 0 << "12a" << false << 7.0 << "12a";
        QTest::newRow("two separators") << 0.0 << 100.0 << 1 << "1,5.2" << false << 7.0 << "1,5.2";
    }
    void validity() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, dec);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        QFETCH(QString, written);
        TDoubleEdit field;
        field.SetMin(min);
        field.SetMax(max);
        field.SetDec(dec);
        // A known previous value: every row with invalid text expects Value() still to return 7.
        field.SetValue(7);
        field.setText(text);
        QCOMPARE(field.IsValid(), valid);
        QCOMPARE(field.Value(), value); // an invalid text leaves the last value
        QCOMPARE(field.text(), written);
    }

    void singleFieldComparesInItsOwnPrecision() {
        // 0.1 as a double lies below 0.1f: a range of floats must take its own bounds.
        TSingleEdit field;
        field.SetMin(0.1f);
        field.SetMax(0.3f);
        field.setText(QStringLiteral("0,1"));
        QVERIFY(field.IsValid());
        // Value() is compared as a float, so the text 0,1 must read back as exactly 0.1f.
        QCOMPARE(field.Value(), 0.1f);
    }

    void rangeMessage_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("dec");
        QTest::addColumn<QString>("message");
        QTest::newRow("start point") << 0.0 << 20000.0 << 0 << kStartRange;
        QTest::newRow("angle") << 0.0 << 360.0 << 2
                               << "Ungültige Eingabe:\nErlaubter Bereich: 0.00 - 360.00";
        QTest::newRow("one decimal")
            << 2.0 << 9.5 << 1 << "Ungültige Eingabe:\nErlaubter Bereich: 2.0 - 9.5";
    }
    // The focus is put in Field first so that -1, below every row's minimum, is the text of the
    // field being left; the move to Other raises the range message once and the focus is taken
    // back to Field.
    void rangeMessage() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, dec);
        QFETCH(QString, message);
        TFieldDialog d;
        d.Field->SetMin(min);
        d.Field->SetMax(max);
        d.Field->SetDec(dec);
        QVERIFY(ShowActive(d.Dialog));
        d.Field->setFocus(Qt::OtherFocusReason);
        d.Field->setText(QStringLiteral("-1"));
        d.Other->setFocus(Qt::TabFocusReason);
        QCOMPARE(Messages(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), d.Field);
    }

    // With no decimals, 1234,4 is rounded to 1234 when the field is left by Tab, with no message,
    // and the focus goes on to Other.
    void leavingAValidFieldFormatsIt() {
        TFieldDialog d;
        QVERIFY(ShowActive(d.Dialog));
        d.Field->setFocus(Qt::OtherFocusReason);
        d.Field->setText(QStringLiteral("1234,4"));
        QTest::keyClick(d.Field, Qt::Key_Tab);
        QVERIFY(Messages().isEmpty());
        QCOMPARE(QApplication::focusWidget(), d.Other);
        QCOMPARE(d.Field->text(), QStringLiteral("1234"));
        QCOMPARE(d.Field->Value(), 1234.0);
    }

    // 99999 lies above the 20000 maximum, yet a click on Cancel shows no range message and rejects
    // the dialog.
    void cancelButtonMayAlwaysBeReached() {
        TFieldDialog d;
        QVERIFY(ShowActive(d.Dialog));
        d.Field->setFocus(Qt::OtherFocusReason);
        d.Field->setText(QStringLiteral("99999"));
        QTest::mouseClick(d.Cancel(), Qt::LeftButton);
        QVERIFY(Messages().isEmpty());
        QCOMPARE(d.Dialog.result(), int(QDialog::Rejected));
        QVERIFY(!d.Dialog.isVisible());

        // A plain button marked as cancel is treated the same.
        TFieldDialog marked;
        // MarkCancelButton lets the focus reach this plain button from the invalid field without
        // the range check holding it back.
        auto* abort = new QPushButton(QStringLiteral("Abbrechen"), &marked.Dialog);
        TRangeEdit::MarkCancelButton(*abort);
        QVERIFY(ShowActive(marked.Dialog));
        marked.Field->setFocus(Qt::OtherFocusReason);
        marked.Field->setText(QStringLiteral("99999"));
        abort->setFocus(Qt::TabFocusReason);
        QVERIFY(Messages().isEmpty());
        QCOMPARE(QApplication::focusWidget(), abort);
    }

    // Typed key by key after selecting all, as a user would, so 99999 replaces the 500 in the
    // field.
    void okRefusedWhileTheFocusedFieldIsInvalid() {
        TFieldDialog d;
        QVERIFY(ShowActive(d.Dialog));
        d.Field->setFocus(Qt::OtherFocusReason);
        d.Field->selectAll();
        QTest::keyClicks(d.Field, QStringLiteral("99999"));

        // Clicking OK first moves the focus to it (refused), then presses it: one message.
        QTest::mouseClick(d.Ok(), Qt::LeftButton);
        QCOMPARE(Messages(), QStringList{kStartRange});
        QVERIFY(d.Dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), d.Field);

        // Enter presses the default button without moving the focus: one message as well.
        QTest::keyClick(d.Field, Qt::Key_Return);
        QCOMPARE(Messages(), (QStringList{kStartRange, kStartRange}));
        QVERIFY(d.Dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), d.Field);

        // A valid 750 replaces the bad text; Enter now accepts the dialog without a third message.
        d.Field->selectAll();
        QTest::keyClicks(d.Field, QStringLiteral("750"));
        QTest::keyClick(d.Field, Qt::Key_Return);
        QCOMPARE(Messages().size(), 2);
        QCOMPARE(d.Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(d.Field->Value(), 750.0);
    }

    // Each case fills the two fields, leaving the dialog's defaults where the text is empty,
    // presses Enter in the first to move to the second and Enter there to emit the signal once.
    // The rectangle's defaults arrive as 200 by 100, a start point's second field typed as 1234,5
    // arrives as 123.5, and the segment's angle and length arrive as typed.
    void dialogsHandOnModelUnits() {
        struct TCase {
            TCoordinateDialogKind Kind;
            QString Caption, First, Second; // empty: the defaults
            const char* Signal;
            QVariantList Arguments;
        };
        const std::vector<TCase> cases{
            {TCoordinateDialogKind::StartPoint,
             QStringLiteral("Neuer Startpunkt:"),
             {},
             {},
             SIGNAL(StartPointEntered(QPointF)),
             {QPointF(50, 50)}},
            {TCoordinateDialogKind::StartPoint,
             QStringLiteral("Neuer Startpunkt:"),
             QStringLiteral("0"),
             QStringLiteral("1234,5"),
             SIGNAL(StartPointEntered(QPointF)),
             {QPointF(0, 123.5)}},
            {TCoordinateDialogKind::Rectangle,
             QStringLiteral("Neues Rechteck:"),
             {},
             {},
             SIGNAL(RectangleEntered(QSizeF)),
             {QSizeF(200, 100)}},
            {TCoordinateDialogKind::Segment,
             QStringLiteral("Neues Segment:"),
             QStringLiteral("90"),
             QStringLiteral("1000"),
             SIGNAL(SegmentEntered(double, double)),
             {90.0, 1000.0}},
            {TCoordinateDialogKind::Segment,
             QStringLiteral("Neues Segment:"),
             QStringLiteral("22,25"),
             QStringLiteral("20"),
             SIGNAL(SegmentEntered(double, double)),
             {22.25, 20.0}},
        };
        for (const TCase& c : cases) {
            const std::unique_ptr<TDlgKoordinaten> dialog = MakeCoordinateDialog(c.Kind, nullptr);
            QCOMPARE(dialog->Kind(), c.Kind);
            QCOMPARE(dialog->windowTitle(), c.Caption);
            QSignalSpy spy(dialog.get(), c.Signal);
            QVERIFY(spy.isValid());
            QVERIFY(ShowActive(*dialog));
            TSingleEdit& first = dialog->FirstField();
            TSingleEdit& second = dialog->SecondField();
            first.setFocus(Qt::OtherFocusReason);
            if (!c.First.isEmpty()) first.setText(c.First);
            QTest::keyClick(&first, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), &second);
            if (!c.Second.isEmpty()) second.setText(c.Second);
            QTest::keyClick(&second, Qt::Key_Return);
            QCOMPARE(spy.size(), 1);
            QCOMPARE(spy.first(), c.Arguments);
            QVERIFY(Messages().isEmpty());
        }
    }

    // Enter in the height with 19 neither emits a rectangle nor moves the focus, and unlike the
    // width below it brings no range message.
    void rectangleBelowTwentyIsRefused() {
        TDlgNewRechteck dialog;
        QSignalSpy spy(&dialog, &TDlgNewRechteck::RectangleEntered);
        QVERIFY(ShowActive(dialog));
        dialog.SEDHoehe().setFocus(Qt::OtherFocusReason);
        dialog.SEDHoehe().setText(QStringLiteral("19"));
        QTest::keyClick(&dialog.SEDHoehe(), Qt::Key_Return);
        QCOMPARE(spy.size(), 0);
        QCOMPARE(QApplication::focusWidget(), &dialog.SEDHoehe());
        QVERIFY(Messages().isEmpty());
        // A valid height, so the refusal that follows comes from the width alone.
        dialog.SEDHoehe().setText(QStringLiteral("1000"));

        // Enter in the first field tries to move on: the range message, and the focus stays.
        dialog.SEDBreite().setFocus(Qt::OtherFocusReason);
        dialog.SEDBreite().setText(QStringLiteral("10"));
        QTest::keyClick(&dialog.SEDBreite(), Qt::Key_Return);
        QCOMPARE(Messages(),
                 QStringList{QStringLiteral("Ungültige Eingabe:\nErlaubter Bereich:  20 - 20000")});
        QCOMPARE(QApplication::focusWidget(), &dialog.SEDBreite());
        QCOMPARE(spy.size(), 0);
    }

    // 1500 lies within the length range of 20 to 30000, so Enter emits one segment at once and
    // hands the focus to the angle field.
    void segmentDialogMovesOnAfterEveryEnter() {
        TDlgNewSegment dialog;
        QSignalSpy spy(&dialog, &TDlgNewSegment::SegmentEntered);
        QVERIFY(ShowActive(dialog));
        TSingleEdit& length = dialog.SEDLaenge();
        length.setFocus(Qt::OtherFocusReason);
        length.setText(QStringLiteral("1500"));
        QTest::keyClick(&length, Qt::Key_Return);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(QApplication::focusWidget(), &dialog.SEDWinkel());

        // An invalid length: no segment; moving on meets the field's range check, which keeps
        // the focus in the length.
        length.setFocus(Qt::OtherFocusReason);
        length.setText(QStringLiteral("10"));
        QTest::keyClick(&length, Qt::Key_Return);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(Messages(),
                 QStringList{QStringLiteral("Ungültige Eingabe:\nErlaubter Bereich:  20 - 30000")});
        QCOMPARE(QApplication::focusWidget(), &length);

        // The last values stay while the dialog lives.
        QCOMPARE(dialog.SEDWinkel().Value(), 0.0f);
        length.setText(QStringLiteral("2000"));
        QTest::keyClick(&length, Qt::Key_Return);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last(), (QVariantList{0.0, 2000.0}));
        QCOMPARE(dialog.SEDLaenge().Value(), 2000.0f);
    }

    // A bad value typed into the rectangle tool's dialog beside a plan window: after the range
    // message the dialog and its field have the keyboard again, the bad value selected, so
    // the next keys correct it instead of reaching the plan.
    void aBadValueKeepsTheKeyboardInTheDialog() {
        // A real plan window with its own context, flags and session; starting the rectangle tool
        // opens the coordinate dialog the test types into.
        TEngineContext context;
        TViewFlags flags;
        TEditorSession session;
        TPlanWindow window(context, flags, session, nullptr);
        // The window lives on the stack, so it must not delete itself when closed.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(900, 700);
        QVERIFY(ShowActive(window));
        window.Interaction().StartTool(TPrgMode::prRect);
        TDlgKoordinaten* dialog = window.Interaction().CoordinateDialog();
        QVERIFY(dialog && dialog->isVisible());
        // The user clicks into the dialog's width and types a width below the range.
        dialog->activateWindow();
        // A tool window counts as active with its owner: wait for the keyboard itself.
        QTRY_COMPARE(QGuiApplication::focusWindow(), dialog->windowHandle());
        TSingleEdit& width = dialog->FirstField();
        QTest::mouseClick(&width, Qt::LeftButton);
        // Ctrl+A selects the default width so that the typed 10 replaces it.
        QTest::keyClick(&width, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&width, QStringLiteral("10"));
        QTest::keyClick(&width, Qt::Key_Return);
        QCOMPARE(Messages(),
                 QStringList{QStringLiteral("Ungültige Eingabe:\nErlaubter Bereich:  20 - 20000")});
        // QTRY_COMPARE retries until its timeout instead of checking once, as the keyboard's
        // return to the dialog window need not be immediate.
        QTRY_COMPARE(QGuiApplication::focusWindow(), dialog->windowHandle());
        QCOMPARE(QApplication::focusWidget(), &width);
        QCOMPARE(width.selectedText(), QStringLiteral("10"));
        // What is typed next goes into the field; the tool is still on.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3000"));
        // 3000 replaces the selected 10; Enter moves to the height, whose default the second Enter
        // accepts.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), &dialog->SecondField());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Exactly one shape: the refused width of 10 created none.
        QCOMPARE(window.Plan().Shapes().size(), size_t(1));
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        window.Plan().Shapes().front()->GetExtent(x1, y1, x2, y2);
        // A width of 3000 typed gives an extent of 300 in the plan, and the tool has ended with
        // the session back in Nothing mode.
        QCOMPARE(x2 - x1, 300.0);
        QCOMPARE(session.Mode, TPrgMode::Nothing);
    }

    // For each kind, Escape in the second field emits CancelRequested exactly once, and the later
    // close() must not emit it a second time.
    void escapeRequestsCancel() {
        for (auto kind : {TCoordinateDialogKind::StartPoint, TCoordinateDialogKind::Rectangle,
                          TCoordinateDialogKind::Segment}) {
            const std::unique_ptr<TDlgKoordinaten> dialog = MakeCoordinateDialog(kind, nullptr);
            QSignalSpy spy(dialog.get(), &TDlgKoordinaten::CancelRequested);
            QVERIFY(ShowActive(*dialog));
            dialog->SecondField().setFocus(Qt::OtherFocusReason);
            QTest::keyClick(&dialog->SecondField(), Qt::Key_Escape);
            QCOMPARE(spy.size(), 1);
            // Closing is the owner's business, so the tool and its dialog end together.
            QVERIFY(dialog->isVisible());
            dialog->close();
            QCOMPARE(spy.size(), 1);
        }
    }

    // The labels with mnemonics must have their fields as buddies so the mnemonic keys reach them;
    // every other label counts as a unit, and there must be exactly two, both mm.
    void toolWindowWithLabelledFields() {
        TDlgNewStartPoint dialog;
        QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(dialog.testAttribute(Qt::WA_ShowWithoutActivating));
        QStringList units;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("Start &X:"))
                QCOMPARE(label->buddy(), &dialog.SEDStartX());
            else if (label->text() == QStringLiteral("Start &Y:"))
                QCOMPARE(label->buddy(), &dialog.SEDStartY());
            else
                units << label->text();
        }
        QCOMPARE(units, (QStringList{QStringLiteral("mm"), QStringLiteral("mm")}));
        TDlgNewSegment segment;
        QCOMPARE(segment.SEDWinkel().text(), QStringLiteral("0.00"));
        QCOMPARE(segment.SEDLaenge().text(), QStringLiteral("1000"));
    }

    // The plan is a plain top-level widget at a fixed geometry, and mapToGlobal keeps the check
    // independent of where the window frame puts its client area. The dialog's frame must end 20
    // pixels left of the plan's right edge and start 20 pixels below its top.
    void placedInsideTheTopRightOfThePlan() {
        QWidget plan;
        plan.setGeometry(200, 150, 900, 600);
        plan.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plan));
        TDlgNewSegment dialog(&plan);
        dialog.PlaceBeside(plan);
        const QRect frame = dialog.frameGeometry();
        QCOMPARE(frame.left() + frame.width(), plan.mapToGlobal(QPoint(900, 0)).x() - 20);
        QCOMPARE(frame.top(), plan.mapToGlobal(QPoint(0, 20)).y());
    }
};

// The moc output included after it holds the meta-object code for the Q_OBJECT class defined in
// this source file.
TARV_QT_TEST_MAIN(CoordinateDialogsTest)
#include "CoordinateDialogsTest.moc"
