// The host's geometric contour: a polyline in space, open or closed, with the operations the cycles
// call on it, its trimming, and its plane form relative to a frame.
#pragma once

#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqPlatform.h"

#include <string>
#include <vector>

class vqCGeContour2d;

// The stand-in keeps a contour as its vertices: arcs of the curve objects it comes from are already
// broken into chords at the tolerance they were asked for (vqCCurveIfUtil::getGeContour). A closed
// contour runs from its last vertex back to its first; the first vertex is not repeated at the end.
//
// Orientation and offsets are taken about an axis: the vertices are seen projected on the plane normal
// to it, looking against the axis (from its tip). getOri answers 0 for a counter-clockwise contour and
// 1 for a clockwise one; a positive offset lies to the right of the direction of travel (outside a
// counter-clockwise contour), a negative one to the left.
class VQ_SDK vqCGeContour {
public:
    vqCGeContour() = default;
    vqCGeContour(std::vector<vqCGePoint> points, bool closed)
        : mPoints(std::move(points)), mbClosed(closed) {}
    virtual ~vqCGeContour();

    // Removes vertices equal to the one before them (and, in a closed contour, a last vertex equal to
    // the first), so that every segment has a length.
    virtual void prepare();
    // The first vertex, and the last (the first again for a closed contour); the origin when empty.
    virtual vqCGePoint startPoint() const;
    virtual vqCGePoint endPoint() const;
    // The point of the contour nearest to p; false, out unchanged, for an empty contour.
    virtual bool nearestPoint(const vqCGePoint& p, vqCGePoint& out) const;
    // The unit direction of travel at the contour's point nearest to p; false for a contour without
    // a segment.
    virtual bool tangentAt(const vqCGePoint& p, vqCGeVector& out) const;
    virtual bool isClosed() const { return mbClosed; }
    // A closed contour starts anew at its point nearest to p (made a vertex when it lies inside a
    // segment); false for an open or empty contour, which stays as it is.
    virtual bool setStartPoint(const vqCGePoint& p);
    // The same vertices in the opposite order (a closed contour keeps its start point).
    virtual void reverse();

    // The lowest and highest z of the vertices in the frame of the matrix (the inverse of the matrix
    // applied to each); false for an empty contour or a matrix without inverse.
    bool getZRange(const vqCGeMatrix& frame, double& zMin, double& zMax) const;
    // 0 counter-clockwise, 1 clockwise about the axis; false, o unchanged, for an open contour, a zero
    // axis or a contour without area seen along it.
    bool getOri(const vqCGeVector& axis, int& o) const;
    // The contour at the signed distance d in the plane normal to the axis, at the height along the
    // axis of the start point; corners are rounded within the tolerance tol outside, sharp inside.
    // A closed contour is offset as the region it bounds (Boost.Geometry's buffer): a region that
    // shrinks into pieces gives its largest piece, one that vanishes gives none. An open contour has
    // each segment moved aside and joined at the meeting points of neighbouring segments. A contour
    // with a vertex that is not finite has no offset. One whose measures pass the range of a number
    // (corners at plus and minus 1e308, whose area no double holds) has an offset that cannot be
    // computed. Either way, an offset that gives no contour fails the geometry file being written
    // (vqFailGeometryFileBeingWritten), named ("the offset 1 of the contour Big cannot be computed:
    // its area is past the range of a number", "the offset -6 of the contour Sq gives no contour:
    // nothing is left of the region it bounds"). The new contour is the caller's (delete it), taken
    // from the same object; false with out null when there is none.
    bool getOffset(double d, const vqCGeVector& axis, double tol, vqCGeContour*& out) const;
    // The contour in the plane of the frame: the x and y of the vertices in frame coordinates. The
    // caller deletes it; null for an empty contour or a matrix without inverse.
    vqCGeContour2d* to2d(const vqCGeMatrix& frame, double tol) const;

    const std::vector<vqCGePoint>& points() const { return mPoints; }
    std::size_t segmentCount() const;
    // The length along the contour.
    double length() const;

    // Used by trimContour.
    void setPoints(std::vector<vqCGePoint> points, bool closed) {
        mPoints = std::move(points);
        mbClosed = closed;
    }

    // The name of the document object the contour was taken from, by which the host's messages name
    // it (a geometry-file writer that refuses a vertex); empty when it has none.
    const std::string& objectName() const { return msObjectName; }
    void setObjectName(std::string name) { msObjectName = std::move(name); }

private:
    std::vector<vqCGePoint> mPoints;
    bool mbClosed = false;
    std::string msObjectName;
};

// The trimming settings of a contour entry: the lengths to cut off at its start and at its end.
struct VQ_SDK trimContourCfg {
    double mdStart = 0.0;
    double mdEnd = 0.0;
};

// Cuts the lengths of the settings off the contour's ends, along the contour (a closed contour is
// opened at its start first when there is something to cut). Negative lengths count as 0. False, the
// contour unchanged, when the cuts leave nothing of it (they reach its length, or it has no segment);
// that fails the geometry file being written (vqFailGeometryFileBeingWritten), named with the cuts
// against the length ("the trims of the contour Line, TrimStart 6 and TrimEnd 6, leave nothing of its
// length of 10").
VQ_SDK bool trimContour(vqCGeContour& contour, const trimContourCfg& cfg);

// A contour in a frame's plane, as a list of its points' x and y there.
class VQ_SDK vqCGeContour2d {
public:
    vqCGeContour2d(std::vector<vqCGePoint> points, bool closed, double tol)
        : mPoints(std::move(points)), mbClosed(closed), mdTol(tol) {}
    virtual ~vqCGeContour2d();

    // The host's coordinate mode, kept for the caller (0 plane coordinates); it changes no answer.
    void setCoordMode(int mode) { mnCoordMode = mode; }
    int coordMode() const { return mnCoordMode; }
    // Where the point (its x and y in this plane) lies: 0 inside, 1 on the contour (within tol, or the
    // contour's own tolerance when tol is not positive), 2 outside. An open contour has no inside.
    // False, pos unchanged, for an empty contour.
    bool getPointPos(const vqCGePoint& p, double tol, int& pos) const;
    vqCGePoint startPoint() const { return mPoints.empty() ? vqCGePoint() : mPoints.front(); }
    const std::vector<vqCGePoint>& points() const { return mPoints; }
    bool isClosed() const { return mbClosed; }

private:
    std::vector<vqCGePoint> mPoints; // z is 0
    bool mbClosed;
    double mdTol;
    int mnCoordMode = 0;
};
