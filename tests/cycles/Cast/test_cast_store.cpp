// A Cast job in the document: its class tag, what save writes, restore of every stored version, the
// loading state while restoring, and restores of failing, cut and malformed streams.
#include "castStoreFixture.h"
#include "vqCfgBlockProbe.h"
#include "vqStoredBlockProbe.h"

#include "vqAssert.h"
#include "vqCGePoint.h"
#include "vqCValRestrict.h"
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

const std::vector<std::string> kSaveBlocks = {"saveVersion",  "saveStandardCfgParams", "saveFrameRef",
                                              "saveToolRef",  "saveBoundaryset",       "saveApprox",
                                              "saveSafeSrfs", "saveGeneralParams",     "saveExtensionParams"};

// The stored-block hooks recording for the length of a test, every fault cleared at its end.
class StoreTest : public testing::Test {
protected:
    StoreTest() {
        vqClearStoredBlockFaults();
        vqClearStoredBlockCalls();
        vqRecordStoredBlocks(true);
    }
    ~StoreTest() override {
        vqRecordStoredBlocks(false);
        vqClearStoredBlockCalls();
        vqClearStoredBlockFaults();
        vqClearCfgBlockFaults();
        vqWatchStoredBlocks(nullptr, nullptr);
    }

    std::string save(const zxStoredCastJob& job, int* status = nullptr) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        const int answer = job.persistent()->save(out->stream());
        if (status) {
            *status = answer;
        } else {
            EXPECT_EQ(answer, 0);
        }
        return out->bytes();
    }
    int restore(const zxStoredCastJob& job, const std::string& bytes) {
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
        return job.persistent()->restore(in->stream());
    }
    // The restore blocks recorded since the last clear.
    static std::vector<std::string> calls() {
        std::vector<std::string> out = vqStoredBlockCalls();
        vqClearStoredBlockCalls();
        return out;
    }
    static void expectIdle(const zxStoredCastJob& job) {
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job.set().exists("RestoreFromVersion"));
    }

    // A job that differs from a new one in every block.
    void edit(zxStoredCastJob& job) {
        vqCPrPropertySet& set = job.set();
        EXPECT_TRUE(propSet(&set, "Stepfactor", 0.25));
        EXPECT_TRUE(propSet(&set, "Name", vqCString("pocket roughing")));
        EXPECT_TRUE(propSet(&set, "*AUFMASS", 0.4));
        EXPECT_TRUE(propSet(&set, "Custom", 17L));
        EXPECT_TRUE(set.setFlags("*COMMENT", 0x24));
        EXPECT_TRUE(set.setRestrictions("Coolant", vqCValConcrete<short>({short(0), short(1)})));
        EXPECT_TRUE(propSet(&set, "TFBIncHead", short(1)));
        EXPECT_TRUE(propSet(&set, "TFBPoint", vqCGePoint(1.5, -2, 1e-7)));
        vqCContourSet boundary;
        boundary.add(mObjects.object());
        boundary.add(mObjects.object());
        EXPECT_TRUE(set.setPropValueAs("Boundary", boundary));
        vqCSurfaceSet surfaces;
        surfaces.add(mObjects.object());
        EXPECT_TRUE(set.setPropValueAs("AddSurfs", surfaces));
        zxTestSetOwner* tool = mObjects.owner("tool");
        EXPECT_TRUE(propSet(tool->getPropertySet(), "Diameter", 10.0));
        link(job, "Tool", tool);
        link(job, "FrameRef", mObjects.owner("frame"));
        link(job, "MillAreaRef", mObjects.owner("milling area"));
        EXPECT_EQ(job->addExtension("Formula", mObjects.object()), 0);
        job->setUnknownParams({{"*LEGACY_KEY", "3"}});
    }
    static void link(zxStoredCastJob& job, const char* name, zxTestSetOwner* owner) {
        EXPECT_TRUE(job.set().set(vqPrPropRef(name, &job.set(), owner->getPropertySet())));
    }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    std::shared_ptr<zxObjectRegistry> mRegistry = std::make_shared<zxObjectRegistry>();
    zxTestObjects mObjects;
};

// ---- The class tag and what save writes ----

TEST_F(StoreTest, ClassTagIsJobdefAndTheTypeId) {
    zxStoredCastJob job(mDocument->model());
    EXPECT_STREQ(job.persistent()->persistentClassName(), "Jobdef@Cast");
}

TEST_F(StoreTest, SaveWritesVersionFourThenTheBlocksInOrderWithTheModelApproximation) {
    zxStoredCastJob job(mDocument->model());
    const std::string bytes = save(job);
    EXPECT_EQ(calls(), kSaveBlocks);

    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    vqCDbItem item;
    ASSERT_EQ(in->readItem(item), 0);
    EXPECT_EQ(item.mnKind, vqCDbItem::eCount);
    EXPECT_STREQ(item.msText, "4");
    std::vector<std::string> texts;
    while (in->readItem(item) == 0)
        if (item.mnKind == vqCDbItem::eString) texts.push_back(item.msText.str());
    // The block tags in order; "MODEL" opens the approximation block.
    std::vector<std::string> tags;
    for (const char* tag : {"StdCfgParams", "FrameRef", "ToolRef", "Boundaryset", "MODEL", "SafeSrfs",
                            "GeneralParams", "ExtensionParams"})
        if (std::find(texts.begin(), texts.end(), tag) != texts.end()) tags.push_back(tag);
    EXPECT_EQ(tags.size(), 8u);
    auto at = [&texts](const char* tag) {
        return std::find(texts.begin(), texts.end(), tag) - texts.begin();
    };
    EXPECT_LT(at("Boundaryset"), at("MODEL"));
    EXPECT_LT(at("MODEL"), at("SafeSrfs"));
    EXPECT_LT(at("GeneralParams"), at("ExtensionParams"));
}

// ---- Round trip ----

TEST_F(StoreTest, RestoreGivesTheSavedJobAndSavingItAgainTheSameBytes) {
    zxStoredCastJob saved(mDocument->model());
    edit(saved);
    const std::string bytes = save(saved);

    zxStoredCastJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(save(restored), bytes);

    EXPECT_EQ(restored.value<double>("Stepfactor"), 0.25);
    EXPECT_EQ(restored.value<vqCString>("Name"), vqCString("pocket roughing"));
    EXPECT_EQ(restored.value<int>("Custom"), 17);
    EXPECT_EQ(restored.flags("*COMMENT"), 0x24);
    const vqCValResBase* coolant = nullptr;
    ASSERT_TRUE(restored.set().getRestrictions("Coolant", coolant));
    EXPECT_TRUE(coolant->isValid(vqCGenValue<short>(1)));
    EXPECT_FALSE(coolant->isValid(vqCGenValue<short>(3)));
    EXPECT_EQ(restored.value<short>("TFBIncHead"), 1);
    const vqPrProperty* point = restored.set().find("TFBPoint");
    ASSERT_TRUE(point && point->value());
    EXPECT_EQ(*exactGenValue<vqCGePoint>(*point->value()), vqCGePoint(1.5, -2, 1e-7));
    const vqCContourSet* boundary = exactGenValue<vqCContourSet>(*restored.set().find("Boundary")->value());
    const vqCContourSet* original = exactGenValue<vqCContourSet>(*saved.set().find("Boundary")->value());
    ASSERT_EQ(boundary->count(), 2);
    EXPECT_EQ(boundary->object(1), original->object(1));
    EXPECT_EQ(restored.value<double>("Tool/Diameter"), 10.0);
    vqCPrPropertySet* frame = nullptr;
    ASSERT_TRUE(propGet(&restored.set(), "FrameRef", frame));
    EXPECT_STREQ(frame->getName(), "frame");
    vqCPrPropertySet* area = nullptr;
    ASSERT_TRUE(propGet(&restored.set(), "MillAreaRef", area));
    EXPECT_STREQ(area->getName(), "milling area");
    EXPECT_EQ(restored->numExtensions(), 1u);
    ASSERT_EQ(restored->unknownParams().size(), 1u);
    EXPECT_EQ(restored->unknownParams()[0].first, "*LEGACY_KEY");
}

TEST_F(StoreTest, RestoreKeepsTheJobsOwnSetAndLeavesNoTemporaries) {
    zxStoredCastJob saved(mDocument->model());
    const std::string bytes = save(saved);
    zxStoredCastJob restored(mDocument->model());
    const vqCPrPropertySet* before = &restored.set();
    const unsigned count = restored.set().count();
    ASSERT_EQ(restore(restored, bytes), 0);
    EXPECT_EQ(&restored.set(), before);
    EXPECT_EQ(restored.set().count(), count);
    expectIdle(restored);
}

// ---- Older versions ----

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> blocks; // the restore blocks read
    bool bSurfaces, bExtension, bGeneral;
};

class StoreVersions : public StoreTest, public testing::WithParamInterface<VersionCase> {};

// A job stored in the layout of the given version: blocks 2 to 5 always, then the approximation and
// the safety surfaces from version 2, the general parameters from 4 and the extension parameters
// from 3. The standard block still holds the old approximation setting.
std::string storedJob(unsigned long version, std::shared_ptr<zxObjectRegistry> registry, vqIUnknown* surface,
                      vqIUnknown* extension) {
    zxStoredJobWriter w(registry);
    w.version(version)
        .standard({{"Name", "text", "old job"},
                   {"Stepfactor", "double", "0.3"},
                   {"*AUFMASS", "double", "0.5"},
                   {"*3DFMODE", "short", "1", 0},
                   {"*APPROX", "text", "0.01", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef")
        .objects("Boundaryset", 0, {});
    const unsigned long layout = version > 4 ? 4 : version;
    if (layout >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {surface});
    if (layout >= 4) w.general({{"TFBIncHead", "short", "1"}});
    if (layout >= 3) w.extensions({{"Formula", extension}});
    return w.bytes();
}

TEST_P(StoreVersions, ReadsTheBlocksOfTheStoredVersionAndConvertsAfterwards) {
    const VersionCase& c = GetParam();
    zxStoredCastJob job(mDocument->model());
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

    EXPECT_EQ(job.value<vqCString>("Name"), vqCString("old job"));
    EXPECT_EQ(job.value<double>("Stepfactor"), 0.3);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.5);
    // The model approximation's setting already carries the control's own names and stays.
    EXPECT_EQ(job.value<short>("*3DFMODE"), 1);
    EXPECT_EQ(job.value<vqCString>("*APPROX"), vqCString("0.01"));
    const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*job.set().find("AddSurfs")->value());
    EXPECT_EQ(surfaces->count(), c.bSurfaces ? 1 : 0);
    if (c.bSurfaces) {
        EXPECT_EQ(surfaces->object(0), surface);
    }
    EXPECT_EQ(job->numExtensions(), c.bExtension ? 1u : 0u);
    // A job stored before the general block keeps a new job's general set-up.
    EXPECT_EQ(job.value<short>("TFBIncHead"), c.bGeneral ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, StoreVersions,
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

// No version is 0, and a version above 4 may hold blocks that this job cannot read: both are refused
// with the blocks that follow them unread and no conversion run.
TEST_F(StoreTest, AVersionTheJobDoesNotKnowAnswersTwoAndReadsNothing) {
    zxStoredCastJob job(mDocument->model());
    const vqCString name = job.value<vqCString>("Name");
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
        EXPECT_EQ(job.value<vqCString>("Name"), name) << "version " << version;
        EXPECT_EQ(job.value<double>("Stepfactor"), 0.5) << "version " << version;
    }
}

// ---- While restoring ----

struct Seen {
    std::string block;
    int loadingMode;
    bool hasVersion;
    unsigned long version;
};

struct Watch {
    const zxStoredCastJob* job;
    std::vector<Seen> seen;
    static void onBlock(const char* block, vqCPrPropertySet* set, void* self) {
        Watch& w = *static_cast<Watch*>(self);
        unsigned long version = 0;
        const bool has = propGet(set, "RestoreFromVersion", version);
        w.seen.push_back({block, (*w.job)->mnLoadingMode, has, version});
    }
};

TEST_F(StoreTest, BlocksSeeTheLoadingModeAndTheStoredVersionWhileRestoreRuns) {
    zxStoredCastJob job(mDocument->model());
    const std::string bytes = storedJob(3, mRegistry, mObjects.object(), mObjects.object());
    Watch watch{&job, {}};
    vqWatchStoredBlocks(&Watch::onBlock, &watch);
    ASSERT_EQ(restore(job, bytes), 0);
    vqWatchStoredBlocks(nullptr, nullptr);

    ASSERT_GE(watch.seen.size(), 2u);
    EXPECT_EQ(watch.seen[0].block, "restoreVersion");
    EXPECT_FALSE(watch.seen[0].hasVersion) << "the version is put into the set once it is read";
    for (const Seen& s : watch.seen) {
        EXPECT_EQ(s.loadingMode, 6) << s.block;
        if (s.block == "restoreVersion") continue;
        EXPECT_TRUE(s.hasVersion) << s.block;
        EXPECT_EQ(s.version, 3u) << s.block;
    }
    EXPECT_EQ(watch.seen.back().block, "convertV8ApproxToMArea");
    expectIdle(job);
}

// ---- Failures ----

struct FailingBlock {
    const char* pszBlock;
    bool bCfgHook;       // made to fail through the parameter-file blocks' hook
    bool bStandardStays; // the standard parameters were read before it
};

class StoreFailures : public StoreTest, public testing::WithParamInterface<FailingBlock> {};

TEST_P(StoreFailures, RestoreAnswersTwoIdleAndKeepsWhatTheEarlierBlocksRead) {
    const FailingBlock& c = GetParam();
    zxStoredCastJob saved(mDocument->model());
    edit(saved);
    const std::string bytes = save(saved);
    calls();

    zxStoredCastJob job(mDocument->model());
    if (c.bCfgHook)
        vqFailCfgBlock(c.pszBlock);
    else
        vqFailStoredBlock(c.pszBlock);
    EXPECT_EQ(restore(job, bytes), 2);
    expectIdle(job);
    EXPECT_EQ(job.value<double>("Stepfactor"), c.bStandardStays ? 0.25 : 0.5);
    const std::vector<std::string> seen = calls();
    if (!c.bCfgHook) {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.pszBlock) << "no block after the failing one is read";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBlock, StoreFailures,
    testing::Values(
        FailingBlock{"restoreVersion", false, false}, FailingBlock{"restoreStandardCfgParams", false, false},
        FailingBlock{"restoreFrameRef", false, true}, FailingBlock{"restoreToolRef", false, true},
        FailingBlock{"restoreBoundaryset", false, true}, FailingBlock{"restoreApprox", false, true},
        FailingBlock{"restoreSafeSrfs", false, true}, FailingBlock{"restoreGeneralParams", false, true},
        FailingBlock{"restoreExtensionParams", false, true}, FailingBlock{"convertV6TcsToFrame", true, true}),
    [](const testing::TestParamInfo<FailingBlock>& info) { return std::string(info.param.pszBlock); });

TEST_F(StoreTest, AFailingSaveBlockAnswersTwoWithTheEarlierBlocksInTheStream) {
    zxStoredCastJob job(mDocument->model());
    edit(job);
    const std::string whole = save(job);
    for (const std::string& block : kSaveBlocks) {
        vqClearStoredBlockFaults();
        vqFailStoredBlock(block.c_str());
        int status = 0;
        const std::string part = save(job, &status);
        EXPECT_EQ(status, 2) << block;
        EXPECT_EQ(whole.compare(0, part.size(), part), 0) << block;
        EXPECT_LT(part.size(), whole.size()) << block;
    }
}

TEST_F(StoreTest, AStreamThatStopsTakingWritesFailsTheSaveAtEveryPoint) {
    zxStoredCastJob job(mDocument->model());
    edit(job);
    const std::string whole = save(job);
    for (std::size_t writes = 0;; ++writes) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
        out->failAfter(writes);
        const int status = job.persistent()->save(out->stream());
        if (out->bytes() == whole) {
            EXPECT_EQ(status, 0);
            break;
        }
        ASSERT_EQ(status, 2) << "after " << writes << " writes";
    }
}

TEST_F(StoreTest, NullStreamsAnswerTwoAndSaveReportsPos) {
    zxStoredCastJob job(mDocument->model());
    vqAssertLogClear();
    EXPECT_EQ(job.persistent()->save(nullptr), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npOS\n\nFile: castDef\nLine: ", 0), 0u)
        << vqAssertLog()[0];
    vqAssertLogClear();
    EXPECT_EQ(job.persistent()->restore(nullptr), 2);
    EXPECT_TRUE(vqAssertLog().empty());
    expectIdle(job);
}

TEST_F(StoreTest, AJobWithoutASetAnswersTwoToBoth) {
    zxStoredCastJob maker(mDocument->model());
    const std::string bytes = save(maker);
    vqCCycleJobDefImp* made = maker->newInstance();
    ASSERT_NE(made, nullptr);
    auto* job = static_cast<vqCCastDefImp*>(made);
    vqIPersistent1* persistent = job;
    persistent->addRef();
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
    EXPECT_EQ(persistent->save(out->stream()), 2);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
    EXPECT_EQ(persistent->restore(in->stream()), 2);
    EXPECT_EQ(job->mnLoadingMode, 0);
    persistent->relRef();
}

TEST_F(StoreTest, AStoredJobCutAtAnyByteAnswersTwoAndLeavesNoHalfBlock) {
    zxStoredCastJob saved(mDocument->model());
    edit(saved);
    const std::string whole = save(saved);
    // Where the standard block ends: the bytes of a save that stops at the frame reference.
    vqFailStoredBlock("saveFrameRef");
    int status = 0;
    const std::size_t standardEnd = save(saved, &status).size();
    vqClearStoredBlockFaults();

    zxStoredCastJob job(mDocument->model());
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        ASSERT_EQ(restore(job, whole.substr(0, cut)), 2) << "cut at " << cut;
        EXPECT_EQ(job->mnLoadingMode, 0);
        EXPECT_FALSE(job.set().exists("RestoreFromVersion"));
        if (cut < standardEnd) {
            EXPECT_EQ(job.value<double>("Stepfactor"), 0.5) << "cut at " << cut;
        }
    }
    EXPECT_EQ(restore(job, whole), 0);
}

TEST_F(StoreTest, MalformedStoredJobsAnswerTwoAndChangeNothing) {
    zxStoredCastJob job(mDocument->model());
    const auto standardWith = [this](const std::vector<Param>& params) {
        zxStoredJobWriter w(mRegistry);
        return w.version(4).standard(params).bytes();
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"no header", std::string("\x03\x04\0\0\0", 5)},
        {"garbage", std::string("ZXDB\x01\0\0\0\x07garbage", 16)},
        {"version 0", zxStoredJobWriter(mRegistry).version(0).bytes()},
        {"the host's object header first",
         [this] {
             zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
             out->writeObject(1, "Jobdef@Cast");
             out->writeCount(4);
             return out->bytes();
         }()},
        {"another block's tag", zxStoredJobWriter(mRegistry).version(4).text("FrameRef").bytes()},
        {"another cycle's job",
         standardWith({{"Stepfactor", "double", "0.1"}, {"JobType", "text", "Rupp", 2}})},
        {"an address as a name",
         standardWith({{"Stepfactor", "double", "0.1"}, {"Tool/Diameter", "double", "3"}})},
        {"a temporary", standardWith({{"RestoreFromVersion", "ulong", "1"}})},
        {"a number not in its form", standardWith({{"Stepfactor", "double", "0.10"}})},
        {"a text where a number is held", standardWith({{"Stepfactor", "text", "fast"}})},
        {"an unknown type", standardWith({{"Stepfactor", "quaternion", "1"}})},
        {"a value its restriction refuses",
         standardWith({{"Stepfactor", "double", "2", 0x20, {"lt", "double", "1"}}})},
        {"a value the job's restriction refuses", standardWith({{"Stepfactor", "double", "2"}})},
        {"flags beyond 16 bits", standardWith({{"Stepfactor", "double", "0.1", 0x10000}})},
        {"a list count beyond the stream",
         standardWith({{"Coolant", "short", "1", 0x20, {"list", "short", "#4000000000", "1"}}})},
        {"a nested restriction too deep",
         standardWith({{"Stepfactor",
                        "double",
                        "0.1",
                        0x20,
                        {"and", "and", "and", "and", "and", "gt", "double", "0", "lt", "double", "1"}}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(restore(job, c.bytes), 2) << c.what;
        expectIdle(job);
        EXPECT_EQ(job.value<double>("Stepfactor"), 0.5) << c.what;
        EXPECT_EQ(job.value<vqCString>("JobType"), vqCString("Cast")) << c.what;
    }
}

// Writes the seeds of the restore fuzz target into $ZX_RESTORE_SEEDS: run by hand
// (--gtest_also_run_disabled_tests) when the stored layout changes.
TEST_F(StoreTest, DISABLED_WriteRestoreFuzzSeeds) {
    const char* dir = std::getenv("ZX_RESTORE_SEEDS");
    ASSERT_NE(dir, nullptr);
    auto write = [dir](const std::string& name, const std::string& bytes) {
        std::ofstream(std::string(dir) + "/" + name, std::ios::binary) << bytes;
    };
    zxStoredCastJob job(mDocument->model());
    write("cast-v4-new", save(job));
    EXPECT_TRUE(propSet(&job.set(), "Stepfactor", 0.25));
    EXPECT_TRUE(job.set().setRestrictions("Coolant", vqCValConcrete<short>({short(0), short(1)})));
    job->setUnknownParams({{"*LEGACY_KEY", "3"}});
    write("cast-v4-edited", save(job));
    for (unsigned long v = 1; v <= 3; ++v) {
        zxStoredJobWriter w(nullptr);
        w.version(v).standard({{"Stepfactor", "double", "0.3"}}).noLink("FrameRef").noLink("ToolRef");
        w.objects("Boundaryset", 0, {});
        if (v >= 2) w.noLink("MODEL").objects("SafeSrfs", 0x20, {});
        if (v >= 3) w.extensions({});
        write("cast-v" + std::to_string(v), w.bytes());
    }
}

} // namespace
