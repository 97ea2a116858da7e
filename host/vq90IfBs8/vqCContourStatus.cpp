// The per-contour status record.
#include "vqCContourStatus.h"

vqCContourStatus::vqCContourStatus() = default;

vqCContourStatus::vqCContourStatus(vqIUnknown* contour) : mpContour(contour) {
    if (mpContour) mpContour->addRef();
}

vqCContourStatus::vqCContourStatus(const vqCContourStatus& source)
    : mpContour(source.mpContour), mnaStates(source.mnaStates), mdaValues(source.mdaValues) {
    if (mpContour) mpContour->addRef();
}

vqCContourStatus& vqCContourStatus::operator=(const vqCContourStatus& source) {
    if (this == &source) return *this;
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

bool vqCContourStatus::operator==(const vqCContourStatus& other) const {
    return mpContour == other.mpContour && mnaStates == other.mnaStates && mdaValues == other.mdaValues;
}
