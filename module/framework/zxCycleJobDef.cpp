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
    // The base class answers first; the table below sees just the names it declined.
    if (void* answer = vqCCycleJobDefImp::queryInterface(name)) return answer;
    // Keeps a null name out of the string comparisons.
    if (!name) return nullptr;
    for (const zxFace& face : kOwnFaces) {
        // "vqICfgIO1" fails on the first row and matches the second; "vqIUnknown" stops at the
        // first.
        if (stringCompare(face.pszName, name) != 0 && stringCompare("vqIUnknown", name) != 0) continue;
        vqIUnknown* answer = face.pfnFace(this);
        // The reference is taken for the caller, who has to release it; the void pointer carries
        // the face's address, not necessarily the job's start.
        answer->addRef();
        return answer;
    }
    return nullptr;
}

vqCCycleJobDefImp* zxCycleJobDef::newInstance() {
    return nullptr;
}
bool zxCycleJobDef::initialize(vqCPrPropertySet*, vqIfPtr<vqIZentroxModel1>) {
    return false;
}
void zxCycleJobDef::resetCfg() {}
bool zxCycleJobDef::createWithDefaults(vqIfPtr<vqIZentroxModel1>) {
    return false;
}
vqCPrPropertySet* zxCycleJobDef::getPropertySet() {
    return nullptr;
}
void zxCycleJobDef::consistencyCheck() {
    vqCCycleJobDefImp::consistencyCheck();
}

// Answers an error and leaves the status unwritten; Rupp and Stoc replace this with their own
// check.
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
// Fails before reading anything, so the stream's position is unchanged.
nQarn::ifErrorStatus zxCycleJobDef::restore(vqIDbIStream1*) {
    return nQarn::ifError;
}
void zxCycleJobDef::pathsChanged() {}
