// The geometry-file writer: sections of points in the stand-in's text format.
#include "vqCBndFileWrite.h"

#include "vqFileWriteProbe.h"
#include "vqNumberText.h"

#include <cmath>

namespace {

// Failures that tests inject. A contour count of -1 injects none, and 0 fails each contour from
// then on.
struct Faults {
    bool mbFailOpen = false;
    int mnContoursBeforeFailure = -1;
};

// One instance serves all writers, so a fault set before a writer is built still reaches it.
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

vqCBndFileWrite::vqCBndFileWrite(const char* path, int kind) : vqCTextFileWriter(path, kind, "ZXBND") {}

vqCBndFileWrite::~vqCBndFileWrite() = default;

bool vqCBndFileWrite::put(const std::string& line) {
    if (!isOpen()) return false;
    // Outside a section the line goes straight on; inside one it waits in msSection, so a
    // half-written section is never appended.
    if (!mbInSection) return append(line + "\n");
    msSection += line + "\n";
    return true;
}

bool vqCBndFileWrite::open(int mode) {
    mbInSection = false;
    msSection.clear();
    mnSections = 0;
    return openFile(mode, faults().mbFailOpen);
}

bool vqCBndFileWrite::startSection(bool closed, const std::string& name) {
    // The empty append adds no text: only its answer matters, and a refusal leaves the section
    // state as it was.
    if (mbInSection || !append("")) return false;
    mbInSection = true;
    msSectionName = name;
    ++mnSections;
    mnSectionPoints = 0;
    return put(std::string("SECTION ") + (closed ? "1" : "0"));
}

bool vqCBndFileWrite::point(const vqCGePoint& p) {
    if (!mbInSection) return false;
    // Counted before the check, so that a refused point is named by its own place, from 1.
    ++mnSectionPoints;
    const std::string numbers =
        vqShortestNumberText(p.x()) + " " + vqShortestNumberText(p.y()) + " " + vqShortestNumberText(p.z());
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z())) {
        const std::string section =
            msSectionName.empty() ? "section " + std::to_string(mnSections) : msSectionName;
        return refuse("point " + std::to_string(mnSectionPoints) + " of " + section +
                      " is not finite: " + numbers);
    }
    return put("P " + numbers);
}

bool vqCBndFileWrite::endSection() {
    if (!mbInSection) return false;
    // END must be put while the section is still open; with the flag cleared first, it would be
    // appended ahead of the section's own text.
    const bool ok = put("END");
    mbInSection = false;
    const bool kept = append(msSection);
    msSection.clear();
    return ok && kept;
}

// Only here do the completed sections reach the file.
bool vqCBndFileWrite::close() {
    mbInSection = false;
    msSection.clear();
    return closeFile();
}

bool writeToBndFile(vqCBndFileWrite& writer, const vqCGeContour* contour, double,
                    std::vector<vqCGePoint>& points, bool) {
    if (!contour || contour->points().empty()) return false;
    Faults& f = faults();
    // Zero is never counted down, so the failure lasts. With 2 set, two contours pass (2, 1, 0)
    // and the third fails.
    if (f.mnContoursBeforeFailure == 0) {
        // A contour lost on the way to the disk: the file is not whole.
        vqFileFailed(writer.path());
        return false;
    }
    if (f.mnContoursBeforeFailure > 0) --f.mnContoursBeforeFailure;
    points = contour->points();
    const std::string& name = contour->objectName();
    // An empty name is passed on empty, so that point falls back to the section's number.
    if (!writer.startSection(contour->isClosed(), name.empty() ? name : "the contour " + name)) return false;
    for (const vqCGePoint& p : points)
        if (!writer.point(p)) return false;
    return writer.endSection();
}
