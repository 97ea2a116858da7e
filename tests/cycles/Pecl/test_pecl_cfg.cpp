// Pecl's own parameter-file keys and status check: the radial difference to the reference tool per
// mode and with or without a tool, the old holder clearance, the legacy keys of old stored jobs, and
// the status helper's calls. What every cycle's parameter file does is in ../test_shared_cfg.cpp.
#include "peclJob.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "zxCfgFileKit.h"

#include <string>
#include <vector>

namespace {

// A test with a metric document and a Pecl job in it, whose questions are all accepted.
class PeclCfg : public zxJobCfgFixture<PeclJob> {
protected:
    void setReference(double diameter) {
        ASSERT_TRUE(mJob.set()->setPropValueAs("ReftoolDiameter", diameter));
    }
};

TEST_F(PeclCfg, TheFileEndsWithTheComputedKeysToolSystemApproximationAndSafetySurfaces) {
    zxToolSet tool(10.0);
    tool.attachTo(*mJob.set());
    mJob->cfg.setAllowNegativeAllowance(1);
    zxCfgBlockRecording recording;
    int status = -1;
    const std::vector<std::string> keys = zxKeysOf(write(3, &status));
    EXPECT_EQ(status, 0);
    const std::vector<std::string> tail(keys.end() - 7, keys.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"*CHECK_PLANE", "*REF_ALLOWANCE", "*ALLOW_NEG_ALLOWANCES",
                                        "*TOOLSYS_TCS", "*APPROX", "*SAFESRF_COUNT", "*SAFESRF_JOBID"}));
}

struct AllowanceCase {
    const char* label;
    double reference;
    double tool;         // 0: no tool
    const char* written; // null: not written
};

std::ostream& operator<<(std::ostream& os, const AllowanceCase& c) {
    return os << c.label;
}

class PeclRefAllowance : public PeclCfg, public ::testing::WithParamInterface<AllowanceCase> {};

// Written in every mode as half the difference of the diameters, and handed to the status check with
// the same value; without a tool neither.
TEST_P(PeclRefAllowance, IsHalfTheDifferenceInEveryModeAndInTheStatusCheck) {
    const AllowanceCase& c = GetParam();
    zxToolSet tool(c.tool);
    if (c.tool > 0) tool.attachTo(*mJob.set());
    setReference(c.reference);
    for (int mode = 0; mode <= 6; ++mode) {
        const std::vector<zxCfgRecord> file = write(mode);
        const std::string* allowance = zxValueOf(file, "*REF_ALLOWANCE");
        ASSERT_EQ(allowance != nullptr, c.written != nullptr) << mode;
        if (allowance) {
            EXPECT_EQ(*allowance, c.written) << mode;
        }
        EXPECT_EQ(zxCountOf(file, "*REF_ALLOWANCE"), c.written ? 1 : 0) << mode;
    }
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    const vqCPofCheckCall* check = zxStatusCallOf(settings, "*REF_ALLOWANCE");
    ASSERT_EQ(check != nullptr, c.written != nullptr);
    if (check) {
        EXPECT_EQ(check->mdValue[0], std::stod(c.written));
        EXPECT_EQ(check->mnLevel, 3);
    }
    EXPECT_TRUE(settings.mChanged.empty());
}

INSTANTIATE_TEST_SUITE_P(Tools, PeclRefAllowance,
                         ::testing::Values(AllowanceCase{"LargerReference", 12, 10, "1"},
                                           AllowanceCase{"LoweredReference", 8, 10, "-1"},
                                           AllowanceCase{"EqualTools", 10, 10, "0"},
                                           AllowanceCase{"NoTool", 12, 0, nullptr}),
                         [](const ::testing::TestParamInfo<AllowanceCase>& info) {
                             return std::string(info.param.label);
                         });

// Worked out afresh at every write: a file's stale value is consumed, never kept to be written again.
TEST_F(PeclCfg, AReadRefAllowanceIsConsumed) {
    zxToolSet tool(10.0);
    tool.attachTo(*mJob.set());
    for (int mode : {0, 3}) {
        EXPECT_EQ(read({{"*REF_ALLOWANCE", "7.5", ""}, {"*OTHER", "x", ""}}, mode), 0) << mode;
        EXPECT_EQ(passThrough(), std::vector<std::string>{"*OTHER"}) << mode;
        const std::vector<zxCfgRecord> file = write(mode);
        EXPECT_EQ(zxCountOf(file, "*REF_ALLOWANCE"), 1) << mode;
        EXPECT_EQ(*zxValueOf(file, "*REF_ALLOWANCE"), "1") << mode;
    }
}

// The reference diameter goes out in modes 2 to 5 only, and a file's value arrives as typed input,
// so the reference check runs on it.
TEST_F(PeclCfg, TheReferenceDiameterIsMappedInModesTwoToFiveAndChecked) {
    zxToolSet tool(10.0);
    tool.attachTo(*mJob.set());
    for (int mode = 0; mode <= 5; ++mode)
        EXPECT_EQ(zxValueOf(write(mode), "*REF_DIAMETER") != nullptr, mode >= 2) << mode;
    EXPECT_EQ(read({{"*REF_DIAMETER", "8", ""}}, 3), 0);
    EXPECT_EQ(value<double>("ReftoolDiameter"), 8.0);
    EXPECT_TRUE(mJob->messageList().has("RefTd"));
    short flags = 0;
    ASSERT_TRUE(mJob.set()->getFlags("ReftoolDiameter", flags));
    EXPECT_EQ(flags & 0x8, 0x8);
}

TEST_F(PeclCfg, TheOldHolderClearanceSetsBothClearances) {
    EXPECT_EQ(read({{"*WCOLL_HTOL", "0.5", ""}}, 0), 0);
    EXPECT_EQ(value<double>("HolderClearance"), 0.5);
    EXPECT_EQ(value<double>("HeadClearance"), 0.5);
    EXPECT_EQ(read({{"*COMMENT", "no clearance", ""}}, 0), 0);
    EXPECT_EQ(value<double>("HolderClearance"), 0.5) << "a file without the key leaves them";
}

// While a job of version 2 is restored, the formula keys go unless formulas were enabled; the
// switches themselves are always taken.
TEST_F(PeclCfg, OldJobsDropTheirFormulaKeysUnlessFormulasWereOn) {
    ASSERT_TRUE(propSet(mJob.set(), "RestoreFromVersion", 2ul));
    EXPECT_EQ(read({{"*AUFMASS_F", "a+1", ""}, {"*REF_DIAMETER_F", "d", ""}}, 0), 0);
    EXPECT_TRUE(passThrough().empty());
    EXPECT_EQ(
        read({{"*ENABLE_FORMULAS", "1", ""}, {"*AUFMASS_F", "a+1", ""}, {"*ADD_FEEDRATES", "1", ""}}, 0), 0);
    EXPECT_EQ(passThrough(), std::vector<std::string>{"*AUFMASS_F"});
    mJob.set()->remove("RestoreFromVersion");
    EXPECT_EQ(read({{"*AUFMASS_F", "a+1", ""}}, 0), 0);
    EXPECT_EQ(passThrough(), std::vector<std::string>{"*AUFMASS_F"}) << "a new job keeps them";
}

TEST_F(PeclCfg, TheStatusCheckRunsItsChecksInOrder) {
    zxToolSet tool(10.0);
    tool.attachTo(*mJob.set());
    mJob->cfg.setAllowNegativeAllowance(1);
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_TRUE(settings.mChanged.empty());
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
    const std::vector<std::string> expected = {
        "construct",           "doGeneralChecks",  "checkFrame",         "checkUnits",
        "checkJoblist",        "checkTool",        "checkMappedParams",  "checkCfgParam *REF_ALLOWANCE",
        "checkApprox *APPROX", "checkSafetySurfs", "checkUnknownParams", "checkBoundaries",
        "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected) << "never the negative-allowance key";
    EXPECT_EQ(settings.mCalls[6].mpObject, vqCPeclDefImp::kCfgMap);
    EXPECT_EQ(settings.mCalls[8].mpObject, &mJob->mModelApproxCtrl);

    // A changed reference is found against the calculated file.
    setReference(14);
    settings.mCalls.clear();
    settings.mChanged.clear();
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), "*REF_ALLOWANCE"),
              settings.mChanged.end());
}

// A reference diameter that cannot be read fails the write and the status check.
TEST_F(PeclCfg, AnUnreadableReferenceFailsTheWriteAndTheCheck) {
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    ASSERT_TRUE(mJob.set()->remove("ReftoolDiameter"));
    int status = -1;
    write(0, &status);
    EXPECT_EQ(status, 2);
    short pof = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&pof, &settings), 2);
    EXPECT_EQ(pof, -1);
}

} // namespace
