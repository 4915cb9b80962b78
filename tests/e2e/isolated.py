"""The one way a test starts a program: the game, and every program beside it (Xvfb, window managers,
compositors, Orca, speech-dispatcher, pactl). Its environment is built from nothing: a display of the
test's own, the suite's own session bus or none, a home and runtime directory of the sandbox's own,
sound to the test's own server or nowhere, and what the test names. Nothing else of the environment
the tests were started in reaches it, and a program that would get the desktop's display, Wayland
socket, session bus, runtime directory or home (named to it on purpose) is refused.

    box = Sandbox()                        # a home and runtime directory of its own, no bus, no sound
    box.display = ":5"                     # an X server of the test's own (xsession.XServer sets it)
    game = box.popen([program], cwd=workdir, env={"LANGUAGE": "de", "LANG": "de_DE.UTF-8"})
    box.remove()
"""
import json
import os
import shutil
import subprocess
import tempfile

# What a program must never get from the desktop it was started in.
DESKTOP_KEYS = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME")
# Where the desktop's sounds go; a program may not be sent there either.
DESKTOP_SOUND_KEYS = ("PULSE_SERVER", "PIPEWIRE_REMOTE", "ALSA_CONFIG_PATH")
# run_suite.py notes here the desktop it was started in, before it leaves that desktop behind.
DESKTOP_RECORD = "MIRELO_DESKTOP"
# run_suite.py --session-bus names here the bus it started for the suite.
SUITE_BUS = "MIRELO_SUITE_SESSION_BUS"
# The server bench/sound_latency/on_server.sh started for the test names itself here.
SOUND_SERVER_PID = "MIRELO_SOUND_SERVER_PID"


class DesktopReached(RuntimeError):
    """A program would have been started on the player's desktop."""


def desktop():
    """The desktop's own display, bus, runtime directory, home and sound, as the test command found
    them: run_suite.py's note, or, outside it, this process's environment, which is then the desktop's."""
    recorded = os.environ.get(DESKTOP_RECORD)
    if recorded is not None:
        return json.loads(recorded)
    return {key: os.environ[key] for key in DESKTOP_KEYS + DESKTOP_SOUND_KEYS if os.environ.get(key)}


def suite_session_bus():
    """The address of the session bus run_suite.py --session-bus started for this suite, or None."""
    return os.environ.get(SUITE_BUS) or None


def test_sound_server():
    """The variables that lead to the private server bench/sound_latency/on_server.sh started for the
    test, or None when the test runs under none."""
    if SOUND_SERVER_PID not in os.environ:
        return None
    return {key: os.environ[key] for key in ("PULSE_SERVER", "PIPEWIRE_REMOTE", "MIRELO_PIPEWIRE_ALSA_CONF")
            if os.environ.get(key)}


def refuse_desktop(env):
    """Raises DesktopReached when env would lead a program to the desktop."""
    theirs = desktop()
    reached = sorted(key for key in DESKTOP_KEYS + DESKTOP_SOUND_KEYS
                     if env.get(key) and env.get(key) == theirs.get(key))
    if reached:
        raise DesktopReached("a test program would reach the desktop's own " + ", ".join(reached))
    for key in ("XDG_RUNTIME_DIR", "HOME"):
        if not env.get(key):
            raise DesktopReached(f"a test program without {key} would use the desktop's")


class Sandbox:
    """A home and a runtime directory of their own, and what the test gives the programs it starts:

    display, wayland_display -- the test's own X server or compositor socket (set once it runs);
    session_bus -- True for the suite's own bus (run_suite.py --session-bus), else none at all;
    sound -- True for the test's own server (on_server.sh), else none: the sound goes nowhere.
    """

    def __init__(self, session_bus=False, sound=False, prefix="mirelo-sandbox-"):
        self.root = tempfile.mkdtemp(prefix=prefix)  # 0700, as a runtime directory must be
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "runtime")
        os.mkdir(self.home, 0o700)
        os.mkdir(self.runtime, 0o700)
        self.display = None
        self.wayland_display = None
        self.bus = None
        if session_bus:
            self.bus = suite_session_bus()
            if self.bus is None:
                self.remove()
                raise RuntimeError("no session bus of the suite's own: run under run_suite.py --session-bus")
        self.sound = None
        if sound:
            self.sound = test_sound_server()
            if self.sound is None:
                self.remove()
                raise RuntimeError("no sound server of the test's own: run under bench/sound_latency/on_server.sh")
        # ALSA, the game's way when no server answers, finds no device in an empty configuration.
        self.empty_alsa_config = os.path.join(self.root, "alsa-empty.conf")
        open(self.empty_alsa_config, "w").close()

    def env(self, extra=None):
        """The environment of a program of the test, built from nothing; extra: the test's own
        variables (its languages, QT_*, MIRELO_*, ...), which may not name the desktop's."""
        env = {
            "PATH": os.environ.get("PATH", os.defpath),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "TMPDIR": tempfile.gettempdir(),
            # Python helpers of the test leave no compiled files in the sources.
            "PYTHONDONTWRITEBYTECODE": "1",
            # English, whatever the desktop's language, unless the test names another.
            "LANG": "C.UTF-8",
            "LANGUAGE": "en",
            # No session bus: an address where none listens, so that nothing looks for the desktop's.
            "DBUS_SESSION_BUS_ADDRESS": self.bus or "unix:path=" + os.path.join(self.runtime, "no-bus"),
            # Sound nowhere: servers that do not exist, and ALSA with no device.
            "PULSE_SERVER": "unix:" + os.path.join(self.runtime, "no-pulse"),
            "PIPEWIRE_REMOTE": os.path.join(self.runtime, "no-pipewire"),
            "ALSA_CONFIG_PATH": self.empty_alsa_config,
        }
        if self.sound:
            for key in ("PULSE_SERVER", "PIPEWIRE_REMOTE"):
                if key in self.sound:
                    env[key] = self.sound[key]
        if self.display:
            env["DISPLAY"] = self.display
        if self.wayland_display:
            env["WAYLAND_DISPLAY"] = self.wayland_display
        env.update(extra or {})
        refuse_desktop(env)
        return env

    def popen(self, args, env=None, **options):
        """subprocess.Popen in the sandbox; env: the test's own variables, as for env()."""
        return subprocess.Popen(args, env=self.env(env), **options)

    def run(self, args, env=None, **options):
        """subprocess.run in the sandbox; env: the test's own variables, as for env()."""
        return subprocess.run(args, env=self.env(env), **options)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)
