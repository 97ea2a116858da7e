// The parameter-file reader's peak memory over the file's size: a file of many short entries written
// to disk, then read as the command-line host reads it (the stream over the file, and one pass that
// takes every entry), with the process's peak resident memory reset before the read. Linux: the peak
// is the kernel's (VmHWM), each file read by a process of its own (the program run again with
// "--read FILE"), so that no memory the writing left to the heap hides the reader's.
#include "vqCCfgEntry.h"
#include "zxCfgStreams.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

long statusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return -1;
}

// A file of about megabytes MiB whose entries are the key and value given, numbered.
std::string writeFile(const std::string& path, std::size_t megabytes, const std::string& key,
                      const std::string& value) {
    std::string text = "#zxcfg 1\n";
    for (unsigned n = 0; text.size() < (megabytes << 20); ++n)
        text += key + std::to_string(n % 1000) + "\t" + value + "\n";
    text += "#end\n";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The peak resident memory the read added, in KiB; -1 when the system does not tell.
long readPeak(const std::string& path, std::size_t& entries) {
    const long before = statusKiB("VmRSS:");
    std::string error;
    zxRef<zxCfgIStream> in = zxCfgIStream::fromFile(path, &error);
    if (!in) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return -1;
    }
    vqCCfgEntry entry;
    entries = 0;
    while (in->nextEntry(entry) == vqICfgIStream1::eEntry)
        ++entries;
    const long peak = statusKiB("VmHWM:");
    return before < 0 || peak < 0 ? -1 : peak - before;
}

// The peak of reading path in a process of its own; -1 when it cannot be run.
long peakInOwnProcess(const std::string& path, std::size_t& entries) {
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --read " + path;
    std::FILE* child = ::popen(command.c_str(), "r");
    if (!child) return -1;
    long peak = -1;
    unsigned long count = 0;
    if (std::fscanf(child, "%ld %lu", &peak, &count) != 2) peak = -1;
    entries = count;
    return ::pclose(child) == 0 ? peak : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--read") {
        std::size_t entries = 0;
        const long peak = readPeak(argv[2], entries);
        std::printf("%ld %zu\n", peak, entries);
        return peak < 0 ? 1 : 0;
    }
    struct Shape {
        const char* label;
        const char* key;
        const char* value;
    };
    static const std::string longValue(80, 'x');
    const Shape shapes[] = {{"short entries (\"K12\\t1\")", "K", "1"},
                            {"typical entries (\"*ZOFFSET12\\t-0.25\")", "*ZOFFSET", "-0.25"},
                            {"long values (80 bytes)", "*NAME", longValue.c_str()}};
    const std::string path = "bench_cfg_memory.cfg";
    std::printf("%-40s %8s %10s %10s %8s\n", "file", "MiB", "entries", "peak MiB", "peak/size");
    for (const Shape& shape : shapes) {
        for (const std::size_t megabytes : {8, 35, 63}) {
            writeFile(path, megabytes, shape.key, shape.value);
            std::size_t entries = 0;
            const long peak = peakInOwnProcess(path, entries);
            std::printf("%-40s %8zu %10zu %10.1f %8.1f\n", shape.label, megabytes, entries, peak / 1024.0,
                        peak / 1024.0 / static_cast<double>(megabytes));
        }
    }
    std::remove(path.c_str());
    return 0;
}
