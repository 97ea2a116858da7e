// The referenced tool as the change rules reach it: its addresses, the type rule and the copy of the
// tool's type into the job.
#pragma once

#include "vqCCfgAccessor.h"
#include "vqCPropAddress.h"

// The addresses of the referenced tool's "Type", "Diameter" and "CornerRadius", built on first use
// (so before any message map that names them).
const vqCPropAddress& zxToolTypeAddress();
const vqCPropAddress& zxToolDiameterAddress();
const vqCPropAddress& zxToolCornerRadiusAddress();

// onTypeChanged: "considerTooltype" enabled exactly when "Type" is 3.
void zxTypeRule(const vqCCfgAccessor& cfg);
// onToolChanged before it runs onTypeChanged: the tool's "Type" (the job's current one when the tool
// has none that reads) is written into the job's "Type", the write's answer untested. False, nothing
// done, when "Tool" refers to no tool.
bool zxCopyToolType(const vqCCfgAccessor& cfg);
