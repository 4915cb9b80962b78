#!/usr/bin/env bash
# Builds Mirelo and starts it; the high scores go to HISCORE.DAT in the current directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DMIRELO_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target mirelo
exec "$root/build/release/ui/mirelo"
