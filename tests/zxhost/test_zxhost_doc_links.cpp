// The command-line host refuses a document description whose job links something the new job cannot
// hold, or that holds what a document file cannot keep, before it prints or saves any job: the field
// named by its JSON pointer, outside input in the message escaped, exit 1, and nothing written. A
// description it takes saves a file that loads again.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinkCase {
    const char* name;
    std::vector<std::string> make; // "new", the type and what comes before --doc
    const char* description;
    const char* error; // the whole of standard error
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class ZxhostDocLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(ZxhostDocLinks, AreRefusedBeforeAnyJobIsPrintedAndNothingIsWritten) {
    const LinkCase& c = GetParam();
    const zxScratchDir dir;
    writeFile(dir.path() + "/d.json", c.description);
    std::vector<std::string> args = c.make;
    for (const char* arg : {"--doc", "d.json", "--write", ".", "--save", "job.zxdb"})
        args.push_back(arg);
    const HostRun run = runHost(dir.path(), args);
    EXPECT_EQ(run.mnExit, 1) << run.msOut << run.msErr;
    EXPECT_EQ(run.msErr, c.error);
    EXPECT_EQ(run.msOut, "") << "no job is printed";
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"d.json"});
}

const LinkCase kLinks[] = {
    {"AZresReferenceJobThatIsATool",
     {"new", "Zres"},
     R"({"tools":[{"name":"T10"}],"job":{"Refjob":"T10"}})",
     "zxhost: d.json: /job/Refjob: T10 is a tool, not a job; a description holds no jobs: the reference job "
     "is "
     "given with --refjob\n"},
    // Also beside a reference job of the command line, which is not made either.
    {"AnRwrkReferenceJobThatIsAFrame",
     {"new", "Rwrk", "--refjob", "Rupp", "--answer", "yes"},
     R"({"frames":[{"name":"Top"}],"job":{"Refjob":"Top"}})",
     "zxhost: d.json: /job/Refjob: Top is a frame, not a job; a description holds no jobs: the reference job "
     "is given with --refjob\n"},
    {"AnRwrkReferenceJobThatIsAMillingArea",
     {"new", "Rwrk"},
     R"({"millingAreas":[{"name":"Pocket"}],"job":{"Refjob":"Pocket"}})",
     "zxhost: d.json: /job/Refjob: Pocket is a milling area, not a job; a description holds no jobs: the "
     "reference job is given with --refjob\n"},
    {"AParameterTheCastJobDoesNotHave",
     {"new", "Cast"},
     R"({"job":{"NoSuchParam":"T"}})",
     "zxhost: d.json: /job/NoSuchParam: the Cast job has no such link (its links: Tool, FrameRef, "
     "MillAreaRef)\n"},
    {"AStockMillingAreaOfAJobWithoutOne",
     {"new", "Zres"},
     R"({"millingAreas":[{"name":"Stock"}],"job":{"MillAreaRefStock":"Stock"}})",
     "zxhost: d.json: /job/MillAreaRefStock: the Zres job has no such link (its links: Tool, FrameRef, "
     "MillAreaRef, Refjob)\n"},
    {"AStocStockMillingAreaThatIsATool",
     {"new", "Stoc"},
     R"({"tools":[{"name":"T10"}],"job":{"MillAreaRefStock":"T10"}})",
     "zxhost: d.json: /job/MillAreaRefStock: T10 is a tool, not a milling area\n"},
    // A single name where the job holds a set, which takes a list; once the job is made, since only the
    // job knows what it holds under the name.
    {"OneContourForTheBoundarySet",
     {"new", "Cast"},
     R"({"contours":[{"name":"C","points":[[0,0,0],[1,0,0]]}],"job":{"Boundary":"C"}})",
     "zxhost: d.json: /job/Boundary: the Cast job's Boundary is a set of contours, points and circles: a "
     "list of names is needed\n"},
    {"OneSurfaceForASurfaceSetBesideAReferenceJob",
     {"new", "Zres", "--refjob", "Rupp", "--answer", "yes"},
     R"({"surfaces":[{"name":"S","loopPoint":[0,0,0]}],"job":{"AddSurfs":"S"}})",
     "zxhost: d.json: /job/AddSurfs: the Zres job's AddSurfs is a set of surfaces: a list of names is "
     "needed\n"},
    // Names a document file cannot keep: a stored text ends at its first NUL, so these two tools would
    // load as two named "T", and a tool named "\u0000" as one without a name.
    {"NamesThatHoldANul",
     {"new", "Cast"},
     R"({"tools":[{"name":"T\u0000A","Diameter":8},{"name":"T\u0000B","Diameter":6}],"job":{"Tool":"T\u0000B"}})",
     "zxhost: d.json: /tools/0/name: a text may not hold a NUL character (\\u0000)\n"},
    {"ANameThatIsANul",
     {"new", "Cast"},
     R"({"contours":[{"name":"C","points":[[0,0,0]]}],"job":{"Boundary":["C","\u0000"]}})",
     "zxhost: d.json: /job/Boundary/1: a text may not hold a NUL character (\\u0000)\n"},
    {"AKeyThatHoldsANul",
     {"new", "Cast"},
     R"({"tools":[{"name":"T","Diameter\u0000x":8}]})",
     "zxhost: d.json: /tools/0/Diameter\\x00x: a key may not hold a NUL character (\\u0000)\n"},
    // What the message quotes of the input is escaped: a control character, and a byte that is no UTF-8.
    {"ANameGivenTwiceThatHoldsControlCharacters",
     {"new", "Cast"},
     R"({"tools":[{"name":"T\n\u0001"}],"frames":[{"name":"T\n\u0001"}]})",
     "zxhost: d.json: /frames/0/name: \"T\\n\\x01\" names two objects\n"},
    {"ANameThatIsNoUtf8",
     {"new", "Cast"},
     "{\"tools\":[{\"name\":\"T\xFF\"}]}",
     "zxhost: d.json: line 1: malformed JSON: syntax error while parsing value - invalid string: ill-formed "
     "UTF-8 byte; last read: '\\\"T\\xFF'\n"},
};

INSTANTIATE_TEST_SUITE_P(Links, ZxhostDocLinks, testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return std::string(info.param.name);
                         });

// Names and numbers at the edge of what a description takes are kept whole by the document file:
// the file a new job saves loads again, and saved once more it is the same file.
TEST(ZxhostDocSave, ADescriptionTakenSavesAFileThatLoadsAgainAsItWas) {
    struct Case {
        std::vector<std::string> make;
        const char* description;
    };
    const Case cases[] = {
        {{"new", "Cast"},
         R"({"tools":[{"name":"T\n\t\u0001\"~/","Diameter":5e-324,"Length":1.7976931348623157e308}],
             "frames":[{"name":"\u65e5\u672c","Matrix":[1,0,0,-1e308,0,1,0,0,0,0,1,-0.0,0,0,0,1]}],
             "surfaces":[{"name":"S","loopPoint":[0,0,0],"accessible":false}],
             "millingAreas":[{"name":"\ud83d\ude00","GroupSurfs0":["S","S"]}],
             "contours":[{"name":"C","points":[[0,0,0,1e300],[1,0,0]],"accessible":false}],
             "job":{"Tool":"T\n\t\u0001\"~/","FrameRef":"\u65e5\u672c","MillAreaRef":"\ud83d\ude00",
                    "Boundary":["C",{"name":"C","Offset":-1e-300,"TrimStart":2.5}],"AddSurfs":["S"]}})"},
        {{"new", "Zfin"},
         R"({"units":"inch","resolutions":{"contour":5e-324,"boundary":1e308},
             "directions":[{"name":" ","vector":[0,0,-1],"accessible":false}],"job":{"BoundProjection":" "}})"},
        {{"new", "Zres", "--refjob", "Rupp", "--refjob", "Zres", "--answer", "yes"},
         R"({"tools":[{"name":"T"}],"circles":[{"name":"H","center":[0,0,0],"radius":1e-300}],
             "job":{"Tool":"T","Boundary":["H"]}})"},
    };
    for (const Case& c : cases) {
        const zxScratchDir dir;
        writeFile(dir.path() + "/d.json", c.description);
        std::vector<std::string> make = c.make;
        for (const char* arg : {"--doc", "d.json", "--save", "a.zxdb"})
            make.push_back(arg);
        const HostRun saved = runHost(dir.path(), make);
        ASSERT_EQ(saved.mnExit, 0) << c.description << "\n" << saved.msErr;
        const HostRun loaded = runHost(dir.path(), {"load", "a.zxdb", "--save", "b.zxdb"});
        EXPECT_EQ(loaded.mnExit, 0) << c.description << "\n" << loaded.msErr;
        EXPECT_EQ(fileText(dir.path() + "/b.zxdb"), fileText(dir.path() + "/a.zxdb")) << c.description;
    }
}

} // namespace
#endif
