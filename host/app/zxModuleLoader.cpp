// The one place where the host stand-in, zxhost and the tests call the platform's library loader.
#include "zxModuleLoader.h"

#if defined(_WIN32)
#include <windows.h>

#include <filesystem>
#else
#include <dlfcn.h>
#endif

zxModuleLoader::~zxModuleLoader() {
    close();
}

bool zxModuleLoader::open(const std::string& path) {
    close();
#if defined(_WIN32)
    // A path is made absolute with the system's separators, and the module's own directory is then
    // searched first for the libraries it imports (the host's), as the host installs them side by
    // side; a bare name goes through the system's search order. A library that is missing or broken
    // is answered with an error code, never with a message box.
    std::string file = path;
    DWORD flags = 0;
    if (path.find_first_of("/\\") != std::string::npos) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
        if (!ec) {
            file = absolute.lexically_normal().make_preferred().string();
            flags = LOAD_WITH_ALTERED_SEARCH_PATH;
        }
    }
    DWORD previousMode = 0;
    const bool quiet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    mpHandle = reinterpret_cast<void*>(LoadLibraryExA(file.c_str(), nullptr, flags));
    const DWORD code = mpHandle ? 0 : GetLastError();
    if (quiet) SetThreadErrorMode(previousMode, nullptr);
    if (!mpHandle) msError = "cannot load " + file + " (error " + std::to_string(code) + ")";
#else
    mpHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!mpHandle) {
        const char* why = dlerror();
        msError = why ? why : ("cannot load " + path);
    }
#endif
    return mpHandle != nullptr;
}

bool zxModuleLoader::openSelf() {
    close();
#if defined(_WIN32)
    msError = "the running program cannot serve as the module here";
#else
    mpHandle = dlopen(nullptr, RTLD_NOW);
    if (!mpHandle) {
        const char* why = dlerror();
        msError = why ? why : "cannot open the running program";
    }
#endif
    return mpHandle != nullptr;
}

void zxModuleLoader::close() {
    if (!mpHandle) return;
#if defined(_WIN32)
    FreeLibrary(reinterpret_cast<HMODULE>(mpHandle));
#else
    dlclose(mpHandle);
#endif
    mpHandle = nullptr;
}

void* zxModuleLoader::symbol(const char* name) const {
    if (!mpHandle) return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(mpHandle), name));
#else
    return dlsym(mpHandle, name);
#endif
}
