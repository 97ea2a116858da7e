// The per-contour status record.
#include "vqCContourStatus.h"

// Keeps one counted reference to a contour beside three states and two lists of values. A copy
// names the same contour with a reference of its own, while its lists are separate.
vqCContourStatus::vqCContourStatus() = default;

vqCContourStatus::vqCContourStatus(vqIUnknown* contour) : mpContour(contour) {
    if (mpContour) mpContour->addRef();
}

// The reference is taken only after both lists are copied, so a list copy that throws leaves no
// reference behind.
vqCContourStatus::vqCContourStatus(const vqCContourStatus& source)
    : state(source.state), topState(source.topState), bottomState(source.bottomState),
      mpContour(source.mpContour), mnaStates(source.mnaStates), mdaValues(source.mdaValues) {
    if (mpContour) mpContour->addRef();
}

vqCContourStatus& vqCContourStatus::operator=(const vqCContourStatus& source) {
    if (this == &source) return *this;
    state = source.state;
    topState = source.topState;
    bottomState = source.bottomState;
    mnaStates = source.mnaStates;
    mdaValues = source.mdaValues;
    vqIUnknown* old = mpContour;
    mpContour = source.mpContour;
    if (mpContour) mpContour->addRef();
    if (old) old->relRef();
    return *this;
}

vqCContourStatus::~vqCContourStatus() {
    mdaValues.clear();
    mnaStates.clear();
    if (mpContour) mpContour->relRef();
}

void vqCContourStatus::setContour(vqIUnknown* contour) {
    // Counting the new contour before releasing the old one matters when both are the same: a
    // count of 1 goes to 2 and back, never to 0.
    if (contour) contour->addRef();
    vqIUnknown* old = mpContour;
    mpContour = contour;
    if (old) old->relRef();
}

bool vqCContourStatus::operator==(const vqCContourStatus& other) const {
    return state == other.state && topState == other.topState && bottomState == other.bottomState;
}
