// The Iso cycle's job definition.
#include "isoDef.h"
#include "zxTypeIds.h"
#include "zxcfg/IsoCfg.h"

vqCIsoDefImp::~vqCIsoDefImp() = default;

ZX_LIFECYCLE(vqCIsoDefImp, Iso, "isoDef", buildIsoSchema, zxLifecycleDefault)
