// The module's live-object count.
#include "zxModuleExports.h"

namespace {
// A plain integer: the host calls every export on its one thread.
int gnLiveObjects = 0;
} // namespace

ZX_EXPORT int VQ_STDCALL lockModule() {
    return ++gnLiveObjects;
}

ZX_EXPORT int VQ_STDCALL unlockModule() {
    return --gnLiveObjects;
}

ZX_EXPORT bool VQ_STDCALL canUnload() {
    return gnLiveObjects == 0;
}
