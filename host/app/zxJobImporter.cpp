// The in-memory host's job importer.
#include "zxJobImporter.h"

#include <cstring>

zxRef<zxJobImporter> zxJobImporter::create(unsigned flags) {
    return zxRef<zxJobImporter>(new zxJobImporter(flags));
}

void* zxJobImporter::queryInterface(const char* name) {
    if (!name || (std::strcmp(name, kName) != 0 && std::strcmp(name, "vqIUnknown") != 0)) return nullptr;
    _addRef();
    return static_cast<vqIZxJobImport*>(this);
}
