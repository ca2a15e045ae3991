// The plan window: its view tabs, zoom and scrolling with the conversion between pixels and model
// units, the status bar totals, the close query, the drawing cache and the article tooltip.

#include "editor/PlanWindow.h"
#include "support/OwnHome.h"

#include "editor/ArticleTooltip.h"
#include "editor/PlanPainter.h"
#include "support/Areas.h"
#include "support/BoardWindow.h"
#include "support/ModalAnswers.h"

#include "catalogue/Leisten.h"
#include "catalogue/Paneele.h"
#include "model/GraphLeiste.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include <QMessageBox>
#include <QPainter>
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

// A black pixel at the point or next to it (lines fall on one of two pixel rows).
bool BlackNear(const QImage& Picture, QPoint At) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Picture.pixelColor(At + QPoint(dx, dy)) == QColor(Qt::black)) return true;
    return false;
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
        TShape& laid = *plan.Shapes()[0];
        laid.Layer(0).push_back(std::make_unique<TGraphPaneel>(
            &laid, nullptr, QStringLiteral("D1"), ptPaneel, TVektor(100, 100, 500, 100),
            TVektor(0, 0, 0, 14.5), QString(), 0));
        laid.AddLayer();
    }

private slots:
    void init() {
        fContext = std::make_unique<TEngineContext>();
        auto group = BoardGroup();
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
        fWindow->Selection().Shapes = {plan.Shapes()[0].get()};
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
        fWindow->Selection().Shapes.push_back(plan.Shapes()[1].get());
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
        QCOMPARE(fWindow->Plan().ZoomIndex(), 0);

        // Undo and redo bring back plans, not zooms: what is saved is the zoom on the screen.
        {
            TUndoCommit commit(*fWindow, QStringLiteral("Text"));
            fWindow->Plan().Kunde.Name = QStringLiteral("Meier");
        }
        fWindow->SetZoomIndex(4);
        fWindow->Undo();
        QCOMPARE(fWindow->State().ZoomIndex, 4);
        QCOMPARE(fWindow->Plan().ZoomIndex(), 4);
        fWindow->SetZoomIndex(1);
        fWindow->Redo();
        QCOMPARE(fWindow->Plan().ZoomIndex(), 1);
    }

    void pixelsAndModelUnitsAtEveryZoom() {
        TPlanSurface& surface = *fWindow->Surface();
        QScrollBar& h = *surface.horizontalScrollBar();
        QScrollBar& v = *surface.verticalScrollBar();
        QCOMPARE(surface.maximumViewportSize(), QSize(1000, 750));
        // At 25 % the world is 1000 x 750 pixels; with the room of the dimension chains around
        // it, it scrolls, and the scroll bars reach that room on every side.
        fWindow->SetZoomIndex(0);
        const int margin = surface.MarginPixels();
        QCOMPARE(margin, (kDimensionChainReach + 3) / 4 + kDimensionTextPixels);
        QTRY_VERIFY(surface.viewport()->width() < 1000);
        QCOMPARE(h.minimum(), -margin);
        QCOMPARE(v.minimum(), -margin);
        QCOMPARE(h.maximum(), 1000 + margin - surface.viewport()->width());
        h.setValue(h.minimum());
        v.setValue(v.minimum());
        QCOMPARE(surface.ToModel(QPoint(0, 0)), QPointF(-4 * margin, -4 * margin));
        QCOMPARE(surface.ToModel(QPoint(margin + 10, margin + 1)), QPointF(40, 4));
        // At 75 % a pixel is 4/3 cm, rounded.
        fWindow->SetZoomIndex(2);
        h.setValue(0);
        v.setValue(0);
        QCOMPARE(surface.ToModel(QPoint(10, 1)), QPointF(13, 1));
        // At 200 % the whole 8000 x 6000 pixels scroll, and the far end of the world lies the
        // margin before the viewport's end.
        fWindow->SetZoomIndex(5);
        const int margin200 = surface.MarginPixels();
        const QSize view = surface.viewport()->size();
        QCOMPARE(h.maximum(), 8000 + margin200 - view.width());
        QCOMPARE(v.maximum(), 6000 + margin200 - view.height());
        h.setValue(h.maximum());
        v.setValue(v.maximum());
        QCOMPARE(surface.ToPixel(QPointF(4000, 3000)),
                 QPoint(view.width() - margin200, view.height() - margin200));
        QCOMPARE(surface.ToModel(surface.ToPixel(QPointF(3998, 2998))), QPointF(3998, 2998));
        // The scroll position stays in pixels where the smaller range allows.
        fWindow->SetZoomIndex(4);
        QCOMPARE(h.value(), h.maximum());

        // A viewport larger than the world with its margins shows it in the middle.
        fWindow->resize(1600, 1200 + fWindow->Tabs()->sizeHint().height());
        fWindow->SetZoomIndex(0);
        QTRY_COMPARE(surface.viewport()->size(), QSize(1600, 1200));
        QCOMPARE(h.minimum(), h.maximum());
        QCOMPARE(surface.ToPixel(QPointF(0, 0)), QPoint(300, 225));
        QCOMPARE(surface.ToPixel(QPointF(4000, 3000)), QPoint(1300, 975));
    }

    // A plan at the world's rim keeps its upper and left dimension chains on the screen, with
    // their texts, at every zoom.
    void dimensionChainsAtTheRimCanBeScrolledTo() {
        fFlags.AussenBemassung = true;
        TPlanDocument& plan = fWindow->Plan();
        plan.ClearShapes();
        fWindow->Selection().Clear();
        plan.AddShape(RectangleArea(10, 10, 410, 310));
        plan.UpdateShapes();
        TPlanSurface& surface = *fWindow->Surface();
        for (int zoom = 0; zoom < int(kZoomSteps.size()); ++zoom) {
            fWindow->SetZoomIndex(zoom);
            surface.horizontalScrollBar()->setValue(surface.horizontalScrollBar()->minimum());
            surface.verticalScrollBar()->setValue(surface.verticalScrollBar()->minimum());
            const QImage picture = surface.viewport()->grab().toImage();
            const double ratio = picture.devicePixelRatio();
            const QPoint chain = surface.ToPixel(QPointF(110, 10 - kLinealAbstand));
            QVERIFY2(chain.y() > 0, qPrintable(QString::number(zoom)));
            // The chain's line, and its text above it, are drawn.
            QVERIFY2(BlackNear(picture, chain * ratio), qPrintable(QString::number(zoom)));
            int dark = 0;
            const QPoint text = surface.ToPixel(QPointF(210, 10 - kLinealAbstand)) * ratio;
            for (int y = 0; y < chain.y() * ratio - 1; ++y)
                for (int x = text.x() - 10; x <= text.x() + 10; ++x)
                    dark += picture.pixelColor(x, y).lightness() < 128 ? 1 : 0;
            QVERIFY2(dark > 5, qPrintable(QStringLiteral("no text at zoom %1").arg(zoom)));
            const QPoint left = surface.ToPixel(QPointF(10 - kLinealAbstand, 160));
            QVERIFY2(left.x() > 0, qPrintable(QString::number(zoom)));
            QVERIFY2(BlackNear(picture, left * ratio), qPrintable(QString::number(zoom)));
        }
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
        fWindow->Selection().Shapes = {fWindow->Plan().Shapes()[1].get()};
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
        TShape& laid = *fWindow->Plan().Shapes()[0];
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
    // The tip goes as soon as its article is no longer under the mouse, the mouse leaves the
    // window, a modal window opens or another window takes the keyboard; it never stays over
    // a question.
    void theTooltipGoesWhenItsArticleIsNoLongerUnderTheMouse() {
        TPlanSurface& surface = *fWindow->Surface();
        QWidget* viewport = surface.viewport();
        surface.setFocus();
        QTRY_VERIFY(surface.hasFocus());
        const QPoint board = surface.ToPixel(QPointF(300, 107));
        const auto visible = [&] { return fWindow->TooltipPanel()->isVisible(); };
        const auto move = [&](QPoint To) {
            QMouseEvent event(QEvent::MouseMove, QPointF(To), viewport->mapToGlobal(QPointF(To)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        QVERIFY(fWindow->UpdateTooltip(board));
        move(board + QPoint(20, 2));
        QVERIFY(visible());
        move(surface.ToPixel(QPointF(300, 300)));
        QVERIFY(!visible());

        QVERIFY(fWindow->UpdateTooltip(board));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(viewport, &leave);
        QVERIFY(!visible());

        QVERIFY(fWindow->UpdateTooltip(board));
        bool visibleDuringTheQuestion = true;
        TModalAnswers modal;
        modal.Expect(TModalAnswers::MessageContaining(QStringLiteral("Frage")),
                     [&](QWidget& Question) {
                         visibleDuringTheQuestion = visible();
                         TModalAnswers::Keys({Qt::Key_Escape})(Question);
                     });
        QMessageBox question(QMessageBox::Question, QString(), QStringLiteral("Eine Frage"),
                             QMessageBox::Ok, fWindow.get());
        question.exec();
        QVERIFY2(modal.Done(), qPrintable(modal.Report()));
        QVERIFY(!visibleDuringTheQuestion);
        // Meanwhile the tip may not come back either.
        QVERIFY(!fWindow->UpdateTooltip(board) || !question.isVisible());

        fWindow->activateWindow();
        surface.setFocus();
        QTRY_VERIFY(surface.hasFocus());
        QVERIFY(fWindow->UpdateTooltip(board));
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());
        QVERIFY(!visible());
    }

    // The boards cover the laid area on the screen as they do in a picture of pixel ratio 1,
    // whatever the screen's ratio (CTest runs this at QT_SCALE_FACTOR 1.5 and 2 as well).
    void theWholePlanIsDrawnAtTheScreensPixelRatio() {
        // One area over most of the viewport, laid with boards.
        TPlanDocument& plan = fWindow->Plan();
        fWindow->Selection().Clear();
        plan.ClearShapes();
        plan.AddShape(RectangleArea(20, 20, 960, 700));
        plan.UpdateShapes();
        TShape& laid = *plan.Shapes()[0];
        if (laid.LayerCount() == 0) laid.AddLayer();
        for (double y = 20; y < 700; y += 15)
            laid.Layer(0).push_back(std::make_unique<TGraphPaneel>(
                &laid, nullptr, QStringLiteral("D1"), ptPaneel, TVektor(20, y, 960, y),
                TVektor(0, 0, 0, std::min(15.0, 700 - y)), QString(), RGBColor(0, 160, 0)));
        fWindow->PlanChanged();
        TPlanSurface& surface = *fWindow->Surface();
        const QSize size = surface.viewport()->size();
        // The share of dark pixels within the area, a few pixels in from its outline.
        const auto share = [&](const QImage& Picture) {
            const double ratio = Picture.devicePixelRatio();
            const QPoint from = surface.ToPixel(QPointF(24, 24)) * ratio;
            const QPoint to = surface.ToPixel(QPointF(956, 696)) * ratio;
            int dark = 0, all = 0;
            for (int y = from.y(); y <= to.y(); ++y)
                for (int x = from.x(); x <= to.x(); ++x) {
                    dark += Picture.pixelColor(x, y).lightness() < 200 ? 1 : 0;
                    ++all;
                }
            return double(dark) / all;
        };
        QImage reference(size, QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            QPainter painter(&reference);
            const TViewState& state = fWindow->State();
            const double scale = double(state.ZoomDiv()) / state.ZoomMul();
            painter.scale(scale, scale);
            painter.translate(-surface.horizontalScrollBar()->value() / scale,
                              -surface.verticalScrollBar()->value() / scale);
            TCanvas canvas(painter);
            PaintPlan(canvas, surface.Request());
        }
        const QImage screen = surface.viewport()->grab().toImage();
        QCOMPARE(screen.devicePixelRatio(), surface.devicePixelRatioF());
        QCOMPARE(screen.size(), size * screen.devicePixelRatio());
        const double expected = share(reference);
        QVERIFY2(expected > 0.8, qPrintable(QString::number(expected)));
        const double drawn = share(screen);
        QVERIFY2(std::abs(drawn - expected) < 0.05,
                 qPrintable(QStringLiteral("ratio %1: %2 of the area drawn, %3 expected")
                                .arg(screen.devicePixelRatio())
                                .arg(drawn)
                                .arg(expected)));
    }
};

TARV_QT_TEST_MAIN(PlanWindowTest)
#include "PlanWindowTest.moc"
