#include "zxHostHeap.h"

// Any C library header defines __GLIBC__ where the library is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void zxSetHostHeapPolicy() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
    // Blocks below 32 MiB (every job's, the document streams' chunks) come from the heap, and the heap
    // keeps up to 1 GiB it no longer uses instead of handing it back: the next document built or saved
    // then takes memory already mapped instead of faulting in fresh pages. Larger blocks, such as a
    // whole document's bytes joined once, are mapped on their own and given back when freed.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}
