// The Plun cycle's factory unit: its exported factory, type id and parameter-file name.
#include "plunCtrl.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Plun, vqCPlunDefImp, kPlunCycle)
