// The host's writer of geometry files beside a parameter file (boundaries ".bnd", profiles ".prf",
// plunge points ".pnt"): sections of points in a text format of the stand-in's own.
#pragma once

#include "vqCGeContour.h"
#include "vqCGePoint.h"
#include "vqPlatform.h"

#include <cstdio>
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
// open writes the head, and close writes exactly the sections completed before it, so a writer that
// fails midway leaves the sections before the failing one whole. A writer destroyed without close
// leaves the head only: closing is the caller's step. A closed contour's first point is not repeated
// at its end.
class VQ_SDK vqCBndFileWrite {
public:
    vqCBndFileWrite(const char* path, int kind);
    // Lets the file go when it is still open, without the sections (they are written by close).
    ~vqCBndFileWrite();
    vqCBndFileWrite(const vqCBndFileWrite&) = delete;
    vqCBndFileWrite& operator=(const vqCBndFileWrite&) = delete;

    // Creates (or empties) the file and writes the head; mode 1 is the only one the stand-in knows.
    // False when the file cannot be created or written, or for another mode.
    bool open(int mode);
    // Each false when the writer is not open, a section is not begun (point, endSection) or already
    // begun (startSection), or the file refuses the bytes.
    bool startSection(bool closed);
    bool point(const vqCGePoint& p);
    bool endSection();
    // Writes the completed sections, flushes and closes; false when that fails or the writer was not
    // open.
    bool close();

    bool isOpen() const { return mpFile != nullptr; }
    const std::string& path() const { return msPath; }
    int kind() const { return mnKind; }

private:
    bool put(const std::string& line);

    std::string msPath;
    int mnKind;
    std::FILE* mpFile = nullptr;
    std::string msPending; // the completed sections, for close
    std::string msSection; // the section begun
    bool mbInSection = false;
    bool mbFailed = false;
};

// Writes the contour as one section: its vertices, in order. The point list is the caller's, shared
// by all the contours of one file, and holds the points of the last contour written afterwards. The
// resolution is the one the contour was taken at and the last flag the host's; the stand-in passes
// both. False for a null contour, a contour without vertices, or a write that fails.
VQ_SDK bool writeToBndFile(vqCBndFileWrite& writer, const vqCGeContour* contour, double resolution,
                           std::vector<vqCGePoint>& points, bool flag);

// The geometry files the stand-in's writers (this one and vqCSyncFileWrite) could not create or
// write since the last clear, oldest first, each as its path and the system's reason ("./1.bnd: Is a
// directory"), as a host tells its user; the command-line host names them when a write is refused.
VQ_SDK const std::vector<std::string>& vqGeometryFileFailures();
VQ_SDK void vqGeometryFileFailuresClear();
// The geometry file at path opened for writing ("wb"), or null with the failure noted.
VQ_SDK std::FILE* vqOpenGeometryFile(const std::string& path);
// Closes the file; false, with the failure noted, when the close fails or ok is already false.
VQ_SDK bool vqCloseGeometryFile(std::FILE* file, const std::string& path, bool ok);
