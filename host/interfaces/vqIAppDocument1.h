// The host's application document: the document a job belongs to, with its named data sets.
#pragma once

#include "nQarn.h"
#include "vqIUnknown.h"

class vqIBaseDocument1;
class vqIDataSet1;

class VQ_SDK vqIAppDocument1 : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIAppDocument1";

    // The data set of that name into *dataSet with one reference for the caller: 0. A name the
    // document does not have: *dataSet null and 2.
    virtual nQarn::ifErrorStatus getDataSet(const char* name, vqIDataSet1** dataSet) = 0;
    // The base document into *document with one reference for the caller: 0. A document that has
    // none (the default of a document that draws nothing): *document null and 2.
    virtual nQarn::ifErrorStatus getBaseDocument(vqIBaseDocument1** document) {
        if (document) *document = nullptr;
        return nQarn::ifError;
    }

protected:
    ~vqIAppDocument1() = default;
};
