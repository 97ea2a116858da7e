// An Iso job made by its factory, the document's surface elements the tests give it, and a milling
// area with its mode, allowance and surface groups as the tests stand it in.
#pragma once

#include "isoDef.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropertySet.h"
#include "vqCPropertySetObjectImp.h"
#include "vqIPropertySetObject.h"
#include "vqIUnknownImp.h"
#include "vqIfGenValue.h"
#include "vqPrPropSetReactor.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"
#include "zxGenValues.h"
#include "zxGeomObjects.h"
#include "zxRef.h"
#include "zxTestMillingArea.h"

#include <cstring>
#include <initializer_list>

using IsoJob = zxFactoryJob<vqCIsoDefImp, &vqZxNewIsoDef, kcIsoId>;

// A surface element of the document, accessible or not, with its loop point and normal.
inline zxRef<zxSurfaceObject> zxIsoSurface(bool accessible, vqCGePoint loop = {},
                                           vqCGeVector normal = {0, 0, 1}) {
    zxRef<zxSurfaceObject> surface = zxSurfaceObject::create("surface", loop, normal);
    surface->setAccessible(accessible);
    return surface;
}

// A surface set of the elements, in order.
inline vqCSurfaceSet zxIsoSurfacesOf(std::initializer_list<zxSurfaceObject*> elements) {
    vqCSurfaceSet set;
    for (zxSurfaceObject* e : elements)
        set.add(e->identity());
    return set;
}

// The milling area the tests stand in (zxTestMillingArea.h), under the name Iso's tests know.
using zxIsoMillingArea = zxTestMillingArea;
