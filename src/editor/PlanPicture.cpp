/*
 * Renders a whole plan into an image. The extent of the areas, free modules and text boxes is
 * merged into one rectangle, and that rectangle sets the picture's size at the requested scale. A
 * QPainter, translated and scaled so model units land inside a white margin, then hands the
 * overall-view request to PaintPlan. Surface pictures are used only when the image cache is given
 * and shows them.
 */
#include "editor/PlanPicture.h"

#include "catalogue/JPGImages.h"
#include "editor/PlanPainter.h"
#include "model/PlanDocument.h"

#include <QPainter>

#include <cmath>

namespace {

// The overall view with battens, connectors and strips.
TPaintRequest PictureRequest(const TPlanDocument& Plan, bool Pictures) {
    TPaintRequest request;
    request.Plan = &Plan;
    request.State.View = TPlanView::Overall;
    request.Flags.Verlattung = true;
    request.Flags.Image = Pictures;
    request.Flags.Leisten = true;
    // Dimensions and cut numbers belong to the window and the printout, not to the picture.
    request.Flags.KonturBemassung = false;
    request.Flags.AussenBemassung = false;
    request.Flags.ZuschnittInfo = false;
    request.PicturesAvailable = Pictures;
    return request;
}

} // namespace

QImage RenderPlanPicture(const TPlanDocument& Plan, double PxPerMetre, TImageCache* Pictures) {
    // NaN fails isfinite, so a NaN scale is refused here before any size is computed.
    if (!std::isfinite(PxPerMetre) || PxPerMetre <= 0) return QImage();
    double x1, y1, x2, y2;
    TPlanDocument::InitExtentRect(x1, y1, x2, y2);
    Plan.GetShapesExtentRect(x1, y1, x2, y2);
    TPlanDocument::GetExtentRect(Plan.CommonModulList, x1, y1, x2, y2);
    TPlanDocument::GetExtentRect(Plan.TextList, x1, y1, x2, y2);
    if (x1 > x2 || y1 > y2) x1 = y1 = x2 = y2 = 0; // nothing drawn: just the margin

    const double scale = PxPerMetre / 100; // pixels per model unit (cm)
    // Example: an extent from 0 to 500 cm at 100 px per metre puts x2 on pixel 20 + 500 = 520;
    // ceil(500) + 40 + 1 = 541 leaves 20 margin pixels after it, as before x1.
    const double width = std::ceil((x2 - x1) * scale) + 2 * kRenderMargin + 1;
    const double height = std::ceil((y2 - y1) * scale) + 2 * kRenderMargin + 1;
    // Written negated so a NaN or infinite side is refused as well.
    if (!(width <= kMaxRenderSide && height <= kMaxRenderSide)) return QImage();

    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::white);
    const bool pictures = Pictures != nullptr && Pictures->PicturesShown();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(kRenderMargin - x1 * scale, kRenderMargin - y1 * scale);
    painter.scale(scale, scale);
    TCanvas canvas(painter, pictures ? Pictures : nullptr);
    PaintPlan(canvas, PictureRequest(Plan, pictures));
    painter.end();
    return image;
}
