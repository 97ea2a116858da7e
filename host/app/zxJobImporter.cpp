// The in-memory host's job importer.
#include "zxJobImporter.h"

#include "vqCCfgEntryLog.h"
#include "vqIZxCycleJobDef1.h"
#include "zxDocument.h"
#include "zxJobExporter.h"

#include <charconv>
#include <cstring>
#include <string_view>

// Answers the two kinds of names a job read meets: reference texts, resolved to jobs of the list,
// and geometry names, resolved to objects. A reference text goes from resolveReference through
// jobOf to named, which finds the job by its id and then compares the whole text with the one the
// exporter writes for that job. A geometry name goes to importObject, which tries the added
// objects first and the document second. Both paths record what they were asked. Pointers given
// out through the interfaces are counted for the caller, while the helpers behind them return
// uncounted ones.
zxRef<zxJobImporter> zxJobImporter::create(unsigned flags, zxJobList* jobs, zxDocument* document) {
    return zxRef<zxJobImporter>(new zxJobImporter(flags, jobs, document));
}

zxJobImporter::zxJobImporter(unsigned flags, zxJobList* jobs, zxDocument* document)
    : mnFlags(flags), mJobs(jobs), mDocument(document) {}
zxJobImporter::~zxJobImporter() = default;

void* zxJobImporter::queryInterface(const char* name) {
    void* face = nullptr;
    if (!name) return nullptr;
    // Both names get the vqIZxJobImport base, so the identity pointer is the same each time; the
    // cast has to name the base because the pointer leaves as void*.
    if (std::strcmp(name, vqIZxJobImport::kName) == 0 || std::strcmp(name, "vqIUnknown") == 0)
        face = static_cast<vqIZxJobImport*>(this);
    else if (std::strcmp(name, vqIZxGeometryImport::kName) == 0 && mbGeometry)
        face = static_cast<vqIZxGeometryImport*>(this);
    if (face) _addRef();
    return face;
}

nQarn::ifErrorStatus zxJobImporter::geometryImport(vqIZxGeometryImport** importer) {
    if (!importer) return nQarn::ifError;
    *importer = nullptr;
    if (!mbGeometry) return nQarn::ifError;
    _addRef();
    *importer = this;
    return nQarn::ifOk;
}

vqIUnknown* zxJobImporter::resolveReference(const char* text) {
    if (!text) return nullptr;
    mResolved.emplace_back(text);
    vqIZxCycleJobDef1* job = jobOf(text);
    // jobOf gives an uncounted pointer; the reference the caller receives is the one
    // queryInterface adds.
    return job ? static_cast<vqIUnknown*>(job->queryInterface("vqIUnknown")) : nullptr;
}

vqIZxCycleJobDef1* zxJobImporter::jobOf(const char* text) const {
    long id = 0;
    return named(text, id) == eJob ? jobWithId(id) : nullptr;
}

vqIZxCycleJobDef1* zxJobImporter::jobWithId(long id) const {
    return mJobs ? mJobs->findById(id) : nullptr;
}

zxJobImporter::eNamed zxJobImporter::named(const char* text, long& id) const {
    id = 0;
    if (!mJobs) return eNoList;
    if (!text) return eNoId;
    // The id as the exporter writes it and no other way, so that "+1" or "01" is no id: what reads
    // back into the same number is not yet the same text.
    const std::string_view given(text);
    const std::size_t bar = given.find('|');
    long read = 0;
    const std::string_view digits = given.substr(0, bar);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
    // from_chars takes a minus sign and stops at the first character that is no digit, so "1x|"
    // fails on end, and "-0|" reads as 0 but fails because "0" is not "-0".
    if (bar == std::string_view::npos || error != std::errc() || end != digits.data() + digits.size() ||
        std::to_string(read) != digits)
        return eNoId;
    // Set before the look-up, so that eNoSuchJob and eOtherText also report the id; the earlier
    // returns leave it 0.
    id = read;
    vqIZxCycleJobDef1* job = jobWithId(id);
    if (!job) return eNoSuchJob;
    std::string own;
    return zxJobExporter::fileReferenceText(job, own) && own == given ? eJob : eOtherText;
}

nQarn::ifErrorStatus zxJobImporter::importObject(const char* name, vqIUnknown** object) {
    if (!object) return nQarn::ifError;
    *object = nullptr;
    const auto it = name ? mGeometry.find(name) : mGeometry.end();
    vqIUnknown* found = it != mGeometry.end() ? it->second.get() : documentGeometry(name);
    // Recorded before the failure return, so that names which gave nothing are kept too.
    mLookups.push_back({name ? name : "", vqCCfgEntryLog::keyTakenLast(), found != nullptr});
    if (!found) return nQarn::ifError;
    found->addRef();
    *object = found;
    return nQarn::ifOk;
}

vqIUnknown* zxJobImporter::documentGeometry(const char* name) const {
    zxDocObject* object = name && mDocument ? mDocument->findObject(name) : nullptr;
    vqIUnknown* identity = object ? object->identity() : nullptr;
    if (!identity) return nullptr;
    // The query is only a test: its reference goes back at once, and importObject counts the
    // identity for its caller.
    for (const char* face : {"vqIGeCurve", "vqIGePoint"})
        if (auto* answer = static_cast<vqIUnknown*>(identity->queryInterface(face))) {
            answer->relRef();
            return identity;
        }
    return nullptr;
}

void zxJobImporter::addGeometry(const std::string& name, vqIUnknown* object) {
    // A name added again replaces its earlier object. A null object still occupies the name, so
    // importObject then fails without asking the document.
    mGeometry[name] = zxRef<vqIUnknown>(object);
}
