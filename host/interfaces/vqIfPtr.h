// Interface pointers: each holds one counted reference on an object, asked for by interface name.
#pragma once

#include "vqIUnknown.h"

// The layout is shared by the host and the cycle module: host operations take these pointers by
// value (feedback init, drawing) and return them (a job's tool, frame and job list), so both sides
// build the same types from this header.
//
// An interface's name, the text passed to queryInterface, is its class name; every interface names
// itself in `static constexpr const char* kName` (the compiler's type names are not portable).
template <class I> struct vqTInterfaceName { static constexpr const char* value = I::kName; };
template <> struct vqTInterfaceName<vqIUnknown> { static constexpr const char* value = "vqIUnknown"; };

// The untyped base: p is null or owns exactly one reference on the object behind it.
class VQ_SDK vqIfPtrBase {
public:
    // Takes a new reference on q when q is not null.
    explicit vqIfPtrBase(vqIUnknown* q = nullptr) : p(q) {
        if (p) p->addRef();
    }
    virtual ~vqIfPtrBase() { release(); }

    // Clears p before giving the reference back, so an object that the release destroys is no
    // longer reachable through this pointer.
    void release() {
        vqIUnknown* old = p;
        p = nullptr;
        if (old) old->relRef();
    }
    bool isNull() const { return p == nullptr; }
    // Releases, then takes over q without adding a reference (q is already counted for us).
    void attach(vqIUnknown* q) {
        release();
        p = q;
    }
    // Releases, then shares other's object with one new reference. Meant for other pointers only;
    // operator= guards against self-assignment.
    void assign(const vqIfPtrBase& other) {
        release();
        if (!other.p) return;
        other.p->addRef();
        attach(other.p);
    }
    vqIfPtrBase& operator=(const vqIfPtrBase& other) {
        if (&other != this) assign(other);
        return *this;
    }
    // The held pointer; no reference is added.
    vqIUnknown* get() const { return p; }
    // Releases what is held and hands out the slot, for a host call that writes a counted
    // reference through an out-parameter.
    vqIUnknown** outPtr() {
        release();
        return &p;
    }

protected:
    vqIfPtrBase(const vqIfPtrBase&) = delete;

    vqIUnknown* p;
};

// A pointer to the interface I. p points at the object's I face.
template <class I> class VQ_SDK vqIfPtr : public vqIfPtrBase {
public:
    static const char* name() { return vqTInterfaceName<I>::value; }

    vqIfPtr() = default;
    // Takes one reference on q; no query is asked, so q must already be the I face.
    explicit vqIfPtr(I* q) : vqIfPtrBase(q) {}
    vqIfPtr(const vqIfPtr& other) : vqIfPtrBase(other.p) {}
    // Asks q for I by name and holds the answer as it comes (already counted); null when q is null
    // or does not answer.
    explicit vqIfPtr(vqIUnknown* q) : vqIfPtrBase() {
        if (q) p = static_cast<I*>(q->queryInterface(name()));
    }
    // Asks other's object for I: the result holds the reference that queryInterface counted, or null.
    template <class U> explicit vqIfPtr(const vqIfPtr<U>& other) : vqIfPtrBase() {
        vqIfPtr query(other.get());
        assign(query);
    }
    ~vqIfPtr() override = default;

    vqIfPtr& operator=(const vqIfPtr& other) {
        vqIfPtrBase::operator=(other);
        return *this;
    }

    I* typed() const { return static_cast<I*>(p); }
    I* operator->() const { return typed(); }

    // The slot for a host call that delivers a counted I* through an out-parameter (I**): the held
    // reference is given back first, and the delivered pointer is taken over when the call's full
    // expression ends.
    class Out {
    public:
        explicit Out(vqIfPtr& owner) : mOwner(owner) {}
        Out(const Out&) = delete;
        Out& operator=(const Out&) = delete;
        ~Out() { mOwner.attach(mpDelivered); }
        operator I**() { return &mpDelivered; }

    private:
        vqIfPtr& mOwner;
        I* mpDelivered = nullptr;
    };
    Out out() {
        release();
        return Out(*this);
    }
};

// A pointer to an object's identity, its "vqIUnknown" answer. A copy asks the object again.
class VQ_SDK vqIUnknownPtr : public vqIfPtrBase {
public:
    vqIUnknownPtr() = default;
    // Asks q for "vqIUnknown" and holds the counted answer; null when q is null or does not answer.
    explicit vqIUnknownPtr(vqIUnknown* q) : vqIfPtrBase() { ask(q); }
    vqIUnknownPtr(const vqIUnknownPtr& other) : vqIfPtrBase() { ask(other.p); }
    ~vqIUnknownPtr() override = default;

    vqIUnknownPtr& operator=(const vqIUnknownPtr& other) {
        vqIfPtrBase::operator=(other);
        return *this;
    }

private:
    void ask(vqIUnknown* q) {
        if (q) p = static_cast<vqIUnknown*>(q->queryInterface("vqIUnknown"));
    }
};

// A storable holder of one interface pointer, with no table of its own: the value type that carries
// the model through the temporary property "IntendedModel".
template <class P> class VQ_SDK vqTIfPtr {
public:
    vqTIfPtr() = default;
    // Copies the pointer (one reference added). A pointer handed over by value is released by its
    // owner when the call returns, so the net count rises by one either way.
    explicit vqTIfPtr(const P& pointer) : mPtr(pointer) {}
    vqTIfPtr(const vqTIfPtr& other) : mPtr(other.mPtr) {}

    vqTIfPtr& operator=(const vqTIfPtr& other) {
        mPtr = other.mPtr;
        return *this;
    }

    const P& pointer() const { return mPtr; }

private:
    P mPtr;
};
