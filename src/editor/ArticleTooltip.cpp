/*
 * Finds the article under a model point and paints it in a tooltip panel. ArticleAt looks first
 * for the strip on the area's edge near the point, then for an object of the area under it, and
 * TipOf turns the article number into texts and a picture. An empty strip slot falls through to
 * the object search, but a strip whose number the catalogue lacks yields no tip. SetTip sizes the
 * panel from the same font metrics that paintEvent then uses for its layout.
 */
#include "editor/ArticleTooltip.h"

#include "catalogue/CatalogueContext.h"
#include "catalogue/Products.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// The picture of the tooltip is as high as an article list's.
constexpr int kPictureHeight = 37;

std::optional<TArticleTip> TipOf(const TCatalogueContext& Context, const QString& Number) {
    // An empty number ends the search before the catalogue is asked.
    if (Number.isEmpty()) return std::nullopt;
    const TProduct* article = Context.FindProduct(Number);
    if (article == nullptr) return std::nullopt;
    TArticleTip tip;
    // An article without a group gets an empty group line.
    tip.Group = article->ProductGroup ? article->ProductGroup->Name().Text() : QString();
    tip.Number = article->ArtikelNr.Text();
    tip.Name = article->Name.Text();
    tip.DimCode = article->DimCode(Context.Settings.Currency());
    // Only an article with a picture of its own shows one.
    if (Context.ProductImages.IsValidIndex(article->ImageIndex) && article->ImageIndex != 0)
        tip.Picture = Context.ProductImages.Image(article->ImageIndex);
    return tip;
}

} // namespace

std::optional<TArticleTip> ArticleAt(const TPlanDocument& Plan, const TCatalogueContext& Context,
                                     double X, double Y, double EdgeTolerance) {
    TShape* area = Plan.ShapeFromPoint(X, Y);
    if (area == nullptr) return std::nullopt;
    if (const TVektor* edge = area->VektorFromPoint(X, Y, EdgeTolerance)) {
        // The edge's offset into VFrame is its index, and the strip at the same index in
        // Verleistung belongs to that edge.
        const auto index = static_cast<size_t>(edge - area->VFrame().data());
        const TGraphicObjectList& strips = area->Verleistung();
        if (index < strips.size() && strips[index] && !strips[index]->ArtikelNr.IsEmpty())
            return TipOf(Context, strips[index]->ArtikelNr.Text());
    }
    int layer = -1;
    if (TGraphicObject* object = area->GraphObjectFromPoint(-1, layer, X, Y))
        return TipOf(Context, object->ArtikelNr.Text());
    return std::nullopt;
}

TArticleTipPanel::TArticleTipPanel(QWidget* Parent) : QWidget(Parent, Qt::ToolTip) {
    // The panel never takes focus and lets mouse events pass through to the plan beneath it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TArticleTipPanel::SetTip(const TArticleTip& Tip) {
    fTip = Tip;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font()), strong(bold);
    const int pictureWidth = fTip.Picture.isNull() ? 0 : fTip.Picture.width();
    const int text =
        std::max({strong.horizontalAdvance(fTip.Group), plain.horizontalAdvance(fTip.Number),
                  plain.horizontalAdvance(fTip.Name), plain.horizontalAdvance(fTip.DimCode)});
    // Three lines beside the picture, below the group name; at least the picture's height.
    const int lines = plain.lineSpacing() * 3 + strong.lineSpacing() + 8;
    // The width is the widest text plus the picture plus 10 pixels. The height is at least 37 + 21
    // = 58; with line spacings of 15 plain and 16 bold, the text needs 45 + 16 + 8 = 69, which
    // wins.
    resize(text + pictureWidth + 10, std::max(kPictureHeight + 21, lines));
    update();
}

void TArticleTipPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().toolTipBase());
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font()), strong(bold);
    const int pictureWidth = fTip.Picture.isNull() ? 0 : fTip.Picture.width();
    // The baseline of the bold group line sits 2 pixels below its ascent from the top; the picture
    // starts just under its descent.
    int y = 2 + strong.ascent();
    painter.setFont(bold);
    painter.drawText(4, y, fTip.Group);
    y += strong.descent() + 2;
    if (!fTip.Picture.isNull()) painter.drawImage(QPoint(2, y), fTip.Picture);
    painter.setFont(font());
    for (const QString& line : {fTip.Number, fTip.Name, fTip.DimCode}) {
        y += plain.ascent();
        // The text starts 4 pixels after the picture, plus a 2-pixel gap when there is one;
        // without a picture it lines up with the group at 4.
        painter.drawText(pictureWidth + 4 + (pictureWidth ? 2 : 0), y, line);
        y += plain.descent() + plain.leading();
    }
}
