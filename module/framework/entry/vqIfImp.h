// The wrapper that completes a host-style class into a reference-counted object.
#pragma once

#include <utility>

// vqIfImp<T> derives from T and adds no data. It gives addRef and relRef of every interface face of
// T to T's one vqIUnknownImp count, and the object's deleting destructor, which the count uses when
// it runs out. T is a job definition (vqCCastDefImp ...) or a feedback class (vqCStdFbImp ...);
// nobody but the count destroys the object, so the destructor is not public.
template <class T> class vqIfImp final : public T {
public:
    template <class... A> explicit vqIfImp(A&&... args) : T(std::forward<A>(args)...) {}

    bool addRef() override { return T::_addRef(); }
    bool relRef() override { return T::_relRef(); }

private:
    ~vqIfImp() override = default;
};
