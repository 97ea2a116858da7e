// The computed keys several cycles share: the stock-mode codec, the horizontal step and negative
// allowances.
#include "zxComputedKeys.h"

#include "vqCGenValue.h"
#include "vqCPropAddress.h"
#include "zxCycleJobDef.h"
#include "zxPropAccess.h"

#include <string>

namespace {

constexpr const char kStockMode[] = "*STOCK_MODE";
constexpr const char kStockMovement[] = "*STOCK_MOVEMENT";
constexpr const char kHorizontalStep[] = "*HORIZUSTEL";
constexpr const char kAllowNegative[] = "*ALLOW_NEG_ALLOWANCES";

// The stock-mode codec: the stock mode and its two key texts.
struct zxStockRow {
    short nMode;
    const char* pszMode;
    const char* pszMovement;
};
// Both directions search this table, so each pair of texts must stay unique or decoding would stop
// at the wrong row. The row for 3 must stay last, because kStockRowsWithoutFourth shortens the
// search to the first three rows instead of skipping one.
constexpr zxStockRow kStockRows[] = {{0, "0", "0"}, {1, "1", "0"}, {2, "1", "1"}, {3, "1", "2"}};
constexpr std::size_t kStockRowsWithoutFourth = 3;

std::size_t stockRowCount(bool withFourthRow) {
    return withFourthRow ? sizeof kStockRows / sizeof kStockRows[0] : kStockRowsWithoutFourth;
}

// Built on the first call and then shared by both ways zxToolDiameter reads the diameter, so a
// write and the status check ask for the same address.
const vqCPropAddress& toolDiameterAddress() {
    static const vqCPropAddress address("Tool", "Diameter", nullptr);
    return address;
}

} // namespace

void zxStockKeys(short stockmode, bool withFourthRow, zxCfgValues& out) {
    for (std::size_t i = 0; i < stockRowCount(withFourthRow); ++i) {
        if (kStockRows[i].nMode != stockmode) continue;
        out.push_back(zxCfgValue::text(kStockMode, kStockRows[i].pszMode));
        out.push_back(zxCfgValue::text(kStockMovement, kStockRows[i].pszMovement));
        return;
    }
}

// The numbers are compared as decimal text with the texts zxStockKeys writes. With the fourth row,
// 1 and 2 give stock mode 3; without it the same pair matches nothing. An absent key's -1 becomes
// "-1", which no row holds. On false, stockmode keeps the caller's value.
bool zxDecodeStockKeys(long mode, long movement, bool withFourthRow, short& stockmode) {
    for (std::size_t i = 0; i < stockRowCount(withFourthRow); ++i) {
        const zxStockRow& row = kStockRows[i];
        if (std::to_string(mode) != row.pszMode || std::to_string(movement) != row.pszMovement) continue;
        stockmode = row.nMode;
        return true;
    }
    return false;
}

double zxToolDiameter(zxCycleJobDef& job, const zxKeyUse& use) {
    double diameter = 0.0;
    if (!use.isCheck()) {
        propGet(job.cfg.mpProp, toolDiameterAddress(), diameter);
        return diameter;
    }
    // The generic value refers to the local diameter, so getValue delivers its result there. If no
    // value can be set up, the read is skipped and the preset 0.0 is returned.
    vqIGenericObject* generic = &job;
    vqCGenValTemp temp;
    if (vqCGenVal* value = temp.set(newGenValueRefNc(diameter, temp.place())))
        generic->getValue(toolDiameterAddress(), *value, nullptr);
    return diameter;
}

void zxHorizontalStepKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out) {
    // A status check carries mode 3, so it passes this test without a case of its own. The mask
    // 0x18 is bit 3 (8) plus bit 4 (16).
    if (!use.inModes(kzxModes3And4)) return;
    const double stepfactor = job.cfg.getStepfactor();
    // A step factor of 0.5 and a diameter of 10 give 5. A diameter that cannot be read gives 0,
    // and the key is still written.
    out.push_back(zxCfgValue::number(kHorizontalStep, stepfactor * zxToolDiameter(job, use)));
}

void zxAllowNegativeKey(zxCycleJobDef& job, const zxKeyUse& use, zxCfgValues& out) {
    // The check must be excluded explicitly: it carries mode 3 and would otherwise produce this
    // key.
    if (use.isCheck() || job.cfg.getAllowNegativeAllowance() == 0) return;
    out.push_back(zxCfgValue::text(kAllowNegative, "1"));
}
