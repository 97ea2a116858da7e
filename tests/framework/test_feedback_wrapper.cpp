// The wrapper over feedback classes, and the Scal cycle's profile-feedback facade.
#include "fbScal.h"
#include "vqAssert.h"
#include "vqFeedbackImps.h"
#include "vqIfImp.h"
#include "vqJobProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {
// Each successful query adds a reference, whichever face it returns, so the count runs 0, 3 after
// three queries, 4 after the extra addRef, 2 after two releases through other faces, and 0 after
// the last two.
TEST(FeedbackWrapper, EveryFeedbackFaceCountsOnTheObjectsOneCount) {
    auto* fb = new (std::nothrow) vqIfImp<vqCStdFbImp>;
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->refCount(), 0);
    auto* named = static_cast<vqINamedFeedback1*>(fb->queryInterface("vqINamedFeedback1"));
    auto* tool = static_cast<vqIToolFeedback*>(fb->queryInterface("vqIToolFeedback"));
    auto* plain = static_cast<vqIFeedback1*>(fb->queryInterface("vqIFeedback1"));
    ASSERT_TRUE(named && tool && plain);
    EXPECT_EQ(fb->refCount(), 3);
    tool->showHeadAndHolder(true);
    EXPECT_TRUE(fb->isHeadAndHolderShown());
    named->addRef();
    tool->relRef();
    plain->relRef();
    EXPECT_EQ(fb->refCount(), 2);
    // Interface names are matched with their case, and a failed query must leave the count at 2,
    // since the caller gets no pointer to release.
    EXPECT_EQ(fb->queryInterface("vqinamedfeedback1"), nullptr);
    EXPECT_EQ(fb->refCount(), 2);
    named->relRef();
    named->relRef(); // the last reference: the deleting destructor runs
}

TEST(ScalProfileFeedback, HoldsOneReferenceOnItsImplementation) {
    auto* facade = new (std::nothrow) vqIfImp<vqCScalProfileFeedbackImp>;
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(facade->mpImp, nullptr);
    EXPECT_EQ(facade->mpImp->refCount(), 1);
    // This query takes the facade's first reference, which the relRef further down gives back to
    // end the facade.
    auto* feedback = static_cast<vqIFeedback1*>(facade->queryInterface("vqIUnknown"));
    ASSERT_EQ(feedback, static_cast<vqIFeedback1*>(facade));
    EXPECT_EQ(facade->queryInterface("vqINamedFeedback1"), nullptr);
    feedback->activate(true);
    feedback->showFeedbackPermanent(true);
    EXPECT_TRUE(facade->mpImp->isActive());
    EXPECT_EQ(feedback->permanentCount(), 1);

    // Someone else keeps the implementation: the facade gives back exactly its own reference.
    vqCFbImpImp* imp = facade->mpImp;
    // The extra reference makes the count 2, so the implementation outlives the facade and its
    // count can still be read as 1.
    imp->_addRef();
    feedback->relRef();
    EXPECT_EQ(imp->refCount(), 1);
    imp->_relRef();
}

TEST(ScalProfileFeedback, WithoutMemoryForItsImplementationFailsTheAssertionMpImp) {
    vqAssertLogClear();
    vqFailFeedbackAllocations(1);
    const char* thrown = nullptr;
    try {
        new (std::nothrow) vqIfImp<vqCScalProfileFeedbackImp>;
    } catch (const char* text) {
        thrown = text;
    }
    // Reached after a normal construction and after a caught text alike, so the failure setting
    // does not stay on for later tests.
    vqFailFeedbackAllocations(0);
    ASSERT_NE(thrown, nullptr);
    EXPECT_STREQ(thrown, "AssertionFailure");
    ASSERT_EQ(vqAssertLog().size(), 1u);
    EXPECT_EQ(vqAssertLog()[0], "Assertion failed:\nmpImp\n\nFile: fbScal\nLine: 684");
}
} // namespace
