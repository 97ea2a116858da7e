// The generic-object faces over an object's property set.
#include "vqCPropertySetObjectImp.h"

#include "vqCPrPropertySet.h"
#include "vqIObjectEnum.h"
#include "vqIUnknownImp.h"
#include "vqPrPropSetReactor.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// An enumeration over objects it holds one reference on each.
class ObjectList : public vqIObjectEnum, public vqIUnknownImp {
public:
    // Takes over references that the caller has already counted, so none are added here; the
    // destructor gives them back.
    explicit ObjectList(std::vector<vqIUnknown*> counted) : mObjects(std::move(counted)) {}

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override {
        // Both accepted names get the same pointer, so asking for "vqIUnknown" gives a stable
        // identity to compare.
        if (!name || (std::strcmp(name, kName) != 0 && std::strcmp(name, "vqIUnknown") != 0)) return nullptr;
        _addRef();
        // The class has two bases, so the cast fixes which address goes into the void pointer; the
        // receiver casts it back to an interface without any adjustment.
        return static_cast<vqIObjectEnum*>(this);
    }
    // Hands out the next object with a reference of the caller's own, separate from the list's.
    // With two objects the third call is the first to fail, and it goes on failing until reset.
    nQarn::ifErrorStatus next(vqIUnknown** object) override {
        if (!object) return nQarn::ifError;
        *object = nullptr;
        if (mnNext >= mObjects.size()) return nQarn::ifError;
        *object = mObjects[mnNext++];
        (*object)->addRef();
        return nQarn::ifOk;
    }
    void reset() override { mnNext = 0; }

private:
    // Private, so the list can't be deleted directly or put on the stack; it ends through _relRef.
    ~ObjectList() override {
        for (vqIUnknown* object : mObjects)
            object->relRef();
    }

    std::vector<vqIUnknown*> mObjects;
    std::size_t mnNext = 0;
};

// Failure answer for operations that would hand out an object. Clearing the pointer keeps a caller
// from releasing a stale one.
nQarn::ifErrorStatus noObject(vqIUnknown** out) {
    if (out) *out = nullptr;
    return nQarn::ifError;
}
nQarn::ifErrorStatus noEnum(vqIObjectEnum** out) {
    if (out) *out = nullptr;
    return nQarn::ifError;
}
} // namespace

// Common gate of the operations that take a property name. Each caller tests the result before
// using it and turns null into its own failure value. With a bag or without a name, getPropertySet
// isn't called at all.
vqCPrPropertySet* vqCPropertySetObjectImp::target(const char* name, const Bag* bag) {
    if (bag || !name) return nullptr;
    return getPropertySet();
}

nQarn::ifBoolean vqCPropertySetObjectImp::propertyExists(const char* name, Bag* bag) {
    vqCPrPropertySet* set = target(name, bag);
    return set && set->exists(name);
}

nQarn::ifErrorStatus vqCPropertySetObjectImp::remove(const char* name, Bag* bag) {
    vqCPrPropertySet* set = target(name, bag);
    // The conditional binds after the &&, so ifOk needs both a set and a successful removal.
    return set && set->remove(name) ? nQarn::ifOk : nQarn::ifError;
}

nQarn::ifBoolean vqCPropertySetObjectImp::getValue(const char* name, vqCGenVal& value, Bag* bag) {
    // When there is no set to act on, the call ends before value is passed on, so the caller's
    // value stays as it was.
    vqCPrPropertySet* set = target(name, bag);
    return set && set->getPropValue(name, value);
}

nQarn::ifBoolean vqCPropertySetObjectImp::setValue(const char* name, const vqCGenVal& value, Bag* bag) {
    vqCPrPropertySet* set = target(name, bag);
    return set && set->setPropValue(name, value, true);
}

nQarn::ifBoolean vqCPropertySetObjectImp::getFlags(const char* name, short& flags, Bag* bag) {
    vqCPrPropertySet* set = target(name, bag);
    return set && set->getFlags(name, flags);
}

nQarn::ifBoolean vqCPropertySetObjectImp::setFlags(const char* name, short flags, Bag* bag) {
    vqCPrPropertySet* set = target(name, bag);
    return set && set->setFlags(name, flags);
}

nQarn::ifBoolean vqCPropertySetObjectImp::getRestrictions(const char* name, const vqCValResBase*& restriction,
                                                          Bag* bag) {
    // Without a set, restriction keeps whatever pointer the caller had in it; only the false
    // answer tells that it wasn't filled.
    vqCPrPropertySet* set = target(name, bag);
    return set && set->getRestrictions(name, restriction);
}

nQarn::ifBoolean vqCPropertySetObjectImp::setRestrictions(const char* name, const vqCValResBase& restriction,
                                                          Bag* bag) {
    vqCPrPropertySet* set = target(name, bag);
    return set && set->setRestrictions(name, restriction);
}

nQarn::ifBoolean vqCPropertySetObjectImp::removeRestrictions(const char* name, Bag* bag) {
    vqCPrPropertySet* set = target(name, bag);
    return set && set->removeRestrictions(name);
}

nQarn::ifErrorStatus vqCPropertySetObjectImp::getParent(vqIUnknown** parent, Bag*) {
    return noObject(parent);
}
// The child is neither stored nor counted, so the caller's references are unaffected.
nQarn::ifErrorStatus vqCPropertySetObjectImp::setChild(const char*, vqIUnknown*, Bag*) {
    return nQarn::ifError;
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::getChild(const char*, vqIUnknown** child, Bag*) {
    return noObject(child);
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::getChildEnum(vqIObjectEnum** children, Bag*) {
    return noEnum(children);
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::setReference(const char*, vqIUnknown*, Bag*) {
    return nQarn::ifError;
}
// Follows the link in steps: the name leads to the linked set, that set to its controller, and the
// controller to its "vqIUnknown" answer. The out pointer is cleared first, so a break at any step
// leaves null.
nQarn::ifErrorStatus vqCPropertySetObjectImp::getReference(const char* name, vqIUnknown** object, Bag* bag) {
    if (!object) return nQarn::ifError;
    *object = nullptr;
    vqCPrPropertySet* set = target(name, bag);
    vqCPrPropertySet* linked = nullptr;
    if (!set || !set->getSet(name, linked) || !linked || !linked->controller()) return nQarn::ifError;
    // This queryInterface reports success separately from the pointer, so both are tested. The
    // reference that comes with the answer passes straight to the caller, which is why no addRef
    // follows.
    void* answer = nullptr;
    if (!linked->controller()->queryInterface("vqIUnknown", &answer) || !answer) return nQarn::ifError;
    *object = static_cast<vqIUnknown*>(answer);
    return nQarn::ifOk;
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::getReferenceEnum(vqIObjectEnum** objects, Bag*) {
    return noEnum(objects);
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::getReferencingEnum(vqIObjectEnum** objects, Bag* bag) {
    if (!objects) return nQarn::ifError;
    *objects = nullptr;
    // target can't be used here because it refuses a call without a name, so the bag is tested
    // directly.
    vqCPrPropertySet* set = bag ? nullptr : getPropertySet();
    if (!set) return nQarn::ifError;
    std::vector<vqIUnknown*> referring;
    for (vqCPrPropertySet* from : set->referringSets()) {
        void* answer = nullptr;
        // A set without a controller, or whose controller doesn't answer, is left out; it doesn't
        // make the whole enumeration fail.
        if (!from->controller() || !from->controller()->queryInterface("vqIUnknown", &answer) || !answer)
            continue;
        auto* object = static_cast<vqIUnknown*>(answer);
        // Every answer arrives with a reference. The first one for an object is kept for the list
        // and a repeated one is given back at once: answers A, B, A leave A and B in that order,
        // each with one reference.
        if (std::find(referring.begin(), referring.end(), object) != referring.end())
            object->relRef();
        else
            referring.push_back(object);
    }
    // The references move into the list with the vector, so they aren't counted again. The list
    // itself starts at a count of 0 and the addRef below is the caller's reference; releasing it
    // destroys the list and gives back the objects.
    auto* list = new ObjectList(std::move(referring));
    list->addRef();
    *objects = list;
    return nQarn::ifOk;
}

// Refused without keeping or counting the reactor, so there is nothing for removeReactor to undo.
nQarn::ifErrorStatus vqCPropertySetObjectImp::addReactor(vqIUnknown*) {
    return nQarn::ifError;
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::removeReactor(vqIUnknown*) {
    return nQarn::ifError;
}
