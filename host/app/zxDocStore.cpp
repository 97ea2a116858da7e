// The document's objects in a document stream: written before the jobs, restored by class tag.
#include "zxDocStore.h"

#include "vqCString.h"
#include "vqIPersistent1.h"
#include "vqStoredBlocks.h"
#include "zxDbStreams.h"
#include "zxDirection.h"
#include "zxDocument.h"
#include "zxGeomObjects.h"
#include "zxJobPrinter.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Tells jobs from document objects in the stream; what follows it is the job's type, as in
// "Jobdef@Cast".
constexpr const char kJobPrefix[] = "Jobdef@";
// The trailing blank belongs to the word, so the numbers start right behind it. sizeof also counts
// the closing NUL, hence the "- 1" where the length is used.
constexpr const char kSettingsWord[] = "resolutions ";
// The order of the numbers in the stored settings, used for writing and for reading; reordering it
// would give stored values to the wrong kinds.
constexpr vqEResolution kKinds[] = {vqEResolution::Contour, vqEResolution::Profile, vqEResolution::Surface,
                                    vqEResolution::Boundary};

// The settings after the unit, when the next item is a text (an object header leaves the defaults).
bool readSettings(zxDbIStream& in, zxDocument& document) {
    vqCString text;
    // Not a failure: zxSaveDocSettings writes nothing when all resolutions are the defaults, so
    // the new document's values stand.
    if (in.readString(text) != 0) return true;
    const std::string stored = text.str();
    std::vector<double> values;
    if (stored.rfind(kSettingsWord, 0) != 0 ||
        !zxNumbersFrom(stored.substr(sizeof kSettingsWord - 1), std::size(kKinds), values))
        return false;
    // A value the document refuses makes the settings as a whole malformed.
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!document.setResolution(kKinds[k], values[k])) return false;
    return true;
}

// A new object of the tag's kind, with a name nothing else has until its stored form gives its own.
zxRef<vqIUnknown> makeObject(const std::string& tag, zxDocObject*& object) {
    // The returned reference keeps the object alive, while the object pointer only borrows it and
    // is valid as long as that reference is. An unknown tag leaves both null.
    zxSetObject::eKind kind;
    if (zxSetObject::kindOf(tag, kind)) {
        zxRef<zxSetObject> made = zxSetObject::create(kind, "");
        object = made.get();
        return zxRef<vqIUnknown>(made->identity());
    }
    // The curve class decides by itself which tags are its own; null passes the tag on to the
    // tests below.
    if (zxRef<zxCurveObject> curve = zxCurveObject::forTag(tag)) {
        object = curve.get();
        return zxRef<vqIUnknown>(curve->identity());
    }
    if (tag == "Direction") {
        zxRef<zxDirection> direction = zxDirection::create("", vqCGeVector());
        object = direction.get();
        return zxRef<vqIUnknown>(direction->identity());
    }
    if (tag == "Surface") {
        zxRef<zxSurfaceObject> surface = zxSurfaceObject::create("", vqCGePoint(), vqCGeVector());
        object = surface.get();
        return zxRef<vqIUnknown>(surface->identity());
    }
    object = nullptr;
    return zxRef<vqIUnknown>();
}

} // namespace

int zxSaveDocObjects(zxDocument& document, zxDbOStream& out) {
    // Ids come from the registry, so nothing can be written without one.
    if (!out.registry()) return 1;
    // Written in the document's own order, which matters for loading: a stored reference may name
    // only an object stored before it.
    for (zxDocObject* object : document.objects()) {
        // An object without a name would not load again: the load refuses it, as the description does.
        std::uint32_t id = 0;
        // The name is tested first, so a nameless object fails before its header is written. The
        // header with id and tag has to precede the object's form, because the load picks the
        // class by it.
        if (object->docName().empty() || !out.registry()->idFor(object->identity(), id) ||
            out.writeObject(id, object->classTag()) != 0)
            return 1;
        vqCStoredWriter writer(*out.stream());
        if (!object->save(writer)) return 1;
    }
    return 0;
}

bool zxIsDocObjectTag(const std::string& tag) {
    // A tag shorter than the prefix compares unequal and so counts as an object: "Tool" gives
    // true, "Jobdef@Cast" false.
    return tag.compare(0, sizeof kJobPrefix - 1, kJobPrefix) != 0;
}

namespace {

// A stored object as the load's messages name it: "Zres job 2", "Tool object 5".
std::string storedObjectName(const std::string& tag, std::uint32_t id) {
    const std::string number = std::to_string(id);
    // Without a tag only the number is known, giving "object 7".
    if (tag.empty()) return "object " + number;
    if (!zxIsDocObjectTag(tag)) return zxEscaped(tag.substr(sizeof kJobPrefix - 1)) + " job " + number;
    return zxEscaped(tag) + " object " + number;
}

// The class tag of a loaded document object or job, known by its identity; empty for another object.
std::string loadedTag(zxDocument& document, vqIUnknown* object) {
    if (const zxDocObject* stored = document.objectOf(object)) return stored->classTag();
    // Jobs are not among the document's objects, so they are recognized by their persistent
    // interface, asked for by name.
    auto* job = static_cast<vqIPersistent1*>(object->queryInterface(vqIPersistent1::kName));
    if (!job) return std::string();
    // Copied into a string before the release, since the name may belong to the job.
    const std::string tag = job->persistentClassName();
    job->relRef();
    return tag;
}

} // namespace

// Gives an empty text when there is no forward reference. Otherwise it reads like "Zres job 2
// refers to id 5, the Tool object 5, which is stored after it". The later object is described only
// if its id resolves, else it is just "object 5".
std::string zxForwardReferenceText(const zxDbIStream& in, zxDocument& document) {
    zxDbIStream::Unresolved reference;
    if (!in.firstForwardReference(reference)) return std::string();
    const auto later = zxRef<vqIUnknown>::adopt(in.registry()->resolve(reference.mnId));
    const std::string tag = later ? loadedTag(document, later.get()) : std::string();
    return kzxRefusedObject + storedObjectName(reference.msHolderTag, reference.mnHolder) + " refers to id " +
           std::to_string(reference.mnId) + ", the " + storedObjectName(tag, reference.mnId) +
           ", which is stored after it; a stored reference may name only an object stored before it";
}

bool zxRestoreDocObject(zxDocument& document, zxDbIStream& in, std::uint32_t id, const std::string& tag,
                        std::string& error) {
    zxDocObject* object = nullptr;
    // Holds the new object through the checks below, so an early return lets go of it.
    zxRef<vqIUnknown> held = makeObject(tag, object);
    if (!object) {
        error =
            "object " + std::to_string(id) + " is a " + zxEscaped(tag) + ", which this host does not know";
        return false;
    }
    vqCStoredReader reader(*in.stream());
    // A refusal text means a well-made form with a value the object does not accept, and the
    // message names that value; without one the form itself is malformed.
    if (!object->restore(reader)) {
        error = reader.refusal().empty()
                    ? "the " + tag + " object " + std::to_string(id) + " is malformed"
                    : kzxRefusedObject + tag + " object " + std::to_string(id) + " holds " + reader.refusal();
        return false;
    }
    // The object was made with an empty name, so this catches a form that stored an empty one.
    if (object->docName().empty()) {
        error = "the " + tag + " object " + std::to_string(id) + " has no name";
        return false;
    }
    // Bound only after its form is read, so while reading it the id does not yet stand for this
    // object. A failed bind is reported as an id used twice.
    if (!in.registry() || !in.registry()->bind(id, held.get())) {
        error = "object id " + std::to_string(id) + " stands twice";
        return false;
    }
    // Names are unique across all kinds of object. The id is already bound when this fails, but
    // zxReadDocumentHead then ends the load at once.
    if (!document.addObject(*object)) {
        error = "the name \"" + zxEscaped(object->docName()) + "\" stands for two objects";
        return false;
    }
    return true;
}

int zxSaveDocSettings(zxDocument& document, zxDbOStream& out) {
    bool defaults = true;
    // The defaults are indexed by the enum's value, not by the position in kKinds. The comparison
    // is exact, so the slightest change gets the settings stored.
    for (vqEResolution kind : kKinds)
        defaults = defaults && document.resolution(kind) ==
                                   zxDocument::kDefaultResolutions[static_cast<std::size_t>(kind)];
    if (defaults) return 0;
    // All four numbers are written even if only one differs, as readSettings asks for the full
    // count.
    const std::string text =
        kSettingsWord + zxNumbersText({document.resolution(kKinds[0]), document.resolution(kKinds[1]),
                                       document.resolution(kKinds[2]), document.resolution(kKinds[3])});
    return out.writeString(text.c_str());
}

// The settings, if any, go directly after this head and before the first object, where
// readSettings looks for them. The count covers jobs as well as document objects.
int zxWriteDocumentHead(zxDbOStream& out, bool inch, std::size_t objects) {
    if (out.writeObject(kzxDocumentId, kzxDocumentTag) != 0 || out.writeCount(inch ? 1 : 0) != 0) return 1;
    return out.writeCount(objects);
}

namespace {

// The document's header, its unit and its count of stored objects.
bool readHead(zxDbIStream& in, unsigned long& unit, unsigned long& objects, std::string& error) {
    std::uint32_t id = 0;
    vqCString head;
    // Only version 2 streams are read. A damaged header is told apart from a stream that holds
    // something else here.
    if (in.version() != 2 || in.readObject(id, head) != 0) {
        error = in.atDamagedObject() ? "damaged" : "no unit";
        return false;
    }
    // The order of the tests matters: the unit is read before it is compared, and the object count
    // follows it in the stream.
    if (id != kzxDocumentId || head.str() != kzxDocumentTag || in.readCount(unit) != 0 || unit > 1 ||
        in.readCount(objects) != 0) {
        error = "no unit";
        return false;
    }
    return true;
}

// The header of the next of the stored objects that the head counts.
bool readCountedObject(zxDbIStream& in, unsigned long& left, std::uint32_t& id, vqCString& tag,
                       std::string& error) {
    // Reached when the counted objects are used up without a job among them.
    if (left == 0) {
        error = "no job";
        return false;
    }
    if (in.readObject(id, tag) != 0) {
        // The end of the stream is "cut" because the head promised more objects; damage is asked
        // for first and so wins over it.
        error = in.atDamagedObject() ? "damaged" : in.atEnd() ? "cut" : "no job";
        return false;
    }
    // Counted down only once the header is read, so left holds the objects after the current one.
    --left;
    return true;
}

// Room for the objects the head counts, so that loading a large document does not rehash its tables
// as they fill. A damaged head may count far more than its file holds: the room is bounded.
void reserveCounted(zxDbIStream& in, zxDocument& document, unsigned long counted) {
    // 131072 entries. A head that claims four billion objects reserves no more than that; only the
    // reservation is limited, not how many objects may load.
    constexpr unsigned long kMostReserved = 1ul << 17;
    const std::size_t n = std::min(counted, kMostReserved);
    document.reserveObjects(n);
    if (in.registry()) in.registry()->reserve(n);
}

} // namespace

bool zxReadDocumentHead(zxDbIStream& in, zxRef<zxDocument>& document, std::uint32_t& jobId,
                        std::string& jobTag, std::string& error, std::size_t* jobs) {
    unsigned long unit = 0, left = 0;
    if (!readHead(in, unit, left, error)) return false;
    document = unit == 1 ? zxDocument::inch() : zxDocument::metric();
    // Must come before any object header is read, since the settings stand between the count and
    // the first object.
    if (!readSettings(in, *document)) {
        error = "its resolution settings are malformed";
        return false;
    }
    zxInstallDirectionFactory(*document);
    reserveCounted(in, *document, left);
    // Restores document objects until the first job. That job's header is consumed by then, so the
    // caller goes on with its body, using jobId and jobTag.
    for (;;) {
        vqCString tag;
        if (!readCountedObject(in, left, jobId, tag, error)) return false;
        if (!zxIsDocObjectTag(tag.str())) {
            jobTag = tag.str();
            // Adds back the job whose header was just read. With 10 counted and 3 objects before
            // the first job, left is 6 here and jobs becomes 7.
            if (jobs) *jobs = left + 1;
            return true;
        }
        if (!zxRestoreDocObject(*document, in, jobId, tag.str(), error)) return false;
    }
}

void zxInstallDirectionFactory(zxDocument& document) {
    vqIObjectFactory1* installed = nullptr;
    if (document.application().getObjectFactory(&installed) == nQarn::ifOk && installed) {
        // The factory was fetched only to see whether there is one, so the reference that came
        // with it is given back and the installed one stays.
        installed->relRef();
        return;
    }
    zxRef<zxDirectionFactory> factory = zxDirectionFactory::create();
    document.application().setObjectFactory(factory.get());
}
