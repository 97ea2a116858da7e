// A Curv job's own stored form in the document: the round trip of version 7 with the user tool
// references, the contour set with its entry data, the milling surfaces and the clip-stock
// approximation, restores of every stored version and of newer ones, the loading state while
// restoring, and restores of cut streams. The class tag, the blocks save writes, failing restore
// blocks, null and failing streams and malformed stores are tested with every cycle's
// (../test_shared_store.cpp).
#include "curvJob.h"
#include "zxStoredFormKit.h"

#include "vqAssert.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "vqStoredBlockProbe.h"
#include "vqStoredBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kSaveBlocks = {"saveVersion",  "saveStandardCfgParams",  "saveFrameRef",
                                              "saveToolRef",  "saveUserToolReferences", "saveContourset",
                                              "saveApprox",   "saveGeneralParams",      "saveExtensionParams",
                                              "saveSafeSrfs", "saveMillSurfs",          "saveApprox"};

class CurvStore : public testing::Test, protected zxStoredFormFixture {
protected:
    static const vqCContourSet* contours(const CurvJob& job) {
        return exactGenValue<vqCContourSet>(*job.set()->find("Contour")->value());
    }
    static const zxToolRefs* toolRefs(const CurvJob& job) {
        return exactGenValue<zxToolRefs>(*job.set()->find("ToolRefs")->value());
    }

    // A job that differs from a new one in its own parameters, its contours with their entry data,
    // its tool references and every block.
    void edit(CurvJob& job) {
        vqCPrPropertySet& set = *job.set();
        EXPECT_TRUE(propSet(&set, "*SICHDIST", 7.25));
        EXPECT_TRUE(propSet(&set, "StepStrategy", short(2)));
        EXPECT_TRUE(propSet(&set, "*3DFMODE", short(1)));
        EXPECT_TRUE(propSet(&set, "TFBIncHead", short(1)));
        EXPECT_TRUE(set.setPropValueAs("Contour", zxCurvContoursOf({{mFirst->identity(), 0.5, 1.0, 0.0},
                                                                    {mSecond->identity(), 0.0, 0.0, 2.0}})));
        zxToolRefs refs;
        refs.append(vqTTriple<vqCString, double, double>(vqCString("T1"), 1.5, -2.25));
        EXPECT_TRUE(propSet(&set, "ToolRefs", refs));
        vqCSurfaceSet safety;
        safety.add(mObjects.object());
        EXPECT_TRUE(set.setPropValueAs("AddSurfs", safety));
        EXPECT_EQ(job->addExtension("Formula", mObjects.object()), 0);
    }

    zxRef<zxCurveObject> mFirst = zxCurvRamp(0, 10);
    zxRef<zxCurveObject> mSecond = zxCurvRamp(5, 5);
};

TEST_F(CurvStore, RestoreGivesTheSavedJobWithItsContourDataAndSavingItAgainTheSameBytes) {
    CurvJob saved(mDocument->model());
    edit(saved);
    const std::string bytes = save(saved);

    CurvJob restored(mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0);
    expectIdle(restored);
    EXPECT_EQ(save(restored), bytes);
    EXPECT_EQ(value<double>(restored, "*SICHDIST"), 7.25);
    EXPECT_EQ(value<short>(restored, "StepStrategy"), 2);
    EXPECT_EQ(value<short>(restored, "TFBIncHead"), 1);
    const vqCContourSet* set = contours(restored);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->count(), 2);
    double v = 0;
    ASSERT_TRUE(set->data(0)->getValue("Offset", v));
    EXPECT_EQ(v, 0.5);
    ASSERT_TRUE(set->data(0)->getValue("TrimStart", v));
    EXPECT_EQ(v, 1.0);
    ASSERT_TRUE(set->data(1)->getValue("TrimEnd", v));
    EXPECT_EQ(v, 2.0);
    EXPECT_FALSE(set->data(1)->getValue("Offset", v));
    const zxToolRefs* refs = toolRefs(restored);
    ASSERT_NE(refs, nullptr);
    ASSERT_EQ(refs->count(), 1u);
    EXPECT_STREQ(refs->at(0).first().c_str(), "T1");
    EXPECT_EQ(refs->at(0).third(), -2.25);
    EXPECT_EQ(restored->numExtensions(), 1u);
    EXPECT_FALSE(restored->messageList().has("MissingContours")) << "the restored contours were checked";
}

struct VersionCase {
    unsigned long nStored;
    std::vector<std::string> before; // the restore blocks between the tool reference and the contours
    std::vector<std::string> after;  // those after the contours
    bool bGeneral, bExtension;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << "version " << c.nStored;
}

// A Curv job stored in the layout of the given version, with one contour and one tool reference.
std::string storedJob(unsigned long version, std::shared_ptr<zxObjectRegistry> registry, vqIUnknown* contour,
                      vqIUnknown* extension) {
    zxStoredJobWriter w(registry);
    w.version(version)
        .standard(
            {{"*SICHDIST", "double", "6.5"}, {"*3DFMODE", "short", "1", 0}, {"*APPROX", "text", "0.01", 0}})
        .noLink("FrameRef")
        .noLink("ToolRef");
    if (version >= 6) w.text("UserToolRefs").count(1).text("T9").text("1").text("2");
    // The contour and its entry data: one named value.
    w.objects("Contourset", 0x20, {contour}).count(1).count(1).text("Offset").text("0.25");
    if (version >= 2) w.noLink("MODEL");
    if (version >= 7) w.general({{"TFBIncHead", "short", "1"}});
    if (version >= 3) w.extensions({{"Formula", extension}});
    if (version >= 4) w.objects("SafeSrfs", 0x20, {});
    if (version >= 5) w.objects("MillSrfs", 0, {}).noLink("CLIPSTOCK");
    return w.bytes();
}

class CurvStoreVersions : public CurvStore, public testing::WithParamInterface<VersionCase> {};

TEST_P(CurvStoreVersions, ReadsTheBlocksOfTheStoredVersion) {
    const VersionCase& c = GetParam();
    CurvJob job(mDocument->model());
    const std::string bytes = storedJob(c.nStored, mRegistry, mFirst->identity(), mObjects.object());
    EXPECT_EQ(restoreRecorded(job, bytes), restoredBlocks({c.before, {"restoreContourset"}, c.after}));

    EXPECT_EQ(value<double>(job, "*SICHDIST"), 6.5);
    ASSERT_EQ(contours(job)->count(), 1);
    double offset = 0;
    EXPECT_TRUE(contours(job)->data(0)->getValue("Offset", offset));
    EXPECT_EQ(offset, 0.25);
    EXPECT_EQ(toolRefs(job)->count(), c.before.empty() ? 0u : 1u);
    EXPECT_EQ(value<short>(job, "TFBIncHead"), c.bGeneral ? 1 : 0);
    EXPECT_EQ(job->numExtensions(), c.bExtension ? 1u : 0u);
}

const std::vector<std::string> kUserRefs = {"restoreUserToolReferences"};

INSTANTIATE_TEST_SUITE_P(
    EveryVersion, CurvStoreVersions,
    testing::Values(VersionCase{1, {}, {}, false, false}, VersionCase{2, {}, {"restoreApprox"}, false, false},
                    VersionCase{3, {}, {"restoreApprox", "restoreExtensionParams"}, false, true},
                    VersionCase{
                        4, {}, {"restoreApprox", "restoreExtensionParams", "restoreSafeSrfs"}, false, true},
                    VersionCase{5,
                                {},
                                {"restoreApprox", "restoreExtensionParams", "restoreSafeSrfs",
                                 "restoreMillSurfs", "restoreApprox"},
                                false,
                                true},
                    VersionCase{6,
                                kUserRefs,
                                {"restoreApprox", "restoreExtensionParams", "restoreSafeSrfs",
                                 "restoreMillSurfs", "restoreApprox"},
                                false,
                                true},
                    VersionCase{7,
                                kUserRefs,
                                {"restoreApprox", "restoreGeneralParams", "restoreExtensionParams",
                                 "restoreSafeSrfs", "restoreMillSurfs", "restoreApprox"},
                                true,
                                true},
                    // A newer job's store reads as version 7's.
                    VersionCase{8,
                                kUserRefs,
                                {"restoreApprox", "restoreGeneralParams", "restoreExtensionParams",
                                 "restoreSafeSrfs", "restoreMillSurfs", "restoreApprox"},
                                true,
                                true}),
    [](const testing::TestParamInfo<VersionCase>& info) {
        return "Version" + std::to_string(info.param.nStored);
    });

// "RestoreFromVersion" holds the stored version and the job loads (6) while the blocks are read.
struct Seen {
    unsigned long nVersion = 0;
    int nMode = -1;
    const CurvJob* pJob = nullptr;
};

TEST_F(CurvStore, TheStoredVersionIsInTheSetOnlyWhileTheBlocksAreRead) {
    CurvJob job(mDocument->model());
    const std::string bytes = storedJob(3, mRegistry, mFirst->identity(), mObjects.object());
    Seen seen;
    seen.pJob = &job;
    vqWatchStoredBlocks(
        [](const char* block, vqCPrPropertySet* set, void* context) {
            if (std::string(block) != "restoreContourset") return;
            auto* s = static_cast<Seen*>(context);
            propGet(set, "RestoreFromVersion", s->nVersion);
            s->nMode = (*s->pJob)->mnLoadingMode;
        },
        &seen);
    ASSERT_EQ(restore(job, bytes), 0);
    vqWatchStoredBlocks(nullptr, nullptr);
    EXPECT_EQ(seen.nVersion, 3u);
    EXPECT_EQ(seen.nMode, 6);
    expectIdle(job);
}

// The clip-stock approximation's block fails when its milling area is a set no object controls.
TEST_F(CurvStore, AFailingClipStockBlockEndsTheSaveToo) {
    CurvJob job(mDocument->model());
    vqCPrPropertySet orphan("orphan");
    ASSERT_TRUE(job.set()->set(vqPrPropRef("MillAreaRefClipStock", job.set(), &orphan)));
    calls();
    int status = 0;
    save(job, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(calls(), kSaveBlocks);
    job.set()->remove("MillAreaRefClipStock");
}

TEST_F(CurvStore, AStoredJobCutAtAnyByteAnswersTwoAndLeavesTheJobIdle) {
    CurvJob saved(mDocument->model());
    edit(saved);
    const std::string whole = save(saved);
    CurvJob job(mDocument->model());
    expectCutsRefused(job, whole);
}

// Entry data that does not fit its contours is refused whole.
TEST_F(CurvStore, MalformedContourDataIsRefused) {
    CurvJob job(mDocument->model());
    for (int c = 0; c < 3; ++c) {
        zxStoredJobWriter w(mRegistry);
        w.version(1).standard({}).noLink("FrameRef").noLink("ToolRef");
        w.objects("Contourset", 0x20, {mFirst->identity()});
        if (c == 0) w.count(2).count(0).count(0);                 // a count other than the contours'
        if (c == 1) w.count(1).count(1).text("Offset").text("x"); // a value that is no number
        if (c == 2) w.count(1).count(1).text("").text("1");       // a value without a name
        EXPECT_EQ(restore(job, w.bytes()), 2) << "case " << c;
        expectIdle(job);
        EXPECT_EQ(contours(job)->count(), 0) << "case " << c;
    }
}

// The stored Curv jobs of versions 1 to 6 kept in tests/data/stored, which the restore fuzz target's
// seeds are made from: run by hand (--gtest_also_run_disabled_tests, ZX_RESTORE_SEEDS naming the
// directory) when a layout changes. No contour (a reference needs the document's objects), the user
// tool references of version 6.
TEST_F(CurvStore, DISABLED_WriteRestoreFuzzSeeds) {
    zxWriteOlderStoredJobs(
        "curv", "Curv", 6, {{"*SICHDIST", "double", "6.5"}}, {},
        [](zxStoredJobWriter& w, unsigned long v) {
            if (v >= 6) w.text("UserToolRefs").count(1).text("T9").text("1").text("2");
            w.objects("Contourset", 0x20, {}).count(0);
            if (v >= 2) w.noLink("MODEL");
            if (v >= 3) w.extensions({});
            if (v >= 4) w.objects("SafeSrfs", 0x20, {});
            if (v >= 5) w.objects("MillSrfs", 0, {}).noLink("CLIPSTOCK");
        },
        [this](unsigned long v, const std::string& bytes) {
            CurvJob old(mDocument->model());
            EXPECT_EQ(restore(old, bytes), 0) << "version " << v;
            EXPECT_EQ(value<double>(old, "*SICHDIST"), 6.5) << "version " << v;
            EXPECT_EQ(toolRefs(old)->count(), v >= 6 ? 1u : 0u) << "version " << v;
        });
}

} // namespace
