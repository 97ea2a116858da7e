// Plun's parameter file and status check: the map per mode, the write order, the inversion keys both
// ways, the profile and plunge-point files with their keys and check value, the profile's export and
// import, what the reader consumes, failing streams and the status helper's calls.
#include "plunJob.h"
#include "plunMapExpected.h"

#include "vqAssert.h"
#include "vqCCalcCrc32.h"
#include "vqCFile.h"
#include "vqCJobMessageList.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropValueAs.h"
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
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes Plun jobs to parameter records in modes 0 to 5, reads records back into the same or a
// second job, and compares records, properties and the .prf and .pnt files on disk. Tests set
// properties first, then call the fixture's write or read, which work on mJob unless another job
// is passed, with mExporter and mImporter as the geometry partners. PlunPoints adds plunge points
// and an independent check value; the status tests at the end run the job's check against a
// calculated state. Files are read here in binary, so line ends are compared byte for byte.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds to the shared fixture a switch to direction 3 and a three-point profile, whose vertices
// reappear as the three P lines of the .prf file.
class PlunCfg : public zxGeometryCfgFixture<PlunJob> {
protected:
    // The strategy has to come first: direction 3 is refused while PlunStrat is 1, so the reverse
    // order would leave the old direction in place.
    void alongProfile() {
        set("PlunStrat", 2);
        set("*BEARBEITRICHT", 3);
    }

    zxRef<zxCurveObject> mProfile = zxPlunContour({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
};

TEST_F(PlunCfg, TheMapIsTheDocumentedOneAndEachModeWritesItsRows) {
    zxExpectMapRows(vqCPlunDefImp::kCfgMap, kPlunExpectedMap);
    // Modes 0 to 5 match the six bits of the masks, so each row is checked both where it must
    // appear and where it must be missing.
    for (int mode = 0; mode <= 5; ++mode) {
        zxExpectRowsOfMode(write(mode), kPlunExpectedMap, mode);
    }
}

// Modes 0 and 1 write "*ZUSTELL_X" twice, the Nibbling step, then the Drilling step; the reader gives
// each row the next entry.
TEST_F(PlunCfg, BothStepsTravelAsZustellXInTheirOrder) {
    set("StepPathN", 2.5);
    const std::vector<zxCfgRecord> file = write(1);
    std::vector<std::string> values;
    for (const zxCfgRecord& r : file)
        if (r.msKey == "*ZUSTELL_X") values.push_back(r.msValue);
    // StepPathB keeps its default 1, so the two entries differ and a swapped order would be
    // noticed.
    EXPECT_EQ(values, (std::vector<std::string>{"2.5", "1"}));
    PlunJob other(mDocument->model());
    ASSERT_EQ(read(file, 1, &other), 0);
    double n = 0;
    // The second job starts with StepPathN 1. Were both rows served from the last "*ZUSTELL_X"
    // entry, this would still be 1 and not 2.5.
    ASSERT_TRUE(propGet(other.set(), "StepPathN", n));
    EXPECT_EQ(n, 2.5);
}

TEST_F(PlunCfg, TheFullFileWritesItsBlocksInTheirOrderAndPassThroughOnce) {
    // A parameter the job does not know must survive a write. Its block has two possible places,
    // at the start or at the end, and the count below catches a mode that uses both.
    mJob->setUnknownParams({{"*KEPT", "1"}});
    for (int mode = 0; mode <= 5; ++mode) {
        zxCfgBlockRecording recording;
        const std::vector<zxCfgRecord> file = write(mode);
        // These five calls are common to all modes and keep this order; the branches below add
        // what differs.
        std::vector<std::string> expected = {"cfgWriteMappedParams", "cfgWriteToolSysParams",
                                             "cfgWriteApprox", "cfgWriteSafeSrfs", "cfgWriteExtensionParams"};
        // Modes 3 to 5 put six more blocks in front, with the unknown parameters first of all.
        // Modes 0 to 2 have none of these six except the unknown parameters, which come last
        // there.
        if (mode >= 3 && mode <= 5) {
            expected.insert(expected.begin(),
                            {"cfgWriteUnknownParams", "cfgWriteToolParams", "cfgWriteFrameParams",
                             "cfgWriteBoundarySet", "cfgWriteApprox/1", "cfgWriteApprox/2"});
        } else {
            expected.push_back("cfgWriteUnknownParams");
        }
        EXPECT_EQ(vqCfgBlockCalls(), expected) << mode;
        EXPECT_EQ(zxCountOf(file, "*KEPT"), 1) << mode;
        const std::vector<std::string> keys = zxKeysOf(file);
        // An iterator is kept because the neighbours matter too: the inversion pair must directly
        // follow the last mapped row, "*CHECK_PLANE".
        const auto inv = std::find(keys.begin(), keys.end(), "*INV_RICHT");
        ASSERT_NE(inv, keys.end()) << mode;
        EXPECT_EQ(*(inv - 1), "*CHECK_PLANE") << "right after the mapped rows";
        EXPECT_EQ(*(inv + 1), "*INV_ZUST");
        // The key is there in modes 3 and 4 even though this job has no plunge points; mode 5 is a
        // full file too but leaves it out.
        EXPECT_EQ(zxCountOf(file, "*DRILL_OK"), mode == 3 || mode == 4 ? 1 : 0) << mode;
    }
}

// One row of the inversion table: direction and switches R and Z, then the two key texts.
// "*INV_RICHT" is R itself. "*INV_ZUST" is 1 when R and Z differ, and for direction 1 that result
// is flipped. So R 1, Z 0 gives "1" in directions 2 and 3 but "0" in direction 1.
struct InversionCase {
    short nDirection, R, Z;
    const char* pszRicht;
    const char* pszZust;
};

class PlunInversion : public PlunCfg, public testing::WithParamInterface<InversionCase> {};

TEST_P(PlunInversion, KeysFollowTheTableAndReadBackToTheSameSwitches) {
    const InversionCase& c = GetParam();
    // Direction 3 needs the strategy changed as well, so it goes through the helper; directions 1
    // and 2 are valid under the default strategy.
    if (c.nDirection == 3) alongProfile();
    if (c.nDirection != 3) set("*BEARBEITRICHT", c.nDirection);
    set("*INV_RICHT", c.R);
    set("*INV_ZUST", c.Z);
    const std::vector<zxCfgRecord> file = write(2);
    EXPECT_EQ(*zxValueOf(file, "*INV_RICHT"), c.pszRicht);
    EXPECT_EQ(*zxValueOf(file, "*INV_ZUST"), c.pszZust);
    PlunJob other(mDocument->model());
    // Puts the second job into the strategy that accepts direction 3 before the file's direction
    // reaches it.
    if (c.nDirection == 3) {
        ASSERT_TRUE(other.set()->setPropValueAs("PlunStrat", 2.0));
    }
    ASSERT_EQ(read(file, 2, &other), 0);
    // -1 is no legal value for any of the three, so a value left untouched could not pass for one
    // that was read.
    short R = -1, Z = -1, direction = -1;
    ASSERT_TRUE(propGet(other.set(), "*INV_RICHT", R));
    ASSERT_TRUE(propGet(other.set(), "*INV_ZUST", Z));
    ASSERT_TRUE(propGet(other.set(), "*BEARBEITRICHT", direction));
    EXPECT_EQ(R, c.R);
    EXPECT_EQ(Z, c.Z);
    EXPECT_EQ(direction, c.nDirection);
}

// Directions 1 and 2 are covered with all four switch combinations, direction 3 with the two in
// which R and Z differ.
INSTANTIATE_TEST_SUITE_P(Table, PlunInversion,
                         testing::Values(InversionCase{1, 0, 0, "0", "1"}, InversionCase{1, 1, 0, "1", "0"},
                                         InversionCase{1, 0, 1, "0", "0"}, InversionCase{1, 1, 1, "1", "1"},
                                         InversionCase{2, 0, 0, "0", "0"}, InversionCase{2, 1, 0, "1", "1"},
                                         InversionCase{2, 0, 1, "0", "1"}, InversionCase{2, 1, 1, "1", "0"},
                                         InversionCase{3, 1, 0, "1", "1"}, InversionCase{3, 0, 1, "0", "1"}),
                         [](const testing::TestParamInfo<InversionCase>& info) {
                             // Gives names such as "Direction1R0Z0". GoogleTest needs names that
                             // are unique and made of letters, digits and underscores, so the
                             // three numbers are joined without signs or blanks.
                             return "Direction" + std::to_string(info.param.nDirection) + "R" +
                                    std::to_string(info.param.R) + "Z" + std::to_string(info.param.Z);
                         });

// The job itself stands at direction 1, under which keys 1, 1 would read as Z 1. The expected Z 0
// comes out only if the file's direction 2 is used for decoding.
TEST_F(PlunCfg, TheFilesDirectionDecidesHowItsInversionKeysRead) {
    const std::vector<zxCfgRecord> file = {
        {"*BEARBEITRICHT", "2", ""}, {"*INV_RICHT", "1", ""}, {"*INV_ZUST", "1", ""}};
    ASSERT_EQ(read(file, 2), 0);
    EXPECT_EQ(value<short>("*BEARBEITRICHT"), 2);
    EXPECT_EQ(value<short>("*INV_RICHT"), 1);
    EXPECT_EQ(value<short>("*INV_ZUST"), 0);
    EXPECT_TRUE(mJob->unknownParams().empty()) << "both keys are consumed";
}

TEST_F(PlunCfg, AMissingInversionKeyLeavesBothSwitchesAndTheLastEntryCounts) {
    set("*INV_RICHT", 1);
    set("*INV_ZUST", 1);
    // "*INV_ZUST" depends on both switches, so one key alone cannot be decoded. The "0" for R is
    // therefore not applied either.
    ASSERT_EQ(read({{"*INV_RICHT", "0", ""}}, 2), 0);
    EXPECT_EQ(value<short>("*INV_RICHT"), 1);
    EXPECT_EQ(value<short>("*INV_ZUST"), 1);
    // The first pair would give R 1, Z 1 and the last pair gives R 0, Z 1, so R tells which pair
    // was used.
    ASSERT_EQ(read({{"*INV_RICHT", "1", ""},
                    {"*INV_ZUST", "1", ""},
                    {"*INV_RICHT", "0", ""},
                    {"*INV_ZUST", "0", ""}},
                   2),
              0);
    EXPECT_EQ(value<short>("*INV_RICHT"), 0) << "direction 1: 0, 0 reads R 0";
    EXPECT_EQ(value<short>("*INV_ZUST"), 1) << "and Z 1";
    short R = 7, Z = 7;
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({{"*INV_RICHT", "1", ""}, {"*INV_ZUST", "1", ""}});
    // Direction 4 is outside the table: the call answers 2 and must leave both outputs alone,
    // which the start value 7 makes visible.
    EXPECT_EQ(mJob->readInversionParams(*in, 4, R, Z), 2);
    EXPECT_EQ(R, 7);
    EXPECT_EQ(Z, 7);
}

TEST_F(PlunCfg, CollisionToleranceSetsBothClearancesAndIsConsumed) {
    // Both clearances start at 0.2, so finding 0.5 in each shows that the single key reached both.
    ASSERT_EQ(read({{"*WCOLL_HTOL", "0.5", ""}}, 2), 0);
    EXPECT_EQ(value<double>("HolderClearance"), 0.5);
    EXPECT_EQ(value<double>("HeadClearance"), 0.5);
    EXPECT_TRUE(mJob->unknownParams().empty());
}

// A fresh job's "Type" 1 lies outside its own restriction: the read skips it and takes the rest.
TEST_F(PlunCfg, AFreshJobsToolTypeIsSkippedOnTheWayBack) {
    set("*SICHDIST", 6);
    const std::vector<zxCfgRecord> file = write(3);
    PlunJob other(mDocument->model());
    // Gives the second job a valid type that differs from the file's 1; otherwise a stored value
    // and a skipped one would look the same.
    ASSERT_TRUE(other.set()->setPropValueAs("Type", 2));
    EXPECT_EQ(read(file, 3, &other), 0);
    int type = 0;
    ASSERT_TRUE(propGet(other.set(), "Type", type));
    EXPECT_EQ(type, 2);
    // Skipping is not silent: the property's name is kept in the list of skipped input, while the
    // read as a whole still answers 0.
    const auto& skipped = other.set()->skippedInput();
    EXPECT_NE(std::find(skipped.begin(), skipped.end(), "Type"), skipped.end());
    double distance = 0;
    ASSERT_TRUE(propGet(other.set(), "*SICHDIST", distance));
    EXPECT_EQ(distance, 6.0);
}

// A new job has 3 in both the radius and its memory. Reading the strategy, the radius and the
// saved length must end with the file's 4 in the memory and radius 0, so handling the strategy
// during the read must not leave the second job's own 3 behind.
TEST_F(PlunCfg, TheRetractMemoryArrivesAsReadInTheFullFile) {
    set("*MACRO_ERAD", 4);
    set("PlunStrat", 2);
    const std::vector<zxCfgRecord> file = write(5);
    EXPECT_EQ(*zxValueOf(file, "*MACRO_ERAD_SAVED"), "4");
    PlunJob other(mDocument->model());
    ASSERT_EQ(read(file, 5, &other), 0);
    double saved = 0, radius = -1;
    ASSERT_TRUE(propGet(other.set(), "RetractLengthSaved", saved));
    ASSERT_TRUE(propGet(other.set(), "*MACRO_ERAD", radius));
    EXPECT_EQ(saved, 4.0);
    EXPECT_EQ(radius, 0.0);
    // The loading mode has to be back at 0 once the read is over; the failing reads below are held
    // to the same rule.
    EXPECT_EQ(other->mnLoadingMode, 0);
}

// A value that does not convert fails the read as a whole; a value the job refuses is skipped.
TEST_F(PlunCfg, MalformedEntriesFailTheReadAndRefusedValuesAreSkipped) {
    set("*SICHDIST", 6);
    // Text that is no number makes the read answer 2, the old 6 stays, and the loading mode is
    // reset on this way out too.
    EXPECT_EQ(read({{"*SICHDIST", "abc", ""}}, 2), 2);
    EXPECT_EQ(value<double>("*SICHDIST"), 6.0);
    EXPECT_EQ(mJob->mnLoadingMode, 0);
    // The refused direction stands before the distance, so the 7 below shows that reading went on
    // after the refusal.
    EXPECT_EQ(read({{"*BEARBEITRICHT", "3", ""}, {"*SICHDIST", "7", ""}}, 2), 0);
    EXPECT_EQ(value<short>("*BEARBEITRICHT"), 1) << "along the profile only while Drilling";
    EXPECT_EQ(value<double>("*SICHDIST"), 7.0);
}

// The profile file.

TEST_F(PlunCfg, AlongTheProfileTheProfileFileIsWrittenAndNamed) {
    set("*JOBID", 17);
    // Direction 3 is the case in which the profile goes into a file of its own; the file takes its
    // name from the job number, here 17.prf.
    alongProfile();
    setContours("Profile", zxPlunSetOf({mProfile.get()}));
    for (int mode : {3, 4}) {
        // An old file is planted before each write, so the exact content check also proves that
        // nothing of it remains.
        plant("17.prf");
        const std::vector<zxCfgRecord> file = write(mode);
        const auto it =
            std::find_if(file.begin(), file.end(), [](const zxCfgRecord& r) { return r.msKey == "*PROFIL"; });
        ASSERT_NE(it, file.end()) << mode;
        EXPECT_EQ(it->msValue, vqCFile(msDir.c_str(), "17.prf").fullPath().str());
        // The two modes write the same path but not the same options: mode 4 tags the entry "fc",
        // mode 3 leaves it untagged.
        EXPECT_EQ(it->msOptions, mode == 4 ? "fc" : "") << mode;
        EXPECT_EQ((it + 1)->msKey, "*PROFIL_COUNT");
        EXPECT_EQ(contentOf(pathOf("17.prf")), "ZXBND 1 5\nSECTION 0\nP 0 0 0\nP 10 0 0\nP 10 5 0\nEND\n");
    }
}

TEST_F(PlunCfg, AcrossTheAxesNoProfileFileAndAnOldOneStays) {
    // The profile is set, yet direction 1 does not use it: no key is written and the planted file
    // is not touched.
    setContours("Profile", zxPlunSetOf({mProfile.get()}));
    plant("1.prf");
    const std::vector<zxCfgRecord> file = write(3);
    EXPECT_EQ(zxValueOf(file, "*PROFIL"), nullptr);
    EXPECT_EQ(contentOf(pathOf("1.prf")), "old");
}

TEST_F(PlunCfg, AlongTheProfileWithoutExactlyOneProfileTheWriteFailsAndTheOldFileIsGone) {
    alongProfile();
    zxRef<zxCurveObject> second = zxPlunContour({{0, 0, 0}, {1, 1, 0}});
    // Covers both sides of exactly one: an empty set and a set of two.
    for (const vqCContourSet& profiles : {vqCContourSet(), zxPlunSetOf({mProfile.get(), second.get()})}) {
        setContours("Profile", profiles);
        plant("1.prf");
        int status = 0;
        write(3, &status);
        EXPECT_EQ(status, 2) << profiles.count();
        // The old file must go even though no new one follows, or a profile from an earlier write
        // would be left beside the failed one.
        EXPECT_FALSE(fs::exists(pathOf("1.prf"))) << profiles.count();
    }
}

TEST_F(PlunCfg, AProfileFileThatCannotBeWrittenFailsTheWrite) {
    alongProfile();
    setContours("Profile", zxPlunSetOf({mProfile.get()}));
    // Makes the contour write fail although the job itself is valid. The write must then answer 2
    // and leave neither a key nor a file.
    vqFailBndContourWrite(0);
    int status = 0;
    const std::vector<zxCfgRecord> file = write(3, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(zxValueOf(file, "*PROFIL"), nullptr) << "no key names a partial file";
    EXPECT_FALSE(fs::exists(pathOf("1.prf")));
}

// The plunge-point file.

class PlunPoints : public PlunCfg {
protected:
    // The fifth decimal matters: the point file keeps 1.23456, while the check value is built from
    // the coordinate rounded to 1.2346.
    zxRef<zxCurveObject> mA = zxPlunPoint({1.23456, 2, 3});
    // Not accessible, so it counts in "*DRILL_INFO" but gets no line in the point file and no
    // share in the check value.
    zxRef<zxCurveObject> mHidden = zxPlunPoint({9, 9, 9}, false);
    // A circle stands for its centre, so it appears in the file as P 5 6 0.
    zxRef<zxCurveObject> mCircle = zxPlunCircle({5, 6, 0});
    // A contour is no plunge point: it is counted like the hidden point but not written.
    zxRef<zxCurveObject> mContour = zxPlunContour({{0, 0, 0}, {3, 0, 0}});

    // The check value of the points as the host's CRC gives it.
    static double expectedCheck(std::initializer_list<vqCGePoint> points) {
        // One CRC runs through all points, each rounded by cutOff4, so the result depends on their
        // order as well as on their coordinates.
        vqCCalcCrc32 crc;
        for (const vqCGePoint& p : points)
            CRC32vqCGePoint(crc, p, &cutOff4);
        // The 32 bits are read as a signed number before they become a double: 0xFFFFFFFF gives
        // -1, not 4294967295.
        return static_cast<double>(static_cast<std::int32_t>(crc.value()));
    }
};

TEST_F(PlunPoints, WithoutPlungePointsOnlyDrillOkZeroAndAnOldFileStays) {
    // With no plunge points there is nothing to write, so the old file is neither replaced nor
    // removed, and no key refers to it.
    plant("1.pnt");
    const std::vector<zxCfgRecord> file = write(3);
    EXPECT_EQ(*zxValueOf(file, "*DRILL_OK"), "0");
    for (const char* key : {"*DRILL_POINTS", "*DRILL_INFO", "*DRILL_CHK"})
        EXPECT_EQ(zxValueOf(file, key), nullptr) << key;
    EXPECT_EQ(contentOf(pathOf("1.pnt")), "old");
}

TEST_F(PlunPoints, AccessiblePointsAndCirclesGoIntoTheFileInOrderAndAllAreCounted) {
    // The two objects that must be left out stand between the two that must be written, so the
    // file shows both the selection and the kept order.
    setContours("Plungepoints", zxPlunSetOf({mA.get(), mHidden.get(), mContour.get(), mCircle.get()}));
    for (int mode : {3, 4}) {
        plant("1.pnt");
        const std::vector<zxCfgRecord> file = write(mode);
        EXPECT_EQ(contentOf(pathOf("1.pnt")), "ZXBND 1 5\nSECTION 0\nP 1.23456 2 3\nP 5 6 0\nEND\n");
        const std::vector<std::string> keys = zxKeysOf(file);
        const auto it = std::find(keys.begin(), keys.end(), "*DRILL_POINTS");
        ASSERT_NE(it, keys.end());
        EXPECT_EQ(std::vector<std::string>(it, it + 4),
                  (std::vector<std::string>{"*DRILL_POINTS", "*DRILL_OK", "*DRILL_INFO", "*DRILL_CHK"}));
        // The key list has one entry per record in the same order, so a position in it also
        // indexes the record, whose options are needed here.
        const zxCfgRecord& points = file[static_cast<std::size_t>(it - keys.begin())];
        EXPECT_EQ(points.msOptions, "") << "untagged also in mode 4";
        EXPECT_EQ(points.msValue, vqCFile(msDir.c_str(), "1.pnt").fullPath().str());
        EXPECT_EQ(*zxValueOf(file, "*DRILL_OK"), "1");
        // All four objects count, although the file holds two points.
        EXPECT_EQ(*zxValueOf(file, "*DRILL_INFO"), "4");
        // The comparison is exact, so the text must carry every digit of the value, up to ten for
        // a 32-bit number.
        EXPECT_EQ(std::stod(*zxValueOf(file, "*DRILL_CHK")), expectedCheck({{1.23456, 2, 3}, {5, 6, 0}}));
    }
}

TEST_F(PlunPoints, TheCheckValueStartsAtZeroDependsOnOrderAndMayBeNegative) {
    // The set is not empty, but its one point is not accessible. The CRC then runs over nothing
    // and stays 0.
    setContours("Plungepoints", zxPlunSetOf({mHidden.get()}));
    EXPECT_EQ(*zxValueOf(write(3), "*DRILL_CHK"), "0") << "no point written";
    EXPECT_EQ(mJob->plungePointCheckValue(), 0.0);

    zxRef<zxCurveObject> b = zxPlunPoint({4, 5, 6});
    setContours("Plungepoints", zxPlunSetOf({mA.get(), b.get()}));
    // The same two points in the other order must give another value; this is what lets the status
    // check notice a reordering.
    const double ab = mJob->plungePointCheckValue();
    setContours("Plungepoints", zxPlunSetOf({b.get(), mA.get()}));
    EXPECT_NE(mJob->plungePointCheckValue(), ab);

    // The first of these points whose check value has its top bit set is written negative.
    bool negative = false;
    // Stops at the first negative value. Up to 64 points are tried because the sign of a CRC
    // cannot be told from the coordinate beforehand.
    for (int x = 0; x < 64 && !negative; ++x) {
        zxRef<zxCurveObject> p = zxPlunPoint({static_cast<double>(x), 0, 0});
        setContours("Plungepoints", zxPlunSetOf({p.get()}));
        const double check = std::stod(*zxValueOf(write(3), "*DRILL_CHK"));
        EXPECT_EQ(check, expectedCheck({{static_cast<double>(x), 0, 0}})) << x;
        EXPECT_GE(check, -2147483648.0);
        EXPECT_LE(check, 2147483647.0);
        negative = check < 0;
    }
    // Without a negative value among the points tried, the signed case would have gone untested,
    // so that fails the test.
    EXPECT_TRUE(negative);
}

TEST_F(PlunPoints, TheCutOffRoundsToFourDecimals) {
    // 1.23456 times 10000 is 12345.6, which rounds to 12346 and so to 1.2346.
    EXPECT_EQ(cutOff4(1.23456), 1.2346);
    EXPECT_EQ(cutOff4(-0.00001), 0.0);
    // -0.0 equals 0.0 in a comparison but has a different bit pattern, so the sign is tested
    // separately: a check value taken over the bits would tell the two zeros apart.
    EXPECT_FALSE(std::signbit(cutOff4(-0.00001)));
    vqCCalcCrc32 a, b;
    CRC32vqCGePoint(a, vqCGePoint(1.23456, 0, 0), &cutOff4);
    CRC32vqCGePoint(b, vqCGePoint(1.23464, 0, 0), &cutOff4);
    // 1.23456 and 1.23464 both round to 1.2346, so a difference below the fourth decimal does not
    // change the check value.
    EXPECT_EQ(a.value(), b.value());
}

TEST_F(PlunPoints, PointsAreWrittenWhileDrillingAndInEveryDirectionButNotInModeFive) {
    setContours("Plungepoints", zxPlunSetOf({mA.get()}));
    // Direction 3 makes a write in mode 3 fail without exactly one profile, which is why one is
    // set in a test about points.
    alongProfile();
    setContours("Profile", zxPlunSetOf({mProfile.get()}));
    EXPECT_EQ(*zxValueOf(write(3), "*DRILL_OK"), "1");
    const std::vector<zxCfgRecord> exported = write(5);
    for (const char* key : {"*DRILL_OK", "*DRILL_POINTS", "*DRILL_INFO", "*DRILL_CHK", "*PROFIL"})
        EXPECT_EQ(zxValueOf(exported, key), nullptr) << key;
}

TEST_F(PlunPoints, AFileThatCannotBeMadeFailsTheWriteAndTellsTheUser) {
    setContours("Plungepoints", zxPlunSetOf({mA.get()}));
    // The failure stays switched on until it is switched off further down, so the second write can
    // show the recovery.
    vqFailBndFileOpen(true);
    int status = 0;
    const std::vector<zxCfgRecord> file = write(3, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(zxValueOf(file, "*DRILL_POINTS"), nullptr);
    EXPECT_FALSE(fs::exists(pathOf("1.pnt")));
    // The message must reach the job's own list with [File] replaced by the full path, not just
    // turn the status to 2.
    const vqCJobMessage* message = mJob->messageList().find("NoDrfCr");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->msText,
              "Unable to create drillpointfile \"" + vqCFile(msDir.c_str(), "1.pnt").fullPath().str() + "\"");
    vqFailBndFileOpen(false);
    write(3);
    EXPECT_FALSE(mJob->messageList().has("NoDrfCr")) << "a file made again takes the message away";
}

// Export and import.

TEST_F(PlunCfg, ModeFiveExportsTheFirstProfileWhenTheExporterAsksForGeometry) {
    alongProfile();
    zxRef<zxCurveObject> second = zxPlunContour({{0, 0, 0}, {1, 1, 0}});
    setContours("Profile", zxPlunSetOf({mProfile.get(), second.get()}));
    mExporter->setName(mProfile->identity(), "ProfileOne");
    std::vector<zxCfgRecord> file = write(5);
    // Two profiles are no error in mode 5, unlike modes 3 and 4: the first is exported and the
    // second passed over.
    EXPECT_EQ(zxCountOf(file, "*HPRF"), 1);
    EXPECT_EQ(*zxValueOf(file, "*HPRF"), "ProfileOne");
    ASSERT_EQ(mExporter->exported().size(), 1u);

    // Tries the length limit from both sides: 63 characters fit with their terminator, 64 do not
    // and end in one recorded refusal.
    mExporter->setName(mProfile->identity(), std::string(63, 'n'));
    file = write(5);
    ASSERT_NE(zxValueOf(file, "*HPRF"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*HPRF"), std::string(63, 'n')) << "63 characters and the terminator";
    mExporter->setName(mProfile->identity(), std::string(64, 'n'));
    EXPECT_EQ(zxValueOf(write(5), "*HPRF"), nullptr) << "a name the exporter refuses has no entry";
    EXPECT_EQ(mExporter->refusals().size(), 1u);

    // This exporter does not ask for geometry, so the same job writes no export name at all.
    zxRef<zxJobExporter> noGeometry = zxJobExporter::create(0x7);
    mExporter = noGeometry;
    EXPECT_EQ(zxValueOf(write(5), "*HPRF"), nullptr);
}

TEST_F(PlunCfg, AnExporterWithoutItsGeometryFaceFailsTheAssertion) {
    alongProfile();
    setContours("Profile", zxPlunSetOf({mProfile.get()}));
    // The exporter still asks for geometry but no longer offers the interface to take it. That is
    // an assertion failure and status 2, not a silently shorter file.
    mExporter->setGeometryExport(false);
    int status = 0;
    write(5, &status);
    EXPECT_EQ(status, 2);
    ASSERT_FALSE(vqAssertLog().empty());
    // Comparing rfind from position 0 with 0 tests for a prefix, so whatever the log entry holds
    // after the file name is left open.
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npGeoExport\n\nFile: plunCtrl\n", 0), 0u);
}

TEST_F(PlunCfg, ImportTakesTheProfileTheLastExportNameNames) {
    zxRef<zxCurveObject> other = zxPlunContour({{0, 0, 0}, {2, 2, 0}});
    mImporter->addGeometry("A", mProfile->identity());
    mImporter->addGeometry("B", other->identity());
    // Direction 3 from the file is valid under strategy 2 alone, so the job is switched before the
    // read.
    ASSERT_TRUE(mJob.set()->setPropValueAs("PlunStrat", 2.0));
    ASSERT_EQ(read({{"*BEARBEITRICHT", "3", ""}, {"*HPRF", "A", ""}, {"*HPRF", "B", ""}}, 5), 0);
    vqCContourSet profiles = value<vqCContourSet>("Profile");
    ASSERT_EQ(profiles.count(), 1);
    // Position 0 in a set of one: the second name, B, replaced A and was not added to it.
    EXPECT_EQ(profiles.find(other->identity()), 0);
    EXPECT_TRUE(mJob->unknownParams().empty()) << "the export names are consumed";

    // A name the importer cannot resolve still replaces the profile, here with an empty set.
    ASSERT_EQ(read({{"*HPRF", "unknown", ""}}, 5), 0);
    EXPECT_EQ(value<vqCContourSet>("Profile").count(), 0) << "an unknown name gives an empty profile";

    setContours("Profile", zxPlunSetOf({mProfile.get()}));
    // An importer that does not ask for geometry leaves the job's profile as it is, even with an
    // export name in the file.
    mImporter = zxJobImporter::create(0x7);
    ASSERT_EQ(read({{"*HPRF", "A", ""}}, 5), 0);
    EXPECT_EQ(value<vqCContourSet>("Profile").count(), 1) << "no geometry asked for: the profile stays";
}

TEST_F(PlunCfg, AnImportWithoutItsGeometryImporterFailsTheAssertion) {
    mImporter->setGeometryImport(false);
    EXPECT_EQ(read({{"*HPRF", "A", ""}}, 5), 2);
    ASSERT_FALSE(vqAssertLog().empty());
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\npGeomImport\n\nFile: plunCtrl\n", 0), 0u);
    // The assertion leaves the read early, yet the loading mode must be 0 again, or the job would
    // stay in its loading state.
    EXPECT_EQ(mJob->mnLoadingMode, 0);
    mImporter->setGeometryImport(true);
    EXPECT_EQ(read({}, 5), 0) << "no export name: nothing to import";
}

TEST_F(PlunCfg, ARoundTripInEveryModeWritesTheSameFile) {
    set("*SICHDIST", 6.5);
    set("StepSide", 2.25);
    set("*INV_RICHT", 1);
    zxRef<zxCurveObject> point = zxPlunPoint({1, 2, 3});
    setContours("Plungepoints", zxPlunSetOf({point.get()}));
    for (int mode = 0; mode <= 5; ++mode) {
        const std::vector<zxCfgRecord> first = write(mode);
        PlunJob other(mDocument->model());
        // The records name the point file but do not bring the points into the job. Without this
        // the second job would write "*DRILL_OK" 0 in modes 3 and 4 and the files would differ.
        ASSERT_TRUE(other.set()->setPropValueAs("Plungepoints", zxPlunSetOf({point.get()})));
        ASSERT_EQ(read(first, mode, &other), 0) << mode;
        // Both jobs have the same number and so the same point file path, which lets even
        // "*DRILL_POINTS" match.
        EXPECT_EQ(write(mode, nullptr, &other), first) << mode;
    }
}

TEST_F(PlunCfg, ARefusedWriteOrReadAnswersTwoAndTheJobIsIdle) {
    expectRefusedWritesAndRead(7);
}

// The status check.

TEST_F(PlunPoints, TheStatusCheckRunsItsChecksInOrderAgainstTheCalculatedFile) {
    alongProfile();
    setContours("Profile", zxPlunSetOf({mProfile.get()}));
    setContours("Plungepoints", zxPlunSetOf({mA.get(), mCircle.get()}));
    _pofStatCfg settings = expectUpToDate();
    short status = -1;
    // The order is part of what is checked: the cheaply compared keys come first, and
    // continueChecking is asked before the points' check value and again before the profile's
    // contours.
    const std::vector<std::string> expected = {"construct",
                                               "doGeneralChecks",
                                               "checkFrame",
                                               "checkUnits",
                                               "checkJoblist",
                                               "checkTool",
                                               "checkMappedParams",
                                               "checkCfgParam *INV_RICHT",
                                               "checkCfgParam *INV_ZUST",
                                               "checkCfgParam *DRILL_OK",
                                               "checkCfgParam *DRILL_INFO",
                                               "continueChecking",
                                               "checkCfgParam *DRILL_CHK",
                                               "continueChecking",
                                               "checkContours *PROFIL",
                                               "checkBoundaries",
                                               "checkApprox *APPROX",
                                               "checkSafetySurfs",
                                               "checkUnknownParams",
                                               "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected);

    setContours("Plungepoints", zxPlunSetOf({mCircle.get(), mA.get()}));
    // The settings are used again with the same calculated state; clearing the calls keeps the
    // first run's record out of the second. Count and "*DRILL_OK" are the same for both orders, so
    // the change shows in "*DRILL_CHK".
    settings.mCalls.clear();
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eChanged) << "the points' order changed the check value";
}

TEST_F(PlunPoints, WithoutPlungePointsOnlyDrillOkZeroIsCheckedAndAcrossTheAxesNoProfile) {
    // A job with no points and direction 1. The check has to take the same branches as the write,
    // since a key the write leaves out has nothing to be compared with.
    _pofStatCfg settings = expectUpToDate();
    const vqCPofCheckCall* ok = zxStatusCallOf(settings, "*DRILL_OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->msText, "0");
    EXPECT_EQ(ok->mnLevel, 3);
    for (const char* key : {"*DRILL_INFO", "*DRILL_CHK", "*DRILL_POINTS"})
        EXPECT_EQ(zxStatusCallOf(settings, key), nullptr) << key;
    const std::vector<std::string> operations = zxStatusOperations(settings);
    EXPECT_EQ(std::find(operations.begin(), operations.end(), "checkContours *PROFIL"), operations.end());
}

TEST_F(PlunPoints, GeneralChecksThatFindSomethingEndTheCheckFirst) {
    _pofStatCfg settings;
    settings.mbCalculated = true;
    // A general status set in advance must come back unchanged. The call itself still answers 0,
    // and the frame, unit and later checks are not run.
    settings.mnGeneralStatus = 5;
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(zxStatusOperations(settings),
              (std::vector<std::string>{"construct", "doGeneralChecks", "currentPofStatus"}));
}

} // namespace
