// The Rwrk cycle's job definition.
#include "rwrkDef.h"
#include "RwrkCfg.h"

namespace {
// The host's message mode while initialize runs the reference rule.
constexpr char kpMessageMode[] = "*MESSAGEMODE";
} // namespace

vqCRwrkDefImp::~vqCRwrkDefImp() = default;

ZX_LIFECYCLE(vqCRwrkDefImp, kRwrkCycle, buildRwrkSchema, zxLifecycleDefault)

zxRefJobLink vqCRwrkDefImp::refJob() {
    return zxRefJobLink(*this, zxRwrk::messageTable(), zxRwrk::kRefJobRows);
}

void vqCRwrkDefImp::checkAfterInit() {
    const zxTempProperty messageMode(cfg.mpProp, kpMessageMode, 0);
    onRefjobChanged(kpRefjob);
}
