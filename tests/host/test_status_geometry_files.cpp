// The host's look at a calculation's geometry files: the memory staging a job's write is made again in,
// which touches no file on disk; the status helper, which adds the keys the host found; the preview of
// the write, which leaves nothing of itself on the job or in the host's logs; and the status check of a
// job that follows a reference job whose geometry file changed after the chain's write.
#include "curvDef.h"
#include "plunCtrl.h"
#include "vqAssert.h"
#include "vqCBndFileWrite.h"
#include "vqCPofStatusHelp.h"
#include "vqFileLayer.h"
#include "zxDocDescription.h"
#include "zxDocJobKit.h"
#include "zxHostFiles.h"
#include "zxRefJobDocument.h"
#include "zxWritePreview.h"
#include "zxhostCfg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A directory of the test's own: ctest runs the tests side by side.
fs::path testDir() {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path dir = fs::path(testing::TempDir()) / ("zx_status_files_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// While installed, the staging holds what the write creates and removes, and the disk keeps its files;
// its view is the disk's with the write's files on it.
TEST(MemoryStaging, KeepsTheWritesFilesInMemoryAndTouchesNoFileOnDisk) {
    const fs::path dir = testDir();
    const std::string old = (dir / "old.bnd").string();
    const std::string fresh = (dir / "new.bnd").string();
    const std::string open = (dir / "open.bnd").string();
    put(old, "old bytes");
    fs::create_directories(dir / "sub");
    {
        zxMemoryStaging staging;
        EXPECT_TRUE(vqFileExists(old));
        EXPECT_TRUE(vqRemoveFile(old));
        EXPECT_FALSE(vqFileExists(old)) << "removed in the write's view";
        EXPECT_FALSE(vqRemoveFile(old)) << "a file removed is not there to remove again";
        EXPECT_FALSE(vqRemoveFile((dir / "none.bnd").string()));
        EXPECT_FALSE(vqRemoveFile((dir / "sub").string())) << "only a regular file is removed";

        std::unique_ptr<vqIFileOutput> out = vqCreateFile(fresh);
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(vqFileExists(fresh));
        EXPECT_TRUE(out->write("ZXBND 1 8\n") && out->write("END\n") && out->close());
        std::unique_ptr<vqIFileOutput> unfinished = vqCreateFile(open);
        ASSERT_NE(unfinished, nullptr);
        EXPECT_TRUE(unfinished->write("half"));

        errno = 0;
        EXPECT_EQ(vqCreateFile((dir / "sub").string()), nullptr) << "a directory is no file to write";
        EXPECT_EQ(errno, EISDIR);
        EXPECT_TRUE(staging.anyFailed());

        const std::map<std::string, std::string> files = staging.files();
        EXPECT_EQ(files, (std::map<std::string, std::string>{{fresh, "ZXBND 1 8\nEND\n"}}))
            << "a file whose output was not closed is no file of the write";
        EXPECT_EQ(staging.removed(), (std::set<std::string>{old}));
        EXPECT_EQ(staging.touched(), (std::vector<std::string>{old, fresh, open, (dir / "sub").string()}));

        // A file created and then removed is gone, and the old one at its path with it.
        EXPECT_TRUE(vqRemoveFile(fresh));
        EXPECT_FALSE(vqFileExists(fresh));
        EXPECT_EQ(staging.files().count(fresh), 0u);
        EXPECT_EQ(staging.removed().count(fresh), 1u);
    }
    EXPECT_EQ(bytesOf(old), "old bytes");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_FALSE(fs::exists(open));
    EXPECT_EQ(vqCreateFile((dir / "after.bnd").string()) != nullptr, true) << "the staging is out again";
    EXPECT_TRUE(fs::exists(dir / "after.bnd"));
    fs::remove_all(dir);
}

// The helper adds the geometry-file keys the host found to the status once, when the status is asked
// for: as changed, as missing too where the calculation holds no entry of the key, and not again for a
// key a check found already; a check the general checks end takes none.
TEST(StatusHelperFileKeys, JoinTheStatusOnceWhenItIsAskedFor) {
    _pofStatCfg settings;
    settings.mbCalculated = true;
    settings.mCalculated = {{"*BOUNDARY", "c/1.bnd"}, {"*BOUNDARY_COUNT", "2"}};
    settings.mFileChanged = {"*BOUNDARY", "*PROFIL2"};
    {
        vqCPofStatusHelp help(nullptr, &settings);
        EXPECT_EQ(help.doGeneralChecks(), vqCPofStatusHelp::eUpToDate);
        EXPECT_EQ(help.checkCfgParam("*BOUNDARY_COUNT", 3.0, 3), vqCPofStatusHelp::eChanged);
        EXPECT_EQ(settings.mChanged, (std::vector<std::string>{"*BOUNDARY_COUNT"})) << "not before the end";
        EXPECT_EQ(help.currentPofStatus(), vqCPofStatusHelp::eChanged);
        EXPECT_EQ(help.currentPofStatus(), vqCPofStatusHelp::eChanged);
    }
    EXPECT_EQ(settings.mChanged, (std::vector<std::string>{"*BOUNDARY_COUNT", "*BOUNDARY", "*PROFIL2"}));
    EXPECT_EQ(settings.mMissing, (std::vector<std::string>{"*PROFIL2"}));

    settings.mChanged.clear();
    settings.mMissing.clear();
    settings.mFileChanged = {"*BOUNDARY"};
    {
        vqCPofStatusHelp help(nullptr, &settings);
        help.doGeneralChecks();
        EXPECT_EQ(help.checkCfgParam("*BOUNDARY", "c/2.bnd", 3), vqCPofStatusHelp::eChanged);
        EXPECT_EQ(help.currentPofStatus(), vqCPofStatusHelp::eChanged);
    }
    EXPECT_EQ(settings.mChanged, (std::vector<std::string>{"*BOUNDARY"})) << "once";

    settings.mChanged.clear();
    settings.mnGeneralStatus = 5;
    {
        vqCPofStatusHelp help(nullptr, &settings);
        EXPECT_EQ(help.doGeneralChecks(), 5);
        EXPECT_EQ(help.currentPofStatus(), 5);
    }
    EXPECT_TRUE(settings.mChanged.empty());
}

// A document with a job of a geometry cycle whose description gives its geometry, and a directory of
// the test's own for its files.
class GeometryJobDocument : public zxRefJobDocument {
protected:
    GeometryJobDocument() : mDir(testDir()) {}
    ~GeometryJobDocument() override { fs::remove_all(mDir); }

    // A job of the cycle at the id, its links and geometry from the description.
    zxCycleJobDef* placeDescribed(zxCycleFactoryFn factory, const char* type, long id,
                                  const std::string& doc) {
        zxDocDescription description;
        std::string error;
        EXPECT_TRUE(zxReadDocDescription(doc, *mDocument, description, error, type)) << error;
        zxCycleJobDef* job = place(factory, type, id);
        EXPECT_TRUE(zxAttachDocRefs(description, *mDocument, *job->cfg.mpProp, error)) << error;
        return job;
    }
    static vqIUnknown* unknown(zxCycleJobDef* job) { return static_cast<vqIPofStatusCheck1*>(job); }

    fs::path mDir;
};

const char kCurvDoc[] =
    R"({"tools":[{"name":"T6","Type":1,"Diameter":6}],)"
    R"("contours":[{"name":"Pocket","closed":true,"points":[[0,0,0],[40,0,0],[40,30,0],[0,30,0]]}],)"
    R"("job":{"Tool":"T6","Contour":["Pocket"]}})";
const char kPlunDoc[] = R"({"tools":[{"name":"T10","Type":2,"Diameter":10}],)"
                        R"("contours":[{"name":"Path","points":[[0,0,0],[40,0,0],[40,20,0]]}],)"
                        R"("points":[{"name":"P1","at":[5,5,0]}],)"
                        R"("job":{"Tool":"T10","Profile":["Path"],"Plungepoints":["P1"]}})";

// The preview is the write the job makes now: its entries and files are the real write's, byte for
// byte, and none of them reaches the disk.
TEST_F(GeometryJobDocument, APreviewHoldsWhatTheWriteWritesAndLeavesTheDiskAlone) {
    zxCycleJobDef* job = placeDescribed(&vqZxNewCurvDef, kcCurvId, 1, kCurvDoc);
    const zxWritePreview preview = zxPreviewJobWrite(unknown(job), mDir.string(), 3);
    EXPECT_TRUE(preview.mbWritten);
    EXPECT_TRUE(fs::is_empty(mDir));
    const std::string boundary = (mDir / "1.bnd").string();
    ASSERT_EQ(preview.mFiles.count(boundary), 1u);

    std::FILE* out = std::tmpfile();
    ASSERT_EQ(zxWriteJobCfg(unknown(job), mDir.string(), out, out), 0) << zxReadAll(out);
    std::fclose(out);
    EXPECT_EQ(preview.mFiles.at(boundary), bytesOf(boundary));
    std::string error;
    zxRef<zxCfgIStream> written = zxCfgIStream::fromFile((mDir / "zxCurv.cfg").string(), &error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(preview.mRecords, written->remaining());
    // The old file is the write's to remove and create again: the preview notes neither as removed.
    const zxWritePreview again = zxPreviewJobWrite(unknown(job), mDir.string(), 3);
    EXPECT_TRUE(again.mRemoved.empty());
    EXPECT_EQ(again.mFiles, preview.mFiles);
}

// A preview that fails leaves no trace either: the message the job posts on a plunge-point file it
// cannot write is not on the job after it, the assertions and geometry-file failures the host noted
// before it are there as they were and none of its own, and the job's parameters are as before.
TEST_F(GeometryJobDocument, AFailedPreviewLeavesNothingOfItselfOnTheJobOrInTheHostsLogs) {
    zxCycleJobDef* job = placeDescribed(&vqZxNewPlunDef, kcPlunId, 1, kPlunDoc);
    fs::create_directories(mDir / "1.pnt");
    vqAssertMsg("an earlier assertion");
    {
        vqCBndFileWrite earlier((mDir / "1.pnt").string().c_str(), 5);
        EXPECT_FALSE(earlier.open(1));
    }
    const std::vector<std::string> failures = vqGeometryFileFailures();
    ASSERT_EQ(failures.size(), 1u);
    const std::string parameters = zxParametersText(*job->cfg.mpProp);
    const std::size_t messages = job->messageList().count();
    const std::size_t record = job->messageList().record().size();

    const zxWritePreview preview = zxPreviewJobWrite(unknown(job), mDir.string(), 3);
    EXPECT_FALSE(preview.mbWritten);
    EXPECT_EQ(preview.mFailures, (std::vector<std::string>{(mDir / "1.pnt").string() + ": Is a directory"}));
    EXPECT_EQ(job->messageList().count(), messages);
    EXPECT_FALSE(job->messageList().has("NoDrfCr"));
    EXPECT_EQ(job->messageList().record().size(), record);
    EXPECT_EQ(vqAssertLog(), (std::vector<std::string>{"an earlier assertion"}));
    EXPECT_EQ(vqGeometryFileFailures(), failures);
    EXPECT_EQ(zxParametersText(*job->cfg.mpProp), parameters);
    vqGeometryFileFailuresClear();
    vqAssertLogClear();

    // The calculation's entry naming the file the job cannot write now is changed, and so is nothing else.
    const std::vector<std::pair<std::string, std::string>> calculated = {
        {"*PROFIL", (mDir / "1.prf").string()},
        {"*DRILL_POINTS", (mDir / "1.pnt").string()},
        {"*DRILL_OK", "1"}};
    const std::vector<zxGeometryFileChange> changes = zxCompareGeometryFiles(preview, calculated);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].msKey, "*DRILL_POINTS");
    EXPECT_EQ(zxGeometryChangeText(changes[0]),
              "the job cannot write " + (mDir / "1.pnt").string() + " now (Is a directory)");
}

// A job that follows a Curv job: after the chain's write both are up to date; with the Curv job's
// boundary file deleted, the Curv job is out of date with the file named under its line, which makes
// the job out of date too; the job's own keys stay as they were.
class FollowerOfAGeometryJob : public GeometryJobDocument, public testing::WithParamInterface<zxFollower> {};

TEST_P(FollowerOfAGeometryJob, AReferenceJobsGeometryFileChangedMakesTheJobOutOfDate) {
    zxCycleJobDef* curv = placeDescribed(&vqZxNewCurvDef, kcCurvId, 1, kCurvDoc);
    zxCycleJobDef* job = place(GetParam().pfnFactory, GetParam().pszType, 2);
    ASSERT_TRUE(refer(job, curv));
    std::FILE* out = std::tmpfile();
    ASSERT_EQ(zxWriteJobCfg(unknown(job), mDir.string(), out, out), 0) << zxReadAll(out);
    std::fclose(out);
    const std::string file = (mDir / job->cfgFileName()).string();
    const std::string refLine =
        "  reference job Curv job 1 against " + (mDir / "zxCurv_1.cfg").string() + ": ";
    const auto check = [&](std::string& printed) {
        std::FILE* text = std::tmpfile();
        const int answer = zxCheckJobStatus(unknown(job), file, text, text);
        printed = zxReadAll(text);
        std::fclose(text);
        return answer;
    };
    std::string printed;
    EXPECT_EQ(check(printed), 0) << printed;
    EXPECT_EQ(printed, "status against " + file + ": up to date\n" + refLine + "up to date\n");

    const fs::path boundary = mDir / "1.bnd";
    const std::string bytes = bytesOf(boundary);
    fs::remove(boundary);
    EXPECT_EQ(check(printed), 1);
    EXPECT_EQ(printed, "status against " + file + ": not up to date (status 3)\n" + refLine +
                           "not up to date (status 3), changed: *BOUNDARY\n    *BOUNDARY: " +
                           boundary.string() + " is missing\n");
    EXPECT_FALSE(fs::exists(boundary));
    put(boundary, bytes);
    EXPECT_EQ(check(printed), 0) << printed;
}

INSTANTIATE_TEST_SUITE_P(Followers, FollowerOfAGeometryJob, testing::ValuesIn(kFollowers), zxFollowerName);

} // namespace
