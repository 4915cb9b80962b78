#!/bin/sh
# Builds the clang fuzz targets with the sanitizers in a build directory of their own and fuzzes the
# score file's load and its store, each for a bounded time over a copy of its committed corpus, with
# up to four workers side by side; any crash or sanitizer report fails.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_EACH]
set -eu

build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS_EACH]}
seconds=${2:-30}
source=$(cd "$(dirname "$0")/.." && pwd)

# Optimized: the sanitizers stay, and an input costs a fifth less than in a debug build.
CC=clang CXX=clang++ cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMIRELO_FUZZ=ON -DMIRELO_SANITIZE=ON -DBUILD_TESTING=OFF -DMIRELO_BENCH=OFF >/dev/null
cmake --build "$build" --target hiscore_load_fuzzer hiscore_store_fuzzer

# The fuzzer adds what it finds to its corpus; the committed one stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A small quarantine keeps the memory of a long run flat.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TZ=Europe/Budapest LC_ALL=C
# libFuzzer's fork mode merges each worker's finds in its parent: here more than four workers
# brought fewer inputs a second, not more.
workers=$(nproc)
[ "$workers" -le 4 ] || workers=4
workers=${MIRELO_FUZZ_WORKERS:-$workers}
for target in load store; do
    mkdir "$work/$target" "$work/$target-findings"
    cp "$source/fuzz/corpus/hiscore_$target/"* "$work/$target/"
    started=$(date +%s)
    "$build/fuzz/hiscore_${target}_fuzzer" -fork="$workers" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$work/$target-findings/" "$work/$target" 2>"$work/$target.log" \
        || { tail -n 60 "$work/$target.log" >&2; exit 1; }
    if [ -n "$(ls -A "$work/$target-findings")" ]; then
        echo "fuzz findings of the $target target:" >&2
        ls -l "$work/$target-findings" >&2
        exit 1
    fi
    # The last progress line counts every input of every worker.
    inputs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$work/$target.log" | tail -n 1)
    elapsed=$(($(date +%s) - started))
    echo "fuzzed the $target: ${inputs:-0} inputs in ${elapsed} s with $workers workers," \
        "$((${inputs:-0} / (elapsed > 0 ? elapsed : 1))) a second"
done
