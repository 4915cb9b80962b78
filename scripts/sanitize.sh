#!/usr/bin/env bash
# Runs the unit and widget tests again under AddressSanitizer and UndefinedBehaviorSanitizer (clang),
# then the score file's load and store fuzz targets for a bounded time each; any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/sanitize"
"$root/scripts/deps.sh" test
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DBUILD_TESTING=ON -DMIRELO_WERROR="${MIRELO_WERROR:-OFF}" -DMIRELO_SANITIZE=ON -DMIRELO_BENCH=OFF >/dev/null
cmake --build "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The test that uses up every file descriptor runs in the plain build only: UBSan checks vtables
# through a pipe, and with no descriptor left it reports a sound object as broken.
(cd "$build" && ctest --output-on-failure --timeout 600 -L 'unit|widget' -E 'TooManyOpenFiles')
# The fuzz targets build in a directory of their own, with the options fuzz.sh gives them.
if [[ -x "$root/scripts/fuzz.sh" ]]; then
  "$root/scripts/fuzz.sh" "$root/build/fuzz"
fi
