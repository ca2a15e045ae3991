// tarv-cli render: a picture of a plan as the plan window draws it, through the plan painter.

#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include "editor/PlanPicture.h"
#include "model/PlanDocument.h"
#include "offer/EngineContext.h"
#include "platform/Numbers.h"

#include <cstdio>

namespace {

const char* const kRenderUsage =
    "Aufruf: tarv-cli render PLAN.pln AUS.png [--scale PX_PRO_M] [--no-images] [--data ORDNER]\n"
    "  Zeichnet alle Verlegeflächen mit ihren Objekten, der Unterkonstruktion und den\n"
    "  Randleisten in ein Bild (weißer Rand um den Plan).\n"
    "  --scale PX_PRO_M  Bildpunkte je Meter (Vorgabe 100)\n"
    "  --no-images       Dielen mit ihrer Farbe statt mit dem Oberflächenbild\n"
    "  --data ORDNER     Datenordner mit dem Bilderordner (wie TARV_DATA_DIR)\n";

} // namespace

// Renders a plan file to a picture. It parses the options, loads the data folder and then the plan
// into one context, renders, writes the image, and prints its size.
int RunRenderCommand(const QStringList& args) {
    return RunCommand(QStringLiteral("render"), [&] {
        TCommandLine line(QStringLiteral("render"), kRenderUsage);
        line.AddValue(QStringLiteral("scale"), QStringLiteral("PX_PRO_M"));
        line.AddFlag(QStringLiteral("no-images"));
        if (!line.Parse(args, {2})) return 0;
        double scale = kDefaultRenderScale;
        if (line.IsSet(QStringLiteral("scale"))) {
            const QString value = line.Value(QStringLiteral("scale"));
            // The scale must parse, be above 0 and be at most 100000 pixels per metre. Writing
            // !(scale > 0) also rejects NaN, since NaN fails every comparison.
            if (!ParseReal(value, scale) || !(scale > 0) || scale > 100000)
                UsageError(QStringLiteral("ungültiger Maßstab \"%1\"").arg(value));
        }
        // With --no-images, a null image store is passed, so boards are drawn in their colour.
        const bool images = !line.IsSet(QStringLiteral("no-images"));
        const QString plan = line.Positional().at(0);
        const QString picture = line.Positional().at(1);

        TEngineContext context;
        // Surface pictures come from the image folder of the data folder.
        LoadPlanData(context, line.DataFolder());
        // The plan is loaded into the context that LoadPlanData has just filled, so its articles
        // and pictures are available to it.
        const std::unique_ptr<TPlanDocument> document = LoadPlan(context, plan);
        const QImage image =
            RenderPlanPicture(*document, scale, images ? &context.Images : nullptr);
        // A null image means the renderer produced no picture at this scale; the message prints
        // the scale with a decimal comma.
        if (image.isNull())
            WorkError(
                QStringLiteral("Bild zu groß für den Maßstab %1").arg(FormatGeneral(scale, u',')));
        WritePicture(image, picture);
        // Reports the written path and the picture's width × height in pixels.
        std::printf("%s: %d x %d Bildpunkte\n", qPrintable(picture), image.width(), image.height());
        return 0;
    });
}
