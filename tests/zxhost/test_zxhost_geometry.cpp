// No geometry file holds a number that is not finite. Where a job's geometry gives one from finite
// input (the chords of an arc whose bulge is too large to square, a trim along a contour too long to
// measure), the host's writer refuses the point: the write fails, names the file, the point and the
// contour it came from, and the job's files from the write before stay byte for byte. So does an
// offset that cannot be computed, and a Curv contour whose trims leave nothing of it, named with its
// trims against its length, through a description and through a mode-5 file alike.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

const std::string kDoc = ZX_TEST_DATA_DIR "/doc/";

// A job written whole into the folder, then the same job of a description whose geometry gives a
// number that is not finite, written over it.
struct NonFinite {
    const char* name;
    const char* type;
    std::vector<std::string> options; // of both runs
    std::string good;                 // the description of the first write
    std::string hostile;              // the description of the refused write
    std::string reason;               // what the refusal names
};

void PrintTo(const NonFinite& c, std::ostream* os) {
    *os << c.name;
}

const char kCurvTool[] = R"("tools":[{"name":"T6","Type":1,"Diameter":6}])";
const char kPlunHead[] =
    R"("tools":[{"name":"T10","Type":2,"Diameter":10}],"points":[{"name":"P1","at":[5,5,0]}])";
const char kFlowTail[] = R"({"name":"Link","points":[[10.4,5,0],[19.3,5,0]]}],)"
                         R"("job":{"ProfilesFlow":["Inner","Outer"],"Synclines":["Link"]}})";

const NonFinite kCases[] = {
    {"ABoundaryArcOfAHugeBulge",
     "Curv",
     {},
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Arc","points":[[0,0,0],[10,0,0]]}],"job":{"Tool":"T6","Contour":["Arc"]}})",
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Arc","points":[[0,0,0,1e160],[10,0,0]]}],"job":{"Tool":"T6","Contour":["Arc"]}})",
     "cannot write ./1.bnd: point 2 of the contour Arc is not finite: "},
    {"ABoundaryTrimmedAlongAContourTooLongToMeasure",
     "Curv",
     {},
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Far","points":[[0,0,0],[1e10,0,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Far","TrimStart":1}]}})",
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Far","points":[[0,0,0],[1e160,0,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Far","TrimStart":1}]}})",
     "cannot write ./1.bnd: point 2 of the contour Far is not finite: "},
    {"AnOffsetBoundaryOfAClosedArc",
     "Curv",
     {},
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Loop","closed":true,"points":[[0,0,0,0.5],[10,0,0],[10,10,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Loop","Offset":1}]}})",
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Loop","closed":true,"points":[[0,0,0,1e160],[10,0,0],[10,10,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Loop","Offset":1}]}})",
     "cannot write ./1.bnd: the offset 1 of the contour Loop gives no contour: its point 2 is not finite)"},
    // Corners at plus and minus 1e308: their area passes the range of a number, whichever way they run.
    {"AnOffsetOfAContourWhoseAreaPassesTheRange",
     "Curv",
     {},
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Big","closed":true,"points":[[-1,-1,0],[1,-1,0],[1,1,0],[-1,1,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Big","Offset":1}]}})",
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Big","closed":true,)"
         R"("points":[[-1e308,-1e308,0],[1e308,-1e308,0],[1e308,1e308,0],[-1e308,1e308,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Big","Offset":1}]}})",
     "cannot write ./1.bnd: the offset 1 of the contour Big cannot be computed: its area is past the range "
     "of a number)"},
    {"AnOffsetOfAClockwiseContourWhoseAreaPassesTheRange",
     "Curv",
     {},
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Big","closed":true,"points":[[-1,-1,0],[-1,1,0],[1,1,0],[1,-1,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Big","Offset":0.5}]}})",
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Big","closed":true,)"
         R"("points":[[-1e308,-1e308,0],[-1e308,1e308,0],[1e308,1e308,0],[1e308,-1e308,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Big","Offset":1}]}})",
     "cannot write ./1.bnd: the offset 1 of the contour Big cannot be computed: its area is past the range "
     "of a number)"},
    {"AnOffsetTooLargeForItsRegion",
     "Curv",
     {},
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Sq","closed":true,"points":[[0,0,0],[10,0,0],[10,10,0],[0,10,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Sq","Offset":1e3}]}})",
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Sq","closed":true,"points":[[0,0,0],[10,0,0],[10,10,0],[0,10,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Sq","Offset":1e300}]}})",
     "cannot write ./1.bnd: the offset 1e+300 of the contour Sq cannot be computed: its region cannot be "
     "grown: "},
    // An inner offset wider than the square leaves nothing of it: the square itself in its place would
    // cut where the user set the path apart.
    {"AnInnerOffsetThatLeavesNothing",
     "Curv",
     {},
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Sq","closed":true,"points":[[0,0,0],[10,0,0],[10,10,0],[0,10,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Sq","Offset":-4}]}})",
     std::string("{") + kCurvTool +
         R"(,"contours":[{"name":"Sq","closed":true,"points":[[0,0,0],[10,0,0],[10,10,0],[0,10,0]]}],)"
         R"("job":{"Tool":"T6","Contour":[{"name":"Sq","Offset":-6}]}})",
     "cannot write ./1.bnd: the offset -6 of the contour Sq gives no contour: nothing is left of the region "
     "it "
     "bounds"},
    {"APlunProfile",
     "Plun",
     {"--set", "PlunStrat=2", "--set", "*BEARBEITRICHT=3"},
     std::string("{") + kPlunHead +
         R"(,"contours":[{"name":"Path","points":[[0,0,0],[40,0,0],[40,20,0]]}],)"
         R"("job":{"Tool":"T10","Profile":["Path"],"Plungepoints":["P1"]}})",
     std::string("{") + kPlunHead +
         R"(,"contours":[{"name":"Path","points":[[0,0,0,1e160],[40,0,0],[40,20,0]]}],)"
         R"("job":{"Tool":"T10","Profile":["Path"],"Plungepoints":["P1"]}})",
     "cannot write ./1.prf: point 2 of the contour Path is not finite: "},
    {"AScalProfile",
     "Scal",
     {},
     R"({"contours":[{"name":"Lane","points":[[0,0,0,0.25],[10,0,0]]}],"job":{"Profile":["Lane"]}})",
     R"({"contours":[{"name":"Lane","points":[[0,0,0,1e160],[10,0,0]]}],"job":{"Profile":["Lane"]}})",
     "cannot write ./1.prf: point 2 of the contour Lane is not finite: "},
    // The second flow profile, restarted at the sync line before it is written.
    {"AScalFlowsSecondProfile",
     "Scal",
     {"--set", "*BEARBEITRICHT=9"},
     R"({"contours":[{"name":"Inner","closed":true,"points":[[0,0,0],[10,0,0],[10,10,0],[0,10,0]]},)"
     R"({"name":"Outer","closed":true,"points":[[20,0,0],[30,0,0],[30,10,0],[20,10,0]]},)" +
         std::string(kFlowTail),
     R"({"contours":[{"name":"Inner","closed":true,"points":[[0,0,0],[10,0,0],[10,10,0],[0,10,0]]},)"
     R"({"name":"Outer","closed":true,"points":[[20,0,0,1e160],[30,0,0],[30,10,0],[20,10,0]]},)" +
         std::string(kFlowTail),
     "cannot write ./1.pr2: point 3 of the contour Outer is not finite: "},
};

// Every file of the folder with its bytes.
std::map<std::string, std::string> folder(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : listing(dir))
        files[name] = fileText(dir + "/" + name);
    return files;
}

class ZxhostNonFinite : public testing::TestWithParam<NonFinite> {};

TEST_P(ZxhostNonFinite, IsRefusedNamedAndTheOldFilesStay) {
    const NonFinite& c = GetParam();
    const zxScratchDir dir;
    writeFile(dir.path() + "/good.json", c.good);
    writeFile(dir.path() + "/hostile.json", c.hostile);
    auto run = [&](const char* description) {
        std::vector<std::string> args = {"new", c.type, "--doc", description};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"--write", "."});
        return runHost(dir.path(), args);
    };
    const HostRun good = run("good.json");
    ASSERT_EQ(good.mnExit, 0) << good.msOut << good.msErr;
    const std::map<std::string, std::string> before = folder(dir.path());
    ASSERT_GE(before.size(), 4u) << "the parameter file and a geometry file beside the descriptions";

    const HostRun refused = run("hostile.json");
    EXPECT_EQ(refused.mnExit, 1) << refused.msOut << refused.msErr;
    const std::string cfg = std::string("./zx") + c.type + ".cfg";
    EXPECT_NE(refused.msErr.find("zxhost: the job refused to write its parameter file (" + c.reason),
              std::string::npos)
        << refused.msErr;
    EXPECT_NE(refused.msErr.find("; " + cfg + " is left as it was\n"), std::string::npos) << refused.msErr;
    EXPECT_EQ(refused.msOut.find("wrote "), std::string::npos) << refused.msOut;
    EXPECT_EQ(folder(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(GeometryFiles, ZxhostNonFinite, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NonFinite>& info) {
                             return std::string(info.param.name);
                         });

// A Curv job's 10 long line given trims, through the job's description or through a mode-5 file the
// job reads, and written after a write of the line whole.
struct Trims {
    const char* name;
    double start, end;
    std::string reason;  // of the refusal; empty when the line is written
    std::string section; // the line's section when written
};

void PrintTo(const Trims& c, std::ostream* os) {
    *os << c.name;
}

const Trims kTrims[] = {
    {"StartAndEnd", 6, 6,
     "the trims of the contour Line, TrimStart 6 and TrimEnd 6, leave nothing of its length of 10", ""},
    {"StartAlonePastTheLength", 15, 0,
     "the trim of the contour Line, TrimStart 15, leaves nothing of its length of 10", ""},
    {"ExactlyTheLength", 0, 10,
     "the trim of the contour Line, TrimEnd 10, leaves nothing of its length of 10", ""},
    {"ALittleLeft", 6, 3.5, "", "SECTION 0\nP 6 0 0\nP 6.5 0 0\nEND\n"},
};

enum class Road { eDescription, eModeFive };

const std::string kLineDoc = std::string("{") + kCurvTool +
                             R"(,"contours":[{"name":"Line","points":[[0,0,0],[10,0,0]]}],)"
                             R"("job":{"Tool":"T6","Contour":["Line"]}})";

std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

class ZxhostTrims : public testing::TestWithParam<std::tuple<Road, Trims>> {};

TEST_P(ZxhostTrims, ThatLeaveNothingRefuseTheWriteNamedAndTheOldFilesStay) {
    const auto& [road, c] = GetParam();
    const zxScratchDir dir;
    writeFile(dir.path() + "/line.json", kLineDoc);
    const HostRun whole = runHost(dir.path(), {"new", "Curv", "--doc", "line.json", "--write", "."});
    ASSERT_EQ(whole.mnExit, 0) << whole.msErr;
    const std::string cfg = fileText(dir.path() + "/zxCurv.cfg");
    const std::string bnd = fileText(dir.path() + "/1.bnd");

    HostRun trimmed;
    if (road == Road::eDescription) {
        std::string entry = R"({"name":"Line")";
        if (c.start != 0) entry += R"(,"TrimStart":)" + numberText(c.start);
        if (c.end != 0) entry += R"(,"TrimEnd":)" + numberText(c.end);
        std::string doc = kLineDoc;
        doc.replace(doc.find(R"("Line"]})"), 6, entry + "}");
        writeFile(dir.path() + "/trimmed.json", doc);
        trimmed = runHost(dir.path(), {"new", "Curv", "--doc", "trimmed.json", "--write", "."});
    } else {
        // The job's own mode-5 file, its line's entry given the trims, read back and saved; the saved job
        // writes.
        ASSERT_EQ(::mkdir((dir.path() + "/x").c_str(), 0755), 0);
        const std::vector<std::string> job = {"new", "Curv", "--doc", "line.json"};
        std::vector<std::string> args = job;
        args.insert(args.end(), {"--write", "x", "--mode", "5"});
        ASSERT_EQ(runHost(dir.path(), args).mnExit, 0);
        std::string exchange = fileText(dir.path() + "/x/zxCurv.cfg");
        std::string values;
        if (c.start != 0) values += "*VQX_VAL\tTrimStart " + numberText(c.start) + "\n";
        if (c.end != 0) values += "*VQX_VAL\tTrimEnd " + numberText(c.end) + "\n";
        const std::size_t object = exchange.find("*VQX_OBJ\tLine\n");
        ASSERT_NE(object, std::string::npos) << exchange;
        exchange.insert(object + 14, values);
        writeFile(dir.path() + "/x/zxCurv.cfg", exchange);
        args = job;
        args.insert(args.end(), {"--read", "x/zxCurv.cfg", "--mode", "5", "--save", "x/job.zxdb"});
        const HostRun read = runHost(dir.path(), args);
        ASSERT_EQ(read.mnExit, 0) << read.msOut << read.msErr;
        trimmed = runHost(dir.path(), {"load", "x/job.zxdb", "--write", "."});
    }
    if (c.reason.empty()) {
        EXPECT_EQ(trimmed.mnExit, 0) << trimmed.msErr;
        EXPECT_EQ(fileText(dir.path() + "/1.bnd"), "ZXBND 1 8\n" + c.section);
        return;
    }
    EXPECT_EQ(trimmed.mnExit, 1) << trimmed.msOut << trimmed.msErr;
    EXPECT_NE(trimmed.msErr.find(
                  "zxhost: the job refused to write its parameter file (cannot write ./1.bnd: " + c.reason +
                  "); ./zxCurv.cfg is left as it was\n"),
              std::string::npos)
        << trimmed.msErr;
    EXPECT_EQ(fileText(dir.path() + "/zxCurv.cfg"), cfg);
    EXPECT_EQ(fileText(dir.path() + "/1.bnd"), bnd) << "never the whole line of a trimmed write";
}

INSTANTIATE_TEST_SUITE_P(Curv, ZxhostTrims,
                         testing::Combine(testing::Values(Road::eDescription, Road::eModeFive),
                                          testing::ValuesIn(kTrims)),
                         [](const testing::TestParamInfo<std::tuple<Road, Trims>>& info) {
                             return std::string(std::get<0>(info.param) == Road::eDescription ? "Description_"
                                                                                              : "ModeFive_") +
                                    std::get<1>(info.param).name;
                         });

} // namespace
#endif
