// The command-line host's document files: a Cast job saved into one and restored from it by the loaded
// module, and the files it refuses.
#include "castDef.h"
#include "vqCPrPropValueAs.h"
#include "vqStoredBlockProbe.h"
#include "zxDbStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxHostFiles.h"
#include "zxModuleLoader.h"
#include "zxhostStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class HostDocuments : public testing::Test {
protected:
    // One file per test: ctest runs the tests side by side.
    HostDocuments()
        : mPath(testing::TempDir() + "zxhost_store_" +
                testing::UnitTest::GetInstance()->current_test_info()->name() + ".zxdb") {
        EXPECT_TRUE(mModule.open(ZX_MODULE_PATH)) << mModule.error();
    }
    ~HostDocuments() override {
        std::fclose(mOut);
        std::fclose(mErr);
        std::remove(mPath.c_str());
    }

    // A Cast job of this binary's own module, saved into the file.
    int saveCast(bool inch, double stepfactor) {
        zxRef<zxDocument> document = inch ? zxDocument::inch() : zxDocument::metric();
        vqIUnknown* job = nullptr;
        EXPECT_TRUE(vqZxNewCastDef("Cast", document->model(), &job));
        auto* cast = static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(job));
        EXPECT_TRUE(cast->cfg.mpProp->setPropValueAs("Stepfactor", stepfactor));
        const int result = zxSaveJobDocument(job, inch, mPath, mOut, mErr);
        job->relRef();
        return result;
    }
    void writeFile(const std::string& bytes) { std::ofstream(mPath, std::ios::binary) << bytes; }
    std::string fileBytes() const {
        std::ifstream in(mPath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int load() { return zxLoadJobDocument(mModule, mPath, mOut, mErr); }

    std::string mPath;
    zxModuleLoader mModule;
    std::FILE* mOut = std::tmpfile();
    std::FILE* mErr = std::tmpfile();
};

TEST_F(HostDocuments, AJobSavedIntoAFileIsRestoredByTheLoadedModuleAndPrinted) {
    ASSERT_EQ(saveCast(true, 0.3), 0);
    EXPECT_EQ(zxReadAll(mOut), "saved as Jobdef@Cast into " + mPath + "\n");
    std::fclose(mOut);
    mOut = std::tmpfile();

    ASSERT_EQ(load(), 0) << zxReadAll(mErr);
    const std::string printed = zxReadAll(mOut);
    EXPECT_EQ(
        printed.rfind("Jobdef@Cast restored from " + mPath + " into an inch document: 78 properties\n", 0),
        0u)
        << printed;
    EXPECT_NE(printed.find("Stepfactor                  double    0.3 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("HCCollCheckTol"), std::string::npos) << printed;
}

// A job whose save fails (here one of the host's stored blocks refuses) is reported, and the user's
// file stays byte for byte: the host replaces it only by a whole document.
TEST_F(HostDocuments, AFailedSaveIsReportedAndLeavesTheOldFile) {
    ASSERT_EQ(saveCast(false, 0.3), 0);
    const std::string before = fileBytes();
    vqFailStoredBlock("saveToolRef");
    const int result = saveCast(false, 0.7);
    vqClearStoredBlockFaults();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(zxReadAll(mErr), "zxhost: the job could not save itself; " + mPath + " is left as it was\n");
    EXPECT_EQ(fileBytes(), before);
}

// A document larger than a document file may hold is refused with its size and by how much it passes
// the bound; the old file stays.
TEST_F(HostDocuments, ADocumentOverTheBoundSaysByHowMuch) {
    ASSERT_EQ(saveCast(false, 0.3), 0);
    const std::string before = fileBytes();
    zxRef<zxDocument> document = zxDocument::metric();
    vqIUnknown* job = nullptr;
    ASSERT_TRUE(vqZxNewCastDef("Cast", document->model(), &job));
    auto* cast = static_cast<vqCCastDefImp*>(static_cast<vqIPofStatusCheck1*>(job));
    const std::size_t over = 4096;
    const vqCString comment(std::string(zxDbOStream::kMaxBytes + over, 'c'));
    ASSERT_TRUE(cast->cfg.mpProp->setPropValueAs("*COMMENT", comment));
    const int result = zxSaveJobDocument(job, false, mPath, mOut, mErr);
    job->relRef();
    EXPECT_EQ(result, 1);
    const std::string said = zxReadAll(mErr);
    const std::string bound = std::to_string(zxDbOStream::kMaxBytes);
    EXPECT_EQ(said.rfind("zxhost: the document would be ", 0), 0u) << said;
    EXPECT_NE(said.find(" more than the " + bound + " bytes (256 MiB) a document file may hold; " + mPath +
                        " is left as it was\n"),
              std::string::npos)
        << said;
    // The size named is the whole document's: the file of the same job without its comment, and the
    // comment.
    const std::size_t size = std::stoull(said.substr(std::strlen("zxhost: the document would be ")));
    EXPECT_EQ(size, before.size() + zxDbOStream::kMaxBytes + over);
    EXPECT_NE(said.find(", " + std::to_string(size - zxDbOStream::kMaxBytes) + " more than"),
              std::string::npos)
        << said;
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(HostDocuments, FilesThatHoldNoRestorableJobAreRefused) {
    ASSERT_EQ(saveCast(false, 0.3), 0);
    const std::string whole = fileBytes();
    auto withTag = [](const char* tag) {
        zxRef<zxDbOStream> out = zxDbOStream::overMemory();
        out->writeObject(0, "Document");
        out->writeCount(0);
        out->writeCount(1);
        out->writeObject(1, tag);
        out->writeCount(4);
        return out->bytes();
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"no document", "plain text", "not a document file"},
        {"no job", withTag("Frame@1"), "is no job document"},
        {"a type the module does not make", withTag("Jobdef@Xyz"), "the module makes no Xyz job"},
        {"another spelling of a type", withTag("Jobdef@cast"), "the module makes no cast job"},
        {"a job cut short", whole.substr(0, whole.size() - 3), "a stored object is damaged"},
    };
    for (const Case& c : cases) {
        writeFile(c.bytes);
        std::fclose(mErr);
        mErr = std::tmpfile();
        EXPECT_EQ(load(), 1) << c.what;
        EXPECT_NE(zxReadAll(mErr).find(c.message), std::string::npos) << c.what;
    }
    std::remove(mPath.c_str());
    EXPECT_EQ(load(), 1);
}

// Files of the first format began with the unit, and their object headers had no check values; they
// have no count of their objects either, so they are refused.
TEST_F(HostDocuments, AVersionOneDocumentIsRefused) {
    ASSERT_EQ(saveCast(true, 0.3), 0);
    const std::string v2 = fileBytes();
    const std::size_t unitAt = 8 + 17 + std::string("Document").size();
    const std::string unit = v2.substr(unitAt, 5);
    const std::size_t jobAt = unitAt + 10;
    const std::size_t tagLength = static_cast<unsigned char>(v2[jobAt + 13]);
    const std::string tag = v2.substr(jobAt + 17, tagLength);
    ASSERT_EQ(tag, "Jobdef@Cast");
    const std::string v1 = std::string("ZXDB\1\0\0\0", 8) + unit + std::string("\1\1\0\0\0", 5) +
                           v2.substr(jobAt + 13, 4) + tag + v2.substr(jobAt + 17 + tagLength);
    writeFile(v1);
    EXPECT_EQ(load(), 1);
    EXPECT_NE(zxReadAll(mErr).find("is no job document"), std::string::npos);
}

TEST(HostStoreOption, SaveTakesAFile) {
    zxHostStorePlan plan;
    std::string error;
    const std::vector<std::string> args = {"--inch", "--save", "job.zxdb", "--save"};
    EXPECT_EQ(zxTakeStoreOption(args, 0, plan, error), 0);
    EXPECT_EQ(zxTakeStoreOption(args, 1, plan, error), 2);
    EXPECT_EQ(plan.msSavePath, "job.zxdb");
    EXPECT_EQ(zxTakeStoreOption(args, 3, plan, error), -1);
    EXPECT_EQ(error, "--save needs a file");
}

} // namespace
