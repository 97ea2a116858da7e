// objGet: typed reads through an object's generic-object interface, with plain names and address
// texts, conversion, and the variable left alone on failure.
#include "vqCPrPropValueAs.h"
#include "vqCPropAddress.h"
#include "zxObjAccess.h"

#include <gtest/gtest.h>

namespace {

// The generic-object face of an object whose properties live in a property set.
class SetObject : public vqIGenericObject {
public:
    // Keeps a reference and no copy, so the set must outlive this object. The test declares its
    // sets first, and locals are destroyed in reverse order.
    explicit SetObject(vqCPrPropertySet& set) : mSet(set) {}
    virtual ~SetObject() = default;

    // Counting does nothing here: the object lives on the test's stack and ends with its scope, so
    // a release cannot delete it.
    bool addRef() override { return true; }
    bool relRef() override { return true; }
    void* queryInterface(const char*) override { return nullptr; }

    nQarn::ifBoolean propertyExists(const char* n, Bag*) override { return mSet.exists(n); }
    // The status has the opposite sense of the boolean answers around it: 0 is success, and 2
    // reports that the set did not remove the name.
    nQarn::ifErrorStatus remove(const char* n, Bag*) override { return mSet.remove(n) ? 0 : 2; }
    nQarn::ifBoolean getValue(const char* n, vqCGenVal& v, Bag*) override { return mSet.getPropValue(n, v); }
    nQarn::ifBoolean setValue(const char* n, const vqCGenVal& v, Bag*) override {
        return mSet.setPropValue(n, v);
    }
    nQarn::ifBoolean getFlags(const char* n, short& f, Bag*) override { return mSet.getFlags(n, f); }
    nQarn::ifBoolean setFlags(const char* n, short f, Bag*) override { return mSet.setFlags(n, f); }
    nQarn::ifBoolean getRestrictions(const char* n, const vqCValResBase*& r, Bag*) override {
        return mSet.getRestrictions(n, r);
    }
    nQarn::ifBoolean setRestrictions(const char* n, const vqCValResBase& r, Bag*) override {
        return mSet.setRestrictions(n, r);
    }
    nQarn::ifBoolean removeRestrictions(const char* n, Bag*) override { return mSet.removeRestrictions(n); }
    // Parents, children and references are not modelled. These methods answer 2, the failure code
    // remove uses, and leave the output pointer as it was.
    nQarn::ifErrorStatus getParent(vqIUnknown**, Bag*) override { return 2; }
    nQarn::ifErrorStatus setChild(const char*, vqIUnknown*, Bag*) override { return 2; }
    nQarn::ifErrorStatus getChild(const char*, vqIUnknown**, Bag*) override { return 2; }
    nQarn::ifErrorStatus getChildEnum(vqIObjectEnum**, Bag*) override { return 2; }
    nQarn::ifErrorStatus setReference(const char*, vqIUnknown*, Bag*) override { return 2; }
    nQarn::ifErrorStatus getReference(const char*, vqIUnknown**, Bag*) override { return 2; }
    nQarn::ifErrorStatus getReferenceEnum(vqIObjectEnum**, Bag*) override { return 2; }
    nQarn::ifErrorStatus getReferencingEnum(vqIObjectEnum**, Bag*) override { return 2; }

private:
    vqCPrPropertySet& mSet;
};

TEST(ObjAccess, ReadsPlainNamesAndAddressesWithConversion) {
    vqCPrPropertySet job("Job"), tool("Tool1"), area("Area");
    tool.setPropValueAs("Diameter", 10);
    // The link puts the tool's set behind the name "Tool" in the job, which lets an address cross
    // from one set to the other.
    job.set(vqPrPropRef("Tool", &job, &tool));
    area.setPropValueAs("MAMode", 2);
    SetObject jobFace(job), areaFace(area);

    double diameter = 0;
    // The job has no "Diameter" of its own; the value is found by following "Tool" first. It is
    // stored as the int 10 and arrives as 10.0.
    EXPECT_TRUE(objGet(&jobFace, vqCPropAddress("Tool", "Diameter", nullptr), diameter, nullptr));
    EXPECT_DOUBLE_EQ(diameter, 10.0) << "an int read as a double through the referenced set";
    short mode = 0;
    EXPECT_TRUE(objGet(&areaFace, "MAMode", mode));
    EXPECT_EQ(mode, 2);

    // 5 differs from the stored 2, so a write by one of the failing reads would show.
    short untouched = 5;
    EXPECT_FALSE(objGet(&areaFace, "Missing", untouched));
    // The cast gives the null pointer the interface type, which a bare nullptr would not carry
    // into the call.
    EXPECT_FALSE(objGet(static_cast<vqIGenericObject*>(nullptr), "MAMode", untouched));
    EXPECT_EQ(untouched, 5);
}

} // namespace
