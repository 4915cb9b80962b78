#!/usr/bin/env bash
# Builds Mirelo with its tests and benchmarks and runs every test: unit, widget, fuzz corpus and end to end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DMIRELO_WERROR="${MIRELO_WERROR:-OFF}" -DMIRELO_BENCH=ON >/dev/null
cmake --build "$root/build/test"
cd "$root/build/test"
ctest --output-on-failure --timeout 600 "$@"
