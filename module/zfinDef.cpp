// The Zfin cycle's job definition.
#include "zfinDef.h"
#include "zxTypeIds.h"

vqCZfinDefImp::~vqCZfinDefImp() = default;

ZX_LIFECYCLE(vqCZfinDefImp, Zfin, "zfinDef", zxBuildCommonHeadOf<kcZfinId>, zxLifecycleDefault)
