// The one place where the host stand-in calls the platform's library loader.
#include "zxModuleLoader.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

zxModuleLoader::~zxModuleLoader() {
    close();
}

bool zxModuleLoader::open(const std::string& path) {
    close();
#if defined(_WIN32)
    mpHandle = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
    if (!mpHandle) msError = "cannot load " + path;
#else
    mpHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!mpHandle) {
        const char* why = dlerror();
        msError = why ? why : ("cannot load " + path);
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
