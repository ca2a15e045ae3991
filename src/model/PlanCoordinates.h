#pragma once
// What a plan record may hold as a coordinate. Plans span metres, at most some hundred
// metres; a value beyond 10 km, or no number at all, comes from a damaged or foreign file and
// would give areas of 10^17 m², battens without end and coordinates the clipper refuses.

#include "platform/ValueStream.h"

#include <cmath>
#include <initializer_list>

// cm, either way from the plan's origin; also bounds vector components and widths.
inline constexpr double kMaxPlanCoordinate = 1000000;

inline bool IsPlanCoordinate(double Value) {
    return std::isfinite(Value) && std::fabs(Value) <= kMaxPlanCoordinate;
}

// EReadError with the message unless every value is a plan coordinate.
inline void RequirePlanCoordinates(std::initializer_list<double> Values, const char* Message) {
    for (double v : Values)
        if (!IsPlanCoordinate(v)) throw EReadError(Message);
}
