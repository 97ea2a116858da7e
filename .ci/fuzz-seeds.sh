#!/usr/bin/env bash
# The committed seed corpora of the fuzz targets (fuzz/corpus/<target without "fuzz_">/) are exactly
# what zx_fuzz_seeds writes from the module's own writers and zxhost's commands. This builds the seed
# writer (the "fuzz" preset) and writes the corpora anew, replacing what is committed:
#     bash .ci/fuzz-seeds.sh
# With --check it only compares, and fails naming every file that differs, is missing or is left over
# (the fuzz smoke run checks so, to keep the committed corpora true):
#     bash .ci/fuzz-seeds.sh --check
# The inputs of fixed findings are kept apart, in fuzz/reproducers/<target>/, which nothing writes.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: bash .ci/fuzz-seeds.sh [--check]" >&2; exit 64 ;;
esac
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target zx_fuzz_seeds >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
build/fuzz/fuzz/zx_fuzz_seeds "$scratch/corpus"

if [ "$check" -eq 1 ]; then
  if ! diff -rq fuzz/corpus "$scratch/corpus" >"$scratch/diff"; then
    sed "s|$scratch/corpus|(written)|g" "$scratch/diff" >&2
    echo "fuzz-seeds: fuzz/corpus is not what zx_fuzz_seeds writes; write it anew with: bash .ci/fuzz-seeds.sh" >&2
    exit 1
  fi
  echo "fuzz-seeds: fuzz/corpus is what zx_fuzz_seeds writes"
  exit 0
fi
rm -rf fuzz/corpus
cp -R "$scratch/corpus" fuzz/corpus
for dir in fuzz/corpus/*/; do
  echo "fuzz-seeds: $(find "$dir" -type f | wc -l) seeds in $dir"
done
