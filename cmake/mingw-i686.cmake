# Toolchain for the 32-bit Windows build with Debian's mingw-w64 cross compiler (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZX_MINGW_TRIPLE i686-w64-mingw32)
# The posix variant: its libstdc++ has std::thread and std::mutex, which the win32 variant lacks.
find_program(CMAKE_CXX_COMPILER NAMES ${ZX_MINGW_TRIPLE}-g++-posix REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${ZX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link libgcc, libstdc++ and winpthread statically, so that a built library needs no DLL of the
# compiler's, only the system's own (and, for the module, the host's). The system libraries
# (kernel32, msvcrt, ...) exist only as import libraries, so -static still imports them.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
