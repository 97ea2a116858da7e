// The host's temporary graphics: what a feedback draws into a document's views until it lets the
// graphics go, and its lightweight display face.
#pragma once

#include "nQarn.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqIUnknown.h"

// The primitives the host's drawing helpers (vqFeedbackImps.h) put into the graphics; colours are
// colour values (vqCColor::colorValue). Each answers 0 when it took the primitive, 2 when it refused
// it (a zero direction, a null text, no points). update makes what was drawn visible; nothing is
// shown before it.
class VQ_SDK vqIBaseTmpGraphics : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIBaseTmpGraphics";

    // An arrow from `from` along the direction for `length`.
    virtual nQarn::ifErrorStatus addVector(const vqCGePoint& from, const vqCGeVector& direction,
                                           double length, unsigned color, int style) = 0;
    // A polyline through count points, closed or not.
    virtual nQarn::ifErrorStatus addPolyline(const vqCGePoint* points, unsigned count, bool closed,
                                             unsigned color, int weight) = 0;
    // A text whose base point is `at`, `height` high.
    virtual nQarn::ifErrorStatus addText(const char* text, const vqCGePoint& at, double height,
                                         unsigned color) = 0;
    // A point marker `size` large.
    virtual nQarn::ifErrorStatus addPoint(const vqCGePoint& at, double size, unsigned color) = 0;
    virtual void update(int mode) = 0;

protected:
    ~vqIBaseTmpGraphics() = default;
};

// The lightweight face of the same graphics: how the views show them.
class VQ_SDK vqILWBaseTmpGraphics : public vqIUnknown {
public:
    static constexpr const char* kName = "vqILWBaseTmpGraphics";

    virtual void setDisplaySetting(int setting) = 0;

protected:
    ~vqILWBaseTmpGraphics() = default;
};
