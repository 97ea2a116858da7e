// The lifecycle every cycle's job shares, run for all twelve type ids: first set-up and the inch
// default, initialize's refusals and order, the temporary "IntendedModel", getPropertySet around
// binding, newInstance, the consistency check, changed paths and the loading-mode scope.
#include "zxCycleTable.h"

#include "vqAllocProbe.h"
#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIfGenValue.h"
#include "vqJobProbe.h"
#include "zxDocument.h"
#include "zxJobLifecycle.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds one reference on a job through one of its faces and gives it back at the end.
class Held {
public:
    explicit Held(zxCycleJobDef* job) : mpJob(job) {
        if (mpJob) static_cast<vqIPofStatusCheck1*>(mpJob)->addRef();
    }
    static Held adopt(vqIUnknown* unknown) {
        Held h(nullptr);
        h.mpJob = unknown ? zxJobOf(unknown) : nullptr;
        return h;
    }
    Held(Held&& other) noexcept : mpJob(other.mpJob) { other.mpJob = nullptr; }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (mpJob) static_cast<vqIPofStatusCheck1*>(mpJob)->relRef();
    }
    zxCycleJobDef* operator->() const { return mpJob; }
    zxCycleJobDef* get() const { return mpJob; }

private:
    zxCycleJobDef* mpJob;
};

Held build(const zxCycleRow& row, vqIZentroxModel1* model) {
    vqIUnknown* unknown = nullptr;
    EXPECT_TRUE(row.pfnFactory(row.pszId, model, &unknown));
    return Held::adopt(unknown);
}

// A job of the row's class made by newInstance, with no set.
Held fresh(const zxCycleRow& row) {
    Held maker = build(row, nullptr);
    return Held(static_cast<zxCycleJobDef*>(maker->newInstance()));
}

std::string assertionOf(const std::string& expression) {
    return "Assertion failed:\n" + expression + "\n";
}

bool reported(const std::string& expression) {
    for (const std::string& text : vqAssertLog())
        if (text.rfind(assertionOf(expression), 0) == 0) return true;
    return false;
}

std::string typeAssertion(const char* id) {
    return std::string("type.length() && !_tcscmp(type,kc") + id + "Id)";
}

// A set the test offers to initialize; handed over to the job once its base has taken it.
struct OfferedSet {
    std::unique_ptr<vqCPrPropertySet> set;
    explicit OfferedSet(const char* jobType) : set(new vqCPrPropertySet("offered")) {
        if (jobType) propSet(set.get(), "JobType", vqCString(jobType));
        // An Iso job checks its surfaces and a Curv job its contours as initialize ends, so a set
        // offered to one holds them.
        if (jobType && std::string(jobType) == "Iso") propSet(set.get(), "Surfaces", vqCSurfaceSet());
        if (jobType && std::string(jobType) == "Curv") propSet(set.get(), "Contour", vqCContourSet());
        // A Plun job checks its profile by its machining direction.
        if (jobType && std::string(jobType) == "Plun") propSet(set.get(), "*BEARBEITRICHT", short(1));
        // A Scal job checks the profiles of its machining direction.
        if (jobType && std::string(jobType) == "Scal") {
            propSet(set.get(), "*BEARBEITRICHT", short(3));
            propSet(set.get(), "Profile", vqCContourSet());
        }
    }
    void settle(const zxCycleJobDef* job) {
        if (job->ownedSet() == set.get()) set.release();
    }
};

// What the job base and its controls do, in order, with whether the set watched holds
// "IntendedModel" at each step; it can make one kind of step throw.
class Steps {
public:
    struct Step {
        vqEJobEvent eKind;
        const void* pObject;
        bool bIntended;
    };
    explicit Steps(const vqCPrPropertySet* watched = nullptr) : mpWatched(watched) {
        vqSetJobObserver(&observe, this);
    }
    ~Steps() { vqSetJobObserver(nullptr, nullptr); }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    void watch(const vqCPrPropertySet* set) { mpWatched = set; }
    void failAt(vqEJobEvent kind) { mbFail = true, meFail = kind; }
    std::vector<Step> of(std::initializer_list<vqEJobEvent> kinds) const {
        std::vector<Step> out;
        for (const Step& s : mSteps)
            if (std::find(kinds.begin(), kinds.end(), s.eKind) != kinds.end()) out.push_back(s);
        return out;
    }
    std::vector<vqEJobEvent> kinds(std::initializer_list<vqEJobEvent> wanted) const {
        std::vector<vqEJobEvent> out;
        for (const Step& s : of(wanted))
            out.push_back(s.eKind);
        return out;
    }
    std::vector<const void*> objects(vqEJobEvent kind) const {
        std::vector<const void*> out;
        for (const Step& s : of({kind}))
            out.push_back(s.pObject);
        return out;
    }

private:
    static void observe(const vqCJobEvent& e, void* context) {
        auto* self = static_cast<Steps*>(context);
        const bool intended = self->mpWatched && self->mpWatched->exists("IntendedModel");
        self->mSteps.push_back({e.eKind, e.pObject, intended});
        if (self->mbFail && e.eKind == self->meFail) throw std::string("the host refuses this step");
    }

    const vqCPrPropertySet* mpWatched;
    std::vector<Step> mSteps;
    bool mbFail = false;
    vqEJobEvent meFail = vqEJobEvent::BaseInit;
};

const vqCPrPropertySet* setOf(const Held& job) {
    return job.get() ? job->cfg.mpProp : nullptr;
}

double collisionTolerance(const Held& job, bool& present) {
    double value = 0;
    present = propGet(setOf(job), "HCCollCheckTol", value);
    return value;
}

class Lifecycle : public testing::TestWithParam<zxCycleRow> {
protected:
    void SetUp() override { vqAssertLogClear(); }
    void TearDown() override { vqGenValFailAllocations(0); }
    bool isRmat() const { return std::string(GetParam().pszId) == "Rmat"; }
    // Rmat's schema has the collision tolerance as a row of its own (0.2), which an inch document
    // sets; the other cycles get the property only in an inch document.
    bool toleranceInSchema() const { return isRmat(); }
};

TEST_P(Lifecycle, FirstSetUpBindsASetWithTheTypeIdAndNoTemporaries) {
    zxRef<zxDocument> document = zxDocument::metric();
    const long modelRefs = document->refCount();
    Held job = build(GetParam(), document->model());
    ASSERT_NE(setOf(job), nullptr);
    EXPECT_EQ(job->getPropertySet(), setOf(job));
    vqCString type;
    ASSERT_TRUE(propGet(setOf(job), "JobType", type));
    EXPECT_EQ(type.str(), GetParam().pszId);
    short flags = 0;
    ASSERT_TRUE(setOf(job)->getFlags("JobType", flags));
    EXPECT_EQ(flags, 0x2);
    EXPECT_FALSE(setOf(job)->exists("IntendedModel"));
    EXPECT_EQ(setOf(job)->exists("HCCollCheckTol"), toleranceInSchema());
    EXPECT_EQ(document->refCount(), modelRefs) << "no reference on the model is left behind";
    for (const vqCPropertySetUtil* control : GetParam().pfnControls(job.get()).members) {
        EXPECT_EQ(control->propertySet(), setOf(job));
        // The stock and clip-stock approximations (over "MillAreaRefClipStock") get setFlags(1).
        if (auto* a = dynamic_cast<const vqCJobApproxCtrl*>(control)) {
            EXPECT_EQ(a->flags(), std::string(a->millAreaRefName()) == "MillAreaRefClipStock" ? 1 : 0)
                << a->millAreaRefName();
        }
    }
    EXPECT_TRUE(vqAssertLog().empty());
}

TEST_P(Lifecycle, AnInchDocumentAddsTheCollisionToleranceAfterTheSchema) {
    zxRef<zxDocument> document = zxDocument::inch();
    Held job = build(GetParam(), document->model());
    bool present = false;
    EXPECT_EQ(collisionTolerance(job, present), 0.01);
    ASSERT_TRUE(present);
    if (toleranceInSchema()) return;
    const vqCPrPropertySet* set = setOf(job);
    // Curv's initialize adds the contour states and the top and bottom check after it.
    const unsigned after = std::string(GetParam().pszId) == "Curv" ? 2 : 0;
    const vqPrProperty* tolerance = set->property(set->count() - 1 - after);
    EXPECT_STREQ(tolerance->getName(), "HCCollCheckTol");
    EXPECT_TRUE(tolerance->value()->isType(typeid(double)));
    EXPECT_EQ(tolerance->restrictions(), nullptr);
}

// Documents that do not say "inch" in the way the cycle asks: the job is still made, metric.
TEST_P(Lifecycle, OtherDocumentsGetNoCollisionTolerance) {
    struct Case {
        const char* what;
        zxRef<zxDocument> document;
    };
    std::vector<Case> cases;
    cases.push_back({"metric", zxDocument::metric()});
    cases.push_back({"no General", zxDocument::create()});
    cases.push_back({"General without Inchmode", zxDocument::create()});
    cases.back().document->dataSet("General").set("Other", 1);
    // The face the cycle asks for is missing, while the other one would say inch.
    const unsigned otherFace = isRmat() ? zxDocument::eAppDocument : zxDocument::eZentroxDoc2;
    cases.push_back({"no document face", zxDocument::inch(otherFace)});
    for (Case& c : cases) {
        Held job = build(GetParam(), c.document->model());
        bool present = !toleranceInSchema();
        const double tolerance = collisionTolerance(job, present);
        EXPECT_EQ(present, toleranceInSchema()) << c.what;
        if (present) {
            EXPECT_EQ(tolerance, 0.2) << c.what;
        }
        EXPECT_NE(setOf(job), nullptr) << c.what;
    }
    Held withoutModel = build(GetParam(), nullptr);
    EXPECT_NE(setOf(withoutModel), nullptr);
    EXPECT_EQ(setOf(withoutModel)->exists("HCCollCheckTol"), toleranceInSchema());
}

TEST_P(Lifecycle, InitializeRefusesASecondSetAndKeepsTheFirst) {
    zxRef<zxDocument> document = zxDocument::metric();
    Held job = build(GetParam(), document->model());
    vqCPrPropertySet* first = job->cfg.mpProp;
    OfferedSet other(GetParam().pszId);
    EXPECT_FALSE(job->initialize(other.set.get(), vqIfPtr<vqIZentroxModel1>(document->model())));
    EXPECT_TRUE(reported("!cfg.mpProp"));
    EXPECT_EQ(job->cfg.mpProp, first);
    EXPECT_FALSE(other.set->exists("IntendedModel"));
    other.settle(job.get());
}

TEST_P(Lifecycle, InitializeRefusesAnotherJobType) {
    const std::string id = GetParam().pszId;
    std::string lower = id;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const std::string other = id == "Rupp" ? "Cast" : "Rupp";
    for (const char* jobType : {"", lower.c_str(), other.c_str(), static_cast<const char*>(nullptr)}) {
        vqAssertLogClear();
        Held job = fresh(GetParam());
        OfferedSet offered(jobType);
        EXPECT_FALSE(job->initialize(offered.set.get(), vqIfPtr<vqIZentroxModel1>()));
        EXPECT_TRUE(reported(typeAssertion(GetParam().pszId))) << (jobType ? jobType : "no JobType");
        EXPECT_EQ(job->cfg.mpProp, nullptr);
        EXPECT_EQ(offered.set->count(), jobType ? 1u : 0u) << "nothing is written into a refused set";
        offered.settle(job.get());
    }
}

// bind cfg, write "IntendedModel", bind the controls in member order, create and hand over the
// standard feedback, run the base's init (which sees "IntendedModel"), then remove it.
TEST_P(Lifecycle, InitializeRunsItsStepsInOrder) {
    zxRef<zxDocument> document = zxDocument::metric();
    const long modelRefs = document->refCount();
    Held job = fresh(GetParam());
    OfferedSet offered(GetParam().pszId);
    Steps steps(offered.set.get());
    EXPECT_TRUE(job->initialize(offered.set.get(), vqIfPtr<vqIZentroxModel1>(document->model())));
    offered.settle(job.get());

    const std::vector<const vqCPropertySetUtil*> members = GetParam().pfnControls(job.get()).members;
    EXPECT_EQ(steps.objects(vqEJobEvent::ControlBound),
              std::vector<const void*>(members.begin(), members.end()));
    std::vector<vqEJobEvent> expected(members.size(), vqEJobEvent::ControlBound);
    // The standard feedback, and in the cycles with a plunge point their plunge-point feedback.
    // Iso adds the feedback of its surfaces and of their iso lines, Curv that of its contours, Plun its
    // profile feedback, Scal its profile feedback and that of its sync lines.
    const std::string id = GetParam().pszId;
    const std::size_t feedback = id == "Rupp" || id == "Zfin" || id == "Curv" || id == "Plun" ? 2
                                 : id == "Iso" || id == "Scal"                                ? 3
                                                                                              : 1;
    expected.insert(expected.end(), feedback, vqEJobEvent::FeedbackAdopted);
    expected.push_back(vqEJobEvent::BaseInit);
    EXPECT_EQ(steps.kinds({vqEJobEvent::ControlBound, vqEJobEvent::FeedbackAdopted, vqEJobEvent::BaseInit}),
              expected);
    for (const Steps::Step& s :
         steps.of({vqEJobEvent::ControlBound, vqEJobEvent::FeedbackAdopted, vqEJobEvent::BaseInit}))
        EXPECT_TRUE(s.bIntended) << "IntendedModel is in the set while the controls, feedback and base run";
    EXPECT_EQ(job->cfg.mpProp, job->ownedSet());
    EXPECT_FALSE(job->cfg.mpProp->exists("IntendedModel"));
    EXPECT_EQ(document->refCount(), modelRefs);

    vqIZentroxModel1* model = nullptr;
    EXPECT_EQ(job->getModel(&model), nQarn::ifOk) << "the base learnt the model while it was there";
    EXPECT_EQ(model, document->model());
    if (model) model->relRef();
}

// "IntendedModel" holds a counted model reference, so it goes on every way out of initialize.
TEST_P(Lifecycle, IntendedModelGoesAlsoWhenAStepThrows) {
    for (vqEJobEvent failing : {vqEJobEvent::ControlBound, vqEJobEvent::BaseInit}) {
        zxRef<zxDocument> document = zxDocument::metric();
        const long modelRefs = document->refCount();
        Held job = fresh(GetParam());
        OfferedSet offered(GetParam().pszId);
        {
            Steps steps(offered.set.get());
            steps.failAt(failing);
            EXPECT_FALSE(job->initialize(offered.set.get(), vqIfPtr<vqIZentroxModel1>(document->model())));
            EXPECT_FALSE(steps.of({failing}).empty());
        }
        EXPECT_FALSE(offered.set->exists("IntendedModel"));
        EXPECT_EQ(document->refCount(), modelRefs);
        EXPECT_EQ(job->cfg.mpProp, offered.set.get()) << "a failure after the binding leaves the set bound";
        offered.settle(job.get());
        if (offered.set) job->resetCfg(); // the test's set goes before the job
    }
}

TEST_P(Lifecycle, FirstSetUpAnswersFalseWithoutThrowingWhenTheHostThrows) {
    zxRef<zxDocument> document = zxDocument::inch();
    Held job = fresh(GetParam());
    Steps steps;
    steps.failAt(vqEJobEvent::BaseInit);
    bool ok = true;
    EXPECT_NO_THROW(ok = job->createWithDefaults(vqIfPtr<vqIZentroxModel1>(document->model())));
    EXPECT_FALSE(ok);
    // The base never took the set it was to own; the test lets it go.
    vqCPrPropertySet* orphan = job->cfg.mpProp;
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(orphan->exists("IntendedModel"));
    if (job->ownedSet() != orphan) {
        job->resetCfg();
        delete orphan;
    }
}

TEST_P(Lifecycle, FirstSetUpThatCannotStoreValuesLeavesTheJobUnbound) {
    Held job = fresh(GetParam());
    vqGenValFailAllocations(1 << 20);
    const bool ok = job->createWithDefaults(vqIfPtr<vqIZentroxModel1>());
    vqGenValFailAllocations(0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(job->cfg.mpProp, nullptr) << "the set it made was never bound, and it is gone again";
}

// Every cycle but Pecl refuses a second first set-up before it makes a set.
TEST_P(Lifecycle, FirstSetUpOfABoundJob) {
    Held job = build(GetParam(), nullptr);
    vqCPrPropertySet* bound = job->cfg.mpProp;
    vqAssertLogClear();
    const long made = vqGenValAllocCounts().mnMade;
    EXPECT_FALSE(job->createWithDefaults(vqIfPtr<vqIZentroxModel1>()));
    EXPECT_TRUE(reported("!cfg.mpProp"));
    EXPECT_EQ(job->cfg.mpProp, bound);
    const bool builtASet = vqGenValAllocCounts().mnMade > made;
    EXPECT_EQ(builtASet, std::string(GetParam().pszId) == "Pecl");
}

TEST_P(Lifecycle, GetPropertySetFollowsTheBinding) {
    Held job = fresh(GetParam());
    EXPECT_EQ(job->getPropertySet(), nullptr);
    EXPECT_TRUE(reported("cfg.mpProp"));

    OfferedSet offered(GetParam().pszId);
    vqCPrPropertySet* set = offered.set.get();
    ASSERT_TRUE(job->initialize(set, vqIfPtr<vqIZentroxModel1>()));
    offered.settle(job.get());
    vqAssertLogClear();
    EXPECT_EQ(job->getPropertySet(), set);
    auto* object = static_cast<vqIPropertySetObject*>(job->queryInterface("vqIPropertySetObject"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getPropertySet(), set) << "the same operation on both faces";
    object->relRef();
    EXPECT_TRUE(vqAssertLog().empty());

    job->resetCfg();
    EXPECT_EQ(job->getPropertySet(), nullptr);
    EXPECT_TRUE(reported("cfg.mpProp"));
    for (const vqCPropertySetUtil* control : GetParam().pfnControls(job.get()).members)
        EXPECT_EQ(control->propertySet(), set) << "resetCfg leaves the controls bound";
    EXPECT_TRUE(job->initialize(set, vqIfPtr<vqIZentroxModel1>())) << "bound again after resetCfg";
    EXPECT_EQ(job->getPropertySet(), set);
}

TEST_P(Lifecycle, NewInstanceIsALiveJobOfTheSameCycle) {
    Held maker = build(GetParam(), nullptr);
    const int live = zxLiveObjects();
    {
        Held made(static_cast<zxCycleJobDef*>(maker->newInstance()));
        ASSERT_NE(made.get(), nullptr);
        EXPECT_EQ(zxLiveObjects(), live + 1);
        EXPECT_STREQ(made->jobTypeId(), GetParam().pszId);
        EXPECT_EQ(made->cfg.mpProp, nullptr);
        EXPECT_EQ(made->mnLoadingMode, 0);
    }
    EXPECT_EQ(zxLiveObjects(), live);
    vqFailJobAllocations(1);
    EXPECT_EQ(maker->newInstance(), nullptr) << "no memory, no job";
    vqFailJobAllocations(0);
    EXPECT_EQ(zxLiveObjects(), live);
}

// The base's check, then every approximation control in member order (Zfin leaves its stock
// approximation out), then the safety surfaces, then the milling surfaces.
TEST_P(Lifecycle, ConsistencyCheckRunsTheBaseThenTheControls) {
    Held job = build(GetParam(), nullptr);
    const std::vector<const vqCPropertySetUtil*> members = GetParam().pfnControls(job.get()).members;
    std::vector<const void*> approx, safety, mill;
    for (const vqCPropertySetUtil* c : members) {
        if (auto* a = dynamic_cast<const vqCJobApproxCtrl*>(c)) {
            const bool zfinStock = std::string(GetParam().pszId) == "Zfin" &&
                                   a == &static_cast<vqCZfinDefImp*>(job.get())->mStockApproxCtrl;
            if (!zfinStock) approx.push_back(c);
        }
        if (dynamic_cast<const vqCJobSafetySrfsCtrl*>(c)) safety.push_back(c);
        if (dynamic_cast<const vqCJobMillSrfsCtrl*>(c)) mill.push_back(c);
    }
    Steps steps;
    job->consistencyCheck();
    std::vector<vqEJobEvent> expected{vqEJobEvent::BaseConsistencyCheck};
    expected.insert(expected.end(), approx.size(), vqEJobEvent::ApproxChecked);
    expected.insert(expected.end(), safety.size(), vqEJobEvent::SurfacesChecked);
    expected.insert(expected.end(), mill.size(), vqEJobEvent::MillSurfacesChecked);
    EXPECT_EQ(steps.kinds({vqEJobEvent::BaseConsistencyCheck, vqEJobEvent::ApproxChecked,
                           vqEJobEvent::SurfacesChecked, vqEJobEvent::MillSurfacesChecked}),
              expected);
    EXPECT_EQ(steps.objects(vqEJobEvent::ApproxChecked), approx);
}

TEST_P(Lifecycle, ConsistencyCheckLetsWhatTheHostThrowsPass) {
    Held job = build(GetParam(), nullptr);
    for (vqEJobEvent failing :
         {vqEJobEvent::BaseConsistencyCheck, vqEJobEvent::ApproxChecked, vqEJobEvent::SurfacesChecked}) {
        Steps steps;
        steps.failAt(failing);
        EXPECT_THROW(job->consistencyCheck(), std::string);
    }
}

// The document fills the job's path buffer of 260 characters as a field: a path that fills it comes
// without a terminator, and the job ends it inside the buffer.
TEST_P(Lifecycle, ChangedPathsReachEveryApproximationControl) {
    const std::string longPath = "/" + std::string(300, 'p');
    for (const auto& [path, handed] :
         {std::pair<std::string, std::string>{"/models/part-7", "/models/part-7"},
          {longPath, longPath.substr(0, 259)}}) {
        zxRef<zxDocument> document = zxDocument::metric();
        document->setPath(2, path);
        document->setPath(1, "/elsewhere");
        Held job = build(GetParam(), document->model());
        job->pathsChanged();
        int approx = 0;
        for (const vqCPropertySetUtil* c : GetParam().pfnControls(job.get()).members) {
            if (auto* a = dynamic_cast<const vqCJobApproxCtrl*>(c)) {
                EXPECT_EQ(std::string(a->lastPath()), handed) << path.size();
                ++approx;
            }
        }
        EXPECT_GE(approx, 1);
    }
}

TEST_P(Lifecycle, ChangedPathsWithoutTheDocumentFaceTouchNoControl) {
    zxRef<zxDocument> document = zxDocument::metric(zxDocument::eAppDocument | zxDocument::eApplication);
    document->setPath(2, "/models/part-7");
    Held job = build(GetParam(), document->model());
    vqAssertLogClear();
    EXPECT_NO_THROW(job->pathsChanged());
    EXPECT_TRUE(reported("pZxDoc"));
    for (const vqCPropertySetUtil* c : GetParam().pfnControls(job.get()).members)
        if (auto* a = dynamic_cast<const vqCJobApproxCtrl*>(c)) {
            EXPECT_STREQ(a->lastPath(), "");
        }
}

TEST_P(Lifecycle, FirstTimeInitIsTheBasesWithTheJobList) {
    zxRef<zxDocument> document = zxDocument::metric();
    vqIUnknown* unknown = nullptr;
    ASSERT_TRUE(GetParam().pfnFactory(GetParam().pszId, document->model(), &unknown));
    Steps steps;
    EXPECT_EQ(document->jobList().place(unknown), nQarn::ifOk);
    unknown->relRef(); // the list holds the job from now on
    // Stoc, the older job definition, takes none of the base's first-time set-up.
    const bool older = std::string(GetParam().pszId) == "Stoc";
    EXPECT_EQ(steps.objects(vqEJobEvent::FirstTimeInit),
              older ? std::vector<const void*>{}
                    : std::vector<const void*>{static_cast<vqIZxJoblist1*>(&document->jobList())});
    EXPECT_EQ(document->jobList().count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cycles, Lifecycle, testing::ValuesIn(kCycles),
                         [](const testing::TestParamInfo<zxCycleRow>& info) {
                             return std::string(info.param.pszId);
                         });

TEST(LoadingMode, IsSetForAScopeAndPutBackHoweverItEnds) {
    int mode = 0;
    {
        zxLoadingModeScope scope(mode, 3);
        EXPECT_EQ(mode, 3);
    }
    EXPECT_EQ(mode, 0);
    try {
        zxLoadingModeScope scope(mode, 6);
        EXPECT_EQ(mode, 6);
        throw false;
    } catch (bool) {
    }
    EXPECT_EQ(mode, 0) << "also after a failure";
    mode = 2;
    {
        zxLoadingModeScope scope(mode, 5, zxLoadingModeScope::eBackToPrevious);
        EXPECT_EQ(mode, 5);
    }
    EXPECT_EQ(mode, 2) << "a reader that puts back what it found";
    { zxLoadingModeScope scope(mode, 4); }
    EXPECT_EQ(mode, 0);
}

TEST(TempProperty, IsRemovedOnEveryWayOut) {
    vqCPrPropertySet set("job");
    {
        zxTempProperty temp(&set, "RestoreFromVersion", 2ul);
        EXPECT_TRUE(set.exists("RestoreFromVersion"));
    }
    EXPECT_FALSE(set.exists("RestoreFromVersion"));
    try {
        zxTempProperty temp(&set, "RestoreFromVersion", 2ul);
        throw false;
    } catch (bool) {
    }
    EXPECT_FALSE(set.exists("RestoreFromVersion"));
    ASSERT_TRUE(propSet(&set, "Kept", 1));
    {
        zxTempProperty failed(&set, "Kept", vqCString("not a number"));
        EXPECT_TRUE(set.exists("Kept"));
    }
    EXPECT_TRUE(set.exists("Kept")) << "a property the scope did not write stays";
    zxTempProperty none(nullptr, "X", 1);
}

} // namespace
