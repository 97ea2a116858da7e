// The writer's step list: the steps run in the order the list gives, each with its blocks, and the
// common order is the one Cast, Rupp and Stoc write in.
#include "castDef.h"
#include "curvDef.h"
#include "vqCfgBlockProbe.h"
#include "zxCfgIO.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a fresh Cast job and a recorder of block calls. The recorder is shared beyond the
// fixture, so it is switched on and cleared here and switched off and cleared again at the end.
class WriteSteps : public testing::Test {
protected:
    WriteSteps() {
        vqIUnknown* unknown = nullptr;
        // This is EXPECT and not ASSERT because the fatal form returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(vqZxNewCastDef("Cast", mDocument->model(), &unknown));
        // The cast passes through vqIPofStatusCheck1 on its way to the job class, and the
        // destructor releases the job through the same interface.
        mpJob = static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
        vqClearCfgBlockCalls();
        vqRecordCfgBlocks(true);
    }
    ~WriteSteps() override {
        vqRecordCfgBlocks(false);
        vqClearCfgBlockCalls();
        // Gives back the reference obtained at creation. The document is a member and is destroyed
        // after this body, so it is still there when the job is released.
        static_cast<vqIPofStatusCheck1*>(mpJob)->relRef();
    }

    // Writes the steps in the mode; the answer, the blocks run and the entries written.
    template <std::size_t N> int write(const zxWriteStep (&steps)[N], int mode, bool withApprox = true) {
        // Clearing here lets a test write several times and compare the calls of the latest write
        // alone.
        vqClearCfgBlockCalls();
        // The stream is kept in a member so that a test can read the entries after the write has
        // returned.
        mOut = zxCfgOStream::overMemory();
        vqCCastDefImp& job = *mpJob;
        // Answers any key use with the same single entry, which makes the computed step easy to
        // find in the output.
        const zxComputedKeys computed = [](const zxKeyUse&) {
            return zxCfgValues{zxCfgValue::text("*COMPUTED", "1")};
        };
        return zxCfgWrite(job, mOut->unknown(), mode, 0, "castDef", [&](zxCfgWriter& w) {
            if (withApprox)
                zxWriteSteps(w, steps,
                             {vqCCastDefImp::kCfgMap,
                              computed,
                              {{job.mModelApproxCtrl, "*APPROX"}},
                              job.mSafetySrfsCtrl,
                              1});
            else
                zxWriteSteps(w, steps, {vqCCastDefImp::kCfgMap, computed, {}, job.mSafetySrfsCtrl, 1});
        });
    }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    vqCCastDefImp* mpJob = nullptr;
    zxRef<zxCfgOStream> mOut;
};

TEST_F(WriteSteps, RunInTheOrderOfTheList) {
    // Four steps but three expected block names: the computed step runs no recorded block, so its
    // place is checked through the entries written.
    constexpr zxWriteStep steps[] = {zxWriteStep::eExtensions, zxWriteStep::eComputed,
                                     zxWriteStep::eToolSystem, zxWriteStep::eMapped};
    ASSERT_EQ(write(steps, 3), 0);
    const std::vector<std::string> blocks = {"cfgWriteExtensionParams", "cfgWriteToolSysParams",
                                             "cfgWriteMappedParams"};
    EXPECT_EQ(vqCfgBlockCalls(), blocks);
    const std::vector<zxCfgRecord> records = mOut->records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().msKey, "*COMPUTED")
        << "no extension is written, so the computed key comes first";
}

// The common order: the full file's head only in modes 3 to 5, the pass-through parameters last
// only outside them.
TEST_F(WriteSteps, CommonOrderKeepsTheHeadAndTheTailToTheirModes) {
    // In mode 3 the pass-through parameters open the file; in mode 0 they close it. The five
    // blocks from cfgWriteMappedParams to cfgWriteExtensionParams keep the same order in both, so
    // the full list has 6 + 5 = 11 calls and the plain one 5 + 1 = 6.
    ASSERT_EQ(write(kzxCommonWriteOrder, 3), 0);
    const std::vector<std::string> full = {
        "cfgWriteUnknownParams", "cfgWriteToolParams", "cfgWriteFrameParams",    "cfgWriteBoundarySet",
        "cfgWriteApprox/1",      "cfgWriteApprox/2",   "cfgWriteMappedParams",   "cfgWriteToolSysParams",
        "cfgWriteApprox",        "cfgWriteSafeSrfs",   "cfgWriteExtensionParams"};
    EXPECT_EQ(vqCfgBlockCalls(), full);
    ASSERT_EQ(write(kzxCommonWriteOrder, 0), 0);
    const std::vector<std::string> plain = {"cfgWriteMappedParams",    "cfgWriteToolSysParams",
                                            "cfgWriteApprox",          "cfgWriteSafeSrfs",
                                            "cfgWriteExtensionParams", "cfgWriteUnknownParams"};
    EXPECT_EQ(vqCfgBlockCalls(), plain);
}

TEST_F(WriteSteps, APreludeWithoutAnApproximationBlockFails) {
    constexpr zxWriteStep steps[] = {zxWriteStep::eMapped, zxWriteStep::ePrelude};
    // With an empty list of approximation blocks the prelude ends the write with 2. The mapped
    // step before it has already run and stays in the log, and the prelude itself adds no block.
    EXPECT_EQ(write(steps, 3, false), 2);
    const std::vector<std::string> blocks = {"cfgWriteMappedParams"};
    EXPECT_EQ(vqCfgBlockCalls(), blocks);
}

// The steps Curv's order needs beyond the common ones: the user tool reference in every mode, the
// milling surfaces only in the full file, and the surfaces without their control refused.
TEST(WriteStepsOfCurv, UserToolReferenceAlwaysMillingSurfacesInTheFullFileOnly) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIUnknown* unknown = nullptr;
    ASSERT_TRUE(vqZxNewCurvDef("Curv", document->model(), &unknown));
    auto* job = static_cast<vqCCurvDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
    constexpr zxWriteStep steps[] = {zxWriteStep::eUserToolReference, zxWriteStep::eFullFileMillSurfaces};
    // The two steps under test use neither computed keys nor the map, so an empty answer and a
    // null map are enough.
    const zxComputedKeys none = [](const zxKeyUse&) { return zxCfgValues{}; };
    // Mode and surface control are the two things that vary; each call writes to a new stream and
    // starts with an empty log.
    auto write = [&](int mode, vqCJobMillSrfsCtrl* surfaces) {
        vqClearCfgBlockCalls();
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        return zxCfgWrite(*job, out->unknown(), mode, 0, "curvDef", [&](zxCfgWriter& w) {
            zxWriteSteps(
                w, steps,
                {nullptr, none, {{job->mModelApproxCtrl, "*APPROX"}}, job->mSafetySrfsCtrl, 1, surfaces});
        });
    };
    vqRecordCfgBlocks(true);
    EXPECT_EQ(write(3, &job->mMillSrfsCtrl), 0);
    EXPECT_EQ(vqCfgBlockCalls(),
              (std::vector<std::string>{"cfgWriteUserToolReference", "cfgWriteMillSurfs"}));
    // The control is supplied here too, so the missing block is due to the mode and not to a
    // missing argument.
    EXPECT_EQ(write(0, &job->mMillSrfsCtrl), 0);
    EXPECT_EQ(vqCfgBlockCalls(), (std::vector<std::string>{"cfgWriteUserToolReference"}));
    // In mode 3 the surfaces are due, and a null control makes the write answer 2.
    EXPECT_EQ(write(3, nullptr), 2);
    // Recording is shared state, so it is switched off and cleared before the job is released and
    // other tests run.
    vqRecordCfgBlocks(false);
    vqClearCfgBlockCalls();
    unknown->relRef();
}

} // namespace
