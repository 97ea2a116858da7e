// The stand-in's test seam for job bases and controls.
#include "vqJobProbe.h"

namespace {
vqJobObserverFn gpfnObserver = nullptr;
void* gpContext = nullptr;
} // namespace

int gnJobAllocationsToFail = 0;
int gnFeedbackAllocationsToFail = 0;

// Replaces the single observer and its context together; a null observer turns notification off.
void vqSetJobObserver(vqJobObserverFn observer, void* context) {
    gpfnObserver = observer;
    gpContext = context;
}

void vqNotifyJob(vqEJobEvent kind, const void* object, const void* owner, const char* name) {
    if (gpfnObserver) gpfnObserver(vqCJobEvent{kind, object, owner, name}, gpContext);
}

// An exception thrown by the observer ends here, whereas vqNotifyJob lets it reach the caller.
void vqNotifyJobQuietly(vqEJobEvent kind, const void* object, const void* owner) noexcept {
    try {
        vqNotifyJob(kind, object, owner);
    } catch (...) {
    }
}

// Sets the count rather than adding to it; a negative n such as -3 becomes 0.
void vqFailJobAllocations(int n) {
    gnJobAllocationsToFail = n > 0 ? n : 0;
}

void vqFailFeedbackAllocations(int n) {
    gnFeedbackAllocationsToFail = n > 0 ? n : 0;
}
