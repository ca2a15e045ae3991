#pragma once
// Modal windows answered as a user answers them. A timer waits until the expected window is the
// active modal widget and sends it real key and mouse events; the program's own exec() runs
// its modal loop as it does for the user, and nothing in the program is switched off for it.
//
//   TModalAnswers modal;
//   modal.Expect(TModalAnswers::MessageContaining("speichern"), TModalAnswers::Keys({Alt+J}));
//   window.close();                 // the question runs through its exec() and is answered
//   QVERIFY2(modal.Done(), qPrintable(modal.Report()));
//
// A modal window nobody expected is noted and closed with Escape, so a test never hangs.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class TModalAnswers : public QObject {
public:
    using TMatch = std::function<bool(QWidget& Modal)>;
    using TAnswer = std::function<void(QWidget& Modal)>;

    TModalAnswers() { Arm(); }
    ~TModalAnswers() override { fStopped = true; }
    TModalAnswers(const TModalAnswers&) = delete;
    TModalAnswers& operator=(const TModalAnswers&) = delete;

    // The next modal window that opens must match; the answer then runs with it. Answers that
    // open further modal windows need those expected first.
    void Expect(TMatch Match, TAnswer Answer, const QString& What = QString()) {
        fExpected.push_back({std::move(Match), std::move(Answer), What});
    }

    // Every modal window that matches and is not expected next gets this answer, as often as
    // one comes (the range messages of number fields, say).
    void AlwaysAnswer(TMatch Match, TAnswer Answer) {
        fStanding.push_back({std::move(Match), std::move(Answer), QString()});
    }
    // The texts answered so far by standing answers, taken (and forgotten).
    QStringList TakeStanding() {
        // A message queued by a focus change opens at the next turn of the event loop.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return std::exchange(fStandingAnswered, {});
    }

    // Every expected window came and was answered, and none came unexpected. Waits up to
    // `Ms` for windows still to come.
    bool Done(int Ms = 5000) {
        const bool came = QTest::qWaitFor([this] { return fExpected.empty(); }, Ms);
        return came && fUnexpected.isEmpty();
    }
    // What went wrong, for the failure message.
    QString Report() const {
        QStringList lines = fUnexpected;
        for (const TExpected& e : fExpected)
            lines << QStringLiteral("nie gekommen: %1").arg(e.What);
        return lines.join(u'\n');
    }
    // What was answered, in order: the window titles (or message texts).
    const QStringList& Answered() const { return fAnswered; }

    // --- What a window is -------------------------------------------------------------------
    template <class T>
    static TMatch Of() {
        return [](QWidget& Modal) { return qobject_cast<T*>(&Modal) != nullptr; };
    }
    static TMatch Titled(const QString& Title) {
        return [Title](QWidget& Modal) { return Modal.windowTitle() == Title; };
    }
    // A message box whose text holds `Part`.
    static TMatch MessageContaining(const QString& Part) {
        return [Part](QWidget& Modal) {
            auto* box = qobject_cast<QMessageBox*>(&Modal);
            return box && box->text().contains(Part);
        };
    }

    // --- How it is answered ---------------------------------------------------------------------
    // Key presses to the widget with the focus, one after the other.
    static TAnswer Keys(const QList<QKeyCombination>& Keys) {
        return [Keys](QWidget& Modal) {
            for (const QKeyCombination& key : Keys) {
                Activate(Modal);
                QTest::keyClick(FocusOf(Modal), key.key(), key.keyboardModifiers());
            }
        };
    }
    // Text typed into the widget with the focus, then the keys.
    static TAnswer Type(const QString& Text, const QList<QKeyCombination>& Then = {}) {
        return [Text, Then](QWidget& Modal) {
            Activate(Modal);
            QTest::keyClicks(FocusOf(Modal), Text);
            Keys(Then)(Modal);
        };
    }
    // A click into the line edit of that object name, all of its text selected and replaced
    // by the typed text, then the keys.
    static TAnswer TypeInto(const QString& Name, const QString& Text,
                            const QList<QKeyCombination>& Then = {}) {
        return [Name, Text, Then](QWidget& Modal) {
            auto* edit = Modal.findChild<QLineEdit*>(Name);
            QVERIFY2(edit, qPrintable(QStringLiteral("kein Feld \"%1\"").arg(Name)));
            Activate(Modal);
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
            edit->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, Text);
            Keys(Then)(Modal);
        };
    }
    // The window gets the keyboard, as a click on its title would give it: a window system
    // without a window manager does not always give it back when a nested window closes.
    static void Activate(QWidget& Modal) {
        if (QGuiApplication::focusWindow() == Modal.windowHandle()) return;
        Modal.activateWindow();
        (void)QTest::qWaitFor(
            [&Modal] { return QGuiApplication::focusWindow() == Modal.windowHandle(); }, 1000);
    }
    // A left click into the middle of the button with that caption ("&" ignored).
    static TAnswer Click(const QString& Caption) {
        return [Caption](QWidget& Modal) {
            QAbstractButton* button = ButtonOf(Modal, Caption);
            QVERIFY2(button, qPrintable(QStringLiteral("kein Knopf \"%1\"").arg(Caption)));
            Activate(Modal);
            // A radio button or check box takes clicks on its mark and text, not beyond them.
            const QPoint at = button->inherits("QPushButton")
                                  ? button->rect().center()
                                  : QPoint(button->height() / 2, button->height() / 2);
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
        };
    }
    // The visible, enabled button with that caption, or null.
    static QAbstractButton* ButtonOf(QWidget& Modal, const QString& Caption) {
        for (QAbstractButton* button : Modal.findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() &&
                button->text().remove(u'&') == QString(Caption).remove(u'&'))
                return button;
        return nullptr;
    }
    static QWidget* FocusOf(QWidget& Modal) {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == &Modal ? focus : &Modal;
    }

private:
    struct TExpected {
        TMatch Match;
        TAnswer Answer;
        QString What;
    };

    // A new single shot each turn: a modal loop opened by an answer is polled by the next one.
    void Arm() {
        QTimer::singleShot(10, this, [this] { Poll(); });
    }

    void Poll() {
        if (fStopped) return;
        Arm();
        QWidget* modal = QApplication::activeModalWidget();
        std::erase_if(fBusy, [](const TBusy& b) { return !b.Window || !b.Window->isVisible(); });
        if (!modal || !modal->isVisible()) return;
        for (TBusy& busy : fBusy)
            if (busy.Window == modal) {
                // Its answer is over and it is still open: noted and closed, so that the test
                // goes on and fails instead of hanging.
                if (busy.Done.isValid() && busy.Done.elapsed() > 3000) {
                    fUnexpected << QStringLiteral("nicht geschlossen: %1").arg(Describe(*modal));
                    busy.Done.invalidate();
                    if (auto* dialog = qobject_cast<QDialog*>(modal))
                        dialog->reject();
                    else
                        modal->close();
                }
                return;
            }
        // A window is answered once it can take input.
        if (!modal->isActiveWindow() && QApplication::activeWindow() != nullptr) return;
        const QString name = Describe(*modal);
        if (fExpected.empty() || !fExpected.front().Match(*modal)) {
            for (const TExpected& standing : fStanding)
                if (standing.Match(*modal)) {
                    fStandingAnswered << TextOf(*modal);
                    Answer(*modal, standing.Answer);
                    return;
                }
            fUnexpected << QStringLiteral("unerwartet: %1").arg(name);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        TExpected expected = std::move(fExpected.front());
        fExpected.pop_front();
        fAnswered << name;
        Answer(*modal, expected.Answer);
    }

    void Answer(QWidget& Modal, const TAnswer& Reply) {
        const QPointer<QWidget> window(&Modal);
        fBusy.push_back({window, {}});
        Reply(Modal);
        for (TBusy& busy : fBusy)
            if (busy.Window == window) busy.Done.start();
    }

    static QString TextOf(QWidget& Modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&Modal)) return box->text();
        return Modal.windowTitle();
    }
    static QString Describe(QWidget& Modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&Modal))
            return box->windowTitle().isEmpty() ? box->text()
                                                : box->windowTitle() + u'|' + box->text();
        return Modal.windowTitle().isEmpty() ? QString::fromLatin1(Modal.metaObject()->className())
                                             : Modal.windowTitle();
    }

    std::deque<TExpected> fExpected;
    std::vector<TExpected> fStanding;
    QStringList fStandingAnswered;
    struct TBusy {
        QPointer<QWidget> Window;
        QElapsedTimer Done; // since its answer returned
    };
    std::vector<TBusy> fBusy;
    QStringList fAnswered;
    QStringList fUnexpected;
    bool fStopped = false;
};

// The range messages of number fields as the user gets them: real message boxes, each answered
// with Enter; the texts shown so far.
class TRangeMessages {
public:
    TRangeMessages() {
        fModal.AlwaysAnswer(TModalAnswers::MessageContaining(QStringLiteral("Ungültige Eingabe")),
                            TModalAnswers::Keys({Qt::Key_Return}));
    }
    const QStringList& Texts() {
        fTexts << fModal.TakeStanding();
        return fTexts;
    }
    // No other modal window came meanwhile.
    bool Done() { return fModal.Done(0); }
    QString Report() const { return fModal.Report(); }

private:
    TModalAnswers fModal;
    QStringList fTexts;
};
