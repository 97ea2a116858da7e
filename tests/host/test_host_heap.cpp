// The host programs' heap policy: freed small blocks merge with their neighbours at once, and the heap
// keeps the memory a document let go of for the next one.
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

TEST(HostHeap, ADocumentsMemoryStaysWithTheHeapForTheNext) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the policy concerns glibc's own heap";
#else
    zxSetHostHeapPolicy();
    // Sixty-four blocks the size of a document stream's chunks: the heap's own, not mapped one by one.
    std::vector<void*> blocks(64);
    for (void*& block : blocks)
        block = std::malloc(std::size_t(1) << 20);
    const std::size_t mapped = mallinfo2().hblks;
    for (void* block : blocks)
        std::free(block);
    EXPECT_EQ(mapped, 0u) << "chunks of a document stream are mapped one by one";
    // Freed, they stay with the heap, which keeps them at its top for the next document.
    EXPECT_GE(mallinfo2().arena, std::size_t(64) << 20) << "the heap gave a document's memory back";
#endif
}
