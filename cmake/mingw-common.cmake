# The parts both Windows cross builds share (Debian's mingw-w64 compiler, posix threads); the
# toolchain file of each target sets ZX_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR, then includes this.
set(CMAKE_SYSTEM_NAME Windows)

# The posix variant: its libstdc++ has std::thread and std::mutex, which the win32 variant lacks.
find_program(CMAKE_CXX_COMPILER NAMES ${ZX_MINGW_TRIPLE}-g++-posix REQUIRED)
# GoogleTest's own build enables C as well.
find_program(CMAKE_C_COMPILER NAMES ${ZX_MINGW_TRIPLE}-gcc-posix REQUIRED)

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
