// A Rupp job made by its factory, for the Rupp tests.
#pragma once

#include "ruppDef.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"

using RuppJob = zxFactoryJob<vqCRuppDefImp, &vqZxNewRuppDef, kcRuppId>;
