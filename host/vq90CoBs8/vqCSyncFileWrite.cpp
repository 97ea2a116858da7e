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

vqCSyncFileWrite::vqCSyncFileWrite(const char* path, int kind) : msPath(path ? path : ""), mnKind(kind) {}

// A writer that was not closed lets its file go without what it held: the head stays, the lines do
// not.
vqCSyncFileWrite::~vqCSyncFileWrite() {
    if (mpFile) std::fclose(mpFile);
}

bool vqCSyncFileWrite::open(int mode) {
    if (mpFile || mode != 1 || msPath.empty() || failOpen()) return false;
    mpFile = vqOpenGeometryFile(msPath);
    if (!mpFile) return false;
    mbFailed = false;
    msPending.clear();
    const std::string head = "ZXSNC 1 " + std::to_string(mnKind) + "\n";
    if (std::fwrite(head.data(), 1, head.size(), mpFile) != head.size() || std::fflush(mpFile) != 0)
        mbFailed = true;
    return !mbFailed;
}

bool vqCSyncFileWrite::line(double x1, double y1, double z1, double x2, double y2, double z2) {
    if (!mpFile || mbFailed) return false;
    msPending += "L " + numberText(x1) + " " + numberText(y1) + " " + numberText(z1) + " " + numberText(x2) +
                 " " + numberText(y2) + " " + numberText(z2) + "\n";
    return true;
}

// Only here do the lines reach the file.
bool vqCSyncFileWrite::close() {
    if (!mpFile) return false;
    bool ok = !mbFailed && std::fwrite(msPending.data(), 1, msPending.size(), mpFile) == msPending.size() &&
              std::fflush(mpFile) == 0;
    ok = vqCloseGeometryFile(mpFile, msPath, ok);
    mpFile = nullptr;
    msPending.clear();
    return ok;
}
