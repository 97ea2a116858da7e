// The jobs that follow a reference job never follow themselves: a reference job that is the job itself,
// or whose chain of reference jobs comes back to the job, is refused on every road that links one (the
// host's edit, the mode-5 import, the restore), and a job linked to itself past the rules still leaves
// its list once.
#include "Rwrk/rwrkJob.h"
#include "Zres/zresJob.h"
#include "zxCfgStreams.h"
#include "zxDbStreams.h"
#include "zxJobImporter.h"
#include "zxObjectRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Follower {
    const char* pszType;
    zxCycleFactoryFn pfnFactory;
};

void PrintTo(const Follower& follower, std::ostream* out) {
    *out << follower.pszType;
}

const Follower kFollowers[] = {{kcZresId, &vqZxNewZresDef}, {kcRwrkId, &vqZxNewRwrkDef}};

vqIUnknown* identity(zxCycleJobDef* job) {
    return static_cast<vqIPofStatusCheck1*>(job);
}

class FollowerDocument : public zxRefJobDocument, public ::testing::WithParamInterface<Follower> {
protected:
    zxCycleJobDef* placeFollower(long id) { return place(GetParam().pfnFactory, GetParam().pszType, id); }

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

INSTANTIATE_TEST_SUITE_P(Followers, ReferenceCycles, ::testing::ValuesIn(kFollowers),
                         [](const ::testing::TestParamInfo<Follower>& info) {
                             return std::string(info.param.pszType);
                         });

} // namespace
