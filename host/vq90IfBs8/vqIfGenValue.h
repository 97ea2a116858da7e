// The interface library's const-reference values over its own value types and the point.
#pragma once

#include "vqCGePoint.h"
#include "vqCGenValue.h"
#include "vqCIUnknownSet.h"
#include "vqCPointData.h"

// Each places a vqCGenValueConstRefNc over the type in buffer (room: vqCGenValBuffer); such a value
// takes only its exact kinds and never compares equal.
VQ_SDK vqCGenVal* newGenValueConstRef(const vqCGePoint& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const vqCContourSet& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const vqCSurfaceSet& value, void* buffer);
VQ_SDK vqCGenVal* newGenValueConstRef(const vqCPointData& value, void* buffer);
