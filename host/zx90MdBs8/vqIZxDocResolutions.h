// The document's resolution settings, as the machining-model library asks a job's model for them.
#pragma once

#include "vqIUnknown.h"

// The kinds of geometry a document holds a resolution for.
enum class vqEResolution { Contour, Profile, Surface, Boundary };

// A model that keeps resolution settings answers this face. getResolution writes the document's
// resolution of the kind (in the document's units, greater than 0) and answers true; false, out
// unchanged, for a kind the document has no setting of.
class VQ_SDK vqIZxDocResolutions : public vqIUnknown {
public:
    static constexpr const char* kName = "vqIZxDocResolutions";

    virtual bool getResolution(vqEResolution kind, double& out) = 0;

protected:
    ~vqIZxDocResolutions() = default;
};
