// The module's own const-reference values over the class types it writes: a comparing
// vqCGenValueConstRef placed in the caller's buffer (room: vqCGenValBuffer).
#pragma once

#include "vqCContourStatus.h"
#include "vqCGeVector.h"
#include "vqCGenValue.h"
#include "vqIZentroxModel1.h"
#include "vqIfPtr.h"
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

// The storable model pointer, the value of the temporary "IntendedModel".
using zxModelPtr = vqTIfPtr<vqIfPtr<vqIZentroxModel1>>;

// Interface pointers compare by the interface pointer they hold (both null included), so two pointers to
// different faces of one object are not equal. Values over these types take their comparison from here:
// include this header wherever such a value is built.
template <class I> bool isEqualValue(const vqIfPtr<I>& a, const vqIfPtr<I>& b) {
    return a.get() == b.get();
}
template <class P> bool isEqualValue(const vqTIfPtr<P>& a, const vqTIfPtr<P>& b) {
    return a.pointer().get() == b.pointer().get();
}

// The writer's value of "IntendedModel": a clone of it holds its own model reference.
inline vqCGenVal* newGenValueConstRef(const zxModelPtr& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
// The writer's value over an interface pointer (the boundary projection's vqIfPtr<vqIVectorAssociate>).
template <class I> vqCGenVal* newGenValueConstRef(const vqIfPtr<I>& value, void* buffer) {
    return placeGenValueConstRef(value, buffer);
}
