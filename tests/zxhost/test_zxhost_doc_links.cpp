// The command-line host refuses a document description whose job links something the new job cannot
// hold, before it makes any job: the link named by its JSON pointer, exit 1, and nothing written.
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

TEST_P(ZxhostDocLinks, AreRefusedBeforeAnyJobIsMadeAndNothingIsWritten) {
    const LinkCase& c = GetParam();
    const zxScratchDir dir;
    writeFile(dir.path() + "/d.json", c.description);
    std::vector<std::string> args = c.make;
    for (const char* arg : {"--doc", "d.json", "--write", ".", "--save", "job.zxdb"})
        args.push_back(arg);
    const HostRun run = runHost(dir.path(), args);
    EXPECT_EQ(run.mnExit, 1) << run.msOut << run.msErr;
    EXPECT_EQ(run.msErr, c.error);
    EXPECT_EQ(run.msOut, "") << "no job is made";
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
};

INSTANTIATE_TEST_SUITE_P(Links, ZxhostDocLinks, testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
#endif
