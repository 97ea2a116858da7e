// The document's objects in a document stream, beside its jobs.
#pragma once

#include "zxRef.h"

#include <cstddef>
#include <cstdint>
#include <string>

class zxDbIStream;
class zxDbOStream;
class zxDocument;

// Writes every object of the document, in the document's order: the host's object header (the
// object's id in the stream's registry, its class tag) and the object's stored form. The objects come
// before any job that refers to them, so a reader has them when the job's references are read; an
// object that refers to another must therefore be added to the document after it. 0, or non-zero when
// the stream refused a write, an object has no id or no name (which the load would refuse), or a
// text of it holds a NUL (which no stream's text can carry).
int zxSaveDocObjects(zxDocument& document, zxDbOStream& out);

// Whether a class tag names a document object (rather than a job, "Jobdef@...").
bool zxIsDocObjectTag(const std::string& tag);

// Reads the stored form of the object whose header (id, tag) was just read: makes an object of the
// tag's kind, has it restore itself, puts it under the id in the stream's registry and adds it to the
// document. False, with error saying why, for an unknown tag, a malformed form, an empty name, an id
// already taken or a name the document already holds; for a form that holds a value the object
// refuses (a number that is not finite, a tool the cycles cannot cut with, a frame that is no
// placement), error begins with kzxRefusedObject and names the object, the parameter and the value:
// "the stored Tool object 3 holds Diameter -10: a diameter greater than 0 is needed".
inline constexpr char kzxRefusedObject[] = "the stored ";
bool zxRestoreDocObject(zxDocument& document, zxDbIStream& in, std::uint32_t id, const std::string& tag,
                        std::string& error);

// Why a document read whole is refused when one of its stored objects referred to an object stored
// after it: a document is written with its objects before its jobs and its jobs in the list's order,
// each object after the ones it refers to, so such a reference is damaged or made by hand, and it read
// as no object where the document holds one. Begins with kzxRefusedObject and names the first object
// that holds such a reference, the id and the object stored after it: "the stored Zres job 3 refers
// to id 2, the Zres job 2, which is stored after it; ...". Empty when there is none.
std::string zxForwardReferenceText(const zxDbIStream& in, zxDocument& document);

// The document's own object header, before the unit and the count of stored objects, so that a check
// value covers both.
inline constexpr std::uint32_t kzxDocumentId = 0;
inline constexpr char kzxDocumentTag[] = "Document";

// The document's resolution settings as its file keeps them, after the unit and the count: one text
// "resolutions <contour> <profile> <surface> <boundary>" (numbers as zxNumbersText writes them),
// written only when a setting differs from the host's default, so that a document of defaults is
// stored as before. 0, or non-zero when the stream refused the write.
int zxSaveDocSettings(zxDocument& document, zxDbOStream& out);

// Writes a document's head as the command-line host's document files hold it (zxhostStore.h): the
// document's header, the unit (count 1 inch, 0 metric) and the number of stored objects that follow it
// (the document's objects and the jobs). 0, or non-zero when the stream refused a write.
int zxWriteDocumentHead(zxDbOStream& out, bool inch, std::size_t objects);

// Reads a document's head: the document's header (format version 2), the unit into a new document,
// the count of stored objects and the resolution settings when a text follows them, then the stored objects
// into that document, up to and including the header of the first job (its id and class tag). jobs, when
// given, is set to the number of jobs the head counts, the first one included. False, with error saying why,
// when the stream holds no head or no unit, the settings are malformed, an object does not restore or the
// count ends before a job header; error is "damaged" when an object header fails its size or check value,
// "cut" when the stream ends before the count of stored objects has come.
bool zxReadDocumentHead(zxDbIStream& in, zxRef<zxDocument>& document, std::uint32_t& jobId,
                        std::string& jobTag, std::string& error, std::size_t* jobs = nullptr);

// Installs a direction-object factory (zxDirection.h) in the document's application unless the
// application has a factory already, so that a job restoring its boundary projection has the object
// made anew. The document descriptions and the document files of the command-line host do this.
void zxInstallDirectionFactory(zxDocument& document);
