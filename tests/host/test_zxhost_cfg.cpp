// The command-line host's parameter-file requests: a Cast job's file written into a directory, read
// back into a new job with what changed, the files and options it refuses, a write's cost in a document
// of many objects, and a job that follows a reference job written with its reference job's file and
// checked against both.
#include "castDef.h"
#include "vqCPrPropValueAs.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxFileIO.h"
#include "zxFolderLockProbe.h"
#include "zxhostCfg.h"

#include "zxHostFiles.h"
#include "zxRefJobDocument.h"
#include "zxScaleKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

// A file that would pass the bound a reader takes is refused by its stream at the entry that passes it,
// which the refusal names; the file that stood there stays. The file read holds pass-through entries,
// each line well inside the line bound, up to 600 bytes short of the file bound, so that the entries
// the job writes beside them take the write past it.
TEST_F(HostCfg, AWriteThatWouldPassTheReadersBoundSaysWhichEntryPassesIt) {
    vqIUnknown* job = newJob();
    const std::string file = (mDir / "zxCast.cfg").string();
    std::string text = "#zxcfg 1\n";
    const std::size_t filled = zxCfgFormat::kMaxFileBytes - 600 - std::strlen("#end\n");
    for (int i = 0;; ++i) {
        const std::string key = "*ZZ" + std::to_string(i) + "\t";
        const std::size_t left = filled - text.size();
        if (left < key.size() + 2) break;
        text += key + std::string(std::min<std::size_t>(60000, left - key.size() - 1), 'c') + "\n";
    }
    text += "#end\n";
    std::ofstream(file, std::ios::binary) << text;
    ASSERT_EQ(zxReadJobCfg(job, file, mOut, mErr), 0) << zxReadAll(mErr);
    EXPECT_EQ(zxWriteJobCfg(job, mDir.string(), mOut, mErr), 1);
    const std::string err = zxReadAll(mErr);
    const std::size_t at =
        err.find("the job refused to write its parameter file (cannot write " + file + ": its entry *");
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_NE(err.find(" would take it past the 67108864 bytes (64 MiB) a parameter file may hold); " + file +
                           " is left as it was\n",
                       at),
              std::string::npos)
        << err;
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == text);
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

// A job that follows a Rupp job in one document, as the command line's --refjob makes them, and a
// directory of the test's own for their files.
class HostFollowerStatus : public zxFollowerDocument {
protected:
    // One directory per test: ctest runs the tests side by side.
    HostFollowerStatus() {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        mDir = std::filesystem::path(testing::TempDir()) / ("zxhost_follower_" + name);
        std::filesystem::create_directories(mDir);
    }
    ~HostFollowerStatus() override { std::filesystem::remove_all(mDir); }

    // The job's status check against its file in the directory: the answer and what it printed.
    int check(zxCycleJobDef* job, std::string& printed) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int answer = zxCheckJobStatus(static_cast<vqIPofStatusCheck1*>(job), file(job), out, err);
        printed = zxReadAll(out) + zxReadAll(err);
        std::fclose(out);
        std::fclose(err);
        return answer;
    }
    std::string file(zxCycleJobDef* job) const { return (mDir / job->cfgFileName()).string(); }
    std::string inDir(const char* name) const { return (mDir / name).string(); }

    std::filesystem::path mDir;
};

// The write gives the reference job its own file; a change of the reference job after it shows in the
// reference job's own check, which makes the job out of date, and so does a change of the toolpath
// output the job's calculation read from it.
TEST_P(HostFollowerStatus, AReferenceJobChangedAfterTheWriteMakesTheJobOutOfDate) {
    zxCycleJobDef* ref = placeRupp(1);
    zxCycleJobDef* job = placeFollower(2);
    ASSERT_TRUE(refer(job, ref));
    std::FILE* out = std::tmpfile();
    ASSERT_EQ(zxWriteJobCfg(static_cast<vqIPofStatusCheck1*>(job), mDir.string(), out, out), 0)
        << zxReadAll(out);
    EXPECT_NE(zxReadAll(out).find("wrote " + inDir("zxRupp_1.cfg") + ": "), std::string::npos);
    std::fclose(out);
    const std::string refLine = "  reference job Rupp job 1 against " + inDir("zxRupp_1.cfg") + ": ";
    std::string printed;
    EXPECT_EQ(check(job, printed), 0) << printed;
    EXPECT_EQ(printed, "status against " + file(job) + ": up to date\n" + refLine + "up to date\n");

    const double distance = value<double>(ref, "*SICHDIST");
    ASSERT_TRUE(ref->cfg.mpProp->setPropValueAs("*SICHDIST", distance + 2.5));
    EXPECT_EQ(check(job, printed), 1);
    EXPECT_EQ(printed, "status against " + file(job) + ": not up to date (status 3)\n" + refLine +
                           "not up to date (status 3), changed: *SICHDIST\n");
    ASSERT_TRUE(ref->cfg.mpProp->setPropValueAs("*SICHDIST", distance));
    EXPECT_EQ(check(job, printed), 0) << printed;

    ref->cfg.mpProp->setPropValueAs("JLPof", vqCString("/nc/other.pof"));
    EXPECT_EQ(check(job, printed), 1);
    EXPECT_EQ(printed, "status against " + file(job) + ": not up to date (status 3), changed: *REFPOFINFO\n" +
                           refLine + "up to date\n");

    // Numbered anew, the reference job has no calculation under its new id.
    ref->cfg.mpProp->remove("JLPof");
    ref->cfg.mpProp->setPropValueAs("*JOBID", 5L);
    EXPECT_EQ(check(job, printed), 1);
    EXPECT_EQ(printed, "status against " + file(job) + ": not up to date (status 3), changed: *REFPOFINFO\n" +
                           "  reference job Rupp job 5: not calculated, no " + inDir("zxRupp_5.cfg") + "\n");
}

// Two jobs of a chain that would write one file (the same type and id) are refused before any file
// is written: neither would hold its own calculation.
TEST_P(HostFollowerStatus, TwoJobsOfTheChainWithOneFileNameWriteNothing) {
    zxCycleJobDef* ref = placeRupp(9);
    zxCycleJobDef* first = placeFollower(1);
    zxCycleJobDef* second = placeFollower(1);
    zxCycleJobDef* job = placeFollower(3);
    ASSERT_TRUE(refer(first, ref));
    ASSERT_TRUE(refer(second, first));
    ASSERT_TRUE(refer(job, second));
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(zxWriteJobCfg(static_cast<vqIPofStatusCheck1*>(job), mDir.string(), out, out), 1);
    const std::string name = std::string("zx") + GetParam().pszType + "_1.cfg";
    EXPECT_EQ(zxReadAll(out), std::string("zxhost: the reference jobs ") + GetParam().pszType +
                                  " job 1 and " + GetParam().pszType + " job 1 would both write " + name +
                                  "; no file is written\n");
    std::fclose(out);
    EXPECT_TRUE(std::filesystem::is_empty(mDir));
}

// A "Refjob" on a job that holds no reference job (made past the host, which makes none) is no link of
// the chain: the chain ends at that job, whose file is the last the write writes and the last the
// status check reads.
TEST_P(HostFollowerStatus, AJobThatHoldsNoReferenceJobEndsTheChain) {
    zxCycleJobDef* cast = place(&vqZxNewCastDef, "Cast", 5);
    zxCycleJobDef* ref = placeRupp(1);
    zxCycleJobDef* job = placeFollower(2);
    ASSERT_TRUE(refer(job, ref));
    ASSERT_TRUE(ref->cfg.mpProp->set(vqPrPropRef("Refjob", ref->cfg.mpProp, cast->cfg.mpProp)));
    std::FILE* out = std::tmpfile();
    ASSERT_EQ(zxWriteJobCfg(static_cast<vqIPofStatusCheck1*>(job), mDir.string(), out, out), 0)
        << zxReadAll(out);
    std::fclose(out);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(mDir))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"zxRupp_1.cfg", job->cfgFileName()}));
    std::string printed;
    EXPECT_EQ(check(job, printed), 0) << printed;
    EXPECT_EQ(printed, "status against " + file(job) + ": up to date\n  reference job Rupp job 1 against " +
                           inDir("zxRupp_1.cfg") + ": up to date\n");
}

// The chain's files are one writer's: from the first file of the chain in place to the job's own, no
// other writer gets the folder's lock, so none puts a file between them; the lock goes with the write,
// whether it ends well or stops part-way, and leaves no lock file.
TEST_P(HostFollowerStatus, NoOtherWriterGetsTheFolderBetweenTheFilesOfTheChain) {
    zxCycleJobDef* ref = placeRupp(1);
    zxCycleJobDef* middle = placeFollower(2);
    zxCycleJobDef* job = placeFollower(3);
    ASSERT_TRUE(refer(middle, ref));
    ASSERT_TRUE(refer(job, middle));
    const std::string middleFile = std::string("zx") + GetParam().pszType + "_2.cfg";
    const std::string busy =
        "cannot lock " + mDir.string() + "/" + zxFileSet::kLockName + ": another writer holds it";
    std::vector<std::string> steps;
    zxSetChainWriteHook([&](const std::string& file) {
        std::string why;
        const bool got = zxAnotherThreadGetsLock(mDir, why);
        steps.push_back(std::filesystem::path(file).filename().string() + (got ? ": got in" : ": " + why));
    });
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(zxWriteJobCfg(static_cast<vqIPofStatusCheck1*>(job), mDir.string(), out, out), 0)
        << zxReadAll(out);
    EXPECT_EQ(steps, (std::vector<std::string>{"zxRupp_1.cfg: " + busy, middleFile + ": " + busy}));
    std::string why;
    EXPECT_TRUE(zxAnotherThreadGetsLock(mDir, why)) << why;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(mDir))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"zxRupp_1.cfg", middleFile, job->cfgFileName()}));

    // Stopped at the middle job, the write lets the folder go too; the file before it stands.
    std::filesystem::remove(mDir / middleFile);
    std::filesystem::create_directory(mDir / middleFile);
    steps.clear();
    EXPECT_EQ(zxWriteJobCfg(static_cast<vqIPofStatusCheck1*>(job), mDir.string(), out, out), 1);
    zxSetChainWriteHook({});
    EXPECT_EQ(steps, (std::vector<std::string>{"zxRupp_1.cfg: " + busy}));
    EXPECT_NE(zxReadAll(out).find("zxRupp_1.cfg, written before it, stands"), std::string::npos);
    std::fclose(out);
    EXPECT_TRUE(zxAnotherThreadGetsLock(mDir, why)) << why;
    EXPECT_FALSE(std::filesystem::exists(mDir / zxFileSet::kLockName));
}

// A calculation written in mode 4, the job's and its reference job's, is checked in mode 4; checked
// as mode 3 it holds no entry of the keys only mode 3 writes, which are named as not in the file and
// not as changed; a file of a mode that is no calculation's is refused.
TEST_P(HostFollowerStatus, AModeFourCalculationIsCheckedInItsOwnMode) {
    zxCycleJobDef* ref = placeRupp(1);
    zxCycleJobDef* job = placeFollower(2);
    ASSERT_TRUE(refer(job, ref));
    auto* unknown = static_cast<vqIPofStatusCheck1*>(job);
    std::FILE* out = std::tmpfile();
    ASSERT_EQ(zxWriteJobCfg(unknown, mDir.string(), out, out, 4), 0) << zxReadAll(out);
    std::fclose(out);
    auto status = [&](int mode, std::string& printed) {
        std::FILE* text = std::tmpfile();
        const int answer = zxCheckJobStatus(unknown, file(job), text, text, mode);
        printed = zxReadAll(text);
        std::fclose(text);
        return answer;
    };
    std::string printed;
    EXPECT_EQ(status(4, printed), 0) << printed;
    EXPECT_EQ(printed, "status against " + file(job) +
                           " in mode 4: up to date\n  reference job Rupp job 1 against " +
                           inDir("zxRupp_1.cfg") + ": up to date\n");
    EXPECT_EQ(status(3, printed), 1);
    EXPECT_NE(printed.find(": not up to date (status 3), not in the file: *JOBNAME, "), std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("changed:"), std::string::npos) << printed;
    EXPECT_EQ(status(5, printed), 1);
    EXPECT_EQ(printed, "zxhost: the status check takes the file a calculation read, written in mode 3 or 4, "
                       "not one of mode 5\n");
}

INSTANTIATE_TEST_SUITE_P(Followers, HostFollowerStatus, ::testing::ValuesIn(kFollowers), zxFollowerName);

} // namespace
