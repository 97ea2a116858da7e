// Allocation of generic values and restrictions, and the bodies the abstract value bases give.
#include "vqAllocProbe.h"
#include "vqCGenValue.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace {

// One heap of the stand-in: the blocks it handed out, so that operator delete frees only those and
// leaves a value placed in a caller's buffer alone, plus the counts and the injected shortage of tests.
// The addresses are kept disguised, so that a leak checker still sees a block nobody else holds as lost.
class AllocRegistry {
public:
    void* allocate(std::size_t size) {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mnFail > 0) {
            --mnFail;
            return nullptr;
        }
        void* p = std::malloc(size ? size : 1);
        if (!p) return nullptr;
        try {
            mBlocks.insert(disguise(p));
        } catch (...) {
            std::free(p);
            return nullptr;
        }
        ++mCounts.mnMade;
        ++mCounts.mnLive;
        return p;
    }

    void release(void* p) {
        if (!p) return;
        std::lock_guard<std::mutex> lock(mMutex);
        if (mBlocks.erase(disguise(p)) == 0) return; // placed in a caller's buffer: nothing of ours to free
        --mCounts.mnLive;
        std::free(p);
    }

    vqCAllocCounts counts() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mCounts;
    }

    void failNext(int n) {
        std::lock_guard<std::mutex> lock(mMutex);
        mnFail = n > 0 ? n : 0;
    }

private:
    static std::uintptr_t disguise(void* p) { return ~reinterpret_cast<std::uintptr_t>(p); }

    std::mutex mMutex;
    std::unordered_set<std::uintptr_t> mBlocks;
    vqCAllocCounts mCounts;
    int mnFail = 0;
};

// Built on first use, so that values and restrictions made by static objects of any library (the
// module's static restrictions among them) find it; never destroyed, so that statics ended after it
// can still be freed.
AllocRegistry& genValHeap() {
    static AllocRegistry* heap = new AllocRegistry;
    return *heap;
}

AllocRegistry& valResHeap() {
    static AllocRegistry* heap = new AllocRegistry;
    return *heap;
}

} // namespace

vqCGenVal::~vqCGenVal() = default;
vqCGenValNoRef::~vqCGenValNoRef() = default;

bool vqCGenVal::isEqual(const vqCGenVal&) const {
    return false;
}

void* vqCGenVal::operator new(std::size_t size) noexcept {
    return genValHeap().allocate(size);
}
void* vqCGenVal::operator new(std::size_t, void* buffer) noexcept {
    return buffer;
}
void vqCGenVal::operator delete(void* p) {
    genValHeap().release(p);
}
void vqCGenVal::operator delete(void*, void*) {}

vqCValResBase::~vqCValResBase() = default;

void* vqCValResBase::operator new(std::size_t size) noexcept {
    return valResHeap().allocate(size);
}
void vqCValResBase::operator delete(void* p) {
    valResHeap().release(p);
}

vqCAllocCounts vqGenValAllocCounts() {
    return genValHeap().counts();
}
vqCAllocCounts vqValResAllocCounts() {
    return valResHeap().counts();
}
void vqGenValFailAllocations(int n) {
    genValHeap().failNext(n);
}
void vqValResFailAllocations(int n) {
    valResHeap().failNext(n);
}
