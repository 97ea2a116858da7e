// What the machining-model library's parameter-file blocks share: a cycle's map row and one entry as
// a block writes it. The hooks through which tests watch the blocks and make them fail are in
// testing/vqCfgBlockProbe.h, out of the module's reach.
#pragma once

#include "vqPlatform.h"

#include <string>
#include <vector>

class vqCCfgEntry;
class vqCGenVal;
class vqCPrPropertySet;
class vqICfgOStream1;

// One row of a cycle's static parameter-file map: the parameter, its key, and the mode mask (bit n
// for mode n; bits above 5 are the host's). A map ends with the row {null, null, 0}.
struct _tcfgMapEntry {
    const char* property;
    const char* cfgKey;
    int flags;
};

// Whether the row takes part in the mode. Modes 0 to 5 select by their bit; mode 6 (a read while a
// job is restored, and a write "as 0 to 2") takes every row that any of the modes 0 to 5 takes, so
// that nothing is lost; the modes 7 to 30 select by their bit. Other modes take no row.
VQ_SDK bool vqCfgRowInMode(const _tcfgMapEntry& row, int mode);

// One parameter-file entry as a block means it: a text, a number or a point under a key.
struct VQ_SDK vqCCfgItem {
    enum eKind { eText, eNumber, ePoint };

    std::string msKey;
    eKind meKind = eText;
    std::string msText;
    double mdValue[3] = {0.0, 0.0, 0.0};

    static vqCCfgItem text(const char* key, std::string value);
    static vqCCfgItem number(const char* key, double value);
    static vqCCfgItem point(const char* key, double x, double y, double z);

    // Writes the entry with writeString, writeDouble or writePoint (options null); the stream's answer.
    int writeTo(vqICfgOStream1& stream) const;
    // Whether a parameter-file value text stands for this entry's value: the same text, or, for a
    // number or a point, numbers equal to within a relative 1e-9 (the calculation reads them as numbers).
    bool matches(const std::string& valueText) const;
};

// The entry a stored value writes: a point as a point, a text as a text, bool as 1 or 0, every
// number type as a number. False for the values of class types (contour and surface sets, point
// data), which have no parameter-file form here.
VQ_SDK bool vqCfgItemOf(const vqCGenVal& value, const char* key, vqCCfgItem& out);
// The same for the property name of set; false also when the set has no such value property.
VQ_SDK bool vqCfgItemOf(const vqCPrPropertySet& set, const char* name, const char* key, vqCCfgItem& out);
// Puts the entry's value into set under name, in the type that prototype (the job's own value of that
// parameter, or null) has: a point from three numbers, bool from an integer, a text as it stands, any
// other type converted from the text. False, set unchanged, when the text does not convert.
VQ_SDK bool vqCfgPutValue(vqCPrPropertySet& set, const char* name, const vqCGenVal* prototype,
                          const vqCCfgEntry& entry);
