// The Zres cycle's job definition.
#include "zresDef.h"
#include "ZresCfg.h"

vqCZresDefImp::~vqCZresDefImp() = default;

ZX_LIFECYCLE(vqCZresDefImp, kZresCycle, buildZresSchema, zxLifecycleDefault)

zxRefJobLink vqCZresDefImp::refJob() {
    return zxRefJobLink(*this, zxZres::messageTable(), zxZres::kRefJobRows);
}

// A new or newly bound job says at once whether it has its reference job.
void vqCZresDefImp::checkAfterInit() {
    refJob().note();
}
