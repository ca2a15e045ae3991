// The paint of a plan window: background, grid, the current view in its order of pens,
// brushes and draw flags, the start marker and the outer dimension chains.

#include "editor/PlanPainter.h"

#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

namespace {

// Draw flags as the objects and area operations take them.
constexpr int kPictures = 1;
constexpr int kFill = 2;
constexpr int kSelectedObject = 4;
constexpr int kClipToArea = 16;
constexpr int kSelectedArea = 64;
constexpr int kLayerView = 128;

int Coord(double Value) {
    return int(std::clamp<std::int64_t>(RoundTiesEvenToInt(Value), INT_MIN / 2, INT_MAX / 2));
}

// Boards show their pictures only when the canvas can draw them; otherwise their colour. Asking
// a board for pictures that cannot come costs a clip test per board before it falls back.
int BaseFlags(const TCanvas& Canvas, const TPaintRequest& Request) {
    const bool pictures =
        Request.Flags.Image && Request.PicturesAvailable && Canvas.Pictures() != nullptr;
    return pictures ? kPictures : kFill;
}

// One paint of one view.
class TViewPainter {
public:
    TViewPainter(TCanvas& Canvas, const TPaintRequest& Request)
        : fCanvas(Canvas), fRequest(Request), fPlan(*Request.Plan),
          fSelection(Request.Selection != nullptr ? *Request.Selection : fNone),
          fFlags(BaseFlags(Canvas, Request)) {}

    void Paint() {
        switch (fRequest.State.View) {
        case TPlanView::Overall:
            Overall();
            break;
        case TPlanView::Layer:
            Layer();
            break;
        case TPlanView::Substructure:
            Substructure();
            break;
        case TPlanView::EdgeStrips:
            EdgeStrips();
            break;
        }
    }

private:
    bool Selected(const TShape& Area) const { return fSelection.HasShape(&Area); }

    // Selected areas in plan order. The plan's own list is walked, so a selection that still
    // names a freed area is never followed.
    template <class F>
    void ForSelected(F&& Action) const {
        for (const auto& area : fPlan.Shapes())
            if (Selected(*area)) Action(*area);
    }

    void Overall() {
        const int f = fFlags;
        for (const auto& area : fPlan.Shapes()) {
            const bool selected = Selected(*area);
            const TColor frame = selected ? kSelectionBlue : kDarkGrey;
            DrawVPoly(fCanvas, *area, f);
            fCanvas.Pen = PenOf(frame);
            fCanvas.Brush.Style = TBrushStyle::bsSolid;
            for (int i = 0; i < area->LayerCount(); ++i)
                DrawLayer(fCanvas, *area, i, f | kClipToArea | (selected ? kSelectedArea : 0));
            if (fRequest.Flags.Verlattung) {
                fCanvas.Pen = PenOf(selected ? kSelectionBlue : kGrey, TPenStyle::psDot);
                DrawVerlattung(fCanvas, *area, nullptr);
                fCanvas.Pen.Color = kGrey;
                DrawUKVerbinder(fCanvas, *area, nullptr);
            }
            fCanvas.Pen = PenOf(frame);
            DrawVFrame(fCanvas, *area);
            if (fRequest.Flags.KonturBemassung) DrawBemassung(fCanvas, *area);
        }
        // The frames of the selected areas over everything, also over areas lying above them.
        fCanvas.Pen = PenOf(kSelectionBlue);
        ForSelected([&](const TShape& area) { DrawVFrame(fCanvas, area); });

        if (fRequest.Flags.Leisten)
            for (const auto& area : fPlan.Shapes()) {
                fCanvas.Pen = PenOf(kSelectionRed, TPenStyle::psSolid, 3);
                DrawLeisten(fCanvas, *area, f);
                fCanvas.Pen = PenOf(kBlack, TPenStyle::psSolid, 0);
            }

        if (const TShape* drawing = fRequest.DrawingArea) {
            fCanvas.Pen = PenOf(kSelectionRed);
            DrawFrame(fCanvas, *drawing);
            DrawBemassung(fCanvas, *drawing);
        }

        SelectedEdges(kSelectionBlue);
        if (fRequest.Flags.ZuschnittInfo) CutLabels();

        if (!fRequest.State.VMoving) {
            for (const auto& module : fPlan.CommonModulList)
                module->Draw(fCanvas, f);
            SelectedObjects();
        }
        for (const auto& text : fPlan.TextList)
            text->Draw(fCanvas, f);
        SelectedTexts(f);
    }

    // Only the selected area in colour, its chosen layer filled; everything else grey.
    void Layer() {
        const int f = kFill;
        const int layer = fRequest.State.SelectedLayer;
        const bool moving = fRequest.State.VMoving;
        fCanvas.Pen = PenOf(kBlack);
        ForSelected([&](const TShape& area) {
            DrawVPoly(fCanvas, area, f);
            if (!moving) {
                fCanvas.Pen = PenOf(kDarkGrey);
                fCanvas.Brush.Style = TBrushStyle::bsSolid;
                DrawLayer(fCanvas, area, layer, kLayerView | f);
                fCanvas.Pen = PenOf(kGrey);
                fCanvas.Brush.Style = TBrushStyle::bsClear;
                for (int i = 0; i < area.LayerCount(); ++i)
                    if (i != layer) DrawLayer(fCanvas, area, i, kLayerView | kClipToArea);
            }
            if (fRequest.Flags.KonturBemassung) DrawBemassung(fCanvas, area);
        });

        fCanvas.Pen = PenOf(kGrey);
        for (const auto& area : fPlan.Shapes()) {
            if (Selected(*area)) continue;
            // Outlines only: without a fill of their own, other areas' objects stay grey
            // whatever brush the selected area left.
            fCanvas.Brush.Style = TBrushStyle::bsClear;
            for (int i = 0; i < area->LayerCount(); ++i)
                DrawLayer(fCanvas, *area, i, kLayerView | kClipToArea);
            DrawVFrame(fCanvas, *area);
            if (fRequest.Flags.KonturBemassung) DrawBemassung(fCanvas, *area);
        }

        if (moving) return;
        ForSelected([&](const TShape& area) {
            fCanvas.Pen = PenOf(kGrey, TPenStyle::psDot);
            DrawVerlattung(fCanvas, area, nullptr);
            DrawUKVerbinder(fCanvas, area, nullptr);
            fCanvas.Pen = PenOf(kSelectionBlue);
            DrawVFrame(fCanvas, area);
            fCanvas.Pen = PenOf(kSelectionRed);
            if (!fSelection.GraphObjects.empty()) {
                for (const TGraphicObject* object : fSelection.GraphObjects)
                    object->Draw(fCanvas, kLayerView | kSelectedObject);
            } else if (area.HasLayer(layer)) {
                const QRectF visible = VisibleLogicalRect(fCanvas);
                for (const auto& object : area.Layer(layer))
                    if (InView(*object, visible)) object->DrawFrame(fCanvas);
            }
        });
    }

    void Substructure() {
        const int f = fFlags & ~kSelectedObject;
        const TColor battens = (f & kSelectedObject) ? kSelectionBlue : kGrey;
        fCanvas.Pen = PenOf(kGrey);
        fCanvas.Brush.Style = TBrushStyle::bsClear;
        for (const auto& area : fPlan.Shapes()) {
            fCanvas.Pen = PenOf(kGrey);
            DrawVPoly(fCanvas, *area, f);
            for (int i = 0; i < area->LayerCount(); ++i)
                DrawLayer(fCanvas, *area, i, kClipToArea);
            DrawVFrame(fCanvas, *area);
            fCanvas.Brush = TBrush{kWhite, TBrushStyle::bsSolid};
            fCanvas.Pen = PenOf(battens, TPenStyle::psDot);
            DrawVerlattung(fCanvas, *area, nullptr);
            fCanvas.Pen.Color = kGrey;
            DrawUKVerbinder(fCanvas, *area, nullptr);
            if (fRequest.Flags.KonturBemassung) DrawBemassung(fCanvas, *area);
        }
        // The substructure once more over everything: areas above must not hide it.
        fCanvas.Brush.Style = TBrushStyle::bsSolid;
        fCanvas.Pen = PenOf(kGrey, TPenStyle::psDot);
        for (const auto& area : fPlan.Shapes()) {
            DrawVerlattung(fCanvas, *area, nullptr);
            DrawUKVerbinder(fCanvas, *area, nullptr);
        }

        fCanvas.Pen = PenOf(kSelectionBlue);
        ForSelected([&](const TShape& area) { DrawVFrame(fCanvas, area); });
        for (const auto& text : fPlan.TextListUK)
            text->Draw(fCanvas, f);
        SelectedTexts(f);

        fCanvas.Pen = PenOf(kSelectionBlue, TPenStyle::psDot);
        fCanvas.Brush.Style = TBrushStyle::bsSolid;
        ForSelected([&](const TShape& area) { DrawVerlattung(fCanvas, area, nullptr); });
        ForSelected([&](const TShape& area) {
            fCanvas.Pen = PenOf(kSelectionRed, TPenStyle::psDot);
            DrawVerlattung(fCanvas, area, &fSelection.Latten);
        });
    }

    void EdgeStrips() {
        for (const auto& area : fPlan.Shapes()) {
            fCanvas.Pen = PenOf(kGrey);
            DrawVPoly(fCanvas, *area, 0);
            for (int i = 0; i < area->LayerCount(); ++i)
                DrawLayer(fCanvas, *area, i, kClipToArea);
            DrawVFrame(fCanvas, *area);
            fCanvas.Pen = PenOf(kGrey, TPenStyle::psSolid, 3);
            DrawLeisten(fCanvas, *area, 0);
            fCanvas.Pen = PenOf(kBlack, TPenStyle::psSolid, 0);
            if (fRequest.Flags.KonturBemassung) DrawBemassung(fCanvas, *area);
        }
        ForSelected([&](const TShape& area) {
            fCanvas.Pen = PenOf(kSelectionBlue);
            DrawVFrame(fCanvas, area);
            fCanvas.Pen = PenOf(kSelectionBlue, TPenStyle::psSolid, 3);
            DrawLeisten(fCanvas, area, kFill);
            if (fRequest.Flags.KonturBemassung) DrawBemassung(fCanvas, area);
        });
        fCanvas.Pen = PenOf(kSelectionBlue);
        ForSelected([&](const TShape& area) { DrawVFrame(fCanvas, area); });
        fCanvas.Brush.Style = TBrushStyle::bsSolid;
        SelectedEdges(kSelectionRed);
    }

    void SelectedEdges(TColor Color) {
        fCanvas.Pen = PenOf(Color, TPenStyle::psDot);
        for (const TVektor* edge : fSelection.Vektors)
            edge->Draw(fCanvas);
    }

    void SelectedObjects() {
        for (const auto* list : {&fSelection.GraphObjects, &fSelection.CommonObjects})
            for (const TGraphicObject* object : *list)
                object->Draw(fCanvas, kLayerView | kSelectedObject);
    }

    void SelectedTexts(int f) {
        if (fSelection.Texts.empty()) return;
        fCanvas.Font.Color = kSelectionBlue;
        fCanvas.Pen = PenOf(kSelectionBlue);
        for (const TGraphicObject* text : fSelection.Texts) {
            text->Draw(fCanvas, f | kSelectedObject);
            text->DrawFrame(fCanvas);
        }
        fCanvas.Font.Color = kBlack;
        fCanvas.Pen = PenOf(kBlack);
    }

    // The cut numbers of the current requirement on their pieces. The requirement may still
    // name areas of another plan or areas freed since it was built: a label counts only when
    // its area is one of this plan's, which is decided by address and never dereferenced.
    void CutLabels() {
        if (fRequest.CutLabels == nullptr || fRequest.CutLabels->empty()) return;
        std::unordered_set<const TShape*> areas;
        for (const auto& area : fPlan.Shapes())
            areas.insert(area.get());
        const double half = fCanvas.Font.Height / 2.0;
        for (const TCutLabel& label : *fRequest.CutLabels) {
            if (label.Number == 0 || !areas.contains(label.Area)) continue;
            DrawAlignedText(fCanvas, label.X, label.Y - half, QString::number(label.Number),
                            THAlign::Center, TVAlign::Top);
        }
    }

    static bool InView(const TGraphicObject& Object, const QRectF& Visible) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Object.GetExtent(x1, y1, x2, y2);
        return !(x2 < Visible.left() || x1 > Visible.right() || y2 < Visible.top() ||
                 y1 > Visible.bottom());
    }

    inline static const TSelection fNone{};
    TCanvas& fCanvas;
    const TPaintRequest& fRequest;
    const TPlanDocument& fPlan;
    const TSelection& fSelection;
    const int fFlags;
};

// A black pixel every 10 pixels (in whole model units), over the box with one cell more
// before and five after, as the drawing tools snap to it.
void DrawGrid(TCanvas& Canvas, const TViewState& State, const QRectF& Box) {
    const int s = std::max(1, 10 * State.ZoomMul() / State.ZoomDiv());
    const int left = Coord(std::floor(Box.left()));
    const int top = Coord(std::floor(Box.top()));
    const int right = Coord(std::ceil(Box.right()));
    const int bottom = Coord(std::ceil(Box.bottom()));
    QPolygon points;
    for (int j = top / s - 1; j <= bottom / s + 5; ++j)
        for (int i = left / s - 1; i <= right / s + 5; ++i)
            points.append(QPoint(i * s, j * s));
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidth(1);
    Canvas.Painter().setPen(pen);
    Canvas.Painter().drawPoints(points);
}

} // namespace

TPen PenOf(TColor Color, TPenStyle Style, int Width) {
    TPen pen;
    pen.Color = Color;
    pen.Style = Style;
    pen.Width = Width;
    return pen;
}

QRectF VisibleLogicalRect(TCanvas& Canvas) {
    constexpr double kEverything = 1e12;
    const QRectF everything(-kEverything, -kEverything, 2 * kEverything, 2 * kEverything);
    const QPainter& painter = Canvas.Painter();
    const QPaintDevice* device = painter.device();
    // A recording device (a picture) has no size yet: nothing can be left out.
    if (device == nullptr || device->width() <= 0 || device->height() <= 0) return everything;
    bool invertible = false;
    const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
    if (!invertible) return everything;
    // The combined transform ends in device pixels, the screen's pixel ratio included. Images,
    // pixmaps and printers count their size in those; a widget counts its size in logical
    // pixels, which the ratio turns into device pixels.
    const double ratio = std::max(1.0, device->devicePixelRatio());
    const double scale = device->devType() == QInternal::Widget ? ratio : 1.0;
    const double margin = 4 * ratio;
    const QRectF pixels(-margin, -margin, device->width() * scale + 2 * margin,
                        device->height() * scale + 2 * margin);
    QRectF visible = toLogical.mapRect(pixels);
    if (painter.hasClipping()) {
        const double logical = toLogical.mapRect(QRectF(0, 0, margin, margin)).width();
        visible = visible.intersected(
            painter.clipBoundingRect().adjusted(-logical, -logical, logical, logical));
    }
    return visible;
}

void DrawAlignedText(TCanvas& Canvas, double X, double Y, const QString& Text, THAlign H,
                     TVAlign V) {
    const double width = double(Canvas.TextWidth(Text)); // selects the canvas font
    const QFontMetrics metrics = Canvas.Painter().fontMetrics();
    double left = X;
    if (H == THAlign::Center) left -= width / 2;
    if (H == THAlign::Right) left -= width;
    double top = Y;
    if (V == TVAlign::Baseline) top -= metrics.ascent();
    if (V == TVAlign::Bottom) top -= metrics.height();
    Canvas.TextAt(Coord(left), Coord(top), Text);
}

void PaintPlanView(TCanvas& Canvas, const TPaintRequest& Request) {
    if (Request.Plan == nullptr) return;
    TViewPainter(Canvas, Request).Paint();
}

void PaintPlan(TCanvas& Canvas, const TPaintRequest& Request) {
    QPainter& painter = Canvas.Painter();
    painter.save();
    const TViewState& state = Request.State;
    QRectF box = VisibleLogicalRect(Canvas);
    if (!Request.ClipBox.isEmpty()) {
        // The box is given in whole model units; a little more keeps the pixels at its rim.
        const double margin = state.Pixels(2);
        const QRectF clip = QRectF(Request.ClipBox).adjusted(-margin, -margin, margin, margin);
        painter.setClipRect(clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        box = box.intersected(clip);
    }
    // A device of no size (a recording) shows whatever is drawn: the world stands for it.
    if (!(box.width() < 1e9 && box.height() < 1e9)) box = QRectF(0, 0, kWorldWidth, kWorldHeight);

    Canvas.Brush = TBrush{kWhite, TBrushStyle::bsSolid};
    painter.fillRect(box, QColor(Qt::white));
    Canvas.Pen = PenOf(kBlack);
    if (state.ShowGrid) DrawGrid(Canvas, state, box);
    Canvas.Font.Height = std::max(1, Coord(state.Pixels(10)));
    Canvas.Font.Color = kBlack;

    PaintPlanView(Canvas, Request);

    Canvas.Pen = PenOf(kBlack, TPenStyle::psSolid, 0);
    Canvas.Brush = TBrush{kWhite, TBrushStyle::bsSolid};
    if (state.Start) DrawStartMarker(Canvas, state, state.Start->x(), state.Start->y());
    if (Request.Flags.AussenBemassung) DrawLineal(Canvas, Request, kLinealAbstand);
    painter.restore();
}
