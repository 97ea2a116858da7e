// The accessor operations that several cycles share: one row per operation, expanded into
// vqCCfgAccessor's members (and walked by the tests).
#pragma once

// Each row is X(shape, operation, property, type); the shapes are those of vqCCfgAccessor:
// GET and SET read and write the property as the type; ENABLE, FIXED, WARNING and ERROR set or
// clear one flag bit; IS_ENABLED, IS_FIXED and IS_PERSISTENT test one. Flag rows carry the type
// void.
// clang-format off
#define ZX_CFG_SHARED_OPS(X) \
    X(GET, getAllowNegativeAllowance, "AllowNegativeAllowance", short) \
    X(GET, getAllowance, "*AUFMASS", double) \
    X(GET, getBoundMode, "*BOUND_MODE", short) \
    X(GET, getFinishPass, "*FINISH_PASS", short) \
    X(GET, getHoldercheck, "Holdercheck", short) \
    X(GET, getHoldercheckMode, "HoldercheckMode", short) \
    X(GET, getHorizontalOffset, "HorizontalOffset", double) \
    X(GET, getInfeedMode, "InfeedMode", short) \
    X(GET, getJobId, "*JOBID", long) \
    X(GET, getMachiningDirection, "*BEARBEITRICHT", short) \
    X(GET, getMacroTmode, "*MACRO_TMODE", short) \
    X(GET, getModelCheck, "ModelCheck", short) \
    X(GET, getMultiPoly, "*MULTI_POLY", short) \
    X(GET, getReftoolDiameter, "ReftoolDiameter", double) \
    X(GET, getSlopeMode, "*SLOPE_MODE", short) \
    X(GET, getStepMode, "*STEP_MODE", short) \
    X(GET, getStepfactor, "Stepfactor", double) \
    X(GET, getStockmode, "Stockmode", short) \
    X(GET, getToolType, "Type", int) \
    X(GET, getUseMinG0Dist, "UseMinG0Dist", short) \
    X(SET, setAllowNegativeAllowance, "AllowNegativeAllowance", short) \
    X(SET, setBoundMode, "*BOUND_MODE", short) \
    X(SET, setHeadClearance, "HeadClearance", double) \
    X(SET, setHolderClearance, "HolderClearance", double) \
    X(SET, setHoldercheckMode, "HoldercheckMode", short) \
    X(SET, setInfeedMode, "InfeedMode", short) \
    X(SET, setMacroStart, "*MACRO_START", short) \
    X(SET, setReftoolDiameter, "ReftoolDiameter", double) \
    X(SET, setStepfactor, "Stepfactor", double) \
    X(SET, setStockmode, "Stockmode", short) \
    X(ENABLE, setAddSurfsEnabled, "AddSurfs", void) \
    X(ENABLE, setBoundaryOffsetEnabled, "BoundaryOffset", void) \
    X(ENABLE, setClimbEnabled, "*CLIMB", void) \
    X(ENABLE, setConsiderTooltypeEnabled, "considerTooltype", void) \
    X(ENABLE, setFilletCornersEnabled, "*FILLET_CORNERS", void) \
    X(ENABLE, setFilletRadiusEnabled, "*FILLET_RADIUS", void) \
    X(ENABLE, setFinishPassEnabled, "*FINISH_PASS", void) \
    X(ENABLE, setGenerateArcsEnabled, "*GENERATE_ARCS", void) \
    X(ENABLE, setHCClearanceFactorEnabled, "HCClearanceFactor", void) \
    X(ENABLE, setHeadClearanceEnabled, "HeadClearance", void) \
    X(ENABLE, setHolderClearanceEnabled, "HolderClearance", void) \
    X(ENABLE, setHoldercheckEnabled, "Holdercheck", void) \
    X(ENABLE, setHoldercheckModeEnabled, "HoldercheckMode", void) \
    X(ENABLE, setInfeedFeedrateEnabled, "InfeedFeedrate", void) \
    X(ENABLE, setInfeedRadiusEnabled, "*INFEED_RADIUS", void) \
    X(ENABLE, setMacAppFeedEnabled, "MacAppFeed", void) \
    X(ENABLE, setMacRetFeedEnabled, "MacRetFeed", void) \
    X(ENABLE, setMacroEndEnabled, "*MACRO_END", void) \
    X(ENABLE, setMacroEradEnabled, "*MACRO_ERAD", void) \
    X(ENABLE, setMacroNormalEnabled, "*MACRO_NORMAL", void) \
    X(ENABLE, setMacroSradEnabled, "*MACRO_SRAD", void) \
    X(ENABLE, setMacroStartEnabled, "*MACRO_START", void) \
    X(ENABLE, setMacroTradEnabled, "*MACRO_TRAD", void) \
    X(ENABLE, setMacroTswinEnabled, "*MACRO_TSWIN", void) \
    X(ENABLE, setPlanesOnlyEnabled, "*PLANES_ONLY", void) \
    X(ENABLE, setPlungepointEnabled, "Plungepoint", void) \
    X(ENABLE, setSafetyMaxDistEnabled, "*SICH_MAXDIST", void) \
    X(ENABLE, setSlopeAngleEnabled, "*SLOPE_ANGLE", void) \
    X(ENABLE, setStockmodeEnabled, "Stockmode", void) \
    X(FIXED, setBoundModeFixed, "*BOUND_MODE", void) \
    X(WARNING, setAllowanceWarningMark, "*AUFMASS", void) \
    X(ERROR, setAllowanceErrorMark, "*AUFMASS", void) \
    X(ERROR, setHorizontalOffsetErrorMark, "HorizontalOffset", void) \
    X(ERROR, setReftoolDiameterErrorMark, "ReftoolDiameter", void) \
    X(IS_ENABLED, isFinishPassEnabled, "*FINISH_PASS", void) \
    X(IS_ENABLED, isHoldercheckEnabled, "Holdercheck", void) \
    X(IS_ENABLED, isInfeedModeEnabled, "InfeedMode", void) \
    X(IS_ENABLED, isMacroStartEnabled, "*MACRO_START", void) \
    X(IS_FIXED, isBoundModeFixed, "*BOUND_MODE", void)
// clang-format on
