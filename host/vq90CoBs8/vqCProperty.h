// A named value of a property bag: a clone of a generic value, or nothing.
#pragma once

#include "vqCString.h"
#include "vqPlatform.h"

class vqCGenVal;

class VQ_SDK vqCProperty {
public:
    vqCProperty() = default;
    // A property named name holding nothing, or a clone of value (nothing when no memory).
    explicit vqCProperty(const char* name);
    vqCProperty(const char* name, const vqCGenVal& value);
    vqCProperty(const vqCProperty& other);
    vqCProperty& operator=(const vqCProperty& other);
    ~vqCProperty();

    const char* name() const { return mName.c_str(); }
    // The held value (lent), or null.
    const vqCGenVal* value() const { return mpValue; }
    // Replaces the held value by a clone of value.
    void setValue(const vqCGenVal& value);

    // The value converted into a double; false when nothing is held or the value does not convert.
    bool getValue(double& out) const;

private:
    vqCString mName;
    vqCGenVal* mpValue = nullptr;
};
