// Stoc's own parameter-file keys and status check: the host bits of its map, the computed keys per
// mode (the fourth stock mode, the stepover, the big-stepover switch), the two approximation blocks,
// and the status helper's calls. What every cycle's parameter file does is in ../test_shared_cfg.cpp.
#include "stocJob.h"
#include "stocMapExpected.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "zxCfgFileKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MapRow = zxExpectedMapRow;

// A test with a metric document and a Stoc job in it, whose questions are all accepted.
using StocCfg = zxJobCfgFixture<StocJob>;

// The map's rows equal the expected ones (checked with every cycle's), so their host bits are
// counted there.
TEST_F(StocCfg, TheMapHasTheHostBitOnSevenRows) {
    int withHostBit = 0;
    // The shared row macros are part of the table, so a host bit set in one of them would change
    // the count too. The seven rows run from *OBERFL to *AUFMASS, without *ZUST_EILGANG, whose
    // mask is a plain 0x3F.
    for (const MapRow& row : kStocExpectedMap)
        withHostBit += (row.mask & 0x1000) ? 1 : 0;
    EXPECT_EQ(withHostBit, 7);
}

TEST_F(StocCfg, TheFileEndsWithTheComputedKeysToolSystemAndBothApproximations) {
    zxCfgBlockRecording recording;
    // BigStepOutIn is not among the parameters a new job holds and AllowNegativeAllowance starts
    // at 0, so both are set first to bring their optional keys into the file.
    ASSERT_TRUE(propSet(mJob.set(), "BigStepOutIn", short(1)));
    mJob->cfg.setAllowNegativeAllowance(1);
    int status = -1;
    const std::vector<std::string> keys = zxKeysOf(write(3, &status));
    EXPECT_EQ(status, 0);
    // *NC_STOP is the last row of the map, and the ten keys after it are computed or come from
    // later blocks. Its mask 0x2F includes mode 3 but not mode 4, so the same tail would not start
    // with it there.
    const std::vector<std::string> tail(keys.end() - 11, keys.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"*NC_STOP", "*STOCK_MODE", "*STOCK_MOVEMENT", "*HORIZUSTEL",
                                        "*BIG_STEPFACTOR_OUTIN", "*ALLOW_NEG_ALLOWANCES", "*TOOLSYS_TCS",
                                        "*APPROX", "*STOCK_3DF", "*SAFESRF_COUNT", "*SAFESRF_JOBID"}));
    // The boundary set and the two numbered approximation entries come before the mapped
    // parameters. The two plain cfgWriteApprox calls after the tool system belong to *APPROX and
    // *STOCK_3DF, in the order of the tail above.
    EXPECT_EQ(vqCfgBlockCalls(),
              (std::vector<std::string>{"cfgWriteUnknownParams", "cfgWriteToolParams", "cfgWriteFrameParams",
                                        "cfgWriteBoundarySet", "cfgWriteApprox/1", "cfgWriteApprox/2",
                                        "cfgWriteMappedParams", "cfgWriteToolSysParams", "cfgWriteApprox",
                                        "cfgWriteApprox", "cfgWriteSafeSrfs", "cfgWriteExtensionParams"}))
        << "only the model approximation writes the blocks of the full file";
}

TEST_F(StocCfg, TheStepoverIsWrittenInModesThreeAndFourOnly) {
    // The stepover is the tool size times Stepfactor: 8.0 with the default factor 0.5 gives the
    // 4.0 expected below.
    zxToolSet tool(8.0);
    tool.attachTo(*mJob.set());
    for (int mode = 0; mode <= 5; ++mode) {
        const std::vector<zxCfgRecord> file = write(mode);
        const std::string* step = zxValueOf(file, "*HORIZUSTEL");
        EXPECT_EQ(step != nullptr, mode == 3 || mode == 4) << mode;
        // In modes 0, 1, 2 and 5 the pointer is null, as the line above expects, so the value may
        // be read only behind this test.
        if (step) {
            EXPECT_EQ(std::stod(*step), 4.0) << mode;
        }
    }
}

struct StockCase {
    // One job value and the two file values it is split into. The file values are text because
    // they are compared as written, so "1" and "1.0" would differ.
    short stockmode;
    const char* mode;
    const char* movement;
};

class StocStockKeys : public StocCfg, public ::testing::WithParamInterface<StockCase> {};

// Writes the mode, moves the job to another mode and reads the file back, so the result can come
// only from the two keys.
TEST_P(StocStockKeys, EveryStockModeGoesOutAsItsPairAndComesBack) {
    const StockCase& c = GetParam();
    mJob->cfg.setStockmode(c.stockmode);
    const std::vector<zxCfgRecord> file = write(0);
    ASSERT_NE(zxValueOf(file, "*STOCK_MODE"), nullptr);
    ASSERT_NE(zxValueOf(file, "*STOCK_MOVEMENT"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*STOCK_MODE"), c.mode);
    EXPECT_EQ(*zxValueOf(file, "*STOCK_MOVEMENT"), c.movement);
    // The job must not already hold the expected value when the file is read, or a reader that
    // ignores the keys would pass. Case 0 therefore starts from 1, and cases 1 to 3 start from 0.
    mJob->cfg.setStockmode(c.stockmode == 0 ? 1 : 0);
    EXPECT_EQ(read(file, 0), 0);
    EXPECT_EQ(value<short>("Stockmode"), c.stockmode);
    // Keys the reader does not know would be kept as unknown parameters; an empty list shows that
    // the pair was recognised.
    EXPECT_TRUE(passThrough().empty());
}

// Mode 0 is the pair 0/0. For modes 1 to 3 the first key is 1 and the second is the mode less one,
// so mode 3 becomes 1/2.
INSTANTIATE_TEST_SUITE_P(Modes, StocStockKeys,
                         ::testing::Values(StockCase{0, "0", "0"}, StockCase{1, "1", "0"},
                                           StockCase{2, "1", "1"}, StockCase{3, "1", "2"}));

// An unusable pair is no read error: the read still answers 0 and the job keeps mode 2, which is
// neither the default nor a value these pairs could produce by chance.
TEST_F(StocCfg, APairThatIsNoStockModeLeavesItAsItWas) {
    mJob->cfg.setStockmode(2);
    for (const auto& [mode, movement] :
         std::vector<std::pair<const char*, const char*>>{{"0", "1"}, {"1", "3"}, {"2", "0"}}) {
        EXPECT_EQ(read({{"*STOCK_MODE", mode, ""}, {"*STOCK_MOVEMENT", movement, ""}}, 0), 0);
        EXPECT_EQ(value<short>("Stockmode"), 2) << mode << " " << movement;
    }
    // The valid modes with "1" as first key differ in the second, so the first key alone cannot
    // choose between them.
    EXPECT_EQ(read({{"*STOCK_MODE", "1", ""}}, 0), 0);
    EXPECT_EQ(value<short>("Stockmode"), 2) << "one key alone";
    EXPECT_TRUE(passThrough().empty()) << "both keys are consumed";
}

// Unlike an ordinary key, a missing one has a meaning here: the reader resets the switch to 0, and
// the writer then leaves the key out instead of writing a zero.
TEST_F(StocCfg, EveryReadSetsTheBigStepoverSwitchAndTheWriterFollowsIt) {
    EXPECT_EQ(read({{"*BIG_STEPFACTOR_OUTIN", "1", ""}}, 0), 0);
    EXPECT_EQ(value<short>("BigStepOutIn"), 1);
    ASSERT_NE(zxValueOf(write(0), "*BIG_STEPFACTOR_OUTIN"), nullptr);
    // Compared as a number, so the test does not depend on how the writer formats the value.
    EXPECT_EQ(std::stod(*zxValueOf(write(0), "*BIG_STEPFACTOR_OUTIN")), 1.0);

    // The file holds an unrelated key, so the reset comes from the absence of the switch key and
    // not from an empty file.
    EXPECT_EQ(read({{"*DREHZAHL", "1500", ""}}, 0), 0);
    EXPECT_EQ(value<short>("BigStepOutIn"), 0) << "a file without the key switches it off";
    EXPECT_EQ(zxValueOf(write(0), "*BIG_STEPFACTOR_OUTIN"), nullptr);
    EXPECT_TRUE(passThrough().empty());
}

TEST_F(StocCfg, ABigStepoverFileLiftsTheOutsideInLimitForItsStepover) {
    // Direction 3 with stock mode 1 is the outside-in case, which otherwise limits the stepover to
    // 0.5. A mode-3 file may then bring 0.8 only because its switch key lifts that limit.
    ASSERT_TRUE(mJob.set()->setPropValueAs("*BEARBEITRICHT", 3.0));
    std::vector<zxCfgRecord> file = {{"*BIG_STEPFACTOR_OUTIN", "1", ""},
                                     {"*STEP_FACTOR", "0.8", ""},
                                     {"*STOCK_MODE", "1", ""},
                                     {"*STOCK_MOVEMENT", "0", ""}};
    EXPECT_EQ(read(file, 3), 0);
    EXPECT_EQ(value<short>("Stockmode"), 1);
    EXPECT_EQ(value<double>("Stepfactor"), 0.8);
    // The switch lifts the stepover limit alone; the boundary mode is still forced from its
    // default 2 to 3.
    EXPECT_EQ(value<short>("*BOUND_MODE"), 3);
}

TEST_F(StocCfg, AFullRoundTripKeepsTheValues) {
    zxToolSet tool(6.0);
    tool.attachTo(*mJob.set());
    ASSERT_TRUE(mJob.set()->setPropValueAs("*BEARBEITRICHT", 3.0));
    // Stock mode 3 does not apply the outside-in limit, so the stepover 0.7 set next is kept even
    // in the planar direction.
    ASSERT_TRUE(mJob.set()->setPropValueAs("Stockmode", 3.0));
    ASSERT_TRUE(mJob.set()->setPropValueAs("Stepfactor", 0.7));
    ASSERT_TRUE(mJob.set()->setPropValueAs("*SICHDIST", 7.5));
    const std::vector<zxCfgRecord> file = write(3);
    // A second job starts from the defaults, such as 5 for *SICHDIST, so the 7.5 found in it must
    // have come through the file.
    StocJob other(mDocument->model());
    EXPECT_EQ(zxReadCfg(other.get(), file, 3), 0);
    for (const char* name : {"Stepfactor", "*SICHDIST"}) {
        double v = 0;
        ASSERT_TRUE(propGet(other.set(), name, v));
        EXPECT_EQ(v, value<double>(name)) << name;
    }
    short stock = 0;
    ASSERT_TRUE(propGet(other.set(), "Stockmode", stock));
    EXPECT_EQ(stock, 3);
    EXPECT_TRUE(other->unknownParams().empty());
}

// Failures.

TEST_F(StocCfg, ARefusedQuestionFailsTheReadAndPutsTheLoadingModeBack) {
    ASSERT_TRUE(mJob.set()->setPropValueAs("*BEARBEITRICHT", 3.0));
    // The queued answer meets the question raised when the pair 1/1 becomes stock mode 2 in the
    // planar direction. The read then answers 2, the stock mode stays at 0, and the loading mode
    // and the TMP entry must still be cleaned up on this failing path.
    vqCMessageUser::queueAnswer("BndModeFix", vqCMessageUser::eAnswerNo);
    EXPECT_EQ(read({{"*STOCK_MODE", "1", ""}, {"*STOCK_MOVEMENT", "1", ""}}, 3), 2);
    EXPECT_EQ(mJob->mnLoadingMode, 0);
    EXPECT_EQ(value<short>("Stockmode"), 0);
    EXPECT_FALSE(mJob.set()->exists("TMP"));
}

// The status check.

TEST_F(StocCfg, TheStatusCheckRunsItsChecksInOrderWithTheStockKeysAndTheStepover) {
    ASSERT_TRUE(propSet(mJob.set(), "BigStepOutIn", short(1)));
    mJob->cfg.setAllowNegativeAllowance(1);
    mJob->cfg.setStockmode(3);
    // The settings stand for a calculation made from the file just written, so file and job agree
    // at the time of the check.
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    // Everything the job wrote compares equal: the stock approximation writes no kind entries, and the
    // host's approximation check does not ask for them.
    EXPECT_TRUE(settings.mChanged.empty());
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
                                               "checkApprox *STOCK_3DF",
                                               "checkSafetySurfs",
                                               "checkUnknownParams",
                                               "checkBoundaries",
                                               "currentPofStatus"};
    // The list is exact, so a comparison added for either switch would fail here even though both
    // are set on this job.
    EXPECT_EQ(zxStatusOperations(settings), expected) << "never the big-stepover or negative-allowance key";
    // The indexes follow the list above: 6 is checkMappedParams, 10 is *APPROX and 11 is
    // *STOCK_3DF. Inserting a check before them shifts all three.
    EXPECT_EQ(settings.mCalls[6].mpObject, vqCStocDefImp::kCfgMap);
    EXPECT_EQ(settings.mCalls[10].mpObject, &mJob->mModelApproxCtrl);
    EXPECT_EQ(settings.mCalls[11].mpObject, &mJob->mStockApproxCtrl);
    const vqCPofCheckCall* mode = zxStatusCallOf(settings, "*STOCK_MODE");
    const vqCPofCheckCall* movement = zxStatusCallOf(settings, "*STOCK_MOVEMENT");
    ASSERT_TRUE(mode && movement);
    // Stock mode 3 is compared as the pair 1 and 2, the same split that the writer uses.
    EXPECT_EQ(mode->msText, "1");
    EXPECT_EQ(movement->msText, "2");
    EXPECT_EQ(mode->mnLevel, 3);
}

TEST_F(StocCfg, TheStatusCheckComparesTheStepoverWhateverTheMode) {
    zxToolSet tool(10.0);
    tool.attachTo(*mJob.set());
    mJob.set()->setPropValueAs("Stepfactor", 0.3);
    // Mode 5 writes no *HORIZUSTEL, yet the check still computes 10.0 times 0.3 and compares it.
    // The missing key then counts as a change.
    _pofStatCfg settings = zxCalculatedFrom(write(5));
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    const vqCPofCheckCall* step = zxStatusCallOf(settings, "*HORIZUSTEL");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->mdValue[0], 3.0);
    EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), "*HORIZUSTEL"),
              settings.mChanged.end())
        << "a mode-5 file has no *HORIZUSTEL";
}

} // namespace
