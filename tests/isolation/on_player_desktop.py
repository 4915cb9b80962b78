#!/usr/bin/python3
"""Runs a command (the README's test command, or a part of it) inside a player's desktop of its own
making, then shows that the command reached none of it:

- an X server (Xvfb, which logs every client that connects) as DISPLAY;
- a Wayland socket as WAYLAND_DISPLAY, which notes every connection;
- a session bus with the accessibility bus switched on, as a screen reader's desktop has it
  (org.a11y.Status IsEnabled and ScreenReaderEnabled);
- a PulseAudio server as the desktop's, at $XDG_RUNTIME_DIR/pulse/native, logging its clients;
- ALSA_CONFIG_PATH naming a configuration whose default device records into a file;
- a home and a runtime directory, in which nothing may be new or changed.

usage: tests/isolation/on_player_desktop.py [--keep] COMMAND [ARGS...]
Exit code: the command's when it failed, else 1 when it reached the desktop, else 0."""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

from gi.repository import Gio, GLib

A11Y_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def wait_until(condition, what, timeout=30):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(f"the player's desktop never {what}")
        time.sleep(0.05)


def snapshot(top):
    """Every file and directory under top, with what would show a change."""
    found = {}
    for directory, names, files in os.walk(top):
        for name in names + files:
            path = os.path.join(directory, name)
            try:
                stat = os.lstat(path)
            except FileNotFoundError:
                continue
            found[os.path.relpath(path, top)] = (stat.st_mode, stat.st_size, stat.st_mtime_ns, stat.st_ino)
    return found


class WaylandSocket:
    """A listening socket where a Wayland compositor's would be; it counts who connects."""

    def __init__(self, path):
        self.connections = 0
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(16)
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client, _ = self.server.accept()
            except OSError:
                return
            self.connections += 1
            client.close()


def open_bus(address):
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


def next_unique_name(address):
    """The unique name the bus gives a new connection: :1.N, N counting every connection so far."""
    connection = open_bus(address)
    name = connection.get_unique_name()
    connection.close_sync(None)
    return int(name.rsplit(".", 1)[1])


class PlayerDesktop:
    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="mirelo-player-desktop-")
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "runtime")
        self.logs = os.path.join(self.root, "logs")
        os.mkdir(self.home, 0o700)
        os.mkdir(self.runtime, 0o700)
        os.mkdir(self.logs)
        # A home in use: a score table and settings that no test may touch.
        os.makedirs(os.path.join(self.home, ".local", "share", "mirelo"))
        with open(os.path.join(self.home, ".local", "share", "mirelo", "HISCORE.DAT"), "wb") as table:
            table.write(bytes(160))
        os.makedirs(os.path.join(self.home, ".config"))
        self.processes = []
        base = {key: value for key, value in os.environ.items()
                if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                               "PULSE_SERVER", "PIPEWIRE_REMOTE", "ALSA_CONFIG_PATH", "XAUTHORITY")}
        base.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, GSETTINGS_BACKEND="memory")
        self.env = base
        self.start_x()
        self.wayland = WaylandSocket(os.path.join(self.runtime, "wayland-0"))
        self.env["WAYLAND_DISPLAY"] = "wayland-0"
        self.start_bus()
        self.start_pulseaudio()
        self.alsa_recording = os.path.join(self.root, "alsa-default-device.raw")
        alsa_config = os.path.join(self.root, "asound.conf")
        with open(alsa_config, "w") as config:
            config.write(f'pcm.null {{ type null }}\npcm.!default {{ type file slave.pcm "null" '
                         f'file "{self.alsa_recording}" format raw }}\n')
        self.env["ALSA_CONFIG_PATH"] = alsa_config
        # Desktops with a screen reader tell toolkits so.
        self.env.update(QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", GTK_MODULES="gail:atk-bridge",
                        XDG_SESSION_TYPE="x11")

    def start(self, args, log, env=None):
        with open(os.path.join(self.logs, log), "wb") as out:
            process = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=subprocess.STDOUT, cwd=self.home)
        self.processes.append(process)
        return process

    def start_x(self):
        read_fd, write_fd = os.pipe()
        with open(os.path.join(self.logs, "xvfb.log"), "wb") as out:
            # -audit 2: a line for each client that connects.
            process = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                                        "-nolisten", "tcp", "-noreset", "-audit", "2"],
                                       pass_fds=[write_fd], env=self.env, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append(process)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("the player's Xvfb did not start")
        self.env["DISPLAY"] = f":{number}"

    def start_bus(self):
        address = "unix:path=" + os.path.join(self.runtime, "bus")
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address={address}"], "bus.log")
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, "bus")), "opened its session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.bus_address = address
        self.start([A11Y_LAUNCHER, "--launch-immediately"], "at-spi-bus-launcher.log")
        bus = open_bus(address)

        # Not started by the call: a call made before the launcher holds its name would have the bus
        # start a second launcher, whose connection might come after the first count of them.
        def call(interface, method, parameters=None, reply=None):
            return bus.call_sync("org.a11y.Bus", "/org/a11y/bus", interface, method, parameters,
                                 reply and GLib.VariantType(reply), Gio.DBusCallFlags.NO_AUTO_START, 5000,
                                 None).unpack()

        def launched():
            try:
                return bool(call("org.a11y.Bus", "GetAddress", reply="(s)")[0])
            except GLib.Error:
                return False
        wait_until(launched, "started its accessibility bus")
        for name in ("IsEnabled", "ScreenReaderEnabled"):
            call("org.freedesktop.DBus.Properties", "Set", GLib.Variant("(ssv)", ("org.a11y.Status", name,
                                                                                  GLib.Variant("b", True))))
        enabled = [call("org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", ("org.a11y.Status", name)),
                        "(v)")[0] for name in ("IsEnabled", "ScreenReaderEnabled")]
        if enabled != [True, True]:
            raise RuntimeError(f"the accessibility bus is not switched on: {enabled}")
        self.a11y_address = call("org.a11y.Bus", "GetAddress", reply="(s)")[0]
        bus.close_sync(None)

    def start_pulseaudio(self):
        os.makedirs(os.path.join(self.runtime, "pulse"), exist_ok=True)
        native = os.path.join(self.runtime, "pulse", "native")
        self.pulse_log = os.path.join(self.logs, "pulseaudio.log")
        self.start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                    "--disable-shm", "--realtime=no", "--no-cpu-limit", "--log-level=info", "--log-meta=yes",
                    f"--log-target=file:{self.pulse_log}", "-L", "module-null-sink sink_name=speakers",
                    "-L", f"module-native-protocol-unix auth-anonymous=1 socket={native}"], "pulseaudio.out")
        wait_until(lambda: os.path.exists(native), "opened its PulseAudio socket")
        # It opens its socket before it takes its name on the session bus; a count of the bus's
        # connections taken in between would blame that connection on the tests.
        wait_until(lambda: self.bus_has_owner("org.pulseaudio.Server"), "took its name on the session bus")

    def bus_has_owner(self, name):
        bus = open_bus(self.bus_address)
        try:
            return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                                 GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 5000,
                                 None).unpack()[0]
        finally:
            bus.close_sync(None)

    def x_clients(self):
        with open(os.path.join(self.logs, "xvfb.log"), errors="replace") as log:
            return len(re.findall(r"client \d+ connected", log.read()))

    def pulse_clients(self):
        with open(self.pulse_log, errors="replace") as log:
            return len(re.findall(r"pa_client_new\(\)\] Created \d+", log.read()))

    def marks(self):
        """What would show that something reached the desktop, as it stands now."""
        return {
            "X clients": self.x_clients(),
            "Wayland connections": self.wayland.connections,
            "session bus connections": next_unique_name(self.bus_address),
            "accessibility bus connections": next_unique_name(self.a11y_address),
            "PulseAudio clients": self.pulse_clients(),
            "ALSA default device": os.path.exists(self.alsa_recording),
        }

    def stop(self, keep=False):
        for process in reversed(self.processes):
            process.terminate()
        for process in self.processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.wayland.server.close()
        if keep:
            print(f"on_player_desktop.py: the desktop stays in {self.root}", file=sys.stderr)
        else:
            shutil.rmtree(self.root, ignore_errors=True)


def main():
    arguments = sys.argv[1:]
    keep = bool(arguments) and arguments[0] == "--keep"
    if keep:
        arguments = arguments[1:]
    if not arguments:
        sys.exit("usage: on_player_desktop.py [--keep] COMMAND [ARGS...]")
    desktop = PlayerDesktop()
    reached = []
    try:
        # The probes of the buses count themselves: one connection each between two looks.
        home, runtime = snapshot(desktop.home), snapshot(desktop.runtime)
        before = desktop.marks()
        code = subprocess.call(arguments, env=desktop.env)
        after = desktop.marks()
        for what in before:
            expected = before[what] + 1 if what.endswith("bus connections") else before[what]
            if after[what] != expected:
                reached.append(f"{what}: {before[what]} before, {after[what]} after")
        for name, (top, was) in {"home": (desktop.home, home), "runtime directory": (desktop.runtime, runtime)}.items():
            now = snapshot(top)
            changed = sorted(path for path in set(was) | set(now) if was.get(path) != now.get(path))
            if changed:
                reached.append(f"the {name}: " + ", ".join(changed[:20]))
    finally:
        desktop.stop(keep or bool(reached))
    for line in reached:
        print(f"on_player_desktop.py: reached the player's {line}", file=sys.stderr)
    if code != 0:
        sys.exit(code)
    if reached:
        sys.exit(1)
    print("on_player_desktop.py: the player's display, Wayland socket, session and accessibility buses, "
          "PulseAudio, ALSA default device, home and runtime directory were not reached")


if __name__ == "__main__":
    main()
