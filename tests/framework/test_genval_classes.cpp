// Generic values over class types: exact-kind rules, the vector's conversion from text, sets holding
// references, point data, and the arrays stored as property values.
#include "vqAllocProbe.h"
#include "vqCGeMatrix.h"
#include "vqCGePoint.h"
#include "vqCGeVector.h"
#include "vqIfGenValue.h"
#include "zxGenValues.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using ValuePtr = std::unique_ptr<vqCGenVal>;

// A host object that counts its references.
struct CountedObject : vqIUnknown {
    // Starts at 0 and counts only what holders add; relRef never deletes, so a test can keep the
    // object on the stack and read the count after its holders are gone.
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

// Every kind over T holding (or referring to) value, heap-built here or placed by a library factory.
template <class T> std::vector<ValuePtr> threeKinds(T& value) {
    // The second and third kinds refer to the caller's variable, so it must outlive the returned
    // vector.
    std::vector<ValuePtr> kinds;
    kinds.emplace_back(new vqCGenValueNc<T>(value));
    kinds.emplace_back(new vqCGenValueRefNc<T>(value));
    kinds.emplace_back(new vqCGenValueConstRefNc<T>(value));
    return kinds;
}

// True only if the assignment throws the bool false both with and without conversion. A normal
// return or a thrown true gives false at once, and an exception of another type passes through to
// the test.
template <class T> bool refuses(const vqCGenVal& target, const vqCGenVal& source) {
    for (bool convert : {true, false}) {
        try {
            const_cast<vqCGenVal&>(target).assign(source, convert);
            return false;
        } catch (bool thrown) {
            if (thrown) return false;
        }
    }
    return true;
}

// The basic sources, one of each type, that no class type but the vector takes.
std::vector<ValuePtr> basicSources() {
    std::vector<ValuePtr> sources;
    sources.emplace_back(new vqCGenValue<bool>(true));
    sources.emplace_back(new vqCGenValue<short>(1));
    sources.emplace_back(new vqCGenValue<unsigned short>(1));
    sources.emplace_back(new vqCGenValue<int>(1));
    sources.emplace_back(new vqCGenValue<unsigned int>(1));
    sources.emplace_back(new vqCGenValue<long>(1));
    sources.emplace_back(new vqCGenValue<unsigned long>(1));
    sources.emplace_back(new vqCGenValue<float>(1));
    sources.emplace_back(new vqCGenValue<double>(1));
    // Three numbers separated by spaces is the form the vector converts, so a point that refuses
    // this text refuses its type, not its contents.
    sources.emplace_back(new vqCGenValue<vqCString>(vqCString("1 2 3")));
    return sources;
}

struct ClassTarget {
    const char* name;
    // A function rather than a finished value, so each test builds its own target when it runs.
    std::function<ValuePtr()> make; // a referring value over a fresh variable of the class type
};

template <class T> ValuePtr referring() {
    // Static because the returned value only refers to it and would dangle over a local. There is
    // one variable per type, shared by all calls, which does no harm while the tests expect every
    // assignment to be refused.
    static T variable;
    return ValuePtr(new vqCGenValueRefNc<T>(variable));
}

class ClassTypeTarget : public testing::TestWithParam<ClassTarget> {};

// Each class runs through ten sources with both flags, so twenty assignments must throw.
TEST_P(ClassTypeTarget, RefusesEveryBasicValueWithEitherFlag) {
    ValuePtr target = GetParam().make();
    for (const ValuePtr& source : basicSources())
        EXPECT_TRUE(refuses<int>(*target, *source));
}

// The last two targets come from the library's factories instead of referring(). The lambda's
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassTypeTarget,
    testing::Values(ClassTarget{"Point", referring<vqCGePoint>},
                    ClassTarget{"Matrix", referring<vqCGeMatrix>},
                    ClassTarget{"ContourSet", referring<vqCContourSet>},
                    ClassTarget{"SurfaceSet", referring<vqCSurfaceSet>},
                    ClassTarget{"PointData", referring<vqCPointData>},
                    ClassTarget{"ContourStates", [] { return ValuePtr(newGenValueNc(zxContourStates())); }},
                    ClassTarget{"ToolRefs", [] { return ValuePtr(newGenValue(zxToolRefs())); }}),
    [](const testing::TestParamInfo<ClassTarget>& info) { return info.param.name; });

TEST(ClassValues, PointTakesAPointOfEveryKind) {
    vqCGePoint source(1, 2, 3);
    std::vector<ValuePtr> kinds = threeKinds(source);
    vqCGenValTemp placed; // the interface library's const-reference value
    // The null entry stands for the factory-built value: the loop runs four times, and at index 3
    // it builds that value in the temp's own storage.
    kinds.emplace_back(nullptr);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const vqCGenVal& from =
            kinds[i] ? *kinds[i] : *placed.set(newGenValueConstRef(source, placed.place()));
        vqCGePoint out;
        vqCGenValueRefNc<vqCGePoint>(out).assign(from, false);
        EXPECT_EQ(out, source) << i;
    }
    // An Nc value does not compare, so it is not equal even to itself.
    EXPECT_FALSE(placed->isEqual(*placed));
    EXPECT_NE(dynamic_cast<const vqCGenValueConstRefNc<vqCGePoint>*>(placed.get()), nullptr);
}

TEST(ClassValues, VectorConvertsFromText) {
    vqCGeVector out(9, 9, 9);
    vqCGenValueRefNc<vqCGeVector> target(out);
    // Only the converting assignment reads text; the plain one below refuses even the readable "0
    // 0 2".
    target.assignConverted(vqCGenValue<vqCString>(vqCString("0 0 1")));
    EXPECT_EQ(out, vqCGeVector(0, 0, 1));
    EXPECT_THROW(target.assign(vqCGenValue<vqCString>(vqCString("0 0 2")), false), bool);
    EXPECT_THROW(target.assignConverted(vqCGenValue<vqCString>(vqCString("up"))), bool);
    // Neither failure may touch the variable, so it still holds the vector from the first
    // conversion.
    EXPECT_EQ(out, vqCGeVector(0, 0, 1));
    EXPECT_THROW(target.assignConverted(vqCGenValue<double>(1.0)), bool);
}

TEST(ClassValues, VectorComparesWithTextThatConverts) {
    const vqCGeVector up(0, 0, 1);
    vqCGenValTemp placed; // the module's own writer value, which compares
    placed.set(newGenValueConstRef(up, placed.place()));
    EXPECT_NE(dynamic_cast<const vqCGenValueConstRef<vqCGeVector>*>(placed.get()), nullptr);
    // The text is converted before comparing, with commas accepted as well as spaces. Text that
    // does not convert, such as "up" below, compares unequal instead of throwing.
    EXPECT_TRUE(placed->isEqual(vqCGenValue<vqCString>(vqCString("0, 0, 1"))));
    EXPECT_FALSE(placed->isEqual(vqCGenValue<vqCString>(vqCString("0 1 0"))));
    EXPECT_FALSE(placed->isEqual(vqCGenValue<vqCString>(vqCString("up"))));
    // The left side decides whether a comparison takes place: the comparing class finds the same
    // vector equal, while the Nc class in the next line answers false.
    EXPECT_TRUE(vqCGenValue<vqCGeVector>(up).isEqual(*placed));
    EXPECT_FALSE(vqCGenValueNc<vqCGeVector>(up).isEqual(*placed));
    // The clone of a const-reference value is a kind that holds its own vector, so it does not
    // depend on the variable the original referred to.
    ValuePtr copy(placed->clone());
    EXPECT_NE(dynamic_cast<vqCGenValue<vqCGeVector>*>(copy.get()), nullptr);
}

TEST(ClassValues, SetsTakeOnlyTheirOwnKind) {
    // Declared outside the inner block, so that the sets are destroyed first and the final counts
    // can be read.
    CountedObject contour, surface;
    {
        vqCContourSet contours;
        contours.add(&contour);
        vqCSurfaceSet surfaces;
        surfaces.add(&surface);

        vqCContourSet out;
        vqCGenValueRefNc<vqCContourSet> target(out);
        vqCGenValTemp placed;
        placed.set(newGenValueConstRef(surfaces, placed.place()));
        // Both sets hold references to host objects, yet a surface set is refused with either flag
        // and the target stays empty.
        EXPECT_TRUE(refuses<int>(target, *placed));
        EXPECT_EQ(out.count(), 0);

        // The temp is used again, its new value taking the place of the surface set's.
        placed.set(newGenValueConstRef(contours, placed.place()));
        target.assign(*placed, false);
        ASSERT_EQ(out.count(), 1);
        EXPECT_EQ(out.object(0), &contour);
        // One reference belongs to contours and one to out; the const-reference value in the temp
        // adds none. The clone below copies the set and so raises the count to 3 until it is
        // reset.
        EXPECT_EQ(contour.mnRefs, 2);

        ValuePtr copy(placed->clone());
        EXPECT_NE(dynamic_cast<vqCGenValueNc<vqCContourSet>*>(copy.get()), nullptr);
        EXPECT_EQ(contour.mnRefs, 3);
        copy.reset();
        EXPECT_EQ(contour.mnRefs, 2);
        EXPECT_FALSE(placed->isEqual(*placed));
    }
    EXPECT_EQ(contour.mnRefs, 0);
    EXPECT_EQ(surface.mnRefs, 0);
}

TEST(ClassValues, SetAssignmentKeepsSharedObjectsAlive) {
    CountedObject a, b;
    vqCSurfaceSet first, second;
    first.add(&a);
    second.add(&a);
    second.add(&b);
    // Object a is in both sets before the assignment. Its old reference in first goes and a new
    // one comes, so a stays at 2, while b rises from 1 to 2.
    first = second;
    EXPECT_EQ(first.count(), 2);
    EXPECT_EQ(a.mnRefs, 2);
    EXPECT_EQ(b.mnRefs, 2);
    // Self-assignment must leave count and contents alone; releasing the old entries before
    // copying would lose them.
    first = first;
    EXPECT_EQ(a.mnRefs, 2);
    // A null object is refused and takes no place, so the valid indices stay 0 and 1, and 2 and -1
    // both give null.
    EXPECT_FALSE(first.add(nullptr));
    EXPECT_EQ(first.object(2), nullptr);
    EXPECT_EQ(first.object(-1), nullptr);
    first.clear();
    second.clear();
    EXPECT_EQ(a.mnRefs, 0);
    EXPECT_EQ(b.mnRefs, 0);
}

TEST(ClassValues, PointDataFillsFlagAndPoint) {
    const vqCPointData stored(true, vqCGePoint(1, 2, 3));
    vqCGenValTemp placed;
    placed.set(newGenValueConstRef(stored, placed.place()));
    vqCPointData out;
    EXPECT_FALSE(out.mbFlag);
    vqCGenValueRefNc<vqCPointData>(out).assign(*placed, true);
    EXPECT_TRUE(out.mbFlag);
    EXPECT_EQ(out.mPoint, vqCGePoint(1, 2, 3));

    vqCPointData untouched;
    vqCGenValueRefNc<vqCPointData> target(untouched);
    // A bare point is not taken as point data even with conversion allowed, and the refusal leaves
    // both fields at their defaults.
    EXPECT_TRUE(refuses<int>(target, vqCGenValue<vqCGePoint>(vqCGePoint(4, 5, 6))));
    EXPECT_FALSE(untouched.mbFlag);
    EXPECT_EQ(untouched.mPoint, vqCGePoint());
}

TEST(ClassValues, MatrixIsCopiedWhole) {
    vqCGeMatrix frame;
    frame(0, 3) = 10.0;
    frame(2, 2) = -1.0;
    vqCGeMatrix out;
    vqCGenValueRefNc<vqCGeMatrix>(out).assign(vqCGenValueNc<vqCGeMatrix>(frame), false);
    // All sixteen entries are compared one by one, so a failure shows which part of the matrix was
    // not copied.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(out(r, c), frame(r, c));
}

TEST(ClassValues, ContourStateArraysCompareOnlyInTheComparingClasses) {
    CountedObject contour;
    {
        zxContourStates states;
        states.append(vqCContourStatus(&contour));
        states[0].state = 2;
        zxContourStates equal(states);

        // The contents are equal, but the Nc class on the left does not compare. The factory's
        // value below does, and accepts an Nc value on its right side.
        EXPECT_FALSE(vqCGenValueNc<zxContourStates>(states).isEqual(vqCGenValueNc<zxContourStates>(equal)));
        vqCGenValTemp placed;
        placed.set(newGenValueConstRef(states, placed.place()));
        EXPECT_TRUE(placed->isEqual(vqCGenValueNc<zxContourStates>(equal)));
        EXPECT_TRUE(vqCGenValue<zxContourStates>(equal).isEqual(*placed));

        equal[0].state = 3;
        EXPECT_FALSE(placed->isEqual(vqCGenValueNc<zxContourStates>(equal)));
        // Starts again from equal contents, so that only the length differs, two records against
        // one.
        equal = states;
        equal.append(vqCContourStatus());
        EXPECT_FALSE(placed->isEqual(vqCGenValueNc<zxContourStates>(equal)));
        EXPECT_FALSE(placed->isEqual(vqCGenValue<vqCString>(vqCString(""))));

        ValuePtr copy(placed->clone());
        auto* owned = dynamic_cast<vqCGenValue<zxContourStates>*>(copy.get());
        ASSERT_NE(owned, nullptr);
        EXPECT_TRUE(owned->data() == states);
        // A const-reference value cannot be written through, so even a source of its own type
        // makes it throw.
        EXPECT_THROW(placed->assign(*copy, false), bool);
    }
    EXPECT_EQ(contour.mnRefs, 0);
}

TEST(ClassValues, ToolRefArraysCompareTextAndBothNumbers) {
    using Triple = vqTTriple<vqCString, double, double>;
    zxToolRefs refs;
    refs.append(Triple(vqCString("T1"), 1.0, 2.0));
    vqCGenValue<zxToolRefs> value(refs);
    zxToolRefs other(refs);
    EXPECT_TRUE(value.isEqual(vqCGenValueNc<zxToolRefs>(other)));
    // One changed number in one record is enough to make the arrays unequal.
    other[0].second() = 1.5;
    EXPECT_FALSE(value.isEqual(vqCGenValueNc<zxToolRefs>(other)));

    zxToolRefs out;
    vqCGenValueNc<zxToolRefs> holder(out);
    holder.assign(value, false);
    // The result is read from the holder's own data, not from the variable it was built from.
    EXPECT_TRUE(holder.data() == refs);
}

TEST(ClassValues, ContourStatusHoldsItsContour) {
    CountedObject contour, other;
    {
        vqCContourStatus status(&contour);
        EXPECT_EQ(contour.mnRefs, 1);
        vqCContourStatus copy(status);
        EXPECT_TRUE(copy == status);
        // Records compare by their three states alone, whichever contour they name.
        vqCContourStatus another(&other);
        EXPECT_TRUE(another == status);
        another.bottomState = 2;
        EXPECT_TRUE(another != status);
        // Assignment also moves the reference: other drops to 0, and contour reaches 3 through
        // status, copy and another.
        another = status;
        EXPECT_EQ(another.bottomState, 0);
        EXPECT_EQ(other.mnRefs, 0);
        EXPECT_EQ(contour.mnRefs, 3);
        EXPECT_TRUE(vqCContourStatus() == vqCContourStatus(nullptr));
    }
    EXPECT_EQ(contour.mnRefs, 0);
}

} // namespace
