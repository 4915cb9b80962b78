#!/usr/bin/env bash
# Installs the Debian packages a task needs (build, play, test), skipping those already present.
set -euo pipefail

# make: a plain cmake build uses its default generator, Unix Makefiles; the scripts use Ninja.
build=(cmake make ninja-build g++ pkg-config qt6-base-dev libfontconfig-dev libjpeg62-turbo-dev libasound2-dev)
# Benchmarks: Google Benchmark and X DAMAGE for the start-up timing.
bench=(libbenchmark-dev libxcb1-dev libxcb-damage0-dev)
# Stand-ins for the layout's Georgia, Garamond and MS Sans Serif.
fonts=(fonts-urw-base35 fonts-ebgaramond fonts-dejavu-core)
test=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
      xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick python3 python3-pil
      dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
      # The screen reader test runs Orca, which speaks through a speech-dispatcher of the test's own.
      orca speech-dispatcher
      appstream desktop-file-utils libglib2.0-bin
      # The sound tests run a PulseAudio server of their own and reach it through ALSA's pulse plugin.
      pulseaudio pulseaudio-utils libasound2-plugins)

wanted=()
for group in "$@"; do
  case "$group" in
    build) wanted+=("${build[@]}" "${fonts[@]}") ;;
    test) wanted+=("${build[@]}" "${fonts[@]}" "${bench[@]}" "${test[@]}") ;;
    *) echo "deps.sh: unknown group '$group' (build, test)" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
