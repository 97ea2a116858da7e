// A Rupp job in the document, in what only Rupp stores: its own parameters in the round trip, the
// plunge point of every stored version, and stored plunge points that are malformed. What every
// cycle's stored form does is in ../test_shared_store.cpp.
#include "ruppDef.h"
#include "vqCfgBlockProbe.h"
#include "vqStoredBlockProbe.h"
#include "zxStoredFormKit.h"

#include "vqAssert.h"
#include "vqCGePoint.h"
#include "vqCPointData.h"
#include "vqCfgBlocks.h"
#include "vqIfGenValue.h"
#include "vqStoredBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Param = zxStoredJobWriter::Param;

// A Rupp job from its factory, its set by reference.
using zxStoredRuppJob = zxCfgJob<vqCRuppDefImp, &vqZxNewRuppDef, kcRuppId>;

class RuppStore : public testing::Test, protected zxStoredFormFixture {
protected:
    // A job that differs from a new one in its own parameters and in every block.
    void edit(zxStoredRuppJob& job) {
        vqCPrPropertySet& set = job.set();
        EXPECT_TRUE(propSet(&set, "Stepfactor", 0.25));
        EXPECT_TRUE(propSet(&set, "HorizontalOffset", 0.125));
        EXPECT_TRUE(propSet(&set, "Plungepoint", vqCPointData(true, vqCGePoint(1.5, -2, 1e-7))));
        EXPECT_TRUE(propSet(&set, "BigStepOutIn", short(1)));
        EXPECT_TRUE(set.setFlags("PlaneFactor", 0x20));
        EXPECT_TRUE(propSet(&set, "TFBIncHead", short(1)));
        vqCSurfaceSet surfaces;
        surfaces.add(mObjects.object());
        EXPECT_TRUE(set.setPropValueAs("AddSurfs", surfaces));
        zxTestSetOwner* tool = mObjects.owner("tool");
        EXPECT_TRUE(propSet(tool->getPropertySet(), "Diameter", 10.0));
        EXPECT_TRUE(set.set(vqPrPropRef("Tool", &set, tool->getPropertySet())));
        EXPECT_EQ(job->addExtension("Formula", mObjects.object()), 0);
    }
};

TEST_F(RuppStore, RestoreGivesTheSavedJobAndSavingItAgainTheSameBytes) {
    zxStoredRuppJob saved(mDocument->model());
    edit(saved);
    const std::string bytes = save(saved);

    zxStoredRuppJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(save(restored), bytes);
    EXPECT_EQ(restored.value<double>("Stepfactor"), 0.25);
    EXPECT_EQ(restored.value<double>("HorizontalOffset"), 0.125);
    const vqCPointData point = restored.value<vqCPointData>("Plungepoint");
    EXPECT_TRUE(point.mbFlag);
    EXPECT_EQ(point.mPoint, vqCGePoint(1.5, -2, 1e-7));
    EXPECT_EQ(restored.value<short>("BigStepOutIn"), 1) << "kept by the job although no schema has it";
    short flags = 0;
    ASSERT_TRUE(restored.set().getFlags("PlaneFactor", flags));
    EXPECT_EQ(flags, 0x20);
    EXPECT_EQ(restored.value<double>("Tool/Diameter"), 10.0);
    EXPECT_EQ(restored->numExtensions(), 1u);
}

// A Rupp job stored in the layout of the given version; the standard block holds the plunge point.
std::string storedJob(unsigned long version, std::shared_ptr<zxObjectRegistry> registry, vqIUnknown* surface,
                      vqIUnknown* extension) {
    zxStoredJobWriter w(registry);
    w.version(version)
        .standard({{"Stepfactor", "double", "0.3"},
                   {"Plungepoint", "pointdata", "1 4 5 -6"},
                   {"*3DFMODE", "short", "1", 0},
                   {"*APPROX", "text", "0.01", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef")
        .objects("Boundaryset", 0, {});
    if (version >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {surface});
    if (version >= 4) w.general({{"TFBIncHead", "short", "1"}});
    if (version >= 3) w.extensions({{"Formula", extension}});
    return w.bytes();
}

class RuppStoreVersions : public RuppStore, public testing::WithParamInterface<unsigned long> {};

// The blocks of every stored version are every cycle's; Rupp's standard block also holds the plunge
// point, with its flag.
TEST_P(RuppStoreVersions, ReadsThePlungePointOfTheStoredVersion) {
    zxStoredRuppJob job(mDocument->model());
    ASSERT_EQ(restore(job, storedJob(GetParam(), mRegistry, mObjects.object(), mObjects.object())), 0);
    expectIdle(job);
    EXPECT_EQ(job.value<double>("Stepfactor"), 0.3);
    const vqCPointData point = job.value<vqCPointData>("Plungepoint");
    EXPECT_TRUE(point.mbFlag);
    EXPECT_EQ(point.mPoint, vqCGePoint(4, 5, -6));
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, RuppStoreVersions, testing::Values(1ul, 2ul, 3ul, 4ul),
                         [](const testing::TestParamInfo<unsigned long>& info) {
                             return "Version" + std::to_string(info.param);
                         });

// Malformed stored jobs in general are every cycle's; these are malformed in Rupp's own parameter.
TEST_F(RuppStore, MalformedStoredJobsAnswerTwoAndChangeNothing) {
    zxStoredRuppJob job(mDocument->model());
    const auto standardWith = [this](const std::vector<Param>& params) {
        zxStoredJobWriter w(mRegistry);
        return w.version(4).standard(params).bytes();
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"a plunge point that is no point",
         standardWith({{"Stepfactor", "double", "0.1"}, {"Plungepoint", "pointdata", "1 2"}})},
        {"a plunge point of another type",
         standardWith({{"Stepfactor", "double", "0.1"}, {"Plungepoint", "point", "1 2 3"}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(restore(job, c.bytes), 2) << c.what;
        expectIdle(job);
        EXPECT_EQ(job.value<double>("Stepfactor"), 0.5) << c.what;
        EXPECT_EQ(job.value<vqCString>("JobType"), vqCString("Rupp")) << c.what;
        EXPECT_FALSE(job.value<vqCPointData>("Plungepoint").mbFlag) << c.what;
    }
}

// Writes the Rupp seeds of the restore fuzz target into $ZX_RESTORE_SEEDS: run by hand
// (--gtest_also_run_disabled_tests) when the stored layout changes. Each names Rupp, which the
// target takes to restore into a Rupp job.
TEST_F(RuppStore, DISABLED_WriteRestoreFuzzSeeds) {
    const auto write = &zxWriteFirstFormatJob;
    zxStoredRuppJob job(mDocument->model());
    write("rupp-v4-new", save(job));
    EXPECT_TRUE(propSet(&job.set(), "Plungepoint", vqCPointData(true, vqCGePoint(1.5, -2, 10))));
    EXPECT_TRUE(propSet(&job.set(), "BigStepOutIn", short(1)));
    write("rupp-v4-edited", save(job));
    for (unsigned long v = 1; v <= 3; ++v) {
        zxStoredJobWriter w(nullptr);
        w.version(v)
            .standard({{"JobType", "text", "Rupp", 0x2}, {"Plungepoint", "pointdata", "1 4 5 -6"}})
            .noLink("FrameRef")
            .noLink("ToolRef");
        w.objects("Boundaryset", 0, {});
        if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
        if (v >= 3) w.extensions({});
        write("rupp-v" + std::to_string(v), w.bytes());
        zxStoredRuppJob old(mDocument->model());
        EXPECT_EQ(restore(old, w.bytes()), 0) << "version " << v;
    }
}

} // namespace
