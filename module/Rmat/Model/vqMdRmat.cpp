// The Rmat cycle's factory unit: its exported factory, type id and parameter-file name.
#include "rmatDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Rmat, vqCRmatDefImp, kRmatCycle)
