// The job control of an approximation: a mode parameter, a milling-area reference and an
// approximation parameter of the job's set.
#pragma once

#include "nQarn.h"
#include "vqCPropertySetUtil.h"
#include "vqPrPropSetReactor.h"

#include <string>

class vqIDbIStream1;
class vqIDbOStream1;
class vqIUnknown;

// The constructor and destructor are inline (the cycle module carries them): the data part, then
// the reactor part, then the names. A name may be null: the control then has no such parameter.
// The status answers are 0 on success and 2 on failure.
class VQ_SDK vqCJobApproxCtrl : public vqCJobDataUtil, public vqPrPropSetReactor {
public:
    // The approximation kinds that cfgWriteApprox writes as blocks.
    enum eApr { eAprKind1 = 1, eAprKind2 = 2 };

    vqCJobApproxCtrl(vqCPrPropertySet* set, const char* modeName, const char* millAreaRefName,
                     const char* approxName, bool flag)
        : vqCJobDataUtil(set, flag), vqPrPropSetReactor(), mpszModeName(modeName),
          mpszMillAreaRefName(millAreaRefName), mpszApproxName(approxName) {}
    ~vqCJobApproxCtrl() override = default;

    void setData(vqCPrPropertySet* set) override;
    const VQPROP_MSGMAP* GetMessageMap() const override;

    void setFlags(int flags);
    void consistencyCheck() { onApproxChanged(); }
    void pathsChanged(const char* path);

    nQarn::ifErrorStatus cfgWriteApprox(vqIUnknown* stream, int mode, vqLongArg arg, eApr block);
    nQarn::ifErrorStatus cfgWriteApprox(vqIUnknown* stream, int mode, vqLongArg arg, const char* key);
    nQarn::ifErrorStatus cfgReadApprox(vqIUnknown* stream, int mode, vqLongArg arg, const char* key);
    nQarn::ifErrorStatus saveApprox(const char* tag, vqIDbOStream1* stream);
    nQarn::ifErrorStatus restoreApprox(const char* tag, vqIDbIStream1* stream);
    void convertV8ApproxToMArea(const char* modeKey, const char* approxKey);

    const char* modeName() const { return mpszModeName; }
    const char* millAreaRefName() const { return mpszMillAreaRefName; }
    const char* approxName() const { return mpszApproxName; }
    int flags() const { return mnFlags; }
    // How often onApproxChanged ran, and the last path given to pathsChanged (for tests).
    int approxChangedCount() const { return mnApproxChanged; }
    const char* lastPath() const;

protected:
    void onApproxChanged();

private:
    const char* mpszModeName;
    const char* mpszMillAreaRefName;
    const char* mpszApproxName;
    int mnFlags = 0;
    int mnApproxChanged = 0;
    std::string msLastPath;
};
