"""End to end: a whole game played by keys alone, judged by what the Orca screen reader says."""
import os
import pty
import re
import shutil
import subprocess
import sys
import threading
import time
import unittest

import pyatspi

import accessible_tree
import isolated
import xsession
from catalogue import Catalogue
from xsession import Game, XServer

PROGRAM = os.environ["MIRELO_PROGRAM"]
TURNS = 15
# Every wait of the run ends by this moment, so that however many of them a slow machine makes long,
# the test fails with what Orca did not say before ctest's limit (600 s) ends it without a word.
RUN_DEADLINE = time.monotonic() + 540
# The Qt the game is built with: before 6.8 its messages are notifications, from 6.8 announcements.
QT_VERSION = tuple(int(part) for part in os.environ.get("MIRELO_QT_VERSION", "0.0").split(".")[:2])
# Debian 13's Orca 48, with Qt 6.8, calls a tile a "button", and says a change of the focus, or of the
# focused tile's name, before the game's message that came with it; Debian 12's Orca 43 says it after.
FOCUS_FIRST = QT_VERSION >= (6, 8)
# Orca's echo of a key as it is typed ("space " from Orca 43, "space" from 48, "Leerzeichen "): its own
# words, not the game's, one word of letters, which no utterance of the game is. A clock that spoke
# its points as Qt 6.8 announces them ("950.") is one word too, but never of letters alone.
ECHOED_KEY = re.compile(r"[^\W\d_]+ ?")
# The desktop's language, Orca's and the game's: "de_DE" for German; English where unset.
LOCALE = os.environ.get("MIRELO_TEST_LOCALE", "en_US")
SAID = Catalogue(LOCALE if LOCALE == "pt_BR" else LOCALE.split("_")[0])


class SpeechDispatcher:
    """The speech server Orca talks to, with its dummy output module played into ALSA's null
    device: no synthesiser, no sound card and no sound server are needed."""

    CONFIG = 'AudioOutputMethod "alsa"\nAudioALSADevice "null"\nAddModule "dummy" "sd_dummy" "dummy.conf"\n' \
             'DefaultModule dummy\n'

    def __init__(self, server, workdir):
        config = os.path.join(workdir, "speechd")
        logs = os.path.join(workdir, "speechd-log")
        os.mkdir(config)
        os.mkdir(logs)
        with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write(self.CONFIG)
        socket = os.path.join(server.runtime, "speech-dispatcher", "speechd.sock")
        self.process = server.popen(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                                     "--log-dir", logs], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        # Orca logs what it says with no server as well, so a server that fails to start is only told.
        deadline = time.monotonic() + 20
        while not os.path.exists(socket):
            if self.process.poll() is not None or time.monotonic() > deadline:
                print("\nspeech-dispatcher did not start: Orca speaks into its log alone", file=sys.stderr)
                return
            time.sleep(0.05)

    def stop(self):
        stop(self.process)


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Orca:
    """The screen reader on the session's accessibility bus, its speech read from its debug log.

    Orca logs each utterance as it hands it to speech-dispatcher, so the log holds what it says
    whatever the voice. The log goes to a terminal, which Python writes line by line; into a file
    it would come in blocks, long after the words."""

    def __init__(self, server, workdir):
        # Orca refuses to start beside any other Orca of the same user (it asks pgrep), such as the
        # player's own screen reader; this one finds no other, and runs as python3, so that no
        # other Orca finds it either.
        shims = os.path.join(workdir, "orca-bin")
        os.mkdir(shims)
        with open(os.path.join(shims, "pgrep"), "w", encoding="utf-8") as pgrep:
            pgrep.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(shims, "pgrep"), 0o755)
        path = shims + os.pathsep + server.environment()["PATH"]
        self.master, self.terminal = pty.openpty()
        self.log = []  # the log's lines so far
        self.reader = threading.Thread(target=self.read_log, daemon=True)
        self.reader.start()
        self.process = server.popen(
            # Without braille: no display is there, and looking for one on each change slows Orca down.
            # An Orca that no longer has the option says so and goes on.
            [sys.executable, shutil.which("orca"), "--disable", "braille", "--debug-file", os.ttyname(self.terminal)],
            env={"PATH": path}, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.heard = 0  # utterances already matched by wait_for

    def read_log(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            *lines, pending = (pending + chunk).split(b"\n")
            self.log.extend(line.decode("utf-8", "replace").rstrip("\r") for line in lines)

    def spoken(self):
        """Every utterance so far, in order."""
        return [m.group(1) for line in list(self.log) if (m := re.search(r"SPEECH OUTPUT: '(.*?)'", line))]

    # Orca is slow on a busy machine: the time a look may take is far above what it usually takes.
    def wait_for(self, pattern, timeout=60, since=None):
        """The first utterance after those already heard (or from index since) that matches pattern;
        those before it count as heard."""
        deadline = min(time.monotonic() + timeout, RUN_DEADLINE)
        first = self.heard if since is None else since
        while True:
            spoken = self.spoken()
            for index in range(first, len(spoken)):
                match = pattern.search(spoken[index]) if hasattr(pattern, "search") else re.search(pattern, spoken[index])
                if match:
                    self.heard = max(self.heard, index + 1)
                    return match
            if self.process.poll() is not None:
                # One Orca runs per user: another one, of any session, stops this one at its start.
                said = self.process.stdout.read().decode(errors="replace").strip()
                raise AssertionError(f"Orca ended before it said {pattern!r}: {said}")
            if time.monotonic() > deadline:
                raise AssertionError(f"Orca never said {pattern!r}; it said: {spoken[first:]}")
            time.sleep(0.05)

    def index_of(self, pattern, since):
        """Where the first utterance from index since that matches pattern stands among all."""
        self.wait_for(pattern, since=since)
        return next(index for index, utterance in enumerate(self.spoken()) if index >= since and pattern.search(utterance))

    def stop(self):
        stop(self.process)
        self.process.stdout.close()
        os.close(self.terminal)  # with no writer left, the reader sees the end
        self.reader.join(timeout=10)
        os.close(self.master)


def ball(name):
    """What Orca says of a tile: its name, a whole word, "Ball 1" not within "Ball 13"."""
    return re.escape(name) + r"(?!\d)"


class Heard:
    """What the game must make Orca say, in order, built as the test plays: each entry a pattern that
    one utterance matches whole. The role words are pinned in English; in another language they are
    Orca's, learnt from the first tile it names and then the same for every tile."""

    def __init__(self):
        self.entries = []  # (kind or pattern, detail, what, optional)
        self.role = ("button" if FOCUS_FIRST else "push button") if SAID.language == "en" else None
        # A notification is said with Orca's word for it first; an announcement as it is.
        self.prefix = ("notification " if QT_VERSION < (6, 8) else "") if SAID.language == "en" else None

    def frame(self, optional=False):
        self.entries.append((re.compile(r"Mirelo frame\.?" if SAID.language == "en" else r"Mirelo\b.*"), None,
                             "the window", optional))

    def tile(self, name, optional=False):
        self.entries.append(("tile", name, f"the focus on {name}", optional))

    def message(self, sentence, what):
        self.entries.append(("message", sentence, what, False))

    def match(self, entry, utterance):
        kind, detail, _, _ = entry
        if kind == "tile":
            found = re.fullmatch(ball(detail) + r",? (?P<role>.+?)\.?", utterance)
            if not found:
                return False
            self.role = self.role or found.group("role")
            return found.group("role") == self.role
        if kind == "message":
            # The sentence ends the utterance, in one of its plural forms; before it, Orca's word for the form.
            ends = [found for pattern in detail.patterns if (found := pattern.search(utterance))
                    and utterance[found.end():] in ("", ".")]
            if not ends:
                return False
            prefix = utterance[:ends[0].start()]
            self.prefix = prefix if self.prefix is None else self.prefix
            return prefix == self.prefix
        return bool(kind.fullmatch(utterance))

    def check(self, test, spoken):
        """Every utterance of spoken (Orca's echo of the keys left out) against the entries, one by one:
        nothing missing, nothing extra, nothing said twice."""
        said = [u for u in spoken if not ECHOED_KEY.fullmatch(u)]
        at = 0
        for index, entry in enumerate(self.entries):
            kind, detail, what, optional = entry
            if at < len(said) and self.match(entry, said[at]):
                at += 1
            elif not optional:
                test.fail(f"expected {what} ({kind.pattern if detail is None else detail!r}) as utterance {at}, heard "
                          f"{said[at] if at < len(said) else 'nothing'!r}; all: {said}")
        test.assertEqual(said[at:], [], "Orca said more than the game gave it")


@unittest.skipUnless(isolated.suite_session_bus(), "needs a session bus of its own (run_suite.py --session-bus)")
class OrcaSpeechTest(unittest.TestCase):
    def setUp(self):
        # Each part is stopped however far the set-up got, in the reverse order of starting.
        self.workdir = xsession.new_workdir()
        self.addCleanup(self.remove_workdir)
        # Orca (its preferences too) and speech-dispatcher keep their files in the server's sandbox.
        language = {"LANGUAGE": SAID.language, "LANG": f"{LOCALE}.UTF-8"} if SAID.language != "en" else {}
        self.server = XServer(session_bus=True, env=dict(language, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.addCleanup(self.server.stop)
        self.speech = SpeechDispatcher(self.server, self.workdir)
        self.addCleanup(self.speech.stop)
        self.orca = Orca(self.server, self.workdir)
        self.addCleanup(self.orca.stop)
        self.orca.wait_for(r".", timeout=120)  # Orca speaks once it listens
        self.game = Game(self.server, PROGRAM, self.workdir)
        self.addCleanup(self.game.kill)
        self.server.run("xdotool", "windowfocus", self.game.window)
        self.orca.wait_for(r"Mirelo")
        self.first = self.orca.heard - 1  # the window, as Orca first names it
        self.heard = Heard()
        self.heard.frame()
        self.frame = accessible_tree.find_frame()
        ball = SAID.forms("Ball %1")[0].replace("%1", "")
        self.tiles = accessible_tree.tiles(self.frame, ball)  # row by row
        # The keys go to the board once the tile under the frame has the focus.
        accessible_tree.eventually(lambda: self.tiles[0].getState().contains(pyatspi.STATE_FOCUSED), timeout=20)
        self.cell = (1, 1)  # unspoken: Orca names the ball from the first arrow on

    def remove_workdir(self):
        # The last run's log stays in the build tree, to be read when a test fails.
        if hasattr(self, "orca") and os.environ.get("MIRELO_ORCA_LOG"):
            with open(os.environ["MIRELO_ORCA_LOG"], "w", encoding="utf-8") as log:
                log.write("\n".join(self.orca.log))
        xsession.remove_workdir(self.workdir)

    def name_at(self, cell):
        return self.tiles[(cell[0] - 1) * 4 + cell[1] - 1].name

    def twin(self):
        """The copy of the twin nearest the frame, found by the names a blind player hears."""
        names = [tile.name for tile in self.tiles]
        cells = [(i // 4 + 1, i % 4 + 1) for i, name in enumerate(names) if names.count(name) == 2]
        return min(cells, key=lambda c: abs(c[0] - self.cell[0]) + abs(c[1] - self.cell[1]))

    def key(self, name):
        self.server.run("xdotool", "key", name)

    def move_to(self, cell):
        """Arrows to the cell; after each one Orca names the ball under the frame."""
        steps = {"Down": (1, 0), "Up": (-1, 0), "Right": (0, 1), "Left": (0, -1)}
        while self.cell != cell:
            arrow = ("Down" if cell[0] > self.cell[0] else "Up") if cell[0] != self.cell[0] else \
                ("Right" if cell[1] > self.cell[1] else "Left")
            self.cell = (self.cell[0] + steps[arrow][0], self.cell[1] + steps[arrow][1])
            self.key(arrow)
            self.orca.wait_for(ball(self.name_at(self.cell)))
            self.heard.tile(self.name_at(self.cell))

    def miss(self):
        # The nearest other cell without the twin: both neighbours of a corner may hold its copies.
        away = lambda cell: abs(cell[0] - self.cell[0]) + abs(cell[1] - self.cell[1])
        others = [(r, c) for r in range(1, 5) for c in range(1, 5)
                  if self.name_at((r, c)) != self.name_at(self.twin()) and (r, c) != self.cell]
        self.move_to(min(others, key=away))
        self.key("space")
        miss = SAID.sentence("Miss: %n points left.", {"n": "points"})
        self.heard.message(miss, "the miss")
        return int(self.orca.wait_for(miss).group("points"))

    def hit(self, total, last):
        """Picks the twin; Orca says the points, the new total and the new ball under the frame, at the
        end "Your score"."""
        self.move_to(self.twin())
        before = self.name_at(self.cell)
        self.key("space")
        sentence = SAID.sentence("Hit: %n points. Your score: %1.", {"n": "points", "1": "total"}) if last else \
            SAID.sentence("Hit: %n points, total %1. %2.", {"n": "points", "1": "total", "2": "ball"}, text=("ball",))
        said = self.orca.wait_for(sentence)
        points = int(said.group("points"))
        self.assertEqual(int(said.group("total")), total + points)
        if not last:
            self.assertRegex(said.group("ball"), "^" + ball(self.name_at(self.cell)), "the new ball under the frame")
            if FOCUS_FIRST and self.name_at(self.cell) != before:  # the focused tile's new ball
                self.heard.tile(self.name_at(self.cell))
            self.heard.message(sentence, "the hit")
        return points

    def test_a_whole_game_by_keys_is_heard_turn_by_turn_and_the_clock_stays_silent(self):
        total = 0
        for turn in range(1, TURNS + 1):
            if turn == 1:
                self.assertLessEqual(self.miss(), 950)
            if turn == 2:
                self.key("p")
                paused = SAID.sentence("Paused. The hall of fame shows.")
                # The focus goes to the window while the tiles are hidden, and back to the tile.
                if FOCUS_FIRST:
                    self.heard.frame(optional=True)
                self.heard.message(paused, "the pause")
                if not FOCUS_FIRST:
                    self.heard.frame(optional=True)
                self.orca.wait_for(paused)
                # The focus comes back to the tile as the game says so: which of the two Orca says
                # first depends on how soon the focus event reaches it, on a loaded machine too.
                since = self.orca.heard
                self.key("p")
                playing = SAID.sentence("Playing on.")
                said_at = self.orca.index_of(playing, since)
                named_at = self.orca.index_of(re.compile(ball(self.name_at(self.cell))), since)
                if named_at < said_at:
                    self.heard.tile(self.name_at(self.cell))
                self.heard.message(playing, "playing on")
                if named_at > said_at:
                    self.heard.tile(self.name_at(self.cell))
                self.key("t")
                points = SAID.sentence("Turn %1: %n points, total %2.", {"1": "turn", "n": "points", "2": "total"})
                self.heard.message(points, "the turn's points")
                said = self.orca.wait_for(points)
                self.assertEqual((int(said.group("turn")), int(said.group("total"))), (2, total))
            if turn == 3:
                # Three ticks of the clock as the turn's label shows them: a clock that spoke would
                # have been heard by now, and the whole game's speech is compared at the end.
                label = next(a for a in accessible_tree.descendants(self.frame) if a.name == SAID.text("Turn %1", "TForm1", 3))
                points = lambda: int(label.queryText().getText(0, -1))
                start = points()
                accessible_tree.eventually(lambda: points() <= start - 3 * 50, timeout=30)
            before_last_hit = len(self.orca.spoken())
            total += self.hit(total, last=turn == TURNS)
        # The total takes a place in the fresh hall of fame: the name box has the focus and its
        # instruction, which Orca 48 reads before the score and Orca 43 after it.
        instruction = SAID.sentence("New Highscore! Type your name and click OK.")
        self.orca.wait_for(instruction, since=before_last_hit)
        spoken = self.orca.spoken()[self.first:]
        last = next(i for i in range(len(spoken) - 1, -1, -1) if SAID.sentence("Hit: %n points. Your score: %1.",
                                                                             {"n": "points", "1": "total"}).search(spoken[i]))
        ending = spoken[last - 1:] if last and instruction.search(spoken[last - 1]) else spoken[last:]
        # The end in either order: the last hit with the score, and the name box with its instruction.
        # What Orca says of the box (its role) is Orca's; it is said once.
        self.assertEqual(len(ending), 2, f"the end of the game: {ending}")
        self.assertEqual(sum(1 for u in ending if instruction.search(u)), 1, ending)
        self.heard.check(self, spoken[:len(spoken) - len(ending)])
        self.assertTrue(any(u.startswith(self.heard.prefix) for u in ending), f"{self.heard.prefix!r}: {ending}")


if __name__ == "__main__":
    unittest.main()
