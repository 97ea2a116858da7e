// Rmat's parameter file and status check beyond what every cycle's suites test: the own keys after
// the map, the level strategy's method key, the reference tool's radius and the cut-direction pair
// both ways, the negative-allowance switch, the legacy keys of old stored jobs, a stream cut at every
// entry, and the status helper's calls.
#include "rmatJob.h"

#include "RmatCfg.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "zxCfgFileKit.h"
#include "zxJobImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives Rmat jobs through writing, reading and checking their parameter file and compares the
// results with literal keys and values. A test edits properties of mJob, write(mode) turns the job
// into records, and read(file, mode) feeds records back; value then shows what arrived and
// passThrough which keys were kept as unknown. The status tests turn a written file into settings
// with zxCalculatedFrom and pass them to pofStatusCheck, so an edit made after that step counts as
// a change. RmatCutDirection and RmatLegacy run the same fixture once per table row.
class RmatCfg : public zxJobCfgFixture<RmatJob> {
protected:
    // Takes a double even for properties read back as short, such as "HorCutType". The result is
    // false when the set refuses the value, so callers assert it before relying on the edit.
    bool edit(const char* name, double v) { return mJob.set()->setPropValueAs(name, v); }
    // The keys from the first one of the mapped rows on, up to the tool-system block.
    static std::vector<std::string> keysBetween(const std::vector<zxCfgRecord>& file, const std::string& from,
                                                const std::string& to) {
        const std::vector<std::string> keys = zxKeysOf(file);
        // The range includes from and excludes to. The second search starts at the first hit:
        // without from the result is empty, and without to it runs to the end of the file, so
        // either way a comparison with the expected keys fails.
        const auto first = std::find(keys.begin(), keys.end(), from);
        const auto last = std::find(first, keys.end(), to);
        return std::vector<std::string>(first, last);
    }
};

// After the mapped rows: the radius, the pair, the switch, then the tool system.
TEST_F(RmatCfg, TheOwnKeysFollowTheMappedRows) {
    // The switch has to be on here, since a job with 0 writes no "*ALLOW_NEG_ALLOWANCES" at all.
    mJob->cfg.setAllowNegativeAllowance(1);
    ASSERT_TRUE(edit("ReftoolDiameter", 12));
    for (int mode : {0, 1, 2, 3, 4, 5}) {
        const std::vector<zxCfgRecord> file = write(mode);
        EXPECT_EQ(keysBetween(file, "*REF_RADIUS", "*TOOLSYS_TCS"),
                  (std::vector<std::string>{"*REF_RADIUS", "*PAR_CUTDIR", "*LAUF", "*ALLOW_NEG_ALLOWANCES"}))
            << mode;
        // The diameter of 12 set above goes out halved.
        EXPECT_EQ(*zxValueOf(file, "*REF_RADIUS"), "6") << mode;
        EXPECT_EQ(*zxValueOf(file, "*ALLOW_NEG_ALLOWANCES"), "1") << mode;
        const std::vector<std::string> keys = zxKeysOf(file);
        // The key one place before "*REF_RADIUS" must be that of the last mapped row, which shows
        // that nothing stands between the map and the own keys.
        EXPECT_EQ(keys[std::find(keys.begin(), keys.end(), "*REF_RADIUS") - keys.begin() - 1],
                  "*SORT_PARALLEL")
            << mode;
    }
}

// The level strategy: "*METHOD" "1" ahead of the mapped rows in the calculation's files only, and
// no pair there, since "HorCutType" does not apply; the other files carry the pair all the same.
TEST_F(RmatCfg, TheLevelStrategyWritesItsMethodAndDropsThePairInTheCalculationsFiles) {
    ASSERT_TRUE(edit("*SLOPE_MODE", 2));
    // Confirms that slope mode 2 really disables the cut type; otherwise the counts of 0 below
    // would be expected for the wrong reason.
    ASSERT_FALSE(mJob->rmatCfg().isHorCutTypeEnabled());
    for (int mode = 0; mode <= 6; ++mode) {
        const std::vector<zxCfgRecord> file = write(mode);
        const std::vector<std::string> keys = zxKeysOf(file);
        const bool calculation = mode == 3 || mode == 4;
        const auto jobId = std::find(keys.begin(), keys.end(), mode == 5 ? "*JOBID" : "*JOBNAME");
        if (calculation) {
            // One "*METHOD" is the level strategy's own, the other is the mapped row of
            // "HorStrategy". The searches below stop at the first, so the value "1" and the
            // position are those of the own key.
            ASSERT_EQ(zxCountOf(file, "*METHOD"), 2) << mode;
            EXPECT_EQ(file[std::find(keys.begin(), keys.end(), "*METHOD") - keys.begin()].msValue, "1");
            EXPECT_LT(std::find(keys.begin(), keys.end(), "*METHOD"), jobId) << "before the mapped rows";
        } else {
            EXPECT_EQ(zxCountOf(file, "*METHOD"), 1) << mode << ": the mapped row only";
        }
        EXPECT_EQ(zxCountOf(file, "*PAR_CUTDIR"), calculation ? 0 : 1) << mode;
        EXPECT_EQ(zxCountOf(file, "*LAUF"), calculation ? 0 : 1) << mode;
    }
}

// One row of the cut-type table: the property's value and the two texts that stand for it in the
// file. In the rows used, the two numbers add up to 2, so type 3 is "2" and "0".
struct CutDirectionCase {
    short cutType;
    const char* parCutdir;
    const char* lauf;
};

class RmatCutDirection : public RmatCfg, public testing::WithParamInterface<CutDirectionCase> {};

TEST_P(RmatCutDirection, EveryCutTypeGoesOutAsItsPairAndComesBack) {
    const CutDirectionCase& c = GetParam();
    ASSERT_TRUE(edit("HorCutType", c.cutType));
    const std::vector<zxCfgRecord> file = write(0);
    ASSERT_NE(zxValueOf(file, "*PAR_CUTDIR"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*PAR_CUTDIR"), c.parCutdir);
    EXPECT_EQ(*zxValueOf(file, "*LAUF"), c.lauf);
    // Moves the job to a different type first (1 becomes 3, 2 and 3 become 1), so that a read
    // which ignored the pair could not pass.
    ASSERT_TRUE(edit("HorCutType", c.cutType == 1 ? 3 : 1));
    EXPECT_EQ(read(file, 0), 0);
    EXPECT_EQ(value<short>("HorCutType"), c.cutType);
    // Both keys must be used up by the read, not kept as unknown parameters that a later write
    // would put out again.
    EXPECT_TRUE(passThrough().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RmatCutDirection,
                         testing::Values(CutDirectionCase{1, "0", "2"}, CutDirectionCase{2, "1", "1"},
                                         CutDirectionCase{3, "2", "0"}));

TEST_F(RmatCfg, APairOutsideTheTableLeavesTheCutTypeAndIsConsumed) {
    // Type 2 is the start because a lone "*PAR_CUTDIR" of "0" would suggest type 1 and a lone
    // "*LAUF" of "0" type 3: a type guessed from half a pair would show.
    ASSERT_TRUE(edit("HorCutType", 2));
    for (const std::vector<zxCfgRecord>& file :
         std::vector<std::vector<zxCfgRecord>>{{{"*PAR_CUTDIR", "1", ""}, {"*LAUF", "2", ""}},
                                               {{"*PAR_CUTDIR", "0", ""}},
                                               {{"*LAUF", "0", ""}},
                                               {{"*PAR_CUTDIR", "x", ""}, {"*LAUF", "1", ""}}}) {
        EXPECT_EQ(read(file, 0), 0);
        EXPECT_EQ(value<short>("HorCutType"), 2) << file[0].msKey;
        EXPECT_TRUE(passThrough().empty()) << file[0].msKey;
    }
    // A complete pair still works on the same job after the refused ones.
    EXPECT_EQ(read({{"*PAR_CUTDIR", "2", ""}, {"*LAUF", "0", ""}}, 0), 0);
    EXPECT_EQ(value<short>("HorCutType"), 3);
}

// The file carries the reference tool's radius: twice it is the diameter; a missing or negative
// radius leaves the diameter, and 0, which the diameter refuses, fails the read.
TEST_F(RmatCfg, TheReferenceRadiusGivesTheReferenceDiameter) {
    EXPECT_EQ(read({{"*REF_RADIUS", "6", ""}}, 0), 0);
    EXPECT_EQ(value<double>("ReftoolDiameter"), 12.0);
    // The job keeps 12 from the read above. Doubling "-0.5" would give -1, and taking "abc" as 0
    // would fail the read as the 0 below does, so text that is no number must count as missing.
    for (const std::vector<zxCfgRecord>& file : std::vector<std::vector<zxCfgRecord>>{
             {}, {{"*REF_RADIUS", "-0.5", ""}}, {{"*REF_RADIUS", "abc", ""}}}) {
        EXPECT_EQ(read(file, 0), 0);
        EXPECT_EQ(value<double>("ReftoolDiameter"), 12.0);
    }
    EXPECT_TRUE(passThrough().empty());
    EXPECT_EQ(read({{"*REF_RADIUS", "0", ""}}, 0), 2);
    EXPECT_EQ(value<double>("ReftoolDiameter"), 12.0);
    // The loading mode has to be back at 0 after a failed read as well, or the job would still
    // count as loading.
    EXPECT_EQ(mJob->mnLoadingMode, 0);
}

// The diameter reaches the job at once, before the file's other values arrive as typed input: the
// reference-tool rule sees the file's diameter.
TEST_F(RmatCfg, TheReferenceDiameterIsTheJobsBeforeTheOtherValuesArrive) {
    vqCPrPropertySet tool("tool");
    tool.setPropValueAs("Diameter", 10.0);
    ASSERT_TRUE(mJob.set()->set(vqPrPropRef("Tool", mJob.set(), &tool)));
    // With a tool diameter of 10 the new job's reference tool is too small. The radius 6 read
    // below makes it 12, which is enough for the message to go.
    ASSERT_TRUE(mJob->messageList().has("RefdiaTooSmall"));
    EXPECT_EQ(read({{"*REF_RADIUS", "6", ""}, {"*AUFMASS", "0.25", ""}}, 0), 0);
    EXPECT_FALSE(mJob->messageList().has("RefdiaTooSmall"));
    EXPECT_EQ(value<double>("*AUFMASS"), 0.25);
    // The tool set is a local and the job outlives it, so the job must let go of it before the
    // test body ends.
    mJob.set()->remove("Tool");
}

TEST_F(RmatCfg, NegativeAllowancesFollowTheFileWhetherOrNotItHasTheKey) {
    EXPECT_EQ(read({{"*ALLOW_NEG_ALLOWANCES", "1", ""}}, 0), 0);
    EXPECT_EQ(mJob->cfg.getAllowNegativeAllowance(), 1);
    // A file without the key sets the switch back to 0 instead of leaving the 1 from the previous
    // read. That matches the write, which leaves the key out for 0.
    EXPECT_EQ(read({{"*COMMENT", "no key", ""}}, 0), 0);
    EXPECT_EQ(mJob->cfg.getAllowNegativeAllowance(), 0);
    EXPECT_EQ(zxValueOf(write(0), "*ALLOW_NEG_ALLOWANCES"), nullptr);
}

TEST_F(RmatCfg, ARoundTripInEveryModeKeepsTheValuesAndWritesTheSameFile) {
    for (int mode = 0; mode <= 6; ++mode) {
        RmatJob source(mDocument->model());
        vqCPrPropertySet& set = *source.set();
        // Slope mode 1 keeps the cut-direction pair in the files of modes 3 and 4. With mode 2
        // they would drop it, and the cut type 3 could not come back.
        ASSERT_TRUE(set.setPropValueAs("*SLOPE_MODE", 1.0));
        ASSERT_TRUE(set.setPropValueAs("HorCutType", 3.0));
        ASSERT_TRUE(set.setPropValueAs("ReftoolDiameter", 14.0));
        ASSERT_TRUE(set.setPropValueAs("Stepfactor", 0.25));
        ASSERT_TRUE(set.setPropValueAs("StepoverStepdown", 0.75));
        ASSERT_TRUE(set.setPropValueAs("HCCollCheckTol", 0.3));
        ASSERT_TRUE(set.setPropValueAs("*SICHDIST", 7.5));
        source->cfg.setAllowNegativeAllowance(1);
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        ASSERT_EQ(source->cfgWrite(out->unknown(), mode, 0), 0);
        RmatJob target(mDocument->model());
        zxRef<zxJobImporter> importer = zxJobImporter::create(0x8);
        zxRef<zxCfgIStream> in = zxCfgIStream::fromText(out->text());
        // Mode 5 is read with an importer as its last argument, the other modes with 0. The
        // importer is held in a local so that it lives through the call.
        ASSERT_EQ(target->cfgRead(in->unknown(), mode, mode == 5 ? importer->arg() : 0), 0) << mode;
        EXPECT_EQ(target.value<double>("ReftoolDiameter"), 14.0) << mode;
        EXPECT_EQ(target.value<short>("HorCutType"), 3) << mode;
        EXPECT_EQ(target->cfg.getAllowNegativeAllowance(), 1) << mode;
        EXPECT_EQ(target.value<double>("Stepfactor"), 0.25) << mode;
        EXPECT_EQ(target.value<double>("StepoverStepdown"), 0.75) << mode;
        EXPECT_EQ(target.value<double>("HCCollCheckTol"), 0.3) << mode;
        EXPECT_TRUE(target->unknownParams().empty()) << mode;
        zxRef<zxCfgOStream> again = zxCfgOStream::overMemory();
        ASSERT_EQ(target->cfgWrite(again->unknown(), mode, 0), 0);
        // Comparing the second file with the first also covers properties that are not checked by
        // name above.
        EXPECT_EQ(again->text(), out->text()) << mode;
    }
}

// One stored version with extra file entries, and whether the three feeds are then taken from the
// file and the formula keys kept as unknown parameters.
struct LegacyCase {
    int version; // 0: no "RestoreFromVersion"
    std::vector<zxCfgRecord> extra;
    bool feedsFromFile;
    bool formulasKept;
};

class RmatLegacy : public RmatCfg, public testing::WithParamInterface<LegacyCase> {};

// The order matters: the test writes the keys in this order and expects passThrough to return them
// in the same one.
const std::vector<std::string> kFormulaKeys = {"*REF_DIAMETER_F", "*REF_BOGEN_F",   "*MACRO_LFEED_F",
                                               "*AUFMASS_F",      "*MACRO_SFEED_F", "*MACRO_EFEED_F"};

TEST_P(RmatLegacy, OldVersionsDropFormulaAndFeedKeys) {
    const LegacyCase& c = GetParam();
    if (c.version) {
        ASSERT_TRUE(propSet(mJob.set(), "RestoreFromVersion", static_cast<unsigned long>(c.version)));
    }
    // One value serves as the expected result for all three feeds, which relies on a new job
    // starting with them equal.
    const double feed = value<double>("MacAppFeed");
    std::vector<zxCfgRecord> file;
    for (const std::string& key : kFormulaKeys)
        file.push_back({key, "f", ""});
    // The three feeds differ by 1, so a value that landed in the wrong property would show.
    file.insert(file.end(),
                {{"*MACRO_LFEED", "320", ""}, {"*MACRO_SFEED", "321", ""}, {"*MACRO_EFEED", "322", ""}});
    file.insert(file.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(read(file, 6), 0);
    EXPECT_EQ(value<double>("InfeedFeedrate"), c.feedsFromFile ? 320.0 : feed);
    EXPECT_EQ(value<double>("MacAppFeed"), c.feedsFromFile ? 321.0 : feed);
    EXPECT_EQ(value<double>("MacRetFeed"), c.feedsFromFile ? 322.0 : feed);
    // The list is compared whole, so the two switch keys of the extra entries must be consumed
    // too.
    EXPECT_EQ(passThrough(), c.formulasKept ? kFormulaKeys : std::vector<std::string>{});
}

// Versions 1 and 2 drop both groups by default. In version 2, "*ENABLE_FORMULAS" "1" brings back
// the formulas alone and "*ADD_FEEDRATES" "1" the feeds alone, while version 3 or no version keeps
// everything.
INSTANTIATE_TEST_SUITE_P(
    Table, RmatLegacy,
    testing::Values(LegacyCase{1, {}, false, false}, LegacyCase{2, {}, false, false},
                    LegacyCase{2, {{"*ENABLE_FORMULAS", "1", ""}}, false, true},
                    LegacyCase{2, {{"*ENABLE_FORMULAS", "0", ""}, {"*ADD_FEEDRATES", "1", ""}}, true, false},
                    LegacyCase{3, {}, true, true}, LegacyCase{0, {}, true, true}));

// ---- Failures ----

TEST_F(RmatCfg, AStreamWithoutItsFaceFailsWithTheCyclesAssertion) {
    // An input stream is handed to the write and, further down, an output stream to the read, so
    // the job cannot get the interface it needs and answers 2.
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({});
    EXPECT_EQ(mJob->cfgWrite(in->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pOS\n\nFile: rmatDef"), std::string::npos) << vqAssertLog()[0];
    // Cleared so that the count of 1 after the read belongs to the read alone.
    vqAssertLogClear();
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(mJob->cfgRead(out->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pIS\n\nFile: rmatDef"), std::string::npos) << vqAssertLog()[0];
    EXPECT_EQ(mJob->mnLoadingMode, 0);
}

TEST_F(RmatCfg, AStreamThatStopsTakingEntriesFailsTheWriteAtEveryPoint) {
    const std::size_t entries = write(3).size();
    // The limit runs from 0 to one less than the full count; at the full count the stream would
    // take everything and the write would have no reason to fail.
    for (std::size_t n = 0; n < entries; ++n) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        out->failAfter(n);
        EXPECT_EQ(mJob->cfgWrite(out->unknown(), 3, 0), 2) << n;
    }
}

// ---- The status check ----

TEST_F(RmatCfg, TheStatusCheckRunsItsChecksInOrder) {
    // With the switch on, the written file holds the negative-allowance key, so its absence from
    // the expected calls shows that the check leaves it out.
    mJob->cfg.setAllowNegativeAllowance(1);
    ASSERT_TRUE(edit("ReftoolDiameter", 12));
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_TRUE(settings.mChanged.empty());
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
    const std::vector<std::string> expected = {"construct",
                                               "doGeneralChecks",
                                               "checkFrame",
                                               "checkUnits",
                                               "checkJoblist",
                                               "checkTool",
                                               "checkMappedParams",
                                               "checkCfgParam *REF_RADIUS",
                                               "checkCfgParam *PAR_CUTDIR",
                                               "checkCfgParam *LAUF",
                                               "checkApprox *APPROX",
                                               "checkSafetySurfs",
                                               "checkUnknownParams",
                                               "checkBoundaries",
                                               "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected) << "never the method or the negative-allowance key";
    const vqCPofCheckCall* radius = zxStatusCallOf(settings, "*REF_RADIUS");
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->mdValue[0], 6.0);
    EXPECT_EQ(radius->mnLevel, 3);
    const vqCPofCheckCall* lauf = zxStatusCallOf(settings, "*LAUF");
    ASSERT_NE(lauf, nullptr);
    // The cut type was not edited, so "2" is the text for type 1, the new job's value.
    EXPECT_EQ(lauf->msText, "2");

    // The level strategy: no pair, as in the calculation's file.
    ASSERT_TRUE(edit("*SLOPE_MODE", 2));
    // The settings are made again from a file written after the edit. The old ones would still
    // hold the pair and the previous slope mode, and the job would no longer match them.
    settings = zxCalculatedFrom(write(3));
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(zxStatusCallOf(settings, "*PAR_CUTDIR"), nullptr);
    EXPECT_EQ(zxStatusCallOf(settings, "*LAUF"), nullptr);
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
}

TEST_F(RmatCfg, AChangedReferenceToolOrCutTypeChangesTheStatus) {
    for (const auto& [name, v, key] : std::vector<std::tuple<const char*, double, const char*>>{
             {"ReftoolDiameter", 20, "*REF_RADIUS"}, {"HorCutType", 2, "*PAR_CUTDIR"}}) {
        RmatJob job(mDocument->model());
        // The settings must come from the untouched job, before the edit below. A diameter of 20
        // then gives radius 10, and cut type 2 turns the pair "0", "2" into "1", "1".
        _pofStatCfg settings = zxCalculatedFrom(zxWriteCfg(job.get(), 3));
        ASSERT_TRUE(job.set()->setPropValueAs(name, v));
        short status = -1;
        EXPECT_EQ(job->pofStatusCheck(&status, &settings), 0);
        EXPECT_EQ(status, vqCPofStatusHelp::eChanged) << name;
        // Searches the list instead of comparing it whole, because one edit can change several
        // keys: the cut type alters "*LAUF" as well.
        EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), key), settings.mChanged.end())
            << name;
    }
}

} // namespace
