// Cast's parameter file: the map and the computed keys per mode, the write order, the key passes of
// the reader, round trips, and the failure values.
#include "castCfgFixture.h"
#include "vqCfgBlockProbe.h"

#include "zxCfgMapExpect.h"

#include <algorithm>
#include <set>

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
    {"TFBIncHead", "*TFB_INC_HEAD", 0x3C},
    {"TFBPointEnable", "*TFB_POINT_ENABLE", 0x20},
    {"TFBPoint", "*TFB_POINT", 0x20},
    {"TFBPointEnable2", "*TFB_POINT_ENABLE2", 0x20},
    {"TFBPoint2", "*TFB_POINT2", 0x20},
    {"PofAutoCheckPrecision", "*POFAC_PRECISION", 0x34},
    {"PofAutoCheckModelPrecision", "*POFAC_MODELPRECISION", 0x34},
    {"PofAutoCheckTip", "*POFAC_CHECK_TIP", 0x37},
    {"PofAutoCheckTipTol", "*POFAC_CHECK_TIP_TOL", 0x34},
    {"PofAutoCheckHolder", "*POFAC_CHECK_HOLDER", 0x37},
    {"PofAutoCheckStep", "*POFAC_STEP", 0x34},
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
    {"*STEP_STRATEGY", "*STEP_STRATEGY", 0x3F},
    {"*CLIMB", "*SEITE", 0x3F},
    {"*INFEED_RADIUS", "*INFEED_RADIUS", 0x3F},
    {"*FILLET_RADIUS", "*FILLET_RADIUS", 0x3F},
    {"*FILLET_CORNERS", "*FILLET_CORNERS", 0x3F},
    {"*OBERFL", "*OBERFL", 0x2F},
    {"*TIEF", "*TIEF", 0x2F},
    {"*SICHEBENE", "*SICHEBENE", 0x2F},
    {"*SICHDIST", "*SICHDIST", 0x3F},
    {"Stepfactor", "*STEP_FACTOR", 0x3C},
    {"*VERTZUSTEL", "*VERTZUSTEL", 0x3F},
    {"*GUSSAUFMASS", "*GUSSAUFMASS", 0x3F},
    {"*AUFMASS", "*AUFMASS", 0x3F},
    {"*STEP_MODE", "*STEP_MODE", 0x3F},
    {"*MACRO_START", "*MACRO_START", 0x3F},
    {"*MACRO_SRAD", "*MACRO_SRAD", 0x3F},
    {"*MACRO_END", "*MACRO_END", 0x3F},
    {"*MACRO_ERAD", "*MACRO_ERAD", 0x3F},
    {"*MACRO_TMODE", "*MACRO_TMODE", 0x3F},
    {"*MACRO_TSWIN", "*MACRO_TSWIN", 0x3F},
    {"*MACRO_TRAD", "*MACRO_TRAD", 0x3F},
    {"MacAppFeed", "*MACRO_SFEED", 0x3F},
    {"MacRetFeed", "*MACRO_EFEED", 0x3F},
    {"BndRes", "*BNDRES", 0x3C},
    {"BoundaryOffset", "*BOUND_OFFSET", 0x3C},
    {"ApproxRes", "*APPROXRES", 0x3C},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    {"Holdercheck", "*HOLDCHECK", 0x3F},
    {"HoldercheckMode", "*HOLDCHECK_MODE", 0x3F},
    {"HolderClearance", "*HOLDER_CLEARANCE", 0x3F},
    {"HeadClearance", "*HEAD_CLEARANCE", 0x3F},
    {"HCClearanceFactor", "*HOLDCHECK_CLEARFACTOR", 0x3F},
    {"*GENERATE_ARCS", "*GENERATE_ARCS", 0x3F},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"*SKIP_SMALL_POCKETS", "*SKIP_SMALL_POCKETS", 0x3F},
    {"*SKIP_FACTOR", "*SKIP_FACTOR", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
};

using CastMap = zxCastCfgTest;

TEST_F(CastMap, RowsAreTheDocumentedRowsInOrderThenTheEndRow) {
    constexpr std::size_t rows = sizeof kExpectedMap / sizeof kExpectedMap[0];
    ASSERT_EQ(rows, 69u);
    zxExpectMapRows(vqCCastDefImp::kCfgMap, kExpectedMap);
}

class CastMapByMode : public zxCastCfgTest, public ::testing::WithParamInterface<int> {};

// Each mode writes exactly the map rows of its bit, in map order (mode 6 every row), with the
// job's values.
TEST_P(CastMapByMode, WritesTheRowsOfTheModeInMapOrder) {
    const int mode = GetParam();
    auto job = newJob();
    const std::vector<std::string> expected = zxMappedKeysOfMode(kExpectedMap, mode);
    const std::set<std::string> mapped = zxMappedKeys(kExpectedMap);
    std::vector<std::string> written;
    int status = -1;
    for (const zxCfgRecord& r : job.write(mode, &status))
        if (mapped.count(r.msKey)) written.push_back(r.msKey);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, CastMapByMode, ::testing::Range(0, 7));

// The computed keys by stock mode and file mode, with "Stepfactor" 0.5 and a tool of diameter 10.
struct ComputedCase {
    short stockmode;
    int mode;
    bool allowNegative;
    std::vector<std::pair<std::string, std::string>> keys;
};

std::ostream& operator<<(std::ostream& os, const ComputedCase& c) {
    return os << "stockmode " << c.stockmode << " mode " << c.mode << (c.allowNegative ? " negative" : "");
}

class CastComputedKeys : public zxCastCfgTest, public ::testing::WithParamInterface<ComputedCase> {};

TEST_P(CastComputedKeys, WritesTheKeysOfTheModeAfterTheMappedRows) {
    const ComputedCase& c = GetParam();
    auto job = newJob();
    zxToolSet tool(10.0);
    tool.attachTo(job.set());
    job->cfg.setStepfactor(0.5);
    job->cfg.setStockmode(c.stockmode);
    job->cfg.setAllowNegativeAllowance(c.allowNegative ? 1 : 0);
    const std::vector<zxCfgRecord> records = job.write(c.mode);
    // The computed keys stand between the last mapped row and the tool-system block.
    const auto last = std::find_if(records.rbegin(), records.rend(),
                                   [](const zxCfgRecord& r) { return r.msKey == "*CHECK_PLANE"; });
    const auto toolSystem = std::find_if(records.begin(), records.end(),
                                         [](const zxCfgRecord& r) { return r.msKey == "*TOOLSYS_TCS"; });
    ASSERT_NE(last, records.rend());
    ASSERT_NE(toolSystem, records.end());
    std::vector<std::pair<std::string, std::string>> between;
    for (auto it = last.base(); it != toolSystem; ++it)
        between.emplace_back(it->msKey, it->msValue);
    EXPECT_EQ(between, c.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CastComputedKeys,
    ::testing::Values(
        ComputedCase{0, 3, false, {{"*STOCK_MODE", "0"}, {"*STOCK_MOVEMENT", "0"}, {"*HORIZUSTEL", "5"}}},
        ComputedCase{1, 4, false, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "0"}, {"*HORIZUSTEL", "5"}}},
        ComputedCase{2, 3, false, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "1"}, {"*HORIZUSTEL", "5"}}},
        ComputedCase{2, 5, false, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "1"}}},
        ComputedCase{2, 2, false, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "1"}}},
        ComputedCase{
            1, 0, true, {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "0"}, {"*ALLOW_NEG_ALLOWANCES", "1"}}},
        ComputedCase{0,
                     4,
                     true,
                     {{"*STOCK_MODE", "0"},
                      {"*STOCK_MOVEMENT", "0"},
                      {"*HORIZUSTEL", "5"},
                      {"*ALLOW_NEG_ALLOWANCES", "1"}}},
        ComputedCase{0, 6, false, {{"*STOCK_MODE", "0"}, {"*STOCK_MOVEMENT", "0"}}}));

TEST_F(CastMap, WithoutAToolTheHorizontalStepIsZero) {
    auto job = newJob();
    const std::vector<zxCfgRecord> records = job.write(3);
    ASSERT_NE(zxValueOf(records, "*HORIZUSTEL"), nullptr);
    EXPECT_EQ(*zxValueOf(records, "*HORIZUSTEL"), "0");
}

TEST_F(CastMap, AStockModeOutsideTheCodecWritesNeitherStockKey) {
    zxCfgValues values;
    zxStockKeys(3, false, values);
    EXPECT_TRUE(values.empty());
    zxStockKeys(-1, true, values);
    EXPECT_TRUE(values.empty());
}

TEST_F(CastMap, FileNameIsTheTypeIdsFile) {
    auto job = newJob();
    EXPECT_STREQ(job->cfgFileName(), "zxCast.cfg");
}

// ---- Write order ----

struct OrderCase {
    int mode;
    std::vector<std::string> blocks;
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c) {
    return os << "mode " << c.mode;
}

const std::vector<std::string> kFullOrder = {
    "cfgWriteUnknownParams", "cfgWriteToolParams", "cfgWriteFrameParams",    "cfgWriteBoundarySet",
    "cfgWriteApprox/1",      "cfgWriteApprox/2",   "cfgWriteMappedParams",   "cfgWriteToolSysParams",
    "cfgWriteApprox",        "cfgWriteSafeSrfs",   "cfgWriteExtensionParams"};
const std::vector<std::string> kShortOrder = {"cfgWriteMappedParams",    "cfgWriteToolSysParams",
                                              "cfgWriteApprox",          "cfgWriteSafeSrfs",
                                              "cfgWriteExtensionParams", "cfgWriteUnknownParams"};

class CastWriteOrder : public zxCastCfgTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CastWriteOrder, BlocksRunInTheOrderOfTheMode) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    int status = -1;
    job.write(GetParam().mode, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(vqCfgBlockCalls(), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Modes, CastWriteOrder,
                         ::testing::Values(OrderCase{0, kShortOrder}, OrderCase{1, kShortOrder},
                                           OrderCase{2, kShortOrder}, OrderCase{3, kFullOrder},
                                           OrderCase{4, kFullOrder}, OrderCase{5, kFullOrder},
                                           OrderCase{6, kShortOrder}));

TEST_F(CastMap, SafetySurfacesGetTheJobsId) {
    auto job = newJob();
    const long id = job->cfg.getJobId();
    const std::vector<zxCfgRecord> records = job.write(0);
    ASSERT_NE(zxValueOf(records, "*SAFESRF_JOBID"), nullptr);
    EXPECT_EQ(*zxValueOf(records, "*SAFESRF_JOBID"), std::to_string(id));
}

// ---- Reading ----

using CastRead = zxCastCfgTest;

TEST_F(CastRead, ModeThreeRoundTripKeepsTheValuesAndWritesTheSameFile) {
    auto source = newJob();
    source->cfg.setStepfactor(0.4);
    ASSERT_TRUE(propSet(&source.set(), "*AUFMASS", 0.25));
    ASSERT_TRUE(propSet(&source.set(), "Name", vqCString("roughing 3")));
    ASSERT_TRUE(propSet(&source.set(), "*COMMENT", vqCString("tab\there\nand a \\ backslash")));
    ASSERT_TRUE(propSet(&source.set(), "SpindleRPM", 12345.678));
    ASSERT_TRUE(propSet(&source.set(), "*MACRO_TMODE", short(2)));
    const std::string text = source.writeText(3);

    auto target = newJob();
    zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text);
    ASSERT_TRUE(in);
    EXPECT_EQ(target->cfgRead(in->unknown(), 3, 0), 0);
    EXPECT_EQ(target->mnLoadingMode, 0);
    for (const MapRow& row : kExpectedMap) {
        if (!(row.mask & 0x8)) continue;
        vqCCfgItem a, b;
        ASSERT_TRUE(vqCfgItemOf(source.set(), row.property, row.key, a)) << row.property;
        ASSERT_TRUE(vqCfgItemOf(target.set(), row.property, row.key, b)) << row.property;
        EXPECT_EQ(a.meKind, b.meKind) << row.property;
        EXPECT_EQ(a.msText, b.msText) << row.property;
        EXPECT_EQ(a.mdValue[0], b.mdValue[0]) << row.property;
    }
    EXPECT_EQ(target.writeText(3), text);
}

TEST_F(CastRead, ModeFiveRoundTripCarriesThePoints) {
    auto source = newJob();
    ASSERT_TRUE(propSet(&source.set(), "TFBPoint", vqCGePoint(1.5, -2.25, 1e-7)));
    ASSERT_TRUE(propSet(&source.set(), "TFBPointEnable", true));
    const std::vector<zxCfgRecord> file = source.write(5);
    auto target = newJob();
    EXPECT_EQ(target.read(file, 5), 0);
    const vqCGePoint point = target.value<vqCGePoint>("TFBPoint");
    EXPECT_EQ(point, vqCGePoint(1.5, -2.25, 1e-7));
    EXPECT_TRUE(target.value<bool>("TFBPointEnable"));
    EXPECT_EQ(target.write(5), file);
}

struct StockCase {
    const char* mode;
    const char* movement;
    short expected; // from a job whose stock mode was 1
};

class CastStockDecoding : public zxCastCfgTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(CastStockDecoding, StockKeysSetTheStockModeOrLeaveIt) {
    auto job = newJob();
    job->cfg.setStockmode(1);
    std::vector<zxCfgRecord> file;
    if (GetParam().mode) file.push_back({"*STOCK_MODE", GetParam().mode, ""});
    if (GetParam().movement) file.push_back({"*STOCK_MOVEMENT", GetParam().movement, ""});
    EXPECT_EQ(job.read(file, 3), 0);
    EXPECT_EQ(job->cfg.getStockmode(), GetParam().expected);
    EXPECT_TRUE(job->unknownParams().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CastStockDecoding,
                         ::testing::Values(StockCase{"0", "0", 0}, StockCase{"1", "0", 1},
                                           StockCase{"1", "1", 2}, StockCase{"0", "1", 1},
                                           StockCase{"1", "2", 1}, StockCase{nullptr, nullptr, 1},
                                           StockCase{"1", nullptr, 1}, StockCase{"x", "0", 1}));

TEST_F(CastRead, CollisionToleranceSetsBothClearancesAndAMappedRowWins) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*WCOLL_HTOL", "0.5", ""}}, 3), 0);
    EXPECT_EQ(job.value<double>("HolderClearance"), 0.5);
    EXPECT_EQ(job.value<double>("HeadClearance"), 0.5);

    auto other = newJob();
    EXPECT_EQ(other.read({{"*WCOLL_HTOL", "0.5", ""}, {"*HOLDER_CLEARANCE", "0.7", ""}}, 3), 0);
    EXPECT_EQ(other.value<double>("HolderClearance"), 0.7);
    EXPECT_EQ(other.value<double>("HeadClearance"), 0.5);
    EXPECT_TRUE(other->unknownParams().empty());
}

TEST_F(CastRead, NegativeAllowancesFollowTheFileAndReachTheJobDirectly) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*ALLOW_NEG_ALLOWANCES", "1", ""}}, 0), 0);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 1);
    EXPECT_EQ(zxCountOf(job.write(0), "*ALLOW_NEG_ALLOWANCES"), 1);
    EXPECT_EQ(job.read({{"*COMMENT", "no key", ""}}, 0), 0);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 0);
    EXPECT_EQ(zxCountOf(job.write(0), "*ALLOW_NEG_ALLOWANCES"), 0);
}

// Consumed entries never reach the pass-through parameters; unclaimed ones do, first in the full
// file and last in the others. A recomputed key read back is consumed, so it is never written twice.
TEST_F(CastRead, KeyPassesLeaveOnlyUnclaimedEntriesAsPassThrough) {
    auto source = newJob();
    std::vector<zxCfgRecord> file = source.write(3);
    file.insert(file.begin() + 3, {"*UNKNOWN_A", "x y", ""});
    file.push_back({"*UNKNOWN_B", "2", ""});
    file.push_back({"*UNKNOWN_A", "again", ""});
    auto job = newJob();
    EXPECT_EQ(job.read(file, 3), 0);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"*UNKNOWN_A", "x y"}, {"*UNKNOWN_B", "2"}, {"*UNKNOWN_A", "again"}};
    EXPECT_EQ(job->unknownParams(), expected);

    const std::vector<zxCfgRecord> full = job.write(3);
    ASSERT_GE(full.size(), 3u);
    EXPECT_EQ(full[0].msKey, "*UNKNOWN_A");
    EXPECT_EQ(full[1].msKey, "*UNKNOWN_B");
    EXPECT_EQ(full[2].msKey, "*UNKNOWN_A");
    EXPECT_EQ(zxCountOf(full, "*HORIZUSTEL"), 1);
    EXPECT_EQ(zxCountOf(full, "*TOOL_DIAMETER"), 1);
    const std::vector<zxCfgRecord> partial = job.write(1);
    ASSERT_GE(partial.size(), 3u);
    EXPECT_EQ(partial[partial.size() - 3].msKey, "*UNKNOWN_A");
    EXPECT_EQ(partial.back().msValue, "again");
}

TEST_F(CastRead, ReadingAgainReplacesThePassThroughParameters) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*OLD", "1", ""}}, 3), 0);
    EXPECT_EQ(job.read({{"*NEW", "2", ""}}, 3), 0);
    const std::vector<std::pair<std::string, std::string>> expected = {{"*NEW", "2"}};
    EXPECT_EQ(job->unknownParams(), expected);
}

struct LegacyCase {
    int version; // 0: no "RestoreFromVersion"
    std::vector<zxCfgRecord> extra;
    bool feedsFromFile;
    std::vector<std::string> passThrough;
};

class CastLegacy : public zxCastCfgTest, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(CastLegacy, OldVersionsDropFormulaAndFeedKeys) {
    const LegacyCase& c = GetParam();
    auto job = newJob();
    if (c.version) {
        ASSERT_TRUE(propSet(&job.set(), "RestoreFromVersion", static_cast<unsigned long>(c.version)));
    }
    const double appFeed = job.value<double>("MacAppFeed");
    std::vector<zxCfgRecord> file = {{"*GUSSAUFMASS_F", "f", ""}, {"*AUFMASS_F", "f", ""},
                                     {"*MACRO_SFEED_F", "f", ""}, {"*MACRO_EFEED_F", "f", ""},
                                     {"*MACRO_SFEED", "321", ""}, {"*MACRO_EFEED", "322", ""}};
    file.insert(file.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(job.read(file, 6), 0);
    EXPECT_EQ(job.value<double>("MacAppFeed"), c.feedsFromFile ? 321.0 : appFeed);
    std::vector<std::string> kept;
    for (const auto& p : job->unknownParams())
        kept.push_back(p.first);
    EXPECT_EQ(kept, c.passThrough);
}

const std::vector<std::string> kFormulaKeys = {"*GUSSAUFMASS_F", "*AUFMASS_F", "*MACRO_SFEED_F",
                                               "*MACRO_EFEED_F"};

INSTANTIATE_TEST_SUITE_P(
    Table, CastLegacy,
    ::testing::Values(
        LegacyCase{0,
                   {{"*ENABLE_FORMULAS", "0", ""}, {"*ADD_FEEDRATES", "0", ""}},
                   true,
                   {"*GUSSAUFMASS_F", "*AUFMASS_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F", "*ENABLE_FORMULAS",
                    "*ADD_FEEDRATES"}},
        LegacyCase{3, {}, true, kFormulaKeys}, LegacyCase{2, {}, false, {}},
        LegacyCase{1, {{"*ADD_FEEDRATES", "1", ""}}, true, {}},
        LegacyCase{2, {{"*ENABLE_FORMULAS", "1", ""}, {"*ADD_FEEDRATES", "0", ""}}, false, kFormulaKeys}));

// The read's values reach the job as typed input: the job's restrictions refuse what a user could
// not type, and the rest is taken.
TEST_F(CastRead, RefusedValuesAreSkippedAndTheOthersTaken) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*STEP_FACTOR", "5", ""}, {"*AUFMASS", "0.75", ""}}, 3), 0);
    EXPECT_EQ(job.value<double>("Stepfactor"), 0.5);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.75);
}

// The file's values reach the job as typed input, so its change rules run: stock keys for stock mode
// 0 read into a job of stock mode 1 post "NoAppRetMacs" and disable the macros.
TEST_F(CastRead, ReadValuesRunTheChangeRules) {
    auto job = newJob();
    job->cfg.setStockmode(1);
    ASSERT_FALSE(job->hasObjMessage("NoAppRetMacs"));
    EXPECT_EQ(job.read({{"*STOCK_MODE", "0", ""}, {"*STOCK_MOVEMENT", "0", ""}}, 3), 0);
    EXPECT_EQ(job->cfg.getStockmode(), 0);
    EXPECT_TRUE(job->hasObjMessage("NoAppRetMacs"));
    short flags = 0;
    ASSERT_TRUE(job.set().getFlags("*MACRO_START", flags));
    EXPECT_TRUE(flags & 0x1);
}

TEST_F(CastRead, LoadingModeIsTheReadsModeWhileTheValuesArrive) {
    struct Watch : vqPrPropSetReactor {
        const int* mode = nullptr;
        std::vector<int> seen;
        void propertyChanged(const char*, vqCPrPropertySet*) override { seen.push_back(*mode); }
    } watch;
    auto job = newJob();
    watch.mode = &job->mnLoadingMode;
    ASSERT_TRUE(job.set().addView(&watch));
    EXPECT_EQ(job.read({{"*AUFMASS", "0.75", ""}}, 4), 0);
    job.set().removeView(&watch);
    ASSERT_FALSE(watch.seen.empty());
    EXPECT_EQ(watch.seen.front(), 4);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

// ---- Failures ----

using CastCfgFailure = zxCastCfgTest;

TEST_F(CastCfgFailure, StreamsWithoutTheirInterfaceFailTheAssertion) {
    auto job = newJob();
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({});
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(job->cfgWrite(in->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("Assertion failed:\npOS\n\nFile: castDef"), std::string::npos);
    EXPECT_EQ(job->cfgRead(out->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 2u);
    EXPECT_NE(vqAssertLog()[1].find("Assertion failed:\npIS\n\nFile: castDef"), std::string::npos);
    EXPECT_EQ(job->mnLoadingMode, 0);
    EXPECT_EQ(job->cfgWrite(nullptr, 3, 0), 2);
}

TEST_F(CastCfgFailure, ARefusedWriteAnswersTwoAndKeepsWhatWasWritten) {
    auto job = newJob();
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    out->failOnKey("*HORIZUSTEL");
    EXPECT_EQ(job->cfgWrite(out->unknown(), 3, 0), 2);
    ASSERT_FALSE(out->records().empty());
    EXPECT_EQ(out->records().back().msKey, "*STOCK_MOVEMENT");

    zxRef<zxCfgOStream> cut = zxCfgOStream::overMemory();
    cut->failAfter(10);
    EXPECT_EQ(job->cfgWrite(cut->unknown(), 0, 0), 2);
    EXPECT_EQ(cut->records().size(), 10u);
}

TEST_F(CastCfgFailure, FailingApproximationKindBlocksAreIgnored) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    vqFailCfgBlock("cfgWriteApprox/1");
    vqFailCfgBlock("cfgWriteApprox/2");
    int status = -1;
    job.write(3, &status);
    EXPECT_EQ(status, 0);
}

class CastFailingBlock : public zxCastCfgTest,
                         public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// A failing base or control block fails the operation; a read then leaves the job's parameters as
// they were (the failing blocks come before the hand-over or change nothing) and the loading mode 0.
TEST_P(CastFailingBlock, AnswersTwo) {
    const int mode = GetParam().first;
    const char* block = GetParam().second;
    auto job = newJob();
    const std::vector<zxCfgRecord> file = {{"*AUFMASS", "0.75", ""}};
    zxCfgBlockRecording recording;
    vqFailCfgBlock(block);
    const bool reading =
        std::string(block).rfind("cfgRead", 0) == 0 || std::string(block) == "convertV6TcsToFrame";
    if (reading) {
        EXPECT_EQ(job.read(file, mode), 2);
        EXPECT_EQ(job->mnLoadingMode, 0);
    } else {
        int status = -1;
        job.write(mode, &status);
        EXPECT_EQ(status, 2);
    }
    const std::vector<std::string>& calls = vqCfgBlockCalls();
    EXPECT_EQ(calls.back(), block);
}

INSTANTIATE_TEST_SUITE_P(Blocks, CastFailingBlock,
                         ::testing::Values(std::pair<int, const char*>{3, "cfgWriteUnknownParams"},
                                           std::pair<int, const char*>{4, "cfgWriteToolParams"},
                                           std::pair<int, const char*>{5, "cfgWriteFrameParams"},
                                           std::pair<int, const char*>{3, "cfgWriteBoundarySet"},
                                           std::pair<int, const char*>{0, "cfgWriteMappedParams"},
                                           std::pair<int, const char*>{1, "cfgWriteToolSysParams"},
                                           std::pair<int, const char*>{2, "cfgWriteApprox"},
                                           std::pair<int, const char*>{3, "cfgWriteSafeSrfs"},
                                           std::pair<int, const char*>{6, "cfgWriteExtensionParams"},
                                           std::pair<int, const char*>{0, "cfgWriteUnknownParams"},
                                           std::pair<int, const char*>{5, "cfgReadToolParams"},
                                           std::pair<int, const char*>{5, "cfgReadFrameParams"},
                                           std::pair<int, const char*>{5, "cfgReadBoundarySet"},
                                           std::pair<int, const char*>{3, "cfgReadMappedParams"},
                                           std::pair<int, const char*>{3, "cfgReadToolSysParams"},
                                           std::pair<int, const char*>{3, "cfgReadApprox"},
                                           std::pair<int, const char*>{3, "cfgReadSafeSrfs"},
                                           std::pair<int, const char*>{3, "convertV6TcsToFrame"},
                                           std::pair<int, const char*>{3, "cfgReadExtensionParams"},
                                           std::pair<int, const char*>{3, "cfgReadUnknownParams"}));

TEST_F(CastCfgFailure, FailingMappedReaderLeavesTheJobAsItWas) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    vqFailCfgBlock("cfgReadMappedParams");
    EXPECT_EQ(job.read({{"*AUFMASS", "0.75", ""}, {"*STOCK_MODE", "1", ""}, {"*STOCK_MOVEMENT", "1", ""}}, 3),
              2);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job->cfg.getStockmode(), 0);
}

TEST_F(CastCfgFailure, AControlReaderFailureKeepsTheDirectNegativeAllowance) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    vqFailCfgBlock("cfgReadApprox");
    EXPECT_EQ(job.read({{"*ALLOW_NEG_ALLOWANCES", "1", ""}}, 3), 2);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 1);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

// Malformed content that the strict stream still hands over: a value that is no number fails the
// read before anything reaches the job; an unknown key passes through; duplicates fill in file
// order.
TEST_F(CastCfgFailure, MalformedEntriesFailOrPassThroughLeavingTheJobIntact) {
    auto job = newJob();
    EXPECT_EQ(
        job.read({{"*AUFMASS", "0.75", ""}, {"*STEP_FACTOR", "half", ""}, {"*ALLOW_NEG_ALLOWANCES", "1", ""}},
                 3),
        2);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 0);
    EXPECT_EQ(job->mnLoadingMode, 0);

    EXPECT_EQ(job.read({}, 3), 0);
    EXPECT_EQ(job.read({{"*AUFMASS", "0.5", ""}, {"*AUFMASS", "0.6", ""}}, 3), 0);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.5);
}

// Keys the job writes itself never become pass-through parameters, whatever the mode read: kept,
// they would stand ahead of the job's own entries in the next full file and shadow its values.
TEST_F(CastRead, KeysTheJobWritesItselfAreNeverPassedThrough) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*STEP_FACTOR", "0.3", ""},
                        {"*AUFMASS", "0.5", ""},
                        {"*AUFMASS", "0.6", ""},
                        {"*HORIZUSTEL", "99", ""},
                        {"*OWN", "1", ""}},
                       0),
              0);
    const std::vector<std::pair<std::string, std::string>> expected = {{"*OWN", "1"}};
    EXPECT_EQ(job->unknownParams(), expected);
    EXPECT_EQ(job.value<double>("Stepfactor"), 0.5);
    const std::vector<zxCfgRecord> file = job.write(3);
    EXPECT_EQ(zxCountOf(file, "*STEP_FACTOR"), 1);
    EXPECT_EQ(zxCountOf(file, "*AUFMASS"), 1);
    EXPECT_EQ(zxCountOf(file, "*HORIZUSTEL"), 1);
    auto again = newJob();
    EXPECT_EQ(again.read(file, 3), 0);
    EXPECT_EQ(again.value<double>("*AUFMASS"), 0.5);
    EXPECT_EQ(again.write(3), file);
}

TEST_F(CastCfgFailure, AStreamThatFailsMidReadAnswersTwo) {
    auto job = newJob();
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({{"*AUFMASS", "0.75", ""}, {"*X", "1", ""}});
    in->failAfter(3);
    EXPECT_EQ(job->cfgRead(in->unknown(), 3, 0), 2);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

TEST_F(CastCfgFailure, AJobWithoutASetAnswersTwo) {
    auto job = newJob();
    vqCPrPropertySet* set = job->cfg.mpProp;
    job->cfg.mpProp = nullptr;
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({{"*AUFMASS", "0.75", ""}});
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(job->cfgRead(in->unknown(), 3, 0), 2);
    EXPECT_EQ(job->cfgWrite(out->unknown(), 3, 0), 2);
    EXPECT_EQ(job->mnLoadingMode, 0);
    job->cfg.mpProp = set;
}

} // namespace
