#pragma once
// The drawing surface of a plan window: the world (40 m x 30 m) at the window's zoom, scrolled
// in a viewport. The plan is drawn once into a cache of the visible part (at the screen's pixel
// ratio, so it stays crisp on HiDPI screens); a paint copies the cache and draws the overlay of
// the interaction on top, derived from state, so moving the mouse never redraws the plan. The
// cache is made anew when the plan, the view, the zoom or the visible part changes.

#include "editor/PlanPainter.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointF>

#include <functional>
#include <vector>

class TCanvas;
class TPlanWindow;

class TPlanSurface : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TPlanSurface(TPlanWindow& Window);

    // The request the plan is painted with (plan, state, flags, selection of the window).
    TPaintRequest Request() const;
    // The cut numbers of the current requirement that belong on this plan (boards only).
    std::vector<TCutLabel> CutLabels() const;
    // Forgets the cache; the next paint draws the plan anew.
    void Invalidate();
    // The scroll ranges and the cache after a zoom change; the scroll position in pixels stays
    // where the new range allows.
    void UpdateZooming();

    // Model <-> pixel of the viewport (integer multiply-then-divide, as the program converts).
    QPointF ToModel(const QPoint& Pixel) const;
    QPoint ToPixel(const QPointF& Model) const;
    // The visible part of the world in model units.
    QRect VisibleModelRect() const;
    // The room around the world that can be scrolled to, in pixels at the current zoom.
    int MarginPixels() const;

    // Drawn on top of the cached plan at every paint, in model units on a canvas mapped like
    // the plan's (the drawing tools' rubber bands, grab handles).
    std::function<void(TCanvas&)> Overlay;

    // How many times the plan was drawn into the cache (for tests and the benchmark).
    int CacheRenders() const { return fCacheRenders; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    // The keypad's + and - zoom in and out; so does the wheel with Ctrl, around the cursor.
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    // The mouse belongs to the window's interaction.
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    // Arrows and page keys move the selection instead of switching the focus.
    bool focusNextPrevChild(bool Next) override;
    void wheelEvent(QWheelEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    // The scroll bars coming or going resize the viewport: the ranges follow. The mouse
    // leaving it takes the article tooltip away.
    bool viewportEvent(QEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    // The painter's transform for model units at the current zoom and scroll.
    QTransform ModelTransform() const;
    // One zoom step keeping the model point under the pixel where it is.
    void ZoomAround(bool In, const QPoint& Pixel);
    void RenderCache();

    TPlanWindow& fWindow;
    QPixmap fCache;
    bool fCacheValid = false;
    int fCacheRenders = 0;
};
