#pragma once
// What a plan window shows and how: the view with its layer, the zoom, the grid and start
// marker, and the view switches of the "&Ansicht" menu that hold for every window. Plain data:
// the painter reads it, the window and the commands change it.

#include <QPointF>

#include <array>
#include <optional>

// The views of a plan window; the values are those the plan window stores (SelectedView).
enum class TPlanView : int { Substructure = 2, Layer = 3, Overall = 4, EdgeStrips = 5 };

// One entry of the zoom list: ZoomMul logical units (cm) per ZoomDiv pixels.
struct TZoomStep {
    const char* Caption;
    int Mul;
    int Div;
};
inline constexpr std::array<TZoomStep, 6> kZoomSteps{{
    {"25%", 4, 1},
    {"50%", 2, 1},
    {"75%", 4, 3},
    {"100%", 1, 1},
    {"150%", 2, 3},
    {"200%", 1, 2},
}};
inline constexpr int kDefaultZoomIndex = 3;

// The world every plan lies in, in model units: 40 m x 30 m from (0, 0).
inline constexpr int kWorldWidth = 4000;
inline constexpr int kWorldHeight = 3000;

// The switches of the "&Ansicht" menu (stored in the settings, the same for every window).
struct TViewFlags {
    bool Verlattung = true;      // "&Unterkonstruktion anzeigen"
    bool Image = true;           // "&Oberflächenbild anzeigen"
    bool Leisten = true;         // "&Leisten anzeigen"
    bool KonturBemassung = true; // "Konturb&emassung anzeigen"
    bool AussenBemassung = true; // "Auß&enbemassung anzeigen"
    bool ZuschnittInfo = true;   // "&Zuschnittinformation anzeigen"
};

// The view state of one plan window.
struct TViewState {
    int ZoomIndex = kDefaultZoomIndex;
    TPlanView View = TPlanView::Overall;
    int SelectedLayer = 0;
    bool ShowGrid = false;
    // The start point of the drawing tools; none until a tool sets one.
    std::optional<QPointF> Start;
    // The interior of selected areas is being moved: parts of the layer and overall views are
    // left out while it lasts.
    bool VMoving = false;

    int ZoomMul() const { return kZoomSteps[static_cast<size_t>(ZoomIndex)].Mul; }
    int ZoomDiv() const { return kZoomSteps[static_cast<size_t>(ZoomIndex)].Div; }
    // n pixels in model units, as the drawing constants are given ("15 pixels").
    double Pixels(double n) const { return n * ZoomMul() / ZoomDiv(); }
};
