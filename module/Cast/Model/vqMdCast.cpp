// The Cast cycle's factory unit: its exported factory, type id and parameter-file name.
#include "castDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Cast, vqCCastDefImp, kCastCycle)
