// Generic values over interface pointers: the storable model pointer of "IntendedModel" and plain
// interface pointers, with their reference counts, exact-kind rules and comparison.
#include "vqCPrPropertySet.h"
#include "zxGenValues.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using ValuePtr = std::unique_ptr<vqCGenVal>;

// A model that counts its references.
struct CountedModel : vqIZentroxModel1 {
    // The count is only recorded and nothing is deleted at 0, so models can live on the stack and
    // be checked after their holders end.
    long mnRefs = 0;
    bool addRef() override {
        ++mnRefs;
        return true;
    }
    bool relRef() override {
        --mnRefs;
        return true;
    }
    void* queryInterface(const char*) override { return nullptr; }
};

// A face of a host object, standing for the boundary projection's interface.
class vqITestFace : public vqIUnknown {
public:
    static constexpr const char* kName = "vqITestFace";

protected:
    // Protected and not virtual, so nobody can delete an object through this face; holders must go
    // through relRef.
    ~vqITestFace() = default;
};

struct CountedFace : vqITestFace {
    long mnRefs = 0;
    bool addRef() override {
        ++mnRefs;
        return true;
    }
    bool relRef() override {
        --mnRefs;
        return true;
    }
    void* queryInterface(const char*) override { return nullptr; }
};

using FacePtr = vqIfPtr<vqITestFace>;

TEST(PointerValues, CloneOfTheModelValueHoldsExactlyOneReference) {
    CountedModel model;
    {
        const zxModelPtr intended{vqIfPtr<vqIZentroxModel1>(&model)};
        EXPECT_EQ(model.mnRefs, 1);
        vqCGenValTemp placed;
        placed.set(newGenValueConstRef(intended, placed.place()));
        // The const-reference value only refers to the pointer, so the model's count stays at 1
        // until the clone makes a pointer of its own.
        EXPECT_EQ(model.mnRefs, 1);
        ValuePtr copy(placed->clone());
        auto* owned = dynamic_cast<vqCGenValue<zxModelPtr>*>(copy.get());
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(model.mnRefs, 2);
        EXPECT_EQ(owned->data().pointer().get(), &model);
        EXPECT_TRUE(copy->isEqual(*placed));
        copy.reset();
        EXPECT_EQ(model.mnRefs, 1);
        // Assigning through a const reference throws even for the same type with conversion
        // allowed.
        EXPECT_THROW(placed->assign(vqCGenValue<zxModelPtr>(intended), true), bool);
    }
    EXPECT_EQ(model.mnRefs, 0);
}

TEST(PointerValues, ModelValueInASetKeepsItsReferenceUntilRemoved) {
    CountedModel model;
    {
        vqCPrPropertySet set("job");
        // The temporary pointer drops its reference at the end of the statement, which leaves the
        // set's as the only one.
        ASSERT_TRUE(propSet(&set, "IntendedModel", zxModelPtr(vqIfPtr<vqIZentroxModel1>(&model))));
        EXPECT_EQ(model.mnRefs, 1);
        // The property already holds a model pointer, so a number is refused.
        EXPECT_FALSE(propSet(&set, "IntendedModel", 1));
        ASSERT_TRUE(set.remove("IntendedModel"));
        EXPECT_EQ(model.mnRefs, 0);
        // Stored again and left in place, so that the set's destructor has a reference to release.
        ASSERT_TRUE(propSet(&set, "IntendedModel", zxModelPtr(vqIfPtr<vqIZentroxModel1>(&model))));
    }
    EXPECT_EQ(model.mnRefs, 0); // the set's end releases a value left in it
}

TEST(PointerValues, InterfacePointersCompareByTheHeldPointer) {
    CountedFace face, other;
    {
        const FacePtr none1, none2;
        const FacePtr set1(&face), set2(&face), elsewhere(&other);
        // Two null pointers are equal in the comparing class, but the same pair is unequal further
        // down when an Nc value is on the left.
        EXPECT_TRUE(vqCGenValue<FacePtr>(none1).isEqual(vqCGenValueNc<FacePtr>(none2)));
        EXPECT_FALSE(vqCGenValue<FacePtr>(none1).isEqual(vqCGenValueNc<FacePtr>(set1)));
        // Two separate pointer objects to one face are equal, because the address they hold is
        // compared.
        EXPECT_TRUE(vqCGenValue<FacePtr>(set1).isEqual(vqCGenValueConstRefNc<FacePtr>(set2)));
        EXPECT_FALSE(vqCGenValue<FacePtr>(set1).isEqual(vqCGenValueNc<FacePtr>(elsewhere)));
        EXPECT_FALSE(vqCGenValueNc<FacePtr>(none1).isEqual(vqCGenValueNc<FacePtr>(none2)));
        EXPECT_FALSE(vqCGenValue<FacePtr>(none1).isEqual(vqCGenValue<vqCString>(vqCString(""))));
        // Both are null, but the pointer types differ, so they are not equal.
        EXPECT_FALSE(vqCGenValue<FacePtr>(none1).isEqual(vqCGenValue<zxModelPtr>(zxModelPtr())));
    }
    EXPECT_EQ(face.mnRefs, 0);
    EXPECT_EQ(other.mnRefs, 0);
}

TEST(PointerValues, AssignmentSwapsTheReferences) {
    CountedFace held, incoming;
    {
        FacePtr variable(&held);
        vqCGenValueRefNc<FacePtr> target(variable);
        const FacePtr source(&incoming);
        vqCGenValTemp placed;
        placed.set(newGenValueConstRef(source, placed.place()));
        // The variable releases its old face, whose count falls from 1 to 0, and takes the new
        // one, which then has two holders, source and variable.
        target.assign(*placed, false);
        EXPECT_EQ(variable.get(), &incoming);
        EXPECT_EQ(held.mnRefs, 0);
        EXPECT_EQ(incoming.mnRefs, 2);

        // Conversion does not turn the number 0 into a null pointer, nor a null model pointer into
        // a null face pointer; both throw and the variable keeps its face.
        EXPECT_THROW(target.assignConverted(vqCGenValue<int>(0)), bool);
        EXPECT_THROW(target.assignConverted(vqCGenValue<zxModelPtr>(zxModelPtr())), bool);
        EXPECT_EQ(variable.get(), &incoming);
    }
    EXPECT_EQ(incoming.mnRefs, 0);
}

TEST(PointerValues, PointersTravelThroughAPropertySet) {
    CountedFace face;
    {
        vqCPrPropertySet set("job");
        // A null pointer is stored first, to show that it creates a property which later accepts a
        // real pointer of the same type.
        ASSERT_TRUE(propSet(&set, "BoundProjection", FacePtr()));
        ASSERT_TRUE(propSet(&set, "BoundProjection", FacePtr(&face)));
        EXPECT_EQ(face.mnRefs, 1);
        FacePtr out;
        ASSERT_TRUE(propGet(&set, "BoundProjection", out));
        EXPECT_EQ(out.get(), &face);
        EXPECT_EQ(face.mnRefs, 2);
        // Storing null releases the set's reference; the remaining one is held by out until the
        // block ends.
        ASSERT_TRUE(propSet(&set, "BoundProjection", FacePtr()));
        EXPECT_EQ(face.mnRefs, 1);
    }
    EXPECT_EQ(face.mnRefs, 0);
}

} // namespace
