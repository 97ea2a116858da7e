// Mode 5's exchange of contour sets by export name.
#include "vqCfgExchange.h"

#include "vqCCfgEntry.h"
#include "vqCCfgEntryLog.h"
#include "vqCContourData.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqICfgOStream1.h"
#include "vqIZxJobExport.h"
#include "vqIZxJobImport.h"
#include "vqIfGenValue.h"
#include "vqIfPtr.h"
#include "vqPrProperty.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kNameSize = 64;

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// "<name> <number>" into its parts; false for anything else.
bool splitValue(const std::string& text, std::string& name, double& value) {
    const std::size_t blank = text.find(' ');
    if (blank == 0 || blank == std::string::npos) return false;
    name = text.substr(0, blank);
    const char* begin = text.c_str() + blank + 1;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    return end != begin && *end == '\0' && errno == 0 && std::isfinite(value);
}

int writeContour(vqICfgOStream1& stream, vqIZxGeometryExport& exporter, const vqCContourSet& contours, int i,
                 const vqCCfgExchangeKeys& keys) {
    char name[kNameSize + 1] = {};
    if (!exporter.exportObject(contours.object(i), name, kNameSize)) return nQarn::ifOk;
    if (stream.writeString(keys.msObject.c_str(), name, nullptr) != 0) return nQarn::ifError;
    const vqCContourData* data = contours.data(i);
    const vqTArray<vqCProperty>* values = data ? &data->bag().entries() : nullptr;
    for (std::uint32_t k = 0; values && k < values->count(); ++k) {
        double value = 0;
        if (!values->at(k).getValue(value)) continue;
        const std::string text = std::string(values->at(k).name()) + " " + numberText(value);
        if (stream.writeString(keys.msValue.c_str(), text.c_str(), nullptr) != 0) return nQarn::ifError;
    }
    return nQarn::ifOk;
}

} // namespace

bool vqCCfgExchangeKeys::has(const vqCCfgEntry& entry) const {
    return entry.hasKey(msExport.c_str()) || entry.hasKey(msObject.c_str()) || entry.hasKey(msValue.c_str());
}

int vqCfgExportContours(vqICfgOStream1& stream, vqLongArg arg, const vqCContourSet* contours,
                        const vqCCfgExchangeKeys& keys) {
    vqIfPtr<vqIZxJobExport> job(reinterpret_cast<vqIUnknown*>(arg));
    if (job.isNull() || (job->exportFlags() & vqIZxJobExport::eExportGeometry) == 0) return nQarn::ifOk;
    vqIfPtr<vqIZxGeometryExport> exporter;
    job->geometryExport(exporter.out());
    if (exporter.isNull()) return nQarn::ifOk;
    std::vector<int> exported;
    for (int i = 0; contours && i < contours->count(); ++i)
        if (exporter->canExport(contours->object(i))) exported.push_back(i);
    if (stream.writeDouble(keys.msExport.c_str(), static_cast<double>(exported.size()), nullptr) != 0)
        return nQarn::ifError;
    for (int i : exported)
        if (writeContour(stream, *exporter.typed(), *contours, i, keys) != nQarn::ifOk) return nQarn::ifError;
    return nQarn::ifOk;
}

bool vqCCfgExchange::take(const vqCCfgExchangeKeys& keys, const vqCCfgEntry& entry) {
    if (!keys.has(entry)) return false;
    if (entry.hasKey(keys.msExport.c_str())) mbExported = true;
    vqCCfgEntryLog::noteGathered(entry);
    mEntries.emplace_back(entry.key(), entry.value());
    return true;
}

int vqCfgImportContours(const vqCCfgExchange& exchange, const vqCCfgExchangeKeys& keys, vqLongArg arg,
                        const vqCPrPropertySet& own, vqCPrPropertySet& set, const char* name) {
    const vqPrProperty* prototype = name ? own.find(name) : nullptr;
    if (!exchange.mbExported || !prototype || !prototype->value() ||
        !exactGenValue<vqCContourSet>(*prototype->value()))
        return nQarn::ifOk;
    vqIfPtr<vqIZxJobImport> job(reinterpret_cast<vqIUnknown*>(arg));
    if (job.isNull() || (job->importFlags() & vqIZxJobImport::eImportGeometry) == 0) return nQarn::ifOk;
    vqIfPtr<vqIZxGeometryImport> importer;
    job->geometryImport(importer.out());
    if (importer.isNull()) return nQarn::ifOk;
    vqCContourSet contours;
    bool taken = false; // whether the last named contour was found
    for (const auto& [key, text] : exchange.mEntries) {
        if (key == keys.msObject) {
            vqIfPtrBase object;
            importer->importObject(text.c_str(), object.outPtr());
            taken = !object.isNull() && contours.add(object.get());
        } else if (key == keys.msValue) {
            std::string valueName;
            double value = 0;
            if (!splitValue(text, valueName, value)) return nQarn::ifError;
            if (taken) contours.data(contours.count() - 1)->setValue(valueName.c_str(), value);
        }
    }
    return set.setPropValueAs(name, contours) ? nQarn::ifOk : nQarn::ifError;
}
