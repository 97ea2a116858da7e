// The job-definition frame: queryInterface, one count for every face, and the orders in which a job
// builds, registers, removes and destroys its parts.
#include "zxCycleTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// A job from its factory, released at the end of the scope.
class Job {
public:
    explicit Job(const zxCycleRow& row) {
        vqIUnknown* unknown = nullptr;
        if (row.pfnFactory(row.pszId, nullptr, &unknown)) mpJob = zxJobOf(unknown);
    }
    ~Job() { release(); }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    zxCycleJobDef* operator->() const { return mpJob; }
    zxCycleJobDef* get() const { return mpJob; }
    void release() {
        if (mpJob) static_cast<vqIPofStatusCheck1*>(mpJob)->relRef();
        mpJob = nullptr;
    }

private:
    zxCycleJobDef* mpJob = nullptr;
};

class JobFrame : public testing::TestWithParam<zxCycleRow> {};

TEST_P(JobFrame, QueryInterfaceAnswersTheBaseFirstThenItsOwnFaces) {
    Job job(GetParam());
    ASSERT_NE(job.get(), nullptr);
    zxCycleJobDef* j = job.get();
    struct Expected {
        const char* name;
        void* face;
    };
    const Expected faces[] = {
        {"vqIZxCycleJobDef1", static_cast<vqIZxCycleJobDef1*>(j)},
        {"vqIZxJobDef1", static_cast<vqIZxJobDef1*>(j)},
        {"vqIZxObject1", static_cast<vqIZxObject1*>(j)},
        {"vqIGenericObject", static_cast<vqIGenericObject*>(j)},
        {"vqIPropertySetObject", static_cast<vqIPropertySetObject*>(j)},
        {"vqIEventSource1", static_cast<vqIEventSource1*>(j)},
        {"vqIExtendibleObject", static_cast<vqIExtendibleObject*>(j)},
        {"vqIZxObjMessages1", static_cast<vqIZxObjMessages1*>(j)},
        {"vqIPofStatusCheck1", static_cast<vqIPofStatusCheck1*>(j)},
        {"vqICfgIO1", static_cast<vqICfgIO1*>(j)},
        {"vqIPersistent1", static_cast<vqIPersistent1*>(j)},
        {"vqIZxPathDepObj", static_cast<vqIZxPathDepObj*>(j)},
        // The base does not answer it: the first of the job's own faces is the identity.
        {"vqIUnknown", static_cast<vqIPofStatusCheck1*>(j)},
    };
    for (const Expected& e : faces) {
        void* answer = j->queryInterface(e.name);
        EXPECT_EQ(answer, e.face) << e.name;
        EXPECT_EQ(j->refCount(), 2) << e.name;
        if (answer) static_cast<vqIUnknown*>(answer)->relRef();
    }
    for (const char* refused : {"vqicfgio1", "VQIUNKNOWN", "Nonsense", "", "vqIUnknown ", "vqIfImp"}) {
        EXPECT_EQ(j->queryInterface(refused), nullptr) << refused;
        EXPECT_EQ(j->refCount(), 1) << refused;
    }
    EXPECT_EQ(j->queryInterface(nullptr), nullptr);
    EXPECT_EQ(j->refCount(), 1);
}

// Every face reaches the one count: a reference taken through one face can be given back through
// any other.
TEST_P(JobFrame, EveryFaceCountsOnTheOneCount) {
    Job job(GetParam());
    zxCycleJobDef* j = job.get();
    vqIUnknown* faces[] = {static_cast<vqIGenericObject*>(j),    static_cast<vqIPropertySetObject*>(j),
                           static_cast<vqIEventSource1*>(j),     static_cast<vqIZxCycleJobDef1*>(j),
                           static_cast<vqIExtendibleObject*>(j), static_cast<vqIZxObjMessages1*>(j),
                           static_cast<vqIPofStatusCheck1*>(j),  static_cast<vqICfgIO1*>(j),
                           static_cast<vqIPersistent1*>(j),      static_cast<vqIZxPathDepObj*>(j)};
    for (vqIUnknown* taking : faces) {
        taking->addRef();
        EXPECT_EQ(j->refCount(), 2);
        static_cast<vqIPersistent1*>(j)->relRef();
        EXPECT_EQ(j->refCount(), 1);
    }
    static_cast<vqICfgIO1*>(j)->addRef();
    for (vqIUnknown* giving : faces) {
        giving->addRef();
        giving->relRef();
    }
    EXPECT_EQ(j->refCount(), 2);
    static_cast<vqIPersistent1*>(j)->relRef();
    EXPECT_EQ(j->refCount(), 1);
}

// Base, controls in member order, then lockModule, then the components in the cycle's order; on the
// way out the components in the same order, unlockModule, the controls in reverse member order and
// the base last.
TEST_P(JobFrame, BuildsRegistersRemovesAndDestroysInOrder) {
    const zxCycleRow& row = GetParam();
    zxJobRecorder recorder;
    Job job(row);
    ASSERT_NE(job.get(), nullptr);
    const zxControls controls = row.pfnControls(job.get());

    ASSERT_EQ(recorder.first(vqEJobEvent::BaseConstructed), 0);
    std::vector<const void*> members(controls.members.begin(), controls.members.end());
    std::vector<const void*> registered(controls.registered.begin(), controls.registered.end());
    EXPECT_EQ(recorder.objects(vqEJobEvent::ControlConstructed), members);
    for (const auto& e : recorder.of(vqEJobEvent::ControlConstructed))
        EXPECT_EQ(e.nLive, 0);
    EXPECT_EQ(recorder.objects(vqEJobEvent::ComponentAdded), registered);
    for (const auto& e : recorder.of(vqEJobEvent::ComponentAdded))
        EXPECT_EQ(e.nLive, 1);
    const auto& components = job->reactorComponents();
    EXPECT_EQ(std::vector<const void*>(components.begin(), components.end()), registered);
    // Built with no set; the factory's first set-up has bound each to the job's set since.
    for (const vqCPropertySetUtil* control : controls.members)
        EXPECT_EQ(control->propertySet(), job->getPropertySet());

    recorder.clear();
    job.release();
    EXPECT_EQ(recorder.objects(vqEJobEvent::ComponentRemoved), registered);
    for (const auto& e : recorder.of(vqEJobEvent::ComponentRemoved))
        EXPECT_EQ(e.nLive, 1);
    std::reverse(members.begin(), members.end());
    EXPECT_EQ(recorder.objects(vqEJobEvent::ControlDestroyed), members);
    for (const auto& e : recorder.of(vqEJobEvent::ControlDestroyed))
        EXPECT_EQ(e.nLive, 0);
    EXPECT_GT(recorder.first(vqEJobEvent::ControlDestroyed), recorder.first(vqEJobEvent::ComponentRemoved));
    // The base goes after every control (and then lets its feedback objects go).
    EXPECT_GE(recorder.first(vqEJobEvent::BaseDestroyed),
              recorder.first(vqEJobEvent::ControlDestroyed) + static_cast<long>(members.size()));
}

INSTANTIATE_TEST_SUITE_P(Cycles, JobFrame, testing::ValuesIn(kCycles),
                         [](const testing::TestParamInfo<zxCycleRow>& info) {
                             return std::string(info.param.pszId);
                         });

// The controls are built with their cycles' parameter names and the flag true.
TEST(JobControls, AreBuiltWithTheirNamesAndNoSet) {
    Job cast(kCycles[0]);
    auto& c = *static_cast<vqCCastDefImp*>(cast.get());
    EXPECT_STREQ(c.mModelApproxCtrl.modeName(), "*3DFMODE");
    EXPECT_STREQ(c.mModelApproxCtrl.millAreaRefName(), "MillAreaRef");
    EXPECT_STREQ(c.mModelApproxCtrl.approxName(), "*APPROX");
    EXPECT_TRUE(c.mModelApproxCtrl.flag());
    EXPECT_STREQ(c.mSafetySrfsCtrl.surfacesName(), "AddSurfs");
    EXPECT_TRUE(c.mSafetySrfsCtrl.flag());
    EXPECT_TRUE(c.mPlungeMacroCtrl.flag());

    Job curv(kCycles[1]);
    auto& clip = static_cast<vqCCurvDefImp*>(curv.get())->mClipStockApproxCtrl;
    EXPECT_EQ(clip.modeName(), nullptr);
    EXPECT_STREQ(clip.millAreaRefName(), "MillAreaRefClipStock");
    EXPECT_EQ(clip.approxName(), nullptr);

    Job stoc(kCycles[9]);
    auto& stock = static_cast<vqCStocDefImp*>(stoc.get())->mStockApproxCtrl;
    EXPECT_STREQ(stock.modeName(), "3DFModeStock");
    EXPECT_STREQ(stock.millAreaRefName(), "MillAreaRefStock");
    EXPECT_STREQ(stock.approxName(), "StockApprox");

    Job zfin(kCycles[10]);
    auto& zstock = static_cast<vqCZfinDefImp*>(zfin.get())->mStockApproxCtrl;
    EXPECT_STREQ(zstock.millAreaRefName(), "MillAreaRefClipStock");
}

// The inline consistency forwarders call the host's reactions, also on a control with no set.
TEST(JobControls, ConsistencyCheckReachesTheHostEvenWithoutASet) {
    vqCJobApproxCtrl approx(nullptr, "*3DFMODE", "MillAreaRef", "*APPROX", true);
    vqCJobSafetySrfsCtrl safety(nullptr, "AddSurfs", true);
    approx.consistencyCheck();
    approx.consistencyCheck();
    safety.consistencyCheck();
    EXPECT_EQ(approx.approxChangedCount(), 2);
    EXPECT_EQ(safety.surfacesChangedCount(), 1);
}

TEST(JobControls, SetDataBindsAndTheDestructorLetsTheSetAlone) {
    vqCPrPropertySet* set = reinterpret_cast<vqCPrPropertySet*>(0x10);
    vqCJobSafetySrfsCtrl safety(nullptr, "AddSurfs", true);
    safety.setData(set);
    EXPECT_EQ(safety.propertySet(), set);
    vqCPropertySetUtil& util = safety;
    util.setData(nullptr);
    EXPECT_EQ(safety.propertySet(), nullptr);
}
} // namespace
