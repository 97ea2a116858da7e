// The Iso cycle's job definition.
#include "isoDef.h"
#include "IsoCfg.h"

vqCIsoDefImp::~vqCIsoDefImp() = default;

ZX_LIFECYCLE(vqCIsoDefImp, kIsoCycle, buildIsoSchema, zxLifecycleDefault)
