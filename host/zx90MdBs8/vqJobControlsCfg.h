// The entries the job controls' parameter-file blocks write, for the blocks and the status helper.
#pragma once

#include "vqCfgBlocks.h"

#include <string>
#include <vector>

class vqCPrPropertySet;

class vqCJobApproxCtrl;
class vqCJobMillSrfsCtrl;
class vqCJobSafetySrfsCtrl;

// The keys are the stand-in's. An approximation control writes, under the key it is given, its
// approximation parameter's value ("0" when its set has none), and for each approximation kind n
// the entry "<approximation name>_KIND<n>" ("1" when the set refers to a milling area, else "0");
// its reader with a key takes both back, the key's value into the approximation parameter. Like the
// job base's readers, the controls' readers read on from where the stream stands and do not rewind. The
// safety-surface control writes "*SAFESRF_COUNT" (the surfaces of its parameter) and
// "*SAFESRF_JOBID"; the milling-surface control "*MILLSRF_COUNT" (0: the stand-in keeps none).
VQ_SDK std::vector<vqCCfgItem> vqApproxItems(const vqCJobApproxCtrl& control, const char* key);
VQ_SDK vqCCfgItem vqApproxKindItem(const vqCJobApproxCtrl& control, int kind);
VQ_SDK std::vector<vqCCfgItem> vqSafetySurfacesItems(const vqCJobSafetySrfsCtrl& control, long jobId);
VQ_SDK std::vector<vqCCfgItem> vqMillSurfacesItems(const vqCJobMillSrfsCtrl& control);

// The names of the milling-area links of the approximation controls bound to the set, in the order
// they were bound: links of the set's job whether the set holds them yet or not.
VQ_SDK std::vector<std::string> vqBoundMillAreaNames(const vqCPrPropertySet* set);
