// For tests only: the hooks through which tests watch the parameter-file blocks of the job base and
// the controls, and make them fail.
#pragma once

#include "vqPlatform.h"

#include <string>
#include <vector>

// Test hooks of the parameter-file blocks of the job base and the controls. Every block operation
// names itself ("cfgWriteToolParams", "cfgReadApprox", ...) when it begins; while recording is on,
// the names are kept in call order. A block named with vqFailCfgBlock answers 2 at once, writing or
// reading nothing, until the faults are cleared.
VQ_SDK void vqRecordCfgBlocks(bool on);
VQ_SDK const std::vector<std::string>& vqCfgBlockCalls();
VQ_SDK void vqClearCfgBlockCalls();
VQ_SDK void vqFailCfgBlock(const char* block);
VQ_SDK void vqClearCfgBlockFaults();
// Called by each block as it begins: records the name and answers whether the block is to fail.
VQ_SDK bool vqCfgBlockFails(const char* block);
