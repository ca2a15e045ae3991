#include "editor/PlanWindow.h"

#include <QtTest>

class PlanWindowTest : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};

QTEST_MAIN(PlanWindowTest)
#include "PlanWindowTest.moc"
