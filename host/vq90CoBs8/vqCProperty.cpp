// Property-bag values: copies by clone, converted reads.
#include "vqCProperty.h"

#include "vqCGenVal.h"

#include <utility>

// Each property is sole owner of its clone: constructors and setValue create it, assignment swaps
// it with a temporary's, and the destructor deletes it.
vqCProperty::vqCProperty(const char* name) : mName(name) {}

vqCProperty::vqCProperty(const char* name, const vqCGenVal& value) : mName(name), mpValue(value.clone()) {}

vqCProperty::vqCProperty(const vqCProperty& other)
    : mName(other.mName), mpValue(other.mpValue ? other.mpValue->clone() : nullptr) {}

vqCProperty& vqCProperty::operator=(const vqCProperty& other) {
    if (this == &other) return *this;
    // If cloning throws here, this property is still unchanged; after the swaps, copy's destructor
    // frees the old value.
    vqCProperty copy(other);
    std::swap(mName, copy.mName);
    std::swap(mpValue, copy.mpValue);
    return *this;
}

vqCProperty::~vqCProperty() {
    delete mpValue;
}

void vqCProperty::setValue(const vqCGenVal& value) {
    // Cloned before the delete because value may be the held object itself, lent by value().
    vqCGenVal* next = value.clone();
    delete mpValue;
    mpValue = next;
}

bool vqCProperty::getValue(double& out) const {
    return mpValue && mpValue->convertTo(out);
}
