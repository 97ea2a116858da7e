// The Zres job and its reference job: the note, the question and what it gates, the copy list, the
// boundary, the formula hand-over and the removal of the reference job.
#include "zresJob.h"

#include "vqCIUnknownSet.h"
#include "zxFormulaExtension.h"
#include "zxGeomObjects.h"

namespace {

using ZresLink = ZresDocument;

// The note follows the current reference, not the act of creation: it is there before any edit,
// goes once a reference job is set, and returns when the reference is set to null.
TEST_F(ZresLink, ANewJobNotesItsMissingReferenceJobUntilOneIsSet) {
    vqCZresDefImp* job = placeZres(2);
    const vqCJobMessage* missing = job->messageList().find("MissingRefjob");
    ASSERT_NE(missing, nullptr) << "right after creation";
    EXPECT_EQ(missing->mnLevel, 6);
    EXPECT_EQ(missing->mnSeverity, 4);
    EXPECT_EQ(missing->msText, "Missing referencejob");
    zxCycleJobDef* ref = placeRupp(1);
    ASSERT_TRUE(refer(job, ref));
    EXPECT_FALSE(job->messageList().has("MissingRefjob"));
    ASSERT_TRUE(refer(job, nullptr));
    EXPECT_TRUE(job->messageList().has("MissingRefjob")) << "a reference to no set";
}

// Whether the question is asked and the parameters copied, by loading mode and answer; the frame
// check runs in every case with a reference job.
TEST_F(ZresLink, TheQuestionAndTheCopyRunOnlyWhileNotLoadingAndNotDeclined) {
    // A case is a loading mode and an answer, then whether the question appears and whether the
    // parameters are copied. With mode 0 the answers 0, 1 and 4 let the copy run and only 2
    // declines it. With modes 6, 5 and 1 there is neither question nor copy, whatever answer is
    // queued.
    struct Case {
        int loadingMode;
        int answer;
        bool asked;
        bool copied;
    };
    const Case cases[] = {
        {0, 0, true, true},   {0, 1, true, true},   {0, 4, true, true},   {0, 2, true, false},
        {6, 0, false, false}, {5, 0, false, false}, {1, 0, false, false},
    };
    vqCPrPropertySet refFrame("frame");
    for (const Case& c : cases) {
        vqCZresDefImp* job = placeZres(2);
        zxCycleJobDef* ref = placeRupp(1);
        ref->cfg.mpProp->setPropValueAs("*AUFMASS", 0.3);
        // The reference job gets a frame and the Zres job gets UseDSM 0, the setting under which
        // its own FrameRef has to follow that frame.
        ref->cfg.mpProp->set(vqPrPropRef("FrameRef", ref->cfg.mpProp, &refFrame));
        job->cfg.mpProp->setPropValueAs("UseDSM", short(0));
        vqCContourSet contours;
        const zxRef<zxCurveObject> curve = zxCurveObject::point("p", vqCGePoint());
        // One curve in the job's own boundary makes the copy visible: the reference job has none,
        // so a count of 0 afterwards means replaced and 1 means kept.
        contours.add(static_cast<vqIBaseObject*>(curve.get()));
        job->cfg.mpProp->setPropValueAs("Boundary", contours);
        job->mnLoadingMode = c.loadingMode;
        vqCMessageUser::queueAnswer(nullptr, c.answer);
        ConsistencyChecks checks;
        mark(job);
        ASSERT_TRUE(refer(job, ref));
        // The loading mode goes back to 0 before the checks and the clean-up, so that only the
        // call to refer runs under the mode of the case.
        job->mnLoadingMode = 0;
        const std::string what =
            "mode " + std::to_string(c.loadingMode) + " answer " + std::to_string(c.answer);
        const auto asked = posts(job, nullptr);
        EXPECT_EQ(asked.size(), c.asked ? 1u : 0u) << what;
        if (!asked.empty()) {
            EXPECT_EQ(asked[0].mMessage.mnFlags, 0x4003);
            EXPECT_EQ(asked[0].mMessage.msText, "Overwrite parameters with referencejobparameters?");
        } else {
            // No question used up the queued answer, so it is dropped here and cannot answer a
            // question that comes later.
            vqCMessageUser::reset();
        }
        EXPECT_EQ(value<double>(job, "*AUFMASS"), c.copied ? 0.3 : 0.0) << what;
        const vqCContourSet boundary = value<vqCContourSet>(job, "Boundary");
        EXPECT_EQ(boundary.count(), c.copied ? 0 : 1) << what << ": replaced by the reference's none";
        EXPECT_EQ(checks.count(), c.copied ? 1 : 0) << what;
        vqCPrPropertySet* frame = nullptr;
        EXPECT_TRUE(propGet<vqCPrPropertySet*>(job->cfg.mpProp, "FrameRef", frame)) << what;
        EXPECT_EQ(frame, &refFrame) << what << ": the frame check follows the reference job";
        // 0x22 is 0x20 plus the bit 0x2, which the frame carries while it is fixed to the
        // reference job's frame. It is expected in the loading and declined cases too.
        EXPECT_EQ(flags(job, "FrameRef"), 0x22) << what;
        // Both jobs go at the end of each turn, so the next case starts from an empty list and can
        // use the numbers 2 and 1 again.
        mDocument->jobList().clear();
    }
}

// The copy works value by value: a value that the job's own restrictions reject is skipped without
// stopping the rest, and refer still returns true.
TEST_F(ZresLink, TheCopyTakesWhatTheOwnParametersAllowAndLeavesWhatIsNotListed) {
    vqCZresDefImp* job = placeZres(2);
    zxCycleJobDef* ref = placeRupp(1);
    vqCPrPropertySet* r = ref->cfg.mpProp;
    // The reference job's own restriction is lifted so that it can hold 1, a mode which Zres does
    // not accept.
    r->removeRestrictions("*STEP_MODE");
    ASSERT_TRUE(r->setPropValueAs("*STEP_MODE", short(1)));
    ASSERT_TRUE(r->setPropValueAs("*PRECISION", 0.01));
    ASSERT_TRUE(r->setPropValueAs("HoldercheckMode", short(2)));
    ASSERT_TRUE(r->setPropValueAs("HolderClearance", 0.7));
    ASSERT_TRUE(r->setPropValueAs("MacAppFeed", 99.0));
    ASSERT_TRUE(r->setPropValueAs("*SHAFT_CONTROL", 1L));
    ASSERT_TRUE(r->setPropValueAs("Stepfactor", 0.25));
    ASSERT_TRUE(refer(job, ref));
    EXPECT_EQ(value<short>(job, "*STEP_MODE"), 2) << "1 is not one of Zres's modes";
    EXPECT_DOUBLE_EQ(value<double>(job, "*PRECISION"), 0.01);
    EXPECT_DOUBLE_EQ(value<double>(job, "Stepfactor"), 0.25);
    // The reference job holds 2, 0.7 and 99.0 for these three, so finding 0, 0.2 and 200.0 shows
    // that the job kept its own values.
    EXPECT_EQ(value<short>(job, "HoldercheckMode"), 0) << "not copied";
    EXPECT_DOUBLE_EQ(value<double>(job, "HolderClearance"), 0.2) << "not copied";
    EXPECT_DOUBLE_EQ(value<double>(job, "MacAppFeed"), 200.0) << "not copied";
    EXPECT_EQ(value<long>(job, "*SHAFT_CONTROL"), 1L) << "created by the copy";
}

TEST_F(ZresLink, TheMillingAreaIsAlwaysReplacedTheToolOnlyByAToolSet) {
    expectTheAreaAlwaysAndTheToolOnlyByAToolSetReplaced(&vqZxNewZresDef, kcZresId);
}

// The hand-over goes with the copy: with answer 2 the second reference is still set and refer
// succeeds, but the extension's call count stays at 1.
TEST_F(ZresLink, TheFormulaExtensionLearnsTheReferenceJob) {
    vqCZresDefImp* job = placeZres(2);
    zxCycleJobDef* ref = placeRupp(1);
    zxRef<zxFormulaExtension> formulas = zxFormulaExtension::create();
    ASSERT_EQ(job->addExtension("FormulaExtension", formulas.get()), nQarn::ifOk);
    ASSERT_TRUE(refer(job, ref));
    EXPECT_EQ(formulas->calls(), 1u);
    // The pointers are compared as bare addresses, so the cast names the path to vqIUnknown
    // through vqIPofStatusCheck1; another base could give a different address for the same job.
    EXPECT_EQ(formulas->reference(),
              static_cast<const void*>(static_cast<vqIUnknown*>(static_cast<vqIPofStatusCheck1*>(ref))));
    vqCMessageUser::queueAnswer(nullptr, 2);
    ASSERT_TRUE(refer(job, placeRupp(3)));
    EXPECT_EQ(formulas->calls(), 1u) << "declined: nothing handed over";
    job->removeExtension("FormulaExtension");
}

TEST_F(ZresLink, RemovingTheReferenceJobAsksAndARefusalKeepsBothJobs) {
    // The count is read by locking once, subtracting that lock and unlocking again. The same
    // reading at the end must match, which shows that neither removed job is still alive.
    const int live = lockModule() - 1;
    unlockModule();
    vqCZresDefImp* job = placeZres(2);
    zxCycleJobDef* ref = placeRupp(1);
    ASSERT_TRUE(refer(job, ref));
    // Answer 4 refuses the removal here, although the same answer lets the copy run when the
    // parameter question is asked.
    vqCMessageUser::queueAnswer(nullptr, 4);
    mark(job);
    EXPECT_FALSE(mDocument->jobList().remove(ref));
    EXPECT_EQ(mDocument->jobList().count(), 2u);
    EXPECT_EQ(referenceOf(job), ref->cfg.mpProp);
    const auto asked = posts(job, nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].mMessage.msText, "Job will be removed!");
    EXPECT_EQ(asked[0].mMessage.mnLevel, 0);
    EXPECT_EQ(asked[0].mMessage.mnSeverity, 2);
    EXPECT_EQ(asked[0].mMessage.mnFlags, 0x8014);

    // No refusal is queued this time, so the removal goes through and takes the dependent job
    // along: the count falls from 2 to 0.
    EXPECT_TRUE(mDocument->jobList().remove(ref));
    EXPECT_EQ(mDocument->jobList().count(), 0u) << "the Zres job went with its reference job";
    EXPECT_EQ(lockModule() - 1, live);
    unlockModule();
}

// The loose job belongs to zxZresJob and not to the job list, so there is no list to take it out
// of. It loses its reference but stays alive with no parent.
TEST_F(ZresLink, AJobOutsideAnyListStaysWhenItsReferenceJobGoes) {
    zxZresJob loose(mDocument->model());
    zxCycleJobDef* ref = placeRupp(1);
    ASSERT_TRUE(refer(loose.get(), ref));
    EXPECT_TRUE(mDocument->jobList().remove(ref));
    EXPECT_EQ(referenceOf(loose.get()), nullptr) << "the reference job is gone";
    EXPECT_EQ(loose.set().parent(), nullptr);
}

// Removal passes along the links: the first job takes the second, which is itself the reference of
// the third, so the list goes from three jobs to none.
TEST_F(ZresLink, AChainOfZresJobsGoesWhenItsFirstJobGoes) {
    zxCycleJobDef* first = placeRupp(1);
    vqCZresDefImp* second = placeZres(2);
    vqCZresDefImp* third = placeZres(3);
    ASSERT_TRUE(refer(second, first));
    ASSERT_TRUE(refer(third, second));
    EXPECT_TRUE(mDocument->jobList().remove(first));
    EXPECT_EQ(mDocument->jobList().count(), 0u);
}

} // namespace
