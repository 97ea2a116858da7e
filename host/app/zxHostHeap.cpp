#include "zxHostHeap.h"

// Any C library header defines __GLIBC__ where the library is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void zxSetHostHeapPolicy() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}
