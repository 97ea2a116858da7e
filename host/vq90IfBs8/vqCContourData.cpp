// Contour data: the named values of a contour looked up in its bag.
#include "vqCContourData.h"

bool vqCContourData::getValue(const char* name, double& out) const {
    const vqCProperty* entry = mBag.find(name);
    return entry && entry->getValue(out);
}
