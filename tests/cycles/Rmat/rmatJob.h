// An Rmat job made by its factory, as the Rmat tests hold it.
#pragma once

#include "rmatDef.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"

using RmatJob = zxFactoryJob<vqCRmatDefImp, &vqZxNewRmatDef, kcRmatId>;
