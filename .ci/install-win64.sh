#!/usr/bin/env bash
# Installs what the 64-bit Windows build and its test run need, when missing: Debian's mingw-w64
# compiler for x86_64 (posix threads), GoogleTest's sources (built for that target) and wine64, which
# runs the test programs here.
set -euo pipefail

wine64=/usr/lib/wine/wine64
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 &&
   command -v x86_64-w64-mingw32-gcc-posix >/dev/null 2>&1 &&
   [ -f /usr/src/googletest/googletest/CMakeLists.txt ] && [ -x "$wine64" ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64

command -v x86_64-w64-mingw32-g++-posix >/dev/null
command -v x86_64-w64-mingw32-gcc-posix >/dev/null
[ -f /usr/src/googletest/googletest/CMakeLists.txt ]
[ -x "$wine64" ]
