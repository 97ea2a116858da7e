// A Stoc job made by its factory: its set holds Stoc's parameters in order, it takes none of the base's
// first-time set-up, and its assertions name Stoc.
#include "../zxSchemaExpect.h"
#include "stocJob.h"
#include "stocSchemaExpected.h"

#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "vqJobProbe.h"
#include "zxDocument.h"
#include "zxJobList.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Kept at namespace scope because the observer is a plain function and this test passes it no
// context pointer.
int gBaseFirstTimeInits = 0;
void countFirstTimeInit(const vqCJobEvent& event, void*) {
    if (event.eKind == vqEJobEvent::FirstTimeInit) ++gBaseFirstTimeInits;
}

TEST(StocJob, FirstTimeInitAnswersZeroAndLeavesTheJobAsItWas) {
    zxRef<zxDocument> document = zxDocument::metric();
    StocJob job(document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    const unsigned count = set->count();
    // Reset after the job is built, so set-up events from its construction could not be counted.
    gBaseFirstTimeInits = 0;
    vqSetJobObserver(&countFirstTimeInit, nullptr);
    EXPECT_EQ(job->firstTimeInit(nullptr), 0);
    // The observer is registered without naming a job, so it is taken out before the checks and
    // cannot count events of later tests.
    vqSetJobObserver(nullptr, nullptr);
    EXPECT_EQ(gBaseFirstTimeInits, 0) << "the base's first-time set-up must not run";
    EXPECT_EQ(set->count(), count);
    // An equal count could hide a replaced or altered parameter, so the whole schema is compared
    // as well.
    zxExpectParamsInOrder(*set, zxParseExpected(kStocExpected));
}

// Holds event kinds with the raw address of the object reported, in the order they arrive.
std::vector<std::pair<vqEJobEvent, const void*>> gChecks;
void recordChecks(const vqCJobEvent& event, void*) {
    // Other event kinds are dropped, so the exact list below depends on these three alone.
    if (event.eKind == vqEJobEvent::BaseConsistencyCheck || event.eKind == vqEJobEvent::ApproxChecked ||
        event.eKind == vqEJobEvent::SurfacesChecked)
        gChecks.emplace_back(event.eKind, event.pObject);
}

// The base, the model approximation, the stock approximation, the safety surfaces, then the note.
TEST(StocJob, TheConsistencyCheckRunsTheBaseAndTheControlsInOrderThenLeavesTheNote) {
    zxRef<zxDocument> document = zxDocument::metric();
    StocJob job(document->model());
    gChecks.clear();
    vqSetJobObserver(&recordChecks, nullptr);
    job->consistencyCheck();
    vqSetJobObserver(nullptr, nullptr);
    // The casts matter because addresses are compared as void pointers: a control's own address
    // may differ from that of its vqCPropertySetUtil part. The null in the first entry means its
    // object is not compared.
    const std::vector<std::pair<vqEJobEvent, const void*>> expected = {
        {vqEJobEvent::BaseConsistencyCheck, nullptr},
        {vqEJobEvent::ApproxChecked, static_cast<const vqCPropertySetUtil*>(&job->mModelApproxCtrl)},
        {vqEJobEvent::ApproxChecked, static_cast<const vqCPropertySetUtil*>(&job->mStockApproxCtrl)},
        {vqEJobEvent::SurfacesChecked, static_cast<const vqCPropertySetUtil*>(&job->mSafetySrfsCtrl)}};
    // Must stop the test on a mismatch, as the loop indexes both lists.
    ASSERT_EQ(gChecks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gChecks[i].first, expected[i].first) << i;
        if (expected[i].second) {
            EXPECT_EQ(gChecks[i].second, expected[i].second) << i;
        }
    }
    EXPECT_TRUE(job->messageList().has("Stepfac"));
    // The recorded addresses point into the job, which goes away at the end of this test.
    gChecks.clear();
}

} // namespace
