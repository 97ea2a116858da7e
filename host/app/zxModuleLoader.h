// Loads the cycle module the way the host does and finds its exports by name: dlopen and dlsym, or on
// Windows LoadLibrary and GetProcAddress. zxhost and every test that loads the built module use it.
#pragma once

#include <string>

class zxModuleLoader {
public:
    zxModuleLoader() = default;
    ~zxModuleLoader();
    zxModuleLoader(const zxModuleLoader&) = delete;
    zxModuleLoader& operator=(const zxModuleLoader&) = delete;

    // False, with error() telling why, when the library cannot be opened.
    bool open(const std::string& path);
    // Finds the exports in the running program instead, for a program that links the module's objects
    // and exports their symbols; false, with error() telling why, where the platform cannot.
    bool openSelf();
    void close();
    bool isOpen() const { return mpHandle != nullptr; }
    // The address of an exported function, or null when the module does not export the name.
    void* symbol(const char* name) const;
    const std::string& error() const { return msError; }

private:
    void* mpHandle = nullptr;
    std::string msError;
};
