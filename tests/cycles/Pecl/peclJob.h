// A Pecl job made by its factory, for the Pecl tests.
#pragma once

#include "peclDef.h"
#include "zxCycleTestKit.h"
#include "zxExports.h"

using PeclJob = zxFactoryJob<vqCPeclDefImp, &vqZxNewPeclDef, kcPeclId>;
