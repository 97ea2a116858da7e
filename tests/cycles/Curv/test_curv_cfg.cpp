// Curv's parameter file, boundary file and status check: the map per mode, the write order with the
// boundary file in the full file, the computed keys both ways, the ".bnd" file of trimmed and offset
// contours, the geometry file's failures, the contour exchange of mode 5, the legacy keys of old
// stored jobs, malformed input, and the status check against the file it wrote.
#include "curvJob.h"
#include "curvMapExpected.h"

#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "vqFileLayer.h"
#include "vqFileWriteProbe.h"
#include "zxCfgFileKit.h"
#include "zxCfgMapExpect.h"
#include "zxDocDescription.h"
#include "zxDocument.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxStoredFormKit.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CurvCfg : public zxJobCfgFixture<CurvJob> {
protected:
    CurvCfg() : mDir(zxTestTempDir("zxCurvCfg_")) {
        std::filesystem::create_directories(mDir);
        vqAssertLogClear();
    }
    ~CurvCfg() override {
        vqFailBndFileOpen(false);
        vqFailBndContourWrite(-1);
        vqClearCfgBlockFaults();
        std::filesystem::remove_all(mDir);
        vqAssertLogClear();
    }

    // The file written in the mode, with the test's directory as the further argument of modes 3 and 4.
    std::vector<zxCfgRecord> write(int mode, int* status = nullptr) {
        zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
        const std::string dir = mDir.string();
        const vqLongArg arg = (mode == 3 || mode == 4) ? reinterpret_cast<vqLongArg>(dir.c_str()) : 0;
        const int answer = mJob->cfgWrite(out->unknown(), mode, arg);
        if (status) {
            *status = answer;
        } else {
            EXPECT_EQ(answer, 0) << "mode " << mode;
        }
        return out->records();
    }
    void contours(const vqCContourSet& set) { ASSERT_TRUE(mJob.set()->setPropValueAs("Contour", set)); }
    std::filesystem::path boundary(long id = 1) const { return mDir / (std::to_string(id) + ".bnd"); }
    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path mDir;
    zxRef<zxCurveObject> mRamp = zxCurvRamp(0, 10);
};

TEST_F(CurvCfg, TheMapIsTheDocumentedOneAndEachModeWritesItsRows) {
    EXPECT_STREQ(mJob->cfgFileName(), "zxCurv.cfg");
    zxExpectMapRows(vqCCurvDefImp::kCfgMap, kCurvExpectedMap);
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    for (int mode = 0; mode <= 6; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const std::vector<zxCfgRecord> file = write(mode);
        std::vector<std::string> keys = zxKeysOf(file);
        // The mapped rows of the mode, in map order, among the other entries.
        auto at = keys.begin();
        for (const std::string& key : zxMappedKeysOfMode(kCurvExpectedMap, mode)) {
            at = std::find(at, keys.end(), key);
            ASSERT_NE(at, keys.end()) << key;
            ++at;
        }
        EXPECT_EQ(zxCountOf(file, "*MACRO_SRAD"), mode <= 1 || mode == 6 ? 2 : 1);
        EXPECT_EQ(zxCountOf(file, "*MACRO_SANG"), mode >= 2 && mode <= 5 ? 1 : mode == 6 ? 1 : 0);
        EXPECT_EQ(zxCountOf(file, "*SICHEBENE"), mode == 4 ? 0 : 1);
        EXPECT_EQ(zxCountOf(file, "*NC_STOP"), mode == 4 ? 0 : 1);
        EXPECT_EQ(zxCountOf(file, "*JOBID"), mode == 5 || mode == 6 ? 1 : 0);
    }
}

// Modes 0 and 1 carry the start radius, then the ramp angle, under one key.
TEST_F(CurvCfg, ModesZeroAndOneWriteTheRampAngleAsASecondStartRadiusAndReadItBack) {
    ASSERT_TRUE(propSet(mJob.set(), "*MACRO_SRAD", 1.5));
    ASSERT_TRUE(propSet(mJob.set(), "MacApproachRampAngle", 12.0));
    for (int mode : {0, 1}) {
        std::vector<zxCfgRecord> file = write(mode);
        std::vector<std::string> radii;
        for (const zxCfgRecord& r : file)
            if (r.msKey == "*MACRO_SRAD") radii.push_back(r.msValue);
        EXPECT_EQ(radii, (std::vector<std::string>{"1.5", "12"})) << mode;
        CurvJob other(mDocument->model());
        ASSERT_EQ(zxReadCfg(other.get(), file, mode), 0);
        EXPECT_EQ(other.value<double>("*MACRO_SRAD"), 1.5);
        EXPECT_EQ(other.value<double>("MacApproachRampAngle"), 12.0);
    }
}

// The full file: pass-through parameters, tool, frame, the boundary file with its contour
// information, the approximation kinds, the milling surfaces; then in every mode the map, the user
// tool reference, the computed keys, the tool system, both approximations, the safety surfaces, the
// negative allowances and the extensions; the other modes end with the pass-through parameters.
TEST_F(CurvCfg, BlocksAndKeysComeInTheWriteOrderOfEachMode) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    mJob->cfg.setAllowNegativeAllowance(1);
    for (int mode = 0; mode <= 6; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        zxCfgBlockRecording recording;
        const std::vector<zxCfgRecord> file = write(mode);
        const bool full = mode >= 3 && mode <= 5;
        std::vector<std::string> expected;
        if (full) {
            expected = {"cfgWriteUnknownParams", "cfgWriteToolParams", "cfgWriteFrameParams"};
            expected.push_back(mode == 5 ? "cfgWriteContourSet" : "writeContoursInfo");
            expected.insert(expected.end(), {"cfgWriteApprox/1", "cfgWriteApprox/2", "cfgWriteMillSurfs"});
        }
        expected.insert(expected.end(),
                        {"cfgWriteMappedParams", "cfgWriteUserToolReference", "cfgWriteToolSysParams",
                         "cfgWriteApprox", "cfgWriteApprox", "cfgWriteSafeSrfs", "cfgWriteExtensionParams"});
        if (!full) expected.push_back("cfgWriteUnknownParams");
        EXPECT_EQ(vqCfgBlockCalls(), expected);

        const std::vector<std::string> keys = zxKeysOf(file);
        auto index = [&](const char* key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
        EXPECT_LT(index("*CHECK_PLANE"), index("*ZOFFSET")) << "the computed keys follow the map";
        EXPECT_EQ(index("*ZOFFSET") + 1, index("*SPIRAL"));
        EXPECT_EQ(index("*SPIRAL") + 1, index("*LAUF"));
        EXPECT_LT(index("*LAUF"), index("*ALLOW_NEG_ALLOWANCES"));
        EXPECT_EQ(zxCountOf(file, "*BOUNDARY"), mode == 3 || mode == 4 ? 1 : 0);
        if (mode == 3 || mode == 4) {
            EXPECT_LT(index("*BOUNDARY"), index("*COMMENT")) << "the boundary file stands before the map";
            EXPECT_EQ(*zxValueOf(file, "*BOUNDARY_COUNT"), "1");
        }
    }
}

struct StrategyCase {
    short strategy;
    const char* spiral;
    const char* lauf;
};

class CurvStrategy : public CurvCfg, public ::testing::WithParamInterface<StrategyCase> {};

TEST_P(CurvStrategy, TravelsAsSpiralAndLaufAndComesBack) {
    const StrategyCase& c = GetParam();
    ASSERT_TRUE(propSet(mJob.set(), "StepStrategy", c.strategy));
    const std::vector<zxCfgRecord> file = write(2);
    EXPECT_EQ(*zxValueOf(file, "*SPIRAL"), c.spiral);
    EXPECT_EQ(*zxValueOf(file, "*LAUF"), c.lauf);
    CurvJob other(mDocument->model());
    ASSERT_EQ(zxReadCfg(other.get(), file, 2), 0);
    EXPECT_EQ(other.value<short>("StepStrategy"), c.strategy);
}

INSTANTIATE_TEST_SUITE_P(Strategies, CurvStrategy,
                         ::testing::Values(StrategyCase{1, "0", "1"}, StrategyCase{2, "0", "2"},
                                           StrategyCase{3, "1", "1"}));

// The reader's rule for files the writer would not write, and for files without the keys.
TEST_F(CurvCfg, ReadSpiralWinsThenLaufTwoElseTheFirstStrategy) {
    struct Case {
        std::vector<zxCfgRecord> file;
        short strategy;
    };
    const Case cases[] = {
        {{{"*SPIRAL", "1", ""}, {"*LAUF", "2", ""}}, 3},
        {{{"*SPIRAL", "0", ""}, {"*LAUF", "2", ""}}, 2},
        {{{"*LAUF", "3", ""}}, 1},
        {{}, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(propSet(mJob.set(), "StepStrategy", short(2)));
        ASSERT_EQ(read(c.file, 2), 0);
        EXPECT_EQ(value<short>("StepStrategy"), c.strategy);
    }
}

TEST_F(CurvCfg, TheZOffsetTravelsNegatedAndAFileWithoutItSetsZero) {
    ASSERT_TRUE(propSet(mJob.set(), "*ZOFFSET", 2.5));
    const std::vector<zxCfgRecord> file = write(2);
    EXPECT_EQ(*zxValueOf(file, "*ZOFFSET"), "-2.5");
    EXPECT_EQ(zxCountOf(file, "*ZOFFSET"), 1) << "not mapped";
    CurvJob other(mDocument->model());
    ASSERT_EQ(zxReadCfg(other.get(), file, 2), 0);
    EXPECT_EQ(other.value<double>("*ZOFFSET"), 2.5);
    ASSERT_EQ(zxReadCfg(other.get(), {}, 2), 0);
    EXPECT_EQ(other.value<double>("*ZOFFSET"), 0.0);
}

TEST_F(CurvCfg, NegativeAllowancesFollowTheFile) {
    EXPECT_EQ(zxCountOf(write(0), "*ALLOW_NEG_ALLOWANCES"), 0);
    mJob->cfg.setAllowNegativeAllowance(1);
    const std::vector<zxCfgRecord> file = write(0);
    EXPECT_EQ(*zxValueOf(file, "*ALLOW_NEG_ALLOWANCES"), "1");
    ASSERT_EQ(read({}, 0), 0);
    EXPECT_EQ(value<short>("AllowNegativeAllowance"), 0);
    ASSERT_EQ(read({{"*ALLOW_NEG_ALLOWANCES", "7", ""}}, 0), 0);
    EXPECT_EQ(value<short>("AllowNegativeAllowance"), 1);
}

TEST_F(CurvCfg, TheOldCollisionToleranceSetsBothClearancesAndAMappedRowWins) {
    ASSERT_TRUE(propSet(mJob.set(), "Holdercheck", short(1)));
    ASSERT_EQ(
        read({{"*WCOLL_HTOL", "0.5", ""}, {"*HOLDER_CLEARANCE", "0.3", ""}, {"*HOLDCHECK", "1", ""}}, 2), 0);
    EXPECT_EQ(value<double>("HolderClearance"), 0.3);
    EXPECT_EQ(value<double>("HeadClearance"), 0.5);
    EXPECT_TRUE(passThrough().empty()) << "the old key is consumed";
}

// The boundary file.

// Two contours: the first trimmed at its end, the second offset about the frame's Z axis; a third
// entry whose object gives no geometric contour is skipped. The file holds the two as the
// calculation machines them.
TEST_F(CurvCfg, TheBoundaryFileHoldsTheTrimmedAndTheOffsetContours) {
    zxRef<zxCurveObject> square = zxCurvContour({{0, 0, 2}, {10, 0, 2}, {10, 10, 2}, {0, 10, 2}}, true);
    zxTestObjects objects;
    ASSERT_TRUE(mJob.set()->setPropValueAs("*JOBID", 17L));
    contours(zxCurvContoursOf({{mRamp->identity(), 0.0, 0.0, 5.0},
                               {objects.object()},
                               {square->identity(), 0.5},
                               {square->identity(), 0.000001}}));
    const std::vector<zxCfgRecord> file = write(3);
    ASSERT_TRUE(std::filesystem::exists(boundary(17)));
    EXPECT_EQ(*zxValueOf(file, "*BOUNDARY"), boundary(17).string());
    EXPECT_EQ(*zxValueOf(file, "*BOUNDARY_COUNT"), "4");
    EXPECT_EQ(*zxValueOf(file, "*BOUNDARY_RES"), "0.01");

    std::istringstream in(contents(boundary(17)));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "ZXBND 1 8");
    // The ramp, 5 cut off its end: it ends at the 9.14 of its 14.14 along.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "SECTION 0");
    EXPECT_EQ(lines[2], "P 0 0 0");
    EXPECT_EQ(lines[3].substr(0, 8), "P 6.4644");
    EXPECT_EQ(lines[4], "END");
    // The square offset by 0.5 outside (it runs counter-clockwise), at its height.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[5], "SECTION 1");
    std::size_t at = 6;
    double xMin = 1e9, xMax = -1e9;
    for (; at < lines.size() && lines[at] != "END"; ++at) {
        std::istringstream p(lines[at].substr(2));
        double x = 0, y = 0, z = 0;
        p >> x >> y >> z;
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        EXPECT_EQ(z, 2.0);
    }
    EXPECT_NEAR(xMin, -0.5, 1e-9);
    EXPECT_NEAR(xMax, 10.5, 1e-9);
    // The last entry's offset is too small to count: the square as it is.
    ASSERT_LT(at + 6, lines.size() + 1);
    const std::vector<std::string> plain = {"SECTION 1", "P 0 0 2",  "P 10 0 2",
                                            "P 10 10 2", "P 0 10 2", "END"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(at) + 1, lines.end()), plain);
}

// An offset inwards, to the left of a counter-clockwise contour and to the right of a clockwise one,
// writes the smaller square: every point at the offset's distance from the nearest side, inside the
// square, at its height, and the smaller square's sides reached.
TEST_F(CurvCfg, AnInnerOffsetWritesTheSmallerSquare) {
    struct Case {
        const char* pszWhat;
        zxRef<zxCurveObject> square;
        double dOffset;
    };
    const Case cases[] = {
        {"counter-clockwise, offset -0.5",
         zxCurvContour({{0, 0, 2}, {10, 0, 2}, {10, 10, 2}, {0, 10, 2}}, true), -0.5},
        {"clockwise, offset 0.5", zxCurvContour({{0, 0, 2}, {0, 10, 2}, {10, 10, 2}, {10, 0, 2}}, true), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        contours(zxCurvContoursOf({{c.square->identity(), c.dOffset}}));
        write(3);
        std::istringstream in(contents(boundary()));
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(line, "SECTION 1");
        double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
        int points = 0;
        while (std::getline(in, line) && line != "END") {
            ASSERT_EQ(line.substr(0, 2), "P ");
            std::istringstream p(line.substr(2));
            double x = 0, y = 0, z = 0;
            p >> x >> y >> z;
            ++points;
            EXPECT_NEAR(std::min({x, 10 - x, y, 10 - y}), 0.5, 1e-9) << line;
            EXPECT_EQ(z, 2.0) << line;
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
        EXPECT_EQ(line, "END");
        // The sides reach their corners but for a cut far below the contour's resolution, where the
        // offset's sides meet.
        EXPECT_GE(points, 4);
        EXPECT_NEAR(xMin, 0.5, 1e-6);
        EXPECT_NEAR(xMax, 9.5, 1e-6);
        EXPECT_NEAR(yMin, 0.5, 1e-6);
        EXPECT_NEAR(yMax, 9.5, 1e-6);
    }
}

TEST_F(CurvCfg, AnOldBoundaryFileIsReplacedAndModeFourTagsTheKey) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    std::ofstream(boundary()) << "old";
    const std::vector<zxCfgRecord> file = write(4);
    EXPECT_EQ(contents(boundary()).rfind("ZXBND 1 8\n", 0), 0u);
    for (const zxCfgRecord& r : file)
        EXPECT_EQ(r.msOptions, r.msKey == "*BOUNDARY" ? "fc" : "") << r.msKey;
}

// Without contours there is nothing to machine: the write fails before an old file is touched.
TEST_F(CurvCfg, WithoutContoursTheFullFileFailsAndAnOldBoundaryFileStays) {
    std::ofstream(boundary()) << "old";
    for (int mode : {3, 4}) {
        int status = 0;
        const std::vector<zxCfgRecord> file = write(mode, &status);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(zxCountOf(file, "*BOUNDARY"), 0);
        EXPECT_EQ(contents(boundary()), "old");
    }
    EXPECT_EQ(zxCountOf(write(2), "*BOUNDARY"), 0) << "other modes need no contours";
}

// A boundary file the host's writer refuses fails the write: no key names a missing or partial file,
// and what was begun of it is gone.
TEST_F(CurvCfg, ARefusedBoundaryFileFailsTheWriteWithoutItsKey) {
    zxRef<zxCurveObject> second = zxCurvRamp(1, 2);
    contours(zxCurvContoursOf({{mRamp->identity()}, {second->identity()}}));
    for (int failure = 0; failure < 3; ++failure) {
        SCOPED_TRACE("failure " + std::to_string(failure));
        vqFailBndFileOpen(failure == 0);
        vqFailBndContourWrite(failure == 0 ? -1 : failure - 1);
        int status = 0;
        const std::vector<zxCfgRecord> file = write(3, &status);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(zxCountOf(file, "*BOUNDARY"), 0);
        EXPECT_EQ(zxCountOf(file, "*BOUNDARY_COUNT"), 0);
        EXPECT_FALSE(std::filesystem::exists(boundary()));
        vqFailBndFileOpen(false);
        vqFailBndContourWrite(-1);
    }
    write(3);
    EXPECT_TRUE(std::filesystem::exists(boundary()));
}

// Trims against a 10 long line that follows a whole ramp.
struct TrimCase {
    const char* name;
    double start, end;
    std::string reason;               // of the refusal; empty when the line is written
    std::vector<std::string> section; // the line's section when written
};

void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << c.name;
}

class CurvCfgTrims : public CurvCfg, public testing::WithParamInterface<TrimCase> {
protected:
    ~CurvCfgTrims() override {
        vqGeometryOperationsFailFiles(true);
        vqGeometryFileFailuresClear();
    }
};

// Trims that leave nothing leave the host's contour whole, and machining it would cut what the user
// cut away: the write fails with no key and no file, and the host's record names the contour, its
// trims and its length. In modes 3 and 4 alike, and also on a host whose trim fails no file, where the
// job's own refusal is all that keeps the contour out.
TEST_P(CurvCfgTrims, ThatLeaveNothingFailTheWriteAndTheWholeContourIsNeverWritten) {
    const TrimCase& c = GetParam();
    const zxRef<zxCurveObject> line =
        zxCurveObject::contour("Line", {{{0, 0, 0}, 0.0}, {{10, 0, 0}, 0.0}}, false);
    contours(zxCurvContoursOf({{mRamp->identity()}, {line->identity(), 0.0, c.start, c.end}}));
    for (const auto& [mode, hostFails] : {std::pair{3, true}, {4, true}, {3, false}}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + (hostFails ? "" : ", the host failing no file"));
        vqGeometryOperationsFailFiles(hostFails);
        vqGeometryFileFailuresClear();
        int status = 0;
        const std::vector<zxCfgRecord> file = write(mode, &status);
        if (!c.reason.empty()) {
            EXPECT_EQ(status, 2);
            EXPECT_EQ(zxCountOf(file, "*BOUNDARY"), 0);
            EXPECT_FALSE(std::filesystem::exists(boundary()));
            EXPECT_EQ(vqGeometryFileFailures(),
                      hostFails ? std::vector<std::string>{boundary().string() + ": " + c.reason}
                                : std::vector<std::string>());
            continue;
        }
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(vqGeometryFileFailures().empty());
        std::vector<std::string> lines;
        std::istringstream in(contents(boundary()));
        for (std::string text; std::getline(in, text);)
            lines.push_back(text);
        ASSERT_EQ(lines.size(), 9u) << "the head, the ramp and the line";
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), c.section);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurvCfgTrims,
    testing::Values(
        TrimCase{
            "StartAndEnd",
            6,
            6,
            "the trims of the contour Line, TrimStart 6 and TrimEnd 6, leave nothing of its length of 10",
            {}},
        TrimCase{"StartAlonePastTheLength",
                 15,
                 0,
                 "the trim of the contour Line, TrimStart 15, leaves nothing of its length of 10",
                 {}},
        TrimCase{
            "ExactlyTheLength",
            4,
            6,
            "the trims of the contour Line, TrimStart 4 and TrimEnd 6, leave nothing of its length of 10",
            {}},
        TrimCase{"ALittleLeft", 6, 3.5, "", {"SECTION 0", "P 6 0 0", "P 6.5 0 0", "END"}},
        TrimCase{"ANegativeTrimCutsNothing", -6, 9.5, "", {"SECTION 0", "P 0 0 0", "P 0.5 0 0", "END"}}),
    [](const testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

TEST_F(CurvCfg, WithoutADirectoryTheFullFileFailsWithItsAssertion) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(mJob->cfgWrite(out->unknown(), 3, 0), 2);
    ASSERT_FALSE(vqAssertLog().empty());
    EXPECT_EQ(vqAssertLog()[0].rfind("Assertion failed:\ntmpPath\n\nFile: curvDef\nLine: ", 0), 0u);
}

// Mode 5: the contours travel through the job base's contour-set exchange, no file is written, and
// the reader takes the exchange back.
TEST_F(CurvCfg, ModeFiveExchangesTheContoursWithoutAFile) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    zxCfgBlockRecording recording;
    const std::vector<zxCfgRecord> file = write(5);
    EXPECT_TRUE(std::filesystem::is_empty(mDir));
    EXPECT_EQ(zxCountOf(file, "*BOUNDARY"), 0);
    EXPECT_EQ(zxCountOf(file, "*VQX"), 1);
    vqClearCfgBlockCalls();
    ASSERT_EQ(read(file, 5), 0);
    const std::vector<std::string> calls = vqCfgBlockCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "cfgReadContourSet"), calls.end());
    EXPECT_TRUE(passThrough().empty());
}

// What a read leaves of the contour exchange's keys (a head that names none of the job's contour sets,
// a count or a value outside a block) is never kept for the next write: there it would stand ahead of
// the write's own head, and the reader would refuse that block as one with two heads.
TEST_F(CurvCfg, WhatTheExchangeLeavesOfItsKeysIsNotKeptForTheNextWrite) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    const std::vector<zxCfgRecord> leftovers[] = {
        {{"*VQX", "Cs\": [{\"name\": \"Floor\"}", ""}},
        {{"*VQX", "Contour", ""}},
        {{"*VQX_VAL", "Offset 1.5", ""}},
    };
    for (const std::vector<zxCfgRecord>& leftover : leftovers)
        for (const int mode : {3, 5}) {
            SCOPED_TRACE(leftover.front().msValue + " in mode " + std::to_string(mode));
            std::vector<zxCfgRecord> file = write(mode);
            file.erase(std::remove_if(file.begin(), file.end(),
                                      [](const zxCfgRecord& r) { return r.msKey.rfind("*VQX", 0) == 0; }),
                       file.end());
            file.insert(file.begin(), leftover.begin(), leftover.end());
            ASSERT_EQ(read(file, mode), 0);
            EXPECT_TRUE(passThrough().empty());
            const std::vector<zxCfgRecord> again = write(5);
            EXPECT_EQ(zxCountOf(again, "*VQX"), 1);
            EXPECT_EQ(zxCountOf(again, "*VQX_VAL"), 0);
        }
}

// Mode 5 between two documents of the contours fixture: the contour set goes out under the cycle's own
// key, each contour by the name the exporter gives it, and comes back into a job of the other document
// as that document's contours of those names; a read in another mode keeps nothing of it.
TEST_F(CurvCfg, ModeFiveCarriesTheContoursUnderItsKeyIntoAnotherDocument) {
    const std::string fixture = ZX_TEST_DATA_DIR "/doc/curv-contours.json";
    zxDocDescription description;
    std::string error;
    ASSERT_TRUE(zxLoadDocDescription(fixture, *mDocument, description, error)) << error;
    ASSERT_TRUE(zxAttachDocRefs(description, *mDocument, *mJob.set(), error)) << error;
    zxRef<zxJobExporter> exporter = zxJobExporter::create(vqIZxJobExport::eExportGeometry);
    for (zxDocObject* object : mDocument->objects())
        exporter->setName(object->identity(), object->docName());
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    ASSERT_EQ(mJob->cfgWrite(out->unknown(), 5, exporter->arg()), 0);
    const std::vector<zxCfgRecord> file = out->records();
    ASSERT_NE(zxValueOf(file, "*VQX"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*VQX"), "Contour 2");
    ASSERT_NE(zxValueOf(file, "*VQX_EXPORT"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*VQX_EXPORT"), "2");
    std::vector<std::string> names;
    for (const zxCfgRecord& r : file) {
        if (r.msKey == "*VQX_OBJ") names.push_back(r.msValue);
        EXPECT_EQ(r.msKey.rfind("*CONTOURSET", 0), std::string::npos) << r.msKey;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Pocket", "Ridge"}));

    zxRef<zxDocument> other = zxDocument::metric();
    zxDocDescription otherDescription;
    ASSERT_TRUE(zxLoadDocDescription(fixture, *other, otherDescription, error)) << error;
    CurvJob target(other->model());
    zxRef<zxJobImporter> importer = zxJobImporter::create(vqIZxJobImport::eImportGeometry);
    for (zxDocObject* object : other->objects())
        importer->addGeometry(object->docName(), object->identity());
    ASSERT_EQ(zxReadCfg(target.get(), file, 5, importer->arg()), 0);
    vqCContourSet read;
    ASSERT_TRUE(propGet(target.set(), "Contour", read));
    ASSERT_EQ(read.count(), 2);
    for (int i = 0; i < 2; ++i) {
        zxDocObject* object = other->findObject(names[i]);
        ASSERT_NE(object, nullptr) << names[i];
        EXPECT_EQ(read.find(object->identity()), i) << names[i];
    }
    EXPECT_TRUE(target->unknownParams().empty()) << "the contour set's entries are the reader's";

    // Read in another mode, where the job does not read its contour set, the block is no pass-through
    // either: the next mode-5 write carries it once.
    ASSERT_EQ(zxReadCfg(target.get(), file, 3), 0);
    EXPECT_TRUE(target->unknownParams().empty());
    zxRef<zxJobExporter> otherExporter = zxJobExporter::create(vqIZxJobExport::eExportGeometry);
    for (zxDocObject* object : other->objects())
        otherExporter->setName(object->identity(), object->docName());
    zxRef<zxCfgOStream> again = zxCfgOStream::overMemory();
    ASSERT_EQ(target->cfgWrite(again->unknown(), 5, otherExporter->arg()), 0);
    EXPECT_EQ(zxCountOf(again->records(), "*VQX"), 1);
    EXPECT_EQ(zxCountOf(again->records(), "*VQX_OBJ"), 2);
}

// Reading a full file back and writing it again gives the same file; what the job writes afresh (the
// boundary key and its information) is never kept as pass-through.
TEST_F(CurvCfg, AFullRoundTripKeepsTheValuesAndWritesTheSameFile) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    ASSERT_TRUE(propSet(mJob.set(), "StepStrategy", short(3)));
    ASSERT_TRUE(propSet(mJob.set(), "*ZOFFSET", -1.25));
    ASSERT_TRUE(propSet(mJob.set(), "3DFAllowance", 0.5));
    ASSERT_TRUE(propSet(mJob.set(), "*COMMENT", vqCString("two\nlines")));
    const std::vector<zxCfgRecord> first = write(3);
    std::vector<zxCfgRecord> withUnknown = first;
    withUnknown.push_back({"*SOMETHING_ELSE", "42", ""});
    ASSERT_EQ(read(withUnknown, 3), 0);
    EXPECT_EQ(passThrough(), std::vector<std::string>{"*SOMETHING_ELSE"});
    EXPECT_EQ(value<short>("StepStrategy"), 3);
    EXPECT_EQ(value<double>("*ZOFFSET"), -1.25);
    EXPECT_EQ(value<vqCString>("*COMMENT").str(), "two\nlines");
    std::vector<zxCfgRecord> second = write(3);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front().msKey, "*SOMETHING_ELSE");
    second.erase(second.begin());
    EXPECT_EQ(second, first);
}

struct LegacyCase {
    unsigned long version;
    int enableFormulas, addFeedrates;
    bool formulasKept, feedsKept;
};

class CurvLegacy : public CurvCfg, public ::testing::WithParamInterface<LegacyCase> {};

// While a job of version 1 or 2 is restored, its formula keys and unused feed rates are dropped.
TEST_P(CurvLegacy, OldVersionsDropFormulaAndFeedKeys) {
    const LegacyCase& c = GetParam();
    ASSERT_TRUE(propSet(mJob.set(), "RestoreFromVersion", c.version));
    std::vector<zxCfgRecord> file = {{"*ENABLE_FORMULAS", std::to_string(c.enableFormulas), ""},
                                     {"*ADD_FEEDRATES", std::to_string(c.addFeedrates), ""},
                                     {"*ZOFFSET_F", "x", ""},
                                     {"*AUFMASS_POLY_F", "x", ""},
                                     {"*MACRO_SFEED", "150", ""}};
    ASSERT_EQ(read(file, 6), 0);
    mJob.set()->remove("RestoreFromVersion");
    const std::vector<std::string> kept = passThrough();
    auto has = [&](const char* key) { return std::find(kept.begin(), kept.end(), key) != kept.end(); };
    EXPECT_EQ(has("*ZOFFSET_F"), c.formulasKept);
    EXPECT_EQ(has("*AUFMASS_POLY_F"), c.formulasKept);
    EXPECT_EQ(value<double>("MacAppFeed"), c.feedsKept ? 150.0 : 200.0);
}

INSTANTIATE_TEST_SUITE_P(Versions, CurvLegacy,
                         ::testing::Values(LegacyCase{1, 0, 0, false, false},
                                           LegacyCase{2, 1, 0, true, false}, LegacyCase{2, 0, 1, false, true},
                                           LegacyCase{3, 0, 0, true, true}));

TEST_F(CurvCfg, MalformedInputAndFailingBlocksAnswerTwoAndEndTheLoading) {
    EXPECT_EQ(read({{"*SICHDIST", "not a number", ""}}, 2), 2);
    EXPECT_EQ(mJob->mnLoadingMode, 0);
    for (const char* block :
         {"cfgReadMappedParams", "cfgReadToolSysParams", "cfgReadApprox", "cfgReadSafeSrfs",
          "cfgReadMillSurfs", "cfgReadUserToolReference", "cfgReadExtensionParams", "cfgReadUnknownParams"}) {
        vqClearCfgBlockFaults();
        vqFailCfgBlock(block);
        EXPECT_EQ(read({}, 3), 2) << block;
        EXPECT_EQ(mJob->mnLoadingMode, 0) << block;
    }
    vqClearCfgBlockFaults();
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    for (const char* block : {"cfgWriteUnknownParams", "cfgWriteMillSurfs", "cfgWriteMappedParams",
                              "cfgWriteUserToolReference", "cfgWriteApprox", "cfgWriteSafeSrfs"}) {
        vqClearCfgBlockFaults();
        vqFailCfgBlock(block);
        int status = 0;
        write(3, &status);
        EXPECT_EQ(status, 2) << block;
    }
    vqClearCfgBlockFaults();
    vqFailCfgBlock("cfgWriteApprox/1");
    vqFailCfgBlock("writeContoursInfo");
    int status = 2;
    write(3, &status);
    EXPECT_EQ(status, 0) << "the approximation kinds and the contour information are not tested";
}

// The status check.

TEST_F(CurvCfg, TheStatusCheckRunsItsChecksInOrderWithTheWritersValues) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    ASSERT_TRUE(propSet(mJob.set(), "*ZOFFSET", 2.5));
    mJob->cfg.setAllowNegativeAllowance(1);
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_TRUE(settings.mChanged.empty()) << testing::PrintToString(settings.mChanged);
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
    const std::vector<std::string> expected = {"construct",
                                               "doGeneralChecks",
                                               "checkFrame",
                                               "checkUnits",
                                               "checkJoblist",
                                               "checkTool",
                                               "checkMappedParams",
                                               "checkCfgParam *ZOFFSET",
                                               "checkCfgParam *SPIRAL",
                                               "checkCfgParam *LAUF",
                                               "checkContours *BOUNDARY",
                                               "checkApprox *APPROX",
                                               "checkApprox *STOCK_3DF",
                                               "checkSafetySurfs",
                                               "checkCfgParam *MILLSRF_COUNT",
                                               "currentPofStatus",
                                               "checkUnknownParams",
                                               "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected) << "never the negative-allowance key";
    const vqCPofCheckCall* zoffset = zxStatusCallOf(settings, "*ZOFFSET");
    ASSERT_NE(zoffset, nullptr);
    EXPECT_EQ(zoffset->mdValue[0], -2.5);
    EXPECT_EQ(zoffset->mnLevel, 3);
}

// After one computed input changes, the file calculated before no longer fits.
TEST_F(CurvCfg, AChangedComputedInputChangesTheStatus) {
    contours(zxCurvContoursOf({{mRamp->identity()}}));
    struct Case {
        const char* name;
        double value;
        const char* key;
    };
    for (const Case& c : {Case{"StepStrategy", 3, "*SPIRAL"}, Case{"StepStrategy", 2, "*LAUF"},
                          Case{"*ZOFFSET", 0.75, "*ZOFFSET"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(mJob.set()->setPropValueAs("StepStrategy", short(1)));
        ASSERT_TRUE(propSet(mJob.set(), "*ZOFFSET", 0.0));
        _pofStatCfg settings = zxCalculatedFrom(write(3));
        ASSERT_TRUE(mJob.set()->setPropValueAs(c.name, c.value));
        short status = -1;
        EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
        EXPECT_EQ(status, vqCPofStatusHelp::eChanged);
        EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), c.key),
                  settings.mChanged.end());
    }
}

} // namespace
