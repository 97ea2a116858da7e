// The Cast cycle's job definition.
#include "castDef.h"
#include "CastCfg.h"

vqCCastDefImp::~vqCCastDefImp() = default;

ZX_LIFECYCLE(vqCCastDefImp, kCastCycle, buildCastSchema, zxLifecycleDefault)
