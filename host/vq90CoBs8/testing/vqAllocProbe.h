// The stand-in's view of the value and restriction heaps, for tests: counts of what was allocated and
// is alive, and an injected shortage that makes the next allocations yield no memory.
#pragma once

#include "vqPlatform.h"

struct vqCAllocCounts {
    long mnMade = 0; // heap allocations served since the start
    long mnLive = 0; // heap blocks not yet freed
};

VQ_SDK vqCAllocCounts vqGenValAllocCounts();
VQ_SDK vqCAllocCounts vqValResAllocCounts();

// The next n heap allocations of generic values (or of restrictions) yield no memory.
VQ_SDK void vqGenValFailAllocations(int n);
VQ_SDK void vqValResFailAllocations(int n);
