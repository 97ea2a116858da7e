// The generic-object faces over an object's property set.
#include "vqCPropertySetObjectImp.h"

#include "vqCPrPropertySet.h"
#include "vqPrPropSetReactor.h"

namespace {
nQarn::ifErrorStatus noObject(vqIUnknown** out) {
    if (out) *out = nullptr;
    return nQarn::ifError;
}
nQarn::ifErrorStatus noEnum(vqIObjectEnum** out) {
    if (out) *out = nullptr;
    return nQarn::ifError;
}
} // namespace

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
    return set && set->remove(name) ? nQarn::ifOk : nQarn::ifError;
}

nQarn::ifBoolean vqCPropertySetObjectImp::getValue(const char* name, vqCGenVal& value, Bag* bag) {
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
nQarn::ifErrorStatus vqCPropertySetObjectImp::getReference(const char* name, vqIUnknown** object, Bag* bag) {
    if (!object) return nQarn::ifError;
    *object = nullptr;
    vqCPrPropertySet* set = target(name, bag);
    vqCPrPropertySet* linked = nullptr;
    if (!set || !set->getSet(name, linked) || !linked || !linked->controller()) return nQarn::ifError;
    void* answer = nullptr;
    if (!linked->controller()->queryInterface("vqIUnknown", &answer) || !answer) return nQarn::ifError;
    *object = static_cast<vqIUnknown*>(answer);
    return nQarn::ifOk;
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::getReferenceEnum(vqIObjectEnum** objects, Bag*) {
    return noEnum(objects);
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::getReferencingEnum(vqIObjectEnum** objects, Bag*) {
    return noEnum(objects);
}

nQarn::ifErrorStatus vqCPropertySetObjectImp::addReactor(vqIUnknown*) {
    return nQarn::ifError;
}
nQarn::ifErrorStatus vqCPropertySetObjectImp::removeReactor(vqIUnknown*) {
    return nQarn::ifError;
}
