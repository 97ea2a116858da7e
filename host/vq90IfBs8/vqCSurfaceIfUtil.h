// The host's surface utility over a surface element of a surface set, and the accessibility count of
// a surface set.
#pragma once

#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqIfPtr.h"
#include "vqPlatform.h"

class vqCSurfaceSet;
class vqIUnknown;

// Holds the element with one reference for its own lifetime. An element is accessible when it answers
// vqIBaseObject, is not erased and answers vqIGeSurface; the queries answer false for one that is not.
class VQ_SDK vqCSurfaceIfUtil {
public:
    explicit vqCSurfaceIfUtil(vqIUnknown* object);
    explicit vqCSurfaceIfUtil(const vqIfPtrBase& object) : vqCSurfaceIfUtil(object.get()) {}
    vqCSurfaceIfUtil(const vqCSurfaceIfUtil&) = delete;
    vqCSurfaceIfUtil& operator=(const vqCSurfaceIfUtil&) = delete;
    ~vqCSurfaceIfUtil();

    bool isAccessible() const;
    // A point inside the element's boundary loop; false, out unchanged, when there is none.
    bool getLoopPoint(vqCGePoint& out) const;
    // The unit normal at the point; false, out unchanged, when there is none.
    bool getNormalAtPoint(const vqCGePoint& point, vqCGeVector& out) const;

private:
    vqIUnknown* mpObject;
};

// Counts the surface set's elements that are not accessible (vqCSurfaceIfUtil) into count; the answer
// is 1 (the set was examined), 0 only when it could not be.
VQ_SDK unsigned checkAccessibility(const vqCSurfaceSet& surfaces, unsigned& count);
