#!/usr/bin/env bash
# CI: the 64-bit Windows build of everything (module, host stand-in, zxhost, the test suites) and the
# suites run under wine64, each test program once with all its tests, under the same listener that
# checks the live-object count after every test. Any failed test or leak fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash .ci/install-win64.sh

start=$SECONDS
cmake --preset win64
cmake --build --preset win64
built=$SECONDS
status=0
ctest --preset win64 || status=$?
echo "win64-tests: build $((built - start)) s, run under wine $((SECONDS - built)) s"

# wine's server and services end by themselves a few seconds after the last program; end them now,
# so that nothing of the run outlives it.
WINEPREFIX="$PWD/build/win64/wineprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
exit "$status"
