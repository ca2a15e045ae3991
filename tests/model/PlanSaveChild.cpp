// The writer of the kill test (PlanSaveKillTest): builds a plan of many boards and saves it to
// the given path again and again, printing "saved <n>" after each save, until it is killed, has
// made the given number of saves (0: no limit) or a minute has passed. Every board of a save
// and the plan comment carry the mark "<run>-<n>", so a file mixing two saves shows.
//
//   plan_save_child PATH RUN BOARDS [SAVES]

#include "geometry/Vektors.h"
#include "model/GraphPaneele.h"
#include "model/PlanDocument.h"
#include "model/PlanFile.h"
#include "model/Shapes.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "Aufruf: plan_save_child PFAD LAUF BRETTER [SPEICHERUNGEN]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString run = QString::fromLocal8Bit(argv[2]);
    const int boards = std::atoi(argv[3]);
    const int saves = argc == 5 ? std::atoi(argv[4]) : 0;
    constexpr qint64 kLifetimeMs = 60000; // outlives no test that lost track of it

    TPlanDocument plan;
    auto area = std::make_unique<TShape>();
    TShape* shape = area.get();
    constexpr int kPerRow = 100;
    const double width = 400.0 + 1;
    const double height = (boards / kPerRow + 1) * 15.0;
    area->SetClosed(true);
    area->SetOutline({{0, 0}, {kPerRow * width, 0}, {kPerRow * width, height}, {0, height}});
    plan.AddShape(std::move(area));
    for (int i = 0; i < boards; ++i) {
        const double x = (i % kPerRow) * width;
        const double y = (i / kPerRow) * 15.0;
        shape->Layer(0).push_back(std::make_unique<TGraphPaneel>(
            shape, nullptr, QString(), 1, TVektor(x, y, x + 400, y), TVektor(0, 0, 0, 14.5),
            QStringLiteral("wpc_grau.jpg"), 1));
    }

    QElapsedTimer alive;
    alive.start();
    for (int n = 1; (saves == 0 || n <= saves) && alive.elapsed() < kLifetimeMs; ++n) {
        const QString mark = QStringLiteral("%1-%2").arg(run).arg(n);
        plan.Comment.SetText(mark);
        for (const auto& board : shape->Layer(0))
            board->ArtikelNr.SetText(mark);
        QString detail;
        if (!SavePlanFile(plan, path, &detail)) {
            std::fprintf(stderr, "%s\n", detail.toLocal8Bit().constData());
            return 1;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
