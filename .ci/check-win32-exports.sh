#!/usr/bin/env bash
# CI check: builds the 32-bit Windows DLL and compares its export table with the committed list.
#
# The host finds the module's functions by decorated name and by ordinal, so the DLL must export
# exactly the names in tests/data/exports-win32.txt at exactly those ordinals, each bound to the
# function of that name. The libraries must also need no DLL of the compiler's: only the system's
# and the host's own.
set -euo pipefail
cd "$(dirname "$0")/.."

triple=i686-w64-mingw32
objdump=$triple-objdump
nm=$triple-nm
build=build/win32
expected=tests/data/exports-win32.txt
host_dlls="vq90CoBs8.dll vq90IfBs8.dll zx90MdBs8.dll"
system_dlls="kernel32.dll msvcrt.dll user32.dll advapi32.dll shell32.dll"

cmake --workflow --preset win32

dll=$build/module/zxMdCyc.dll
if [ ! -f "$dll" ]; then
  echo "check-win32-exports: $dll was not built" >&2
  exit 1
fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
"$objdump" -p "$dll" >"$workdir/headers"

# One "ordinal name rva" line per exported name. objdump lists the name table by index into the
# address table; the ordinal is that index plus the ordinal base.
awk '
  /^Export Address Table -- Ordinal Base/ { base = $NF; section = "rva"; next }
  /^\[Ordinal\/Name Pointer\] Table/ { section = "names"; next }
  /^[^ \t]/ { section = "" }
  section == "rva" && match($0, /^\t\[ *[0-9]+\] \+base\[ *[0-9]+\] [0-9a-f]+ Export RVA/) {
    split($0, f, /[][]/); index_ = f[2] + 0; split(f[5], r, " "); rva[index_] = r[1]
  }
  section == "names" && match($0, /^\t\[ *[0-9]+\] /) {
    split($0, f, /[][]/); index_ = f[2] + 0; name = substr($0, RLENGTH + 1)
    printf "%d %s %s\n", index_ + base, name, rva[index_]
  }
' "$workdir/headers" | sort -n >"$workdir/exports"

cut -d' ' -f1,2 "$workdir/exports" >"$workdir/actual"
status=0
if ! diff -u --label expected --label "$dll" "$expected" "$workdir/actual"; then
  echo "check-win32-exports: the export table differs from $expected" >&2
  status=1
fi

# Each exported name must lead to the function of the same (decorated) name, not to another.
image_base=$(awk '$1 == "ImageBase" { print $2 }' "$workdir/headers")
"$nm" --defined-only "$dll" >"$workdir/symbols"
while read -r ordinal name rva; do
  address=$(awk -v n="$name" '$3 == n && ($2 == "T" || $2 == "t") { print $1; exit }' "$workdir/symbols")
  if [ -z "$address" ]; then
    echo "check-win32-exports: no symbol $name in $dll to check ordinal $ordinal against" >&2
    status=1
  elif [ $((16#$address - 16#$image_base)) -ne $((16#$rva)) ]; then
    echo "check-win32-exports: ordinal $ordinal ($name) leads to RVA $rva, not to $name" >&2
    status=1
  fi
done <"$workdir/exports"

# The libraries import nothing but the system's DLLs and the host's.
allowed=" $(echo "$host_dlls $system_dlls" | tr '[:upper:]' '[:lower:]') "
libraries=("$dll")
for name in $host_dlls; do
  libraries+=("$build/host/$name")
done
for lib in "${libraries[@]}"; do
  for import in $("$objdump" -p "$lib" | awk '/DLL Name:/ { print $3 }'); do
    lower=$(echo "$import" | tr '[:upper:]' '[:lower:]')
    case "$allowed" in
    *" $lower "*) ;;
    *)
      echo "check-win32-exports: $lib needs $import, which is neither a system DLL nor the host's" >&2
      status=1
      ;;
    esac
  done
done

if [ "$status" -eq 0 ]; then
  echo "check-win32-exports: $(wc -l <"$expected") exports of $dll match $expected"
fi
exit "$status"
