#pragma once
// The drawing of a plan in one of the four views of a plan window: areas with their layers,
// substructure, connectors and edge strips, contour dimensions, the outer dimension chains, the
// grid, the start marker, cut numbers, free modules and text boxes, in the order and with the
// pens, brushes and draw flags of each view. It draws on a TCanvas in model units (cm); the
// painter's transform is the zoom and scroll of the caller, so the same code serves the screen,
// a picture or a printer. Nothing here knows a widget.

#include "editor/Selection.h"
#include "editor/ViewState.h"
#include "platform/Canvas.h"

#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

class TPlanDocument;
class TShape;

// A number written onto a cut piece (Zuschnittinformation): the piece's position and number.
struct TCutLabel {
    const TShape* Area = nullptr; // the area the piece was cut from
    double X = 0, Y = 0;
    int Number = 0;
};

// Everything one paint of a plan needs besides the canvas.
struct TPaintRequest {
    const TPlanDocument* Plan = nullptr;
    TViewState State;
    TViewFlags Flags;
    const TSelection* Selection = nullptr; // none: nothing selected
    // The visible part in model units; nothing outside it needs to be drawn (the grid is
    // computed for it alone). An empty rectangle means the whole world.
    QRect ClipBox;
    // Surface pictures of boards are available (a picture source on the canvas and a colour
    // depth above 8 bits); otherwise boards take their article colour.
    bool PicturesAvailable = true;
    // The cut pieces of the current requirement that carry a cut number.
    const std::vector<TCutLabel>* CutLabels = nullptr;
    // The area being drawn with a drawing tool, not yet part of the plan.
    const TShape* DrawingArea = nullptr;
};

// Paints the plan: background, grid, the view, start marker and outer dimension chains.
void PaintPlan(TCanvas& Canvas, const TPaintRequest& Request);

// The parts, for printing and picture export, which draw some of them on their own.

// The view alone (no background, grid, marker or chains).
void PaintPlanView(TCanvas& Canvas, const TPaintRequest& Request);
// The outer dimension chains at distance Abstand (model units) from the areas' extent. Texts
// that would overlap the one before them on the chain are left out.
void DrawLineal(TCanvas& Canvas, const TPaintRequest& Request, int Abstand);
// Where the screen draws the chains (model units outside the areas), how far their ticks reach
// beyond them, and the room their texts take beyond that (pixels at every zoom).
inline constexpr int kLinealAbstand = 30;
inline constexpr int kDimensionTick = 3;
inline constexpr int kDimensionChainReach = kLinealAbstand + kDimensionTick;
inline constexpr int kDimensionTextPixels = 48;
// The start marker: a black filled square of 5 pixels around the point.
void DrawStartMarker(TCanvas& Canvas, const TViewState& State, double X, double Y);

// The drawing operations of an area (DrawFlags as the objects take them: 1 pictures, 2 article
// colour, 4 selected, 16 clipped to the area, 64 selected area, 128 layer view).
void DrawFrame(TCanvas& Canvas, const TShape& Shape);
void DrawVFrame(TCanvas& Canvas, const TShape& Shape);
void DrawVPoly(TCanvas& Canvas, const TShape& Shape, int DrawFlags);
void DrawLayer(TCanvas& Canvas, const TShape& Shape, int LayerIdx, int DrawFlags);
// Selected: only these battens; null: all.
void DrawVerlattung(TCanvas& Canvas, const TShape& Shape,
                    const std::vector<const TVektor*>* Selected);
void DrawUKVerbinder(TCanvas& Canvas, const TShape& Shape,
                     const std::vector<const TVektor*>* Selected);
void DrawLeisten(TCanvas& Canvas, const TShape& Shape, int DrawFlags);
// The contour dimensions; only for areas with Konturbemassung set and no article number.
void DrawBemassung(TCanvas& Canvas, const TShape& Shape);

// Text in the canvas font placed about a reference point, as labels and dimensions are written:
// horizontally starting at, centred on or ending at X; vertically with its top, its baseline or
// its bottom at Y.
enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Baseline, Bottom };
void DrawAlignedText(TCanvas& Canvas, double X, double Y, const QString& Text, THAlign H,
                     TVAlign V);

// The logical rectangle the canvas can still change: its device (a few pixels more, for pen
// widths) seen through the painter's transform, within the current clip. Drawing that lies
// wholly outside it may be skipped.
QRectF VisibleLogicalRect(TCanvas& Canvas);

// A pen of the colour, style and width (logical units; 0 is one device pixel).
TPen PenOf(TColor Color, TPenStyle Style = TPenStyle::psSolid, int Width = 1);

// The colours of the views.
inline constexpr TColor kBlack = RGBColor(0, 0, 0);
inline constexpr TColor kSelectionBlue = RGBColor(0, 0, 255);
inline constexpr TColor kSelectionRed = RGBColor(255, 0, 0);
inline constexpr TColor kGrey = RGBColor(128, 128, 128);
inline constexpr TColor kDarkGrey = RGBColor(96, 96, 96);
inline constexpr TColor kSilver = RGBColor(192, 192, 192);
inline constexpr TColor kWhite = RGBColor(255, 255, 255);
