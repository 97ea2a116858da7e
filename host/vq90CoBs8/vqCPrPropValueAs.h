// Typed reads and writes of a property set over a caller's variable, through a generic value placed
// in the caller's frame.
#pragma once

#include "vqCGenValue.h"
#include "vqCPrPropertySet.h"

// The read wraps out in a referring value (newGenValueRefNc) and the write wraps value in a
// const-reference value (newGenValueConstRef: the core library's over the basic types, the interface
// library's and the module's over their class types, found for T at the point of use). Both wrappers
// live in a buffer of the caller's frame and end when the call returns, so no heap memory is taken.
template <class T> bool vqCPrPropertySet::getPropValueAs(const char* name, T& out, propGetCfg* cfg) const {
    vqCGenValTemp temp;
    vqCGenVal* value = temp.set(newGenValueRefNc(out, temp.place()));
    return value && getPropValue(name, *value, cfg);
}

template <class T> bool vqCPrPropertySet::setPropValueAs(const char* name, const T& value, bool create) {
    vqCGenValTemp temp;
    vqCGenVal* wrapped = temp.set(newGenValueConstRef(value, temp.place()));
    return wrapped && setPropValue(name, *wrapped, create);
}
