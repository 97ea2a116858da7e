// A test seam of the stand-in: what the job base and the job controls do, in order, told to one
// observer, which may make a step fail; and an injected shortage of memory for new jobs.
#pragma once

#include "vqPlatform.h"

enum class vqEJobEvent {
    BaseConstructed,      // object: the job base (vqCCycleJobDefImp*), as the base's constructor ends
    BaseDestroyed,        // object: the job base, as the base's destructor begins
    ControlConstructed,   // object: the control's vqCPropertySetUtil part, as it is built
    ControlDestroyed,     // object: the control's vqCPropertySetUtil part, as it goes
    ComponentAdded,       // object: the component (vqPrPropSetReactor*); owner: the job base
    ComponentRemoved,     // the same, on removal
    QueryInterface,       // owner: the job base; name: the name asked, before the base answers
    FeedbackAdopted,      // object: the feedback's vqIUnknownImp; owner: the job base
    FeedbackReleased,     // the same, when the job lets it go
    ControlBound,         // object: the control's vqCPropertySetUtil part; owner: the set (setData)
    BaseInit,             // owner: the job base; name: "IntendedModel" while its set holds it, else null
    BaseConsistencyCheck, // owner: the job base, as the base's part of the check runs
    ApproxChecked,        // object: an approximation control's vqCPropertySetUtil part (onApproxChanged)
    SurfacesChecked,      // object: the safety-surface control's part (onSurfacesChanged)
    MillSurfacesChecked,  // object: the milling-surface control's part (its consistencyCheck)
    FirstTimeInit,        // object: the job list given; owner: the job base
};

struct vqCJobEvent {
    vqEJobEvent eKind;
    const void* pObject;
    const void* pOwner;
    const char* pszName;
};

// The observer sees every event in order. It may throw from the events of constructors, of
// queryInterface, of setData, of the base's init, firstTimeInit and consistency check and of the
// controls' checks: the step then fails with that exception, as if the host's code had thrown. What
// it throws from the events of destructors and releases is dropped.
using vqJobObserverFn = void (*)(const vqCJobEvent& event, void* context);

// Installs the observer (null removes it); one at a time.
VQ_SDK void vqSetJobObserver(vqJobObserverFn observer, void* context);
// Tells the observer; its exception passes on.
VQ_SDK void vqNotifyJob(vqEJobEvent kind, const void* object, const void* owner = nullptr,
                        const char* name = nullptr);
// Tells the observer from a place that must not throw.
VQ_SDK void vqNotifyJobQuietly(vqEJobEvent kind, const void* object, const void* owner = nullptr) noexcept;

// The next n allocations of job objects (vqCCycleJobDefImp and what derives from it) answer no
// memory; 0 ends the shortage.
VQ_SDK void vqFailJobAllocations(int n);
// The same for the implementations of feedback facades (vqCFbImpImp and what derives from it).
VQ_SDK void vqFailFeedbackAllocations(int n);
