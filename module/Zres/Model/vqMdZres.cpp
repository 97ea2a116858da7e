// The Zres cycle's factory unit: its exported factory, type id and parameter-file name.
#include "zresDef.h"
#include "zxFactory.h"

ZX_FACTORY_UNIT(Zres, vqCZresDefImp, kZresCycle)
