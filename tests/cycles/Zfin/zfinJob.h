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
#include "zxTestMillingArea.h"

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

// The milling area the tests stand in is the test kit's (zxTestMillingArea.h).
