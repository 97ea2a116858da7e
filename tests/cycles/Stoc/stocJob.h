// A Stoc job made by its factory, for the Stoc tests.
#pragma once

#include "stocDef.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"

using StocJob = zxFactoryJob<vqCStocDefImp, &vqZxNewStocDef, kcStocId>;
