// Allocation of generic values and restrictions, and the bodies the abstract value bases give.
#include "vqAllocProbe.h"
#include "vqCGenValue.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// One heap of the stand-in: blocks of the program's heap, taken through the global nothrow operator
// new so that a program that counts its memory by replacing it counts values and restrictions too,
// with the counts tests read and the injected shortage kept as atomics, so allocating and freeing take
// no lock and touch no shared structure.
class ValueHeap {
public:
    constexpr ValueHeap() = default;

    void* allocate(std::size_t size) {
        if (mnFail.load(std::memory_order_relaxed) > 0 && takeFailure()) return nullptr;
        void* p = ::operator new(size ? size : 1, std::nothrow);
        if (!p) return nullptr;
        mnMade.fetch_add(1, std::memory_order_relaxed);
        mnLive.fetch_add(1, std::memory_order_relaxed);
        return p;
    }

    void release(void* p) {
        if (!p) return;
        mnLive.fetch_sub(1, std::memory_order_relaxed);
        ::operator delete(p);
    }

    vqCAllocCounts counts() const {
        vqCAllocCounts counts;
        counts.mnMade = mnMade.load(std::memory_order_relaxed);
        counts.mnLive = mnLive.load(std::memory_order_relaxed);
        return counts;
    }

    void failNext(int n) { mnFail.store(n > 0 ? n : 0, std::memory_order_relaxed); }

private:
    // One allocation of the injected shortage, when any is left.
    bool takeFailure() {
        int left = mnFail.load(std::memory_order_relaxed);
        while (left > 0 && !mnFail.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
        }
        return left > 0;
    }

    std::atomic<long> mnMade{0};
    std::atomic<long> mnLive{0};
    std::atomic<int> mnFail{0};
};

// Constant-initialised, so that values and restrictions made by static objects of any library (the
// module's static restrictions among them) find them ready, and never torn down, so that statics ended
// after them can still be freed.
ValueHeap gGenValHeap;
ValueHeap gValResHeap;

ValueHeap& genValHeap() {
    return gGenValHeap;
}

ValueHeap& valResHeap() {
    return gValResHeap;
}

// The values the placement form put into callers' buffers on this thread and that are not yet
// released, so that operator delete, handed such a value, frees nothing: a placed value lives in its
// owner's frame and is released there (vqCGenValTemp), so a thread holds a handful at a time, the
// innermost last. Plain thread-local words, which need no construction or teardown, so that a value
// released while statics end still finds them.
constexpr unsigned kMaxPlaced = 64;
thread_local const void* tPlaced[kMaxPlaced];
thread_local unsigned tnPlaced = 0;

bool notePlaced(const void* buffer) {
    if (tnPlaced == kMaxPlaced) return false;
    tPlaced[tnPlaced++] = buffer;
    return true;
}

// Takes p off the list; false when it is not on it. The innermost place is looked at first.
bool takePlaced(const void* p) {
    for (unsigned i = tnPlaced; i-- > 0;) {
        if (tPlaced[i] != p) continue;
        tPlaced[i] = tPlaced[--tnPlaced];
        return true;
    }
    return false;
}

} // namespace

vqCGenVal::~vqCGenVal() = default;
vqCGenValNoRef::~vqCGenValNoRef() = default;

bool vqCGenVal::isEqual(const vqCGenVal&) const {
    return false;
}

void* vqCGenVal::operator new(std::size_t size) noexcept {
    void* p = genValHeap().allocate(size);
    // A place whose buffer was not released as a value (its owner ended it otherwise, then freed the
    // memory that held it) is no place any more once the heap hands the address out.
    if (p && tnPlaced != 0) takePlaced(p);
    return p;
}
// A buffer the list has no room for is refused as memory that is not there.
void* vqCGenVal::operator new(std::size_t, void* buffer) noexcept {
    if (!buffer) return nullptr;
    takePlaced(buffer); // a value placed there before and never released
    return notePlaced(buffer) ? buffer : nullptr;
}
void vqCGenVal::operator delete(void* p) {
    if (!p || (tnPlaced != 0 && takePlaced(p))) return; // placed in a caller's buffer: nothing to free
    genValHeap().release(p);
}
void vqCGenVal::operator delete(void*, void* buffer) {
    takePlaced(buffer);
}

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
