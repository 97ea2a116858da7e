// A Cast job with the parameter-file streams around it, shared by the parameter-file and status tests.
#pragma once

#include "castDef.h"
#include "vqAssert.h"
#include "vqCGePoint.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"
#include "zxCfgFileKit.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A Cast job from its factory, released when it goes.
class zxCastJob {
public:
    explicit zxCastJob(vqIZentroxModel1* model) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewCastDef("Cast", model, &unknown));
        mpFace = static_cast<vqIPofStatusCheck1*>(unknown);
    }
    ~zxCastJob() {
        if (mpFace) mpFace->relRef();
    }
    zxCastJob(zxCastJob&& other) noexcept : mpFace(other.mpFace) { other.mpFace = nullptr; }
    zxCastJob(const zxCastJob&) = delete;
    zxCastJob& operator=(const zxCastJob&) = delete;

    vqCCastDefImp* operator->() const { return get(); }
    vqCCastDefImp* get() const { return static_cast<vqCCastDefImp*>(mpFace); }
    vqCPrPropertySet& set() const { return *get()->cfg.mpProp; }

    // The file written in the mode; the answer goes to *status.
    std::vector<zxCfgRecord> write(int mode, int* status = nullptr) const {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        const int answer = get()->cfgWrite(out->unknown(), mode, 0);
        if (status) *status = answer;
        return out->records();
    }
    std::string writeText(int mode) const {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        EXPECT_EQ(get()->cfgWrite(out->unknown(), mode, 0), 0);
        return out->text();
    }
    int read(const std::vector<zxCfgRecord>& records, int mode) const {
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(records);
        return get()->cfgRead(in->unknown(), mode, 0);
    }

    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(propGet(&set(), name, v)) << name;
        return v;
    }

private:
    vqIPofStatusCheck1* mpFace = nullptr;
};

// A test with a metric document and a Cast job in it.
class zxCastCfgTest : public ::testing::Test {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqAssertLogClear(); }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    zxCastJob newJob() { return zxCastJob(mDocument->model()); }
};
