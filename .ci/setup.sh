#!/usr/bin/env bash
# Installs the Debian packages the build needs beyond the compiler, CMake and GoogleTest: nlohmann's
# JSON parser (the command-line host's document description) and Boost's headers (the host stand-in's
# geometry). Packages already there are left alone.
set -euo pipefail

packages=(nlohmann-json3-dev libboost-dev)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
