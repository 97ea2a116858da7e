// A Zfin job made by its factory, and the host objects a Zfin job refers to as the tests stand them in:
// the direction object of the boundary projection and a milling area with its definition mode.
#pragma once

#include "vqCPrPropertySet.h"
#include "vqCPropertySetObjectImp.h"
#include "vqIVectorAssociate.h"
#include "vqPrPropSetReactor.h"
#include "zfinDef.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"

#include <cstring>

using ZfinJob = zxFactoryJob<vqCZfinDefImp, &vqZxNewZfinDef, kcZfinId>;

// A direction object on the stack: it counts its references, answers its access state and vector as
// the test sets them, and is no module object.
class zxTestDirection : public vqIVectorAssociate {
public:
    bool addRef() override {
        ++mnRefs;
        return true;
    }
    bool relRef() override {
        --mnRefs;
        return true;
    }
    void* queryInterface(const char* name) override {
        if (std::strcmp(name, kName) && std::strcmp(name, "vqIUnknown")) return nullptr;
        addRef();
        return this;
    }
    int accessState() override { return mnAccessState; }
    void getVector(double& x, double& y, double& z) override {
        x = mdX;
        y = mdY;
        z = mdZ;
    }

    int mnRefs = 0;
    int mnAccessState = 0;
    double mdX = 0, mdY = 0, mdZ = 1;
};

// A milling area on the stack: it controls its own set, which holds its definition mode "MAMode", and
// answers "vqIZxMillingArea2" (with its identity: the cycles only ask whether it is one) and
// "vqIGenericObject". A job refers to it through a link "MillAreaRef" to that set.
class zxTestMillingArea : public vqCPropertySetObjectImp, public vqPrPropSetReactor {
public:
    explicit zxTestMillingArea(short mode = 0) {
        mSet.setPropValueAs("MAMode", mode);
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
        if (!std::strcmp(name, "vqIUnknown") || !std::strcmp(name, "vqIZxMillingArea2") ||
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
    int mnRefs = 0;

private:
    vqCPrPropertySet mSet{"MillingArea"};
};
