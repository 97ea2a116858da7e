// No geometry file holds a number that is not finite. Where a job's geometry gives one from finite
// input (the chords of an arc whose bulge is too large to square, a trim along a contour too long to
// measure), the host's writer refuses the point: the write fails, names the file, the point and the
// contour it came from, and the job's files from the write before stay byte for byte.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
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
     "cannot write ./1.bnd: point 2 of the contour Loop is not finite: "},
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

} // namespace
#endif
