// The Zfin cycle's factory unit: its exported factory, type id and parameter-file name.
#include "zfinDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Zfin, vqCZfinDefImp, kZfinCycle)
