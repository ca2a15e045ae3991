#pragma once
// Dialogs open wholly on the screen of the window they belong to: as large as they wish where
// there is room, smaller on a small or high-resolution screen, their content scrolling when even
// their smallest size does not fit, and moved inside the screen's free part. Call it once,
// before the dialog is shown.

class QPoint;
class QRect;
class QWidget;

void FitOnScreen(QWidget& Window);
// The same for the free part of a screen, the window's middle wished at Centre.
void FitInto(QWidget& Window, const QRect& Free, const QPoint& Centre);
