// Mode 5's exchange of a job's contour set by the names the host's geometry exporter gives its
// contours, so that a job read into another document takes that document's contours of those names.
#pragma once

#include "vqCCfgEntry.h"
#include "vqPlatform.h"

#include <string>
#include <vector>

class vqCContourSet;
class vqCPrPropertySet;
class vqICfgOStream1;

// The keys of a block's exchange: "<prefix>_EXPORT" (the number of exported contours), then for each
// one "<prefix>_OBJ" (its export name) and one "<prefix>_VAL" ("<value name> <number>") per value of
// its entry ("Offset", "TrimStart", "TrimEnd").
struct vqCCfgExchangeKeys {
    std::string msExport, msObject, msValue;
    explicit vqCCfgExchangeKeys(const std::string& prefix)
        : msExport(prefix + "_EXPORT"), msObject(prefix + "_OBJ"), msValue(prefix + "_VAL") {}
    bool has(const vqCCfgEntry& entry) const;
};

// Writes the exchange of the contours (null: none) when arg is a job exporter whose flags ask for
// geometry and that has a geometry exporter; a contour the geometry exporter cannot export is left
// out. Nothing for any other argument (what a job's own export asks of the exporter, the job checks
// itself). 0; 2 when a write fails.
int vqCfgExportContours(vqICfgOStream1& stream, vqLongArg arg, const vqCContourSet* contours,
                        const vqCCfgExchangeKeys& keys);

// The block's exchange entries as a pass took them, in file order, each with its line.
struct vqCCfgExchange {
    bool mbExported = false;
    std::vector<vqCCfgEntry> mEntries;
    // Takes the entry when it is one of the keys' (the export count marks the block exported); false,
    // taking nothing, for any other entry.
    bool take(const vqCCfgExchangeKeys& keys, const vqCCfgEntry& entry);
};

// Puts the exchanged contours into set under name when the file carries an exchange, arg is a job
// importer whose flags ask for geometry and that has a geometry importer, and own (the job's set)
// holds name as a contour set: each object the geometry importer gives for a name, when it is a curve
// or a point, with its values ("Offset", "TrimStart", "TrimEnd"). Nothing otherwise. An object entry
// without such an object, and a value entry of a contour left out or of another name, are left out
// and the rest taken; a value that is not a name and a finite number refuses the read. Each entry left
// out or refusing is noted in the host's log (vqCCfgEntryLog) for the parameter name. 0; 2 when a
// value refuses or the set refuses the contours.
int vqCfgImportContours(const vqCCfgExchange& exchange, const vqCCfgExchangeKeys& keys, vqLongArg arg,
                        const vqCPrPropertySet& own, vqCPrPropertySet& set, const char* name);
