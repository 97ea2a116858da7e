// The shared "Stepfactor" ranges of the planar outside-in mode, built when the module loads.
#include "zxStepfactorRanges.h"

#include "vqCValRestrict.h"

namespace {
// The bounds the two ranges are made of, in the order they are built; each range keeps copies.
const vqCValBigger<double> kAboveZero(0.0);
const vqCValSmaller<double> kBelowOne(1.0);
const vqCValSmaller<double> kBelowOutsideInLimit(0.500001);
} // namespace

namespace zxStepfactor {
const vqCAnd stepfactorOutsideInRange(kAboveZero, kBelowOutsideInLimit);
const vqCAnd stepfactorRange(kAboveZero, kBelowOne);
} // namespace zxStepfactor
