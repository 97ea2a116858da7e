// What every cycle's parameter file does, run over the cycle traits that have one: the map and the
// rows each mode writes, the order of the blocks, the round trip in every mode, the keys of old
// jobs, the key passes of the reader, and the failure values of streams, blocks and jobs.
#include "zxCfgFileKit.h"
#include "zxCfgMapExpect.h"
#include "zxCycleTestKit.h"

#include "vqAssert.h"
#include "vqCGePoint.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "zxJobImporter.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using zxCycleAndIndex = std::tuple<const zxCycleTraits*, int>;

const std::vector<const zxCycleTraits*> kCycles = zxCyclesWhere(&zxCycleTraits::hasCfgFile);

// A metric document, a user who accepts every question, and an importer that takes the file's
// geometry for the reads in mode 5.
template <class Param> class CfgSuite : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqAssertLogClear(); }

    static const zxCycleTraits& cycleOf(const zxCycleTraits* c) { return *c; }
    static const zxCycleTraits& cycleOf(const zxCycleAndIndex& p) { return *std::get<0>(p); }
    const zxCycleTraits& cycle() const { return cycleOf(this->GetParam()); }

    // As a host brings a new job in line with its document before it writes it (a Zfin job turns its
    // boundary projection without an object off).
    zxCycleJob newJob() {
        zxCycleJob job(cycle(), mDocument->model());
        job->consistencyCheck();
        return job;
    }
    static std::vector<zxCfgRecord> write(const zxCycleJob& job, int mode, int* status = nullptr) {
        return zxWriteCfg(job.get(), mode, status);
    }
    static std::string writeText(const zxCycleJob& job, int mode) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        EXPECT_EQ(job->cfgWrite(out->unknown(), mode, 0), 0);
        return out->text();
    }
    int read(const zxCycleJob& job, const std::vector<zxCfgRecord>& records, int mode) {
        return zxReadCfg(job.get(), records, mode, mode == 5 ? mImporter->arg() : 0);
    }
    int readText(const zxCycleJob& job, const std::string& text, int mode) {
        zxRef<zxCfgIStream> in = zxCfgIStream::fromText(text);
        EXPECT_TRUE(in);
        return in ? job->cfgRead(in->unknown(), mode, mode == 5 ? mImporter->arg() : 0) : -1;
    }
    static std::vector<std::string> passThrough(const zxCycleJob& job) {
        std::vector<std::string> kept;
        for (const auto& p : job->unknownParams())
            kept.push_back(p.first);
        return kept;
    }

    zxAgreeingUser mUser;
    zxRef<zxDocument> mDocument = zxDocument::metric();
    zxRef<zxJobImporter> mImporter = zxJobImporter::create(0x8);
};

class SharedCfg : public CfgSuite<const zxCycleTraits*> {};

class SharedCfgByMode : public CfgSuite<zxCycleAndIndex> {
protected:
    int mode() const { return std::get<1>(GetParam()); }
};

// ---- The map ----

TEST_P(SharedCfg, MapRowsAreTheDocumentedRowsInOrderThenTheEndRow) {
    zxExpectMapRows(cycle().pCfgMap, cycle().expectedMap);
}

// Each mode writes exactly the map rows of its bit, in map order (mode 6 every row), each once.
TEST_P(SharedCfgByMode, WritesTheRowsOfTheModeInMapOrder) {
    auto job = newJob();
    std::vector<std::string> expected = zxMappedKeysOfMode(cycle().expectedMap, mode());
    for (const auto& [key, modes] : cycle().rewrittenKeys)
        if (mode() != 6 && (modes & (1 << mode()))) expected.push_back(key);
    const std::set<std::string> mapped = zxMappedKeys(cycle().expectedMap);
    std::vector<std::string> written;
    int status = -1;
    for (const zxCfgRecord& r : write(job, mode(), &status))
        if (mapped.count(r.msKey)) written.push_back(r.msKey);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(written, expected);
}

// The blocks of a write in the mode: the cycle's own order, or the common one. The full files (modes 3
// to 5) begin with the pass-through parameters and the job base's geometry; the others end with the
// pass-through parameters. Each approximation control writes its block.
std::vector<std::string> blockOrder(const zxCycleTraits& cycle, int mode) {
    if (cycle.pfnBlockOrder) return cycle.pfnBlockOrder(mode);
    std::vector<std::string> controls;
    for (unsigned i = 0; i < cycle.nApproxControls; ++i)
        controls.push_back("cfgWriteApprox");
    controls.insert(controls.end(), {"cfgWriteSafeSrfs", "cfgWriteExtensionParams"});
    std::vector<std::string> expected;
    const bool full = mode >= 3 && mode <= 5;
    if (full)
        expected = {"cfgWriteUnknownParams", "cfgWriteToolParams", "cfgWriteFrameParams",
                    "cfgWriteBoundarySet",   "cfgWriteApprox/1",   "cfgWriteApprox/2"};
    expected.insert(expected.end(), {"cfgWriteMappedParams", "cfgWriteToolSysParams"});
    expected.insert(expected.end(), controls.begin(), controls.end());
    if (!full) expected.push_back("cfgWriteUnknownParams");
    return expected;
}

TEST_P(SharedCfgByMode, BlocksRunInTheOrderOfTheMode) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    int status = -1;
    write(job, mode(), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(vqCfgBlockCalls(), blockOrder(cycle(), mode()));
}

TEST_P(SharedCfg, WithoutAToolTheHorizontalStepIsZero) {
    if (!cycle().bStepKeys) GTEST_SKIP() << "the cycle computes no horizontal step";
    auto job = newJob();
    const std::vector<zxCfgRecord> records = write(job, 3);
    ASSERT_NE(zxValueOf(records, "*HORIZUSTEL"), nullptr);
    EXPECT_EQ(*zxValueOf(records, "*HORIZUSTEL"), "0");
}

TEST_P(SharedCfg, SafetySurfacesGetTheJobsId) {
    auto job = newJob();
    const long id = job->cfg.getJobId();
    const std::vector<zxCfgRecord> records = write(job, 3);
    ASSERT_NE(zxValueOf(records, "*SAFESRF_JOBID"), nullptr);
    EXPECT_EQ(*zxValueOf(records, "*SAFESRF_JOBID"), std::to_string(id));
}

// ---- Round trip ----

// A job edited in the common head and in the cycle's own rows, its file read into a new job in the
// same mode: every row the mode carries arrives as it was, nothing is left unclaimed, and the new job
// writes the same text. The comment holds the characters the file escapes.
TEST_P(SharedCfgByMode, RoundTripKeepsTheValuesAndWritesTheSameFile) {
    auto source = newJob();
    vqCPrPropertySet& set = *source.set();
    if (cycle().bStepKeys) {
        ASSERT_TRUE(propSet(&set, "Stepfactor", 0.4));
    }
    ASSERT_TRUE(propSet(&set, "*AUFMASS", 0.25));
    ASSERT_TRUE(propSet(&set, "Name", vqCString("roughing 3")));
    ASSERT_TRUE(propSet(&set, "*COMMENT", vqCString("tab\there\nand a \\ backslash")));
    ASSERT_TRUE(propSet(&set, "SpindleRPM", 12345.678));
    ASSERT_TRUE(propSet(&set, "*MACRO_TMODE", short(2)));
    if (set.exists("TFBPoint")) {
        ASSERT_TRUE(propSet(&set, "TFBPoint", vqCGePoint(1.5, -2.25, 1e-7)));
        ASSERT_TRUE(propSet(&set, "TFBPointEnable", true));
    }
    for (const auto& [name, value] : cycle().ownEdits)
        ASSERT_TRUE(set.setPropValueAs(name, value)) << name;
    const std::string text = writeText(source, mode());

    auto target = newJob();
    EXPECT_EQ(readText(target, text, mode()), 0);
    EXPECT_EQ(target->mnLoadingMode, 0);
    for (const zxExpectedMapRow& row : cycle().expectedMap) {
        if (mode() != 6 && !(row.mask & (1 << mode()))) continue;
        vqCCfgItem a, b;
        ASSERT_TRUE(vqCfgItemOf(*source.set(), row.property, row.key, a)) << row.property;
        ASSERT_TRUE(vqCfgItemOf(*target.set(), row.property, row.key, b)) << row.property;
        EXPECT_EQ(a.meKind, b.meKind) << row.property;
        EXPECT_EQ(a.msText, b.msText) << row.property;
        EXPECT_EQ(a.mdValue[0], b.mdValue[0]) << row.property;
        EXPECT_EQ(a.mdValue[1], b.mdValue[1]) << row.property;
        EXPECT_EQ(a.mdValue[2], b.mdValue[2]) << row.property;
    }
    EXPECT_TRUE(target->unknownParams().empty()) << "every entry of the job's own file is claimed";
    EXPECT_EQ(writeText(target, mode()), text);
}

// ---- Reading ----

TEST_P(SharedCfg, CollisionToleranceSetsBothClearancesAndAMappedRowWins) {
    auto job = newJob();
    if (!job.set()->exists("HolderClearance"))
        GTEST_SKIP() << "the cycle has no clearances: its map carries the tolerance (Rmat)";
    EXPECT_EQ(read(job, {{"*WCOLL_HTOL", "0.5", ""}}, 3), 0);
    EXPECT_EQ(job.value<double>("HolderClearance"), 0.5);
    EXPECT_EQ(job.value<double>("HeadClearance"), 0.5);

    auto other = newJob();
    EXPECT_EQ(read(other, {{"*WCOLL_HTOL", "0.5", ""}, {"*HOLDER_CLEARANCE", "0.7", ""}}, 3), 0);
    EXPECT_EQ(other.value<double>("HolderClearance"), 0.7);
    EXPECT_EQ(other.value<double>("HeadClearance"), 0.5);
    EXPECT_TRUE(other->unknownParams().empty());
}

TEST_P(SharedCfg, NegativeAllowancesFollowTheFileAndReachTheJobDirectly) {
    auto job = newJob();
    EXPECT_EQ(zxValueOf(write(job, 0), "*ALLOW_NEG_ALLOWANCES"), nullptr);
    EXPECT_EQ(read(job, {{"*ALLOW_NEG_ALLOWANCES", "1", ""}}, 0), 0);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 1);
    const std::vector<zxCfgRecord> file = write(job, 0);
    ASSERT_EQ(zxCountOf(file, "*ALLOW_NEG_ALLOWANCES"), 1);
    EXPECT_EQ(*zxValueOf(file, "*ALLOW_NEG_ALLOWANCES"), "1");
    EXPECT_EQ(read(job, {{"*COMMENT", "no key", ""}}, 0), 0);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 0);
    EXPECT_EQ(zxCountOf(write(job, 0), "*ALLOW_NEG_ALLOWANCES"), 0);
    EXPECT_TRUE(job->unknownParams().empty());
}

// Consumed entries never reach the pass-through parameters; unclaimed ones do, first in the full
// file and last in the others. A recomputed key read back is consumed, so it is never written twice.
TEST_P(SharedCfg, KeyPassesLeaveOnlyUnclaimedEntriesAsPassThrough) {
    auto source = newJob();
    std::vector<zxCfgRecord> file = write(source, 3);
    file.insert(file.begin() + 3, {"*UNKNOWN_A", "x y", ""});
    file.push_back({"*UNKNOWN_B", "2", ""});
    file.push_back({"*UNKNOWN_A", "again", ""});
    auto job = newJob();
    EXPECT_EQ(read(job, file, 3), 0);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"*UNKNOWN_A", "x y"}, {"*UNKNOWN_B", "2"}, {"*UNKNOWN_A", "again"}};
    EXPECT_EQ(job->unknownParams(), expected);

    const std::vector<zxCfgRecord> full = write(job, 3);
    ASSERT_GE(full.size(), 3u);
    EXPECT_EQ(full[0].msKey, "*UNKNOWN_A");
    EXPECT_EQ(full[1].msKey, "*UNKNOWN_B");
    EXPECT_EQ(full[2].msKey, "*UNKNOWN_A");
    if (cycle().bStepKeys) {
        EXPECT_EQ(zxCountOf(full, "*HORIZUSTEL"), 1);
    }
    EXPECT_EQ(zxCountOf(full, "*TOOL_DIAMETER"), 1);
    const std::vector<zxCfgRecord> partial = write(job, 1);
    ASSERT_GE(partial.size(), 3u);
    EXPECT_EQ(partial[partial.size() - 3].msKey, "*UNKNOWN_A");
    EXPECT_EQ(partial.back().msValue, "again");
}

TEST_P(SharedCfg, ReadingAgainReplacesThePassThroughParameters) {
    auto job = newJob();
    EXPECT_EQ(read(job, {{"*OLD", "1", ""}}, 3), 0);
    EXPECT_EQ(read(job, {{"*NEW", "2", ""}}, 3), 0);
    const std::vector<std::pair<std::string, std::string>> expected = {{"*NEW", "2"}};
    EXPECT_EQ(job->unknownParams(), expected);
}

// Keys the job writes itself never become pass-through parameters, whatever the mode read: kept,
// they would stand ahead of the job's own entries in the next full file and shadow its values.
TEST_P(SharedCfg, KeysTheJobWritesItselfAreNeverPassedThrough) {
    if (!cycle().bStepKeys) GTEST_SKIP() << "the cycle's own keys are its own tests'";
    auto job = newJob();
    EXPECT_EQ(read(job,
                   {{"*STEP_FACTOR", "0.3", ""},
                    {"*AUFMASS", "0.5", ""},
                    {"*AUFMASS", "0.6", ""},
                    {"*HORIZUSTEL", "99", ""},
                    {"*OWN", "1", ""}},
                   0),
              0);
    const std::vector<std::pair<std::string, std::string>> expected = {{"*OWN", "1"}};
    EXPECT_EQ(job->unknownParams(), expected);
    EXPECT_EQ(job.value<double>("Stepfactor"), 0.5) << "mode 0 does not map it";
    const std::vector<zxCfgRecord> file = write(job, 3);
    EXPECT_EQ(zxCountOf(file, "*STEP_FACTOR"), 1);
    EXPECT_EQ(zxCountOf(file, "*AUFMASS"), 1);
    EXPECT_EQ(zxCountOf(file, "*HORIZUSTEL"), 1);
    auto again = newJob();
    EXPECT_EQ(read(again, file, 3), 0);
    EXPECT_EQ(again.value<double>("*AUFMASS"), 0.5);
    EXPECT_EQ(write(again, 3), file);

    // The recomputed step read in the full mode is consumed as well.
    auto full = newJob();
    EXPECT_EQ(read(full, {{"*HORIZUSTEL", "3.5", ""}, {"*OTHER", "x", ""}}, 3), 0);
    EXPECT_EQ(passThrough(full), std::vector<std::string>{"*OTHER"});
    EXPECT_EQ(zxCountOf(write(full, 3), "*HORIZUSTEL"), 1);
}

// A full file read in a mode that maps fewer rows: its mapped and computed keys are still the job's
// own and are consumed.
TEST_P(SharedCfg, ComputedAndMappedKeysOfOtherModesAreConsumedNotKept) {
    auto job = newJob();
    std::vector<zxCfgRecord> file = write(job, 3);
    file.push_back({"*UNKNOWN_KEY", "7", ""});
    EXPECT_EQ(read(job, file, 0), 0) << "mode 0 maps neither *JOBNAME nor *STEP_FACTOR";
    EXPECT_EQ(passThrough(job), std::vector<std::string>{"*UNKNOWN_KEY"});
    for (const zxCfgRecord& r : write(job, 3))
        EXPECT_EQ(zxCountOf(file, r.msKey), zxCountOf(write(job, 3), r.msKey)) << r.msKey << " twice";
}

// The read's values reach the job as typed input: the job's restrictions refuse what a user could
// not type, and the rest is taken.
TEST_P(SharedCfg, RefusedValuesAreSkippedAndTheOthersTaken) {
    if (!cycle().bStepKeys) GTEST_SKIP() << "the refused value is the step factor's";
    auto job = newJob();
    EXPECT_EQ(read(job, {{"*STEP_FACTOR", "5", ""}, {"*AUFMASS", "0.75", ""}}, 3), 0);
    EXPECT_EQ(job.value<double>("Stepfactor"), 0.5);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.75);
}

TEST_P(SharedCfg, LoadingModeIsTheReadsModeWhileTheValuesArrive) {
    struct Watch : vqPrPropSetReactor {
        const int* mode = nullptr;
        std::vector<int> seen;
        void propertyChanged(const char*, vqCPrPropertySet*) override { seen.push_back(*mode); }
    } watch;
    auto job = newJob();
    watch.mode = &job->mnLoadingMode;
    ASSERT_TRUE(job.set()->addView(&watch));
    EXPECT_EQ(read(job, {{"*AUFMASS", "0.75", ""}}, 4), 0);
    job.set()->removeView(&watch);
    ASSERT_FALSE(watch.seen.empty());
    EXPECT_EQ(watch.seen.front(), 4);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

// ---- The keys of old jobs ----

// A file of an old job carries formula keys and the feeds of the macros. By the stored version the
// job was restored from: before version 3 the formula keys are dropped unless the file enabled
// formulas, and the feeds are taken only where the file added them; from version 3, and with no
// version at all, the feeds are taken and the formula keys passed through.
struct LegacyCase {
    int version; // 0: no "RestoreFromVersion"
    std::vector<zxCfgRecord> extra;
    bool feedsFromFile;
    bool formulasKept;
    std::vector<std::string> alsoKept;
};

const std::vector<LegacyCase> kLegacyCases = {
    {0,
     {{"*ENABLE_FORMULAS", "0", ""}, {"*ADD_FEEDRATES", "0", ""}},
     true,
     true,
     {"*ENABLE_FORMULAS", "*ADD_FEEDRATES"}},
    {0, {}, true, true, {}},
    {1, {}, false, false, {}},
    {1, {{"*ADD_FEEDRATES", "1", ""}}, true, false, {}},
    {2, {}, false, false, {}},
    {2, {{"*ENABLE_FORMULAS", "1", ""}}, false, true, {}},
    {2, {{"*ENABLE_FORMULAS", "1", ""}, {"*ADD_FEEDRATES", "0", ""}}, false, true, {}},
    {3, {}, true, true, {}},
};

class SharedCfgLegacy : public CfgSuite<zxCycleAndIndex> {};

TEST_P(SharedCfgLegacy, OldVersionsDropFormulaAndFeedKeys) {
    const LegacyCase& c = kLegacyCases[static_cast<std::size_t>(std::get<1>(GetParam()))];
    auto job = newJob();
    if (c.version) {
        ASSERT_TRUE(propSet(job.set(), "RestoreFromVersion", static_cast<unsigned long>(c.version)));
    }
    const double appFeed = job.value<double>("MacAppFeed");
    const double retFeed = job.value<double>("MacRetFeed");
    std::vector<zxCfgRecord> file;
    for (const std::string& key : cycle().formulaKeys)
        file.push_back({key, "f", ""});
    file.push_back({"*MACRO_SFEED", "321", ""});
    file.push_back({"*MACRO_EFEED", "322", ""});
    file.insert(file.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(read(job, file, 6), 0);
    EXPECT_EQ(job.value<double>("MacAppFeed"), c.feedsFromFile ? 321.0 : appFeed);
    EXPECT_EQ(job.value<double>("MacRetFeed"), c.feedsFromFile ? 322.0 : retFeed);
    std::vector<std::string> kept = c.formulasKept ? cycle().formulaKeys : std::vector<std::string>{};
    kept.insert(kept.end(), c.alsoKept.begin(), c.alsoKept.end());
    EXPECT_EQ(passThrough(job), kept);
}

// ---- Failures ----

TEST_P(SharedCfg, StreamsWithoutTheirInterfaceFailTheAssertion) {
    auto job = newJob();
    const std::string file = std::string("\n\nFile: ") + cycle().pszSource;
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({});
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(job->cfgWrite(in->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("Assertion failed:\npOS" + file), std::string::npos) << vqAssertLog()[0];
    EXPECT_EQ(job->cfgRead(out->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 2u);
    EXPECT_NE(vqAssertLog()[1].find("Assertion failed:\npIS" + file), std::string::npos) << vqAssertLog()[1];
    EXPECT_EQ(job->mnLoadingMode, 0);
    EXPECT_EQ(job->cfgWrite(nullptr, 3, 0), 2);
    EXPECT_EQ(job->cfgRead(nullptr, 3, 0), 2);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

TEST_P(SharedCfg, AJobWithoutASetAnswersTwo) {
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

TEST_P(SharedCfg, AStreamThatStopsTakingEntriesFailsTheWrite) {
    auto job = newJob();
    zxRef<zxCfgOStream> cut = zxCfgOStream::overMemory();
    cut->failAfter(10);
    EXPECT_EQ(job->cfgWrite(cut->unknown(), 0, 0), 2);
    EXPECT_EQ(cut->records().size(), 10u);
}

TEST_P(SharedCfg, AStreamThatFailsMidReadAnswersTwo) {
    auto job = newJob();
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({{"*AUFMASS", "0.75", ""}, {"*X", "1", ""}});
    in->failAfter(3);
    EXPECT_EQ(job->cfgRead(in->unknown(), 3, 0), 2);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

TEST_P(SharedCfg, FailingApproximationKindBlocksAreIgnored) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    vqFailCfgBlock("cfgWriteApprox/1");
    vqFailCfgBlock("cfgWriteApprox/2");
    int status = -1;
    write(job, 3, &status);
    EXPECT_EQ(status, 0);
}

// A failing base or control block fails the operation at that block; a read then leaves the loading
// mode 0.
const std::vector<std::pair<int, const char*>> kFailingBlocks = {
    {3, "cfgWriteUnknownParams"},  {4, "cfgWriteToolParams"},     {5, "cfgWriteFrameParams"},
    {3, "cfgWriteBoundarySet"},    {0, "cfgWriteMappedParams"},   {1, "cfgWriteToolSysParams"},
    {2, "cfgWriteApprox"},         {3, "cfgWriteSafeSrfs"},       {6, "cfgWriteExtensionParams"},
    {0, "cfgWriteUnknownParams"},  {5, "cfgReadToolParams"},      {5, "cfgReadFrameParams"},
    {5, "cfgReadBoundarySet"},     {3, "cfgReadMappedParams"},    {3, "cfgReadToolSysParams"},
    {3, "cfgReadApprox"},          {3, "cfgReadSafeSrfs"},        {3, "convertV6TcsToFrame"},
    {3, "cfgReadExtensionParams"}, {3, "cfgReadUnknownParams"},   {0, "cfgReadMappedParams"},
    {0, "cfgReadToolSysParams"},   {0, "cfgReadExtensionParams"},
};

class SharedCfgFailingBlock : public CfgSuite<zxCycleAndIndex> {};

TEST_P(SharedCfgFailingBlock, AnswersTwo) {
    const auto& [mode, block] = kFailingBlocks[static_cast<std::size_t>(std::get<1>(GetParam()))];
    auto job = newJob();
    const std::vector<zxCfgRecord> file = {{"*AUFMASS", "0.75", ""}};
    zxCfgBlockRecording recording;
    vqFailCfgBlock(block);
    const bool reading =
        std::string(block).rfind("cfgRead", 0) == 0 || std::string(block) == "convertV6TcsToFrame";
    if (reading) {
        EXPECT_EQ(read(job, file, mode), 2);
        EXPECT_EQ(job->mnLoadingMode, 0);
    } else {
        const std::vector<std::string> order = blockOrder(cycle(), mode);
        if (std::find(order.begin(), order.end(), block) == order.end())
            GTEST_SKIP() << block << " is not written in mode " << mode;
        int status = -1;
        write(job, mode, &status);
        EXPECT_EQ(status, 2);
    }
    ASSERT_FALSE(vqCfgBlockCalls().empty());
    EXPECT_EQ(vqCfgBlockCalls().back(), block);
}

TEST_P(SharedCfg, FailingMappedReaderLeavesTheJobAsItWas) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    vqFailCfgBlock("cfgReadMappedParams");
    EXPECT_EQ(
        read(job, {{"*AUFMASS", "0.75", ""}, {"*STOCK_MODE", "1", ""}, {"*STOCK_MOVEMENT", "1", ""}}, 3), 2);
    EXPECT_EQ(job.value<double>("*AUFMASS"), 0.0);
    if (job.set()->exists("Stockmode")) {
        EXPECT_EQ(job->cfg.getStockmode(), 0);
    }
}

TEST_P(SharedCfg, AControlReaderFailureKeepsTheDirectNegativeAllowance) {
    auto job = newJob();
    zxCfgBlockRecording recording;
    vqFailCfgBlock("cfgReadApprox");
    EXPECT_EQ(read(job, {{"*ALLOW_NEG_ALLOWANCES", "1", ""}}, 3), 2);
    EXPECT_EQ(job->cfg.getAllowNegativeAllowance(), 1);
    EXPECT_EQ(job->mnLoadingMode, 0);
}

std::string caseName(const ::testing::TestParamInfo<zxCycleAndIndex>& info) {
    return std::string(std::get<0>(info.param)->pszId) + "_case" + std::to_string(std::get<1>(info.param));
}
std::string blockName(const ::testing::TestParamInfo<zxCycleAndIndex>& info) {
    const std::pair<int, const char*>& c = kFailingBlocks[static_cast<std::size_t>(std::get<1>(info.param))];
    return std::string(std::get<0>(info.param)->pszId) + "_" + c.second + "_mode" + std::to_string(c.first);
}

INSTANTIATE_TEST_SUITE_P(Cycles, SharedCfg, ::testing::ValuesIn(kCycles), zxCycleName);
INSTANTIATE_TEST_SUITE_P(Cycles, SharedCfgByMode,
                         ::testing::Combine(::testing::ValuesIn(kCycles), ::testing::Range(0, 7)),
                         zxCycleModeName);
INSTANTIATE_TEST_SUITE_P(Cycles, SharedCfgLegacy,
                         ::testing::Combine(::testing::ValuesIn(kCycles),
                                            ::testing::Range(0, static_cast<int>(kLegacyCases.size()))),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Cycles, SharedCfgFailingBlock,
                         ::testing::Combine(::testing::ValuesIn(kCycles),
                                            ::testing::Range(0, static_cast<int>(kFailingBlocks.size()))),
                         blockName);

} // namespace
