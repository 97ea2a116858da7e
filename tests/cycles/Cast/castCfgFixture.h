// A Cast job with the parameter-file streams around it, shared by the parameter-file and status tests.
#pragma once

#include "castDef.h"
#include "vqAssert.h"
#include "vqCGePoint.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"
#include "zxCfgFileKit.h"
#include "zxCfgStreams.h"
#include "zxCycleTestKit.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A Cast job from its factory, released when it goes, and a test with a metric document for it.
using zxCastJob = zxCfgJob<vqCCastDefImp, &vqZxNewCastDef, kcCastId>;
using zxCastCfgTest = zxCfgFixture<zxCastJob>;
