// The jobs that follow a reference job never follow themselves: a reference job that is the job itself,
// or whose chain of reference jobs comes back to the job, is refused on every road that links one (the
// host's edit, the mode-5 import, the restore), and a job linked to itself past the rules still leaves
// its list once. A chain of many such jobs is checked, written, saved, restored and removed without a
// stack that grows with the chain.
#include "Rwrk/rwrkJob.h"
#include "Zres/zresJob.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxJobImporter.h"
#include "zxObjectRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <pthread.h>
#endif

namespace {

vqIUnknown* identity(zxCycleJobDef* job) {
    return static_cast<vqIPofStatusCheck1*>(job);
}

class FollowerDocument : public zxFollowerDocument {
protected:

    // A mode-5 file that names the job of the id as the reference job, read by the job; the read's answer.
    int import(zxCycleJobDef* job, long id) {
        zxRef<zxJobImporter> importer = zxJobImporter::create(0, &mDocument->jobList());
        zxRef<zxCfgIStream> in = zxCfgIStream::fromRecords({{"*REFJOB", std::to_string(id) + "|", ""}});
        return job->cfgRead(in->unknown(), 5, importer->arg());
    }

    // The stored form of a follower of a Rupp job, and the id its reference item names.
    std::string storedFollower(std::uint32_t& refId) {
        zxCycleJobDef* ref = placeRupp(70);
        zxCycleJobDef* job = placeFollower(71);
        EXPECT_TRUE(refer(job, ref));
        const auto registry = std::make_shared<zxObjectRegistry>();
        EXPECT_TRUE(registry->idFor(identity(ref), refId));
        zxRef<zxDbOStream> out = zxDbOStream::overMemory(registry);
        EXPECT_EQ(job->save(out->stream()), 0);
        mDocument->jobList().clear();
        return out->bytes();
    }
    // The stored form restored into the job, its reference item naming the object.
    int restore(zxCycleJobDef* job, const std::string& bytes, std::uint32_t refId, zxCycleJobDef* named) {
        const auto registry = std::make_shared<zxObjectRegistry>();
        EXPECT_TRUE(registry->bind(refId, identity(named)));
        zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, registry);
        return job->restore(in->stream());
    }
};

using ReferenceCycles = FollowerDocument;

// Job 1 is a Rupp job, job 2 the follower that refers to it; the target that would close the loop is
// the follower itself or a follower 3 that refers to it. Every road refuses the link as it refuses
// other input there, and the old link stays.
TEST_P(ReferenceCycles, AReferenceJobThatLeadsBackToTheJobIsRefusedOnEveryRoad) {
    enum Road { eEdit, eImport };
    for (const Road road : {eEdit, eImport}) {
        for (const bool throughAnother : {false, true}) {
            const std::string what = std::string(road == eEdit ? "edit" : "import") +
                                     (throughAnother ? ", a cycle of two" : ", the job itself");
            zxCycleJobDef* rupp = placeRupp(1);
            zxCycleJobDef* job = placeFollower(2);
            ASSERT_TRUE(refer(job, rupp));
            zxCycleJobDef* target = job;
            if (throughAnother) {
                target = placeFollower(3);
                ASSERT_TRUE(refer(target, job));
            }
            if (road == eEdit)
                EXPECT_FALSE(refer(job, target)) << what << ": refused by the rule";
            else
                EXPECT_EQ(import(job, throughAnother ? 3 : 2), 0) << what << ": the rest of the file is read";
            EXPECT_EQ(referenceOf(job), rupp->cfg.mpProp) << what << ": the old link stays";
            EXPECT_FALSE(job->messageList().has("MissingRefjob")) << what;
            EXPECT_EQ(job->mnLoadingMode, 0) << what;
            mDocument->jobList().clear();
        }
    }
}

// A stored reference to the job itself, or to a job that refers to it, reads as a reference to an
// object the document no longer holds: no link, and the job says it has no reference job.
TEST_P(ReferenceCycles, AStoredReferenceThatLeadsBackReadsAsNoLink) {
    for (const bool throughAnother : {false, true}) {
        std::uint32_t refId = 0;
        const std::string bytes = storedFollower(refId);
        zxCycleJobDef* job = placeFollower(2);
        zxCycleJobDef* named = job;
        if (throughAnother) {
            named = placeFollower(3);
            ASSERT_TRUE(refer(named, job));
        }
        ASSERT_EQ(restore(job, bytes, refId, named), 0) << ::testing::PrintToString(vqAssertLog());
        EXPECT_EQ(referenceOf(job), nullptr) << throughAnother;
        EXPECT_TRUE(job->messageList().has("MissingRefjob")) << throughAnother;
        EXPECT_EQ(job->mnLoadingMode, 0);
        mDocument->jobList().clear();
    }
    // The same item naming another job links it.
    std::uint32_t refId = 0;
    const std::string bytes = storedFollower(refId);
    zxCycleJobDef* rupp = placeRupp(1);
    zxCycleJobDef* job = placeFollower(2);
    ASSERT_EQ(restore(job, bytes, refId, rupp), 0);
    EXPECT_EQ(referenceOf(job), rupp->cfg.mpProp);
}

// A job linked to itself where no rule saw it: removing it asks the job itself, which removes itself
// again while it goes; the nested removal does nothing, and the job leaves the list once.
TEST_P(ReferenceCycles, AJobLinkedToItselfLeavesItsListOnce) {
    zxCycleJobDef* job = placeFollower(2);
    zxCycleJobDef* other = placeRupp(1);
    linkPastTheRules(job, job);
    mark(job);
    // Held here, so that its record can be read once the list has let go of it.
    identity(job)->addRef();
    EXPECT_TRUE(mDocument->jobList().remove(job));
    EXPECT_EQ(posts(job, nullptr).size(), 1u) << "asked once";
    identity(job)->relRef();
    ASSERT_EQ(mDocument->jobList().count(), 1u);
    EXPECT_EQ(mDocument->jobList().job(0), static_cast<vqIZxCycleJobDef1*>(other));
}

INSTANTIATE_TEST_SUITE_P(Followers, ReferenceCycles, ::testing::ValuesIn(kFollowers), zxFollowerName);

} // namespace

namespace {

// Runs the step on a thread of its own whose stack is 256 KiB, a thirty-second of what a Linux
// program's main thread has: a walk that took a stack level per job of a chain of some hundred jobs
// would overflow it, in every build.
void onSmallStack(const std::function<void()>& step) {
#if defined(_WIN32)
    step();
#else
    constexpr std::size_t kStack = 256 * 1024;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStack), 0);
    pthread_t thread;
    const auto run = [](void* given) -> void* {
        (*static_cast<const std::function<void()>*>(given))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&step)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
#endif
}

// A chain of followers as the command-line host builds one: each new job refers to the one made before
// it. Every road over the chain meets each job once, and none takes a stack level per job.
class LongChain : public FollowerDocument {
protected:
    static constexpr long kJobs = 600;

    std::vector<zxCycleJobDef*> build(std::size_t n) {
        std::vector<zxCycleJobDef*> chain;
        for (std::size_t k = 0; k < n; ++k) {
            chain.push_back(placeFollower(static_cast<long>(k + 1)));
            if (k > 0) {
                EXPECT_TRUE(refer(chain[k], chain[k - 1])) << k;
            }
        }
        return chain;
    }
    // The status check of the job, each job of its chain calculated; the number of status rules it ran,
    // one per job of its chain.
    std::size_t statusRules(zxCycleJobDef* job) {
        _pofStatCfg settings;
        settings.mbCalculated = true;
        for (const vqCPrPropertySet* s = referenceOf(job); s; s = zxRefJobSet(s))
            settings.mOthers[zxControllerFace<vqIZxCycleJobDef1>(s).typed()];
        short status = -1;
        EXPECT_EQ(static_cast<vqIPofStatusCheck1*>(job)->pofStatusCheck(&status, &settings), 0);
        std::size_t rules = 0;
        for (const vqCPofCheckCall& call : settings.mCalls)
            rules += call.msOperation == "checkPofInfo" && call.msKey == "*REFPOFINFO" ? 1 : 0;
        return rules;
    }
    std::size_t chainLength(zxCycleJobDef* job) {
        std::size_t n = 0;
        for (const vqCPrPropertySet* s = referenceOf(job); s; s = zxRefJobSet(s))
            ++n;
        return n;
    }
};

TEST_P(LongChain, IsCheckedWrittenSavedRestoredAndRemovedWithoutAStackPerJob) {
    // Declining the copy keeps the build quick; the removal's question is answered the same.
    vqCMessageUser::setStandingAnswer(nullptr, 2);
    const std::vector<zxCycleJobDef*> chain = build(kJobs);
    onSmallStack([&] {
        EXPECT_EQ(statusRules(chain.back()), static_cast<std::size_t>(kJobs)) << "each job's check once";
    });
    if (GetParam().pfnFactory == &vqZxNewZresDef) {
        zxRef<zxCfgOStream> file = zxCfgOStream::overMemory();
        onSmallStack([&] { EXPECT_EQ(chain.back()->cfgWrite(file->unknown(), 4, 0), 0); });
        bool counted = false;
        for (const zxCfgRecord& r : file->records())
            counted = counted || (r.msKey == "*REF_COUNT" && r.msValue == std::to_string(kJobs - 1));
        EXPECT_TRUE(counted) << "the whole chain written";
    }

    const auto registry = std::make_shared<zxObjectRegistry>();
    zxRef<zxDbOStream> out = zxDbOStream::overMemory(registry);
    for (zxCycleJobDef* job : chain) {
        std::uint32_t id = 0;
        ASSERT_TRUE(registry->idFor(identity(job), id));
        ASSERT_EQ(job->save(out->stream()), 0);
    }
    const std::string bytes = out->bytes();
    onSmallStack([&] { EXPECT_TRUE(mDocument->jobList().remove(chain.front())); });
    EXPECT_EQ(mDocument->jobList().count(), 0u) << "every job of the chain went with the first";

    // Restored as a host opens a document: each job under its id, then placed.
    const auto ids = std::make_shared<zxObjectRegistry>();
    zxRef<zxDbIStream> in = zxDbIStream::fromBytes(bytes, ids);
    zxCycleJobDef* last = nullptr;
    for (long k = 0; k < kJobs; ++k) {
        vqIUnknown* unknown = nullptr;
        ASSERT_TRUE(GetParam().pfnFactory(GetParam().pszType, mDocument->model(), &unknown));
        ASSERT_TRUE(ids->bind(static_cast<std::uint32_t>(k + 1), unknown));
        last = static_cast<zxCycleJobDef*>(static_cast<vqIPofStatusCheck1*>(unknown));
        ASSERT_EQ(last->restore(in->stream()), 0) << k;
        ASSERT_EQ(mDocument->jobList().place(unknown), nQarn::ifOk);
        unknown->relRef();
    }
    EXPECT_EQ(chainLength(last), static_cast<std::size_t>(kJobs - 1));
    onSmallStack([&] { EXPECT_EQ(statusRules(last), static_cast<std::size_t>(kJobs)); });
}

INSTANTIATE_TEST_SUITE_P(Followers, LongChain, ::testing::ValuesIn(kFollowers), zxFollowerName);

} // namespace
