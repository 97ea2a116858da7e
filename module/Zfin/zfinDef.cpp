// The Zfin cycle's job definition.
#include "zfinDef.h"
#include "ZfinCfg.h"

vqCZfinDefImp::~vqCZfinDefImp() = default;

ZX_LIFECYCLE(vqCZfinDefImp, kZfinCycle, buildZfinSchema, zxLifecycleDefault)
