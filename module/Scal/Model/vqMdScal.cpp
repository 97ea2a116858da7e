// The Scal cycle's factory unit: its exported factory, type id and parameter-file name.
#include "scalDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Scal, vqCScalDefImp, kScalCycle)
