// The fifteen functions the module exports to the host: the live-object count and one factory per
// cycle.
#pragma once

#include "zxModuleExports.h"

ZX_DECLARE_FACTORY(Cast)
ZX_DECLARE_FACTORY(Curv)
ZX_DECLARE_FACTORY(Iso)
ZX_DECLARE_FACTORY(Pecl)
ZX_DECLARE_FACTORY(Plun)
ZX_DECLARE_FACTORY(Rmat)
ZX_DECLARE_FACTORY(Rupp)
ZX_DECLARE_FACTORY(Rwrk)
ZX_DECLARE_FACTORY(Scal)
ZX_DECLARE_FACTORY(Stoc)
ZX_DECLARE_FACTORY(Zfin)
ZX_DECLARE_FACTORY(Zres)
