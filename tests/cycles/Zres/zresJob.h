// The Zres tests' document: Zres jobs and the jobs they follow, placed in the document's job list.
#pragma once

#include "ZresCfg.h"
#include "zresDef.h"
#include "zxRefJobDocument.h"

using zxZresJob = zxCfgJob<vqCZresDefImp, &vqZxNewZresDef, kcZresId>;

class ZresDocument : public zxRefJobDocument {
protected:
    vqCZresDefImp* placeZres(long id) {
        return static_cast<vqCZresDefImp*>(place(&vqZxNewZresDef, kcZresId, id));
    }
};
