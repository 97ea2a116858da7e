// Damaged document files: every one-bit flip of a stored Cast, Rupp and Stoc job is refused or loads
// exactly the saved job, and the stored jobs of the first document format still restore.
// Linux only: open_memstream is POSIX only.
#if !defined(_WIN32)
#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIPersistent1.h"
#include "vqIPropertySetObject.h"
#include "zxDbStreams.h"
#include "zxDocStore.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxModuleLoader.h"
#include "zxhostStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using zxFactoryFn = bool(VQ_STDCALL*)(const char*, vqIZentroxModel1*, vqIUnknown**);

struct StoredCycle {
    const char* pszId;
    zxFactoryFn pfnFactory;
};

std::ostream& operator<<(std::ostream& os, const StoredCycle& cycle) {
    return os << cycle.pszId;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A load's printout without its first line, which names the file.
struct Loaded {
    int mnResult;
    std::string msTable;
};

Loaded load(const zxModuleLoader& module, const std::string& path) {
    char* outText = nullptr;
    std::size_t outSize = 0;
    char* errText = nullptr;
    std::size_t errSize = 0;
    std::FILE* out = ::open_memstream(&outText, &outSize);
    std::FILE* err = ::open_memstream(&errText, &errSize);
    Loaded loaded{zxLoadJobDocument(module, path, out, err), std::string()};
    std::fclose(out);
    std::fclose(err);
    const std::string printed(outText, outSize);
    std::free(outText);
    std::free(errText);
    const std::size_t line = printed.find('\n');
    loaded.msTable = line == std::string::npos ? printed : printed.substr(line + 1);
    return loaded;
}

class StoredChecks : public testing::TestWithParam<StoredCycle> {
protected:
    StoredChecks()
        : msPath(testing::TempDir() + "zx_stored_checks_" + GetParam().pszId + ".zxdb"),
          msFlipped(testing::TempDir() + "zx_stored_checks_" + GetParam().pszId + "_flipped.zxdb") {
        EXPECT_TRUE(mModule.open(ZX_MODULE_PATH)) << mModule.error();
    }
    ~StoredChecks() override {
        std::remove(msPath.c_str());
        std::remove(msFlipped.c_str());
    }

    std::string msPath;
    std::string msFlipped;
    zxModuleLoader mModule;
};

TEST_P(StoredChecks, EveryOneBitFlipIsRefusedOrLoadsTheSavedJob) {
    {
        zxRef<zxDocument> document = zxDocument::metric();
        vqIUnknown* job = nullptr;
        ASSERT_TRUE(GetParam().pfnFactory(GetParam().pszId, document->model(), &job));
        auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
        vqCPrPropertySet* set = object->getPropertySet();
        EXPECT_TRUE(set->setPropValueAs("Stepfactor", 0.3));
        EXPECT_TRUE(set->setPropValueAs("*AUFMASS", 0.2));
        object->relRef();
        std::FILE* sink = std::tmpfile();
        EXPECT_EQ(zxSaveJobDocument(job, false, msPath, sink, sink), 0);
        std::fclose(sink);
        job->relRef();
    }
    const Loaded saved = load(mModule, msPath);
    ASSERT_EQ(saved.mnResult, 0);
    ASSERT_NE(saved.msTable.find("Stepfactor                  double    0.3 "), std::string::npos);
    const std::string bytes = fileText(msPath);
    std::size_t refused = 0;
    for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        std::string flipped = bytes;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        // The load begins with the document's head, read here in memory to keep the test fast; a flip
        // that passes it is loaded whole from a file, as zxhost loads it.
        {
            zxRef<zxDbIStream> in = zxDbIStream::fromBytes(flipped, std::make_shared<zxObjectRegistry>());
            zxRef<zxDocument> document;
            std::uint32_t id = 0;
            std::string tag, error;
            if (!zxReadDocumentHead(*in, document, id, tag, error)) {
                ++refused;
                continue;
            }
        }
        std::ofstream(msFlipped, std::ios::binary | std::ios::trunc) << flipped;
        const Loaded loaded = load(mModule, msFlipped);
        if (loaded.mnResult != 0) {
            ++refused;
            continue;
        }
        EXPECT_EQ(loaded.msTable, saved.msTable) << "bit " << bit << " loads other parameters";
    }
    // CRC-32 finds every one-bit error, so no flip is left to load.
    EXPECT_EQ(refused, bytes.size() * 8);
}

INSTANTIATE_TEST_SUITE_P(Cycles, StoredChecks,
                         testing::Values(StoredCycle{"Cast", &vqZxNewCastDef},
                                         StoredCycle{"Rupp", &vqZxNewRuppDef},
                                         StoredCycle{"Stoc", &vqZxNewStocDef}),
                         [](const testing::TestParamInfo<StoredCycle>& info) {
                             return std::string(info.param.pszId);
                         });

// A job whose "JobType" was written over (the set does not block writes to a fixed parameter) would be
// refused by its own restore, so its save answers 2 and writes nothing; set back, it saves again.
TEST(StoredChecks, AJobWhoseTypeIdIsNotItsOwnDoesNotSave) {
    for (const StoredCycle& cycle :
         {StoredCycle{"Cast", &vqZxNewCastDef}, StoredCycle{"Rupp", &vqZxNewRuppDef},
          StoredCycle{"Stoc", &vqZxNewStocDef}, StoredCycle{"Rmat", &vqZxNewRmatDef}}) {
        zxRef<zxDocument> document = zxDocument::metric();
        vqIUnknown* job = nullptr;
        ASSERT_TRUE(cycle.pfnFactory(cycle.pszId, document->model(), &job));
        auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
        auto* persistent = static_cast<vqIPersistent1*>(job->queryInterface("vqIPersistent1"));
        vqCPrPropertySet* set = object->getPropertySet();
        for (const char* other : {"Zfin", "cast", ""}) {
            ASSERT_TRUE(set->setPropValueAs("JobType", vqCString(other)));
            zxRef<zxDbOStream> out = zxDbOStream::overMemory();
            const std::size_t before = out->bytes().size();
            EXPECT_EQ(persistent->save(out->stream()), 2) << cycle.pszId << " as " << other;
            EXPECT_EQ(out->bytes().size(), before);
        }
        ASSERT_TRUE(set->setPropValueAs("JobType", vqCString(cycle.pszId)));
        zxRef<zxDbOStream> out = zxDbOStream::overMemory();
        EXPECT_EQ(persistent->save(out->stream()), 0) << cycle.pszId;
        persistent->relRef();
        object->relRef();
        job->relRef();
    }
}

// The stored jobs of the first format (no object header, header version 1), from which the restore
// fuzzer's seeds are made, restore into a fresh job of their type.
TEST(StoredChecks, StoredJobsOfTheFirstFormatStillRestore) {
    const std::string dir = std::string(ZX_SOURCE_DIR) + "/tests/data/stored";
    DIR* d = ::opendir(dir.c_str());
    ASSERT_NE(d, nullptr) << dir;
    int restored = 0;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string bytes = fileText(dir + "/" + name);
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes);
        ASSERT_EQ(in->version(), 1u) << name;
        // The seeds are named after their cycle: "cast-v1", "rupp-v4-new".
        zxFactoryFn factory = nullptr;
        const char* id = nullptr;
        for (const StoredCycle& cycle :
             {StoredCycle{"Cast", &vqZxNewCastDef}, StoredCycle{"Rupp", &vqZxNewRuppDef},
              StoredCycle{"Stoc", &vqZxNewStocDef}, StoredCycle{"Rmat", &vqZxNewRmatDef},
              StoredCycle{"Iso", &vqZxNewIsoDef}, StoredCycle{"Curv", &vqZxNewCurvDef},
              StoredCycle{"Plun", &vqZxNewPlunDef}, StoredCycle{"Pecl", &vqZxNewPeclDef},
              StoredCycle{"Zres", &vqZxNewZresDef}, StoredCycle{"Rwrk", &vqZxNewRwrkDef},
              StoredCycle{"Scal", &vqZxNewScalDef}, StoredCycle{"Zfin", &vqZxNewZfinDef}}) {
            std::string prefix = cycle.pszId;
            prefix[0] = static_cast<char>(prefix[0] - 'A' + 'a');
            if (name.rfind(prefix + "-", 0) == 0) {
                factory = cycle.pfnFactory;
                id = cycle.pszId;
            }
        }
        if (!factory) {
            ADD_FAILURE() << name << " is named after no cycle";
            continue;
        }
        zxRef<zxDocument> document = zxDocument::metric();
        vqIUnknown* job = nullptr;
        ASSERT_TRUE(factory(id, document->model(), &job));
        auto* persistent = static_cast<vqIPersistent1*>(job->queryInterface("vqIPersistent1"));
        EXPECT_EQ(persistent->restore(in->stream()), 0) << name;
        EXPECT_TRUE(in->atEnd()) << name;
        // A Zfin job of version 4 or later holds a projection object of a class that only Zfin's own
        // tests make; here it is not made, which the job reports and restores on without it.
        vqAssertLogClear();
        persistent->relRef();
        job->relRef();
        ++restored;
    }
    ::closedir(d);
    // Every older version of every cycle.
    EXPECT_GE(restored, 50);
}

} // namespace
#endif
