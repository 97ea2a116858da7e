// Builds the Rupp cycle's parameter schema; the static stepover ranges.
#include "RuppCfg.h"

#include "vqCValRestrict.h"
#include "zxTypeIds.h"

namespace {
// The bounds the two ranges are made of, in the order they are built; each range keeps copies.
const vqCValBigger<double> kAboveZero(0.0);
const vqCValSmaller<double> kBelowOne(1.0);
const vqCValSmaller<double> kBelowOutsideInLimit(0.500001);
} // namespace

namespace zxRupp {
const vqCAnd stepfactorOutsideInRange(kAboveZero, kBelowOutsideInLimit);
const vqCAnd stepfactorRange(kAboveZero, kBelowOne);
} // namespace zxRupp

bool buildRuppSchema(vqCPrPropertySet* set) {
    return zxBuildSchema(set, kRuppSchema, kcRuppId);
}
