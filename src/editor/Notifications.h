#pragma once
// The numbered notifications between the main window and the plan windows. A posted
// notification is queued and handled after the current event; a sent one at once. The
// receivers take them in their event handler (TNotifyEvent).

#include <QEvent>

class QObject;

enum TNotification : int {
    // To the main window.
    nfFinalInit = 2024,       // final initialisation, once
    nfPlaceTip = 2025,        // place the tip window
    nfShowTip = 2026,         // show tip topic W
    nfToolbar = 2027,         // refresh the toolbar's enabled states
    nfTotals = 2028,          // refresh the status bar totals
    nfTabs = 2029,            // rebuild the view tabs of the active plan window
    nfRebuildImages = 2031,   // rebuild the article image cache
    nfLoadImages = 2032,      // load the article image list
    nfTextEditing = 2033,     // text editing on (W != 0) or off
    nfOpenCommandLine = 2036, // open the plan named on the command line
    // To a plan window.
    nfCoordinateDialog = 1125,
    nfStartFromDialog = 1126,
    nfRectangleFromDialog = 1128,
    nfSegmentFromDialog = 1129,
    nfDeleteLastVertex = 1132,
    nfClearSelection = 2030,
    nfFontDialog = 2034,
    nfBeginHandleDrag = 2035,
    // Ends the tool or drag of a plan window (the system's cancel-mode message).
    nfCancelMode = 0x1F,
};

class TNotifyEvent : public QEvent {
public:
    TNotifyEvent(int Number, long long W, QObject* Sender);
    static QEvent::Type EventType();

    const int Number;
    const long long W;
    QObject* const Sender;
};

// Queues the notification for the receiver.
void PostNotification(QObject* Receiver, int Number, long long W = 0, QObject* Sender = nullptr);
// Handles it at once.
void SendNotification(QObject* Receiver, int Number, long long W = 0, QObject* Sender = nullptr);
