// The Rwrk job and its reference job: the note, initialize over a set that already refers to a job,
// the question and what it gates, the holder-check modes taken before it, the copy list and the
// removal of the reference job.
#include "rwrkJob.h"

#include "vqCIUnknownSet.h"
#include "zxFormulaExtension.h"
#include "zxGeomObjects.h"

#include <memory>
#include <string>

namespace {

// Besides the jobs placed in the document, the fixture offers bindOver, in which the reference is
// already in the set when the job first sees it. The tests that call refer write the reference
// into a job that is already bound.
class RwrkLink : public RwrkDocument {
protected:
    // A job made by newInstance and bound by initialize to a fresh Rwrk set that already refers to
    // the reference job, as a host binds a job over a copied set; released by the test's end.
    struct Bound {
        // The job stays null until newInstance has returned one, and the destructor does nothing
        // in that case.
        vqCRwrkDefImp* job = nullptr;
        vqCPrPropertySet* set = nullptr;
        bool initialized = false;
        // A set that the job does not report as its own is deleted here, so a failed initialize
        // does not leak it. The job is asked before relRef, because that call gives up the
        // reference that keeps it usable here.
        ~Bound() {
            if (!job) return;
            if (job->ownedSet() != set) delete set;
            static_cast<vqIPofStatusCheck1*>(job)->relRef();
        }
    };
    // Builds the set with its schema and reference first, then has initialize bind the job to it.
    // The caller must check initialized, since a failed binding is still returned.
    std::unique_ptr<Bound> bindOver(zxCycleJobDef* reference, vqPrPropSetReactor* watch = nullptr) {
        auto bound = std::make_unique<Bound>();
        // This placed job serves only to call newInstance on; the job under test is the one it
        // returns.
        vqCRwrkDefImp* maker = placeRwrk(99);
        bound->job = static_cast<vqCRwrkDefImp*>(maker->newInstance());
        EXPECT_NE(bound->job, nullptr);
        // The reference is taken through the same interface that the destructor of Bound releases
        // it through, which keeps the two calls paired.
        static_cast<vqIPofStatusCheck1*>(bound->job)->addRef();
        bound->set = new vqCPrPropertySet("offered");
        EXPECT_TRUE(buildRwrkSchema(bound->set));
        EXPECT_TRUE(bound->set->set(vqPrPropRef("Refjob", bound->set, reference->cfg.mpProp)));
        // The view is added after the schema and the reference are written, so it hears only the
        // changes made during initialize. It comes off again below because the set lives on in the
        // returned object.
        if (watch) bound->set->addView(watch);
        bound->initialized =
            bound->job->initialize(bound->set, vqIfPtr<vqIZentroxModel1>(mDocument->model()));
        if (watch) bound->set->removeView(watch);
        return bound;
    }
};

// Goes through three states of the link: never set, set to a job, and set to no set. The note must
// be there in the first and the last and gone in between.
TEST_F(RwrkLink, ANewJobNotesItsMissingReferenceJobAndKeepsNoTemporaryProperty) {
    vqCRwrkDefImp* job = placeRwrk(2);
    const vqCJobMessage* missing = job->messageList().find("MissingRefjob");
    ASSERT_NE(missing, nullptr) << "right after creation";
    EXPECT_EQ(missing->mnLevel, 6);
    EXPECT_EQ(missing->mnSeverity, 4);
    EXPECT_EQ(missing->msText, "Missing referencejob");
    EXPECT_FALSE(job->cfg.mpProp->exists("*MESSAGEMODE"));
    EXPECT_FALSE(job->cfg.mpProp->exists("IntendedModel"));
    EXPECT_TRUE(posts(job, nullptr).empty()) << "nothing to ask without a reference job";
    ASSERT_TRUE(refer(job, placeRupp(1)));
    EXPECT_FALSE(job->messageList().has("MissingRefjob"));
    ASSERT_TRUE(refer(job, nullptr));
    EXPECT_TRUE(job->messageList().has("MissingRefjob")) << "a reference to no set";
}

// A set that already refers to a job is bound as if the link were new: the reference job's modes,
// then the question, while the message mode 0 is in the set; the copy follows unless declined.
TEST_F(RwrkLink, InitializeOverASetWithAReferenceAsksAndCopiesWhileTheMessageModeIsSet) {
    // Samples the message mode at the moment the HoldercheckMode restriction changes. It has to be
    // read inside the callback, because the property is gone again once initialize returns. The
    // start value -1 differs from the expected 0, so a callback that never comes fails the test.
    struct Watch : vqPrPropSetReactor {
        vqCPrPropertySet* set = nullptr;
        int modeAtRestriction = -1;
        void propertyRestrictionsChanged(const char* name, vqCPrPropertySet* s) override {
            if (std::string(name) == "HoldercheckMode") propGet(s, "*MESSAGEMODE", modeAtRestriction);
        }
    };
    // Answer 2 declines the copy and leaves *ZOFFSET at 0.0; answer 1 lets the 0.5 of *AUFMASS
    // arrive there.
    for (const int answer : {1, 2}) {
        zxCycleJobDef* ref = placeRupp(1);
        ASSERT_TRUE(ref->cfg.mpProp->setPropValueAs("*AUFMASS", 0.5));
        restrict(ref, "HoldercheckMode", {0, 3});
        vqCMessageUser::queueAnswer(nullptr, answer);
        Watch watch;
        const auto bound = bindOver(ref, &watch);
        ASSERT_TRUE(bound->initialized) << answer;
        vqCRwrkDefImp* job = bound->job;
        // The record keeps the order of events, so the fixed positions also prove that the note is
        // removed before the question is posted.
        const auto& record = job->messageList().record();
        ASSERT_EQ(record.size(), 2u) << answer;
        EXPECT_EQ(record[0].meWhat, vqCJobMessageEvent::eRemoved) << "the note: a reference job is there";
        EXPECT_EQ(record[1].mMessage.msText, "Overwrite parameters with referencejobparameters?");
        EXPECT_EQ(record[1].mMessage.mnFlags, 0x4003);
        EXPECT_EQ(watch.modeAtRestriction, 0) << "the message mode is in the set while the rule runs";
        EXPECT_EQ(allowed(job, "HoldercheckMode"), (std::vector<short>{0, 3})) << "taken before the question";
        EXPECT_DOUBLE_EQ(value<double>(job, "*ZOFFSET"), answer == 2 ? 0.0 : 0.5) << answer;
        EXPECT_FALSE(job->cfg.mpProp->exists("*MESSAGEMODE"));
        EXPECT_FALSE(job->cfg.mpProp->exists("IntendedModel"));
        mDocument->jobList().clear();
    }
}

// Whether the modes are taken, the question asked and the parameters copied, by loading mode and
// answer; the note runs in every case.
TEST_F(RwrkLink, TheModesQuestionAndCopyRunOnlyWhileNotLoadingAndTheCopyOnlyWhenNotDeclined) {
    // The field asked also stands for the taking of the modes, as both depend on the loading mode
    // alone. The answer decides only about the copy.
    struct Case {
        int loadingMode;
        int answer;
        bool asked;
        bool copied;
    };
    // Among the answers tried while not loading, only 2 stops the copy; 0, 1 and 4 let it run.
    // With loading mode 6, 5 or 1 the queued answer is not used.
    const Case cases[] = {
        {0, 0, true, true},   {0, 1, true, true},   {0, 4, true, true},   {0, 2, true, false},
        {6, 0, false, false}, {5, 0, false, false}, {1, 0, false, false},
    };
    for (const Case& c : cases) {
        vqCRwrkDefImp* job = placeRwrk(2);
        zxCycleJobDef* ref = placeRupp(1);
        ref->cfg.mpProp->setPropValueAs("*AUFMASS", 0.3);
        restrict(ref, "HoldercheckMode", {0, 2});
        // Setting the field directly stands in for a running read. It goes back to 0 right after
        // the link is made, so that only the link itself sees the loading mode.
        job->mnLoadingMode = c.loadingMode;
        vqCMessageUser::queueAnswer(nullptr, c.answer);
        mark(job);
        ASSERT_TRUE(refer(job, ref));
        job->mnLoadingMode = 0;
        const std::string what =
            "mode " + std::to_string(c.loadingMode) + " answer " + std::to_string(c.answer);
        EXPECT_FALSE(job->messageList().has("MissingRefjob")) << what;
        EXPECT_EQ(posts(job, nullptr).size(), c.asked ? 1u : 0u) << what;
        // Where no question came, the queued answer is still waiting and would otherwise be taken
        // by the question of a later case.
        if (!c.asked) vqCMessageUser::reset();
        // The reference job's list {0, 2} replaces the job's own {0, 2, 3, 4} only if the modes
        // were taken.
        const std::vector<short> modes = c.asked ? std::vector<short>{0, 2} : std::vector<short>{0, 2, 3, 4};
        EXPECT_EQ(allowed(job, "HoldercheckMode"), modes) << what;
        EXPECT_DOUBLE_EQ(value<double>(job, "*ZOFFSET"), c.copied ? 0.3 : 0.0) << what;
        mDocument->jobList().clear();
    }
}

// The copy list's sources by the reference job's cycle: the allowance and the clip-stock milling area
// each have two, the later winning; what the own list refuses and what is not listed stay.
TEST_F(RwrkLink, TheCopyFillsEachOwnParameterFromItsSourcesAndLeavesWhatIsNotListed) {
    // Both sets are declared outside the loop because the jobs hold references to them, and the
    // test compares their addresses.
    vqCPrPropertySet stock("stock"), clip("clip");
    struct Case {
        const char* name;
        bool refIsRwrk;
        bool bothAllowances;
        bool bothStocks;
        double allowance;
        vqCPrPropertySet* clipStock;
    };
    // In the second row the reference holds 0.5 in *AUFMASS and 0.7 in *ZOFFSET, and the job ends
    // with 0.7; likewise clip wins over stock. The third row has only the later source of each
    // pair, so bothAllowances may stay false there.
    const Case cases[] = {
        {"Rupp: *AUFMASS alone", false, false, false, 0.5, &stock},
        {"Rupp with *ZOFFSET too", false, true, true, 0.7, &clip},
        {"Rwrk: its own *ZOFFSET", true, false, true, 0.7, &clip},
    };
    for (const Case& c : cases) {
        vqCRwrkDefImp* job = placeRwrk(2);
        zxCycleJobDef* ref = c.refIsRwrk ? static_cast<zxCycleJobDef*>(placeRwrk(1)) : placeRupp(1);
        vqCPrPropertySet* r = ref->cfg.mpProp;
        vqAssertLogClear();
        if (!c.refIsRwrk) {
            ASSERT_TRUE(r->setPropValueAs("*AUFMASS", 0.5));
        }
        if (c.refIsRwrk || c.bothAllowances) {
            ASSERT_TRUE(r->setPropValueAs("*ZOFFSET", 0.7));
        }
        if (!c.refIsRwrk) r->set(vqPrPropRef("MillAreaRefStock", r, &stock));
        if (c.bothStocks) r->set(vqPrPropRef("MillAreaRefClipStock", r, &clip));
        vqCContourSet contours;
        const zxRef<zxCurveObject> curve = zxCurveObject::point("p", vqCGePoint());
        contours.add(static_cast<vqIBaseObject*>(curve.get()));
        ASSERT_TRUE(r->setPropValueAs("Boundary", contours));
        ASSERT_TRUE(r->setPropValueAs("*SICHDIST", 7.5));
        // A mode outside the reference job's own list, which the own job takes over before the copy.
        r->removeRestrictions("HoldercheckMode");
        ASSERT_TRUE(r->setPropValueAs("HoldercheckMode", short(3)));
        // The list returns only after 3 has been stored, leaving the reference job with a value
        // outside its own list.
        restrict(ref, "HoldercheckMode", {0, 2});
        // From here on the values differ from what the job holds by itself, such as 0.7 against
        // 0.2 and 99 against 200, so an unwanted copy would show.
        ASSERT_TRUE(r->setPropValueAs("HolderClearance", 0.7));
        ASSERT_TRUE(r->setPropValueAs("MacAppFeed", 99.0));
        r->setPropValueAs("LayerToHandle", 31);
        r->setPropValueAs("ClipOffset", 1.5);
        r->setPropValueAs("TaperedToolCheck", short(0));
        // No answer is queued for this link, so the copy runs on the message user's default reply.
        ASSERT_TRUE(refer(job, ref));
        EXPECT_DOUBLE_EQ(value<double>(job, "*ZOFFSET"), c.allowance) << c.name;
        vqCPrPropertySet* area = nullptr;
        EXPECT_TRUE(propGet<vqCPrPropertySet*>(job->cfg.mpProp, "MillAreaRefClipStock", area)) << c.name;
        EXPECT_EQ(area, c.clipStock) << c.name;
        EXPECT_EQ(value<vqCContourSet>(job, "Boundary").count(), 1) << c.name;
        EXPECT_DOUBLE_EQ(value<double>(job, "*SICHDIST"), 7.5) << c.name;
        EXPECT_EQ(value<short>(job, "HoldercheckMode"), 0) << c.name << ": 3 is not in the reference's list";
        EXPECT_DOUBLE_EQ(value<double>(job, "HolderClearance"), 0.2) << c.name << ": not copied";
        EXPECT_DOUBLE_EQ(value<double>(job, "MacAppFeed"), 200.0) << c.name << ": not copied";
        EXPECT_EQ(value<int>(job, "LayerToHandle"), 36) << c.name << ": not copied";
        EXPECT_DOUBLE_EQ(value<double>(job, "ClipOffset"), 0.0) << c.name << ": not copied";
        EXPECT_EQ(value<short>(job, "TaperedToolCheck"), 1) << c.name << ": not copied";
        mDocument->jobList().clear();
    }
}

// The clip tolerance travels as a number: a tolerance given as a formula stays behind.
TEST_F(RwrkLink, TheClipToleranceCopiesOnlyAsANumber) {
    // The job starts with the formula "mtol" in both cases. A reference of "0.02" must replace it
    // with a value that reads as the number 0.02.
    const struct {
        const char* reference;
        const char* own;
    } cases[] = {{"mtol", "mtol"}, {"0.02", "0.02"}};
    for (const auto& c : cases) {
        vqCRwrkDefImp* job = placeRwrk(2);
        vqCRwrkDefImp* ref = placeRwrk(1);
        ASSERT_TRUE(job->cfg.mpProp->setPropValueAs("ClipTolerance", vqCString("mtol")));
        ASSERT_TRUE(ref->cfg.mpProp->setPropValueAs("ClipTolerance", vqCString(c.reference)));
        ASSERT_TRUE(refer(job, ref));
        double copied = 0.0;
        const vqCString own = value<vqCString>(job, "ClipTolerance");
        if (std::string(c.own) == "mtol")
            EXPECT_EQ(own.str(), "mtol");
        else
            EXPECT_TRUE(propGet(job->cfg.mpProp, "ClipTolerance", copied) && copied == 0.02) << own.str();
        mDocument->jobList().clear();
    }
}

TEST_F(RwrkLink, TheMillingAreaIsAlwaysReplacedTheToolOnlyByAToolSet) {
    // The steps are in a shared helper, which receives what is specific to Rwrk as arguments.
    expectTheAreaAlwaysAndTheToolOnlyByAToolSetReplaced(&vqZxNewRwrkDef, kcRwrkId);
}

TEST_F(RwrkLink, TheFormulaExtensionLearnsTheReferenceJobAndNoConsistencyCheckFollows) {
    vqCRwrkDefImp* job = placeRwrk(2);
    zxCycleJobDef* ref = placeRupp(1);
    zxRef<zxFormulaExtension> formulas = zxFormulaExtension::create();
    ASSERT_EQ(job->addExtension("FormulaExtension", formulas.get()), nQarn::ifOk);
    // Created before the link is made, so that a check started by it would be counted.
    ConsistencyChecks checks;
    ASSERT_TRUE(refer(job, ref));
    EXPECT_EQ(formulas->calls(), 1u);
    // The extension's pointer is compared as a bare address, so the expected one must be reached
    // through the same interface base; another base of the job could give a different address.
    EXPECT_EQ(formulas->reference(),
              static_cast<const void*>(static_cast<vqIUnknown*>(static_cast<vqIPofStatusCheck1*>(ref))));
    EXPECT_EQ(checks.count(), 0);
    // The job stays in the document when the test body ends, so the extension is taken off while
    // the local reference still holds it.
    job->removeExtension("FormulaExtension");
}

TEST_F(RwrkLink, RemovingTheReferenceJobAsksAndARefusalKeepsBothJobs) {
    vqCRwrkDefImp* job = placeRwrk(2);
    zxCycleJobDef* ref = placeRupp(1);
    ASSERT_TRUE(refer(job, ref));
    // Here 4 is the refusal, whereas the overwrite question treats the same answer as consent.
    vqCMessageUser::queueAnswer(nullptr, 4);
    mark(job);
    EXPECT_FALSE(mDocument->jobList().remove(ref));
    EXPECT_EQ(mDocument->jobList().count(), 2u);
    const auto asked = posts(job, nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].mMessage.msText, "Job will be removed!");
    EXPECT_EQ(asked[0].mMessage.mnFlags, 0x8014);
    // The second attempt has no queued answer and goes through. The count then falls from 2 to 0,
    // because removing the reference job takes the dependent job along.
    EXPECT_TRUE(mDocument->jobList().remove(ref));
    EXPECT_EQ(mDocument->jobList().count(), 0u) << "the Rwrk job went with its reference job";
}

} // namespace
