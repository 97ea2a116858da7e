// What every cycle's job shows once its factory made it, run over the cycle traits: the parameters
// in order in metric and inch documents, its names, its faces and feedback, and a set of another
// type refused with the cycle's own assertion.
#include "zxCycleTestKit.h"
#include "zxSchemaExpect.h"

#include "vqAssert.h"
#include "vqCPrPropValueAs.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SharedJob : public ::testing::TestWithParam<const zxCycleTraits*> {
protected:
    const zxCycleTraits& cycle() const { return *GetParam(); }
    // Whether the cycle's schema has the collision tolerance as a row of its own (Rmat).
    bool toleranceInSchema() const {
        for (const zxExpectedRow& row : zxParseExpected(cycle().pszSchema))
            if (row.name == "HCCollCheckTol") return true;
        return false;
    }
};

TEST_P(SharedJob, MetricDocumentHoldsTheParametersInOrder) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxCycleJob job(cycle(), document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    zxExpectParamsInOrder(*set, zxParseExpected(cycle().pszSchema));
    EXPECT_EQ(set->exists("HCCollCheckTol"), toleranceInSchema());
    EXPECT_FALSE(set->exists("IntendedModel"));
    EXPECT_FALSE(set->exists("BigStepOutIn")) << "only a parameter-file read creates it";
    EXPECT_STREQ(job->jobTypeId(), cycle().pszId);
    EXPECT_STREQ(job->cfgFileName(), cycle().pszCfgFile);
    EXPECT_EQ(job->feedbackCount(), cycle().nFeedbacks);
}

TEST_P(SharedJob, InchDocumentAddsTheCollisionToleranceAfterThem) {
    zxRef<zxDocument> document = zxDocument::inch();
    zxCycleJob job(cycle(), document->model());
    const vqCPrPropertySet* set = job->getPropertySet();
    ASSERT_NE(set, nullptr);
    double tolerance = 0;
    ASSERT_TRUE(propGet(set, "HCCollCheckTol", tolerance));
    EXPECT_EQ(tolerance, 0.01);
    // A cycle whose schema has the row sets it in place; its own tests check what else an inch
    // document changes in its schema.
    if (toleranceInSchema()) return;
    zxExpectParamsInOrder(*set, zxParseExpected(cycle().pszSchema));
    // After every parameter of the schema; what initialize adds (Curv's contour states) may follow.
    const std::vector<zxExpectedRow> rows = zxParseExpected(cycle().pszSchema);
    unsigned at = 0;
    while (at < set->count() && std::string(set->property(at)->getName()) != "HCCollCheckTol")
        ++at;
    for (unsigned i = at; i < set->count(); ++i)
        for (const zxExpectedRow& row : rows)
            EXPECT_NE(row.name, set->property(i)->getName()) << "after the collision tolerance";
}

TEST_P(SharedJob, AnswersItsFourFacesAfterTheBase) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxCycleJob job(cycle(), document->model());
    for (const char* face : {"vqIPofStatusCheck1", "vqICfgIO1", "vqIPersistent1", "vqIZxPathDepObj"}) {
        auto* unknown = static_cast<vqIUnknown*>(job->queryInterface(face));
        ASSERT_NE(unknown, nullptr) << face;
        unknown->relRef();
    }
    EXPECT_EQ(job->queryInterface(("vqI" + std::string(cycle().pszId) + "Nothing").c_str()), nullptr);
}

// Another cycle's type, the own type in other letters and no type at all.
TEST_P(SharedJob, RefusesASetOfAnotherTypeWithItsOwnAssertion) {
    zxRef<zxDocument> document = zxDocument::metric();
    zxCycleJob maker(cycle(), document->model());
    vqCCycleJobDefImp* made = maker->newInstance();
    ASSERT_NE(made, nullptr);
    auto* job = static_cast<zxCycleJobDef*>(made);
    static_cast<vqIPofStatusCheck1*>(job)->addRef();
    std::string lower = cycle().pszId;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    const std::string other = std::string(cycle().pszId) == "Cast" ? "Rupp" : "Cast";
    const std::string expected = std::string("Assertion failed:\ntype.length() && !_tcscmp(type,kc") +
                                 cycle().pszId + "Id)\n\nFile: " + cycle().pszSource + "\nLine: ";
    for (const std::string& type : {other, lower, std::string()}) {
        vqCPrPropertySet set("offered");
        propSet(&set, "JobType", vqCString(type.c_str()));
        vqAssertLogClear();
        EXPECT_FALSE(job->initialize(&set, vqIfPtr<vqIZentroxModel1>(document->model()))) << type;
        ASSERT_EQ(vqAssertLog().size(), 1u) << type;
        EXPECT_EQ(vqAssertLog()[0].rfind(expected, 0), 0u) << vqAssertLog()[0];
        EXPECT_EQ(job->getPropertySet(), nullptr) << type;
        EXPECT_EQ(job->feedbackCount(), 0u) << "a refused set creates no feedback";
    }
    vqAssertLogClear();
    static_cast<vqIPofStatusCheck1*>(job)->relRef();
}

INSTANTIATE_TEST_SUITE_P(Cycles, SharedJob, ::testing::ValuesIn(zxAllCycles()), zxCycleName);

// The schema on a bare set: every row of the cycle's table at its place, nothing more.
class SharedSchema : public ::testing::TestWithParam<const zxCycleTraits*> {};

TEST_P(SharedSchema, BareSetHoldsEveryRowInOrder) {
    const zxCycleTraits& cycle = *GetParam();
    const std::vector<zxExpectedRow> rows = zxParseExpected(cycle.pszSchema);
    ASSERT_EQ(rows.size(), cycle.nSchemaRows);
    vqCPrPropertySet set("bare");
    ASSERT_TRUE(cycle.pfnBuildSchema(&set));
    ASSERT_EQ(set.count(), cycle.nSchemaRows);
    for (unsigned i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].nNo, static_cast<int>(i + 1));
        zxExpectParam(set, i, rows[i]);
    }
    EXPECT_FALSE(set.exists("BigStepOutIn")) << "only a parameter-file read creates it";
}

TEST_P(SharedSchema, NullSetFailsAndCreatesNothing) {
    EXPECT_FALSE(GetParam()->pfnBuildSchema(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Cycles, SharedSchema, ::testing::ValuesIn(zxAllCycles()), zxCycleName);

} // namespace
