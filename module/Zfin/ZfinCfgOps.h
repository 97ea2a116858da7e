// The Zfin cycle's typed accessor: the shared operations and those only Zfin uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

#include "vqCPointData.h"
#include "vqIVectorAssociate.h"
#include "zxGenValues.h"

// The level strategy and its connection, path compensation, the boundary projection, the plunge point,
// the return and smooth macros, the slope handling, the spiral stepdown's ramp, the vertical infeed and
// the two ways of bounding the region.
// clang-format off
#define ZX_CFG_ZFIN_OPS(X) \
    X(GET, getPathmode, "Pathmode", short) \
    X(SET, setPathmode, "Pathmode", short) \
    X(GET, getStepmode, "Stepmode", short) \
    X(SET, setStepmode, "Stepmode", short) \
    X(IS_ENABLED, isStepmodeEnabled, "Stepmode", void) \
    X(ENABLE, setStepmodeEnabled, "Stepmode", void) \
    X(GET, getAllowPathComp, "AllowPathComp", short) \
    X(SET, setAllowPathComp, "AllowPathComp", short) \
    X(GET, getPathCompensation, "PathCompensation", short) \
    X(SET, setPathCompensation, "PathCompensation", short) \
    X(ENABLE, setPathCompensationEnabled, "PathCompensation", void) \
    X(FIXED, setPathCompensationFixed, "PathCompensation", void) \
    X(SET, setStepMode, "*STEP_MODE", short) \
    X(FIXED, setStepModeFixed, "*STEP_MODE", void) \
    X(GET, getBoundaryStrategy, "BoundaryStrategy", short) \
    X(FIXED, setBoundaryStrategyFixed, "BoundaryStrategy", void) \
    X(GET, getBoundProjection, "BoundProjection", vqIfPtr<vqIVectorAssociate>) \
    X(SET, setBoundProjection, "BoundProjection", vqIfPtr<vqIVectorAssociate>) \
    X(IS_ENABLED, isBoundProjectionEnabled, "BoundProjection", void) \
    X(ENABLE, setBoundProjectionEnabled, "BoundProjection", void) \
    X(ERROR, setBoundProjectionErrorMark, "BoundProjection", void) \
    X(IS_PERSISTENT, isBoundProjectionPersistent, "BoundProjection", void) \
    X(GET, getBoundProjectMode, "BoundProjectMode", short) \
    X(SET, setBoundProjectMode, "BoundProjectMode", short) \
    X(IS_ENABLED, isBoundProjectModeEnabled, "BoundProjectMode", void) \
    X(ENABLE, setBoundProjectModeEnabled, "BoundProjectMode", void) \
    X(FIXED, setBoundProjectModeFixed, "BoundProjectMode", void) \
    X(GET, getPlungepoint, "Plungepoint", vqCPointData) \
    X(IS_ENABLED, isPlungepointEnabled, "Plungepoint", void) \
    X(ENABLE, setPlungeOnceEnabled, "PlungeOnce", void) \
    X(GET, getSafetyMaxDist, "*SICH_MAXDIST", double) \
    X(SET, setMacroStrategy, "MacroStrategy", short) \
    X(GET, getFilletCorners, "*FILLET_CORNERS", short) \
    X(GET, getAllowSpiralFillet, "AllowSpiralFillet", short) \
    X(GET, getMacroReturn, "*MACRO_RETURN", short) \
    X(SET, setMacroReturn, "*MACRO_RETURN", short) \
    X(ENABLE, setMacroReturnEnabled, "*MACRO_RETURN", void) \
    X(FIXED, setMacroReturnFixed, "*MACRO_RETURN", void) \
    X(ENABLE, setMacroSsmoothEnabled, "*MACRO_SSMOOTH", void) \
    X(ENABLE, setMacroSlengthEnabled, "*MACRO_SLENGTH", void) \
    X(ENABLE, setMacroSclearSideEnabled, "*MACRO_SCLEAR_SIDE", void) \
    X(ENABLE, setMacroSclearAxialEnabled, "*MACRO_SCLEAR_AXIAL", void) \
    X(ENABLE, setMacroSliftMaxEnabled, "*MACRO_SLIFT_MAX", void) \
    X(ENABLE, setMacroEsmoothEnabled, "*MACRO_ESMOOTH", void) \
    X(ENABLE, setMacroElengthEnabled, "*MACRO_ELENGTH", void) \
    X(ENABLE, setMacroEclearSideEnabled, "*MACRO_ECLEAR_SIDE", void) \
    X(ENABLE, setMacroEclearAxialEnabled, "*MACRO_ECLEAR_AXIAL", void) \
    X(ENABLE, setMacroEliftMaxEnabled, "*MACRO_ELIFT_MAX", void) \
    X(IS_ENABLED, isSlopeModeEnabled, "*SLOPE_MODE", void) \
    X(ENABLE, setSlopeModeEnabled, "*SLOPE_MODE", void) \
    X(FIXED, setSlopeModeFixed, "*SLOPE_MODE", void) \
    X(SET, setSlopeMode, "*SLOPE_MODE", short) \
    X(ENABLE, setSortBossesEnabled, "SortBosses", void) \
    X(GET, getRampmode, "Rampmode", short) \
    X(ENABLE, setRampmodeEnabled, "Rampmode", void) \
    X(ENABLE, setRampfactorEnabled, "Rampfactor", void) \
    X(SET, setHoldercheck, "Holdercheck", short) \
    X(FIXED, setHoldercheckModeFixed, "HoldercheckMode", void) \
    X(GET, getVerticalInfeed, "VerticalInfeed", short) \
    X(SET, setVerticalInfeed, "VerticalInfeed", short) \
    X(FIXED, setVerticalInfeedFixed, "VerticalInfeed", void) \
    X(ENABLE, setScallopHeightEnabled, "*SCAL_HEIGHT", void) \
    X(ENABLE, setMinVertStepdownEnabled, "MinVertStepdown", void) \
    X(ENABLE, setVertStepdownEnabled, "*VERTZUSTEL", void) \
    X(ENABLE, setBoundaryEnabled, "Boundary", void) \
    X(ENABLE, setMillingSurfacesEnabled, "MillingSurfaces", void) \
    X(ENABLE, setClipModeEnabled, "ClipMode", void) \
    X(ENABLE, setClipOffsetEnabled, "ClipOffset", void) \
    X(ENABLE, setClipSurfacesEnabled, "ClipSurfaces", void) \
    X(ENABLE, setClipToleranceEnabled, "ClipTolerance", void)
// clang-format on

// Zfin's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxZfinAccessor, ZX_CFG_ZFIN_OPS)
