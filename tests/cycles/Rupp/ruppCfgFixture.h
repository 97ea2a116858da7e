// A Rupp job with the parameter-file streams around it, shared by the parameter-file and status
// tests. The stream helpers (zxToolSet, zxValueOf, zxCfgBlockRecording, ...) are the Cast tests'.
#pragma once

#include "ruppDef.h"
#include "vqCPointData.h"
#include "zxCfgFileKit.h"
#include "zxJobImporter.h"

// A Rupp job from its factory, released when it goes.
class zxRuppJob {
public:
    explicit zxRuppJob(vqIZentroxModel1* model) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewRuppDef("Rupp", model, &unknown));
        mpFace = static_cast<vqIPofStatusCheck1*>(unknown);
    }
    ~zxRuppJob() {
        if (mpFace) mpFace->relRef();
    }
    zxRuppJob(zxRuppJob&& other) noexcept : mpFace(other.mpFace) { other.mpFace = nullptr; }
    zxRuppJob(const zxRuppJob&) = delete;
    zxRuppJob& operator=(const zxRuppJob&) = delete;

    vqCRuppDefImp* operator->() const { return get(); }
    vqCRuppDefImp* get() const { return static_cast<vqCRuppDefImp*>(mpFace); }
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
    int read(const std::vector<zxCfgRecord>& records, int mode, vqLongArg arg = 0) const {
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(records);
        return get()->cfgRead(in->unknown(), mode, arg);
    }

    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(propGet(&set(), name, v)) << name;
        return v;
    }
    void setPlungePoint(bool valid, double x, double y, double z) const {
        ASSERT_TRUE(propSet(&set(), "Plungepoint", vqCPointData(valid, vqCGePoint(x, y, z))));
    }
    vqCPointData plungePoint() const { return value<vqCPointData>("Plungepoint"); }

private:
    vqIPofStatusCheck1* mpFace = nullptr;
};

// A test with a metric document and a Rupp job in it.
class zxRuppCfgTest : public ::testing::Test {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqAssertLogClear(); }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    zxRuppJob newJob() { return zxRuppJob(mDocument->model()); }
};
