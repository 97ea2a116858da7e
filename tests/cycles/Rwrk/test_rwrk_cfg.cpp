// Rwrk's parameter file and status check: the map, the reference job's toolpath output in its two
// forms with its tags, the full file's blocks and where they stand, the job-exchange entry, the
// reader's passes with the keys of old jobs, and the status check that takes in the reference job's.
#include "rwrkJob.h"
#include "rwrkMapExpected.h"

#include "vqCPofStatusHelp.h"
#include "zxCfgFileKit.h"
#include "zxCfgMapExpect.h"
#include "zxCfgStreams.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The keys Rwrk writes of its reference job.
const std::set<std::string> kOwnKeys = {
    "*ZXRCALCPOFINFO", "*REFJOB_SINGLEPOF_MODE", "*REFJOB_APT", "*REFJOB_JOBID", "*NAME_POF", "*REFJOB"};

using Rows = std::vector<zxCfgRecord>;

class RwrkCfg : public RwrkDocument {
protected:
    // A job's toolpath output as the job list keeps it; a null mode leaves "JLSinglePofMode" out.
    static void output(zxCycleJobDef* job, const char* pof, const char* single) {
        job->cfg.mpProp->setPropValueAs("JLPof", vqCString(pof));
        if (single) job->cfg.mpProp->setPropValueAs("JLSinglePofMode", vqCString(single));
    }
    Rows write(zxCycleJobDef* job, int mode, vqLongArg arg = 0, int* status = nullptr) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        const int answer = job->cfgWrite(out->unknown(), mode, arg);
        if (status)
            *status = answer;
        else
            EXPECT_EQ(answer, 0) << "mode " << mode;
        return out->records();
    }
    Rows ownEntries(zxCycleJobDef* job, int mode, vqLongArg arg = 0, int* status = nullptr) {
        Rows own;
        for (const zxCfgRecord& r : write(job, mode, arg, status))
            if (kOwnKeys.count(r.msKey)) own.push_back(r);
        return own;
    }
    static std::vector<std::string> keys(const Rows& rows) {
        std::vector<std::string> k;
        for (const zxCfgRecord& r : rows)
            k.push_back(r.msKey);
        return k;
    }
    static long at(const Rows& rows, const std::string& key) {
        const std::vector<std::string> k = keys(rows);
        const auto it = std::find(k.begin(), k.end(), key);
        return it == k.end() ? -1 : static_cast<long>(it - k.begin());
    }
    int read(zxCycleJobDef* job, const Rows& records, int mode, vqLongArg arg = 0) {
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(records);
        return job->cfgRead(in->unknown(), mode, arg);
    }
    static std::vector<std::string> kept(zxCycleJobDef* job) {
        std::vector<std::string> k;
        for (const auto& p : job->unknownParams())
            k.push_back(p.first);
        return k;
    }
};

TEST_F(RwrkCfg, MapRowsAreTheDocumentedRowsInOrderThenTheEndRow) {
    zxExpectMapRows(vqCRwrkDefImp::kCfgMap, kRwrkExpectedMap);
}

// The reference job's output by its single-file mode and the mode of the write: its file and id
// with the single file (also when the mode is missing), the file beside it named by its id
// otherwise; tags in mode 4 only; the exporter's text alone in mode 5, nothing in modes 0 to 2.
TEST_F(RwrkCfg, TheReferenceJobsOutputTakesItsFormFromItsSingleFileMode) {
    struct Case {
        const char* single;
        int mode;
        Rows own;
    };
    const std::string pof = "C:\\nc\\plan.pof";
    const Rows single3 = {{"*ZXRCALCPOFINFO", pof + "|0|7|*REFPOFINFO", ""},
                          {"*REFJOB_SINGLEPOF_MODE", "0", ""},
                          {"*REFJOB_APT", pof, ""},
                          {"*REFJOB_JOBID", "7", ""}};
    const Rows single4 = {{"*ZXRCALCPOFINFO", pof + "|0|7|*REFPOFINFO", "fa_1"},
                          {"*REFJOB_SINGLEPOF_MODE", "0", ""},
                          {"*REFJOB_APT", pof, "cfc pofout"},
                          {"*REFJOB_JOBID", "7", ""}};
    const Rows own3 = {{"*ZXRCALCPOFINFO", pof + "|1|7|*REFPOFINFO", ""},
                       {"*NAME_POF", "C:\\nc\\plan_7.pof", ""}};
    const Rows own4 = {{"*ZXRCALCPOFINFO", pof + "|1|7|*REFPOFINFO", "fa_1 pofout"},
                       {"*NAME_POF", "C:\\nc\\plan_7.pof", "cfc pofout"}};
    const Case cases[] = {
        {"0", 3, single3},     {"0", 4, single4},
        {nullptr, 3, single3}, {"1", 3, own3},
        {"1", 4, own4},        {"2", 4, own4},
        {"0", 0, {}},          {"1", 1, {}},
        {"1", 2, {}},          {"1", 5, {{"*REFJOB", "7|", ""}}},
    };
    zxRef<zxJobExporter> exporter = zxJobExporter::create();
    for (const Case& c : cases) {
        zxCycleJobDef* ref = placeRupp(7);
        output(ref, pof.c_str(), c.single);
        vqCRwrkDefImp* job = placeRwrk(8);
        ASSERT_TRUE(refer(job, ref));
        EXPECT_EQ(ownEntries(job, c.mode, c.mode == 5 ? exporter->arg() : 0), c.own)
            << "single " << (c.single ? c.single : "none") << ", mode " << c.mode;
        mDocument->jobList().clear();
    }
}

// Where the blocks stand: in the full file the job base's head, the reference entries, the milling
// surfaces and in mode 5 the exchange entry, then the map and the controls; in modes 0 to 2 no head
// and no milling surfaces, and the pass-through parameters last.
TEST_F(RwrkCfg, EachModeWritesItsBlocksInItsOrder) {
    zxCycleJobDef* ref = placeRupp(7);
    output(ref, "/nc/plan.pof", "0");
    vqCRwrkDefImp* job = placeRwrk(8);
    ASSERT_TRUE(refer(job, ref));
    ASSERT_EQ(read(job, {{"*UNCLAIMED", "1", ""}}, 1), 0);
    zxRef<zxJobExporter> exporter = zxJobExporter::create();
    for (const int mode : {3, 4, 5}) {
        const Rows file = write(job, mode, mode == 5 ? exporter->arg() : 0);
        const std::vector<std::string> order = {"*UNCLAIMED",
                                                "*TOOL_DIAMETER",
                                                mode == 5 ? "*MILLSRF_COUNT" : "*ZXRCALCPOFINFO",
                                                mode == 5 ? "*REFJOB" : "*MILLSRF_COUNT",
                                                "*COMMENT",
                                                "*TOOLSYS_TCS",
                                                "*APPROX",
                                                "*STOCK_3DF",
                                                "*SAFESRF_COUNT"};
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            EXPECT_GE(at(file, order[i]), 0) << mode << " " << order[i];
            EXPECT_LT(at(file, order[i]), at(file, order[i + 1])) << mode << " " << order[i];
        }
        EXPECT_GE(at(file, "*BOUNDARY_COUNT"), 0) << mode;
    }
    for (const int mode : {0, 1, 2}) {
        const Rows file = write(job, mode);
        EXPECT_EQ(at(file, "*TOOL_DIAMETER"), -1) << mode;
        EXPECT_EQ(at(file, "*MILLSRF_COUNT"), -1) << mode;
        EXPECT_EQ(file.back().msKey, "*UNCLAIMED") << mode;
    }
}

// The own keys of the map: the allowance and the layer under the calculation's names, the tapered
// tool check under two keys in modes 0 and 1 and one in the others.
TEST_F(RwrkCfg, TheAllowanceLayerAndTaperCheckTravelUnderTheirKeys) {
    zxCycleJobDef* ref = placeRupp(7);
    vqCRwrkDefImp* job = placeRwrk(8);
    ASSERT_TRUE(refer(job, ref));
    ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("*ZOFFSET", 0.3));
    ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("TaperedToolCheck", short(0)));
    for (int mode = 0; mode <= 4; ++mode) {
        const Rows file = write(job, mode);
        const auto value = [&file](const char* key) {
            for (const zxCfgRecord& r : file)
                if (r.msKey == key) return r.msValue;
            return std::string("none");
        };
        EXPECT_EQ(value("*AUFMASS_POLY"), "0.3") << mode;
        EXPECT_EQ(value("*VQX_LAYER"), "36") << mode;
        EXPECT_EQ(value("*TAPER_CHECK"), "0") << mode;
        EXPECT_EQ(value("*TAPER_AVOID"), mode <= 1 ? "0" : "none") << mode;
        EXPECT_EQ(value("*AUFMASS"), "none") << mode;
    }
}

TEST_F(RwrkCfg, WithoutAReferenceJobTheFullFileFailsAfterItsHead) {
    vqCRwrkDefImp* job = placeRwrk(4);
    zxRef<zxJobExporter> exporter = zxJobExporter::create();
    for (const int mode : {3, 4, 5}) {
        vqAssertLogClear();
        int status = -1;
        const Rows file = write(job, mode, mode == 5 ? exporter->arg() : 0, &status);
        EXPECT_EQ(status, 2) << mode;
        EXPECT_GE(at(file, "*APPROX_KIND2"), 0) << mode << ": the head is written";
        EXPECT_EQ(at(file, "*MILLSRF_COUNT"), -1) << mode;
        ASSERT_EQ(vqAssertLog().size(), 1u);
        EXPECT_NE(vqAssertLog()[0].find("pRefJobData"), std::string::npos);
        EXPECT_NE(vqAssertLog()[0].find("rwrkDef"), std::string::npos);
    }
    vqAssertLogClear();
    for (const int mode : {0, 1, 2})
        EXPECT_TRUE(ownEntries(job, mode).empty()) << mode;
    EXPECT_TRUE(vqAssertLog().empty());
}

TEST_F(RwrkCfg, TheExchangeNeedsItsExporterAndImportsTheReferenceWithoutAsking) {
    zxCycleJobDef* ref = placeRupp(7);
    vqCRwrkDefImp* job = placeRwrk(8);
    ASSERT_TRUE(refer(job, ref));
    // Only an import that copied would give the importing job this allowance.
    ref->cfg.mpProp->setPropValueAs("*AUFMASS", 0.4);
    int status = -1;
    write(job, 5, 0, &status);
    EXPECT_EQ(status, 2) << "no exporter";
    ASSERT_FALSE(vqAssertLog().empty());
    EXPECT_NE(vqAssertLog().back().find("pJobExport"), std::string::npos);
    vqAssertLogClear();

    zxRef<zxJobExporter> exporter = zxJobExporter::create();
    const Rows file = write(job, 5, exporter->arg());
    vqCRwrkDefImp* copy = placeRwrk(9);
    mark(copy);
    zxRef<zxJobImporter> importer = zxJobImporter::create(0, &mDocument->jobList());
    ASSERT_EQ(read(copy, file, 5, importer->arg()), 0);
    EXPECT_EQ(referenceOf(copy), ref->cfg.mpProp);
    EXPECT_TRUE(posts(copy, nullptr).empty()) << "no question while reading";
    EXPECT_DOUBLE_EQ(value<double>(copy, "*ZOFFSET"), 0.0) << "nothing copied";
    EXPECT_FALSE(copy->messageList().has("MissingRefjob"));
    EXPECT_EQ(copy->mnLoadingMode, 0);
    EXPECT_EQ(read(copy, {{"*REFJOB", "7", ""}}, 5, 0), 2) << "a text needs the importer";
}

// The reader's own passes: the old collision tolerance into both clearances, the reference keys the
// job works out afresh consumed, unclaimed keys kept.
TEST_F(RwrkCfg, TheReaderTakesTheCollisionToleranceAndConsumesTheReferenceKeys) {
    struct Case {
        const char* tolerance;
        double clearance;
    };
    for (const Case& c : {Case{"0.5", 0.5}, Case{"abc", 0.2}, Case{"0.75", 0.75}}) {
        vqCRwrkDefImp* job = placeRwrk(8);
        const Rows file = {{"*WCOLL_HTOL", c.tolerance, ""},
                           {"*REF_JOBID", "7", ""},
                           {"*ZXRCALCPOFINFO", "a|0|7|*REFPOFINFO", ""},
                           {"*REFJOB_SINGLEPOF_MODE", "0", ""},
                           {"*REFJOB_APT", "a", ""},
                           {"*REFJOB_JOBID", "7", ""},
                           {"*NAME_POF", "a_7.pof", ""},
                           {"*UNCLAIMED", "1", ""}};
        ASSERT_EQ(read(job, file, 1), 0) << c.tolerance;
        EXPECT_DOUBLE_EQ(value<double>(job, "HolderClearance"), c.clearance) << c.tolerance;
        EXPECT_DOUBLE_EQ(value<double>(job, "HeadClearance"), c.clearance) << c.tolerance;
        EXPECT_EQ(kept(job), (std::vector<std::string>{"*UNCLAIMED"})) << c.tolerance;
        EXPECT_EQ(job->mnLoadingMode, 0);
        mDocument->jobList().clear();
    }
}

// A file of an old job, read while the job is restored from the version: before version 3 the
// formula keys go unless the file enabled formulas, the macros' feeds unless it added them; from
// version 3 everything is taken or passed through. A switch the file lacks counts as 0.
TEST_F(RwrkCfg, TheKeysOfOldJobsFollowTheirVersionsSwitches) {
    struct Case {
        unsigned long version;
        Rows switches;
        bool formulasKept;
        bool feedsTaken;
    };
    const Case cases[] = {
        {1, {}, false, false},
        {2, {{"*ENABLE_FORMULAS", "0", ""}, {"*ADD_FEEDRATES", "0", ""}}, false, false},
        {2, {{"*ENABLE_FORMULAS", "1", ""}, {"*ADD_FEEDRATES", "1", ""}}, true, true},
        {1, {{"*ENABLE_FORMULAS", "1", ""}}, true, false},
        {3, {}, true, true},
    };
    for (const Case& c : cases) {
        vqCRwrkDefImp* job = placeRwrk(8);
        Rows file = c.switches;
        file.insert(file.end(), {{"*AUFMASS_POLY_F", "=a", ""},
                                 {"*MACRO_SFEED_F", "=b", ""},
                                 {"*MACRO_EFEED_F", "=c", ""},
                                 {"*MACRO_SFEED", "150", ""},
                                 {"*MACRO_EFEED", "160", ""}});
        ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("RestoreFromVersion", c.version));
        ASSERT_EQ(read(job, file, 6), 0);
        job->cfg.mpProp->remove("RestoreFromVersion");
        const std::string what =
            "version " + std::to_string(c.version) + ", " + std::to_string(c.switches.size()) + " switches";
        const std::vector<std::string> formulas = {"*AUFMASS_POLY_F", "*MACRO_SFEED_F", "*MACRO_EFEED_F"};
        EXPECT_EQ(kept(job), c.formulasKept ? formulas : std::vector<std::string>{}) << what;
        EXPECT_DOUBLE_EQ(value<double>(job, "MacAppFeed"), c.feedsTaken ? 150.0 : 200.0) << what;
        EXPECT_DOUBLE_EQ(value<double>(job, "MacRetFeed"), c.feedsTaken ? 160.0 : 200.0) << what;
        mDocument->jobList().clear();
    }
}

// A value the own restriction refuses is skipped and the rest taken; a value that gives no number
// fails the read, and nothing of the file reaches the job.
TEST_F(RwrkCfg, RefusedValuesAreSkippedAndAValueThatDoesNotReadFailsTheRead) {
    vqCRwrkDefImp* job = placeRwrk(8);
    ASSERT_EQ(read(job,
                   {{"*VQX_LAYER", "33", ""},
                    {"*AUFMASS_POLY", "-0.25", ""},
                    {"*PRECISION", "0", ""},
                    {"*SICH_MAXDIST", "12", ""}},
                   1),
              0);
    EXPECT_EQ(value<int>(job, "LayerToHandle"), 36) << "33 is no layer";
    EXPECT_DOUBLE_EQ(value<double>(job, "*ZOFFSET"), -0.25) << "a negative allowance is allowed";
    EXPECT_DOUBLE_EQ(value<double>(job, "*PRECISION"), 0.05) << "0 is refused";
    EXPECT_DOUBLE_EQ(value<double>(job, "*SICH_MAXDIST"), 12.0);
    for (const char* bad : {"abc", ""}) {
        EXPECT_EQ(read(job, {{"*SICH_MAXDIST", "15", ""}, {"*SICHDIST", bad, ""}}, 1), 2) << bad;
        EXPECT_DOUBLE_EQ(value<double>(job, "*SICHDIST"), 5.0) << bad;
        EXPECT_DOUBLE_EQ(value<double>(job, "*SICH_MAXDIST"), 12.0) << bad;
        EXPECT_EQ(job->mnLoadingMode, 0) << bad;
    }
}

TEST_F(RwrkCfg, AFileReadBackWritesTheSameFile) {
    zxCycleJobDef* ref = placeRupp(7);
    output(ref, "/nc/plan.pof", "1");
    vqCRwrkDefImp* job = placeRwrk(8);
    ASSERT_TRUE(refer(job, ref));
    job->cfg.mpProp->setPropValueAs("*SICHDIST", 7.5);
    job->cfg.mpProp->setPropValueAs("*ZOFFSET", -0.2);
    job->cfg.mpProp->setPropValueAs("LayerToHandle", 31);
    job->cfg.mpProp->setPropValueAs("Holdercheck", short(1));
    job->cfg.mpProp->setPropValueAs("HolderClearance", 0.4);
    for (const int mode : {0, 1, 2, 3, 4}) {
        const Rows file = write(job, mode);
        vqCRwrkDefImp* copy = placeRwrk(9);
        vqCMessageUser::queueAnswer(nullptr, 2);
        ASSERT_TRUE(refer(copy, ref));
        ASSERT_EQ(read(copy, file, mode), 0) << mode;
        copy->cfg.mpProp->setPropValueAs("*JOBID", 8L);
        EXPECT_EQ(write(copy, mode), file) << mode;
        mDocument->jobList().remove(copy);
    }
}

// The status check: the shared checks and the map, then the reference job's own check, whose status
// 3 becomes this one's, and its toolpath, then both approximations, the safety and the milling
// surfaces and the pass-through parameters; no computed key and no boundary.
TEST_F(RwrkCfg, TheStatusTakesTheReferenceJobsStatusInItsOrder) {
    zxCycleJobDef* ref = placeRupp(7);
    vqCRwrkDefImp* job = placeRwrk(8);
    ASSERT_TRUE(refer(job, ref));
    const Rows file = write(job, 3);
    // The Rupp job's last calculation read its file with another stepover than it has now.
    Rows refFile = write(ref, 3);
    for (zxCfgRecord& r : refFile)
        if (r.msKey == "*STEP_FACTOR") r.msValue = "0.25";
    _pofStatCfg settings = zxCalculatedFrom(file);
    zxCalculatedFor(settings, ref, refFile);
    short status = -1;
    ASSERT_EQ(job->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, 3) << "the Rupp job's status is 3, and so this one's";
    EXPECT_EQ(settings.mChanged, std::vector<std::string>{}) << "this job's own file is unchanged";
    std::vector<std::string> ops = zxStatusOperations(settings);
    // This job's own calls: before the reference job's check was built and after its last call.
    const auto refStart = std::find(ops.begin() + 1, ops.end(), "construct");
    const auto refEnd = std::find(ops.begin(), ops.end(), "checkPofInfo *REFPOFINFO");
    ASSERT_NE(refStart, ops.end());
    ASSERT_NE(refEnd, ops.end());
    std::vector<std::string> own(ops.begin(), refStart);
    std::vector<std::string> after(refEnd, ops.end());
    after.erase(
        std::remove_if(after.begin(), after.end(),
                       [](const std::string& op) { return op.rfind("checkCfgParam *MILLSRF", 0) == 0; }),
        after.end());
    EXPECT_EQ(own, (std::vector<std::string>{"construct", "doGeneralChecks", "checkFrame", "checkUnits",
                                             "checkJoblist", "checkTool", "checkMappedParams"}));
    // The milling surfaces' check ends with the status it gathered so far.
    EXPECT_EQ(after, (std::vector<std::string>{
                         "checkPofInfo *REFPOFINFO", "checkApprox *APPROX", "checkApprox *STOCK_3DF",
                         "checkSafetySurfs", "currentPofStatus", "checkUnknownParams", "currentPofStatus"}));
    EXPECT_NE(std::find(ops.begin(), ops.end(), "setStatus"), ops.end());
}

TEST_F(RwrkCfg, WithoutAReferenceJobTheStatusPassesNoJobToTheToolpathCheck) {
    vqCRwrkDefImp* job = placeRwrk(8);
    _pofStatCfg settings = zxCalculatedFrom(write(job, 1));
    short status = -1;
    ASSERT_EQ(job->pofStatusCheck(&status, &settings), 0);
    const auto call = std::find_if(settings.mCalls.begin(), settings.mCalls.end(),
                                   [](const vqCPofCheckCall& c) { return c.msOperation == "checkPofInfo"; });
    ASSERT_NE(call, settings.mCalls.end());
    EXPECT_EQ(call->mpObject, nullptr);
}

} // namespace
