// The Iso cycle's typed accessor: the shared operations and those only Iso uses, in the row form
// of zxCfgSharedOps.h.
#pragma once

#include "vqCCfgAccessor.h"

#include "vqCIUnknownSet.h"

// The surfaces to machine and the clip surfaces (copies), the face-normal switches, the boundary
// reduction, and the normal macro that an accepted undercut fixes.
// clang-format off
#define ZX_CFG_ISO_OPS(X) \
    X(GET, getSurfaces, "Surfaces", vqCSurfaceSet) \
    X(GET, getClipSurfaces, "ClipSurfaces", vqCSurfaceSet) \
    X(GET, getUseTcs, "UseTcs", short) \
    X(GET, getInvertFace, "InvertFace", short) \
    X(ENABLE, setInvertFaceEnabled, "InvertFace", void) \
    X(GET, getUseAddFeeds, "UseAddFeeds", short) \
    X(ENABLE, setBndReductionEnabled, "*BND_REDUCTION", void) \
    X(GET, getMacroNormal, "*MACRO_NORMAL", short) \
    X(SET, setMacroNormal, "*MACRO_NORMAL", short) \
    X(FIXED, setMacroNormalFixed, "*MACRO_NORMAL", void) \
    X(GET, getAcceptUndercut, "AcceptUndercut", short)
// clang-format on

// Iso's accessor.
ZX_CFG_CYCLE_ACCESSOR(zxIsoAccessor, ZX_CFG_ISO_OPS)
