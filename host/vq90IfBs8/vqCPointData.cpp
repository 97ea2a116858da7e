// The plunge-point value.
#include "vqCPointData.h"

// Couples a point with a flag telling whether it is given, and copies both parts together.
vqCPointData::vqCPointData() : mbFlag(false) {}

vqCPointData::vqCPointData(bool flag, const vqCGePoint& point) : mbFlag(flag), mPoint(point) {}

vqCPointData& vqCPointData::operator=(const vqCPointData& source) {
    mbFlag = source.mbFlag;
    mPoint = source.mPoint;
    return *this;
}
