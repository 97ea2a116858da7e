// The command-line host's document files count their stored objects in their head: a document cut
// between two jobs, one with more after its last counted object, and one without the count are refused.
#include "vqIZxCycleJobDef1.h"
#include "zxDbStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxHostFiles.h"
#include "zxModuleLoader.h"
#include "zxhostStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The size of an object header before its class tag: kind, id, size, check value, tag length.
constexpr std::size_t kObjectHeadSize = 17;

class DocumentCount : public testing::Test {
protected:
    DocumentCount() : mPath(testing::TempDir() + "zxhost_count_" + testName() + ".zxdb") {
        EXPECT_TRUE(mModule.open(ZX_MODULE_PATH)) << mModule.error();
    }
    ~DocumentCount() override { std::remove(mPath.c_str()); }
    static std::string testName() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // A document of a Rupp job and a Zres job saved with its list; the file's bytes.
    std::string savedRuppAndZres() {
        zxRef<zxDocument> document = zxDocument::metric();
        for (auto [factory, type] :
             {std::pair{&vqZxNewRuppDef, "Rupp"}, std::pair{&vqZxNewZresDef, "Zres"}}) {
            vqIUnknown* job = nullptr;
            EXPECT_TRUE(factory(type, document->model(), &job));
            EXPECT_EQ(document->jobList().place(job), nQarn::ifOk);
            job->relRef();
        }
        std::FILE* sink = std::tmpfile();
        EXPECT_EQ(zxSaveJobDocument(document->jobList().job(0), false, mPath, sink, sink, document.get()), 0)
            << zxReadAll(sink);
        std::fclose(sink);
        document->jobList().clear();
        return zxFileBytes(mPath);
    }
    // Loads the bytes as a file: the result, and what was printed on out and err.
    int load(const std::string& bytes, std::string& out, std::string& err) {
        std::ofstream(mPath, std::ios::binary | std::ios::trunc) << bytes;
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        const int result = zxLoadJobDocument(mModule, mPath, o, e);
        out = zxReadAll(o);
        err = zxReadAll(e);
        std::fclose(o);
        std::fclose(e);
        return result;
    }

    std::string mPath;
    zxModuleLoader mModule;
};

TEST_F(DocumentCount, OnlyTheWholeDocumentLoads) {
    const std::string whole = savedRuppAndZres();
    const std::size_t rupp = whole.find("Jobdef@Rupp") - kObjectHeadSize;
    const std::size_t zres = whole.find("Jobdef@Zres") - kObjectHeadSize;
    ASSERT_LT(rupp, zres);
    std::string out, err;
    ASSERT_EQ(load(whole, out, err), 0) << err;
    EXPECT_NE(out.find("Jobdef@Rupp restored"), std::string::npos) << out;
    EXPECT_NE(out.find("Jobdef@Zres restored"), std::string::npos) << out;

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"cut where the Zres job starts", whole.substr(0, zres), "is cut short"},
        {"cut where the first job starts", whole.substr(0, rupp), "is cut short"},
        {"a job more than the head counts", whole + whole.substr(zres), "holds more than the stored objects"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(c.bytes, out, err), 1) << c.what;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
}

// A head without the count, as files were written before it: the count's place holds the first job's
// header, so the file is no job document.
TEST_F(DocumentCount, AHeadWithoutTheCountIsRefused) {
    zxRef<zxDbOStream> old = zxDbOStream::overMemory();
    ASSERT_EQ(old->writeObject(0, "Document"), 0);
    ASSERT_EQ(old->writeCount(0), 0);
    ASSERT_EQ(old->writeObject(1, "Jobdef@Rupp"), 0);
    ASSERT_EQ(old->writeCount(4), 0);
    std::string out, err;
    EXPECT_EQ(load(old->bytes(), out, err), 1);
    EXPECT_NE(err.find("is no job document"), std::string::npos) << err;
}

// A file is read as far as its items need: a document whose first job is damaged is refused as
// damaged at once, though the file goes on far past what a document may hold, and a whole document
// with more after it is refused for what follows, not for its length.
TEST_F(DocumentCount, AFileIsRefusedAtItsFirstWrongItem) {
    const std::string whole = savedRuppAndZres();
    const std::size_t zres = whole.find("Jobdef@Zres");
    std::string damaged = whole;
    damaged[zres + 20] ^= 1;
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"a damaged job", damaged, "a stored object is damaged"},
        {"a whole document and another job", whole + whole.substr(zres - kObjectHeadSize),
         "holds more than the stored objects its head counts"},
    };
    for (const Case& c : cases) {
        std::ofstream(mPath, std::ios::binary | std::ios::trunc) << c.bytes;
        std::filesystem::resize_file(mPath, std::uintmax_t(300) << 20);
        std::FILE* o = std::tmpfile();
        std::FILE* e = std::tmpfile();
        EXPECT_EQ(zxLoadJobDocument(mModule, mPath, o, e), 1) << c.what;
        const std::string err = zxReadAll(e);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.find("longer than"), std::string::npos) << c.what << ": " << err;
        std::fclose(o);
        std::fclose(e);
    }
}

} // namespace
