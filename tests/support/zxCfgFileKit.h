// What the parameter-file tests of every cycle share: a tool set to refer to, the keys and values of a
// written file, and the recording of the job base's and the controls' blocks.
#pragma once

#include "vqAssert.h"
#include "vqCGePoint.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqCfgBlockProbe.h"
#include "vqCfgBlocks.h"
#include "vqIfGenValue.h"
#include "vqPrProperty.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxExports.h"
#include "zxPropAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A tool set whose "Diameter" the job reaches through its reference "Tool".
class zxToolSet {
public:
    explicit zxToolSet(double diameter) : mSet("castTool") { mSet.setPropValueAs("Diameter", diameter); }
    void attachTo(vqCPrPropertySet& job) { ASSERT_TRUE(job.set(vqPrPropRef("Tool", &job, &mSet))); }
    vqCPrPropertySet& set() { return mSet; }

private:
    vqCPrPropertySet mSet;
};

inline std::vector<std::string> zxKeysOf(const std::vector<zxCfgRecord>& records) {
    std::vector<std::string> keys;
    for (const zxCfgRecord& r : records)
        keys.push_back(r.msKey);
    return keys;
}

// The value text of the first entry with the key; null when there is none.
inline const std::string* zxValueOf(const std::vector<zxCfgRecord>& records, const std::string& key) {
    for (const zxCfgRecord& r : records)
        if (r.msKey == key) return &r.msValue;
    return nullptr;
}

inline int zxCountOf(const std::vector<zxCfgRecord>& records, const std::string& key) {
    int n = 0;
    for (const zxCfgRecord& r : records)
        n += r.msKey == key ? 1 : 0;
    return n;
}

// Records the blocks of the job base and the controls for the length of a test, and clears faults.
class zxCfgBlockRecording {
public:
    zxCfgBlockRecording() {
        vqClearCfgBlockCalls();
        vqClearCfgBlockFaults();
        vqRecordCfgBlocks(true);
    }
    ~zxCfgBlockRecording() {
        vqRecordCfgBlocks(false);
        vqClearCfgBlockCalls();
        vqClearCfgBlockFaults();
    }
    zxCfgBlockRecording(const zxCfgBlockRecording&) = delete;
    zxCfgBlockRecording& operator=(const zxCfgBlockRecording&) = delete;
};
