// The host's writer of synchronization-line files beside a parameter file (".snc"): one line a sync
// line, in a text format of the stand-in's own.
#pragma once

#include "vqFileLayer.h"
#include "vqPlatform.h"

#include <string>

// The format, one item a line, numbers as the shortest text that reads back exactly:
//
//   ZXSNC 1 <kind>                      the head: the format's name, its version, the writer's kind
//   L <x1> <y1> <z1> <x2> <y2> <z2>     one sync line: its start point, then its end point
//
// The kind is the number the writer was built with (5 for the flow's sync lines). open writes the
// head and close the lines written before it, each whole: a writer that fails midway leaves the lines
// before the failing one. A line with a coordinate that is not finite (nan, an infinity) is refused:
// it fails the file, named with the line's number, counted from 1, and its numbers, and close writes
// none of the lines. A writer destroyed without close leaves the head only: closing is the caller's
// step. The file is made through the file layer, as vqCBndFileWrite's is.
class VQ_SDK vqCSyncFileWrite : public vqCTextFileWriter {
public:
    vqCSyncFileWrite(const char* path, int kind);
    // Lets the file go when it is still open, without the lines (they are written by close).
    ~vqCSyncFileWrite() override;

    // Creates (or empties) the file and writes the head; mode 1 is the only one the stand-in knows.
    // False when the file cannot be created or written, or for another mode.
    bool open(int mode);
    // False when the writer is not open, the file refuses the bytes or a coordinate is not finite.
    bool line(double x1, double y1, double z1, double x2, double y2, double z2);
    // Writes the lines, flushes and closes; false when that fails or the writer was not open.
    bool close();

private:
    int mnLines = 0; // given since open
};
