// The in-memory host's formula extension.
#include "zxFormulaExtension.h"

#include <cstring>

// Hands out a reference-counted extension, answers its face by name, and notes which reference
// object it was last given.
zxRef<zxFormulaExtension> zxFormulaExtension::create() {
    return zxRef<zxFormulaExtension>(new zxFormulaExtension);
}

void* zxFormulaExtension::queryInterface(const char* name) {
    if (!name || (std::strcmp(name, kName) != 0 && std::strcmp(name, "vqIUnknown") != 0)) return nullptr;
    _addRef();
    return static_cast<vqIFormulaObjectExtension1*>(this);
}

nQarn::ifErrorStatus zxFormulaExtension::setReferenceObject(vqIUnknown* reference) {
    ++mnCalls;
    mpReference = nullptr;
    if (reference) {
        vqIUnknown* identity = static_cast<vqIUnknown*>(reference->queryInterface("vqIUnknown"));
        mpReference = identity;
        // The reference that queryInterface took is given back at once, so mpReference is an
        // identity to compare and must not be followed.
        if (identity) identity->relRef();
    }
    return nQarn::ifOk;
}
