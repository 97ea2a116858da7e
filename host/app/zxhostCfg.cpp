// The command-line host's parameter-file requests.
#include "zxhostCfg.h"

#include "vqCCfgEntryLog.h"
#include "vqCCycleJobDefImp.h"
#include "vqCPofStatusHelp.h"
#include "vqCPrPropertySet.h"
#include "vqFileLayer.h"
#include "vqICfgIO1.h"
#include "vqIPofStatusCheck1.h"
#include "vqIPropertySetObject.h"
#include "vqIfPtr.h"
#include "vqPrProperty.h"
#include "zxCfgStreams.h"
#include "zxDocument.h"
#include "zxFileIO.h"
#include "zxJobExporter.h"
#include "zxJobImporter.h"
#include "zxJobPrinter.h"
#include "zxWritePreview.h"
#include "zxhostEdit.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <unordered_set>

namespace {

constexpr int kExportMode = 5;
constexpr int kHighestMode = 6;

// The parameter's text into text as its table shows it: a value's, or the name of what a link refers
// to ("Zres job 2"), so that a link a read moves shows as a change as a value does. False for a
// property without either.
bool parameterText(const vqPrProperty* p, std::string& text) {
    if (!p || (!p->isLink() && !p->value())) return false;
    text = p->isLink() ? zxLinkTargetName(p->target()) : zxValueText(*p->value());
    return true;
}

// Every parameter of the set, value or link, as its text (parameterText), by name.
std::map<std::string, std::string> valuesOf(const vqCPrPropertySet& set) {
    std::map<std::string, std::string> values;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty* p = set.property(i);
        std::string text;
        if (parameterText(p, text)) values[p->getName()] = text;
    }
    return values;
}

vqCPrPropertySet* setOf(vqIUnknown* job) {
    vqIfPtr<vqIPropertySetObject> object(job);
    return object.isNull() ? nullptr : object->getPropertySet();
}

// Prints every parameter, value or link, the read changed, created or removed, and their count;
// answers their names, in the set's order (the removed ones last).
std::vector<std::string> printChanges(const vqCPrPropertySet& set,
                                      const std::map<std::string, std::string>& before, std::FILE* out) {
    std::vector<std::string> changed;
    std::map<std::string, std::string> gone = before;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty* p = set.property(i);
        std::string now;
        if (!parameterText(p, now)) continue;
        gone.erase(p->getName());
        const auto was = before.find(p->getName());
        if (was != before.end() && was->second == now) continue;
        changed.push_back(p->getName());
        if (was == before.end())
            std::fprintf(out, "  %s: %s\n", zxEscaped(p->getName()).c_str(), now.c_str());
        else
            std::fprintf(out, "  %s: %s -> %s\n", zxEscaped(p->getName()).c_str(), was->second.c_str(),
                         now.c_str());
    }
    for (const auto& [name, was] : gone) {
        changed.push_back(name);
        std::fprintf(out, "  %s: %s -> removed\n", zxEscaped(name).c_str(), was.c_str());
    }
    std::fprintf(out, "%zu parameter%s changed\n", changed.size(), changed.size() == 1 ? "" : "s");
    return changed;
}

// What a refused read left of the job's parameters: the changes that stand, which the job made before
// it refused (a cycle sets some values on its own set while it reads), or none.
std::string whatStands(const std::vector<std::string>& changed) {
    if (changed.empty()) return "its parameters are as they were";
    std::vector<std::string> names;
    for (const std::string& name : changed)
        names.push_back(zxEscaped(name));
    return "the change" + std::string(changed.size() == 1 ? " to " : "s to ") + zxJoinedList(names) +
           " stand" + (changed.size() == 1 ? "s" : "") + " (see above)";
}

void printPassThrough(vqIUnknown* job, std::FILE* out) {
    vqIfPtr<vqIZxCycleJobDef1> face(job);
    auto* base = dynamic_cast<vqCCycleJobDefImp*>(face.typed());
    if (!base || base->unknownParams().empty()) return;
    std::fprintf(out, "kept for the next write (%zu):\n", base->unknownParams().size());
    for (const auto& param : base->unknownParams())
        std::fprintf(out, "  %s\t%s\n", zxEscaped(param.first).c_str(), zxEscaped(param.second).c_str());
}

// The set the link "Refjob" of the set refers to; null without one, and for the set of a job that holds
// no reference job: such a job neither stores nor writes the link, so it follows no job.
const vqCPrPropertySet* linkTarget(const vqCPrPropertySet& set) {
    const vqPrProperty* link = set.find("Refjob");
    return link && link->isLink() && zxSetHoldsReferenceJob(set) ? link->target() : nullptr;
}

// The sets of the chain of reference jobs from the set on: its "Refjob"'s, that set's, and so on; a
// chain that comes back to a set already walked ends there.
std::vector<const vqCPrPropertySet*> chainFrom(const vqCPrPropertySet& from) {
    std::vector<const vqCPrPropertySet*> chain;
    std::unordered_set<const vqCPrPropertySet*> walked = {&from};
    for (const vqCPrPropertySet* m = linkTarget(from); m && walked.insert(m).second; m = linkTarget(*m))
        chain.push_back(m);
    return chain;
}

// Whether the chain of reference jobs from the set on comes to the job's.
bool chainReaches(const vqCPrPropertySet& from, const vqCPrPropertySet& job) {
    const std::vector<const vqCPrPropertySet*> chain = chainFrom(from);
    return std::find(chain.begin(), chain.end(), &job) != chain.end();
}

const std::vector<vqCCycleJobDefImp::vqCMappedRead>* mappedReads(vqIUnknown* job) {
    vqIfPtr<vqIZxCycleJobDef1> face(job);
    auto* base = dynamic_cast<vqCCycleJobDefImp*>(face.typed());
    return base ? &base->lastMappedReads() : nullptr;
}

// Every value the job's set skipped in the read's hand-over, as the entry it came from with why, as
// the reading rules skip a value the allowed values refuse. Answers how many.
std::size_t printSkipped(vqIUnknown* job, const vqCPrPropertySet& set, std::FILE* out) {
    const std::vector<vqCCycleJobDefImp::vqCMappedRead>* reads = mappedReads(job);
    for (const std::string& name : set.skippedInput()) {
        const vqCCycleJobDefImp::vqCMappedRead* read = nullptr;
        for (std::size_t i = 0; reads && i < reads->size() && !read; ++i)
            if ((*reads)[i].msProperty == name) read = &(*reads)[i];
        const vqPrProperty* target = set.find(name.c_str());
        std::string why = read && target ? zxInputRefusal(*target, read->msValue) : std::string();
        if (why.empty()) why = "the job's set refused the value";
        if (read)
            std::fprintf(out, "  skipped %s %s (%s): %s\n", read->msKey.c_str(),
                         zxEscaped(read->msValue).c_str(), zxEscaped(name).c_str(), why.c_str());
        else
            std::fprintf(out, "  skipped the value for %s: %s\n", zxEscaped(name).c_str(), why.c_str());
    }
    return set.skippedInput().size();
}

constexpr const char kRefJobKey[] = "*REFJOB";

// The "*REFJOB" entries a mode-5 read took, as their places in the file's records, in file order:
// the job reads one entry after another until one gives a text, so they are the first ones of the
// file, as many as the log counts read.
std::vector<std::size_t> referenceEntriesRead(const std::vector<zxCfgRecord>& records,
                                              const vqCCfgEntryLog& log) {
    std::vector<std::size_t> read;
    const std::size_t count = log.use(kRefJobKey).mnRead;
    for (std::size_t i = 0; i < records.size() && read.size() < count; ++i)
        if (records[i].msKey == kRefJobKey) read.push_back(i);
    return read;
}

// Why the job did not link the job its "*REFJOB" text names, as a skipped entry says it; empty when it
// linked it (or had it as its reference job already). A text that resolves to no job (one of another
// form than the exporter's, or one of a job id the document has no job of) leaves the link as it was,
// and so does a job that refuses the one it names: itself, or one whose chain of reference jobs comes
// back to it.
std::string whyNotLinked(const vqCPrPropertySet& set, const zxJobImporter& importer,
                         const std::string& text) {
    long id = 0;
    switch (importer.named(text.c_str(), id)) {
    case zxJobImporter::eNoList:
        return "the host gave the read no job list to find a job in";
    case zxJobImporter::eNoId:
        return "the text does not begin with a job id followed by a | as the exporter writes them: decimal "
               "digits without a sign, a blank or a leading zero";
    case zxJobImporter::eNoSuchJob:
        return "the document has no job with the id " + std::to_string(id);
    case zxJobImporter::eOtherText: {
        vqIZxCycleJobDef1* job = importer.jobWithId(id);
        std::string own;
        zxJobExporter::fileReferenceText(job, own);
        return "the text is not " + zxLinkTargetName(job->getPropertySet()) + "'s reference text \"" +
               zxEscaped(own) + "\", its job id, a | and its name";
    }
    case zxJobImporter::eJob:
        break;
    }
    vqIZxCycleJobDef1* named = importer.jobOf(text.c_str());
    const vqCPrPropertySet* target = named ? named->getPropertySet() : nullptr;
    if (target && linkTarget(set) == target) return std::string();
    if (target == &set) return "a job cannot be its own reference job";
    if (target && chainReaches(*target, set))
        return "the chain of reference jobs from " + zxLinkTargetName(target) + " leads back to the job";
    return "the job refused it as its reference job";
}

// The lines that tell of the "*REFJOB" entries of a mode-5 read the job did not take as its link, as
// skipped entries with their text, line and why, each with the link that stays: the entry whose text
// names no job of the document, or a job the job refuses; or, when every entry the job read was empty,
// each of them, since none named a job. An empty entry before one with a text is passed over by the
// reading rule and not told of. None when the read linked the job the entry names, or the file holds
// no such entry for the job.
std::vector<std::string> refusedReference(const vqCPrPropertySet& set, const zxJobImporter& importer,
                                          const std::vector<zxCfgRecord>& records,
                                          const vqCCfgEntryLog& log) {
    const std::vector<std::size_t> read = referenceEntriesRead(records, log);
    const std::string stays =
        "; Refjob stays " + (set.find("Refjob") ? zxLinkTargetName(linkTarget(set)) : std::string("unset"));
    const auto skipped = [&](const std::string& text, std::size_t at, const std::string& why) {
        const std::string line = at < records.size() ? " on line " + std::to_string(at + 2) : std::string();
        return "  skipped *REFJOB \"" + zxEscaped(text) + "\"" + line + " (Refjob): " + why + stays + "\n";
    };
    std::vector<std::string> lines;
    if (importer.resolved().empty()) {
        for (std::size_t at : read)
            lines.push_back(skipped(records[at].msValue, at, "the entry names no job"));
        return lines;
    }
    const std::string& text = importer.resolved().back();
    const std::string why = whyNotLinked(set, importer, text);
    if (why.empty()) return lines;
    // The entry the job resolved is the last one it read.
    const std::size_t at =
        !read.empty() && records[read.back()].msValue == text ? read.back() : records.size();
    lines.push_back(skipped(text, at, why));
    return lines;
}

// For a refused read: the mapped entries whose text does not convert into their parameter's type,
// which refuse the whole read ("": none).
std::string unconvertible(vqIUnknown* job, const vqCPrPropertySet& set) {
    const std::vector<vqCCycleJobDefImp::vqCMappedRead>* reads = mappedReads(job);
    std::string found;
    for (std::size_t i = 0; reads && i < reads->size(); ++i) {
        const vqCCycleJobDefImp::vqCMappedRead& read = (*reads)[i];
        const vqPrProperty* target = set.find(read.msProperty.c_str());
        if (!target) continue;
        const std::string why = zxInputRefusal(*target, read.msValue);
        if (why.find("does not convert") != std::string::npos)
            found += (found.empty() ? ": " : "; ") + read.msKey + " " + why;
    }
    return found;
}

std::string contoursText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " contour" : " contours");
}

// Why a block reader did not put the entry into the job, as the user is told: the reader's own finding,
// worded, so that what the message says is what the reader took or refused the entry for.
std::string rejectionWhy(const vqCCfgEntryLog::Rejection& rejection) {
    using Rejection = vqCCfgEntryLog::Rejection;
    const std::string part = zxEscaped(rejection.msPart);
    const std::string other = std::to_string(rejection.mnOther);
    switch (rejection.meWhy) {
    case Rejection::eNoName:
        return "the entry names no object";
    case Rejection::eNoObject:
        return "the document has no contour, point or circle of that name";
    case Rejection::eNotGeometry:
        return "the object of that name is no contour, point or circle";
    case Rejection::eUnknownValue:
        return "a contour's entry keeps no value named " + part + ", only Offset, TrimStart and TrimEnd";
    case Rejection::eNoContour:
        return "no contour of the block comes before it";
    case Rejection::eContourSkipped:
        return "the contour it belongs to was skipped";
    case Rejection::eValueAgain:
        return "the contour's " + part + " is given again on line " + other + ", which is taken";
    case Rejection::eNoHead:
        return "no " + part + " entry, the head of its block, comes before it";
    case Rejection::eHeadNotRead:
        return "the head of its block, on line " + other + ", does not read";
    case Rejection::eSecondHead:
        return "its block's head is on line " + other + ", and a block has one";
    case Rejection::eHeadForm:
        return "it is not a contour set's name, a blank and a count";
    case Rejection::eNoSuchSet:
        return "the job has no contour set named " + part;
    case Rejection::eNotACount:
        return rejection.msPart.empty() ? "it gives no count of contours"
                                        : part + " is not a count of contours";
    case Rejection::eSecondCount:
        return "its block's count of exported contours is on line " + other + ", and a block has one";
    case Rejection::eCountDiffers:
        return "it counts " + contoursText(rejection.mnCount) + ", but the block names " +
               std::to_string(rejection.mnOther) + ": the job took the contours the block names";
    case Rejection::eValueForm:
        return "it is not a value name, a blank and a number";
    case Rejection::eValueNumber:
        return part + " is not a decimal number";
    case Rejection::eValueNotFinite:
        return part + " is not a finite number";
    case Rejection::eValueRange:
        return part + " is past the range of a number";
    }
    return "the reader did not take it";
}

// An entry a reader did not put into the job, as '*KEY "text" on line N (Parameter): why', and with
// "skipped " before it when it did not refuse the read.
std::string rejectedEntry(const vqCCfgEntryLog::Rejection& rejection) {
    std::string entry = zxEscaped(rejection.msKey) + " \"" + zxEscaped(rejection.msText) + "\"";
    if (rejection.mnLine != 0) entry += " on line " + std::to_string(rejection.mnLine);
    if (!rejection.msParameter.empty()) entry += " (" + zxEscaped(rejection.msParameter) + ")";
    return (rejection.refuses() ? "" : "skipped ") + entry + ": " + rejectionWhy(rejection);
}

// The entries a block reader noted in the log as left out of the job (refusing false) or as refusing
// the read (true), each as rejectedEntry gives it; then how many more the log kept no record of.
std::vector<std::string> rejectedEntries(const vqCCfgEntryLog& log, bool refusing) {
    std::vector<std::string> entries;
    for (const vqCCfgEntryLog::Rejection& rejection : log.rejections())
        if (rejection.refuses() == refusing) entries.push_back(rejectedEntry(rejection));
    const std::size_t unrecorded = log.rejectionCount() - log.rejections().size();
    if (unrecorded != 0)
        entries.push_back("and " + std::to_string(unrecorded) + " more entries the readers did not take");
    return entries;
}

// The keys of a mode-5 file whose entries each give the export name of an object the job looks up
// through the host's geometry importer: the profiles and the sync lines.
constexpr const char* kObjectKeys[] = {"*HPRF", "*HSNC"};

// What the job did with the entries of the object keys of a mode-5 read, from the importer's look-ups:
// by key, the lines whose names it looked up, in file order; and the entries it took whose names gave
// no object, in file order, as skipped entries (the job keeps the objects that come back and leaves
// out the others, so the file's set arrives short).
struct zxObjectLookups {
    std::map<std::string, std::vector<std::size_t>> mLookedUp;
    std::vector<vqCCfgEntryLog::Rejection> mSkipped;
};

// "line 4" or "lines 4, 6".
std::string linesText(const std::vector<std::size_t>& lines) {
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    return text;
}

// The look-ups of the read's object entries. A job takes the entries of a key and then looks up their
// names in file order, each a look-up that the importer notes under the key (one job looks up every
// name, another the last one's alone), so each key's look-ups are matched to its entries of the same
// text from the file's end on. A job that read a key's entries and looked up none took a text that
// names nothing: each empty entry of the key is named.
zxObjectLookups objectLookups(const std::vector<zxCfgRecord>& records, const zxJobImporter& importer,
                              const vqCCfgEntryLog& log) {
    using Rejection = vqCCfgEntryLog::Rejection;
    zxObjectLookups lookups;
    const auto skip = [&](std::size_t at, Rejection::eWhy why) {
        Rejection rejection;
        rejection.msKey = records[at].msKey;
        rejection.mnLine = at + 2; // the header is line 1
        rejection.msText = records[at].msValue;
        rejection.meWhy = why;
        lookups.mSkipped.push_back(std::move(rejection));
    };
    for (const char* key : kObjectKeys) {
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].msKey == key) places.push_back(i);
        std::vector<const zxJobImporter::Lookup*> asked;
        for (const zxJobImporter::Lookup& lookup : importer.lookups())
            if (lookup.msKey == key) asked.push_back(&lookup);
        std::vector<std::pair<std::size_t, bool>> matched; // place, found
        auto next = asked.rbegin();
        for (auto place = places.rbegin(); place != places.rend() && next != asked.rend(); ++place)
            if (records[*place].msValue == (*next)->msName) matched.emplace_back(*place, (*next++)->mbFound);
        std::reverse(matched.begin(), matched.end());
        if (matched.empty() && !places.empty() && log.use(key).mnRead != 0) {
            for (std::size_t at : places)
                if (records[at].msValue.empty()) skip(at, Rejection::eNoName);
            continue;
        }
        for (const auto& [at, found] : matched) {
            lookups.mLookedUp[key].push_back(at + 2);
            if (!found) skip(at, records[at].msValue.empty() ? Rejection::eNoName : Rejection::eNoObject);
        }
    }
    std::sort(lookups.mSkipped.begin(), lookups.mSkipped.end(),
              [](const Rejection& a, const Rejection& b) { return a.mnLine < b.mnLine; });
    return lookups;
}

// What the job did with the entries of an object key it looked up the names of (lookedUp, the lines),
// and which of those it skipped.
std::string lookedUpText(const std::string& key, const std::vector<std::size_t>& lines,
                         const std::vector<std::size_t>& lookedUp, const zxObjectLookups& lookups) {
    std::vector<std::size_t> skipped;
    for (const vqCCfgEntryLog::Rejection& rejection : lookups.mSkipped)
        if (rejection.msKey == key) skipped.push_back(rejection.mnLine);
    const std::string skippedText = skipped.empty() ? std::string() : ", and skipped " + linesText(skipped);
    if (lookedUp != lines) return "the job looked up " + linesText(lookedUp) + " only" + skippedText;
    if (skipped.size() == lines.size()) return "the job looked up every one and skipped them all";
    return "the job looked up every one, in file order" + skippedText;
}

// What the job did with a key the file holds more than once, from what the readers noted in the log.
// The mapped reader takes the first entry of a key per row; a block reader that collects every entry of
// its keys (a contour set's exchange, one contour an entry) gathers them all; a key pass reads every
// entry in turn, so that the last one that converts stands; what no reader claimed is kept for the
// next write; of a key whose entries name objects, the entries whose names the job looked up tell
// (objectLookups). Where the readers took the entries otherwise, only how many were taken is told.
std::string takenOfDuplicate(vqIUnknown* job, const std::string& key, const std::vector<std::size_t>& lines,
                             const std::vector<zxCfgRecord>& file, const vqCCfgEntryLog& log,
                             const zxObjectLookups& lookups) {
    vqIfPtr<vqIZxCycleJobDef1> face(job);
    auto* base = dynamic_cast<vqCCycleJobDefImp*>(face.typed());
    if (!base) return std::string();
    for (const auto& read : base->lastMappedReads())
        if (read.msKey == key)
            for (std::size_t line : lines)
                if (file[line - 2].msValue == read.msValue)
                    return "the job took line " + std::to_string(line) + " for " + read.msProperty;
    std::size_t kept = 0;
    for (const auto& param : base->unknownParams())
        kept += param.first == key ? 1 : 0;
    const vqCCfgEntryLog::Use use = log.use(key);
    if (kept == lines.size()) return "the job took none: all are kept for the next write";
    const auto lookedUp = lookups.mLookedUp.find(key);
    if (kept == 0 && lookedUp != lookups.mLookedUp.end())
        return lookedUpText(key, lines, lookedUp->second, lookups);
    if (kept == 0 && use.mnGathered == lines.size()) {
        std::vector<std::size_t> skipped;
        for (const vqCCfgEntryLog::Rejection& rejection : log.rejections())
            if (rejection.msKey == key && !rejection.refuses()) skipped.push_back(rejection.mnLine);
        if (skipped.size() == lines.size()) return "the job gathered every one and skipped them all";
        return "the job gathered every one, in file order" +
               (skipped.empty() ? std::string() : ", and skipped " + linesText(skipped));
    }
    if (kept == 0 && use.mnRead == lines.size()) {
        // With failures past what the log keeps, which entry stands cannot be told.
        if (log.failureCount() > log.failures().size()) return "the job read each in turn";
        // The last entry whose text converted stands; one that does not convert leaves the one before.
        auto failed = [&log, &key](std::size_t line) {
            for (const vqCCfgEntryLog::Failure& failure : log.failures())
                if (failure.mnLine == line && failure.msKey == key) return true;
            return false;
        };
        std::size_t stands = lines.size();
        while (stands > 0 && failed(lines[stands - 1]))
            --stands;
        const std::string read = "the job read each in turn: ";
        if (stands == lines.size()) return read + "line " + std::to_string(lines.back()) + " stands";
        if (stands == 0) return read + "none converts, so the reader's fallback stands";
        return read + "line " + std::to_string(lines[stands - 1]) +
               " stands, the ones after it do not convert";
    }
    // A reader that reads the key's entries in file order until one serves it, and consumes the rest
    // unread ("*REFJOB": the first with a text counts).
    if (kept == 0 && use.mnGathered == 0 && use.mnRead != 0 && use.mnRead < lines.size())
        return "the job read line " + std::to_string(lines[use.mnRead - 1]) +
               " and dropped the others unread";
    if (kept == 0) return "the job took all of them";
    return "the job took " + std::to_string(lines.size() - kept) + " of them, " + std::to_string(kept) +
           (kept == 1 ? " is" : " are") + " kept for the next write";
}

// Every key the file holds more than once, with its lines (the header is line 1) and, after a read
// the job accepted, what the job did with them.
void printDuplicates(vqIUnknown* job, const std::vector<zxCfgRecord>& file, bool accepted,
                     const vqCCfgEntryLog& log, const zxObjectLookups& lookups, std::FILE* out) {
    std::map<std::string, std::vector<std::size_t>> lines;
    for (std::size_t i = 0; i < file.size(); ++i)
        lines[file[i].msKey].push_back(i + 2);
    for (const auto& [key, at] : lines) {
        if (at.size() < 2) continue;
        const std::string taken =
            accepted ? takenOfDuplicate(job, key, at, file, log, lookups) : std::string();
        std::fprintf(out, "  duplicate key %s on %s%s%s\n", zxEscaped(key).c_str(), linesText(at).c_str(),
                     taken.empty() ? "" : ": ", taken.c_str());
    }
}

// The entries a reader could not convert, as the host's log noted them ("*WCOLL_HTOL on line 2 is not
// a number"). After a read the job accepted, each with what the reader read it as: the value its
// variables held on, its fallback or an earlier entry's value ("read as 0.2"). Whether the job then
// used that value is the job's own affair, which the note does not claim. After a refused read the
// note names the entry alone.
std::vector<std::string> conversionNotes(const vqCCfgEntryLog& log, bool accepted) {
    using Failure = vqCCfgEntryLog::Failure;
    std::vector<std::string> notes;
    for (const Failure& failure : log.failures()) {
        std::string note = zxEscaped(failure.msKey);
        if (failure.mnLine != 0) note += " on line " + std::to_string(failure.mnLine);
        note += failure.meKind == Failure::ePoint ? " is not three numbers" : " is not a number";
        if (accepted) {
            note += ": read as ";
            note += failure.meKind == Failure::eInteger ? std::to_string(failure.mnKept)
                                                        : zxCfgFormat::numberText(failure.mdKept[0]);
            if (failure.meKind == Failure::ePoint)
                note += " " + zxCfgFormat::numberText(failure.mdKept[1]) + " " +
                        zxCfgFormat::numberText(failure.mdKept[2]);
        }
        notes.push_back(note);
    }
    if (log.failureCount() > log.failures().size())
        notes.push_back("and " + std::to_string(log.failureCount() - log.failures().size()) +
                        " more entries that do not convert");
    return notes;
}

// Why the job refused a write or a read: what the parameter-file stream refused (written, its error),
// the geometry files that could not be written, the assertions the module reported, and the messages
// posted while it ran or, when neither a file nor a post says why, the messages its list holds. The
// geometry files' record is taken.
std::string explanation(vqIUnknown* job, const std::vector<std::string>& assertions,
                        const std::vector<std::string>& posted, const std::string& written = std::string()) {
    std::vector<std::string> reasons;
    if (!written.empty()) reasons.push_back(written);
    for (const std::string& failure : vqGeometryFileFailures())
        reasons.push_back("cannot write " + zxEscaped(failure));
    vqGeometryFileFailuresClear();
    const bool said = !reasons.empty() || !posted.empty();
    for (const std::string& expression : assertions)
        reasons.push_back("the module reported " + zxEscaped(expression));
    for (const std::string& message : said ? posted : zxListedMessages(job))
        reasons.push_back(message);
    std::string text;
    for (const std::string& reason : reasons)
        text += (text.empty() ? " (" : "; ") + reason;
    return text.empty() ? text : text + ")";
}

// The parameter file read for the job; null, with the reason on err, when it cannot be read or is no
// parameter file.
zxRef<zxCfgIStream> openCfgFile(const std::string& file, std::FILE* err) {
    std::string error;
    zxRef<zxCfgIStream> in = zxCfgIStream::fromFile(file, &error);
    if (!in) std::fprintf(err, "zxhost: %s\n", error.c_str());
    return in;
}

// The job importer of a mode-5 read: it finds the document's jobs by their ids and its geometry (its
// curves and points, never a tool or a frame) by their names, as the exporter of a mode-5 write names
// them. The other modes have none, so that reading a file costs nothing per object of the document.
zxRef<zxJobImporter> importerFor(zxDocument* document, int mode) {
    if (mode != kExportMode) return {};
    return zxJobImporter::create(vqIZxJobImport::eImportGeometry, document ? &document->jobList() : nullptr,
                                 document);
}

// The job exporter of a mode-5 write: it names each of the document's objects by its name there, and
// refuses a name the importer would not find that object by again. The other modes have none, as the
// importer.
zxRef<zxJobExporter> exporterFor(zxDocument* document, int mode) {
    if (mode != kExportMode) return {};
    zxRef<zxJobExporter> exporter = zxJobExporter::create(vqIZxJobExport::eExportGeometry, document);
    if (document)
        for (zxDocObject* object : document->objects())
            exporter->setName(object->identity(), object->docName());
    return exporter;
}

// A job of the reference chain of the job a request is for: the job (null when its set has no
// controller that answers for one), its name and its calculation's file name.
struct zxChainJob {
    vqIUnknownPtr mJob;
    std::string msName; // as the tables name a link to it ("Rupp job 1")
    std::string msFile; // its calculation's file name (chainFileName)
};

// The name of the calculation's file of a job of a reference chain: the job's own name with its
// "*JOBID" ("zxRupp.cfg" of job 1: "zxRupp_1.cfg"), so that the files of the jobs of one chain, several
// Zres jobs among them, stay apart and apart from the file of the job that follows them, which keeps its
// own name.
std::string chainFileName(vqICfgIO1& io, const vqCPrPropertySet& set) {
    const std::filesystem::path own(io.cfgFileName());
    long id = 0;
    if (!set.getPropValueAs("*JOBID", id)) id = 0;
    return own.stem().string() + "_" + std::to_string(id) + own.extension().string();
}

// The jobs of the job's reference chain, its reference job first, each with what its calculation's file
// is named; a chain that comes back to a job already walked ends there.
std::vector<zxChainJob> referenceChain(vqIUnknown* job) {
    std::vector<zxChainJob> chain;
    const vqCPrPropertySet* own = setOf(job);
    if (!own) return chain;
    for (const vqCPrPropertySet* m : chainFrom(*own)) {
        zxChainJob member;
        member.mJob = zxJobOfSet(m);
        member.msName = zxLinkTargetName(m);
        vqIfPtr<vqICfgIO1> io(member.mJob.get());
        if (!io.isNull()) member.msFile = chainFileName(*io.typed(), *m);
        chain.push_back(std::move(member));
    }
    return chain;
}

// Whether a write in the mode is the calculation's, which reads the files of the reference chain too.
bool calculates(int mode) {
    return mode == zxHostCfgPlan::kCalculationMode || mode == zxHostCfgPlan::kCalculationMode + 1;
}

// " in mode N" for any mode but the calculation's.
std::string modeText(int mode) {
    return mode == zxHostCfgPlan::kCalculationMode ? std::string() : " in mode " + std::to_string(mode);
}

// Why the status check takes no file of the mode, which is not the calculation's: such a file leaves
// out keys the calculation reads, which would show as changed though no one changed them.
std::string statusModeProblem(int mode) {
    return "the status check takes the file a calculation read, written in mode 3 or 4, not one of mode " +
           std::to_string(mode);
}

bool parseMode(const std::string& text, int& mode) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '0' + kHighestMode) return false;
    mode = text[0] - '0';
    return true;
}

} // namespace

int zxTakeCfgOption(const std::vector<std::string>& args, std::size_t i, zxHostCfgPlan& plan,
                    std::string& error) {
    const std::string option = i < args.size() ? args[i] : std::string();
    if (option != "--read" && option != "--write" && option != "--mode" && option != "--status") return 0;
    if (option == "--mode") {
        if (i + 1 >= args.size() || !parseMode(args[i + 1], plan.mnMode)) {
            error = "--mode needs a mode from 0 to 6" + (i + 1 < args.size() ? ", not " + args[i + 1] : "");
            return -1;
        }
        return 2;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = option + " needs " + (option == "--write" ? "a directory" : "a file");
        return -1;
    }
    (option == "--read"    ? plan.msReadFile
     : option == "--write" ? plan.msWriteDir
                           : plan.msStatusFile) = args[i + 1];
    return 2;
}

int zxReadJobCfg(vqIUnknown* job, const std::string& file, std::FILE* out, std::FILE* err, int mode,
                 zxDocument* document) {
    vqIfPtr<vqICfgIO1> io(job);
    vqCPrPropertySet* set = setOf(job);
    if (io.isNull() || !set) {
        std::fprintf(err, "zxhost: the job cannot read a parameter file\n");
        return 1;
    }
    zxRef<zxCfgIStream> in = openCfgFile(file, err);
    if (!in) return 1;
    zxRef<zxJobImporter> importer = importerFor(document, mode);
    const std::vector<zxCfgRecord> records = in->remaining();
    const std::map<std::string, std::string> before = valuesOf(*set);
    const std::size_t mark = zxMessageMark(job);
    // What the readers meet while the job reads: entries that do not convert, and how the entries of
    // each key were taken.
    const vqCCfgEntryLog log;
    const int status = io->cfgRead(in->unknown(), mode, mode == kExportMode ? importer->arg() : 0);
    const std::vector<std::string> assertions = zxReportAssertions(err);
    const std::vector<std::string> refusedLink = status == 0 && mode == kExportMode
                                                     ? refusedReference(*set, *importer, records, log)
                                                     : std::vector<std::string>();
    const zxObjectLookups lookups =
        status == 0 && mode == kExportMode ? objectLookups(records, *importer, log) : zxObjectLookups();
    std::vector<std::string> notTaken = rejectedEntries(log, false);
    for (const vqCCfgEntryLog::Rejection& rejection : lookups.mSkipped)
        notTaken.push_back(rejectedEntry(rejection));
    const std::size_t skipped = status == 0 ? set->skippedInput().size() + refusedLink.size() +
                                                  log.rejectionCount() + lookups.mSkipped.size()
                                            : 0;
    std::fprintf(out, "read %s%s: %s\n", zxShown(file).c_str(), modeText(mode).c_str(),
                 status != 0    ? "refused"
                 : skipped != 0 ? "taken in part"
                                : "accepted");
    printDuplicates(job, records, status == 0, log, lookups, out);
    const std::vector<std::string> notes = conversionNotes(log, status == 0);
    for (const std::string& note : notes)
        std::fprintf(out, "  %s\n", note.c_str());
    const std::vector<std::string> posted = zxPrintMessagesSince(job, mark, out);
    const std::vector<std::string> changed = printChanges(*set, before, out);
    if (status != 0) {
        // An entry that refuses the whole read is its reason, before anything a later reader met.
        std::string why;
        for (const std::string& entry : rejectedEntries(log, true))
            why += (why.empty() ? " (" : "; ") + entry;
        if (!why.empty()) why += ")";
        if (why.empty()) why = unconvertible(job, *set);
        if (why.empty() && !notes.empty()) {
            for (const std::string& note : notes)
                why += (why.empty() ? " (" : "; ") + note;
            why += ")";
        }
        std::fprintf(err, "zxhost: the job refused %s%s; %s\n", zxShown(file).c_str(),
                     why.empty() ? explanation(job, assertions, posted).c_str() : why.c_str(),
                     whatStands(changed).c_str());
        return 1;
    }
    printSkipped(job, *set, out);
    for (const std::string& entry : notTaken)
        std::fprintf(out, "  %s\n", entry.c_str());
    for (const std::string& line : refusedLink)
        std::fputs(line.c_str(), out);
    printPassThrough(job, out);
    if (skipped != 0) {
        std::fprintf(err, "zxhost: %zu entr%s of %s skipped (see above)\n", skipped,
                     skipped == 1 ? "y" : "ies", zxShown(file).c_str());
        return 1;
    }
    return 0;
}

namespace {

// The names the exporter refused from its refusal first on, each as a reason the write was refused:
// "the exporter cannot name the object "NAME" in the file: ...".
std::string refusedNames(const zxJobExporter* exporter, std::size_t first) {
    std::string text;
    for (std::size_t i = first; exporter && i < exporter->refusals().size(); ++i) {
        const zxJobExporter::Refusal& refusal = exporter->refusals()[i];
        text += (text.empty() ? "" : "; ") + std::string("the exporter cannot name the object \"") +
                zxEscaped(refusal.msName) + "\" in the file: " +
                (refusal.meWhy == zxJobExporter::Refusal::eTooLong
                     ? "its name of " + std::to_string(refusal.msName.size()) + " bytes is longer than the " +
                           std::to_string(refusal.mnRoom) + " bytes a mode-5 file can carry"
                     : std::string("its name is another object's of the document, which a read would take "
                                   "in its place"));
    }
    return text;
}

// How a job's write ended: its file not written, every old file of the job left as it was (or some
// old and some new, named); its files written; or written, but a file the write had to remove is left
// beside them, named.
enum class Written { eNot, eWhole, eBesideStray };

// Writes one job's file in the mode at the path (the further argument as zxWriteJobCfg gives it) and
// prints its path and size and the messages posted; "reference" names a job of the reference chain in
// what is printed ("Rupp job 1"), empty for the job the request is for. The reason of a failure goes
// to err, with what stands.
Written writeJobFile(vqIUnknown* job, vqICfgIO1& io, const std::string& path, const std::string& directory,
                     int mode, zxJobExporter* exporter, const std::string& reference, std::FILE* out,
                     std::FILE* err) {
    const std::string whose = reference.empty() ? "the job" : "the reference job " + reference;
    // A job of a chain where no file stood says nothing of it: the chain's report tells what the
    // chain's write wrote before it.
    const std::string kept = reference.empty() || zxFileStands(path) ? zxKeptText(path) : std::string();
    std::string error;
    zxRef<zxCfgOStream> stream = zxCfgOStream::overFile(path, &error);
    if (!stream) {
        std::fprintf(err, "zxhost: %s%s\n", error.c_str(), kept.c_str());
        return Written::eNot;
    }
    const std::size_t mark = zxMessageMark(job);
    vqGeometryFileFailuresClear();
    const vqLongArg further =
        mode == kExportMode ? exporter->arg() : reinterpret_cast<vqLongArg>(directory.c_str());
    const std::size_t refusalMark = exporter ? exporter->refusals().size() : 0;
    const int status = io.cfgWrite(stream->unknown(), mode, further);
    const std::vector<std::string> assertions = zxReportAssertions(err);
    const std::vector<std::string> posted = zxPrintMessagesSince(job, mark, out);
    // A file that leaves out an object whose name the exporter refused would read back as a job
    // without it, so such a write is refused as well.
    const std::string refused = refusedNames(exporter, refusalMark);
    // A refused write is discarded, so that the file of the last good write stays.
    if (status != 0 || !refused.empty()) {
        stream->discard();
        const std::string written =
            stream->error() + (stream->error().empty() || refused.empty() ? "" : "; ") + refused;
        std::fprintf(err, "zxhost: %s refused to write its parameter file%s%s%s\n", whose.c_str(),
                     modeText(mode).c_str(), explanation(job, assertions, posted, written).c_str(),
                     kept.c_str());
        return Written::eNot;
    }
    const bool closed = stream->close() == 0;
    if (closed || stream->left() == zxFilesLeft::eNew)
        std::fprintf(out, "wrote %s%s: %zu entries, %zu bytes%s\n", zxShown(path).c_str(),
                     modeText(mode).c_str(), stream->records().size(), stream->text().size(),
                     reference.empty() ? "" : (", for " + whose).c_str());
    if (closed) return Written::eWhole;
    // The old files stand, which is said here; otherwise the stream's error says what stands.
    const bool old = stream->left() == zxFilesLeft::eOld;
    std::fprintf(err, "zxhost: %s%s\n",
                 stream->error().empty() ? ("writing " + zxShown(path) + " failed").c_str()
                                         : stream->error().c_str(),
                 old ? kept.c_str() : "");
    return stream->left() == zxFilesLeft::eNew ? Written::eBesideStray : Written::eNot;
}

// What stands at a path a failed write of the chain did not write: "PATH (left as it was)" where a file
// of an earlier write stands, "PATH (no file there)" otherwise (a directory is no such file).
std::string unwrittenText(const std::string& path) {
    return zxShown(path) + (zxFileStands(path) ? " (left as it was)" : " (no file there)");
}

// The tests' hook (zxSetChainWriteHook), run after each file of a chain's write is in place.
std::function<void(const std::string&)>& chainStepHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Writes the calculation's files of the job's reference chain into the directory, the chain's far end
// first, as a host calculates the jobs a job depends on before the job. 0, or 1 when a job of the chain
// cannot write its file, or two of them would write one file, with the reason on err; the job's own
// file at the path is then not written. The files of the chain written before a job that fails stay:
// each is its job's calculation, which the job's own failure does not change, so the report names them
// as written and the files after it as not written. stray tells that a job of the chain wrote its file
// but left a file beside it, named on err, which fails the write though the chain goes on.
int writeReferenceChain(const std::vector<zxChainJob>& chain, const std::string& path,
                        const std::string& directory, int mode, zxJobExporter* exporter, bool& stray,
                        std::FILE* out, std::FILE* err) {
    std::map<std::string, const zxChainJob*> names;
    for (const zxChainJob& member : chain) {
        if (member.msFile.empty()) continue;
        const auto [at, added] = names.emplace(member.msFile, &member);
        if (added) continue;
        std::fprintf(err, "zxhost: the reference jobs %s and %s would both write %s; no file is written\n",
                     at->second->msName.c_str(), member.msName.c_str(), zxShown(member.msFile).c_str());
        return 1;
    }
    std::vector<std::string> written;
    for (auto member = chain.rbegin(); member != chain.rend(); ++member) {
        vqIfPtr<vqICfgIO1> io(member->mJob.get());
        if (io.isNull()) continue;
        const std::string file = (std::filesystem::path(directory) / member->msFile).string();
        const Written done = writeJobFile(member->mJob.get(), *io.typed(), file, directory, mode, exporter,
                                          member->msName, out, err);
        if (done != Written::eNot) {
            // A file left beside the job's set, named, fails the write, but the set is whole: the chain
            // goes on.
            stray = stray || done == Written::eBesideStray;
            written.push_back(zxShown(file));
            if (chainStepHook()) chainStepHook()(file);
            continue;
        }
        std::vector<std::string> unwritten;
        for (auto after = member + 1; after != chain.rend(); ++after)
            if (!after->msFile.empty() && !vqIfPtr<vqICfgIO1>(after->mJob.get()).isNull())
                unwritten.push_back(
                    unwrittenText((std::filesystem::path(directory) / after->msFile).string()));
        unwritten.push_back("the job's own file " + unwrittenText(path));
        std::fprintf(err,
                     "zxhost: the chain's write stopped at the reference job %s, since a job is calculated "
                     "after its reference jobs: %s; not written: %s\n",
                     member->msName.c_str(),
                     written.empty() ? "no file of the chain was written before it"
                                     : (zxJoinedList(written) + ", written before it, stand" +
                                        (written.size() == 1 ? "s" : ""))
                                           .c_str(),
                     zxJoinedList(unwritten).c_str());
        return 1;
    }
    return 0;
}

} // namespace

void zxSetChainWriteHook(std::function<void(const std::string& file)> hook) {
    chainStepHook() = std::move(hook);
}

int zxWriteJobCfg(vqIUnknown* job, const std::string& directory, std::FILE* out, std::FILE* err, int mode,
                  zxDocument* document) {
    vqIfPtr<vqICfgIO1> io(job);
    if (io.isNull()) {
        std::fprintf(err, "zxhost: the job cannot write a parameter file\n");
        return 1;
    }
    // Joined with the platform's separator, so that the path printed is the one the user's system shows.
    const std::string path = (std::filesystem::path(directory) / io->cfgFileName()).string();
    zxRef<zxJobExporter> exporter = exporterFor(document, mode);
    // The chain's files and the job's own are one writer's: from the first set put in place to the
    // last, the folder's lock stays with this write, and a writer of another chain into the folder
    // waits, so that the folder never holds one chain's far end and another's job.
    std::optional<zxFolderHold> chainHold;
    bool stray = false;
    if (calculates(mode)) {
        const std::vector<zxChainJob> chain = referenceChain(job);
        if (!chain.empty()) chainHold.emplace(directory);
        if (writeReferenceChain(chain, path, directory, mode, exporter.get(), stray, out, err) != 0) return 1;
    }
    const Written done =
        writeJobFile(job, *io.typed(), path, directory, mode, exporter.get(), std::string(), out, err);
    return done == Written::eWhole && !stray ? 0 : 1;
}

namespace {

// The keys a check found changed, joined for the report: those whose value differs from the file's
// (", changed: *A, *B"), then those the file holds no entry of, which the calculation never read
// (", not in the file: *C"); empty for none.
std::string changedText(const std::vector<std::string>& changed, const std::vector<std::string>& missing) {
    std::vector<std::string> differ = changed;
    for (const std::string& key : missing) {
        const auto at = std::find(differ.begin(), differ.end(), key);
        if (at != differ.end()) differ.erase(at);
    }
    std::string keys;
    for (const std::string& key : differ)
        keys += (keys.empty() ? ", changed: " : ", ") + zxEscaped(key);
    for (std::size_t i = 0; i < missing.size(); ++i)
        keys += (i == 0 ? ", not in the file: " : ", ") + zxEscaped(missing[i]);
    return keys;
}

// A calculation's file as the settings of a status check keep it; false, with the reason on err, when
// it cannot be read.
bool readCalculation(const std::string& file, std::vector<std::pair<std::string, std::string>>& entries,
                     std::FILE* err) {
    zxRef<zxCfgIStream> in = openCfgFile(file, err);
    if (!in) return false;
    for (const zxCfgRecord& record : in->remaining())
        entries.emplace_back(record.msKey, record.msValue);
    return true;
}

// The folder the geometry files of a calculation's file stand in, as the write into it names it: the
// file's own folder, "." for a file named without one.
std::string calculationFolder(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// The geometry files of the job's calculation (entries, its file's, in the mode) that no longer fit the
// job, as its write would make them now into the folder of its file (zxGeometryFileChanges), and their
// keys for the check's record, each once.
std::vector<zxGeometryFileChange> fileChanges(vqIUnknown* job, const std::string& file, int mode,
                                              const std::vector<std::pair<std::string, std::string>>& entries,
                                              std::vector<std::string>& keys) {
    std::vector<zxGeometryFileChange> changes =
        zxGeometryFileChanges(job, calculationFolder(file), mode, entries);
    for (const zxGeometryFileChange& change : changes)
        if (std::find(keys.begin(), keys.end(), change.msKey) == keys.end()) keys.push_back(change.msKey);
    return changes;
}

// A line under a job's status line for each geometry file that the check named among the job's keys:
// the key, the file and why ("  *BOUNDARY: c/1.bnd is missing"), indented by indent.
void printFileChanges(const std::vector<zxGeometryFileChange>& changes, const std::vector<std::string>& named,
                      const char* indent, std::FILE* out) {
    for (const zxGeometryFileChange& change : changes)
        if (std::find(named.begin(), named.end(), change.msKey) != named.end())
            std::fprintf(out, "%s%s: %s\n", indent, zxEscaped(change.msKey).c_str(),
                         zxGeometryChangeText(change).c_str());
}

// A job of the reference chain as the status check found it: its calculation, or none, and the
// geometry files of its calculation that no longer fit it.
struct zxChainCalculation {
    const zxChainJob* mpJob;
    std::string msPath;
    const vqIZxCycleJobDef1* mpDef;
    std::vector<zxGeometryFileChange> mFileChanges;
};

// Gives the settings the last calculations of the job's reference chain, each read from its file beside
// the job's (as --write names them) and written in the mode of the job's, as the chain's write writes
// them, with the geometry files of each that no longer fit its job. A job of the chain whose file is not
// there was never calculated. False, with the reason on err, when a file that is there cannot be read.
bool readChainCalculations(const std::vector<zxChainJob>& chain, const std::string& file, int mode,
                           _pofStatCfg& settings, std::vector<zxChainCalculation>& found, std::FILE* err) {
    const std::filesystem::path beside = std::filesystem::path(file).parent_path();
    for (const zxChainJob& member : chain) {
        const vqIfPtr<vqIZxCycleJobDef1> def(member.mJob.get());
        if (def.isNull() || member.msFile.empty()) continue;
        const std::string path = (beside / member.msFile).string();
        found.push_back({&member, path, def.typed(), {}});
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        vqCPofCalculation& calculation = settings.mOthers[def.typed()];
        calculation.mnMode = mode;
        if (!readCalculation(path, calculation.mEntries, err)) return false;
        found.back().mFileChanges =
            fileChanges(member.mJob.get(), path, mode, calculation.mEntries, calculation.mFileChanged);
    }
    return true;
}

// One line for each job of the chain the check reached: whether it is up to date against its file, the
// keys that differ, or that it was never calculated.
void printChainStatus(const std::vector<zxChainCalculation>& found, const _pofStatCfg& settings,
                      std::FILE* out) {
    for (const zxChainCalculation& member : found) {
        const auto calculation = settings.mOthers.find(member.mpDef);
        const char* name = member.mpJob->msName.c_str();
        if (calculation == settings.mOthers.end()) {
            std::fprintf(out, "  reference job %s: not calculated, no %s\n", name,
                         zxShown(member.msPath).c_str());
            continue;
        }
        const vqCPofCalculation& c = calculation->second;
        if (!c.mbChecked) continue;
        if (c.mnStatus == vqCPofStatusHelp::eUpToDate)
            std::fprintf(out, "  reference job %s against %s: up to date\n", name,
                         zxShown(member.msPath).c_str());
        else
            std::fprintf(out, "  reference job %s against %s: not up to date (status %d)%s\n", name,
                         zxShown(member.msPath).c_str(), c.mnStatus,
                         changedText(c.mChanged, c.mMissing).c_str());
        printFileChanges(member.mFileChanges, c.mChanged, "    ", out);
    }
}

} // namespace

int zxCheckJobStatus(vqIUnknown* job, const std::string& file, std::FILE* out, std::FILE* err, int mode) {
    vqIfPtr<vqIPofStatusCheck1> check(job);
    if (check.isNull()) {
        std::fprintf(err, "zxhost: the job has no status check\n");
        return 1;
    }
    if (!calculates(mode)) {
        std::fprintf(err, "zxhost: %s\n", statusModeProblem(mode).c_str());
        return 1;
    }
    _pofStatCfg settings;
    settings.mbCalculated = true;
    settings.mnCalculatedMode = mode;
    const vqIfPtr<vqIZxCycleJobDef1> def(job);
    settings.mpJob = def.typed();
    if (!readCalculation(file, settings.mCalculated, err)) return 1;
    // The calculation read the geometry files its file names as well, which the job's check hands on
    // to the host: they are compared with the ones the job's write would make now, before the check.
    const std::vector<zxGeometryFileChange> changes =
        fileChanges(job, file, mode, settings.mCalculated, settings.mFileChanged);
    const std::vector<zxChainJob> chain = referenceChain(job);
    std::vector<zxChainCalculation> found;
    if (!readChainCalculations(chain, file, mode, settings, found, err)) return 1;
    short status = -1;
    const std::size_t mark = zxMessageMark(job);
    const int result = check->pofStatusCheck(&status, &settings);
    const std::vector<std::string> assertions = zxReportAssertions(err);
    const std::vector<std::string> posted = zxPrintMessagesSince(job, mark, out);
    if (result != 0) {
        std::fprintf(err, "zxhost: the status check failed%s\n",
                     explanation(job, assertions, posted).c_str());
        return 1;
    }
    if (status == vqCPofStatusHelp::eUpToDate)
        std::fprintf(out, "status against %s%s: up to date\n", zxShown(file).c_str(), modeText(mode).c_str());
    else
        std::fprintf(out, "status against %s%s: not up to date (status %d)%s\n", zxShown(file).c_str(),
                     modeText(mode).c_str(), status,
                     changedText(settings.mChanged, settings.mMissing).c_str());
    printFileChanges(changes, settings.mChanged, "  ", out);
    printChainStatus(found, settings, out);
    return status == vqCPofStatusHelp::eUpToDate ? 0 : 1;
}

int zxRunCfgPlan(vqIUnknown* job, const zxHostCfgPlan& plan, std::FILE* out, std::FILE* err) {
    int result = 0;
    if (!plan.msReadFile.empty()) result = zxReadJobCfg(job, plan.msReadFile, out, err, plan.mnMode);
    if (result == 0 && !plan.msWriteDir.empty())
        result = zxWriteJobCfg(job, plan.msWriteDir, out, err, plan.mnMode);
    if (result == 0 && !plan.msStatusFile.empty())
        result = zxCheckJobStatus(job, plan.msStatusFile, out, err, plan.mnMode);
    return result;
}

bool zxCheckCfgPlan(const zxHostCfgPlan& plan, std::string& problem) {
    if (plan.msStatusFile.empty() || calculates(plan.mnMode)) return true;
    problem = "--status " + plan.msStatusFile + ": " + statusModeProblem(plan.mnMode);
    return false;
}
