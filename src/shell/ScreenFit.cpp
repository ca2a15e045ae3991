#include "shell/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

void FitInto(QWidget& Window, const QRect& Free, const QPoint& Centre) {
    Window.ensurePolished();
    // A window that chose its size keeps it as its wish; the others wish their size hint.
    if (!Window.testAttribute(Qt::WA_Resized)) Window.adjustSize();
    // The frame the window system adds is not known before the first show: room for it.
    const QSize room = Free.size() - QSize(16, 40);
    // Too large even at its smallest: its content scrolls inside a window that fits.
    const QSize least = Window.minimumSizeHint();
    if (Window.layout() && (least.width() > room.width() || least.height() > room.height())) {
        const QSize wished = Window.size();
        auto* content = new QWidget;
        content->setLayout(Window.layout()); // takes the layout and its widgets over
        auto* scroll = new QScrollArea(&Window);
        scroll->setObjectName(QStringLiteral("ScreenFitScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        auto* outer = new QVBoxLayout(&Window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroll);
        Window.setMinimumSize(0, 0);
        Window.resize(wished.expandedTo(content->minimumSizeHint()) +
                      QSize(scroll->verticalScrollBar()->sizeHint().width(),
                            scroll->horizontalScrollBar()->sizeHint().height()));
    }
    const QSize size = Window.size().boundedTo(room).expandedTo(Window.minimumSizeHint());
    Window.resize(size);
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(Centre);
    const int top = Free.top() + 32;
    placed.moveLeft(std::clamp(placed.left(), Free.left(),
                               std::max(Free.left(), Free.right() + 1 - size.width())));
    placed.moveTop(std::clamp(placed.top(), top, std::max(top, Free.bottom() + 1 - size.height())));
    Window.move(placed.topLeft());
}

void FitOnScreen(QWidget& Window) {
    QWidget* owner = Window.parentWidget() ? Window.parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : Window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    FitInto(Window, free, owner ? owner->frameGeometry().center() : free.center());
}
