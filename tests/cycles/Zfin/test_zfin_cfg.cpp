// Zfin's parameter file and status check: the map and the computed keys per mode, the projection keys,
// the write order with the blocks only the full file carries, the key passes of the reader with the
// loading mode it puts back, round trips, the keys no pass reads, and the status check against the
// writer's values.
#include "zfinJob.h"

#include "vqCPofStatusHelp.h"
#include "vqCPointData.h"
#include "zfinMapExpected.h"
#include "zxCfgFileKit.h"
#include "zxCfgMapExpect.h"
#include "zxGenValues.h"
#include "zxJobImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using MapRow = zxExpectedMapRow;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Holds one new Zfin job in a metric document. The tests change its property set with put, turn it
// into file records with write, feed records back with read, and look at the result with value and
// flags. All of these work on the same job, so the order of calls within a test matters.
class ZfinCfg : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertion log is shared between tests, so it is emptied before and after each one; a
        // test that counts entries must not see those of another.
        vqAssertLogClear();
        // Asserted before anything uses the set: a null pointer ends the setup, and the test body
        // does not run.
        ASSERT_NE(mJob.set(), nullptr);
        mpSet = mJob.set();
        // As the host does with every new job: the projection without an object is switched off.
        mJob->consistencyCheck();
    }
    void TearDown() override { vqAssertLogClear(); }

    // The status pointer may be left out where a test looks at the records alone.
    std::vector<zxCfgRecord> write(int mode, int* status = nullptr) {
        return zxWriteCfg(mJob.get(), mode, status);
    }
    // The extra argument is 0 except for mode 5, where the tests pass the argument of an importer.
    int read(const std::vector<zxCfgRecord>& records, int mode, vqLongArg arg = 0) {
        return zxReadCfg(mJob.get(), records, mode, arg);
    }
    // A function that returns a value cannot use the ASSERT macros, so a missing property is noted
    // as a failure and the type's zero value is returned.
    template <class T> T value(const char* name) const {
        T v{};
        EXPECT_TRUE(propGet(mpSet, name, v)) << name;
        return v;
    }
    short flags(const char* name) const {
        short f = 0;
        EXPECT_TRUE(mpSet->getFlags(name, f)) << name;
        return f;
    }
    // The assertion leaves just this helper: after a refused value the test is marked as failed
    // but goes on with its next line.
    template <class T> void put(const char* name, const T& v) {
        ASSERT_TRUE(propSet(mpSet, name, v)) << name;
    }
    void setPlunge(bool valid, double x, double y, double z) {
        put("Plungepoint", vqCPointData(valid, vqCGePoint(x, y, z)));
    }
    // The entries between the last mapped row and the tool-system block.
    static Keys computedOf(const std::vector<zxCfgRecord>& records) {
        // The map ends with "*ALLOW_SPIRAL_FILLET" in modes 2 to 5 and "*CHECK_PLANE" in the others.
        const auto last = std::find_if(records.rbegin(), records.rend(), [](const zxCfgRecord& r) {
            // The search runs from the back, so where both keys are in the file the later one
            // counts as the end of the map.
            return r.msKey == "*ALLOW_SPIRAL_FILLET" || r.msKey == "*CHECK_PLANE";
        });
        const auto toolSystem = std::find_if(records.begin(), records.end(),
                                             [](const zxCfgRecord& r) { return r.msKey == "*TOOLSYS_TCS"; });
        Keys between;
        // Without the tool-system block there is no end to the stretch, and the result is empty.
        if (toolSystem == records.end()) return between;
        // The base of a reverse iterator points one past the entry found, so the last mapped row
        // itself stays out. If neither closing key is present, the stretch starts at the first
        // record.
        for (auto it = last == records.rend() ? records.begin() : last.base(); it != toolSystem; ++it)
            between.emplace_back(it->msKey, it->msValue);
        return between;
    }

    // The order of these members matters: the job is built from the document's model, so the
    // document must come before it, and members are destroyed in the reverse order.
    vqCMessageUserScope mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
    ZfinJob mJob{mDocument->model()};
    vqCPrPropertySet* mpSet = nullptr;
};

// ---- The map ----

TEST_F(ZfinCfg, MapRowsAreTheNinetyFourRowsInOrderThenTheEndRow) {
    // The count guards the expected table itself: a row lost from both the map and the table would
    // otherwise go unnoticed. A new map row therefore needs this number changed too.
    ASSERT_EQ(sizeof kZfinExpectedMap / sizeof kZfinExpectedMap[0], 94u);
    zxExpectMapRows(vqCZfinDefImp::kCfgMap, kZfinExpectedMap);
    EXPECT_STREQ(mJob->cfgFileName(), "zxZfin.cfg");
}

// ---- Computed keys ----

struct ComputedCase {
    const char* name;
    int mode;
    // Applied in the order listed, on top of a new job that has been through the consistency
    // check.
    zxEdits edits;
    int plunge; // 0 none, 1 valid, 2 valid with the boundary strategy 1 (disabled), 3 not valid
    Keys keys;
};

// GoogleTest prints a parameter with this operator, so a failure shows the case's name. The same
// name becomes part of the test's name.
std::ostream& operator<<(std::ostream& os, const ComputedCase& c) {
    return os << c.name;
}

class ZfinComputedKeys : public ZfinCfg, public ::testing::WithParamInterface<ComputedCase> {};

TEST_P(ZfinComputedKeys, WritesTheKeysOfTheStateAndModeAfterTheMappedRows) {
    const ComputedCase& c = GetParam();
    for (const auto& [name, v] : c.edits)
        ASSERT_TRUE(mpSet->setPropValueAs(name, v)) << name;
    // Case 3 stores the same coordinates with the flag off, so the validity flag alone makes the
    // difference. Case 0 leaves the new job's point untouched.
    if (c.plunge) setPlunge(c.plunge != 3, 1.0, 2.5, -3.0);
    if (c.plunge == 2) put("BoundaryStrategy", short(1));
    // Starts at -1, so the 0 expected below must have been set by the write.
    int status = -1;
    const std::vector<zxCfgRecord> records = write(c.mode, &status);
    EXPECT_EQ(status, 0);
    // Keys, values and order must all agree, and an extra key fails as well.
    EXPECT_EQ(computedOf(records), c.keys);
}

const Keys kDefaultTail = {{"*STEP_MODE", "0"}, {"*ZPLANES", "0"}, {"*CUTCOMP", "0"}};

// Joins the groups in the order given. As the comparison depends on order, the groups must be
// listed in the order the writer puts them out.
Keys join(std::initializer_list<Keys> parts) {
    Keys all;
    for (const Keys& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The keys for "Pathmode" 0. The next two constants hold those for "Stepmode" 0 and for a plunge
// point that is missing, not valid or disabled.
const Keys kPath0 = {{"*STEP_STRATEGY", "0"}, {"*SPIRAL", "0"}, {"*LAUF", "1"}};
const Keys kConnect0 = {{"*CONNECT_SMOOTH", "0"}, {"*CONNECT_RAPID", "1"}};
const Keys kNoPlunge = {{"*ZUSTELL_OK", "0"}};

// "*CUTCOMP" is in every row, the two ALLOW keys just where they are switched on, and the computed
// "*RUPP_MAXDIST" in modes 3 and 4: "0" by default, "7.5" once "UseMinG0Dist" is 1. Mode 1 has no
// plunge keys even with a valid point. The parameter "*STEP_MODE" 2 is written as "2" in
// spiral_mode0 but as "3" in the mode 6 row, both with "*ZPLANES" 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ZfinComputedKeys,
    ::testing::Values(
        ComputedCase{"defaults_mode3",
                     3,
                     {},
                     0,
                     join({kPath0, kConnect0, kNoPlunge, kDefaultTail, {{"*RUPP_MAXDIST", "0"}}})},
        ComputedCase{"defaults_mode1_no_plunge_keys", 1, {}, 1, join({kPath0, kConnect0, kDefaultTail})},
        ComputedCase{
            "valid_plunge_mode2",
            2,
            {},
            1,
            join({kPath0, kConnect0, {{"*ZUSTELL_PT_TCS", "1 2.5 -3"}, {"*ZUSTELL_OK", "1"}}, kDefaultTail})},
        ComputedCase{"disabled_plunge_mode2", 2, {}, 2, join({kPath0, kConnect0, kNoPlunge, kDefaultTail})},
        ComputedCase{"invalid_plunge_mode0", 0, {}, 3, join({kPath0, kConnect0, kNoPlunge, kDefaultTail})},
        ComputedCase{"spiral_mode0",
                     0,
                     {{"*STEP_MODE", 2}, {"Pathmode", 2}},
                     0,
                     join({{{"*STEP_STRATEGY", "1"}, {"*SPIRAL", "1"}, {"*LAUF", "1"}},
                           kConnect0,
                           kNoPlunge,
                           {{"*STEP_MODE", "2"}, {"*ZPLANES", "1"}, {"*CUTCOMP", "0"}}})},
        ComputedCase{"pathmode3_stepmode2_levels2_mode6",
                     6,
                     {{"Pathmode", 3}, {"Stepmode", 2}, {"*STEP_MODE", 2}},
                     0,
                     join({{{"*STEP_STRATEGY", "1"}, {"*SPIRAL", "0"}, {"*LAUF", "2"}},
                           {{"*CONNECT_SMOOTH", "1"}, {"*CONNECT_RAPID", "0"}},
                           kNoPlunge,
                           {{"*STEP_MODE", "3"}, {"*ZPLANES", "1"}, {"*CUTCOMP", "0"}}})},
        ComputedCase{"pathmode1_stepmode1_mode5",
                     5,
                     {{"Pathmode", 1}, {"Stepmode", 1}},
                     0,
                     join({{{"*STEP_STRATEGY", "1"}, {"*SPIRAL", "0"}, {"*LAUF", "1"}},
                           {{"*CONNECT_SMOOTH", "0"}, {"*CONNECT_RAPID", "0"}},
                           kNoPlunge,
                           kDefaultTail})},
        ComputedCase{"path_comp_negative_and_distance_mode4",
                     4,
                     {{"AllowPathComp", 1},
                      {"PathCompensation", 1},
                      {"AllowNegativeAllowance", 1},
                      {"UseMinG0Dist", 1},
                      {"*SICH_MAXDIST", 7.5}},
                     0,
                     join({kPath0,
                           kConnect0,
                           kNoPlunge,
                           {{"*STEP_MODE", "0"},
                            {"*ZPLANES", "0"},
                            {"*ALLOW_NEG_ALLOWANCES", "1"},
                            {"*ALLOW_PATHCOMP", "1"},
                            {"*CUTCOMP", "1"},
                            {"*RUPP_MAXDIST", "7.5"}}})}),
    [](const ::testing::TestParamInfo<ComputedCase>& info) { return std::string(info.param.name); });

TEST_F(ZfinCfg, AValueOutsideItsTableWritesNoneOfItsKeys) {
    // With their restrictions in place these parameters would refuse 7, so the restrictions are
    // taken off first to bring the writer a value that none of its tables has.
    ASSERT_TRUE(mpSet->removeRestrictions("Pathmode"));
    ASSERT_TRUE(mpSet->removeRestrictions("Stepmode"));
    ASSERT_TRUE(mpSet->removeRestrictions("*STEP_MODE"));
    put("Pathmode", short(7));
    put("Stepmode", short(7));
    put("*STEP_MODE", short(7));
    const Keys keys = computedOf(write(2));
    // "Pathmode" 7 drops its three keys, "Stepmode" 7 both connect keys, and "*STEP_MODE" 7 drops
    // "*ZPLANES" along with its own key. The plunge and compensation keys depend on other
    // parameters and stay.
    EXPECT_EQ(keys, join({kNoPlunge, {{"*CUTCOMP", "0"}}}));
}

// ---- The boundary projection ----

struct ProjectionCase {
    const char* name;
    int mode;
    // 0 stands for the boundary contours, 1 for surfaces.
    short strategy;
    bool enabled;
    Keys keys; // empty: none written
};

std::ostream& operator<<(std::ostream& os, const ProjectionCase& c) {
    return os << c.name;
}

class ZfinProjection : public ZfinCfg, public ::testing::WithParamInterface<ProjectionCase> {};

// The projection keys stand after the safety surfaces and before the milling surfaces and the mapped
// rows, for the boundary contours in modes 3 and 4 only.
TEST_P(ZfinProjection, KeysOfTheStrategyAndModeAheadOfTheMappedRows) {
    const ProjectionCase& c = GetParam();
    zxTestDirection direction;
    // A direction of length 1 with three different components, so an exchanged or lost coordinate
    // shows in the written text.
    direction.mdX = 0.0, direction.mdY = 0.6, direction.mdZ = 0.8;
    ASSERT_TRUE(mpSet->setPropValueAs("BoundProjection", vqIfPtr<vqIVectorAssociate>(&direction)));
    // Set in both cases. With 0 the object is still in the property, yet the keys must come out as
    // "0" and "0 0 0".
    put("BoundProjectMode", short(c.enabled ? 1 : 0));
    put("BoundaryStrategy", c.strategy);
    Keys found;
    int status = -1;
    const std::vector<zxCfgRecord> records = write(c.mode, &status);
    EXPECT_EQ(status, 0);
    // Looks through the whole file, because computedOf starts after the mapped rows and would miss
    // these keys.
    for (const zxCfgRecord& r : records)
        if (r.msKey == "*BND_PROJECT" || r.msKey == "*BND_ZVEC") found.emplace_back(r.msKey, r.msValue);
    EXPECT_EQ(found, c.keys);
    if (!c.keys.empty()) {
        const std::vector<std::string> keys = zxKeysOf(records);
        const auto at = std::find(keys.begin(), keys.end(), "*BND_PROJECT");
        // "*COMMENT" stands for the mapped rows here; the projection keys have to come before it.
        const auto mapped = std::find(keys.begin(), keys.end(), "*COMMENT");
        EXPECT_LT(at, mapped);
    }
    // The job lives longer than the local direction, so its reference is given back before the
    // direction is destroyed.
    ASSERT_TRUE(mpSet->setPropValueAs("BoundProjection", vqIfPtr<vqIVectorAssociate>()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZfinProjection,
    ::testing::Values(
        ProjectionCase{"enabled_mode3", 3, 0, true, {{"*BND_PROJECT", "1"}, {"*BND_ZVEC", "0 0.6 0.8"}}},
        ProjectionCase{"disabled_mode4", 4, 0, false, {{"*BND_PROJECT", "0"}, {"*BND_ZVEC", "0 0 0"}}},
        ProjectionCase{"export_mode5", 5, 0, true, {}}, ProjectionCase{"surfaces_mode3", 3, 1, true, {}},
        ProjectionCase{"mode2", 2, 0, true, {}}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return std::string(info.param.name); });

TEST_F(ZfinCfg, AnEnabledProjectionWithoutItsObjectFailsTheWriteAndTheCheck) {
    // The setup has switched the projection off for lack of an object. This mode switches it on
    // again while the property is still empty, and the next line makes sure that this state is
    // really reached.
    put("BoundProjectMode", short(1));
    ASSERT_EQ(flags("BoundProjection") & 0x1, 0);
    // Emptied again so that the single entry counted below comes from the write.
    vqAssertLogClear();
    int status = -1;
    write(3, &status);
    EXPECT_EQ(status, 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    // The text is compared up to the start of the file name, so neither its ending nor the line
    // number is tied down.
    EXPECT_NE(vqAssertLog()[0].find("Assertion failed:\npBndProj\n\nFile: zfinDef"), std::string::npos);
    write(2, &status);
    EXPECT_EQ(status, 0) << "only the calculation's files carry the projection";
    _pofStatCfg settings;
    settings.mbCalculated = true;
    // An arbitrary value to show that a failing check returns 2 and leaves the caller's status
    // untouched.
    short pof = 7;
    EXPECT_EQ(mJob->pofStatusCheck(&pof, &settings), 2);
    EXPECT_EQ(pof, 7);
}

// ---- Write order ----

TEST_F(ZfinCfg, FailingBlocksFailTheWriteButTheMillingSurfacesAndKindBlocks) {
    for (const char* block :
         {"cfgWriteUnknownParams", "cfgWriteApprox", "cfgWriteSafeSrfs", "cfgWriteMappedParams",
          "cfgWriteToolSysParams", "cfgWriteExtensionParams", "cfgWriteMillSurfs", "cfgWriteApprox/1"}) {
        zxCfgBlockRecording recording;
        vqFailCfgBlock(block);
        int status = -1;
        write(3, &status);
        // The writer goes on after a failure of these two blocks and still reports 0. Each of the
        // other six must turn the status into 2.
        const bool untested =
            std::string(block) == "cfgWriteMillSurfs" || std::string(block) == "cfgWriteApprox/1";
        EXPECT_EQ(status, untested ? 0 : 2) << block;
    }
}

// ---- Reading ----

TEST_F(ZfinCfg, RoundTripInEveryModeKeepsTheValuesAndWritesTheSameFile) {
    for (int mode : {0, 2, 3, 4, 6}) {
        ZfinJob source(mDocument->model());
        source->consistencyCheck();
        vqCPrPropertySet* s = source.set();
        // These values differ from a new job's wherever the table tests above show the default, so
        // a key the reader skipped would leave a visible difference.
        ASSERT_TRUE(s->setPropValueAs("Pathmode", short(3)));
        ASSERT_TRUE(s->setPropValueAs("Stepmode", short(2)));
        ASSERT_TRUE(s->setPropValueAs("*STEP_MODE", short(1)));
        ASSERT_TRUE(s->setPropValueAs("*AUFMASS", 0.25));
        ASSERT_TRUE(s->setPropValueAs("AllowPathComp", short(1)));
        ASSERT_TRUE(s->setPropValueAs("PathCompensation", short(1)));
        ASSERT_TRUE(s->setPropValueAs("UseMinG0Dist", short(1)));
        ASSERT_TRUE(s->setPropValueAs("*SICH_MAXDIST", 3.5));
        ASSERT_TRUE(s->setPropValueAs("MacroStrategy", short(0)));
        // The coordinate 1e-7 checks that a very small number survives being written as text and
        // read back.
        ASSERT_TRUE(s->setPropValueAs("Plungepoint", vqCPointData(true, vqCGePoint(-4.5, 12.25, 1e-7))));
        const std::vector<zxCfgRecord> file = zxWriteCfg(source.get(), mode);

        ZfinJob target(mDocument->model());
        // The target gets the same treatment as the fixture's job in the setup, so that both jobs
        // start from the same state.
        target->consistencyCheck();
        EXPECT_EQ(zxReadCfg(target.get(), file, mode), 0) << mode;
        for (const char* name : {"Pathmode", "Stepmode", "*STEP_MODE", "AllowPathComp", "PathCompensation",
                                 "UseMinG0Dist", "MacroStrategy"}) {
            if (mode < 2 && std::string(name) == "UseMinG0Dist") continue; // not in these files
            // The two start values differ on purpose: if the property could not be read from
            // either job, the comparison would still fail.
            short a = -1, b = -2;
            propGet(s, name, a);
            propGet(target.set(), name, b);
            EXPECT_EQ(a, b) << name << " mode " << mode;
        }
        vqCPointData point;
        ASSERT_TRUE(propGet(target.set(), "Plungepoint", point));
        EXPECT_EQ(point.mbFlag, mode != 1) << mode;
        EXPECT_TRUE(target->unknownParams().empty())
            << "every entry of the job's own file is claimed, mode " << mode;
        // Comparing the second file with the first also covers the parameters that are not
        // compared by name above, such as "*AUFMASS" and "*SICH_MAXDIST".
        EXPECT_EQ(zxWriteCfg(target.get(), mode), file) << mode;
    }
}

TEST_F(ZfinCfg, ModeThreeRoundTripWithAProjectionConsumesEveryComputedKey) {
    zxTestDirection direction;
    ASSERT_TRUE(mpSet->setPropValueAs("BoundProjection", vqIfPtr<vqIVectorAssociate>(&direction)));
    put("BoundProjectMode", short(1));
    const std::vector<zxCfgRecord> file = write(3);
    // One of the two is the computed key that follows the mapped rows. Both counts are asserted so
    // that the test cannot pass on a file without the keys it is about.
    ASSERT_EQ(zxCountOf(file, "*RUPP_MAXDIST"), 2);
    ASSERT_EQ(zxCountOf(file, "*BND_ZVEC"), 1);

    ZfinJob target(mDocument->model());
    target->consistencyCheck();
    ASSERT_EQ(zxReadCfg(target.get(), file, 3), 0);
    EXPECT_TRUE(target->unknownParams().empty())
        << "neither the projection keys nor the second distance stay as pass-through parameters";
    // "*STOCK_3DF" is added by hand at the end of the file, and the reader must claim it as well
    // instead of keeping it as an unknown parameter.
    std::vector<zxCfgRecord> extra = file;
    extra.push_back({"*STOCK_3DF", "1", ""});
    ZfinJob other(mDocument->model());
    other->consistencyCheck();
    ASSERT_EQ(zxReadCfg(other.get(), extra, 3), 0);
    EXPECT_TRUE(other->unknownParams().empty());
    // Cleared while the direction still exists; the fixture's job is destroyed after it.
    ASSERT_TRUE(mpSet->setPropValueAs("BoundProjection", vqIfPtr<vqIVectorAssociate>()));
}

struct ReadCase {
    const char* name;
    std::vector<zxCfgRecord> file;
    int mode;
    const char* property;
    // Compared as a short, so a row can name only a property of that type.
    short expected;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
    return os << c.name;
}

class ZfinKeyRead : public ZfinCfg, public ::testing::WithParamInterface<ReadCase> {};

// The job starts with "Pathmode" 1, "Stepmode" 2 and "*STEP_MODE" 2, "MacroStrategy" 1.
TEST_P(ZfinKeyRead, KeysSetTheirParameterByTheInverseOfTheTable) {
    const ReadCase& c = GetParam();
    // These start values make a missing effect visible. Rows that expect them again, such as
    // no_such_strategy with "Pathmode" 1 or no_connect_keys with "Stepmode" 2, show that the
    // reader left the parameter alone.
    put("Pathmode", short(1));
    put("Stepmode", short(2));
    put("*STEP_MODE", short(2));
    // Mode 5 is the import and needs an importer's argument. The importer is a temporary that
    // lives until the end of this statement, and so through the whole read.
    EXPECT_EQ(read(c.file, c.mode, c.mode == 5 ? zxJobImporter::create(0x8)->arg() : 0), 0);
    EXPECT_EQ(value<short>(c.property), c.expected);
}

// Strategy 1, spiral 1 and "*LAUF" 1 give "Pathmode" 2; with "*LAUF" 2 no table row fits and the
// old value stays. A missing "*CONNECT_RAPID" counts as 0, and "*ZPLANES" 0 outweighs "*STEP_MODE"
// 3. Without "*MACRO_AUTO" the strategy falls to 0 in modes 5 and 6 but is kept in mode 3. The
// switches take any of the tested non-zero values, 7 or 2, as 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ZfinKeyRead,
    ::testing::Values(
        ReadCase{"spiral",
                 {{"*STEP_STRATEGY", "1", ""}, {"*SPIRAL", "1", ""}, {"*LAUF", "1", ""}},
                 2,
                 "Pathmode",
                 2},
        ReadCase{"pathmode0",
                 {{"*STEP_STRATEGY", "0", ""}, {"*SPIRAL", "0", ""}, {"*LAUF", "1", ""}},
                 0,
                 "Pathmode",
                 0},
        ReadCase{"no_such_strategy",
                 {{"*STEP_STRATEGY", "1", ""}, {"*SPIRAL", "1", ""}, {"*LAUF", "2", ""}},
                 3,
                 "Pathmode",
                 1},
        ReadCase{
            "strategy_incomplete", {{"*STEP_STRATEGY", "0", ""}, {"*SPIRAL", "0", ""}}, 3, "Pathmode", 1},
        ReadCase{"smooth_alone_is_stepmode1", {{"*CONNECT_SMOOTH", "0", ""}}, 3, "Stepmode", 1},
        ReadCase{"rapid", {{"*CONNECT_SMOOTH", "0", ""}, {"*CONNECT_RAPID", "1", ""}}, 3, "Stepmode", 0},
        ReadCase{"no_connect_keys", {}, 3, "Stepmode", 2},
        ReadCase{"zplanes0", {{"*STEP_MODE", "3", ""}, {"*ZPLANES", "0", ""}}, 3, "*STEP_MODE", 0},
        ReadCase{"step_mode2_without_zplanes", {{"*STEP_MODE", "2", ""}}, 3, "*STEP_MODE", 1},
        ReadCase{"step_mode1_nothing", {{"*STEP_MODE", "1", ""}, {"*ZPLANES", "1", ""}}, 3, "*STEP_MODE", 2},
        ReadCase{"macro_auto_absent_mode6", {}, 6, "MacroStrategy", 0},
        ReadCase{"macro_auto_absent_mode5", {}, 5, "MacroStrategy", 0},
        ReadCase{"macro_auto_absent_mode3", {}, 3, "MacroStrategy", 1},
        ReadCase{"macro_auto_mode6", {{"*MACRO_AUTO", "1", ""}}, 6, "MacroStrategy", 1},
        ReadCase{
            "cutcomp_two", {{"*ALLOW_PATHCOMP", "1", ""}, {"*CUTCOMP", "2", ""}}, 3, "PathCompensation", 1},
        ReadCase{"allow_pathcomp", {{"*ALLOW_PATHCOMP", "7", ""}}, 1, "AllowPathComp", 1}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(ZfinCfg, AFileWithoutPathCompKeysClearsBothOnEveryRead) {
    // Both are switched on first, so the zeros below can only come from the read. Missing
    // compensation keys thus mean off, unlike missing connect keys, which leave "Stepmode" as it
    // is.
    put("AllowPathComp", short(1));
    put("PathCompensation", short(1));
    EXPECT_EQ(read({}, 2), 0);
    EXPECT_EQ(value<short>("AllowPathComp"), 0);
    EXPECT_EQ(value<short>("PathCompensation"), 0);
}

TEST_F(ZfinCfg, TheReaderPutsBackTheLoadingModeItFound) {
    // Neither value is the mode of the read, which is 3. The 6 would expose a reader that simply
    // resets the mode to 0, and both would expose one that leaves its own mode behind.
    for (int before : {0, 6}) {
        mJob->mnLoadingMode = before;
        EXPECT_EQ(read({{"*AUFMASS", "0.5", ""}}, 3), 0);
        EXPECT_EQ(mJob->mnLoadingMode, before);
        zxCfgBlockRecording recording;
        // Makes a block fail in the middle of the read, so that the way out after an error is
        // tested as well as the normal one.
        vqFailCfgBlock("cfgReadMillSurfs");
        EXPECT_EQ(read({}, 3), 2) << "the milling surfaces are read and tested";
        EXPECT_EQ(mJob->mnLoadingMode, before) << "also after a failure";
    }
    mJob->mnLoadingMode = 0;
}

TEST_F(ZfinCfg, FrameChangesOfAReadLeaveThePathCompensationFixed) {
    // 0x23 contains the fixed bit 0x2 and the switched-off bit 0x1. After the read just the fixed
    // bit is looked at, because the read may change the others.
    ASSERT_TRUE(mpSet->setFlags("PathCompensation", 0x23));
    EXPECT_EQ(read({{"*ALLOW_PATHCOMP", "1", ""}, {"*CUTCOMP", "1", ""}}, 3), 0);
    EXPECT_TRUE(flags("PathCompensation") & 0x2);
}

// A read hands the file's end mill over as typed input, so the tool-type rule asks its question in
// the calculation's files and the import alike and the loading mode holds nothing of it back: agreed,
// the constant stepdown and the projection mode end fixed as in the job that wrote the file; refused
// (as an unanswered question is), the rule keeps the type and ends at its question, so both stay free,
// and the read still succeeds.
TEST_F(ZfinCfg, AReadEndMillFixesTheInfeedAndProjectionModeOnlyWhereItsQuestionIsAgreedTo) {
    // The answer has to be in place before "Type" is set on the source, since that change raises
    // the question.
    vqCMessageUser::setStandingAnswer("VertInfFix", vqCMessageUser::eAnswerYes);
    ZfinJob source(mDocument->model());
    source->consistencyCheck();
    ASSERT_TRUE(source.set()->setPropValueAs("Type", 2));
    short sourceFlags = 0;
    for (const char* name : {"VerticalInfeed", "BoundProjectMode"})
        ASSERT_TRUE(source.set()->getFlags(name, sourceFlags) && (sourceFlags & 0x2)) << name;
    // Kept in a variable so that it outlives all the reads in the loop that use its argument.
    const zxRef<zxJobImporter> importer = zxJobImporter::create(0x8);
    for (int mode : {3, 4, 5}) {
        const std::vector<zxCfgRecord> file = zxWriteCfg(source.get(), mode);
        for (int answer : {int(vqCMessageUser::eAnswerYes), int(vqCMessageUser::eAnswerNo)}) {
            // Set again before each target is made. The source's file has been written by then, so
            // a refusal cannot change what is read.
            vqCMessageUser::setStandingAnswer("VertInfFix", answer);
            ZfinJob target(mDocument->model());
            target->consistencyCheck();
            const std::string at = "mode " + std::to_string(mode) + ", answer " + std::to_string(answer);
            EXPECT_EQ(zxReadCfg(target.get(), file, mode, mode == 5 ? importer->arg() : 0), 0) << at;
            // An empty list shows that the read raised no question other than those with an answer
            // prepared.
            EXPECT_EQ(vqCMessageUser::takeUnscripted(), std::vector<std::string>()) << at;
            vqCPrPropertySet* t = target.set();
            int type = 0;
            // The start values differ from the expected 2, 1 and 0, so each of them must really
            // have been fetched from the target.
            short infeed = 0, projectMode = -1, infeedFlags = 0, projectFlags = 0;
            ASSERT_TRUE(propGet(t, "Type", type) && propGet(t, "VerticalInfeed", infeed) &&
                        propGet(t, "BoundProjectMode", projectMode) &&
                        t->getFlags("VerticalInfeed", infeedFlags) &&
                        t->getFlags("BoundProjectMode", projectFlags))
                << at;
            // Type, infeed and projection mode end with the same values for either answer; the
            // fixed bit 0x2 checked further down is what the answer decides.
            EXPECT_EQ(type, 2) << at;
            EXPECT_EQ(infeed, 1) << at;
            EXPECT_EQ(projectMode, 0) << at;
            const bool agreed = answer != vqCMessageUser::eAnswerNo;
            EXPECT_EQ((infeedFlags & 0x2) != 0, agreed) << at;
            EXPECT_EQ((projectFlags & 0x2) != 0, agreed) << at;
        }
    }
}

TEST_F(ZfinCfg, LegacyKeysOfOldJobsAreDroppedUnlessInUse) {
    // Marks the job as restored from an old version, which is what makes the reader drop the
    // legacy keys.
    ASSERT_TRUE(propSet(mpSet, "RestoreFromVersion", 2ul));
    // The first two keys carry text that is no number, the other two plain feed rates. In the old
    // job all four must vanish without becoming unknown parameters.
    const std::vector<zxCfgRecord> file = {{"*MACRO_LFEED_F", "x", ""},
                                           {"*AUFMASS_HORI_F", "y", ""},
                                           {"*MACRO_LFEED", "150", ""},
                                           {"*MACRO_SFEED", "160", ""}};
    EXPECT_EQ(read(file, 6), 0);
    EXPECT_TRUE(mJob->unknownParams().empty());
    EXPECT_EQ(value<double>("InfeedFeedrate"), 200.0) << "the infeed feed rate was not in use";
    // With the mark gone the same "*MACRO_LFEED" is an ordinary key again, and its 150 replaces
    // the 200 that the first read had left.
    ASSERT_TRUE(mpSet->remove("RestoreFromVersion"));
    EXPECT_EQ(read({{"*MACRO_LFEED", "150", ""}}, 6), 0);
    EXPECT_EQ(value<double>("InfeedFeedrate"), 150.0);
}

// ---- Status check ----

TEST_F(ZfinCfg, StatusCheckRunsZfinsChecksInOrderAgainstTheWritersValues) {
    zxTestDirection direction;
    direction.mdX = 1, direction.mdY = 0, direction.mdZ = 0;
    ASSERT_TRUE(mpSet->setPropValueAs("BoundProjection", vqIfPtr<vqIVectorAssociate>(&direction)));
    put("BoundProjectMode", short(1));
    setPlunge(true, 1, 2, 3);
    put("AllowPathComp", short(1));
    put("AllowNegativeAllowance", short(1));
    // The settings to compare with are taken from a file this same job has just written, so any
    // difference found would mean that the check and the writer derive a value in different ways.
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
    // The order is part of the expectation: the computed keys come after the mapped parameters, in
    // the order in which they are written, then the projection direction, the approximation and
    // the surfaces.
    const std::vector<std::string> expected = {"construct",
                                               "doGeneralChecks",
                                               "checkFrame",
                                               "checkUnits",
                                               "checkJoblist",
                                               "checkTool",
                                               "checkMappedParams",
                                               "checkCfgParam *STEP_STRATEGY",
                                               "checkCfgParam *SPIRAL",
                                               "checkCfgParam *LAUF",
                                               "checkCfgParam *CONNECT_SMOOTH",
                                               "checkCfgParam *CONNECT_RAPID",
                                               "checkCfgParam *ZUSTELL_OK",
                                               "checkCfgParam *ZUSTELL_PT_TCS",
                                               "checkCfgParam *STEP_MODE",
                                               "checkCfgParam *ZPLANES",
                                               "checkCfgParam *ALLOW_PATHCOMP",
                                               "checkCfgParam *CUTCOMP",
                                               "checkCfgParam *BND_ZVEC",
                                               "checkApprox *APPROX",
                                               "checkSafetySurfs",
                                               "checkCfgParam *MILLSRF_COUNT",
                                               "currentPofStatus",
                                               "checkUnknownParams",
                                               "checkBoundaries",
                                               "currentPofStatus"};
    // The operations recorded during the check. Their number is compared first, so a missing or
    // additional step shows at once.
    const std::vector<std::string> operations = zxStatusOperations(settings);
    EXPECT_EQ(operations.size(), expected.size());
    EXPECT_EQ(operations, expected);
    // Index 6, counted from 0, is "checkMappedParams" in the list above; it must be given the
    // writer's own map.
    EXPECT_EQ(settings.mCalls[6].mpObject, vqCZfinDefImp::kCfgMap);
    const vqCPofCheckCall* vector = zxStatusCallOf(settings, "*BND_ZVEC");
    ASSERT_NE(vector, nullptr);
    // The direction is compared as three numbers and not as text.
    EXPECT_EQ(vector->mnNumbers, 3);
    EXPECT_EQ(vector->mdValue[0], 1.0);
    // Both keys are in the written file but are not compared by the check.
    // "AllowNegativeAllowance" was switched on above, so the second null does not come from a key
    // that was simply not needed.
    EXPECT_EQ(zxStatusCallOf(settings, "*BND_PROJECT"), nullptr);
    EXPECT_EQ(zxStatusCallOf(settings, "*ALLOW_NEG_ALLOWANCES"), nullptr);
    ASSERT_TRUE(mpSet->setPropValueAs("BoundProjection", vqIfPtr<vqIVectorAssociate>()));
}

// The plunge point and the projection direction are checked with no mode: a job whose files are written
// in mode 1 or 2 is still checked on them.
TEST_F(ZfinCfg, StatusCheckComparesPlungePointAndDirectionWhateverTheMode) {
    setPlunge(true, 1, 2, 3);
    // A file of mode 1 has neither plunge nor projection keys, so the check compares the job with
    // values that are not there and must report both as changed.
    const _pofStatCfg calculated = zxCalculatedFrom(write(1));
    _pofStatCfg settings = calculated;
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eChanged);
    EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), "*ZUSTELL_OK"),
              settings.mChanged.end());
    EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), "*BND_ZVEC"),
              settings.mChanged.end());

    // The plunge point set above is still valid, but boundary strategy 1 disables it, which is why
    // "0" is expected at the end.
    put("BoundaryStrategy", short(1));
    // New settings, so that the calls recorded by the first check are not mixed with these. What
    // matters here is which keys are compared, not the resulting status.
    _pofStatCfg surfaces;
    surfaces.mbCalculated = true;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &surfaces), 0);
    EXPECT_EQ(zxStatusCallOf(surfaces, "*BND_ZVEC"), nullptr) << "only for the boundary contours";
    const vqCPofCheckCall* ok = zxStatusCallOf(surfaces, "*ZUSTELL_OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->msText, "0") << "a disabled plunge point counts as none";
}

} // namespace
