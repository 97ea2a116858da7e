// The data of one entry of an object set: the entry's object, and for a contour set the named values
// that go with the contour in a property bag ("Offset", "TrimStart", "TrimEnd").
#pragma once

#include "vqCGeContour.h"
#include "vqCProperty.h"
#include "vqIfPtr.h"
#include "vqPlatform.h"
#include "vqTPropertyBag.h"

// What vqCIUnknownSet::get fills for one entry: its object, counted while held.
class VQ_SDK vqCIUnknownData {
public:
    vqCIUnknownData() = default;
    vqCIUnknownData(const vqCIUnknownData&) = default;
    vqCIUnknownData& operator=(const vqCIUnknownData&) = default;
    virtual ~vqCIUnknownData();

    // The entry's object as its identity; null for an entry not filled.
    operator vqIUnknownPtr() const { return mObject; }
    vqIUnknown* object() const { return mObject.get(); }
    void setObject(vqIUnknown* object) { mObject = vqIUnknownPtr(object); }

private:
    vqIUnknownPtr mObject;
};

// A contour entry: its named values. The trimming settings are "TrimStart" and "TrimEnd" (the lengths
// cut off the contour's ends, 0 when absent); "Offset" is the distance the calculation offsets the
// contour by.
class VQ_SDK vqCContourData : public vqCIUnknownData {
public:
    vqTPropertyBag<vqCProperty>& bag() { return mBag; }
    const vqTPropertyBag<vqCProperty>& bag() const { return mBag; }

    // The named value converted into out: false, out unchanged, when the bag has no such name, the
    // entry holds nothing or its value does not convert. A corrupt index throws as the bag's find.
    bool getValue(const char* name, double& out) const;
    // Sets the named value, adding it when the bag has none of that name.
    void setValue(const char* name, double value);

    // The trimming settings of the entry.
    operator trimContourCfg() const;

private:
    vqTPropertyBag<vqCProperty> mBag;
};

inline constexpr char kcContourTrimStart[] = "TrimStart";
inline constexpr char kcContourTrimEnd[] = "TrimEnd";
inline constexpr char kcContourOffset[] = "Offset";
