// The host's curve utility over a curve object of a contour set (a contour, a point, a circle), and
// the accessibility count of a contour set.
#pragma once

#include "vqCGeContour.h"
#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqIfPtr.h"
#include "vqPlatform.h"
#include "vqTArray.h"

class vqCBndFileWrite;
class vqCContourSet;
class vqIUnknown;

// Holds the object with one reference for its own lifetime. An object is accessible when it answers
// vqIBaseObject, is not erased and answers vqIGeCurve or vqIGePoint; every other query answers its
// failure value for an object that is not accessible.
class VQ_SDK vqCCurveIfUtil {
public:
    explicit vqCCurveIfUtil(vqIUnknown* object);
    explicit vqCCurveIfUtil(const vqIfPtrBase& object) : vqCCurveIfUtil(object.get()) {}
    vqCCurveIfUtil(const vqCCurveIfUtil&) = delete;
    vqCCurveIfUtil& operator=(const vqCCurveIfUtil&) = delete;
    ~vqCCurveIfUtil();

    bool isAccessible() const;
    // The curve as a geometric contour at the tolerance (a point gives a contour of its one vertex);
    // the caller owns and deletes it. False with out null when there is none.
    bool getGeContour(double tol, vqCGeContour*& out) const;
    bool isClosed() const;
    // The start and end points of the curve (of a point: the point itself); false, out unchanged,
    // when there are none.
    bool getStartPoint(vqCGePoint& out) const;
    bool getEndPoint(vqCGePoint& out) const;
    // A point object, or a curve whose vertices all lie within tol of its start point: true with that
    // point in model space. The frame does not change the answer; the caller passes the one it works in.
    bool isAPoint(double tol, const vqCGeMatrix& frame, vqCGePoint& out) const;
    // A circle whose plane is normal to the frame's Z axis (their directions within tol): true with its
    // center.
    bool isACircle(double tol, const vqCGeMatrix& frame, vqCGePoint& out) const;

private:
    vqIUnknown* mpObject;
};

// Counts the contour set's objects that are not accessible (vqCCurveIfUtil) into count; the answer is
// 1 (the set was examined), 0 only when it could not be.
VQ_SDK unsigned checkAccessibility(const vqCContourSet& contours, unsigned& count);

// Writes the curve object into the open writer as one section: its geometric contour at the
// resolution, through the contour form of writeToBndFile (vqCBndFileWrite.h), whose points the list
// holds afterwards. False when the object gives no contour or a step of the writer fails.
VQ_SDK bool writeToBndFile(vqCBndFileWrite& writer, vqIUnknown* object, double resolution,
                           vqTArray<vqCGePoint>& points);
