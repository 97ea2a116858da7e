// A Cast job made by its factory: its set holds Cast's parameters in order, in inch and metric
// documents, and its assertions name Cast.
#include "../zxSchemaExpect.h"
#include "castSchemaExpected.h"

#include "castDef.h"
#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

namespace {

// The job the factory built, held by the factory's reference until the end of the scope.
class CastJob {
public:
    // Takes over the reference the factory returns through `unknown`. A failed EXPECT_TRUE does
    // not stop the constructor, so mpFace can stay null and the destructor has to test it.
    explicit CastJob(vqIZentroxModel1* model) {
        vqIUnknown* unknown = nullptr;
        EXPECT_TRUE(vqZxNewCastDef("Cast", model, &unknown));
        mpFace = static_cast<vqIPofStatusCheck1*>(unknown);
    }
    ~CastJob() {
        if (mpFace) mpFace->relRef();
    }
    // A copy would release the same reference a second time.
    CastJob(const CastJob&) = delete;
    CastJob& operator=(const CastJob&) = delete;
    // The downcast is unchecked: it relies on the factory having built a vqCCastDefImp.
    vqCCastDefImp* operator->() const { return static_cast<vqCCastDefImp*>(mpFace); }

private:
    vqIPofStatusCheck1* mpFace = nullptr;
};

TEST(CastJob, MetricDocumentHoldsTheParametersInOrder) {
    zxRef<zxDocument> document = zxDocument::metric();
    CastJob job(document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    zxExpectParamsInOrder(*set, zxParseExpected(kCastExpected));
    EXPECT_FALSE(set->exists("HCCollCheckTol"));
    EXPECT_FALSE(set->exists("IntendedModel"));
}

TEST(CastJob, InchDocumentAddsTheCollisionToleranceAfterThem) {
    zxRef<zxDocument> document = zxDocument::inch();
    CastJob job(document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    const std::vector<zxExpectedRow> rows = zxParseExpected(kCastExpected);
    zxExpectParamsInOrder(*set, rows);
    double tolerance = 0;
    ASSERT_TRUE(propGet(set, "HCCollCheckTol", tolerance));
    EXPECT_EQ(tolerance, 0.01);
    // The tolerance is the last property, so the rows before it keep their places and one expected
    // table serves both units.
    EXPECT_STREQ(set->property(set->count() - 1)->getName(), "HCCollCheckTol");
}

TEST(CastJob, RefusesASetOfAnotherTypeWithItsOwnAssertion) {
    zxRef<zxDocument> document = zxDocument::metric();
    CastJob maker(document->model());
    vqCCycleJobDefImp* made = maker->newInstance();
    ASSERT_NE(made, nullptr);
    auto* job = static_cast<vqCCastDefImp*>(made);
    // Pairs with the relRef at the end, so the test holds its own reference while it uses the job.
    static_cast<vqIPofStatusCheck1*>(job)->addRef();
    vqCPrPropertySet set("offered");
    // "Rupp" is not empty, so it passes the length half of the asserted condition and fails the
    // comparison with kcCastId.
    propSet(&set, "JobType", vqCString("Rupp"));
    vqAssertLogClear();
    EXPECT_FALSE(job->initialize(&set, vqIfPtr<vqIZentroxModel1>(document->model())));
    ASSERT_EQ(vqAssertLog().size(), 1u);
    // rfind from position 0 is a prefix test. It stops before the line number, so edits that only
    // move the assertion do not break it.
    EXPECT_EQ(vqAssertLog()[0].rfind(
                  "Assertion failed:\ntype.length() && !_tcscmp(type,kcCastId)\n\nFile: castDef\nLine: ", 0),
              0u)
        << vqAssertLog()[0];
    EXPECT_EQ(job->getPropertySet(), nullptr);
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
}

} // namespace
