// The Iso cycle's factory unit: its exported factory, type id and parameter-file name.
#include "isoDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Iso, vqCIsoDefImp, kIsoCycle)
