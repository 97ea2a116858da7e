// The sync-line file writer: one line a sync line in the stand-in's text format.
#include "vqCSyncFileWrite.h"

#include "vqCBndFileWrite.h"
#include "vqFileWriteProbe.h"
#include "vqNumberText.h"

#include <cmath>

namespace {

bool& failOpen() {
    static bool fail = false;
    return fail;
}

} // namespace

void vqFailSyncFileOpen(bool fail) {
    failOpen() = fail;
}

vqCSyncFileWrite::vqCSyncFileWrite(const char* path, int kind) : vqCTextFileWriter(path, kind, "ZXSNC") {}

vqCSyncFileWrite::~vqCSyncFileWrite() = default;

bool vqCSyncFileWrite::open(int mode) {
    mnLines = 0;
    return openFile(mode, failOpen());
}

bool vqCSyncFileWrite::line(double x1, double y1, double z1, double x2, double y2, double z2) {
    if (!isOpen()) return false;
    ++mnLines;
    std::string numbers;
    bool finite = true;
    for (const double value : {x1, y1, z1, x2, y2, z2}) {
        numbers += (numbers.empty() ? "" : " ") + vqShortestNumberText(value);
        finite = finite && std::isfinite(value);
    }
    if (!finite) return refuse("line " + std::to_string(mnLines) + " is not finite: " + numbers);
    return append("L " + numbers + "\n");
}

// Only here do the lines reach the file.
bool vqCSyncFileWrite::close() {
    return closeFile();
}
