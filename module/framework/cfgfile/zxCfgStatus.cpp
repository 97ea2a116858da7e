// The status check every cycle runs, and the computed keys checked as the writer writes them.
#include "zxCfgStatus.h"

#include "vqCJobApproxCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "zxCycleJobDef.h"

// Runs a job's status check through one vqCPofStatusHelp, which gathers the findings of the checks
// made on it. zxPofStatusCheck builds the helper, makes the shared checks and lends it to the
// cycle's callback for the length of the call. Such a callback can pass it on to zxCheckCycleFile,
// which sends the computed keys through zxCheckValues. The gathered status is fetched last, so a
// check has to run before that to count.
nQarn::ifErrorStatus zxPofStatusCheck(zxCycleJobDef& job, short* status, _pofStatCfg* settings,
                                      const std::function<void(vqCPofStatusHelp&)>& checks) {
    if (!status) return nQarn::ifError;
    try {
        vqCPofStatusHelp help(static_cast<vqIZxCycleJobDef1*>(&job), settings);
        if (help.doGeneralChecks() != 0) {
            *status = help.currentPofStatus();
            return nQarn::ifOk;
        }
        help.checkFrame();
        help.checkUnits();
        help.checkJoblist();
        help.checkTool();
        checks(help);
        *status = help.currentPofStatus();
        return nQarn::ifOk;
    } catch (...) {
        return nQarn::ifError;
    }
}

void zxCheckValues(vqCPofStatusHelp& help, const zxCfgValues& values) {
    constexpr int kLevel = 3;
    for (const zxCfgValue& value : values)
        value.checkWith(help, kLevel);
}

void zxCheckCycleFile(vqCPofStatusHelp& help, const _tcfgMapEntry* map, const zxComputedKeys& computed,
                      std::initializer_list<zxApproxBlock> approx, vqCJobSafetySrfsCtrl& safety) {
    help.checkMappedParams(map);
    // Asking for the checking form matters, since a key function may answer differently than for a
    // write: zxBigStepKey, for one, then adds nothing.
    zxCheckValues(help, computed(zxKeyUse::checking()));
    for (const zxApproxBlock& block : approx)
        help.checkApprox(block.mpszKey, &block.mControl);
    help.checkSafetySurfs(&safety);
    help.checkUnknownParams();
    help.checkBoundaries();
}
