// Cast's status check: the helper's calls in order, the computed values it is given, the failure
// values, and the round trip against the file a calculation read.
#include "castCfgFixture.h"
#include "vqCPofStatusHelp.h"
#include "zxCycleTestKit.h"

#include <algorithm>
#include <functional>

namespace {

using CastStatus = zxCastCfgTest;

// A job is checked against the mode 3 file it has just written, so nothing differs and the answer
// is up to date. The recorded operations are compared as a whole list, so an added, dropped or
// reordered call fails the test.
TEST_F(CastStatus, RunsTheChecksInOrderAndAnswersTheGatheredStatus) {
    auto job = newJob();
    _pofStatCfg settings = zxCalculatedFrom(job.write(3));
    // The start value differs from the expected answer, so the comparison below shows that the
    // check really wrote the status.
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
                                               "checkCfgParam *HORIZUSTEL",
                                               "checkApprox *APPROX",
                                               "checkSafetySurfs",
                                               "checkUnknownParams",
                                               "checkBoundaries",
                                               "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected);
    // The indices are positions in the list above: 0 is the construction, 6 the mapped parameters,
    // 10 the approximation and 11 the safety surfaces. The cast selects the interface base, whose
    // address may differ from that of the whole job.
    EXPECT_EQ(settings.mCalls[0].mpObject, static_cast<vqIZxCycleJobDef1*>(job.get()));
    EXPECT_EQ(settings.mCalls[6].mpObject, vqCCastDefImp::kCfgMap);
    EXPECT_EQ(settings.mCalls[10].mpObject, &job->mModelApproxCtrl);
    EXPECT_EQ(settings.mCalls[11].mpObject, &job->mSafetySrfsCtrl);
}

// One table row: the job's inputs first, then the texts and the number the helper must be given
// for them.
struct ValueCase {
    short stockmode;
    double stepfactor;
    double diameter; // 0: no tool
    const char* mode;
    const char* movement;
    // Expected step, the step factor times the tool diameter, and 0 without a tool.
    double horizontal;
};

class CastStatusValues : public zxCastCfgTest, public ::testing::WithParamInterface<ValueCase> {};

// The helper gets the values the writer writes in mode 3, with the status 3, and never the
// negative-allowance key.
TEST_P(CastStatusValues, ComputedKeysAreTheWritersValues) {
    const ValueCase& c = GetParam();
    auto job = newJob();
    zxToolSet tool(c.diameter);
    // With diameter 0 the tool is built but not attached, so the job is checked without one.
    if (c.diameter > 0) tool.attachTo(job.set());
    job->cfg.setStockmode(c.stockmode);
    job->cfg.setStepfactor(c.stepfactor);
    // Switched on so that the missing *ALLOW_NEG_ALLOWANCES call below means the check leaves the
    // key out, not that the option was off.
    job->cfg.setAllowNegativeAllowance(1);
    _pofStatCfg settings;
    // Marked as calculated but given no file: this test reads only the recorded calls and leaves
    // the resulting status unjudged.
    settings.mbCalculated = true;
    short status = -1;
    EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
    const vqCPofCheckCall* mode = zxStatusCallOf(settings, "*STOCK_MODE");
    const vqCPofCheckCall* movement = zxStatusCallOf(settings, "*STOCK_MOVEMENT");
    const vqCPofCheckCall* horizontal = zxStatusCallOf(settings, "*HORIZUSTEL");
    // Stops here if a call is missing, because the lines below dereference all three pointers.
    ASSERT_TRUE(mode && movement && horizontal);
    EXPECT_EQ(mode->msText, c.mode);
    EXPECT_EQ(movement->msText, c.movement);
    EXPECT_EQ(mode->mnLevel, 3);
    EXPECT_EQ(horizontal->mnNumbers, 1);
    EXPECT_DOUBLE_EQ(horizontal->mdValue[0], c.horizontal);
    EXPECT_EQ(horizontal->mnLevel, 3);
    EXPECT_EQ(zxStatusCallOf(settings, "*ALLOW_NEG_ALLOWANCES"), nullptr);

    // The same job now writes its file, which ties the checked values to the writer's and not just
    // to the table. The step is compared through a config item because the file holds it as text.
    const std::vector<zxCfgRecord> file = job.write(3);
    EXPECT_EQ(*zxValueOf(file, "*STOCK_MODE"), mode->msText);
    EXPECT_EQ(*zxValueOf(file, "*STOCK_MOVEMENT"), movement->msText);
    EXPECT_TRUE(
        vqCCfgItem::number("*HORIZUSTEL", horizontal->mdValue[0]).matches(*zxValueOf(file, "*HORIZUSTEL")));
}

// Stock mode 1 gives mode 1 and movement 0, 2 gives 1 and 1, and 0 gives 0 and 0. The steps are
// 0.4 * 12 = 4.8, 0 without a tool, and 0.25 * 8 = 2.
INSTANTIATE_TEST_SUITE_P(Table, CastStatusValues,
                         ::testing::Values(ValueCase{1, 0.4, 12.0, "1", "0", 4.8},
                                           ValueCase{0, 0.5, 0.0, "0", "0", 0.0},
                                           ValueCase{2, 0.25, 8.0, "1", "1", 2.0}));

// Stockmode is removed as a probe: reading it would make the check answer 2, as the next test
// shows, so the answer 0 proves that the check ended before the parameters.
TEST_F(CastStatus, GeneralFindingsEndTheCheckBeforeAnyParameterIsRead) {
    auto job = newJob();
    ASSERT_TRUE(job.set().remove("Stockmode"));
    _pofStatCfg settings;
    settings.mbCalculated = true;
    settings.mnGeneralStatus = 5;
    short status = -1;
    EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, 5);
    const std::vector<std::string> expected = {"construct", "doGeneralChecks", "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected);

    // Default settings are not marked as calculated; the same incomplete job again answers 0, this
    // time with the status for a missing calculation.
    _pofStatCfg never;
    EXPECT_EQ(job->pofStatusCheck(&status, &never), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eNotCalculated);
}

TEST_F(CastStatus, AMissingParameterFailsAndLeavesTheStatus) {
    auto job = newJob();
    ASSERT_TRUE(job.set().remove("Stockmode"));
    _pofStatCfg settings;
    settings.mbCalculated = true;
    // An arbitrary value that must survive, since a failing check may not overwrite the caller's
    // status.
    short status = 7;
    EXPECT_EQ(job->pofStatusCheck(&status, &settings), 2);
    EXPECT_EQ(status, 7);
}

// The null pointer is refused before the helper is constructed, so not even the "construct" call
// is recorded.
TEST_F(CastStatus, ANullStatusAnswersTwo) {
    auto job = newJob();
    _pofStatCfg settings;
    EXPECT_EQ(job->pofStatusCheck(nullptr, &settings), 2);
    EXPECT_TRUE(settings.mCalls.empty());
}

// A job checked against the file it was calculated from is up to date; a change of any input of a
// written value (a mapped parameter, a computed key's input, the tool, a pass-through parameter)
// makes it changed.
TEST_F(CastStatus, RoundTripAgainstTheCalculatedFile) {
    zxToolSet tool(10.0);
    auto job = newJob();
    tool.attachTo(job.set());
    // Reading the key makes it a pass-through parameter, so the calculated file holds *KEPT with
    // the value 1.
    ASSERT_EQ(job.read({{"*KEPT", "1", ""}}, 3), 0);
    const _pofStatCfg calculated = zxCalculatedFrom(job.write(3));
    short status = -1;

    // The check records its findings in the settings it is given, so each check works on its own
    // copy and the calculated original stays unmarked.
    _pofStatCfg same = calculated;
    EXPECT_EQ(job->pofStatusCheck(&status, &same), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
    EXPECT_TRUE(same.mChanged.empty());

    struct Change {
        const char* key;
        std::function<void()> apply;
    };
    // Each entry names the key that must be reported after its change. With step factor 0.5 and
    // diameter 10 the step is 5; factor 0.25 makes it 2.5, and diameter 6 makes it 3.
    const Change changes[] = {
        {"*HORIZUSTEL", [&] { job->cfg.setStepfactor(0.25); }},
        {"*HORIZUSTEL", [&] { tool.set().setPropValueAs("Diameter", 6.0); }},
        {"*STOCK_MODE", [&] { job->cfg.setStockmode(1); }},
        {"*AUFMASS", [&] { propSet(&job.set(), "*AUFMASS", 0.3); }},
        {"*KEPT",
         [&] {
             job->setUnknownParams({{"*KEPT", "2"}});
         }},
    };
    for (const Change& change : changes) {
        change.apply();
        _pofStatCfg settings = calculated;
        EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
        EXPECT_EQ(status, vqCPofStatusHelp::eChanged) << change.key;
        EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), change.key),
                  settings.mChanged.end())
            << change.key;
        // The next change is judged against a file written now.
        job->setUnknownParams({{"*KEPT", "1"}});
        // Every pass copies the same calculated settings, so all altered inputs must return to
        // their values in that file; otherwise a leftover difference could make the next status
        // changed by itself.
        tool.set().setPropValueAs("Diameter", 10.0);
        job->cfg.setStepfactor(0.5);
        job->cfg.setStockmode(0);
        propSet(&job.set(), "*AUFMASS", 0.0);
    }
}

} // namespace
