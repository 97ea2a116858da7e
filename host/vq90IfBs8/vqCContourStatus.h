// The per-contour status record of contour-driven cycles, stored in arrays as a property value.
#pragma once

#include "vqIUnknown.h"
#include "vqPlatform.h"
#include "vqTArray.h"

// Holds its contour with one reference, the contour's three states (state, topState, bottomState: 0
// none, 1 a warning, 2 an error) and two lists of plain values: the states of the contour's elements
// and their values. Two records are equal when their three states are equal: which contour a record
// names and its lists take no part, so a record of a contour without a finding equals a fresh one. The
// default record, the default element of an array, names no contour.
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
    // Names the contour (one reference taken), or none.
    void setContour(vqIUnknown* contour);

    int state = 0;
    int topState = 0;
    int bottomState = 0;

    vqTArray<int>& states() { return mnaStates; }
    const vqTArray<int>& states() const { return mnaStates; }
    vqTArray<double>& values() { return mdaValues; }
    const vqTArray<double>& values() const { return mdaValues; }

private:
    vqIUnknown* mpContour = nullptr;
    vqTArray<int> mnaStates;
    vqTArray<double> mdaValues;
};
