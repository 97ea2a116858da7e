// Mode 5's exchange of a job's contour set by the names the host's geometry exporter gives its
// contours, so that a job read into another document takes that document's contours of those names.
#pragma once

#include "vqCCfgEntry.h"
#include "vqPlatform.h"

#include <cstddef>
#include <string>
#include <vector>

class vqCContourSet;
class vqCPrPropertySet;
class vqICfgOStream1;

// The keys of a block: its head, then its exchange: "<prefix>_EXPORT" (the number of exported
// contours), then for each one "<prefix>_OBJ" (its export name) and one "<prefix>_VAL" ("<value name>
// <number>") per value of its entry ("Offset", "TrimStart", "TrimEnd"). A contour set's head is the
// prefix itself, its text the set's property name, a blank and its count ("Contour 2"); the
// boundary's is its own key, its text the count alone, for the property the keys name.
struct vqCCfgExchangeKeys {
    std::string msHead, msExport, msObject, msValue;
    std::string msProperty; // the property of a head that gives a count alone; empty: the head names it
    explicit vqCCfgExchangeKeys(const std::string& prefix)
        : msHead(prefix), msExport(prefix + "_EXPORT"), msObject(prefix + "_OBJ"), msValue(prefix + "_VAL") {}
    vqCCfgExchangeKeys(const std::string& prefix, const std::string& head, const std::string& property)
        : msHead(head), msExport(prefix + "_EXPORT"), msObject(prefix + "_OBJ"), msValue(prefix + "_VAL"),
          msProperty(property) {}
    // Whether the entry is one of the exchange's (not the head).
    bool has(const vqCCfgEntry& entry) const;
    bool isHead(const vqCCfgEntry& entry) const { return entry.hasKey(msHead.c_str()); }
};

// The prefix of the exchange whose export count or object entry the key is ("*VQX" of "*VQX_OBJ");
// empty for any other key. A value key alone names none: a value belongs to an exchange only after an
// object entry, and a key of that form may be anyone's.
std::string vqCfgExchangePrefix(const char* key);

// Whether the text reads as a contour set's head of own: the name of one of its contour-set
// parameters, a blank and a count (digits alone), or a count that begins with a digit and was damaged
// after it ("Contour 2X"), which the block's reader then refuses as no count.
bool vqCfgNamesContourSet(const vqCPrPropertySet& own, const std::string& text);

// Writes the exchange of the contours (null: none) when arg is a job exporter whose flags ask for
// geometry and that has a geometry exporter; a contour the geometry exporter cannot export is left
// out. Nothing for any other argument (what a job's own export asks of the exporter, the job checks
// itself). 0; 2 when a write fails.
int vqCfgExportContours(vqICfgOStream1& stream, vqLongArg arg, const vqCContourSet* contours,
                        const vqCCfgExchangeKeys& keys);

// A block's heads and exchange entries as a pass took them, in file order, each with its line.
struct vqCCfgExchange {
    std::vector<vqCCfgEntry> mEntries;
    // Takes the entry when it is a head or an exchange entry of the keys; false, taking nothing, for
    // any other entry.
    bool take(const vqCCfgExchangeKeys& keys, const vqCCfgEntry& entry);
};

// Puts the exchanged contours into set when arg is a job importer whose flags ask for geometry and
// that has a geometry importer (nothing otherwise): the block is its first head and the exchange
// entries after it, and it is for the property the head gives, which own (the job's set) holds as a
// contour set. When the block carries an exchange (an export count or an object entry), the set's
// property becomes each object the geometry importer gives for a name, when it is a curve or a point,
// with its values ("Offset", "TrimStart", "TrimEnd"); a block without one leaves the set as it was.
//
// Left out, the rest taken: an exchange entry before the head or after a head that does not read (the
// whole block then: the set stays as it was), a later head, a head or export count that does not read
// or that differs from the block's object entries (the entries are taken as they stand), an object
// entry without such an object, a value entry of a contour left out, of another name, or whose value
// a later entry of its contour gives again (the later one stands). A value that is not a name and a
// finite decimal number refuses the read. Each entry left out or refusing is noted in the host's log
// (vqCCfgEntryLog) for the property, in file order. 0; 2 when a value refuses or the set refuses the
// contours.
int vqCfgImportContours(const vqCCfgExchange& exchange, const vqCCfgExchangeKeys& keys, vqLongArg arg,
                        const vqCPrPropertySet& own, vqCPrPropertySet& set);
