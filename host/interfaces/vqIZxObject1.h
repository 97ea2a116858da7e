// The host's interface of an object of the machining model (a job among them).
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class vqCPrPropertySet;
class vqIAppDocument1;
class vqIZentroxApp1;
class vqIZentroxModel1;

// The getters write one counted reference into the out pointer and answer 0, or write null and
// answer 2 when the object does not know it.
class VQ_SDK vqIZxObject1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxObject1";

    virtual nQarn::ifErrorStatus getModel(vqIZentroxModel1** model) = 0;
    virtual nQarn::ifErrorStatus getAppDocument(vqIAppDocument1** document) = 0;
    virtual nQarn::ifErrorStatus getApplication(vqIZentroxApp1** application) = 0;
    // The object's set, not counted; null while it has none.
    virtual vqCPrPropertySet* getPropertySet() = 0;
    // The object's name into buffer (size characters with the terminator): 0; 2 when it has none
    // or the buffer is null or too small (buffer then holds an empty text when size allows).
    virtual nQarn::ifErrorStatus getName(char* buffer, int size) = 0;

protected:
    ~vqIZxObject1() = default;
};
