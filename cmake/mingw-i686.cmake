# Toolchain for the 32-bit Windows build with Debian's mingw-w64 cross compiler (posix threads).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZX_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
