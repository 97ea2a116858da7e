// How the module marks the functions it exports, and the three it exports for its live-object count.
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

// A cycle's factory: a new job of that cycle for the type id p (compared without regard to case) and
// the host's model, its "vqIUnknown" into *v; true exactly when *v holds it.
#define ZX_DECLARE_FACTORY(Id)                                                                               \
    ZX_EXPORT bool VQ_STDCALL vqZxNew##Id##Def(const char* p, vqIZentroxModel1* model, vqIUnknown** v);
