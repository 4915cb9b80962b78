#!/usr/bin/env bash
# Builds the .deb of the committed HEAD twice with reprotest, the second build varied: another folder
# (name and depth), another day under faketime, another umask, locale, time zone and number of CPUs.
# Fails when the two differ, with diffoscope's account of the difference.
# Usage: scripts/reproducible.sh [--out DIR]   (default: build/reproducible in the repository)
set -euo pipefail
here=$(dirname "$0")
"$here/deps.sh" package build reproducible </dev/null
repo=$(git -C "$here/.." rev-parse --show-toplevel)
out=$repo/build/reproducible
while [[ $# -gt 0 ]]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    *) echo "reproducible: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
mkdir -p "$out"
out=$(realpath "$out")
# What is built is what git holds: a clean export of HEAD, not the working tree with its build folders.
source=$(mktemp -d "${TMPDIR:-/tmp}/mirelo-reproducible.XXXXXX")
trap 'rm -rf "$source"' EXIT
head=$(git -C "$repo" rev-parse --short HEAD)
git -C "$repo" archive --format=tar "$head" | tar -x -C "$source"
rm -rf "$out/artifacts"
# dh builds with as many jobs as the CPUs reprotest leaves the build (one, then two or more); the
# log names each variation.
# shellcheck disable=SC2016 # expanded in the build's shell
reprotest --verbosity=1 --vary=-all,+build_path,+time,+umask,+locales,+timezone,+num_cpus \
  --store-dir="$out/artifacts" --diffoscope-arg=--text="$out/diffoscope.txt" \
  'DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc' '../mirelo_*.deb' \
  -s "$source" >"$out/reprotest.log" 2>&1 || {
  status=$?
  tail -n 40 "$out/reprotest.log" >&2
  [[ ! -s "$out/diffoscope.txt" ]] || { echo "diffoscope:" >&2; head -c 200000 "$out/diffoscope.txt" >&2; }
  echo "reproducible: the two builds differ or failed (status $status); log in $out/reprotest.log" >&2
  exit 1
}
grep -E 'Reproduction successful|No differences' "$out/reprotest.log" | tail -n 1
echo "reproducible: both builds of $head gave the same bytes"
