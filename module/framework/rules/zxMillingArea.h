// The milling area a job refers to through "MillAreaRef", as the change rules ask it: whether it is
// one, its definition mode, and the allowance of its own that the calculation adds to the job's.
#pragma once

#include "vqCCfgAccessor.h"
#include "vqCPropAddress.h"
#include "vqIGenericObject.h"
#include "vqIfPtr.h"

// The addresses of the area's "MinMaAllowance" and "MAMode", built on first use (so before any
// message map that names them).
const vqCPropAddress& zxMillAreaAllowanceAddress();
const vqCPropAddress& zxMillAreaModeAddress();

// What the job's "MillAreaRef" refers to: whether the object answers vqIZxMillingArea2, and its
// generic-object face when it answers both.
struct zxMillingArea {
    bool bIsArea = false;
    vqIfPtr<vqIGenericObject> object;
};

// The object the job's own reference "MillAreaRef" gives (vqIGenericObject::getReference).
zxMillingArea zxMillingAreaOf(vqIGenericObject* job);

// The area's definition mode "MAMode"; 0 unless it answers both faces and the mode reads.
short zxMillingAreaMode(const zxMillingArea& area);

// How the allowance rules see the area. On an area with "*MULTI_POLY" not 0: in mode 1 (taken from a
// file) the area carries allowances no rule can see, so the rule only warns (bWarnOnly); in mode 0
// (defined by surfaces) its "MinMaAllowance" (from the set "MillAreaRef" refers to, 0 when it does
// not read) is added to "*AUFMASS". No area or "*MULTI_POLY" 0: nothing is added.
struct zxAreaAllowance {
    bool bWarnOnly = false;
    double dAdded = 0.0;
};
// "*MULTI_POLY" is read through cfg, which throws false when it cannot be read; it is read only when
// there is an area.
zxAreaAllowance zxAreaAllowanceOf(const vqCCfgAccessor& cfg, vqIGenericObject* job);
