// The command-line host's parameter-file requests.
#include "zxhostCfg.h"

#include "vqCCycleJobDefImp.h"
#include "vqCPrPropertySet.h"
#include "vqICfgIO1.h"
#include "vqIPropertySetObject.h"
#include "vqIfPtr.h"
#include "vqPrProperty.h"
#include "zxCfgStreams.h"
#include "zxJobPrinter.h"
#include "zxhostEdit.h"

#include <filesystem>
#include <map>

namespace {

constexpr int kCalculationMode = 3;

// Every value property of the set as its text, by name.
std::map<std::string, std::string> valuesOf(const vqCPrPropertySet& set) {
    std::map<std::string, std::string> values;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty* p = set.property(i);
        if (p && !p->isLink() && p->value()) values[p->getName()] = zxValueText(*p->value());
    }
    return values;
}

vqCPrPropertySet* setOf(vqIUnknown* job) {
    vqIfPtr<vqIPropertySetObject> object(job);
    return object.isNull() ? nullptr : object->getPropertySet();
}

void printChanges(const vqCPrPropertySet& set, const std::map<std::string, std::string>& before,
                  std::FILE* out) {
    int changed = 0;
    for (unsigned i = 0; i < set.count(); ++i) {
        const vqPrProperty* p = set.property(i);
        if (!p || p->isLink() || !p->value()) continue;
        const std::string now = zxValueText(*p->value());
        const auto was = before.find(p->getName());
        if (was != before.end() && was->second == now) continue;
        ++changed;
        if (was == before.end())
            std::fprintf(out, "  %s: %s\n", p->getName(), now.c_str());
        else
            std::fprintf(out, "  %s: %s -> %s\n", p->getName(), was->second.c_str(), now.c_str());
    }
    std::fprintf(out, "%d parameter%s changed\n", changed, changed == 1 ? "" : "s");
}

void printPassThrough(vqIUnknown* job, std::FILE* out) {
    vqIfPtr<vqIZxCycleJobDef1> face(job);
    auto* base = dynamic_cast<vqCCycleJobDefImp*>(face.typed());
    if (!base || base->unknownParams().empty()) return;
    std::fprintf(out, "kept for the next write (%zu):\n", base->unknownParams().size());
    for (const auto& param : base->unknownParams())
        std::fprintf(out, "  %s\t%s\n", zxEscaped(param.first).c_str(), zxEscaped(param.second).c_str());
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

} // namespace

int zxTakeCfgOption(const std::vector<std::string>& args, std::size_t i, zxHostCfgPlan& plan,
                    std::string& error) {
    if (i >= args.size() || (args[i] != "--read" && args[i] != "--write")) return 0;
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = args[i] + " needs " + (args[i] == "--read" ? "a file" : "a directory");
        return -1;
    }
    (args[i] == "--read" ? plan.msReadFile : plan.msWriteDir) = args[i + 1];
    return 2;
}

int zxReadJobCfg(vqIUnknown* job, const std::string& file, std::FILE* out, std::FILE* err) {
    vqIfPtr<vqICfgIO1> io(job);
    vqCPrPropertySet* set = setOf(job);
    if (io.isNull() || !set) {
        std::fprintf(err, "zxhost: the job cannot read a parameter file\n");
        return 1;
    }
    std::string error;
    zxRef<zxCfgIStream> in = zxCfgIStream::fromFile(file, &error);
    if (!in) {
        std::fprintf(err, "zxhost: %s\n", error.c_str());
        return 1;
    }
    const std::map<std::string, std::string> before = valuesOf(*set);
    const int status = io->cfgRead(in->unknown(), kCalculationMode, 0);
    std::fprintf(out, "read %s: %s\n", file.c_str(), status == 0 ? "accepted" : "refused");
    printChanges(*set, before, out);
    if (status != 0) {
        std::fprintf(err, "zxhost: the job refused %s%s; its parameters are as they were\n", file.c_str(),
                     unconvertible(job, *set).c_str());
        return 1;
    }
    const std::size_t skipped = printSkipped(job, *set, out);
    printPassThrough(job, out);
    if (skipped != 0) {
        std::fprintf(err, "zxhost: %zu entr%s of %s skipped (see above)\n", skipped,
                     skipped == 1 ? "y" : "ies", file.c_str());
        return 1;
    }
    return 0;
}

int zxWriteJobCfg(vqIUnknown* job, const std::string& directory, std::FILE* out, std::FILE* err) {
    vqIfPtr<vqICfgIO1> io(job);
    if (io.isNull()) {
        std::fprintf(err, "zxhost: the job cannot write a parameter file\n");
        return 1;
    }
    // Joined with the platform's separator, so that the path printed is the one the user's system shows.
    const std::string path = (std::filesystem::path(directory) / io->cfgFileName()).string();
    std::string error;
    zxRef<zxCfgOStream> stream = zxCfgOStream::overFile(path, &error);
    if (!stream) {
        std::fprintf(err, "zxhost: %s\n", error.c_str());
        return 1;
    }
    const int status =
        io->cfgWrite(stream->unknown(), kCalculationMode, reinterpret_cast<vqLongArg>(directory.c_str()));
    // A refused write is discarded, so that the file of the last good write stays.
    if (status != 0) {
        stream->discard();
        std::fprintf(err, "zxhost: the job refused to write its parameter file; %s is left as it was\n",
                     path.c_str());
        return 1;
    }
    if (stream->close() != 0) {
        std::fprintf(err, "zxhost: %s; the file is left as it was\n",
                     stream->error().empty() ? ("writing " + path + " failed").c_str()
                                             : stream->error().c_str());
        return 1;
    }
    std::fprintf(out, "wrote %s: %zu entries, %zu bytes\n", path.c_str(), stream->records().size(),
                 stream->text().size());
    return 0;
}

int zxRunCfgPlan(vqIUnknown* job, const zxHostCfgPlan& plan, std::FILE* out, std::FILE* err) {
    int result = 0;
    if (!plan.msReadFile.empty()) result = zxReadJobCfg(job, plan.msReadFile, out, err);
    if (result == 0 && !plan.msWriteDir.empty()) result = zxWriteJobCfg(job, plan.msWriteDir, out, err);
    return result;
}
