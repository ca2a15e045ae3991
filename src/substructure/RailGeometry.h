#pragma once
// Geometry shared by the rail layouts' runs: the boards that place joint rails, the special
// areas next to oblique edges, joint candidates, even division, crossings of a ray with the
// rails and the cutting back of crossbars.

#include "geometry/DoubleArray.h"
#include "geometry/GPCUtils.h"
#include "geometry/Vektors.h"

#include <vector>

class TGraphPaneel;
class TLattenGenerator;
class TRailLattenGenerator;
class TShape;

// The boards (beams included) of the area's first layer that holds anything and that overlap
// the area; OhneVersatz tells whether that layer's pattern lays them without offset.
struct TRailBoards {
    std::vector<const TGraphPaneel*> Boards;
    bool HasLayer = false;
    bool OhneVersatz = false;
};
TRailBoards CollectRailBoards(const TShape& Shape);

// The rail frame: L along the area's batten direction, S = L turned by Norm; the origin
// 10000 behind in both directions, or stepped back by 100 until every edge of
// HelperFrameList lies in front of it.
void PlaceRailFrame(TLattenGenerator& G, const TShape& Shape, bool Stepwise);
// The least and greatest offset of the polygon's vertices (1 000 000 and 1 when it has none).
void OffsetExtent(const TLattenGenerator& G, const Tgpc_polygon& P, double& Min, double& Max);

// The areas crossbars are laid in: the strips between the board rows' start lines (offsets of
// corner 1 strictly inside Min + Rand..Max - Rand, kept 2 Rand - 1 apart) when the boards are
// laid without offset, else the whole area; each intersected with the area and inset by Inset.
std::vector<Tgpc_polygon> CrossbarAreas(const TRailLattenGenerator& G, const TShape& Shape,
                                        const TRailBoards& Boards, double Min, double Max,
                                        double Inset);

// The angle of an edge with a direction in degrees, 0..180.
double AngleDegrees(const TVektor& Edge, const TVektor& Direction);
// Folded to 0..90, so that an edge and its reverse get the same angle.
double FoldedAngle(const TVektor& Edge, const TVektor& Direction);
// Below 5 or above 175 degrees: the edge runs along the direction.
bool IsParallel(const TVektor& Edge, const TVektor& Direction);

// The edges of all contours (each vertex to the next, the last to the first), zero-length
// edges left out.
std::vector<TVektor> PolygonEdges(const Tgpc_polygon& Polygon);

// Builds SpecialAreas, NormalAereaPolygon and RahmenPolygon of the run. An edge is oblique when
// its folded angle with the rails lies strictly between 5 and ObliqueHigh degrees.
void BuildSpecialAreas(TRailLattenGenerator& G, const TShape& Shape, double ObliqueHigh);

// Offsets next to a joint or an edge: for d and -d the point M + d * S (M the middle of E) is
// a candidate when it lies in P; with BoardEnd also M itself must lie in P. A candidate is
// appended when no offset lies closer than Clearance and Min < c < Max.
void AddJointCandidates(const TRailLattenGenerator& G, const TVektor& E, const Tgpc_polygon& P,
                        double d, bool BoardEnd, double Clearance, double Min, double Max,
                        TDoubleArray& Offsets);

// The offsets that split every gap of the sorted offsets wider than Limit + 0.1 into equal
// parts no wider than that; EBattenLimit when there would be more lines than an area may hold.
std::vector<double> EvenDivision(const std::vector<double>& Sorted, double Limit);

// Lines closer to parallel than this (the sine of their angle) run along each other: the
// clipper rounds vertices to 1/1000 cm, which turns a short edge by about as much.
inline constexpr double kRailParallel = 1e-4;
// Where Segment crosses the line through Line (Schnittpunkt). Lines parallel within rounding
// never cross: rounding would put their crossing anywhere along them.
bool CrossesLine(const TVektor& Segment, const TVektor& Line, double& px, double& py);

// Distances s > 0 along the unit direction (nx, ny) from p at which the ray crosses a rail
// (rail parameter in [0, 1)); values within 2 of one kept before are left out; ascending.
// Rails along the ray are never crossed.
std::vector<double> RayCrossings(double px, double py, double nx, double ny,
                                 const std::vector<const std::vector<TVektor>*>& Rails);

// Cuts the bar back to its nearest crossing with an edge of Area that lies more than 0.1 cm
// from the line of Start (the edge the bar starts from); edges along the bar cut nothing.
void CutBack(TVektor& Bar, const Tgpc_polygon& Area, const TVektor& Start);

// The part of Bar from its start that no collinear bar of Placed covers; false when its start
// is covered already or too little is left.
bool TrimToUncovered(TVektor& Bar, const std::vector<TVektor>& Placed);

// Rails closer than Width to a parallel rail whose stretch they share are one rail: the one
// laid first, lengthened over both. Bars across the rails (along VerlattVekS) stay as they are.
void JoinTwinRails(const TLattenGenerator& G, std::vector<TVektor>& Rails, double Width);

// The pieces of Segment inside the area's effective outline.
std::vector<TVektor> InsideArea(const TShape& Shape, const TVektor& Segment);
