// Typed reads and writes of named properties: propGet and propSet on a property set.
#pragma once

#include "vqCPrPropValueAs.h"

// Reads the property into out, converting the stored value to T; false, out unchanged, when the set
// is null, the property is missing or its value does not convert. The name may be an address text
// ("Tool/Diameter", "FrameRef/Matrix"), which the set resolves through its references.
template <class T> bool propGet(const vqCPrPropertySet* set, const char* name, T& out) {
    return set && set->getPropValueAs(name, out, nullptr);
}

// The set a reference property refers to: the core library's own read (null when the reference
// refers to no set).
template <>
inline bool propGet<vqCPrPropertySet*>(const vqCPrPropertySet* set, const char* name,
                                       vqCPrPropertySet*& out) {
    return propGet<vqCPrPropertySet*>(set, name, out, nullptr);
}

// Writes the value, creating the property when it is missing; false when the set is null or refuses
// the value (its restriction, or a value that does not convert into the stored type).
template <class T> bool propSet(vqCPrPropertySet* set, const char* name, const T& value) {
    return set && set->setPropValueAs(name, value, true);
}
