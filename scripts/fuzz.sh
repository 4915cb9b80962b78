#!/bin/sh
# Builds the clang fuzz and sanitizer build in the given directory and fuzzes the score-file load
# for a bounded time over a copy of the committed corpus; any crash or sanitizer report fails.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]
set -eu

build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
source=$(cd "$(dirname "$0")/.." && pwd)

CC=clang CXX=clang++ cmake -S "$source" -B "$build" -G Ninja -DMIRELO_FUZZ=ON -DMIRELO_SANITIZE=ON \
    -DBUILD_TESTING=OFF -DMIRELO_BENCH=OFF
cmake --build "$build" --target hiscore_load_fuzzer

# The fuzzer adds what it finds to its corpus; the committed one stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/findings"
cp "$source/fuzz/corpus/hiscore_load/"* "$work/corpus/"

# A small quarantine keeps the memory of a long run flat.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TZ=Europe/Budapest LC_ALL=C
"$build/fuzz/hiscore_load_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/findings/" "$work/corpus"

if [ -n "$(ls -A "$work/findings")" ]; then
    echo "fuzz findings:" >&2
    ls -l "$work/findings" >&2
    exit 1
fi
