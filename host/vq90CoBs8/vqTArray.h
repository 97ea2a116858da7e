// The growable array shared by the module and the host's libraries (point lists, restriction lists,
// arrays stored as property values), its copy policies and the triple element.
#pragma once

#include "vqPlatform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

// Resets an element to a default-constructed one (zero for numbers, null for pointers); a point
// (double[3]) is reset coordinate by coordinate.
template <class T> void vqResetElement(T& element) {
    element = T();
}
template <class T, std::size_t N> void vqResetElement(T (&element)[N]) {
    for (T& part : element)
        vqResetElement(part);
}

template <class T> void vqAssignElement(T& target, const T& source) {
    target = source;
}
template <class T, std::size_t N> void vqAssignElement(T (&target)[N], const T (&source)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        vqAssignElement(target[i], source[i]);
}

// Copies n elements, first element first, with the element's assignment.
template <class T> struct vqTAssignmentCopy {
    static void copy(T* target, const T* source, std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i)
            vqAssignElement(target[i], source[i]);
    }
};

// Copies the bytes of n elements at once (points: three doubles each).
template <class T> struct vqTMemCopy {
    static_assert(std::is_trivially_copyable_v<T>, "a memory copy needs a trivially copyable element");
    static void copy(T* target, const T* source, std::uint32_t n) {
        if (n != 0) std::memcpy(target, source, sizeof(T) * n);
    }
};

// A block of elements on the heap with a count, a capacity and a growth step (0: doubling). The field
// order is shared with the host's libraries and must not change. Invariants: count <= capacity; the
// block is null exactly when the capacity is 0. Elements the block gains are value-initialised (zero
// for plain types). Failures throw the instance's own eExcept: 1 for an index out of range, 2 when no
// block was obtained (also for a capacity that cannot be represented); the array is then unchanged.
template <class T, class P = vqTAssignmentCopy<T>> class VQ_SDK vqTArray {
public:
    enum eExcept { eOutOfRange = 1, eNoMemory = 2 };

    explicit vqTArray(std::uint32_t initialCapacity = 8) { reallocate(initialCapacity); }

    // Same growth step; room grown from zero until the source's elements fit.
    vqTArray(const vqTArray& source) : mnGrowBy(source.mnGrowBy) {
        ensureCapacity(source.mnCount);
        try {
            P::copy(mpData, source.mpData, source.mnCount);
        } catch (...) {
            clear();
            throw;
        }
        mnCount = source.mnCount;
    }

    ~vqTArray() { clear(); }

    vqTArray& operator=(const vqTArray& source) {
        if (this == &source) return *this;
        const std::uint32_t oldGrowBy = mnGrowBy;
        mnGrowBy = source.mnGrowBy;
        try {
            ensureCapacity(source.mnCount);
        } catch (...) {
            mnGrowBy = oldGrowBy;
            throw;
        }
        P::copy(mpData, source.mpData, source.mnCount);
        for (std::uint32_t i = source.mnCount; i < mnCount; ++i)
            vqResetElement(mpData[i]);
        mnCount = source.mnCount;
        return *this;
    }

    // Equal counts and equal elements, compared from the last to the first; the growth step and the
    // capacity do not count.
    bool operator==(const vqTArray& other) const {
        if (this == &other) return true;
        if (mnCount != other.mnCount) return false;
        for (std::uint32_t i = mnCount; i-- > 0;)
            if (!(mpData[i] == other.at(i))) return false;
        return true;
    }
    bool operator!=(const vqTArray& other) const { return !(*this == other); }

    // Releases the block; a cleared array grows by doubling when it is used again.
    void clear() {
        delete[] mpData;
        mpData = nullptr;
        mnCount = 0;
        mnCapacity = 0;
        mnGrowBy = 0;
    }

    // Grows by the step (or by doubling from 8) until n elements fit.
    void ensureCapacity(std::uint32_t n) { delete[] grow(n); }

    // Makes the block hold exactly n elements, keeping the first min(count, n).
    void reallocate(std::uint32_t n) { delete[] replaceBlock(n); }

    T& at(std::uint32_t i) {
        if (i >= mnCount) throw eOutOfRange;
        return mpData[i];
    }
    const T& at(std::uint32_t i) const {
        if (i >= mnCount) throw eOutOfRange;
        return mpData[i];
    }

    // Growing access: the count becomes i + 1 when it was smaller. It may move the block, so a value
    // of this array that is to be stored through it is copied out first: in a[n] = a.at(k) the
    // element a.at(k) refers to may be gone by the time it is read.
    T& operator[](std::uint32_t i) {
        if (i == std::numeric_limits<std::uint32_t>::max()) throw eOutOfRange;
        ensureCapacity(i + 1);
        if (mnCount < i + 1) mnCount = i + 1;
        return mpData[i];
    }

    // The element is counted before it is copied in, so an element whose copy fails stays counted.
    // The value may be an element of this array: when the array grows, the old block is released only
    // after the value has been copied into the new one.
    void append(const T& value) {
        if (mnCount == std::numeric_limits<std::uint32_t>::max()) throw eNoMemory;
        T* old = grow(mnCount + 1);
        ++mnCount;
        try {
            P::copy(&mpData[mnCount - 1], &value, 1);
        } catch (...) {
            delete[] old;
            throw;
        }
        delete[] old;
    }

    void setSize(std::uint32_t n) {
        ensureCapacity(n);
        for (std::uint32_t i = n; i < mnCount; ++i)
            vqResetElement(mpData[i]);
        mnCount = n;
    }

    // Removes element i; the later ones move down one place. Nothing happens on an empty array; an index
    // at or past the count of a non-empty one throws eExcept 1.
    void removeAt(std::uint32_t i) {
        if (mnCount == 0) return;
        if (i >= mnCount) throw eOutOfRange;
        for (std::uint32_t k = i + 1; k < mnCount; ++k)
            P::copy(&mpData[k - 1], &mpData[k], 1);
        vqResetElement(mpData[mnCount - 1]);
        --mnCount;
    }

    std::uint32_t count() const { return mnCount; }
    std::uint32_t capacity() const { return mnCapacity; }
    std::uint32_t growBy() const { return mnGrowBy; }
    T* data() { return mpData; }
    const T* data() const { return mpData; }

private:
    static constexpr std::uint64_t kMaxCapacity =
        std::numeric_limits<std::uint32_t>::max() < std::numeric_limits<std::size_t>::max() / sizeof(T)
            ? std::numeric_limits<std::uint32_t>::max()
            : std::numeric_limits<std::size_t>::max() / sizeof(T);

    // ensureCapacity without the release: the block it replaced, for the caller to release, or null.
    T* grow(std::uint32_t n) {
        if (mnCapacity >= n) return nullptr;
        std::uint64_t c = mnCapacity;
        if (mnGrowBy != 0) {
            c += (std::uint64_t(n) - c + mnGrowBy - 1) / mnGrowBy * mnGrowBy;
        } else {
            while (c < n)
                c = c == 0 ? 8 : 2 * c;
        }
        if (c > kMaxCapacity) throw eNoMemory;
        return replaceBlock(static_cast<std::uint32_t>(c));
    }

    // reallocate without the release: the old block, for the caller to release once nothing reads
    // from it any more.
    T* replaceBlock(std::uint32_t n) {
        T* block = nullptr;
        const std::uint32_t kept = mnCount < n ? mnCount : n;
        if (n != 0) {
            block = allocate(n);
            try {
                P::copy(block, mpData, kept);
            } catch (...) {
                delete[] block;
                throw;
            }
        }
        T* old = mpData;
        mpData = block;
        mnCapacity = n;
        mnCount = kept;
        return old;
    }

    static T* allocate(std::uint32_t n) {
        if (n > kMaxCapacity) throw eNoMemory;
        T* block = nullptr;
        try {
            block = new (std::nothrow) T[n]();
        } catch (const std::bad_alloc&) {
            throw eNoMemory;
        }
        if (!block) throw eNoMemory;
        return block;
    }

    T* mpData = nullptr;
    std::uint32_t mnCount = 0;
    std::uint32_t mnCapacity = 0;
    std::uint32_t mnGrowBy = 8;
};

// Three values read through accessors of their names; two triples are equal when all three are.
// Numbers of a default triple are 0.
template <class A, class B, class C> class VQ_SDK vqTTriple {
public:
    vqTTriple() = default;
    vqTTriple(const A& first, const B& second, const C& third)
        : mFirst(first), mSecond(second), mThird(third) {}
    vqTTriple(const vqTTriple&) = default;
    vqTTriple& operator=(const vqTTriple& source) {
        if (this == &source) return *this;
        mFirst = source.mFirst;
        mSecond = source.mSecond;
        mThird = source.mThird;
        return *this;
    }

    A& first() { return mFirst; }
    const A& first() const { return mFirst; }
    B& second() { return mSecond; }
    const B& second() const { return mSecond; }
    C& third() { return mThird; }
    const C& third() const { return mThird; }

    friend bool operator==(const vqTTriple& a, const vqTTriple& b) {
        return a.mFirst == b.mFirst && a.mSecond == b.mSecond && a.mThird == b.mThird;
    }
    friend bool operator!=(const vqTTriple& a, const vqTTriple& b) { return !(a == b); }

private:
    A mFirst{};
    B mSecond{};
    C mThird{};
};
