// The in-memory host's job exporter.
#include "zxJobExporter.h"

#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqIZxCycleJobDef1.h"

#include <algorithm>
#include <cstring>

zxRef<zxJobExporter> zxJobExporter::create(unsigned flags) {
    return zxRef<zxJobExporter>(new zxJobExporter(flags));
}

void* zxJobExporter::queryInterface(const char* name) {
    if (!name || (std::strcmp(name, kName) != 0 && std::strcmp(name, "vqIUnknown") != 0)) return nullptr;
    _addRef();
    return static_cast<vqIZxJobExport*>(this);
}

bool zxJobExporter::referenceText(vqIZxCycleJobDef1* job, char* buffer, int size) {
    ++mnCalls;
    mnLastSize = size;
    if (mbRefuse || !job || !buffer || size < 1) return false;
    const vqCPrPropertySet* set = job->getPropertySet();
    long id = 0;
    if (!set || !set->getPropValueAs("*JOBID", id)) return false;
    vqCString name;
    set->getPropValueAs("Name", name);
    const std::string text = std::to_string(id) + "|" + name.str();
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return true;
}
