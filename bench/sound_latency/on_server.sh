#!/usr/bin/env bash
# Runs a command against a private sound server with one null sink: PulseAudio, or PipeWire with
# WirePlumber and its pulse service on a private session bus. PULSE_SERVER and XDG_RUNTIME_DIR lead
# the command to it; with PipeWire's ALSA plugin, so does ALSA_CONFIG_PATH=$MIRELO_PIPEWIRE_ALSA_CONF.
# MIRELO_SOUND_SERVER_PID names the process that speaks the pulse protocol (pulseaudio or
# pipewire-pulse), for a test that stops or kills it. The benchmarks and the end-to-end sound test
# all start their private server here.
# usage: bench/sound_latency/on_server.sh pulseaudio|pipewire COMMAND [ARGS...]
set -euo pipefail
kind=${1:-}
if ! [[ $kind == pulseaudio || $kind == pipewire ]] || (($# < 2)); then
    echo "usage: on_server.sh pulseaudio|pipewire COMMAND [ARGS...]" >&2
    exit 2
fi
shift
if [[ $kind == pulseaudio ]]; then programs=(pulseaudio pactl); else programs=(dbus-daemon pipewire wireplumber pipewire-pulse pactl); fi
for program in "${programs[@]}"; do
    # 77: a test's "skipped", where the server is neither installed nor unpacked into the build tree
    # (scripts/unpack-sound-server.sh, whose programs the tests find first on the PATH).
    command -v "$program" >/dev/null || { echo "MIRELO-SKIPPED: on_server.sh: $program is neither installed nor unpacked here" >&2; exit 77; }
done
work=$(mktemp -d /tmp/mirelo-sound-XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset DBUS_SESSION_BUS_ADDRESS PIPEWIRE_REMOTE
if [[ $kind == pulseaudio ]]; then
    export PULSE_SERVER=unix:$work/runtime/native
    # Neither realtime nor under a CPU limit: a test stops the server, and its catching up after
    # SIGCONT must not get it killed.
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --disable-shm --realtime=no --no-cpu-limit \
        -L "module-null-sink sink_name=quiet" -L "module-native-protocol-unix auth-anonymous=1 socket=$work/runtime/native" \
        -L "module-suspend-on-idle timeout=1" >"$work/server.log" 2>&1 &
    pids+=($!)
    export MIRELO_SOUND_SERVER_PID=$!
else
    export PULSE_SERVER=unix:$work/runtime/pulse/native
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/runtime/bus" >"$work/bus.log" 2>&1 &
    pids+=($!)
    until [[ -S $work/runtime/bus ]]; do sleep 0.05; done
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/runtime/bus
    pipewire >"$work/server.log" 2>&1 &
    pids+=($!)
    until [[ -S $work/runtime/pipewire-0 ]]; do sleep 0.05; done
    wireplumber >"$work/session.log" 2>&1 &
    pids+=($!)
    pipewire-pulse >"$work/pulse.log" 2>&1 &
    pids+=($!)
    export MIRELO_SOUND_SERVER_PID=$!
fi
until pactl info >/dev/null 2>&1; do sleep 0.1; done
[[ $kind == pipewire ]] && pactl load-module module-null-sink sink_name=quiet >/dev/null
until [[ $(pactl get-default-sink) == quiet ]]; do sleep 0.1; done
# MIRELO_PIPEWIRE_ALSA_PLUGIN may name the plugin unpacked from pipewire-alsa, which conflicts with pulseaudio.
{ [[ -n ${MIRELO_PIPEWIRE_ALSA_PLUGIN:-} ]] && printf 'pcm_type.pipewire { lib "%s" }\n' "$MIRELO_PIPEWIRE_ALSA_PLUGIN"
  printf 'pcm.!default { type pipewire }\n'; } >"$work/pipewire-alsa.conf"
export MIRELO_PIPEWIRE_ALSA_CONF=$work/pipewire-alsa.conf
"$@"
