// The computed keys of the parameter file: the values a cycle works out for a write or for the status
// check with one formula, and the computed keys that several cycles share.
#pragma once

#include "zxCfgValue.h"

#include <functional>
#include <vector>

class zxCycleJobDef;

// The values of a cycle's computed keys, in the order the writer writes them.
using zxCfgValues = std::vector<zxCfgValue>;

// What a cycle's computed-key function works its values out for: a write in a mode, or the status
// check, which compares the values the writer would write in modes 3 and 4. One function per cycle
// serves both, so the writer and the status check use the same formulas by construction.
class zxKeyUse {
public:
    static zxKeyUse writing(int mode) { return zxKeyUse(mode, false); }
    static zxKeyUse checking() { return zxKeyUse(3, true); }

    bool isCheck() const { return mbCheck; }
    int mode() const { return mnMode; }
    // Whether a key of the modes in mask (bit n for mode n) belongs to this use.
    bool inModes(unsigned mask) const { return mnMode >= 0 && mnMode < 31 && (mask & (1u << mnMode)) != 0; }

private:
    zxKeyUse(int mode, bool check) : mnMode(mode), mbCheck(check) {}
    int mnMode;
    bool mbCheck;
};

// Mode masks of the computed keys.
inline constexpr unsigned kzxModes3And4 = 0x18;

// The stock-mode keys "*STOCK_MODE" and "*STOCK_MOVEMENT" as texts: 0 gives "0" "0", 1 gives "1" "0",
// 2 gives "1" "1", and with the fourth row (Stoc) 3 gives "1" "2"; any other value gives neither.
void zxStockKeys(short stockmode, bool withFourthRow, zxCfgValues& out);
// The stock mode a pair of key values stands for (-1 for an absent key); false for any other pair.
bool zxDecodeStockKeys(long mode, long movement, bool withFourthRow, short& stockmode);
// The job's tool diameter ("Tool" "Diameter"), 0 when it cannot be read: for a write read through
// the job's set, for the status check through the job's generic-object face, which resolves the
// address the same way.
double zxToolDiameter(zxCycleJobDef& job, const zxKeyUse& use);
// "*HORIZUSTEL": "Stepfactor" times the tool diameter, in modes 3 and 4 and for the status check.
void zxHorizontalStepKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out);
// "*ALLOW_NEG_ALLOWANCES" "1" when "AllowNegativeAllowance" is not 0; written in every mode, never
// checked.
void zxAllowNegativeKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out);

// A cycle's computed keys for a use, worked out when the step that needs them runs.
using zxComputedKeys = std::function<zxCfgValues(const zxKeyUse&)>;
