// The in-memory host's job importer, as a mode-5 parameter-file read is given it, with its geometry
// importer.
#pragma once

#include "vqIUnknownImp.h"
#include "vqIZxJobImport.h"
#include "zxJobList.h"
#include "zxRef.h"

#include <map>
#include <string>
#include <vector>

// Answers "vqIZxJobImport" and "vqIUnknown" with its one face; its import flags are the ones it was
// made with. A read gets it as the further argument, the pointer carried in a vqLongArg (arg()).
//
// It resolves reference texts to the job of the job list it was given (it holds a reference on the
// list) whose reference text it is, in the form zxJobExporter writes and a job's file carries it
// (zxJobExporter::fileReferenceText: the job's "*JOBID" in decimal, a "|" and its "Name", cut to the
// job's buffer at a character boundary); without a list, or for a text of another form ("+1|", " 1|", "1",
// "1|Other" for a job 1 named otherwise), it resolves nothing, so that a file names a job in one way only.
//
// It is its own geometry importer (unless a test takes that away): the objects given to addGeometry
// are known by their names, each held with one reference; a name not given so stands for the curve
// object (one that answers "vqIGeCurve" or "vqIGePoint") of that name in the document it was made
// for, when it was given one. It keeps every look-up, with what it gave, so that the host can tell
// which of the names a job read named nothing.
class zxDocument;

class zxJobImporter : public vqIZxJobImport, public vqIZxGeometryImport, public vqIUnknownImp {
public:
    static zxRef<zxJobImporter> create(unsigned flags, zxJobList* jobs = nullptr,
                                       zxDocument* document = nullptr);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    unsigned importFlags() override { return mnFlags; }
    nQarn::ifErrorStatus geometryImport(vqIZxGeometryImport** importer) override;
    vqIUnknown* resolveReference(const char* text) override;
    nQarn::ifErrorStatus importObject(const char* name, vqIUnknown** object) override;

    // The texts resolveReference was asked, in order.
    const std::vector<std::string>& resolved() const { return mResolved; }
    // The listed job a reference text names, not counted; null for none.
    vqIZxCycleJobDef1* jobOf(const char* text) const;
    // The listed job of the "*JOBID", not counted; null for none, and without a job list.
    vqIZxCycleJobDef1* jobWithId(long id) const;
    // What a reference text names, and so why it may resolve to nothing: a listed job; a job id (into
    // id) that no listed job has; a listed job (its id into id) whose reference text it is not, since
    // what follows the "|" is not that job's name ("1|junk"); no job id, since the text does not begin
    // with a job id, in decimal as the exporter writes it, followed by a "|" ("abc|", "+1|", " 1|",
    // "01|", "1", ""); nothing, since the importer was given no job list.
    enum eNamed { eJob, eNoSuchJob, eOtherText, eNoId, eNoList };
    eNamed named(const char* text, long& id) const;

    // A look-up of importObject: the name asked for, the key of the entry the readers took last when
    // it was asked (vqCCfgEntryLog::keyTakenLast; empty without an open log), which is the key of the
    // entry the name comes from, and whether it gave an object.
    struct Lookup {
        std::string msName;
        std::string msKey;
        bool mbFound = false;
    };
    // The look-ups, in order.
    const std::vector<Lookup>& lookups() const { return mLookups; }

    void addGeometry(const std::string& name, vqIUnknown* object);
    void setGeometryImport(bool answers) { mbGeometry = answers; }

    // The importer as the further argument of cfgRead.
    vqLongArg arg() {
        return reinterpret_cast<vqLongArg>(static_cast<vqIUnknown*>(static_cast<vqIZxJobImport*>(this)));
    }

private:
    zxJobImporter(unsigned flags, zxJobList* jobs, zxDocument* document);
    ~zxJobImporter() override;

    // The document's curve object of the name, not counted; null for none.
    vqIUnknown* documentGeometry(const char* name) const;

    unsigned mnFlags;
    zxRef<zxJobList> mJobs;
    zxRef<zxDocument> mDocument;
    std::vector<std::string> mResolved;
    std::vector<Lookup> mLookups;
    bool mbGeometry = true;
    std::map<std::string, zxRef<vqIUnknown>> mGeometry;
};
