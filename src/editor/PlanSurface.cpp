/*
 * Shows the plan world in a scroll area at the window's zoom. The scroll values are the pixel
 * offset of the world origin. ModelTransform, ToModel and ToPixel convert between model units and
 * viewport pixels with the ratio ZoomDiv / ZoomMul. The plan is rendered into a pixmap cache
 * through PaintPlan and copied on each paint, with the Overlay callback drawn on top. Invalidate,
 * called on scrolling and zoom updates, forces the next paint to render again. Keys and mouse go
 * first to the window's interaction.
 */
#include "editor/PlanSurface.h"

#include "catalogue/JPGImages.h"
#include "editor/PlanInteraction.h"
#include "editor/PlanWindow.h"
#include "offer/EngineContext.h"
#include "platform/Canvas.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TPlanSurface::TPlanSurface(TPlanWindow& Window) : QAbstractScrollArea(&Window), fWindow(Window) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    // A new window shows the world from its upper left corner with the room before it.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    UpdateZooming();
}

// The clip box is the visible model rectangle, so the painter computes the grid for the screen's
// part alone; cut labels are added by RenderCache, not here.
TPaintRequest TPlanSurface::Request() const {
    TPaintRequest request;
    request.Plan = &fWindow.Plan();
    request.State = fWindow.State();
    request.Flags = fWindow.Flags();
    request.Selection = &fWindow.Selection();
    request.ClipBox = VisibleModelRect();
    request.DrawingArea = fWindow.Interaction().DrawingTool().Area();
    const TImageCache& images = fWindow.Context().Images;
    request.PicturesAvailable = images.PicturesShown();
    return request;
}

// Walks the items of every requirement entry. An item qualifies when its Tag (the cut number) is
// nonzero, its Typ is at most 2 and it has a parent area. Its position and Tag are copied.
std::vector<TCutLabel> TPlanSurface::CutLabels() const {
    std::vector<TCutLabel> labels;
    for (const TBedarfsEntry& entry : fWindow.Context().Bedarf.Entries)
        for (int i = 0; i < entry.Items.Count(); ++i) {
            const TArtikelItem& item = entry.Items.Get(i);
            // The screen numbers board pieces only; the painter keeps those of this plan.
            if (item.Tag != 0 && item.Typ <= 2 && item.ParentShape)
                labels.push_back({item.ParentShape, item.PosX, item.PosY, item.Tag});
        }
    return labels;
}

// Only marks the cache stale and schedules a repaint; several invalidations before the next paint
// cost one render.
void TPlanSurface::Invalidate() {
    fCacheValid = false;
    viewport()->update();
}

int TPlanSurface::MarginPixels() const {
    // The dimension chains lie 30 units outside the plan, with their texts beyond: a plan at
    // the world's rim keeps them on the screen.
    const TViewState& state = fWindow.State();
    // Ceiling division turns the chains' reach from model units into pixels. Example: reach 33,
    // Div 1, Mul 2 gives (33 + 1) / 2 = 17 pixels, plus 48 for the texts = 65.
    return (kDimensionChainReach * state.ZoomDiv() + state.ZoomMul() - 1) / state.ZoomMul() +
           kDimensionTextPixels;
}

void TPlanSurface::UpdateZooming() {
    const TViewState& state = fWindow.State();
    // The world in pixels at this zoom, truncated by integer division.
    const int width = kWorldWidth * state.ZoomDiv() / state.ZoomMul();
    const int height = kWorldHeight * state.ZoomDiv() / state.ZoomMul();
    const int margin = MarginPixels();
    // A world that fits with its margins gets no scroll bars and sits in the middle; else the
    // bars take their room and reach the margins on every side. Scroll values are the pixel
    // of the world's origin at the viewport's left and top edge, negative in the margin.
    const QSize whole = maximumViewportSize();
    // maximumViewportSize is the room without scroll bars. That full room is used only when the
    // world plus both margins fits in it on both axes; otherwise the viewport's current size is
    // used.
    const bool fits = width + 2 * margin <= whole.width() && height + 2 * margin <= whole.height();
    const QSize view = fits ? whole : viewport()->size();
    const auto range = [margin](QScrollBar* Bar, int Extent, int View) {
        // A view at the start of the room stays there: the chains at the plan's upper and
        // left rim stay in sight through zooming.
        const bool atStart = Bar->value() == Bar->minimum();
        if (Extent + 2 * margin <= View) {
            // Example: a 400 pixel world in a 1000 pixel view gives -600 / 2 = -300, a one-value
            // range that places the origin 300 pixels in from the edge.
            const int centred = -(View - Extent) / 2;
            Bar->setRange(centred, centred);
        } else {
            // From -margin, with the margin shown before the origin, to the value where the far
            // margin meets the view's end.
            Bar->setRange(-margin, Extent + margin - View);
        }
        // setRange clamps the value into the new range on its own; only a view that sat at its
        // start is moved back to the new start.
        if (atStart) Bar->setValue(Bar->minimum());
    };
    range(horizontalScrollBar(), width, view.width());
    range(verticalScrollBar(), height, view.height());
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // The cache depends on zoom and scroll values, so it is dropped after both are set.
    Invalidate();
}

QTransform TPlanSurface::ModelTransform() const {
    const TViewState& state = fWindow.State();
    // QTransform::translate after scale applies in model units, so a point p maps to (p - origin)
    // * Div / Mul, the same as ToPixel.
    const double scale = double(state.ZoomDiv()) / state.ZoomMul();
    // The window origin in model units as the program computes it: scroll * Mul / Div.
    const double ox = horizontalScrollBar()->value() * state.ZoomMul() / state.ZoomDiv();
    const double oy = verticalScrollBar()->value() * state.ZoomMul() / state.ZoomDiv();
    QTransform transform;
    transform.scale(scale, scale);
    transform.translate(-ox, -oy);
    return transform;
}

QPointF TPlanSurface::ToModel(const QPoint& Pixel) const {
    const TViewState& state = fWindow.State();
    const auto convert = [&](int p, int scroll) {
        // The pixel plus the scroll value is the pixel relative to the world origin, scaled to
        // model units and rounded to whole units. Example: pixel 10, scroll -20, Mul 2, Div 1
        // gives (10 - 20) * 2 = -20.
        return std::round(double(p + scroll) * state.ZoomMul() / state.ZoomDiv());
    };
    return {convert(Pixel.x(), horizontalScrollBar()->value()),
            convert(Pixel.y(), verticalScrollBar()->value())};
}

QPoint TPlanSurface::ToPixel(const QPointF& Model) const {
    const TViewState& state = fWindow.State();
    // Inverse of ToModel: scale to pixels, round, then subtract the scroll value.
    return {int(std::lround(Model.x() * state.ZoomDiv() / state.ZoomMul())) -
                horizontalScrollBar()->value(),
            int(std::lround(Model.y() * state.ZoomDiv() / state.ZoomMul())) -
                verticalScrollBar()->value()};
}

QRect TPlanSurface::VisibleModelRect() const {
    const QPointF topLeft = ToModel(QPoint(0, 0));
    const QPointF bottomRight = ToModel(QPoint(viewport()->width(), viewport()->height()));
    // QRect's two-point form includes its bottom right point, so the box reaches the model point
    // at the viewport's far edge.
    return QRect(QPoint(int(topLeft.x()), int(topLeft.y())),
                 QPoint(int(std::ceil(bottomRight.x())), int(std::ceil(bottomRight.y()))));
}

void TPlanSurface::RenderCache() {
    const qreal ratio = devicePixelRatioF();
    // The cache is sized in device pixels and tagged with the ratio. The painter then works in
    // viewport pixels, and ModelTransform applies unchanged.
    const QSize size = viewport()->size() * ratio;
    // Reallocated only when the size changes; the fill clears the previous render otherwise.
    if (fCache.size() != size) fCache = QPixmap(size);
    fCache.setDevicePixelRatio(ratio);
    fCache.fill(Qt::white);
    QPainter painter(&fCache);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(ModelTransform());
    TCanvas canvas(painter, &fWindow.Context().Images);
    TPaintRequest request = Request();
    // labels must live until PaintPlan returns, because the request keeps only a pointer to it.
    const std::vector<TCutLabel> labels = CutLabels();
    request.CutLabels = &labels;
    PaintPlan(canvas, request);
    fCacheValid = true;
    ++fCacheRenders;
}

void TPlanSurface::paintEvent(QPaintEvent* Event) {
    // A resize or a change of pixel ratio re-renders as well, even when nothing invalidated the
    // cache.
    if (!fCacheValid || fCache.size() != viewport()->size() * devicePixelRatioF()) RenderCache();
    QPainter painter(viewport());
    // Copies only the damaged rectangle; its source rectangle is scaled into the cache's device
    // pixels.
    painter.drawPixmap(Event->rect().topLeft(), fCache,
                       QRectF(QPointF(Event->rect().topLeft()) * fCache.devicePixelRatio(),
                              QSizeF(Event->rect().size()) * fCache.devicePixelRatio()));
    // The overlay is drawn on every paint and never cached, so a repaint alone lets it follow the
    // mouse.
    if (Overlay) {
        painter.setTransform(ModelTransform());
        TCanvas canvas(painter, &fWindow.Context().Images);
        Overlay(canvas);
    }
}

void TPlanSurface::keyPressEvent(QKeyEvent* Event) {
    // The interaction sees keys first; a key it consumes reaches neither zooming nor scrolling.
    if (fWindow.Interaction().KeyPress(Event)) return;
    // Only the keypad's + and - zoom; the main keyboard's keys fall through to the scroll area.
    const bool keypad = Event->modifiers() & Qt::KeypadModifier;
    if (keypad && (Event->key() == Qt::Key_Plus || Event->key() == Qt::Key_Minus)) {
        if (Event->key() == Qt::Key_Plus)
            fWindow.ZoomIn();
        else
            fWindow.ZoomOut();
        return;
    }
    QAbstractScrollArea::keyPressEvent(Event);
}

void TPlanSurface::keyReleaseEvent(QKeyEvent* Event) {
    if (fWindow.Interaction().KeyRelease(Event)) return;
    QAbstractScrollArea::keyReleaseEvent(Event);
}

void TPlanSurface::mousePressEvent(QMouseEvent* Event) {
    // A click takes the keyboard focus, so later key presses reach keyPressEvent.
    setFocus(Qt::MouseFocusReason);
    fWindow.Interaction().MousePress(Event);
}

void TPlanSurface::mouseMoveEvent(QMouseEvent* Event) {
    fWindow.TrackTooltip(Event->position().toPoint());
    fWindow.Interaction().MouseMove(Event);
}

void TPlanSurface::focusOutEvent(QFocusEvent* Event) {
    // A modal window, a menu or another window took the keyboard: the tip is not theirs.
    fWindow.HideTooltip();
    QAbstractScrollArea::focusOutEvent(Event);
}

void TPlanSurface::mouseReleaseEvent(QMouseEvent* Event) {
    fWindow.Interaction().MouseRelease(Event);
}

void TPlanSurface::mouseDoubleClickEvent(QMouseEvent* Event) {
    fWindow.Interaction().MouseDoubleClick(Event);
}

// Returning false leaves the focus where it is.
bool TPlanSurface::focusNextPrevChild(bool) {
    return false;
}

void TPlanSurface::wheelEvent(QWheelEvent* Event) {
    if (!(Event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(Event);
        return;
    }
    // Only the sign of the vertical delta counts, giving one zoom step per event. A zero delta, as
    // from a horizontal wheel, zooms nothing but is still accepted.
    const int steps = Event->angleDelta().y();
    if (steps != 0) ZoomAround(steps > 0, Event->position().toPoint());
    Event->accept();
}

void TPlanSurface::ZoomAround(bool In, const QPoint& Pixel) {
    // The model point under the cursor is taken before zooming. Afterwards the bars move by how
    // far it drifted, e.g. from pixel 100 to 160 adds 60.
    const QPointF model = ToModel(Pixel);
    // A zoom the window refuses leaves the scroll position alone.
    if (!(In ? fWindow.ZoomIn() : fWindow.ZoomOut())) return;
    const QPoint now = ToPixel(model);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + now.x() - Pixel.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + now.y() - Pixel.y());
}

void TPlanSurface::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    UpdateZooming();
}

bool TPlanSurface::viewportEvent(QEvent* Event) {
    if (Event->type() == QEvent::Resize) UpdateZooming();
    if (Event->type() == QEvent::Leave) fWindow.HideTooltip();
    return QAbstractScrollArea::viewportEvent(Event);
}

// Rather than scrolling the viewport's pixels as the base class would, the cache is drawn anew for
// the new scroll values.
void TPlanSurface::scrollContentsBy(int, int) {
    Invalidate();
}
