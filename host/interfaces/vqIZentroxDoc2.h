// The host's document, second face: its data sets and its paths.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class vqIDataSet1;

class VQ_SDK vqIZentroxDoc2 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZentroxDoc2";

    // As vqIAppDocument1::getDataSet.
    virtual nQarn::ifErrorStatus getDataSet(const char* name, vqIDataSet1** dataSet) = 0;
    // Copies the document's path of the given kind into buffer: 0. A shorter path ends with its
    // terminator, a longer one is cut to size characters without one (the caller ends the text). An
    // unknown kind, a null buffer or a size below 1: 2, buffer untouched.
    virtual nQarn::ifErrorStatus getPath(int kind, char* buffer, int size) = 0;

protected:
    ~vqIZentroxDoc2() = default;
};
