// A Plun job made by its factory, and the document's curve objects the tests give it as profiles and
// plunge points.
#pragma once

#include "plunCtrl.h"
#include "vqCGePoint.h"
#include "vqCIUnknownSet.h"
#include "vqIfGenValue.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"
#include "zxGeomObjects.h"
#include "zxRef.h"

#include <initializer_list>
#include <vector>

using PlunJob = zxFactoryJob<vqCPlunDefImp, &vqZxNewPlunDef, kcPlunId>;

// An open contour through the points.
inline zxRef<zxCurveObject> zxPlunContour(std::initializer_list<vqCGePoint> points, bool accessible = true) {
    std::vector<zxCurveObject::Vertex> vertices;
    for (const vqCGePoint& p : points)
        vertices.push_back({p, 0.0});
    zxRef<zxCurveObject> contour = zxCurveObject::contour("profile", vertices, false);
    contour->setAccessible(accessible);
    return contour;
}

inline zxRef<zxCurveObject> zxPlunPoint(const vqCGePoint& at, bool accessible = true) {
    zxRef<zxCurveObject> point = zxCurveObject::point("point", at);
    point->setAccessible(accessible);
    return point;
}

inline zxRef<zxCurveObject> zxPlunCircle(const vqCGePoint& center, double radius = 2.0) {
    return zxCurveObject::circle("circle", center, radius, vqCGeVector(0, 0, 1));
}

// A contour set of the objects, in order.
inline vqCContourSet zxPlunSetOf(std::initializer_list<zxCurveObject*> objects) {
    vqCContourSet set;
    for (zxCurveObject* o : objects)
        set.add(o->identity());
    return set;
}
