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
    if (!name || (std::strcmp(name, kName) != 0 && std::strcmp(name, "vqIUnknown") != 0)) return nullptr;
    _addRef();
    return static_cast<vqIZxJobImport*>(this);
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
