// A Rupp job made by its factory: its set holds Rupp's parameters in order, every initialize shows
// the plunge point beside the standard feedback, and its assertions name Rupp.
#include "../zxSchemaExpect.h"
#include "ruppJob.h"
#include "ruppSchemaExpected.h"

#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "vqFeedbackImps.h"
#include "vqJobProbe.h"
#include "zxDocument.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RuppJob, MetricDocumentHoldsTheParametersInOrder) {
    zxRef<zxDocument> document = zxDocument::metric();
    RuppJob job(document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    zxExpectParamsInOrder(*set, zxParseExpected(kRuppExpected));
    EXPECT_FALSE(set->exists("HCCollCheckTol"));
    EXPECT_FALSE(set->exists("IntendedModel"));
    EXPECT_FALSE(set->exists("BigStepOutIn"));
    EXPECT_STREQ(job->jobTypeId(), "Rupp");
    EXPECT_STREQ(job->cfgFileName(), "zxRupp.cfg");
}

TEST(RuppJob, InchDocumentAddsTheCollisionTolerance) {
    zxRef<zxDocument> document = zxDocument::inch();
    RuppJob job(document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    zxExpectParamsInOrder(*set, zxParseExpected(kRuppExpected));
    double tolerance = 0;
    ASSERT_TRUE(propGet(set, "HCCollCheckTol", tolerance));
    EXPECT_EQ(tolerance, 0.01);
}

// The feedback objects the job adopts while it is set up, in order.
std::vector<const vqIUnknownImp*> gAdopted;
void recordAdoption(const vqCJobEvent& event, void*) {
    if (event.eKind == vqEJobEvent::FeedbackAdopted)
        gAdopted.push_back(static_cast<const vqIUnknownImp*>(event.pObject));
}

TEST(RuppJob, InitializeShowsThePlungePointAfterTheStandardFeedback) {
    zxRef<zxDocument> document = zxDocument::metric();
    gAdopted.clear();
    vqSetJobObserver(&recordAdoption, nullptr);
    RuppJob job(document->model());
    vqSetJobObserver(nullptr, nullptr);
    ASSERT_EQ(gAdopted.size(), 2u);
    EXPECT_NE(dynamic_cast<const vqCStdFbImp*>(gAdopted[0]), nullptr);
    const auto* plunge = dynamic_cast<const vqCPlungePointFbImp*>(gAdopted[1]);
    ASSERT_NE(plunge, nullptr);
    EXPECT_STREQ(plunge->propertyName(0), "Plungepoint");
    EXPECT_STREQ(plunge->propertyName(1), "Plungepoint");
    EXPECT_EQ(job->feedbackCount(), 2u);
    gAdopted.clear();
}

// initialize called directly, on a job made by newInstance, creates the same two.
TEST(RuppJob, InitializeOfANewInstanceCreatesBothFeedbackObjects) {
    zxRef<zxDocument> document = zxDocument::metric();
    RuppJob maker(document->model());
    vqCCycleJobDefImp* made = maker->newInstance();
    ASSERT_NE(made, nullptr);
    auto* job = static_cast<vqCRuppDefImp*>(made);
    static_cast<vqIPofStatusCheck1*>(job)->addRef();
    auto* set = new vqCPrPropertySet("offered");
    propSet(set, "JobType", vqCString("Rupp"));
    EXPECT_TRUE(job->initialize(set, vqIfPtr<vqIZentroxModel1>(document->model())));
    EXPECT_EQ(job->feedbackCount(), 2u);
    if (job->ownedSet() != set) delete set;
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
}

TEST(RuppJob, RefusesASetOfAnotherTypeWithItsOwnAssertion) {
    zxRef<zxDocument> document = zxDocument::metric();
    RuppJob maker(document->model());
    vqCCycleJobDefImp* made = maker->newInstance();
    ASSERT_NE(made, nullptr);
    auto* job = static_cast<vqCRuppDefImp*>(made);
    static_cast<vqIPofStatusCheck1*>(job)->addRef();
    for (const char* type : {"Cast", "rupp", ""}) {
        vqCPrPropertySet set("offered");
        propSet(&set, "JobType", vqCString(type));
        vqAssertLogClear();
        EXPECT_FALSE(job->initialize(&set, vqIfPtr<vqIZentroxModel1>(document->model()))) << type;
        ASSERT_EQ(vqAssertLog().size(), 1u);
        EXPECT_EQ(
            vqAssertLog()[0].rfind(
                "Assertion failed:\ntype.length() && !_tcscmp(type,kcRuppId)\n\nFile: ruppDef\nLine: ", 0),
            0u)
            << vqAssertLog()[0];
        EXPECT_EQ(job->getPropertySet(), nullptr);
        EXPECT_EQ(job->feedbackCount(), 0u) << "a refused set creates no feedback";
    }
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
}

} // namespace
