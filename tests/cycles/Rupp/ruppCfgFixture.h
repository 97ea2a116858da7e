// A Rupp job with the parameter-file streams around it, shared by the parameter-file and status
// tests; the stream helpers (zxToolSet, zxValueOf, zxCfgBlockRecording, ...) are the test kit's.
#pragma once

#include "ruppDef.h"
#include "vqCPointData.h"
#include "zxCfgFileKit.h"
#include "zxCycleTestKit.h"
#include "zxJobImporter.h"

// A Rupp job from its factory, released when it goes, with its plunge point at hand, and a test with
// a metric document for it.
class zxRuppJob : public zxCfgJob<vqCRuppDefImp, &vqZxNewRuppDef, kcRuppId> {
public:
    using zxCfgJob::zxCfgJob;

    void setPlungePoint(bool valid, double x, double y, double z) const {
        ASSERT_TRUE(propSet(&set(), "Plungepoint", vqCPointData(valid, vqCGePoint(x, y, z))));
    }
    vqCPointData plungePoint() const { return value<vqCPointData>("Plungepoint"); }
};

using zxRuppCfgTest = zxCfgFixture<zxRuppJob>;
