#pragma once
// The article tooltip of the overall view: the article under the cursor (the strip along the
// edge near it, else the topmost object of the area under it) shown in a small panel with its
// picture, group name, number, name and dimension code.

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class TCatalogueContext;
class TPlanDocument;

struct TArticleTip {
    QString Group, Number, Name, DimCode;
    QImage Picture; // null: none
};

// The article under the model point, or none. `EdgeTolerance`: how near an edge the point must
// lie to mean its strip (8 pixels in model units). An empty strip slot, or an article no longer
// in the catalogue, means none at that place.
std::optional<TArticleTip> ArticleAt(const TPlanDocument& Plan, const TCatalogueContext& Context,
                                     double X, double Y, double EdgeTolerance);

// The panel: picture left, group name in bold at the top, number, name and dimension code.
class TArticleTipPanel : public QWidget {
public:
    explicit TArticleTipPanel(QWidget* Parent);
    void SetTip(const TArticleTip& Tip);
    const TArticleTip& Tip() const { return fTip; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TArticleTip fTip;
};
