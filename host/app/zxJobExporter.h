// The in-memory host's job exporter, as a mode-5 parameter-file write is given it, with its geometry
// exporter.
#pragma once

#include "vqIUnknownImp.h"
#include "vqIZxJobExport.h"
#include "zxFlatIndex.h"
#include "zxRef.h"

#include <string>
#include <utility>
#include <vector>

// Answers "vqIZxJobExport" and "vqIUnknown"; its export flags are the ones it was made with. A write
// gets it as the further argument, the pointer carried in a vqLongArg (arg()).
//
// The reference text of a job is its "*JOBID" in decimal, "|" and its "Name", cut to the buffer
// (zxJobImporter resolves that text alone); a job without a set or "*JOBID" is not exported. A
// reference text or export name that fills the buffer is cut there without a terminator.
//
// It is its own geometry exporter (unless a test takes that away): it takes curve objects (those that
// answer "vqIGeCurve" or "vqIGePoint") and names each by the name given to setName, else by its name
// in the document it was made for (when it was given one and the document holds the object), or else
// "Geometry<n>" in the order first exported; every exported object is kept, with its name, in order.
// n is one more than the objects named before it, by setName or by an export, each counted once
// however often named; names are not told apart, so two objects may go by one name, and an empty name
// stays empty.
// Naming an object, or finding its name, costs the same in a document of a hundred thousand objects
// as in one of a few: zxhost names every object of its document before each mode-5 write.
class zxDocument;

class zxJobExporter : public vqIZxJobExport, public vqIZxGeometryExport, public vqIUnknownImp {
public:
    static zxRef<zxJobExporter> create(unsigned flags = 0, zxDocument* document = nullptr);

    bool addRef() override { return _addRef(); }
    bool relRef() override { return _relRef(); }
    void* queryInterface(const char* name) override;
    unsigned exportFlags() override { return mnFlags; }
    nQarn::ifErrorStatus geometryExport(vqIZxGeometryExport** exporter) override;
    bool referenceText(vqIZxCycleJobDef1* job, char* buffer, int size) override;
    // The size of the buffer a job gives referenceText; the job ends the text at its last character.
    static constexpr int kReferenceTextSize = 64;
    // The job's reference text into text as a mode-5 file carries it: the text referenceText gives,
    // cut where a job's buffer of kReferenceTextSize characters ends it. False for a job that is not
    // exported.
    static bool fileReferenceText(vqIZxCycleJobDef1* job, std::string& text);
    bool canExport(vqIUnknown* object) override;
    bool exportObject(vqIUnknown* object, char* buffer, int size) override;

    // From now on referenceText answers false for every job (an exporter that exports no reference).
    void refuseReferences(bool refuse) { mbRefuse = refuse; }
    unsigned referenceCalls() const { return mnCalls; }
    // The size the last referenceText was given.
    int lastSize() const { return mnLastSize; }

    void setName(vqIUnknown* object, const std::string& name);
    void setGeometryExport(bool answers) { mbGeometry = answers; }
    const std::vector<std::pair<std::string, zxRef<vqIUnknown>>>& exported() const { return mExported; }

    // The exporter as the further argument of cfgWrite.
    vqLongArg arg() {
        return reinterpret_cast<vqLongArg>(static_cast<vqIUnknown*>(static_cast<vqIZxJobExport*>(this)));
    }

private:
    zxJobExporter(unsigned flags, zxDocument* document);
    ~zxJobExporter() override;

    // The job's reference text, not cut; false for a job that is not exported.
    static bool fullReferenceText(vqIZxCycleJobDef1* job, std::string& text);
    std::string nameOf(vqIUnknown* identity);
    // The entry of the identity in mNames; npos for none.
    std::size_t placeOf(const vqIUnknown* identity) const;
    void addName(vqIUnknown* identity, const std::string& name);

    unsigned mnFlags;
    zxRef<zxDocument> mDocument;
    bool mbRefuse = false;
    unsigned mnCalls = 0;
    int mnLastSize = 0;
    bool mbGeometry = true;
    // The objects named so far, in the order first named, and the index of them by identity.
    std::vector<std::pair<vqIUnknown*, std::string>> mNames;
    zxFlatIndex mNamesByIdentity;
    std::vector<std::pair<std::string, zxRef<vqIUnknown>>> mExported;
};
