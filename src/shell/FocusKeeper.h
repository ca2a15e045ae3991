#pragma once
// Hands the keyboard back when a modal window closes and the window system gives it to nobody,
// as happens without a window manager: the modal window still open below it, else the window
// it came from, takes it again. Otherwise the program would look frozen to the keyboard until
// the user clicks into a window.

#include <QObject>

class TFocusKeeper : public QObject {
public:
    // Watches every window of the application while it lives.
    TFocusKeeper();
    ~TFocusKeeper() override;
    TFocusKeeper(const TFocusKeeper&) = delete;
    TFocusKeeper& operator=(const TFocusKeeper&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
