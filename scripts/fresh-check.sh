#!/usr/bin/env bash
# Proves the README's commands on a fresh Debian root, then installs, starts and purges the built package in a second one.
# Usage: scripts/fresh-check.sh [--suite NAME] [--tests-only] [--out DIR] [--cache DIR] [--jobs N]
#   --suite NAME   the release to check: bookworm (Debian 12, the default), trixie (Debian 13) or forky (testing)
#   --tests-only   only ./scripts/test.sh in the first root: no plain build, no play, no package
#   --out DIR      screenshots and logs (default: build/fresh-check/SUITE in the repository)
#   --cache DIR    downloaded packages kept between runs, one folder a release (default: /var/cache/mirelo-fresh-check)
#   --jobs N       parallel compile jobs inside the roots (default: 2)
# Every build inside the roots treats a compiler warning as an error.
set -euo pipefail
# The braces make bash read the whole script before it runs: a checkout that changes during a run
# cannot change what runs.
{

# What the script itself needs, installed when missing.
"$(dirname "$0")/deps.sh" check </dev/null
# debootstrap, chroot and mounts need root.
[[ $(id -u) -eq 0 ]] || exec sudo -- "$0" "$@"

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
suite=bookworm
tests_only=false
out=""
cache=/var/cache/mirelo-fresh-check
jobs=2
while [[ $# -gt 0 ]]; do
  case "$1" in
    --suite) suite=$2; shift 2 ;;
    --tests-only) tests_only=true; shift ;;
    --out) out=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "fresh-check: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case "$suite" in
  bookworm|trixie|forky) ;;
  *) echo "fresh-check: unknown suite '$suite' (bookworm, trixie, forky)" >&2; exit 2 ;;
esac
[[ -n "$out" ]] || out=$repo/build/fresh-check/$suite
mkdir -p "$out" "$cache/debootstrap" "$cache/archives-$suite/partial"
out=$(realpath "$out")
cache=$(realpath "$cache")
# apt locks the package cache that the roots share: checks of two releases run side by side, two of
# one release one after the other.
exec 9>"$cache/archives-$suite/.fresh-check.lock"
flock -n 9 || { echo "fresh-check: waiting for another check of $suite to finish"; flock 9; }
head=$(git -C "$repo" rev-parse HEAD)

# Roots go on a disk, not a tmpfs: the builds inside need a few gigabytes.
work=$(realpath "$(mktemp -d /var/tmp/mirelo-fresh-check.XXXXXX)")
mounted=()
started=$SECONDS
step_name=""
step_began=$SECONDS
timings=()
failures=()

clock() { printf '%d:%02d' $(( ($1) / 60 )) $(( ($1) % 60 )); }
say() { printf '[%s] %s\n' "$(clock $(( SECONDS - started )))" "$*"; }
end_step() {
  if [[ -n "$step_name" ]]; then
    timings+=("$(clock $(( SECONDS - step_began ))) $step_name")
    step_name=""
  fi
}
step() {
  end_step
  step_name=$1
  step_began=$SECONDS
  say "$1"
}
failed() {
  failures+=("$step_name: $1")
  say "FAILED: $1"
}
# Prints the end of a step's log when it failed.
show_log() { say "last lines of $1:"; tail -n 30 "$1" | sed 's/^/    /'; }

# Processes whose root is inside the work directory: the ones this script started in the roots.
processes_in_roots() {
  local proc root
  for proc in /proc/[0-9]*; do
    root=$(readlink "$proc/root" 2>/dev/null) || continue
    [[ "$root" == "$work"/* ]] && echo "${proc#/proc/}"
  done
  return 0
}

# The console, for the clean-up: a trap runs inside whatever redirection the interrupted step had.
exec 7>&1 8>&2

# shellcheck disable=SC2317,SC2329 # used by the EXIT trap
mounts_in_roots() { awk -v work="$work/" 'index($2, work) == 1 { print $2 }' /proc/mounts; }

# shellcheck disable=SC2317,SC2329 # run by the EXIT trap
cleanup() {
  local status=$? pids i left last=$step_name
  trap - EXIT INT TERM
  exec 1>&7 2>&8
  end_step
  say "cleaning up"
  for signal in TERM KILL; do
    mapfile -t pids < <(processes_in_roots)
    [[ ${#pids[@]} -eq 0 ]] && break
    kill -"$signal" "${pids[@]}" 2>/dev/null || true
    sleep 2
  done
  for (( i = ${#mounted[@]} - 1; i >= 0; i-- )); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  # Anything still mounted (a mount made inside a root) goes lazily, deepest first.
  mounts_in_roots | sort -r | while read -r left; do umount -l "$left" || true; done
  left=$(mounts_in_roots)
  if [[ -n "$left" ]]; then
    say "still mounted, roots left in $work: $left"
    status=1
  else
    # --one-file-system: never reach through a mount into the host.
    rm -rf --one-file-system "$work"
  fi
  if [[ ${#failures[@]} -gt 0 || $status -ne 0 ]]; then
    [[ $status -ne 0 ]] || status=1
  fi
  echo "step times:"
  printf '  %s\n' "${timings[@]}"
  if [[ $status -eq 0 ]]; then
    say "fresh-check: PASSED in $(clock $(( SECONDS - started ))) (commit ${head:0:12}); screenshots in $out"
  else
    [[ ${#failures[@]} -gt 0 ]] || failures+=("${last:-start}: stopped with status $status")
    printf '  failed: %s\n' "${failures[@]}"
    say "fresh-check: FAILED in $(clock $(( SECONDS - started ))) (commit ${head:0:12}); logs in $out"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# "URI SUITE COMPONENTS..." for each Debian entry apt uses here, one-line and deb822 files alike.
debian_entries() {
  local files=()
  [[ -f /etc/apt/sources.list ]] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list; do [[ -f "$f" ]] && files+=("$f"); done
  if [[ ${#files[@]} -gt 0 ]]; then
    sed -e 's/#.*//' -e 's/\[[^]]*\]//' "${files[@]}" | awk '$1 == "deb" { printf "%s", $2; for (i = 3; i <= NF; i++) printf " %s", $i; print "" }'
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && enabled != "no")
             for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++) print uri[u], suite[s], comps
           types = ""; enabled = ""; comps = ""; nu = 0; ns = 0 }
         /^[ \t]*#/ { next }
         /^[ \t]*$/ { flush(); next }
         { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "") }
         key == "types" { types = $0 }
         key == "enabled" { enabled = tolower($0) }
         key == "uris" { nu = split($0, uri, " ") }
         key == "suites" { ns = split($0, suite, " ") }
         key == "components" { comps = $0 }
         END { flush() }' "$f"
  done
}
# The host's own release names the archive; another release is the same archive under its name.
# shellcheck source=/dev/null
host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
entries=$(debian_entries | awk -v from="$host_suite" -v to="$suite" '
  $2 == from || $2 == from "-updates" || $2 == from "-security" { sub("^" from, to, $2); print }' | sort -u)
mirror=$(awk -v suite="$suite" '$2 == suite { print $1; exit }' <<<"$entries")
if [[ -z "$host_suite" || -z "$mirror" ]]; then
  echo "fresh-check: apt here has no Debian source (release '${host_suite:-unknown}') to build a $suite root from" >&2
  exit 1
fi
# The debootstrap of an older host may not know a newer release by name; testing is made like unstable.
script=/usr/share/debootstrap/scripts/$suite
[[ -e "$script" ]] || script=/usr/share/debootstrap/scripts/sid

# A new minimal root with apt pointing at the same archive, the package cache shared between runs.
make_root() {
  local root=$1 log=$2
  shift 2
  mkdir -p "$root"
  if ! debootstrap --variant=minbase --cache-dir="$cache/debootstrap" "$@" "$suite" "$root" "$mirror" "$script" >"$log" 2>&1; then
    echo "debootstrap of $suite from $mirror failed: no debootstrap, no way to the archive, or a broken cache in $cache" >>"$log"
    return 1
  fi
  awk '{ printf "deb %s %s", $1, $2; for (i = 3; i <= NF; i++) printf " %s", $i; print "" }' <<<"$entries" \
    >"$root/etc/apt/sources.list" || return 1
  cp -L --remove-destination /etc/resolv.conf "$root/etc/resolv.conf" || return 1
  mount_in -t proc proc "$root/proc" || return 1
  mount_in -t sysfs sysfs "$root/sys" || return 1
  mount_in --bind /dev "$root/dev" || return 1
  mount_in --bind /dev/pts "$root/dev/pts" || return 1
  mount_in -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm" || return 1
  mount_in -t tmpfs -o mode=1777,nosuid,nodev tmp "$root/tmp" || return 1
  mount_in --bind "$cache/archives-$suite" "$root/var/cache/apt/archives" || return 1
  in_root "$root" apt-get update -qq >>"$log" 2>&1
}

# Mounts and remembers the mount for the clean-up; a bind stays private so nothing propagates to the host.
mount_in() {
  local target=${*: -1}
  mount "$@" || return 1
  mounted+=("$target")
  [[ "$1" != --bind ]] || mount --make-private "$target"
}

in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" </dev/null
}

# A new user's shell; the project's scripts make every warning an error here.
player_env=(/usr/bin/env -i HOME=/home/player USER=player LOGNAME=player SHELL=/bin/bash LANG=C.UTF-8
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games MIRELO_WERROR=ON)
as_player() {
  local root=$1
  shift
  chroot --userspec=player:player --groups=player "$root" "${player_env[@]}" CMAKE_BUILD_PARALLEL_LEVEL="$jobs" \
    "$@" </dev/null
}

# The same shell for the tests: the kernel gives no user namespace to a chrooted process, and the
# tests' scratch disks need one. So the root becomes the real root of a mount namespace of its own
# (pivot_root), as on a machine of its own. processes_in_roots cannot see such processes, so this
# is for commands that end before it returns.
as_player_in_own_root() {
  local root=$1
  shift
  # shellcheck disable=SC2016 # expanded by the inner sh
  unshare --mount --propagation private -- /bin/sh -c '
    root=$1; shift
    # A folder of this shell alone, should two run side by side in one root.
    host=.host-$$
    mount --rbind "$root" "$root" && cd "$root" && mkdir "$host" && pivot_root . "$host" &&
      umount -l "/$host" && { rmdir "/$host" || true; } &&
      exec chroot --userspec=player:player --groups=player / "$@"' \
    sh "$root" "${player_env[@]}" CMAKE_BUILD_PARALLEL_LEVEL="$jobs" "$@" </dev/null
}

# Fails the step when a build log shows a warning of the compiler, the linker, CMake or the
# packaging tools; apt's own (update-alternatives and the like) are not the build's.
build_warning='^[^ :]+:[0-9]+(:[0-9]+)?: warning: |^(/usr/bin/ld|ld|cc1plus|dpkg-shlibdeps|dpkg-gencontrol|dh_[a-z_]+): warning: |^CMake Warning'
no_warnings() {
  local count
  count=$(grep -c -E "$build_warning" "$1" || true)
  [[ "$count" -eq 0 ]] || { failed "$count build warnings in $(basename "$1")"; grep -m 5 -E "$build_warning" "$1" | sed 's/^/    /'; }
}

add_player() {
  in_root "$1" useradd --create-home --shell /bin/bash player
}

# Starts Xvfb inside the root and sets xdisplay to its display.
start_x() {
  local root=$1 i
  rm -f "$root/tmp/display"
  chroot --userspec=player:player "$root" /usr/bin/env -i HOME=/home/player PATH=/usr/bin:/bin \
    sh -c 'exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>/tmp/display' \
    </dev/null >/dev/null 2>&1 &
  for (( i = 0; i < 100; i++ )); do
    xdisplay=$(cat "$root/tmp/display" 2>/dev/null || true)
    [[ -n "$xdisplay" ]] && { xdisplay=":$xdisplay"; return 0; }
    sleep 0.1
  done
  return 1
}

# The board's layout as the built game gives it ("tile=160 board=4"), read once from the first
# root's test build and used for every look.
window_facts() {
  local facts word
  facts=$(as_player "$root1" /home/player/mirelo/build/test/ui/mirelo_window_facts) || return 1
  for word in $facts; do
    case "$word" in
      tile=*) tile=${word#tile=} ;;
      board=*) board=${word#board=} ;;
    esac
  done
  [[ "${tile:-}" =~ ^[1-9][0-9]*$ && "${board:-}" =~ ^[1-9][0-9]*$ ]]
}

# The Mirelo window and a look at it: "ok" once the board's tiles show one picture fewer than there
# are tiles (one ball twice), the screenshot saved to /tmp/look.png. The arguments are the layout's
# tile size and tiles a row.
# shellcheck disable=SC2016 # the script runs in sh inside the root, with its own variables
look_script='
set -eu
win=$(xdotool search --onlyvisible --name "^Mirelo\$" 2>/dev/null | head -n 1)
[ -n "$win" ] || { echo "no window"; exit 0; }
eval "$(xdotool getwindowgeometry --shell "$win")"
import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage /tmp/look.png
side=$(($0 * $1))
tiles=$(convert /tmp/look.png -crop "${side}x$side+0+0" +repage -crop "$0x$0" +repage -format "%#\n" info: | sort -u | wc -l)
echo "window $WIDTH x $HEIGHT at $X,$Y; $tiles different tiles"
[ "$tiles" -eq $(($1 * $1 - 1)) ] && echo ok
exit 0
'
look() { as_player "$1" env DISPLAY="$xdisplay" sh -c "$look_script" "$tile" "$board" 2>&1 || true; }

# Waits up to the given seconds for the dealt window while the given process lives; saves the look.
wait_for_window() {
  local root=$1 pid=$2 seconds=$3 shot=$4 deadline=$(( SECONDS + $3 )) seen
  while (( SECONDS < deadline )); do
    if ! kill -0 "$pid" 2>/dev/null; then
      failed "the game ended before its window showed"
      return 1
    fi
    seen=$(look "$root")
    if [[ "$seen" == *ok ]]; then
      cp "$root/tmp/look.png" "$shot"
      say "${seen%$'\n'ok}; screenshot $shot"
      return 0
    fi
    sleep 1
  done
  [[ -f "$root/tmp/look.png" ]] && cp "$root/tmp/look.png" "$shot"
  failed "no dealt window within $seconds s (last look: ${seen:-nothing}; $shot)"
  return 1
}

# Presses keys in the window, as a player does: P pauses, Ctrl+Q exits.
press() {
  # shellcheck disable=SC2016 # expanded by sh inside the root
  as_player "$1" env DISPLAY="$xdisplay" sh -c '
    win=$(xdotool search --onlyvisible --name "^Mirelo\$" | head -n 1)
    xdotool windowfocus "$win" key "$0"' "$2"
}

# Pause hides the board and shows the hall of fame, the look the fonts are judged by.
show_hall() {
  local root=$1 shot=$2 i seen
  press "$root" p
  for (( i = 0; i < 20; i++ )); do
    sleep 0.5
    seen=$(look "$root")
    if [[ "$seen" == *"different tiles"* && "$seen" != *ok ]]; then
      cp "$root/tmp/look.png" "$shot"
      say "paused: the hall of fame in $shot"
      return 0
    fi
  done
  failed "Pause did not hide the board"
  return 1
}

# Ctrl+Q, then the game must end within 10 s; its exit status is left for the caller to read.
exit_game() {
  local root=$1 game=$2 i
  press "$root" ctrl+q
  for (( i = 0; i < 100; i++ )); do kill -0 "$game" 2>/dev/null || return 0; sleep 0.1; done
  failed "the game did not end within 10 s of Exit"
  return 1
}

stop_processes_in_roots() {
  local pids
  mapfile -t pids < <(processes_in_roots)
  [[ ${#pids[@]} -eq 0 ]] || kill "${pids[@]}" 2>/dev/null || true
}

# A clean clone of the committed HEAD at a path of the first root, owned by the player.
clone_head() {
  git clone -q --no-local "$repo" "$root1$1" &&
    git -C "$root1$1" checkout -q --detach "$head" &&
    chroot "$root1" chown -R player:player "$1" &&
    # git made any folder above the clone as root; the package lands in the clone's parent.
    chroot "$root1" chown player:player "$(dirname "$1")"
}

# First root: the README's commands, as a new user with sudo would run them.
step_first_root() {
  step "first root: debootstrap $suite"
  make_root "$root1" "$out/root1.log" --include=sudo,ca-certificates || { failed "debootstrap"; show_log "$out/root1.log"; return 1; }
  if ! { add_player "$root1" &&
         echo "player ALL=(ALL) NOPASSWD: ALL" >"$root1/etc/sudoers.d/player" &&
         chmod 0440 "$root1/etc/sudoers.d/player" &&
         cp /etc/hosts "$root1/etc/hosts"; }; then
    failed "the player's account"
    return 1
  fi
  step "first root: clean clone of the committed HEAD"
  clone_head /home/player/mirelo || { failed "git clone"; return 1; }
}

step_plain_build() {
  local extra
  step "first root: a packager's plain cmake build, with only the build group of deps.sh"
  if as_player "$root1" sh -c 'cd ~/mirelo && ./scripts/deps.sh build && cmake -S . -B build/plain && cmake --build build/plain' \
       >"$out/plain.log" 2>&1; then
    # shellcheck disable=SC2016 # dpkg-query's own format
    extra=$(in_root "$root1" dpkg-query -W -f='${Status} ${Package}\n' libbenchmark-dev libgtest-dev xvfb 2>/dev/null |
            awk '$3 == "installed" { print $4 }' | tr '\n' ' ' || true)
    [[ -z "$extra" ]] || failed "the plain build ran with test packages installed: $extra"
  else
    failed "plain cmake build"
    show_log "$out/plain.log"
  fi
  no_warnings "$out/plain.log"
}

step_tests() {
  step "first root: ./scripts/test.sh"
  if as_player_in_own_root "$root1" sh -c 'cd ~/mirelo && ./scripts/test.sh' >"$out/test.log" 2>&1; then
    say "$(grep -E 'tests passed|tests failed' "$out/test.log" | tail -n 1)"
  else
    failed "./scripts/test.sh"
    show_log "$out/test.log"
  fi
  no_warnings "$out/test.log"
}

# PipeWire's own ALSA plugin is the path of a desktop without a pulse service. Its package conflicts
# with pulseaudio, so it is unpacked beside the build and named to the test.
step_pipewire_alsa() {
  step "first root: the sound through PipeWire's ALSA plugin"
  # shellcheck disable=SC2016 # expanded by sh inside the root
  if as_player "$root1" sh -c '
       set -e
       cd /tmp && rm -rf pipewire-alsa && mkdir pipewire-alsa && cd pipewire-alsa
       apt-get download pipewire-alsa >/dev/null && dpkg-deb -x pipewire-alsa_*.deb .
       export MIRELO_PIPEWIRE_ALSA_PLUGIN=$(find "$PWD" -name libasound_module_pcm_pipewire.so | head -n 1)
       # PipeWire as the build unpacked it, where it is not installed, as ctest finds it.
       for bin in ~/mirelo/build/test/tests/sound-servers/*/bin; do [ -d "$bin" ] && PATH=$bin:$PATH; done
       cd ~/mirelo/build/test/tests/assets
       QT_QPA_PLATFORM=offscreen ./mirelo_assets_tests --gtest_filter="*PipeWireAlsaTest*" 2>&1' \
       >"$out/pipewire-alsa.log" 2>&1 && grep -q '^\[  PASSED  \] 1 test' "$out/pipewire-alsa.log" &&
     ! grep -q '\[  SKIPPED \]' "$out/pipewire-alsa.log"; then
    say "$(grep -m 1 'OK \].*PipeWireAlsaTest' "$out/pipewire-alsa.log" || echo 'PipeWire ALSA plugin test passed')"
  else
    failed "the PipeWire ALSA plugin test did not pass"
    show_log "$out/pipewire-alsa.log"
  fi
}

# The build directories are ignored; anything else new or changed was written by a test.
check_source_unchanged() {
  local changed
  changed=$(git -c safe.directory='*' -C "$root1/home/player/mirelo" status --porcelain --untracked-files=all)
  [[ -z "$changed" ]] || failed "the tests changed the source tree: $changed"
}

step_play() {
  local game
  step "first root: ./scripts/play.sh under Xvfb"
  # The look needs the tools of deps.sh's look group; test.sh has brought them unless it stopped early.
  in_root "$root1" /home/player/mirelo/scripts/deps.sh look >>"$out/root1.log" 2>&1
  start_x "$root1" || { failed "Xvfb did not start"; return 1; }
  # shellcheck disable=SC2016 # expanded by the player's sh
  as_player "$root1" env DISPLAY="$xdisplay" sh -c 'cd ~/mirelo && exec ./scripts/play.sh' >"$out/play.log" 2>&1 &
  game=$!
  if wait_for_window "$root1" "$game" 1800 "$out/play.png"; then
    show_hall "$root1" "$out/play-paused.png" || true
    if exit_game "$root1" "$game"; then
      if wait "$game"; then say "Exit ended the game with status 0"; else failed "the game ended with status $? after Exit"; fi
    fi
  else
    show_log "$out/play.log"
  fi
  stop_processes_in_roots
}

# Builds the package from a clone of its own in the first root; sets deb to the .deb kept in out.
step_build_package() {
  step "first root: dpkg-buildpackage -b -us -uc"
  deb=""
  if clone_head /home/player/pkg/mirelo &&
     in_root "$root1" /home/player/pkg/mirelo/scripts/deps.sh package >"$out/deb-build.log" 2>&1 &&
     in_root "$root1" sh -c 'cd /home/player/pkg/mirelo && apt-get build-dep -y -qq --no-install-recommends ./' >>"$out/deb-build.log" 2>&1 &&
     as_player "$root1" env DEB_BUILD_OPTIONS="parallel=$jobs" sh -c 'cd ~/pkg/mirelo && dpkg-buildpackage -b -us -uc' \
       >>"$out/deb-build.log" 2>&1; then
    deb=$(find "$root1/home/player/pkg" -maxdepth 1 -name 'mirelo_*.deb' | head -n 1)
  fi
  if [[ -z "$deb" ]]; then
    failed "dpkg-buildpackage"
    show_log "$out/deb-build.log"
    return 1
  fi
  cp "$deb" "$out/"
  deb=$out/$(basename "$deb")
  package=$(dpkg-deb -f "$deb" Package)
  say "built $(basename "$deb"), $(dpkg-deb -f "$deb" Installed-Size) KiB installed"
  say "Depends: $(dpkg-deb -f "$deb" Depends)"
  no_warnings "$out/deb-build.log"
}

# Each dependency must be a package this release ships, not a name that only a Provides fills.
check_dependencies_exist() {
  local name virtual=""
  for name in $({ dpkg-deb -f "$deb" Depends; dpkg-deb -f "$deb" Recommends; } | sed -e 's/[,|]/\n/g' -e 's/(.*)//' -e 's/:any//' | awk 'NF { print $1 }'); do
    in_root "$root1" apt-cache show --no-all-versions "$name" >/dev/null 2>&1 || virtual+=" $name"
  done
  [[ -z "$virtual" ]] || failed "the package names what $suite does not ship as a package:$virtual"
}

step_second_root() {
  step "second root: debootstrap $suite"
  make_root "$root2" "$out/root2.log" || { failed "debootstrap"; show_log "$out/root2.log"; return 1; }
  if ! { add_player "$root2" && cp /etc/hosts "$root2/etc/hosts" && cp "$deb" "$root2/root/"; }; then
    failed "the second root's player and package"
    return 1
  fi
}

step_install_package() {
  local unresolved
  step "second root: apt-get install ./$(basename "$deb")"
  if ! in_root "$root2" sh -c "cd /root && apt-get install -y --no-install-recommends ./$(basename "$deb")" \
       >"$out/deb-install.log" 2>&1; then
    failed "apt-get install"
    show_log "$out/deb-install.log"
    return 1
  fi
  in_root "$root2" dpkg -L "$package" >"$out/deb-files.txt"
  unresolved=$(in_root "$root2" ldd "/usr/games/$package" | grep 'not found' || true)
  [[ -z "$unresolved" ]] || failed "libraries not found: $unresolved"
  in_root "$root2" sh -c 'ldconfig -p | grep -q "libasound.so.2 "' || failed "the package does not bring ALSA's library"
}

# The pid of the installed game once it runs in the second root, or nothing after 10 s.
installed_game_pid() {
  local i pid
  for (( i = 0; i < 100; i++ )); do
    for pid in $(processes_in_roots); do
      [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$root2/usr/games/$package" ]] && { echo "$pid"; return 0; }
    done
    sleep 0.1
  done
}

# The scores of a game started from its menu entry live in the player's data directory.
check_scores_place() {
  local scores
  scores=$(find "$root2/home/player" -name HISCORE.DAT -printf '%P\n')
  say "HISCORE.DAT in ~player: ${scores:-none}"
  [[ "$scores" == ".local/share/mirelo/HISCORE.DAT" ]] ||
    failed "started from its desktop entry, the game keeps its scores in '${scores:-nowhere}'"
}

step_start_installed() {
  local desktop game
  step "second root: start the installed game under Xvfb"
  # Only now the tools for looking at it, so that they cannot stand in for a missing dependency.
  cp "$repo/scripts/deps.sh" "$root2/tmp/deps.sh"
  in_root "$root2" /tmp/deps.sh look >>"$out/deb-install.log" 2>&1
  desktop=$(grep -m 1 '^/usr/share/applications/.*\.desktop$' "$out/deb-files.txt" || true)
  start_x "$root2" || { failed "Xvfb did not start"; return 1; }
  if [[ -n "$desktop" ]]; then
    say "launching $desktop"
    as_player "$root2" env DISPLAY="$xdisplay" gio launch "$desktop" >"$out/deb-run.log" 2>&1 || true
  else
    as_player "$root2" sh -c "cd ~ && DISPLAY=$xdisplay exec /usr/games/$package" >"$out/deb-run.log" 2>&1 &
  fi
  game=$(installed_game_pid)
  if [[ -z "$game" ]]; then
    failed "/usr/games/$package did not start"
    show_log "$out/deb-run.log"
  elif wait_for_window "$root2" "$game" 60 "$out/deb.png"; then
    [[ -z "$desktop" ]] || check_scores_place
    show_hall "$root2" "$out/deb-paused.png" || true
    exit_game "$root2" "$game" && say "Exit ended the game"
  fi
  stop_processes_in_roots
  sleep 1
}

# Files and links of the package must be gone; a directory may stay only for another owner or content.
step_purge() {
  local left
  step "second root: apt-get purge $package"
  cp "$out/deb-files.txt" "$root2/tmp/files"
  if ! in_root "$root2" apt-get purge -y "$package" >"$out/deb-purge.log" 2>&1; then
    failed "apt-get purge"
    show_log "$out/deb-purge.log"
    return 1
  fi
  # shellcheck disable=SC2016 # expanded by sh inside the root
  left=$(in_root "$root2" sh -c '
    while read -r path; do
      if [ -d "$path" ] && [ ! -L "$path" ]; then
        [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1 && echo "$path"
      elif [ -e "$path" ] || [ -L "$path" ]; then
        echo "$path"
      fi
    done </tmp/files' || true)
  if [[ -n "$left" ]]; then failed "left after purge: $left"; else say "purged; none of its $(wc -l <"$out/deb-files.txt") paths left"; fi
}

# The package's steps, each only when the one before it left something to work on.
check_package() {
  if [[ ! -d "$root1/home/player/mirelo/debian" ]]; then
    step "no debian/ in this commit: package check skipped"
    return 0
  fi
  step_build_package || return 0
  check_dependencies_exist
  step_second_root || return 0
  step_install_package || return 0
  step_start_installed || true
  step_purge || true
}

root1=$work/root1
root2=$work/root2
tile="" board=""
say "fresh-check of commit ${head:0:12} from $repo; archive $mirror; roots in $work"
step_first_root || exit 1
$tests_only || step_plain_build
step_tests
step_pipewire_alsa
check_source_unchanged
if ! $tests_only; then
  window_facts || failed "the test build gave no board layout (build/test/ui/mirelo_window_facts)"
  step_play || true
  check_package
fi
[[ ${#failures[@]} -eq 0 ]]
exit
}
