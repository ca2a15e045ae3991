/*
 * Packs a number, a value W and an optional sender into a custom QEvent and delivers it to a
 * receiver, either queued through postEvent or at once through sendEvent; every such event has one
 * type, registered on first use.
 */
#include "editor/Notifications.h"

#include <QCoreApplication>

TNotifyEvent::TNotifyEvent(int ANumber, long long AW, QObject* ASender)
    : QEvent(EventType()), Number(ANumber), W(AW), Sender(ASender) {}

QEvent::Type TNotifyEvent::EventType() {
    // The static keeps the registered type the same for every event, so receivers can compare
    // against it.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostNotification(QObject* Receiver, int Number, long long W, QObject* Sender) {
    // postEvent takes ownership of the heap event; a null receiver gets nothing.
    if (Receiver) QCoreApplication::postEvent(Receiver, new TNotifyEvent(Number, W, Sender));
}

void SendNotification(QObject* Receiver, int Number, long long W, QObject* Sender) {
    if (!Receiver) return;
    // A stack event is enough because sendEvent returns only after the event is handled.
    TNotifyEvent event(Number, W, Sender);
    QCoreApplication::sendEvent(Receiver, &event);
}
