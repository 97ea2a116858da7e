// The command-line host's parameter-file requests: a Cast job's file written into a directory, read
// back into a new job with what changed, the files and options it refuses, and a write's cost in a
// document of many objects.
#include "castDef.h"
#include "vqCPrPropValueAs.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxhostCfg.h"

#include "zxHostFiles.h"
#include "zxScaleKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class HostCfg : public testing::Test {
protected:
    // One directory per test: ctest runs the tests side by side.
    HostCfg()
        : mDir(std::filesystem::path(testing::TempDir()) /
               ("zxhost_cfg_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::create_directories(mDir);
    }
    ~HostCfg() override {
        for (vqIUnknown* job : mJobs)
            job->relRef();
        std::fclose(mOut);
        std::fclose(mErr);
        std::filesystem::remove_all(mDir);
    }

    vqIUnknown* newJob() {
        vqIUnknown* job = nullptr;
        EXPECT_TRUE(vqZxNewCastDef("Cast", nullptr, &job));
        mJobs.push_back(job);
        return job;
    }
    static vqCCastDefImp& cast(vqIUnknown* job) {
        return *static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(job));
    }

    std::filesystem::path mDir;
    std::vector<vqIUnknown*> mJobs;
    std::FILE* mOut = std::tmpfile();
    std::FILE* mErr = std::tmpfile();
};

TEST_F(HostCfg, WritesTheModeThreeFileAndReadsItBackTellingWhatChanged) {
    vqIUnknown* source = newJob();
    cast(source).cfg.setStepfactor(0.3);
    propSet(cast(source).cfg.mpProp, "*AUFMASS", 0.25);
    ASSERT_EQ(zxWriteJobCfg(source, mDir.string(), mOut, mErr), 0) << zxReadAll(mErr);
    const std::filesystem::path file = mDir / "zxCast.cfg";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(zxReadAll(mOut).find("wrote " + file.string() + ": "), std::string::npos);

    std::string error;
    zxRef<zxCfgIStream> in = zxCfgIStream::fromFile(file.string(), &error);
    ASSERT_TRUE(in) << error;
    zxRef<zxCfgOStream> expected = zxCfgOStream::overMemory();
    ASSERT_EQ(cast(source).cfgWrite(expected->unknown(), 3, 0), 0);
    EXPECT_EQ(in->remaining(), expected->records());

    vqIUnknown* target = newJob();
    std::FILE* out = std::tmpfile();
    ASSERT_EQ(zxReadJobCfg(target, file.string(), out, mErr), 0) << zxReadAll(mErr);
    const std::string printed = zxReadAll(out);
    std::fclose(out);
    EXPECT_NE(printed.find("read " + file.string() + ": accepted"), std::string::npos) << printed;
    EXPECT_NE(printed.find("  Stepfactor: 0.5 -> 0.3\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("  *AUFMASS: 0 -> 0.25\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("2 parameters changed"), std::string::npos) << printed;
    EXPECT_EQ(cast(target).cfg.getStepfactor(), 0.3);
}

TEST_F(HostCfg, ARefusedFileLeavesTheJobAndAnswersOne) {
    vqIUnknown* job = newJob();
    const std::filesystem::path cut = mDir / "cut.cfg";
    // Binary, as every parameter file is: a text-mode stream on Windows would end the lines with CR LF.
    std::ofstream(cut, std::ios::binary) << "#zxcfg 1\n*AUFMASS\t0.5\n";
    EXPECT_EQ(zxReadJobCfg(job, cut.string(), mOut, mErr), 1);
    EXPECT_NE(zxReadAll(mErr).find("cut short"), std::string::npos);

    const std::filesystem::path bad = mDir / "bad.cfg";
    std::ofstream(bad, std::ios::binary) << "#zxcfg 1\n*AUFMASS\t0.5\n*STEP_FACTOR\thalf\n#end\n";
    EXPECT_EQ(zxReadJobCfg(job, bad.string(), mOut, mErr), 1);
    EXPECT_NE(zxReadAll(mOut).find("refused"), std::string::npos);
    double allowance = -1;
    EXPECT_TRUE(propGet(cast(job).cfg.mpProp, "*AUFMASS", allowance));
    EXPECT_EQ(allowance, 0.0);

    EXPECT_EQ(zxReadJobCfg(job, (mDir / "missing.cfg").string(), mOut, mErr), 1);
    EXPECT_EQ(zxWriteJobCfg(job, (mDir / "no" / "such").string(), mOut, mErr), 1);
}

// A Cast job and its document, which holds n tools the job does not use.
struct UnusedTools {
    explicit UnusedTools(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_TRUE(
                mDocument->addObject(*zxSetObject::create(zxSetObject::eTool, "U" + std::to_string(i))));
        EXPECT_TRUE(vqZxNewCastDef("Cast", mDocument->model(), &mpJob));
    }
    ~UnusedTools() {
        if (mpJob) mpJob->relRef();
    }
    zxRef<zxDocument> mDocument = zxDocument::metric();
    vqIUnknown* mpJob = nullptr;
};

// The job's mode-3 file and its mode-5 export, where the exporter names every object of the document,
// take about as long beside ten times as many tools the job does not use: a write that searched the
// objects named before for each one it names takes a hundred times as long.
TEST_F(HostCfg, AWriteCostsLittlePerObjectTheJobDoesNotUse) {
    constexpr std::size_t kSmall = 2000;
    const UnusedTools small(kSmall), large(10 * kSmall);
    auto writes = [&](std::size_t n) {
        const UnusedTools& tools = n == kSmall ? small : large;
        return zxSecondsOf([&] {
            for (int mode : {3, 5})
                EXPECT_EQ(zxWriteJobCfg(tools.mpJob, mDir.string(), mOut, mErr, mode, tools.mDocument.get()),
                          0)
                    << zxReadAll(mErr);
        });
    };
    zxExpectTenTimesTakeAboutTenTimesAsLong(writes, kSmall, "unused tools");
}

TEST_F(HostCfg, OptionsNeedTheirArgument) {
    zxHostCfgPlan plan;
    std::string error;
    const std::vector<std::string> args = {"--write", "/tmp/x", "--read", "f.cfg", "--set", "--read"};
    EXPECT_EQ(zxTakeCfgOption(args, 0, plan, error), 2);
    EXPECT_EQ(zxTakeCfgOption(args, 2, plan, error), 2);
    EXPECT_EQ(zxTakeCfgOption(args, 4, plan, error), 0);
    EXPECT_EQ(zxTakeCfgOption(args, 5, plan, error), -1);
    EXPECT_EQ(error, "--read needs a file");
    EXPECT_EQ(plan.msWriteDir, "/tmp/x");
    EXPECT_EQ(plan.msReadFile, "f.cfg");
}

} // namespace
