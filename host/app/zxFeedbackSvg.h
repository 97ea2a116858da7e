// The command-line host's picture of a job's feedback: what the feedback objects draw into the host's
// temporary graphics, written as an SVG file that a browser shows.
#pragma once

#include "vqCGeMatrix.h"
#include "zxTmpGraphics.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class zxDocument;
class vqIUnknown;

// The SVG of the primitives, seen from the frame's Z axis: the picture's right is the frame's X axis,
// its up the frame's Y axis (the frame's rotation only, so that with an unturned frame the picture's
// coordinates are the document's), and what lies along Z is flattened. The view box fits what was
// drawn with a margin; the background is dark, as in a CAD view, so that every colour of the host's
// colour indices shows. One element for each primitive, its class naming the kind:
//   "contour"  a polyline (<polyline>, or <polygon> when closed), in its colour
//   "vector"   an arrow (<path>: the shaft and its head); one along the line of sight is drawn as a
//              circle with a cross when it points away from the viewer, with a dot when toward
//   "text"     the text at its base point, its height high (<text>)
//   "point"    a point marker, a cross as large as the marker's size (<path>)
// Strokes keep their width on the screen whatever the zoom.
std::string zxFeedbackSvg(const std::vector<zxTmpGraphics::Primitive>& primitives, const vqCGeMatrix& frame);

// The command line's "--feedback FILE": 2 when args[i] is it, with path set; -1 with error when no
// file follows; 0 for any other argument.
int zxTakeFeedbackOption(const std::vector<std::string>& args, std::size_t i, std::string& path,
                         std::string& error);

// Shows each feedback object of the job that watches its property set (those that draw), records
// what each draws into the document's temporary graphics, hides them again and writes the SVG to path
// (replacing the file whole), seen from the job's frame ("FrameRef/Matrix"; the identity without
// one). 0 when written, with "wrote PATH" on out; 1 with the reason on err.
int zxWriteJobFeedbackSvg(vqIUnknown* job, zxDocument& document, const std::string& path, std::FILE* out,
                          std::FILE* err);
