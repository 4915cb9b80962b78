#!/usr/bin/env bash
# Unpacks a sound server from the archive apt uses into DEST, never installing it: PulseAudio, or
# PipeWire with WirePlumber and its pulse service. Installing the one a desktop does not run would
# take over its sound (pulseaudio and pipewire-alsa conflict; pipewire-pulse replaces PulseAudio at
# the next login). The packages and whatever they need that is not installed go into DEST/root;
# DEST/bin gets a starter for each program, which finds its libraries, modules and configuration
# there. The sound tests put DEST/bin first on their PATH.
# usage: scripts/unpack-sound-server.sh pulseaudio|pipewire DEST
set -euo pipefail
kind=${1:-} dest=${2:-}
case $kind in
  pulseaudio) packages=(pulseaudio) ;;
  pipewire) packages=(pipewire pipewire-bin libpipewire-0.3-modules libspa-0.2-modules wireplumber pipewire-pulse) ;;
  *) echo "usage: unpack-sound-server.sh pulseaudio|pipewire DEST" >&2; exit 2 ;;
esac
[[ -n $dest ]] || { echo "usage: unpack-sound-server.sh pulseaudio|pipewire DEST" >&2; exit 2; }

rm -rf "$dest"
mkdir -p "$dest/debs" "$dest/root" "$dest/bin"
dest=$(cd "$dest" && pwd)
# WirePlumber's library carries its modules: unpacked with it, whatever its version's name.
if [[ $kind == pipewire ]]; then
  packages+=("$(apt-cache depends wireplumber | grep -o 'libwireplumber-[0-9a-z.-]*' | head -n 1)")
fi
# The server's own packages, and each package they need, at any depth, that this system lacks.
mapfile -t wanted < <(sort -u <(printf '%s\n' "${packages[@]}") <(comm -23 \
  <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances \
      "${packages[@]}" | grep -E '^[a-z0-9]' | sed 's/:.*//' | sort -u) \
  <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort -u)))
(cd "$dest/debs" && apt-get download "${wanted[@]}")
for deb in "$dest"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dest/root"
done

root=$dest/root
libraries=$(find "$root" -name '*.so*' \( -type f -o -type l \) -printf '%h\n' | sort -u | paste -sd:)
starter() { # NAME PROGRAM [ARGS...]: DEST/bin/NAME runs PROGRAM from the root with its environment.
  local name=$1
  shift
  { echo '#!/bin/sh'
    echo "# $name from the unpacked $kind in $root"
    echo "export LD_LIBRARY_PATH='$libraries'\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}"
    printf '%s\n' "${environment[@]}"
    printf 'exec'; printf " '%s'" "$@"; echo ' "$@"'
  } >"$dest/bin/$name"
  chmod +x "$dest/bin/$name"
}
if [[ $kind == pulseaudio ]]; then
  modules=$(dirname "$(find "$root" -name module-null-sink.so | head -n 1)")
  environment=()
  starter pulseaudio "$root/usr/bin/pulseaudio" "--dl-search-path=$modules"
else
  lib() { find "$root" -type d -path "*/lib/*/$1" | head -n 1; }
  wireplumber_modules=$(find "$root" -type d -path '*/lib/*/wireplumber-0.*' | head -n 1)
  environment=("export PIPEWIRE_MODULE_DIR='$(lib pipewire-0.3)'" "export SPA_PLUGIN_DIR='$(lib spa-0.2)'"
               "export PIPEWIRE_CONFIG_DIR='$root/usr/share/pipewire'" "export SPA_DATA_DIR='$root/usr/share/spa-0.2'"
               "export WIREPLUMBER_MODULE_DIR='$wireplumber_modules'"
               "export WIREPLUMBER_CONFIG_DIR='$root/usr/share/wireplumber'"
               "export WIREPLUMBER_DATA_DIR='$root/usr/share/wireplumber'")
  starter pipewire "$root/usr/bin/pipewire"
  # pipewire-pulse is pipewire with the pulse service's configuration.
  starter pipewire-pulse "$root/usr/bin/pipewire" -c pipewire-pulse.conf
  starter wireplumber "$root/usr/bin/wireplumber"
  # A client of this PipeWire in a test's own process (PipeWire's ALSA plugin) needs the same
  # libraries, modules and client.conf: NAME=VALUE a line, for the test to hand to that process.
  { echo "LD_LIBRARY_PATH=$libraries"
    printf '%s\n' "${environment[@]}" | sed -e 's/^export //' -e "s/='\(.*\)'\$/=\1/"
  } >"$dest/client.env"
fi
rm -rf "$dest/debs"
echo "unpack-sound-server.sh: $kind unpacked into $root; its programs are in $dest/bin"
