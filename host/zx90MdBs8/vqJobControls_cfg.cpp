// The job controls' parameter-file blocks, and the milling-surface control's part of a status check.
#include "vqCCfgEntry.h"
#include "vqCIUnknownSet.h"
#include "vqCJobApproxCtrl.h"
#include "vqCJobMillSrfsCtrl.h"
#include "vqCJobSafetySrfsCtrl.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCfgBlockProbe.h"
#include "vqICfgIStream1.h"
#include "vqICfgOStream1.h"
#include "vqIfGenValue.h"
#include "vqIfPtr.h"
#include "vqJobControlsCfg.h"
#include "vqPrProperty.h"

#include <optional>
#include <string>

namespace {

// The safety-surface and milling-surface controls' writers and readers share these constants, so a
// changed key still matches between the two, but entries stored under the old key would no longer
// be consumed.
constexpr const char kSafetyCountKey[] = "*SAFESRF_COUNT";
constexpr const char kSafetyJobKey[] = "*SAFESRF_JOBID";
constexpr const char kMillCountKey[] = "*MILLSRF_COUNT";

// Named after the control's approximation, else its milling area (the clip-stock approximation has no
// approximation of its own), so that the kinds of two controls of one job never share a key.
std::string kindKey(const vqCJobApproxCtrl& control, int kind) {
    // A control named STOCK gives STOCK_KIND1 for kind 1; one with neither name falls back to
    // *APPROX_KIND1, which two such controls would share.
    const char* name = control.approxName() ? control.approxName() : control.millAreaRefName();
    return std::string(name ? name : "*APPROX") + "_KIND" + std::to_string(kind);
}

// Writes the items in order and stops at the first one that fails; the items before it have
// already been handed to the stream.
int writeItems(vqIUnknown* stream, const std::vector<vqCCfgItem>& items) {
    vqIfPtr<vqICfgOStream1> out(stream);
    if (out.isNull()) return nQarn::ifError;
    for (const vqCCfgItem& item : items)
        if (item.writeTo(*out.typed()) != 0) return nQarn::ifError;
    return nQarn::ifOk;
}

// Consumes every entry whose key is listed, from where the stream stands to its end (the caller
// rewinds first); the last entry of keys[0] goes to *first when asked.
int consumeKeys(vqIUnknown* stream, const std::vector<std::string>& keys, std::optional<vqCCfgEntry>* first) {
    vqIfPtr<vqICfgIStream1> in(stream);
    if (in.isNull()) return nQarn::ifError;
    vqCCfgEntry entry;
    for (;;) {
        const int next = in->nextEntry(entry);
        if (next == vqICfgIStream1::eEnd) return nQarn::ifOk;
        if (next != vqICfgIStream1::eEntry) return nQarn::ifError;
        // The search stops at the first matching key, so an entry that matches several counts for
        // the earliest of them.
        bool listed = false;
        for (std::size_t i = 0; i < keys.size() && !listed; ++i) {
            if (!entry.hasKey(keys[i].c_str())) continue;
            listed = true;
            // Each later match overwrites the earlier one, which is how the last of several
            // duplicates wins.
            if (i == 0 && first) *first = entry;
        }
        // An entry that is not listed is handed back with keepEntry, so that other readers'
        // entries survive this pass; a listed one is consumed by leaving that call out.
        if (!listed && in->keepEntry() != 0) return nQarn::ifError;
    }
}

// Answers 0 alike for a null set or name, a missing property, one without a value and one whose
// value is not a surface set, so the caller always has a count to write.
int surfaceCount(const vqCPrPropertySet* set, const char* name) {
    const vqPrProperty* property = set && name ? set->find(name) : nullptr;
    if (!property || !property->value()) return 0;
    const vqCSurfaceSet* surfaces = exactGenValue<vqCSurfaceSet>(*property->value());
    return surfaces ? surfaces->count() : 0;
}

} // namespace

std::vector<vqCCfgItem> vqApproxItems(const vqCJobApproxCtrl& control, const char* key) {
    // The item starts as "0" so that the entry is written even when the control has no set or no
    // approximation name.
    vqCCfgItem item = vqCCfgItem::text(key, "0");
    const vqCPrPropertySet* set = control.propertySet();
    if (set && control.approxName()) vqCfgItemOf(*set, control.approxName(), key, item);
    return {item};
}

// The kind only shapes the key; the value depends on the milling area alone, so both kinds of one
// control get the same "1" or "0".
vqCCfgItem vqApproxKindItem(const vqCJobApproxCtrl& control, int kind) {
    vqCPrPropertySet* area = nullptr;
    const vqCPrPropertySet* set = control.propertySet();
    const char* ref = control.millAreaRefName();
    const bool hasArea = set && ref && set->getSet(ref, area) && area;
    return vqCCfgItem::text(kindKey(control, kind).c_str(), hasArea ? "1" : "0");
}

std::vector<vqCCfgItem> vqSafetySurfacesItems(const vqCJobSafetySrfsCtrl& control, long jobId) {
    return {vqCCfgItem::number(kSafetyCountKey, surfaceCount(control.propertySet(), control.surfacesName())),
            vqCCfgItem::number(kSafetyJobKey, static_cast<double>(jobId))};
}

std::vector<vqCCfgItem> vqMillSurfacesItems(const vqCJobMillSrfsCtrl&) {
    return {vqCCfgItem::number(kMillCountKey, 0.0)};
}

nQarn::ifErrorStatus vqCJobApproxCtrl::cfgWriteApprox(vqIUnknown* stream, int, vqLongArg, eApr kind) {
    // The probe's name carries the kind, so a failure can be asked for one kind without touching
    // the other or the keyed form.
    if (vqCfgBlockFails(("cfgWriteApprox/" + std::to_string(kind)).c_str())) return nQarn::ifError;
    return writeItems(stream, {vqApproxKindItem(*this, kind)});
}

nQarn::ifErrorStatus vqCJobApproxCtrl::cfgWriteApprox(vqIUnknown* stream, int, vqLongArg, const char* key) {
    if (vqCfgBlockFails("cfgWriteApprox") || !key) return nQarn::ifError;
    return writeItems(stream, vqApproxItems(*this, key));
}

nQarn::ifErrorStatus vqCJobApproxCtrl::cfgReadApprox(vqIUnknown* stream, int, vqLongArg, const char* key) {
    // A null key must be turned away here, before it is made into a std::string below.
    if (vqCfgBlockFails("cfgReadApprox") || !key) return nQarn::ifError;
    std::optional<vqCCfgEntry> value;
    // The caller's key has to stay first in the list, since only the entry of the first key is
    // handed back in value; the two kind entries are consumed and their values dropped.
    const int result =
        consumeKeys(stream, {key, kindKey(*this, eAprKind1), kindKey(*this, eAprKind2)}, &value);
    // A failed pass leaves the parameter as it was, even if its entry had already been read. A
    // stream without the key, or a control without a set or name, is no error.
    if (result != nQarn::ifOk || !value || !mpSet || !mpszApproxName) return result;
    const vqPrProperty* own = mpSet->find(mpszApproxName);
    // A link or a parameter without a value is not written to, yet the read still succeeds with
    // its entries consumed.
    if (!own || own->isLink() || !own->value()) return nQarn::ifOk;
    return vqCfgPutValue(*mpSet, mpszApproxName, own->value(), *value) ? nQarn::ifOk : nQarn::ifError;
}

nQarn::ifErrorStatus vqCJobSafetySrfsCtrl::cfgWriteSafeSrfs(vqIUnknown* stream, int, vqLongArg, long jobId) {
    if (vqCfgBlockFails("cfgWriteSafeSrfs")) return nQarn::ifError;
    return writeItems(stream, vqSafetySurfacesItems(*this, jobId));
}

nQarn::ifErrorStatus vqCJobSafetySrfsCtrl::cfgReadSafeSrfs(vqIUnknown* stream, int, vqLongArg) {
    if (vqCfgBlockFails("cfgReadSafeSrfs")) return nQarn::ifError;
    // Both entries are taken off the stream but nothing is stored from them: the count and the job
    // id do not change the control.
    return consumeKeys(stream, {kSafetyCountKey, kSafetyJobKey}, nullptr);
}

nQarn::ifErrorStatus vqCJobMillSrfsCtrl::cfgWriteMillSurfs(vqIUnknown* stream, int, vqLongArg) {
    if (vqCfgBlockFails("cfgWriteMillSurfs")) return nQarn::ifError;
    return writeItems(stream, vqMillSurfacesItems(*this));
}

nQarn::ifErrorStatus vqCJobMillSrfsCtrl::cfgReadMillSurfs(vqIUnknown* stream, int, vqLongArg) {
    if (vqCfgBlockFails("cfgReadMillSurfs")) return nQarn::ifError;
    return consumeKeys(stream, {kMillCountKey}, nullptr);
}

short vqCJobMillSrfsCtrl::pofStatusCheck(vqCPofStatusHelp& status) {
    // Checks the same items that cfgWriteMillSurfs writes, so the status check and the written
    // block cannot drift apart.
    for (const vqCCfgItem& item : vqMillSurfacesItems(*this))
        status.checkCfgParam(item.msKey.c_str(), item.mdValue[0], 3);
    return status.currentPofStatus();
}
