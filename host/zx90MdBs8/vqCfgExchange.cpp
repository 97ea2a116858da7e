// Mode 5's exchange of contour sets by export name.
#include "vqCfgExchange.h"

#include "vqCCfgEntry.h"
#include "vqCCfgEntryLog.h"
#include "vqCContourData.h"
#include "vqCGenValue.h"
#include "vqCIUnknownSet.h"
#include "vqCPrPropValueAs.h"
#include "vqCPrPropertySet.h"
#include "vqICfgOStream1.h"
#include "vqIZxJobExport.h"
#include "vqIZxJobImport.h"
#include "vqIfGenValue.h"
#include "vqIfPtr.h"
#include "vqPrProperty.h"

#include <cstdio>

namespace {

constexpr int kNameSize = 64;

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

using Rejection = vqCCfgEntryLog::Rejection;

// What a contour set holds: a curve or a point, as the exporter exports.
bool isGeometry(vqIUnknown* object) {
    for (const char* face : {"vqIGeCurve", "vqIGePoint"})
        if (auto* answer = static_cast<vqIUnknown*>(object->queryInterface(face))) {
            answer->relRef();
            return true;
        }
    return false;
}

// "<name> <number>" into its parts; false, with why, for a text that is not a value a contour's entry
// can hold. The number reads as every number of the file does, so that none that is not finite
// reaches a set.
bool readValue(const std::string& text, std::string& name, double& value, Rejection::eWhy& why) {
    const std::size_t blank = text.find(' ');
    why = Rejection::eValueForm;
    if (blank == 0 || blank == std::string::npos || text.find_first_not_of(' ', blank) == std::string::npos)
        return false;
    name = text.substr(0, blank);
    why = Rejection::eValueNumber;
    return convert(value, vqCString(text.substr(blank + 1)));
}

// The object the importer gives for the entry's name into object; false, with why, for none that a
// contour set holds.
bool importContour(vqIZxGeometryImport& importer, const vqCCfgEntry& entry, vqIfPtrBase& object,
                   Rejection::eWhy& why) {
    why = Rejection::eNoName;
    if (*entry.value() == '\0') return false;
    importer.importObject(entry.value(), object.outPtr());
    why = object.isNull() ? Rejection::eNoObject : Rejection::eNotGeometry;
    return !object.isNull() && isGeometry(object.get());
}

bool isValueName(const std::string& name) {
    return name == kcContourOffset || name == kcContourTrimStart || name == kcContourTrimEnd;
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
    mEntries.push_back(entry);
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
    const auto reject = [name](const vqCCfgEntry& entry, Rejection::eWhy why) {
        vqCCfgEntryLog::noteRejected(entry, name, why);
    };
    vqCContourSet contours;
    bool named = false; // whether an object entry came before
    bool taken = false; // whether the last object entry's contour was taken
    // A value that cannot be read refuses the read, after every entry was looked at, so that the log
    // names all of them; an entry the set cannot take is left out, and the rest is taken.
    bool malformed = false;
    for (const vqCCfgEntry& entry : exchange.mEntries) {
        Rejection::eWhy why = Rejection::eNoObject;
        if (entry.hasKey(keys.msObject.c_str())) {
            named = true;
            vqIfPtrBase object;
            taken = importContour(*importer.typed(), entry, object, why) && contours.add(object.get());
            if (!taken) reject(entry, why);
        } else if (entry.hasKey(keys.msValue.c_str())) {
            std::string valueName;
            double value = 0;
            const bool read = readValue(entry.value(), valueName, value, why);
            malformed = malformed || !read;
            if (!read)
                reject(entry, why);
            else if (!named)
                reject(entry, Rejection::eNoContour);
            else if (!taken)
                reject(entry, Rejection::eContourSkipped);
            else if (!isValueName(valueName))
                reject(entry, Rejection::eUnknownValue);
            else
                contours.data(contours.count() - 1)->setValue(valueName.c_str(), value);
        }
    }
    if (malformed) return nQarn::ifError;
    return set.setPropValueAs(name, contours) ? nQarn::ifOk : nQarn::ifError;
}
