// The value of a plunge-point parameter: a point that may be absent.
#pragma once

#include "vqCGePoint.h"
#include "vqPlatform.h"

class VQ_SDK vqCPointData {
public:
    // No point given: the flag is false and the point is the origin.
    vqCPointData();
    vqCPointData(bool flag, const vqCGePoint& point);
    // Copies the flag, then the point.
    vqCPointData(const vqCPointData& source) = default;
    vqCPointData& operator=(const vqCPointData& source);

    bool mbFlag; // true when a point is given; writers use the point only then
    vqCGePoint mPoint;
};
