// A stored job whose frame, tool, boundary contours and surfaces are no longer in the document: every
// reference to a lost object reads as no object, so the job opens with what is still there.
#include "vqCIUnknownSet.h"
#include "zxCycleTraits.h"
#include "zxStoredFormKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class LostObjects : public ::testing::TestWithParam<const zxCycleTraits*>, protected zxStoredFormFixture {
protected:
    zxAgreeingUser mUser;

    static void link(const zxCycleJob& job, const char* name, zxTestSetOwner* owner) {
        EXPECT_TRUE(job.set()->set(vqPrPropRef(name, job.set(), owner->getPropertySet())));
    }
    // A registry of the saving registry's objects less the lost ones: the document after the loss.
    std::shared_ptr<zxObjectRegistry> without(const std::vector<vqIUnknown*>& kept) {
        auto registry = std::make_shared<zxObjectRegistry>();
        for (vqIUnknown* object : kept) {
            std::uint32_t id = 0;
            EXPECT_TRUE(mRegistry->idFor(object, id));
            EXPECT_TRUE(registry->bind(id, object));
        }
        return registry;
    }
};

TEST_P(LostObjects, EachLostObjectReadsAsNoObjectAndTheJobOpens) {
    zxCycleJob saved(*GetParam(), mDocument->model());
    vqCPrPropertySet& set = *saved.set();
    vqIUnknown* keptContour = mObjects.object();
    vqIUnknown* lostContour = mObjects.object();
    vqIUnknown* extension = mObjects.object();
    const bool bounded = set.exists("Boundary");
    if (bounded) {
        vqCContourSet boundary;
        boundary.add(lostContour);
        boundary.add(keptContour);
        ASSERT_TRUE(set.setPropValueAs("Boundary", boundary));
    }
    vqCSurfaceSet surfaces;
    surfaces.add(mObjects.object());
    ASSERT_TRUE(set.setPropValueAs("AddSurfs", surfaces));
    zxTestSetOwner* tool = mObjects.owner("tool");
    ASSERT_TRUE(propSet(tool->getPropertySet(), "Diameter", 10.0));
    link(saved, "Tool", tool);
    link(saved, "FrameRef", mObjects.owner("frame"));
    ASSERT_EQ(saved->addExtension("Formula", extension), 0);
    const std::string bytes = save(saved);

    // The frame, the tool, a contour and the surface are lost; the extension and a contour remain.
    mRegistry = without({keptContour, extension});
    zxCycleJob restored(*GetParam(), mDocument->model());
    ASSERT_EQ(restore(restored, bytes), 0) << ::testing::PrintToString(vqAssertLog());
    expectIdle(restored);
    vqCPrPropertySet* target = &set;
    EXPECT_TRUE(propGet(restored.set(), "FrameRef", target));
    EXPECT_EQ(target, nullptr);
    target = &set;
    propGet(restored.set(), "Tool", target);
    EXPECT_EQ(target, nullptr);
    if (bounded) {
        const vqCContourSet* boundary =
            exactGenValue<vqCContourSet>(*restored.set()->find("Boundary")->value());
        ASSERT_EQ(boundary->count(), 1);
        EXPECT_EQ(boundary->object(0), keptContour);
    }
    const vqCSurfaceSet* added = exactGenValue<vqCSurfaceSet>(*restored.set()->find("AddSurfs")->value());
    EXPECT_EQ(added->count(), 0);
    EXPECT_EQ(restored->numExtensions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cycles, LostObjects, ::testing::ValuesIn(zxCyclesWhere(&zxCycleTraits::isStored)),
                         zxCycleName);

} // namespace
