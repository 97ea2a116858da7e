// The host's writer of geometry files beside a parameter file (boundaries ".bnd", profiles ".prf",
// plunge points ".pnt"): sections of points in a text format of the stand-in's own.
#pragma once

#include "vqCGeContour.h"
#include "vqCGePoint.h"
#include "vqFileLayer.h"
#include "vqPlatform.h"

#include <string>
#include <vector>

// The format, one item a line, numbers as the shortest text that reads back exactly:
//
//   ZXBND 1 <kind>                 the head: the format's name, its version, the writer's kind
//   SECTION <closed>               a section (a contour, a profile, a set of points): closed 1 or 0
//   P <x> <y> <z>                  one point of the section
//   END                            the end of the section
//
// The kind is the number the writer was built with (8 for a boundary, 5 for a profile or points).
// A point with a coordinate that is not finite (nan, an infinity) is refused: it fails the file, named
// with the point's place ("point 2 of the contour Arc", "point 3 of section 1") and its numbers, and
// close writes none of the sections.
// open writes the head, and close writes exactly the sections completed before it, so a writer that
// fails midway leaves the sections before the failing one whole. A writer destroyed without close
// leaves the head only: closing is the caller's step. A closed contour's first point is not repeated
// at its end. The file is made through the file layer (vqFileLayer.h), so that in the host's write of
// a parameter file it is put in place with that file, and a writer that fails fails that write.
class VQ_SDK vqCBndFileWrite : public vqCTextFileWriter {
public:
    vqCBndFileWrite(const char* path, int kind);
    // Lets the file go when it is still open, without the sections (they are written by close).
    ~vqCBndFileWrite() override;

    // Creates (or empties) the file and writes the head; mode 1 is the only one the stand-in knows.
    // False when the file cannot be created or written, or for another mode.
    bool open(int mode);
    // Each false when the writer is not open, a section is not begun (point, endSection) or already
    // begun (startSection), the file refuses the bytes, or (point) a coordinate is not finite. The
    // section's name says whose points it holds when one is refused ("the contour Arc"); without one
    // they are named by the section's number, counted from 1 in the file.
    bool startSection(bool closed, const std::string& name = std::string());
    bool point(const vqCGePoint& p);
    bool endSection();
    // Writes the completed sections, flushes and closes; false when that fails or the writer was not
    // open.
    bool close();

private:
    bool put(const std::string& line);

    std::string msSection; // the section begun
    std::string msSectionName;
    int mnSections = 0;      // begun since open
    int mnSectionPoints = 0; // of the section begun
    bool mbInSection = false;
};

// Writes the contour as one section: its vertices, in order, the section named after the object the
// contour was taken from (vqCGeContour::objectName). The point list is the caller's, shared by all
// the contours of one file, and holds the points of the last contour written afterwards. The
// resolution is the one the contour was taken at and the last flag the host's; the stand-in passes
// both. False for a null contour, a contour without vertices, or a write that fails (a vertex that is
// not finite among them).
VQ_SDK bool writeToBndFile(vqCBndFileWrite& writer, const vqCGeContour* contour, double resolution,
                           std::vector<vqCGePoint>& points, bool flag);
