"""A real X server (Xvfb) with the game in it: start, find the window, look, click, stop."""
import os
import shutil
import subprocess
import tempfile
import time

from PIL import ImageChops, ImageGrab

from isolated import Sandbox

BOARD = 640
TILE = 160


class XServer:
    """Xvfb on a free display number, stopped when the session ends, in a sandbox of its own: every
    program the test starts on it (the game, a window manager, xdotool) gets the sandbox's
    environment, built from nothing. session_bus and sound as for isolated.Sandbox; env: variables
    for every program on this server."""

    def __init__(self, width=1280, height=1024, session_bus=False, sound=False, env=None):
        self.sandbox = Sandbox(session_bus=session_bus, sound=sound, prefix="mirelo-x-")
        self.variables = dict(env or {})
        read_fd, write_fd = os.pipe()
        try:
            self.process = self.sandbox.popen(
                # -noreset: the server must not restart when the game, its only client, is killed.
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
                 "-noreset"],
                pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=self.sandbox.home)
        except BaseException:
            self.sandbox.remove()
            raise
        finally:
            os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.wait()
            self.sandbox.remove()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        self.sandbox.display = self.display

    @property
    def home(self):
        return self.sandbox.home

    @property
    def runtime(self):
        return self.sandbox.runtime

    def environment(self, env=None):
        """The environment of a program on this server: the sandbox's, the server's variables, env."""
        return self.sandbox.env(dict(self.variables, **(env or {})))

    def popen(self, args, env=None, **options):
        """A program of the test's on this server, as subprocess.Popen starts it."""
        return subprocess.Popen(args, env=self.environment(env), **options)

    def run(self, *args, check=True, env=None):
        return subprocess.run(args, env=self.environment(env), check=check, capture_output=True, text=True,
                              timeout=30)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.sandbox.remove()


class GameProcess:
    """The running program, however it was started."""

    def wait_exit(self, timeout=10):
        return self.process.wait(timeout=timeout)

    def printed(self):
        """All the program wrote to its output and error streams, once it has ended."""
        return self.process.stdout.read().decode(errors="replace")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Game(GameProcess):
    """The built program, started in a directory of its own on an X server; env: variables for the
    game alone (its languages), over those of the server."""

    def __init__(self, server, program, workdir, env=None):
        self.server = server
        self.workdir = workdir
        self.process = server.popen([program], env=env, cwd=workdir, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT)
        self.window = self._find_window()
        geometry = server.run("xdotool", "getwindowgeometry", "--shell", self.window).stdout
        values = dict(line.split("=", 1) for line in geometry.split())
        self.left, self.top = int(values["X"]), int(values["Y"])
        self.width, self.height = int(values["WIDTH"]), int(values["HEIGHT"])

    def _find_window(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"the game ended early: {self.process.stdout.read().decode()}")
            found = self.server.run("xdotool", "search", "--onlyvisible", "--name", "^Mirelo$", check=False)
            if found.returncode == 0 and found.stdout.split():
                return found.stdout.split()[0]
            time.sleep(0.1)
        raise RuntimeError("no window titled Mirelo appeared")

    def client(self):
        """The window's client area as it shows now, read from the server in this process: a look at
        the whole screen through a PNG of ImageMagick's took half a second, and tests look often."""
        box = (self.left, self.top, self.left + self.width, self.top + self.height)
        return ImageGrab.grab(bbox=box, xdisplay=self.server.display).convert("RGB")

    def click(self, x, y):
        # No --sync: it waits for the pointer to move, forever when it is already there.
        self.server.run("xdotool", "mousemove", str(self.left + x), str(self.top + y), "click", "1")

    def type(self, text):
        self.server.run("xdotool", "type", "--delay", "60", text)

    def wait_for(self, condition, timeout=10):
        """The client area once condition holds for it; fails after timeout."""
        return wait_for_look(self.client, condition, timeout)


def wait_for_look(look, condition, timeout=10):
    """The image look() returns once condition holds for it; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        image = look()
        if condition(image):
            return image
        if time.monotonic() > deadline:
            failed = os.path.join(tempfile.gettempdir(), "mirelo-e2e-failed.png")
            image.save(failed)
            raise AssertionError(f"the window never showed what was expected (last look: {failed})")
        time.sleep(0.05)


def tiles(image):
    """The sixteen tiles of the board, keyed by (row, column) from 1."""
    return {(row, column): image.crop(((column - 1) * TILE, (row - 1) * TILE, column * TILE, row * TILE))
            for row in range(1, 5) for column in range(1, 5)}


def identical_pairs(image):
    """Pairs of tiles that are the same pixel for pixel."""
    found = tiles(image)
    cells = sorted(found)
    return [(a, b) for i, a in enumerate(cells) for b in cells[i + 1:]
            if ImageChops.difference(found[a], found[b]).getbbox() is None]


def board_shown(image):
    """True when the board region shows the balls: the hall of fame beneath is mostly white, and a
    window not yet painted is black, where every tile has the white corner of its picture."""
    board = image.crop((0, 0, BOARD, BOARD))
    samples = [board.getpixel((x, y)) for y in range(2, BOARD, 8) for x in range(2, BOARD, 8)]
    coloured = sum(1 for pixel in samples if min(pixel) < 200)
    corners = [board.getpixel((x + 1, y + 1)) for y in range(0, BOARD, TILE) for x in range(0, BOARD, TILE)]
    return coloured > len(samples) * 0.3 and all(corner[:3] == (255, 255, 255) for corner in corners)


def play_to_the_end(game):
    """Finds the twin in each look and clicks it, fifteen times; the look once the board is gone."""
    image = game.wait_for(board_shown)
    for turn in range(1, 16):
        pairs = identical_pairs(image)
        if len(pairs) != 1:
            raise AssertionError(f"turn {turn}: {len(pairs)} twins on the board: {pairs}")
        row, column = pairs[0][0]
        before = image.crop((0, 0, BOARD, BOARD))
        game.click((column - 1) * TILE + TILE // 2, (row - 1) * TILE + TILE // 2)
        if turn < 15:
            image = game.wait_for(
                lambda shot: ImageChops.difference(shot.crop((0, 0, BOARD, BOARD)), before).getbbox() is not None)
    return game.wait_for(lambda shot: not board_shown(shot))


def count_colour(image, box, colour, tolerance=24):
    region = image.crop(box)
    return sum(1 for pixel in region.getdata()
               if all(abs(a - b) <= tolerance for a, b in zip(pixel, colour)))


def new_workdir():
    return tempfile.mkdtemp(prefix="mirelo-e2e-")


def remove_workdir(path):
    shutil.rmtree(path, ignore_errors=True)


def wait_until(condition, what, timeout=30):
    """Returns once condition() holds; fails after timeout, saying what never happened."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"never {what}")
        time.sleep(0.05)


def read_when_made(path, timeout=10):
    """The file's bytes once it exists: a game that finds no table makes it just after its first frame,
    in one step, so a file that is there is whole."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            with open(path, "rb") as file:
                return file.read()
        except FileNotFoundError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.02)
