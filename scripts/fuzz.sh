#!/bin/sh
# Builds the clang fuzz and sanitizer build in the given directory and fuzzes the score file's load
# and its store, each for a bounded time over a copy of its committed corpus; any crash or
# sanitizer report fails.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_EACH]
set -eu

build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS_EACH]}
seconds=${2:-30}
source=$(cd "$(dirname "$0")/.." && pwd)

CC=clang CXX=clang++ cmake -S "$source" -B "$build" -G Ninja -DMIRELO_FUZZ=ON -DMIRELO_SANITIZE=ON \
    -DBUILD_TESTING=OFF -DMIRELO_BENCH=OFF
cmake --build "$build" --target hiscore_load_fuzzer hiscore_store_fuzzer

# The fuzzer adds what it finds to its corpus; the committed one stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A small quarantine keeps the memory of a long run flat.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TZ=Europe/Budapest LC_ALL=C
for target in load store; do
    mkdir "$work/$target" "$work/$target-findings"
    cp "$source/fuzz/corpus/hiscore_$target/"* "$work/$target/"
    "$build/fuzz/hiscore_${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/$target-findings/" "$work/$target"
    if [ -n "$(ls -A "$work/$target-findings")" ]; then
        echo "fuzz findings of the $target target:" >&2
        ls -l "$work/$target-findings" >&2
        exit 1
    fi
done
