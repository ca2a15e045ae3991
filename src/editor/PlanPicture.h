#pragma once
// A picture of a whole plan as the overall view of the plan window draws it: areas with their
// boards (surface pictures or article colours), battens, connectors and edge strips, free
// modules and text boxes, on white with a white margin. Dimensions, cut numbers, grid and
// selection are left out. The batch command draws its plan pictures through it.

#include <QImage>

class TImageCache;
class TPlanDocument;

inline constexpr double kDefaultRenderScale = 100; // pixels per metre
// White border around the plan's extent, in pixels.
inline constexpr int kRenderMargin = 20;
// Larger pictures are refused rather than exhausting memory.
inline constexpr int kMaxRenderSide = 16384;

// The picture at PxPerMetre pixels per metre. Boards show their surface pictures from Pictures
// when it is given with an image folder, as the window shows them; otherwise their colour. A
// null image when the scale is not positive and finite or a side would exceed kMaxRenderSide.
QImage RenderPlanPicture(const TPlanDocument& Plan, double PxPerMetre = kDefaultRenderScale,
                         TImageCache* Pictures = nullptr);
