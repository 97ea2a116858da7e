// Rupp's own parameter-file keys: the computed keys per mode, the plunge point, the planes factor and
// the big-stepover switch, reads through Rupp's change rules, and Rupp's failure cases. What every
// cycle's parameter file does is in ../test_shared_cfg.cpp.
#include "ruppCfgFixture.h"
#include "vqCJobMessageList.h"
#include "vqCfgBlockProbe.h"

#include <algorithm>

namespace {

using RuppMap = zxRuppCfgTest;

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

// ---- Reading ----

using RuppRead = zxRuppCfgTest;

// The round trip of the mapped rows in every mode is every cycle's; Rupp's file also carries the
// plunge point and the big-stepover switch, which no map row holds.
TEST_F(RuppRead, ModeThreeRoundTripCarriesThePlungePointAndTheBigStepSwitch) {
    auto source = newJob();
    source.setPlungePoint(true, -4.5, 12.25, 1e-7);
    ASSERT_TRUE(propSet(&source.set(), "BigStepOutIn", short(1)));
    const std::string text = source.writeText(3);

    auto target = newJob();
    zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text);
    ASSERT_TRUE(in);
    EXPECT_EQ(target->cfgRead(in->unknown(), 3, 0), 0);
    EXPECT_EQ(target->mnLoadingMode, 0);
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

// ---- Reading through the change rules ----

// The file's values arrive as typed input, so the planar outside-in mode limits the file's own
// stepover, unless the same file carries the big-stepover switch, which reaches the job first.
TEST_F(RuppRead, TheBigStepSwitchOfTheFileLiftsTheLimitOnTheFilesStepover) {
    zxAgreeingUser user;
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
    zxAgreeingUser user;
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
    zxAgreeingUser user;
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

// ---- Failures ----

using RuppCfgFailure = zxRuppCfgTest;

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

TEST_F(RuppCfgFailure, MalformedEntriesFailOrPassThroughLeavingTheJobIntact) {
    auto job = newJob();
    job.setPlungePoint(true, 5, 6, 7);
    EXPECT_EQ(job.read({{"*AUFMASS", "0.75", ""}, {"*STEP_FACTOR", "half", ""}, {"*ZUSTELL_OK", "1", ""}}, 3),
              2);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job.plungePoint().mPoint, vqCGePoint(5, 6, 7));
    EXPECT_EQ(job->mnLoadingMode, 0);

    // A point that is no point would be one at the origin: the read fails. An ok that is no number
    // reads as absent, so the file sets no point and the job keeps its own.
    EXPECT_EQ(job.read({{"*ZUSTELL_PT_TCS", "1 2", ""}, {"*ZUSTELL_OK", "1", ""}}, 3), 2);
    EXPECT_EQ(job.plungePoint().mPoint, vqCGePoint(5, 6, 7));
    EXPECT_EQ(job.read({{"*ZUSTELL_PT_TCS", "1 2 3", ""}, {"*ZUSTELL_OK", "yes", ""}}, 3), 0);
    EXPECT_EQ(job.plungePoint().mPoint, vqCGePoint(5, 6, 7));
}

} // namespace
