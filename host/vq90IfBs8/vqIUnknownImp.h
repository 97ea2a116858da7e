// The reference-count base of every host-style object (job definitions, feedback objects, host objects).
#pragma once

#include "vqPlatform.h"

// Ownership rule of the stand-in, followed by every object built on this base:
// - a new object starts with a count of 0; it belongs to nobody until someone takes a reference;
// - every queryInterface answer, every interface pointer and every holder (the job list holding a
//   job, a job holding the feedback objects whose init it served) owns exactly one reference;
// - when _relRef takes the count to 0 the object is destroyed through its virtual destructor.
// Jobs and their feedback objects: a feedback object's init takes one reference on the feedback
// object, which the job's base (vqCCycleJobDefImp) holds and gives back when the job is destroyed;
// the feedback object keeps the job by a plain pointer, which the job clears as it goes. So the host's
// last release of a job destroys the job and, with it, every feedback object nobody else holds.
// While a job is being set up (from its first feedback object's init to the base's init) nobody
// outside holds it yet, so its base holds it meanwhile; that hold ends without destroying the job.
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
    // Gives a reference back without destroying the object at 0: for a base that held its own
    // object before anyone else did.
    void _relRefKeepAlive();
    // Destroyed only through _relRef (or by an owner that never handed out a reference).
    virtual ~vqIUnknownImp();

private:
    long mnRef = 0;
    bool mbDestroying = false;
};
