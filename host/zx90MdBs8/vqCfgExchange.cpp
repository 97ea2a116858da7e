// Mode 5's exchange of contour sets by export name.
#include "vqCfgExchange.h"

#include <cctype>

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
#include "vqNumberText.h"
#include "vqPrProperty.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <string_view>

namespace {

constexpr int kNameSize = 64;

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

using Rejection = vqCCfgEntryLog::Rejection;
constexpr std::size_t npos = std::string::npos;

// What a contour set holds: a curve or a point, as the exporter exports.
bool isGeometry(vqIUnknown* object) {
    for (const char* face : {"vqIGeCurve", "vqIGePoint"})
        if (auto* answer = static_cast<vqIUnknown*>(object->queryInterface(face))) {
            answer->relRef();
            return true;
        }
    return false;
}

// A value's number as the core library's convert reads a number from a text, every number of the file
// alike; only a finite one is a value. False, with why, for a text of another form, for nan or an
// infinity, and for a number past what a double holds, so that what the read is refused for is what
// the reader found.
bool readNumber(std::string_view text, double& value, Rejection::eWhy& why) {
    switch (vqReadNumberText(text, value)) {
    case vqNumberText::eFinite:
        return true;
    case vqNumberText::eNoNumber:
        why = Rejection::eValueNumber;
        return false;
    case vqNumberText::eNotFinite:
        why = Rejection::eValueNotFinite;
        return false;
    case vqNumberText::eOutOfRange:
        why = Rejection::eValueRange;
        return false;
    }
    why = Rejection::eValueNumber;
    return false;
}

// A count of contours: decimal digits alone, as the writer writes it.
bool readCount(std::string_view text, std::size_t& count) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    return ec == std::errc() && end == text.data() + text.size();
}

bool isContourSet(const vqCPrPropertySet& own, const std::string& name) {
    const vqPrProperty* prototype = own.find(name.c_str());
    return prototype && !prototype->isLink() && prototype->value() &&
           exactGenValue<vqCContourSet>(*prototype->value());
}

// The head's text into the property the block is for and the count it gives; false, with why, for a
// head that does not read. The property is given as soon as the head names it, also when its count
// then does not read.
bool readHead(const vqCCfgExchangeKeys& keys, const vqCPrPropertySet& own, const std::string& text,
              std::string& property, std::size_t& count, Rejection& why) {
    std::string countText = text;
    if (keys.msProperty.empty()) {
        const std::size_t blank = text.rfind(' ');
        why.meWhy = Rejection::eHeadForm;
        if (blank == 0 || blank == npos) return false;
        why.meWhy = Rejection::eNoSuchSet;
        why.msPart = text.substr(0, blank);
        if (!isContourSet(own, why.msPart)) return false;
        property = why.msPart;
        countText = text.substr(blank + 1);
    } else {
        property = keys.msProperty;
    }
    why.meWhy = Rejection::eNotACount;
    why.msPart = countText;
    return readCount(countText, count);
}

// "<name> <number>" into its parts; false, with why, for a text that is not a value a contour's entry
// can hold.
bool readValue(const std::string& text, std::string& name, double& value, Rejection& why) {
    const std::size_t blank = text.find(' ');
    why.meWhy = Rejection::eValueForm;
    if (blank == 0 || blank == npos || text.find_first_not_of(' ', blank) == npos) return false;
    name = text.substr(0, blank);
    why.msPart = text.substr(blank + 1);
    return readNumber(why.msPart, value, why.meWhy);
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

std::string vqCfgExchangePrefix(const char* key) {
    const std::string text = key ? key : "";
    for (const char* suffix : {"_EXPORT", "_OBJ"}) {
        const std::size_t size = std::char_traits<char>::length(suffix);
        if (text.size() > size && text.compare(text.size() - size, size, suffix) == 0)
            return text.substr(0, text.size() - size);
    }
    return std::string();
}

bool vqCfgNamesContourSet(const vqCPrPropertySet& own, const std::string& text) {
    std::string property;
    std::size_t count = 0;
    Rejection why;
    if (readHead(vqCCfgExchangeKeys(std::string()), own, text, property, count, why)) return true;
    // A head whose count was damaged ("Contour 2X") is still its set's head, so that its block is read
    // and refuses it, named, rather than the head being kept for the next write, where it would stand
    // ahead of that write's own head and take its block down with it.
    return why.meWhy == Rejection::eNotACount && !why.msPart.empty() &&
           std::isdigit(static_cast<unsigned char>(why.msPart.front()));
}

bool vqCCfgExchange::take(const vqCCfgExchangeKeys& keys, const vqCCfgEntry& entry) {
    if (!keys.isHead(entry) && !keys.has(entry)) return false;
    vqCCfgEntryLog::noteGathered(entry);
    mEntries.push_back(entry);
    return true;
}

int vqCfgImportContours(const vqCCfgExchange& exchange, const vqCCfgExchangeKeys& keys, vqLongArg arg,
                        const vqCPrPropertySet& own, vqCPrPropertySet& set) {
    const std::vector<vqCCfgEntry>& entries = exchange.mEntries;
    if (entries.empty()) return nQarn::ifOk;
    vqIfPtr<vqIZxJobImport> job(reinterpret_cast<vqIUnknown*>(arg));
    if (job.isNull() || (job->importFlags() & vqIZxJobImport::eImportGeometry) == 0) return nQarn::ifOk;
    vqIfPtr<vqIZxGeometryImport> importer;
    job->geometryImport(importer.out());
    if (importer.isNull()) return nQarn::ifOk;
    // A job without the set a head of the keys' own property is for has no such block to read.
    if (!keys.msProperty.empty() && !isContourSet(own, keys.msProperty)) return nQarn::ifOk;

    // The block: its first head and the exchange entries after it.
    std::size_t head = 0;
    while (head < entries.size() && !keys.isHead(entries[head]))
        ++head;
    std::string property = keys.msProperty;
    std::size_t count = 0;
    Rejection headWhy;
    const bool reads =
        head < entries.size() && readHead(keys, own, entries[head].value(), property, count, headWhy);
    const std::size_t headLine = head < entries.size() ? vqCCfgEntryLog::lineOf(entries[head]) : 0;

    const auto reject = [&property](const vqCCfgEntry& entry, Rejection::eWhy why,
                                    const std::string& part = std::string(), std::size_t other = 0,
                                    std::size_t counted = 0) {
        Rejection rejection;
        rejection.msParameter = property;
        rejection.meWhy = why;
        rejection.msPart = part;
        rejection.mnOther = other;
        rejection.mnCount = counted;
        vqCCfgEntryLog::noteRejected(entry, std::move(rejection));
    };
    const auto inBlock = [&](std::size_t i) { return reads && i > head && !keys.isHead(entries[i]); };

    // What the block holds, for its counts and for whether it carries an exchange at all: a block
    // without an export count or an object entry carries none, and the set stays as it was.
    std::size_t objects = 0;
    bool exported = false;
    // The value entries a later one of the same contour gives again, with that one's line: the later
    // one stands, as a later entry of a key read in turn does.
    std::map<std::size_t, std::size_t> givenAgain;
    std::map<std::string, std::size_t> givenBy; // the current contour's values so far, by name
    bool named = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!inBlock(i)) continue;
        const vqCCfgEntry& entry = entries[i];
        std::string valueName;
        double value = 0;
        Rejection why;
        if (entry.hasKey(keys.msObject.c_str())) {
            ++objects;
            named = true;
            givenBy.clear();
        } else if (entry.hasKey(keys.msValue.c_str()) && named &&
                   readValue(entry.value(), valueName, value, why) && isValueName(valueName)) {
            const auto [given, added] = givenBy.emplace(valueName, i);
            if (!added) givenAgain[given->second] = vqCCfgEntryLog::lineOf(entry);
            given->second = i;
        }
        exported = exported || entry.hasKey(keys.msExport.c_str()) || entry.hasKey(keys.msObject.c_str());
    }

    vqCContourSet contours;
    named = false;      // whether an object entry came before
    bool taken = false; // whether the last object entry's contour was taken
    std::size_t exportLine = 0;
    // A value that cannot be read refuses the read, after every entry was looked at, so that the log
    // names all of them; an entry the set cannot take is left out, and the rest is taken. Each is
    // noted in file order.
    bool malformed = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const vqCCfgEntry& entry = entries[i];
        if (i < head) {
            reject(entry, Rejection::eNoHead, keys.msHead);
        } else if (i == head) {
            if (!reads)
                reject(entry, headWhy.meWhy, headWhy.msPart);
            else if (exported && count != objects)
                reject(entry, Rejection::eCountDiffers, std::string(), objects, count);
        } else if (keys.isHead(entry)) {
            reject(entry, Rejection::eSecondHead, std::string(), headLine);
        } else if (!reads) {
            reject(entry, Rejection::eHeadNotRead, std::string(), headLine);
        } else if (entry.hasKey(keys.msExport.c_str())) {
            std::size_t exportedCount = 0;
            if (exportLine != 0)
                reject(entry, Rejection::eSecondCount, std::string(), exportLine);
            else if (!readCount(entry.value(), exportedCount))
                reject(entry, Rejection::eNotACount, entry.value());
            else if (exportedCount != objects)
                reject(entry, Rejection::eCountDiffers, std::string(), objects, exportedCount);
            if (exportLine == 0) exportLine = vqCCfgEntryLog::lineOf(entry);
        } else if (entry.hasKey(keys.msObject.c_str())) {
            named = true;
            vqIfPtrBase object;
            Rejection::eWhy why = Rejection::eNoObject;
            taken = importContour(*importer.typed(), entry, object, why) && contours.add(object.get());
            if (!taken) reject(entry, why);
        } else if (entry.hasKey(keys.msValue.c_str())) {
            std::string valueName;
            double value = 0;
            Rejection why;
            const bool read = readValue(entry.value(), valueName, value, why);
            malformed = malformed || !read;
            const auto again = givenAgain.find(i);
            if (!read)
                reject(entry, why.meWhy, why.msPart);
            else if (!named)
                reject(entry, Rejection::eNoContour);
            else if (!taken)
                reject(entry, Rejection::eContourSkipped);
            else if (!isValueName(valueName))
                reject(entry, Rejection::eUnknownValue, valueName);
            else if (again != givenAgain.end())
                reject(entry, Rejection::eValueAgain, valueName, again->second);
            else
                contours.data(contours.count() - 1)->setValue(valueName.c_str(), value);
        }
    }
    if (malformed) return nQarn::ifError;
    if (!reads || !exported) return nQarn::ifOk;
    return set.setPropValueAs(property.c_str(), contours) ? nQarn::ifOk : nQarn::ifError;
}
