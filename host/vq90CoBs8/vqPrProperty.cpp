// Properties: their copies, their content and the session-unique set names.
#include "vqPrProperty.h"

#include "vqCGenVal.h"
#include "vqCPrPropertySet.h"

#include <string>
#include <utility>

// Builds, copies and destroys properties that each own their value and restriction as clones,
// while the set a link refers to is only pointed at and never deleted here.
vqPrProperty::vqPrProperty(const char* name) : mName(name) {}

vqPrProperty::vqPrProperty(const char* name, const vqCGenVal& value, short flags)
    : mName(name), mnFlags(flags), mpValue(value.clone()) {}

vqPrProperty::vqPrProperty(const char* name, eKind kind, vqCPrPropertySet* target)
    : mName(name), meKind(kind), mpTarget(kind == eValue ? nullptr : target) {}

vqPrProperty::vqPrProperty(const vqPrProperty& other)
    : mName(other.mName), meKind(other.meKind), mnFlags(other.mnFlags),
      mpValue(other.mpValue ? other.mpValue->clone() : nullptr),
      mpRestriction(other.mpRestriction ? other.mpRestriction->clone() : nullptr), mpTarget(other.mpTarget) {}

vqPrProperty::~vqPrProperty() {
    delete mpValue;
    delete mpRestriction;
}

// The name and the owner stay with each object. The clones change hands as pointers, so nothing is
// copied or freed, and each destructor deletes what its object ends up holding.
void vqPrProperty::swapContent(vqPrProperty& other) {
    std::swap(meKind, other.meKind);
    std::swap(mnFlags, other.mnFlags);
    std::swap(mpValue, other.mpValue);
    std::swap(mpRestriction, other.mpRestriction);
    std::swap(mpTarget, other.mpTarget);
}

vqPrPropRef::vqPrPropRef(const char* name, vqCPrPropertySet* from, vqCPrPropertySet* to)
    : vqPrProperty(name, eReference, to), mpSource(from) {}
