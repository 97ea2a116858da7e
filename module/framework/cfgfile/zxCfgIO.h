// The parameter-file machinery every cycle runs, by concept: the computed keys, the key passes, the
// writer, the reader and the status check.
#pragma once

#include "zxCfgReader.h"
#include "zxCfgStatus.h"
#include "zxCfgWriter.h"
#include "zxComputedKeys.h"
#include "zxKeyPass.h"
