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

TEST(StocJob, MetricDocumentHoldsTheParametersInOrder) {
    zxRef<zxDocument> document = zxDocument::metric();
    StocJob job(document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    zxExpectParamsInOrder(*set, zxParseExpected(kStocExpected));
    EXPECT_FALSE(set->exists("HCCollCheckTol"));
    EXPECT_FALSE(set->exists("IntendedModel"));
    EXPECT_FALSE(set->exists("BigStepOutIn"));
    EXPECT_STREQ(job->jobTypeId(), "Stoc");
    EXPECT_STREQ(job->cfgFileName(), "zxStoc.cfg");
    EXPECT_EQ(job->feedbackCount(), 1u) << "the standard feedback alone";
}

TEST(StocJob, InchDocumentAddsTheCollisionTolerance) {
    zxRef<zxDocument> document = zxDocument::inch();
    StocJob job(document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    zxExpectParamsInOrder(*set, zxParseExpected(kStocExpected));
    double tolerance = 0;
    ASSERT_TRUE(propGet(set, "HCCollCheckTol", tolerance));
    EXPECT_EQ(tolerance, 0.01);
}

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
    gBaseFirstTimeInits = 0;
    vqSetJobObserver(&countFirstTimeInit, nullptr);
    EXPECT_EQ(job->firstTimeInit(nullptr), 0);
    vqSetJobObserver(nullptr, nullptr);
    EXPECT_EQ(gBaseFirstTimeInits, 0) << "the base's first-time set-up must not run";
    EXPECT_EQ(set->count(), count);
    zxExpectParamsInOrder(*set, zxParseExpected(kStocExpected));
}

std::vector<std::pair<vqEJobEvent, const void*>> gChecks;
void recordChecks(const vqCJobEvent& event, void*) {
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
    const std::vector<std::pair<vqEJobEvent, const void*>> expected = {
        {vqEJobEvent::BaseConsistencyCheck, nullptr},
        {vqEJobEvent::ApproxChecked, static_cast<const vqCPropertySetUtil*>(&job->mModelApproxCtrl)},
        {vqEJobEvent::ApproxChecked, static_cast<const vqCPropertySetUtil*>(&job->mStockApproxCtrl)},
        {vqEJobEvent::SurfacesChecked, static_cast<const vqCPropertySetUtil*>(&job->mSafetySrfsCtrl)}};
    ASSERT_EQ(gChecks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(gChecks[i].first, expected[i].first) << i;
        if (expected[i].second) {
            EXPECT_EQ(gChecks[i].second, expected[i].second) << i;
        }
    }
    EXPECT_TRUE(job->messageList().has("Stepfac"));
    gChecks.clear();
}

TEST(StocJob, AnswersItsFourFacesAfterTheBase) {
    zxRef<zxDocument> document = zxDocument::metric();
    StocJob job(document->model());
    for (const char* face : {"vqIPofStatusCheck1", "vqICfgIO1", "vqIPersistent1", "vqIZxPathDepObj"}) {
        auto* unknown = static_cast<vqIUnknown*>(job->queryInterface(face));
        ASSERT_NE(unknown, nullptr) << face;
        unknown->relRef();
    }
    EXPECT_EQ(job->queryInterface("vqIStocNothing"), nullptr);
}

TEST(StocJob, RefusesASetOfAnotherTypeWithItsOwnAssertion) {
    zxRef<zxDocument> document = zxDocument::metric();
    StocJob maker(document->model());
    vqCCycleJobDefImp* made = maker->newInstance();
    ASSERT_NE(made, nullptr);
    auto* job = static_cast<vqCStocDefImp*>(made);
    static_cast<vqIPofStatusCheck1*>(job)->addRef();
    for (const char* type : {"Rupp", "stoc", ""}) {
        vqCPrPropertySet set("offered");
        propSet(&set, "JobType", vqCString(type));
        vqAssertLogClear();
        EXPECT_FALSE(job->initialize(&set, vqIfPtr<vqIZentroxModel1>(document->model()))) << type;
        ASSERT_EQ(vqAssertLog().size(), 1u);
        EXPECT_EQ(
            vqAssertLog()[0].rfind(
                "Assertion failed:\ntype.length() && !_tcscmp(type,kcStocId)\n\nFile: stocDef\nLine: ", 0),
            0u)
            << vqAssertLog()[0];
        EXPECT_EQ(job->getPropertySet(), nullptr);
    }
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
}

} // namespace
