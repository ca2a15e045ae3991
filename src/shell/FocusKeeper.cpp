/*
 * An application-wide filter on Hide events: when a modal top-level window hides, the next
 * event-loop turn checks whether any window holds the focus and, if none does, activates the modal
 * widget still open, else the top-level window of the hidden window's parent, if it is visible.
 */
#include "shell/FocusKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

TFocusKeeper::TFocusKeeper() {
    qApp->installEventFilter(this);
}

TFocusKeeper::~TFocusKeeper() {
    qApp->removeEventFilter(this);
}

bool TFocusKeeper::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::Hide || !Watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(Watched);
    if (!window->isWindow() || window->windowModality() == Qt::NonModal) return false;
    // A QPointer, so a parent window deleted before the timer fires reads null and is skipped.
    const QPointer<QWidget> origin =
        window->parentWidget() ? window->parentWidget()->window() : nullptr;
    // Once the window system has said where the keyboard went.
    QTimer::singleShot(0, this, [origin] {
        if (QGuiApplication::focusWindow() != nullptr) return;
        QWidget* next = QApplication::activeModalWidget();
        if (!next) next = origin;
        if (next && next->isVisible()) next->activateWindow();
    });
    return false;
}
