// The job control of the milling surfaces.
#pragma once

#include "nQarn.h"
#include "vqCPropertySetUtil.h"
#include "vqPrPropSetReactor.h"

class vqCPofStatusHelp;
class vqIDbIStream1;
class vqIDbOStream1;
class vqIUnknown;

// A host class through and through: its constructor and destructor are the host's. The status
// answers are 0 on success and 2 on failure. The stored block keeps the set's "MillingSurfaces" under
// the tag "MillSrfs" (layout in vqStoredBlocks.h), the same for the forms with a version argument.
class VQ_SDK vqCJobMillSrfsCtrl : public vqCJobDataUtil, public vqPrPropSetReactor {
public:
    explicit vqCJobMillSrfsCtrl(vqCPrPropertySet* set);
    ~vqCJobMillSrfsCtrl() override;

    void setData(vqCPrPropertySet* set) override;

    void consistencyCheck();
    nQarn::ifErrorStatus cfgWriteMillSurfs(vqIUnknown* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus cfgReadMillSurfs(vqIUnknown* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus saveMillSurfs(vqIDbOStream1* stream);
    nQarn::ifErrorStatus saveMillSurfs(vqIDbOStream1* stream, int version);
    nQarn::ifErrorStatus restoreMillSurfs(vqIDbIStream1* stream, bool flag);
    nQarn::ifErrorStatus restoreMillSurfs(vqIDbIStream1* stream, int version);
    short pofStatusCheck(vqCPofStatusHelp& status);

    // How often consistencyCheck ran (for tests).
    int consistencyCheckCount() const { return mnChecks; }

private:
    int mnChecks = 0;
};
