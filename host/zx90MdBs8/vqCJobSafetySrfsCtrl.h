// The job control of the safety surfaces: the additional-surfaces parameter of the job's set.
#pragma once

#include "nQarn.h"
#include "vqCPropertySetUtil.h"
#include "vqPrPropSetReactor.h"

class vqIDbIStream1;
class vqIDbOStream1;
class vqIUnknown;

// Inline constructor and destructor as for vqCJobApproxCtrl; setData is vqCPropertySetUtil's.
// The status answers are 0 on success and 2 on failure.
class VQ_SDK vqCJobSafetySrfsCtrl : public vqCJobDataUtil, public vqPrPropSetReactor {
public:
    vqCJobSafetySrfsCtrl(vqCPrPropertySet* set, const char* surfacesName, bool flag)
        : vqCJobDataUtil(set, flag), vqPrPropSetReactor(), mpszSurfacesName(surfacesName) {}
    ~vqCJobSafetySrfsCtrl() override = default;

    const VQPROP_MSGMAP* GetMessageMap() const override;

    void consistencyCheck() { onSurfacesChanged(); }

    nQarn::ifErrorStatus cfgWriteSafeSrfs(vqIUnknown* stream, int mode, vqLongArg arg, long jobId);
    nQarn::ifErrorStatus cfgReadSafeSrfs(vqIUnknown* stream, int mode, vqLongArg arg);
    nQarn::ifErrorStatus saveSafeSrfs(vqIDbOStream1* stream);
    nQarn::ifErrorStatus restoreSafeSrfs(vqIDbIStream1* stream);

    const char* surfacesName() const { return mpszSurfacesName; }
    // How often onSurfacesChanged ran (for tests).
    int surfacesChangedCount() const { return mnSurfacesChanged; }

protected:
    void onSurfacesChanged();

private:
    const char* mpszSurfacesName;
    int mnSurfacesChanged = 0;
};
