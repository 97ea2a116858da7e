// The geometry-file writer: sections of points in the stand-in's text format.
#include "vqCBndFileWrite.h"

#include "vqFileWriteProbe.h"

#include <cerrno>
#include <charconv>
#include <cstring>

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

std::vector<std::string>& geometryFailures() {
    static std::vector<std::string> failures;
    return failures;
}

} // namespace

const std::vector<std::string>& vqGeometryFileFailures() {
    return geometryFailures();
}

void vqGeometryFileFailuresClear() {
    geometryFailures().clear();
}

namespace {
void noteFailure(const std::string& path, int error) {
    geometryFailures().push_back(path + ": " + (error != 0 ? std::strerror(error) : "cannot be written"));
}
} // namespace

std::FILE* vqOpenGeometryFile(const std::string& path) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) noteFailure(path, errno);
    return file;
}

bool vqCloseGeometryFile(std::FILE* file, const std::string& path, bool ok) {
    errno = 0;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) noteFailure(path, errno);
    return ok;
}

void vqFailBndFileOpen(bool fail) {
    faults().mbFailOpen = fail;
}

void vqFailBndContourWrite(int after) {
    faults().mnContoursBeforeFailure = after;
}

vqCBndFileWrite::vqCBndFileWrite(const char* path, int kind) : msPath(path ? path : ""), mnKind(kind) {}

// A writer that was not closed lets its file go without what it held: the head stays, the sections
// do not.
vqCBndFileWrite::~vqCBndFileWrite() {
    if (mpFile) std::fclose(mpFile);
}

bool vqCBndFileWrite::put(const std::string& line) {
    if (!mpFile || mbFailed) return false;
    (mbInSection ? msSection : msPending) += line + "\n";
    return true;
}

bool vqCBndFileWrite::open(int mode) {
    if (mpFile || mode != 1 || msPath.empty() || faults().mbFailOpen) return false;
    mpFile = vqOpenGeometryFile(msPath);
    if (!mpFile) return false;
    mbFailed = false;
    msPending.clear();
    msSection.clear();
    const std::string head = "ZXBND 1 " + std::to_string(mnKind) + "\n";
    if (std::fwrite(head.data(), 1, head.size(), mpFile) != head.size() || std::fflush(mpFile) != 0)
        mbFailed = true;
    return !mbFailed;
}

bool vqCBndFileWrite::startSection(bool closed) {
    if (mbInSection || !mpFile || mbFailed) return false;
    mbInSection = true;
    return put(std::string("SECTION ") + (closed ? "1" : "0"));
}

bool vqCBndFileWrite::point(const vqCGePoint& p) {
    if (!mbInSection) return false;
    return put("P " + numberText(p.x()) + " " + numberText(p.y()) + " " + numberText(p.z()));
}

bool vqCBndFileWrite::endSection() {
    if (!mbInSection) return false;
    const bool ok = put("END");
    mbInSection = false;
    msPending += msSection;
    msSection.clear();
    return ok;
}

// Only here do the completed sections reach the file.
bool vqCBndFileWrite::close() {
    if (!mpFile) return false;
    bool ok = !mbFailed && std::fwrite(msPending.data(), 1, msPending.size(), mpFile) == msPending.size() &&
              std::fflush(mpFile) == 0;
    ok = vqCloseGeometryFile(mpFile, msPath, ok);
    mpFile = nullptr;
    mbInSection = false;
    msPending.clear();
    msSection.clear();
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
