// The Curv cycle's factory unit: its exported factory, type id and parameter-file name.
#include "curvDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Curv, vqCCurvDefImp, kCurvCycle)
