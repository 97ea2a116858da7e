// The host's named data set of a document ("General", "Feedbacks"): typed values by name.
#pragma once

#include "vqIUnknown.h"

// Each getter answers true and writes value when the data set holds the name; otherwise it answers
// false and leaves value as it was.
class VQ_SDK vqIDataSet1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIDataSet1";

    virtual bool getInt(const char* name, int& value) = 0;
    virtual bool getShort(const char* name, short& value) = 0;
    virtual bool getUInt(const char* name, unsigned& value) = 0;

protected:
    ~vqIDataSet1() = default;
};
