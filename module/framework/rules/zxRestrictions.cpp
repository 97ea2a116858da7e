// The restrictions the change rules attach.
#include "zxRestrictions.h"

#include "vqCCycleJobDefImp.h"
#include "vqCValRestrict.h"
#include "zxParamNames.h"
#include "zxPropAccess.h"

#include <cmath>

// Attaches restrictions to a named parameter in the accessor's property set. Each form checks for
// the set first and hands over to accessFailed without one; the short-list forms build a
// vqCValConcrete from their values.
void zxRestrictShorts(const vqCCfgAccessor& cfg, const char* name, const zxShortList& values) {
    if (!cfg.mpProp) return cfg.accessFailed();
    vqCValConcrete<short> list{};
    // nCount bounds the loop, not the array size: {{0, 2}, 2} adds 0 and 2 and skips the four
    // zero-filled elements.
    for (int i = 0; i < values.nCount; ++i)
        list.add(values.anValues[i]);
    cfg.mpProp->setRestrictions(name, list);
}

void zxRestrictShorts(const vqCCfgAccessor& cfg, const char* name, std::initializer_list<short> values) {
    if (!cfg.mpProp) return cfg.accessFailed();
    cfg.mpProp->setRestrictions(name, vqCValConcrete<short>(values));
}

void zxRestrict(const vqCCfgAccessor& cfg, const char* name, const vqCValResBase& restriction) {
    if (!cfg.mpProp) return cfg.accessFailed();
    cfg.mpProp->setRestrictions(name, restriction);
}
