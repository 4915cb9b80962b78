#!/usr/bin/env bash
# Installs the Debian packages a task needs (build, play, test), skipping those already present.
set -euo pipefail

# The build dependencies are debian/control's Build-Depends, the one list of them: a new one is a
# line there. The packaging's own (debhelper-compat) is left to the package group. The compiler and
# make come with Debian's build-essential, which Build-Depends leaves out; the scripts build with Ninja.
here=$(dirname "$0")
build_depends() {
  awk '/^#/ { next }
       /^[^ \t]/ { on = $0 ~ /^Build-Depends(-Arch|-Indep)?:/; sub(/^[^:]*:/, "") }
       on' "$here/../debian/control" |
    tr ',' '\n' | sed -e 's/|.*//' -e 's/[[(<].*//' | awk 'NF && $1 != "debhelper-compat" { print $1 }'
}
mapfile -t build < <(build_depends)
[[ ${#build[@]} -gt 0 ]] || { echo "deps.sh: no Build-Depends in $here/../debian/control" >&2; exit 1; }
build+=(g++ make ninja-build)
# Qt's own texts in each language, which the package recommends.
build+=(qt6-translations-l10n)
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

# scripts/fresh-check.py: the roots and testbeds (mmdebstrap), the first root as a machine of its own
# (systemd-nspawn), the package's tests (autopkgtest on its unshare testbed, whose ids come from
# uidmap's tools, and piuparts).
check=(mmdebstrap debian-archive-keyring systemd-container autopkgtest uidmap piuparts git python3)
# Building the Debian package: its build dependencies with debhelper, and the tools that build it.
package=(build-essential fakeroot dpkg-dev debhelper)

# scripts/reproducible.sh: two builds of the package, varied, and the difference shown.
reproducible=(reprotest diffoscope-minimal faketime)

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
    package) wanted+=("${package[@]}") ;;
    reproducible) wanted+=("${reproducible[@]}") ;;
    *) echo "deps.sh: unknown group '$group' (build, test, check, package, reproducible)" >&2; exit 2 ;;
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
