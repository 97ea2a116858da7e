// A Scal job made by its factory, and the document's profiles and sync lines the tests give it:
// open or closed polylines, single points and straight lines.
#pragma once

#include "scalDef.h"
#include "vqCGePoint.h"
#include "vqCIUnknownSet.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"
#include "zxGeomObjects.h"
#include "zxRef.h"

#include <initializer_list>
#include <vector>

using ScalJob = zxFactoryJob<vqCScalDefImp, &vqZxNewScalDef, kcScalId>;

// A polyline through the points, straight segments only.
inline zxRef<zxCurveObject> zxScalPolyline(std::initializer_list<vqCGePoint> points, bool closed = false) {
    std::vector<zxCurveObject::Vertex> vertices;
    for (const vqCGePoint& p : points)
        vertices.push_back({p, 0.0});
    return zxCurveObject::contour("profile", vertices, closed);
}

// A closed square of the side in the plane z = 0, its corner at (x, y), counter-clockwise.
inline zxRef<zxCurveObject> zxScalSquare(double x, double y, double side) {
    return zxScalPolyline({{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}}, true);
}

// A sync line from a to b.
inline zxRef<zxCurveObject> zxScalLine(const vqCGePoint& a, const vqCGePoint& b) {
    return zxScalPolyline({a, b});
}

// The objects' identities as a contour set, in order.
inline vqCContourSet zxScalSet(std::initializer_list<zxCurveObject*> objects) {
    vqCContourSet set;
    for (zxCurveObject* o : objects)
        set.add(o->identity());
    return set;
}
