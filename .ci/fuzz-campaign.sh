#!/usr/bin/env bash
# A long fuzzing campaign, run by hand: builds the fuzz targets, writes the seeds, then runs every
# target (or the ones named: fuzz-campaign.sh fuzz_edits fuzz_restore) side by side for
# ZX_FUZZ_SECONDS (1800) with ZX_FUZZ_WORKERS (2) forked workers each, over its committed corpus, the
# reproducers of fixed findings and the fresh seeds, with its dictionary (fuzz/<name>.dict) where it has
# one. Crashes, leaks, time-outs and out-of-memory runs do not stop a target: each one's input
# is kept as a reproducer. Everything goes under ZX_FUZZ_DIR (build/fuzz-campaign): the grown corpora
# in corpus/<target>/, the reproducers in artifacts/, one log per target; the last lines are the
# figures of each target (executions, coverage, corpus, findings).
# A forked worker's log goes with the worker, and the target's own log keeps only a line of it; so once
# the workers are done, every input found in this run is run again alone and its whole report kept
# beside it (artifacts/<target>-crash-<hash>.log). The campaign fails when a target found anything or
# did not end as it should.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${ZX_FUZZ_SECONDS:-1800}"
workers="${ZX_FUZZ_WORKERS:-2}"
out="${ZX_FUZZ_DIR:-build/fuzz-campaign}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p "$out/seeds" "$out/artifacts"
# What this run finds is what is newer than this mark (earlier runs' reproducers stay as they were).
started="$out/artifacts/.started"
touch "$started"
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
  for dir in "fuzz/corpus/$short" "fuzz/reproducers/$short" "$out/seeds/$short"; do
    [ -d "$dir" ] && dirs+=("$dir")
  done
  options=()
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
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

# The inputs a target found in this run: the reproducers of failures, not their reports nor slow units.
findings() {
  find "$out/artifacts" -newer "$started" -type f -regextype posix-extended \
    -regex ".*/$1-(crash|leak|timeout|oom)-[^.]*" | sort
}

for name in "${targets[@]}"; do
  while IFS= read -r input; do
    [ -n "$input" ] || continue
    # The target runs the one input and reports as it did in the worker, under the campaign's limits.
    if "build/fuzz/fuzz/$name" -timeout=30 -rss_limit_mb=2048 "$input" >"$input.log" 2>&1; then
      echo "fuzz-campaign: $input did not fail when run again alone" >>"$input.log"
    fi
  done < <(findings "$name")
done

for name in "${targets[@]}"; do
  last="$(grep -E '^#[0-9]+: cov:' "$out/$name.log" | tail -1 || true)"
  found="$(findings "$name" | wc -l)"
  echo "fuzz-campaign: $name: ${last:-no figures} (findings: $found)"
  if [ "$found" -ne 0 ]; then
    status=1
    findings "$name" | sed 's/^/fuzz-campaign:   /; s/$/ (report: .log beside it)/'
  fi
done
exit "$status"
