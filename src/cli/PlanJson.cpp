/*
 * Turns a plan document into a JSON tree. PlanToJson writes the offer rows, each area, the text
 * and module lists, the totals and the customer fields. ShapeJson gives each area's outlines,
 * layers and edge strips, and merges in the substructure keys from ShapeSubstructureJson.
 * ObjectJson writes the fields common to all graphic objects, then adds those of each board, beam,
 * strip, text or module kind the object matches. Modules recurse into their child elements, and
 * every double passes through Number.
 */
#include "cli/PlanJson.h"

#include "cli/SubstructureCli.h"
#include "laying/ComplexPattern.h"
#include "model/Generators.h"
#include "model/GraphBalken.h"
#include "model/GraphLeiste.h"
#include "model/GraphModule.h"
#include "model/GraphPaneele.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"

#include <QJsonArray>

#include <cmath>

namespace {

// JSON has no NaN or infinity; a covered area's centroid can be either.
QJsonValue Number(double v) {
    // For example, a NaN centroid coordinate is written as null, not as an invalid token.
    return std::isfinite(v) ? QJsonValue(v) : QJsonValue(QJsonValue::Null);
}

QJsonArray Point(double x, double y) {
    return QJsonArray{Number(x), Number(y)};
}

// Each vertex becomes an [x, y] pair; the first point is not repeated at the end.
QJsonArray Vertices(const Tgpc_vertex_list& contour) {
    QJsonArray list;
    for (const Tgpc_vertex& v : contour.vertex)
        list.append(Point(v.x, v.y));
    return list;
}

QJsonArray VektorJson(const TVektor& v) {
    return QJsonArray{Number(v.x), Number(v.y), Number(v.rx), Number(v.ry)};
}

// Declared ahead because the calls nest: ModuleJson calls Objects, which calls ObjectJson, which
// calls ModuleJson again for a module among the children.
QJsonArray Objects(const TGraphicObjectList& objects);

// Takes the object's JSON by value and returns it extended; ObjectJson replaces its own object
// with the result.
QJsonObject ModuleJson(const TGraphModule& module, QJsonObject json) {
    json.insert("Origin", Point(module.Origin.x, module.Origin.y));
    json.insert("Direction", Number(module.Direction()));
    json.insert("Transparent", module.Transparent);
    QJsonArray items;
    for (const TElementDrawItem& item : module.DrawItemList) {
        QJsonObject entry{{"ID", item.ID}};
        // Only pen and brush colour items carry a colour. Every other item has just its ID and
        // points.
        if (item.ID == diPenColor || item.ID == diBrushColor)
            entry.insert("Color", static_cast<qint64>(item.Color));
        QJsonArray points;
        for (const TElementPoint& p : item.Points)
            points.append(Point(p.x, p.y));
        entry.insert("Points", points);
        items.append(entry);
    }
    json.insert("DrawItems", items);
    json.insert("Elemente", Objects(module.ChildElements));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    module.GetExtent(x1, y1, x2, y2);
    json.insert("Extent", QJsonArray{Number(x1), Number(y1), Number(x2), Number(y2)});
    return json;
}

} // namespace

QJsonObject ObjectJson(const TGraphicObject& o) {
    QJsonObject json{{"SerialID", o.SerialID()},
                     {"ArtikelNr", o.ArtikelNr.Text()},
                     {"Typ", o.Typ},
                     {"Color", static_cast<qint64>(o.Color)},
                     {"ImageFileName", o.ImageFileName.Text()}};
    // These two keys are written only when true, so a missing key means false.
    if (o.Independent) json.insert("Independent", true);
    if (o.IncludeAlways) json.insert("IncludeAlways", true);
    // The checks are independent rather than a chain, so an object gets the keys of every kind it
    // matches. When two kinds write the same key, such as "Polygon", the later insert wins.
    if (const auto* board = dynamic_cast<const TGraphPaneel*>(&o)) {
        // Only the first contour is written, so the board's polygon must have at least one
        // contour.
        json.insert("Polygon", Vertices(board->Polygon.contour[0]));
        json.insert("Direction", Number(board->Direction()));
    }
    if (const auto* beam = dynamic_cast<const TGraphBalken*>(&o))
        json.insert("BalkenPolygon", Vertices(beam->BalkenPolygon.contour[0]));
    if (const auto* strip = dynamic_cast<const TGraphLeiste*>(&o)) {
        json.insert("Breite", Number(strip->Breite));
        json.insert("Vektor", VektorJson(strip->Vektor));
    }
    if (const auto* text = dynamic_cast<const TGraphText*>(&o)) {
        json.insert("Text", text->Text);
        json.insert("Polygon", Vertices(text->Polygon.contour[0]));
        json.insert("FontHeight", text->FontHeight);
        json.insert("Tag", text->Tag);
    }
    if (const auto* module = dynamic_cast<const TGraphModule*>(&o))
        json = ModuleJson(*module, json);
    return json;
}

namespace {

QJsonArray Objects(const TGraphicObjectList& objects) {
    QJsonArray list;
    for (const auto& o : objects)
        list.append(ObjectJson(*o));
    return list;
}

// Parallel to the area's edges: an empty slot is null.
QJsonArray StripsJson(const TGraphicObjectList& strips) {
    QJsonArray list;
    // Null is written both for a missing slot and for a strip without an article number. Entry i
    // thus still belongs to edge i.
    for (const auto& strip : strips)
        list.append(strip && !strip->ArtikelNr.IsEmpty() ? QJsonValue(ObjectJson(*strip))
                                                         : QJsonValue(QJsonValue::Null));
    return list;
}

QJsonObject ShapeJson(const TShape& shape, const TLayerJsonExtra& layerExtra) {
    QJsonArray vpolygon;
    // VPolygon lists every contour of the effective polygon with its hole flag, while FPolygon
    // below is the single outline contour.
    const Tgpc_polygon& effective = shape.VPolygon();
    for (int c = 0; c < effective.num_contours(); ++c)
        vpolygon.append(QJsonObject{{"hole", effective.hole[size_t(c)] != 0},
                                    {"vertices", Vertices(effective.contour[size_t(c)])}});
    QJsonArray layers;
    for (int i = 0; i < shape.LayerCount(); ++i) {
        const TPatternGeneratorBase* generator = shape.GetPatternGenerator(i);
        QJsonObject layer{
            {"Name", generator ? QJsonValue(generator->Name) : QJsonValue(QJsonValue::Null)},
            {"objects", Objects(shape.Layer(i))}};
        if (const auto* scripted = dynamic_cast<const TComplexPatternGen*>(generator))
            layer.insert("Script", scripted->Script());
        // The callback runs last, so it can add keys to the layer or overwrite the ones above.
        if (layerExtra) layerExtra(shape, i, layer);
        layers.append(layer);
    }
    QJsonObject json{
        {"ArtikelNr", shape.ArtikelNr.Text()},
        {"Closed", shape.Closed()},
        {"Operator", static_cast<int>(shape.Operator())},
        {"Color", static_cast<qint64>(shape.Color())},
        {"FPolygon", Vertices(shape.Outline())},
        {"VPolygon", vpolygon},
        {"Flaeche", Number(shape.Flaeche())},
        {"Umfang", Number(shape.Umfang())},
        {"Schwerpunkt", Point(shape.Schwerpunkt().x, shape.Schwerpunkt().y)},
        {"Konturbemassung", shape.Konturbemassung()},
        {"Aussenbemassung", shape.Aussenbemassung()},
        {"LattenArtikelNr", shape.LattenArtikelNr()},
        {"Layers", layers},
        {"Verleistung", StripsJson(shape.Verleistung())},
    };
    // The substructure keys are merged into the area's top level; a key already present would be
    // replaced.
    const QJsonObject substructure = ShapeSubstructureJson(shape);
    for (auto it = substructure.begin(); it != substructure.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

} // namespace

QJsonObject PlanToJson(const TPlanDocument& plan, const TLayerJsonExtra& layerExtra) {
    QJsonArray rows;
    for (const TUserAngebotsItem& row : plan.UserAngebotsList)
        rows.append(QJsonObject{{"Artikel", row.Artikel.Text()},
                                {"Paket", row.Paket.Text()},
                                {"Stück", row.Stueck.Text()},
                                {"Bezeichnung", row.Bezeichnung.Text()},
                                {"Menge", row.Menge.Text()},
                                {"Einzelpreis", row.Einzelpreis.Text()}});
    QJsonArray shapes;
    for (const auto& shape : plan.Shapes())
        shapes.append(ShapeJson(*shape, layerExtra));
    QJsonObject json{
        {"FileName", plan.FileName},
        {"Comment", plan.Comment.Text()},
        {"ZoomIndex", plan.ZoomIndex()},
        {"UserAngebotsList", rows},
        {"ShapeList", shapes},
        {"TextList", Objects(plan.TextList)},
        {"TextListUK", Objects(plan.TextListUK)},
        {"CommonModulList", Objects(plan.CommonModulList)},
        {"GesamtFlaeche", Number(plan.Totals().Flaeche)},
        {"GesamtUmfang", Number(plan.Totals().Umfang)},
        {"GesamtSpiegel", Number(plan.Totals().Spiegel)},
    };
    // Each entry pairs a JSON key with a member pointer into the plan's customer record, read
    // through .* for this plan.
    for (const TCustomerField& field : kCustomerFields)
        json.insert(QLatin1String(field.PlanName), plan.Kunde.*field.Value);
    return json;
}
