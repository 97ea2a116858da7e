// The job control of the roughing approach and retract macros.
#pragma once

#include "vqCPropertySetUtil.h"
#include "vqPrPropSetReactor.h"

// A host class: it works through the notifications that reach its reactor face.
class VQ_SDK vqCRoughingPlungeMacroCtrl : public vqCJobDataUtil, public vqPrPropSetReactor {
public:
    vqCRoughingPlungeMacroCtrl(vqCPrPropertySet* set, bool flag);
    ~vqCRoughingPlungeMacroCtrl() override;

    void setData(vqCPrPropertySet* set) override;
};
