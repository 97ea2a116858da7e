// The Pecl cycle's job definition.
#include "peclDef.h"
#include "PeclCfg.h"

vqCPeclDefImp::~vqCPeclDefImp() = default;

// Pecl's first set-up asks nothing before it builds the set: initialize refuses a job that has one,
// and the set built for it goes again.
ZX_LIFECYCLE(vqCPeclDefImp, kPeclCycle, buildPeclSchema, zxNoUnboundTestOnCreate)
