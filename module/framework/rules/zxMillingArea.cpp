// The milling area a job refers to, as the change rules ask it.
#include "zxMillingArea.h"

#include "vqCPrPropertySet.h"
#include "zxObjAccess.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

// Follows a job's milling-area reference and works out what the area means for the allowance
// rules. zxAreaAllowanceOf resolves the object, reads its mode, and then either asks for a
// warning, reports an added allowance or returns the defaults.
const vqCPropAddress& zxMillAreaAllowanceAddress() {
    static const vqCPropAddress address(kpMillAreaRef, kpMinMaAllowance, nullptr);
    return address;
}
const vqCPropAddress& zxMillAreaModeAddress() {
    static const vqCPropAddress address(kpMillAreaRef, kpMAMode, nullptr);
    return address;
}

zxMillingArea zxMillingAreaOf(vqIGenericObject* job) {
    zxMillingArea area;
    vqIfPtrBase referred;
    job->getReference(kpMillAreaRef, referred.outPtr(), nullptr);
    if (referred.isNull()) return area;
    vqIfPtrBase face;
    face.attach(static_cast<vqIUnknown*>(referred.get()->queryInterface("vqIZxMillingArea2")));
    vqIfPtr<vqIGenericObject> object(referred.get());
    // An object that answers the area interface but not the generic one still counts as an area;
    // its object stays null and its mode therefore reads as 0.
    area.bIsArea = !face.isNull();
    if (area.bIsArea && !object.isNull()) area.object = object;
    return area;
}

short zxMillingAreaMode(const zxMillingArea& area) {
    short mode = 0;
    if (!area.object.isNull() && !objGet(area.object.typed(), kpMAMode, mode)) mode = 0;
    return mode;
}

zxAreaAllowance zxAreaAllowanceOf(const vqCCfgAccessor& cfg, vqIGenericObject* job) {
    zxAreaAllowance seen;
    const zxMillingArea area = zxMillingAreaOf(job);
    const short mode = zxMillingAreaMode(area);
    if (!area.bIsArea || cfg.getMultiPoly() == 0) return seen;
    if (mode == 1) {
        seen.bWarnOnly = true;
        return seen;
    }
    // A mode such as 2 returns the defaults, with no warning and 0.0 added, even if the area has
    // an allowance.
    if (mode != 0) return seen;
    vqCPrPropertySet* areaSet = nullptr;
    // The inner read runs only when the reference yields a set; otherwise dAdded keeps its initial
    // 0.0.
    if (propGet(cfg.mpProp, kpMillAreaRef, areaSet) && areaSet &&
        !propGet(areaSet, kpMinMaAllowance, seen.dAdded))
        seen.dAdded = 0.0;
    return seen;
}
