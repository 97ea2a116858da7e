// The fifteen functions the module exports to the host.
#pragma once

#include "vqPlatform.h"

class vqIUnknown;
class vqIZentroxModel1;

#if defined(_WIN32)
// Names and ordinals come from the module-definition file; nothing is marked for export here.
#define ZX_EXPORT extern "C"
#else
#define ZX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The live-object count: job definitions constructed and not yet destroyed.
ZX_EXPORT int VQ_STDCALL lockModule();   // adds 1, returns the new count
ZX_EXPORT int VQ_STDCALL unlockModule(); // subtracts 1, returns the new count
ZX_EXPORT bool VQ_STDCALL canUnload();   // true exactly when the count is 0

// The factories, one per cycle: a new job of that cycle for the type id p (compared without regard to
// case) and the host's model, its "vqIUnknown" into *v; true exactly when *v holds it.
#define ZX_DECLARE_FACTORY(Id)                                                                               \
    ZX_EXPORT bool VQ_STDCALL vqZxNew##Id##Def(const char* p, vqIZentroxModel1* model, vqIUnknown** v);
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
#undef ZX_DECLARE_FACTORY
