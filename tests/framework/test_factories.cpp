// The twelve factories: type ids, what a built job answers, the failure table, and the count.
#include "vqAllocProbe.h"
#include "vqAssert.h"
#include "vqJobProbe.h"
#include "zxCycleTable.h"
#include "zxDocument.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {
std::string assertion(const char* expression, const char* source, int line) {
    return std::string("Assertion failed:\n") + expression + "\n\nFile: " + source +
           "\nLine: " + std::to_string(line);
}

vqIUnknown* const kSentinel = reinterpret_cast<vqIUnknown*>(0x1234);

class Factory : public testing::TestWithParam<zxCycleRow> {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqFailJobAllocations(0); }
};

// Create, ask every face, give the factory's reference back through another face: the count goes
// from 0 to 1 and back, canUnload follows it, and the model keeps its count.
TEST_P(Factory, BuildsAJobThatLivesUntilItsLastReferenceGoes) {
    const zxCycleRow& row = GetParam();
    zxRef<zxDocument> document = zxDocument::inch();
    const long modelRefs = document->refCount();

    vqIUnknown* job = nullptr;
    ASSERT_TRUE(row.pfnFactory(row.pszId, document->model(), &job));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(zxLiveObjects(), 1);
    EXPECT_FALSE(canUnload());
    EXPECT_EQ(document->refCount(), modelRefs);
    // The factory itself asks the model nothing; the job's first set-up asks it for its document, and
    // Iso's surface check, Zres's and Rwrk's reference note, Curv's contour check and Scal's profile
    // check for the application whose catalogue holds their texts.
    const bool asksApplication = std::string(row.pszId) == "Iso" || std::string(row.pszId) == "Zres" ||
                                 std::string(row.pszId) == "Rwrk" || std::string(row.pszId) == "Curv" ||
                                 std::string(row.pszId) == "Scal";
    for (const std::string& name : document->queries())
        EXPECT_TRUE(name == "vqIAppDocument1" || name == "vqIZentroxDoc2" ||
                    (asksApplication && name == "vqIZentroxApp1"))
            << name;
    EXPECT_TRUE(vqAssertLog().empty());

    zxCycleJobDef* def = zxJobOf(job);
    EXPECT_EQ(def->refCount(), 1);
    EXPECT_STREQ(def->jobTypeId(), row.pszId);
    EXPECT_STREQ(def->cfgFileName(), row.pszCfgFile);
    EXPECT_EQ(def->mnLoadingMode, 0);

    for (const char* name :
         {"vqIZxCycleJobDef1", "vqIZxJobDef1", "vqIZxObject1", "vqIGenericObject", "vqIPropertySetObject",
          "vqIEventSource1", "vqIExtendibleObject", "vqIZxObjMessages1", "vqIPofStatusCheck1", "vqICfgIO1",
          "vqIPersistent1", "vqIZxPathDepObj", "vqIUnknown"}) {
        auto* face = static_cast<vqIUnknown*>(job->queryInterface(name));
        ASSERT_NE(face, nullptr) << name;
        EXPECT_EQ(def->refCount(), 2) << name;
        face->relRef();
    }

    auto* cfgIO = static_cast<vqICfgIO1*>(job->queryInterface("vqICfgIO1"));
    job->relRef(); // the factory's reference, through the identity
    EXPECT_EQ(zxLiveObjects(), 1);
    cfgIO->relRef(); // the last one, through another face
    EXPECT_EQ(zxLiveObjects(), 0);
    EXPECT_TRUE(canUnload());
    EXPECT_EQ(document->refCount(), modelRefs);
}

TEST_P(Factory, AcceptsItsTypeIdInAnyCaseAndOnlyItsOwn) {
    const zxCycleRow& row = GetParam();
    std::string upper = row.pszId, lower = row.pszId;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& id : {std::string(row.pszId), upper, lower}) {
        vqIUnknown* job = nullptr;
        ASSERT_TRUE(row.pfnFactory(id.c_str(), nullptr, &job)) << id;
        EXPECT_STREQ(zxJobOf(job)->jobTypeId(), row.pszId);
        job->relRef();
    }
    for (const zxCycleRow& other : kCycles) {
        if (other.pfnFactory == row.pfnFactory) continue;
        zxJobRecorder recorder;
        vqIUnknown* job = kSentinel;
        EXPECT_FALSE(row.pfnFactory(other.pszId, nullptr, &job)) << other.pszId;
        EXPECT_EQ(job, nullptr);
        EXPECT_TRUE(recorder.entries().empty()) << "nothing is built for " << other.pszId;
    }
    for (const char* near : {"", "Cas", "Casting", " Cast"}) {
        vqIUnknown* job = kSentinel;
        EXPECT_FALSE(row.pfnFactory(near, nullptr, &job)) << near;
        EXPECT_EQ(job, nullptr);
    }
    EXPECT_EQ(zxLiveObjects(), 0);
    EXPECT_TRUE(vqAssertLog().empty());
}

TEST_P(Factory, NullTypeIdOrOutPointerFailsItsAssertion) {
    const zxCycleRow& row = GetParam();
    vqIUnknown* job = kSentinel;
    EXPECT_FALSE(row.pfnFactory(nullptr, nullptr, &job));
    EXPECT_EQ(job, kSentinel) << "*v is not written";
    EXPECT_FALSE(row.pfnFactory(row.pszId, nullptr, nullptr));
    ASSERT_EQ(vqAssertLog().size(), 2u);
    EXPECT_EQ(vqAssertLog()[0], assertion("p", row.pszSource, 26));
    EXPECT_EQ(vqAssertLog()[1], assertion("v", row.pszSource, 27));
    EXPECT_EQ(zxLiveObjects(), 0);
}

TEST_P(Factory, NoMemoryForTheJobFailsTheAssertionPCtrl) {
    const zxCycleRow& row = GetParam();
    vqFailJobAllocations(1);
    vqIUnknown* job = kSentinel;
    EXPECT_FALSE(row.pfnFactory(row.pszId, nullptr, &job));
    EXPECT_EQ(job, nullptr);
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_EQ(vqAssertLog()[0], assertion("pCtrl", row.pszSource, 33));
    EXPECT_EQ(zxLiveObjects(), 0);
}

// Each control in turn refuses to be built: nothing is handed out, what was built is destroyed in
// reverse order, nothing was registered and the count never moved.
TEST_P(Factory, AControlThatCannotBeBuiltLeavesNothingBehind) {
    const zxCycleRow& row = GetParam();
    std::size_t controls = 0;
    {
        vqIUnknown* job = nullptr;
        ASSERT_TRUE(row.pfnFactory(row.pszId, nullptr, &job));
        controls = row.pfnControls(zxJobOf(job)).members.size();
        job->relRef();
    }
    for (std::size_t failing = 1; failing <= controls; ++failing) {
        zxJobRecorder recorder;
        recorder.failControl(static_cast<int>(failing));
        vqIUnknown* job = kSentinel;
        EXPECT_FALSE(row.pfnFactory(row.pszId, nullptr, &job)) << "control " << failing;
        EXPECT_EQ(job, nullptr);
        const auto built = recorder.objects(vqEJobEvent::ControlConstructed);
        const auto destroyed = recorder.objects(vqEJobEvent::ControlDestroyed);
        ASSERT_EQ(built.size(), failing);
        ASSERT_EQ(destroyed.size(), failing - 1);
        for (std::size_t i = 0; i + 1 < failing; ++i)
            EXPECT_EQ(destroyed[i], built[failing - 2 - i]);
        EXPECT_TRUE(recorder.of(vqEJobEvent::ComponentAdded).empty());
        EXPECT_EQ(recorder.of(vqEJobEvent::BaseDestroyed).size(), 1u);
        for (const auto& e : recorder.entries())
            EXPECT_EQ(e.nLive, 0);
    }
    EXPECT_EQ(zxLiveObjects(), 0);
    EXPECT_TRUE(vqAssertLog().empty());
}

// The base's queryInterface throws while the factory asks for "vqIUnknown": the factory answers
// false with *v null and destroys the job it built.
TEST_P(Factory, AThrowingQueryDestroysTheBuiltJob) {
    const zxCycleRow& row = GetParam();
    zxJobRecorder recorder;
    recorder.failQuery("vqIUnknown");
    vqIUnknown* job = kSentinel;
    EXPECT_FALSE(row.pfnFactory(row.pszId, nullptr, &job));
    EXPECT_EQ(job, nullptr);
    EXPECT_EQ(recorder.of(vqEJobEvent::BaseDestroyed).size(), 1u);
    EXPECT_EQ(zxLiveObjects(), 0);
}

// createWithDefaults cannot set a job up (no model here, and no set-up of its own yet): the job is
// handed out all the same, with no property set.
TEST_P(Factory, HandsOutAJobWhoseFirstSetUpFailed) {
    const zxCycleRow& row = GetParam();
    vqIUnknown* job = nullptr;
    // No value can be stored, so the new set has no "JobType" and initialize refuses it.
    vqGenValFailAllocations(1 << 20);
    const bool built = row.pfnFactory(row.pszId, nullptr, &job);
    vqGenValFailAllocations(0);
    ASSERT_TRUE(built);
    EXPECT_EQ(zxJobOf(job)->getPropertySet(), nullptr);
    EXPECT_EQ(zxLiveObjects(), 1);
    job->relRef();
}

INSTANTIATE_TEST_SUITE_P(Cycles, Factory, testing::ValuesIn(kCycles),
                         [](const testing::TestParamInfo<zxCycleRow>& info) {
                             return std::string(info.param.pszId);
                         });

TEST(LiveObjectCount, FollowsConstructionsAndDestructions) {
    vqIUnknown* a = nullptr;
    vqIUnknown* b = nullptr;
    ASSERT_TRUE(vqZxNewCastDef("Cast", nullptr, &a));
    ASSERT_TRUE(vqZxNewZresDef("Zres", nullptr, &b));
    EXPECT_EQ(zxLiveObjects(), 2);
    a->relRef();
    EXPECT_EQ(lockModule(), 2) << "two constructions and one destruction";
    EXPECT_EQ(unlockModule(), 1);
    b->relRef();
    EXPECT_TRUE(canUnload());
}
} // namespace
