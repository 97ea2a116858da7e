#!/usr/bin/env bash
# CI: builds the fuzz targets (the "fuzz" preset, clang) and runs each one for a bounded time over its
# seed corpus (fuzz/corpus/<name without "fuzz_">/) and the seeds the module's writers make now
# (zx_fuzz_seeds, one directory per target).
# New inputs go to a scratch directory, so the committed corpus stays as it is. Any crash, leak or
# sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${ZX_FUZZ_SECONDS:-20}"
cmake --preset fuzz
cmake --build --preset fuzz

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/seeds"
build/fuzz/fuzz/zx_fuzz_seeds "$scratch/seeds"

for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="fuzz/corpus/${name#fuzz_}"
  mkdir -p "$scratch/$name"
  dirs=("$scratch/$name")
  [ -d "$corpus" ] && dirs+=("$corpus")
  [ -d "$scratch/seeds/${name#fuzz_}" ] && dirs+=("$scratch/seeds/${name#fuzz_}")
  [ "$name" = "fuzz_description" ] && dirs+=(tests/data/doc)
  echo "fuzz-smoke: $name for ${seconds}s over ${dirs[*]:1}"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$scratch/$name-" "${dirs[@]}"; then
    echo "fuzz-smoke: $name failed" >&2
    for input in "$scratch/$name"-*; do
      [ -f "$input" ] && { echo "--- $input" >&2; od -c "$input" | head -40 >&2; }
    done
    exit 1
  fi
done
echo "fuzz-smoke: every target ran clean"
