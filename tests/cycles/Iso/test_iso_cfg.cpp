// Iso's parameter file and status check: the map per mode, the write order of the full file with the
// surfaces, the face point and normal and the milling surfaces, the infeed keys both ways, the legacy
// keys of old stored jobs, what the reader consumes, failing blocks, and the status helper's calls.
#include "isoJob.h"
#include "isoMapExpected.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "zxCfgFileKit.h"
#include "zxCfgMapExpect.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using MapRow = zxExpectedMapRow;

// A test with a metric document and an Iso job in it, whose questions are all accepted.
class IsoCfg : public zxJobCfgFixture<IsoJob> {
protected:
    // A usable surface, so that the job has a face point and normal.
    void giveSurface(vqCGePoint loop, vqCGeVector normal) {
        // Held by the fixture so that the element outlives this helper and is still there when a
        // later write or status check asks the job for its surfaces.
        mSurface = zxIsoSurface(true, loop, normal);
        // A failed ASSERT here leaves the helper alone, not the calling test, which then runs on
        // without a surface.
        ASSERT_TRUE(mJob.set()->setPropValueAs("Surfaces", zxIsoSurfacesOf({mSurface.get()})));
    }

    // The element given last; a second giveSurface call replaces it.
    zxRef<zxSurfaceObject> mSurface;
};

TEST_F(IsoCfg, TheMapIsTheDocumentedOneAndEachModeWritesItsRows) {
    ASSERT_EQ(std::size(kIsoExpectedMap), 72u);
    zxExpectMapRows(vqCIsoDefImp::kCfgMap, kIsoExpectedMap);
    // Takes the mask bit by bit: for 0x3c, mode 1 gives 0x3c & 2 = 0 and the key must be absent,
    // mode 2 gives 0x3c & 4 = 4 and it must be there exactly once. A key written twice therefore
    // fails as well.
    for (int mode = 0; mode <= 5; ++mode) {
        const std::vector<zxCfgRecord> file = write(mode);
        for (const MapRow& row : kIsoExpectedMap)
            EXPECT_EQ(zxCountOf(file, row.key), (row.mask & (1 << mode)) ? 1 : 0)
                << row.key << " mode " << mode;
    }
}

TEST_F(IsoCfg, TheFullFileCarriesTheSurfacesTheFacePointAndNormalAndTheMillingSurfaces) {
    // The normal has length 4 on purpose: the file must carry it as "0 0 1", which shows that it
    // is normalised before it is written.
    giveSurface({1, 2, 3}, {0, 0, 4});
    // With UseTcs at 1 the file has no *FACENORM, and the four-key run expected below would break.
    ASSERT_TRUE(mJob.set()->setPropValueAs("UseTcs", 0.0));
    mJob->cfg.setAllowNegativeAllowance(1);
    for (int mode = 3; mode <= 5; ++mode) {
        // Made anew in the loop, because the list compared below is that of a single write.
        zxCfgBlockRecording recording;
        int status = -1;
        const std::vector<zxCfgRecord> file = write(mode, &status);
        EXPECT_EQ(status, 0) << mode;
        EXPECT_EQ(vqCfgBlockCalls(), (std::vector<std::string>{
                                         "cfgWriteUnknownParams", "cfgWriteToolParams", "cfgWriteFrameParams",
                                         "cfgWriteBoundarySet", "cfgWriteApprox/1", "cfgWriteApprox/2",
                                         "writeSurfaceSetAsTrimNurbs", "cfgWriteMillSurfs",
                                         "cfgWriteMappedParams", "cfgWriteToolSysParams", "cfgWriteApprox",
                                         "cfgWriteSafeSrfs", "cfgWriteExtensionParams"}))
            << mode;
        const std::vector<std::string> keys = zxKeysOf(file);
        const auto surface = std::find(keys.begin(), keys.end(), "*SURFACE");
        // Must stop the test when the key is absent, since the range below is built by stepping
        // four places on from this iterator.
        ASSERT_NE(surface, keys.end()) << mode;
        EXPECT_EQ(std::vector<std::string>(surface, surface + 4),
                  (std::vector<std::string>{"*SURFACE", "*FACEPOINT", "*FACENORM", "*MILLSRF_COUNT"}))
            << mode;
        // The first number follows the count of usable surfaces: 1 here, 0 in the test without a
        // surface.
        EXPECT_EQ(*zxValueOf(file, "*SURFACE"), "1 0.001");
        EXPECT_EQ(*zxValueOf(file, "*FACEPOINT"), "1 2 3");
        EXPECT_EQ(*zxValueOf(file, "*FACENORM"), "0 0 1");
        // *CHECK_PLANE is the last row of the expected map, so these nine keys pin down what
        // follows the mapped parameters: the three infeed keys, then the allowance, tool system,
        // approximation and safety surface entries.
        const std::vector<std::string> tail(keys.end() - 9, keys.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"*CHECK_PLANE", "*LAUF", "*CONNECT_SMOOTH", "*ZUST_BAHN",
                                                  "*ALLOW_NEG_ALLOWANCES", "*TOOLSYS_TCS", "*APPROX",
                                                  "*SAFESRF_COUNT", "*SAFESRF_JOBID"}))
            << mode;
    }
}

TEST_F(IsoCfg, OtherModesWriteNoGeometryAndThePassThroughParametersLast) {
    zxCfgBlockRecording recording;
    write(0);
    EXPECT_EQ(
        vqCfgBlockCalls(),
        (std::vector<std::string>{"cfgWriteMappedParams", "cfgWriteToolSysParams", "cfgWriteApprox",
                                  "cfgWriteSafeSrfs", "cfgWriteExtensionParams", "cfgWriteUnknownParams"}));
    // A null result means that the key is absent. This second write comes after the block list was
    // compared and so cannot disturb it.
    EXPECT_EQ(zxValueOf(write(0), "*FACEPOINT"), nullptr);
}

TEST_F(IsoCfg, WithoutAUsableSurfaceTheDefaultFacePointIsWrittenAndTheFrameDropsTheNormal) {
    ASSERT_TRUE(mJob.set()->setPropValueAs("UseTcs", 0.0));
    std::vector<zxCfgRecord> file = write(3);
    ASSERT_NE(zxValueOf(file, "*FACEPOINT"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*FACEPOINT"), "0 0 0");
    // Without a surface the normal is still written as long as UseTcs is 0; the switch to 1 below
    // is what removes it, while the face point stays.
    ASSERT_NE(zxValueOf(file, "*FACENORM"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*SURFACE"), "0 0.001");
    ASSERT_TRUE(mJob.set()->setPropValueAs("UseTcs", 1.0));
    file = write(3);
    EXPECT_NE(zxValueOf(file, "*FACEPOINT"), nullptr);
    EXPECT_EQ(zxValueOf(file, "*FACENORM"), nullptr);
}

// One infeed mode and the text of the three keys that stand for it in the file.
struct InfeedCase {
    short mode;
    const char* lauf;
    const char* connectSmooth;
    const char* zustBahn;
};

class IsoInfeed : public IsoCfg, public ::testing::WithParamInterface<InfeedCase> {};

TEST_P(IsoInfeed, EveryInfeedModeGoesOutAsItsThreeKeysAndComesBack) {
    const InfeedCase& c = GetParam();
    ASSERT_TRUE(mJob.set()->setPropValueAs("InfeedMode", static_cast<double>(c.mode)));
    const std::vector<zxCfgRecord> file = write(0);
    ASSERT_NE(zxValueOf(file, "*LAUF"), nullptr);
    EXPECT_EQ(*zxValueOf(file, "*LAUF"), c.lauf);
    EXPECT_EQ(*zxValueOf(file, "*CONNECT_SMOOTH"), c.connectSmooth);
    EXPECT_EQ(*zxValueOf(file, "*ZUST_BAHN"), c.zustBahn);
    // Moves the property off the expected value before reading, mode 1 to 4 and the others to 1,
    // so that a reader which ignored the keys would be caught.
    ASSERT_TRUE(mJob.set()->setPropValueAs("InfeedMode", c.mode == 1 ? 4.0 : 1.0));
    EXPECT_EQ(read(file, 0), 0);
    EXPECT_EQ(value<short>("InfeedMode"), c.mode);
    EXPECT_TRUE(passThrough().empty());
}

// No single key tells the modes apart: 1 and 2 both write *LAUF as 2 and differ in
// *CONNECT_SMOOTH, so the reader has to look at the combination.
INSTANTIATE_TEST_SUITE_P(Modes, IsoInfeed,
                         ::testing::Values(InfeedCase{1, "2", "0", "0"}, InfeedCase{2, "2", "1", "0"},
                                           InfeedCase{3, "1", "0", "0"}, InfeedCase{4, "3", "0", "1"}));

TEST_F(IsoCfg, TheFirstMatchingInfeedRowWinsAndNoMatchLeavesTheMode) {
    // Starts from a mode that the file does not name, so the 3 found below must come from the
    // read.
    ASSERT_TRUE(mJob.set()->setPropValueAs("InfeedMode", 2.0));
    // Mode 3 itself writes 1, 0, 0. The file's 1, 1, 0 still gives 3, so *CONNECT_SMOOTH does not
    // decide once *LAUF is 1.
    EXPECT_EQ(read({{"*LAUF", "1", ""}, {"*CONNECT_SMOOTH", "1", ""}, {"*ZUST_BAHN", "0", ""}}, 0), 0);
    EXPECT_EQ(value<short>("InfeedMode"), 3);
    // Three files that fit no mode: *LAUF 2 without *CONNECT_SMOOTH, *LAUF 3 with *ZUST_BAHN 0,
    // and no *LAUF at all. They rely on the 3 left by the read above, so the order of the two
    // parts matters.
    for (const std::vector<zxCfgRecord>& file :
         std::vector<std::vector<zxCfgRecord>>{{{"*LAUF", "2", ""}},
                                               {{"*LAUF", "3", ""}, {"*ZUST_BAHN", "0", ""}},
                                               {{"*CONNECT_SMOOTH", "1", ""}}}) {
        EXPECT_EQ(read(file, 0), 0);
        EXPECT_EQ(value<short>("InfeedMode"), 3) << file[0].msKey;
    }
    EXPECT_TRUE(passThrough().empty()) << "the three keys are consumed";
}

// An imported file's surfaces and face point are the exporting job's: the job writes its own afresh,
// so none of them is kept to go out again ahead of the job's entries.
TEST_F(IsoCfg, TheReaderConsumesTheSurfacesAndTheFacePoint) {
    ASSERT_TRUE(mJob.set()->setPropValueAs("UseTcs", 0.0));
    // Written before the job has a surface, so the file holds the default point "0 0 0", which
    // cannot be mistaken for the job's later 4, 5, 6.
    std::vector<zxCfgRecord> file = write(5);
    // The counter-check: a key the reader does not know has to survive as a pass-through
    // parameter, or an empty list would prove nothing.
    file.push_back({"*UNKNOWN_KEY", "7", ""});
    giveSurface({4, 5, 6}, {1, 0, 0});
    EXPECT_EQ(read(file, 5), 0);
    EXPECT_EQ(passThrough(), (std::vector<std::string>{"*UNKNOWN_KEY"}));
    // Mode 3 writes the pass-through parameters first, so a geometry key kept by the reader would
    // be counted twice here.
    const std::vector<zxCfgRecord> again = write(3);
    for (const char* key : {"*SURFACE", "*FACEPOINT", "*FACENORM"})
        EXPECT_EQ(zxCountOf(again, key), 1) << key;
    EXPECT_EQ(*zxValueOf(again, "*FACEPOINT"), "4 5 6");
    EXPECT_EQ(value<vqCGePoint>("FACEPOINT"), vqCGePoint(4, 5, 6)) << "the file's point is not taken";
}

TEST_F(IsoCfg, AFullRoundTripKeepsTheValues) {
    ASSERT_TRUE(mJob.set()->setPropValueAs("InfeedMode", 4.0));
    ASSERT_TRUE(mJob.set()->setPropValueAs("ToolpathSorting", 0.0));
    ASSERT_TRUE(mJob.set()->setPropValueAs("*SICHDIST", 7.5));
    ASSERT_TRUE(mJob.set()->setPropValueAs("InfeedFeedrate", 123.0));
    const std::vector<zxCfgRecord> file = write(3);
    // A second job in the same document, which was given none of the values set above; what it
    // holds afterwards is compared with the first job.
    IsoJob other(mDocument->model());
    EXPECT_EQ(zxReadCfg(other.get(), file, 3), 0);
    for (const char* name : {"*SICHDIST", "InfeedFeedrate"}) {
        double v = 0;
        ASSERT_TRUE(propGet(other.set(), name, v));
        EXPECT_EQ(v, value<double>(name)) << name;
    }
    // Read as short, unlike the two above, which are read as double.
    for (const char* name : {"InfeedMode", "ToolpathSorting"}) {
        short v = 0;
        ASSERT_TRUE(propGet(other.set(), name, v));
        EXPECT_EQ(v, value<short>(name)) << name;
    }
    EXPECT_TRUE(other->unknownParams().empty());
}

// One stored version with extra records, and what must be left after the read: whether the feeds
// come from the file, and which keys are passed through, in file order.
struct LegacyCase {
    int version; // 0: no "RestoreFromVersion"
    std::vector<zxCfgRecord> extra;
    bool feedsFromFile;
    std::vector<std::string> passThrough;
};

class IsoLegacy : public IsoCfg, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(IsoLegacy, OldVersionsDropFormulaAndFeedKeys) {
    const LegacyCase& c = GetParam();
    if (c.version) {
        ASSERT_TRUE(propSet(mJob.set(), "RestoreFromVersion", static_cast<unsigned long>(c.version)));
    }
    // Taken before the read, as the expected values when the feed keys are dropped. The value of
    // MacAppFeed also serves for MacRetFeed, so the test needs both to start out equal.
    const double infeed = value<double>("InfeedFeedrate");
    const double feed = value<double>("MacAppFeed");
    // The three feeds differ, 320, 321 and 322, so that keys mapped to the wrong property would
    // show.
    std::vector<zxCfgRecord> file = {{"*MACRO_LFEED_F", "f", ""}, {"*AUFMASS_F", "f", ""},
                                     {"*MACRO_SFEED_F", "f", ""}, {"*MACRO_EFEED_F", "f", ""},
                                     {"*MACRO_LFEED", "320", ""}, {"*MACRO_SFEED", "321", ""},
                                     {"*MACRO_EFEED", "322", ""}};
    file.insert(file.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(read(file, 6), 0);
    EXPECT_EQ(value<double>("InfeedFeedrate"), c.feedsFromFile ? 320.0 : infeed);
    EXPECT_EQ(value<double>("MacAppFeed"), c.feedsFromFile ? 321.0 : feed);
    EXPECT_EQ(value<double>("MacRetFeed"), c.feedsFromFile ? 322.0 : feed);
    EXPECT_EQ(passThrough(), c.passThrough);
}

const std::vector<std::string> kFormulaKeys = {"*MACRO_LFEED_F", "*AUFMASS_F", "*MACRO_SFEED_F",
                                               "*MACRO_EFEED_F"};

// Versions 1 and 2 drop both groups of keys. *ENABLE_FORMULAS saves the formula keys and
// *ADD_FEEDRATES the feeds, independently of each other, and neither marker is passed through
// itself. Version 3 and a job without a version drop nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, IsoLegacy,
    ::testing::Values(LegacyCase{1, {}, false, {}}, LegacyCase{2, {}, false, {}},
                      LegacyCase{2, {{"*ENABLE_FORMULAS", "1", ""}}, false, kFormulaKeys},
                      LegacyCase{1, {{"*ADD_FEEDRATES", "1", ""}}, true, {}},
                      LegacyCase{3, {}, true, kFormulaKeys}, LegacyCase{0, {}, true, kFormulaKeys}));

// Failures.

TEST_F(IsoCfg, AStreamWithoutItsFaceFailsWithTheCyclesAssertion) {
    // Each call gets the stream of the opposite direction, which lacks the interface it asks for.
    zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({});
    EXPECT_EQ(mJob->cfgWrite(in->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pOS\n\nFile: isoDef"), std::string::npos) << vqAssertLog()[0];
    // Cleared between the two calls, since the second check again expects exactly one entry.
    vqAssertLogClear();
    zxRef<zxCfgOStream> out = zxCfgOStream::overMemory();
    EXPECT_EQ(mJob->cfgRead(out->unknown(), 3, 0), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_NE(vqAssertLog()[0].find("pIS\n\nFile: isoDef"), std::string::npos) << vqAssertLog()[0];
    // The loading mode has to be back at 0 even when the read gives up early, or the job would go
    // on as if it were still loading.
    EXPECT_EQ(mJob->mnLoadingMode, 0);
}

TEST_F(IsoCfg, AFailingBlockFailsTheWriteAndTheRead) {
    for (const char* block :
         {"writeSurfaceSetAsTrimNurbs", "cfgWriteMillSurfs", "cfgWriteMappedParams", "cfgWriteToolSysParams",
          "cfgWriteApprox", "cfgWriteSafeSrfs", "cfgWriteExtensionParams"}) {
        zxCfgBlockRecording recording;
        // One block fails per pass, so that a status of 2 can be put down to the block named in
        // the message.
        vqFailCfgBlock(block);
        int status = -1;
        write(3, &status);
        EXPECT_EQ(status, 2) << block;
    }
    for (const char* block :
         {"cfgReadMappedParams", "cfgReadToolSysParams", "cfgReadMillSurfs", "cfgReadExtensionParams"}) {
        zxCfgBlockRecording recording;
        vqFailCfgBlock(block);
        // An empty file is enough, because the read blocks run whether or not there are records
        // for them.
        EXPECT_EQ(read({}, 3), 2) << block;
        EXPECT_EQ(mJob->mnLoadingMode, 0) << block;
    }
}

// The status check.

TEST_F(IsoCfg, TheStatusCheckRunsItsChecksInOrder) {
    giveSurface({1, 2, 3}, {0, 1, 0});
    ASSERT_TRUE(mJob.set()->setPropValueAs("UseTcs", 0.0));
    mJob->cfg.setAllowNegativeAllowance(1);
    // The settings come from the job's own file, so nothing may differ and the status must be up
    // to date.
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    short status = -1;
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_TRUE(settings.mChanged.empty());
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
    // Order is part of the expectation. The face point and normal come before the infeed keys
    // here, whereas the file has them far ahead of the mapped parameters.
    const std::vector<std::string> expected = {"construct",
                                               "doGeneralChecks",
                                               "checkFrame",
                                               "checkUnits",
                                               "checkJoblist",
                                               "checkTool",
                                               "checkMappedParams",
                                               "checkCfgParam *FACEPOINT",
                                               "checkCfgParam *FACENORM",
                                               "checkCfgParam *LAUF",
                                               "checkCfgParam *CONNECT_SMOOTH",
                                               "checkCfgParam *ZUST_BAHN",
                                               "checkSurfaceSetAsTrimNurbs *SURFACE",
                                               "checkApprox *APPROX",
                                               "checkSafetySurfs",
                                               "checkCfgParam *MILLSRF_COUNT",
                                               "currentPofStatus",
                                               "checkUnknownParams",
                                               "checkBoundaries",
                                               "currentPofStatus"};
    EXPECT_EQ(zxStatusOperations(settings), expected) << "never the negative-allowance key";
    const vqCPofCheckCall* point = zxStatusCallOf(settings, "*FACEPOINT");
    ASSERT_NE(point, nullptr);
    // Index 1 is the y coordinate, 2 of the point 1, 2, 3.
    EXPECT_EQ(point->mdValue[1], 2.0);
    EXPECT_EQ(point->mnLevel, 3);

    ASSERT_TRUE(mJob.set()->setPropValueAs("UseTcs", 1.0));
    // Written again after the switch, so that file and job agree: the normal is then neither in
    // the file nor checked, and the status stays up to date.
    settings = zxCalculatedFrom(write(3));
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(zxStatusCallOf(settings, "*FACENORM"), nullptr);
    EXPECT_EQ(status, vqCPofStatusHelp::eUpToDate);
}

TEST_F(IsoCfg, AMovedFacePointChangesTheStatus) {
    giveSurface({1, 2, 3}, {0, 0, 1});
    _pofStatCfg settings = zxCalculatedFrom(write(3));
    // Only z moves, from 3 to 4, after the settings were taken.
    giveSurface({1, 2, 4}, {0, 0, 1});
    short status = -1;
    // A difference is no failure: the call still returns 0 and reports the change through the
    // status and the list of changed keys.
    EXPECT_EQ(mJob->pofStatusCheck(&status, &settings), 0);
    EXPECT_EQ(status, vqCPofStatusHelp::eChanged);
    EXPECT_NE(std::find(settings.mChanged.begin(), settings.mChanged.end(), "*FACEPOINT"),
              settings.mChanged.end());
}

} // namespace
