// The command-line host's document description: a small JSON file naming the document's unit, its
// objects (tools, frames, milling areas, ...) and which parameters of the new job refer to them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class vqCPrPropertySet;
class zxDocument;

// The form (one JSON object; every member optional):
//
//   {
//     "units": "metric",                       "metric" (the default) or "inch"
//     "resolutions": {"contour": 0.01, "profile": 0.0001, "surface": 0.001, "boundary": 0.0001},
//     "tools": [{"name": "T10", "Type": 2, "Diameter": 10, "CornerRadius": 0}],
//     "frames": [{"name": "Top", "origin": [0, 0, 5], "x": [1, 0, 0], "y": [0, 1, 0], "z": [0, 0, 1]}],
//     "surfaces": [{"name": "Floor", "loopPoint": [5, 5, 0], "normal": [0, 0, 1], "accessible": true}],
//     "contours": [{"name": "Outline", "closed": true, "points": [[0, 0, 0], [20, 0, 0, 1], [20, 20, 0]]}],
//     "points": [{"name": "Start", "at": [2, 3, 4]}],
//     "circles": [{"name": "Hole", "center": [10, 10, 0], "radius": 2.5, "normal": [0, 0, 1]}],
//     "millingAreas": [{"name": "Pocket", "MAMode": 0, "MinMaAllowance": 0.2, "GroupSurfs0": ["Floor"]}],
//     "directions": [{"name": "Down", "vector": [0, 0, -1], "accessible": true}],
//     "job": {"Tool": "T10", "FrameRef": "Top", "MillAreaRef": "Pocket", "Boundary": ["Outline"]}
//   }
//
// "resolutions" sets the document's resolution of each kind given (numbers greater than 0; the others
// keep the document's defaults, zxDocument.h). Every object has a "name", not empty and unique in the description. The members of a tool, frame or
// milling area are the parameters of its kind (zxDocObjects.h), each with a value of the parameter's
// type: a number for a double, an integer in range for a short, a text for a text, sixteen numbers row
// by row for the frame's "Matrix"; a frame may give "origin" and its axes "x", "y", "z" (three numbers
// each) instead, which stand for the identity's where left out. A milling area's "GroupSurfs0" to
// "GroupSurfs4" are lists of surface names. A contour's points are x, y, z and, for an arc to the next
// point, its bulge (zxGeomObjects.h); "closed" is false and "accessible" true unless given; a circle's
// and a surface's "normal" is +Z unless given. "job" maps a parameter of the new job to what it refers
// to: a name for a link to a tool, frame or milling area ("Tool", "FrameRef", "MillAreaRef"), a list
// of names for a contour set (contours, points, circles: "Boundary", "Plungepoints", "Synclines", ...)
// or a surface set ("AddSurfs", ...), a direction's name for the job's direction object
// ("BoundProjection"). An entry of a contour set may instead be an object with the contour's "name"
// and the values the set keeps with it: "Offset", "TrimStart", "TrimEnd" (numbers; left out: none),
// as in "Contour": [{"name": "Outline", "Offset": 1.5}, "Rim"].
//
// The objects are made in the order tools, frames, surfaces, contours, points, circles, milling areas,
// directions, each list in its order, so an object comes after those it refers to. The document's
// application is given a direction-object factory (zxInstallDirectionFactory) unless it has one.
//
// Reading is strict: anything else (malformed JSON, a number no double holds, a member this form does
// not have, a key given twice in one object, a value of the wrong type, a duplicate or unknown name,
// a text or key holding a NUL, which a document file cannot keep, nesting deeper than 32, a text of
// more than 16 MiB) is refused, and so is what no cycle can work
// with: a tool whose "Type" is not 1, 2 or 3, whose "Diameter" is not above 0 or whose "CornerRadius"
// is not from 0 to half the diameter; a frame whose axes are not orthonormal (within 1e-6 in length
// and in the cosine of their angles) or whose matrix's last row is not 0, 0, 0, 1; a link of the job
// to an object of another kind or given a list. The links and the kind of object each refers to:
// "Tool" a tool, "FrameRef" a frame, "MillAreaRef", "MillAreaRefStock" and "MillAreaRefClipStock" a
// milling area, "BoundProjection" a direction, "Refjob" a job. A description holds no jobs, so a
// "Refjob" is always refused (the command-line host makes the reference job itself). When the new
// job's type is given, a single name for a parameter that is no link of that job is refused too
// ("/job/NoSuchParam: the Cast job has no such link (its links: Tool, FrameRef, MillAreaRef)"),
// unless it names a curve or a surface: the job may hold a set of that name, which takes a list, and
// only the job knows. Such a name, and without the type any name for a parameter that is no link, is
// left to zxAttachDocRefs, which knows the job. The message names the line (for malformed JSON and
// numbers) or the path of the field as a JSON pointer ("/tools/0/Diameter: a number is needed",
// "/job/FrameRef: T is a tool, not a frame"); what it quotes of the input (names, keys in the
// pointer, the parser's last read input, cut to its last 40 bytes) is escaped (zxEscaped). A refused
// text is worded from one walk over it that builds nothing, so a refusal costs a few times the
// text's size.
struct zxDocDescription {
    // Whether "units" was given, and whether it said "inch".
    bool mbUnitsGiven = false;
    bool mbInch = false;
    // The job's references in the order given: the parameter and the names it refers to; mbList for
    // a list, else one name.
    struct Ref {
        std::string msParam;
        std::vector<std::string> mNames;
        bool mbList = false;
        // For a list, beside each name: the named values its entry was given, in the order given
        // (empty for an entry given by its name alone).
        std::vector<std::vector<std::pair<std::string, double>>> mEntryData;
    };
    std::vector<Ref> mRefs;
};

// The largest description read.
inline constexpr std::size_t kzxDocDescriptionMaxBytes = std::size_t(16) << 20;

// The links a job of the type ("Cast") can hold, in the order above: those of every job for a type
// no cycle has.
std::vector<std::string> zxDocJobLinks(const std::string& type);

// Reads the description text, making its objects in the document (in the order above) and setting
// the document's unit when it is given; jobType is the type id of the job the description is for,
// empty when it is not known yet. False, with error saying why, for a malformed description; the
// document may then hold some of the objects and is to be dropped.
bool zxReadDocDescription(const std::string& text, zxDocument& document, zxDocDescription& out,
                          std::string& error, const std::string& jobType = std::string());
// The same from a file; the error begins with the path.
bool zxLoadDocDescription(const std::string& path, zxDocument& document, zxDocDescription& out,
                          std::string& error, const std::string& jobType = std::string());

// Puts the description's references into the job's set: a link to the named object's set, or a
// contour or surface set of the named objects with the values of their entries. False, with error
// naming the parameter, when the job holds the parameter in another form (a value where a link is
// given, a set where one name is given: "/job/Boundary: the Cast job's Boundary is a set of contours,
// points and circles: a list of names is needed", a set of the other kind, no set for a list), the
// job (by its "JobType") has no such link, a
// name stands for an object of the wrong kind, or a surface set's entry is given values; the
// parameter is named by its path as in reading ("/job/Boundary/1: S is a surface, not a contour,
// point or circle"). The references before the refused one are in the job's set by then.
bool zxAttachDocRefs(const zxDocDescription& description, zxDocument& document, vqCPrPropertySet& job,
                     std::string& error);
