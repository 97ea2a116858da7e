// The sync-line file writer: one line a sync line in the stand-in's text format.
#include "vqCSyncFileWrite.h"

#include "vqCBndFileWrite.h"
#include "vqFileWriteProbe.h"

#include <charconv>

namespace {

std::string numberText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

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
    return openFile(mode, failOpen());
}

bool vqCSyncFileWrite::line(double x1, double y1, double z1, double x2, double y2, double z2) {
    return append("L " + numberText(x1) + " " + numberText(y1) + " " + numberText(z1) + " " + numberText(x2) +
                  " " + numberText(y2) + " " + numberText(z2) + "\n");
}

// Only here do the lines reach the file.
bool vqCSyncFileWrite::close() {
    return closeFile();
}
