// The data that goes with one contour of a contour set: named values in a property bag ("Offset").
#pragma once

#include "vqCProperty.h"
#include "vqPlatform.h"
#include "vqTPropertyBag.h"

class VQ_SDK vqCContourData {
public:
    vqTPropertyBag<vqCProperty>& bag() { return mBag; }
    const vqTPropertyBag<vqCProperty>& bag() const { return mBag; }

    // The named value converted into out: false, out unchanged, when the bag has no such name, the
    // entry holds nothing or its value does not convert. A corrupt index throws as the bag's find.
    bool getValue(const char* name, double& out) const;

private:
    vqTPropertyBag<vqCProperty> mBag;
};
