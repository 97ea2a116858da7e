// The host's curve utility and the accessibility count of contour sets.
#include "vqCCurveIfUtil.h"

#include "vqCBndFileWrite.h"

#include "vqCIUnknownSet.h"
#include "vqIBaseObject.h"
#include "vqIGeCurve.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A face of an object with the reference its query took, given back when it goes.
template <class I> class Face {
public:
    // A null object, or one without the interface, gives an empty face, which must be tested
    // before it is used through the arrow.
    explicit Face(vqIUnknown* object)
        : mp(object ? static_cast<I*>(object->queryInterface(I::kName)) : nullptr) {}
    ~Face() {
        if (mp) mp->relRef();
    }
    // A copied face would give the same reference back twice.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    I* operator->() const { return mp; }
    explicit operator bool() const { return mp != nullptr; }

private:
    I* mp;
};

double distance(const vqCGePoint& a, const vqCGePoint& b) {
    return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y()) +
                     (a.z() - b.z()) * (a.z() - b.z()));
}

} // namespace

vqCCurveIfUtil::vqCCurveIfUtil(vqIUnknown* object) : mpObject(object) {
    if (mpObject) mpObject->addRef();
}

vqCCurveIfUtil::~vqCCurveIfUtil() {
    if (mpObject) mpObject->relRef();
}

bool vqCCurveIfUtil::isAccessible() const {
    Face<vqIBaseObject> base(mpObject);
    // An empty base face ends the test before isErased is called, which also makes a null object
    // not accessible.
    if (!base || base->isErased()) return false;
    return static_cast<bool>(Face<vqIGeCurve>(mpObject)) || static_cast<bool>(Face<vqIGePoint>(mpObject));
}

bool vqCCurveIfUtil::getGeContour(double tol, vqCGeContour*& out) const {
    out = nullptr;
    if (!isAccessible()) return false;
    // The curve face comes first, so an object that answers both faces is treated as a curve, and
    // a curve that fails does not fall back to its point face.
    if (Face<vqIGeCurve> curve(mpObject); curve) return curve->getGeContour(tol, &out) && out;
    // This face cannot be empty: isAccessible found a curve or a point face, and the curve case
    // has already returned.
    Face<vqIGePoint> point(mpObject);
    vqCGePoint p;
    point->getCoordinates(p);
    out = new vqCGeContour({p}, false);
    return true;
}

bool vqCCurveIfUtil::isClosed() const {
    Face<vqIGeCurve> curve(mpObject);
    return isAccessible() && curve && curve->isClosed();
}

bool vqCCurveIfUtil::getStartPoint(vqCGePoint& out) const {
    vqCGeContour* contour = nullptr;
    // The contour is built anew for each call. On failure the pointer may still be null, which
    // delete accepts.
    if (!getGeContour(1e-6, contour) || contour->points().empty()) {
        delete contour;
        return false;
    }
    out = contour->startPoint();
    delete contour;
    return true;
}

bool vqCCurveIfUtil::getEndPoint(vqCGePoint& out) const {
    vqCGeContour* contour = nullptr;
    if (!getGeContour(1e-6, contour) || contour->points().empty()) {
        delete contour;
        return false;
    }
    out = contour->endPoint();
    delete contour;
    return true;
}

bool vqCCurveIfUtil::isAPoint(double tol, const vqCGeMatrix&, vqCGePoint& out) const {
    if (!isAccessible()) return false;
    if (Face<vqIGePoint> point(mpObject); point) {
        point->getCoordinates(out);
        return true;
    }
    // A circle is refused whatever its size, even one whose radius is below tol.
    if (Face<vqIGeCircle>(mpObject)) return false;
    vqCGeContour* made = nullptr;
    if (!getGeContour(tol, made)) return false;
    std::unique_ptr<vqCGeContour> contour(made);
    if (contour->points().empty()) return false;
    // Each vertex is measured from the start point, not from its neighbour, so small steps cannot
    // add up unnoticed: with tol 0.01, vertices at x = 0, 0.008 and 0.016 fail, because 0.016
    // exceeds 0.01.
    for (const vqCGePoint& p : contour->points())
        if (distance(p, contour->startPoint()) > tol) return false;
    out = contour->startPoint();
    return true;
}

bool vqCCurveIfUtil::isACircle(double tol, const vqCGeMatrix& frame, vqCGePoint& out) const {
    Face<vqIGeCircle> circle(mpObject);
    if (!isAccessible() || !circle) return false;
    vqCGePoint origin;
    vqCGeVector x, y, z, normal;
    frame.getCoordSystem(origin, x, y, z);
    circle->getNormal(normal);
    // Both vectors must have unit length for their dot product to be the cosine of the angle
    // between them.
    z.normIt();
    normal.normIt();
    const double cosine = z.x() * normal.x() + z.y() * normal.y() + z.z() * normal.z();
    // The inner fabs accepts a normal that points against the Z axis. The tolerance bounds the
    // cosine, not the angle: with tol 0.001, a cosine of -0.9995 is off by 0.0005 and passes,
    // while 0.998 is off by 0.002 and fails.
    if (std::fabs(std::fabs(cosine) - 1.0) > tol) return false;
    circle->getCenter(out);
    return true;
}

// The count starts from 0 on each call, and an empty set gives 0 with the answer 1.
unsigned checkAccessibility(const vqCContourSet& contours, unsigned& count) {
    count = 0;
    for (int i = 0; i < contours.count(); ++i)
        if (!vqCCurveIfUtil(contours.object(i)).isAccessible()) ++count;
    return 1;
}

bool writeToBndFile(vqCBndFileWrite& writer, vqIUnknown* object, double resolution,
                    vqTArray<vqCGePoint>& points) {
    vqCGeContour* made = nullptr;
    // On this return the caller's list keeps its former points; past it the list is replaced even
    // when the writer fails, and ok carries that failure out.
    if (!vqCCurveIfUtil(object).getGeContour(resolution, made) || !made) return false;
    const std::unique_ptr<vqCGeContour> contour(made);
    std::vector<vqCGePoint> written;
    const bool ok = writeToBndFile(writer, contour.get(), resolution, written, false);
    // Room for every point at once: appending one at a time by the array's step would copy the list
    // once every eight points.
    points.setSize(0);
    points.ensureCapacity(static_cast<std::uint32_t>(written.size()));
    for (const vqCGePoint& p : written)
        points.append(p);
    return ok;
}
