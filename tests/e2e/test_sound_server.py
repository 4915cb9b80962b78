"""End to end: the built game on a private sound server (bench/sound_latency/on_server.sh) that stops
answering or dies. Exit and SIGTERM end the game promptly in every state, and once the server is
back the game's sounds play on it again, named for the mixer as the program names them."""
import os
import re
import signal
import subprocess
import time
import unittest

import xsession
from isolated import Sandbox
from xsession import Game, XServer, board_shown, identical_pairs, wait_until

PROGRAM = os.environ["MIRELO_PROGRAM"]
APP_ID = os.environ["MIRELO_APP_ID"]
# The product's promise is a second; the check leaves room for a loaded machine and still fails a
# game that waits for its server (a minute, or for ever).
EXIT_BOUND = 3.0
EXIT_BUTTON = (8 + 549 + 37, 648 + 14 + 16)


class SoundServer:
    """The server on_server.sh started: stopped, continued, or killed and started again as it was."""

    def __init__(self):
        self.pid = int(os.environ["MIRELO_SOUND_SERVER_PID"])
        self.restarted = None
        # Where pactl runs: a home of its own (its cookie goes there), on this server alone.
        self.sandbox = Sandbox(sound=True)
        # How it was started, read while it runs, to start it again the same way.
        with open(f"/proc/{self.pid}/cmdline", "rb") as cmdline:
            self.arguments = [part.decode() for part in cmdline.read().split(b"\0") if part]
        with open(f"/proc/{self.pid}/environ", "rb") as environ:
            self.environment = dict(part.decode().split("=", 1) for part in environ.read().split(b"\0") if b"=" in part)
        self.cwd = os.readlink(f"/proc/{self.pid}/cwd")

    def stop(self):
        os.kill(self.pid, signal.SIGSTOP)

    def resume(self):
        os.kill(self.pid, signal.SIGCONT)

    def ended(self):
        return state_of(self.pid) in ("gone", "Z")

    def kill_and_restart(self):
        os.kill(self.pid, signal.SIGKILL)
        wait_until(self.ended, "the server died")
        self.start_again()

    def ensure_running(self):
        """A server that ended by itself between two cases (PipeWire 0.3's pipewire-pulse has crashed
        after a stop and a continue on a loaded machine) is started again: each case needs its own
        server state, and that crash is the server's, not the game's."""
        if self.ended():
            print(f"\nthe sound server {self.pid} had ended by itself: started again", flush=True)
            self.start_again()

    def start_again(self):
        self.end_restarted()
        self.restarted = subprocess.Popen(self.arguments, env=self.environment, cwd=self.cwd,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = self.restarted.pid
        wait_until(lambda: pactl("info") is not None, "the server answered again")
        # pipewire-pulse, or pipewire with its configuration when run unpacked.
        if "pipewire-pulse" in " ".join(os.path.basename(argument) for argument in self.arguments):
            # PipeWire's null sink belonged to the pulse service that died.
            pactl("load-module", "module-null-sink", "sink_name=quiet")
        wait_until(lambda: (pactl("get-default-sink") or "").strip() == "quiet", "the null sink is back")

    def end_restarted(self):
        if self.restarted:
            self.restarted.kill()
            self.restarted.wait()
            self.restarted = None


def state_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):  # reaped before, or while, it was read
        return "gone"


def pactl(*args):
    """pactl's output, or None when the server does not answer."""
    try:
        done = SERVER.sandbox.run(["pactl", *args], capture_output=True, text=True, timeout=10)
    except subprocess.TimeoutExpired:
        return None
    return done.stdout if done.returncode == 0 else None


def game_streams():
    """The properties of each stream on the server that the game opened."""
    listing = pactl("list", "sink-inputs") or ""
    streams = []
    for block in listing.split("Sink Input #")[1:]:
        properties = dict(re.findall(r'^\s+([\w.-]+) = "(.*)"$', block, re.MULTILINE))
        if properties.get("application.process.binary") == "mirelo" or properties.get("application.name") == "Mirelo":
            streams.append(properties)
    return streams


SERVER = SoundServer()


def tearDownModule():
    SERVER.end_restarted()
    SERVER.sandbox.remove()


class SoundServerStateTest(unittest.TestCase):
    def setUp(self):
        self.server = XServer(sound=True)
        self.workdir = xsession.new_workdir()
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.kill()
        self.server.stop()
        xsession.remove_workdir(self.workdir)

    def miss(self):
        """Clicks a tile that is not the twin: the miss sound."""
        pairs = identical_pairs(self.game.client())
        twins = set(pairs[0]) if pairs else set()
        row, column = next(cell for cell in [(1, 1), (1, 2), (2, 1)] if cell not in twins)
        self.game.click((column - 1) * 160 + 80, (row - 1) * 160 + 80)

    def miss_until_heard(self, timeout=30):
        """Misses until the server carries the game's stream; the game tries a server that failed
        again only some seconds later."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.miss()
            polled = time.monotonic() + 1
            while time.monotonic() < polled:
                if game_streams():
                    return game_streams()
                time.sleep(0.1)
        self.fail("no sound of the game reached the server")

    def threads(self):
        """The names of the game's threads, as /proc has them."""
        tasks = f"/proc/{self.game.process.pid}/task"
        names = []
        for task in os.listdir(tasks):
            try:
                with open(f"{tasks}/{task}/comm") as comm:
                    names.append(comm.read().strip())
            except (FileNotFoundError, ProcessLookupError):
                pass
        return names

    def stopped_before_the_first_sound(self):
        SERVER.stop()
        self.miss()
        # The sound's worker has started, and its output can only be the server that does not answer.
        wait_until(lambda: "mirelo-sound" in self.threads(), f"the game started its sound worker: {self.threads()}")

    def stopped_mid_game(self):
        self.miss_until_heard()
        SERVER.stop()
        self.miss()
        # A window, not a condition: the worker takes the new sound within a period of the request,
        # and from outside the process nothing tells it (libpulse's own thread talks to the server,
        # through a shared ring where the server offers one). On a machine so slow that it has not
        # yet, the end is quick and proves less, but does not fail.
        time.sleep(0.2)

    def killed_mid_game_then_restarted(self):
        self.miss_until_heard()
        SERVER.kill_and_restart()
        # The stream broke with the server: the next sounds open a new one on the server that is back.
        [stream] = self.miss_until_heard()
        self.assertEqual(stream.get("application.name"), "Mirelo")
        self.assertEqual(stream.get("application.icon_name"), APP_ID)
        self.assertEqual(stream.get("media.role"), "game")

    def exit_button(self):
        self.game.click(*EXIT_BUTTON)

    def sigterm(self):
        self.game.process.send_signal(signal.SIGTERM)

    def test_a_server_that_hangs_leaves_the_sounds_to_alsa(self):
        # ALSA's default device here is a file of the test's: what reaches it is what the game played.
        played = os.path.join(self.workdir, "alsa-default.raw")
        config = os.path.join(self.workdir, "asound.conf")
        with open(config, "w", encoding="utf-8") as conf:
            conf.write(f'pcm.quiet {{ type null }}\npcm.!default {{ type file slave.pcm "quiet" file "{played}" '
                       'format "raw" }\n')
        self.game = Game(self.server, PROGRAM, self.workdir, env={"ALSA_CONFIG_PATH": config})
        self.game.wait_for(board_shown)
        SERVER.stop()
        try:
            deadline = time.monotonic() + 60
            while not (os.path.exists(played) and os.path.getsize(played) > 0):
                self.assertLess(time.monotonic(), deadline, "no sound reached ALSA while the server hung")
                self.miss()
                polled = time.monotonic() + 1
                while time.monotonic() < polled and not os.path.exists(played):
                    time.sleep(0.1)
        finally:
            SERVER.resume()
            self.game.kill()
            self.game.process.stdout.close()

    def test_exit_and_sigterm_end_the_game_promptly_whatever_the_sound_server_does(self):
        states = [self.stopped_before_the_first_sound, self.stopped_mid_game, self.killed_mid_game_then_restarted]
        timings = []
        for state in states:
            for end in (self.exit_button, self.sigterm):
                with self.subTest(state=state.__name__, end=end.__name__):
                    SERVER.ensure_running()
                    self.game = Game(self.server, PROGRAM, self.workdir)
                    self.game.wait_for(board_shown)
                    try:
                        state()
                        sent = time.monotonic()
                        end()
                        code = self.game.process.wait(timeout=120)
                        took = time.monotonic() - sent
                    finally:
                        if state_of(SERVER.pid) == "T":
                            SERVER.resume()
                        self.game.kill()
                        self.game.process.stdout.close()
                    timings.append(f"{state.__name__} {end.__name__}: {took:.3f} s")
                    self.assertEqual(code, 0)
                    self.assertLess(took, EXIT_BOUND)
        print("\n" + "\n".join(timings))


if __name__ == "__main__":
    unittest.main()
