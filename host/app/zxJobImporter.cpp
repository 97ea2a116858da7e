// The in-memory host's job importer.
#include "zxJobImporter.h"

#include "vqIZxCycleJobDef1.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

zxRef<zxJobImporter> zxJobImporter::create(unsigned flags, zxJobList* jobs) {
    return zxRef<zxJobImporter>(new zxJobImporter(flags, jobs));
}

void* zxJobImporter::queryInterface(const char* name) {
    void* face = nullptr;
    if (!name) return nullptr;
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
    if (!mJobs) return nullptr;
    char* end = nullptr;
    errno = 0;
    const long id = std::strtol(text, &end, 10);
    if (end == text || errno != 0 || (*end != '|' && *end != '\0')) return nullptr;
    vqIZxCycleJobDef1* job = mJobs->findById(id);
    return job ? static_cast<vqIUnknown*>(job->queryInterface("vqIUnknown")) : nullptr;
}

nQarn::ifErrorStatus zxJobImporter::importObject(const char* name, vqIUnknown** object) {
    if (!object) return nQarn::ifError;
    *object = nullptr;
    const auto it = name ? mGeometry.find(name) : mGeometry.end();
    if (it == mGeometry.end()) return nQarn::ifError;
    it->second->addRef();
    *object = it->second.get();
    return nQarn::ifOk;
}

void zxJobImporter::addGeometry(const std::string& name, vqIUnknown* object) {
    mGeometry[name] = zxRef<vqIUnknown>(object);
}
