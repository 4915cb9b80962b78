#!/usr/bin/env bash
# Installs the Debian packages a task needs (build, play, test), skipping those already present.
set -euo pipefail

# make: a plain cmake build uses its default generator, Unix Makefiles; the scripts use Ninja.
build=(cmake make ninja-build g++ pkg-config qt6-base-dev libfontconfig-dev libjpeg62-turbo-dev libasound2-dev)
# The sound server's declarations: the game loads libpulse itself with its first sound.
build+=(libpulse-dev)
# msgfmt merges the translations into the menu entry and the metainfo.
build+=(gettext)
# The catalogues: lupdate and lrelease with their CMake support, and Qt's own texts in each language.
build+=(qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# Benchmarks: Google Benchmark and X DAMAGE for the start-up timing.
bench=(libbenchmark-dev libxcb1-dev libxcb-damage0-dev)
# Stand-ins for the layout's Georgia, Garamond and MS Sans Serif.
fonts=(fonts-urw-base35 fonts-ebgaramond fonts-dejavu-core)
test=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-dev
      xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick python3 python3-pil
      weston mutter qt6-wayland  # the Wayland run: two headless compositors, Qt's Wayland platform
      dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
      # The screen reader test runs Orca, which speaks through a speech-dispatcher of the test's own.
      orca speech-dispatcher
      appstream desktop-file-utils libglib2.0-bin
      # Every script of the project passes shellcheck, as a test.
      shellcheck
      # pactl reads the test servers' streams; the sound bench also goes through ALSA's pulse plugin.
      pulseaudio-utils libasound2-plugins
      # Small screens: a window manager that frames the game and honours a panel's strut.
      openbox)

# scripts/fresh-check.sh: making the roots and cloning into them.
check=(debootstrap debian-archive-keyring git util-linux)
# Looking at a window from outside, as the fresh check does in its roots.
look=(xvfb xauth xdotool imagemagick libglib2.0-bin)
# Building the Debian package (its own build dependencies come from debian/control).
package=(build-essential fakeroot dpkg-dev)

installed() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true) == "install ok installed" ]]; }
# The sound tests run a PulseAudio server of their own, and PipeWire with WirePlumber and its pulse
# service, but neither is installed here: either may take over a desktop's own (Debian 13's
# pipewire-alsa conflicts with pulseaudio, and pipewire-pulse replaces a PulseAudio desktop's
# server at the next login). The build runs the one the desktop has and unpacks the other beside
# it (scripts/unpack-sound-server.sh), so every desktop gets both and installs the same.

wanted=()
for group in "$@"; do
  case "$group" in
    build) wanted+=("${build[@]}" "${fonts[@]}") ;;
    test) wanted+=("${build[@]}" "${fonts[@]}" "${bench[@]}" "${test[@]}") ;;
    check) wanted+=("${check[@]}") ;;
    look) wanted+=("${look[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    *) echo "deps.sh: unknown group '$group' (build, test, check, look, package)" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${wanted[@]}"; do
  installed "$package" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
