// The targets' check of what a boundary file holds for a job's contour set: each entry's contour as the
// calculation machines it, trimmed, and offset where the entry asks for an offset.
#pragma once

#include "vqCContourData.h"
#include "vqCCurveIfUtil.h"
#include "vqCGeContour.h"
#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropertySet.h"
#include "zxCycleTraits.h"
#include "zxPropAccess.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// One section of a geometry file in the stand-in's format (vqCBndFileWrite.h).
struct zxFuzzBndSection {
    bool mbClosed = false;
    std::vector<vqCGePoint> mPoints;
};

// The sections of the geometry file; false for a file that does not open or is not in the format.
inline bool zxFuzzReadBndFile(const std::string& path, std::vector<zxFuzzBndSection>& sections) {
    sections.clear();
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line.compare(0, 8, "ZXBND 1 ") != 0) return false;
    bool open = false;
    while (std::getline(in, line)) {
        if (line.compare(0, 8, "SECTION ") == 0 && !open) {
            sections.push_back({line.substr(8) == "1", {}});
            open = true;
        } else if (line.compare(0, 2, "P ") == 0 && open) {
            std::istringstream numbers(line.substr(2));
            double x = 0.0, y = 0.0, z = 0.0;
            if (!(numbers >> x >> y >> z)) return false;
            sections.back().mPoints.emplace_back(x, y, z);
        } else if (line == "END" && open) {
            open = false;
        } else {
            return false;
        }
    }
    return !open;
}

namespace zxFuzzOffsetDetail {

struct Flat {
    double x, y;
};

inline double dot(const vqCGeVector& a, const vqCGeVector& b) {
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

// The plane normal to the axis, spanned by u and v = w x u, as the contour's offset takes it, so that
// the orientation seen here is the one the offset sees.
struct Plane {
    vqCGeVector u, v, w;

    bool of(const vqCGeVector& axis) {
        w = axis;
        if (w.normIt().length() == 0.0) return false;
        const vqCGeVector seed = std::fabs(w.x()) < 0.9 ? vqCGeVector(1, 0, 0) : vqCGeVector(0, 1, 0);
        const double s = dot(seed, w);
        u = vqCGeVector(seed.x() - s * w.x(), seed.y() - s * w.y(), seed.z() - s * w.z());
        u.normIt();
        v = vqCGeVector(w.y() * u.z() - w.z() * u.y(), w.z() * u.x() - w.x() * u.z(),
                        w.x() * u.y() - w.y() * u.x());
        return true;
    }
    Flat project(const vqCGePoint& p) const {
        const vqCGeVector q(p.x(), p.y(), p.z());
        return {dot(q, u), dot(q, v)};
    }
    double height(const vqCGePoint& p) const { return dot(vqCGeVector(p.x(), p.y(), p.z()), w); }
};

// The distance from p to the segment ab.
inline double toSegment(const Flat& p, const Flat& a, const Flat& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double n = dx * dx + dy * dy;
    const double t = n == 0.0 ? 0.0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / n, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The signed distance from p to the line through ab, positive to the right of the way from a to b.
inline double rightOfLine(const Flat& p, const Flat& a, const Flat& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return ((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

inline double signedArea(const std::vector<Flat>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Flat& a = ring[i];
        const Flat& b = ring[(i + 1) % ring.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

inline bool inside(const Flat& p, const std::vector<Flat>& ring) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Flat& a = ring[i];
        const Flat& b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

inline double cross(const Flat& o, const Flat& a, const Flat& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the ring's sides meet only where neighbours share a vertex: a ring that crosses or touches
// itself bounds no region of its own, and its offset promises nothing about where its points lie.
inline bool simpleRing(const std::vector<Flat>& ring) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = i + 1; k < n; ++k) {
            if (k == i + 1 || (i == 0 && k == n - 1)) continue;
            const Flat &a = ring[i], &b = ring[(i + 1) % n], &c = ring[k], &d = ring[(k + 1) % n];
            const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
            if (((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0))
                return false;
        }
    return true;
}

inline std::string pointText(const vqCGePoint& p) {
    std::ostringstream out;
    out.precision(17);
    out << p.x() << " " << p.y() << " " << p.z();
    return out.str();
}

// The offsets the calculation leaves out as too small to count.
constexpr double kLeastOffset = 1e-6;
// The pairs of a written point and a source segment one section's check may measure; a section past
// that has every so many of its points measured, so that a large contour costs no more than this.
constexpr std::size_t kMeasureBudget = 400000;

// What is wrong with the section written for the source contour at the offset d about the axis;
// empty when nothing.
inline std::string sectionFault(const zxFuzzBndSection& section, const vqCGeContour& source, double d,
                                const vqCGeVector& axis, double resolution) {
    if (section.mbClosed != source.isClosed())
        return std::string("it is written ") + (section.mbClosed ? "closed" : "open") + " for " +
               (source.isClosed() ? "a closed" : "an open") + " contour";
    if (std::fabs(d) <= kLeastOffset) {
        // No offset: the contour's own vertices.
        if (section.mPoints == source.points()) return std::string();
        return "it is not the contour's own vertices, which an entry without an offset writes";
    }
    Plane plane;
    if (section.mPoints.empty()) return "it holds no point";
    if (!plane.of(axis)) return std::string();
    // The contour as the offset sees it: projected, without repeated vertices.
    std::vector<Flat> line;
    for (const vqCGePoint& p : source.points()) {
        const Flat q = plane.project(p);
        if (line.empty() || line.back().x != q.x || line.back().y != q.y) line.push_back(q);
    }
    if (source.isClosed() && line.size() > 1 && line.back().x == line.front().x &&
        line.back().y == line.front().y)
        line.pop_back();
    if (line.size() < 2) return std::string();
    double scale = std::max(1.0, std::fabs(d));
    for (const Flat& q : line)
        scale = std::max({scale, std::fabs(q.x), std::fabs(q.y)});
    for (const vqCGePoint& p : section.mPoints)
        scale = std::max({scale, std::fabs(p.x()), std::fabs(p.y()), std::fabs(p.z())});
    const double rounding = 1e-9 * scale;
    const double height = plane.height(source.points().front());
    const std::size_t segments = source.isClosed() ? line.size() : line.size() - 1;
    const std::size_t stride =
        std::max<std::size_t>(1, section.mPoints.size() * segments / kMeasureBudget + 1);
    // A closed contour is offset as the region it bounds: each point lies at the distance from the
    // contour (a point of a rounded corner at it from the corner's vertex, within the chords' error, no
    // more than the tolerance or the least error the offset's most points on a circle give), outside
    // the region for a growing offset and inside it for a shrinking one. An open contour has each
    // segment moved aside by the offset, to its right for a positive one: each point lies on the line
    // of a segment so moved.
    const bool closed = source.isClosed();
    const double area = closed ? signedArea(line) : 0.0;
    // A ring too large to be seen to be simple within the budget is not measured.
    if (closed && (area == 0.0 || line.size() * line.size() > kMeasureBudget || !simpleRing(line)))
        return std::string();
    const double chords = std::max(resolution, std::fabs(d) * (1.0 - std::cos(3.14159265358979323846 / 720)));
    const bool grows = (area > 0.0) == (d > 0.0);
    for (std::size_t k = 0; k < section.mPoints.size(); k += stride) {
        const vqCGePoint& written = section.mPoints[k];
        const Flat p = plane.project(written);
        const std::string where = "its point " + std::to_string(k + 1) + " (" + pointText(written) + ")";
        if (std::fabs(plane.height(written) - height) > rounding)
            return where + " does not lie at the height of the contour's start point";
        if (closed) {
            double nearest = HUGE_VAL;
            for (std::size_t i = 0; i < segments; ++i)
                nearest = std::min(nearest, toSegment(p, line[i], line[(i + 1) % line.size()]));
            if (std::fabs(nearest - std::fabs(d)) > chords + rounding)
                return where + " lies " + std::to_string(nearest) + " from the contour";
            if (std::fabs(d) > 2.0 * (chords + rounding) && inside(p, line) == grows)
                return where + " lies " + (grows ? "inside" : "outside") + " the region the contour bounds";
        } else {
            bool moved = false;
            for (std::size_t i = 0; i < segments && !moved; ++i)
                moved = std::fabs(rightOfLine(p, line[i], line[i + 1]) - d) <= rounding;
            if (!moved) return where + " lies on no segment of the contour moved aside by the offset";
        }
    }
    return std::string();
}

} // namespace zxFuzzOffsetDetail

// The contour set whose entries the cycle's boundary file holds, offset and trimmed as the entries
// say; null for a cycle whose boundary file holds no such set.
inline const char* zxFuzzOffsetContourSet(const zxCycleTraits& cycle) {
    return std::string(cycle.pszId) == "Curv" ? "Contour" : nullptr;
}

// What is wrong with the boundary file written for the job's contour set of the name: it holds one
// section for each entry whose object gives a contour at the resolution, in the set's order, each the
// contour trimmed as its entry says and, where the entry has an offset, offset by it about the Z axis of
// the job's frame (vqCGeContour::getOffset); empty when nothing is. The check is cheap enough for every
// write: a section of many points against a contour of many segments has only some of its points
// measured.
inline std::string zxFuzzOffsetContourFault(const vqCPrPropertySet& job, const char* setName,
                                            const std::string& path, double resolution) {
    std::vector<zxFuzzBndSection> sections;
    if (!zxFuzzReadBndFile(path, sections)) return path + " is no geometry file";
    vqCContourSet contours;
    if (!propGet(&job, setName, contours)) return "the job has no set " + std::string(setName);
    vqCGeMatrix frame;
    propGet(&job, "FrameRef/Matrix", frame);
    vqCGePoint origin;
    vqCGeVector x, y, z;
    frame.getCoordSystem(origin, x, y, z);
    std::size_t section = 0;
    for (int i = 0; i < contours.count(); ++i) {
        vqCContourData entry;
        contours.get(i, entry);
        vqCGeContour* taken = nullptr;
        vqCCurveIfUtil(entry.object()).getGeContour(resolution, taken);
        const std::unique_ptr<vqCGeContour> contour(taken);
        if (!contour) continue;
        const std::string which = "the section of the entry " + std::to_string(i + 1) + " of " + setName;
        if (section >= sections.size()) return which + " is missing";
        if (!trimContour(*contour, entry)) return which + " is written where its trims leave nothing";
        double offset = 0.0;
        entry.getValue(kcContourOffset, offset);
        const std::string fault =
            zxFuzzOffsetDetail::sectionFault(sections[section++], *contour, offset, z, resolution);
        if (!fault.empty()) return which + " (offset " + std::to_string(offset) + "): " + fault;
    }
    if (section != sections.size())
        return "the file holds " + std::to_string(sections.size()) + " sections for " +
               std::to_string(section) + " contours";
    return std::string();
}
