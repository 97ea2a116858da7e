// The reference-count base of every host-style object (job definitions, feedback objects, host objects).
#pragma once

#include "vqPlatform.h"

// Ownership rule of the stand-in, followed by every object built on this base:
// - a new object starts with a count of 0; it belongs to nobody until someone takes a reference;
// - every queryInterface answer, every interface pointer and every holder (the job list holding a
//   job, a job holding the feedback objects whose init it served) owns exactly one reference;
// - when _relRef takes the count to 0 the object is destroyed through its virtual destructor.
// A job's property set is owned by the job's base and deleted with it.
class VQ_SDK vqIUnknownImp {
public:
    vqIUnknownImp() = default;
    vqIUnknownImp(const vqIUnknownImp&) = delete;
    vqIUnknownImp& operator=(const vqIUnknownImp&) = delete;

    // Both answer true; _relRef destroys the object when the count reaches 0.
    bool _addRef();
    bool _relRef();
    long refCount() const { return mnRef; }

protected:
    // Destroyed only through _relRef (or by an owner that never handed out a reference).
    virtual ~vqIUnknownImp();

private:
    long mnRef = 0;
    bool mbDestroying = false;
};
