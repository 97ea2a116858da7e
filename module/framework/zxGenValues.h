// The module's own const-reference values over the class types it writes: a comparing
// vqCGenValueConstRef placed in the caller's buffer (room: vqCGenValBuffer).
#pragma once

#include "vqCContourStatus.h"
#include "vqCGeVector.h"
#include "vqCGenValue.h"
#include "vqTArray.h"

// The two arrays stored as property values: contour states and tool-reference triples.
using zxContourStates = vqTArray<vqCContourStatus, vqTAssignmentCopy<vqCContourStatus>>;
using zxToolRefs =
    vqTArray<vqTTriple<vqCString, double, double>, vqTAssignmentCopy<vqTTriple<vqCString, double, double>>>;

inline vqCGenVal* newGenValueConstRef(const vqCGeVector& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
inline vqCGenVal* newGenValueConstRef(const zxContourStates& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
inline vqCGenVal* newGenValueConstRef(const zxToolRefs& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
