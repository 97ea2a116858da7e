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

} // namespace
