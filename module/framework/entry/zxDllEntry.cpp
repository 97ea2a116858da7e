// The library entry on Windows; other platforms need none.
#if defined(_WIN32)
#include <windows.h>

// The runtime's start-up has filled the static tables before this runs, and the runtime destroys
// them again on detach. The module keeps no per-thread state, so it asks not to be called for
// every thread the host starts and ends.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    return TRUE;
}
#endif
