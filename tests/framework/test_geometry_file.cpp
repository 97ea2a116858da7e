// The geometry-file step: the file named after the job id in the write's directory, an old file of
// that name removed before the new one is written, the key naming it tagged in mode 4 only.
#include "castDef.h"
#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxGeometryFile.h"
#include "zxTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class GeometryFile : public testing::Test {
protected:
    GeometryFile() : mDir(zxTestTempDir("zxGeometry_")) {
        std::filesystem::create_directories(mDir);
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewCastDef("Cast", mDocument->model(), &unknown));
        mpJob = static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(unknown));
        vqAssertLogClear();
    }
    ~GeometryFile() override {
        static_cast<vqIPofStatusCheck1*>(mpJob)->relRef();
        std::filesystem::remove_all(mDir);
        vqAssertLogClear();
    }

    // Runs the step in a write of the mode; the write's answer. seen tells whether an old file was
    // still there when the new one was written.
    int write(int mode, const char* directory, bool* seen = nullptr) {
        mOut = zxCfgOStream::overMemory();
        return zxCfgWrite(*mpJob, mOut->unknown(), mode, reinterpret_cast<vqLongArg>(directory), "castDef",
                          [&](zxCfgWriter& w) {
                              zxWriteGeometryFile(w, *mpJob, {"*BOUNDARY", ".bnd"}, "curvDef", 977,
                                                  [&](const vqCFile& file) {
                                                      if (seen) *seen = file.exists();
                                                      std::ofstream(file.fullPath().c_str()) << "new";
                                                  });
                          });
    }
    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path mDir;
    zxRef<zxDocument> mDocument = zxDocument::metric();
    vqCCastDefImp* mpJob = nullptr;
    zxRef<zxCfgOStream> mOut;
};

TEST_F(GeometryFile, IsNamedAfterTheJobIdAndReplacesAnOldFile) {
    ASSERT_TRUE(mpJob->cfg.mpProp->setPropValueAs("*JOBID", 17L));
    const std::filesystem::path file = mDir / "17.bnd";
    std::ofstream(file) << "old";
    bool seen = true;
    ASSERT_EQ(write(3, mDir.string().c_str(), &seen), 0);
    EXPECT_FALSE(seen) << "the old file is removed before the new one is written";
    EXPECT_EQ(contents(file), "new");
    const std::vector<zxCfgRecord> expected = {{"*BOUNDARY", (mDir / "17.bnd").string(), ""}};
    EXPECT_EQ(mOut->records(), expected);
}

TEST_F(GeometryFile, TheKeyIsTaggedInModeFourOnly) {
    ASSERT_EQ(write(4, mDir.string().c_str()), 0);
    ASSERT_EQ(mOut->records().size(), 1u);
    EXPECT_EQ(mOut->records()[0].msOptions, "fc");
    EXPECT_EQ(mOut->records()[0].msValue, (mDir / "1.bnd").string()) << "a new job's id is 1";
}

TEST_F(GeometryFile, WithoutADirectoryTheWriteFailsWithItsAssertion) {
    EXPECT_EQ(write(3, nullptr), 2);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_EQ(vqAssertLog()[0], "Assertion failed:\ntmpPath\n\nFile: curvDef\nLine: 977");
    EXPECT_TRUE(mOut->records().empty());
}

} // namespace
