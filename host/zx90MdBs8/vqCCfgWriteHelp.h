// The host's parameter-file helper: writes the information on a job's contours, sync lines and
// surfaces that the calculation reads beside the job's own entries.
#pragma once

#include "vqCfgBlocks.h"

#include <vector>

class vqCContourSet;
class vqCSurfaceSet;
class vqIUnknown;
class vqIZxCycleJobDef1;

// The entries are the stand-in's: contours "<key>_COUNT" and "<key>_RES" (the count and the
// resolution), sync lines "<prefix>COUNT", surfaces as trimmed NURBS one entry "<key>" with the text
// "<count> <resolution>".
// vqCPofStatusHelp checks the same entries, made by the same functions.
VQ_SDK std::vector<vqCCfgItem> vqContoursInfoItems(const char* key, const vqCContourSet& contours,
                                                   double resolution);
VQ_SDK std::vector<vqCCfgItem> vqSyncPointsItems(const char* prefix, const vqCContourSet& lines);
VQ_SDK std::vector<vqCCfgItem> vqTrimNurbsItems(const char* key, const vqCSurfaceSet& surfaces,
                                                double resolution);

// A stack object over one write request: the job, its parameter-file stream (asked for
// vqICfgOStream1), the mode and the further argument. Each operation answers 0 when its entries were
// written and 2 when the stream is missing or refuses a write. Each names itself to the blocks' test
// hooks (testing/vqCfgBlockProbe.h) as it begins, so tests see the calls in order and can make one fail.
class VQ_SDK vqCCfgWriteHelp {
public:
    vqCCfgWriteHelp(vqIZxCycleJobDef1* job, vqIUnknown* stream, int mode, vqLongArg arg);
    ~vqCCfgWriteHelp();
    vqCCfgWriteHelp(const vqCCfgWriteHelp&) = delete;
    vqCCfgWriteHelp& operator=(const vqCCfgWriteHelp&) = delete;

    // flags select parts of the contour data for the calculation; the stand-in only passes them.
    int writeContoursInfo(const char* key, const vqCContourSet& contours, double resolution, int flags);
    int writeSyncPointsInfo(const char* prefix, const vqCContourSet& lines, double resolution);
    // kind is the calculation's name of the surfaces' use ("sf"); the stand-in only passes it.
    int writeSurfaceSetAsTrimNurbs(const char* key, const char* kind, const vqCSurfaceSet& surfaces,
                                   double resolution);

    int mode() const { return mnMode; }
    vqLongArg arg() const { return mnArg; }
    vqIZxCycleJobDef1* job() const { return mpJob; }

private:
    int write(const char* operation, const std::vector<vqCCfgItem>& items);

    vqIZxCycleJobDef1* mpJob;
    vqIUnknown* mpStream;
    int mnMode;
    vqLongArg mnArg;
};
