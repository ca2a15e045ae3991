#include "editor/CopyPaste.h"

#include "editor/Selection.h"
#include "editor/ViewState.h"
#include "model/GraphModule.h"
#include "model/GraphText.h"
#include "model/PlanDocument.h"
#include "model/Shapes.h"
#include "platform/Numbers.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

constexpr int kCopyBufferSize = 1024;
// Every paste lands this far from what was copied, so copies never hide their originals.
constexpr double kPasteOffset = 10;

const QString kChooseLayerWarning =
    QStringLiteral("Wählen Sie zuerst Sie die Ebene, in die Sie die Paneele oder das Modul "
                   "einzufügen wollen.");
const QString kAreaInLayerWarning =
    QStringLiteral("Wechseln Sie in die Gesamtansicht um Flächen einzufügen.");
const QString kTextInLayerWarning =
    QStringLiteral("Wechseln Sie in die Gesamtansicht um Text einzufügen.");

void AddOnce(std::vector<TGraphicObject*>& Items, TGraphicObject* Item) {
    if (Item && !TSelection::Holds(Items, Item)) Items.push_back(Item);
}

// The roots, not the selected elements: a module is copied whole, and only once however many
// of its elements are selected.
void AddRoots(std::vector<TGraphicObject*>& Items, const std::vector<TGraphicObject*>& Objects) {
    for (TGraphicObject* o : Objects)
        AddOnce(Items, o->GetRootObject());
}

std::vector<TGraphicObject*> CopiedItems(const TSelection& Selection, TPlanView View) {
    std::vector<TGraphicObject*> items;
    switch (View) {
    case TPlanView::Substructure:
        for (TGraphicObject* text : Selection.Texts)
            AddOnce(items, text);
        break;
    case TPlanView::Layer:
        AddRoots(items, Selection.GraphObjects);
        break;
    case TPlanView::Overall:
        for (TShape* shape : Selection.Shapes)
            AddOnce(items, shape);
        for (TGraphicObject* text : Selection.Texts)
            AddOnce(items, text);
        // Pasted free modules are selected as common objects: a copy after a paste takes them
        // along.
        AddRoots(items, Selection.GraphObjects);
        AddRoots(items, Selection.CommonObjects);
        break;
    case TPlanView::EdgeStrips:
        break;
    }
    return items;
}

QString Fixed2(double v) {
    return FormatFixed(v, 2, QLatin1Char('.'));
}

QString Lines(const QStringList& List) {
    QString text;
    for (const QString& line : List)
        text += line + QLatin1Char('\n');
    return text;
}

// The selected objects as pattern script entries of the selected layer, the first one at the
// origin.
QString LayerText(const std::vector<TGraphicObject*>& Objects, int Layer) {
    if (Objects.empty()) return {};
    QStringList lines;
    lines << QStringLiteral("AnzahlArtikel=%1").arg(Objects.size())
          << QStringLiteral("Lattenabstand=0") << QStringLiteral("Verlattung=QUERSTIRN")
          << QString() << QStringLiteral("[Layer%1]").arg(Layer + 1) << QStringLiteral("dx=0.0")
          << QStringLiteral("dy=0.0") << QString();
    double orgX = 0, orgY = 0, angle = 0;
    Objects.front()->GetPosition(orgX, orgY, angle);
    int index = 0;
    // The plain entry of each object: the form lists the selected objects themselves, not the
    // elements a module's own entry would add.
    for (const TGraphicObject* o : Objects)
        o->TGraphicObject::ToMusterScript(lines, orgX, orgY, Layer, index, 0);
    return Lines(lines);
}

// The drawn contours of the areas relative to the corner of their common extent.
QString ContourText(const std::vector<TShape*>& Shapes) {
    if (Shapes.empty()) return {};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TPlanDocument::InitExtentRect(x1, y1, x2, y2);
    for (const TShape* shape : Shapes)
        for (const Tgpc_vertex& v : shape->Outline().vertex) {
            x1 = std::min(x1, v.x);
            y1 = std::min(y1, v.y);
            x2 = std::max(x2, v.x);
            y2 = std::max(y2, v.y);
        }
    QStringList lines;
    lines << QStringLiteral("[contour]") << QString()
          << QStringLiteral("OR:%1, %2                                ; Ursprung, Zentrum")
                 .arg(Fixed2((x2 - x1) / 2), Fixed2((y2 - y1) / 2));
    for (const TShape* shape : Shapes) {
        QString contour = QStringLiteral("PO:%1").arg(shape->VertexCount());
        for (const Tgpc_vertex& v : shape->Outline().vertex)
            contour += QStringLiteral("; %1, %2").arg(Fixed2(v.x - x1), Fixed2(v.y - y1));
        lines << QStringLiteral("PC:$%1").arg(0u, 8, 16, QLatin1Char('0'))
              << QStringLiteral("BC:$%1").arg(shape->Color(), 8, 16, QLatin1Char('0')) << contour;
    }
    return Lines(lines);
}

// Where the view puts pasted items, and which it refuses.
class TPlacement {
public:
    TPlacement(TPlanDocument& Plan, TSelection& Selection, const TViewState& State,
               TPasteResult& Result)
        : fPlan(Plan), fSelection(Selection), fView(State.View), fLayer(State.SelectedLayer),
          fResult(Result) {}

    // The area the view pastes into (layer view), null for the plan itself.
    TShape* TargetArea() const {
        return fView == TPlanView::Layer ? fSelection.FirstShape() : nullptr;
    }

    // Decided by the class alone, before the record is read.
    QString Refusal(const TGraphicObject& Item, const QString& SerialID) const {
        const bool area = dynamic_cast<const TShape*>(&Item) != nullptr;
        const bool text = dynamic_cast<const TGraphText*>(&Item) != nullptr;
        if (fView == TPlanView::Layer) {
            if (area) return kAreaInLayerWarning;
            if (text) return kTextInLayerWarning;
            return FindLayerObjectClass(SerialID) ? QString() : kChooseLayerWarning;
        }
        // Only modules stand on the plan outside an area: the plan file keeps nothing else
        // there, so a board would make the saved plan unreadable.
        const bool module = dynamic_cast<const TGraphModule*>(&Item) != nullptr;
        return area || text || module ? QString() : kChooseLayerWarning;
    }

    // False when the plan refused the item (an area that does not validate; the plan has told
    // the user).
    bool Place(std::unique_ptr<TGraphicObject> Item) {
        TGraphicObject* item = Item.get();
        if (fView == TPlanView::Layer) {
            TargetArea()->Layer(fLayer).push_back(std::move(Item));
            fSelection.GraphObjects.push_back(item);
        } else if (auto* shape = dynamic_cast<TShape*>(item)) {
            std::unique_ptr<TShape> owned(static_cast<TShape*>(Item.release()));
            if (fPlan.AddShape(std::move(owned)) != vrOk) return false;
            // The plan's host may have selected it already.
            if (!fSelection.HasShape(shape)) fSelection.Shapes.push_back(shape);
            fResult.AreasAdded = true;
        } else if (dynamic_cast<TGraphText*>(item)) {
            TGraphicObjectList& texts =
                fView == TPlanView::Substructure ? fPlan.TextListUK : fPlan.TextList;
            texts.push_back(std::move(Item));
            fSelection.Texts.push_back(item);
        } else {
            fPlan.CommonModulList.push_back(std::move(Item));
            fSelection.CommonObjects.push_back(item);
        }
        fResult.Changed = true;
        fPlan.Modified = true;
        return true;
    }

private:
    TPlanDocument& fPlan;
    TSelection& fSelection;
    TPlanView fView;
    int fLayer;
    TPasteResult& fResult;
};

bool HasLayerTarget(const TSelection& Selection, const TViewState& State) {
    return Selection.Shapes.size() == 1 && Selection.Shapes.front()->HasLayer(State.SelectedLayer);
}

} // namespace

QByteArray CopySelection(const TSelection& Selection, const TViewState& State) {
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    TWriter writer(device, kCopyBufferSize);
    for (const TGraphicObject* item : CopiedItems(Selection, State.View))
        item->WriteData(writer);
    writer.FlushBuffer();
    return bytes;
}

QString SelectionClipboardText(const TSelection& Selection, const TViewState& State) {
    switch (State.View) {
    case TPlanView::Layer:
        return LayerText(Selection.GraphObjects, State.SelectedLayer);
    case TPlanView::Overall:
        return ContourText(Selection.Shapes);
    case TPlanView::Substructure:
    case TPlanView::EdgeStrips:
        break;
    }
    return {};
}

TPasteResult PasteCopyBuffer(const QByteArray& Buffer, TPlanDocument& Plan, TSelection& Selection,
                             const TViewState& State) {
    TPasteResult result;
    if (Buffer.isEmpty()) return result;
    switch (State.View) {
    case TPlanView::Layer:
        // Shift+Insert reaches here whatever the menu allows.
        if (!HasLayerTarget(Selection, State)) {
            result.Warning = kChooseLayerWarning;
            return result;
        }
        Selection.GraphObjects.clear();
        break;
    case TPlanView::Substructure:
    case TPlanView::Overall:
        Selection.Clear();
        break;
    case TPlanView::EdgeStrips:
        return result;
    }

    TPlacement placement(Plan, Selection, State, result);
    QByteArray bytes = Buffer;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    try {
        TReader reader(device, kCopyBufferSize);
        while (!reader.AtEnd()) {
            const QString serialID = reader.PeekString();
            const TGraphicObjectFactory factory = FindGraphicObjectClass(serialID);
            if (!factory) {
                result.Warning = kChooseLayerWarning;
                break;
            }
            std::unique_ptr<TGraphicObject> item = factory();
            result.Warning = placement.Refusal(*item, serialID);
            if (!result.Warning.isEmpty()) break;
            // Before the record: a module hands its area on to the elements it reads.
            item->SetParentShape(placement.TargetArea());
            item->ReadData(reader);
            item->Move(kPasteOffset, kPasteOffset);
            if (!placement.Place(std::move(item))) break;
        }
    } catch (const std::exception&) {
        // A damaged buffer ends the paste; whatever was placed before stays.
    }
    return result;
}
