// A Rupp job in the document: its class tag, what save writes, restore of every stored version with
// the plunge point and the big-stepover switch, the loading state while restoring, and restores of
// failing, cut and malformed streams.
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

// A Rupp job from its factory, held through its vqIPersistent1 face.
class zxStoredRuppJob {
public:
    explicit zxStoredRuppJob(vqIZentroxModel1* model) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewRuppDef("Rupp", model, &unknown));
        if (!unknown) return;
        mpFace = static_cast<vqIPersistent1*>(unknown->queryInterface("vqIPersistent1"));
        unknown->relRef();
    }
    ~zxStoredRuppJob() {
        if (mpFace) mpFace->relRef();
    }
    zxStoredRuppJob(const zxStoredRuppJob&) = delete;
    zxStoredRuppJob& operator=(const zxStoredRuppJob&) = delete;

    vqCRuppDefImp* operator->() const { return static_cast<vqCRuppDefImp*>(mpFace); }
    vqIPersistent1* persistent() const { return mpFace; }
    vqCPrPropertySet& set() const { return *(*this)->cfg.mpProp; }
    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(propGet(&set(), name, v)) << name;
        return v;
    }

private:
    vqIPersistent1* mpFace = nullptr;
};

const std::vector<std::string> kSaveBlocks = {"saveVersion",  "saveStandardCfgParams", "saveFrameRef",
                                              "saveToolRef",  "saveBoundaryset",       "saveApprox",
                                              "saveSafeSrfs", "saveGeneralParams",     "saveExtensionParams"};

class RuppStore : public testing::Test {
protected:
    RuppStore() {
        vqClearStoredBlockFaults();
        vqClearStoredBlockCalls();
        vqRecordStoredBlocks(true);
    }
    ~RuppStore() override {
        vqRecordStoredBlocks(false);
        vqClearStoredBlockCalls();
        vqClearStoredBlockFaults();
        vqClearCfgBlockFaults();
    }

    std::string save(const zxStoredRuppJob& job, int* status = nullptr) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        const int answer = job.persistent()->save(out->stream());
        if (status) {
            *status = answer;
        } else {
            EXPECT_EQ(answer, 0);
        }
        return out->bytes();
    }
    int restore(const zxStoredRuppJob& job, const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        return job.persistent()->restore(in->stream());
    }
    static std::vector<std::string> calls() {
        std::vector<std::string> out = vqStoredBlockCalls();
        vqClearStoredBlockCalls();
        return out;
    }
    static void expectIdle(const zxStoredRuppJob& job) {
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job.set().exists("RestoreFromVersion"));
    }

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

    zxRef<zxDocument> mDocument = zxDocument::metric();
    std::shared_ptr<zxObjectRegistry> mRegistry = std::make_shared<zxObjectRegistry>();
    zxTestObjects mObjects;
};

TEST_F(RuppStore, ClassTagIsJobdefAndTheTypeIdAndSaveWritesVersionFour) {
    zxStoredRuppJob job(mDocument->model());
    EXPECT_STREQ(job.persistent()->persistentClassName(), "Jobdef@Rupp");
    const std::string bytes = save(job);
    EXPECT_EQ(calls(), kSaveBlocks);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    vqCDbItem item;
    ASSERT_EQ(in->readItem(item), 0);
    EXPECT_EQ(item.mnKind, vqCDbItem::eCount);
    EXPECT_STREQ(item.msText, "4");
}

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

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> blocks; // the restore blocks read after the boundary set
    bool bSurfaces, bExtension, bGeneral;
};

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

class RuppStoreVersions : public RuppStore, public testing::WithParamInterface<VersionCase> {};

TEST_P(RuppStoreVersions, ReadsTheBlocksOfTheStoredVersionAndConvertsAfterwards) {
    const VersionCase& c = GetParam();
    zxStoredRuppJob job(mDocument->model());
    vqIUnknown* surface = mObjects.object();
    const std::string bytes = storedJob(c.nStored, mRegistry, surface, mObjects.object());
    vqClearCfgBlockCalls();
    vqRecordCfgBlocks(true);
    ASSERT_EQ(restore(job, bytes), 0);
    vqRecordCfgBlocks(false);

    std::vector<std::string> expected = {"restoreVersion", "restoreStandardCfgParams", "restoreFrameRef",
                                         "restoreToolRef", "restoreBoundaryset"};
    expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
    expected.push_back("convertV8ApproxToMArea");
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(vqCfgBlockCalls(), std::vector<std::string>{"convertV6TcsToFrame"}) << "both conversions run";
    vqClearCfgBlockCalls();
    expectIdle(job);

    EXPECT_EQ(job.value<double>("Stepfactor"), 0.3);
    const vqCPointData point = job.value<vqCPointData>("Plungepoint");
    EXPECT_TRUE(point.mbFlag);
    EXPECT_EQ(point.mPoint, vqCGePoint(4, 5, -6));
    const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*job.set().find("AddSurfs")->value());
    EXPECT_EQ(surfaces->count(), c.bSurfaces ? 1 : 0);
    EXPECT_EQ(job->numExtensions(), c.bExtension ? 1u : 0u);
    EXPECT_EQ(job.value<short>("TFBIncHead"), c.bGeneral ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, RuppStoreVersions,
    testing::Values(
        VersionCase{1, {}, false, false, false},
        VersionCase{2, {"restoreApprox", "restoreSafeSrfs"}, true, false, false},
        VersionCase{3, {"restoreApprox", "restoreSafeSrfs", "restoreExtensionParams"}, true, true, false},
        VersionCase{4,
                    {"restoreApprox", "restoreSafeSrfs", "restoreGeneralParams", "restoreExtensionParams"},
                    true,
                    true,
                    true}),
    [](const testing::TestParamInfo<VersionCase>& info) {
        return "Version" + std::to_string(info.param.nStored);
    });

// Versions 0 and above 4 are refused with the blocks that follow them unread and no conversion run.
TEST_F(RuppStore, AVersionTheJobDoesNotKnowAnswersTwoAndReadsNothing) {
    zxStoredRuppJob job(mDocument->model());
    for (unsigned long version : {0ul, 5ul}) {
        const std::string bytes = storedJob(version, mRegistry, mObjects.object(), mObjects.object());
        vqClearCfgBlockCalls();
        vqRecordCfgBlocks(true);
        EXPECT_EQ(restore(job, bytes), 2) << "version " << version;
        vqRecordCfgBlocks(false);
        EXPECT_EQ(calls(), std::vector<std::string>{"restoreVersion"}) << "version " << version;
        EXPECT_TRUE(vqCfgBlockCalls().empty()) << "version " << version;
        vqClearCfgBlockCalls();
        expectIdle(job);
        EXPECT_EQ(job.value<double>("Stepfactor"), 0.5) << "version " << version;
        EXPECT_FALSE(job.value<vqCPointData>("Plungepoint").mbFlag) << "version " << version;
    }
}

struct FailingBlock {
    const char* pszBlock;
    bool bCfgHook;
    bool bStandardStays;
};

class RuppStoreFailures : public RuppStore, public testing::WithParamInterface<FailingBlock> {};

TEST_P(RuppStoreFailures, RestoreAnswersTwoIdleAndKeepsWhatTheEarlierBlocksRead) {
    const FailingBlock& c = GetParam();
    zxStoredRuppJob saved(mDocument->model());
    edit(saved);
    const std::string bytes = save(saved);
    calls();

    zxStoredRuppJob job(mDocument->model());
    if (c.bCfgHook)
        vqFailCfgBlock(c.pszBlock);
    else
        vqFailStoredBlock(c.pszBlock);
    EXPECT_EQ(restore(job, bytes), 2);
    expectIdle(job);
    EXPECT_EQ(job.value<double>("Stepfactor"), c.bStandardStays ? 0.25 : 0.5);
}

INSTANTIATE_TEST_SUITE_P(SomeBlocks, RuppStoreFailures,
                         testing::Values(FailingBlock{"restoreVersion", false, false},
                                         FailingBlock{"restoreStandardCfgParams", false, false},
                                         FailingBlock{"restoreBoundaryset", false, true},
                                         FailingBlock{"restoreApprox", false, true},
                                         FailingBlock{"restoreGeneralParams", false, true},
                                         FailingBlock{"restoreExtensionParams", false, true},
                                         FailingBlock{"convertV6TcsToFrame", true, true}),
                         [](const testing::TestParamInfo<FailingBlock>& info) {
                             return std::string(info.param.pszBlock);
                         });

TEST_F(RuppStore, NullStreamsAnswerTwoAndSaveReportsPos) {
    zxStoredRuppJob job(mDocument->model());
    vqAssertLogClear();
    EXPECT_EQ(job.persistent()->save(nullptr), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npOS\n\nFile: ruppDef\nLine: ", 0), 0u)
        << vqAssertLog()[0];
    vqAssertLogClear();
    EXPECT_EQ(job.persistent()->restore(nullptr), 2);
    expectIdle(job);
}

TEST_F(RuppStore, AStoredJobCutAtAnyByteAnswersTwoAndKeepsThePlungePoint) {
    zxStoredRuppJob saved(mDocument->model());
    edit(saved);
    const std::string whole = save(saved);
    vqFailStoredBlock("saveFrameRef");
    int status = 0;
    const std::size_t standardEnd = save(saved, &status).size();
    vqClearStoredBlockFaults();

    zxStoredRuppJob job(mDocument->model());
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        ASSERT_EQ(restore(job, whole.substr(0, cut)), 2) << "cut at " << cut;
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job.set().exists("RestoreFromVersion"));
        if (cut < standardEnd) {
            EXPECT_FALSE(job.value<vqCPointData>("Plungepoint").mbFlag) << "cut at " << cut;
        }
    }
    EXPECT_EQ(restore(job, whole), 0);
}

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
        {"garbage", std::string("ZXDB\x01\0\0\0\x07garbage", 16)},
        {"version 0", zxStoredJobWriter(mRegistry).version(0).bytes()},
        {"another cycle's job",
         standardWith({{"Stepfactor", "double", "0.1"}, {"JobType", "text", "Cast", 2}})},
        {"a plunge point that is no point",
         standardWith({{"Stepfactor", "double", "0.1"}, {"Plungepoint", "pointdata", "1 2"}})},
        {"a plunge point of another type",
         standardWith({{"Stepfactor", "double", "0.1"}, {"Plungepoint", "point", "1 2 3"}})},
        {"a value the job's restriction refuses", standardWith({{"Stepfactor", "double", "2"}})},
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
    const char* dir = std::getenv("ZX_RESTORE_SEEDS");
    ASSERT_NE(dir, nullptr);
    auto write = [dir](const std::string& name, const std::string& bytes) {
        std::ofstream(std::string(dir) + "/" + name, std::ios::binary) << bytes;
    };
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
