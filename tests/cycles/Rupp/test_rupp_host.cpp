// The command-line host with a Rupp job: its parameter file written into a directory under its own
// name and read back, and its document saved and restored by the loaded module, as for Cast.
#include "ruppDef.h"
#include "vqCPointData.h"
#include "vqCPrPropValueAs.h"
#include "vqIfGenValue.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxModuleLoader.h"
#include "zxTempDir.h"
#include "zxhostCfg.h"
#include "zxhostStore.h"

#include "zxHostFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each test gets its own directory, metric document and pair of temporary streams that take the
// host's output and error text. Jobs made through newJob belong to the fixture, so a test must not
// release them itself.
class RuppHost : public testing::Test {
protected:
    RuppHost() : mDir(zxTestTempDir("zxhost_rupp_")) { std::filesystem::create_directories(mDir); }
    ~RuppHost() override {
        // The jobs are released in the destructor's body, before the members go, so mDocument is
        // still held while the jobs made in its model are given up.
        for (vqIUnknown* job : mJobs)
            job->relRef();
        std::fclose(mOut);
        std::fclose(mErr);
        std::filesystem::remove_all(mDir);
    }

    vqIUnknown* newJob() {
        vqIUnknown* job = nullptr;
        EXPECT_TRUE(vqZxNewRuppDef("Rupp", mDocument->model(), &job));
        mJobs.push_back(job);
        return job;
    }
    static vqCPrPropertySet& setOf(vqIUnknown* job) {
        // Both casts are unchecked: job must be a Rupp job, and its pointer must be the vqIUnknown
        // of its vqIPofStatusCheck1 base.
        return *static_cast<vqCRuppDefImp*>(static_cast<vqIPofStatusCheck1*>(job))->cfg.mpProp;
    }

    zxRef<zxDocument> mDocument = zxDocument::metric();
    std::filesystem::path mDir;
    std::vector<vqIUnknown*> mJobs;
    std::FILE* mOut = std::tmpfile();
    std::FILE* mErr = std::tmpfile();
};

TEST_F(RuppHost, WritesZxRuppCfgAndReadsItBackWithThePlungePoint) {
    vqIUnknown* source = newJob();
    ASSERT_TRUE(setOf(source).setPropValueAs("Plungepoint", vqCPointData(true, vqCGePoint(1, 2, 3))));
    ASSERT_EQ(zxWriteJobCfg(source, mDir.string(), mOut, mErr), 0) << zxReadAll(mErr);
    const std::filesystem::path file = mDir / "zxRupp.cfg";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The point and its flag must stand on adjacent lines, name and value parted by a tab.
    EXPECT_NE(text.str().find("*ZUSTELL_PT_TCS\t1 2 3\n*ZUSTELL_OK\t1\n"), std::string::npos) << text.str();

    // A second job is used so that the plunge point can only have come from the file.
    vqIUnknown* target = newJob();
    ASSERT_EQ(zxReadJobCfg(target, file.string(), mOut, mErr), 0) << zxReadAll(mErr);
    vqCPointData point;
    ASSERT_TRUE(setOf(target).getPropValueAs("Plungepoint", point));
    EXPECT_TRUE(point.mbFlag);
    EXPECT_EQ(point.mPoint, vqCGePoint(1, 2, 3));
    EXPECT_NE(zxReadAll(mOut).find("BigStepOutIn: 0"), std::string::npos) << "every read creates the switch";
}

TEST_F(RuppHost, SavesTheDocumentAndTheLoadedModuleRestoresIt) {
    zxModuleLoader module;
    ASSERT_TRUE(module.open(ZX_MODULE_PATH)) << module.error();
    vqIUnknown* job = newJob();
    ASSERT_TRUE(setOf(job).setPropValueAs("Stepfactor", 0.3));
    const std::string path = (mDir / "rupp.zxdb").string();
    ASSERT_EQ(zxSaveJobDocument(job, false, path, mOut, mErr), 0) << zxReadAll(mErr);
    EXPECT_EQ(zxReadAll(mOut), "saved as Jobdef@Rupp into " + path + "\n");
    // A fresh stream drops the save's line, since the check below wants the load's text at the
    // very start. The destructor closes the new stream.
    std::fclose(mOut);
    mOut = std::tmpfile();
    ASSERT_EQ(zxLoadJobDocument(module, path, mOut, mErr), 0) << zxReadAll(mErr);
    const std::string printed = zxReadAll(mOut);
    // rfind with position 0 can match only at index 0, so this is a test for the beginning of the
    // text.
    EXPECT_EQ(
        printed.rfind("Jobdef@Rupp restored from " + path + " into a metric document: 94 properties\n", 0),
        0u)
        << printed;
    EXPECT_NE(printed.find("Stepfactor                  double    0.3 "), std::string::npos) << printed;
}

} // namespace
