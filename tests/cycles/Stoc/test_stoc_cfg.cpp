// Stoc's parameter file and status check: the map with its host bits, the computed keys per mode
// (the fourth stock mode, the stepover, the big-stepover switch, negative allowances), the two
// approximation blocks, the legacy keys of old stored jobs, and the status helper's calls.
#include "stocJob.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "zxCfgFileKit.h"
#include "zxCfgMapExpect.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MapRow = zxExpectedMapRow;

// The parameter-file map as the cycle's documentation gives it.
const MapRow kExpectedMap[] = {
    {"*JOBID", "*JOBID", 0x20},
    {"Name", "*JOBNAME", 0x2C},
    {"*COMMENT", "*COMMENT", 0x3F},
    {"G0Color", "*COLOR_G0", 0x3F},
    {"G1Color", "*COLOR_G1", 0x3F},
    {"collColor", "*COLOR_COLL", 0x3F},
    {"tAxesColor", "*COLOR_TAXES", 0x3F},
    {"tAxesSize", "*SIZE_TAXES", 0x3F},
    {"collSize", "*SIZE_COLL", 0x3F},
    {"Type", "*FRTYP", 0x3C},
    {"AutoToolUpdate", "*TOOL_AUTOUPDATE", 0x3C},
    {"ToolRef", "*TOOL_TIP", 0x3F},
    {"considerTooltype", "*CONSIDER_TOOLTYPE", 0x3F},
    {"SpindleRPM", "*DREHZAHL", 0x3F},
    {"FeedrateXY", "*XVORSCHUB", 0x3F},
    {"FeedrateZ", "*ZVORSCHUB", 0x3F},
    {"Coolant", "*KUEHLMITTEL", 0x3F},
    {"Coolant2", "*KUEHLMITTEL2", 0x3F},
    {"ReducingZAngle", "*FRED_ANGLE", 0x3F},
    {"ReducedFeedrate", "*RVORSCHUB", 0x3F},
    {"*BEARBEITRICHT", "*BEARBEITRICHT", 0x3F},
    {"*STEP_STRATEGY", "*STEP_STRATEGY", 0x3F},
    {"*FINISH_PASS", "*FINISH_PASS", 0x3F},
    {"*CLIMB", "*SEITE", 0x3F},
    {"*INFEED_RADIUS", "*INFEED_RADIUS", 0x3F},
    {"*FILLET_RADIUS", "*FILLET_RADIUS", 0x3F},
    {"*FILLET_CORNERS", "*FILLET_CORNERS", 0x3F},
    {"*OBERFL", "*OBERFL", 0x102F},
    {"*TIEF", "*TIEF", 0x102F},
    {"*SICHEBENE", "*SICHEBENE", 0x102F},
    {"*SICHDIST", "*SICHDIST", 0x103F},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3F},
    {"Stepfactor", "*STEP_FACTOR", 0x103C},
    {"*VERTZUSTEL", "*VERTZUSTEL", 0x103F},
    {"*AUFMASS", "*AUFMASS", 0x103F},
    {"*MACRO_START", "*MACRO_START", 0x3F},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3F},
    {"*MACRO_END", "*MACRO_END", 0x3F},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3F},
    {"*MACRO_TMODE", "*MACRO_TMODE", 0x3F},
    {"*MACRO_TSWIN", "*MACRO_TSWIN", 0x3F},
    {"*MACRO_TRAD", "*MACRO_TRAD", 0x3F},
    {"MacAppFeed", "*MACRO_SFEED", 0x3F},
    {"MacRetFeed", "*MACRO_EFEED", 0x3F},
    {"*BOUND_MODE", "*BOUND_MODE", 0x3F},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3C},
    {"BndRes", "*BNDRES", 0x3C},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    {"Holdercheck", "*HOLDCHECK", 0x3F},
    {"HoldercheckMode", "*HOLDCHECK_MODE", 0x3F},
    {"HolderClearance", "*HOLDER_CLEARANCE", 0x3F},
    {"HeadClearance", "*HEAD_CLEARANCE", 0x3F},
    {"HCClearanceFactor", "*HOLDCHECK_CLEARFACTOR", 0x3F},
    {"UseMinG0Dist", "*RUPP_MAXDIST_OK", 0x3C},
    {"*SICH_MAXDIST", "*RUPP_MAXDIST", 0x3F},
    {"*GENERATE_ARCS", "*GENERATE_ARCS", 0x3F},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"*SKIP_SMALL_POCKETS", "*SKIP_SMALL_POCKETS", 0x3F},
    {"*SKIP_FACTOR", "*SKIP_FACTOR", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
};

// A test with a metric document and a Stoc job in it, whose questions are all accepted.
class StocCfg : public ::testing::Test {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqAssertLogClear(); }

    std::vector<zxCfgRecord> write(int mode, int* status = nullptr) {
        return zxWriteCfg(mJob.get(), mode, status);
    }
    int read(const std::vector<zxCfgRecord>& records, int mode) {
        return zxReadCfg(mJob.get(), records, mode);
    }
    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(propGet(mJob.set(), name, v)) << name;
        return v;
    }
    std::vector<std::string> passThrough() const {
        std::vector<std::string> kept;
        for (const auto& p : mJob->unknownParams())
            kept.push_back(p.first);
        return kept;
    }

    vqCMessageUserScope mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
    StocJob mJob{mDocument->model()};
};

TEST_F(StocCfg, TheMapIsTheDocumentedOneWithTheHostBitOnSevenRows) {
    ASSERT_EQ(std::size(kExpectedMap), 61u);
    zxExpectMapRows(vqCStocDefImp::kCfgMap, kExpectedMap);
    // The map's rows equal the expected ones, so their host bits are counted there.
    int withHostBit = 0;
    for (const MapRow& row : kExpectedMap)
        withHostBit += (row.mask & 0x1000) ? 1 : 0;
    EXPECT_EQ(withHostBit, 7);
}

TEST_F(StocCfg, TheMappedRowsOfEachModeAreWrittenAndRowsWithTheHostBitKeepTheirModes) {
    for (int mode = 0; mode <= 5; ++mode) {
        const std::vector<zxCfgRecord> file = write(mode);
        for (const MapRow& row : kExpectedMap) {
            // "Name" is empty and "*COMMENT" too, but both are still written as entries.
            EXPECT_EQ(zxCountOf(file, row.key), (row.mask & (1 << mode)) ? 1 : 0)
                << row.key << " mode " << mode;
        }
    }
}

TEST_F(StocCfg, TheFileEndsWithTheComputedKeysToolSystemAndBothApproximations) {
    zxCfgBlockRecording recording;
    ASSERT_TRUE(propSet(mJob.set(), "BigStepOutIn", short(1)));
    mJob->cfg.setAllowNegativeAllowance(1);
    int status = -1;
    const std::vector<std::string> keys = zxKeysOf(write(3, &status));
    EXPECT_EQ(status, 0);
    const std::vector<std::string> tail(keys.end() - 11, keys.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"*NC_STOP", "*STOCK_MODE", "*STOCK_MOVEMENT", "*HORIZUSTEL",
                                        "*BIG_STEPFACTOR_OUTIN", "*ALLOW_NEG_ALLOWANCES", "*TOOLSYS_TCS",
                                        "*APPROX", "*STOCK_3DF", "*SAFESRF_COUNT", "*SAFESRF_JOBID"}));
    EXPECT_EQ(vqCfgBlockCalls(),
              (std::vector<std::string>{"cfgWriteUnknownParams", "cfgWriteToolParams", "cfgWriteFrameParams",
                                        "cfgWriteBoundarySet", "cfgWriteApprox/1", "cfgWriteApprox/2",
                                        "cfgWriteMappedParams", "cfgWriteToolSysParams", "cfgWriteApprox",
                                        "cfgWriteApprox", "cfgWriteSafeSrfs", "cfgWriteExtensionParams"}))
        << "only the model approximation writes the blocks of the full file";
}

TEST_F(StocCfg, TheStepoverIsWrittenInModesThreeAndFourOnly) {
    zxToolSet tool(8.0);
    tool.attachTo(*mJob.set());
    for (int mode = 0; mode <= 5; ++mode) {
        const std::vector<zxCfgRecord> file = write(mode);
        const std::string* step = zxValueOf(file, "*HORIZUSTEL");
        EXPECT_EQ(step != nullptr, mode == 3 || mode == 4) << mode;
        if (step) {
            EXPECT_EQ(std::stod(*step), 4.0) << mode;
        }
    }
}

struct StockCase {
    short stockmode;
    const char* mode;
    const char* movement;
};

class StocStockKeys : public StocCfg, public ::testing::WithParamInterface<StockCase> {};

TEST_P(StocStockKeys, EveryStockModeGoesOutAsItsPairAndComesBack) {
    const StockCase& c = GetParam();
    mJob->cfg.setStockmode(c.stockmode);
    const std::vector<zxCfgRecord> file = write(0);
    ASSERT_NE(zxValueOf(file, "*STOCK_MODE"), nullptr);
    ASSERT_NE(zxValueOf(file, "*STOCK_MOVEMENT"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*STOCK_MODE"), c.mode);
    EXPECT_EQ(*zxValueOf(file, "*STOCK_MOVEMENT"), c.movement);
    mJob->cfg.setStockmode(c.stockmode == 0 ? 1 : 0);
    EXPECT_EQ(read(file, 0), 0);
    EXPECT_EQ(value<short>("Stockmode"), c.stockmode);
    EXPECT_TRUE(passThrough().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, StocStockKeys,
                         ::testing::Values(StockCase{0, "0", "0"}, StockCase{1, "1", "0"},
                                           StockCase{2, "1", "1"}, StockCase{3, "1", "2"}));

TEST_F(StocCfg, APairThatIsNoStockModeLeavesItAsItWas) {
    mJob->cfg.setStockmode(2);
    for (const auto& [mode, movement] :
         std::vector<std::pair<const char*, const char*>>{{"0", "1"}, {"1", "3"}, {"2", "0"}}) {
        EXPECT_EQ(read({{"*STOCK_MODE", mode, ""}, {"*STOCK_MOVEMENT", movement, ""}}, 0), 0);
        EXPECT_EQ(value<short>("Stockmode"), 2) << mode << " " << movement;
    }
    EXPECT_EQ(read({{"*STOCK_MODE", "1", ""}}, 0), 0);
    EXPECT_EQ(value<short>("Stockmode"), 2) << "one key alone";
    EXPECT_TRUE(passThrough().empty()) << "both keys are consumed";
}

TEST_F(StocCfg, EveryReadSetsTheBigStepoverSwitchAndTheWriterFollowsIt) {
    EXPECT_EQ(read({{"*BIG_STEPFACTOR_OUTIN", "1", ""}}, 0), 0);
    EXPECT_EQ(value<short>("BigStepOutIn"), 1);
    ASSERT_NE(zxValueOf(write(0), "*BIG_STEPFACTOR_OUTIN"), nullptr);
    EXPECT_EQ(std::stod(*zxValueOf(write(0), "*BIG_STEPFACTOR_OUTIN")), 1.0);

    EXPECT_EQ(read({{"*DREHZAHL", "1500", ""}}, 0), 0);
    EXPECT_EQ(value<short>("BigStepOutIn"), 0) << "a file without the key switches it off";
    EXPECT_EQ(zxValueOf(write(0), "*BIG_STEPFACTOR_OUTIN"), nullptr);
    EXPECT_TRUE(passThrough().empty());
}

TEST_F(StocCfg, ABigStepoverFileLiftsTheOutsideInLimitForItsStepover) {
    ASSERT_TRUE(mJob.set()->setPropValueAs("*BEARBEITRICHT", 3.0));
    std::vector<zxCfgRecord> file = {{"*BIG_STEPFACTOR_OUTIN", "1", ""},
                                     {"*STEP_FACTOR", "0.8", ""},
                                     {"*STOCK_MODE", "1", ""},
                                     {"*STOCK_MOVEMENT", "0", ""}};
    EXPECT_EQ(read(file, 3), 0);
    EXPECT_EQ(value<short>("Stockmode"), 1);
    EXPECT_EQ(value<double>("Stepfactor"), 0.8);
    EXPECT_EQ(value<short>("*BOUND_MODE"), 3);
}

TEST_F(StocCfg, NegativeAllowancesGoOutAsOneAndComeBack) {
    EXPECT_EQ(zxValueOf(write(0), "*ALLOW_NEG_ALLOWANCES"), nullptr);
    mJob->cfg.setAllowNegativeAllowance(1);
    const std::vector<zxCfgRecord> file = write(0);
    ASSERT_NE(zxValueOf(file, "*ALLOW_NEG_ALLOWANCES"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*ALLOW_NEG_ALLOWANCES"), "1");
    mJob->cfg.setAllowNegativeAllowance(0);
    EXPECT_EQ(read(file, 0), 0);
    EXPECT_EQ(value<short>("AllowNegativeAllowance"), 1);
    EXPECT_EQ(read({}, 0), 0);
    EXPECT_EQ(value<short>("AllowNegativeAllowance"), 0);
}

// What the job's writer writes again is not kept as a pass-through parameter: such an entry would
// stand ahead of the job's own in the next full file.
TEST_F(StocCfg, ComputedAndMappedKeysOfOtherModesAreConsumedNotKept) {
    std::vector<zxCfgRecord> file = write(3);
    file.push_back({"*UNKNOWN_KEY", "7", ""});
    EXPECT_EQ(read(file, 0), 0) << "mode 0 maps neither *JOBNAME nor *STEP_FACTOR";
    EXPECT_EQ(passThrough(), (std::vector<std::string>{"*UNKNOWN_KEY"}));
    EXPECT_EQ(zxCountOf(write(3), "*HORIZUSTEL"), 1);
}

TEST_F(StocCfg, AFullRoundTripKeepsTheValues) {
    zxToolSet tool(6.0);
    tool.attachTo(*mJob.set());
    ASSERT_TRUE(mJob.set()->setPropValueAs("*BEARBEITRICHT", 3.0));
    ASSERT_TRUE(mJob.set()->setPropValueAs("Stockmode", 3.0));
    ASSERT_TRUE(mJob.set()->setPropValueAs("Stepfactor", 0.7));
    ASSERT_TRUE(mJob.set()->setPropValueAs("*SICHDIST", 7.5));
    const std::vector<zxCfgRecord> file = write(3);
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

struct LegacyCase {
    int version; // 0: no "RestoreFromVersion"
    std::vector<zxCfgRecord> extra;
    bool feedsFromFile;
    std::vector<std::string> passThrough;
};

class StocLegacy : public StocCfg, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(StocLegacy, OldVersionsDropFormulaAndFeedKeys) {
    const LegacyCase& c = GetParam();
    if (c.version) {
        ASSERT_TRUE(propSet(mJob.set(), "RestoreFromVersion", static_cast<unsigned long>(c.version)));
    }
    const double feed = value<double>("MacAppFeed");
    std::vector<zxCfgRecord> file = {{"*AUFMASS_F", "f", ""},
                                     {"*MACRO_SFEED_F", "f", ""},
                                     {"*MACRO_EFEED_F", "f", ""},
                                     {"*MACRO_SFEED", "321", ""},
                                     {"*MACRO_EFEED", "322", ""}};
    file.insert(file.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(read(file, 6), 0);
    EXPECT_EQ(value<double>("MacAppFeed"), c.feedsFromFile ? 321.0 : feed);
    EXPECT_EQ(value<double>("MacRetFeed"), c.feedsFromFile ? 322.0 : feed);
    EXPECT_EQ(passThrough(), c.passThrough);
}

const std::vector<std::string> kFormulaKeys = {"*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"};

INSTANTIATE_TEST_SUITE_P(
    Table, StocLegacy,
    ::testing::Values(LegacyCase{1, {}, false, {}}, LegacyCase{2, {}, false, {}},
                      LegacyCase{2, {{"*ENABLE_FORMULAS", "1", ""}}, false, kFormulaKeys},
                      LegacyCase{1, {{"*ADD_FEEDRATES", "1", ""}}, true, {}},
                      LegacyCase{3, {}, true, kFormulaKeys}, LegacyCase{0, {}, true, kFormulaKeys}));

// Failures.

TEST_F(StocCfg, AStreamWithoutItsFaceFailsWithTheCyclesAssertion) {
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({});
    EXPECT_EQ(mJob->cfgWrite(in->unknown(), 0, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pOS\n\nFile: stocDef"), std::string::npos) << vqAssertLog()[0];
    vqAssertLogClear();
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(mJob->cfgRead(out->unknown(), 0, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pIS\n\nFile: stocDef"), std::string::npos) << vqAssertLog()[0];
    EXPECT_EQ(mJob->mnLoadingMode, 0);
}

TEST_F(StocCfg, ARefusedQuestionFailsTheReadAndPutsTheLoadingModeBack) {
    ASSERT_TRUE(mJob.set()->setPropValueAs("*BEARBEITRICHT", 3.0));
    vqCMessageUser::queueAnswer("BndModeFix", vqCMessageUser::eAnswerNo);
    EXPECT_EQ(read({{"*STOCK_MODE", "1", ""}, {"*STOCK_MOVEMENT", "1", ""}}, 3), 2);
    EXPECT_EQ(mJob->mnLoadingMode, 0);
    EXPECT_EQ(value<short>("Stockmode"), 0);
    EXPECT_FALSE(mJob.set()->exists("TMP"));
}

TEST_F(StocCfg, AFailingBlockFailsTheWriteAndTheRead) {
    for (const char* block : {"cfgWriteMappedParams", "cfgWriteToolSysParams", "cfgWriteExtensionParams"}) {
        zxCfgBlockRecording recording;
        vqFailCfgBlock(block);
        int status = -1;
        write(3, &status);
        EXPECT_EQ(status, 2) << block;
    }
    for (const char* block : {"cfgReadMappedParams", "cfgReadToolSysParams", "cfgReadExtensionParams"}) {
        zxCfgBlockRecording recording;
        vqFailCfgBlock(block);
        EXPECT_EQ(read({}, 3), 2) << block;
        EXPECT_EQ(mJob->mnLoadingMode, 0) << block;
    }
}

// The status check.

TEST_F(StocCfg, TheStatusCheckRunsItsChecksInOrderWithTheStockKeysAndTheStepover) {
    ASSERT_TRUE(propSet(mJob.set(), "BigStepOutIn", short(1)));
    mJob->cfg.setAllowNegativeAllowance(1);
    mJob->cfg.setStockmode(3);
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
    EXPECT_EQ(zxStatusOperations(settings), expected) << "never the big-stepover or negative-allowance key";
    EXPECT_EQ(settings.mCalls[6].mpObject, vqCStocDefImp::kCfgMap);
    EXPECT_EQ(settings.mCalls[10].mpObject, &mJob->mModelApproxCtrl);
    EXPECT_EQ(settings.mCalls[11].mpObject, &mJob->mStockApproxCtrl);
    const vqCPofCheckCall* mode = zxStatusCallOf(settings, "*STOCK_MODE");
    const vqCPofCheckCall* movement = zxStatusCallOf(settings, "*STOCK_MOVEMENT");
    ASSERT_TRUE(mode && movement);
    EXPECT_EQ(mode->msText, "1");
    EXPECT_EQ(movement->msText, "2");
    EXPECT_EQ(mode->mnLevel, 3);
}

TEST_F(StocCfg, TheStatusCheckComparesTheStepoverWhateverTheMode) {
    zxToolSet tool(10.0);
    tool.attachTo(*mJob.set());
    mJob.set()->setPropValueAs("Stepfactor", 0.3);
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
