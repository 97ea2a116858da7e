// The Rupp cycle's factory unit: its exported factory, type id and parameter-file name.
#include "ruppDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Rupp, vqCRuppDefImp, kRuppCycle)
