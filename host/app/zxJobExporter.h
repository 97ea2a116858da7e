// The in-memory host's job exporter, as a mode-5 parameter-file write is given it, with its geometry
// exporter.
#pragma once

#include "vqIUnknownImp.h"
#include "vqIZxJobExport.h"
#include "zxFlatIndex.h"
#include "zxRef.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Answers "vqIZxJobExport" and "vqIUnknown"; its export flags are the ones it was made with. A write
// gets it as the further argument, the pointer carried in a vqLongArg (arg()).
//
// The reference text of a job is its "*JOBID" in decimal, "|" and its "Name" (zxJobImporter resolves
// that text alone); a job without a set or "*JOBID" is not exported. A text longer than the buffer
// holds besides its terminator is cut to fit, at a character boundary, so that no UTF-8 sequence is
// split, and ended.
//
// It is its own geometry exporter (unless a test takes that away): it takes curve objects (those that
// answer "vqIGeCurve" or "vqIGePoint") and names each by the name given to setName, else by its name
// in the document it was made for (when it was given one and the document holds the object), or else
// "Geometry<n>" in the order first exported; every exported object is kept, with its name, in order.
// n is one more than the objects named before it, by setName or by an export, each counted once
// however often named; names are not told apart, so two objects may go by one name, and an empty name
// stays empty.
// A name is never cut: an object whose name does not fit the buffer with its terminator, or whose
// name the document it was made for gives another object, is refused (exportObject answers false),
// since the importer would find another object or none by what the file could carry. Each refusal is
// kept, with the name and why, for the host to report.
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
    // The size of the buffer a job gives referenceText.
    static constexpr int kReferenceTextSize = 64;
    // The job's reference text into text as a mode-5 file carries it: the text referenceText gives a
    // job's buffer of kReferenceTextSize characters, so at most kReferenceTextSize - 1 bytes. False for
    // a job that is not exported.
    static bool fileReferenceText(vqIZxCycleJobDef1* job, std::string& text);
    bool canExport(vqIUnknown* object) override;
    bool exportObject(vqIUnknown* object, char* buffer, int size) override;

    // From now on referenceText answers false for every job (an exporter that exports no reference).
    void refuseReferences(bool refuse) { mbRefuse = refuse; }
    unsigned referenceCalls() const { return mnCalls; }
    // The size the last referenceText was given.
    int lastSize() const { return mnLastSize; }

    // A name exportObject refused: the object's whole name; why (longer than the mnRoom bytes the
    // buffer holds besides its terminator, or the name of another object of the document).
    struct Refusal {
        enum eWhy { eTooLong, eOtherObject };
        std::string msName;
        eWhy meWhy;
        std::size_t mnRoom;
    };
    // Every refusal so far, in order.
    const std::vector<Refusal>& refusals() const { return mRefusals; }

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
    std::vector<Refusal> mRefusals;
};
