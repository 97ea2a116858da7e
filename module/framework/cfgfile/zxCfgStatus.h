// The status check every cycle runs through the host's status helper: the shared checks, the
// computed keys compared as the writer writes them, and the cycle's file checked in the writer's
// order.
#pragma once

#include "nQarn.h"
#include "vqCPofStatusHelp.h"
#include "zxCfgWriter.h"

#include <functional>
#include <initializer_list>

// pofStatusCheck: a null status answers 2. The helper over the job and the settings; when its
// general checks find anything, their status; otherwise frame, units, job list and tool, then the
// cycle's checks, then the gathered status. Anything thrown answers 2 and leaves *status alone.
nQarn::ifErrorStatus zxPofStatusCheck(zxCycleJobDef& job, short* status, _pofStatCfg* settings,
                                      const std::function<void(vqCPofStatusHelp&)>& checks);
// Each value through checkCfgParam with the status 3: a text, a number or three coordinates.
void zxCheckValues(vqCPofStatusHelp& help, const zxCfgValues& values);

// The status check's cycle steps in the same order: the map, the computed keys, each approximation
// block, the safety surfaces, the pass-through parameters and the boundaries.
void zxCheckCycleFile(vqCPofStatusHelp& help, const _tcfgMapEntry* map, const zxComputedKeys& computed,
                      std::initializer_list<zxApproxBlock> approx, vqCJobSafetySrfsCtrl& safety);
