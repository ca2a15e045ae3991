// tarv-cli render draws through the painter's plan picture: the shipped sample plan rendered by
// the command and by RenderPlanPicture on the same data folder is the same picture, pixel for
// pixel, and shows its areas.

#include "cli/CliSupport.h"

#include "editor/PlanPicture.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "offer/EngineContext.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const QString kSamplePlan = QStringLiteral(TARV_SOURCE_DIR "/data/plans/Beispielterrasse.pln");

// The picture the command wrote, with what it printed.
struct TCommandPicture {
    QImage Image;
    QString Output;
};

class RenderCommandTest : public testing::Test {
protected:
    // One home and one data folder for all cases: the first run copies the sample data in.
    static void SetUpTestSuite() {
        fWork = std::make_unique<QTemporaryDir>();
        const QString home = fWork->filePath(QStringLiteral("home"));
        qputenv("HOME", home.toLocal8Bit());
        for (const char* name : {"CONFIG", "DATA", "CACHE", "STATE"})
            qputenv(QByteArray("XDG_") + name + "_HOME",
                    (home + u'/' + QString::fromLatin1(name).toLower()).toLocal8Bit());
        qunsetenv("TARV_DATA_DIR");
    }
    static void TearDownTestSuite() { fWork.reset(); }

    static QString Data() { return fWork->filePath(QStringLiteral("data")); }

    static TCommandPicture RunRender(const QString& Name, const QStringList& Options) {
        const QString out = fWork->filePath(Name + QStringLiteral(".png"));
        QProcess cli;
        cli.start(QStringLiteral(TARV_CLI), QStringList{QStringLiteral("render"), kSamplePlan, out,
                                                        QStringLiteral("--data"), Data()} +
                                                Options);
        EXPECT_TRUE(cli.waitForFinished(120000)) << qPrintable(cli.errorString());
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
        return {QImage(out), QString::fromUtf8(cli.readAllStandardOutput())};
    }

    inline static std::unique_ptr<QTemporaryDir> fWork;
};

// The first pixel where the pictures differ and how many do, or an empty text.
std::string Difference(const QImage& A, const QImage& B) {
    if (A.size() != B.size())
        return QStringLiteral("sizes %1 x %2 and %3 x %4")
            .arg(A.width())
            .arg(A.height())
            .arg(B.width())
            .arg(B.height())
            .toStdString();
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (count++ == 0)
                    first = QStringLiteral("%1,%2: %3 and %4")
                                .arg(x)
                                .arg(y)
                                .arg(a.pixel(x, y), 8, 16)
                                .arg(b.pixel(x, y), 8, 16);
            }
    if (count == 0) return {};
    return QStringLiteral("%1 pixels differ, first %2").arg(count).arg(first).toStdString();
}

TEST_F(RenderCommandTest, SamplePlanIsThePaintersPicture) {
    struct TCase {
        const char* Name;
        QStringList Options;
        double Scale;
        bool Images;
    };
    const TCase cases[] = {
        {"vorgabe", {}, kDefaultRenderScale, true},
        {"farben", {QStringLiteral("--no-images")}, kDefaultRenderScale, false},
        {"massstab", {QStringLiteral("--scale"), QStringLiteral("37,5")}, 37.5, true},
    };
    std::vector<QImage> pictures;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCommandPicture command = RunRender(QString::fromLatin1(c.Name), c.Options);
        ASSERT_FALSE(command.Image.isNull());
        EXPECT_TRUE(command.Output.endsWith(QStringLiteral(": %1 x %2 Bildpunkte\n")
                                                .arg(command.Image.width())
                                                .arg(command.Image.height())))
            << qPrintable(command.Output);

        TEngineContext context;
        LoadPlanData(context, Data());
        const std::unique_ptr<TPlanDocument> plan = LoadPlan(context, kSamplePlan);
        ASSERT_FALSE(plan->Shapes().empty());
        const QImage direct =
            RenderPlanPicture(*plan, c.Scale, c.Images ? &context.Images : nullptr);
        EXPECT_EQ(Difference(command.Image, direct), "");

        // Every area shows in it: its inner point is not the white background.
        double x1, y1, x2, y2;
        TPlanDocument::InitExtentRect(x1, y1, x2, y2);
        plan->GetShapesExtentRect(x1, y1, x2, y2);
        int probed = 0;
        for (const auto& area : plan->Shapes()) {
            double ax1, ay1, ax2, ay2;
            area->GetExtent(ax1, ay1, ax2, ay2);
            const double x = (ax1 + ax2) / 2, y = (ay1 + ay2) / 2;
            if (!area->PointInObject(x, y)) continue; // a bent area: its middle lies outside
            const double s = c.Scale / 100;
            const QPoint pixel(int(kRenderMargin + (x - x1) * s),
                               int(kRenderMargin + (y - y1) * s));
            EXPECT_NE(direct.pixel(pixel), qRgb(255, 255, 255)) << x << "," << y;
            ++probed;
        }
        EXPECT_GT(probed, 0);
        pictures.push_back(direct);
    }
    // The boards show their surface pictures unless told not to.
    EXPECT_NE(Difference(pictures[0], pictures[1]), "");
}

} // namespace
