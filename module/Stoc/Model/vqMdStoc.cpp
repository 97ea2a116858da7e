// The Stoc cycle's factory unit: its exported factory, type id and parameter-file name.
#include "stocDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Stoc, vqCStocDefImp, kStocCycle)
