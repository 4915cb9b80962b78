#!/usr/bin/env bash
# Builds Mirelo with its tests and benchmarks and runs every test: unit, widget, fuzz corpus and end to end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DMIRELO_WERROR="${MIRELO_WERROR:-OFF}" -DMIRELO_BENCH=ON >/dev/null
cmake --build "$root/build/test"
cd "$root/build/test"
# A skipped test is a hole in the proof: the run ends with each one and its reason.
rm -f ctest-results.xml
status=0
ctest --output-on-failure --timeout 600 --output-junit "$PWD/ctest-results.xml" "$@" || status=$?
if [[ -f ctest-results.xml ]]; then
  python3 "$root/tests/skipped_tests.py" ctest-results.xml
fi
exit "$status"
