#!/usr/bin/env bash
# Installs the 32-bit Windows cross compiler (Debian's mingw-w64, i686) when it is missing.
set -euo pipefail

if command -v i686-w64-mingw32-g++-posix >/dev/null 2>&1 &&
   command -v i686-w64-mingw32-objdump >/dev/null 2>&1; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends g++-mingw-w64-i686 binutils-mingw-w64-i686

command -v i686-w64-mingw32-g++-posix >/dev/null
command -v i686-w64-mingw32-objdump >/dev/null
