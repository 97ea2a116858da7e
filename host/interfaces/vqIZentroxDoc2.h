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
    // Copies the document's path of the given kind into buffer, cut to size - 1 characters and
    // terminated: 0. An unknown kind, a null buffer or a size below 1: 2, buffer untouched.
    virtual nQarn::ifErrorStatus getPath(int kind, char* buffer, int size) = 0;

protected:
    ~vqIZentroxDoc2() = default;
};
