# Toolchain for the 64-bit Windows build with Debian's mingw-w64 cross compiler (posix threads).
# Its programs run here under wine64, which becomes the emulator the tests run through.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(ZX_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Debian's wine64 package puts its loader under /usr/lib/wine, outside PATH.
find_program(ZX_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZX_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZX_WINE64})
endif()
