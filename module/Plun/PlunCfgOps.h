// The Plun cycle's typed accessor: the shared operations and those only Plun uses, in the row form
// of zxCfgSharedOps.h. The last three read the tool's own set: they are used on an accessor built
// over the set "Tool" refers to.
#pragma once

#include "vqCCfgAccessor.h"

#include "vqCIUnknownSet.h"
#include "vqIfGenValue.h"

// clang-format off
#define ZX_CFG_PLUN_OPS(X) \
    X(GET, getPlunStrat, "PlunStrat", short) \
    X(SET, setPlunStrat, "PlunStrat", short) \
    X(FIXED, setPlunStratFixed, "PlunStrat", void) \
    X(SET, setMachiningDirection, "*BEARBEITRICHT", short) \
    X(GET, getInvertDirection, "*INV_RICHT", short) \
    X(SET, setInvertDirection, "*INV_RICHT", short) \
    X(GET, getInvertStepover, "*INV_ZUST", short) \
    X(SET, setInvertStepover, "*INV_ZUST", short) \
    X(GET, getProfile, "Profile", vqCContourSet) \
    X(SET, setProfile, "Profile", vqCContourSet) \
    X(IS_PERSISTENT, isProfileStorable, "Profile", void) \
    X(GET, getStepPathN, "StepPathN", double) \
    X(ENABLE, setStepPathNEnabled, "StepPathN", void) \
    X(ERROR, setStepPathNErrorMark, "StepPathN", void) \
    X(GET, getStepPathB, "StepPathB", double) \
    X(ENABLE, setStepPathBEnabled, "StepPathB", void) \
    X(WARNING, setStepPathBWarningMark, "StepPathB", void) \
    X(GET, getStepSide, "StepSide", double) \
    X(ENABLE, setStepSideEnabled, "StepSide", void) \
    X(WARNING, setStepSideWarningMark, "StepSide", void) \
    X(GET, getOutsideIn, "*OUTSIDE_IN", short) \
    X(ENABLE, setOutsideInEnabled, "*OUTSIDE_IN", void) \
    X(GET, getMacroErad, "*MACRO_ERAD", double) \
    X(SET, setMacroErad, "*MACRO_ERAD", double) \
    X(FIXED, setMacroEradFixed, "*MACRO_ERAD", void) \
    X(GET, getRetractLengthSaved, "RetractLengthSaved", double) \
    X(SET, setRetractLengthSaved, "RetractLengthSaved", double) \
    X(GET, getPlungepoints, "Plungepoints", vqCContourSet) \
    X(SET, setPlungepoints, "Plungepoints", vqCContourSet) \
    X(ENABLE, setPlungepointsEnabled, "Plungepoints", void) \
    X(GET, getRapidRetract, "RapidRetract", short) \
    X(ENABLE, setRetractFeedrateEnabled, "RetractFeedrate", void) \
    X(GET, getDiameter, "Diameter", double) \
    X(GET, getCenterCutting, "CenterCutting", short) \
    X(GET, getCutWidth, "CutWidth", double)
// clang-format on

// Plun's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxPlunAccessor, ZX_CFG_PLUN_OPS)
