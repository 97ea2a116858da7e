// The in-memory host application.
#include "zxApplication.h"

#include <cstring>

// Holds one counted reference on the installed object factory: setObjectFactory swaps it,
// getObjectFactory hands each successful caller a further one to release, and the destructor drops
// it.
zxRef<zxApplication> zxApplication::create() {
    return zxRef<zxApplication>(new zxApplication);
}

void* zxApplication::queryInterface(const char* name) {
    if (!name || (std::strcmp(name, "vqIZentroxApp1") != 0 && std::strcmp(name, "vqIUnknown") != 0))
        return nullptr;
    _addRef();
    return static_cast<vqIZentroxApp1*>(this);
}

zxApplication::~zxApplication() {
    setObjectFactory(nullptr);
}

nQarn::ifErrorStatus zxApplication::getObjectFactory(vqIObjectFactory1** factory) {
    if (!factory) return nQarn::ifError;
    *factory = mpFactory;
    // With none installed, the caller's pointer has already been set to null.
    if (!mpFactory) return nQarn::ifError;
    mpFactory->addRef();
    return nQarn::ifOk;
}

void zxApplication::setObjectFactory(vqIObjectFactory1* factory) {
    // Counting the new factory before releasing the old keeps it alive when the same one is set
    // again.
    if (factory) factory->addRef();
    vqIObjectFactory1* old = mpFactory;
    mpFactory = factory;
    if (old) old->relRef();
}
