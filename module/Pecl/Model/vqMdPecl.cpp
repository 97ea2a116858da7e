// The Pecl cycle's factory unit: its exported factory, type id and parameter-file name.
#include "peclDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Pecl, vqCPeclDefImp, kPeclCycle)
