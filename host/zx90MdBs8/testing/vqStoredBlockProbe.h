// For tests only: the hooks through which tests watch the stored blocks and conversions of the job
// base and the controls, and make them fail.
#pragma once

#include "vqPlatform.h"

#include <string>
#include <vector>

class vqCPrPropertySet;

// Every stored block and conversion names itself ("saveToolRef", "restoreApprox",
// "convertV8ApproxToMArea", ...) as it begins: while recording is on the names are kept in call
// order, a watcher sees the name with the job's set, and a block named with vqFailStoredBlock
// answers 2 at once, reading or writing nothing (a conversion then does nothing).
VQ_SDK void vqRecordStoredBlocks(bool on);
VQ_SDK const std::vector<std::string>& vqStoredBlockCalls();
VQ_SDK void vqClearStoredBlockCalls();
VQ_SDK void vqFailStoredBlock(const char* block);
VQ_SDK void vqClearStoredBlockFaults();
using vqStoredBlockWatcher = void (*)(const char* block, vqCPrPropertySet* set, void* context);
// One watcher at a time; null removes it.
VQ_SDK void vqWatchStoredBlocks(vqStoredBlockWatcher watcher, void* context);
// Called by each block as it begins: records, tells the watcher, answers whether to fail.
VQ_SDK bool vqStoredBlockFails(const char* block, vqCPrPropertySet* set);
