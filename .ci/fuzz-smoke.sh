#!/usr/bin/env bash
# CI: builds the fuzz targets (the "fuzz" preset, clang), checks that the committed seed corpora are
# what zx_fuzz_seeds writes now (.ci/fuzz-seeds.sh --check), then runs each target for a bounded time
# over its seed corpus (fuzz/corpus/<name without "fuzz_">/) and the reproducers of fixed findings
# (fuzz/reproducers/<name without "fuzz_">/), with its dictionary (fuzz/<name>.dict) where it has one.
# New inputs go to a scratch directory, so the committed corpus stays as it is. Any crash, leak or
# sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${ZX_FUZZ_SECONDS:-20}"
cmake --preset fuzz
cmake --build --preset fuzz
bash .ci/fuzz-seeds.sh --check

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  short="${name#fuzz_}"
  mkdir -p "$scratch/$name"
  dirs=("$scratch/$name")
  for dir in "fuzz/corpus/$short" "fuzz/reproducers/$short"; do
    [ -d "$dir" ] && dirs+=("$dir")
  done
  options=()
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  echo "fuzz-smoke: $name for ${seconds}s over ${dirs[*]:1}"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${options[@]}" \
       -artifact_prefix="$scratch/$name-" "${dirs[@]}"; then
    echo "fuzz-smoke: $name failed" >&2
    for input in "$scratch/$name"-*; do
      [ -f "$input" ] && { echo "--- $input" >&2; od -c "$input" | head -40 >&2; }
    done
    exit 1
  fi
done
echo "fuzz-smoke: every target ran clean"
