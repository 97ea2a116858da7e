// Zres's parameter file and status check: the map, the reference job's id, the chain of reference
// jobs with its tags and toolpath files, the job-exchange entry, the reader's passes, and the status
// check that takes in the reference job's.
#include "zresJob.h"
#include "zresMapExpected.h"

#include "vqCPofStatusHelp.h"
#include "zxCfgFileKit.h"
#include "zxCfgMapExpect.h"
#include "zxCfgStreams.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The keys Zres works out itself, in the order a file may carry them.
const std::set<std::string> kOwnKeys = {"*REF_JOBID", "*ZXRCALCPOFINFO", "*REF_COUNT",
                                        "*REFJOB",    "*HORIZUSTEL",     "*ALLOW_NEG_ALLOWANCES"};

// Fixed names are looked up first, then the numbered families are tried. "*REF0" and "*NSDUMMY12"
// match by prefix and digits, "*REFJOB" only through the set, and "*REFPOFINFO" not at all.
bool isOwnKey(const std::string& key) {
    if (kOwnKeys.count(key)) return true;
    for (const char* prefix : {"*REF", "*NSDUMMY"}) {
        const std::string p = prefix;
        // The size test asks for at least one character after the prefix, so a bare "*REF" is no
        // numbered key, and the search for a non-digit must then find nothing in the rest.
        if (key.size() > p.size() && key.compare(0, p.size(), p) == 0 &&
            key.find_first_not_of("0123456789", p.size()) == std::string::npos)
            return true;
    }
    return false;
}

// Runs a job's cfgWrite and cfgRead on records in memory, so the tests can compare whole files as
// vectors. ownEntries narrows a write to the keys Zres works out itself, which keeps mapped
// parameters out of the expected lists, and read feeds records back, whether from a write or made
// up by the test.
class ZresCfg : public ZresDocument {
protected:
    // A job's toolpath output as the job list keeps it.
    static void output(zxCycleJobDef* job, const char* pof, const char* single) {
        // Both values come back in the reference entries as path, mode and job id: "/nc/b.pof" and
        // "1" on job 2 give "/nc/b.pof|1|2".
        job->cfg.mpProp->setPropValueAs("JLPof", vqCString(pof));
        job->cfg.mpProp->setPropValueAs("JLSinglePofMode", vqCString(single));
    }
    std::vector<zxCfgRecord> write(zxCycleJobDef* job, int mode, vqLongArg arg = 0, int* status = nullptr) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        const int answer = job->cfgWrite(out->unknown(), mode, arg);
        // Without a status pointer the write has to answer 0. A test that expects a failure passes
        // one and judges the answer itself.
        if (status)
            *status = answer;
        else
            EXPECT_EQ(answer, 0) << "mode " << mode;
        // The records are returned after a failed write too, so a test can see how far the file
        // got.
        return out->records();
    }
    // The entries of Zres's own keys, in file order.
    std::vector<zxCfgRecord> ownEntries(zxCycleJobDef* job, int mode, vqLongArg arg = 0,
                                        int* status = nullptr) {
        std::vector<zxCfgRecord> own;
        for (const zxCfgRecord& r : write(job, mode, arg, status))
            if (isOwnKey(r.msKey)) own.push_back(r);
        return own;
    }
    int read(zxCycleJobDef* job, const std::vector<zxCfgRecord>& records, int mode, vqLongArg arg = 0) {
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords(records);
        return job->cfgRead(in->unknown(), mode, arg);
    }
};

// The comparison covers order and end row, so a row added to or moved in kCfgMap needs the same
// change in kZresExpectedMap.
TEST_F(ZresCfg, MapRowsAreTheDocumentedRowsInOrderThenTheEndRow) {
    zxExpectMapRows(vqCZresDefImp::kCfgMap, kZresExpectedMap);
}

TEST_F(ZresCfg, EachModeWritesItsOwnKeysInItsOrder) {
    zxCycleJobDef* ref = placeRupp(7);
    output(ref, "C:\\nc\\plan.pof", "1");
    vqCZresDefImp* job = placeZres(8);
    ASSERT_TRUE(refer(job, ref));
    // With this set to 1 the allowance key is written, and it is the last of the own entries in
    // each of the six modes.
    job->cfg.mpProp->setPropValueAs("AllowNegativeAllowance", short(1));
    const std::string entry = "C:\\nc\\plan.pof|1|7";
    zxRef<zxJobExporter> exporter = zxJobExporter::create();
    using Rows = std::vector<zxCfgRecord>;
    const Rows allow = {{"*ALLOW_NEG_ALLOWANCES", "1", ""}};
    EXPECT_EQ(ownEntries(job, 0), allow);
    EXPECT_EQ(ownEntries(job, 1), allow);
    EXPECT_EQ(ownEntries(job, 2), (Rows{{"*REF_JOBID", "7", ""}, allow[0]}));
    EXPECT_EQ(ownEntries(job, 3), (Rows{{"*REF_JOBID", "7", ""},
                                        {"*ZXRCALCPOFINFO", entry + "|*REFPOFINFO", ""},
                                        {"*REF_COUNT", "1", ""},
                                        {"*REF0", entry, ""},
                                        {"*HORIZUSTEL", "0", ""},
                                        allow[0]}));
    // Mode 4 differs from mode 3 in the third field of the two toolpath records and in the
    // *NSDUMMY0 record. That file name carries the reference job's id before the extension,
    // plan.pof becoming plan_7.pof, because the job's single mode is "1".
    EXPECT_EQ(ownEntries(job, 4), (Rows{{"*REF_JOBID", "7", ""},
                                        {"*ZXRCALCPOFINFO", entry + "|*REFPOFINFO", "fa_1 pofout"},
                                        {"*REF_COUNT", "1", ""},
                                        {"*REF0", entry, "fa_1 pofout"},
                                        {"*NSDUMMY0", "C:\\nc\\plan_7.pof", "cfc pofout"},
                                        {"*HORIZUSTEL", "0", ""},
                                        allow[0]}));
    // Mode 5 names the reference through *REFJOB instead of *REF_JOBID, and it needs the exporter
    // as its argument.
    EXPECT_EQ(ownEntries(job, 5, exporter->arg()), (Rows{{"*REFJOB", "7|", ""}, allow[0]}));
    EXPECT_EQ(mDocument->jobList().updates(), 2u) << "the job list is brought up to date in modes 3 and 4";
}

TEST_F(ZresCfg, TheChainFollowsTheReferenceJobsAndEndsWhereItComesBack) {
    zxCycleJobDef* third = placeRupp(1);
    output(third, "/nc/a.pof", "0");
    vqCZresDefImp* second = placeZres(2);
    output(second, "/nc/b.pof", "1");
    vqCZresDefImp* first = placeZres(3);
    vqCZresDefImp* job = placeZres(4);
    struct Case {
        vqCZresDefImp* refOfJob;
        std::vector<std::string> entries;
        std::vector<std::string> files;
    };
    // These two links stay for both cases, giving 3 to 2 to 1. The loop only changes where job 4
    // joins the chain.
    ASSERT_TRUE(refer(second, third));
    ASSERT_TRUE(refer(first, second));
    // first has no output of its own: its texts are empty, not those of the job before it.
    const Case cases[] = {
        {second, {"/nc/b.pof|1|2", "/nc/a.pof|0|1"}, {"/nc/b_2.pof", "/nc/a.pof"}},
        {first, {"||3", "/nc/b.pof|1|2", "/nc/a.pof|0|1"}, {"_3.", "/nc/b_2.pof", "/nc/a.pof"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(refer(job, c.refOfJob));
        std::vector<std::string> entries, files;
        std::string count;
        for (const zxCfgRecord& r : ownEntries(job, 4)) {
            if (r.msKey == "*REF_COUNT") count = r.msValue;
            // The fifth character tells "*REF0" from "*REF_COUNT" and "*REFJOB". The cast is
            // needed because isdigit is undefined for negative char values.
            if (r.msKey.rfind("*REF", 0) == 0 && isdigit(static_cast<unsigned char>(r.msKey[4])))
                entries.push_back(r.msValue);
            if (r.msKey.rfind("*NSDUMMY", 0) == 0) files.push_back(r.msValue);
        }
        EXPECT_EQ(count, std::to_string(c.entries.size()));
        EXPECT_EQ(entries, c.entries);
        // Mode "0" leaves the name as it is, while "1" and the empty mode of job 3 both add the
        // id. An empty path therefore turns into "_3.".
        EXPECT_EQ(files, c.files);
    }
    // Cycles of two and of three jobs, which the rules refuse, made past them: each member once,
    // then the walk ends.
    vqCMessageUser::setStandingAnswer(nullptr, 2);
    // Job 4 still refers to job 3 from the last case, and job 3 to job 2, so this link would close
    // a ring.
    EXPECT_FALSE(refer(second, job));
    linkPastTheRules(second, job);
    linkPastTheRules(job, second);
    std::vector<zxCfgRecord> two = ownEntries(job, 3);
    // The walk goes from job 4 to job 2 and back to job 4, so the starting job is itself counted,
    // which makes 2.
    EXPECT_NE(std::find(two.begin(), two.end(), zxCfgRecord{"*REF_COUNT", "2", ""}), two.end());
    linkPastTheRules(second, first);
    linkPastTheRules(first, job);
    std::vector<zxCfgRecord> three = ownEntries(job, 3);
    EXPECT_NE(std::find(three.begin(), three.end(), zxCfgRecord{"*REF_COUNT", "3", ""}), three.end());
}

TEST_F(ZresCfg, WithoutAReferenceJobTheCalculationsFilesFail) {
    vqCZresDefImp* job = placeZres(4);
    int status = -1;
    for (const int mode : {3, 4}) {
        // Cleared in each pass, so that the single entry expected below belongs to this mode's
        // write alone.
        vqAssertLogClear();
        const std::vector<zxCfgRecord> own = ownEntries(job, mode, 0, &status);
        EXPECT_EQ(status, 2) << mode;
        EXPECT_EQ(own, (std::vector<zxCfgRecord>{{"*REF_JOBID", "0", ""}})) << "written before the failure";
        ASSERT_EQ(vqAssertLog().size(), 1u);
        EXPECT_NE(vqAssertLog()[0].find("pRefjob"), std::string::npos);
        EXPECT_NE(vqAssertLog()[0].find("zresDef"), std::string::npos);
    }
    // The log is not cleared again before the last check. Its one entry there also shows that the
    // three writes with a proper argument or none needed added nothing.
    vqAssertLogClear();
    EXPECT_EQ(ownEntries(job, 2), (std::vector<zxCfgRecord>{{"*REF_JOBID", "0", ""}}));
    // The allowance property is untouched in this job, and its key is then left out, unlike in the
    // test where it is 1.
    EXPECT_TRUE(ownEntries(job, 1).empty());
    EXPECT_TRUE(ownEntries(job, 5, zxJobExporter::create()->arg()).empty());
    ownEntries(job, 5, 0, &status);
    EXPECT_EQ(status, 2) << "the exporter is asked for even without a reference";
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pJobExport"), std::string::npos);
}

TEST_F(ZresCfg, TheReaderTakesItsKeysAndTheImportedReferenceWithoutAsking) {
    zxCycleJobDef* ref = placeRupp(7);
    vqCZresDefImp* job = placeZres(8);
    // A value that differs from the job's own 0, so a copy from the reference job would show up
    // below.
    ref->cfg.mpProp->setPropValueAs("*AUFMASS", 0.4);
    const std::vector<zxCfgRecord> file = {
        {"*REF_JOBID", "7", ""},      {"*REFJOB", "", ""},      {"*REFJOB", "7|", ""},
        {"*REF0", "a|b|7", ""},       {"*NSDUMMY0", "f", ""},   {"*REF_COUNT", "1", ""},
        {"*ZXRCALCPOFINFO", "z", ""}, {"*HORIZUSTEL", "1", ""}, {"*WZKO_O", "0 0 0", ""},
        {"*UNCLAIMED", "1", ""},
    };
    // Starts at 1 so that the 0 expected after the read can only come from the key being absent in
    // the file.
    job->cfg.mpProp->setPropValueAs("AllowNegativeAllowance", short(1));
    mark(job);
    zxRef<zxJobImporter> importer = zxJobImporter::create(0, &mDocument->jobList());
    ASSERT_EQ(read(job, file, 5, importer->arg()), 0);
    // The empty *REFJOB record ahead of "7|" neither fails the read nor keeps the later one from
    // setting the reference.
    EXPECT_EQ(referenceOf(job), ref->cfg.mpProp);
    EXPECT_TRUE(posts(job, nullptr).empty()) << "no question while reading";
    EXPECT_EQ(value<double>(job, "*AUFMASS"), 0.0) << "nothing copied";
    EXPECT_EQ(value<short>(job, "AllowNegativeAllowance"), 0) << "no *ALLOW_NEG_ALLOWANCES: 0";
    EXPECT_EQ(job->mnLoadingMode, 0);
    std::vector<std::string> kept;
    for (const auto& p : job->unknownParams())
        kept.push_back(p.first);
    EXPECT_EQ(kept, (std::vector<std::string>{"*WZKO_O", "*UNCLAIMED"}))
        << "the keys the job writes itself are never passed through";

    ASSERT_EQ(read(job,
                   {{"*WZKO_O", "0 0 0", ""}, {"*WZKO_Z", "0 0 1", ""}, {"*ALLOW_NEG_ALLOWANCES", "1", ""}},
                   2),
              0);
    // The two keys kept by the read before are gone as well, so the list does not pile up from one
    // read to the next.
    EXPECT_TRUE(job->unknownParams().empty()) << "mode 2 takes the frame keys itself";
    EXPECT_EQ(value<short>(job, "AllowNegativeAllowance"), 1);
    EXPECT_EQ(read(job, {{"*REFJOB", "7", ""}}, 5, 0), 2) << "a text needs the importer";
}

TEST_F(ZresCfg, AFileReadBackWritesTheSameFile) {
    zxCycleJobDef* ref = placeRupp(7);
    vqCZresDefImp* job = placeZres(8);
    ASSERT_TRUE(refer(job, ref));
    job->cfg.mpProp->setPropValueAs("*SICHDIST", 7.5);
    job->cfg.mpProp->setPropValueAs("UseDSM", short(2));
    for (const int mode : {1, 2, 3}) {
        const std::vector<zxCfgRecord> file = write(job, mode);
        vqCZresDefImp* copy = placeZres(9);
        // The copy needs a reference of its own before it writes, since a mode 3 write without one
        // fails with 2.
        ASSERT_TRUE(refer(copy, ref));
        ASSERT_EQ(read(copy, file, mode), 0) << mode;
        // The copy was placed as job 9 and has to write as job 8, because whole files are
        // compared.
        copy->cfg.mpProp->setPropValueAs("*JOBID", 8L);
        EXPECT_EQ(write(copy, mode), file) << mode;
        // Frees the number 9 for the copy of the next mode.
        mDocument->jobList().remove(copy);
    }
}

TEST_F(ZresCfg, TheStatusTakesTheReferenceJobsStatusAndEndsInACycle) {
    zxCycleJobDef* ref = placeRupp(7);
    vqCZresDefImp* job = placeZres(8);
    ASSERT_TRUE(refer(job, ref));
    const std::vector<zxCfgRecord> file = write(job, 3);
    // The Rupp job's last calculation read its file with another stepover than it has now.
    std::vector<zxCfgRecord> refFile = write(ref, 3);
    for (zxCfgRecord& r : refFile)
        if (r.msKey == "*STEP_FACTOR") r.msValue = "0.25";
    _pofStatCfg settings = zxCalculatedFrom(file);
    const vqCPofCalculation& refCalculation = zxCalculatedFor(settings, ref, refFile);
    short status = -1;
    ASSERT_EQ(job->pofStatusCheck(&status, &settings), 0);
    const std::vector<std::string> ops = zxStatusOperations(settings);
    const auto at = [&ops](const std::string& op) {
        // An operation that did not run gives ops.size(). If *REFPOFINFO were missing, the first
        // comparison could still pass, but the second would fail.
        return std::find(ops.begin(), ops.end(), op) - ops.begin();
    };
    EXPECT_LT(at("checkCfgParam *HORIZUSTEL"), at("checkPofInfo *REFPOFINFO"));
    // The reference job's own check runs over the same record; this job's approximation check is the last.
    const auto last = std::find(ops.rbegin(), ops.rend(), "checkApprox *APPROX");
    // Turns the reverse iterator into a forward index: with 10 operations and a match on the last
    // one, 10 - 0 - 1 is 9. No match gives -1, and the check fails.
    EXPECT_LT(at("checkPofInfo *REFPOFINFO"), ops.rend() - last - 1);
    EXPECT_EQ(status, 3) << "the Rupp job's status is 3, and so this one's";
    EXPECT_EQ(refCalculation.mChanged, std::vector<std::string>{"*STEP_FACTOR"});
    EXPECT_EQ(settings.mChanged, std::vector<std::string>{}) << "this job's own file is unchanged";
    _pofStatCfg same = zxCalculatedFrom(file);
    // Same set-up as before, but with the Rupp job's present file, so the stepover alone accounts
    // for the status of 3 above.
    zxCalculatedFor(same, ref, write(ref, 3));
    ASSERT_EQ(job->pofStatusCheck(&status, &same), 0);
    EXPECT_EQ(status, 0) << "each job checked against its own calculation";

    vqCZresDefImp* other = placeZres(9);
    vqCMessageUser::setStandingAnswer(nullptr, 2);
    ASSERT_TRUE(refer(other, job));
    EXPECT_FALSE(refer(job, other)) << "the rules refuse the cycle";
    // Replaces the link to the Rupp job, so job 8 and job 9 now refer to each other and the check
    // has to stop by itself.
    linkPastTheRules(job, other);
    _pofStatCfg again = zxCalculatedFrom(file);
    ASSERT_EQ(job->pofStatusCheck(&status, &again), 0) << "a cycle of two ends";
}

} // namespace
