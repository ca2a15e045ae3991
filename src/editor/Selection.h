#pragma once
// The selection of a plan window: areas, objects of layers, free modules, text boxes, edges of
// areas and battens. The lists point into the window's plan and never own; whatever frees
// plan objects clears them first (Clear).

#include <algorithm>
#include <vector>

class TShape;
class TGraphicObject;
class TVektor;

struct TSelection {
    std::vector<TShape*> Shapes;                // SelectedShapes, in selection order
    std::vector<TGraphicObject*> GraphObjects;  // SelectedGraphObjects: objects in layers
    std::vector<TGraphicObject*> CommonObjects; // SelectedCommonObjects: free modules
    std::vector<TGraphicObject*> Texts;         // SelectedTexts
    std::vector<const TVektor*> Vektors;        // SelectedVektors: edges of areas
    std::vector<const TVektor*> Latten;         // SelectedLatten: battens

    void Clear() {
        Shapes.clear();
        GraphObjects.clear();
        CommonObjects.clear();
        Texts.clear();
        Vektors.clear();
        Latten.clear();
    }
    bool Empty() const {
        return Shapes.empty() && GraphObjects.empty() && CommonObjects.empty() && Texts.empty() &&
               Vektors.empty() && Latten.empty();
    }
    template <class T, class U>
    static bool Holds(const std::vector<T*>& List, const U* Item) {
        return std::find(List.begin(), List.end(), Item) != List.end();
    }
    bool HasShape(const TShape* Shape) const { return Holds(Shapes, Shape); }
    bool HasText(const TGraphicObject* Text) const { return Holds(Texts, Text); }
    TShape* FirstShape() const { return Shapes.empty() ? nullptr : Shapes.front(); }
};
