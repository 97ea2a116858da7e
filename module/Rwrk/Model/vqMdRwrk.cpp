// The Rwrk cycle's factory unit: its exported factory, type id and parameter-file name.
#include "rwrkDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Rwrk, vqCRwrkDefImp, kRwrkCycle)
