// The Cast cycle's job definition.
#include "castDef.h"
#include "zxTypeIds.h"
#include "zxcfg/CastCfg.h"

vqCCastDefImp::~vqCCastDefImp() = default;

ZX_LIFECYCLE(vqCCastDefImp, Cast, "castDef", buildCastSchema, zxLifecycleDefault)
