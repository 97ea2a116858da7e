// The geometry-file writer: sections of points in the stand-in's text format.
#include "vqCBndFileWrite.h"

#include "vqFileWriteProbe.h"

#include <charconv>

namespace {

std::string numberText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

struct Faults {
    bool mbFailOpen = false;
    int mnContoursBeforeFailure = -1;
};

Faults& faults() {
    static Faults instance;
    return instance;
}

} // namespace

void vqFailBndFileOpen(bool fail) {
    faults().mbFailOpen = fail;
}

void vqFailBndContourWrite(int after) {
    faults().mnContoursBeforeFailure = after;
}

vqCBndFileWrite::vqCBndFileWrite(const char* path, int kind) : msPath(path ? path : ""), mnKind(kind) {}

vqCBndFileWrite::~vqCBndFileWrite() {
    if (mpFile) std::fclose(mpFile);
}

bool vqCBndFileWrite::put(const std::string& line) {
    if (!mpFile || mbFailed) return false;
    const std::string text = line + "\n";
    if (std::fwrite(text.data(), 1, text.size(), mpFile) != text.size()) mbFailed = true;
    return !mbFailed;
}

bool vqCBndFileWrite::open(int mode) {
    if (mpFile || mode != 1 || msPath.empty() || faults().mbFailOpen) return false;
    mpFile = std::fopen(msPath.c_str(), "wb");
    if (!mpFile) return false;
    mbFailed = false;
    return put("ZXBND 1 " + std::to_string(mnKind));
}

bool vqCBndFileWrite::startSection(bool closed) {
    if (mbInSection) return false;
    mbInSection = put(std::string("SECTION ") + (closed ? "1" : "0"));
    return mbInSection;
}

bool vqCBndFileWrite::point(const vqCGePoint& p) {
    if (!mbInSection) return false;
    return put("P " + numberText(p.x()) + " " + numberText(p.y()) + " " + numberText(p.z()));
}

bool vqCBndFileWrite::endSection() {
    if (!mbInSection) return false;
    mbInSection = false;
    return put("END");
}

bool vqCBndFileWrite::close() {
    if (!mpFile) return false;
    bool ok = !mbFailed && std::fflush(mpFile) == 0;
    ok = std::fclose(mpFile) == 0 && ok;
    mpFile = nullptr;
    mbInSection = false;
    return ok;
}

bool writeToBndFile(vqCBndFileWrite& writer, const vqCGeContour* contour, double,
                    std::vector<vqCGePoint>& points, bool) {
    if (!contour || contour->points().empty()) return false;
    Faults& f = faults();
    if (f.mnContoursBeforeFailure == 0) return false;
    if (f.mnContoursBeforeFailure > 0) --f.mnContoursBeforeFailure;
    points = contour->points();
    if (!writer.startSection(contour->isClosed())) return false;
    for (const vqCGePoint& p : points)
        if (!writer.point(p)) return false;
    return writer.endSection();
}
