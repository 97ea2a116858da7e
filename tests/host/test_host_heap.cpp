// The host programs' heap policy: freed small blocks merge with their neighbours at once.
#include "zxHostHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

TEST(HostHeap, FreedSmallBlocksMergeInsteadOfWaitingInFastBins) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the policy concerns glibc's own heap";
#else
    zxSetHostHeapPolicy();
    // More blocks of one small size than the thread's cache keeps, so that most of them reach the bins.
    std::vector<void*> blocks(1000);
    for (void*& block : blocks)
        block = std::malloc(48);
    for (void* block : blocks)
        std::free(block);
    EXPECT_EQ(mallinfo2().smblks, 0u) << "freed small blocks wait in fast bins";
#endif
}
