// The status check sees the geometry files a calculation read: for each cycle that writes them (Curv's
// boundary file, Plun's profile and plunge-point files, Scal's profile files and its sync-line file), a
// change of the job's geometry, a file deleted or damaged after the write and a file the job no longer
// writes make the job out of date, with the key among the changed keys and a line naming the file and
// why; the check writes and removes no file.
// Linux only: the suite spawns zxhost with fork and exec, POSIX only.
#if !defined(_WIN32)
#include "zxhostRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kDoc = ZX_TEST_DATA_DIR "/doc/";

// The text with its one occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A job that writes geometry files: its type, the options that make it, and its description.
struct GeometryJob {
    const char* type;
    std::vector<std::string> options;
    std::string doc;
};

const GeometryJob kCurv = {"Curv", {}, fileText(kDoc + "curv-contours.json")};
const GeometryJob kPlun = {
    "Plun", {"--set", "PlunStrat=2", "--set", "*BEARBEITRICHT=3"}, fileText(kDoc + "plun-geometry.json")};
const GeometryJob kScalProfile = {
    "Scal",
    {},
    R"({"contours":[{"name":"Path","closed":true,"points":[[0,0,0],[40,0,0],[40,20,0],[0,20,0]]}],)"
    R"("job":{"Profile":["Path"]}})"};
const GeometryJob kScalFlow = {"Scal", {"--set", "*BEARBEITRICHT=9"}, fileText(kDoc + "scal-flow.json")};

// One byte in the middle of the file changed; the file as long as before.
void damage(const std::string& path) {
    std::string bytes = fileText(path);
    ASSERT_FALSE(bytes.empty()) << path;
    bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'X' ? 'Y' : 'X';
    writeFile(path, bytes);
}

// A job written into "c", then changed (its description, its options, or its files on disk) and
// checked against its file there: what the status line names after "(status 3)" and the lines under it.
struct Stale {
    const char* name;
    const GeometryJob* job;
    std::function<std::string(const std::string&)> doc;   // the checked job's description
    std::vector<std::string> options;                     // more options of the checked job
    std::function<void(const std::string& folder)> alter; // done to the written files
    std::string keys;                                     // ", changed: *A, *B"
    std::vector<std::string> lines;                       // under the status line
};

void PrintTo(const Stale& c, std::ostream* os) {
    *os << c.name;
}

std::string same(const std::string& doc) {
    return doc;
}

const std::string kDiffers = " differs from what the job writes now";

const Stale kStale[] = {
    // Curv: the contours of "Contour", trimmed and offset, in ".bnd".
    {"CurvMovedPoint",
     &kCurv,
     [](const std::string& d) { return replaced(d, "[40, 30, 0]", "[40, 31, 0]"); },
     {},
     nullptr,
     ", changed: *BOUNDARY",
     {"  *BOUNDARY: c/1.bnd" + kDiffers}},
    {"CurvChangedOffset",
     &kCurv,
     [](const std::string& d) {
         return replaced(d, R"(["Pocket", "Ridge"])", R"([{"name":"Pocket","Offset":2}, "Ridge"])");
     },
     {},
     nullptr,
     ", changed: *BOUNDARY",
     {"  *BOUNDARY: c/1.bnd" + kDiffers}},
    {"CurvChangedTrim",
     &kCurv,
     [](const std::string& d) {
         return replaced(d, R"(["Pocket", "Ridge"])", R"(["Pocket", {"name":"Ridge","TrimStart":1}])");
     },
     {},
     nullptr,
     ", changed: *BOUNDARY",
     {"  *BOUNDARY: c/1.bnd" + kDiffers}},
    {"CurvReorderedSet",
     &kCurv,
     [](const std::string& d) { return replaced(d, R"(["Pocket", "Ridge"])", R"(["Ridge", "Pocket"])"); },
     {},
     nullptr,
     ", changed: *BOUNDARY",
     {"  *BOUNDARY: c/1.bnd" + kDiffers}},
    {"CurvDeletedFile",
     &kCurv,
     same,
     {},
     [](const std::string& c) { std::remove((c + "/1.bnd").c_str()); },
     ", changed: *BOUNDARY",
     {"  *BOUNDARY: c/1.bnd is missing"}},
    {"CurvDamagedFile",
     &kCurv,
     same,
     {},
     [](const std::string& c) { damage(c + "/1.bnd"); },
     ", changed: *BOUNDARY",
     {"  *BOUNDARY: c/1.bnd" + kDiffers}},
    // A file that goes on past the bytes the job writes differs, however it begins.
    {"CurvFileGrown",
     &kCurv,
     same,
     {},
     [](const std::string& c) { writeFile(c + "/1.bnd", fileText(c + "/1.bnd") + "SECTION 0\n"); },
     ", changed: *BOUNDARY",
     {"  *BOUNDARY: c/1.bnd" + kDiffers}},
    // An offset that leaves nothing of its region: the job cannot write its boundary file now.
    {"CurvCannotWriteNow",
     &kCurv,
     [](const std::string& d) {
         return replaced(d, R"(["Pocket", "Ridge"])", R"([{"name":"Pocket","Offset":-25}, "Ridge"])");
     },
     {},
     nullptr,
     ", changed: *BOUNDARY",
     {"  *BOUNDARY: the job cannot write c/1.bnd now (the offset -25 of the contour Pocket gives no contour: "
      "nothing is left of the region it bounds)"}},

    // Plun along its profile: the profile in ".prf", the plunge points in ".pnt".
    {"PlunMovedProfilePoint",
     &kPlun,
     [](const std::string& d) { return replaced(d, "[40, 20, 0]", "[40, 21, 0]"); },
     {},
     nullptr,
     ", changed: *PROFIL",
     {"  *PROFIL: c/1.prf" + kDiffers}},
    {"PlunMovedPlungePoint",
     &kPlun,
     [](const std::string& d) { return replaced(d, R"("at": [5, 5, 0])", R"("at": [6, 5, 0])"); },
     {},
     nullptr,
     ", changed: *DRILL_CHK, *DRILL_POINTS",
     {"  *DRILL_POINTS: c/1.pnt" + kDiffers}},
    {"PlunReorderedPlungePoints",
     &kPlun,
     [](const std::string& d) {
         return replaced(d, R"(["P1", "Hidden", "Bore"])", R"(["Bore", "Hidden", "P1"])");
     },
     {},
     nullptr,
     ", changed: *DRILL_CHK, *DRILL_POINTS",
     {"  *DRILL_POINTS: c/1.pnt" + kDiffers}},
    {"PlunDeletedProfileFile",
     &kPlun,
     same,
     {},
     [](const std::string& c) { std::remove((c + "/1.prf").c_str()); },
     ", changed: *PROFIL",
     {"  *PROFIL: c/1.prf is missing"}},
    {"PlunDeletedPointFile",
     &kPlun,
     same,
     {},
     [](const std::string& c) { std::remove((c + "/1.pnt").c_str()); },
     ", changed: *DRILL_POINTS",
     {"  *DRILL_POINTS: c/1.pnt is missing"}},
    {"PlunDamagedPointFile",
     &kPlun,
     same,
     {},
     [](const std::string& c) { damage(c + "/1.pnt"); },
     ", changed: *DRILL_POINTS",
     {"  *DRILL_POINTS: c/1.pnt" + kDiffers}},

    // Scal along one profile, or its offset contour, in ".prf".
    {"ScalProfileMovedPoint",
     &kScalProfile,
     [](const std::string& d) { return replaced(d, "[40,20,0]", "[41,20,0]"); },
     {},
     nullptr,
     ", changed: *PROFIL",
     {"  *PROFIL: c/1.prf" + kDiffers}},
    {"ScalProfileChangedOffset",
     &kScalProfile,
     same,
     {"--set", "Offset=2"},
     nullptr,
     ", changed: *PRFOFFSET, *PROFIL",
     {"  *PROFIL: c/1.prf" + kDiffers}},
    {"ScalProfileDeletedFile",
     &kScalProfile,
     same,
     {},
     [](const std::string& c) { std::remove((c + "/1.prf").c_str()); },
     ", changed: *PROFIL",
     {"  *PROFIL: c/1.prf is missing"}},
    {"ScalProfileDamagedFile",
     &kScalProfile,
     same,
     {},
     [](const std::string& c) { damage(c + "/1.prf"); },
     ", changed: *PROFIL",
     {"  *PROFIL: c/1.prf" + kDiffers}},

    // Scal's flow: its two profiles in ".prf" and ".pr2", turned by the first sync line where it links
    // them, the other sync lines in ".snc".
    {"ScalFlowMovedPoint",
     &kScalFlow,
     [](const std::string& d) { return replaced(d, "[20,0,0],[30,0,0]", "[21,0,0],[30,0,0]"); },
     {},
     nullptr,
     ", changed: *PROFIL, *PROFIL2, *NAME_SYNC",
     {"  *PROFIL: c/1.prf" + kDiffers, "  *PROFIL2: c/1.pr2" + kDiffers, "  *NAME_SYNC: c/1.snc" + kDiffers}},
    {"ScalFlowMovedSyncLine",
     &kScalFlow,
     [](const std::string& d) { return replaced(d, "[10,8,0],[20,9,0]", "[10,8,0],[20,8,0]"); },
     {},
     nullptr,
     ", changed: *NAME_SYNC",
     {"  *NAME_SYNC: c/1.snc" + kDiffers}},
    {"ScalFlowReorderedProfiles",
     &kScalFlow,
     [](const std::string& d) {
         return replaced(d, R"("ProfilesFlow": ["Inner", "Outer"])", R"("ProfilesFlow": ["Outer", "Inner"])");
     },
     {},
     nullptr,
     ", changed: *PROFIL, *PROFIL2",
     {"  *PROFIL: c/1.prf" + kDiffers, "  *PROFIL2: c/1.pr2" + kDiffers}},
    // Without sync lines the flow writes no sync-line file and removes the old one.
    {"ScalFlowLostItsSyncLines",
     &kScalFlow,
     [](const std::string& d) {
         return replaced(d, R"("Synclines": ["Link", "Guide"])", R"("Synclines": [])");
     },
     {},
     nullptr,
     ", changed: *SYNC_COUNT, *PROFIL, *PROFIL2, *NAME_SYNC",
     {"  *PROFIL: c/1.prf" + kDiffers, "  *PROFIL2: c/1.pr2" + kDiffers,
      "  *NAME_SYNC: c/1.snc is one the job no longer writes: it removes it now"}},
    {"ScalFlowDeletedSecondProfileFile",
     &kScalFlow,
     same,
     {},
     [](const std::string& c) { std::remove((c + "/1.pr2").c_str()); },
     ", changed: *PROFIL2",
     {"  *PROFIL2: c/1.pr2 is missing"}},
    {"ScalFlowDamagedSyncFile",
     &kScalFlow,
     same,
     {},
     [](const std::string& c) { damage(c + "/1.snc"); },
     ", changed: *NAME_SYNC",
     {"  *NAME_SYNC: c/1.snc" + kDiffers}},
};

// The status line and the lines under it that name files ("  KEY: ..."), each with its line end.
std::string statusBlock(const std::string& out) {
    const std::size_t at = out.find("status against ");
    if (at == std::string::npos) return std::string();
    std::string block = out.substr(at, out.find('\n', at) - at + 1);
    for (std::size_t line = at + block.size(); out.compare(line, 3, "  *") == 0;) {
        const std::size_t end = out.find('\n', line);
        block += out.substr(line, end - line + 1);
        line = end + 1;
    }
    return block;
}

// Every file under the folder with its bytes.
std::vector<std::pair<std::string, std::string>> contents(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : listing(folder))
        files.emplace_back(name, fileText(folder + "/" + name));
    return files;
}

std::vector<std::string> made(const GeometryJob& job, const std::string& doc, std::vector<std::string> more) {
    std::vector<std::string> args = {"new", job.type, "--doc", doc};
    args.insert(args.end(), job.options.begin(), job.options.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class ZxhostStatusFiles : public testing::TestWithParam<Stale> {};

TEST_P(ZxhostStatusFiles, NamesTheGeometryFileThatNoLongerFitsTheJob) {
    const Stale& c = GetParam();
    const zxScratchDir dir;
    writeFile(dir.path() + "/job.json", c.job->doc);
    writeFile(dir.path() + "/now.json", c.doc(c.job->doc));
    ::mkdir((dir.path() + "/c").c_str(), 0755);
    const HostRun written = runHost(dir.path(), made(*c.job, "job.json", {"--write", "c"}));
    ASSERT_EQ(written.mnExit, 0) << written.msErr;
    if (c.alter) c.alter(dir.path() + "/c");
    const auto before = contents(dir.path() + "/c");

    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--status", std::string("c/zx") + c.job->type + ".cfg"});
    const HostRun checked = runHost(dir.path(), made(*c.job, "now.json", options));
    EXPECT_EQ(checked.mnExit, 1) << checked.msErr;
    std::string expected =
        std::string("status against c/zx") + c.job->type + ".cfg: not up to date (status 3)" + c.keys + "\n";
    for (const std::string& line : c.lines)
        expected += line + "\n";
    EXPECT_EQ(statusBlock(checked.msOut), expected) << checked.msOut;
    EXPECT_EQ(contents(dir.path() + "/c"), before) << "the check writes and removes no file";
}

INSTANTIATE_TEST_SUITE_P(Cycles, ZxhostStatusFiles, testing::ValuesIn(kStale),
                         [](const testing::TestParamInfo<Stale>& info) { return info.param.name; });

// Right after its write the job is up to date, its geometry files read and matched as they stand, and the
// check leaves them as they were; also in mode 4, whose keys are tagged, and when the write named the
// folder another way ("./c") than the check's file does ("c/zxCurv.cfg").
TEST(ZxhostStatusFiles, AJobRightAfterItsWriteIsUpToDateWithEveryGeometryFile) {
    for (const GeometryJob* job : {&kCurv, &kPlun, &kScalProfile, &kScalFlow}) {
        for (const std::string mode : {"3", "4"}) {
            SCOPED_TRACE(std::string(job->type) + (job->options.empty() ? "" : " " + job->options.back()) +
                         " in mode " + mode);
            const zxScratchDir dir;
            writeFile(dir.path() + "/job.json", job->doc);
            ::mkdir((dir.path() + "/c").c_str(), 0755);
            const std::string own = std::string("c/zx") + job->type + ".cfg";
            const HostRun written =
                runHost(dir.path(), made(*job, "job.json", {"--write", "./c", "--mode", mode}));
            ASSERT_EQ(written.mnExit, 0) << written.msErr;
            const auto before = contents(dir.path() + "/c");
            EXPECT_GE(before.size(), 2u);
            const HostRun checked =
                runHost(dir.path(), made(*job, "job.json", {"--mode", mode, "--status", own}));
            EXPECT_EQ(checked.mnExit, 0) << checked.msOut << checked.msErr;
            EXPECT_EQ(statusBlock(checked.msOut),
                      "status against " + own + (mode == "3" ? "" : " in mode " + mode) + ": up to date\n");
            EXPECT_EQ(contents(dir.path() + "/c"), before);
        }
    }
}

// The file the calculation's entry names is the one read, wherever it is: one of the same bytes under
// another name is up to date, a pipe is refused unread (a read would wait for a writer at its other
// end), and a file the job removes now is found by any path to it.
TEST(ZxhostStatusFiles, ReadsTheFileTheCalculationNamesAndNoOtherWay) {
    const zxScratchDir dir;
    writeFile(dir.path() + "/job.json", kCurv.doc);
    ::mkdir((dir.path() + "/c").c_str(), 0755);
    ASSERT_EQ(runHost(dir.path(), made(kCurv, "job.json", {"--write", "c"})).mnExit, 0);
    const std::string cfg = dir.path() + "/c/zxCurv.cfg";
    const std::string text = fileText(cfg);
    writeFile(dir.path() + "/c/copy.bnd", fileText(dir.path() + "/c/1.bnd"));
    std::remove((dir.path() + "/c/1.bnd").c_str());
    writeFile(cfg, replaced(text, "*BOUNDARY\tc/1.bnd\n", "*BOUNDARY\tc/copy.bnd\n"));
    const std::vector<std::string> check = made(kCurv, "job.json", {"--status", "c/zxCurv.cfg"});
    HostRun checked = runHost(dir.path(), check);
    EXPECT_EQ(checked.mnExit, 0) << checked.msOut;
    EXPECT_EQ(statusBlock(checked.msOut), "status against c/zxCurv.cfg: up to date\n");

    ASSERT_EQ(::mkfifo((dir.path() + "/c/pipe").c_str(), 0644), 0);
    writeFile(cfg, replaced(text, "*BOUNDARY\tc/1.bnd\n", "*BOUNDARY\tc/pipe\n"));
    checked = runHost(dir.path(), check);
    EXPECT_EQ(checked.mnExit, 1);
    EXPECT_EQ(statusBlock(checked.msOut),
              "status against c/zxCurv.cfg: not up to date (status 3), changed: "
              "*BOUNDARY\n  *BOUNDARY: c/pipe cannot be read (not a regular file)\n");

    // Without an entry of the key, the calculation never read the file.
    writeFile(cfg, replaced(text, "*BOUNDARY\tc/1.bnd\n", ""));
    checked = runHost(dir.path(), check);
    EXPECT_EQ(checked.mnExit, 1);
    EXPECT_EQ(statusBlock(checked.msOut),
              "status against c/zxCurv.cfg: not up to date (status 3), not in the file: *BOUNDARY\n"
              "  *BOUNDARY: not in the file, and the job writes c/1.bnd now\n");

    writeFile(dir.path() + "/flow.json", kScalFlow.doc);
    writeFile(dir.path() + "/lost.json",
              replaced(kScalFlow.doc, R"("Synclines": ["Link", "Guide"])", R"("Synclines": [])"));
    ::mkdir((dir.path() + "/s").c_str(), 0755);
    ASSERT_EQ(runHost(dir.path(), made(kScalFlow, "flow.json", {"--write", "./s"})).mnExit, 0);
    checked = runHost(dir.path(), made(kScalFlow, "lost.json", {"--status", "s/zxScal.cfg"}));
    EXPECT_NE(
        checked.msOut.find("  *NAME_SYNC: ./s/1.snc is one the job no longer writes: it removes it now\n"),
        std::string::npos)
        << checked.msOut;
    EXPECT_TRUE(fileText(dir.path() + "/s/1.snc").size() > 0) << "the check removes nothing";
}

} // namespace
#endif
