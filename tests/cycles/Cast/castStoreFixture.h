// What the stored-form tests of a Cast job share: the job, and the kit every cycle's stored-form
// tests use.
#pragma once

#include "castDef.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "zxExports.h"
#include "zxPropAccess.h"
#include "zxStoredFormKit.h"

#include <gtest/gtest.h>

// A Cast job from its factory, released when it goes.
class zxStoredCastJob {
public:
    explicit zxStoredCastJob(vqIZentroxModel1* model) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewCastDef("Cast", model, &unknown));
        if (!unknown) return;
        mpFace = static_cast<vqIPersistent1*>(unknown->queryInterface("vqIPersistent1"));
        unknown->relRef();
    }
    ~zxStoredCastJob() {
        if (mpFace) mpFace->relRef();
    }
    zxStoredCastJob(const zxStoredCastJob&) = delete;
    zxStoredCastJob& operator=(const zxStoredCastJob&) = delete;

    vqCCastDefImp* operator->() const { return get(); }
    vqCCastDefImp* get() const { return static_cast<vqCCastDefImp*>(mpFace); }
    vqIPersistent1* persistent() const { return mpFace; }
    vqCPrPropertySet& set() const { return *get()->cfg.mpProp; }

    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(propGet(&set(), name, v)) << name;
        return v;
    }
    short flags(const char* name) const {
        short f = 0;
        EXPECT_TRUE(set().getFlags(name, f)) << name;
        return f;
    }

private:
    vqIPersistent1* mpFace = nullptr;
};
