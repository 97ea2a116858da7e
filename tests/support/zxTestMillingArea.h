// A milling area as the rules tests stand it in, on the stack.
#pragma once

#include "vqCIUnknownSet.h"
#include "vqCPrPropertySet.h"
#include "vqCPropertySetObjectImp.h"
#include "vqIfGenValue.h"
#include "vqPrPropSetReactor.h"

#include <cstring>

// A milling area on the stack: it controls its own set, which holds "MAMode", "MinMaAllowance" and the
// groups "GroupSurfs0" to "GroupSurfs4", and answers "vqIZxMillingArea2" (unless told not to) and
// "vqIGenericObject". A job refers to it through a link "MillAreaRef" to that set.
class zxTestMillingArea : public vqCPropertySetObjectImp, public vqPrPropSetReactor {
public:
    explicit zxTestMillingArea(short mode = 0, double allowance = 0.0) {
        mSet.setPropValueAs("MAMode", mode);
        mSet.setPropValueAs("MinMaAllowance", allowance);
        mSet.setController(this);
    }
    ~zxTestMillingArea() override { mSet.setController(nullptr); }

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
