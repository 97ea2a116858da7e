// The per-contour status record of contour-driven cycles, stored in arrays as a property value.
#pragma once

#include "vqIUnknown.h"
#include "vqPlatform.h"
#include "vqTArray.h"

// Holds its contour with one reference and two lists of plain values: the states of the contour's
// elements and their values. Two records are equal when they name the same contour object and their
// lists are equal. The default record, the default element of an array, names no contour.
class VQ_SDK vqCContourStatus {
public:
    vqCContourStatus();
    explicit vqCContourStatus(vqIUnknown* contour);
    vqCContourStatus(const vqCContourStatus& source);
    vqCContourStatus& operator=(const vqCContourStatus& source);
    // Releases the lists, then the contour.
    ~vqCContourStatus();

    bool operator==(const vqCContourStatus& other) const;
    bool operator!=(const vqCContourStatus& other) const { return !(*this == other); }

    // Not counted; null when no contour is named.
    vqIUnknown* contour() const { return mpContour; }
    vqTArray<int>& states() { return mnaStates; }
    const vqTArray<int>& states() const { return mnaStates; }
    vqTArray<double>& values() { return mdaValues; }
    const vqTArray<double>& values() const { return mdaValues; }

private:
    vqIUnknown* mpContour = nullptr;
    vqTArray<int> mnaStates;
    vqTArray<double> mdaValues;
};
