// A file by its path: joining, parts, existence and removal.
#include "vqCFile.h"

#include "vqFileLayer.h"

#include <string>

namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::size_t lastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

// Extensions are sought in this part only, so a dot in a directory, as in "a.b/c", is not taken
// for one.
std::string namePart(const std::string& path) {
    const std::size_t slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

vqCFile::vqCFile(const char* directory, const char* name) {
    std::string joined = directory ? directory : "";
    // An empty directory gets no separator, which would turn a bare name into a path from the
    // root.
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') joined += kSeparator;
    joined += name ? name : "";
    msPath = joined;
}

vqCFile::vqCFile(const char* path) : msPath(path) {}

vqCFile::~vqCFile() = default;

vqCString vqCFile::path() const {
    const std::string whole = msPath.c_str();
    const std::size_t slash = lastSeparator(whole);
    // A file directly under the root, "/x", gives an empty directory, just as a bare name does.
    return slash == std::string::npos ? std::string() : whole.substr(0, slash);
}

vqCString vqCFile::nameWithoutExtension() const {
    const std::string name = namePart(msPath.c_str());
    // The last dot divides: "a.tar.gz" gives "a.tar" here and "gz" as extension, and ".cfg" gives
    // an empty name.
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

vqCString vqCFile::extension() const {
    const std::string name = namePart(msPath.c_str());
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool vqCFile::exists() const {
    return vqFileExists(msPath.c_str());
}

bool vqCFile::remove() const {
    return vqRemoveFile(msPath.c_str());
}
