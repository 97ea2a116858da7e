// A Rupp job made by its factory, for the Rupp tests: held by the factory's reference until the end
// of the scope.
#pragma once

#include "ruppDef.h"
#include "zxExports.h"

#include <gtest/gtest.h>

class RuppJob {
public:
    explicit RuppJob(vqIZentroxModel1* model) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewRuppDef("Rupp", model, &unknown));
        mpFace = static_cast<vqIPofStatusCheck1*>(unknown);
    }
    ~RuppJob() {
        if (mpFace) mpFace->relRef();
    }
    RuppJob(const RuppJob&) = delete;
    RuppJob& operator=(const RuppJob&) = delete;

    vqCRuppDefImp* operator->() const { return get(); }
    vqCRuppDefImp* get() const { return static_cast<vqCRuppDefImp*>(mpFace); }
    vqCPrPropertySet* set() const { return get()->cfg.mpProp; }

private:
    vqIPofStatusCheck1* mpFace = nullptr;
};
