// The two "Stepfactor" ranges the roughing cycles with a planar outside-in mode (Rupp, Stoc) attach.
#pragma once

class vqCAnd;

// Built when the module loads and shared read-only by every job that uses them (the set keeps a copy
// of what it is given): 0 < value < 1.0, the schemas' own range, and in the planar outside-in mode
// 0 < value < 0.500001, so that 0.5 itself stays allowed.
namespace zxStepfactor {
extern const vqCAnd stepfactorRange;
extern const vqCAnd stepfactorOutsideInRange;
} // namespace zxStepfactor
