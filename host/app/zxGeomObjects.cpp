// The in-memory host's curve and surface objects: their faces, their contours and their stored forms.
#include "zxGeomObjects.h"

#include "vqCGeContour.h"
#include "vqStoredBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Builds curve objects of three kinds (contour, point, circle) and surface objects, answers their
// faces by name, turns curves into chords within a tolerance, and stores and restores both sorts
// of object. save and restore must agree field by field: version, accessible flag, name, then the
// numbers as blank-separated text. The stored form does not tell a curve's kind, so restore has to
// run on an object already of the right kind, as forTag makes one. restore reads into locals and
// assigns members only after the last check, so a refused record leaves the object as it was.
constexpr unsigned long kStoredVersion = 1;
constexpr double kPi = 3.14159265358979323846;

// Neither name may be null, since strcmp reads both; the queryInterface methods turn a null name
// away before they call this.
bool is(const char* name, const char* wanted) {
    return std::strcmp(name, wanted) == 0;
}

// The shortest text that reads back as the same number.
std::string numberText(double v) {
    char buffer[32];
    // 17 significant digits bring back any finite double, so the loop ends with an exact text at
    // the latest there. 12 fails at one digit ("1e+01" reads as 10) and gives "12" at two; 10
    // itself is stored as "1e+01". A NaN equals nothing, runs through every precision and ends as
    // a text that zxNumbersFrom refuses.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
        if (std::strtod(buffer, nullptr) == v) break;
    }
    return buffer;
}

} // namespace

std::string zxNumbersText(std::initializer_list<double> values) {
    std::string out;
    for (double v : values)
        out += (out.empty() ? "" : " ") + numberText(v);
    return out;
}

bool zxNumbersFrom(const std::string& text, std::size_t n, std::vector<double>& out) {
    out.clear();
    std::size_t start = 0;
    while (out.size() < n) {
        // Fields are parted by exactly one blank: two in a row make an empty field, which is
        // refused below.
        const std::size_t blank = text.find(' ', start);
        const std::string field =
            text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        // strtod alone would also take leading white space, hexadecimal numbers, "inf" and "nan";
        // the character set keeps these out before it is called.
        if (field.empty() || field.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
        char* end = nullptr;
        const double v = std::strtod(field.c_str(), &end);
        // The set still lets through malformed texts such as "1-2" or "1e", where strtod stops
        // before the end, and "1e400", which overflows to infinity.
        if (*end != '\0' || !std::isfinite(v)) return false;
        out.push_back(v);
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return out.size() == n && (n == 0 || text.find(' ', start) == std::string::npos);
}

bool zxStoredNumbersFrom(vqCStoredReader& in, const std::string& what, const std::string& text, std::size_t n,
                         std::vector<double>& out) {
    return zxNumbersFrom(text, n, out) || in.failNumbers(what, text);
}

const char* zxVerticesFault(std::size_t count) {
    return count == 0 ? "a contour needs a point" : nullptr;
}

const char* zxRadiusFault(double radius) {
    // Written as a test for greater than 0 so that a NaN, which compares false, is refused too.
    return radius > 0.0 ? nullptr : "a radius greater than 0 is needed";
}

const char* zxDirectionFault(const vqCGeVector& v) {
    return v.length() == 0.0 ? "a direction may not be zero" : nullptr;
}

// Makes a normal fit for unitOrZ, but does not give it length 1 in spite of the parameter's name.
// A usable length passes n through unchanged. Where the length underflows to 0 or overflows, the
// components are divided by the largest one: (3e200, 0, 4e200) becomes (0.75, 0, 1), whose
// direction is the same and whose length can be computed. Only a normal with all components 0 is
// refused as zero.
const char* zxNormalFrom(const vqCGeVector& n, vqCGeVector& unit) {
    const double length = n.length();
    unit = n;
    if (length > 0.0 && std::isfinite(length)) return nullptr;
    const double largest = std::max({std::fabs(n.x()), std::fabs(n.y()), std::fabs(n.z())});
    if (largest == 0.0) return "a normal may not be zero";
    unit = vqCGeVector(n.x() / largest, n.y() / largest, n.z() / largest);
    return nullptr;
}

namespace {

// A vector of length 1 (to rounding) stays exactly as it is: dividing it by its length again moves its last
// bits, so a normal read back from its own stored text would save other bytes than it was read from.
vqCGeVector unitOrZ(const vqCGeVector& v) {
    if (std::fabs(v.length() - 1.0) <= 1e-12) return v;
    vqCGeVector n = v;
    // The z axis stands in for a vector that still has length 0 after normIt, so that an object
    // created with a zero normal has a direction to work with.
    return n.normIt().length() == 0.0 ? vqCGeVector(0, 0, 1) : n;
}

// Chords along the arc from a to b of the bulge, within tol of it, b not included.
void arcPoints(const vqCGePoint& a, const vqCGePoint& b, double bulge, double tol,
               std::vector<vqCGePoint>& out) {
    // The start goes in before the early return, so a straight segment adds exactly its start; the
    // end is left to the next segment, and no vertex is doubled.
    out.push_back(a);
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double chord = std::hypot(dx, dy);
    // Both cases would divide by zero below: the bulge in toCenter, the chord in the center.
    if (bulge == 0.0 || chord == 0.0) return;
    // The bulge is the tangent of a quarter of the arc's angle, negative for a clockwise arc. A
    // bulge of 1 gives 4 * atan(1), a half circle; with a chord of 2 the radius is 1 and toCenter
    // is 0, so the center is the chord's middle.
    const double angle = 4.0 * std::atan(bulge);
    const double radius = chord / (2.0 * std::sin(std::fabs(angle) / 2.0));
    // The center lies to the left of the chord for a counter-clockwise arc.
    const double toCenter = (chord / 2.0) * (1.0 - bulge * bulge) / (2.0 * bulge);
    const double cx = (a.x() + b.x()) / 2.0 - dy / chord * toCenter;
    const double cy = (a.y() + b.y()) / 2.0 + dx / chord * toCenter;
    // A chord over the angle s strays radius * (1 - cos(s / 2)) from the arc; solved for tol this
    // is the step. With radius 1 and tol 0.01 the step is about 0.283, so a half circle takes 12
    // chords. A tolerance of 0 or less, or one not below the radius, falls back to an eighth of a
    // turn.
    const double step = tol > 0.0 && tol < radius ? 2.0 * std::acos(1.0 - tol / radius) : kPi / 4.0;
    // A tolerance too fine for any number of chords (a step of 0) takes the most the curve is given.
    const double wanted = std::ceil(std::fabs(angle) / step);
    const int n = wanted < 4096.0 ? std::max(1, static_cast<int>(wanted)) : 4096;
    const double start = std::atan2(a.y() - cy, a.x() - cx);
    for (int k = 1; k < n; ++k) {
        // The same fraction drives angle and height, so an arc between vertices of different z
        // climbs evenly. The sign of angle makes a negative bulge run clockwise.
        const double t = static_cast<double>(k) / n;
        out.emplace_back(cx + radius * std::cos(start + t * angle), cy + radius * std::sin(start + t * angle),
                         a.z() + t * (b.z() - a.z()));
    }
}

// Reads the fields that every save here writes first, in the same order. Another version or a flag
// other than 0 or 1 is refused. On failure name may already have been overwritten, so callers pass
// locals.
bool readHead(vqCStoredReader& in, bool& accessible, std::string& name) {
    unsigned long version = 0, flag = 0;
    if (!in.count(version) || version != kStoredVersion || !in.count(flag) || flag > 1 || !in.text(name))
        return false;
    accessible = flag == 1;
    return true;
}

} // namespace

// ---- Curves ----

zxRef<zxCurveObject> zxCurveObject::contour(const std::string& name, std::vector<Vertex> vertices,
                                            bool closed) {
    // The vertices are not checked here: forTag passes none, and getGeContour refuses such a
    // contour until restore has filled it.
    zxRef<zxCurveObject> c(new zxCurveObject(eContour, name));
    c->mVertices = std::move(vertices);
    c->mbClosed = closed;
    return c;
}

zxRef<zxCurveObject> zxCurveObject::point(const std::string& name, const vqCGePoint& at) {
    zxRef<zxCurveObject> c(new zxCurveObject(ePoint, name));
    c->mPoint = at;
    return c;
}

zxRef<zxCurveObject> zxCurveObject::circle(const std::string& name, const vqCGePoint& center, double radius,
                                           const vqCGeVector& normal) {
    zxRef<zxCurveObject> c(new zxCurveObject(eCircle, name));
    c->mPoint = center;
    c->mdRadius = radius;
    c->mNormal = unitOrZ(normal);
    return c;
}

// The tags must stay the words of classTag. The objects are blanks, a circle having radius 0,
// which getGeContour refuses; an unknown tag gives an empty reference.
zxRef<zxCurveObject> zxCurveObject::forTag(const std::string& tag) {
    if (tag == "Contour") return contour("", {}, false);
    if (tag == "Point") return point("", vqCGePoint());
    if (tag == "Circle") return circle("", vqCGePoint(), 0.0, vqCGeVector());
    return zxRef<zxCurveObject>();
}

const char* zxCurveObject::classTag() const {
    // Indexed by meKind, so the order has to follow the enumeration.
    static const char* const kTags[] = {"Contour", "Point", "Circle"};
    return kTags[meKind];
}

// A point answers as vqIGePoint and not as vqIGeCurve, while a circle answers as both vqIGeCurve
// and vqIGeCircle. Each face is cast to its own base before it becomes a void pointer, because the
// bases may lie at different addresses. A face that is found carries one reference for the caller;
// null carries none.
void* zxCurveObject::queryInterface(const char* name) {
    void* face = nullptr;
    if (!name) return nullptr;
    if (is(name, "vqIUnknown") || is(name, vqIBaseObject::kName))
        face = static_cast<vqIBaseObject*>(this);
    else if (is(name, vqIGeCurve::kName) && meKind != ePoint)
        face = static_cast<vqIGeCurve*>(this);
    else if (is(name, vqIGePoint::kName) && meKind == ePoint)
        face = static_cast<vqIGePoint*>(this);
    else if (is(name, vqIGeCircle::kName) && meKind == eCircle)
        face = static_cast<vqIGeCircle*>(this);
    if (face) _addRef();
    return face;
}

// Gives the curve as straight chords in a new contour under the object's name; a point becomes a
// single point. When it fails for a curve without extent, *out is null.
bool zxCurveObject::getGeContour(double tol, vqCGeContour** out) {
    if (!out) return false;
    *out = nullptr;
    std::vector<vqCGePoint> points;
    if (meKind == ePoint) {
        points.push_back(mPoint);
    } else if (meKind == eCircle) {
        if (mdRadius <= 0.0) return false;
        const vqCGeVector w = unitOrZ(mNormal);
        // The seed must not run nearly along the normal, or little but rounding error would be
        // left of u once the normal's part is taken away. For the normal (1, 0, 0) the seed is the
        // y axis, which gives u = (0, 1, 0) and v = (0, 0, 1).
        const vqCGeVector seed = std::fabs(w.x()) < 0.9 ? vqCGeVector(1, 0, 0) : vqCGeVector(0, 1, 0);
        const double s = seed.x() * w.x() + seed.y() * w.y() + seed.z() * w.z();
        vqCGeVector u(seed.x() - s * w.x(), seed.y() - s * w.y(), seed.z() - s * w.z());
        u.normIt();
        // v is the cross product of w and u, so the points run counter-clockwise seen from the tip
        // of the normal.
        const vqCGeVector v(w.y() * u.z() - w.z() * u.y(), w.z() * u.x() - w.x() * u.z(),
                            w.x() * u.y() - w.y() * u.x());
        const double step = tol > 0.0 && tol < mdRadius ? 2.0 * std::acos(1.0 - tol / mdRadius) : kPi / 4.0;
        // A tolerance too fine for any number of chords (a step of 0, a radius past some 1e16 times the
        // tolerance) takes the most the curve is given, as an arc does; the count is bounded before it
        // becomes an int, which an infinity is not.
        const double wanted = std::ceil(2.0 * kPi / step);
        // At least 8 chords keep a coarse tolerance from flattening the circle. Radius 1 with tol
        // 0.01 gives 23; past 4096 the tolerance is no longer kept.
        const int n = wanted < 4096.0 ? std::max(8, static_cast<int>(wanted)) : 4096;
        // Stops short of the full turn, so the first point is not repeated at the end.
        for (int k = 0; k < n; ++k) {
            const double a = 2.0 * kPi * k / n, c = std::cos(a) * mdRadius, sn = std::sin(a) * mdRadius;
            points.emplace_back(mPoint.x() + c * u.x() + sn * v.x(), mPoint.y() + c * u.y() + sn * v.y(),
                                mPoint.z() + c * u.z() + sn * v.z());
        }
    } else {
        if (mVertices.empty()) return false;
        const std::size_t n = mVertices.size();
        for (std::size_t i = 0; i < n; ++i) {
            const bool last = i + 1 == n;
            // No segment leaves the last vertex of an open contour, so its bulge has no effect and
            // the point is added as it is.
            if (last && !mbClosed) {
                points.push_back(mVertices[i].mPoint);
                break;
            }
            // The index wraps for a closed contour: with three vertices the last segment runs from
            // the third to the first, using the third's bulge.
            arcPoints(mVertices[i].mPoint, mVertices[(i + 1) % n].mPoint, mVertices[i].mdBulge, tol, points);
        }
    }
    *out = new vqCGeContour(std::move(points), meKind != ePoint && isClosed());
    (*out)->setObjectName(msName);
    return true;
}

bool zxCurveObject::save(vqCStoredWriter& out) {
    out.count(kStoredVersion);
    out.count(mbAccessible ? 1 : 0);
    out.text(msName);
    if (meKind == eContour) {
        out.count(mbClosed ? 1 : 0);
        // The count goes ahead of the vertices, as restore reads that many texts, one for each
        // vertex with x, y, z and bulge.
        out.count(mVertices.size());
        for (const Vertex& v : mVertices)
            out.text(zxNumbersText({v.mPoint.x(), v.mPoint.y(), v.mPoint.z(), v.mdBulge}));
    } else if (meKind == ePoint) {
        out.text(zxNumbersText({mPoint.x(), mPoint.y(), mPoint.z()}));
    } else {
        out.text(zxNumbersText(
            {mPoint.x(), mPoint.y(), mPoint.z(), mdRadius, mNormal.x(), mNormal.y(), mNormal.z()}));
    }
    return out.ok();
}

bool zxCurveObject::restore(vqCStoredReader& in) {
    bool accessible = true;
    std::string name, text;
    std::vector<double> v;
    if (!readHead(in, accessible, name)) return false;
    if (meKind == eContour) {
        unsigned long closed = 0, n = 0;
        if (!in.count(closed) || closed > 1 || !in.count(n)) return false;
        std::vector<Vertex> vertices;
        // Room for the stored count, bounded: a damaged count ends at the first missing vertex.
        vertices.reserve(std::min<unsigned long>(n, 4096));
        for (unsigned long i = 0; i < n; ++i) {
            // Vertices are counted from 1 in the message. v is cleared and filled anew for each
            // one.
            if (!in.text(text) || !zxStoredNumbersFrom(in, "vertex " + std::to_string(i + 1), text, 4, v))
                return false;
            vertices.push_back({vqCGePoint(v[0], v[1], v[2]), v[3]});
        }
        // A stored count of 0 skips the loop and is refused here.
        if (const char* fault = zxVerticesFault(vertices.size()))
            return in.refuse(std::string("no vertex: ") + fault);
        mVertices = std::move(vertices);
        mbClosed = closed == 1;
    } else if (meKind == ePoint) {
        if (!in.text(text) || !zxStoredNumbersFrom(in, "the point", text, 3, v)) return false;
        mPoint.set(v[0], v[1], v[2]);
    } else {
        const char* const what = "the center, radius and normal";
        if (!in.text(text) || !zxStoredNumbersFrom(in, what, text, 7, v)) return false;
        vqCGeVector normal;
        const char* fault = zxRadiusFault(v[3]);
        // The normal is looked at only when the radius is good, so the message names the first
        // fault.
        if (!fault) fault = zxNormalFrom(vqCGeVector(v[4], v[5], v[6]), normal);
        if (fault) return in.refuse(std::string(what) + " " + text + ": " + fault);
        mPoint.set(v[0], v[1], v[2]);
        mdRadius = v[3];
        mNormal = unitOrZ(normal);
    }
    mbAccessible = accessible;
    msName = std::move(name);
    return true;
}

// ---- Surfaces ----

zxRef<zxSurfaceObject> zxSurfaceObject::create(const std::string& name, const vqCGePoint& loopPoint,
                                               const vqCGeVector& normal) {
    zxRef<zxSurfaceObject> s(new zxSurfaceObject(name));
    s->mLoopPoint = loopPoint;
    // Brought to length 1 here and in restore, so getNormalAtPoint can hand it out as it is.
    s->mNormal = unitOrZ(normal);
    return s;
}

void* zxSurfaceObject::queryInterface(const char* name) {
    void* face = nullptr;
    if (!name) return nullptr;
    if (is(name, "vqIUnknown") || is(name, vqIBaseObject::kName))
        face = static_cast<vqIBaseObject*>(this);
    else if (is(name, vqIGeSurface::kName))
        face = static_cast<vqIGeSurface*>(this);
    if (face) _addRef();
    return face;
}

bool zxSurfaceObject::getLoopPoint(vqCGePoint& point) {
    point = mLoopPoint;
    return true;
}

// The surface has one normal everywhere, so the point asked about plays no part.
bool zxSurfaceObject::getNormalAtPoint(const vqCGePoint&, vqCGeVector& normal) {
    normal = mNormal;
    return true;
}

bool zxSurfaceObject::save(vqCStoredWriter& out) {
    out.count(kStoredVersion);
    out.count(mbAccessible ? 1 : 0);
    out.text(msName);
    out.text(zxNumbersText(
        {mLoopPoint.x(), mLoopPoint.y(), mLoopPoint.z(), mNormal.x(), mNormal.y(), mNormal.z()}));
    return out.ok();
}

bool zxSurfaceObject::restore(vqCStoredReader& in) {
    bool accessible = true;
    std::string name, text;
    std::vector<double> v;
    const char* const what = "the loop point and normal";
    if (!readHead(in, accessible, name) || !in.text(text) || !zxStoredNumbersFrom(in, what, text, 6, v))
        return false;
    vqCGeVector normal;
    // A stored zero normal is refused here, whereas create puts the z axis in its place.
    if (const char* fault = zxNormalFrom(vqCGeVector(v[3], v[4], v[5]), normal))
        return in.refuse(std::string(what) + " " + text + ": " + fault);
    mLoopPoint.set(v[0], v[1], v[2]);
    // A stored normal of another length is accepted and shortened or stretched: "0 0 5" becomes
    // (0, 0, 1), and the next save writes that.
    mNormal = unitOrZ(normal);
    mbAccessible = accessible;
    msName = std::move(name);
    return true;
}
