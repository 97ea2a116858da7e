// The command-line host's document files: a job saved into one, and a job restored from one.
#pragma once

#include "zxRef.h"

#include <cstdio>
#include <string>
#include <vector>

class vqIUnknown;
class zxDocument;
class zxModuleLoader;

// A document file holds a job, or the jobs of the document's list, and the document's objects, in the
// document streams' format
// (zxDbStreams.h):
//   object         id 0 and the class tag "Document": the document's own header, so that the check
//                  value of what follows it covers the unit and the count
//   count unit     1 for an inch document, 0 for a metric one
//   count objects  the number of stored objects that follow (the document's objects and the jobs), so
//                  that a file cut between two objects, or with more after its last, is refused
//   string         "resolutions" and the document's four resolution settings, only when one differs
//                  from the host's defaults (zxDocStore.h)
//   objects        for each object of the document (tools, frames, ...; zxDocStore.h), in the
//                  document's order: the object's header (its id, after the jobs' ids; its class tag) and its
//                  stored form; none in a document without objects
//   object         id 1 and the job's class tag ("Jobdef@Cast")
//   the job's stored form, as its vqIPersistent1::save writes it, whose references to the document's
//   objects are their ids; then each further job of the document's list under the ids 2, 3, ..., whose
//   references to the jobs before it are their ids too
// Every object is stored after the objects it refers to, so a reference to an id that an object
// stored after it bears is refused (zxForwardReferenceText); an id no object bears reads as none.
// The file ends with the last object the head counts. Files without that count (format version 1, and
// version 2 files written before the count was added) are refused.
//
// What the command line asks of a new job besides its edits:
//   --save FILE    once the edits have run, the job saved into the document file FILE.
struct zxHostStorePlan {
    std::string msSavePath;
    std::string msFeedbackPath; // --feedback: the SVG of what the job's feedback draws (zxFeedbackSvg.h)
};

// Takes the option at args[i] (and its argument) into the plan when it is --save and answers how many
// arguments it used: 0 for another option, -1 (with error set) for a malformed one.
int zxTakeStoreOption(const std::vector<std::string>& args, std::size_t i, zxHostStorePlan& plan,
                      std::string& error);

// Saves the job, and the objects of its document when one is given, into the file and says so on out: 0;
// 1 with the reason on err when the job has no stored form, its save fails, the document would pass
// the document streams' bound (the reason says by how much) or the file cannot be written. A job in the
// document's job list is saved with every job of the list, in the list's order; a job outside a list
// alone; with a document and no job, the document's list as it stands (a job that left it is not
// written), which must hold a job. The file is replaced only by a whole document: on any failure it
// stays as it was.
int zxSaveJobDocument(vqIUnknown* job, bool inch, const std::string& path, std::FILE* out, std::FILE* err,
                      zxDocument* document = nullptr);

// What a load leaves to the caller who goes on with the job: the document, whose job list holds the
// restored jobs (the caller clears it before the document goes), and its unit.
struct zxLoadedDocument {
    zxRef<zxDocument> mDocument;
    bool mbInch = false;
};

// Reads the document file: makes a new document of the stored unit with the stored objects, then for
// each stored job a job of the type its class tag names through the module's factory, has it restore
// itself, runs the host's consistency check on it, as on a job it makes, and prints the messages
// posted, its parameters and the message list it holds on out. 0; 1 with the reason on err when the
// file cannot be read, is no job document, holds an object that does not restore or that refers to one
// stored after it, names no type the module makes or a job's restore or check fails. With loaded, the
// document is handed over with its jobs listed; without, it goes.
int zxLoadJobDocument(const zxModuleLoader& module, const std::string& path, std::FILE* out, std::FILE* err,
                      zxLoadedDocument* loaded = nullptr);
