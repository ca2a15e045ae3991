#pragma once
// Small helpers of the mouse interaction over the selection lists of a plan window.

#include "editor/SelectionMoves.h"
#include "model/Shapes.h"

#include <algorithm>
#include <vector>

namespace selection_lists {

template <class T, class U>
void Remove(std::vector<T*>& List, const U* Item) {
    List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}
template <class T, class U>
void AddOnce(std::vector<T*>& List, U* Item) {
    if (Item && std::find(List.begin(), List.end(), Item) == List.end()) List.push_back(Item);
}
// The list becomes {Item} unless Item is in it already.
template <class T, class U>
void SelectUnlessSelected(std::vector<T*>& List, U* Item) {
    if (Item && std::find(List.begin(), List.end(), Item) != List.end()) return;
    List.clear();
    if (Item) List.push_back(Item);
}

inline bool Unlaid(const TShape* Shape) {
    return Shape && Shape->Empty();
}

// The battens of the area's groups hold the pointer.
inline bool HoldsBatten(const TShape& Shape, const TVektor* Batten) {
    return FindLatte(Shape, Batten).has_value();
}

inline bool HoldsEdge(const TShape& Shape, const TVektor* Edge) {
    for (const TVektor& v : Shape.VFrame())
        if (&v == Edge) return true;
    return false;
}

} // namespace selection_lists
