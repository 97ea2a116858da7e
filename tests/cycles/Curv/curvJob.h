// A Curv job made by its factory, and the document's contours the tests give it: open or closed
// polylines, with the entry data (offset, trimming) a contour set carries for each.
#pragma once

#include "curvDef.h"
#include "vqCContourData.h"
#include "vqCGePoint.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIfGenValue.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"
#include "zxGenValues.h"
#include "zxGeomObjects.h"
#include "zxRef.h"

#include <initializer_list>
#include <vector>

using CurvJob = zxFactoryJob<vqCCurvDefImp, &vqZxNewCurvDef, kcCurvId>;

// A contour through the points, straight segments only.
inline zxRef<zxCurveObject> zxCurvContour(std::initializer_list<vqCGePoint> points, bool closed = false) {
    std::vector<zxCurveObject::Vertex> vertices;
    for (const vqCGePoint& p : points)
        vertices.push_back({p, 0.0});
    return zxCurveObject::contour("contour", vertices, closed);
}

// An open contour from (0, 0, zMin) to (10, 0, zMax).
inline zxRef<zxCurveObject> zxCurvRamp(double zMin, double zMax) {
    return zxCurvContour({{0, 0, zMin}, {10, 0, zMax}});
}

// One entry of a contour set: the object and its named values.
struct zxCurvEntry {
    vqIUnknown* pObject;
    double dOffset = 0.0;
    double dTrimStart = 0.0;
    double dTrimEnd = 0.0;
};

inline vqCContourSet zxCurvContoursOf(std::initializer_list<zxCurvEntry> entries) {
    vqCContourSet set;
    for (const zxCurvEntry& e : entries) {
        vqCContourData data;
        if (e.dOffset != 0.0) data.setValue("Offset", e.dOffset);
        if (e.dTrimStart != 0.0) data.setValue("TrimStart", e.dTrimStart);
        if (e.dTrimEnd != 0.0) data.setValue("TrimEnd", e.dTrimEnd);
        set.add(e.pObject, data);
    }
    return set;
}

// The objects with no entry data.
inline vqCContourSet zxCurvContourObjects(std::initializer_list<zxCurveObject*> objects) {
    vqCContourSet set;
    for (zxCurveObject* o : objects)
        set.add(o->identity());
    return set;
}
