// The Zfin cycle's job definition.
#include "zfinDef.h"
#include "zxTypeIds.h"
#include "zxcfg/ZfinCfg.h"

vqCZfinDefImp::~vqCZfinDefImp() = default;

ZX_LIFECYCLE(vqCZfinDefImp, Zfin, "zfinDef", buildZfinSchema, zxLifecycleDefault)
