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

// A milling area on the stack: it controls its own set, which holds "MAMode", "MinMaAllowance" and the
// groups "GroupSurfs0" to "GroupSurfs4", and answers "vqIZxMillingArea2" (unless told not to) and
// "vqIGenericObject". A job refers to it through a link "MillAreaRef" to that set.
class zxIsoMillingArea : public vqCPropertySetObjectImp, public vqPrPropSetReactor {
public:
    explicit zxIsoMillingArea(short mode = 0, double allowance = 0.0) {
        mSet.setPropValueAs("MAMode", mode);
        mSet.setPropValueAs("MinMaAllowance", allowance);
        mSet.setController(this);
    }
    ~zxIsoMillingArea() override { mSet.setController(nullptr); }

    bool addRef() override {
        ++mnRefs;
        return true;
    }
    bool relRef() override {
        --mnRefs;
        return true;
    }
    void* queryInterface(const char* name) override {
        void* face = nullptr;
        if (!std::strcmp(name, "vqIUnknown") || (mbIsArea && !std::strcmp(name, "vqIZxMillingArea2")) ||
            !std::strcmp(name, "vqIGenericObject"))
            face = static_cast<vqIGenericObject*>(this);
        if (face) addRef();
        return face;
    }
    bool queryInterface(const char* name, void** out) override {
        *out = queryInterface(name);
        return *out != nullptr;
    }
    vqCPrPropertySet* getPropertySet() override { return &mSet; }

    vqCPrPropertySet& set() { return mSet; }
    void setGroup(int group, const vqCSurfaceSet& surfaces) {
        const char name[] = {'G', 'r', 'o', 'u', 'p', 'S', 'u', 'r', 'f', 's', static_cast<char>('0' + group),
                             0};
        mSet.setPropValueAs(name, surfaces);
    }
    int mnRefs = 0;
    bool mbIsArea = true;

private:
    vqCPrPropertySet mSet{"MillingArea"};
};
