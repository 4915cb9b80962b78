"""A headless Wayland compositor of the test's own, with no X server, and the game as its client.

Each compositor logs the requests its clients send; the game's toplevel (title, app id, size and
buffers) is read from that log, as the compositor received it."""
import os
import re
import shutil
import subprocess
import tempfile

from gi.repository import Gio, GLib
from PIL import Image

from isolated import Sandbox
from xsession import GameProcess, wait_until

# The logical size of every output, at each scale.
WIDTH, HEIGHT = 1280, 1024
# Weston's plain background, where only the window differs from it.
BACKGROUND_HEX = "204060"
BACKGROUND = tuple(bytes.fromhex(BACKGROUND_HEX))

# A request as both logs show it: mutter's libwayland trace ("[stamp] iface@7.request(args)", with
# "#7" since libwayland 1.23) and weston's proto scope ("[stamp][proto] client 0x… rq iface@7…",
# "client 0x… (PID n) rq" since weston 11). Events do not match.
REQUEST = re.compile(r"\] (?:client (\S+)(?: \(PID \d+\))? rq )?\w+[@#]\d+\.(\w+)\((.*)\)\s*$")


class Toplevel:
    """What one client told the compositor of its window; sizes in logical pixels but for buffers."""

    def __init__(self, requests):
        self.title = self.app_id = self.geometry = self.destination = None
        self.buffer_scale = 1
        self.buffers = []
        for name, args in requests:
            if name == "set_title":
                self.title = args.strip('"')
            elif name == "set_app_id":
                self.app_id = args.strip('"')
            elif name == "set_window_geometry":
                self.geometry = tuple(int(a) for a in args.split(", ")[2:4])
            elif name == "set_destination":  # a viewport's: the buffer drawn at a fractional scale
                self.destination = tuple(int(a) for a in args.split(", "))
            elif name == "set_buffer_scale":
                self.buffer_scale = int(args)
            elif name == "create_buffer":
                # (new id wl_buffer@N, offset, width, height, stride, format)
                self.buffers.append(tuple(int(a) for a in args.split(", ")[2:4]))

    def largest_buffer(self):
        return max(self.buffers, key=lambda size: size[0] * size[1], default=None)

    def drawn_scale(self):
        """The device pixels a logical one as the client said: by its buffer scale, or, where it draws
        through a viewport (Qt 6.8 on a compositor with fractional scaling), its buffer over its size."""
        if self.destination and self.buffer_scale == 1:
            return self.largest_buffer()[0] / self.destination[0]
        return self.buffer_scale


class Compositor:
    """The compositor's process, its sandbox and its log."""

    SOCKET = "mirelo-wayland"
    EXTRA_ENV = {}

    def __init__(self, scale=1):
        self.output_scale = scale
        # The compositor and its clients in a sandbox of their own: its home, its runtime directory,
        # where the socket is, the suite's own session bus, and sound nowhere.
        self.sandbox = Sandbox(session_bus=True, prefix="mirelo-wayland-")
        self.home = self.sandbox.home
        self.log_path = os.path.join(self.sandbox.root, "compositor.log")
        try:
            with open(self.log_path, "wb") as log:
                self.process = self.sandbox.popen(self.command(), env=self.EXTRA_ENV, cwd=self.home,
                                                  stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        except BaseException:
            self.sandbox.remove()
            raise
        self.sandbox.wayland_display = self.SOCKET
        try:
            wait_until(lambda: self._alive() and os.path.exists(os.path.join(self.sandbox.runtime, self.SOCKET)),
                       "opened its socket")
        except BaseException:
            self.stop()
            raise

    def environment(self, env=None):
        """A client's environment: a Wayland session's, with no X display at all, so nothing can fall
        back to X11; env: the client's own variables."""
        return self.sandbox.env(dict({"XDG_SESSION_TYPE": "wayland"}, **(env or {})))

    def command(self):
        raise NotImplementedError

    def _alive(self):
        if self.process.poll() is not None:
            raise AssertionError(f"{self.process.args[0]} ended early:\n{self.log()[-3000:]}")
        return True

    def log(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def toplevel(self, app_id):
        """The window of the client that set this app id, once it has a size and a buffer."""
        def found():
            self._alive()
            requests = [match.groups() for match in map(REQUEST.search, self.log().splitlines()) if match]
            owners = [client for client, name, args in requests if name == "set_app_id" and args == f'"{app_id}"']
            if not owners:
                return None
            window = Toplevel([(name, args) for client, name, args in requests if client == owners[-1]])
            return window if window.geometry and window.buffers else None
        try:
            wait_until(lambda: found() is not None, f"saw a toplevel with the app id {app_id}")
        except AssertionError as error:
            seen = re.findall(r"\.set_app_id\((.*)\)", self.log())
            raise AssertionError(f"{error}; the app ids set: {seen}") from None
        return found()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.sandbox.remove()


class Mutter(Compositor):
    """GNOME's compositor, headless on one virtual monitor, without Xwayland. It needs the session bus
    (dbus-run-session gives the test a private one), where it offers its display configuration."""

    # libwayland's trace of every request the compositor receives; settings in memory, not dconf.
    EXTRA_ENV = {"WAYLAND_DEBUG": "server", "GSETTINGS_BACKEND": "memory"}

    def __init__(self, scale=1):
        super().__init__(scale)
        if scale != 1:
            try:
                self._set_scale(scale)
            except BaseException:
                self.stop()
                raise

    def command(self):
        return ["mutter", "--headless", "--wayland", "--no-x11", "--wayland-display", self.SOCKET,
                "--virtual-monitor", f"{WIDTH * self.output_scale}x{HEIGHT * self.output_scale}"]

    def _display_config(self, method, parameters=None):
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        return bus.call_sync("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                             "org.gnome.Mutter.DisplayConfig", method, parameters, None,
                             Gio.DBusCallFlags.NONE, 5000, None).unpack()

    def current_scale(self):
        _, _, logical_monitors, _ = self._display_config("GetCurrentState")
        return logical_monitors[0][2]

    def _set_scale(self, scale):
        wait_until(lambda: self._owns_display_config(), "offered its display configuration")
        serial, monitors, _, _ = self._display_config("GetCurrentState")
        (connector, *_), modes, _ = monitors[0]
        mode = next(mode for mode in modes if mode[6].get("is-current"))
        if scale not in mode[5]:
            raise AssertionError(f"the virtual monitor offers the scales {mode[5]}, not {scale}")
        # Method 1: temporary, so that no monitors.xml is written.
        self._display_config("ApplyMonitorsConfig", GLib.Variant(
            "(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, [(0, 0, float(scale), 0, True, [(connector, mode[0], {})])], {})))
        wait_until(lambda: self.current_scale() == scale, f"took the scale {scale}")

    def _owns_display_config(self):
        try:
            self._display_config("GetCurrentState")
            return True
        except GLib.Error:
            return False


class Weston(Compositor):
    """Weston's headless backend with its desktop shell, on a plain background with no panel, so that
    the window is the only thing on the screen. --debug lets weston-screenshooter read the output."""

    def command(self):
        config = os.path.join(self.home, "weston.ini")
        with open(config, "w") as ini:
            ini.write(f"[shell]\nbackground-color=0xff{BACKGROUND_HEX}\npanel-position=none\n"
                      "animation=none\nstartup-animation=none\nclose-animation=none\n")
        return ["weston", "--backend=headless-backend.so", "--use-pixman", f"--width={WIDTH}", f"--height={HEIGHT}",
                f"--scale={self.output_scale}", f"--socket={self.SOCKET}", "--idle-time=0", "--debug",
                f"--config={config}", "--logger-scopes=log,proto"]

    def screenshot(self):
        """The whole output in device pixels."""
        shots = tempfile.mkdtemp(dir=self.home)
        try:
            subprocess.run(["weston-screenshooter"], cwd=shots, env=self.environment(), check=True, timeout=30,
                           capture_output=True)
            [name] = os.listdir(shots)
            with Image.open(os.path.join(shots, name)) as shot:
                return shot.convert("RGB")
        finally:
            shutil.rmtree(shots)


class WaylandGame(GameProcess):
    """The built program as a client of the compositor, in a directory of its own."""

    def __init__(self, compositor, program, workdir, accessible=False):
        self.compositor = compositor
        self.output_path = os.path.join(compositor.sandbox.root, "game.log")
        env = compositor.environment({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"} if accessible else None)
        with open(self.output_path, "wb") as output:
            self.process = subprocess.Popen([program], cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                                            stdout=output, stderr=subprocess.STDOUT)

    def platform_plugins(self):
        """The Qt platform plugins the running game has loaded."""
        with open(f"/proc/{self.process.pid}/maps") as maps:
            return {os.path.basename(line.split()[-1]) for line in maps if "/plugins/platforms/" in line}

    def output(self):
        with open(self.output_path, errors="replace") as output:
            return output.read()
