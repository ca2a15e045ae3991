#pragma once
// Mouse and key events sent straight to a widget, as a plan window's viewport and surface get
// them: a move carries the buttons held and the modifiers given, which QTest's own mouse
// functions do not give it.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

inline void SendMouse(QWidget& Target, QEvent::Type Type, QPoint At, Qt::MouseButton Button,
                      Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QMouseEvent event(Type, QPointF(At), Target.mapToGlobal(QPointF(At)), Button, Buttons,
                      Modifiers);
    QApplication::sendEvent(&Target, &event);
}

// Pressed at `From`, moved over the middle to `To` and released there.
inline void SendDrag(QWidget& Target, QPoint From, QPoint To,
                     Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    SendMouse(Target, QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton, Modifiers);
    SendMouse(Target, QEvent::MouseMove, (From + To) / 2, Qt::NoButton, Qt::LeftButton, Modifiers);
    SendMouse(Target, QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton, Modifiers);
    SendMouse(Target, QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton, Modifiers);
}

inline void SendKey(QWidget& Target, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers);
    QApplication::sendEvent(&Target, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Modifiers);
    QApplication::sendEvent(&Target, &release);
}
