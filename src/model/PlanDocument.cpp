/*
 * TPlanDocument owns its areas in stacking order, later ones above earlier ones, and changes that
 * list only through these methods. Every message, selection and repaint goes through the host,
 * which falls back to a default host the document owns. UpdateShapes walks the areas from the top
 * down, collecting a union of cut-outs that gives each area its effective outline, then rebuilds
 * the edge lists and, unless an interactive move is running, the strips and measures. UpdateSummen
 * sums totals from those measures. Hit tests search topmost first, and the extent functions widen
 * a rectangle that InitExtentRect starts inverted.
 */
#include "model/PlanDocument.h"

#include "model/PlanHost.h"
#include "model/Shapes.h"

#include <algorithm>

// A null host selects the document's own default host, so fHost is never null and Host() can
// dereference it without a check.
TPlanDocument::TPlanDocument(IPlanHost* Host) : fHost(Host ? Host : &fDefaultHost) {}

TPlanDocument::~TPlanDocument() = default;

void TPlanDocument::SetZoomIndex(int Index) {
    // Out-of-range indices are clamped rather than refused: 9 becomes 5 and -1 becomes 0.
    fZoomIndex = std::clamp(Index, 0, kZoomCount - 1);
}

void TPlanDocument::SetHost(IPlanHost* Host) {
    fHost = Host ? Host : &fDefaultHost;
}

int TPlanDocument::AddShape(std::unique_ptr<TShape> AShape) {
    if (!AShape) return vrDegenerate;
    AShape->SetClosed(true);
    AShape->CopyF2Vpolygon();
    AShape->CreateV_VectorList();
    const int result = AShape->Validate();
    if (result != vrOk) {
        // The area is dropped here; the caller handed it over and holds nothing any more.
        AShape.reset();
        fHost->Beep();
        fHost->StatusText(0, result == vrSelfCrossing
                                 ? QStringLiteral(" Linien dürfen sich nicht selbst schneiden !")
                                 : QStringLiteral(" Die Fläche hat keinen Inhalt !"));
        return result;
    }
    // The raw pointer is taken before the move, because AShape is empty afterwards; the host then
    // selects the area the list now owns.
    TShape* shape = AShape.get();
    fShapes.push_back(std::move(AShape));
    fHost->SelectShape(shape);
    fHost->ClearOfferGrid();
    Modified = true;
    return result;
}

int TPlanDocument::ShapeIndex(const TShape* Shape) const {
    for (std::size_t i = 0; i < fShapes.size(); ++i)
        if (fShapes[i].get() == Shape) return static_cast<int>(i);
    return -1;
}

TShape& TPlanDocument::InsertShape(std::size_t Index, std::unique_ptr<TShape> Shape) {
    // The list holds pointers, so the object keeps its address and this reference stays valid
    // after the insert. An index past the end appends.
    TShape& inserted = *Shape;
    fShapes.insert(fShapes.begin() + static_cast<std::ptrdiff_t>(std::min(Index, fShapes.size())),
                   std::move(Shape));
    return inserted;
}

TShape& TPlanDocument::AppendShape(std::unique_ptr<TShape> Shape) {
    return InsertShape(fShapes.size(), std::move(Shape));
}

void TPlanDocument::RemoveShapes(const std::set<const TShape*>& Doomed) {
    // Parents are detached before the erase; otherwise modules and text boxes would keep pointers
    // to freed areas.
    for (TGraphicObjectList* list : {&CommonModulList, &TextList, &TextListUK})
        for (auto& o : *list)
            if (Doomed.contains(o->ParentShape)) o->SetParentShape(nullptr);
    std::erase_if(fShapes, [&](const auto& s) { return Doomed.contains(s.get()); });
}

void TPlanDocument::ClearShapes() {
    // Going through RemoveShapes also detaches every object outside the areas from its parent.
    std::set<const TShape*> all;
    for (const auto& shape : fShapes)
        all.insert(shape.get());
    RemoveShapes(all);
}

void TPlanDocument::UpdateShapes() {
    fHost->ClearSelections();
    fHost->ClearRequirement();
    for (auto& shape : fShapes)
        shape->DiscardEffectiveOutline();

    fHost->StatusText(0, QStringLiteral(" Resultierende Verlegeflächen berechnen."));
    // The union of the cut-outs above the current area. It starts empty, so nothing a user can
    // draw is ever cut by a helper shape.
    Tgpc_polygon accumulator;
    // Each area is cut by the union of all areas above it and then, unless it is XOR, adds itself
    // for those below. With A at the bottom, then B, then C on top: C is cut by nothing, B by C,
    // and A by C∪B.
    for (auto it = fShapes.rbegin(); it != fShapes.rend(); ++it) {
        TShape& shape = **it;
        // The number counts from 1 at the bottom, so with three areas the first one visited, the
        // topmost, reports 3.
        const int number = static_cast<int>(fShapes.rend() - it);
        QString error;
        if (!shape.CutEffectiveOutline(accumulator, &error))
            fHost->ReportError(QStringLiteral("Verlegefläche %1: die darüberliegenden Flächen "
                                              "konnten nicht ausgespart werden (%2).")
                                   .arg(number)
                                   .arg(error));
        // An XOR area still gets its own outline cut above, but it never cuts the areas beneath
        // it.
        if (shape.Operator() == GPC_XOR) continue;
        try {
            Tgpc_polygon merged;
            gpc_polygon_clip(GPC_UNION, accumulator, shape.DrawnPolygon(), merged);
            GPCRemoveDoubles(merged);
            GPCDropDegenerateContours(merged);
            accumulator = std::move(merged);
        } catch (const EClipError& e) {
            // The areas below lose only this cut-out.
            fHost->ReportError(QStringLiteral("Verlegefläche %1 konnte nicht aus den "
                                              "darunterliegenden Flächen ausgespart werden (%2).")
                                   .arg(number)
                                   .arg(QString::fromUtf8(e.what())));
        }
    }

    for (auto& shape : fShapes) {
        shape->UpdateClipRgn();
        shape->CreateV_VectorList();
    }
    fHost->Repaint();
    // During an interactive move only outlines and edge lists are refreshed and repainted; strips
    // and measures wait for a call made outside a move.
    if (fHost->InteractiveMoveInProgress()) return;

    fHost->StatusText(0, QStringLiteral(" Leistenvektoren erzeugen..."));
    for (auto& shape : fShapes)
        shape->RebuildVerleistung();
    fHost->StatusText(0, QStringLiteral(" Umfang und Fläche berechnen..."));
    for (auto& shape : fShapes) {
        shape->BerechneUmfang();
        shape->BerechneFlaeche();
        shape->BerechneSchwerpunkt();
    }
    fHost->StatusText(0, QString());
}

void TPlanDocument::UpdateSummen() {
    // The totals are reset first, so repeated calls do not add up.
    fTotals = {};
    for (const auto& shape : fShapes)
        fTotals.Add(*shape);
    fHost->SummenChanged();
}

void TPlanTotals::Add(const TShape& Shape) {
    // The check on the layer list also keeps front() from being called on an empty list.
    if (Shape.Layers().empty() || Shape.Layers().front().empty()) return;
    Flaeche += Shape.Flaeche();
    Umfang += Shape.Umfang();
    Spiegel += Shape.SpiegelFederLaenge();
}

TShape* TPlanDocument::ShapeFromPoint(double x, double y) const {
    // The search runs in reverse, so where areas overlap the topmost one is hit.
    for (auto it = fShapes.rbegin(); it != fShapes.rend(); ++it)
        if ((*it)->PointInObject(x, y)) return it->get();
    return nullptr;
}

TGraphicObject* TPlanDocument::TextBoxFromPoint(const TGraphicObjectList& List, double x,
                                                double y) {
    for (auto it = List.rbegin(); it != List.rend(); ++it)
        if ((*it)->PointInObject(x, y)) return it->get();
    return nullptr;
}

TGraphicObject* TPlanDocument::CommonModulFromPoint(double x, double y) const {
    for (auto it = CommonModulList.rbegin(); it != CommonModulList.rend(); ++it)
        if (TGraphicObject* hit = (*it)->ObjectFromPoint(x, y)) return hit;
    return nullptr;
}

void TPlanDocument::InitExtentRect(double& x1, double& y1, double& x2, double& y2) {
    // The rectangle starts inverted, so the first Enlarge sets both corners. If nothing is added,
    // x1 stays greater than x2.
    x1 = y1 = 1000000;
    x2 = y2 = -1000000;
}

namespace {

void Enlarge(const TGraphicObject& o, double& x1, double& y1, double& x2, double& y2) {
    double a1, b1, a2, b2;
    o.GetExtent(a1, b1, a2, b2);
    x1 = std::min(x1, a1);
    y1 = std::min(y1, b1);
    x2 = std::max(x2, a2);
    y2 = std::max(y2, b2);
}

} // namespace

// No reset happens here: the rectangle only grows, so several lists can be combined after a single
// InitExtentRect.
void TPlanDocument::GetExtentRect(const TGraphicObjectList& GraphObjects, double& x1, double& y1,
                                  double& x2, double& y2) {
    for (const auto& o : GraphObjects)
        Enlarge(*o, x1, y1, x2, y2);
}

void TPlanDocument::GetShapesExtentRect(double& x1, double& y1, double& x2, double& y2) const {
    for (const auto& s : fShapes)
        Enlarge(*s, x1, y1, x2, y2);
}

void TPlanDocument::DeleteUserAngebotsList() {
    UserAngebotsList.clear();
}
