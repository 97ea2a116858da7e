// What every cycle's stored form does, run over the cycle traits that are stored. Over every cycle
// whose save's blocks the table names: the class tag and those blocks, version 0, saves into failing
// streams, failing restore blocks, null streams, a job without a set, cut and malformed stores. Over
// the cycles whose stored layout in every version the suites know too: the round trip of the common
// parameters, the restore of every stored version and of versions the cycle does not know, and the
// loading state while restoring.
#include "zxCycleTestKit.h"
#include "zxStoredFormKit.h"

#include "vqAssert.h"
#include "vqCGePoint.h"
#include "vqCValRestrict.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "vqIfGenValue.h"
#include "vqStoredBlockProbe.h"
#include "vqStoredBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Param = zxStoredJobWriter::Param;
using zxCycleAndIndex = std::tuple<const zxCycleTraits*, int>;

// The cycles whose stored layout in every version the suites know, and those of which they know at
// least the blocks save writes.
const std::vector<const zxCycleTraits*> kCycles = zxCyclesWhere(&zxCycleTraits::isStored);
const std::vector<const zxCycleTraits*> kStoredCycles = zxCyclesWhere(&zxCycleTraits::hasStoredBlocks);

// The blocks save writes, in order: one per approximation control, the general parameters where
// the cycle stores them.
std::vector<std::string> saveBlocks(const zxCycleTraits& cycle) {
    if (!cycle.isStored()) return cycle.ownSaveBlocks;
    std::vector<std::string> blocks = {"saveVersion", "saveStandardCfgParams", "saveFrameRef", "saveToolRef",
                                       "saveBoundaryset"};
    for (std::size_t i = 0; i < cycle.approxTags.size(); ++i)
        blocks.push_back("saveApprox");
    blocks.push_back("saveSafeSrfs");
    if (cycle.bGeneralBlock) blocks.push_back("saveGeneralParams");
    blocks.push_back("saveExtensionParams");
    return blocks;
}

// A job stored in the layout of the given version: blocks 2 to 5 always, then the approximations
// and the safety surfaces from version 2, the extension parameters from 3 and, where the cycle
// stores them, the general parameters from 4; a version whose store holds the approximations and
// the safety surfaces twice has both copies. The standard block still holds the old approximation
// setting.
std::string storedJobOf(const zxCycleTraits& cycle, std::shared_ptr<zxObjectRegistry> registry,
                        unsigned long version, vqIUnknown* surface, vqIUnknown* extension) {
    zxStoredJobWriter w(registry);
    w.version(version)
        .standard({{"Name", "text", "old job"},
                   {cycle.sample.pszName, "double", "0.3"},
                   {"*AUFMASS", "double", "0.5"},
                   {"*3DFMODE", "short", "1", 0},
                   {"*APPROX", "text", "0.01", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef")
        .objects("Boundaryset", 0, {});
    const unsigned long layout = std::min(version, cycle.nStoredVersion);
    if (layout >= 2) {
        for (const char* tag : cycle.approxTags)
            w.noLink(tag);
        w.objects("SafeSrfs", 0x20, {surface});
        if (version == cycle.nDoubledBlocksVersion) {
            for (const char* tag : cycle.approxTags)
                w.noLink(tag);
            w.objects("SafeSrfs", 0x20, {surface});
        }
    }
    if (layout >= 4 && cycle.bGeneralBlock) w.general({{"TFBIncHead", "short", "1"}});
    if (layout >= 3) w.extensions({{"Formula", extension}});
    return w.bytes();
}

// The kit's stored-form fixture over a cycle of the table.
template <class Param>
class StoreSuite : public ::testing::TestWithParam<Param>, protected zxStoredFormFixture {
protected:
    static const zxCycleTraits& cycleOf(const zxCycleTraits* c) { return *c; }
    static const zxCycleTraits& cycleOf(const zxCycleAndIndex& p) { return *std::get<0>(p); }
    const zxCycleTraits& cycle() const { return cycleOf(this->GetParam()); }
    // Linking a tool or typing over it may ask; the user agrees.
    zxAgreeingUser mUser;
    zxCycleJob newJob() { return zxCycleJob(cycle(), mDocument->model()); }

    // A job that differs from a new one in the common parameters and in every block.
    void edit(zxCycleJob& job) {
        vqCPrPropertySet& set = *job.set();
        EXPECT_TRUE(propSet(&set, "Name", vqCString("pocket roughing")));
        EXPECT_TRUE(propSet(&set, "*AUFMASS", 0.4));
        EXPECT_TRUE(propSet(&set, "Custom", 17L));
        EXPECT_TRUE(set.setFlags("*COMMENT", 0x24));
        EXPECT_TRUE(set.setRestrictions("Coolant", vqCValConcrete<short>({short(0), short(1)})));
        if (set.exists("TFBIncHead")) {
            EXPECT_TRUE(propSet(&set, "TFBIncHead", short(1)));
            EXPECT_TRUE(propSet(&set, "TFBPoint", vqCGePoint(1.5, -2, 1e-7)));
        }
        if (set.exists("Boundary")) {
            vqCContourSet boundary;
            boundary.add(mObjects.object());
            boundary.add(mObjects.object());
            EXPECT_TRUE(set.setPropValueAs("Boundary", boundary));
        }
        vqCSurfaceSet surfaces;
        surfaces.add(mObjects.object());
        EXPECT_TRUE(set.setPropValueAs("AddSurfs", surfaces));
        link(job, "Tool", tool(10.0));
        // After the tool, whose rules may move a parameter that depends on it.
        EXPECT_TRUE(propSet(&set, cycle().sample.pszName, 0.25));
        link(job, "FrameRef", mObjects.owner("frame"));
        link(job, "MillAreaRef", mObjects.owner("milling area"));
        EXPECT_EQ(job->addExtension("Formula", mObjects.object()), 0);
        job->setUnknownParams({{"*LEGACY_KEY", "3"}});
    }
    // A tool of the document: an end mill of the diameter that cuts at its centre, so that the cycles
    // that plunge take it without a question.
    zxTestSetOwner* tool(double diameter, int type = 2) {
        zxTestSetOwner* owner = mObjects.owner("tool");
        EXPECT_TRUE(propSet(owner->getPropertySet(), "Type", type));
        EXPECT_TRUE(propSet(owner->getPropertySet(), "Diameter", diameter));
        EXPECT_TRUE(propSet(owner->getPropertySet(), "CenterCutting", short(1)));
        return owner;
    }
    static void link(zxCycleJob& job, const char* name, zxTestSetOwner* owner) {
        EXPECT_TRUE(job.set()->set(vqPrPropRef(name, job.set(), owner->getPropertySet())));
    }

    std::string storedJob(unsigned long version, vqIUnknown* surface, vqIUnknown* extension) {
        return storedJobOf(cycle(), mRegistry, version, surface, extension);
    }
};

// Over the cycles whose stored layout of every version the suites know.
class SharedStore : public StoreSuite<const zxCycleTraits*> {};
// Over every cycle of which they know the blocks save writes.
class SharedStoreBlocks : public StoreSuite<const zxCycleTraits*> {};

// ---- The class tag and what save writes ----

TEST_P(SharedStoreBlocks, SaveWritesTheClassTagTheVersionThenTheBlocksInOrder) {
    auto job = newJob();
    EXPECT_STREQ(job.persistent()->persistentClassName(), cycle().pszClassTag);
    const std::string bytes = save(job);
    EXPECT_EQ(calls(), saveBlocks(cycle()));
    // A row of its own layout that denied its general block would keep that block out of the failure
    // suite.
    const std::vector<std::string> own = cycle().ownSaveBlocks;
    if (!cycle().isStored()) {
        EXPECT_EQ(cycle().bGeneralBlock, std::find(own.begin(), own.end(), "saveGeneralParams") != own.end());
    }

    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    vqCDbItem item;
    ASSERT_EQ(in->readItem(item), 0);
    EXPECT_EQ(item.mnKind, vqCDbItem::eCount);
    EXPECT_EQ(std::string(item.msText.str()), std::to_string(cycle().storedVersion()));
}

TEST_P(SharedStore, SaveWritesTheBlockTagsInOrder) {
    auto job = newJob();
    const std::string bytes = save(job);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
    vqCDbItem item;
    ASSERT_EQ(in->readItem(item), 0);
    std::vector<std::string> texts;
    while (in->readItem(item) == 0)
        if (item.mnKind == vqCDbItem::eString) texts.push_back(item.msText.str());
    // The block tags in order, each after the one before it (a parameter may bear a tag's name);
    // the approximation blocks open with their tags.
    std::vector<std::string> expected = {"StdCfgParams", "FrameRef", "ToolRef", "Boundaryset"};
    expected.insert(expected.end(), cycle().approxTags.begin(), cycle().approxTags.end());
    expected.push_back("SafeSrfs");
    if (cycle().bGeneralBlock) expected.push_back("GeneralParams");
    expected.push_back("ExtensionParams");
    auto from = texts.begin();
    for (const std::string& tag : expected) {
        from = std::find(from, texts.end(), tag);
        ASSERT_NE(from, texts.end()) << tag << " after the blocks before it";
        ++from;
    }
}

// ---- Round trip ----

TEST_P(SharedStore, RestoreGivesTheSavedJobAndSavingItAgainTheSameBytes) {
    auto saved = newJob();
    edit(saved);
    const std::string bytes = save(saved);

    auto restored = newJob();
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(save(restored), bytes);

    vqCPrPropertySet& set = *restored.set();
    EXPECT_EQ(restored.value<double>(cycle().sample.pszName), 0.25);
    EXPECT_EQ(restored.value<vqCString>("Name"), vqCString("pocket roughing"));
    EXPECT_EQ(restored.value<double>("*AUFMASS"), 0.4);
    EXPECT_EQ(restored.value<int>("Custom"), 17);
    short flags = 0;
    ASSERT_TRUE(set.getFlags("*COMMENT", flags));
    EXPECT_EQ(flags, 0x24);
    const vqCValResBase* coolant = nullptr;
    ASSERT_TRUE(set.getRestrictions("Coolant", coolant));
    EXPECT_TRUE(coolant->isValid(vqCGenValue<short>(1)));
    EXPECT_FALSE(coolant->isValid(vqCGenValue<short>(3)));
    if (set.exists("TFBIncHead")) {
        EXPECT_EQ(restored.value<short>("TFBIncHead"), 1);
        const vqPrProperty* point = set.find("TFBPoint");
        ASSERT_TRUE(point && point->value());
        EXPECT_EQ(*exactGenValue<vqCGePoint>(*point->value()), vqCGePoint(1.5, -2, 1e-7));
    }
    const vqCContourSet* boundary = exactGenValue<vqCContourSet>(*set.find("Boundary")->value());
    const vqCContourSet* original = exactGenValue<vqCContourSet>(*saved.set()->find("Boundary")->value());
    ASSERT_EQ(boundary->count(), 2);
    EXPECT_EQ(boundary->object(1), original->object(1));
    const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*set.find("AddSurfs")->value());
    EXPECT_EQ(surfaces->count(), 1);
    EXPECT_EQ(restored.value<double>("Tool/Diameter"), 10.0);
    vqCPrPropertySet* frame = nullptr;
    ASSERT_TRUE(propGet(&set, "FrameRef", frame));
    EXPECT_STREQ(frame->getName(), "frame");
    vqCPrPropertySet* area = nullptr;
    ASSERT_TRUE(propGet(&set, "MillAreaRef", area));
    EXPECT_STREQ(area->getName(), "milling area");
    EXPECT_EQ(restored->numExtensions(), 1u);
    ASSERT_EQ(restored->unknownParams().size(), 1u);
    EXPECT_EQ(restored->unknownParams()[0].first, "*LEGACY_KEY");
}

// The job's "Type" is its copy of its tool's, taken on every change of tool; a type the user typed over
// it comes back from a restore as saved, though the restore links the tool again.
TEST_P(SharedStoreBlocks, ATypeTypedOverTheToolsComesBackAsSaved) {
    auto saved = newJob();
    zxTestSetOwner* bullNose = tool(10.0, 3);
    link(saved, "Tool", bullNose);
    ASSERT_TRUE(propSet(saved.set(), "Type", 2));

    auto restored = newJob();
    ASSERT_EQ(restore(restored, save(saved)), 0);
    EXPECT_EQ(restored.value<int>("Type"), 2);
    vqCPrPropertySet* linked = nullptr;
    ASSERT_TRUE(propGet(restored.set(), "Tool", linked));
    EXPECT_EQ(linked, bullNose->getPropertySet());
}

// A job the user agreed to store with a finding that asks (a negative allowance an end mill cannot
// make) reopens whole when the user refuses the question again: the restore keeps the stored values.
TEST_P(SharedStoreBlocks, AJobStoredWithAQuestionedValueRestoresWholeWhenTheUserRefuses) {
    auto saved = newJob();
    edit(saved);
    const char* allowance = saved.set()->exists(kp3DFAllowance) ? kp3DFAllowance : "*AUFMASS";
    propSet(saved.set(), allowance, -0.1);
    if (saved.value<double>(allowance) != -0.1) GTEST_SKIP() << "the cycle takes no negative allowance";
    const std::string bytes = save(saved);

    const vqCMessageUserScope refusing;
    vqCMessageUser::setStandingAnswer(nullptr, vqCMessageUser::eAnswerNo);
    auto restored = newJob();
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(save(restored), bytes);
    const auto& record = restored->messageList().record();
    const bool asked = std::any_of(record.begin(), record.end(), [](const vqCJobMessageEvent& e) {
        return e.mbAsked && e.mnAnswer == vqCMessageUser::eAnswerNo;
    });
    if (!asked) GTEST_SKIP() << "the cycle does not question a negative allowance on restore";
}

TEST_P(SharedStoreBlocks, RestoreKeepsTheJobsOwnSetAndLeavesNoTemporaries) {
    auto saved = newJob();
    const std::string bytes = save(saved);
    auto restored = newJob();
    const vqCPrPropertySet* before = restored.set();
    const unsigned count = restored.set()->count();
    ASSERT_EQ(restore(restored, bytes), 0);
    EXPECT_EQ(restored.set(), before);
    EXPECT_EQ(restored.set()->count(), count);
    expectIdle(restored);
}

// ---- Older versions ----

class SharedStoreVersions : public StoreSuite<zxCycleAndIndex> {
protected:
    unsigned long version() const { return static_cast<unsigned long>(std::get<1>(GetParam())); }
};

TEST_P(SharedStoreVersions, ReadsTheBlocksOfTheStoredVersionAndConvertsAfterwards) {
    if (version() > cycle().nStoredVersion) GTEST_SKIP() << "newer than the cycle's stored form";
    auto job = newJob();
    vqIUnknown* surface = mObjects.object();
    const std::string bytes = storedJob(version(), surface, mObjects.object());
    vqClearCfgBlockCalls();
    vqRecordCfgBlocks(true);
    ASSERT_EQ(restore(job, bytes), 0);
    vqRecordCfgBlocks(false);

    const bool surfacesStored = version() >= 2;
    const bool extensionStored = version() >= 3;
    const bool generalStored = version() >= 4 && cycle().bGeneralBlock;
    std::vector<std::string> expected = {"restoreVersion", "restoreStandardCfgParams", "restoreFrameRef",
                                         "restoreToolRef", "restoreBoundaryset"};
    const int copies = version() == cycle().nDoubledBlocksVersion ? 2 : 1;
    for (int copy = 0; surfacesStored && copy < copies; ++copy) {
        for (std::size_t i = 0; i < cycle().approxTags.size(); ++i)
            expected.push_back("restoreApprox");
        expected.push_back("restoreSafeSrfs");
    }
    if (generalStored) expected.push_back("restoreGeneralParams");
    if (extensionStored) expected.push_back("restoreExtensionParams");
    for (std::size_t i = 0; i < cycle().approxTags.size(); ++i)
        expected.push_back("convertV8ApproxToMArea");
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(vqCfgBlockCalls(), std::vector<std::string>{"convertV6TcsToFrame"}) << "both conversions run";
    vqClearCfgBlockCalls();
    expectIdle(job);

    EXPECT_EQ(job.value<vqCString>("Name"), vqCString("old job"));
    EXPECT_EQ(job.value<double>(cycle().sample.pszName), 0.3);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.5);
    // The model approximation's setting already carries the control's own names and stays.
    EXPECT_EQ(job.value<short>("*3DFMODE"), 1);
    EXPECT_EQ(job.value<vqCString>("*APPROX"), vqCString("0.01"));
    const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*job.set()->find("AddSurfs")->value());
    EXPECT_EQ(surfaces->count(), surfacesStored ? 1 : 0);
    if (surfacesStored) {
        EXPECT_EQ(surfaces->object(0), surface);
    }
    EXPECT_EQ(job->numExtensions(), extensionStored ? 1u : 0u);
    // A job stored before the general block keeps a new job's general set-up.
    if (job.set()->exists("TFBIncHead")) {
        EXPECT_EQ(job.value<short>("TFBIncHead"), generalStored ? 1 : 0);
    }
}

// No version is 0, and a version above a cycle's of the common layout may hold blocks that this job
// cannot read: both are refused with the blocks that follow them unread and no conversion run.
TEST_P(SharedStoreBlocks, AVersionTheJobDoesNotKnowAnswersTwoAndReadsNothing) {
    auto job = newJob();
    const vqCString name = job.value<vqCString>("Name");
    // The cycles of their own layout read a newer version as their newest.
    std::vector<unsigned long> versions = {0ul};
    if (cycle().isStored()) versions.push_back(cycle().nStoredVersion + 1);
    for (unsigned long version : versions) {
        const std::string bytes = storedJob(version, mObjects.object(), mObjects.object());
        vqClearCfgBlockCalls();
        vqRecordCfgBlocks(true);
        EXPECT_EQ(restore(job, bytes), 2) << "version " << version;
        vqRecordCfgBlocks(false);
        EXPECT_EQ(calls(), std::vector<std::string>{"restoreVersion"}) << "version " << version;
        EXPECT_TRUE(vqCfgBlockCalls().empty()) << "version " << version;
        vqClearCfgBlockCalls();
        expectIdle(job);
        EXPECT_EQ(job.value<vqCString>("Name"), name) << "version " << version;
        EXPECT_EQ(job.value<double>(cycle().sample.pszName), cycle().sample.dDefault)
            << "version " << version;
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
    const zxCycleJob* job;
    std::vector<Seen> seen;
    static void onBlock(const char* block, vqCPrPropertySet* set, void* self) {
        Watch& w = *static_cast<Watch*>(self);
        unsigned long version = 0;
        const bool has = propGet(set, "RestoreFromVersion", version);
        w.seen.push_back({block, (*w.job)->mnLoadingMode, has, version});
    }
};

TEST_P(SharedStore, BlocksSeeTheLoadingModeAndTheStoredVersionWhileRestoreRuns) {
    auto job = newJob();
    const std::string bytes = storedJob(3, mObjects.object(), mObjects.object());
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

// The reader of the parameter file consults the stored version while the restore runs; afterwards
// the job has no such property, whatever the restore's outcome.
TEST_P(SharedStore, RestoreFromVersionIsThereOnlyWhileTheRestoreRuns) {
    auto job = newJob();
    ASSERT_EQ(restore(job, storedJob(2, mObjects.object(), mObjects.object())), 0);
    expectIdle(job);
    EXPECT_EQ(restore(job, storedJob(2, mObjects.object(), mObjects.object()).substr(0, 20)), 2);
    expectIdle(job);
}

// ---- Failures ----

struct FailingBlock {
    std::string block;
    bool bCfgHook;       // made to fail through the parameter-file blocks' hook
    bool bStandardStays; // the standard parameters were read before it
};

const std::vector<FailingBlock> kFailingBlocks = {
    {"restoreVersion", false, false},        {"restoreStandardCfgParams", false, false},
    {"restoreFrameRef", false, true},        {"restoreToolRef", false, true},
    {"restoreBoundaryset", false, true},     {"restoreApprox", false, true},
    {"restoreSafeSrfs", false, true},        {"restoreGeneralParams", false, true},
    {"restoreExtensionParams", false, true}, {"convertV6TcsToFrame", true, true}};

// The blocks of the cycle's restore that can be made to fail, in order: those of the common layout, or
// for a cycle of a layout of its own the counterparts of the blocks its save writes (each once), then
// the frame's conversion.
std::vector<FailingBlock> failingBlocks(const zxCycleTraits& cycle) {
    if (cycle.isStored()) return kFailingBlocks;
    std::vector<FailingBlock> blocks;
    for (const std::string& save : cycle.ownSaveBlocks) {
        const std::string block = "restore" + save.substr(4);
        const bool seen = std::any_of(blocks.begin(), blocks.end(),
                                      [&block](const FailingBlock& b) { return b.block == block; });
        const bool standardStays = block != "restoreVersion" && block != "restoreStandardCfgParams";
        if (!seen) blocks.push_back({block, false, standardStays});
    }
    blocks.push_back({"convertV6TcsToFrame", true, true});
    return blocks;
}

class SharedStoreFailures : public StoreSuite<zxCycleAndIndex> {
protected:
    // The block of the instance, or null beyond the cycle's.
    const FailingBlock* failing() const {
        const auto index = static_cast<std::size_t>(std::get<1>(GetParam()));
        return index < mBlocks.size() ? &mBlocks[index] : nullptr;
    }
    const std::vector<FailingBlock> mBlocks = failingBlocks(cycle());
};

TEST_P(SharedStoreFailures, RestoreAnswersTwoIdleAndKeepsWhatTheEarlierBlocksRead) {
    const FailingBlock* failing = this->failing();
    if (!failing) GTEST_SKIP() << "the cycle's restore has fewer blocks";
    const FailingBlock& c = *failing;
    if (c.block == "restoreGeneralParams" && !cycle().bGeneralBlock)
        GTEST_SKIP() << "the cycle stores no general parameters";
    auto saved = newJob();
    edit(saved);
    const std::string bytes = save(saved);
    calls();

    auto job = newJob();
    if (c.bCfgHook)
        vqFailCfgBlock(c.block.c_str());
    else
        vqFailStoredBlock(c.block.c_str());
    EXPECT_EQ(restore(job, bytes), 2);
    expectIdle(job);
    EXPECT_EQ(job.value<double>(cycle().sample.pszName), c.bStandardStays ? 0.25 : cycle().sample.dDefault);
    const std::vector<std::string> seen = calls();
    if (!c.bCfgHook) {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.block) << "no block after the failing one is read";
    }
}

TEST_P(SharedStoreBlocks, AFailingSaveBlockAnswersTwoWithTheEarlierBlocksInTheStream) {
    auto job = newJob();
    edit(job);
    const std::string whole = save(job);
    const std::vector<std::string> blocks = saveBlocks(cycle());
    for (const std::string& block : blocks) {
        vqClearStoredBlockFaults();
        calls();
        vqFailStoredBlock(block.c_str());
        int status = 0;
        const std::string part = save(job, &status);
        EXPECT_EQ(status, 2) << block;
        EXPECT_EQ(whole.compare(0, part.size(), part), 0) << block;
        EXPECT_LT(part.size(), whole.size()) << block;
        // A fault by name hits the block's first run (two approximations share one name).
        const auto failing = std::find(blocks.begin(), blocks.end(), block);
        EXPECT_EQ(calls(), std::vector<std::string>(blocks.begin(), failing + 1))
            << "nothing after " << block;
    }
}

TEST_P(SharedStoreBlocks, AStreamThatStopsTakingWritesFailsTheSaveAtEveryPoint) {
    auto job = newJob();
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

TEST_P(SharedStoreBlocks, NullStreamsAnswerTwoAndSaveReportsPos) {
    auto job = newJob();
    vqAssertLogClear();
    EXPECT_EQ(job.persistent()->save(nullptr), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    const std::string expected =
        std::string("Assertion failed:\npOS\n\nFile: ") + cycle().pszSource + "\nLine: ";
    EXPECT_EQ(vqAssertLog()[0].rfind(expected, 0), 0u) << vqAssertLog()[0];
    vqAssertLogClear();
    EXPECT_EQ(job.persistent()->restore(nullptr), 2);
    EXPECT_TRUE(vqAssertLog().empty());
    expectIdle(job);
}

TEST_P(SharedStoreBlocks, AJobWithoutASetAnswersTwoToBoth) {
    auto maker = newJob();
    const std::string bytes = save(maker);
    vqCCycleJobDefImp* made = maker->newInstance();
    ASSERT_NE(made, nullptr);
    auto* job = static_cast<zxCycleJobDef*>(made);
    vqIPersistent1* persistent = job;
    persistent->addRef();
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
    EXPECT_EQ(persistent->save(out->stream()), 2);
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, mRegistry);
    EXPECT_EQ(persistent->restore(in->stream()), 2);
    EXPECT_EQ(job->mnLoadingMode, 0);
    persistent->relRef();
}

TEST_P(SharedStoreBlocks, AStoredJobCutAtAnyByteAnswersTwoAndLeavesNoHalfBlock) {
    auto saved = newJob();
    edit(saved);
    const std::string whole = save(saved);
    // Where the standard block ends: the bytes of a save that stops at the frame reference.
    vqFailStoredBlock("saveFrameRef");
    int status = 0;
    const std::size_t standardEnd = save(saved, &status).size();
    vqClearStoredBlockFaults();

    auto job = newJob();
    expectCutsRefused(
        job, whole, [](std::size_t cut) { return cut + 1; },
        [&](std::size_t cut) {
            if (cut < standardEnd) {
                EXPECT_EQ(job.value<double>(cycle().sample.pszName), cycle().sample.dDefault)
                    << "cut at " << cut;
            }
        });
}

TEST_P(SharedStoreBlocks, MalformedStoredJobsAnswerTwoAndChangeNothing) {
    auto job = newJob();
    const unsigned long version = cycle().storedVersion();
    const auto standardWith = [this, version](const std::vector<Param>& params) {
        zxStoredJobWriter w(mRegistry);
        return w.version(version).standard(params).bytes();
    };
    const std::string other = std::string(cycle().pszId) == "Cast" ? "Rupp" : "Cast";
    const std::string sample = cycle().sample.pszName;
    const std::string refused = zxNumberText(cycle().sample.dRefused);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"no header", std::string("\x03\x04\0\0\0", 5)},
        {"garbage", std::string("ZXDB\x01\0\0\0\x07garbage", 16)},
        {"version 0", zxStoredJobWriter(mRegistry).version(0).bytes()},
        {"the host's object header first",
         [this, version] {
             zxRef<zxDbOStream> out = zxDbOStream::overMemory(mRegistry);
             out->writeObject(1, cycle().pszClassTag);
             out->writeCount(version);
             return out->bytes();
         }()},
        {"another block's tag", zxStoredJobWriter(mRegistry).version(version).text("FrameRef").bytes()},
        {"another cycle's job", standardWith({{sample, "double", "0.1"}, {"JobType", "text", other, 2}})},
        {"an address as a name", standardWith({{sample, "double", "0.1"}, {"Tool/Diameter", "double", "3"}})},
        {"a temporary", standardWith({{"RestoreFromVersion", "ulong", "1"}})},
        {"a number not in its form", standardWith({{sample, "double", "0.10"}})},
        {"a text where a number is held", standardWith({{sample, "text", "fast"}})},
        {"an unknown type", standardWith({{sample, "quaternion", "1"}})},
        {"a value its restriction refuses",
         standardWith({{sample, "double", "2", 0x20, {"lt", "double", "1"}}})},
        {"a value the job's restriction refuses", standardWith({{sample, "double", refused}})},
        {"flags beyond 16 bits", standardWith({{sample, "double", "0.1", 0x10000}})},
        {"a list count beyond the stream",
         standardWith({{"Coolant", "short", "1", 0x20, {"list", "short", "#4000000000", "1"}}})},
        {"a nested restriction too deep",
         standardWith({{sample,
                        "double",
                        "0.1",
                        0x20,
                        {"and", "and", "and", "and", "and", "gt", "double", "0", "lt", "double", "1"}}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(restore(job, c.bytes), 2) << c.what;
        expectIdle(job);
        EXPECT_EQ(job.value<double>(cycle().sample.pszName), cycle().sample.dDefault) << c.what;
        EXPECT_EQ(job.value<vqCString>("JobType"), vqCString(cycle().pszId)) << c.what;
    }
}

// The links a job of the cycle holds: every job's tool, frame and model milling area, the milling area
// of a further approximation (Stoc's stock, the clip stock of Curv, Rwrk and Zfin) and the reference job
// of the cycles that follow one.
std::vector<std::string> linksOf(const zxCycleTraits& cycle) {
    const std::string id = cycle.pszId;
    std::vector<std::string> links = {"Tool", "FrameRef", "MillAreaRef"};
    if (id == "Stoc") links.push_back("MillAreaRefStock");
    if (id == "Curv" || id == "Rwrk" || id == "Zfin") links.push_back("MillAreaRefClipStock");
    if (id == "Zres" || id == "Rwrk") links.push_back("Refjob");
    return links;
}

// A stored value under the name of one of the job's links, which the job does not hold yet (its link
// block comes later) or holds already, would stand where the link belongs: the job would take it for a
// missing link and save another job. The standard block is refused whole, naming the link, before
// anything of it reaches the job; the next restore forgets the name.
TEST_P(SharedStoreBlocks, AStoredValueUnderTheNameOfALinkIsRefusedAndChangesNothing) {
    auto job = newJob();
    link(job, "Tool", tool(10.0));
    const std::string before = save(job);
    const std::size_t events = job->messageList().record().size();
    const unsigned long version = cycle().storedVersion();
    for (const std::string& name : linksOf(cycle())) {
        zxStoredJobWriter w(mRegistry);
        const std::string bytes = w.version(version)
                                      .standard({{"Name", "text", "damaged"},
                                                 {cycle().sample.pszName, "double", "0.1"},
                                                 {name, "double", "5"}})
                                      .noLink("FrameRef")
                                      .noLink("ToolRef")
                                      .bytes();
        EXPECT_EQ(restore(job, bytes), 2) << name;
        expectIdle(job);
        EXPECT_EQ(job->refusedStoredLink(), name);
        EXPECT_EQ(job.value<double>(cycle().sample.pszName), cycle().sample.dDefault) << name;
        EXPECT_EQ(job->messageList().record().size(), events) << name << ": no rule ran";
        EXPECT_EQ(save(job), before) << name;
    }
    ASSERT_EQ(restore(job, before), 0);
    EXPECT_EQ(job->refusedStoredLink(), "");
}

std::string versionName(const ::testing::TestParamInfo<zxCycleAndIndex>& info) {
    return std::string(std::get<0>(info.param)->pszId) + "_Version" + std::to_string(std::get<1>(info.param));
}
std::string blockName(const ::testing::TestParamInfo<zxCycleAndIndex>& info) {
    const std::vector<FailingBlock> blocks = failingBlocks(*std::get<0>(info.param));
    const auto index = static_cast<std::size_t>(std::get<1>(info.param));
    return std::string(std::get<0>(info.param)->pszId) + "_" +
           (index < blocks.size() ? blocks[index].block : "Block" + std::to_string(index));
}

// The most blocks a cycle's restore can be made to fail in; a cycle skips those beyond its own.
int mostFailingBlocks() {
    std::size_t most = 0;
    for (const zxCycleTraits* cycle : kStoredCycles)
        most = std::max(most, failingBlocks(*cycle).size());
    return static_cast<int>(most);
}

// The versions up to the newest any cycle stores; a cycle skips those beyond its own.
int newestStoredVersion() {
    unsigned long newest = 0;
    for (const zxCycleTraits* cycle : kCycles)
        newest = std::max(newest, cycle->nStoredVersion);
    return static_cast<int>(newest);
}

INSTANTIATE_TEST_SUITE_P(Cycles, SharedStore, ::testing::ValuesIn(kCycles), zxCycleName);
INSTANTIATE_TEST_SUITE_P(Cycles, SharedStoreBlocks, ::testing::ValuesIn(kStoredCycles), zxCycleName);
INSTANTIATE_TEST_SUITE_P(Cycles, SharedStoreVersions,
                         ::testing::Combine(::testing::ValuesIn(kCycles),
                                            ::testing::Range(1, newestStoredVersion() + 1)),
                         versionName);
INSTANTIATE_TEST_SUITE_P(Cycles, SharedStoreFailures,
                         ::testing::Combine(::testing::ValuesIn(kStoredCycles),
                                            ::testing::Range(0, mostFailingBlocks())),
                         blockName);

} // namespace
