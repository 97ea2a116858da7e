// Map rows by mode, entries from stored values and back, and the test hooks of the blocks.
#include "vqCfgBlocks.h"
#include "vqCfgBlockProbe.h"

#include "vqCCfgEntry.h"
#include "vqCGePoint.h"
#include "vqCGenValue.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqICfgOStream1.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Bits 0 to 5 set, 1 + 2 + 4 + 8 + 16 + 32 = 63; a row's higher bits fall outside this mask.
constexpr int kLowModes = 0x3F;
constexpr int kRestoreMode = 6;

// The tolerance is relative for large numbers and absolute near zero, because the scale never
// drops below 1: 0 and 5e-10 count as equal, and at 1000 the allowed difference is 1e-6. NaN
// equals nothing, not even itself.
bool sameNumber(double a, double b) {
    if (a == b) return true;
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-9 * scale;
}

bool numberOf(const std::string& text, double& out) {
    return convert(out, vqCString(text));
}

struct BlockHooks {
    bool mbRecording = false;
    std::vector<std::string> mCalls;
    std::vector<std::string> mFaults;
};

// The one state behind all the hook functions below, built at first use, so a caller running
// during static initialization finds it ready.
BlockHooks& hooks() {
    static BlockHooks instance;
    return instance;
}

} // namespace

bool vqCfgRowInMode(const _tcfgMapEntry& row, int mode) {
    // Tested before the shift because mode 6 ignores its own bit: flags 0x04 take part, flags 0x40
    // alone do not.
    if (mode == kRestoreMode) return (row.flags & kLowModes) != 0;
    // Keeps the shift below defined: a negative count is undefined, and bit 31 is the sign bit of
    // a 32-bit int.
    if (mode < 0 || mode > 30) return false;
    return (row.flags & (1 << mode)) != 0;
}

vqCCfgItem vqCCfgItem::text(const char* key, std::string value) {
    vqCCfgItem item;
    // A std::string must not be built from a null pointer, so a null key becomes an empty one.
    item.msKey = key ? key : "";
    item.meKind = eText;
    item.msText = std::move(value);
    return item;
}

vqCCfgItem vqCCfgItem::number(const char* key, double value) {
    vqCCfgItem item;
    item.msKey = key ? key : "";
    item.meKind = eNumber;
    item.mdValue[0] = value;
    return item;
}

vqCCfgItem vqCCfgItem::point(const char* key, double x, double y, double z) {
    vqCCfgItem item;
    item.msKey = key ? key : "";
    item.meKind = ePoint;
    item.mdValue[0] = x;
    item.mdValue[1] = y;
    item.mdValue[2] = z;
    return item;
}

int vqCCfgItem::writeTo(vqICfgOStream1& stream) const {
    switch (meKind) {
    case eNumber:
        return stream.writeDouble(msKey.c_str(), mdValue[0], nullptr);
    case ePoint:
        return stream.writePoint(msKey.c_str(), mdValue[0], mdValue[1], mdValue[2], nullptr);
    case eText:
        break;
    }
    // Texts leave the switch by break and are written here, which also gives every path a return
    // value.
    return stream.writeString(msKey.c_str(), msText.c_str(), nullptr);
}

bool vqCCfgItem::matches(const std::string& valueText) const {
    double n = 0.0;
    switch (meKind) {
    case eNumber:
        return numberOf(valueText, n) && sameNumber(n, mdValue[0]);
    case ePoint: {
        double p[3] = {0.0, 0.0, 0.0};
        // A temporary entry lends its parser for three numbers; a text that does not yield all
        // three matches no point.
        if (!vqCCfgEntry(msKey.c_str(), valueText.c_str()).getValue(p[0], p[1], p[2])) return false;
        return sameNumber(p[0], mdValue[0]) && sameNumber(p[1], mdValue[1]) && sameNumber(p[2], mdValue[2]);
    }
    case eText:
        break;
    }
    if (valueText == msText) return true;
    double own = 0.0;
    // Texts that differ still match when both convert to numbers that agree within the tolerance;
    // if either does not convert, only identical text counts.
    return numberOf(msText, own) && numberOf(valueText, n) && sameNumber(own, n);
}

bool vqCfgItemOf(const vqCGenVal& value, const char* key, vqCCfgItem& out) {
    if (const vqCGePoint* p = exactGenValue<vqCGePoint>(value)) {
        out = vqCCfgItem::point(key, p->x(), p->y(), p->z());
        return true;
    }
    // Must come before the numeric conversion at the end, or a text that reads as a number could
    // be turned into a number entry.
    if (const vqCString* text = exactGenValue<vqCString>(value)) {
        out = vqCCfgItem::text(key, text->str());
        return true;
    }
    if (const bool* flag = exactGenValue<bool>(value)) {
        out = vqCCfgItem::number(key, *flag ? 1.0 : 0.0);
        return true;
    }
    double number = 0.0;
    // Failure returns before out is assigned, so the caller's item keeps its old content.
    if (!value.convertTo(number)) return false;
    out = vqCCfgItem::number(key, number);
    return true;
}

bool vqCfgItemOf(const vqCPrPropertySet& set, const char* name, const char* key, vqCCfgItem& out) {
    const vqPrProperty* property = set.find(name);
    if (!property || property->isLink() || !property->value()) return false;
    return vqCfgItemOf(*property->value(), key, out);
}

bool vqCfgPutValue(vqCPrPropertySet& set, const char* name, const vqCGenVal* prototype,
                   const vqCCfgEntry& entry) {
    if (prototype && exactGenValue<vqCGePoint>(*prototype)) {
        double x = 0.0, y = 0.0, z = 0.0;
        if (!entry.getValue(x, y, z)) return false;
        return set.setPropValueAs(name, vqCGePoint(x, y, z));
    }
    if (prototype && exactGenValue<bool>(*prototype)) {
        // Any non-zero integer counts as true, so 2 is stored as true.
        long flag = 0;
        if (!entry.getValue(flag)) return false;
        return set.setPropValueAs(name, flag != 0);
    }
    const vqCString text(entry.value());
    // Without a prototype there is no type to convert to, so the value is stored as text.
    if (!prototype || exactGenValue<vqCString>(*prototype)) return set.setPropValueAs(name, text);
    // The conversion runs on a clone, so a failed one touches neither the prototype nor the set.
    std::unique_ptr<vqCGenVal> value(prototype->clone());
    if (!value) return false;
    vqCGenValTemp source;
    if (!source.set(newGenValueConstRef(text, source.place()))) return false;
    try {
        value->assign(*source, true);
    } catch (...) {
        // A throwing conversion becomes the same false as any other failure, before the set is
        // reached.
        return false;
    }
    return set.setPropValue(name, *value, true);
}

void vqRecordCfgBlocks(bool on) {
    // Switching recording off keeps the calls gathered so far; only vqClearCfgBlockCalls empties
    // them.
    hooks().mbRecording = on;
}

const std::vector<std::string>& vqCfgBlockCalls() {
    // Refers to the live list, so later recorded calls or a clear show through it; copy it to keep
    // a snapshot.
    return hooks().mCalls;
}

void vqClearCfgBlockCalls() {
    hooks().mCalls.clear();
}

void vqFailCfgBlock(const char* block) {
    // Naming a block twice does no harm, since the lookup only asks whether the name is present.
    if (block) hooks().mFaults.emplace_back(block);
}

void vqClearCfgBlockFaults() {
    hooks().mFaults.clear();
}

// Records and answers in one call. The call is noted before the fault lookup, so a block made to
// fail is listed too, and faults work with recording off. A fault is not used up: the block keeps
// failing until vqClearCfgBlockFaults.
bool vqCfgBlockFails(const char* block) {
    BlockHooks& h = hooks();
    const std::string name = block ? block : "";
    if (h.mbRecording) h.mCalls.push_back(name);
    return std::find(h.mFaults.begin(), h.mFaults.end(), name) != h.mFaults.end();
}
