#!/usr/bin/env bash
# Idle cost of the game with its clock running: CPU share of a core over a span, with no audio
# device and on a PulseAudio null sink (which must be able to suspend), both at once under one Xvfb.
# usage: bench/idle/idle.sh PATH/TO/mirelo [SECONDS]   (default 600)
set -euo pipefail
game=$(realpath "${1:?usage: idle.sh PATH/TO/mirelo [SECONDS]}")
span=${2:-600}
[[ $span =~ ^[0-9]+$ ]] || { echo "usage: idle.sh PATH/TO/mirelo [SECONDS]" >&2; exit 2; }
work=$(mktemp -d /tmp/mirelo-idle-XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
while [[ ! -s $work/display ]]; do sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY

# The null sink, reached as a desktop reaches its sound server; without a device, neither the server
# nor ALSA's default answers.
mkdir -p "$work/runtime" "$work/home" "$work/none" "$work/sink"
chmod 700 "$work/runtime"
server=unix:$work/runtime/native
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --use-pid-file=no --disable-shm -L "module-null-sink sink_name=quiet" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/runtime/native" \
    -L "module-suspend-on-idle timeout=1" >"$work/pulse.log" 2>&1 &
pids+=($!)
until PULSE_SERVER=$server pactl info >/dev/null 2>&1; do sleep 0.2; done
printf 'pcm.!default { type hw card 99 device 0 }\nctl.!default { type hw card 99 }\n' >"$work/none.conf"
printf 'pcm.!default { type pulse server "%s" }\nctl.!default { type pulse server "%s" }\n' "$server" "$server" >"$work/sink.conf"

declare -A servers=([none]=unix:$work/none/no-server [sink]=$server)
start() { # name
    (cd "$work/$1" && ALSA_CONFIG_PATH=$work/$1.conf PULSE_SERVER=${servers[$1]} exec dbus-run-session -- "$game") >/dev/null 2>&1 &
    pids+=($!)
}
start none
start sink
sleep 20
cpu_ns() { local sum=0 t; for t in /proc/"$1"/task/*/schedstat; do sum=$((sum + $(cut -d' ' -f1 "$t"))); done; echo "$sum"; }
declare -A pid before
for name in none sink; do
    for p in $(pgrep -x mirelo); do
        [[ $(readlink /proc/"$p"/cwd) == "$work/$name" ]] && pid[$name]=$p
    done
    before[$name]=$(cpu_ns "${pid[$name]}")
done
sleep "$span"
for name in none sink; do
    after=$(cpu_ns "${pid[$name]}")
    threads=$(find /proc/"${pid[$name]}"/task -mindepth 1 -maxdepth 1 | wc -l)
    awk -v n="$name" -v ns=$((after - before[$name])) -v s="$span" -v t="$threads" \
        'BEGIN { printf "%-5s %.3f %% of a core over %d s, %d threads\n", n, ns / (s * 1e7), s, t }'
done
PULSE_SERVER=$server pactl list short sinks | awk '{ print "null sink: " $NF }'
PULSE_SERVER=$server pactl list short sink-inputs | awk 'END { print "streams open: " NR }'
