// Rupp's status check: the helper's calls in order, the computed values it is given (the writer's,
// the plunge point whatever the mode), and the round trip against the file a calculation read.
#include "ruppCfgFixture.h"
#include "vqCPofStatusHelp.h"
#include "zxCycleTestKit.h"

#include <algorithm>
#include <functional>

namespace {

using RuppStatus = zxRuppCfgTest;

// Each test prepares a job, hands the status check a settings object, and reads back the calls and
// changed keys recorded there. Settings built from a written file allow a real comparison, while
// settings merely marked as calculated are enough to look at the calls. The check returns 0 when
// it could run and delivers its verdict through the status pointer, so both have to be tested.
TEST_F(RuppStatus, RunsTheChecksInOrderWithEveryComputedKey) {
    auto job = newJob();
    job.setPlungePoint(true, 1.0, 2.0, 3.0);
    job->ruppCfg().setPlaneFactor(0.25);
    job->ruppCfg().setPlaneFactorEnabled(true);
    // The big stepover and the negative allowance are switched on so that their absence from the
    // expected calls means something.
    ASSERT_TRUE(propSet(&job.set(), "BigStepOutIn", short(1)));
    job->cfg.setAllowNegativeAllowance(1);
    _pofStatCfg settings = zxCalculatedFrom(job.write(3));
    short status = -1;
    EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
    const std::vector<std::string> expected = {"construct",
                                               "doGeneralChecks",
                                               "checkFrame",
                                               "checkUnits",
                                               "checkJoblist",
                                               "checkTool",
                                               "checkMappedParams",
                                               "checkCfgParam *STOCK_MODE",
                                               "checkCfgParam *STOCK_MOVEMENT",
                                               "checkCfgParam *ZUSTELL_OK",
                                               "checkCfgParam *ZUSTELL_PT_TCS",
                                               "checkCfgParam *HORIZUSTEL",
                                               "checkCfgParam *PLANE_FACTOR",
                                               "checkApprox *APPROX",
                                               "checkSafetySurfs",
                                               "checkUnknownParams",
                                               "checkBoundaries",
                                               "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected) << "never the big-stepover or negative-allowance key";
    // Index 6 is "checkMappedParams" in the list above; a call added before it shifts this index
    // too.
    EXPECT_EQ(settings.mCalls[6].mpObject, vqCRuppDefImp::kCfgMap);
    const vqCPofCheckCall* ok = zxStatusCallOf(settings, "*ZUSTELL_OK");
    const vqCPofCheckCall* at = zxStatusCallOf(settings, "*ZUSTELL_PT_TCS");
    const vqCPofCheckCall* plane = zxStatusCallOf(settings, "*PLANE_FACTOR");
    ASSERT_TRUE(ok && at && plane);
    EXPECT_EQ(ok->msText, "1");
    EXPECT_EQ(at->mnNumbers, 3);
    EXPECT_EQ(at->mdValue[2], 3.0);
    // The job's factor is 0.25 but the check passes 0.5: the helper is given the computed file
    // value, not the property.
    EXPECT_EQ(plane->mdValue[0], 0.5);
    for (const vqCPofCheckCall* call : {ok, at, plane})
        EXPECT_EQ(call->mnLevel, 3);
}

// One job setup with the values the check must pass on. The horizontal step is stepfactor times
// tool diameter: 0.4 * 12 gives 4.8, 0.25 * 8 gives 2.0, and without a tool it is 0.0.
struct ValueCase {
    const char* name;
    int plunge;        // 0 none, 1 valid, 2 valid and disabled
    bool planeEnabled; // "PlaneFactor" 0.4 enabled
    double stepfactor;
    double diameter; // 0: no tool
    const char* ok;
    bool point;
    double horizontal;
};

std::ostream& operator<<(std::ostream& os, const ValueCase& c) {
    return os << c.name;
}

class RuppStatusValues : public zxRuppCfgTest, public ::testing::WithParamInterface<ValueCase> {};

// The plunge point is compared by its valid flag alone, also while it is disabled; the horizontal
// step always; the planes factor while it is enabled.
TEST_P(RuppStatusValues, ComputedKeysAreTheWritersValues) {
    const ValueCase& c = GetParam();
    auto job = newJob();
    zxToolSet tool(c.diameter);
    if (c.diameter > 0) tool.attachTo(job.set());
    job->cfg.setStepfactor(c.stepfactor);
    if (c.plunge) job.setPlungePoint(true, -1.0, 0.5, 4.0);
    // Case 0 leaves the plunge point enabled but not valid, so its "0" can come only from the
    // valid flag; case 2 is the reverse, disabled but valid, and gives "1".
    job->cfg.setPlungepointEnabled(c.plunge != 2);
    job->ruppCfg().setPlaneFactor(0.4);
    job->ruppCfg().setPlaneFactorEnabled(c.planeEnabled);
    _pofStatCfg settings;
    // No file stands behind these settings, so the test looks at the passed values and leaves the
    // resulting status alone.
    settings.mbCalculated = true;
    short status = -1;
    EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
    const vqCPofCheckCall* ok = zxStatusCallOf(settings, "*ZUSTELL_OK");
    const vqCPofCheckCall* horizontal = zxStatusCallOf(settings, "*HORIZUSTEL");
    ASSERT_TRUE(ok && horizontal);
    EXPECT_EQ(ok->msText, c.ok);
    EXPECT_EQ(zxStatusCallOf(settings, "*ZUSTELL_PT_TCS") != nullptr, c.point);
    EXPECT_DOUBLE_EQ(horizontal->mdValue[0], c.horizontal);
    EXPECT_EQ(zxStatusCallOf(settings, "*PLANE_FACTOR") != nullptr, c.planeEnabled);

    // Writing the same job ties the check to the writer: if only one of them changed its formula,
    // an unchanged job would be reported as changed.
    const std::vector<zxCfgRecord> file = job.write(3);
    EXPECT_EQ(*zxValueOf(file, "*ZUSTELL_OK"), ok->msText);
    // The number is compared through the item's own matching, since the file holds it as formatted
    // text.
    EXPECT_TRUE(
        vqCCfgItem::number("*HORIZUSTEL", horizontal->mdValue[0]).matches(*zxValueOf(file, "*HORIZUSTEL")));
}

INSTANTIATE_TEST_SUITE_P(Table, RuppStatusValues,
                         ::testing::Values(ValueCase{"valid", 1, false, 0.4, 12.0, "1", true, 4.8},
                                           ValueCase{"disabled_but_valid", 2, true, 0.5, 0.0, "1", true, 0.0},
                                           ValueCase{"none", 0, true, 0.25, 8.0, "0", false, 2.0}));

// A job whose files are written in mode 1 (without the plunge point) is still checked on it.
TEST_F(RuppStatus, PlungePointIsComparedWhateverTheFilesMode) {
    auto job = newJob();
    job.setPlungePoint(true, 1.0, 2.0, 3.0);
    // The mode 1 file has no plunge point keys, so a job with a valid point counts as changed
    // against it although nothing was edited since the write.
    const _pofStatCfg calculated = zxCalculatedFrom(job.write(1));
    _pofStatCfg settings = calculated;
    short status = -1;
    EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
    EXPECT_NE(zxStatusCallOf(settings, "*ZUSTELL_OK"), nullptr);
    EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), "*ZUSTELL_OK"),
              settings.mChanged.end());
}

TEST_F(RuppStatus, GeneralFindingsEndTheCheckBeforeAnyParameterIsRead) {
    auto job = newJob();
    // With this property gone, a check that went on to the parameters would run into the gap; the
    // return of 0 shows that it stopped before them.
    ASSERT_TRUE(job.set().remove("Stockmode"));
    _pofStatCfg settings;
    settings.mbCalculated = true;
    settings.mnGeneralStatus = 5;
    short status = -1;
    EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, 5);
    const std::vector<std::string> expected = {"construct", "doGeneralChecks", "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected);
}

TEST_F(RuppStatus, AMissingParameterFailsAndLeavesTheStatus) {
    auto job = newJob();
    ASSERT_TRUE(job.set().remove("PlaneFactor"));
    _pofStatCfg settings;
    settings.mbCalculated = true;
    // 7 is a marker put in beforehand, so finding it again shows that the failed check wrote no
    // status.
    short status = 7;
    EXPECT_EQ(job->pofStatusCheck(&status, &settings), 2)
        << "an enabled test of no property reads as enabled";
    EXPECT_EQ(status, 7);
}

// A job checked against the file it was calculated from is up to date; a change of any input of a
// computed key makes it changed.
TEST_F(RuppStatus, RoundTripAgainstTheCalculatedFile) {
    zxToolSet tool(10.0);
    auto job = newJob();
    tool.attachTo(job.set());
    job.setPlungePoint(true, 1.0, 2.0, 3.0);
    job->ruppCfg().setPlaneFactorEnabled(true);
    const _pofStatCfg calculated = zxCalculatedFrom(job.write(3));
    short status = -1;

    // The check records its calls and changed keys in the settings, so each run gets its own copy
    // and the calculated state stays untouched.
    _pofStatCfg same = calculated;
    EXPECT_EQ(job->pofStatusCheck(&status, &same), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
    EXPECT_TRUE(same.mChanged.empty());

    struct Change {
        const char* key;
        std::function<void()> apply;
    };
    // Each entry alters one input, not the key itself. For "*HORIZUSTEL" only the tool changes:
    // with the stepfactor at 0.5, diameter 10 gives 5 and diameter 6 gives 3.
    const Change changes[] = {
        {"*ZUSTELL_PT_TCS", [&] { job.setPlungePoint(true, 1.0, 2.0, 3.5); }},
        {"*ZUSTELL_OK", [&] { job.setPlungePoint(false, 1.0, 2.0, 3.0); }},
        {"*PLANE_FACTOR", [&] { job->ruppCfg().setPlaneFactor(0.75); }},
        {"*HORIZUSTEL", [&] { tool.set().setPropValueAs("Diameter", 6.0); }},
    };
    for (const Change& change : changes) {
        change.apply();
        _pofStatCfg settings = calculated;
        EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
        EXPECT_EQ(status, vqCPofStatusHelp::eChanged) << change.key;
        // The status alone does not say which key differed, so the expected one is looked up as
        // well.
        EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), change.key),
                  settings.mChanged.end())
            << change.key;
        // All inputs go back to their calculated values; otherwise an earlier change would still
        // count in the next round and could make its status eChanged by itself.
        job.setPlungePoint(true, 1.0, 2.0, 3.0);
        job->ruppCfg().setPlaneFactor(0.5);
        tool.set().setPropValueAs("Diameter", 10.0);
    }
}

} // namespace
