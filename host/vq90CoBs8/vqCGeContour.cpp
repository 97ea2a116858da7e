// The host's geometric contour: its queries, offsets (Boost.Geometry for closed contours), trimming
// and plane form.
#include "vqCGeContour.h"

#define BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_MATH_DISABLE_DEPRECATED_03_WARNING
// The optimiser of an optimised build sees through Boost.Geometry's round join and warns that a
// point it fills in a loop may be read unset; the warning is about the library, not this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "vqFileLayer.h"
#include "vqNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>

namespace bg = boost::geometry;

namespace {

using Point2 = bg::model::d2::point_xy<double>;
// Counter-clockwise rings whose last point is not repeated, as the contour keeps its vertices.
using Polygon = bg::model::polygon<Point2, false, false>;
using MultiPolygon = bg::model::multi_polygon<Polygon>;
using Line = bg::model::linestring<Point2>;

constexpr double kPi = 3.14159265358979323846;

double dot(const vqCGeVector& a, const vqCGeVector& b) {
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}
vqCGeVector cross(const vqCGeVector& a, const vqCGeVector& b) {
    return vqCGeVector(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
                       a.x() * b.y() - a.y() * b.x());
}
vqCGeVector toVector(const vqCGePoint& p) {
    return vqCGeVector(p.x(), p.y(), p.z());
}
vqCGeVector minus(const vqCGePoint& a, const vqCGePoint& b) {
    return vqCGeVector(a.x() - b.x(), a.y() - b.y(), a.z() - b.z());
}
vqCGePoint along(const vqCGePoint& a, const vqCGePoint& b, double t) {
    return vqCGePoint(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()), a.z() + t * (b.z() - a.z()));
}
double distance(const vqCGePoint& a, const vqCGePoint& b) {
    return minus(a, b).length();
}

// The plane normal to an axis: u and v span it (X and Y for the Z axis), w is the unit axis.
struct Plane {
    vqCGeVector u, v, w;

    static bool of(const vqCGeVector& axis, Plane& plane) {
        vqCGeVector w = axis;
        if (w.normIt().length() == 0.0) return false;
        const vqCGeVector seed = std::fabs(w.x()) < 0.9 ? vqCGeVector(1, 0, 0) : vqCGeVector(0, 1, 0);
        const double s = dot(seed, w);
        vqCGeVector u(seed.x() - s * w.x(), seed.y() - s * w.y(), seed.z() - s * w.z());
        u.normIt();
        plane = Plane{u, cross(w, u), w};
        return true;
    }
    Point2 project(const vqCGePoint& p) const { return Point2(dot(toVector(p), u), dot(toVector(p), v)); }
    double height(const vqCGePoint& p) const { return dot(toVector(p), w); }
    vqCGePoint place(double x, double y, double h) const {
        return vqCGePoint(x * u.x() + y * v.x() + h * w.x(), x * u.y() + y * v.y() + h * w.y(),
                          x * u.z() + y * v.z() + h * w.z());
    }
};

// Twice the signed area of the projected vertices: positive counter-clockwise.
double signedArea(const std::vector<Point2>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point2& a = ring[i];
        const Point2& b = ring[(i + 1) % ring.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

// A measure worked out from the geometry, to six significant digits, as a reader takes it in
// ("53.8145"); the lengths the user gave are named as given (vqShortestNumberText).
std::string measureText(double value) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// The contour as the host's messages name it.
std::string contourName(const vqCGeContour& contour) {
    return contour.objectName().empty() ? "a contour without a name" : "the contour " + contour.objectName();
}

// Why the trims leave nothing, with the lengths they cut (a contour entry's "TrimStart" and "TrimEnd")
// against the contour's: "the trims of the contour Line, TrimStart 6 and TrimEnd 6, leave nothing of
// its length of 10".
std::string trimmedAway(const vqCGeContour& contour, double start, double end, double total) {
    std::string cuts;
    if (start > 0.0) cuts = "TrimStart " + vqShortestNumberText(start);
    if (end > 0.0) cuts += (cuts.empty() ? "" : " and ") + ("TrimEnd " + vqShortestNumberText(end));
    const bool both = start > 0.0 && end > 0.0;
    return std::string(both ? "the trims of " : "the trim of ") + contourName(contour) + ", " + cuts +
           (both ? ", leave" : ", leaves") + " nothing of its length of " + measureText(total);
}

// The parameter of the point of segment ab nearest to p, from 0 to 1.
double nearestOnSegment(const vqCGePoint& a, const vqCGePoint& b, const vqCGePoint& p) {
    const vqCGeVector ab = minus(b, a);
    const double n = dot(ab, ab);
    if (n == 0.0) return 0.0;
    return std::clamp(dot(minus(p, a), ab) / n, 0.0, 1.0);
}

// Points of a circle that keep chords within tol of an arc of radius r.
int circlePoints(double r, double tol) {
    if (tol <= 0.0 || tol >= r) return 8;
    const double step = 2.0 * std::acos(1.0 - tol / r);
    return std::clamp(static_cast<int>(std::ceil(2.0 * kPi / step)), 8, 720);
}

// An open polyline moved aside by d (positive to the right), its corners at the meeting points of the
// moved segments; segments that run on in the same or the opposite direction share the moved vertex.
std::vector<Point2> offsetOpen(const std::vector<Point2>& line, double d) {
    std::vector<Point2> out;
    const std::size_t n = line.size();
    auto normal = [&](std::size_t i) {
        const double dx = line[i + 1].x() - line[i].x(), dy = line[i + 1].y() - line[i].y();
        const double len = std::hypot(dx, dy);
        return Point2(dy / len * d, -dx / len * d);
    };
    out.emplace_back(line[0].x() + normal(0).x(), line[0].y() + normal(0).y());
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Point2 n0 = normal(i - 1), n1 = normal(i);
        const Point2 a(line[i - 1].x() + n0.x(), line[i - 1].y() + n0.y());
        const Point2 b(line[i].x() + n1.x(), line[i].y() + n1.y());
        const double dx0 = line[i].x() - line[i - 1].x(), dy0 = line[i].y() - line[i - 1].y();
        const double dx1 = line[i + 1].x() - line[i].x(), dy1 = line[i + 1].y() - line[i].y();
        const double det = dx0 * dy1 - dy0 * dx1;
        if (std::fabs(det) < 1e-12 * std::hypot(dx0, dy0) * std::hypot(dx1, dy1)) {
            out.push_back(b);
            continue;
        }
        const double t = ((b.x() - a.x()) * dy1 - (b.y() - a.y()) * dx1) / det;
        out.emplace_back(a.x() + t * dx0, a.y() + t * dy0);
    }
    out.emplace_back(line[n - 1].x() + normal(n - 2).x(), line[n - 1].y() + normal(n - 2).y());
    return out;
}

// The region of a counter-clockwise ring grown by d (shrunk for negative d): its largest piece.
bool offsetRegion(const std::vector<Point2>& ring, double d, double tol, std::vector<Point2>& out) {
    Polygon polygon;
    polygon.outer().assign(ring.begin(), ring.end());
    MultiPolygon grown;
    const int points = circlePoints(std::fabs(d), tol);
    bg::buffer(polygon, grown, bg::strategy::buffer::distance_symmetric<double>(d),
               bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_round(points),
               bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_circle(points));
    const Polygon* largest = nullptr;
    for (const Polygon& piece : grown)
        if (!largest || bg::area(piece) > bg::area(*largest)) largest = &piece;
    if (!largest || largest->outer().size() < 3) return false;
    out.assign(largest->outer().begin(), largest->outer().end());
    return true;
}

} // namespace

vqCGeContour::~vqCGeContour() = default;

void vqCGeContour::prepare() {
    std::vector<vqCGePoint> kept;
    for (const vqCGePoint& p : mPoints)
        if (kept.empty() || kept.back() != p) kept.push_back(p);
    if (mbClosed && kept.size() > 1 && kept.back() == kept.front()) kept.pop_back();
    mPoints = std::move(kept);
}

vqCGePoint vqCGeContour::startPoint() const {
    return mPoints.empty() ? vqCGePoint() : mPoints.front();
}

vqCGePoint vqCGeContour::endPoint() const {
    if (mPoints.empty()) return vqCGePoint();
    return mbClosed ? mPoints.front() : mPoints.back();
}

std::size_t vqCGeContour::segmentCount() const {
    if (mPoints.size() < 2) return 0;
    return mbClosed ? mPoints.size() : mPoints.size() - 1;
}

double vqCGeContour::length() const {
    double sum = 0.0;
    for (std::size_t i = 0; i < segmentCount(); ++i)
        sum += distance(mPoints[i], mPoints[(i + 1) % mPoints.size()]);
    return sum;
}

bool vqCGeContour::nearestPoint(const vqCGePoint& p, vqCGePoint& out) const {
    if (mPoints.empty()) return false;
    vqCGePoint best = mPoints.front();
    for (std::size_t i = 0; i < segmentCount(); ++i) {
        const vqCGePoint& a = mPoints[i];
        const vqCGePoint& b = mPoints[(i + 1) % mPoints.size()];
        const vqCGePoint q = along(a, b, nearestOnSegment(a, b, p));
        if (distance(q, p) < distance(best, p)) best = q;
    }
    out = best;
    return true;
}

bool vqCGeContour::tangentAt(const vqCGePoint& p, vqCGeVector& out) const {
    double bestDistance = 0.0;
    bool found = false;
    for (std::size_t i = 0; i < segmentCount(); ++i) {
        const vqCGePoint& a = mPoints[i];
        const vqCGePoint& b = mPoints[(i + 1) % mPoints.size()];
        const double dist = distance(along(a, b, nearestOnSegment(a, b, p)), p);
        if (a == b || (found && dist >= bestDistance)) continue;
        bestDistance = dist;
        out = minus(b, a).normIt();
        found = true;
    }
    return found;
}

bool vqCGeContour::setStartPoint(const vqCGePoint& p) {
    if (!mbClosed || mPoints.empty()) return false;
    std::size_t segment = 0;
    double t = 0.0, best = distance(mPoints.front(), p);
    for (std::size_t i = 0; i < segmentCount(); ++i) {
        const vqCGePoint& a = mPoints[i];
        const vqCGePoint& b = mPoints[(i + 1) % mPoints.size()];
        const double ti = nearestOnSegment(a, b, p);
        const double di = distance(along(a, b, ti), p);
        if (di < best) {
            best = di;
            segment = i;
            t = ti;
        }
    }
    const vqCGePoint& a = mPoints[segment];
    const vqCGePoint start = along(a, mPoints[(segment + 1) % mPoints.size()], t);
    std::vector<vqCGePoint> points;
    std::size_t first = segment + 1;
    if (start == a)
        first = segment;
    else if (start != mPoints[first % mPoints.size()])
        points.push_back(start);
    for (std::size_t k = 0; k < mPoints.size(); ++k)
        points.push_back(mPoints[(first + k) % mPoints.size()]);
    mPoints = std::move(points);
    return true;
}

void vqCGeContour::reverse() {
    std::reverse(mPoints.begin(), mPoints.end());
    if (mbClosed && !mPoints.empty()) std::rotate(mPoints.begin(), mPoints.end() - 1, mPoints.end());
}

bool vqCGeContour::getZRange(const vqCGeMatrix& frame, double& zMin, double& zMax) const {
    bool invertible = false;
    const vqCGeMatrix toFrame = frame.inverse(&invertible);
    if (mPoints.empty() || !invertible) return false;
    zMin = zMax = (toFrame * mPoints.front()).z();
    for (const vqCGePoint& p : mPoints) {
        const double z = (toFrame * p).z();
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
    }
    return true;
}

bool vqCGeContour::getOri(const vqCGeVector& axis, int& o) const {
    Plane plane;
    if (!mbClosed || mPoints.size() < 3 || !Plane::of(axis, plane)) return false;
    std::vector<Point2> ring;
    for (const vqCGePoint& p : mPoints)
        ring.push_back(plane.project(p));
    const double area = signedArea(ring);
    if (area == 0.0) return false;
    o = area > 0.0 ? 0 : 1;
    return true;
}

bool vqCGeContour::getOffset(double d, const vqCGeVector& axis, double tol, vqCGeContour*& out) const {
    out = nullptr;
    // While a geometry file is written, an offset that gives no contour fails the file, named, so that
    // no caller puts the contour itself in its place unseen: finite vertices whose measures pass the
    // range of a double have no offset that means anything (Boost.Geometry throws on some and gives
    // nothing, or the offset of another contour, on others), and one that leaves nothing of the region
    // the contour bounds has none to give. Outside a write it fails nothing.
    const auto fail = [&](const std::string& what) {
        vqFailGeometryFileBeingWritten("the offset " + vqShortestNumberText(d) + " of " + contourName(*this) +
                                       " " + what);
        return false;
    };
    const auto cannot = [&](const std::string& why) { return fail("cannot be computed: " + why); };
    const auto none = [&](const std::string& why) { return fail("gives no contour: " + why); };
    Plane plane;
    if (segmentCount() == 0) return none("it has no segment");
    if (!Plane::of(axis, plane)) return none("the axis of the offset has no direction");
    // The offset of a vertex without a place is none; Boost.Geometry would leave such a vertex out
    // and give the offset of another contour.
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        const vqCGePoint& p = mPoints[i];
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z()))
            return none("its point " + std::to_string(i + 1) + " is not finite");
    }
    std::vector<Point2> line;
    for (const vqCGePoint& p : mPoints) {
        const Point2 q = plane.project(p);
        if (!std::isfinite(q.x()) || !std::isfinite(q.y()))
            return cannot("its points are past the range of a number in the plane of the offset");
        if (line.empty() || !bg::equals(line.back(), q)) line.push_back(q);
    }
    const double h = plane.height(mPoints.front());
    std::vector<Point2> moved;
    if (mbClosed) {
        if (line.size() > 1 && bg::equals(line.back(), line.front())) line.pop_back();
        const double area = line.size() < 3 ? 0.0 : signedArea(line);
        if (!std::isfinite(area)) return cannot("its area is past the range of a number");
        if (area == 0.0) return none("it bounds no area in the plane of the offset");
        const bool clockwise = area < 0.0;
        if (clockwise) std::reverse(line.begin(), line.end());
        try {
            if (!offsetRegion(line, clockwise ? -d : d, tol, moved))
                return none("nothing is left of the region it bounds");
        } catch (const std::exception& e) {
            return cannot(std::string("its region cannot be grown: ") + e.what());
        }
        if (clockwise) std::reverse(moved.begin(), moved.end());
    } else {
        if (line.size() < 2) return none("it has no segment in the plane of the offset");
        for (std::size_t i = 1; i < line.size(); ++i)
            if (!std::isfinite(std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y())))
                return cannot("the length of its segment " + std::to_string(i) +
                              " is past the range of a number");
        moved = offsetOpen(line, d);
    }
    std::vector<vqCGePoint> points;
    for (const Point2& p : moved) {
        points.push_back(plane.place(p.x(), p.y(), h));
        const vqCGePoint& q = points.back();
        if (!std::isfinite(q.x()) || !std::isfinite(q.y()) || !std::isfinite(q.z()))
            return cannot("its point " + std::to_string(points.size()) +
                          " would be past the range of a number");
    }
    auto* contour = new vqCGeContour(std::move(points), mbClosed);
    contour->setObjectName(msObjectName);
    contour->prepare();
    if (mbClosed) {
        vqCGePoint near;
        if (nearestPoint(startPoint(), near)) {
            const vqCGePoint from = plane.place(plane.project(near).x(), plane.project(near).y(), h);
            vqCGePoint onOffset;
            if (contour->nearestPoint(from, onOffset)) contour->setStartPoint(onOffset);
        }
    }
    out = contour;
    return true;
}

vqCGeContour2d* vqCGeContour::to2d(const vqCGeMatrix& frame, double tol) const {
    bool invertible = false;
    const vqCGeMatrix toFrame = frame.inverse(&invertible);
    if (mPoints.empty() || !invertible) return nullptr;
    std::vector<vqCGePoint> points;
    for (const vqCGePoint& p : mPoints) {
        const vqCGePoint q = toFrame * p;
        points.emplace_back(q.x(), q.y(), 0.0);
    }
    return new vqCGeContour2d(std::move(points), mbClosed, tol);
}

bool trimContour(vqCGeContour& contour, const trimContourCfg& cfg) {
    const double start = std::max(0.0, cfg.mdStart), end = std::max(0.0, cfg.mdEnd);
    if (start == 0.0 && end == 0.0) return true;
    std::vector<vqCGePoint> path = contour.points();
    if (contour.isClosed() && !path.empty()) path.push_back(path.front());
    double total = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += distance(path[i - 1], path[i]);
    if (path.size() < 2 || start + end >= total) {
        // The caller would have nothing to machine, or the whole contour where it asked for a part.
        vqFailGeometryFileBeingWritten(trimmedAway(contour, start, end, total));
        return false;
    }
    // The points of the path from arc length `from` to arc length `to`.
    const double from = start, to = total - end;
    std::vector<vqCGePoint> kept;
    double at = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double len = distance(path[i - 1], path[i]);
        const double a = at, b = at + len;
        at = b;
        if (b < from || a > to || len == 0.0) continue;
        if (kept.empty()) kept.push_back(along(path[i - 1], path[i], (std::max(from, a) - a) / len));
        kept.push_back(along(path[i - 1], path[i], (std::min(to, b) - a) / len));
    }
    contour.setPoints(std::move(kept), false);
    contour.prepare();
    return true;
}

vqCGeContour2d::~vqCGeContour2d() = default;

bool vqCGeContour2d::getPointPos(const vqCGePoint& p, double tol, int& pos) const {
    if (mPoints.empty()) return false;
    const double within = tol > 0.0 ? tol : mdTol;
    const Point2 q(p.x(), p.y());
    Line boundary;
    for (const vqCGePoint& v : mPoints)
        boundary.emplace_back(v.x(), v.y());
    if (mbClosed) boundary.push_back(boundary.front());
    if (bg::distance(q, boundary) <= within) {
        pos = 1;
        return true;
    }
    if (!mbClosed || mPoints.size() < 3) {
        pos = 2;
        return true;
    }
    bg::model::polygon<Point2, true, true> region;
    region.outer().assign(boundary.begin(), boundary.end());
    bg::correct(region);
    pos = bg::within(q, region) ? 0 : 2;
    return true;
}
