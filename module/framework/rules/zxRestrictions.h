// Restrictions as the change rules attach them: a short list of allowed values, or a copy of any
// restriction.
#pragma once

#include "vqCCfgAccessor.h"

#include <initializer_list>

class vqCValResBase;

// A short list of allowed values, as the rules attach them.
struct zxShortList {
    short anValues[6];
    int nCount;
};

// Restricts the parameter to exactly these values (a vqCValConcrete<short>); the set's answer is not
// tested. Without a set the accessor's failure applies.
void zxRestrictShorts(const vqCCfgAccessor& cfg, const char* name, const zxShortList& values);
void zxRestrictShorts(const vqCCfgAccessor& cfg, const char* name, std::initializer_list<short> values);
// Attaches a copy of the restriction to the parameter; the set's answer is not tested.
void zxRestrict(const vqCCfgAccessor& cfg, const char* name, const vqCValResBase& restriction);
