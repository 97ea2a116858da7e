// The host side's holder of one reference on a counted object (streams, registry entries, host objects).
#pragma once

#include <utility>

// Holds exactly one reference while it holds an object: taken when it is built from a pointer or
// copied, given back when it lets go. adopt() takes over a reference the caller already owns.
template <class T> class zxRef {
public:
    zxRef() = default;
    explicit zxRef(T* object) : mp(object) {
        if (mp) mp->addRef();
    }
    zxRef(const zxRef& other) : zxRef(other.mp) {}
    zxRef(zxRef&& other) noexcept : mp(std::exchange(other.mp, nullptr)) {}
    ~zxRef() { reset(); }

    zxRef& operator=(zxRef other) noexcept {
        std::swap(mp, other.mp);
        return *this;
    }

    static zxRef adopt(T* counted) {
        zxRef ref;
        ref.mp = counted;
        return ref;
    }

    void reset() {
        T* old = std::exchange(mp, nullptr);
        if (old) old->relRef();
    }

    T* get() const { return mp; }
    T* operator->() const { return mp; }
    T& operator*() const { return *mp; }
    explicit operator bool() const { return mp != nullptr; }

private:
    T* mp = nullptr;
};
