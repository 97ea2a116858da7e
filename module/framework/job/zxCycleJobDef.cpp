// The shared frame of the cycles' job definitions.
#include "zxCycleJobDef.h"

#include "vqTextCompare.h"

namespace {
// The module's own faces, tested in this order; each also accepts "vqIUnknown", so the first
// answers the object's identity.
struct zxFace {
    const char* pszName;
    vqIUnknown* (*pfnFace)(zxCycleJobDef*);
};

template <class I> vqIUnknown* faceOf(zxCycleJobDef* job) {
    return static_cast<I*>(job);
}

const zxFace kOwnFaces[] = {
    {"vqIPofStatusCheck1", &faceOf<vqIPofStatusCheck1>},
    {"vqICfgIO1", &faceOf<vqICfgIO1>},
    {"vqIPersistent1", &faceOf<vqIPersistent1>},
    {"vqIZxPathDepObj", &faceOf<vqIZxPathDepObj>},
};
} // namespace

void* zxCycleJobDef::queryInterface(const char* name) {
    if (void* answer = vqCCycleJobDefImp::queryInterface(name)) return answer;
    if (!name) return nullptr;
    for (const zxFace& face : kOwnFaces) {
        if (stringCompare(face.pszName, name) != 0 && stringCompare("vqIUnknown", name) != 0) continue;
        vqIUnknown* answer = face.pfnFace(this);
        answer->addRef();
        return answer;
    }
    return nullptr;
}

// newInstance, initialize, resetCfg, createWithDefaults, getPropertySet, consistencyCheck and
// pathsChanged are the shared lifecycle's (zxJobLifecycle.cpp).

nQarn::ifErrorStatus zxCycleJobDef::pofStatusCheck(short*, _pofStatCfg*) {
    return nQarn::ifError;
}
nQarn::ifErrorStatus zxCycleJobDef::cfgWrite(vqIUnknown*, int, vqLongArg) {
    return nQarn::ifError;
}
nQarn::ifErrorStatus zxCycleJobDef::cfgRead(vqIUnknown*, int, vqLongArg) {
    return nQarn::ifError;
}
const char* zxCycleJobDef::persistentClassName() {
    return "";
}
nQarn::ifErrorStatus zxCycleJobDef::save(vqIDbOStream1*) {
    return nQarn::ifError;
}
nQarn::ifErrorStatus zxCycleJobDef::restore(vqIDbIStream1*) {
    return nQarn::ifError;
}
