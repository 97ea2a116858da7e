// The job base's parameter-file blocks: pass-through, tool, frame, boundary and contour sets, user
// tool reference, mapped and tool-system parameters, extensions.
#include "vqCCfgEntry.h"
#include "vqCCycleJobDefImp.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgExchange.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

namespace {

constexpr const char kToolKey[] = "*TOOL_DIAMETER";
constexpr const char kFrameKey[] = "*FRAME";
constexpr const char kBoundaryKey[] = "*BOUNDARY_COUNT";
constexpr const char kContourSetKey[] = "*CONTOURSET";
constexpr const char kUserToolKey[] = "*USERTOOL_REF";
constexpr const char kToolSysKey[] = "*TOOLSYS_TCS";
constexpr const char kExtensionKey[] = "*EXTENSION";
constexpr const char kToolDiameter[] = "Tool/Diameter";
constexpr const char kFrameRef[] = "FrameRef";
constexpr const char kBoundary[] = "Boundary";
constexpr const char kUseTcs[] = "UseTcs";
constexpr int kExchangeMode = 5;

const vqCCfgExchangeKeys& boundaryExchange() {
    static const vqCCfgExchangeKeys keys("*BOUNDARY", kBoundaryKey, kBoundary);
    return keys;
}
const vqCCfgExchangeKeys& contourSetExchange() {
    static const vqCCfgExchangeKeys keys(kContourSetKey);
    return keys;
}

// The key a contour set travels under: the one its job gives, else the stand-in's own.
const char* contourSetKey(const char* key) {
    return key ? key : kContourSetKey;
}

int writeItems(vqICfgOStream1& stream, const std::vector<vqCCfgItem>& items) {
    for (const vqCCfgItem& item : items)
        if (item.writeTo(stream) != 0) return nQarn::ifError;
    return nQarn::ifOk;
}

// One key pass, from where the stream stands to its end: take(entry) answers 1 to consume the entry,
// 0 to give it back, -1 to fail. A stream that cannot give its next entry or take one back fails the
// pass. The pass does not rewind: a reader that wants the whole file rewinds before it calls.
template <class Take> int keyPass(vqICfgIStream1& stream, Take take) {
    vqCCfgEntry entry;
    for (;;) {
        const int next = stream.nextEntry(entry);
        if (next == vqICfgIStream1::eEnd) return nQarn::ifOk;
        if (next != vqICfgIStream1::eEntry) return nQarn::ifError;
        const int taken = take(entry);
        if (taken < 0) return nQarn::ifError;
        if (taken == 0 && stream.keepEntry() != 0) return nQarn::ifError;
    }
}

// The keys of the base's own blocks, which it writes afresh at every write: a file read in a mode
// whose readers leave them (the tool, frame and boundary blocks outside mode 5) must not make them
// pass-through parameters too, or the next write would carry them twice.
bool isOwnBlockKey(const vqCCfgEntry& entry) {
    for (const char* key :
         {kToolKey, kFrameKey, kBoundaryKey, kContourSetKey, kUserToolKey, kToolSysKey, kExtensionKey})
        if (entry.hasKey(key)) return true;
    return boundaryExchange().has(entry) || contourSetExchange().has(entry);
}

// The map's rows by key: add in the rows' order, then take answers the first row of a key not taken
// yet (npos for none). Open addressing over a power-of-two table at most half full.
class RowTable {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit RowTable(std::size_t rows) : mNext(rows, npos) {
        std::size_t size = 16;
        while (size < 2 * rows)
            size *= 2;
        mSlots.resize(size);
    }

    void add(std::string_view key, std::size_t row) {
        Slot& slot = mSlots[slotOf(key)];
        if (slot.last == npos) {
            slot.key = key;
            slot.first = row;
        } else {
            mNext[slot.last] = row;
        }
        slot.last = row;
    }

    std::size_t take(std::string_view key) {
        Slot& slot = mSlots[slotOf(key)];
        const std::size_t row = slot.first;
        if (row != npos) slot.first = mNext[row];
        return row;
    }

private:
    struct Slot {
        std::string_view key;
        std::size_t first = npos; // the first row not taken yet
        std::size_t last = npos;  // the key's last row; npos only for a free slot
    };

    // The slot of key, or the free slot where it would go.
    std::size_t slotOf(std::string_view key) const {
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t i = std::hash<std::string_view>()(key) & mask;; i = (i + 1) & mask) {
            const Slot& slot = mSlots[i];
            if (slot.last == npos || slot.key == key) return i;
        }
    }

    std::vector<Slot> mSlots;
    std::vector<std::size_t> mNext; // the next row of the same key
};

int consumeKey(vqICfgIStream1& stream, const char* key) {
    return keyPass(stream, [key](const vqCCfgEntry& entry) { return entry.hasKey(key) ? 1 : 0; });
}

// The set's contour-set parameter; null when it has none.
const vqCContourSet* contoursOf(const vqCPrPropertySet& set, const char* name) {
    const vqPrProperty* property = name ? set.find(name) : nullptr;
    if (!property || !property->value()) return nullptr;
    return exactGenValue<vqCContourSet>(*property->value());
}

// Whether text is a contour-set block's entry: the name of one of the set's contour-set parameters, a
// blank and a count.
bool namesContourSet(const vqCPrPropertySet& set, const std::string& text) {
    return vqCfgNamesContourSet(set, text);
}

// The number of contours in the set's contour-set parameter; 0 when it has none.
int contourCount(const vqCPrPropertySet& set, const char* name) {
    const vqCContourSet* contours = contoursOf(set, name);
    return contours ? contours->count() : 0;
}

// The boundary's block read from where the stream stands: its head and its exchange are consumed; in
// mode 5 the exchange goes into the set.
int readBoundaryBlock(vqICfgIStream1& stream, const vqCPrPropertySet* own, vqCPrPropertySet& set, int mode,
                      vqLongArg arg) {
    vqCCfgExchange exchange;
    const int result = keyPass(
        stream, [&](const vqCCfgEntry& entry) { return exchange.take(boundaryExchange(), entry) ? 1 : 0; });
    if (result != nQarn::ifOk || mode != kExchangeMode || !own) return result;
    return vqCfgImportContours(exchange, boundaryExchange(), arg, *own, set);
}

// How many entries the stream holds from where it stands, each given back (into count); the stream
// then stands at its end.
int countPass(vqICfgIStream1& stream, std::size_t& count) {
    count = 0;
    return keyPass(stream, [&count](const vqCCfgEntry&) {
        ++count;
        return 0;
    });
}

double numberOr(const vqCPrPropertySet& set, const char* name, double fallback) {
    double value = fallback;
    return set.getPropValueAs(name, value) ? value : fallback;
}

} // namespace

bool vqCCycleJobDefImp::cfgBlockItems(const char* block, std::vector<vqCCfgItem>& out) {
    out.clear();
    vqCPrPropertySet* set = getPropertySet();
    if (!set || !block) return false;
    const std::string name = block;
    if (name == "cfgWriteToolParams") {
        out.push_back(vqCCfgItem::number(kToolKey, numberOr(*set, kToolDiameter, 0.0)));
    } else if (name == "cfgWriteFrameParams") {
        vqCPrPropertySet* frame = nullptr;
        const bool hasFrame = set->getSet(kFrameRef, frame) && frame;
        out.push_back(vqCCfgItem::text(kFrameKey, hasFrame ? "1" : "0"));
    } else if (name == "cfgWriteBoundarySet") {
        out.push_back(vqCCfgItem::number(kBoundaryKey, contourCount(*set, kBoundary)));
    } else if (name == "cfgWriteUserToolReference") {
        out.push_back(vqCCfgItem::text(kUserToolKey, "0"));
    } else if (name == "cfgWriteToolSysParams") {
        out.push_back(vqCCfgItem::number(kToolSysKey, numberOr(*set, kUseTcs, 0.0)));
    } else if (name == "cfgWriteExtensionParams") {
        for (const Extension& e : mExtensions)
            out.push_back(vqCCfgItem::text(kExtensionKey, e.msName));
    } else if (name == "cfgWriteUnknownParams") {
        for (const auto& param : mUnknownParams)
            out.push_back(vqCCfgItem::text(param.first.c_str(), param.second));
    } else {
        return false;
    }
    return true;
}

// ---- Writers ----

#define VQ_CFG_WRITER(block)                                                                                 \
    nQarn::ifErrorStatus vqCCycleJobDefImp::block(vqICfgOStream1* stream, int, vqLongArg) {                  \
        if (vqCfgBlockFails(#block) || !stream) return nQarn::ifError;                                       \
        std::vector<vqCCfgItem> items;                                                                       \
        if (!cfgBlockItems(#block, items)) return nQarn::ifError;                                            \
        return writeItems(*stream, items);                                                                   \
    }

VQ_CFG_WRITER(cfgWriteUnknownParams)
VQ_CFG_WRITER(cfgWriteToolParams)
VQ_CFG_WRITER(cfgWriteFrameParams)
VQ_CFG_WRITER(cfgWriteUserToolReference)
VQ_CFG_WRITER(cfgWriteToolSysParams)
VQ_CFG_WRITER(cfgWriteExtensionParams)

#undef VQ_CFG_WRITER

// In mode 5 the boundary and the contour set also travel by their export names (vqCfgExchange.h).
nQarn::ifErrorStatus vqCCycleJobDefImp::cfgWriteBoundarySet(vqICfgOStream1* stream, int mode, vqLongArg arg) {
    if (vqCfgBlockFails("cfgWriteBoundarySet") || !stream) return nQarn::ifError;
    std::vector<vqCCfgItem> items;
    if (!cfgBlockItems("cfgWriteBoundarySet", items) || writeItems(*stream, items) != nQarn::ifOk)
        return nQarn::ifError;
    if (mode != kExchangeMode) return nQarn::ifOk;
    return vqCfgExportContours(*stream, arg, contoursOf(*getPropertySet(), kBoundary), boundaryExchange());
}

// The block's entry and its exchange go under the key the job gives (else its name), so that the
// job's reader, given the same key, takes them back.
nQarn::ifErrorStatus vqCCycleJobDefImp::cfgWriteContourSet(vqICfgOStream1* stream, int mode, vqLongArg arg,
                                                           bool, bool, bool, bool, bool, const char* name,
                                                           const char* property, const char* key) {
    if (vqCfgBlockFails("cfgWriteContourSet") || !stream) return nQarn::ifError;
    vqCPrPropertySet* set = getPropertySet();
    if (!set) return nQarn::ifError;
    const char* owner = contourSetKey(key ? key : name);
    const std::string text =
        std::string(property ? property : "") + " " + std::to_string(contourCount(*set, property));
    if (stream->writeString(owner, text.c_str(), nullptr) != 0) return nQarn::ifError;
    if (mode != kExchangeMode) return nQarn::ifOk;
    return vqCfgExportContours(*stream, arg, contoursOf(*set, property), vqCCfgExchangeKeys(owner));
}

nQarn::ifErrorStatus vqCCycleJobDefImp::cfgWriteMappedParams(vqICfgOStream1* stream, int mode, vqLongArg,
                                                             const _tcfgMapEntry* map) {
    if (vqCfgBlockFails("cfgWriteMappedParams") || !stream || !map) return nQarn::ifError;
    vqCPrPropertySet* set = getPropertySet();
    if (!set) return nQarn::ifError;
    for (const _tcfgMapEntry* row = map; row->property; ++row) {
        if (!row->cfgKey || !vqCfgRowInMode(*row, mode)) continue;
        vqCCfgItem item;
        if (!vqCfgItemOf(*set, row->property, row->cfgKey, item)) continue;
        if (item.writeTo(*stream) != 0) return nQarn::ifError;
    }
    return nQarn::ifOk;
}

// ---- Readers ----

// The stand-in's tool and frame entries carry nothing to import, so these readers take their entries
// out of the stream and put nothing into the set.
#define VQ_CFG_CONSUMER(block, key)                                                                          \
    nQarn::ifErrorStatus vqCCycleJobDefImp::block(vqICfgIStream1* stream, vqCPrPropertySet* set, int,        \
                                                  vqLongArg) {                                               \
        if (vqCfgBlockFails(#block) || !stream || !set) return nQarn::ifError;                               \
        return consumeKey(*stream, key);                                                                     \
    }

VQ_CFG_CONSUMER(cfgReadToolParams, kToolKey)
VQ_CFG_CONSUMER(cfgReadFrameParams, kFrameKey)

#undef VQ_CFG_CONSUMER

// The boundary's and the contour set's own entries carry only counts; what a mode-5 file exchanged
// by name is put into the set (the contour set under the property its entry names).
nQarn::ifErrorStatus vqCCycleJobDefImp::cfgReadBoundarySet(vqICfgIStream1* stream, vqCPrPropertySet* set,
                                                           int mode, vqLongArg arg) {
    if (vqCfgBlockFails("cfgReadBoundarySet") || !stream || !set) return nQarn::ifError;
    return readBoundaryBlock(*stream, getPropertySet(), *set, mode, arg);
}

// The contour set's entry is its property name, a blank and its count, under the key its job gave
// the writer, which the reader is not told: the block is known by that entry ("*CONTOURSET", or the
// name of one of the job's contour sets and a count) or, where no entry reads so, by its exchange
// entries ("<key>_EXPORT", "<key>_OBJ"), which may come first. So a look over the entries from where
// the stream stands finds the key, and a pass over the same entries then takes the block, every
// entry of that key and of its exchange: a head that does not read is taken out of the file with its
// block, and named, never kept for the next write.
nQarn::ifErrorStatus vqCCycleJobDefImp::cfgReadContourSet(vqICfgIStream1* stream, vqCPrPropertySet* set,
                                                          int mode, vqLongArg arg) {
    if (vqCfgBlockFails("cfgReadContourSet") || !stream || !set) return nQarn::ifError;
    const vqCPrPropertySet* own = getPropertySet();
    std::string headKey, exchangeKey;
    std::size_t ahead = 0;
    int result = keyPass(*stream, [&](const vqCCfgEntry& entry) {
        ++ahead;
        if (headKey.empty() &&
            (entry.hasKey(kContourSetKey) || (own && namesContourSet(*own, entry.value()))))
            headKey = entry.key();
        if (exchangeKey.empty()) {
            const std::string prefix = vqCfgExchangePrefix(entry.key());
            if (!prefix.empty() && !boundaryExchange().has(entry)) exchangeKey = prefix;
        }
        return 0;
    });
    const std::string key = headKey.empty() ? exchangeKey : headKey;
    if (result != nQarn::ifOk || key.empty()) return result;
    // Back to the entries the look went over: those before them stay where they are.
    std::size_t held = 0;
    if (stream->rewind() != 0 || countPass(*stream, held) != nQarn::ifOk || held < ahead ||
        stream->rewind() != 0)
        return nQarn::ifError;
    std::size_t before = held - ahead;
    const vqCCfgExchangeKeys keys(key);
    vqCCfgExchange exchange;
    result = keyPass(*stream, [&](const vqCCfgEntry& entry) {
        if (before > 0) {
            --before;
            return 0;
        }
        return exchange.take(keys, entry) ? 1 : 0;
    });
    if (result != nQarn::ifOk || mode != kExchangeMode || !own) return result;
    return vqCfgImportContours(exchange, keys, arg, *own, *set);
}

nQarn::ifErrorStatus vqCCycleJobDefImp::cfgReadToolSysParams(vqICfgIStream1* stream, vqCPrPropertySet* set,
                                                             int, vqLongArg) {
    if (vqCfgBlockFails("cfgReadToolSysParams") || !stream || !set) return nQarn::ifError;
    vqCPrPropertySet* own = getPropertySet();
    if (!own) return nQarn::ifError;
    const vqPrProperty* useTcs = own->find(kUseTcs);
    std::optional<vqCCfgEntry> last;
    const int result = keyPass(*stream, [&last](const vqCCfgEntry& entry) {
        if (!entry.hasKey(kToolSysKey)) return 0;
        last = entry;
        return 1;
    });
    if (result != nQarn::ifOk || !last || !useTcs || !useTcs->value()) return result;
    return vqCfgPutValue(*set, kUseTcs, useTcs->value(), *last) ? nQarn::ifOk : nQarn::ifError;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::cfgReadMappedParams(vqICfgIStream1* stream, vqCPrPropertySet* set,
                                                            int mode, vqLongArg, const _tcfgMapEntry* map) {
    if (vqCfgBlockFails("cfgReadMappedParams") || !stream || !set || !map) return nQarn::ifError;
    vqCPrPropertySet* own = getPropertySet();
    if (!own) return nQarn::ifError;
    std::vector<const _tcfgMapEntry*> rows;
    for (const _tcfgMapEntry* row = map; row->property; ++row)
        if (row->cfgKey && vqCfgRowInMode(*row, mode)) rows.push_back(row);
    std::vector<std::optional<vqCCfgEntry>> taken(rows.size());
    // The rows by key in a table, each key with its rows in their order and the first of them not yet
    // taken, so that an entry finds its row by one hash instead of a walk along the whole map.
    RowTable table(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        table.add(rows[i]->cfgKey, i);
    const int result = keyPass(*stream, [&](const vqCCfgEntry& entry) {
        const std::size_t row = table.take(entry.key());
        if (row == RowTable::npos) return 0;
        taken[row] = entry;
        return 1;
    });
    if (result != nQarn::ifOk) return result;
    // The record of this read takes the room the last one's texts have.
    std::size_t reads = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!taken[i]) continue;
        if (reads == mLastMappedReads.size()) mLastMappedReads.emplace_back();
        vqCMappedRead& read = mLastMappedReads[reads++];
        read.msProperty.assign(rows[i]->property);
        read.msKey.assign(rows[i]->cfgKey);
        read.msValue.assign(taken[i]->value());
    }
    mLastMappedReads.resize(reads);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!taken[i]) continue;
        const vqPrProperty* prototype = own->find(rows[i]->property);
        const vqCGenVal* value = prototype && !prototype->isLink() ? prototype->value() : nullptr;
        if (!vqCfgPutValue(*set, rows[i]->property, value, *taken[i])) return nQarn::ifError;
    }
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::cfgReadExtensionParams(vqICfgIStream1* stream, int, vqLongArg) {
    if (vqCfgBlockFails("cfgReadExtensionParams") || !stream) return nQarn::ifError;
    return consumeKey(*stream, kExtensionKey);
}

nQarn::ifErrorStatus vqCCycleJobDefImp::cfgReadUserToolReference(vqICfgIStream1* stream, int, vqLongArg) {
    if (vqCfgBlockFails("cfgReadUserToolReference") || !stream) return nQarn::ifError;
    return consumeKey(*stream, kUserToolKey);
}

nQarn::ifErrorStatus vqCCycleJobDefImp::cfgReadUnknownParams(vqICfgIStream1* stream, int, vqLongArg) {
    if (vqCfgBlockFails("cfgReadUnknownParams") || !stream) return nQarn::ifError;
    std::vector<std::pair<std::string, std::string>> kept;
    const int result = keyPass(*stream, [&kept](const vqCCfgEntry& entry) {
        if (!isOwnBlockKey(entry)) kept.emplace_back(entry.key(), entry.value());
        return 1;
    });
    if (result != nQarn::ifOk) return result;
    // A contour set goes under the key its job gives, which this reader is not told: its block is known
    // by its entry, the name of one of the job's contour sets and a count, or by its exchange's export
    // count and object entries. Outside mode 5 its job does not read the block, and kept here it would
    // go out again ahead of the block the next write writes.
    const vqCPrPropertySet* own = getPropertySet();
    std::set<std::string> blockKeys;
    const auto addBlock = [&blockKeys](const std::string& key) {
        const vqCCfgExchangeKeys exchange(key);
        blockKeys.insert({key, exchange.msExport, exchange.msObject, exchange.msValue});
    };
    for (const auto& [key, text] : kept) {
        if (own && namesContourSet(*own, text)) addBlock(key);
        const std::string prefix = vqCfgExchangePrefix(key.c_str());
        if (!prefix.empty()) addBlock(prefix);
    }
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](const auto& entry) { return blockKeys.count(entry.first) != 0; }),
               kept.end());
    mUnknownParams = std::move(kept);
    return nQarn::ifOk;
}

nQarn::ifErrorStatus vqCCycleJobDefImp::convertV6TcsToFrame() {
    return vqCfgBlockFails("convertV6TcsToFrame") ? nQarn::ifError : nQarn::ifOk;
}
