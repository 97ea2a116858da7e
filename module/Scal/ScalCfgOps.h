// The Scal cycle's typed accessor: the shared operations and those only Scal uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

#include "vqCIUnknownSet.h"
#include "vqIfGenValue.h"

// clang-format off
#define ZX_CFG_SCAL_OPS(X) \
    X(GET, getProfile, "Profile", vqCContourSet) \
    X(SET, setProfile, "Profile", vqCContourSet) \
    X(ENABLE, setProfileEnabled, "Profile", void) \
    X(GET, getOffset, "Offset", double) \
    X(ENABLE, setOffsetEnabled, "Offset", void) \
    X(GET, getProfilesFlow, "ProfilesFlow", vqCContourSet) \
    X(SET, setProfilesFlow, "ProfilesFlow", vqCContourSet) \
    X(IS_ENABLED, isProfilesFlowEnabled, "ProfilesFlow", void) \
    X(ENABLE, setProfilesFlowEnabled, "ProfilesFlow", void) \
    X(GET, getSynclines, "Synclines", vqCContourSet) \
    X(SET, setSynclines, "Synclines", vqCContourSet) \
    X(IS_ENABLED, isSynclinesEnabled, "Synclines", void) \
    X(ENABLE, setSynclinesEnabled, "Synclines", void) \
    X(GET, getInvertDirection, "*INV_RICHT", short) \
    X(SET, setInvertDirection, "*INV_RICHT", short) \
    X(GET, getInvertStepover, "*INV_ZUST", short) \
    X(SET, setInvertStepover, "*INV_ZUST", short) \
    X(GET, getRevProf1, "RevProf1", short) \
    X(ENABLE, setRevProf1Enabled, "RevProf1", void) \
    X(GET, getRevProf2, "RevProf2", short) \
    X(ENABLE, setRevProf2Enabled, "RevProf2", void) \
    X(ENABLE, setTopFromProfileEnabled, "TopFromProfile", void) \
    X(ENABLE, setConncectFactorEnabled, "ConncectFactor", void) \
    X(ENABLE, setSkipFirstPathEnabled, "SkipFirstPath", void) \
    X(GET, getSyncStrategy, "SyncStrategy", short) \
    X(ENABLE, setInfeedModeEnabled, "InfeedMode", void)
// clang-format on

// Scal's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxScalAccessor, ZX_CFG_SCAL_OPS)
