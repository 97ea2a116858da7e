#!/usr/bin/env bash
# A long fuzzing campaign, run by hand: builds the fuzz targets, writes the seeds, then runs every
# target (or the ones named: fuzz-campaign.sh fuzz_edits fuzz_restore) side by side for
# ZX_FUZZ_SECONDS (1800) with ZX_FUZZ_WORKERS (2) forked workers each, over its committed corpus and the
# fresh seeds. Crashes, leaks, time-outs and out-of-memory runs do not stop a target: each one's input
# is kept as a reproducer. Everything goes under ZX_FUZZ_DIR (build/fuzz-campaign): the grown corpora
# in corpus/<target>/, the reproducers in artifacts/, one log per target; the last lines are the
# figures of each target (executions, coverage, corpus, findings).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${ZX_FUZZ_SECONDS:-1800}"
workers="${ZX_FUZZ_WORKERS:-2}"
out="${ZX_FUZZ_DIR:-build/fuzz-campaign}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p "$out/seeds" "$out/artifacts"
build/fuzz/fuzz/zx_fuzz_seeds "$out/seeds"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for target in build/fuzz/fuzz/fuzz_*; do [ -x "$target" ] && targets+=("$(basename "$target")"); done
fi

pids=()
for name in "${targets[@]}"; do
  short="${name#fuzz_}"
  mkdir -p "$out/corpus/$short"
  dirs=("$out/corpus/$short")
  [ -d "fuzz/corpus/$short" ] && dirs+=("fuzz/corpus/$short")
  [ -d "$out/seeds/$short" ] && dirs+=("$out/seeds/$short")
  [ "$name" = "fuzz_description" ] && dirs+=(tests/data/doc)
  options=()
  # An edit sequence costs a printout per edit: long inputs only slow the search down.
  [ "$name" = "fuzz_edits" ] && options+=(-max_len=512)
  echo "fuzz-campaign: $name for ${seconds}s with $workers workers over ${dirs[*]}"
  "build/fuzz/fuzz/$name" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 "${options[@]}" \
    -artifact_prefix="$out/artifacts/$name-" "${dirs[@]}" >"$out/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for name in "${targets[@]}"; do
  last="$(grep -E '^#[0-9]+: cov:' "$out/$name.log" | tail -1 || true)"
  found="$(find "$out/artifacts" -name "$name-*" | wc -l)"
  echo "fuzz-campaign: $name: ${last:-no figures} (reproducers: $found)"
done
exit "$status"
