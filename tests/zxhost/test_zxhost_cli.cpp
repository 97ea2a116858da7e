// The built command-line host, run as a user runs it: a table of command lines with the exit code,
// the messages and the files each leaves behind.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include "zxDocFileLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char kTypes[] = "Cast, Curv, Iso, Pecl, Plun, Rmat, Rupp, Rwrk, Scal, Stoc, Zfin, Zres";
const std::string kCfgHead = "#zxcfg 1\n";

// One command line: what is there before, the run, and what must hold after.
struct CliCase {
    const char* name;
    // Runs of zxhost that make the files the case starts from; each must succeed.
    std::vector<std::vector<std::string>> prepare;
    // Files written before the run (after the preparing runs), and changes to the prepared ones.
    std::function<void(const std::string& dir)> setUp;
    std::vector<std::string> args;
    int exit;
    std::vector<std::string> out;       // texts standard output holds
    std::vector<std::string> err;       // texts standard error holds
    std::vector<std::string> files;     // every file in the directory afterwards
    std::vector<std::string> unchanged; // files whose bytes are the same as before the run
    long fileSizeLimit = -1;
};

void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

class ZxhostCli : public testing::TestWithParam<CliCase> {
protected:
    ZxhostCli() {
        char pattern[] = "/tmp/zx_cli_XXXXXX";
        msDir = ::mkdtemp(pattern);
    }
    ~ZxhostCli() override { removeTree(msDir); }
    std::string msDir;
};

TEST_P(ZxhostCli, RunsAsTheTableSays) {
    const CliCase& c = GetParam();
    for (const std::vector<std::string>& args : c.prepare) {
        const HostRun prepared = runHost(msDir, args);
        ASSERT_EQ(prepared.mnExit, 0) << prepared.msErr;
    }
    if (c.setUp) c.setUp(msDir);
    std::vector<std::string> before;
    for (const std::string& file : c.unchanged)
        before.push_back(fileText(msDir + "/" + file));
    const HostRun run = runHost(msDir, c.args, c.fileSizeLimit);
    EXPECT_EQ(run.mnExit, c.exit) << run.msOut << run.msErr;
    for (const std::string& text : c.out)
        EXPECT_NE(run.msOut.find(text), std::string::npos) << "stdout lacks: " << text << "\n" << run.msOut;
    for (const std::string& text : c.err)
        EXPECT_NE(run.msErr.find(text), std::string::npos) << "stderr lacks: " << text << "\n" << run.msErr;
    if (c.err.empty() && c.exit == 0) {
        EXPECT_EQ(run.msErr, "");
    }
    EXPECT_EQ(listing(msDir), c.files);
    for (std::size_t i = 0; i < c.unchanged.size(); ++i)
        EXPECT_EQ(fileText(msDir + "/" + c.unchanged[i]), before[i]) << c.unchanged[i] << " changed";
}

std::function<void(const std::string&)> withFile(const std::string& name, const std::string& bytes) {
    return [name, bytes](const std::string& dir) { writeFile(dir + "/" + name, bytes); };
}

std::function<void(const std::string&)> makeDir(const std::string& name) {
    return [name](const std::string& dir) { ::mkdir((dir + "/" + name).c_str(), 0755); };
}

// The prepared Cast parameter file with CR LF line ends.
void toCrLf(const std::string& dir) {
    std::string text = fileText(dir + "/zxCast.cfg"), crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeFile(dir + "/crlf.cfg", crlf);
}

// One bit of the stored job flipped, inside the stored name "Stepfactor".
void flipAStoredName(const std::string& dir) {
    std::string bytes = fileText(dir + "/job.zxdb");
    const std::size_t at = bytes.find("Stepfactor");
    if (at != std::string::npos) bytes[at + 4] = static_cast<char>(bytes[at + 4] ^ 0x01);
    writeFile(dir + "/job.zxdb", bytes);
}

// The stored job of the id in job.zxdb with its stored text from renamed to to, and its object's size
// and check value made to match again: an edit of the file by someone who knows its format, which
// every check of the bytes passes.
std::function<void(const std::string&)> renameAStoredText(std::uint32_t id, const std::string& from,
                                                          const std::string& to) {
    return [id, from, to](const std::string& dir) {
        writeFile(dir + "/job.zxdb", zxDocEditedTexts(fileText(dir + "/job.zxdb"), id, {from}, {to}));
    };
}

const std::vector<std::string> kNoFiles;

const CliCase kCases[] = {
    // Conventions.
    {"Help", {}, nullptr, {"--help"}, 0, {"usage: zxhost", kTypes, "Exit codes"}, {}, kNoFiles, {}},
    {"HelpCommand", {}, nullptr, {"help"}, 0, {"usage: zxhost"}, {}, kNoFiles, {}},
    {"NoCommand", {}, nullptr, {}, 64, {}, {"zxhost: no command", "usage: zxhost"}, kNoFiles, {}},
    {"UnknownCommand", {}, nullptr, {"make", "Cast"}, 64, {}, {"zxhost: unknown command make"}, kNoFiles, {}},
    {"UnknownOption", {}, nullptr, {"--verbose"}, 64, {}, {"zxhost: unknown option --verbose"}, kNoFiles, {}},
    {"UnknownOptionOfNew",
     {},
     nullptr,
     {"new", "Cast", "--inch", "--sav", "job.zxdb"},
     64,
     {},
     {"zxhost: unknown option --sav for new\n"},
     kNoFiles,
     {}},
    {"UnknownType",
     {},
     nullptr,
     {"new", "Cylinder"},
     64,
     {},
     {std::string("zxhost: unknown job type Cylinder (the types are ") + kTypes + ")"},
     kNoFiles,
     {}},
    {"LoadTakesOneFileAndOptions",
     {},
     nullptr,
     {"load", "a", "b"},
     64,
     {},
     {"zxhost: unknown option b for load"},
     kNoFiles,
     {}},
    // Numbers from the command line.
    {"AnswerPastTwoToThe32",
     {},
     nullptr,
     {"new", "Cast", "--answer", "4294967300"},
     64,
     {},
     {"zxhost: --answer 4294967300 is out of range (0 to 2147483647)"},
     kNoFiles,
     {}},
    {"AnswerPastInt",
     {},
     nullptr,
     {"new", "Cast", "--answer", "Key=99999999999"},
     64,
     {},
     {"zxhost: --answer 99999999999 is out of range (0 to 2147483647)"},
     kNoFiles,
     {}},
    {"AnswerNegative",
     {},
     nullptr,
     {"new", "Cast", "--answer", "-1"},
     64,
     {},
     {"zxhost: --answer -1 is out of range"},
     kNoFiles,
     {}},
    {"AnswerNoNumber",
     {},
     nullptr,
     {"new", "Cast", "--answer", "12abc"},
     64,
     {},
     {"zxhost: --answer needs yes, no or a number, optionally after KEY=, not 12abc"},
     kNoFiles,
     {}},
    // What a refusal quotes of the command line is escaped as every outside text is.
    {"ASetWithoutAnEqualsSignHoldingControlCharacters",
     {},
     nullptr,
     {"new", "Cast", "--set", "a\nb\xFF"},
     64,
     {},
     {"zxhost: --set needs NAME=VALUE, not a\\nb\\xFF\n"},
     kNoFiles,
     {}},
    // Paths and words of the command line are shown as given, separators and quotes too, but for the
    // bytes that would act on the terminal or are no part of a UTF-8 character.
    {"AnUnknownTypeHoldingControlCharacters",
     {},
     nullptr,
     {"new", "Ca\x1B[2Jst\xFF"},
     64,
     {},
     {"zxhost: unknown job type Ca\\x1B[2Jst\\xFF (the types are"},
     kNoFiles,
     {}},
    {"AnUnknownOptionHoldingControlCharacters",
     {},
     nullptr,
     {"new", "Cast", "--wr\x07ite"},
     64,
     {},
     {"zxhost: unknown option --wr\\x07ite for new\n"},
     kNoFiles,
     {}},
    {"APathHoldingControlCharacters",
     {},
     nullptr,
     {"new", "Cast", "--read", "no\xFF\n\\\".cfg", "--save", "x.zxdb"},
     1,
     {},
     {"cannot read no\\xFF\\x0A\\\".cfg",
      "zxhost: not run, since the read did not go through: --save x.zxdb\n"},
     kNoFiles,
     {}},
    // Typed input as the host's dialog takes it.
    {"FixedParameterTakesNoInput",
     {},
     nullptr,
     {"new", "Cast", "--set", "JobType=Rupp", "--save", "jt.zxdb"},
     1,
     {"set JobType=Rupp: refused: the parameter is fixed (flags 0x2), so it takes no input\n"},
     {"zxhost: not run, since an edit was not applied: --save jt.zxdb\n"},
     kNoFiles,
     {}},
    {"TextThatDoesNotConvert",
     {},
     nullptr,
     {"new", "Cast", "--set", "Stepfactor=abc"},
     1,
     {"set Stepfactor=abc: not accepted: \"abc\" does not convert to double\n"},
     // The outcome is told on standard output; standard error names the failure, as for every request.
     {"zxhost: --set: an edit was not applied (see above)\n"},
     kNoFiles,
     {}},
    {"ValueOutsideTheAllowedValues",
     {},
     nullptr,
     {"new", "Cast", "--set", "Stepfactor=5", "--set", "ToolRef=3"},
     1,
     {"set Stepfactor=5: not accepted: 5 is not allowed (allowed: > 0 and < 1)\n",
      "set ToolRef=3: not accepted: 3 is not allowed (allowed: {2, 1})\n"},
     {},
     kNoFiles,
     {}},
    {"RefusedByTheRules",
     {},
     nullptr,
     {"new", "Cast", "--set", "*AUFMASS=10", "--answer", "no", "--write", "."},
     1,
     {"set *AUFMASS=10: refused by the job's rules\n", "answered 4"},
     {"zxhost: not run, since an edit was not applied: --write .\n"},
     kNoFiles,
     {}},
    // Nobody answered, so nobody agreed: the question refuses the edit as a user's "no" would.
    {"AnUnansweredQuestionRefusesTheEdit",
     {},
     nullptr,
     {"new", "Cast", "--set", "*AUFMASS=10", "--answer", "Other=yes"},
     1,
     {"set *AUFMASS=10: refused by the job's rules\n",
      "flags 0x8014 answered 4 (unanswered): ", "job messages: 0\n"},
     {},
     kNoFiles,
     {}},
    {"ControlCharactersArePrintedEscaped",
     {},
     nullptr,
     {"new", "Cast", "--set", "*COMMENT=a\tb\x01\"c\\"},
     0,
     {"set *COMMENT=a\\tb\\x01\\\"c\\\\: accepted\n", "value \"\" -> \"a\\tb\\x01\\\"c\\\\\"\n"},
     {},
     kNoFiles,
     {}},
    // A UTF-8 character stands; a byte that is no part of one (an invalid lead byte, an overlong form, a
    // surrogate, a character cut short) is escaped, so that what is printed is UTF-8.
    {"BytesThatAreNoUtf8ArePrintedEscaped",
     {},
     nullptr,
     {"new", "Cast", "--set", "*COMMENT=\xC3\xA9\xFF\xC0\x80\xED\xA0\x80\xF0\x9F\x98\x80\xE2\x82"},
     0,
     {"set *COMMENT=\xC3\xA9\\xFF\\xC0\\x80\\xED\\xA0\\x80\xF0\x9F\x98\x80\\xE2\\x82: accepted\n"},
     {},
     kNoFiles,
     {}},
    {"AcceptedEditThenSaveAndLoad",
     {{"new", "Cast", "--set", "Stepfactor=0.3", "--save", "job.zxdb"}},
     nullptr,
     {"load", "job.zxdb"},
     0,
     {"Jobdef@Cast restored from job.zxdb into a metric document: 77 properties\n", "Stepfactor "
                                                                                    "                 double "
                                                                                    "   0.3 "},
     {},
     {"job.zxdb"},
     {"job.zxdb"}},
    // An Rmat job with its tool and boundaries from the document description: the reference tool
    // is checked against the tool, the boundaries against each other.
    {"RmatWithToolAndBoundariesWritesItsFile",
     {},
     nullptr,
     {"new", "Rmat", "--doc", ZX_TEST_DATA_DIR "/doc/rmat-boundaries.json", "--set", "ReftoolDiameter=16",
      "--write", "."},
     0,
     {"Rmat job in a metric document: 85 properties\n", "message  removed RefdiaTooSmall\n",
      "BndNDisjunct level 0 severity 2 flags 0x0: \"Boundaries are not disjoint!\"\n",
      "wrote ./zxRmat.cfg: 74 entries"},
     {},
     {"zxRmat.cfg"},
     {}},
    {"RmatSavedAndLoaded",
     {{"new", "Rmat", "--set", "*SLOPE_MODE=2", "--save", "job.zxdb"}},
     nullptr,
     {"load", "job.zxdb"},
     0,
     {"Jobdef@Rmat restored from job.zxdb into a metric document: 84 properties\n"},
     {},
     {"job.zxdb"},
     {"job.zxdb"}},
    // A job with a reference job in the same document.
    {"ReferenceJobLinkShowsTheQuestionAndWhatWasCopied",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Rupp", "--answer", "yes"},
     0,
     {"Zres job in a metric document: 84 properties\n", "refjob Rupp job 1: linked\n",
      "  message  removed MissingRefjob\n",
      "  message  asked  level 1 severity 1 flags 0x4003 answered 1: \"Overwrite parameters with "
      "referencejobparameters?\"\n",
      "  changed  *STEP_MODE: value 2 -> 0\n", "job messages: 0\n"},
     {},
     kNoFiles,
     {}},
    {"ReferenceJobDeclinedCopiesNothing",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Rupp", "--answer", "2"},
     0,
     {"answered 2: ", "  added    Refjob = "},
     {},
     kNoFiles,
     {}},
    {"ReferenceJobWrittenSavedAndLoadedWithTheLink",
     {{"new", "Zres", "--refjob", "Rupp", "--write", ".", "--save", "job.zxdb"}},
     nullptr,
     {"load", "job.zxdb"},
     0,
     {"Jobdef@Rupp restored from job.zxdb into a metric document: 94 properties\n",
      "Jobdef@Zres restored from job.zxdb into a metric document: 85 properties\n", "Refjob "},
     {},
     {"job.zxdb", "zxRupp_1.cfg", "zxZres.cfg"},
     {"job.zxdb", "zxRupp_1.cfg", "zxZres.cfg"}},
    {"ZresWithoutAReferenceJobWritesNoCalculationFile",
     {},
     nullptr,
     {"new", "Zres", "--write", "."},
     1,
     {},
     {"zxhost: the job refused to write its parameter file"},
     kNoFiles,
     {}},
    // Rwrk takes the reference job's holder-check modes before it asks, and writes its calculation
    // file only with a reference job.
    {"RwrkReferenceJobLinkTakesTheModesAndAsks",
     {},
     nullptr,
     {"new", "Rwrk", "--refjob", "Rupp", "--answer", "yes"},
     0,
     {"Rwrk job in a metric document: 67 properties\n", "refjob Rupp job 1: linked\n",
      "  message  removed MissingRefjob\n",
      "  message  asked  level 1 severity 1 flags 0x4003 answered 1: \"Overwrite parameters with "
      "referencejobparameters?\"\n",
      "  changed  HoldercheckMode: allowed {0, 2, 3, 4} -> {0, 2, 4}\n", "job messages: 0\n"},
     {},
     kNoFiles,
     {}},
    {"RwrkWrittenSavedAndLoadedWithTheLink",
     {{"new", "Rwrk", "--refjob", "Rupp", "--write", ".", "--save", "job.zxdb"}},
     nullptr,
     {"load", "job.zxdb"},
     0,
     {"Jobdef@Rupp restored from job.zxdb into a metric document: 94 properties\n",
      "Jobdef@Rwrk restored from job.zxdb into a metric document: 68 properties\n", "Refjob "},
     {},
     {"job.zxdb", "zxRupp_1.cfg", "zxRwrk.cfg"},
     {"job.zxdb", "zxRupp_1.cfg", "zxRwrk.cfg"}},
    {"RwrkWithoutAReferenceJobWritesNoCalculationFile",
     {},
     nullptr,
     {"new", "Rwrk", "--write", "."},
     1,
     {},
     {"zxhost: the job refused to write its parameter file"},
     kNoFiles,
     {}},
    {"RefjobNeedsAType",
     {},
     nullptr,
     {"new", "Zres", "--refjob", "Cyl"},
     64,
     {},
     {"--refjob needs a job type"},
     kNoFiles,
     {}},
    // Nothing lost on a failure. A job whose own save fails is driven in-process by the host's suite
    // (test_zxhost_store.cpp), which can make the host's stored block fail.
    {"FullDiskKeepsTheOldFile",
     {{"new", "Rupp", "--save", "job.zxdb"}},
     nullptr,
     {"new", "Cast", "--save", "job.zxdb"},
     1,
     {},
     {"zxhost: cannot write job.zxdb: File too large; job.zxdb is left as it was\n"},
     {"job.zxdb"},
     {"job.zxdb"},
     2048},
    {"FailedWriteKeepsTheOldFile",
     {{"new", "Rupp", "--write", "."}},
     [](const std::string& dir) { writeFile(dir + "/zxScal.cfg", fileText(dir + "/zxRupp.cfg")); },
     {"new", "Scal", "--write", "."},
     1,
     {},
     {"zxhost: the job refused to write its parameter file (MissingProfile \"Missing profile\"); "
      "./zxScal.cfg is "
      "left as it was\n"},
     {"zxRupp.cfg", "zxScal.cfg"},
     {"zxScal.cfg"}},
    {"FullDiskKeepsTheOldParameterFile",
     {{"new", "Rupp", "--write", "."}},
     [](const std::string& dir) { writeFile(dir + "/zxCast.cfg", "#zxcfg 1\n*OLD\t1\n#end\n"); },
     {"new", "Cast", "--write", "."},
     1,
     {},
     {"zxhost: cannot write ./zxCast.cfg: File too large; ./zxCast.cfg is left as it was\n"},
     {"zxCast.cfg", "zxRupp.cfg"},
     {"zxCast.cfg"},
     1024},
    // The geometry files of a Plun job lie beside its parameter file, named by its job id.
    {"PlunWritesItsProfileAndPlungePointFiles",
     {},
     nullptr,
     {"new", "Plun", "--doc", std::string(ZX_TEST_DATA_DIR) + "/doc/plun-geometry.json", "--set",
      "PlunStrat=2", "--set", "*BEARBEITRICHT=3", "--write", "."},
     0,
     {},
     {},
     {"1.pnt", "1.prf", "zxPlun.cfg"},
     {}},
    // A Scal job's flow between two profiles: a file for each and the sync lines' file beside its
    // parameter file; the first sync line turns the profiles and is left out of that file.
    {"ScalWritesItsFlowProfileAndSyncLineFiles",
     {},
     nullptr,
     {"new", "Scal", "--doc", std::string(ZX_TEST_DATA_DIR) + "/doc/scal-flow.json", "--set",
      "*BEARBEITRICHT=9", "--write", "."},
     0,
     {"wrote ./zxScal.cfg"},
     {},
     {"1.pr2", "1.prf", "1.snc", "zxScal.cfg"},
     {}},
    {"WriteIntoAMissingDirectory",
     {},
     nullptr,
     {"new", "Cast", "--write", "nodir", "--save", "job.zxdb"},
     1,
     {},
     {"zxhost: cannot write nodir/zxCast.cfg: No such file or directory; no file is written\n",
      "zxhost: not run, since the write failed: --save job.zxdb\n"},
     kNoFiles,
     {}},
    {"SaveOverADeviceIsRefused",
     {},
     nullptr,
     {"new", "Cast", "--save", "/dev/null"},
     1,
     {},
     {"zxhost: cannot write /dev/null: not a regular file; /dev/null is left as it was\n"},
     kNoFiles,
     {}},
    {"SuccessfulWriteLeavesNoTemporary",
     {},
     nullptr,
     {"new", "Cast", "--write", "."},
     0,
     {"wrote ./zxCast.cfg: "},
     {},
     {"zxCast.cfg"},
     {}},
    // Bounded input.
    {"LoadFromAnEndlessFile",
     {},
     nullptr,
     {"load", "/dev/zero"},
     1,
     {},
     {"zxhost: cannot read /dev/zero: not a regular file\n"},
     kNoFiles,
     {}},
    {"ReadFromAnEndlessFile",
     {},
     nullptr,
     {"new", "Cast", "--read", "/dev/zero", "--write", "."},
     1,
     {},
     {"zxhost: cannot read /dev/zero: not a regular file\n",
      "zxhost: not run, since the read did not go through: --write .\n"},
     kNoFiles,
     {}},
    {"ReadALineTooLong",
     {},
     withFile("long.cfg", kCfgHead + "*COMMENT\t" + std::string(10 << 20, 'x') + "\n#end\n"),
     {"new", "Cast", "--read", "long.cfg"},
     1,
     {},
     {"zxhost: long.cfg: line 2: longer than 65536 bytes\n"},
     {"long.cfg"},
     {}},
    // The writer holds the reader's line bound, 65536 bytes without the line end: "*COMMENT", its TAB
    // and 65527 bytes write, read back and check as up to date; a longer line, TABs escaped as two
    // bytes each, refuses the write in every mode at that entry and leaves the old file.
    {"WriteALineAtTheBound",
     {{"new", "Cast", "--set", "*COMMENT=" + std::string(65527, 'x'), "--write", "."}},
     nullptr,
     {"new", "Cast", "--read", "zxCast.cfg", "--status", "zxCast.cfg"},
     0,
     {"read zxCast.cfg: accepted\n", "  *COMMENT: \"\" -> \"xxx", "status against zxCast.cfg: up to date\n"},
     {},
     {"zxCast.cfg"},
     {}},
    {"WriteALineTooLong",
     {{"new", "Cast", "--write", "."}},
     nullptr,
     {"new", "Cast", "--set", "*COMMENT=" + std::string(70000, 'x'), "--write", "."},
     1,
     {},
     {"zxhost: the job refused to write its parameter file (cannot write ./zxCast.cfg: its entry *COMMENT on "
      "line 8 would be 70009 bytes, longer than the 65536 bytes (64 KiB) a parameter-file line may hold); "
      "./zxCast.cfg is left as it was\n"},
     {"zxCast.cfg"},
     {"zxCast.cfg"}},
    {"WriteALineTooLongByItsEscapesInModeFive",
     {{"new", "Cast", "--write", ".", "--mode", "5"}},
     nullptr,
     {"new", "Cast", "--set", "*COMMENT=" + std::string(32764, '\t'), "--write", ".", "--mode", "5"},
     1,
     {},
     {"zxhost: the job refused to write its parameter file in mode 5 (cannot write ./zxCast.cfg: its entry "
      "*COMMENT on line ",
      " would be 65537 bytes, longer than the 65536 bytes (64 KiB) a parameter-file line may hold); "
      "./zxCast.cfg is left as it was\n"},
     {"zxCast.cfg"},
     {"zxCast.cfg"}},
    {"LoadAMissingFile",
     {},
     nullptr,
     {"load", "missing.zxdb"},
     1,
     {},
     {"zxhost: cannot read missing.zxdb: No such file or directory\n"},
     kNoFiles,
     {}},
    {"LoadADirectory",
     {},
     makeDir("sub"),
     {"load", "sub"},
     1,
     {},
     {"zxhost: cannot read sub: Is a directory\n"},
     kNoFiles,
     {}},
    // A stored parameter under the name of a link of its job, in a file whose check values hold: the
    // Rwrk job would take its intact link for a missing one, so the document is refused, naming it.
    {"LoadAStoredParameterUnderTheNameOfALink",
     {{"new", "Rwrk", "--refjob", "Rupp", "--answer", "yes", "--save", "job.zxdb"}},
     renameAStoredText(2, "*SICHDIST", "Refjob"),
     {"load", "job.zxdb"},
     1,
     {"Jobdef@Rwrk not restored from job.zxdb into a metric document\n"},
     {"zxhost: job.zxdb: the stored Rwrk job 2 holds a parameter under the name of its link Refjob\n"},
     {"job.zxdb"},
     {"job.zxdb"}},
    // Corruption detected.
    {"LoadACorruptStoredJob",
     {{"new", "Cast", "--save", "job.zxdb"}},
     flipAStoredName,
     {"load", "job.zxdb"},
     1,
     {},
     {"zxhost: job.zxdb: a stored object is damaged (its size or check value does not match)\n"},
     {"job.zxdb"},
     {"job.zxdb"}},
    // Parameter files.
    // A new job is brought in line with its document before it is written: a Zfin job with no
    // direction object has its boundary projection turned off and writes its file.
    {"ANewZfinJobIsCheckedBeforeItsWrite",
     {},
     nullptr,
     {"new", "Zfin", "--write", "."},
     0,
     {"wrote ./zxZfin.cfg: "},
     {},
     {"zxZfin.cfg"},
     {}},
    // A Curv job on the document's contours writes its boundary file beside its parameter file; a
    // contour above the clearance plane is reported. Without contours there is nothing to write.
    {"ACurvJobWritesItsBoundaryFileBesideItsParameterFile",
     {},
     withFile("curv.json", "{\"contours\": [{\"name\": \"Ridge\", \"points\": [[0, 0, 0], [20, 0, 18]]}],\n"
                           " \"job\": {\"Contour\": [\"Ridge\"]}}\n"),
     {"new", "Curv", "--doc", "curv.json", "--set", "*SICHEBENE=15", "--write", "."},
     0,
     {"posted ClearBelowTopCntSet level 2 severity 2 flags 0x0: \"Clearance plane belop top for 1 contours\"",
      "wrote ./zxCurv.cfg: "},
     {},
     {"1.bnd", "curv.json", "zxCurv.cfg"},
     {}},
    {"ACurvJobWithoutContoursWritesNothing",
     {},
     nullptr,
     {"new", "Curv", "--write", "."},
     1,
     {},
     {"zxhost: the job refused to write its parameter file"},
     {},
     {}},
    {"CrLfReadsLikeLf",
     {{"new", "Cast", "--set", "Stepfactor=0.3", "--write", "."}},
     toCrLf,
     {"new", "Cast", "--read", "crlf.cfg"},
     0,
     {"read crlf.cfg: accepted\n", "  Stepfactor: 0.5 -> 0.3\n"},
     {},
     {"crlf.cfg", "zxCast.cfg"},
     {}},
    {"SkippedEntriesAreNamed",
     {},
     withFile("skip.cfg", kCfgHead + "*STEP_FACTOR\t5\n*AUFMASS\t0.25\n#end\n"),
     {"new", "Cast", "--read", "skip.cfg", "--save", "job.zxdb"},
     1,
     {"read skip.cfg: taken in part\n", "  *AUFMASS: 0 -> 0.25\n",
      "  skipped *STEP_FACTOR 5 (Stepfactor): 5 is not allowed (allowed: > 0 and < 1)\n"},
     {"zxhost: 1 entry of skip.cfg skipped (see above)\n",
      "zxhost: not run, since the read did not go through: --save job.zxdb\n"},
     {"skip.cfg"},
     {}},
    {"AnEntryThatDoesNotConvertRefusesTheRead",
     {},
     withFile("bad.cfg", kCfgHead + "*STEP_FACTOR\tabc\n#end\n"),
     {"new", "Cast", "--read", "bad.cfg"},
     1,
     {"read bad.cfg: refused\n"},
     {"zxhost: the job refused bad.cfg: *STEP_FACTOR \"abc\" does not convert to double; its parameters are "
      "as "
      "they were\n"},
     {"bad.cfg"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, ZxhostCli, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CliCase>& info) {
                             return std::string(info.param.name);
                         });

// Output that cannot be written fails the command, as a file that cannot be written does: every
// command with its standard output on a full device answers 1 and says so. A command that failed keeps
// its code and its reason, and a wrong command line, which writes nothing there, its 64.
TEST(ZxhostOutput, ThatCannotBeWrittenFailsTheCommand) {
    const zxScratchDir dir;
    ASSERT_EQ(runHost(dir.path(), {"new", "Cast", "--save", "job.zxdb"}).mnExit, 0);
    const std::string cannot = "zxhost: cannot write standard output: ";
    struct Case {
        std::vector<std::string> args;
        int written;     // the exit code with standard output on a file
        int full;        // and on a full device
        std::string err; // what standard error then holds
    };
    const Case cases[] = {
        {{"--help"}, 0, 1, cannot + "No space left on device\n"},
        {{"exports"}, 0, 1, cannot + "No space left on device\n"},
        // The table goes out in blocks, and the block that failed is dropped with its reason.
        {{"new", "Cast"}, 0, 1, cannot},
        {{"load", "job.zxdb"}, 0, 1, cannot},
        {{"new", "Cast", "--set", "Stepfactor=5"},
         1,
         1,
         "zxhost: --set: an edit was not applied (see above)\n" + cannot},
        {{"new", "Nope"}, 64, 64, "zxhost: unknown job type Nope"},
    };
    for (const Case& c : cases) {
        const std::string what = testing::PrintToString(c.args);
        const HostRun written = runHost(dir.path(), c.args);
        EXPECT_EQ(written.mnExit, c.written) << what << "\n" << written.msErr;
        EXPECT_EQ(written.msErr.find(cannot), std::string::npos) << what << "\n" << written.msErr;
        HostLimits full;
        full.msOut = "/dev/full";
        const HostRun run = runHost(dir.path(), c.args, full);
        EXPECT_EQ(run.mnExit, c.full) << what << "\n" << run.msErr;
        EXPECT_NE(run.msErr.find(c.err), std::string::npos) << what << "\n" << run.msErr;
        if (c.full == 64) {
            EXPECT_EQ(run.msErr.find(cannot), std::string::npos) << run.msErr;
        }
    }
}

} // namespace
#endif
