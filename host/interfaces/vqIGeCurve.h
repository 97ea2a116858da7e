// The host's geometry interfaces of curve objects: a curve (contour, line, arc, circle), a point and a
// circle. The curve utility (vqCCurveIfUtil) reaches them; the cycles mostly go through it.
#pragma once

#include "vqIUnknown.h"

class vqCGeContour;
class vqCGePoint;
class vqCGeVector;

class VQ_SDK vqIGeCurve : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIGeCurve";

    // The curve as a geometric contour, arcs broken into chords that stay within tol of them. The
    // contour is the caller's (delete it); false with *out null when there is none.
    virtual bool getGeContour(double tol, vqCGeContour** out) = 0;
    virtual bool isClosed() = 0;

protected:
    ~vqIGeCurve() = default;
};

class VQ_SDK vqIGePoint : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIGePoint";

    virtual void getCoordinates(vqCGePoint& point) = 0;

protected:
    ~vqIGePoint() = default;
};

class VQ_SDK vqIGeCircle : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIGeCircle";

    virtual void getCenter(vqCGePoint& center) = 0;
    virtual double getRadius() = 0;
    // The unit normal of the circle's plane; the circle runs counter-clockwise about it.
    virtual void getNormal(vqCGeVector& normal) = 0;

protected:
    ~vqIGeCircle() = default;
};

// The host's surface element as the surface utility (vqCSurfaceIfUtil) reaches it.
class VQ_SDK vqIGeSurface : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIGeSurface";

    // A point on the surface inside its boundary loop; false when the surface has none.
    virtual bool getLoopPoint(vqCGePoint& point) = 0;
    // The unit normal at a point of the surface; false when there is none there.
    virtual bool getNormalAtPoint(const vqCGePoint& point, vqCGeVector& normal) = 0;

protected:
    ~vqIGeSurface() = default;
};
