// Scal's parameter file and status check: the map per mode, the write order and the calculation's
// closing keys, the inversion and infeed-mode keys both ways, the single profile's file with or
// without its offset, the flow's files with the sync-line test, export and import by name, what the
// reader consumes, failing streams and the status helper's calls.
#include "scalJob.h"
#include "scalMapExpected.h"

#include "vqAssert.h"
#include "vqCJobMessageList.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropValueAs.h"
#include "vqCSyncFileWrite.h"
#include "vqCfgBlockProbe.h"
#include "vqFileWriteProbe.h"
#include "zxCfgFileKit.h"
#include "zxCfgMapExpect.h"
#include "zxCfgStreams.h"
#include "zxGeometryCfgFixture.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the file in binary, so a carriage return at a line's end stays in the string and would
// show up in a comparison. A file that is not there gives an empty list, since the first getline
// fails.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The first point of a profile file, as its "P" line gives it.
std::string firstPointOf(const fs::path& file) {
    // rfind with position 0 can match at the start of the line alone, so it serves as a prefix
    // test. The coordinates stay text, so "10 5 0" is compared exactly as the writer formatted it.
    for (const std::string& line : linesOf(file))
        if (line.rfind("P ", 0) == 0) return line.substr(2);
    // A missing file and a file without a "P" line both end here. The empty text equals none of
    // the points the tests expect, so they fail instead of passing by chance.
    return "";
}

// Fixture for the parameter file tests. Its two squares have an edge of 10 and lie side by side,
// from x 0 to 10 and from x 20 to 30, both starting at their lower left corner. The gap of 10
// between them is what the sync lines of the tests bridge, for example from x = 10.4 to x = 19.3.
class ScalCfg : public zxGeometryCfgFixture<ScalJob> {
protected:
    // Switches the job to the flow between two profiles, direction 9, and fills the contour sets
    // the flow reads. It leaves "Profile" and "SyncStrategy" as they are, so a test sets those
    // itself.
    void flow(const vqCContourSet& profiles, const vqCContourSet& lines) {
        set("*BEARBEITRICHT", 9);
        setContours("ProfilesFlow", profiles);
        setContours("Synclines", lines);
    }

    zxRef<zxCurveObject> mSquare = zxScalSquare(0, 0, 10);
    zxRef<zxCurveObject> mSquare2 = zxScalSquare(20, 0, 10);
};

TEST_F(ScalCfg, TheMapIsTheDocumentedOneAndEachModeWritesItsRows) {
    // The map is compared with a table kept apart from it, so a row changed in the map alone fails
    // here. The loop below then checks against the same table which rows a mode writes.
    zxExpectMapRows(vqCScalDefImp::kCfgMap, kScalExpectedMap);
    setContours("Profile", zxScalSet({mSquare.get()}));
    for (int mode = 0; mode <= 5; ++mode) {
        zxExpectRowsOfMode(write(mode), kScalExpectedMap, mode);
    }
}

// The full file has no boundary; it ends with the calculation's fixed keys, the others with the
// pass-through parameters.
TEST_F(ScalCfg, EachModeWritesItsBlocksInOrderAndEndsAsTheCalculationExpects) {
    setContours("Profile", zxScalSet({mSquare.get()}));
    // A pass-through parameter is planted to show where its block stands and that it reaches the
    // file exactly once in both directions and all six modes.
    mJob->setUnknownParams({{"*KEPT", "1"}});
    for (short direction : {3, 9}) {
        set("*BEARBEITRICHT", direction);
        if (direction == 9) setContours("ProfilesFlow", zxScalSet({mSquare.get(), mSquare2.get()}));
        for (int mode = 0; mode <= 5; ++mode) {
            // A new recording for each write, made before it, so that the list of block calls
            // below holds this write alone.
            zxCfgBlockRecording recording;
            const std::vector<zxCfgRecord> file = write(mode);
            // These five blocks are common to all modes and keep this order. The full modes put a
            // head in front of them; the other modes append the pass-through parameters.
            std::vector<std::string> expected = {"cfgWriteMappedParams", "cfgWriteToolSysParams",
                                                 "cfgWriteApprox", "cfgWriteSafeSrfs",
                                                 "cfgWriteExtensionParams"};
            // Modes 3, 4 and 5 write the full file, modes 0 to 2 the short one.
            const bool full = mode >= 3 && mode <= 5;
            if (full) {
                // In mode 3 with direction 9 the head grows to seven calls: three parameter
                // blocks, the contours' information, the sync points' information and two
                // approximations. With the five common blocks that makes twelve. Mode 5 leaves out
                // both information blocks and comes to ten.
                std::vector<std::string> head = {"cfgWriteUnknownParams", "cfgWriteToolParams",
                                                 "cfgWriteFrameParams"};
                // The profiles' information, and in the flow the sync lines', after the files.
                if (mode != 5) head.push_back("writeContoursInfo");
                // Along one profile there are no sync lines to describe, so this call is expected
                // in direction 9 alone.
                if (mode != 5 && direction == 9) head.push_back("writeSyncPointsInfo");
                head.insert(head.end(), {"cfgWriteApprox/1", "cfgWriteApprox/2"});
                expected.insert(expected.begin(), head.begin(), head.end());
            } else
                expected.push_back("cfgWriteUnknownParams");
            EXPECT_EQ(vqCfgBlockCalls(), expected) << mode;
            EXPECT_EQ(zxCountOf(file, "*KEPT"), 1) << mode;
            const std::vector<std::string> keys = zxKeysOf(file);
            const auto inv = std::find(keys.begin(), keys.end(), "*INV_RICHT");
            // The check must stop the test when the key is missing, because the next line steps
            // back from the iterator and dereferences it.
            ASSERT_NE(inv, keys.end()) << mode;
            EXPECT_EQ(*(inv - 1), "*CHECK_PLANE") << "right after the mapped rows";
            if (full) {
                const std::vector<std::string> tail = {"*ZUSTELL_ART", "*EKSELMODE"};
                EXPECT_EQ(*zxValueOf(file, "*ZUSTELL_ART"), "4");
                // Along one profile "*EKSELMODE" follows "*ZUSTELL_ART" and closes the file. In
                // the flow it is not written, which leaves "*ZUSTELL_ART" as the last key.
                EXPECT_EQ(keys.back(), direction == 3 ? "*EKSELMODE" : "*ZUSTELL_ART") << mode;
                EXPECT_EQ(zxCountOf(file, "*EKSELMODE"), direction == 3 ? 1 : 0);
            } else {
                // In the short modes the pass-through block comes last, so the planted key has to
                // be the final one.
                EXPECT_EQ(keys.back(), "*KEPT") << mode;
                EXPECT_EQ(zxCountOf(file, "*ZUSTELL_ART"), 0);
            }
        }
    }
}

// One row of the inversion table: the direction, the two switches as the job holds them, and the
// texts expected in the file. In direction 9 the values change places: with R = 1 and Z = 0 the
// file holds "0" under "*INV_RICHT" and "1" under "*INV_ZUST".
struct InversionCase {
    short nDirection, R, Z;
    const char* pszRicht;
    const char* pszZust;
};

class ScalInversion : public ScalCfg, public testing::WithParamInterface<InversionCase> {};

// Writes the switches, compares the raw texts, then reads the same records into a second job. The
// texts alone would not show whether the reader undoes the swap, and reading alone would not show
// that the writer made one.
TEST_P(ScalInversion, KeysSwapInTheFlowAndReadBackToTheSameSwitches) {
    const InversionCase& c = GetParam();
    set("*BEARBEITRICHT", c.nDirection);
    set("*INV_RICHT", c.R);
    set("*INV_ZUST", c.Z);
    const std::vector<zxCfgRecord> file = write(1);
    EXPECT_EQ(*zxValueOf(file, "*INV_RICHT"), c.pszRicht);
    EXPECT_EQ(*zxValueOf(file, "*INV_ZUST"), c.pszZust);
    // A separate job on the same model does the reading, so the switches it ends with cannot be
    // left over from the job that wrote the file.
    ScalJob other(mDocument->model());
    ASSERT_EQ(read(file, 1, &other), 0);
    EXPECT_EQ(value<short>("*INV_RICHT", &other), c.R);
    EXPECT_EQ(value<short>("*INV_ZUST", &other), c.Z);
}

// The first and the last row put the same texts "0" and "1" into the file, yet they must read back
// as opposite switches. The direction is what tells them apart, so the reader has to take it into
// account before it assigns the two values.
INSTANTIATE_TEST_SUITE_P(Table, ScalInversion,
                         testing::Values(InversionCase{9, 1, 0, "0", "1"}, InversionCase{3, 1, 0, "1", "0"},
                                         InversionCase{9, 0, 1, "1", "0"}, InversionCase{9, 1, 1, "1", "1"},
                                         InversionCase{3, 0, 1, "0", "1"}));

TEST_F(ScalCfg, AFileMissingAnInversionKeyLeavesBothSwitchesButConsumesTheOther) {
    set("*INV_RICHT", 0);
    set("*INV_ZUST", 1);
    // The file offers "1" while the job holds 0, so a reader that took the single key would be
    // noticed. The two keys count as a pair, because in the flow the value of one switch stands
    // under the other's key.
    ASSERT_EQ(read({{"*INV_RICHT", "1", ""}}, 1), 0);
    EXPECT_EQ(value<short>("*INV_RICHT"), 0);
    EXPECT_EQ(value<short>("*INV_ZUST"), 1);
    // Although its value is not used, the key counts as read. Otherwise it would be kept as a
    // pass-through parameter and written again beside the job's own "*INV_RICHT".
    EXPECT_TRUE(mJob->unknownParams().empty());
}

// The infeed keys in the order of the mode, written also while "InfeedMode" is disabled (direction 3).
TEST_F(ScalCfg, EachInfeedModeWritesItsFourKeysInItsOrder) {
    // Row mode - 1 belongs to a mode. Modes 1 and 2 write "*CONNECT_SMOOTH" as the second key,
    // modes 3 to 5 "*ZUST_BAHN", so the order is part of the expectation and not just the values.
    const std::vector<std::vector<std::string>> expected = {
        {"*LAUF=2", "*CONNECT_SMOOTH=0", "*ZUST_BAHN=0", "*SPIRAL=0"},
        {"*LAUF=2", "*CONNECT_SMOOTH=1", "*ZUST_BAHN=0", "*SPIRAL=0"},
        {"*LAUF=1", "*ZUST_BAHN=0", "*CONNECT_SMOOTH=0", "*SPIRAL=0"},
        {"*LAUF=1", "*ZUST_BAHN=1", "*CONNECT_SMOOTH=0", "*SPIRAL=0"},
        {"*LAUF=1", "*ZUST_BAHN=0", "*CONNECT_SMOOTH=0", "*SPIRAL=1"},
    };
    setContours("Profile", zxScalSet({mSquare.get()}));
    for (short mode = 1; mode <= 5; ++mode) {
        set("InfeedMode", mode);
        // The four keys are collected in the order they stand in the file, each joined with its
        // value. One comparison of the lists therefore covers values, order and duplicates.
        std::vector<std::string> written;
        for (const zxCfgRecord& r : write(1))
            if (r.msKey == "*LAUF" || r.msKey == "*CONNECT_SMOOTH" || r.msKey == "*ZUST_BAHN" ||
                r.msKey == "*SPIRAL")
                written.push_back(r.msKey + "=" + r.msValue);
        EXPECT_EQ(written, expected[mode - 1]) << "InfeedMode " << mode;
    }
}

// A set of infeed keys as a file may hold them, with the mode they stand for. The sets are partly
// incomplete or contradictory on purpose.
struct InfeedReadCase {
    std::vector<zxCfgRecord> keys;
    short nMode; // 0: no "InfeedMode" read (the job's 2 stays)
};

TEST_F(ScalCfg, TheInfeedKeysReadBackToTheirModeAndOtherwiseToNone) {
    // "*SPIRAL" = 1 decides alone: the first case gives mode 5 although "*LAUF" is 2 and
    // "*ZUST_BAHN" is 1. Without it "*LAUF" = 2 needs "*CONNECT_SMOOTH" and "*LAUF" = 1 needs
    // "*ZUST_BAHN" to pick a mode. A lone "*LAUF", or the value 3, names no mode.
    const InfeedReadCase cases[] = {
        {{{"*SPIRAL", "1", ""}, {"*LAUF", "2", ""}, {"*ZUST_BAHN", "1", ""}}, 5},
        {{{"*LAUF", "2", ""}, {"*CONNECT_SMOOTH", "0", ""}}, 1},
        {{{"*LAUF", "2", ""}, {"*CONNECT_SMOOTH", "1", ""}}, 2},
        {{{"*LAUF", "1", ""}, {"*ZUST_BAHN", "0", ""}}, 3},
        {{{"*LAUF", "1", ""}, {"*ZUST_BAHN", "1", ""}}, 4},
        {{{"*LAUF", "2", ""}}, 0},
        {{{"*LAUF", "1", ""}}, 0},
        {{{"*LAUF", "3", ""}, {"*ZUST_BAHN", "0", ""}}, 0},
    };
    for (const InfeedReadCase& c : cases) {
        ScalJob job(mDocument->model());
        // The job starts from a known mode, so that a set of keys that names none can be
        // recognised by the 2 that is still there afterwards.
        ASSERT_TRUE(job.set()->setPropValueAs("InfeedMode", short(2)));
        ASSERT_EQ(read(c.keys, 1, &job), 0);
        EXPECT_EQ(value<short>("InfeedMode", &job), c.nMode ? c.nMode : 2) << c.keys[0].msValue;
        EXPECT_TRUE(job->unknownParams().empty()) << "the four keys are consumed";
    }
}

// The single profile.

TEST_F(ScalCfg, OneProfileIsWrittenAsItselfAndNamedByTheJobId) {
    setContours("Profile", zxScalSet({mSquare.get()}));
    set("*JOBID", 17);
    // Modes 3 and 4 write the same profile file and differ here in the options of its name: mode 4
    // tags it with "fc", mode 3 leaves the options empty.
    for (int mode : {3, 4}) {
        const std::vector<zxCfgRecord> file = write(mode);
        const auto profile =
            std::find_if(file.begin(), file.end(), [](const zxCfgRecord& r) { return r.msKey == "*PROFIL"; });
        // The test has to stop here if the key is missing, as the lines below dereference the
        // iterator and the record after it.
        ASSERT_NE(profile, file.end());
        EXPECT_EQ(profile->msValue, pathOf("17.prf").string());
        EXPECT_EQ(profile->msOptions, mode == 4 ? "fc" : "");
        EXPECT_EQ(*(profile + 1), (zxCfgRecord{"*PROFIL_COUNT", "1", ""}));
        EXPECT_EQ(firstPointOf(pathOf("17.prf")), "0 0 0");
        // Counts cannot be negative, so a sum of 0 proves that neither key of the flow was
        // written.
        EXPECT_EQ(zxCountOf(file, "*PROFIL2") + zxCountOf(file, "*SYNC_OK"), 0);
    }
    // A "*JOBID" that cannot be read names the file 1 (the safety surfaces then fail the write).
    mJob.set()->remove("*JOBID");
    // The status is passed in because this write is expected to fail. What the test looks at is
    // the name of the file that was made before the failure.
    int status = 0;
    write(3, &status);
    EXPECT_TRUE(fs::exists(pathOf("1.prf")));
}

// A clockwise profile is turned before it is offset, so a positive offset always goes outwards.
TEST_F(ScalCfg, AnOffsetProfileIsWrittenAsItsOffsetContourWhicheverWayItRuns) {
    // The same square as mSquare, run the other way round: up the left side first instead of along
    // the bottom.
    const zxRef<zxCurveObject> clockwise =
        zxScalPolyline({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, true);
    for (zxCurveObject* profile : {mSquare.get(), clockwise.get()}) {
        setContours("Profile", zxScalSet({profile}));
        set("Offset", 3);
        write(3);
        // The start value lies far above any coordinate of the square, so a file without points
        // would fail the comparison too. stod stops at the first blank and therefore yields the x
        // of a "P" line. Three outwards of x = 0 gives -3, while an offset to the wrong side would
        // give 3.
        double xMin = 1e9;
        for (const std::string& line : linesOf(pathOf("1.prf")))
            if (line.rfind("P ", 0) == 0) xMin = std::min(xMin, std::stod(line.substr(2)));
        EXPECT_NEAR(xMin, -3.0, 1e-9);
    }
    set("Offset", -6);
    int status = 0;
    // Six inwards from both sides of a square with edge 10 leaves 10 - 12 = -2, so there is no
    // contour to write.
    write(3, &status);
    EXPECT_EQ(status, 2) << "an offset that vanishes";
    ASSERT_FALSE(vqAssertLog().empty());
    // rfind at position 0 compares just the beginning of the entry: the failed expression and the
    // file's name. What follows, such as a position in the source, may change without breaking the
    // test.
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npContOffset\n\nFile: scalDef\n", 0), 0u);
    // The loop above left a "1.prf" behind. The failing write must remove it, or a calculation
    // could pick up the contour of an earlier offset.
    EXPECT_FALSE(fs::exists(pathOf("1.prf")));
}

TEST_F(ScalCfg, NotExactlyOneProfileFailsTheWriteWithoutAKeyAndTheOldFileIsGone) {
    // Both sides of the rule are tried: no profile at all, and one too many.
    for (const vqCContourSet& profiles : {vqCContourSet(), zxScalSet({mSquare.get(), mSquare2.get()})}) {
        // An old file is planted in each round so that its removal can be seen; without it the
        // check at the end would hold for a writer that deletes nothing.
        plant("1.prf");
        setContours("Profile", profiles);
        int status = 0;
        const std::vector<zxCfgRecord> file = write(3, &status);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(zxCountOf(file, "*PROFIL"), 0);
        EXPECT_FALSE(fs::exists(pathOf("1.prf")));
    }
}

TEST_F(ScalCfg, AProfileFileThatCannotBeWrittenFailsTheWrite) {
    setContours("Profile", zxScalSet({mSquare.get()}));
    // Makes the opening of the profile file fail, while the profile itself is in order.
    vqFailBndFileOpen(true);
    int status = 0;
    const std::vector<zxCfgRecord> file = write(3, &status);
    EXPECT_EQ(status, 2);
    // The name is entered only once the file exists, so the parameter file does not point to a
    // profile that was never made.
    EXPECT_EQ(zxCountOf(file, "*PROFIL"), 0);
}

// The flow and the sync-line test: which profiles are restarted, and whether the first line is
// left out of the sync-line file.
struct SyncCase {
    // Also the suffix of the test's name in the report, so it has to be unique and made of
    // letters, digits or underscores.
    const char* label;
    vqCGePoint a, b;     // the first sync line
    bool bPointProfile0; // profile 0 a point at the origin, profile 1 the square (1, -5)-(11, 5)
    const char* start0;  // the first point of each profile file
    const char* start1;
    bool bLineKept; // the line goes into the sync-line file
};

class ScalSyncLine : public ScalCfg, public testing::WithParamInterface<SyncCase> {};

// Each case writes one flow with one sync line and looks at three results that belong together:
// where the two profile files start, whether the line is left for the sync-line file, and the
// count.
TEST_P(ScalSyncLine, RestartsTheClosedProfilesWhenTheFirstLineLinksThem) {
    const SyncCase& c = GetParam();
    const zxRef<zxCurveObject> point = zxCurveObject::point("point", {0, 0, 0});
    // This square spans x from 1 to 11, so its left edge lies 1 from the point at the origin. That
    // leaves room for a line whose ends are both 0.5 from the point.
    const zxRef<zxCurveObject> near = zxScalSquare(1, -5, 10);
    const zxRef<zxCurveObject> line = zxScalLine(c.a, c.b);
    if (c.bPointProfile0)
        flow(zxScalSet({point.get(), near.get()}), zxScalSet({line.get()}));
    else
        flow(zxScalSet({mSquare.get(), mSquare2.get()}), zxScalSet({line.get()}));
    const std::vector<zxCfgRecord> file = write(3);
    EXPECT_EQ(firstPointOf(pathOf("1.prf")), c.start0);
    EXPECT_EQ(firstPointOf(pathOf("1.pr2")), c.start1);
    // "*SYNC_OK" tells whether a sync-line file was made. A line used to restart the profiles is
    // left out of it, and as it is the sole line here, no file remains.
    EXPECT_EQ(*zxValueOf(file, "*SYNC_OK"), c.bLineKept ? "1" : "0");
    EXPECT_EQ(fs::exists(pathOf("1.snc")), c.bLineKept);
    EXPECT_EQ(*zxValueOf(file, "*SYNC_COUNT"), "1") << "every sync line is counted";
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ScalSyncLine,
    testing::Values(
        // A 0.4 from profile 0, B 0.7 from profile 1 and farther from profile 0.
        SyncCase{"StartNearTheFirst", {10.4, 5, 0}, {19.3, 5, 0}, false, "10 5 0", "20 5 0", false},
        // B exactly 1.0 from profile 1.
        SyncCase{"EndAtOneFromTheSecond", {10.4, 5, 0}, {19, 5, 0}, false, "0 0 0", "20 0 0", true},
        // From profile 1 to profile 0: the second branch.
        SyncCase{"RunningBack", {19.3, 5, 0}, {10.4, 5, 0}, false, "10 5 0", "20 5 0", false},
        // Both ends 0.5 from the point profile: the tie takes the second branch, and the point stays.
        SyncCase{"TieAtAPoint", {0.5, 0, 0}, {0, 0.5, 0}, true, "0 0 0", "1 0 0", false}),
    [](const testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.label); });

TEST_F(ScalCfg, OpenProfilesAreNeverRestarted) {
    const zxRef<zxCurveObject> open0 = zxScalPolyline({{0, 0, 0}, {0, 10, 0}});
    const zxRef<zxCurveObject> open1 = zxScalPolyline({{5, 0, 0}, {5, 10, 0}});
    // Both ends are 0.2 from the middle of a profile, well within the limit. The line links the
    // two, and only their being open keeps them from starting at y = 5.
    const zxRef<zxCurveObject> line = zxScalLine({0.2, 5, 0}, {4.8, 5, 0});
    flow(zxScalSet({open0.get(), open1.get()}), zxScalSet({line.get()}));
    const std::vector<zxCfgRecord> file = write(3);
    EXPECT_EQ(firstPointOf(pathOf("1.prf")), "0 0 0");
    EXPECT_EQ(firstPointOf(pathOf("1.pr2")), "5 0 0");
    EXPECT_EQ(*zxValueOf(file, "*SYNC_OK"), "0") << "the test held: the line is used up";
}

TEST_F(ScalCfg, TheFlowWritesBothFilesTheRemainingLinesAndTagsTheNamesInModeFour) {
    // This line links the profiles, 0.4 and 0.7 away, and is used up by the restart. The second
    // one has to reach the sync-line file, with different z values at its ends to show that both
    // are written.
    const zxRef<zxCurveObject> first = zxScalLine({10.4, 5, 0}, {19.3, 5, 0});
    const zxRef<zxCurveObject> second = zxScalLine({10, 8, 1}, {20, 8, 2});
    flow(zxScalSet({mSquare.get(), mSquare2.get()}), zxScalSet({first.get(), second.get()}));
    const std::vector<zxCfgRecord> file = write(4);
    // These records have to stand next to each other in this order. The count of 2 takes in the
    // line that was used up, so it can be larger than the number of lines in the sync-line file.
    const std::vector<zxCfgRecord> expected = {{"*PROFIL", pathOf("1.prf").string(), "fc"},
                                               {"*PROFIL2", pathOf("1.pr2").string(), "fc"},
                                               {"*PROFIL_COUNT", "2", ""},
                                               {"*PROFIL_RES", "1e-04", ""},
                                               {"*SYNC_OK", "1", ""},
                                               {"*NAME_SYNC", pathOf("1.snc").string(), "fc"},
                                               {"*SYNC_COUNT", "2", ""}};
    const auto from = std::find(file.begin(), file.end(), expected[0]);
    ASSERT_NE(from, file.end());
    // Taking as many records as expected from the first match on makes an extra or missing record
    // in between fail as well.
    EXPECT_EQ(std::vector<zxCfgRecord>(from, from + expected.size()), expected);
    // After the header there is one "L" line with the start and the end of the second sync line;
    // the first must not appear.
    EXPECT_EQ(linesOf(pathOf("1.snc")), (std::vector<std::string>{"ZXSNC 1 5", "L 10 8 1 20 8 2"}));
}

TEST_F(ScalCfg, DisabledSyncLinesAreNotTestedNorWrittenButStillCounted) {
    // With sync lines in use this line would restart both profiles at y = 5, so the unchanged
    // start "0 0 0" below shows that the test was skipped.
    const zxRef<zxCurveObject> line = zxScalLine({10.4, 5, 0}, {19.3, 5, 0});
    flow(zxScalSet({mSquare.get(), mSquare2.get()}), zxScalSet({line.get()}));
    set("SyncStrategy", 1);
    plant("1.snc");
    const std::vector<zxCfgRecord> file = write(3);
    EXPECT_EQ(firstPointOf(pathOf("1.prf")), "0 0 0");
    EXPECT_EQ(*zxValueOf(file, "*SYNC_OK"), "0");
    EXPECT_EQ(zxCountOf(file, "*NAME_SYNC"), 0);
    EXPECT_FALSE(fs::exists(pathOf("1.snc"))) << "the old file goes";
    // The count comes from the job's set of lines and not from what was written, so it stays 1
    // beside "*SYNC_OK" = 0.
    EXPECT_EQ(*zxValueOf(file, "*SYNC_COUNT"), "1");
}

TEST_F(ScalCfg, TheFlowFailsWithoutExactlyTwoProfilesOrWithAnInaccessibleSyncLine) {
    // Both old files are planted, since the flow has to clear the second name as well as the first
    // when it fails.
    plant("1.prf");
    plant("1.pr2");
    flow(zxScalSet({mSquare.get()}), vqCContourSet());
    int status = 0;
    std::vector<zxCfgRecord> file = write(3, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(zxCountOf(file, "*PROFIL"), 0);
    EXPECT_FALSE(fs::exists(pathOf("1.prf")));
    EXPECT_FALSE(fs::exists(pathOf("1.pr2")));

    // A later line that is not accessible stops the sync-line file after the lines before it. The
    // first line links no profile, so it stays in the file.
    const zxRef<zxCurveObject> kept = zxScalLine({50, 50, 0}, {60, 60, 0});
    // It comes second in the set, so the writer meets it after the kept line has already gone into
    // the file.
    const zxRef<zxCurveObject> hidden = zxScalLine({10, 9, 0}, {20, 9, 0});
    hidden->setAccessible(false);
    flow(zxScalSet({mSquare.get(), mSquare2.get()}), zxScalSet({kept.get(), hidden.get()}));
    file = write(3, &status);
    EXPECT_EQ(status, 2);
    // The profile files and their keys come before the sync lines, so they are complete when the
    // failure occurs. "*SYNC_OK" would follow the sync-line file and is therefore missing.
    EXPECT_EQ(zxCountOf(file, "*PROFIL2"), 1);
    EXPECT_EQ(zxCountOf(file, "*SYNC_OK"), 0);
    EXPECT_EQ(linesOf(pathOf("1.snc")), (std::vector<std::string>{"ZXSNC 1 5", "L 50 50 0 60 60 0"}));
    ASSERT_FALSE(vqAssertLog().empty());
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\ncurve.isAccessible()\n\nFile: scalDef\n", 0), 0u);

    // A sync-line file that cannot be made fails the write and is not named.
    vqFailSyncFileOpen(true);
    flow(zxScalSet({mSquare.get(), mSquare2.get()}), zxScalSet({kept.get()}));
    file = write(3, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(zxCountOf(file, "*NAME_SYNC"), 0);
    // The "1.snc" of the write before is gone too, so the failed attempt leaves no lines of
    // another state behind.
    EXPECT_FALSE(fs::exists(pathOf("1.snc")));
}

// Export and import.

TEST_F(ScalCfg, ModeFiveExportsTheProfilesOfTheDirectionAndEverySyncLine) {
    const zxRef<zxCurveObject> line = zxScalLine({10, 5, 0}, {20, 5, 0});
    // "Profile" is filled as well, though the flow does not use it. If it were exported, "P0"
    // would appear twice in the list below.
    setContours("Profile", zxScalSet({mSquare.get()}));
    flow(zxScalSet({mSquare.get(), mSquare2.get()}), zxScalSet({line.get()}));
    set("SyncStrategy", 1);
    mExporter->setName(mSquare->identity(), "P0");
    // The exporter finds names by the curve's identity. This one has 100 characters and does not
    // fit the writer's buffer, so its profile is left out while the others are still exported.
    mExporter->setName(mSquare2->identity(), std::string(100, 'n'));
    mExporter->setName(line->identity(), "S0");
    // Keeps the geometry entries in the order of the file, so the comparisons also show that the
    // profiles come before the sync lines.
    auto exportedNames = [](const std::vector<zxCfgRecord>& written) {
        std::vector<std::string> names;
        for (const zxCfgRecord& r : written)
            if (r.msKey == "*HPRF" || r.msKey == "*HSNC") names.push_back(r.msKey + "=" + r.msValue);
        return names;
    };
    EXPECT_EQ(exportedNames(write(5)), (std::vector<std::string>{"*HPRF=P0", "*HSNC=S0"}))
        << "the disabled sync lines too; a name the exporter refuses (longer than the buffer) has no entry";
    EXPECT_EQ(mExporter->refusals().size(), 1u);
    // The longest name that fits: 63 characters and the terminator make 64. With the 100 of the
    // first try, the test covers both sides of the limit.
    mExporter->setName(mSquare2->identity(), std::string(63, 'n'));
    std::vector<zxCfgRecord> file = write(5);
    EXPECT_EQ(exportedNames(file),
              (std::vector<std::string>{"*HPRF=P0", "*HPRF=" + std::string(63, 'n'), "*HSNC=S0"}))
        << "63 characters and the terminator fill the buffer";
    // Job exchange names the curves instead of passing contour files, so neither a file key nor a
    // file may appear.
    EXPECT_EQ(zxCountOf(file, "*PROFIL"), 0);
    EXPECT_TRUE(fs::is_empty(mDir)) << "no files";

    // This exporter has been given none of the names, and the write leaves out the geometry
    // entries.
    mExporter = zxJobExporter::create(0x7);
    file = write(5);
    EXPECT_EQ(zxCountOf(file, "*HPRF") + zxCountOf(file, "*HSNC"), 0);
}

TEST_F(ScalCfg, AnExporterWithoutItsGeometryFaceFailsTheAssertion) {
    setContours("Profile", zxScalSet({mSquare.get()}));
    // The profile is in order, so the status 2 can only come from the exporter no longer offering
    // its geometry side.
    mExporter->setGeometryExport(false);
    int status = 0;
    write(5, &status);
    EXPECT_EQ(status, 2);
    ASSERT_FALSE(vqAssertLog().empty());
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npGeoExport\n\nFile: scalDef\n", 0), 0u);
}

TEST_F(ScalCfg, ImportFillsTheProfilesOfTheFilesDirectionAndTheSyncLines) {
    const zxRef<zxCurveObject> line = zxScalLine({10, 5, 0}, {20, 5, 0});
    mImporter->addGeometry("A", mSquare->identity());
    mImporter->addGeometry("B", mSquare2->identity());
    mImporter->addGeometry("S", line->identity());
    // The names are resolved to curves through the importer. The direction in the same file
    // decides where "*HPRF" goes: with 9 both profiles land in "ProfilesFlow" and "Profile" stays
    // empty.
    ASSERT_EQ(
        read({{"*BEARBEITRICHT", "9", ""}, {"*HPRF", "A", ""}, {"*HPRF", "B", ""}, {"*HSNC", "S", ""}}, 5),
        0);
    EXPECT_EQ(value<vqCContourSet>("ProfilesFlow").count(), 2);
    EXPECT_EQ(value<vqCContourSet>("Profile").count(), 0);
    EXPECT_EQ(value<vqCContourSet>("Synclines").count(), 1);
    EXPECT_TRUE(mJob->unknownParams().empty());

    ScalJob other(mDocument->model());
    // Without a direction key the name goes to "Profile". A name the importer does not know is
    // skipped and does not fail the read.
    ASSERT_EQ(read({{"*HPRF", "A", ""}, {"*HPRF", "unknown", ""}}, 5, &other), 0);
    EXPECT_EQ(value<vqCContourSet>("Profile", &other).count(), 1) << "the unknown name is left out";

    mImporter->setGeometryImport(false);
    EXPECT_EQ(read({{"*HSNC", "S", ""}}, 5), 2);
    ASSERT_FALSE(vqAssertLog().empty());
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npGeomImport\n\nFile: scalDef\n", 0), 0u);
    // The loading mode must be back at 0 even after a read that failed, or the job would go on
    // behaving as if it were still loading.
    EXPECT_EQ(mJob->mnLoadingMode, 0);
}

// What the reader consumes besides the map.
TEST_F(ScalCfg, OldProfileOffsetsAndTheJobsOwnKeysNeverBecomePassThrough) {
    // These keys are ones the job writes itself or no longer uses. Kept as pass-through parameters
    // they would come out again with the next write, beside the job's own.
    ASSERT_EQ(read({{"*PROFILEOFFSET", "2", ""},
                    {"*ZUSTELL_ART", "4", ""},
                    {"*EKSELMODE", "1", ""},
                    {"*PROFIL", "x.prf", ""},
                    {"*SYNC_OK", "0", ""},
                    {"*ALLOW_NEG_ALLOWANCES", "1", ""},
                    {"*OTHER", "7", ""}},
                   3),
              0);
    const std::vector<std::pair<std::string, std::string>> kept = mJob->unknownParams();
    // Stops the test before the first element is read from a list that might be empty.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].first, "*OTHER");
    EXPECT_EQ(value<short>("AllowNegativeAllowance"), 1);
}

TEST_F(ScalCfg, OldJobsDropTheirFormulaAndFeedKeysUnlessTheyWereOn) {
    for (unsigned long version : {1ul, 2ul}) {
        ScalJob job(mDocument->model());
        // The version has to be in place before the read, because it makes the reader treat the
        // file as that of an old job.
        ASSERT_TRUE(propSet(job.set(), "RestoreFromVersion", version));
        ASSERT_EQ(read({{"*ENABLE_FORMULAS", "0", ""},
                        {"*ADD_FEEDRATES", "0", ""},
                        {"*MACRO_LFEED_F", "f", ""},
                        {"*MACRO_LFEED", "50", ""},
                        {"*MACRO_SFEED", "60", ""}},
                       1, &job),
                  0);
        // Both switches in the file are 0, so its 50 and 60 are dropped and the two feedrates stay
        // at 200. The keys must not turn into pass-through parameters either.
        EXPECT_EQ(value<double>("InfeedFeedrate", &job), 200.0) << version;
        EXPECT_EQ(value<double>("MacAppFeed", &job), 200.0) << version;
        EXPECT_TRUE(job->unknownParams().empty()) << version;
        job.set()->remove("RestoreFromVersion");
    }
}

TEST_F(ScalCfg, ARoundTripInEveryModeWritesTheSameFile) {
    set("*SICHDIST", 6.5);
    set("InfeedMode", 4);
    set("*INV_RICHT", 0);
    set("*INV_ZUST", 1);
    // The flow is chosen because the inversion keys swap there. With the switches at 0 and 1 a
    // swap undone wrongly changes the second file.
    flow(zxScalSet({mSquare.get(), mSquare2.get()}), vqCContourSet());
    // Job exchange: the importer knows the profiles by the names the exporter gave them.
    mExporter->setName(mSquare->identity(), "P0");
    mExporter->setName(mSquare2->identity(), "P1");
    mImporter->addGeometry("P0", mSquare->identity());
    mImporter->addGeometry("P1", mSquare2->identity());
    for (int mode = 0; mode <= 5; ++mode) {
        const std::vector<zxCfgRecord> first = write(mode);
        ScalJob other(mDocument->model());
        // The profiles are set by hand, as the files of modes 3 and 4 name contour files and the
        // reader does not turn those back into curves.
        ASSERT_TRUE(other.set()->setPropValueAs("ProfilesFlow", zxScalSet({mSquare.get(), mSquare2.get()})));
        ASSERT_EQ(read(first, mode, &other), 0) << mode;
        // The second job's file must match record for record, including order and options, so a
        // value lost or altered in reading shows up here.
        EXPECT_EQ(write(mode, nullptr, &other), first) << mode;
    }
}

TEST_F(ScalCfg, ARefusedWriteOrReadAnswersTwoAndTheJobIsIdle) {
    // With a valid profile in place, a refusal cannot come from the missing contour, which would
    // also answer 2.
    setContours("Profile", zxScalSet({mSquare.get()}));
    expectRefusedWritesAndRead(5);
}

// The status check.

TEST_F(ScalCfg, TheStatusCheckRunsItsChecksInOrderAgainstTheCalculatedFile) {
    const zxRef<zxCurveObject> line = zxScalLine({10, 8, 0}, {20, 8, 0});
    flow(zxScalSet({mSquare.get(), mSquare2.get()}), zxScalSet({line.get()}));
    // Writes the calculated state and checks the unchanged job against it. The returned settings
    // carry the recorded calls, which are compared with the list below.
    _pofStatCfg settings = expectUpToDate();
    short status = -1;
    const std::vector<std::string> expected = {"construct",
                                               "doGeneralChecks",
                                               "checkFrame",
                                               "checkUnits",
                                               "checkJoblist",
                                               "checkTool",
                                               "checkMappedParams",
                                               "checkCfgParam *INV_RICHT",
                                               "checkCfgParam *INV_ZUST",
                                               "checkCfgParam *LAUF",
                                               "checkCfgParam *CONNECT_SMOOTH",
                                               "checkCfgParam *ZUST_BAHN",
                                               "checkCfgParam *SPIRAL",
                                               "checkContours *PROFIL",
                                               "checkSyncPoints *SYNC_",
                                               "checkApprox *APPROX",
                                               "checkSafetySurfs",
                                               "checkUnknownParams",
                                               "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected);

    set("InfeedMode", 2);
    // The earlier calls are dropped so that the record covers the second check alone.
    settings.mCalls.clear();
    // The return value says that the check itself ran, and the status what it found. A changed
    // setting is a result and not a failure, so the 0 stays.
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eChanged) << "the infeed keys changed";
}

// A flow without sync lines still hands the writer's lines to the check, as the writer counted them.
TEST_F(ScalCfg, DisabledButKeptSyncLinesCheckAsTheyWereWritten) {
    const zxRef<zxCurveObject> line = zxScalLine({10, 8, 0}, {20, 8, 0});
    flow(zxScalSet({mSquare.get(), mSquare2.get()}), zxScalSet({line.get()}));
    set("SyncStrategy", 1);
    // The writer gives "*SYNC_OK" = 0 but counts 1 line. If the check counted no lines because
    // they are disabled, a job just calculated would at once appear as changed.
    expectUpToDate();
}

TEST_F(ScalCfg, AlongOneProfileOnlyItsContoursAreChecked) {
    setContours("Profile", zxScalSet({mSquare.get()}));
    _pofStatCfg settings = expectUpToDate();
    const std::vector<std::string> operations = zxStatusOperations(settings);
    EXPECT_NE(std::find(operations.begin(), operations.end(), "checkContours *PROFIL"), operations.end());
    EXPECT_EQ(std::find(operations.begin(), operations.end(), "checkSyncPoints *SYNC_"), operations.end());
    // A null result means that no call was recorded for the key. The writer puts a fixed "4"
    // there, which no setting of the job can change.
    EXPECT_EQ(zxStatusCallOf(settings, "*ZUSTELL_ART"), nullptr);
    EXPECT_EQ(zxStatusCallOf(settings, "*ALLOW_NEG_ALLOWANCES"), nullptr);
}

} // namespace
