// The in-memory host application.
#include "zxApplication.h"

#include <cstring>

zxRef<zxApplication> zxApplication::create() {
    return zxRef<zxApplication>(new zxApplication);
}

void* zxApplication::queryInterface(const char* name) {
    if (!name || (std::strcmp(name, "vqIZentroxApp1") != 0 && std::strcmp(name, "vqIUnknown") != 0))
        return nullptr;
    _addRef();
    return static_cast<vqIZentroxApp1*>(this);
}
