// "Verlege p&arallel zu..." and "Verlege &entlang..." take the edge the user clicks: every edge
// of a rectangle and of an oblique quadrilateral, pressed on a pixel of its drawn line (inside
// or outside the area, as the line falls) and on the grab handle in its middle, at several zoom
// factors. The press lays the area by that edge; a handle under the press is no drag.

#include "editor/PlanInteraction.h"
#include "editor/PlanWindow.h"
#include "support/OwnHome.h"

#include "support/BoardWindow.h"

#include "catalogue/Paneele.h"
#include "laying/LayingContext.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include <QTabBar>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<TShape> Area(const std::vector<QPointF>& Corners) {
    auto shape = std::make_unique<TShape>();
    for (const QPointF& c : Corners)
        shape->AddVertex({c.x(), c.y()});
    shape->SetClosed(true);
    shape->CopyF2Vpolygon();
    shape->CreateV_VectorList();
    shape->UpdateClipRgn();
    return shape;
}

double Cross(QPointF A, QPointF B) {
    return A.x() * B.y() - A.y() * B.x();
}

QPointF Unit(QPointF V) {
    const double length = std::hypot(V.x(), V.y());
    return length > 0 ? V / length : V;
}

} // namespace

class LayingByEdgeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TEngineContext> fContext;
    TViewFlags fFlags;
    TEditorSession fSession;
    std::unique_ptr<TPlanWindow> fWindow;

    QWidget* Viewport() const { return fWindow->Surface()->viewport(); }

    // The pixel of the drawn line nearest to where the model point falls: the darkest of the
    // few pixels around it. None when nothing is drawn there.
    std::optional<QPoint> LinePixel(QPointF Model) {
        const QImage picture = Viewport()->grab().toImage();
        const QPoint at = fWindow->Surface()->ToPixel(Model);
        std::optional<QPoint> best;
        int darkest = 600;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (!picture.rect().contains(p)) continue;
                const QColor c = picture.pixelColor(p);
                const int sum = c.red() + c.green() + c.blue() + 20 * (std::abs(dx) + std::abs(dy));
                if (c.red() + c.green() + c.blue() < 600 && sum < darkest) {
                    darkest = sum;
                    best = p;
                }
            }
        return best;
    }

private slots:
    void init() { QVERIFY(MakeBoardWindow(fContext, fFlags, fSession, fWindow)); }
    void cleanup() {
        fWindow.reset();
        fContext.reset();
    }

    void everyEdgeByItsLineAndItsHandle_data() {
        QTest::addColumn<QList<QPointF>>("corners");
        QTest::addColumn<int>("zoom");
        const QList<QPointF> rectangle{{60, 60}, {300, 60}, {300, 240}, {60, 240}};
        const QList<QPointF> oblique{{60, 70}, {300, 50}, {280, 260}, {80, 220}};
        for (const int zoom : {0, 2, 3, 5}) {
            QTest::addRow("rectangle at zoom %d", zoom) << rectangle << zoom;
            QTest::addRow("oblique at zoom %d", zoom) << oblique << zoom;
        }
    }
    void everyEdgeByItsLineAndItsHandle() {
        QFETCH(QList<QPointF>, corners);
        QFETCH(int, zoom);
        const int n = int(corners.size());
        for (const TPrgMode tool : {TPrgMode::PointP, TPrgMode::PointL})
            for (int edge = 0; edge < n; ++edge)
                for (const bool handle : {false, true}) {
                    // The user reaches the layer by its tab, which takes the handles away; a
                    // view switched otherwise may keep them under the press.
                    const bool byTab = edge % 2 == 0;
                    const QString what = QStringLiteral("%1 edge %2 by its %3")
                                             .arg(tool == TPrgMode::PointP ? "parallel" : "along")
                                             .arg(edge)
                                             .arg(handle ? "handle" : "line");
                    auto fresh = std::make_unique<TPlanDocument>();
                    fresh->SetZoomIndex(zoom);
                    fWindow->SetPlan(std::move(fresh));
                    TPlanDocument& plan = fWindow->Plan();
                    plan.AddShape(Area(std::vector<QPointF>(corners.begin(), corners.end())));
                    plan.UpdateShapes();
                    TShape& area = *plan.Shapes().front();
                    fWindow->SetView(TPlanView::Overall);
                    // A click into the area selects it and gives it its grab handles.
                    const QPoint inside = fWindow->Surface()->ToPixel(QPointF(180, 150));
                    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, inside);
                    QCOMPARE(fWindow->Selection().Shapes, std::vector<TShape*>{&area});
                    QCOMPARE(int(fWindow->Interaction().GrabHandles().size()), n);
                    // The laying tools work in a layer's view.
                    if (byTab) {
                        QTabBar* tabs = fWindow->Tabs();
                        QCOMPARE(tabs->tabText(1), QStringLiteral("Ebene 1"));
                        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                                          tabs->tabRect(1).center());
                        QCOMPARE(fWindow->State().View, TPlanView::Layer);
                        QVERIFY(fWindow->Interaction().GrabHandles().empty());
                    } else {
                        fWindow->SetView(TPlanView::Layer, 0);
                        QCOMPARE(int(fWindow->Interaction().GrabHandles().size()), n);
                    }
                    fWindow->Interaction().StartTool(tool);
                    Viewport()->repaint();

                    const QPointF from = corners[edge];
                    const QPointF to = corners[(edge + 1) % n];
                    QPoint press;
                    if (handle) {
                        const QPointF middle = (from + to) / 2;
                        press = fWindow->Surface()->ToPixel(
                            QPointF(std::round(middle.x()), std::round(middle.y())));
                    } else {
                        const std::optional<QPoint> line = LinePixel(from + (to - from) / 3);
                        QVERIFY2(line, qPrintable(what + QStringLiteral(": no line drawn")));
                        press = *line;
                    }
                    const std::vector<Tgpc_vertex> before = area.Outline().vertex;
                    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, press);
                    QVERIFY2(fSession.Mode == TPrgMode::Nothing, qPrintable(what));
                    QVERIFY2(!area.Layer(0).empty(),
                             qPrintable(what + QStringLiteral(": not laid")));
                    QCOMPARE(fWindow->UndoHistory().UndoLabel(),
                             tool == TPrgMode::PointP ? QStringLiteral("Verlege parallel")
                                                      : QStringLiteral("Verlege entlang"));
                    // No handle was dragged: the outline is as it was.
                    QCOMPARE(area.Outline().vertex.size(), before.size());
                    for (size_t i = 0; i < before.size(); ++i)
                        QVERIFY2(area.Outline().vertex[i].x == before[i].x &&
                                     area.Outline().vertex[i].y == before[i].y,
                                 qPrintable(what + QStringLiteral(": outline moved")));
                    // Parallel lays the boards across the direction, which stands on the edge;
                    // along, the direction runs with the edge.
                    const QPointF direction =
                        Unit(QPointF(area.VerlegeRichtung().rx, area.VerlegeRichtung().ry));
                    const QPointF along = Unit(to - from);
                    const double cross = std::abs(Cross(direction, along));
                    if (tool == TPrgMode::PointP)
                        QVERIFY2(cross > 0.999,
                                 qPrintable(what + QStringLiteral(": %1").arg(cross)));
                    else
                        QVERIFY2(cross < 0.001,
                                 qPrintable(what + QStringLiteral(": %1").arg(cross)));
                }
    }

    // Far from every edge the tools beep and change nothing.
    void farFromTheEdgesNothingIsLaid() {
        TPlanDocument& plan = fWindow->Plan();
        plan.AddShape(Area({{60, 60}, {300, 60}, {300, 240}, {60, 240}}));
        plan.UpdateShapes();
        TShape& area = *plan.Shapes().front();
        fWindow->Selection().Shapes = {&area};
        fWindow->SetView(TPlanView::Layer, 0);
        for (const QPointF at : {QPointF(180, 150), QPointF(340, 150), QPointF(180, 280)}) {
            fWindow->Interaction().StartTool(TPrgMode::PointP);
            QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier,
                              fWindow->Surface()->ToPixel(at));
            QVERIFY(area.Layer(0).empty());
            QCOMPARE(fSession.Mode, TPrgMode::Nothing);
        }
    }
};

TARV_QT_TEST_MAIN(LayingByEdgeTest)
#include "LayingByEdgeTest.moc"
