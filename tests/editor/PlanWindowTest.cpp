// The plan window: its view tabs, zoom and scrolling with the conversion between pixels and model
// units, the status bar totals, the close query, the drawing cache and the article tooltip.

#include "editor/PlanWindow.h"

#include "editor/ArticleTooltip.h"
#include "support/Areas.h"

#include "catalogue/Leisten.h"
#include "catalogue/Paneele.h"
#include "model/GraphLeiste.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

QStringList TabTexts(const QTabBar& Tabs) {
    QStringList texts;
    for (int i = 0; i < Tabs.count(); ++i)
        texts << Tabs.tabText(i);
    return texts;
}

} // namespace

class PlanWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TEngineContext> fContext;
    TViewFlags fFlags;
    TEditorSession fSession;
    std::unique_ptr<TPlanWindow> fWindow;

    // A window 1000 x 750 pixels large in its viewport, showing a plan of two areas: the lower
    // one laid with one board (layer 0) and a second layer, the upper one empty.
    void MakeWindow() {
        fWindow = std::make_unique<TPlanWindow>(*fContext, fFlags, fSession, nullptr);
        fWindow->resize(1000, 750 + fWindow->Tabs()->sizeHint().height());
        fWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
        TPlanDocument& plan = fWindow->Plan();
        plan.AddShape(RectangleArea(100, 100, 500, 400));
        plan.AddShape(RectangleArea(600, 100, 800, 300));
        plan.UpdateShapes();
        TShape& laid = *plan.ShapeList[0];
        laid.Layer(0).push_back(std::make_unique<TGraphPaneel>(
            &laid, nullptr, QStringLiteral("D1"), ptPaneel, TVektor(100, 100, 500, 100),
            TVektor(0, 0, 0, 14.5), QString(), 0));
        laid.AddLayer();
    }

private slots:
    void init() {
        fContext = std::make_unique<TEngineContext>();
        auto group = std::make_unique<TProductGroup>(QStringLiteral("Terrassendielen"));
        auto board = std::make_unique<TPaneele>();
        board->ArtikelNr.SetText(QStringLiteral("D1"));
        board->Name.SetText(QStringLiteral("Bangkirai glatt"));
        board->Typ = ptPaneel;
        board->VBreite = 14.5;
        board->VLaenge = 400;
        group->Products.Add(std::move(board));
        auto strip = std::make_unique<TLeiste>();
        strip->ArtikelNr.SetText(QStringLiteral("L1"));
        strip->Name.SetText(QStringLiteral("Abschlussleiste"));
        strip->Typ = ptLeiste;
        group->Products.Add(std::move(strip));
        fContext->Catalogue.AddGroup(std::move(group));
        MakeWindow();
    }
    void cleanup() {
        fWindow.reset();
        fContext.reset();
    }

    void newWindowShowsTheOverallViewAlone() {
        TPlanWindow window(*fContext, fFlags, fSession, nullptr);
        QCOMPARE(TabTexts(*window.Tabs()), QStringList{QStringLiteral("Gesamtansicht")});
        QCOMPARE(window.State().View, TPlanView::Overall);
        QCOMPARE(window.State().ZoomIndex, kDefaultZoomIndex);
        QVERIFY(!window.State().Start);
    }

    void tabsFollowTheSelection() {
        const QStringList three{QStringLiteral("Unterkonstruktion"), QStringLiteral("Randleisten"),
                                QStringLiteral("Gesamtansicht")};
        fWindow->RebuildTabs();
        QCOMPARE(TabTexts(*fWindow->Tabs()), three);
        QCOMPARE(fWindow->Tabs()->currentIndex(), 2);

        // One selected area with two layers: a tab for each.
        TPlanDocument& plan = fWindow->Plan();
        fWindow->Selection().Shapes = {plan.ShapeList[0].get()};
        fWindow->RebuildTabs();
        QCOMPARE(TabTexts(*fWindow->Tabs()),
                 (QStringList{QStringLiteral("Unterkonstruktion"), QStringLiteral("Ebene 1"),
                              QStringLiteral("Ebene 2"), QStringLiteral("Randleisten"),
                              QStringLiteral("Gesamtansicht")}));
        fWindow->Tabs()->setCurrentIndex(2);
        QCOMPARE(fWindow->State().View, TPlanView::Layer);
        QCOMPARE(fWindow->State().SelectedLayer, 1);
        fWindow->Tabs()->setCurrentIndex(3);
        QCOMPARE(fWindow->State().View, TPlanView::EdgeStrips);
        fWindow->Tabs()->setCurrentIndex(0);
        QCOMPARE(fWindow->State().View, TPlanView::Substructure);

        // The layer view with two selected areas has no tab: the overall view takes over.
        fWindow->Tabs()->setCurrentIndex(2);
        fWindow->Selection().Shapes.push_back(plan.ShapeList[1].get());
        fWindow->RebuildTabs();
        QCOMPARE(TabTexts(*fWindow->Tabs()), three);
        QCOMPARE(fWindow->State().View, TPlanView::Overall);
        QCOMPARE(fWindow->Tabs()->currentIndex(), 2);
    }

    void zoomStepsStopAtTheEnds() {
        QCOMPARE(fWindow->State().ZoomIndex, 3);
        QVERIFY(fWindow->ZoomIn());
        QVERIFY(fWindow->ZoomIn());
        QVERIFY(!fWindow->ZoomIn());
        QCOMPARE(fWindow->State().ZoomIndex, 5);
        // The keypad's + and - on the surface.
        fWindow->Surface()->setFocus();
        QTest::keyClick(fWindow->Surface(), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(fWindow->State().ZoomIndex, 4);
        QTest::keyClick(fWindow->Surface(), Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(fWindow->Surface(), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(fWindow->State().ZoomIndex, 5);
        fWindow->SetZoomIndex(0);
        QVERIFY(!fWindow->ZoomOut());
        QCOMPARE(fWindow->State().ZoomIndex, 0);
        // The plan keeps its zoom for the file.
        QCOMPARE(fWindow->Plan().ZoomIndex, 0);
    }

    void pixelsAndModelUnitsAtEveryZoom() {
        TPlanSurface& surface = *fWindow->Surface();
        QCOMPARE(surface.maximumViewportSize(), QSize(1000, 750));
        // At 25 % the whole world fits into 1000 x 750 pixels: nothing to scroll.
        fWindow->SetZoomIndex(0);
        QCOMPARE(surface.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(surface.verticalScrollBar()->maximum(), 0);
        QTRY_COMPARE(surface.viewport()->size(), QSize(1000, 750));
        QCOMPARE(surface.ToModel(QPoint(999, 749)), QPointF(3996, 2996));
        // At 75 % a pixel is 4/3 cm, rounded.
        fWindow->SetZoomIndex(2);
        QCOMPARE(surface.ToModel(QPoint(10, 1)), QPointF(13, 1));
        // At 200 % the whole 8000 x 6000 pixels scroll, and the far end maps near the world's.
        fWindow->SetZoomIndex(5);
        QTRY_VERIFY(surface.viewport()->width() < 1000);
        const QSize view = surface.viewport()->size();
        QCOMPARE(surface.horizontalScrollBar()->maximum(), 8000 - view.width());
        QCOMPARE(surface.verticalScrollBar()->maximum(), 6000 - view.height());
        surface.horizontalScrollBar()->setValue(surface.horizontalScrollBar()->maximum());
        surface.verticalScrollBar()->setValue(surface.verticalScrollBar()->maximum());
        const QPointF far = surface.ToModel(QPoint(view.width() - 1, view.height() - 1));
        QCOMPARE(far, QPointF(4000, 3000)); // 7999 / 2 and 5999 / 2, rounded
        QCOMPARE(surface.ToPixel(QPointF(4000, 3000)), QPoint(view.width(), view.height()));
        // The scroll position stays in pixels where the smaller range allows.
        fWindow->SetZoomIndex(4);
        QCOMPARE(surface.horizontalScrollBar()->value(), surface.horizontalScrollBar()->maximum());
    }

    void theCacheIsDrawnOnlyWhenSomethingChanged() {
        TPlanSurface& surface = *fWindow->Surface();
        surface.viewport()->repaint();
        const int first = surface.CacheRenders();
        QVERIFY(first > 0);
        surface.viewport()->repaint();
        surface.viewport()->repaint();
        QCOMPARE(surface.CacheRenders(), first);
        fWindow->PlanChanged();
        surface.viewport()->repaint();
        QCOMPARE(surface.CacheRenders(), first + 1);
        fWindow->SetView(TPlanView::Substructure);
        surface.viewport()->repaint();
        QCOMPARE(surface.CacheRenders(), first + 2);
    }

    void totalsCountLaidAreasOrTheSelectedOnes() {
        // Only the laid area (12 m², 14 m perimeter) counts.
        TStatusTotals totals = fWindow->StatusTotals();
        QCOMPARE(totals.Flaeche, QStringLiteral("F:12,0 m²."));
        QCOMPARE(totals.Umfang, QStringLiteral("U:14,0 m."));
        QCOMPARE(totals.Spiegel, QStringLiteral("S:0,0 m."));
        // The selected unlaid area alone: nothing to show.
        fWindow->Selection().Shapes = {fWindow->Plan().ShapeList[1].get()};
        totals = fWindow->StatusTotals();
        QVERIFY(totals.Flaeche.isEmpty() && totals.Umfang.isEmpty() && totals.Spiegel.isEmpty());
    }

    void theCloseQueryDecides() {
        int asked = 0;
        bool answer = false;
        fWindow->CloseQuery = [&](TPlanWindow&) {
            ++asked;
            return answer;
        };
        fWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(!fWindow->close());
        QVERIFY(fWindow->isVisible());
        answer = true;
        QVERIFY(fWindow->close());
        QCOMPARE(asked, 2);
    }

    void theTooltipNamesTheArticleUnderTheCursor() {
        TPlanSurface& surface = *fWindow->Surface();
        surface.setFocus();
        QTRY_VERIFY(surface.hasFocus());
        // On the board at (300, 107): its article.
        QVERIFY(fWindow->UpdateTooltip(surface.ToPixel(QPointF(300, 107))));
        const TArticleTip& tip = fWindow->TooltipPanel()->Tip();
        QCOMPARE(tip.Group, QStringLiteral("Terrassendielen"));
        QCOMPARE(tip.Number, QStringLiteral("D1"));
        QCOMPARE(tip.Name, QStringLiteral("Bangkirai glatt"));
        QVERIFY(fWindow->TooltipPanel()->isVisible());
        // Where the area holds nothing, and outside any area: none.
        QVERIFY(!fWindow->UpdateTooltip(surface.ToPixel(QPointF(300, 300))));
        QVERIFY(!fWindow->TooltipPanel()->isVisible());
        QVERIFY(!fWindow->UpdateTooltip(surface.ToPixel(QPointF(550, 300))));
        // Only in the overall view, and not while a tool is active.
        fWindow->SetView(TPlanView::Substructure);
        QVERIFY(!fWindow->UpdateTooltip(surface.ToPixel(QPointF(300, 107))));
        fWindow->SetView(TPlanView::Overall);
        fSession.Mode = TPrgMode::prRect;
        QVERIFY(!fWindow->UpdateTooltip(surface.ToPixel(QPointF(300, 107))));
        fSession.Mode = TPrgMode::Nothing;

        // Near an edge with a strip: the strip's article; near one whose slot is empty, the
        // board under the cursor.
        TShape& laid = *fWindow->Plan().ShapeList[0];
        const auto edgeAt = [&](double X, double Y) {
            const TVektor* edge = laid.VektorFromPoint(X, Y, 8);
            return edge ? static_cast<int>(edge - laid.VFrame().data()) : -1;
        };
        const int top = edgeAt(300, 102), left = edgeAt(102, 107);
        QVERIFY(top >= 0 && left >= 0 && top != left);
        TGraphicObjectList strips;
        for (int i = 0; i < laid.FrameCount(); ++i)
            strips.push_back(std::make_unique<TGraphLeiste>(
                &laid, nullptr, i == top ? QStringLiteral("L1") : QString(), laid.GetFrame(i),
                QString(), 0));
        laid.SetVerleistung(std::move(strips));
        QVERIFY(fWindow->UpdateTooltip(surface.ToPixel(QPointF(300, 102))));
        QCOMPARE(fWindow->TooltipPanel()->Tip().Number, QStringLiteral("L1"));
        QVERIFY(fWindow->UpdateTooltip(surface.ToPixel(QPointF(102, 107))));
        QCOMPARE(fWindow->TooltipPanel()->Tip().Number, QStringLiteral("D1"));
    }
};

QTEST_MAIN(PlanWindowTest)
#include "PlanWindowTest.moc"
