// Rupp's parameter file: the map and the computed keys per mode, the plunge point, the planes
// factor and the big-stepover switch, the write order, the key passes of the reader, round trips
// and the failure values.
#include "ruppCfgFixture.h"
#include "vqCJobMessageList.h"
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
    {"*COMMENT", "*COMMENT", 0x2F},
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
    {"*BEARBEITRICHT", "*BEARBEITRICHT", 0x3F},
    {"*CLEAR_ANGLE", "*CLEAR_ANGLE", 0x3F},
    {"*STEP_STRATEGY", "*STEP_STRATEGY", 0x3F},
    {"*FINISH_PASS", "*FINISH_PASS", 0x3F},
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
    {"*AUFMASS", "*AUFMASS", 0x3F},
    {"HorizontalOffset", "*AUFMASS_HORI", 0x3F},
    {"*ZUST_EILGANG", "*ZUST_EILGANG", 0x3F},
    {"*STEP_MODE", "*STEP_MODE", 0x3F},
    {"*PLANES_ONLY", "*PLANES_ONLY", 0x3F},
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
    {"*MULTI_POLY", "*MULTI_POLY", 0x3F},
    {"SafeSrfRes", "*SAFESRFRES", 0x3C},
    {"Holdercheck", "*HOLDCHECK", 0x3F},
    {"HoldercheckMode", "*HOLDCHECK_MODE", 0x3F},
    {"HolderClearance", "*HOLDER_CLEARANCE", 0x3F},
    {"HeadClearance", "*HEAD_CLEARANCE", 0x3F},
    {"HCClearanceFactor", "*HOLDCHECK_CLEARFACTOR", 0x3F},
    {"*GENERATE_ARCS", "*GENERATE_ARCS", 0x3F},
    {"*PRECISION", "*PRECISION", 0x3F},
    {"AllowTrochoide", "*ALLOW_TROCHOIDE", 0x38},
    {"FullcutStrategy", "*FULLCUT_STRATEGY", 0x3F},
    {"TrochoideMaxRadius", "*DYT_MAXRAD", 0x3F},
    {"TrochoideMinRadius", "*DYT_MINRAD", 0x3F},
    {"TrochoideMaxStep", "*DYT_MAXSTEP", 0x3F},
    {"TrochoideMinStep", "*DYT_MINSTEP", 0x3F},
    {"TrochoideRadiusFactor", "*DYT_RADFAC", 0x3F},
    {"TrochoideStepFactor", "*DYT_STEPFAC", 0x3F},
    {"*SKIP_SMALL_POCKETS", "*SKIP_SMALL_POCKETS", 0x3F},
    {"*SKIP_FACTOR", "*SKIP_FACTOR", 0x3F},
    {"NcStop", "*NC_STOP", 0x2F},
    {"CheckPlane", "*CHECK_PLANE", 0x3F},
};

using RuppMap = zxRuppCfgTest;

TEST_F(RuppMap, RowsAreTheDocumentedRowsInOrderThenTheEndRow) {
    constexpr std::size_t rows = sizeof kExpectedMap / sizeof kExpectedMap[0];
    ASSERT_EQ(rows, 84u);
    zxExpectMapRows(vqCRuppDefImp::kCfgMap, kExpectedMap);
}

class RuppMapByMode : public zxRuppCfgTest, public ::testing::WithParamInterface<int> {};

// Each mode writes exactly the map rows of its bit, in map order (mode 6 every row), with the
// job's values.
TEST_P(RuppMapByMode, WritesTheRowsOfTheModeInMapOrder) {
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

INSTANTIATE_TEST_SUITE_P(Modes, RuppMapByMode, ::testing::Range(0, 7));

TEST_F(RuppMap, FileNameIsTheTypeIdsFile) {
    auto job = newJob();
    EXPECT_STREQ(job->cfgFileName(), "zxRupp.cfg");
}

// ---- Computed keys ----

// The computed keys by the job's state and the file mode, with "Stepfactor" 0.5 and a tool of
// diameter 10. A plunge point is given as valid (or not) at (1, 2.5, -3); "disabled" sets its 0x1.
struct ComputedCase {
    const char* name;
    int mode;
    short stockmode;
    int plunge;         // 0 none, 1 valid, 2 valid and disabled, 3 at the point but not valid
    double planeFactor; // < 0: "PlaneFactor" disabled
    short bigStep;      // -1: no "BigStepOutIn"
    bool allowNegative;
    std::vector<std::pair<std::string, std::string>> keys;
};

std::ostream& operator<<(std::ostream& os, const ComputedCase& c) {
    return os << c.name;
}

class RuppComputedKeys : public zxRuppCfgTest, public ::testing::WithParamInterface<ComputedCase> {};

TEST_P(RuppComputedKeys, WritesTheKeysOfTheModeAfterTheMappedRows) {
    const ComputedCase& c = GetParam();
    auto job = newJob();
    zxToolSet tool(10.0);
    tool.attachTo(job.set());
    job->cfg.setStepfactor(0.5);
    job->cfg.setStockmode(c.stockmode);
    job->cfg.setAllowNegativeAllowance(c.allowNegative ? 1 : 0);
    if (c.plunge) job.setPlungePoint(c.plunge != 3, 1.0, 2.5, -3.0);
    job->cfg.setPlungepointEnabled(c.plunge != 2);
    if (c.planeFactor >= 0) {
        job->ruppCfg().setPlaneFactor(c.planeFactor);
        job->ruppCfg().setPlaneFactorEnabled(true);
    }
    if (c.bigStep >= 0) {
        ASSERT_TRUE(propSet(&job.set(), "BigStepOutIn", c.bigStep));
    }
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
    Table, RuppComputedKeys,
    ::testing::Values(
        ComputedCase{
            "defaults_mode3",
            3,
            0,
            0,
            -1,
            -1,
            false,
            {{"*STOCK_MODE", "0"}, {"*STOCK_MOVEMENT", "0"}, {"*ZUSTELL_OK", "0"}, {"*HORIZUSTEL", "5"}}},
        ComputedCase{"plunge_mode0",
                     0,
                     1,
                     1,
                     -1,
                     -1,
                     false,
                     {{"*STOCK_MODE", "1"},
                      {"*STOCK_MOVEMENT", "0"},
                      {"*ZUSTELL_PT_TCS", "1 2.5 -3"},
                      {"*ZUSTELL_OK", "1"}}},
        ComputedCase{"plunge_mode1_left_out",
                     1,
                     2,
                     1,
                     -1,
                     -1,
                     false,
                     {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "1"}}},
        ComputedCase{"disabled_plunge_mode2_still_written",
                     2,
                     0,
                     2,
                     -1,
                     -1,
                     false,
                     {{"*STOCK_MODE", "0"},
                      {"*STOCK_MOVEMENT", "0"},
                      {"*ZUSTELL_PT_TCS", "1 2.5 -3"},
                      {"*ZUSTELL_OK", "1"}}},
        ComputedCase{
            "invalid_plunge_mode4",
            4,
            0,
            3,
            -1,
            -1,
            false,
            {{"*STOCK_MODE", "0"}, {"*STOCK_MOVEMENT", "0"}, {"*ZUSTELL_OK", "0"}, {"*HORIZUSTEL", "5"}}},
        ComputedCase{
            "plane_factor_mode5",
            5,
            0,
            0,
            0.3,
            -1,
            false,
            {{"*STOCK_MODE", "0"}, {"*STOCK_MOVEMENT", "0"}, {"*ZUSTELL_OK", "0"}, {"*PLANE_FACTOR", "0.6"}}},
        ComputedCase{"big_step_and_negative_mode4",
                     4,
                     1,
                     0,
                     -1,
                     1,
                     true,
                     {{"*STOCK_MODE", "1"},
                      {"*STOCK_MOVEMENT", "0"},
                      {"*ZUSTELL_OK", "0"},
                      {"*HORIZUSTEL", "5"},
                      {"*BIG_STEPFACTOR_OUTIN", "1"},
                      {"*ALLOW_NEG_ALLOWANCES", "1"}}},
        ComputedCase{"big_step_zero_mode6",
                     6,
                     2,
                     0,
                     -1,
                     0,
                     false,
                     {{"*STOCK_MODE", "1"}, {"*STOCK_MOVEMENT", "1"}, {"*ZUSTELL_OK", "0"}}}));

TEST_F(RuppMap, WithoutAToolTheHorizontalStepIsZero) {
    auto job = newJob();
    const std::vector<zxCfgRecord> records = job.write(3);
    ASSERT_NE(zxValueOf(records, "*HORIZUSTEL"), nullptr);
    EXPECT_EQ(*zxValueOf(records, "*HORIZUSTEL"), "0");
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

class RuppWriteOrder : public zxRuppCfgTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RuppWriteOrder, BlocksRunInTheOrderOfTheMode) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    int status = -1;
    job.write(GetParam().mode, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(vqCfgBlockCalls(), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Modes, RuppWriteOrder,
                         ::testing::Values(OrderCase{0, kShortOrder}, OrderCase{1, kShortOrder},
                                           OrderCase{2, kShortOrder}, OrderCase{3, kFullOrder},
                                           OrderCase{4, kFullOrder}, OrderCase{5, kFullOrder},
                                           OrderCase{6, kShortOrder}));

// ---- Reading ----

using RuppRead = zxRuppCfgTest;

TEST_F(RuppRead, ModeThreeRoundTripKeepsTheValuesAndWritesTheSameFile) {
    auto source = newJob();
    source->cfg.setStepfactor(0.4);
    ASSERT_TRUE(propSet(&source.set(), "*AUFMASS", 0.25));
    ASSERT_TRUE(propSet(&source.set(), "HorizontalOffset", 0.125));
    ASSERT_TRUE(propSet(&source.set(), "Name", vqCString("roughing 3")));
    ASSERT_TRUE(propSet(&source.set(), "*MACRO_TMODE", short(2)));
    ASSERT_TRUE(propSet(&source.set(), "*ZUST_EILGANG", short(1)));
    source.setPlungePoint(true, -4.5, 12.25, 1e-7);
    ASSERT_TRUE(propSet(&source.set(), "BigStepOutIn", short(1)));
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
    const vqCPointData point = target.plungePoint();
    EXPECT_TRUE(point.mbFlag);
    EXPECT_EQ(point.mPoint, vqCGePoint(-4.5, 12.25, 1e-7));
    EXPECT_EQ(target.value<short>("BigStepOutIn"), 1);
    EXPECT_TRUE(target->unknownParams().empty()) << "every entry of the job's own file is claimed";
    EXPECT_EQ(target.writeText(3), text);
}

// A plunge point in the file, by the entries present, the mode and the importer: whether the job
// takes it over. The job starts with a valid plunge point of its own at (5, 6, 7).
struct PlungeCase {
    const char* name;
    const char* ok;    // "*ZUSTELL_OK", null: absent
    const char* point; // "*ZUSTELL_PT_TCS", null: absent
    int mode;
    int importFlags; // mode 5: the importer's flags
    bool taken;
    vqCGePoint at;
};

std::ostream& operator<<(std::ostream& os, const PlungeCase& c) {
    return os << c.name;
}

class RuppPlungeRead : public zxRuppCfgTest, public ::testing::WithParamInterface<PlungeCase> {};

TEST_P(RuppPlungeRead, OnlyAnOkOfOneOutsideModeOneWithConsentSetsIt) {
    const PlungeCase& c = GetParam();
    auto job = newJob();
    job.setPlungePoint(true, 5.0, 6.0, 7.0);
    std::vector<zxCfgRecord> file;
    if (c.point) file.push_back({"*ZUSTELL_PT_TCS", c.point, ""});
    if (c.ok) file.push_back({"*ZUSTELL_OK", c.ok, ""});
    zxRef<zxJobImporter> importer = zxJobImporter::create(static_cast<unsigned>(c.importFlags));
    EXPECT_EQ(job.read(file, c.mode, c.mode == 5 ? importer->arg() : 0), 0);
    const vqCPointData point = job.plungePoint();
    EXPECT_TRUE(point.mbFlag);
    EXPECT_EQ(point.mPoint, c.taken ? c.at : vqCGePoint(5.0, 6.0, 7.0));
    EXPECT_TRUE(job->unknownParams().empty()) << "both keys are consumed in every case";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RuppPlungeRead,
    ::testing::Values(PlungeCase{"ok_with_point", "1", "1 2 3", 3, 0, true, vqCGePoint(1, 2, 3)},
                      PlungeCase{"ok_without_point", "1", nullptr, 0, 0, true, vqCGePoint(0, 0, 0)},
                      PlungeCase{"not_ok", "0", "1 2 3", 3, 0, false, {}},
                      PlungeCase{"no_ok", nullptr, "1 2 3", 2, 0, false, {}},
                      PlungeCase{"ok_two", "2", "1 2 3", 4, 0, false, {}},
                      PlungeCase{"mode_one", "1", "1 2 3", 1, 0, false, {}},
                      PlungeCase{"mode_six", "1", "-1 0.5 8", 6, 0, true, vqCGePoint(-1, 0.5, 8)},
                      PlungeCase{"import_with_geometry", "1", "1 2 3", 5, 0x8, true, vqCGePoint(1, 2, 3)},
                      PlungeCase{"import_without_geometry", "1", "1 2 3", 5, 0x7, false, {}}));

TEST_F(RuppRead, ImportWithoutAnImporterFailsWithItsAssertion) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*AUFMASS", "0.75", ""}}, 5, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("Assertion failed:\npJobImport\n\nFile: ruppDef"), std::string::npos);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0) << "nothing reaches the job";
    EXPECT_EQ(job->mnLoadingMode, 0);

    // An object that answers other faces only is no importer either.
    vqIUnknown* notAnImporter = static_cast<vqIZentroxModel1*>(mDocument->model());
    EXPECT_EQ(job.read({}, 5, reinterpret_cast<vqLongArg>(notAnImporter)), 2);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

TEST_F(RuppRead, PlaneFactorIsHalvedIntoTheJobEnabledOrNot) {
    auto source = newJob();
    source->ruppCfg().setPlaneFactor(0.3);
    source->ruppCfg().setPlaneFactorEnabled(true);
    const std::vector<zxCfgRecord> file = source.write(0);
    ASSERT_NE(zxValueOf(file, "*PLANE_FACTOR"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*PLANE_FACTOR"), "0.6");

    auto target = newJob();
    ASSERT_FALSE(target->ruppCfg().isPlaneFactorEnabled());
    EXPECT_EQ(target.read({{"*PLANE_FACTOR", "0.6", ""}}, 0), 0);
    EXPECT_DOUBLE_EQ(target->ruppCfg().getPlaneFactor(), 0.3);
    EXPECT_TRUE(target->unknownParams().empty());
    EXPECT_EQ(zxCountOf(target.write(0), "*PLANE_FACTOR"), 0) << "still disabled: not written";

    EXPECT_EQ(target.read({{"*COMMENT", "none", ""}}, 0), 0);
    EXPECT_DOUBLE_EQ(target->ruppCfg().getPlaneFactor(), 0.3) << "a file without the key leaves it";
}

TEST_F(RuppRead, BigStepSwitchFollowsEveryFileAndRoundTrips) {
    auto job = newJob();
    ASSERT_FALSE(job.set().exists("BigStepOutIn"));
    EXPECT_EQ(job.read({{"*BIG_STEPFACTOR_OUTIN", "1", ""}}, 3), 0);
    ASSERT_TRUE(job.set().exists("BigStepOutIn"));
    EXPECT_TRUE(job.set().find("BigStepOutIn")->value()->isType(typeid(short)));
    EXPECT_EQ(job.value<short>("BigStepOutIn"), 1);
    const std::vector<zxCfgRecord> written = job.write(0);
    ASSERT_NE(zxValueOf(written, "*BIG_STEPFACTOR_OUTIN"), nullptr);
    EXPECT_EQ(*zxValueOf(written, "*BIG_STEPFACTOR_OUTIN"), "1") << "a number that reads back as an integer";
    EXPECT_TRUE(job->unknownParams().empty());

    EXPECT_EQ(job.read(written, 0), 0);
    EXPECT_EQ(job.value<short>("BigStepOutIn"), 1);

    EXPECT_EQ(job.read({{"*COMMENT", "no switch", ""}}, 3), 0);
    EXPECT_EQ(job.value<short>("BigStepOutIn"), 0);
    EXPECT_EQ(zxCountOf(job.write(0), "*BIG_STEPFACTOR_OUTIN"), 0);
}

TEST_F(RuppRead, ABigStepBeyondAShortStaysOn) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*BIG_STEPFACTOR_OUTIN", "65536", ""}}, 3), 0);
    EXPECT_EQ(job.value<short>("BigStepOutIn"), 32767);
    EXPECT_EQ(job.read({{"*BIG_STEPFACTOR_OUTIN", "-70000", ""}}, 3), 0);
    EXPECT_EQ(job.value<short>("BigStepOutIn"), -32768);
}

TEST_F(RuppRead, NegativeAllowancesFollowTheFileAndReachTheJobDirectly) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*ALLOW_NEG_ALLOWANCES", "1", ""}}, 0), 0);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 1);
    EXPECT_EQ(zxCountOf(job.write(0), "*ALLOW_NEG_ALLOWANCES"), 1);
    EXPECT_EQ(job.read({{"*COMMENT", "no key", ""}}, 0), 0);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 0);
}

// The horizontal step is written again at every write, so a read consumes it and it never stands
// twice in the next file.
TEST_F(RuppRead, TheRecomputedHorizontalStepIsConsumed) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*HORIZUSTEL", "3.5", ""}, {"*OTHER", "x", ""}}, 3), 0);
    const std::vector<std::pair<std::string, std::string>> expected = {{"*OTHER", "x"}};
    EXPECT_EQ(job->unknownParams(), expected);
    EXPECT_EQ(zxCountOf(job.write(3), "*HORIZUSTEL"), 1);
}

// ---- Reading through the change rules ----

// The file's values arrive as typed input, so the planar outside-in mode limits the file's own
// stepover, unless the same file carries the big-stepover switch, which reaches the job first.
TEST_F(RuppRead, TheBigStepSwitchOfTheFileLiftsTheLimitOnTheFilesStepover) {
    vqCMessageUserScope user;
    const std::vector<zxCfgRecord> planar = {{"*BEARBEITRICHT", "3", ""},
                                             {"*STOCK_MODE", "1", ""},
                                             {"*STOCK_MOVEMENT", "0", ""},
                                             {"*STEP_FACTOR", "0.7", ""}};
    auto limited = newJob();
    EXPECT_EQ(limited.read(planar, 3), 0);
    EXPECT_EQ(limited->cfg.getStockmode(), 1);
    EXPECT_EQ(limited->cfg.getBoundMode(), 3);
    EXPECT_TRUE(limited->cfg.isBoundModeFixed());
    EXPECT_EQ(limited->cfg.getStepfactor(), 0.5) << "0.7 is refused by the outside-in range";

    std::vector<zxCfgRecord> lifted = planar;
    lifted.push_back({"*BIG_STEPFACTOR_OUTIN", "1", ""});
    auto free = newJob();
    EXPECT_EQ(free.read(lifted, 3), 0);
    EXPECT_EQ(free.value<short>("BigStepOutIn"), 1);
    EXPECT_EQ(free->cfg.getStepfactor(), 0.7);
    EXPECT_TRUE(free->messageList().has("Stepfac"));
    EXPECT_EQ(zxCountOf(free.write(3), "*BIG_STEPFACTOR_OUTIN"), 1);
}

TEST_F(RuppRead, ARefusedQuestionFailsTheReadAndKeepsWhatArrivedBeforeIt) {
    vqCMessageUserScope user;
    vqCMessageUser::setStandingAnswer("BndModeFix", vqCMessageUser::eAnswerNo);
    auto job = newJob();
    EXPECT_EQ(job.read({{"*BEARBEITRICHT", "3", ""},
                        {"*STOCK_MODE", "1", ""},
                        {"*STOCK_MOVEMENT", "1", ""},
                        {"*AUFMASS", "0.75", ""}},
                       3),
              2);
    EXPECT_EQ(job->mnLoadingMode, 0);
    EXPECT_EQ(job->cfg.getMachiningDirection(), 3) << "typed before the refused stock mode";
    EXPECT_EQ(job->cfg.getStockmode(), 0);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0) << "comes after it";
}

// The switch reaches the job before the file's values: a job already in the planar outside-in mode
// asks again when the read creates it, and a refusal fails the read before "TMP" is taken over.
TEST_F(RuppRead, ARefusalOfTheBigStepSwitchsRuleFailsTheReadBeforeTheFilesValues) {
    vqCMessageUserScope user;
    auto job = newJob();
    ASSERT_TRUE(propSet(&job.set(), "*BEARBEITRICHT", short(3)));
    ASSERT_TRUE(propSet(&job.set(), "Stockmode", short(1)));
    vqCMessageUser::setStandingAnswer("BndModeFix", vqCMessageUser::eAnswerNo);
    EXPECT_EQ(job.read({{"*BIG_STEPFACTOR_OUTIN", "1", ""}, {"*AUFMASS", "0.75", ""}}, 3), 2);
    EXPECT_FALSE(job.set().exists("BigStepOutIn"));
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

TEST_F(RuppRead, ThePlanesFactorRoundTripsWithTheStepModeThatEnablesIt) {
    auto source = newJob();
    ASSERT_TRUE(propSet(&source.set(), "*STEP_MODE", short(3)));
    ASSERT_TRUE(source->ruppCfg().isPlaneFactorEnabled());
    source->ruppCfg().setPlaneFactor(0.3);
    const std::string text = source.writeText(2);
    auto target = newJob();
    zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text);
    ASSERT_TRUE(in);
    EXPECT_EQ(target->cfgRead(in->unknown(), 2, 0), 0);
    EXPECT_DOUBLE_EQ(target->ruppCfg().getPlaneFactor(), 0.3);
    EXPECT_TRUE(target->ruppCfg().isPlaneFactorEnabled());
    EXPECT_EQ(target.writeText(2), text);
}

struct LegacyCase {
    int version; // 0: no "RestoreFromVersion"
    std::vector<zxCfgRecord> extra;
    bool feedsFromFile;
    std::vector<std::string> passThrough;
};

class RuppLegacy : public zxRuppCfgTest, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(RuppLegacy, OldVersionsDropFormulaAndFeedKeys) {
    const LegacyCase& c = GetParam();
    auto job = newJob();
    if (c.version) {
        ASSERT_TRUE(propSet(&job.set(), "RestoreFromVersion", static_cast<unsigned long>(c.version)));
    }
    const double appFeed = job.value<double>("MacAppFeed");
    std::vector<zxCfgRecord> file = {{"*AUFMASS_F", "f", ""},     {"*AUFMASS_HORI_F", "f", ""},
                                     {"*MACRO_SFEED_F", "f", ""}, {"*MACRO_EFEED_F", "f", ""},
                                     {"*MACRO_SFEED", "321", ""}, {"*MACRO_EFEED", "322", ""}};
    file.insert(file.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(job.read(file, 6), 0);
    EXPECT_EQ(job.value<double>("MacAppFeed"), c.feedsFromFile ? 321.0 : appFeed);
    EXPECT_EQ(job.value<double>("MacRetFeed"), c.feedsFromFile ? 322.0 : appFeed);
    std::vector<std::string> kept;
    for (const auto& p : job->unknownParams())
        kept.push_back(p.first);
    EXPECT_EQ(kept, c.passThrough);
}

const std::vector<std::string> kFormulaKeys = {"*AUFMASS_F", "*AUFMASS_HORI_F", "*MACRO_SFEED_F",
                                               "*MACRO_EFEED_F"};

INSTANTIATE_TEST_SUITE_P(
    Table, RuppLegacy,
    ::testing::Values(
        LegacyCase{0,
                   {{"*ENABLE_FORMULAS", "0", ""}, {"*ADD_FEEDRATES", "0", ""}},
                   true,
                   {"*AUFMASS_F", "*AUFMASS_HORI_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F", "*ENABLE_FORMULAS",
                    "*ADD_FEEDRATES"}},
        LegacyCase{3, {}, true, kFormulaKeys}, LegacyCase{2, {}, false, {}},
        LegacyCase{1, {{"*ADD_FEEDRATES", "1", ""}}, true, {}},
        LegacyCase{2, {{"*ENABLE_FORMULAS", "1", ""}, {"*ADD_FEEDRATES", "0", ""}}, false, kFormulaKeys}));

// ---- Failures ----

using RuppCfgFailure = zxRuppCfgTest;

TEST_F(RuppCfgFailure, StreamsWithoutTheirInterfaceFailTheAssertion) {
    auto job = newJob();
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({});
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(job->cfgWrite(in->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("Assertion failed:\npOS\n\nFile: ruppDef"), std::string::npos);
    EXPECT_EQ(job->cfgRead(out->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 2u);
    EXPECT_NE(vqAssertLog()[1].find("Assertion failed:\npIS\n\nFile: ruppDef"), std::string::npos);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

TEST_F(RuppCfgFailure, ARefusedWriteAnswersTwoAndKeepsWhatWasWritten) {
    auto job = newJob();
    job.setPlungePoint(true, 1, 2, 3);
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    out->failOnKey("*ZUSTELL_OK");
    EXPECT_EQ(job->cfgWrite(out->unknown(), 0, 0), 2);
    ASSERT_FALSE(out->records().empty());
    EXPECT_EQ(out->records().back().msKey, "*ZUSTELL_PT_TCS");
}

// The job's own values read before the hand-over stay when a later step fails; the file's values
// collected in "TMP" do not arrive. A negative planes factor is refused by "PlaneFactor".
TEST_F(RuppCfgFailure, ANegativePlaneFactorFailsAfterTheDirectValues) {
    auto job = newJob();
    EXPECT_EQ(job.read({{"*BIG_STEPFACTOR_OUTIN", "1", ""},
                        {"*ALLOW_NEG_ALLOWANCES", "1", ""},
                        {"*PLANE_FACTOR", "-0.2", ""},
                        {"*AUFMASS", "0.75", ""}},
                       3),
              2);
    EXPECT_EQ(job.value<short>("BigStepOutIn"), 1);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 1);
    EXPECT_EQ(job->ruppCfg().getPlaneFactor(), 0.5);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

class RuppFailingBlock : public zxRuppCfgTest,
                         public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(RuppFailingBlock, AnswersTwo) {
    const int mode = GetParam().first;
    const char* block = GetParam().second;
    auto job = newJob();
    zxRef<zxJobImporter> importer = zxJobImporter::create(0x8);
    const std::vector<zxCfgRecord> file = {{"*AUFMASS", "0.75", ""}};
    zxCfgBlockRecording recording;
    vqFailCfgBlock(block);
    const bool reading =
        std::string(block).rfind("cfgRead", 0) == 0 || std::string(block) == "convertV6TcsToFrame";
    if (reading) {
        EXPECT_EQ(job.read(file, mode, importer->arg()), 2);
        EXPECT_EQ(job->mnLoadingMode, 0);
    } else {
        int status = -1;
        job.write(mode, &status);
        EXPECT_EQ(status, 2);
    }
    EXPECT_EQ(vqCfgBlockCalls().back(), block);
}

INSTANTIATE_TEST_SUITE_P(Blocks, RuppFailingBlock,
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

TEST_F(RuppCfgFailure, MalformedEntriesFailOrPassThroughLeavingTheJobIntact) {
    auto job = newJob();
    job.setPlungePoint(true, 5, 6, 7);
    EXPECT_EQ(job.read({{"*AUFMASS", "0.75", ""}, {"*STEP_FACTOR", "half", ""}, {"*ZUSTELL_OK", "1", ""}}, 3),
              2);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job.plungePoint().mPoint, vqCGePoint(5, 6, 7));
    EXPECT_EQ(job->mnLoadingMode, 0);

    // A point that is no point leaves the fallback (0, 0, 0); an ok that is no number counts as absent.
    EXPECT_EQ(job.read({{"*ZUSTELL_PT_TCS", "1 2", ""}, {"*ZUSTELL_OK", "1", ""}}, 3), 0);
    EXPECT_EQ(job.plungePoint().mPoint, vqCGePoint(0, 0, 0));
    job.setPlungePoint(true, 5, 6, 7);
    EXPECT_EQ(job.read({{"*ZUSTELL_PT_TCS", "1 2 3", ""}, {"*ZUSTELL_OK", "yes", ""}}, 3), 0);
    EXPECT_EQ(job.plungePoint().mPoint, vqCGePoint(5, 6, 7));
}

TEST_F(RuppCfgFailure, AJobWithoutASetAnswersTwo) {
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
