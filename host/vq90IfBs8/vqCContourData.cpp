// Entry data of object sets: the entry's object, and the named values of a contour entry.
#include "vqCContourData.h"

#include "vqCGenValue.h"

#include <cstring>

// Reads and writes the named numbers of a contour entry through its property bag: getValue goes
// through the sorted name index, setValue through the entries themselves, and the trimming
// conversion rests on getValue.
vqCIUnknownData::~vqCIUnknownData() = default;

bool vqCContourData::getValue(const char* name, double& out) const {
    const vqCProperty* entry = mBag.find(name);
    return entry && entry->getValue(out);
}

void vqCContourData::setValue(const char* name, double value) {
    const vqCGenValue<double> held(value);
    vqTArray<vqCProperty>& entries = mBag.entries();
    // Changing a value in place leaves names and entry numbers as they were, so the index stays
    // valid.
    for (std::uint32_t i = 0; i < entries.count(); ++i) {
        if (std::strcmp(entries.at(i).name(), name) != 0) continue;
        entries.at(i).setValue(held);
        return;
    }
    mBag.add(vqCProperty(name, held));
}

vqCContourData::operator trimContourCfg() const {
    trimContourCfg cfg;
    if (!getValue(kcContourTrimStart, cfg.mdStart)) cfg.mdStart = 0.0;
    if (!getValue(kcContourTrimEnd, cfg.mdEnd)) cfg.mdEnd = 0.0;
    return cfg;
}
