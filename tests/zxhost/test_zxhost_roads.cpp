// Every road of a job through the command-line host: opening a saved job as a new one is made, the
// modes of the parameter file, the status check, a loaded job edited and written again, the reference
// job's chain and removal, and the reasons printed for what is refused.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kDoc = ZX_TEST_DATA_DIR "/doc/";
const std::string kCfgHead = "#zxcfg 1\n";

// The last table of parameters in the output: its heading and every row after it.
std::string lastTable(const std::string& out) {
    const std::size_t at = out.rfind("no  name ");
    if (at == std::string::npos) return std::string();
    std::string table;
    std::size_t line = at;
    while (line < out.size()) {
        const std::size_t end = out.find('\n', line);
        const std::string text =
            out.substr(line, end == std::string::npos ? std::string::npos : end - line + 1);
        if (line != at && (text.empty() || text[0] < '0' || text[0] > '9')) break;
        table += text;
        if (end == std::string::npos) break;
        line = end + 1;
    }
    return table;
}

// A job of each cycle with what it needs, saved and loaded again: the loaded job prints the table the
// saved one ended with, its links named by their objects, and writes its calculation file.
struct RoundTrip {
    const char* type;
    std::vector<std::string> make; // after "new TYPE"
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.type;
}

const RoundTrip kRoundTrips[] = {
    {"Cast", {"--doc", kDoc + "cast-tool10.json"}},
    {"Curv", {"--doc", kDoc + "curv-contours.json", "--set", "*SICHEBENE=15"}},
    {"Iso", {"--doc", kDoc + "cast-tool10.json"}},
    {"Pecl", {"--doc", kDoc + "cast-tool10.json"}},
    // Plun stores its profile only while it machines along it.
    {"Plun", {"--doc", kDoc + "plun-geometry.json", "--set", "PlunStrat=2", "--set", "*BEARBEITRICHT=3"}},
    {"Rmat", {"--doc", kDoc + "rmat-boundaries.json"}},
    {"Rupp", {"--doc", kDoc + "cast-tool10.json"}},
    {"Rwrk", {"--refjob", "Rupp", "--answer", "yes"}},
    {"Scal", {"--doc", kDoc + "scal-flow.json", "--set", "*BEARBEITRICHT=9"}},
    {"Stoc", {"--doc", kDoc + "cast-tool10.json"}},
    // A Zfin job without a direction object has its boundary projection off, also once it is loaded.
    {"Zfin", {"--doc", kDoc + "cast-tool10.json"}},
    {"Zres", {"--refjob", "Rupp", "--answer", "yes"}},
};

class ZxhostRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(ZxhostRoundTrip, ALoadedJobPrintsTheTableItWasSavedWithAndWrites) {
    const RoundTrip& c = GetParam();
    const zxScratchDir dir;
    std::vector<std::string> make = {"new", c.type};
    make.insert(make.end(), c.make.begin(), c.make.end());
    make.insert(make.end(), {"--save", "job.zxdb"});
    const HostRun saved = runHost(dir.path(), make);
    ASSERT_EQ(saved.mnExit, 0) << saved.msErr;
    const HostRun loaded = runHost(dir.path(), {"load", "job.zxdb", "--write", "."});
    ASSERT_EQ(loaded.mnExit, 0) << loaded.msOut << loaded.msErr;
    const std::string table = lastTable(saved.msOut);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(lastTable(loaded.msOut), table);
    EXPECT_EQ(table.find("reference           "), std::string::npos) << "a link without its object's name";
    EXPECT_NE(loaded.msOut.find(std::string("wrote ./zx") + c.type + ".cfg: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryCycle, ZxhostRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             return std::string(info.param.type);
                         });

// Right after a write of the calculation's file, in mode 3 or in mode 4 (which leaves some keys of mode
// 3 out and writes others), every cycle's job is up to date against it in that mode.
TEST_P(ZxhostRoundTrip, IsUpToDateRightAfterItsCalculationsWriteInEitherMode) {
    const RoundTrip& c = GetParam();
    const std::string own = std::string("zx") + c.type + ".cfg";
    for (const std::string mode : {"3", "4"}) {
        const zxScratchDir dir;
        std::vector<std::string> args = {"new", c.type};
        args.insert(args.end(), c.make.begin(), c.make.end());
        args.insert(args.end(), {"--write", ".", "--mode", mode, "--status", own});
        const HostRun run = runHost(dir.path(), args);
        EXPECT_EQ(run.mnExit, 0) << "mode " << mode << "\n" << run.msOut << run.msErr;
        const std::string upToDate =
            "status against " + own + (mode == "3" ? "" : " in mode " + mode) + ": up to date\n";
        EXPECT_NE(run.msOut.find(upToDate), std::string::npos) << upToDate << run.msOut;
    }
}

// --refjob links a job only where the job holds a reference job, as only Rwrk and Zres jobs do: the
// chain is made from its first --refjob on, each --refjob but the first links the one before it and the
// new job the last. A link for any other job would be written into the chain's files and gone after a
// save and load, so the command line is refused before any job is made or file written.
TEST(ZxhostRefjob, ALinkForAJobThatHoldsNoReferenceJobIsAWrongCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    const std::string only = "holds no reference job, only Rwrk and Zres jobs do";
    const std::string inAChain = " (in a chain every --refjob but the first is one of them)";
    const Case cases[] = {
        {{"new", "Rupp", "--refjob", "Cast", "--write", ".", "--save", "r.zxdb"},
         "the new Rupp job cannot follow the Cast job of --refjob: a Rupp job " + only},
        {{"new", "Cast", "--refjob", "Pecl"},
         "the new Cast job cannot follow the Pecl job of --refjob: a Cast job " + only},
        {{"new", "Zres", "--refjob", "Zres", "--refjob", "Rupp", "--refjob", "Zres", "--answer", "yes",
          "--write", "."},
         "the Rupp job of the 2nd --refjob cannot follow the Zres job of the 1st --refjob: a Rupp job " +
             only + inAChain},
        // Named in any case, told by their ids; the first link the making would meet is named.
        {{"new", "zfin", "--refjob", "zres", "--refjob", "rupp", "--save", "r.zxdb"},
         "the Rupp job of the 2nd --refjob cannot follow the Zres job of the 1st --refjob: a Rupp job " +
             only + inAChain},
        {{"new", "Stoc", "--refjob", "Rupp", "--refjob", "Zres"},
         "the new Stoc job cannot follow the Zres job of the 2nd --refjob: a Stoc job " + only},
    };
    for (const Case& c : cases) {
        const zxScratchDir dir;
        const HostRun run = runHost(dir.path(), c.args);
        EXPECT_EQ(run.mnExit, 64) << c.problem << "\n" << run.msOut << run.msErr;
        EXPECT_EQ(run.msErr.substr(0, run.msErr.find('\n') + 1), "zxhost: " + c.problem + "\n");
        EXPECT_EQ(run.msOut, "") << c.problem;
        EXPECT_EQ(listing(dir.path()), std::vector<std::string>{}) << c.problem;
    }
}

// One command line: the runs that prepare it, the files it starts from, and what must hold after.
struct RoadCase {
    const char* name;
    std::vector<std::vector<std::string>> prepare; // each must succeed
    std::function<void(const std::string& dir)> setUp;
    std::vector<std::string> args;
    int exit;
    std::vector<std::string> out;                           // texts standard output holds
    std::vector<std::string> err;                           // texts standard error holds
    std::vector<std::string> notOut;                        // texts standard output must not hold
    std::vector<std::string> notErr;                        // texts standard error must not hold
    std::vector<std::pair<std::string, std::string>> holds; // a file and a text it holds
    long fileSizeLimit = -1;                                // of the run, in bytes
};

void PrintTo(const RoadCase& c, std::ostream* os) {
    *os << c.name;
}

class ZxhostRoads : public testing::TestWithParam<RoadCase> {};

TEST_P(ZxhostRoads, RunAsTheTableSays) {
    const RoadCase& c = GetParam();
    const zxScratchDir dir;
    for (const std::vector<std::string>& args : c.prepare) {
        const HostRun prepared = runHost(dir.path(), args);
        ASSERT_EQ(prepared.mnExit, 0) << prepared.msOut << prepared.msErr;
    }
    if (c.setUp) c.setUp(dir.path());
    const HostRun run = runHost(dir.path(), c.args, c.fileSizeLimit);
    EXPECT_EQ(run.mnExit, c.exit) << run.msOut << run.msErr;
    for (const std::string& text : c.out)
        EXPECT_NE(run.msOut.find(text), std::string::npos) << "stdout lacks: " << text << "\n" << run.msOut;
    for (const std::string& text : c.err)
        EXPECT_NE(run.msErr.find(text), std::string::npos) << "stderr lacks: " << text << "\n" << run.msErr;
    for (const std::string& text : c.notOut)
        EXPECT_EQ(run.msOut.find(text), std::string::npos) << "stdout holds: " << text << "\n" << run.msOut;
    for (const std::string& text : c.notErr)
        EXPECT_EQ(run.msErr.find(text), std::string::npos) << "stderr holds: " << text << "\n" << run.msErr;
    for (const auto& [file, text] : c.holds)
        EXPECT_NE(fileText(dir.path() + "/" + file).find(text), std::string::npos)
            << file << " lacks: " << text;
}

std::function<void(const std::string&)> withFile(const std::string& name, const std::string& bytes) {
    return [name, bytes](const std::string& dir) { writeFile(dir + "/" + name, bytes); };
}

const std::vector<std::string> kNone;

const RoadCase kRoads[] = {
    // The modes of the parameter file.
    {"ModeFourTagsTheEntriesForTheCalculation",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--write", ".", "--mode", "4"},
     0,
     {"wrote ./zxZres.cfg in mode 4: "},
     {},
     kNone,
     kNone,
     {{"zxZres.cfg", "*REF0\t||1\tfa_1 pofout\n"}, {"zxZres.cfg", "*NSDUMMY0\t"}}},
    {"APartialModeWritesNoCalculationKeysAndReadsBack",
     {{"new", "Cast", "--doc", kDoc + "cast-tool10.json", "--set", "Stepfactor=0.3", "--write", ".", "--mode",
       "2"}},
     nullptr,
     {"new", "Cast", "--read", "zxCast.cfg", "--mode", "2"},
     0,
     {"read zxCast.cfg in mode 2: accepted\n", "  Stepfactor: 0.5 -> 0.3\n"},
     {},
     kNone,
     kNone,
     {}},
    // Mode 5 exports the reference job through the exporter, and the importer finds it again by its id.
    {"ModeFiveExportsAndImportsTheReferenceJob",
     {{"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--set", "*SICHEBENE=33", "--write", ".",
       "--mode", "5"}},
     nullptr,
     {"new", "Zres", "--refjob", "Rupp", "--answer", "QOvrPar=2", "--read", "zxZres.cfg", "--mode", "5"},
     0,
     {"read zxZres.cfg in mode 5: accepted\n", "  *SICHEBENE: 20 -> 33\n"},
     {},
     kNone,
     kNone,
     {}},
    {"ModeOutOfRange",
     {},
     nullptr,
     {"new", "Cast", "--write", ".", "--mode", "7"},
     64,
     {},
     {"zxhost: --mode needs a mode from 0 to 6, not 7\n"},
     kNone,
     kNone,
     {}},
    // The status check against the file of the last calculation.
    {"StatusOfAnUnchangedJobIsUpToDate",
     {{"new", "Cast", "--doc", kDoc + "cast-tool10.json", "--set", "Stepfactor=0.3", "--save", "job.zxdb"},
      {"load", "job.zxdb", "--write", "."}},
     nullptr,
     {"load", "job.zxdb", "--status", "zxCast.cfg"},
     0,
     {"status against zxCast.cfg: up to date\n"},
     {},
     kNone,
     kNone,
     {}},
    {"StatusNamesTheKeysThatDiffer",
     {{"new", "Cast", "--doc", kDoc + "cast-tool10.json", "--save", "job.zxdb"},
      {"load", "job.zxdb", "--write", "."}},
     nullptr,
     {"load", "job.zxdb", "--set", "Stepfactor=0.3", "--status", "zxCast.cfg"},
     1,
     {"status against zxCast.cfg: not up to date (status 3), changed: *STEP_FACTOR, *HORIZUSTEL\n"},
     {"zxhost: --status zxCast.cfg: the status check did not find the toolpath up to date (see above)\n"},
     kNone,
     kNone,
     {}},
    // The status check takes the calculation's file in its own mode, 3 or 4: right after a write in
    // mode 4, which leaves some keys of mode 3 out, the job is up to date. A mode-4 file checked as mode
    // 3 lacks those keys, and the check says so; a file of another mode is no calculation's.
    {"StatusRightAfterAModeFourWriteIsUpToDate",
     {},
     nullptr,
     {"new", "Cast", "--write", ".", "--mode", "4", "--status", "zxCast.cfg"},
     0,
     {"status against zxCast.cfg in mode 4: up to date\n"},
     {},
     {"changed"},
     kNone,
     {}},
    {"AModeFourFileCheckedAsModeThreeNamesTheKeysItLacks",
     {{"new", "Cast", "--write", ".", "--mode", "4", "--save", "job.zxdb"}},
     nullptr,
     {"load", "job.zxdb", "--status", "zxCast.cfg"},
     1,
     {"status against zxCast.cfg: not up to date (status 3), not in the file: *JOBNAME, *OBERFL, *TIEF, "
      "*SICHEBENE, *NC_STOP\n"},
     {},
     {"changed:"},
     kNone,
     {}},
    {"StatusTakesNoFileOfAModeNoCalculationReads",
     {},
     nullptr,
     {"new", "Cast", "--write", ".", "--mode", "5", "--status", "zxCast.cfg"},
     64,
     {},
     {"zxhost: --status zxCast.cfg: the status check takes the file a calculation read, written in mode 3 or "
      "4, not one of mode 5\n"},
     kNone,
     kNone,
     {}},
    {"StatusAgainstAMissingFile",
     {},
     nullptr,
     {"new", "Cast", "--status", "none.cfg"},
     1,
     {},
     {"zxhost: cannot read none.cfg: No such file or directory\n"},
     kNone,
     kNone,
     {}},
    // A loaded job is edited, written and saved again, in the order of new.
    {"ALoadedJobIsEditedWrittenAndSaved",
     {{"new", "Cast", "--doc", kDoc + "cast-tool10.json", "--save", "job.zxdb"}},
     nullptr,
     {"load", "job.zxdb", "--set", "Stepfactor=0.3", "--write", ".", "--save", "job.zxdb"},
     0,
     {"set Stepfactor=0.3: accepted\n", "wrote ./zxCast.cfg: ", "saved as Jobdef@Cast into job.zxdb\n",
      "the job after the requests: 80 properties\n"},
     {},
     kNone,
     kNone,
     {{"zxCast.cfg", "*HORIZUSTEL\t3\n"}}},
    {"LoadTakesNoOptionOfNewOnly",
     {},
     nullptr,
     {"load", "job.zxdb", "--doc", "x.json"},
     64,
     {},
     {"zxhost: the option --doc for load (it is an option of new)\n"},
     kNone,
     kNone,
     {}},
    // The reference job: a chain, and its removal as the user erases it.
    {"AChainOfReferenceJobsIsWritten",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Rupp", "--refjob", "Zres", "--answer", "yes", "--write", "."},
     0,
     {"refjob Rupp job 1: linked\n", "refjob Zres job 2: linked\n"},
     {},
     kNone,
     kNone,
     {{"zxZres.cfg", "*REF_COUNT\t2\n*REF0\t||2\n*REF1\t||1\n"}}},
    // The calculation's write writes the reference chain's files first and stops at one that cannot be
    // written, leaving the job's own unwritten; the other modes write the job's file alone.
    {"AReferenceJobThatCannotWriteLeavesTheJobsFileUnwritten",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Zres", "--answer", "yes", "--write", "."},
     1,
     {},
     {"zxhost: the reference job Zres job 1 refused to write its parameter file (the module reported pRefjob",
      "zxhost: the chain's write stopped at the reference job Zres job 1, since a job is calculated after its "
      "reference jobs: no file of the chain was written before it; not written: the job's own file "
      "./zxZres.cfg (no file there)\n"},
     {"wrote "},
     kNone,
     {}},
    // A job of the chain that cannot write its file stops the write there: the files written before it
    // are their jobs' calculations and stand, and the report names them and those not written.
    {"AChainWriteThatFailsPartWaySaysWhatWasWritten",
     {},
     [](const std::string& dir) { ::mkdir((dir + "/zxZres_2.cfg").c_str(), 0755); },
     {"new", "Zres", "--refjob", "Rupp", "--refjob", "Zres", "--answer", "yes", "--write", "."},
     1,
     {"wrote ./zxRupp_1.cfg: "},
     {"zxhost: cannot write ./zxZres_2.cfg: is a directory\n",
      "zxhost: the chain's write stopped at the reference job Zres job 2, since a job is calculated after its "
      "reference jobs: ./zxRupp_1.cfg, written before it, stands; not written: the job's own file ./zxZres.cfg "
      "(no file there)\n"},
     kNone,
     {"no file is written"},
     {{"zxRupp_1.cfg", "\n#end\n"}}},
    {"AChainWriteThatFailsPartWayLeavesTheFilesAfterIt",
     {{"new", "Zres", "--refjob", "Rupp", "--refjob", "Zres", "--refjob", "Zres", "--answer", "yes", "--write",
       "."}},
     [](const std::string& dir) {
         std::remove((dir + "/zxZres_2.cfg").c_str());
         ::mkdir((dir + "/zxZres_2.cfg").c_str(), 0755);
     },
     {"new", "Zres", "--refjob", "Rupp", "--refjob", "Zres", "--refjob", "Zres", "--answer", "yes", "--write",
      "."},
     1,
     {"wrote ./zxRupp_1.cfg: "},
     {"written before it, stands; not written: ./zxZres_3.cfg (left as it was) and the job's own file "
      "./zxZres.cfg (left as it was)\n"},
     {"wrote ./zxZres_3.cfg", "wrote ./zxZres.cfg"},
     kNone,
     {}},
    {"APartialModeWritesTheJobsFileAlone",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--write", ".", "--mode", "2"},
     0,
     {"wrote ./zxZres.cfg in mode 2: "},
     {},
     {"zxRupp_1.cfg"},
     kNone,
     {}},
    // A reference job whose file is not beside the job's was never calculated; its status, 1, leaves
    // the job's own.
    {"AReferenceJobWithoutItsFileIsNotCalculated",
     {{"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--write", ".", "--save", "job.zxdb"}},
     [](const std::string& dir) { std::remove((dir + "/zxRupp_1.cfg").c_str()); },
     {"load", "job.zxdb", "--status", "zxZres.cfg"},
     0,
     {"status against zxZres.cfg: up to date\n  reference job Rupp job 1: not calculated, no zxRupp_1.cfg\n"},
     {},
     kNone,
     kNone,
     {}},
    {"RemovingTheReferenceJob",
     {{"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--save", "pair.zxdb"}},
     nullptr,
     {"load", "pair.zxdb", "--answer", "DelJb=yes", "--remove-refjob"},
     0,
     {"remove-refjob Rupp job 1: removed\n",
      "  message  asked  level 0 severity 2 flags 0x8014 answered 1: \"Job will be removed!\"\n",
      "  changed  Refjob: value Rupp job 1 -> -\n"},
     {},
     kNone,
     kNone,
     {}},
    {"RemovingTheReferenceJobVetoed",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--answer", "DelJb=no", "--remove-refjob",
      "--save", "pair.zxdb"},
     1,
     {"remove-refjob Rupp job 1: vetoed, the reference job stays\n",
      "answered 4: \"Job will be removed!\"\n"},
     {"zxhost: not run, since the reference job was not removed: --save pair.zxdb\n"},
     {"changed  Refjob"},
     kNone,
     {}},
    // A job's own id as the reference job of a mode-5 file: the entry is skipped and the link stays.
    {"AZresJobIsNotItsOwnReferenceJob",
     {},
     withFile("self5.cfg", kCfgHead + "*REFJOB\t2|\n#end\n"),
     {"new", "Zres", "--refjob", "Rupp", "--answer", "yes", "--mode", "5", "--read", "self5.cfg", "--save",
      "self.zxdb"},
     1,
     {"read self5.cfg in mode 5: taken in part\n",
      "  skipped *REFJOB \"2|\" on line 2 (Refjob): a job cannot be its own reference job; Refjob stays "
      "Rupp job 1\n",
      "Refjob                      reference Rupp job 1 "},
     {"zxhost: 1 entry of self5.cfg skipped (see above)\n",
      "zxhost: not run, since the read did not go through: --save self.zxdb\n"},
     kNone,
     kNone,
     {}},
    {"ARwrkJobIsNotItsOwnReferenceJob",
     {},
     withFile("self5.cfg", kCfgHead + "*REFJOB\t2|\n#end\n"),
     {"new", "Rwrk", "--refjob", "Rupp", "--answer", "yes", "--mode", "5", "--read", "self5.cfg"},
     1,
     {"  skipped *REFJOB \"2|\" on line 2 (Refjob): a job cannot be its own reference job; Refjob stays "
      "Rupp job 1\n"},
     {"zxhost: 1 entry of self5.cfg skipped (see above)\n"},
     kNone,
     kNone,
     {}},
    {"RemovingAReferenceJobThatIsNotThere",
     {},
     nullptr,
     {"new", "Zres", "--remove-refjob"},
     1,
     {},
     {"zxhost: --remove-refjob: the job has no reference job\n"},
     kNone,
     kNone,
     {}},
    // Answers: "no" declines each question as its own second button does.
    {"NoDeclinesTheReferenceJobsParameters",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Rupp", "--answer", "no"},
     0,
     {"flags 0x4003 answered 2: \"Overwrite parameters with referencejobparameters?\"\n"},
     {},
     {"*STEP_MODE: value"},
     kNone,
     {}},
    // Saying why.
    {"ARefusedWriteNamesTheAssertionAndTheMessage",
     {},
     nullptr,
     {"new", "Zres", "--write", "."},
     1,
     {},
     {"zxhost: the module reported: pRefjob (",
      "zxhost: the job refused to write its parameter file (the module reported pRefjob; MissingRefjob "
      "\"Missing referencejob\"); no file is written\n"},
     kNone,
     {"left as it was"},
     {}},
    {"ARefusedWriteOfACurvJobNamesItsMissingContours",
     {},
     nullptr,
     {"new", "Curv", "--write", "."},
     1,
     {},
     {"MissingContours \"Missing contours\""},
     kNone,
     {"left as it was"},
     {}},
    // A directory where the boundary file goes: the write names the file, not the job's warnings.
    {"ARefusedWriteNamesTheGeometryFileThatCouldNotBeWritten",
     {},
     [](const std::string& dir) {
         ::mkdir((dir + "/1.bnd").c_str(), 0755);
         writeFile(dir + "/1.bnd/kept", "x");
     },
     {"new", "Curv", "--doc", kDoc + "curv-contours.json", "--write", "."},
     1,
     {},
     {"zxhost: the job refused to write its parameter file (cannot write ./1.bnd: Is a directory); no file "
      "is "
      "written\n"},
     kNone,
     {"ClearBelowTop"},
     {}},
    {"AFailedSaveWhereNoFileWasSaysSo",
     {},
     nullptr,
     {"new", "Cast", "--save", "job.zxdb"},
     1,
     {},
     {"zxhost: cannot write job.zxdb: File too large; no file is written\n"},
     kNone,
     {"left as it was"},
     {},
     1024},
    // The answers hold for a read's questions as for typed input.
    {"AReadsQuestionIsAnswered",
     {},
     withFile("big.cfg", kCfgHead + "*AUFMASS\t10\n#end\n"),
     {"new", "Cast", "--read", "big.cfg", "--answer", "yes"},
     0,
     {"read big.cfg: accepted\n", "flags 0x8014 answered 1: ", "  *AUFMASS: 0 -> 10\n"},
     {},
     kNone,
     kNone,
     {}},
    {"ADuplicateKeyIsReportedWithTheEntryTaken",
     {},
     withFile("dup.cfg", kCfgHead + "*AUFMASS\t0.25\n*STEP_FACTOR\t0.3\n*AUFMASS\t0.5\n#end\n"),
     {"new", "Cast", "--read", "dup.cfg"},
     0,
     {"  duplicate key *AUFMASS on lines 2, 4: the job took line 2 for *AUFMASS\n",
      "  *AUFMASS: 0 -> 0.25\n"},
     {},
     kNone,
     kNone,
     {}},
    // What a read did with a key the file repeats: a block reader gathers every entry (one boundary
    // each), a key pass reads them in turn and the last that converts stands, and of keys the job
    // consumes otherwise (worked out afresh at every write) nothing more is claimed.
    {"ARepeatedKeyAReaderGathersIsReportedSo",
     {},
     withFile(
         "b.cfg",
         kCfgHead +
             "*BOUNDARY_COUNT\t2\n*BOUNDARY_EXPORT\t2\n*BOUNDARY_OBJ\tOuter\n*BOUNDARY_OBJ\tIsland\n#end\n"),
     {"new", "Rmat", "--doc", kDoc + "rmat-boundaries.json", "--read", "b.cfg", "--mode", "5"},
     0,
     {"  duplicate key *BOUNDARY_OBJ on lines 4, 5: the job gathered every one, in file order\n"},
     {},
     {"line 4 stands"},
     kNone,
     {}},
    {"ARepeatedKeyAPassReadsOrConsumesIsReportedSo",
     {},
     withFile("w.cfg",
              kCfgHead + "*WCOLL_HTOL\t0.5\n*WCOLL_HTOL\tabc\n*HORIZUSTEL\t1\n*HORIZUSTEL\t2\n#end\n"),
     {"new", "Cast", "--read", "w.cfg"},
     0,
     {"  duplicate key *HORIZUSTEL on lines 4, 5: the job took all of them\n",
      "  duplicate key *WCOLL_HTOL on lines 2, 3: the job read each in turn: line 2 stands, the ones after "
      "it "
      "do not convert\n",
      "  *WCOLL_HTOL on line 3 is not a number: read as 0.5\n", "  HolderClearance: 0.2 -> 0.5\n"},
     {},
     {"line 5 stands"},
     kNone,
     {}},
    // A key a reader cannot convert takes the reader's fallback and is named with its line; only a
    // plunge point that is no point refuses the read, and the refusal says what stands.
    {"APlungePointThatIsNoPointRefusesTheRead",
     {},
     withFile("p.cfg", kCfgHead + "*ZUSTELL_PT_TCS\t1 2 x\n*ZUSTELL_OK\t1\n#end\n"),
     {"new", "Rupp", "--read", "p.cfg"},
     1,
     {"read p.cfg: refused\n", "  *ZUSTELL_PT_TCS on line 2 is not three numbers\n",
      "0 parameters changed\n"},
     {"zxhost: the job refused p.cfg (*ZUSTELL_PT_TCS on line 2 is not three numbers); its parameters are as "
      "they were\n"},
     kNone,
     kNone,
     {}},
    // Rupp sets the big-stepover switch and negative allowances on its own set before the planes factor,
    // which refuses -1: those changes stand after the refusal.
    {"ARefusedReadTellsTheChangesThatStand",
     {},
     withFile("f.cfg",
              kCfgHead + "*BIG_STEPFACTOR_OUTIN\t1\n*ALLOW_NEG_ALLOWANCES\t1\n*PLANE_FACTOR\t-1\n#end\n"),
     {"new", "Rupp", "--read", "f.cfg"},
     1,
     {"read f.cfg: refused\n", "  AllowNegativeAllowance: 0 -> 1\n", "  BigStepOutIn: 1\n"},
     {"zxhost: the job refused f.cfg; the changes to AllowNegativeAllowance and BigStepOutIn stand (see "
      "above)\n"},
     kNone,
     {"as they were"},
     {}},
    // A job opened shows the messages it holds, as one made shows its table: a Zres job saved without
    // its reference job misses it.
    {"ALoadShowsTheMessagesTheJobHolds",
     {{"new", "Zres", "--save", "job.zxdb"}},
     nullptr,
     {"load", "job.zxdb"},
     0,
     {"job messages: 1\n  MissingRefjob level 6 severity 4 flags 0x0: \"Missing referencejob\"\n"},
     {},
     kNone,
     kNone,
     {}},
    // A computed zero is written as 0, not -0: Curv's Z offset is the parameter negated.
    {"AZeroOffsetIsWrittenAsZero",
     {},
     nullptr,
     {"new", "Curv", "--doc", kDoc + "curv-contours.json", "--write", "."},
     0,
     {},
     {},
     kNone,
     kNone,
     {{"zxCurv.cfg", "\n*ZOFFSET\t0\n"}}},
    {"MessagesPostedWhileALoadRestoresArePrinted",
     {{"new", "Curv", "--doc", kDoc + "curv-contours.json", "--set", "*SICHEBENE=15", "--save", "job.zxdb"}},
     nullptr,
     {"load", "job.zxdb"},
     0,
     {"  message  posted ClearBelowTopCntSet level 2 severity 2 flags 0x0: "},
     {},
     kNone,
     kNone,
     {}},
    {"TheFinalTableFollowsTheEdits",
     {},
     nullptr,
     {"new", "Cast", "--set", "Stepfactor=0.3"},
     0,
     {"the job after the requests: 77 properties\nno  name",
      "\n45  Stepfactor                  double    0.3 "},
     {},
     kNone,
     kNone,
     {}},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, ZxhostRoads, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<RoadCase>& info) {
                             return std::string(info.param.name);
                         });

// "*WCOLL_HTOL" that is no number, or empty, is read as its fallback 0.2 in every cycle that reads it:
// the read is accepted and the entry named with its line.
TEST(ZxhostLegacyClearance, ANonNumberIsReadAsTheFallbackAndNamed) {
    for (const char* type : {"Zfin", "Rupp", "Cast", "Stoc", "Pecl"}) {
        for (const char* text : {"abc", ""}) {
            const zxScratchDir dir;
            writeFile(dir.path() + "/wc.cfg", kCfgHead + "*WCOLL_HTOL\t" + text + "\n#end\n");
            const HostRun run = runHost(dir.path(), {"new", type, "--read", "wc.cfg", "--mode", "0"});
            EXPECT_EQ(run.mnExit, 0) << type << " " << text << "\n" << run.msOut << run.msErr;
            EXPECT_NE(
                run.msOut.find("read wc.cfg in mode 0: accepted\n  *WCOLL_HTOL on line 2 is not a number: "
                               "read as 0.2\n"),
                std::string::npos)
                << type << " " << text << "\n"
                << run.msOut;
            EXPECT_EQ(run.msErr, "") << type;
        }
    }
}

// A job that follows a reference job, or a chain of them, as --refjob builds it: the job's type, the
// chain's types from its far end, and the files --write leaves for the chain's jobs, the nearest first.
struct Following {
    const char* type;
    std::vector<std::string> chain;
    std::vector<std::string> files;
};

void PrintTo(const Following& c, std::ostream* os) {
    *os << c.type;
    for (auto type = c.chain.rbegin(); type != c.chain.rend(); ++type)
        *os << " on " << *type;
}

const Following kFollowing[] = {
    {"Zres", {"Rupp"}, {"zxRupp_1.cfg"}},
    {"Zres", {"Zfin"}, {"zxZfin_1.cfg"}},
    {"Zres", {"Cast"}, {"zxCast_1.cfg"}},
    {"Rwrk", {"Rupp"}, {"zxRupp_1.cfg"}},
    {"Zres", {"Rupp", "Zres"}, {"zxZres_2.cfg", "zxRupp_1.cfg"}},
};

class ZxhostFollowing : public testing::TestWithParam<Following> {};

// Right after the write in the mode (3 or 4, the calculation's), which writes the files of the chain's
// jobs first, the job is up to date in that mode, and so is every job of its chain, against its own
// file. A change of the job makes it out of date, with its own keys named; so does a change of the
// chain's far end after the write, which reaches the job through the status of each job of the chain.
void expectUpToDateAfterTheWriteAndOutOfDateAfterAChange(const Following& c, const std::string& mode) {
    const zxScratchDir dir;
    const std::string own = std::string("zx") + c.type + ".cfg";
    const std::string against = "status against " + own + (mode == "3" ? "" : " in mode " + mode);
    std::vector<std::string> make = {"new", c.type};
    for (const std::string& type : c.chain)
        make.insert(make.end(), {"--refjob", type});
    make.insert(make.end(),
                {"--answer", "yes", "--write", ".", "--mode", mode, "--save", "job.zxdb", "--status", own});
    std::vector<std::string> upToDate = {against + ": up to date\n"};
    for (std::size_t k = 0; k < c.files.size(); ++k) {
        const std::string& f = c.files[k];
        const std::string name = f.substr(2, f.find('_') - 2) + " job " + f.substr(f.find('_') + 1, 1);
        upToDate.push_back("  reference job " + name + " against " + f + ": up to date\n");
    }
    const HostRun made = runHost(dir.path(), make);
    EXPECT_EQ(made.mnExit, 0) << made.msOut << made.msErr;
    for (const std::string& line : upToDate)
        EXPECT_NE(made.msOut.find(line), std::string::npos) << line << made.msOut;
    for (const std::string& f : c.files)
        EXPECT_NE(made.msOut.find("wrote ./" + f + (mode == "3" ? ": " : " in mode " + mode + ": ")),
                  std::string::npos)
            << f;
    EXPECT_LT(made.msOut.find("wrote ./" + c.files.back()), made.msOut.find("wrote ./" + own))
        << "the chain's far end first";

    const HostRun loaded = runHost(dir.path(), {"load", "job.zxdb", "--mode", mode, "--status", own});
    EXPECT_EQ(loaded.mnExit, 0) << loaded.msOut << loaded.msErr;

    const HostRun edited =
        runHost(dir.path(), {"load", "job.zxdb", "--set", "*SICHDIST=7", "--mode", mode, "--status", own});
    EXPECT_EQ(edited.mnExit, 1);
    EXPECT_NE(edited.msOut.find(against + ": not up to date (status 3), changed: *SICHDIST\n"),
              std::string::npos)
        << edited.msOut;
    EXPECT_NE(edited.msOut.find(upToDate.back()), std::string::npos) << "the chain is as it was";

    // The far end's parameter changed since its file was written, as by an edit after the write.
    const std::string farEnd = dir.path() + "/" + c.files.back();
    std::string text = fileText(farEnd);
    const std::size_t at = text.find("\n*SICHDIST\t");
    ASSERT_NE(at, std::string::npos);
    text.insert(text.find('\n', at + 1), "5");
    writeFile(farEnd, text);
    const HostRun changed = runHost(dir.path(), {"load", "job.zxdb", "--mode", mode, "--status", own});
    EXPECT_EQ(changed.mnExit, 1);
    EXPECT_NE(changed.msOut.find(against + ": not up to date (status 3)\n"), std::string::npos)
        << changed.msOut;
    EXPECT_NE(
        changed.msOut.find("against " + c.files.back() + ": not up to date (status 3), changed: *SICHDIST\n"),
        std::string::npos)
        << changed.msOut;
}

TEST_P(ZxhostFollowing, IsUpToDateAfterItsWriteAndOutOfDateAfterAChange) {
    for (const std::string mode : {"3", "4"}) {
        SCOPED_TRACE("mode " + mode);
        expectUpToDateAfterTheWriteAndOutOfDateAfterAChange(GetParam(), mode);
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceJobs, ZxhostFollowing, testing::ValuesIn(kFollowing),
                         [](const testing::TestParamInfo<Following>& info) {
                             std::string name = info.param.type;
                             for (auto type = info.param.chain.rbegin(); type != info.param.chain.rend();
                                  ++type)
                                 name += "On" + *type;
                             return name;
                         });

// A chain of Zres jobs on a Rupp job on a stack of 256 KiB, a thirty-second of a Linux program's: a walk
// that took a stack level per job (the status checks one inside the next) would overflow it long before
// the chain's end. The status check of a new chain and of the loaded one, and the calculation's files of
// the job and of every job of its chain, all end.
TEST(ZxhostChain, ALongChainIsCheckedWrittenSavedAndLoadedOnASmallStack) {
    constexpr int kReferences = 800;
    const zxScratchDir dir;
    writeFile(dir.path() + "/empty.cfg", kCfgHead + "#end\n");
    HostLimits limits;
    limits.mnStack = 256 * 1024;
    // The write writes the file of every job of the chain, each with the chain behind it: in mode 4 some
    // 640,000 chain entries in all, which take a sanitizer build some seconds.
    limits.mnSeconds = 60;
    std::vector<std::string> args = {"new", "Zres", "--refjob", "Rupp"};
    for (int k = 1; k < kReferences; ++k)
        args.insert(args.end(), {"--refjob", "Zres"});
    args.insert(args.end(), {"--write", ".", "--mode", "4", "--save", "chain.zxdb", "--status", "empty.cfg"});
    const std::string notUpToDate = ": not up to date (status 3)";
    const HostRun made = runHost(dir.path(), args, limits);
    EXPECT_EQ(made.mnExit, 1) << made.msErr;
    EXPECT_NE(made.msOut.find("status against empty.cfg in mode 4" + notUpToDate), std::string::npos);
    EXPECT_NE(fileText(dir.path() + "/zxZres.cfg").find("*REF_COUNT\t" + std::to_string(kReferences) + "\n"),
              std::string::npos);
    const HostRun loaded = runHost(dir.path(), {"load", "chain.zxdb", "--status", "empty.cfg"}, limits);
    EXPECT_EQ(loaded.mnExit, 1) << loaded.msErr;
    EXPECT_NE(loaded.msOut.find("status against empty.cfg" + notUpToDate), std::string::npos);
}

// The help names every option on a line of its own and points at its docs.
TEST(ZxhostHelp, ExplainsEveryOptionOnALineAndPointsAtItsDocs) {
    const zxScratchDir dir;
    const HostRun run = runHost(dir.path(), {"--help"});
    ASSERT_EQ(run.mnExit, 0);
    for (const char* option :
         {"--module PATH ", "--inch ", "--doc FILE ", "--refjob TYPE ", "--set NAME=VALUE ",
          "--answer [KEY=]WORD ", "--remove-refjob ", "--read FILE ", "--write DIR ", "--mode N ",
          "--save FILE ", "--feedback FILE.svg ", "--status FILE "})
        EXPECT_NE(run.msOut.find(std::string("\n  ") + option), std::string::npos) << option;
    EXPECT_NE(run.msOut.find("docs/zxhost.md"), std::string::npos);
}

} // namespace
#endif
