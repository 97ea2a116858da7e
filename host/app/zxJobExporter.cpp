// The in-memory host's job exporter.
#include "zxJobExporter.h"

#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIZxCycleJobDef1.h"
#include "zxDocument.h"

#include <algorithm>
#include <cstring>

namespace {
// The object's identity, not counted; null for an object that does not answer.
vqIUnknown* identityOf(vqIUnknown* object) {
    if (!object) return nullptr;
    auto* identity = static_cast<vqIUnknown*>(object->queryInterface("vqIUnknown"));
    if (identity) identity->relRef();
    return identity;
}

bool answers(vqIUnknown* object, const char* name) {
    auto* face = static_cast<vqIUnknown*>(object->queryInterface(name));
    if (face) face->relRef();
    return face != nullptr;
}

// The length of the longest head of text of at most room bytes that ends at a character boundary: a
// cut that would fall inside a UTF-8 sequence falls before its lead byte instead. A byte that is no
// part of such a sequence is a character of its own.
std::size_t characterCut(const std::string& text, std::size_t room) {
    if (text.size() <= room) return text.size();
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    // A sequence has at most three continuation bytes after its lead.
    for (std::size_t lead = room, back = 0; lead > 0 && back < 3 && (byte(lead) & 0xC0) == 0x80; ++back) {
        const unsigned char c = byte(--lead);
        if ((c & 0xC0) == 0x80) continue;
        const std::size_t length = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC0 ? 2 : 1;
        return lead + length > room ? lead : room;
    }
    return room;
}
} // namespace

zxRef<zxJobExporter> zxJobExporter::create(unsigned flags, zxDocument* document) {
    return zxRef<zxJobExporter>(new zxJobExporter(flags, document));
}

zxJobExporter::zxJobExporter(unsigned flags, zxDocument* document) : mnFlags(flags), mDocument(document) {}
zxJobExporter::~zxJobExporter() = default;

void* zxJobExporter::queryInterface(const char* name) {
    void* face = nullptr;
    if (!name) return nullptr;
    if (std::strcmp(name, vqIZxJobExport::kName) == 0 || std::strcmp(name, "vqIUnknown") == 0)
        face = static_cast<vqIZxJobExport*>(this);
    else if (std::strcmp(name, vqIZxGeometryExport::kName) == 0 && mbGeometry)
        face = static_cast<vqIZxGeometryExport*>(this);
    if (face) _addRef();
    return face;
}

nQarn::ifErrorStatus zxJobExporter::geometryExport(vqIZxGeometryExport** exporter) {
    if (!exporter) return nQarn::ifError;
    *exporter = nullptr;
    if (!mbGeometry) return nQarn::ifError;
    _addRef();
    *exporter = this;
    return nQarn::ifOk;
}

bool zxJobExporter::fullReferenceText(vqIZxCycleJobDef1* job, std::string& text) {
    const vqCPrPropertySet* set = job ? job->getPropertySet() : nullptr;
    long id = 0;
    if (!set || !set->getPropValueAs("*JOBID", id)) return false;
    vqCString name;
    set->getPropValueAs("Name", name);
    text = std::to_string(id) + "|" + name.str();
    return true;
}

bool zxJobExporter::fileReferenceText(vqIZxCycleJobDef1* job, std::string& text) {
    if (!fullReferenceText(job, text)) return false;
    text.resize(characterCut(text, kReferenceTextSize - 1));
    return true;
}

bool zxJobExporter::referenceText(vqIZxCycleJobDef1* job, char* buffer, int size) {
    ++mnCalls;
    mnLastSize = size;
    std::string text;
    if (mbRefuse || !buffer || size < 1 || !fullReferenceText(job, text)) return false;
    const std::size_t n = characterCut(text, static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return true;
}

bool zxJobExporter::canExport(vqIUnknown* object) {
    return object && (answers(object, "vqIGeCurve") || answers(object, "vqIGePoint"));
}

std::size_t zxJobExporter::placeOf(const vqIUnknown* identity) const {
    return mNamesByIdentity.find(zxFlatIndex::mixPointer(identity),
                                 [&](std::size_t place) { return mNames[place].first == identity; });
}

void zxJobExporter::addName(vqIUnknown* identity, const std::string& name) {
    mNamesByIdentity.insert(zxFlatIndex::mixPointer(identity), mNames.size());
    mNames.emplace_back(identity, name);
}

void zxJobExporter::setName(vqIUnknown* object, const std::string& name) {
    vqIUnknown* identity = identityOf(object);
    const std::size_t place = placeOf(identity);
    if (place != zxFlatIndex::npos)
        mNames[place].second = name;
    else
        addName(identity, name);
}

std::string zxJobExporter::nameOf(vqIUnknown* identity) {
    const std::size_t place = placeOf(identity);
    if (place != zxFlatIndex::npos) return mNames[place].second;
    zxDocObject* object = mDocument ? mDocument->objectOf(identity) : nullptr;
    const std::string name = object ? object->docName() : "Geometry" + std::to_string(mNames.size() + 1);
    addName(identity, name);
    return name;
}

bool zxJobExporter::exportObject(vqIUnknown* object, char* buffer, int size) {
    if (!buffer || size < 1 || !canExport(object)) return false;
    vqIUnknown* identity = identityOf(object);
    const std::string name = nameOf(identity);
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    // A cut name, or one the document gives another object, would have the importer take another
    // object or none in this one's place: the object is not exported at all.
    zxDocObject* bearer = mDocument ? mDocument->findObject(name) : nullptr;
    if (name.size() > room || (bearer && bearer->identity() != identity)) {
        mRefusals.push_back({name, name.size() > room ? Refusal::eTooLong : Refusal::eOtherObject, room});
        return false;
    }
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    mExported.emplace_back(name, zxRef<vqIUnknown>(identity));
    return true;
}
